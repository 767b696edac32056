#include "invoicing/windows/te_datos.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <functional>

#include "accounting/due_date_services.h"
#include "accounting/operation_types.h"
#include "accounting/windows/edicioncuentas.h"
#include "common/amount_texts.h"
#include "common/windows/bitmap_resources.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "invoicing/invoice_editing.h"
#include "invoicing/vat_lines.h"
#include "invoicing/vat_types.h"
#include "invoicing/windows/invoice_choosers.h"
#include "invoicing/windows/veemitidas.h"
#include "invoicing/windows/veriva.h"
#include "parties/windows/control_helpers.h"
#include "platform/system_text.h"
#include "platform/user_interface.h"
#include "runtime/text.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/vjlee.h"

namespace vyr::invoicing {

namespace {

using platform::ControlKind;
namespace ControlStyle = platform::ControlStyle;
using platform::DialogControl;
using platform::DialogTemplate;
using platform::toQString;

constexpr std::uint32_t kBlue = 0x000080;

DialogTemplate teDatos() {
    const platform::ControlFont bold8{"MS Sans Serif", 8, true};
    DialogTemplate t;
    t.name = "TE_Datos";
    t.width = 505;
    t.height = 270;
    t.font = {"MS Shell Dlg", 8};
    t.captionBar = false;
    t.controls = {
        {133, ControlKind::StaticText, "FIXEDTEXT2", 4, 8, 40, 10,
         "N\xFAmero :", ControlStyle::Right},
        {138, ControlKind::Button, "CAMBIARNUMERACION", 132, 5, 16, 14},
        {137, ControlKind::StaticText, "PLANTILLA", 244, 8, 38, 10},
        {136, ControlKind::Button, "ELEGIRPLANTILLA", 284, 5, 14, 14, "P"},
        {115, ControlKind::StaticText, "FT3", 150, 8, 30, 10, "Fecha :", ControlStyle::Right},
        {117, ControlKind::StaticText, "FIXEDTEXT6", 4, 26, 40, 10,
         "Cliente :", ControlStyle::Right},
        {118, ControlKind::StaticText, "CLIENTE", 48, 26, 220, 10},
        {110, ControlKind::Button, "BUSCARCLIENTE", 270, 23, 16, 14},
        {116, ControlKind::StaticText, "FIXEDTEXT4", 0, 44, 46, 10,
         "Tipo factura :", ControlStyle::Right},
        {107, ControlKind::StaticText, "OPERACION", 48, 44, 176, 10},
        {109, ControlKind::Button, "BUSCAROPERACION", 226, 41, 16, 14},
        {134, ControlKind::Button, "TIPOCUENTA", 246, 41, 44, 14, "<= Cuenta"},
        {147, ControlKind::GroupBox, "GIVA2", 300, 0, 100, 30, "Total"},
        {143, ControlKind::GroupBox, "GIVA1", 404, 0, 97, 60,
         "Libro de registro de facturas expedidas"},
        {135, ControlKind::StaticText, "FT4", 408, 22, 26, 10, "Fecha  :"},
        {144, ControlKind::StaticText, "FIXEDTEXT17", 408, 40, 26, 10, "N\xBA :"},
        {145, ControlKind::GroupBox, "GROUPBOX4", 300, 32, 100, 28, "IVA-Criterio caja"},
        {146, ControlKind::CheckBox, "CCAJA", 306, 44, 90, 12, "Criterio de caja"},
        {119, ControlKind::GroupBox, "GIVA", 4, 62, 497, 92, "IVA"},
        {121, ControlKind::ListView, "LVIVA", 10, 74, 400, 74},
        {122, ControlKind::Button, "IVAMAS", 414, 74, 24, 16},
        {124, ControlKind::Button, "IVACAMBIAR", 442, 74, 24, 16},
        {123, ControlKind::Button, "IVAMENOS", 470, 74, 24, 16},
        {125, ControlKind::Button, "IVAREDONDEOMAS", 414, 94, 24, 16},
        {126, ControlKind::Button, "IVAREDONDEOMENOS", 442, 94, 24, 16},
        {127, ControlKind::Button, "IVAPONSEGUNTOTAL", 470, 94, 24, 16},
        {140, ControlKind::GroupBox, "GROUPBOX3", 414, 114, 84, 36, "Declaraci\xF3n terceros"},
        {139, ControlKind::Button, "TOTALDECL", 418, 126, 58, 16, "Importe = Total"},
        {142, ControlKind::Button, "TOTALDECLTOTAL", 478, 126, 16, 16, "=T"},
        {120, ControlKind::GroupBox, "VTOS", 4, 156, 300, 76, "Vencimientos"},
        {114, ControlKind::ListView, "LVVTOS", 10, 168, 260, 44},
        {111, ControlKind::Button, "VTOMAS", 274, 168, 24, 14},
        {112, ControlKind::Button, "VTOMODIFICAR", 274, 184, 24, 14},
        {113, ControlKind::Button, "VTOMENOS", 274, 200, 24, 14},
        {131, ControlKind::Button, "VTOPONSEGUNTOTAL", 274, 216, 24, 14},
        {132, ControlKind::StaticText, "NOCOINCIDENVTOS", 10, 216, 260, 12,
         "La suma de vtos. no coincide con el total fact.", ControlStyle::Centered, bold8},
        {128, ControlKind::GroupBox, "INFO", 308, 156, 193, 76, "Observaciones"},
        {129, ControlKind::Button, "NOTASMENOS", 478, 212, 18, 16},
    };
    for (DialogControl& c : t.controls) {
        if (c.kind == ControlKind::GroupBox) c.textColor = kBlue;
    }
    for (DialogControl& c : t.controls) {
        if (c.id == 132) {
            c.textColor = 0xFFFFFF;
            c.backgroundColor = 0x800000;
        }
    }
    return t;
}

// The column of the VAT list under a double click, by its name ("C7").
std::string columnAt(ui::JLISTVIEW& list, const QPoint& point) {
    const std::optional<ui::ListViewColumn> column = list.GETCOLUMNATPOSITION(point);
    return column ? column->name : std::string();
}

}  // namespace

TE_DATOS::TE_DATOS(VEEMITIDAS& editor)
    : platform::TemplateDialog(teDatos(), &editor), editor_(editor) {
    setObjectName(QStringLiteral("TE_DATOS"));
    ODCCNUMERO = parties::maskedField(*this, "CNUMERO", 48, 6, 80, data::C20M());
    ODCFECHA = parties::maskedField(*this, "FECHA", 184, 6, 56, data::D8());
    ODCTOTAL = parties::maskedField(*this, "TOTAL", 306, 12, 88, data::FEIMPORTES());
    ODCREGFECHA = parties::maskedField(*this, "REGFECHA", 436, 20, 60, data::D8());
    ODCREGISTRO = parties::maskedField(*this, "REGISTRO", 436, 38, 60, data::FE8N());
    ODCCLIENTE = control<QLabel>("CLIENTE");
    ODCOPERACION = control<QLabel>("OPERACION");
    ODCPLANTILLA = control<QLabel>("PLANTILLA");
    ODCNOCOINCIDENVTOS = control<QLabel>("NOCOINCIDENVTOS");
    ODCCCAJA = control<QCheckBox>("CCAJA");
    OCCTOTALDECL = control<QPushButton>("TOTALDECL");
    vat_ = control<QTreeWidget>("LVIVA");
    vat_->setSelectionMode(QAbstractItemView::SingleSelection);
    ODCLVIVA = new ui::JLISTVIEW(vat_);
    ODCLVIVA->setHooks({nullptr, nullptr, [this](const std::string&) { IVAMAS(); },
                        [this](const std::string&) { IVAMENOS(); }});
    dues_ = control<QTreeWidget>("LVVTOS");
    dues_->setSelectionMode(QAbstractItemView::SingleSelection);
    ODCLVVTOS = new ui::JLISTVIEW(dues_);
    ODCNOTAS = new ui::MLENOTAS(this);
    ODCNOTAS->setObjectName(QStringLiteral("NOTAS"));
    ODCNOTAS->setGeometry(units().toPixels(314, 168, 160, 60));
    const std::pair<const char*, QIcon> pictures[] = {
        {"IVAMAS", QIcon(common::BMPMAS{})},
        {"IVAMENOS", QIcon(common::BMPMENOS{})},
        {"IVACAMBIAR", QIcon(common::BMPCAMBIAR{})},
        {"IVAREDONDEOMAS", QIcon(common::BMPUNOMAS{})},
        {"IVAREDONDEOMENOS", QIcon(common::BMPUNOMENOS{})},
        {"IVAPONSEGUNTOTAL", QIcon(common::BMPCALCULADORA{})},
        {"VTOMAS", QIcon(common::BMPMAS{})},
        {"VTOMODIFICAR", QIcon(common::BMPCAMBIAR{})},
        {"VTOMENOS", QIcon(common::BMPMENOS{})},
        {"VTOPONSEGUNTOTAL", QIcon(common::BMPCALCULADORA{})},
        {"NOTASMENOS", QIcon(common::BMPMENOS{})},
        {"BUSCARCLIENTE", QIcon(common::BMPBUSCAR{})},
        {"BUSCAROPERACION", QIcon(common::BMPBUSCAR{})},
        {"CAMBIARNUMERACION", QIcon(common::BMPINTERROGANTE{})},
    };
    for (const auto& [name, icon] : pictures) {
        if (auto* b = control<QPushButton>(name)) b->setIcon(icon);
    }
    const std::pair<int, const char*> tips[] = {
        {109, "Cambio del tipo de factura"},
        {110, "Cambio del Cliente"},
        {122,
         "A\xF1"
         "adir"},
        {123, "Elimina el seleccionado"},
        {124, "Modifica el seleccionado"},
        {125,
         "A\xF1"
         "ade una unidad al actual"},
        {126, "Reduce una unidad el importe actual"},
        {127, "Recalcula en base al total de la factura"},
        {138, "Cambio del n\xFAmero de factura"},
        {134, "Asignaci\xF3n directa a una cuenta del tipo de operaci\xF3n"},
        {136, "Elegir una plantilla"},
        {131, "Recalcula los vencimientos seg\xFAn el total de factura"},
        {142, "Pone el total a declarar correspondiente a los datos de la factura"},
    };
    for (const auto& [id, tip] : tips) control(id)->setToolTip(toQString(core::TRADUCE_(tip)));
    parties::onClick(*this, "BUSCARCLIENTE", [this] { BUSCARCLIENTE(); });
    parties::onClick(*this, "BUSCAROPERACION", [this] { BUSCAROPERACION(); });
    parties::onClick(*this, "IVAMAS", [this] { IVAMAS(); });
    parties::onClick(*this, "IVAMENOS", [this] { IVAMENOS(); });
    parties::onClick(*this, "IVACAMBIAR", [this] { IVACAMBIAR(); });
    parties::onClick(*this, "IVAREDONDEOMAS", [this] { IVAREDONDEO(true); });
    parties::onClick(*this, "IVAREDONDEOMENOS", [this] { IVAREDONDEO(false); });
    parties::onClick(*this, "IVAPONSEGUNTOTAL", [this] { IVAPONSEGUNTOTAL(); });
    parties::onClick(*this, "VTOMAS", [this] { VTOMAS(); });
    parties::onClick(*this, "VTOMODIFICAR", [this] { VTOMODIFICAR(); });
    parties::onClick(*this, "VTOMENOS", [this] { VTOMENOS(); });
    parties::onClick(*this, "VTOPONSEGUNTOTAL", [this] { VTOPONSEGUNTOTAL(); });
    parties::onClick(*this, "NOTASMENOS", [this] { NOTASMENOS(); });
    parties::onClick(*this, "CAMBIARNUMERACION", [this] { CAMBIARNUMERACION(); });
    parties::onClick(*this, "TOTALDECLTOTAL", [this] { TOTALDECLTOTAL(); });
    parties::onClick(*this, "TOTALDECL", [this] { TOTALDECL(); });
    parties::onClick(*this, "TIPOCUENTA", [this] { TIPOCUENTA(); });
    parties::onClick(*this, "ELEGIRPLANTILLA", [this] { ELEGIRPLANTILLA(); });
    QObject::connect(vat_, &QTreeWidget::itemDoubleClicked, this, [this] {
        IVACAMBIAR(columnAt(*ODCLVIVA, vat_->viewport()->mapFromGlobal(QCursor::pos())));
    });
    QObject::connect(vat_, &QTreeWidget::itemSelectionChanged, this,
                     [this] { editor_.editor().OIVA().select(ODCLVIVA->UNSELECCIONADO()); });
    QObject::connect(dues_, &QTreeWidget::itemDoubleClicked, this, [this] { VTOMODIFICAR(); });
    setTabOrder(ODCCNUMERO, ODCFECHA);
    setTabOrder(ODCFECHA, ODCTOTAL);
    setTabOrder(ODCTOTAL, ODCREGFECHA);
    setTabOrder(ODCREGFECHA, ODCREGISTRO);
    core::W_(this);
}

TE_DATOS::~TE_DATOS() = default;

double TE_DATOS::total() const { return editor_.editor().total(); }

void TE_DATOS::showLines() {
    IssuedInvoiceEditor& rules = editor_.editor();
    // Refilling the list is no choice of the user's: the selection the
    // lines keep stays.
    const QSignalBlocker quiet(vat_);
    const int selected = rules.OIVA().selected();
    const int character = vat_->fontMetrics().averageCharWidth();
    const std::array<std::string, 8> titles = ERIVA::listTitles();
    const int widths[] = {17, 10, 6, 10, 5, 8, 7, 8};
    const int alignments[] = {0, 1, 2, 1, 2, 1, 2, 2};
    std::vector<ui::ListViewHeader> headers;
    for (std::size_t i = 0; i < titles.size(); ++i)
        headers.emplace_back(titles[i], (widths[i] + 2) * character, alignments[i]);
    ODCLVIVA->CABECERAS(headers);
    const auto rows = rules.OIVA().listRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        runtime::Array cells;
        for (const std::string& cell : rows[i]) cells.emplace_back(cell);
        ODCLVIVA->NUEVOREGISTRO(cells, static_cast<int>(i) + 1 == selected);
    }
    if (selected > 0) ODCLVIVA->SELECCIONA(selected);

    ODCLVVTOS->CABECERAS({{core::TRADUCE_("Fecha"), 12 * character, 0},
                          {core::TRADUCE_("Importe"), 14 * character, 1},
                          {core::TRADUCE_("Pendiente"), 14 * character, 1}});
    for (const accounting::DueDate& due : rules.OVTOS().vencimientos()) {
        if (due.borrado) continue;
        ODCLVVTOS->NUEVOREGISTRO({runtime::Value(ui::dateText(due.FECHA)),
                                  runtime::Value(common::PNUMERO(due.IMPORTE)),
                                  runtime::Value(common::PNUMERO(due.PENDIENTE()))});
    }
    MIRAVENCIMIENTOS();
    PONTOTALDECL();
}

void TE_DATOS::BUSCARCLIENTE() {
    if (const std::optional<double> customer = chooseCustomer(this)) {
        editor_.editor().PONCLIENTE(*customer);
        showLines();
    }
}

void TE_DATOS::BUSCAROPERACION() {
    if (const std::optional<std::pair<double, std::string>> type = chooseIssuedOperation(this))
        editor_.editor().PONOPERACION(type->first, type->second);
}

void TE_DATOS::IVAMAS() {
    IssuedInvoiceEditor& rules = editor_.editor();
    const std::optional<runtime::Array> type = chooseVatType(this, rules.OIVA().TIPO());
    if (!type) return;
    VatLineInput input;
    input.takeType(*type);
    if (const std::optional<runtime::Array> row = editVatLine(this, input)) {
        rules.OIVA().addLine(*row, false);
        showLines();
    }
}

void TE_DATOS::IVAMENOS() {
    editor_.editor().OIVA().MENOS();
    showLines();
}

void TE_DATOS::IVACAMBIAR(const std::string& column) {
    ERIVA& lines = editor_.editor().OIVA();
    if (lines.selected() == 0) return;
    if (column == "C7" || column == "C8") {
        lines.CAMBIARPULSADO(column == "C7" ? vat_line::kNoDedu : vat_line::kBInversion);
    } else {
        const runtime::Array& current =
            lines.ADATOS()[static_cast<std::size_t>(lines.selected() - 1)];
        const std::optional<runtime::Array> row =
            editVatLine(this, VatLineInput::fromRow(lines.TIPO(), current));
        if (!row) return;
        lines.modifySelected(*row);
    }
    showLines();
}

void TE_DATOS::IVAREDONDEO(bool up) {
    editor_.editor().OIVA().REDONDEO(up);
    showLines();
}

void TE_DATOS::IVAPONSEGUNTOTAL() {
    IssuedInvoiceEditor& rules = editor_.editor();
    const runtime::Array type = rules.vatTypeOfCustomer();
    if (type.size() < 2) return;
    rules.OIVA().PONSEGUNTOTAL(total() + rules.OAPUNTES().SUMAAFECTAIVA(), type);
    showLines();
}

void TE_DATOS::VTOMAS() {
    IssuedInvoiceEditor& rules = editor_.editor();
    if (rules.OVTOS().EDICIONMAS(&editor_, true, total() - rules.OAPUNTES().SUMATIPO("C")))
        showLines();
}

void TE_DATOS::VTOMODIFICAR() {
    const int row = ODCLVVTOS->UNSELECCIONADO();
    if (row > 0 && editor_.editor().OVTOS().EDICIONMODIFICAR(&editor_, row, true)) showLines();
}

void TE_DATOS::VTOMENOS() {
    const int row = ODCLVVTOS->UNSELECCIONADO();
    if (row > 0 && editor_.editor().OVTOS().EDICIONMENOS(row)) showLines();
}

void TE_DATOS::VTOPONSEGUNTOTAL() {
    IssuedInvoiceEditor& rules = editor_.editor();
    // The adjustments' own due dates are not the invoice's.
    if (rules.OVTOS().EDICIONAJUSTAR(total() - rules.OAPUNTES().SUMATIPO("C"))) showLines();
}

void TE_DATOS::NOTASMENOS() { ODCNOTAS->clear(); }

void TE_DATOS::CAMBIARNUMERACION() {
    editor_.editor().ONUMERACION().BOTON(ui::textDate(ODCFECHA->TEXTVALUE()),
                                         ui::textDate(ODCREGFECHA->TEXTVALUE()));
    PONCNUMERO();
}

void TE_DATOS::PONCNUMERO() {
    editor_.editor().ONUMERACION().PONCONTROLES(ui::textDate(ODCFECHA->TEXTVALUE()),
                                                ui::textDate(ODCREGFECHA->TEXTVALUE()));
}

void TE_DATOS::PONTOTALDECL() {
    const IssuedInvoiceEditor& rules = editor_.editor();
    OCCTOTALDECL->setText(
        toQString(declaredAmountCaption(rules.DECLTERC, rules.TOTDECLARAR, total())));
}

void TE_DATOS::TOTALDECL() {
    IssuedInvoiceEditor& rules = editor_.editor();
    const std::optional<double> amount = platform::ui().askNumber(
        core::TRADUCE_("Importe") + " :", core::TRADUCE_("Total a declarar"), rules.TOTDECLARAR,
        settings::companySettings().DECIMALES);
    if (!amount) return;
    rules.TOTDECLARAR = *amount;
    PONTOTALDECL();
}

void TE_DATOS::TIPOCUENTA() {
    IssuedInvoiceEditor& rules = editor_.editor();
    accounting::EDICIONCUENTAS(this, true, false, rules.TOCUENTA);
    if (core::GR_CONDATOS()) {
        const std::string account(runtime::rtrim((*core::GR_DATOS.asArray()).at(1).asString()));
        core::GR_LIMPIA();
        rules.PONOPERACION(accounting::BUSCAOPERACIONCUENTA("E", account), account);
    }
    core::GR_LIMPIA();
}

void TE_DATOS::ELEGIRPLANTILLA() {
    if (editor_.editor().ONUMERACION().ELEGIRPLANTILLA(ui::textDate(ODCFECHA->TEXTVALUE())))
        PONCNUMERO();
}

void TE_DATOS::TOTALDECLTOTAL() {
    IssuedInvoiceEditor& rules = editor_.editor();
    rules.TOTDECLARAR = total() + rules.OAPUNTES().SUMADECLTERCEROS();
    PONTOTALDECL();
}

void TE_DATOS::MIRAVENCIMIENTOS() {
    ODCNOCOINCIDENVTOS->setVisible(!editor_.editor().MIRAVENCIMIENTOS());
}

std::string TE_DATOS::NOTAS() const { return ui::multiLineText(ODCNOTAS); }

void TE_DATOS::setNotes(const std::string& text) { ui::setMultiLineText(ODCNOTAS, text); }

std::string TE_DATOS::numberText() { return ODCCNUMERO->TEXTVALUE(); }

void TE_DATOS::showNumber(const std::string& text, bool editable) {
    ODCCNUMERO->TEXTVALUE(text);
    ODCCNUMERO->setReadOnly(!editable);
}

void TE_DATOS::showSeriesName(const std::string& name) { ODCPLANTILLA->setText(toQString(name)); }

void TE_DATOS::clickNumberField() { ODCCNUMERO->setFocus(); }

}  // namespace vyr::invoicing
