#pragma once

#include <functional>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/windows/dialog_template.h"
#include "ui/windows/jddw.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::accounting {

class SLECUENTA;
class TIPOVTOS;

// "Datos básicos": the account's code (an account field that does not
// complete partial codes) and title, with the chart-plan lookup button.
class VECGENERAL : public platform::TemplateDialog {
public:
    explicit VECGENERAL(QWidget* owner);
    // Opens the chart-plan lookup on the code field's text.
    void CONSULTAPGC();
    // What Enter in the title runs (the dialog's accept).
    void onAccept(std::function<void()> accept) { accept_ = std::move(accept); }

    SLECUENTA* ODCCUENTA;
    ui::KELDORSLE* ODCTEXTO;

protected:
    // Enter, once the field has taken it (the code expands its dots): from
    // the code to the title, and from the title the dialog's accept.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> accept_;
};

// "Cobros/Pagos": the collection and payment defaults that new due dates of
// the account inherit.
class VECPAGOS : public platform::TemplateDialog {
public:
    explicit VECPAGOS(QWidget* owner);

    QComboBox* ODCFORMASPAGO;
    QCheckBox* ODCPAGOINMEDIATO;
    QLabel* ODCEP;
};

// VECUENTAS: the record-edit dialog of one account of the chart (company
// table 3), opened by the accounts list for a new account (record 0) or its
// current account. Its two pages live in the tab control 100. Accepting runs
// the checks (CONTROLERRORESCUENTA), the company write lock, the write
// (GRABACUENTA with the payment page's defaults) and closes the dialog; the
// new record's number is left in NUEVORECNO. Command 100 (the "Mayor"
// button the opener adds for an existing account) offers the account's
// ledger by accounting period.
class VECUENTAS : public ui::JDDW {
public:
    explicit VECUENTAS(QWidget* owner);
    ~VECUENTAS() override;

    // _DBF2VARIABLES: loads the accounts table's current record (the table
    // is not moved), or a new account for record 0. An account with journal
    // rows gets its code field disabled.
    void DBF2VARIABLES_(std::uint32_t record);

    // A new account of code `code`, typed where the chart lacked it: the
    // code stands in its field and the title is asked for first.
    void proposeCode(const std::string& code);

    VECGENERAL& general() { return *general_; }
    VECPAGOS& payments() { return *payments_; }
    QTabWidget* tabs() const;
    TIPOVTOS& OTIPOVTOS() { return *tipovtos_; }

protected:
    void POSTINIT() override;
    void LAPRIMERAVEZ() override;
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;
    void TOOLS(int command) override;

private:
    void NUEVA_();

    VECGENERAL* general_ = nullptr;
    VECPAGOS* payments_ = nullptr;
    std::unique_ptr<TIPOVTOS> tipovtos_;
    std::uint32_t record_ = 0;
    std::string loaded_;
    bool titleFirst_ = false;
};

// VCUENTAS:EDITA's editor run: creates the dialog over `owner` for record
// `record` of the accounts table (0 for a new account), with the caption
// "Nueva cuenta" or "Edición de una cuenta", dialog number 3 and help topic
// "CuentasEdita", the "Mayor" button for an existing account, and shows it
// (again, on the account as stored, when the user chose to load what another
// user saved meanwhile). A new account may come with its code (proposeCode).
// The record number of a new account saved, else 0.
std::uint32_t editAccount(QWidget* owner, std::uint32_t record, const std::string& code = {});

}  // namespace vyr::accounting
