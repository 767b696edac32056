#include "invoicing/windows/received_invoice_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "accounting/account_code.h"
#include "accounting/company_tables.h"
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
#include "core/windows/window_texts.h"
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
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/valtlista.h"

namespace vyr::invoicing {

namespace {

using platform::ControlKind;
namespace ControlStyle = platform::ControlStyle;
using platform::DialogTemplate;
using platform::toQString;

constexpr int kVariosIva = 100;
constexpr int kAnticipos = 101;
constexpr int kPrimerAnticipo = 102;

DialogTemplate vNRecibidasP() {
    const platform::ControlFont bold8{"MS Sans Serif", 8, true};
    DialogTemplate t;
    t.name = "vNRecibidasP";
    t.width = 319;
    t.height = 277;
    t.controls = {
        {126, ControlKind::GroupBox, "GBPROVEEDOR", 4, 4, 311, 30, "Proveedor", ControlStyle::None,
         bold8},
        {127, ControlKind::Button, "CONFIGBUSQUEDA", 6, 15, 9, 12, "c"},
        {101, ControlKind::Button, "BUSCAPROVEEDOR", 72, 14, 16, 15},
        {125, ControlKind::StaticText, "FTPROVEEDOR", 90, 16, 221, 12, "",
         ControlStyle::Centered | ControlStyle::Border,
         platform::ControlFont{"Microsoft Sans Serif", 8, true}},
        {112, ControlKind::StaticText, "FT112", 40, 56, 96, 10,
         "Fecha  de registro :", ControlStyle::Right, bold8},
        {121, ControlKind::StaticText, "FAREG", 189, 56, 101, 12, "=> Fecha asiento"},
        {113, ControlKind::StaticText, "FT113", 40, 74, 96, 10,
         "Importe a pagar :", ControlStyle::Right, bold8},
        {117, ControlKind::GroupBox, "GBPROV", 30, 96, 260, 46, "Datos de la factura del proveedor",
         ControlStyle::None, bold8},
        {115, ControlKind::StaticText, "FT115", 40, 110, 96, 10, "Fecha :", ControlStyle::Right,
         bold8},
        {122, ControlKind::StaticText, "FAPROV", 190, 110, 84, 12, "=> Fecha asiento"},
        {116, ControlKind::StaticText, "FT116", 40, 126, 96, 10, "N\xFAmero :", ControlStyle::Right,
         bold8},
        {114, ControlKind::StaticText, "FT114", 40, 162, 96, 10,
         "Vencimiento :", ControlStyle::Right, bold8},
        {123, ControlKind::GroupBox, "GBDP1", 4, 196, 311, 78, "Datos del pago (opcionales)",
         ControlStyle::None, bold8},
        {120, ControlKind::GroupBox, "GBDP2", 10, 206, 160, 64, "Se paga a trav\xE9s de"},
        {107, ControlKind::Button, "BUSCAREP", 30, 214, 13, 12},
        {108, ControlKind::Button, "BORRAREP", 30, 229, 13, 9},
        {119, ControlKind::StaticText, "EP", 49, 220, 116, 13, "", ControlStyle::Border},
        {109, ControlKind::CheckBox, "PAGOINMEDIATO", 32, 240, 133, 11,
         "Se efectua el pago al grabar este alta"},
        {118, ControlKind::GroupBox, "GBDP3", 174, 206, 116, 40, "Forma de pago"},
        {110, ControlKind::ComboBox, "FORMASPAGO", 178, 214, 97, 59},
        {124, ControlKind::Button, "MASTIPOSVTO", 276, 215, 10, 10, "+", ControlStyle::None,
         platform::ControlFont{"MS Sans Serif", 12, true}},
        {111, ControlKind::Button, "PORDEFECTO", 174, 250, 111, 11,
         "Por defecto para este proveedor"},
    };
    t.controls[3].backgroundColor = 0x808080;
    return t;
}

data::FPROVEEDORES& suppliers() {
    return accounting::companyTable<data::FPROVEEDORES>(data::kProveedores);
}

// The supplier of a record array {record, NUMERO, ...}, read from its
// table: true when it exists.
bool readSupplier(const runtime::Array& supplier) {
    if (supplier.size() < 2 || supplier[1].asNumber() <= 0) return false;
    const double number = supplier[1].asNumber();
    data::LEEPROVEEDOR(number);
    return suppliers().NUMERO() == number;
}

// The record array a chooser or a lookup left, taken out of the shared
// result array.
runtime::Array takeResult() {
    runtime::Array out;
    if (core::GR_CONDATOS()) out = *core::GR_DATOS.asArray();
    core::GR_LIMPIA();
    return out;
}

}  // namespace

VNRECIBIDASP::VNRECIBIDASP(QWidget* owner) : ui::JDDWSINRED(owner, vNRecibidasP()) {
    setObjectName(QStringLiteral("VNRECIBIDASP"));
    setWindowTitle(toQString(core::TRADUCE_("Nueva factura recibida")));
    ODCPROVEEDOR = parties::maskedField(*this, "PROVEEDOR", 15, 15, 55, data::C30M());
    ODCFECHA = parties::maskedField(*this, "FECHA", 139, 54, 47, data::D8());
    ODCIMPORTE = parties::maskedField(*this, "IMPORTE", 140, 72, 53, data::FEIMPORTES());
    ODCPRFECHA = parties::maskedField(*this, "PRFECHA", 140, 108, 46, data::D8());
    ODCPRFACTURA = parties::maskedField(*this, "PRFACTURA", 140, 124, 72, data::C20());
    ODCVENCIMIENTO = parties::maskedField(*this, "VENCIMIENTO", 140, 160, 46, data::D8());
    ODCFTPROVEEDOR = control<QLabel>("FTPROVEEDOR");
    ODCFORMASPAGO = control<QComboBox>("FORMASPAGO");
    ODCEP = control<QLabel>("EP");
    ODCPAGOINMEDIATO = control<QCheckBox>("PAGOINMEDIATO");
    payment_ = std::make_unique<accounting::TIPOVTOS>(ODCFORMASPAGO, ODCEP, ODCPAGOINMEDIATO);
    payment_->PONNUEVO();
    const std::pair<const char*, QIcon> pictures[] = {
        {"BUSCAPROVEEDOR", QIcon(common::BMPBUSCAR{})},
        {"BUSCAREP", QIcon(common::BMPBUSCAR{})},
        {"BORRAREP", QIcon(common::BMPMENOS{})},
        {"CONFIGBUSQUEDA", QIcon(common::BMPMASPQ{})}};
    for (const auto& [name, icon] : pictures) {
        auto* button = control<QPushButton>(name);
        button->setIcon(icon);
        button->setAutoDefault(false);
    }
    control<QPushButton>("BUSCAPROVEEDOR")
        ->setToolTip(
            toQString(core::TRADUCE_("Busca el proveedor, con posibilidad de añadir uno nuevo")));
    control<QPushButton>("MASTIPOSVTO")
        ->setToolTip(toQString(core::TRADUCE_("Añade formas de cobro/pago")));
    parties::onClick(*this, "BUSCAPROVEEDOR", [this] { BUSCAPROVEEDOR(); });
    parties::onClick(*this, "BUSCAREP", [this] { payment_->BUSCAREP(this); });
    parties::onClick(*this, "BORRAREP", [this] { payment_->BORRAREP(); });
    parties::onClick(*this, "PORDEFECTO", [this] { PORDEFECTO(); });
    parties::onClick(*this, "MASTIPOSVTO", [this] {
        payment_->MASTIPOS(this);
        RECALCULAVTO();
    });
    parties::onClick(*this, "CONFIGBUSQUEDA", [this] {
        if (search_) search_->CONFIGURA(ODCPROVEEDOR);
    });
    QObject::connect(ODCPROVEEDOR, &QLineEdit::editingFinished, this,
                     [this] { searchTypedSupplier(); });
    QObject::connect(ODCFORMASPAGO, &QComboBox::activated, this, [this] { RECALCULAVTO(); });
    ODCVENCIMIENTO->installEventFilter(this);
    ODCPRFECHA->installEventFilter(this);

    core::W_(this);
}

VNRECIBIDASP::~VNRECIBIDASP() = default;

void VNRECIBIDASP::SETUP2(runtime::Date date, double supplier, double amount) {
    ODCFECHA->TEXTVALUE(ui::dateText(date));
    ODCIMPORTE->TEXTVALUE(std::string(runtime::alltrim(common::TNUMERO(amount))));
    if (!settings::programSettings().FACTNUEPAGOS) SINPAGOS();
    // The accounting date follows the supplier's date unless the company
    // dates entries by the register date.
    control("FAREG")->setVisible(!settings::companySettings().SIFCONTRECPROV);
    control("FAPROV")->setVisible(settings::companySettings().SIFCONTRECPROV);
    if (supplier > 0) {
        supplier_ = data::LEEPROVEEDOR(supplier);
        ODCPROVEEDOR->hide();
        for (const char* name : {"FTPROVEEDOR", "BUSCAPROVEEDOR", "CONFIGBUSQUEDA", "GBPROVEEDOR"})
            control(name)->hide();
    } else {
        search_ = std::make_unique<parties::CLBUSQUEDACP>(this, "P");
    }
    PONPROVEEDOR(true);
}

void VNRECIBIDASP::SINPAGOS() {
    for (const char* name : {"BUSCAREP", "BORRAREP", "PORDEFECTO", "PAGOINMEDIATO", "FORMASPAGO"})
        control(name)->setEnabled(false);
    for (const char* name : {"BUSCAREP", "BORRAREP", "PORDEFECTO", "PAGOINMEDIATO", "FORMASPAGO",
                             "MASTIPOSVTO", "GBDP1", "GBDP2", "GBDP3", "EP"})
        control(name)->hide();
    const int lowered = units().toPixels(0, 0, 0, 0).y() + 50;
    for (QWidget* field : {static_cast<QWidget*>(ODCFECHA), static_cast<QWidget*>(ODCIMPORTE),
                           static_cast<QWidget*>(ODCPRFECHA), static_cast<QWidget*>(ODCPRFACTURA),
                           static_cast<QWidget*>(ODCVENCIMIENTO), control("FT112"),
                           control("FT113"), control("FT115"), control("FT116"), control("FT114"),
                           control("GBPROV"), control("FAREG"), control("FAPROV")})
        field->move(field->x(), field->y() + lowered);
}

void VNRECIBIDASP::PONPROVEEDOR(bool first) {
    const bool found = readSupplier(supplier_);
    // Until a supplier is found only its field, its search and the toolbar
    // (to cancel) take input.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != ODCPROVEEDOR && child != control("BUSCAPROVEEDOR") &&
            child != control("CONFIGBUSQUEDA") && child != toolbar())
            child->setEnabled(found);
    if (!found) {
        supplier_.clear();
        ODCPROVEEDOR->setFocus();
        return;
    }
    data::FPROVEEDORES& table = suppliers();
    const std::string account = table.CUENTA();
    const std::string advanceAccount(runtime::alltrim(table.ANTICIPO()));
    const double number = table.NUMERO();
    const std::string name(runtime::alltrim(table.NOMBRE()));
    const int operation = static_cast<int>(table.OPERACION());
    const int vatType = static_cast<int>(table.IVA());
    // The account's stored payment choices.
    const runtime::Array chart = accounting::LEECUENTA(account);
    if (chart.size() > 7 && chart[0].asNumber() > 0) {
        const double form = chart[7].asNumber();
        payment_->PON(chart[5].asNumber(), chart[6].asLogical(),
                      form == 0 ? std::string() : runtime::str(form, 0));
        rule_ = parties::LEETIPOVTO(form).at(5).asString();
    } else {
        rule_.clear();
    }
    if (!settings::programSettings().FACTNUEPAGOS) {
        for (const char* control_ :
             {"BUSCAREP", "BORRAREP", "PORDEFECTO", "PAGOINMEDIATO", "FORMASPAGO"})
            control(control_)->setEnabled(false);
    }
    std::optional<std::vector<SupplierAdvance>> advances = supplierAdvances(number, advanceAccount);
    if (advances) advances_ = std::move(*advances);
    if (advances && !withAdvancesTool_) {
        NUEVATOOL(kAnticipos, 107, core::TRADUCE_("Anticipos"),
                  core::TRADUCE_("Gestión de anticipos"));
        withAdvancesTool_ = true;
    }
    if (!withVatTool_) {
        const std::string tax = settings::companySettings().ETIIVA;
        NUEVATOOL(kVariosIva, 53, core::_1(core::TRADUCE_("Con varios %1s"), tax),
                  core::_1(core::TRADUCE_("Acepta los datos y solicita las bases de los %1s en "
                                          "esta factura"),
                           tax));
        withVatTool_ = true;
    }
    if (first)
        setWindowTitle(toQString(name));
    else
        ODCFTPROVEEDOR->setText(toQString(name));

    if (operation == 0) {
        operation_ = accounting::OPERACIONPORDEFECTO("R");
        core::GR_LIMPIA();
        if (operation_.size() < 5) {
            core::MENSAJE(core::TRADUCE_(
                "Es necesario dar de alta los tipos de operacion.%nOpcion : Facturas -> Tipos "
                "Operación -> Recibidas)"));
            accounting::EDICIONOPERACIONES(this, false, "R", false);
            core::GR_LIMPIA();
            operation_ = accounting::OPERACIONPORDEFECTO("R");
            core::GR_LIMPIA();
        }
    } else {
        const runtime::Value type = accounting::LEEOPERACION("R", operation);
        operation_ = type.asArray() ? *type.asArray() : runtime::Array{};
    }
    vat_ = vatTypeOrDefault("S", vatType);
    if (vat_.size() < 5) {
        core::MENSAJE(core::_1(core::TRADUCE_("Es necesario dar de alta los tipos de %1.%nOpcion "
                                              ": Facturas -> Tipos IVA -> Soportado"),
                               settings::companySettings().ETIIVA));
        core::GR_LIMPIA();
        EDICIONIVA(this, false, "S", false);
        vat_ = takeResult();
    }
    if (operation_.size() < 5 || vat_.size() < 5) {
        // Neither can be had: the quick entry ends without a result.
        COMANDO(ui::Cmd::Cancel);
        return;
    }
    ODCFECHA->setFocus();
}

void VNRECIBIDASP::searchTypedSupplier() {
    if (!search_) return;
    const std::string text(runtime::alltrim(ODCPROVEEDOR->TEXTVALUE()));
    if (text.empty()) {
        if (supplier_.empty()) ODCPROVEEDOR->setFocus();
        return;
    }
    const runtime::Array found = search_->BUSCAPROVEEDORES(ODCPROVEEDOR, text);
    if (found.size() > 1) {
        supplier_ = found;
        PONPROVEEDOR(false);
    } else if (supplier_.empty()) {
        ODCPROVEEDOR->setFocus();
    }
}

void VNRECIBIDASP::BUSCAPROVEEDOR() {
    const int record = supplier_.empty() ? 0 : static_cast<int>(supplier_[0].asNumber());
    if (std::optional<runtime::Array> chosen = chooseSupplier(this, record)) {
        supplier_ = std::move(*chosen);
        PONPROVEEDOR(false);
    } else {
        ODCPROVEEDOR->setFocus();
    }
}

bool VNRECIBIDASP::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && ACTIVA()) {
        if (watched == ODCVENCIMIENTO && ui::textDate(ODCVENCIMIENTO->TEXTVALUE()).empty()) {
            const runtime::Date supplierDate = ui::textDate(ODCPRFECHA->TEXTVALUE());
            if (rule_.empty())
                ODCVENCIMIENTO->TEXTVALUE(ODCFECHA->TEXTVALUE());
            else if (!supplierDate.empty())
                ODCVENCIMIENTO->TEXTVALUE(
                    ui::dateText(accounting::VTOAUTOMATICO2FECHA(rule_, supplierDate)));
        } else if (watched == ODCPRFECHA && settings::programSettings().RECNUEFECHA &&
                   ui::textDate(ODCPRFECHA->TEXTVALUE()).empty()) {
            ODCPRFECHA->TEXTVALUE(ODCFECHA->TEXTVALUE());
        }
    }
    return ui::JDDWSINRED::eventFilter(watched, event);
}

void VNRECIBIDASP::PORDEFECTO() {
    // {record, NUMERO, NOMBRE, ..., CUENTA (11), ...}
    if (supplier_.size() > 10) payment_->PORDEFECTO(supplier_[10].asString(), true);
}

void VNRECIBIDASP::RECALCULAVTO() {
    const double form = payment_->type();
    if (form <= 0) return;
    const std::string rule = parties::LEETIPOVTO(form).at(5).asString();
    if (runtime::isBlankText(rule)) return;
    rule_ = rule;
    const runtime::Date supplierDate = ui::textDate(ODCPRFECHA->TEXTVALUE());
    if (!supplierDate.empty())
        ODCVENCIMIENTO->TEXTVALUE(
            ui::dateText(accounting::VTOAUTOMATICO2FECHA(rule_, supplierDate)));
}

std::optional<bool> VNRECIBIDASP::CONTROLERRORES() {
    if (supplier_.empty()) return false;
    const runtime::Date registered = ui::textDate(ODCFECHA->TEXTVALUE());
    if (registered.empty()) {
        core::MUESTRAERRORF(core::TRADUCE_("Es necesario indicar una fecha de registro"),
                            [this] { ODCFECHA->setFocus(); });
        return false;
    }
    const runtime::Date supplierDate = ui::textDate(ODCPRFECHA->TEXTVALUE());
    if (supplierDate.empty()) {
        core::MUESTRAERRORF(
            core::TRADUCE_("Es necesario indicar la fecha de factura del proveedor"),
            [this] { ODCPRFECHA->setFocus(); });
        return false;
    }
    if (!common::CONTROLFECHACONTABLE(settings::companySettings().SIFCONTRECPROV ? supplierDate
                                                                                 : registered))
        return false;
    if (!common::NOCERO3(ODCIMPORTE->VALUE().asNumber()) &&
        !core::PREGUNTA(core::TRADUCE_("Falta el importe") + "\r\n" +
                        core::TRADUCE_("¿ Es correcto ?")))
        return false;
    if (RECIBIDAREPETIDA(ODCPRFACTURA->TEXTVALUE(), supplier_[1].asNumber(), supplierDate))
        return false;
    // An immediate payment needs an entity to pay through and a date.
    if (payment_->immediate() &&
        (payment_->entity() <= 0 || ui::textDate(ODCVENCIMIENTO->TEXTVALUE()).empty())) {
        core::MUESTRAERROR(
            core::TRADUCE_("Para el pago inmediato es necesario indicar la entidad y el "
                           "vencimiento"));
        return false;
    }
    return true;
}

bool VNRECIBIDASP::GRABADATOS_() {
    readSupplier(supplier_);
    data::FPROVEEDORES& table = suppliers();
    NewReceivedInvoice data;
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
    data.advanceMode = advanceMode_;
    if (advanceMode_ == 3) {
        std::vector<SupplierAdvance> chosen;
        for (long row : chosenAdvances_) chosen.push_back(advances_.at(row - 1));
        data.compensation = compensationRow(table.ANTICIPO(), chosen);
    }
    data.operationType = operation_;
    data.vatType = vat_;
    result_ = std::move(data);
    return true;
}

void VNRECIBIDASP::TOOLS(int command) {
    if (command == kVariosIva) {
        if (CONTROLERRORES().value_or(true)) {
            SIVARIOSIVA = true;
            COMANDO(ui::Cmd::Accept);
        }
        return;
    }
    if (command != kAnticipos) return;
    // The current mode ticked, the other two after a separator each.
    const auto item = [this](int mode, const char* text) {
        return runtime::Value(std::string(mode > 1 ? "%" : "") + (advanceMode_ == mode ? "=" : "") +
                              core::TRADUCE_(text));
    };
    runtime::Array items{item(1, "Sin anticipo"), item(2, "Crear factura de anticipo")};
    if (!advances_.empty()) items.push_back(item(3, "Compensar anticipo/s pagado/s"));
    const int chosen = common::LANZAMENU(this, items, kPrimerAnticipo);
    if (chosen >= kPrimerAnticipo) MENUANTICIPOS(chosen - kPrimerAnticipo + 1);
}

void VNRECIBIDASP::MENUANTICIPOS(int mode) {
    advanceMode_ = mode;
    if (mode == 1) chosenAdvances_.clear();
    if (mode == 2) {
        if (CONTROLERRORES().value_or(true))
            COMANDO(ui::Cmd::Accept);
        else
            advanceMode_ = 1;
    }
    if (mode == 3) {
        runtime::Array rows;
        for (const SupplierAdvance& advance : advances_)
            rows.push_back(runtime::Value::array({runtime::Value(ui::dateText(advance.date)),
                                                  runtime::Value(advance.numberText),
                                                  runtime::Value(advance.totalText)}));
        runtime::Array marks;
        for (long row : chosenAdvances_) marks.emplace_back(static_cast<double>(row));
        const auto column = [](int alignment) {
            return runtime::Value::array({runtime::Value(10), runtime::Value(alignment)});
        };
        chosenAdvances_ = ui::ALTLISTAMULTIPLE(
            this, rows, runtime::Value::array({column(1), column(1), column(3)}),
            core::TRADUCE_("Elige los anticipos a compensar"), runtime::Value::array(marks));
        if (chosenAdvances_.empty()) advanceMode_ = 1;
    }
}

std::optional<NewReceivedInvoice> LEEINTRORECIBIDANUEVA(QWidget* owner, double amount,
                                                        runtime::Date date) {
    double supplier = NPROVEEDORRECIBIDAS;
    if (supplier <= 0 && settings::programSettings().FACTNUEAPARTE) {
        const std::optional<runtime::Array> chosen = chooseSupplier(owner);
        if (!chosen) return std::nullopt;
        supplier = (*chosen)[1].asNumber();
    }
    if (date.empty()) date = proposedRegisterDate();
    VNRECIBIDASP dialog(owner);
    dialog.SETUP(178, std::nullopt, std::nullopt, "RecibidasNueva");
    dialog.SETUP2(date, supplier, amount);
    SIVARIOSIVA = false;
    dialog.SHOW();
    return dialog.result();
}

std::uint32_t REC1EDITA(QWidget* owner, std::uint32_t record, const InvoiceFromNotes* notes) {
    using core::TRADUCE_;
    const double tiedSupplier = NPROVEEDORRECIBIDAS;
    struct Restore {
        double value;
        ~Restore() { NPROVEEDORRECIBIDAS = value; }
    } restore{tiedSupplier};
    // A deletion a killed run left half done is finished first.
    RECUPERABORRADOFACTURAS();
    if (notes) NPROVEEDORRECIBIDAS = notes->party;
    std::optional<NewReceivedInvoice> data;
    if (record == 0) {
        data = notes ? LEEINTRORECIBIDANUEVA(owner, notes->amount, notes->date)
                     : LEEINTRORECIBIDANUEVA(owner, 0, {});
        if (!data) return 0;
    }
    VERECIBIDAS editor(owner);
    editor.setWindowTitle(toQString(TRADUCE_(record == 0 ? "Nueva" : "Modificación de una") +
                                    TRADUCE_(" factura Recibida")));
    if (data && notes) {
        editor.editor().NUEVAFACT_(*data, *notes);
        editor.editor().SISEGUIR = false;
    } else if (data) {
        editor.editor().NUEVA_(*data);
    } else {
        editor.editor().DBF2VARIABLES_(record);
    }
    const runtime::Array menu{runtime::Value(TRADUCE_("Alta en Bienes de Inversión")),
                              runtime::Value("%" + TRADUCE_("Añadir IVA Repercutido"))};
    editor.SETUP(14, menu, std::nullopt, "RecibidasEdita");
    editor.addNotesPrintTools();
    editor.NUEVATOOL(1500, 54, "&" + TRADUCE_("Justificantes"), TRADUCE_("Justificantes"));
    editor.SHOW();
    return editor.NUEVORECNO > 0 ? static_cast<std::uint32_t>(editor.NUEVORECNO) : 0u;
}

void installReceivedInvoiceWindows() {
    accounting::sourceDocumentServices().REC1EDITA = [](platform::WindowHandle owner,
                                                        std::uint32_t record) {
        REC1EDITA(platform::widgetOf(owner), record);
    };
}

}  // namespace vyr::invoicing
