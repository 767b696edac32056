#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "accounting/windows/slecuenta.h"
#include "ui/windows/jddw.h"

class QCheckBox;
class QPushButton;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::accounting {

// VEOPERACIONES: the record-edit dialog of one operation type of a kind
// (company table 10), opened by the kind's list for a new type (record 0) or
// its current type. Controls: the account (100, an account field that, for
// the prefix kinds "C" and "P", takes a short prefix as typed), the title
// (101, 30 upper-case characters), the account search (102, "E" and "R"
// only), "Por defecto" (103). Accepting checks, takes the company write lock
// and writes through the operation-type rules; NUEVORECNO is the record
// saved.
class VEOPERACIONES : public ui::JDDW, public AccountFieldOwner {
public:
    explicit VEOPERACIONES(QWidget* owner);

    // _DBF2VARIABLES: loads the table's current record (record > 0) or an
    // empty type, for `kind`.
    void DBF2VARIABLES_(std::uint32_t record, const std::string& kind);
    // The account search of button 102 (see the class comment of the list).
    void BUSCARCUENTA();
    // The account field left after typing: for "E" and "R" an existing
    // account's name replaces the title, which takes the focus.
    void CUENTACAMBIADA(const std::string& field, const std::string& text) override;

    SLECUENTA* account() const { return account_; }
    ui::KELDORSLE* title() const { return title_; }
    QCheckBox* byDefault() const { return default_; }
    QPushButton* searchButton() const { return search_; }

protected:
    void POSTINIT() override;
    void LAPRIMERAVEZ() override;
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    void NUEVA_();

    SLECUENTA* account_ = nullptr;
    ui::KELDORSLE* title_ = nullptr;
    QPushButton* search_ = nullptr;
    QCheckBox* default_ = nullptr;
    std::uint32_t record_ = 0;
    std::string kind_;
};

// VOPERACIONES:EDITA's editor run over `owner` for `kind`: "Nuevo tipo de
// <noun>" or "Modificación de un tipo de <noun>", help "<topic>Edita". The
// record saved (NUEVORECNO), 0 when nothing was saved. Opened again on the
// type as stored when the user chose to load what another user saved
// meanwhile.
std::uint32_t editOperationType(QWidget* owner, std::uint32_t record, const std::string& kind);

}  // namespace vyr::accounting
