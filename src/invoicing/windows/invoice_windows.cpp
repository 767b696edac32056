/*
 * Runs the quick dialog that collects the data of a new issued invoice, opens the editors of
 * issued invoices and registers the invoice windows with the modules that call them. EMI1EDITA
 * hands openInvoiceEditor two callbacks: one asks for the data through LEEINTROEMITIDANUEVA, the
 * other shows the editor until it closes without asking to be reopened. The dialog must be filled
 * in order, SETUP, then SETUP2, then SHOW, and its result stays empty until GRABADATOS_ has stored
 * one. The customers and issued-invoices tables are shared and carry a current record, so the code
 * moves them to a record before reading its fields.
 */
#include "invoicing/windows/invoice_windows.h"

#include "invoicing/invoice_script_data.h"

#include <QLabel>
#include <QPushButton>

#include "accounting/account_code.h"
#include "accounting/due_date_services.h"
#include "accounting/operation_types.h"
#include "accounting/source_documents.h"
#include "accounting/windows/tipovtos.h"
#include "common/amount_texts.h"
#include "common/data_guards.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "data/company_tables.h"
#include "data/ffacturas.h"
#include "data/field_formats.h"
#include "data/fterceros.h"
#include "data/marcaposicion.h"
#include "data/party_lookup.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "invoicing/invoice_advances.h"
#include "invoicing/invoice_deletion.h"
#include "invoicing/vat_types.h"
#include "invoicing/windows/invoice_choosers.h"
#include "invoicing/windows/invoice_editor_window.h"
#include "invoicing/windows/received_invoice_windows.h"
#include "invoicing/windows/record_info_page.h"
#include "invoicing/windows/vautofacturas.h"
#include "invoicing/windows/veemitidas.h"
#include "invoicing/windows/vervarios.h"
#include "invoicing/windows/vmultiiva.h"
#include "invoicing/windows/voucher_links.h"
#include "parties/clbusquedacp.h"
#include "parties/windows/control_helpers.h"
#include "parties/windows/party_window_services.h"
#include "platform/system_text.h"
#include "platform/windows/window_handles.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"
#include "ui/windows/keldorsle.h"

namespace vyr::invoicing {

namespace {

using platform::toQString;

data::FCLIENTES& customers() { return data::companyTable<data::FCLIENTES>(data::kClientes); }

}  // namespace

// The fields are made before setUpParty because it receives the customer, name and date controls
// as pointers. The due-date field is handed to setUpPayment, and W_ runs once every control is in
// place.
VNEMITIDASC::VNEMITIDASC(QWidget* owner) : QuickInvoiceDialog(owner, InvoiceBook::Issued) {
    setObjectName(QStringLiteral("VNEMITIDASC"));
    setWindowTitle(toQString(core::TRADUCE_("Nueva factura emitida")));
    ODCCLIENTE = parties::maskedField(*this, "CLIENTE", 15, 15, 55, data::C30M());
    ODCFECHA = parties::maskedField(*this, "FECHA", 98, 44, 60, data::D8());
    ODCIMPORTE = parties::maskedField(*this, "IMPORTE", 98, 62, 80, data::FEIMPORTES());
    ODCFTCLIENTE = control<QLabel>("FTCLIENTE");
    setUpParty(ODCCLIENTE, "BUSCACLIENTE", ODCFTCLIENTE, "GBCLIENTE", ODCFECHA);
    setUpPayment(parties::maskedField(*this, "VENCIMIENTO", 98, 80, 60, data::D8()));
    core::W_(this);
}

VNEMITIDASC::~VNEMITIDASC() = default;

// Date and amount are written before startParty, so whatever the customer sets off already finds
// them: ruleBase, for one, reads the date from its field. SINPAGOS also comes first, so the
// payment part is already out when the customer arrives.
void VNEMITIDASC::SETUP2(runtime::Date date, double customer, double amount, bool fromNotes) {
    fromNotes_ = fromNotes;
    ODCFECHA->TEXTVALUE(ui::dateText(date));
    ODCIMPORTE->VALUE__(amount);
    if (!settings::programSettings().FACTNUEPAGOS) SINPAGOS();
    startParty(customer);
}

std::string VNEMITIDASC::fallbackRule() const { return settings::companySettings().VTOAUTOMATICO; }

// Read from the field at each call, so a date the user retypes counts at once; no copy is kept.
runtime::Date VNEMITIDASC::ruleBase() const { return ui::textDate(ODCFECHA->TEXTVALUE()); }

// An empty date means that nothing is proposed, either because no rule is in force or because the
// invoice date is still blank.
runtime::Date VNEMITIDASC::proposedDueDate() const {
    const runtime::Date date = ruleBase();
    if (rule_.empty() || date.empty()) return {};
    return accounting::VTOAUTOMATICO2FECHA(rule_, date);
}

// The checks stop at the first failure, so the user gets one message at a time: customer, date
// present, date acceptable to the accounts, amount, then the payment part. The date must be known
// to be filled before CONTROLFECHACONTABLE sees it.
std::optional<bool> VNEMITIDASC::CONTROLERRORES() {
    if (justChecked()) return true;
    if (party_.empty()) {
        core::MUESTRAERROR(core::TRADUCE_("Falta el cliente"));
        return false;
    }
    const runtime::Date date = ui::textDate(ODCFECHA->TEXTVALUE());
    if (date.empty()) {
        core::MUESTRAERRORF(core::TRADUCE_("Es necesario indicar una fecha para la factura"),
                            ODCFECHA);
        return false;
    }
    if (!common::CONTROLFECHACONTABLE(date)) return false;
    if (!amountAccepted(ODCIMPORTE->VALUE().asNumber())) return false;
    // Hidden payment choices are not the invoice's: nothing of them is
    // checked.
    return !settings::programSettings().FACTNUEPAGOS || paymentChecks();
}

// Turns the checked fields into result_, which LEEINTROEMITIDANUEVA returns. It refuses nothing
// itself, so all validation belongs in CONTROLERRORES.
bool VNEMITIDASC::GRABADATOS_() {
    readParty(party_);  // the party's record current
    data::FCLIENTES& table = customers();
    NewIssuedInvoice data;
    // Number, account and, further down, ANTICIPO come from the table's current record; anything
    // that moves this table in between would mix two customers.
    data.customer = table.NUMERO();
    data.customerAccount = table.CUENTA();
    data.date = ui::textDate(ODCFECHA->TEXTVALUE());
    data.amount = ODCIMPORTE->VALUE().asNumber();
    data.firstDueDate = ui::textDate(ODCVENCIMIENTO->TEXTVALUE());
    if (settings::programSettings().FACTNUEPAGOS) {
        data.collectingEntity = payment_->entity();
        data.immediateCollection = payment_->immediate();
        data.paymentType = payment_->type();
    } else {
        // The payment part is hidden: the account's own payment data.
        const runtime::Array chart = accounting::LEECUENTA(data.customerAccount);
        // Element 7 is read below, so the row needs at least 8 elements: one of 7 ends at index 6
        // and is passed over. Without a usable row the entity and payment type keep their initial
        // values.
        if (chart.size() > 7 && chart[0].asNumber() > 0) {
            data.collectingEntity = chart[5].asNumber();
            data.paymentType = chart[7].asNumber();
        }
    }
    keepResult(result_, std::move(data), table.ANTICIPO(), customerCompensation);
    return true;
}

std::optional<NewIssuedInvoice> LEEINTROEMITIDANUEVA(QWidget* owner, double amount,
                                                     runtime::Date date, bool fromNotes) {
    // No value means the choice was cancelled and ends here; 0 is a valid answer and opens the
    // dialog with no customer yet.
    const std::optional<double> customer =
        QuickInvoiceDialog::startingParty(owner, NCLIENTEEMITIDAS, chooseCustomerRecord);
    if (!customer) return std::nullopt;
    if (date.empty()) {
        data::FEMITIDAS& invoices = data::companyTable<data::FEMITIDAS>(data::kEmitidas);
        // Taken before the order and the record change, because the table may be in use by a list;
        // RECUPERA then puts it back.
        data::MARCAPOSICION position(&invoices);
        invoices.SETORDER(data::orders::emitidas::kFecha);
        invoices.GOBOTTOM();
        // The date is copied before RECUPERA leaves this record. If it is still empty, 1 January
        // of the current year is used, so the dialog starts with a date in every case.
        date = invoices.EOF_() ? settings::companySettings().FINIEJE : invoices.FECHA();
        position.RECUPERA();
        if (date.empty()) date = runtime::Date::fromYmd(runtime::Date::today().year(), 1, 1);
    }
    VNEMITIDASC dialog(owner);
    dialog.SETUP(133, std::nullopt, std::nullopt, "EmitidasNueva");
    dialog.SETUP2(date, *customer, amount, fromNotes);
    // This variable lives outside the dialog and would otherwise keep what an earlier invoice left
    // in it.
    SIVARIOSIVA = false;
    dialog.SHOW();
    // Returned by value, so the data outlive the dialog, which is destroyed here.
    return dialog.result();
}

std::uint32_t EMI1EDITA(QWidget* owner, std::uint32_t record, const InvoiceFromNotes* notes) {
    using core::TRADUCE_;
    const auto ask = [owner](double amount, runtime::Date date, bool fromNotes) {
        return LEEINTROEMITIDANUEVA(owner, amount, date, fromNotes);
    };
    // Captures by reference, so it may only be called while EMI1EDITA is running.
    const auto edit = [&](const std::optional<NewIssuedInvoice>& data) -> std::uint32_t {
        // A self-invoice (a supplier's, CLIENTE negative) has its own editor.
        if (record > 0) {
            data::FEMITIDAS& invoices = data::companyTable<data::FEMITIDAS>(data::kEmitidas);
            // The table has to stand on the record before CLIENTE can tell a self-invoice from an
            // ordinary one. A new invoice (0) has no record to look at and skips this.
            invoices.GOTO(record);
            if (invoices.CLIENTE() < 0) {
                AUTOFACTURA(owner, record);
                return 0;
            }
        }
        // Each turn builds a new editor and loads the record again, so a reopened invoice shows
        // what is stored now and nothing of the discarded edits.
        for (;;) {
            VEEMITIDAS editor(owner);
            editor.setWindowTitle(
                toQString(TRADUCE_(record == 0 ? "Nueva" : "Modificación de una") + " " +
                          TRADUCE_("factura Emitida")));
            loadInvoice(editor, record, data, notes);
            // The fixed entry comes first, so the scripts start at the second position of the
            // menu.
            runtime::Array menu{runtime::Value(TRADUCE_("Añadir IVA Soportado"))};
            for (const std::string& script : issuedInvoiceScripts()) {
                // Keeps what follows the last backslash; without one, npos + 1 is 0 and the whole
                // text stays. The last three characters are then dropped: "dir\Recargo.py" gives
                // "Recargo".
                const std::string name = script.substr(script.find_last_of('\\') + 1);
                menu.push_back(runtime::Value(name.substr(0, name.size() - 3)));
            }
            editor.SETUP(data::kEmitidas, menu, std::nullopt, "EMITIDASEDITA");
            // What the notes carried as additional information goes on with
            // them.
            if (data && notes)
                for (const runtime::Array& note : notes->links)
                    if (note.size() > 1) editor.COPIAINFOADICIONALALBARAN(note[1].asNumber());
            const std::uint32_t saved = editor.showEditor();
            // The user chose to see what another user saved meanwhile.
            if (!editor.reopenAsked()) return saved;
        }
    };
    return openInvoiceEditor<NewIssuedInvoice>(record, notes, NCLIENTEEMITIDAS, ask, edit);
}

// Fills the function slots through which other modules reach these windows without calling them
// directly. Handles are turned into widgets here, and the record EMI1EDITA returns is dropped, as
// this slot passes nothing back.
void installInvoiceWindows() {
    installAutomaticLinesGrid();
    installAdjustmentsLedger();
    installReceivedInvoiceWindows();
    installVoucherLinks();
    installRecordInfoPage();
    multiVatDialog() = [](platform::WindowHandle owner, const std::vector<runtime::Array>& types) {
        return MULTIIVADIALOGO(platform::widgetOf(owner), types);
    };
    accounting::sourceDocumentServices().EMI1EDITA = [](platform::WindowHandle owner,
                                                        std::uint32_t record) {
        EMI1EDITA(platform::widgetOf(owner), record);
    };
    // The party editors and the parties' global change choose VAT types in
    // the VAT types list.
    parties::partyWindowServices().chooseVatType = [](QWidget* owner, const std::string& kind,
                                                      bool editing) {
        return chooseVatType(owner, kind, editing);
    };
}

}  // namespace vyr::invoicing
