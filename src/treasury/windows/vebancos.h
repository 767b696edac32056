#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/windows/jddw.h"

class QLabel;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::treasury {

// VEBANCOS: the dialog of one bank or cash entity of company table 1: name,
// branch, account number and BIC typed in capitals, the ledger account
// chosen with the account button, the initial balance, and the balance
// (initial balance plus the movements' total) shown beside it. Accepting
// checks the name and the account and writes the entity under the company
// write lock; an existing entity whose account changed has every bank
// movement posted again. NUEVORECNO is the record written.
class VEBANCOS : public ui::JDDW {
public:
    explicit VEBANCOS(QWidget* owner);

    // _DBF2VARIABLES: the entity at `record` of table 1, or a new one for 0.
    void DBF2VARIABLES_(std::uint32_t record);
    // The account button: the account chooser from the label's account (or
    // "57"); an empty name takes the account code.
    void BUSCARCUENTA();
    // Leaving the initial balance: the balance label follows what is typed.
    void EDITFOCUSCHANGE();

    ui::KELDORSLE* name() const { return name_; }
    ui::KELDORSLE* branch() const { return branch_; }
    ui::KELDORSLE* accountNumber() const { return accountNumber_; }
    ui::KELDORSLE* bic() const { return bic_; }
    QLabel* account() const { return account_; }
    ui::KELDORSLE* initialBalance() const { return initial_; }
    QLabel* balance() const { return balance_; }

protected:
    void POSTINIT() override;
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;
    // Tells which entity and account the save wrote.
    std::optional<bool> SIGUE_() override;

private:
    ui::KELDORSLE* name_ = nullptr;
    ui::KELDORSLE* branch_ = nullptr;
    ui::KELDORSLE* accountNumber_ = nullptr;
    ui::KELDORSLE* bic_ = nullptr;
    QLabel* account_ = nullptr;
    ui::KELDORSLE* initial_ = nullptr;
    QLabel* balance_ = nullptr;
    std::uint32_t record_ = 0;
    double movements_ = 0;
    std::string saved_;
};

// VBANCOS:EDITA's editor over `owner`: "Nueva entidad" or "Modificación de
// una entidad", opened again on the bank as stored when the user chose to
// load what another user saved meanwhile. The record written, 0 when none.
std::uint32_t editBank(QWidget* owner, std::uint32_t record);

}  // namespace vyr::treasury
