/*
 * Runs the entry of received invoices: a quick dialog gathers the supplier, dates, amount and
 * payment data, and the full editor then works on what it gathered. LEEINTRORECIBIDANUEVA takes
 * the dialog through a fixed order: construction, SETUP, SETUP2, SHOW and finally result(). While
 * it is shown, CONTROLERRORES judges the fields and GRABADATOS_ turns them into result_, which is
 * all that leaves the dialog. REC1EDITA hands that quick entry and an editor loop to
 * openInvoiceEditor as callbacks, and the install function makes REC1EDITA reachable from
 * accounting.
 */
#include "invoicing/windows/received_invoice_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "accounting/account_code.h"
#include "accounting/due_date_services.h"
#include "accounting/operation_types.h"
#include "accounting/source_documents.h"
#include "accounting/windows/tipovtos.h"
#include "accounting/windows/voperaciones.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/data_guards.h"
#include "common/windows/bitmap_resources.h"
#include "common/windows/lanzamenu.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "data/company_tables.h"
#include "data/field_formats.h"
#include "data/fterceros.h"
#include "data/party_lookup.h"
#include "data/table_numbers.h"
#include "invoicing/eriva.h"
#include "invoicing/invoice_deletion.h"
#include "invoicing/invoice_editing.h"
#include "invoicing/windows/invoice_choosers.h"
#include "invoicing/windows/verecibidas.h"
#include "invoicing/windows/viva.h"
#include "parties/clbusquedacp.h"
#include "parties/party_lookups.h"
#include "parties/windows/control_helpers.h"
#include "platform/system_text.h"
#include "platform/windows/window_handles.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/valtlista.h"

namespace vyr::invoicing {

namespace {

using platform::toQString;

// Returned by reference, so its accessors read whichever record the table stands on at that
// moment.
data::FPROVEEDORES& suppliers() {
    return data::companyTable<data::FPROVEEDORES>(data::kProveedores);
}

}  // namespace

VNRECIBIDASP::VNRECIBIDASP(QWidget* owner) : QuickInvoiceDialog(owner, InvoiceBook::Received) {
    setObjectName(QStringLiteral("VNRECIBIDASP"));
    setWindowTitle(toQString(core::TRADUCE_("Nueva factura recibida")));
    ODCPROVEEDOR = parties::maskedField(*this, "PROVEEDOR", 15, 15, 55, data::C30M());
    ODCFECHA = parties::maskedField(*this, "FECHA", 139, 54, 47, data::D8());
    ODCIMPORTE = parties::maskedField(*this, "IMPORTE", 140, 72, 53, data::FEIMPORTES());
    ODCPRFECHA = parties::maskedField(*this, "PRFECHA", 140, 108, 46, data::D8(), 13);
    ODCPRFACTURA = parties::maskedField(*this, "PRFACTURA", 140, 124, 72, data::C20(), 13);
    ODCFTPROVEEDOR = control<QLabel>("FTPROVEEDOR");
    // The party set-up takes these field pointers, which are null until the lines above fill them,
    // so it has to come after them.
    setUpParty(ODCPROVEEDOR, "BUSCAPROVEEDOR", ODCFTPROVEEDOR, "GBPROVEEDOR", ODCFECHA);
    setUpPayment(parties::maskedField(*this, "VENCIMIENTO", 140, 160, 46, data::D8()));
    // Sends this field's events through eventFilter, which proposes a date when the focus enters
    // it.
    ODCPRFECHA->installEventFilter(this);

    core::W_(this);
}

VNRECIBIDASP::~VNRECIBIDASP() = default;

void VNRECIBIDASP::SETUP2(runtime::Date date, double supplier, double amount) {
    ODCFECHA->TEXTVALUE(ui::dateText(date));
    ODCIMPORTE->VALUE__(amount);
    if (!settings::programSettings().FACTNUEPAGOS) {
        SINPAGOS();
        lowerFields();
    }
    // The accounting date follows the supplier's date unless the company
    // dates entries by the register date.
    control("FAREG")->setVisible(!settings::companySettings().SIFCONTRECPROV);
    // Opposite readings of one setting, so exactly one of the two captions shows.
    control("FAPROV")->setVisible(settings::companySettings().SIFCONTRECPROV);
    startParty(supplier);
}

// Shifts the listed controls down by one common distance and keeps their x, so their layout among
// themselves stays the same. The move starts from where each control stands now: a second call
// would lower them again.
void VNRECIBIDASP::lowerFields() {
    const int lowered = units().toPixels(0, 0, 0, 0).y() + 50;
    for (QWidget* field :
         {static_cast<QWidget*>(ODCFECHA), static_cast<QWidget*>(ODCIMPORTE),
          static_cast<QWidget*>(ODCPRFECHA), static_cast<QWidget*>(ODCPRFACTURA),
          static_cast<QWidget*>(ODCVENCIMIENTO), control("FT1"), control("FT2"), control("FT115"),
          control("FT116"), control("FT3"), control("GBPROV"), control("FAREG"), control("FAPROV")})
        field->move(field->x(), field->y() + lowered);
}

bool VNRECIBIDASP::eventFilter(QObject* watched, QEvent* event) {
    // Entering the empty supplier's date proposes the register date.
    if (event->type() == QEvent::FocusIn && ACTIVA() && watched == ODCPRFECHA &&
        settings::programSettings().RECNUEFECHA && ui::textDate(ODCPRFECHA->TEXTVALUE()).empty())
        ODCPRFECHA->TEXTVALUE(ODCFECHA->TEXTVALUE());
    // The event goes on to the base class in every case; proposing the date does not consume the
    // focus change.
    return QuickInvoiceDialog::eventFilter(watched, event);
}

// Due-date rules count from the supplier's own invoice date, not from the register date.
runtime::Date VNRECIBIDASP::ruleBase() const { return ui::textDate(ODCPRFECHA->TEXTVALUE()); }

runtime::Date VNRECIBIDASP::proposedDueDate() const {
    if (rule_.empty()) return ui::textDate(ODCFECHA->TEXTVALUE());
    const runtime::Date supplierDate = ruleBase();
    if (supplierDate.empty()) return {};
    return accounting::VTOAUTOMATICO2FECHA(rule_, supplierDate);
}

// The checks run in order and the first refusal ends them, so the user deals with one problem at a
// time. Later checks lean on earlier ones: the date and duplicate checks need both dates to be
// filled in.
std::optional<bool> VNRECIBIDASP::CONTROLERRORES() {
    // When this holds, everything below is skipped, messages included.
    if (justChecked()) return true;
    // Refuses without a message here, and also guards the read of party_[1] further down.
    if (party_.empty()) return false;
    const runtime::Date registered = ui::textDate(ODCFECHA->TEXTVALUE());
    if (registered.empty()) {
        core::MUESTRAERRORF(core::TRADUCE_("Es necesario indicar una fecha de registro"), ODCFECHA);
        return false;
    }
    const runtime::Date supplierDate = ui::textDate(ODCPRFECHA->TEXTVALUE());
    if (supplierDate.empty()) {
        core::MUESTRAERRORF(
            core::TRADUCE_("Es necesario indicar la fecha de factura del proveedor"), ODCPRFECHA);
        return false;
    }
    // Checks the date that the accounting entry will follow. With the register date 3 January and
    // the supplier's date 28 December, SIFCONTRECPROV on tests 28 December and off tests 3
    // January.
    if (!common::CONTROLFECHACONTABLE(settings::companySettings().SIFCONTRECPROV ? supplierDate
                                                                                 : registered))
        return false;
    if (!amountAccepted(ODCIMPORTE->VALUE().asNumber())) return false;
    // Here true means refusal: the supplier's number, the supplier and the supplier's date
    // together identify an invoice already entered.
    if (RECIBIDAREPETIDA(ODCPRFACTURA->TEXTVALUE(), party_[1].asNumber(), supplierDate))
        return false;
    return paymentChecks();
}

bool VNRECIBIDASP::GRABADATOS_() {
    readParty(party_);  // the party's record current
    data::FPROVEEDORES& table = suppliers();
    NewReceivedInvoice data;
    // Number and account come from the supplier's record, not from the typed search text, so the
    // table must still stand where readParty left it.
    data.supplier = table.NUMERO();
    data.supplierAccount = table.CUENTA();
    data.registered = ui::textDate(ODCFECHA->TEXTVALUE());
    data.amount = ODCIMPORTE->VALUE().asNumber();
    data.dueDate = ui::textDate(ODCVENCIMIENTO->TEXTVALUE());
    data.supplierDate = ui::textDate(ODCPRFECHA->TEXTVALUE());
    data.supplierNumber = ODCPRFACTURA->TEXTVALUE();
    data.payingEntity = payment_->entity();
    data.payNow = payment_->immediate();
    data.paymentForm = payment_->type();
    // The data is moved away here and must not be read afterwards. ANTICIPO comes from the same
    // supplier record as the fields above.
    keepResult(result_, std::move(data), table.ANTICIPO(), compensationRow);
    return true;
}

std::optional<NewReceivedInvoice> LEEINTRORECIBIDANUEVA(QWidget* owner, double amount,
                                                        runtime::Date date) {
    const std::optional<double> supplier =
        QuickInvoiceDialog::startingParty(owner, NPROVEEDORRECIBIDAS, chooseSupplier);
    // Giving up the choice of supplier ends the entry before a dialog is built.
    if (!supplier) return std::nullopt;
    if (date.empty()) date = proposedRegisterDate();
    VNRECIBIDASP dialog(owner);
    dialog.SETUP(178, std::nullopt, std::nullopt, "RecibidasNueva");
    dialog.SETUP2(date, *supplier, amount);
    // This flag lives outside the dialog, so it is cleared before each showing; otherwise a value
    // left by an earlier entry would carry over.
    SIVARIOSIVA = false;
    dialog.SHOW();
    // Copies the result out before the local dialog, which owns it, is destroyed.
    return dialog.result();
}

std::uint32_t REC1EDITA(QWidget* owner, std::uint32_t record, const InvoiceFromNotes* notes) {
    using core::TRADUCE_;
    const auto ask = [owner](double amount, runtime::Date date, bool) {
        return LEEINTRORECIBIDANUEVA(owner, amount, date);
    };
    // Each pass builds a new editor and loads the record again, so a reopened editor shows the
    // stored state and nothing of the previous pass. The quick entry's data and the notes are the
    // same in every pass.
    const auto edit = [&](const std::optional<NewReceivedInvoice>& data) {
        for (;;) {
            VERECIBIDAS editor(owner);
            editor.setWindowTitle(
                toQString(TRADUCE_(record == 0 ? "Nueva" : "Modificación de una") +
                          TRADUCE_(" factura Recibida")));
            loadInvoice(editor, record, data, notes);
            const runtime::Array menu{runtime::Value(TRADUCE_("Alta en Bienes de Inversión")),
                                      runtime::Value("%" + TRADUCE_("Añadir IVA Repercutido"))};
            editor.SETUP(data::kRecibidas, menu, std::nullopt, "RecibidasEdita");
            // The number is returned only when no reopening was asked for; otherwise it is dropped
            // and the next pass supplies another.
            const std::uint32_t saved = editor.showEditor();
            // The user chose to see what another user saved meanwhile.
            if (!editor.reopenAsked()) return saved;
        }
    };
    return openInvoiceEditor<NewReceivedInvoice>(record, notes, NPROVEEDORRECIBIDAS, ask, edit);
}

void installReceivedInvoiceWindows() {
    // Accounting passes a platform handle, which is turned into a widget here. No notes are given,
    // and the record number that REC1EDITA returns is not passed back.
    accounting::sourceDocumentServices().REC1EDITA = [](platform::WindowHandle owner,
                                                        std::uint32_t record) {
        REC1EDITA(platform::widgetOf(owner), record);
    };
}

}  // namespace vyr::invoicing
