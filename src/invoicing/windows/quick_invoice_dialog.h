#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "invoicing/invoice_advances.h"
#include "invoicing/windows/book_controls.h"
#include "runtime/value.h"
#include "ui/windows/jddwumsle.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace vyr::accounting {
class TIPOVTOS;
}
namespace vyr::parties {
class CLBUSQUEDACP;
}
namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::invoicing {

// What the quick dialogs of new issued and received invoices share: the
// party field and its configurable search, the payment part ("FORMASPAGO",
// the entity "EP" with "BUSCAREP" and "BORRAREP", "PAGOINMEDIATO",
// "MASTIPOSVTO", "PORDEFECTO" and the groups "GBDP1" to "GBDP3"), the
// due-date rule, the operation and VAT types of the invoice and the
// advances. Tool 100 accepts asking for several VAT types (SIVARIOSIVA);
// tool 101 ("Anticipos", for a party with an advance account) chooses an
// advance invoice or the advances to compensate. Nothing is written. The
// edit fields are walked from the keyboard (JDDWUMSLE): Enter in the last
// one accepts; the first focused is the party's, or the date's when the
// party is given.
//
// Both books' dialogs are built from one table (quick_invoice_layout.h); a
// subclass makes its fields, then calls setUpParty and setUpPayment; its
// SETUP2 calls startParty.
class QuickInvoiceDialog : public ui::JDDWUMSLE {
public:
    // The party's data the dialog uses.
    struct Party {
        double number = 0;
        std::string name;
        std::string account;
        std::string advanceAccount;
        int operation = 0;
        int vatType = 0;
    };

    // The quick dialog of `book`: issued (customers, collections, kind "E")
    // or received (suppliers, payments, kind "R").
    QuickInvoiceDialog(QWidget* owner, InvoiceBook book);
    ~QuickInvoiceDialog() override;

    // The due date from the payment form's rule, counted from ruleBase().
    void RECALCULAVTO();
    // Offers to store the payment choices shown as the party account's
    // defaults.
    void PORDEFECTO();
    // The advance modes' menu: 1 none, 2 an advance invoice (accepted at
    // once when the checks pass, else back to 1), 3 compensate advances
    // chosen in a list (back to 1 when none is chosen).
    void MENUANTICIPOS(int mode);
    int advanceMode() const { return advanceMode_; }
    // The party a new invoice starts with: `preset` when set, else, with
    // the general setting FACTNUEAPARTE, the one chosen in its list by
    // `choose` (nothing when that is cancelled), else none (0).
    static std::optional<double> startingParty(QWidget* owner, double preset,
                                               std::optional<runtime::Array> (*choose)(QWidget*,
                                                                                       int));

    // The party list as a chooser, standing on the current party.
    void BUSCATERCERO();
    // The party typed into the party field, found by the company's search
    // codes: on Enter (`entered`), or on leaving the field with a text not
    // searched yet. A text already searched is not searched again on
    // leaving, so a search that found nobody is told once, even when its
    // message takes the focus away from the field.
    void searchTypedParty(bool entered = true);

    QComboBox* ODCFORMASPAGO = nullptr;
    QLabel* ODCEP = nullptr;
    QCheckBox* ODCPAGOINMEDIATO = nullptr;
    ui::KELDORSLE* ODCVENCIMIENTO = nullptr;

protected:
    void TOOLS(int command) override;
    void LAPRIMERAVEZ() override;
    void TRASPULSARENTER(const std::string& name) override;
    // Entering the due-date field proposes its date (proposeDueDate).
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The party field `field` with its chooser button `chooser`, its
    // "CONFIGBUSQUEDA", the label `name` that shows the party found and the
    // group `group` around them; `first` takes the focus once a party is
    // found.
    void setUpParty(ui::KELDORSLE* field, const char* chooser, QLabel* name, const char* group,
                    QWidget* first);
    // The party `party` (0 none: the dialog waits for one, searched by the
    // configurable search; given: its group is hidden and its name is the
    // caption), then PONTERCERO(true).
    void startParty(double party);
    // The payment controls and their buttons, the due-date field `dueDate`.
    void setUpPayment(ui::KELDORSLE* dueDate);
    // SINPAGOS: the payment part disabled and hidden.
    void SINPAGOS();
    // The dialog's controls but the party's field take input only once a
    // party is found.
    void enableForParty(bool found);
    // The party of record array `record` ({record, NUMERO, ...}), read from
    // its table, which is left on it; nothing when it does not exist.
    std::optional<Party> readParty(const runtime::Array& record) const;
    // The due-date rule when the party's account names none.
    virtual std::string fallbackRule() const { return {}; }
    // The invoice comes from delivery notes: no advances, no several VAT
    // types.
    bool fromNotes_ = false;
    // An amount of 0 accepted only when the user confirms it.
    bool amountAccepted(double amount);
    // An immediate payment needs an entity and a due date; a negative
    // (special) entity is refused.
    bool paymentChecks();
    // The chosen advances, in the list's order.
    std::vector<InvoiceAdvance> chosenAdvances() const;
    // The accept sequence, run once the command asking for it has ended,
    // after a command that has just run the checks: the accept does not run
    // them again (a question is asked once).
    void acceptChecked();
    // Whether the checks have just passed for the accept under way (the
    // mark taken: later accepts check again).
    bool justChecked();
    // The date the due-date rule counts from.
    virtual runtime::Date ruleBase() const = 0;
    // The due date proposed for the empty due-date field when it is
    // entered; empty when there is none to propose.
    virtual runtime::Date proposedDueDate() const = 0;
    // Entering the due-date field while it is empty fills it with the date
    // proposedDueDate gives (nothing while there is no party); a date shown
    // stays. A due date left empty reaches the invoice empty.
    void proposeDueDate();
    // Shows `date` in the due-date field as the dialog's proposal.
    void showProposedDueDate(runtime::Date date);

    const std::string& kind() const { return kind_; }
    bool forCustomers() const { return kind_ == "E"; }

    runtime::Array party_;
    std::string searchedText_;  // the party field's text last searched
    std::string rule_;
    std::string account_;
    runtime::Array operation_;
    runtime::Array vat_;

    // Completes the dialog's result `data` with what both books keep alike:
    // the advance mode, with the compensation `compensate(advance account,
    // chosen advances)` gives in mode 3, the operation and the VAT type.
    template <class Data, class Compensate>
    void keepResult(std::optional<Data>& result, Data data, const std::string& advanceAccount,
                    Compensate compensate) {
        data.advanceMode = advanceMode();
        if (data.advanceMode == 3) data.compensation = compensate(advanceAccount, chosenAdvances());
        data.operationType = operation_;
        data.vatType = vat_;
        result = std::move(data);
    }
    std::unique_ptr<accounting::TIPOVTOS> payment_;
    std::unique_ptr<parties::CLBUSQUEDACP> search_;

private:
    // PONTERCERO: the party found (or none) enables the dialog; it takes its
    // account's payment defaults and due-date rule, its advances (the
    // "Anticipos" tool once it has an advance account), the "Con varios %1s"
    // tool, its operation and VAT types (0: the company's defaults, asked to
    // be created when missing; when either cannot be had the dialog is
    // cancelled).
    void PONTERCERO(bool first);
    void takeAccountDefaults(const std::string& account);
    void offerTools(const Party& party);
    bool takeTypes(int operation, int vatType);

    std::string kind_;
    ui::KELDORSLE* partyField_ = nullptr;
    const char* chooser_ = nullptr;
    QLabel* partyName_ = nullptr;
    const char* partyGroup_ = nullptr;
    QWidget* firstField_ = nullptr;
    int advanceMode_ = 1;
    std::vector<InvoiceAdvance> advances_;
    std::vector<long> chosenAdvances_;
    bool withAdvancesTool_ = false;
    bool withVatTool_ = false;
    bool checked_ = false;
};

}  // namespace vyr::invoicing
