#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "parties/contactos.h"
#include "parties/party_editing.h"
#include "parties/windows/party_window_services.h"
#include "runtime/value.h"
#include "ui/windows/jddw.h"
#include "ui/windows/record_vouchers.h"

class QTabWidget;

namespace vyr::accounting {
class ACTREF;
class TIPOVTOS;
}  // namespace vyr::accounting

namespace vyr::parties {

class CLPRNUEVACUENTA;
class DECLTERCEROS;
class CLRECIBOS;
class ContactsListView;
class TC_BANCO;
class TC_BASE;
class TC_NFACT;
class TC_RECIBOS;
class TP_IRPF;

// The record-edit dialog of one customer (kind "C", table 2) or supplier
// (any other kind, table 13): four pages ("Datos básicos", "Nuevas
// Facturas", the customers' "Banco" or the suppliers' "Nuevas Facturas/2",
// "Recibos") over one party. Accepting checks the entries (name, account,
// advance and withholding accounts, tax id: missing, duplicated, checked
// when the general setting SICONTROLCLPR is on; the question of an account
// change; a new party's proposed account taken meanwhile), saves the party
// with its account, contacts and adjustment lines (GRABAPARTE), its
// references and its schedule of recurring receipts under the company write
// lock and closes; a
// new party's record number is left in NUEVORECNO. Cancelling closes
// without a question and writes nothing.
class VEPARTES : public ui::XDDW {
public:
    VEPARTES(QWidget* owner, std::string kind);
    ~VEPARTES() override;

    // _DBF2VARIABLES: the party at the current record of its table, or a new
    // one for record 0, when `request` is then an operation type's record
    // {record number, TIPO, NUMERO, TEXTO, CUENTA, ...} whose account prefix
    // the new account takes, or an array whose first element is below 0 for
    // a copy of the current record (a new account above its own, no advance
    // account, no contacts, adjustment lines or receipts).
    void DBF2VARIABLES_(std::uint32_t record, const runtime::Array& request);
    // _NUEVO: an empty party of the requested operation type, its account
    // the one after the highest party account with the type's prefix.
    void NUEVO_(const runtime::Array& request);
    // Customers: the account after the highest customer account that begins
    // with `prefix` into the account field.
    void PONNUEVACUENTA(const std::string& prefix);

    const std::string& kind() const { return kind_; }
    bool customer() const { return kind_ == "C"; }
    std::uint32_t record() const { return record_; }
    QTabWidget* tabs() const;
    TC_BASE& base() { return *base_; }
    TC_NFACT& invoices() { return *invoices_; }
    TC_BANCO* bank() { return bank_; }
    TP_IRPF* withholding() { return withholding_; }
    TC_RECIBOS& receipts() { return *receipts_; }
    CONTACTOS& contacts() { return *contacts_; }
    CONTACTOS& adjustments() { return *adjustments_; }
    accounting::TIPOVTOS& dueDefaults() { return *dueDefaults_; }
    CLRECIBOS& schedule() { return *schedule_; }
    accounting::ACTREF& references() { return *references_; }
    // The declaration key chosen on the new-invoice page ("A" to "J").
    std::string declarationKey() const;
    // The "Imagen" button: the party's picture, when a subsystem keeps them.
    void FOTO();

protected:
    void POSTINIT() override;
    void LAPRIMERAVEZ() override;
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;
    // Tells the user what the save wrote, once the save is over.
    std::optional<bool> SIGUE_() override;
    void TOOLS(int command) override;

private:
    PartyForm readForm() const;
    void showForm(const PartyForm& form);
    void showDeclarationKey(const std::string& key);
    void createLists(const std::string& memo);
    bool refuse(const std::string& message, QWidget* field, QWidget* page);

    std::string kind_;
    std::uint32_t record_ = 0;
    std::string saved_;  // what the last save wrote, for the user
    std::unique_ptr<DECLTERCEROS> declaration_;
    PartyWindowServices::Picture picture_;
    TC_BASE* base_ = nullptr;
    TC_NFACT* invoices_ = nullptr;
    TC_BANCO* bank_ = nullptr;
    TP_IRPF* withholding_ = nullptr;
    TC_RECIBOS* receipts_ = nullptr;
    std::unique_ptr<ContactsListView> contactsView_;
    std::unique_ptr<ContactsListView> adjustmentsView_;
    std::unique_ptr<CONTACTOS> contacts_;
    std::unique_ptr<CONTACTOS> adjustments_;
    std::unique_ptr<ContactsListView> receiptsView_;
    std::unique_ptr<accounting::TIPOVTOS> dueDefaults_;
    std::unique_ptr<CLRECIBOS> schedule_;
    std::unique_ptr<accounting::ACTREF> references_;
    ui::RecordVouchers vouchers_;
    std::unique_ptr<CLPRNUEVACUENTA> proposer_;  // new parties only
    std::string account_;                        // the account the checks settled for the save
};

class VECLIENTES : public VEPARTES {
public:
    explicit VECLIENTES(QWidget* owner) : VEPARTES(owner, "C") {}
};

class VEPROVEEDORES : public VEPARTES {
public:
    explicit VEPROVEEDORES(QWidget* owner) : VEPARTES(owner, "P") {}
};

// The list windows' editor run: the editor of `kind` over `owner` for the
// party at `record` of its table (moved there first), or a new party of
// `request` for record 0, captioned by the caller's `caption`, with the
// "Justificantes" button; shown modally, and again on the party as stored
// when the user chose to load what another user saved meanwhile. The record
// number of a new party saved, else 0.
std::int32_t editParty(QWidget* owner, std::string_view kind, std::uint32_t record,
                       const runtime::Array& request, const std::string& caption);

}  // namespace vyr::parties
