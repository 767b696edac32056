#include "invoicing/windows/invoice_windows.h"

#include "invoicing/invoice_script_data.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "accounting/company_tables.h"
#include "accounting/operation_types.h"
#include "accounting/source_documents.h"
#include "common/amount_texts.h"
#include "common/windows/bitmap_resources.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/ffacturas.h"
#include "data/field_formats.h"
#include "data/fterceros.h"
#include "data/marcaposicion.h"
#include "data/party_lookup.h"
#include "data/table_numbers.h"
#include "invoicing/invoice_deletion.h"
#include "invoicing/vat_types.h"
#include "invoicing/windows/invoice_choosers.h"
#include "invoicing/windows/invoice_editor_window.h"
#include "invoicing/windows/received_invoice_windows.h"
#include "invoicing/windows/treasury_links.h"
#include "invoicing/windows/vautofacturas.h"
#include "invoicing/windows/veemitidas.h"
#include "invoicing/windows/vervarios.h"
#include "invoicing/windows/vmultiiva.h"
#include "parties/windows/control_helpers.h"
#include "platform/system_text.h"
#include "platform/windows/window_handles.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"
#include "ui/windows/keldorsle.h"

namespace vyr::invoicing {

namespace {

using platform::ControlKind;
namespace ControlStyle = platform::ControlStyle;
using platform::DialogTemplate;
using platform::toQString;

constexpr int kOrdenFecha = 4;

DialogTemplate vNEmitidasC() {
    const platform::ControlFont bold8{"MS Sans Serif", 8, true};
    DialogTemplate t;
    t.name = "vNEmitidasC";
    t.width = 318;
    t.height = 120;
    t.controls = {
        {119, ControlKind::GroupBox, "GBCLIENTE", 4, 2, 310, 40, "Cliente", ControlStyle::None,
         bold8},
        {101, ControlKind::Button, "BUSCACLIENTE", 72, 14, 16, 14},
        {118, ControlKind::StaticText, "FTCLIENTE", 92, 17, 216, 12, "", ControlStyle::None, bold8},
        {108, ControlKind::StaticText, "FT1", 4, 52, 90, 10, "Fecha :", ControlStyle::Right, bold8},
        {110, ControlKind::StaticText, "FT2", 4, 70, 90, 10,
         "Importe a cobrar :", ControlStyle::Right, bold8},
        {111, ControlKind::StaticText, "FT3", 4, 88, 90, 10, "Vencimiento :", ControlStyle::Right,
         bold8},
        {121, ControlKind::CheckBox, "VARIOSIVA", 190, 68, 120, 12, ""},
    };
    t.controls[4].backgroundColor = 0xC0C0C0;
    return t;
}

}  // namespace

VNEMITIDASC::VNEMITIDASC(QWidget* owner, runtime::Date date, double customer, double amount)
    : ui::JDDWSINRED(owner, vNEmitidasC()) {
    setObjectName(QStringLiteral("VNEMITIDASC"));
    setWindowTitle(toQString(core::TRADUCE_("Nueva factura emitida")));
    ODCCLIENTE = parties::maskedField(*this, "CLIENTE", 10, 15, 58, data::C30M());
    ODCFECHA = parties::maskedField(*this, "FECHA", 98, 50, 60, data::D8());
    ODCIMPORTE = parties::maskedField(*this, "IMPORTE", 98, 68, 80, data::FEIMPORTES());
    ODCVENCIMIENTO = parties::maskedField(*this, "VENCIMIENTO", 98, 86, 60, data::D8());
    ODCFTCLIENTE = control<QLabel>("FTCLIENTE");
    ODCVARIOSIVA = control<QCheckBox>("VARIOSIVA");
    ODCVARIOSIVA->setText(
        toQString(core::_1(core::TRADUCE_("Con varios %1s"), settings::companySettings().ETIIVA)));
    auto* search = control<QPushButton>("BUSCACLIENTE");
    search->setIcon(QIcon(common::BMPBUSCAR{}));
    search->setAutoDefault(false);
    search->setToolTip(
        toQString(core::TRADUCE_("Busca el cliente, con posibilidad de añadir uno nuevo")));
    QObject::connect(search, &QPushButton::clicked, this, [this] { BUSCACLIENTE(); });
    QObject::connect(ODCCLIENTE, &QLineEdit::editingFinished, this, [this] { showCustomer(); });
    if (customer > 0)
        ODCCLIENTE->TEXTVALUE(std::string(runtime::alltrim(runtime::str(customer, 5))));
    ODCFECHA->TEXTVALUE(ui::dateText(date));
    ODCIMPORTE->TEXTVALUE(common::TNUMERO(amount));
    ODCVENCIMIENTO->TEXTVALUE(ui::dateText(date));
    showCustomer();
    core::W_(this);
}

VNEMITIDASC::~VNEMITIDASC() = default;

void VNEMITIDASC::showCustomer() {
    const double number = runtime::val(ODCCLIENTE->TEXTVALUE());
    const std::string name =
        number > 0 ? std::string(runtime::alltrim(data::LEECLIENTE(number, 3).asString())) : "";
    ODCFTCLIENTE->setText(toQString(name));
}

void VNEMITIDASC::BUSCACLIENTE() {
    if (const std::optional<double> customer = chooseCustomer(this)) {
        ODCCLIENTE->TEXTVALUE(std::string(runtime::alltrim(runtime::str(*customer, 5))));
        showCustomer();
    }
}

std::optional<bool> VNEMITIDASC::CONTROLERRORES() {
    const double number = runtime::val(ODCCLIENTE->TEXTVALUE());
    if (number <= 0 || data::LEECLIENTE(number, 2).asNumber() != number) {
        core::MUESTRAERROR(core::TRADUCE_("Falta el cliente"));
        return false;
    }
    if (ui::textDate(ODCFECHA->TEXTVALUE()).empty()) {
        core::MUESTRAERROR(core::TRADUCE_("Falta la fecha de la factura"));
        return false;
    }
    return true;
}

bool VNEMITIDASC::GRABADATOS_() {
    NewIssuedInvoice data;
    data.customer = runtime::val(ODCCLIENTE->TEXTVALUE());
    data.date = ui::textDate(ODCFECHA->TEXTVALUE());
    data.amount = ODCIMPORTE->VALUE().asNumber();
    data.firstDueDate = ui::textDate(ODCVENCIMIENTO->TEXTVALUE());
    if (data.firstDueDate.empty()) data.firstDueDate = data.date;
    data::LEECLIENTE(data.customer);
    data::FCLIENTES& customers = accounting::companyTable<data::FCLIENTES>(data::kClientes);
    const int operation = static_cast<int>(customers.OPERACION());
    const int vat = static_cast<int>(customers.IVA());
    const runtime::Value type = accounting::LEEOPERACION("E", operation);
    if (type.asArray()) data.operationType = *type.asArray();
    core::GR_LIMPIA();
    if (vat > 0) {
        const runtime::Value rate = LEEIVA("R", vat);
        if (rate.asArray()) data.vatType = *rate.asArray();
    } else {
        data.vatType = IVAPORDEFECTO("R");
        core::GR_LIMPIA();
    }
    result_ = std::move(data);
    SIVARIOSIVA = ODCVARIOSIVA->isChecked();
    return true;
}

std::optional<NewIssuedInvoice> LEEINTROEMITIDANUEVA(QWidget* owner, double amount,
                                                     runtime::Date date, bool fromNotes) {
    if (date.empty()) {
        data::FEMITIDAS& invoices = accounting::companyTable<data::FEMITIDAS>(data::kEmitidas);
        data::MARCAPOSICION position(&invoices);
        invoices.SETORDER(kOrdenFecha);
        invoices.GOBOTTOM();
        date = invoices.EOF_() ? settings::companySettings().FINIEJE : invoices.FECHA();
        position.RECUPERA();
        if (date.empty()) date = runtime::Date::fromYmd(runtime::Date::today().year(), 1, 1);
    }
    VNEMITIDASC dialog(owner, date, NCLIENTEEMITIDAS, amount);
    dialog.SETUP(133, std::nullopt, std::nullopt, "EmitidasNueva");
    dialog.ODCVARIOSIVA->setVisible(!fromNotes);
    SIVARIOSIVA = false;
    dialog.SHOW();
    return dialog.result();
}

std::uint32_t EMI1EDITA(QWidget* owner, std::uint32_t record, const InvoiceFromNotes* notes) {
    using core::TRADUCE_;
    // A deletion a killed run left half done is finished first.
    RECUPERABORRADOFACTURAS();
    // A self-invoice (a supplier's, CLIENTE negative) has its own editor.
    if (record > 0) {
        data::FEMITIDAS& invoices = accounting::companyTable<data::FEMITIDAS>(data::kEmitidas);
        invoices.GOTO(record);
        if (invoices.CLIENTE() < 0) {
            AUTOFACTURA(owner, record);
            return 0;
        }
    }
    struct Restore {
        double value;
        ~Restore() { NCLIENTEEMITIDAS = value; }
    } restore{NCLIENTEEMITIDAS};
    if (notes) NCLIENTEEMITIDAS = notes->party;
    std::optional<NewIssuedInvoice> data;
    if (record == 0) {
        data = notes ? LEEINTROEMITIDANUEVA(owner, notes->amount, notes->date, true)
                     : LEEINTROEMITIDANUEVA(owner, 0, {});
        if (!data) return 0;
    }
    VEEMITIDAS editor(owner);
    editor.setWindowTitle(toQString(TRADUCE_(record == 0 ? "Nueva" : "Modificación de una") + " " +
                                    TRADUCE_("factura Emitida")));
    if (data && notes) {
        editor.editor().NUEVAFACT_(*data, *notes);
        editor.editor().SISEGUIR = false;
    } else if (data) {
        editor.editor().NUEVA_(*data);
    } else {
        editor.editor().DBF2VARIABLES_(record);
    }
    runtime::Array menu{runtime::Value(TRADUCE_("Añadir IVA Soportado"))};
    for (const std::string& script : issuedInvoiceScripts()) {
        const std::string name = script.substr(script.find_last_of('\\') + 1);
        menu.push_back(runtime::Value(name.substr(0, name.size() - 3)));
    }
    editor.SETUP(data::kEmitidas, menu, std::nullopt, "EMITIDASEDITA");
    editor.addNotesPrintTools();
    editor.NUEVATOOL(1500, 54, TRADUCE_("&Justificantes"), TRADUCE_("Justificantes"));
    editor.SHOW();
    return editor.NUEVORECNO > 0 ? static_cast<std::uint32_t>(editor.NUEVORECNO) : 0u;
}

void installInvoiceWindows() {
    installAutomaticLinesGrid();
    installAdjustmentsLedger();
    installReceivedInvoiceWindows();
    installTreasuryLinks();
    multiVatDialog() = [](platform::WindowHandle owner, const std::vector<runtime::Array>& types) {
        VMULTIIVA dialog(platform::widgetOf(owner), types);
        dialog.SETUP(143, std::nullopt, std::nullopt, "IvaVarios");
        dialog.SHOW();
        return dialog.result();
    };
    accounting::sourceDocumentServices().EMI1EDITA = [](platform::WindowHandle owner,
                                                        std::uint32_t record) {
        EMI1EDITA(platform::widgetOf(owner), record);
    };
}

}  // namespace vyr::invoicing
