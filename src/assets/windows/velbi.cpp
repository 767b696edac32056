/*
 * Builds and runs the editor of an investment asset: a tabbed window with a data page and a
 * schedule page, plus a small dialog for one schedule line. Loading fills both pages from one FLBI
 * record, edits stay in the controls and in ALISTA, and saving writes both pages to the record
 * under a single commit. The pages reach each other through the owner: a new charge account or
 * disposal date on the data page changes the schedule, and a disposal entered on the schedule page
 * goes back to the data page. Posting a period is the exception to this delay, since it writes its
 * movement at once. The schedule page therefore remembers what it posted, and cancelling the
 * editor still has to deal with it.
 */
#include "assets/windows/velbi.h"

#include <algorithm>

#include <QComboBox>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "accounting/windows/edicioncuentas.h"
#include "accounting/windows/vreferencias.h"
#include "assets/depreciation_posting.h"
#include "assets/schedule_rules.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/bulk_write_guard.h"
#include "common/number_format.h"
#include "common/number_signs.h"
#include "common/windows/bitmap_resources.h"
#include "common/windows/window_utilities.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "data/company_tables.h"
#include "data/fextras.h"
#include "data/field_formats.h"
#include "data/flbi.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "dbf/dbf_field.h"
#include "parties/windows/control_helpers.h"
#include "parties/windows/edicionclientes.h"
#include "platform/system_text.h"
#include "platform/windows/page_templates.h"
#include "platform/windows/window_handles.h"
#include "printing/document_formats.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "ui/desformatea.h"
#include "ui/windows/date_dialogs.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"

namespace vyr::assets {

namespace {

using core::TRADUCE_;
using platform::ControlKind;
using platform::DialogTemplate;
using platform::fromQString;
using platform::toQString;
namespace ControlStyle = platform::ControlStyle;
using parties::maskedField;
using parties::onClick;

constexpr int kImprimir = 200;
constexpr int kFormatos = 201;
// Commands from here to kUltimoFormato are formats chosen from the menu; TOOLS passes the whole
// range on, so other commands must stay outside it.
constexpr int kPrimerFormato = 202;
constexpr int kUltimoFormato = 1200;
constexpr int kVentanaLinea = 123;

// Group boxes draw their captions in the windowing library's colour 1, navy:
// its colour value 0x800000 holds blue in the third byte.
void colourGroups(DialogTemplate& t) {
    const auto [red, green, blue] = common::INVRGB(0x800000);
    for (platform::DialogControl& c : t.controls)
        if (c.kind == ControlKind::GroupBox)
            c.textColor =
                std::uint32_t(red) << 16 | std::uint32_t(green) << 8 | std::uint32_t(blue);
}

DialogTemplate vELbiDatos() {
    DialogTemplate t = platform::pageTemplate("VELBIDATOS", 440, 256);
    // Captions sit 2 units lower and are 10 high, which centres them on the 12-unit rows of the
    // boxes and buttons beside them.
    const auto label = [](int id, const char* name, int x, int y, int width, const char* text) {
        return platform::DialogControl(id, ControlKind::StaticText, name, x, y + 2, width, 10, text,
                                       ControlStyle::Right);
    };
    const auto shown = [](int id, const char* name, int x, int y, int width) {
        return platform::DialogControl(id, ControlKind::StaticText, name, x, y, width, 12, {},
                                       ControlStyle::Border);
    };
    const auto search = [](int id, const char* name, int x, int y) {
        return platform::DialogControl(id, ControlKind::Button, name, x, y, 14, 12, "...");
    };
    const auto minus = [](int id, const char* name, int x, int y) {
        return platform::DialogControl(id, ControlKind::Button, name, x, y, 14, 12, "-");
    };
    // Only the fixed controls are listed. The masked edits are added by the page's constructor at
    // coordinates that fit the gaps left here, such as ODCFECHA at x 72 after a caption ending at
    // 68, so moving a row means changing both places.
    t.controls = {
        {131, ControlKind::GroupBox, "GDESCRIPCION", 4, 2, 432, 28, "Descripción del bien"},
        {132, ControlKind::GroupBox, "GCOMPRA", 4, 32, 432, 64, "Datos de la compra"},
        label(133, "TXTFECHA", 8, 44, 60, "Fecha :"),
        label(134, "TXTCOSTE", 126, 44, 84, "Coste de adquisición :"),
        label(135, "TXTIVA", 284, 44, 74, "Importe del IVA :"),
        label(136, "TXTRESIDUAL", 8, 60, 60, "Valor residual :"),
        label(144, "ODCFTXTRECIBIDA", 144, 60, 66, "Factura principal :"),
        shown(143, "ODCFTRECIBIDA", 212, 60, 150),
        search(105, "OCCBUSRECIBIDA", 366, 60),
        minus(106, "OCCBORRARECIBIDA", 382, 60),
        label(146, "ODCFTXTPROVEEDOR", 8, 76, 60, "Proveedor :"),
        shown(145, "ODCFTPROVEEDOR", 72, 76, 290),
        search(107, "OCCBUSPROVEEDOR", 366, 76),
        minus(108, "OCCBORRAPROVEEDOR", 382, 76),
        {137, ControlKind::GroupBox, "GBAJA", 4, 98, 214, 44, "Baja"},
        label(138, "TXTFECHABAJA", 8, 110, 64, "Fecha de baja :"),
        label(139, "TXTCAUSABAJA", 8, 126, 64, "Causa de la baja :"),
        {140, ControlKind::GroupBox, "GREGISTRO", 222, 98, 214, 44, "Libro de registro"},
        label(141, "TXTFECHAREGISTRO", 226, 110, 40, "Fecha :"),
        label(142, "TXTREGISTRO", 226, 126, 40, "Nº :"),
        {147, ControlKind::GroupBox, "GCUENTAS", 4, 144, 432, 58, "Cuentas afectadas"},
        label(148, "TXTCTAELEMENTO", 8, 156, 110, "Elemento :"),
        shown(130, "ODCFTCTAELEMENTO", 122, 156, 240),
        search(113, "OCCBUSCTAELEMENTO", 366, 156),
        minus(114, "OCCBORRACTAELEMENTO", 382, 156),
        label(149, "TXTCTADOTACION", 8, 170, 110, "Dotación a la amortización :"),
        shown(129, "ODCFTCTADOTACION", 122, 170, 240),
        search(115, "OCCBUSCTADOTACION", 366, 170),
        minus(116, "OCCBORRACTADOTACION", 382, 170),
        label(150, "TXTCTAAMORTIZACION", 8, 184, 110, "Amortización acumulada :"),
        shown(128, "ODCFTCTAAMORTIZACION", 122, 184, 240),
        search(117, "OCCBUSCTAAMORTIZACION", 366, 184),
        minus(118, "OCCBORRACTAAMORTIZACION", 382, 184),
        {151, ControlKind::GroupBox, "GAMORTIZACION", 4, 204, 214, 48, "Amortización"},
        label(152, "TXTCOEFICIENTE", 8, 216, 74, "Coeficiente :"),
        label(153, "TXTPERIODOS", 8, 232, 74, "Número de periodos :"),
        {121, ControlKind::ComboBox, "ODCMODO", 136, 216, 76, 80},
        {154, ControlKind::GroupBox, "GOBSERVACIONES", 222, 204, 214, 48, "Observaciones"},
        {122, ControlKind::MultiLineEdit, "ODCNOTAS", 226, 214, 206, 34},
    };
    // Has to follow the filling of the control list, because it colours the group boxes it finds
    // there.
    colourGroups(t);
    return platform::withW1252Texts(std::move(t));
}

DialogTemplate vELbiCuadro() {
    DialogTemplate t = platform::pageTemplate("VELBICUADRO", 440, 256);
    const platform::ControlFont big{"MS Sans Serif", 10, true};
    const platform::ControlFont small{"MS Sans Serif", 8, true};
    // The numbers and names given here are what the page uses to find its controls and connect its
    // buttons, so a renamed button needs the same change in the constructor.
    t.controls = {
        {100, ControlKind::Button, "GENERAR", 4, 4, 96, 16, "Generar cuadro", 0, big},
        {103, ControlKind::Button, "NUEVO", 106, 6, 62, 13, "Nuevo registro", 0, small},
        {102, ControlKind::Button, "MODIFICAR", 172, 6, 50, 13, "Modificar", 0, small},
        {101, ControlKind::Button, "INSERTAR", 226, 6, 50, 13, "Insertar", 0, small},
        {105, ControlKind::Button, "BORRAR", 280, 6, 46, 13, "Borrar", 0, small},
        {106, ControlKind::Button, "BAJA", 330, 6, 106, 13, "Dar de baja en una fecha", 0, small},
        {104, ControlKind::ListView, "ODCLISTA", 4, 24, 432, 208},
        {107, ControlKind::Button, "AMORTIZA", 4, 236, 96, 16, "Amortizar", 0, big},
    };
    return platform::withW1252Texts(std::move(t));
}

DialogTemplate vELbiCuadroEditar() {
    DialogTemplate t;
    t.name = "VELBICUADROEDITAR";
    t.caption = "Periodo de amortización";
    t.width = 232;
    t.height = 132;
    const platform::ControlFont bold{"MS Sans Serif", 8, true};
    // Leaves room for the masked edits of year, dates and amounts, which the dialog's constructor
    // places over this layout.
    t.controls = {
        {108, ControlKind::GroupBox, "GPERIODO", 4, 2, 224, 44, "Periodo"},
        {109, ControlKind::StaticText, "TXTEJE", 8, 14, 32, 10, "Año :", ControlStyle::Right},
        {106, ControlKind::StaticText, "TXTDESDE", 8, 30, 32, 10, "Desde :", ControlStyle::Right},
        {107, ControlKind::StaticText, "TXTHASTA", 98, 30, 32, 10, "Hasta :", ControlStyle::Right},
        {110, ControlKind::GroupBox, "GPREVISTO", 4, 48, 224, 26, "Amortización prevista"},
        {111, ControlKind::GroupBox, "GREALIZADO", 4, 76, 224, 54, "Amortización realizada"},
        {112, ControlKind::Radio, "IMPORTEFIJO", 10, 86, 100, 10, "Introducida manualmente",
         ControlStyle::Group},
        {113, ControlKind::Radio, "MOVEXTRA", 112, 86, 110, 10, "Establecida en Mov. Extra"},
        {104, ControlKind::Button, "BUSCAREXTRA", 10, 99, 14, 12},
        {115, ControlKind::StaticText, "FTMOVEXTRA", 28, 100, 196, 10},
        {114, ControlKind::StaticText, "TXTREALIZADO", 8, 116, 82, 10,
         "Importe amortizado :", ControlStyle::Right, bold},
    };
    colourGroups(t);
    return platform::withW1252Texts(std::move(t));
}

std::string trimmed(std::string_view text) { return std::string(runtime::rtrim(text)); }

std::string labelText(const QLabel* label) { return fromQString(label->text()); }

void setLabel(QLabel* label, const std::string& text) { label->setText(toQString(text)); }

// Numeric fields hold a number: texts in the program's convention (the
// page's) go in and come out through it.
double number(ui::KELDORSLE* field) {
    // A field whose value is not a number counts as 0, so callers need no test of their own for an
    // empty edit.
    const runtime::Value v = field->VALUE();
    return v.isNumber() ? v.asNumber() : 0;
}

// The text a field shows, its blanks trimmed.
std::string shownText(const ui::KELDORSLE* field) {
    return std::string(runtime::alltrim(fromQString(field->text())));
}

void putNumber(ui::KELDORSLE* field, double value) { field->VALUE__(runtime::Value(value)); }

std::string numberText(ui::KELDORSLE* field, int decimals) {
    // str writes a "." which is then swapped for the program's decimal sign: 12.5 with two
    // decimals gives "12,50" where the sign is a comma.
    return std::string(
        runtime::alltrim(runtime::strtran(runtime::str(number(field), 20, decimals), ".",
                                          std::string(1, common::SEPARADORDECIMAL()))));
}

// Whether a number fits a field of the table as the table writes it.
bool fitsField(data::FLBI& table, const char* name, double value) {
    const int at = table.FIELDPOS(name);
    // FIELDPOS counts from 1 and gives 0 for a name the table lacks; such a field sets no limit.
    if (at == 0) return true;
    const dbf::DbfField& field = table.fields()[std::size_t(at - 1)];
    // The value is encoded into a scratch buffer of the field's length, so the test uses the
    // table's own encoding but writes nothing to the record.
    std::string bytes(std::size_t(field.len), ' ');
    return dbf::encodeField(field, runtime::Value(value), bytes.data()) == dbf::EncodeResult::Ok;
}

runtime::Date yearEnd(runtime::Date date) { return runtime::Date::fromYmd(date.year(), 12, 31); }

}  // namespace

// Data page.

VELBIDATOS::VELBIDATOS(VELBI& owner)
    : platform::TemplateDialog(vELbiDatos(), &owner), owner_(owner) {
    setObjectName(QStringLiteral("VELBIDATOS"));
    ODCCNOMBRE = maskedField(*this, "ODCCNOMBRE", 10, 13, 420, data::C64());
    ODCFECHA = maskedField(*this, "ODCFECHA", 72, 44, 50, data::D8());
    ODCCOSTE = maskedField(*this, "ODCCOSTE", 212, 44, 70, data::FEIMPORTES());
    ODCIVA = maskedField(*this, "ODCIVA", 362, 44, 70, data::FEIMPORTES());
    ODCRESIDUAL = maskedField(*this, "ODCRESIDUAL", 72, 60, 70, data::FEIMPORTES());
    ODCFECHABAJA = maskedField(*this, "ODCFECHABAJA", 76, 110, 50, data::D8());
    ODCCAUSABAJA = maskedField(*this, "ODCCAUSABAJA", 76, 126, 70, data::C15M());
    ODCFECHAREGISTRO = maskedField(*this, "ODCFECHAREGISTRO", 270, 110, 50, data::D8());
    ODCREGISTRO = maskedField(*this, "ODCREGISTRO", 270, 126, 50, data::FE8N());
    ODCCOEFICIENTE = maskedField(*this, "ODCCOEFICIENTE", 86, 216, 40, data::FE6_2());
    ODCPERIODOS = maskedField(*this, "ODCPERIODOS", 86, 232, 40, data::FE4N());
    ODCFTRECIBIDA = control<QLabel>("ODCFTRECIBIDA");
    ODCFTPROVEEDOR = control<QLabel>("ODCFTPROVEEDOR");
    ODCFTCTAELEMENTO = control<QLabel>("ODCFTCTAELEMENTO");
    ODCFTCTADOTACION = control<QLabel>("ODCFTCTADOTACION");
    ODCFTCTAAMORTIZACION = control<QLabel>("ODCFTCTAAMORTIZACION");
    ODCMODO = control<QComboBox>("ODCMODO");
    ODCNOTAS = control<QPlainTextEdit>("ODCNOTAS");
    // The item's data holds the months per period as text. show looks the item up by that text and
    // page returns it, so the values must match what the asset's MESES holds.
    for (const auto& [text, value] :
         {std::pair{"Anual", "12"}, std::pair{"Semestral", "6"}, std::pair{"Cuatrimestral", "4"},
          std::pair{"Trimestral", "3"}, std::pair{"Mensual", "1"}})
        ODCMODO->addItem(toQString(TRADUCE_(text)), QString::fromLatin1(value));
    setTabOrder(ODCCNOMBRE, ODCFECHA);
    setTabOrder(ODCFECHA, ODCCOSTE);
    setTabOrder(ODCCOSTE, ODCIVA);
    setTabOrder(ODCIVA, ODCRESIDUAL);
    setTabOrder(ODCRESIDUAL, ODCFECHABAJA);
    setTabOrder(ODCFECHABAJA, ODCCAUSABAJA);
    setTabOrder(ODCCAUSABAJA, ODCFECHAREGISTRO);
    setTabOrder(ODCFECHAREGISTRO, ODCREGISTRO);
    setTabOrder(ODCREGISTRO, ODCCOEFICIENTE);
    setTabOrder(ODCCOEFICIENTE, ODCPERIODOS);
    setTabOrder(ODCPERIODOS, ODCMODO);
    setTabOrder(ODCMODO, ODCNOTAS);
    // Enter moves on to the next field (the notes keep it for their lines):
    // in the masked edits here, in the period combo through the page.
    for (ui::KELDORSLE* field : findChildren<ui::KELDORSLE*>()) field->installEventFilter(this);
    ENTERMUEVE(true);
    onClick(*this, "OCCBUSRECIBIDA", [this] { BUSRECIBIDA(); });
    onClick(*this, "OCCBORRARECIBIDA", [this] { BORRARECIBIDA(); });
    onClick(*this, "OCCBUSPROVEEDOR", [this] { BUSPROVEEDOR(); });
    onClick(*this, "OCCBORRAPROVEEDOR", [this] { BORRAPROVEEDOR(); });
    onClick(*this, "OCCBUSCTAELEMENTO", [this] { BUSCTAELEMENTO(); });
    onClick(*this, "OCCBORRACTAELEMENTO", [this] { BORRACTAELEMENTO(); });
    onClick(*this, "OCCBUSCTADOTACION", [this] { BUSCTADOTACION(); });
    onClick(*this, "OCCBORRACTADOTACION", [this] { BORRACTADOTACION(); });
    onClick(*this, "OCCBUSCTAAMORTIZACION", [this] { BUSCTAAMORTIZACION(); });
    onClick(*this, "OCCBORRACTAAMORTIZACION", [this] { BORRACTAAMORTIZACION(); });
    core::W_(this);
}

// Puts a whole page of values into the controls. It is the counterpart of page(), and several
// methods use the pair to change a few values and show the result, so a field added to one must be
// added to the other or it is lost on the way.
void VELBIDATOS::show(const AssetPage& page) {
    ODCCNOMBRE->TEXTVALUE(page.NOMBRE);
    ODCFECHA->TEXTVALUE(page.FECHA);
    putNumber(ODCCOSTE, common::VALCOMA(page.COSTE));
    putNumber(ODCIVA, common::VALCOMA(page.IVA));
    putNumber(ODCRESIDUAL, common::VALCOMA(page.RESIDUAL));
    ODCFECHABAJA->TEXTVALUE(page.FBAJA);
    ODCCAUSABAJA->TEXTVALUE(page.CBAJA);
    ODCFECHAREGISTRO->TEXTVALUE(page.REGFECHA);
    putNumber(ODCREGISTRO, common::VALCOMA(page.REGISTRO));
    putNumber(ODCCOEFICIENTE, common::VALCOMA(page.COEFI));
    putNumber(ODCPERIODOS, common::VALCOMA(page.PERIODO));
    // findData gives -1 for a value that is not in the list, and the lower bound of 0 turns that
    // into the first entry, "Anual".
    ODCMODO->setCurrentIndex(std::max(0, ODCMODO->findData(toQString(page.MESES))));
    // The text control works with single line feeds, while the record's notes use CR LF; page()
    // turns them back.
    ODCNOTAS->setPlainText(
        toQString(page.NOTAS).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    setLabel(ODCFTCTAELEMENTO, page.elemento);
    setLabel(ODCFTCTADOTACION, page.dotacion);
    setLabel(ODCFTCTAAMORTIZACION, page.amortizacion);
    // The numbers of the invoice and the supplier live in members because the labels only show
    // their text. Both must be set for page() to return the link.
    RECIBIDA = page.RECIBIDA;
    PROVEEDOR = page.PROVEEDOR;
    setLabel(ODCFTRECIBIDA, page.recibidaLabel);
    setLabel(ODCFTPROVEEDOR, page.proveedorLabel);
}

// Collects what the controls show at this moment, saved or not. Saving, printing, schedule
// generation and posting all take their figures from here, so they follow the screen and not the
// stored record.
AssetPage VELBIDATOS::page() const {
    AssetPage page;
    // Fixed-width fields pad their text with blanks.
    page.NOMBRE = trimmed(ODCCNOMBRE->TEXTVALUE());
    page.FECHA = ODCFECHA->TEXTVALUE();
    page.COSTE = common::TNUMERO(number(ODCCOSTE));
    // As the edits show them: the sheet prints them so, saving reads them.
    page.IVA = shownText(ODCIVA);
    page.RESIDUAL = shownText(ODCRESIDUAL);
    page.FBAJA = ODCFECHABAJA->TEXTVALUE();
    page.CBAJA = trimmed(ODCCAUSABAJA->TEXTVALUE());
    page.REGFECHA = ODCFECHAREGISTRO->TEXTVALUE();
    // Whole numbers are written without decimals, the coefficient below with two, all with the
    // program's decimal sign so that show can read them back.
    page.REGISTRO = numberText(ODCREGISTRO, 0);
    page.COEFI = numberText(ODCCOEFICIENTE, 2);
    page.PERIODO = numberText(ODCPERIODOS, 0);
    page.MESES = fromQString(ODCMODO->currentData().toString());
    page.NOTAS = fromQString(ODCNOTAS->toPlainText().replace(QLatin1Char('\n'), "\r\n"));
    page.elemento = labelText(ODCFTCTAELEMENTO);
    page.dotacion = labelText(ODCFTCTADOTACION);
    page.amortizacion = labelText(ODCFTCTAAMORTIZACION);
    page.recibidaLabel = labelText(ODCFTRECIBIDA);
    page.proveedorLabel = labelText(ODCFTPROVEEDOR);
    page.RECIBIDA = RECIBIDA;
    page.PROVEEDOR = PROVEEDOR;
    return page;
}

void VELBIDATOS::DBF2VARIABLES_(data::FLBI& table) {
    const AssetPage loaded = loadAssetPage(table);
    show(loaded);
    // The loaded date becomes the one to compare with, so passing through the field without
    // changing it asks nothing.
    lastDisposal_ = ui::textDate(loaded.FBAJA);
}

void VELBIDATOS::NUEVO_() {
    // A new asset starts with yearly periods, found by their value and not by their position in
    // the list.
    ODCMODO->setCurrentIndex(std::max(0, ODCMODO->findData(QStringLiteral("12"))));
}

void VELBIDATOS::GRABADATOS_(data::FLBI& table) { saveAssetPage(table, page()); }

// Merges the invoice's date, cost, VAT and account into what the page already shows, then hides
// the rows for invoice and supplier.
void VELBIDATOS::DATOSRECIBIDA(const InvoiceData& invoice) {
    AssetPage current = page();
    takeInvoiceData(current, invoice.date, invoice.cost, invoice.vat, invoice.account);
    show(current);
    // Caption, box and two buttons of the invoice row, then the same four of the supplier row. The
    // numbers are those of the page's template.
    for (int id : {143, 144, 105, 106, 145, 146, 107, 108}) control(id)->hide();
}

void VELBIDATOS::CAMBIOFBAJADESDECUADRO(runtime::Date date) {
    // Remembered before the text changes, so that leaving the field later doesn't offer to rebuild
    // a schedule that has already been cut at this date.
    lastDisposal_ = date;
    ODCFECHABAJA->TEXTVALUE(ui::dateText(date));
}

void VELBIDATOS::BUSCARCUENTA(QLabel& label, const char* prefix) {
    accounting::BUSCARCUENTAFT(label, 2, prefix);
}

void VELBIDATOS::BUSCTADOTACION() {
    BUSCARCUENTA(*ODCFTCTADOTACION, "68");
    // The realised amounts are read from the charge account, so a new account means reading them
    // again.
    owner_.OTPVELBICUADRO->CAMBIOCTADOTACION();
}

// The asset's own account plays no part in the realised amounts, so the schedule needs no refresh.
// The same holds for the accumulated-depreciation account below.
void VELBIDATOS::BORRACTAELEMENTO() { ODCFTCTAELEMENTO->clear(); }

void VELBIDATOS::BORRACTAAMORTIZACION() { ODCFTCTAAMORTIZACION->clear(); }

void VELBIDATOS::BORRACTADOTACION() {
    ODCFTCTADOTACION->clear();
    // Without an account no movement row can match, so the "X" lines show 0 realised until another
    // is chosen.
    owner_.OTPVELBICUADRO->CAMBIOCTADOTACION();
}

void VELBIDATOS::PONRECPROV() {
    // Works on a copy of the page and writes back only the two labels, leaving the edits as the
    // user has them.
    AssetPage current = page();
    showInvoiceAndSupplier(current);
    setLabel(ODCFTRECIBIDA, current.recibidaLabel);
    setLabel(ODCFTPROVEEDOR, current.proveedorLabel);
}

void VELBIDATOS::BUSRECIBIDA() {
    // Leaving the chooser without a choice keeps the present invoice.
    if (const std::optional<double> chosen = accounting::chooseCarrier(this, "R", true)) {
        RECIBIDA = *chosen;
        PONRECPROV();
    }
}

void VELBIDATOS::BORRARECIBIDA() {
    // 0 means that no invoice is linked; the labels are then worked out again from the numbers.
    RECIBIDA = 0;
    PONRECPROV();
}

void VELBIDATOS::BUSPROVEEDOR() {
    // Clears the shared result before the supplier window opens, so that a value left by an
    // earlier window isn't taken for the choice made here.
    core::GR_LIMPIA();
    parties::EDICIONPROVEEDORES(this, false, false, 0);
    if (const std::optional<double> chosen = accounting::chosenRecordNumber(1)) {
        PROVEEDOR = *chosen;
        PONRECPROV();
    }
}

void VELBIDATOS::BORRAPROVEEDOR() {
    PROVEEDOR = 0;
    PONRECPROV();
}

bool VELBIDATOS::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Ctrl and Alt are excluded, so Shift with Enter also moves forward.
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            focusNextChild();
            // The key stops here; passed on, it could still reach the dialog and act as its Enter
            // key.
            return true;
        }
    }
    // Leaving the field counts only while the editor is visible and active. The event itself still
    // goes on to the field, which needs it for its own handling.
    if (watched == ODCFECHABAJA && event->type() == QEvent::FocusOut && owner_.isVisible() &&
        owner_.ACTIVA())
        disposalLeft();
    return platform::TemplateDialog::eventFilter(watched, event);
}

void VELBIDATOS::disposalLeft() {
    // The same day typed another way is no change.
    const runtime::Date date = ui::textDate(ODCFECHABAJA->TEXTVALUE());
    if (date == lastDisposal_) return;
    // Remembered before the question, because the message box moves the focus as well, and so that
    // a "no" isn't asked again for the same date.
    lastDisposal_ = date;
    // Clearing the date leaves the schedule as it is: the periods cut earlier can't be rebuilt
    // from what remains.
    if (date.empty()) return;
    if (core::PREGUNTA(
            TRADUCE_("¿ La fecha de baja ha cambiado, reconstruimos el cuadro de amortización ?")))
        owner_.OTPVELBICUADRO->CAMBIOFBAJA(date);
}

// Schedule page.

VELBICUADRO::VELBICUADRO(VELBI& owner)
    : platform::TemplateDialog(vELbiCuadro(), &owner), owner_(owner) {
    setObjectName(QStringLiteral("VELBICUADRO"));
    auto* tree = control<QTreeWidget>("ODCLISTA");
    list_ = new ui::JLISTVIEW(tree);
    // Several rows can be selected because deleting and posting work on all of them; editing and
    // inserting ask for a single one.
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, this, [this] { MODIFICAR(); });
    onClick(*this, "GENERAR", [this] { GENERAR(); });
    onClick(*this, "NUEVO", [this] { NUEVO(); });
    onClick(*this, "MODIFICAR", [this] { MODIFICAR(); });
    onClick(*this, "INSERTAR", [this] { INSERTAR(); });
    onClick(*this, "BORRAR", [this] { BORRAR(); });
    onClick(*this, "BAJA", [this] { BAJA(); });
    onClick(*this, "AMORTIZA", [this] { AMORTIZA(); });
    core::W_(this);
}

void VELBICUADRO::DBF2VARIABLES_(data::FLBI& table, bool isNew) {
    ALISTA.clear();
    posted_.clear();
    // For a new asset the table is not read, since it doesn't stand on a record of that asset. The
    // list of posted periods starts empty either way.
    if (!isNew) LBILEECUADRO(ALISTA, table.CUADRO(), table.CUENDOTA());
    ESCRIBELV();
}

// Only sets the field in the current record; VELBI::GRABADATOS_ places the table first and commits
// afterwards.
void VELBICUADRO::GRABADATOS_(data::FLBI& table) { table.CUADRO(LBILISTACUADRO(ALISTA)); }

// Redraws the whole list from ALISTA in the same order, so row n of the list is ALISTA[n - 1]. The
// other methods depend on this, and each change to ALISTA has to be followed by a redraw.
// `selected` is a row counted from 1; a number that fits no row selects nothing.
void VELBICUADRO::ESCRIBELV(int selected) {
    // Widths in characters, never narrower than the header.
    const auto column = [this](std::string caption, int characters, int alignment) {
        const int text = fontMetrics().horizontalAdvance(toQString(caption));
        // A caption longer in its translation than the data widens its column; the 16 added pixels
        // are the margin.
        const int width = std::max(characters * fontMetrics().averageCharWidth(), text);
        return ui::ListViewHeader(std::move(caption), width + 16, alignment);
    };
    list_->CABECERAS({column(TRADUCE_("Año"), 4, 2), column(TRADUCE_("Periodo"), 17, 2),
                      column(TRADUCE_("Amort. prevista"), 12, 1), column("T", 3, 2),
                      column(TRADUCE_("Amort. realizada"), 12, 1)});
    for (std::size_t i = 0; i < ALISTA.size(); ++i) {
        const ScheduleLine& line = ALISTA[i];
        list_->NUEVOREGISTRO(
            {runtime::Value(common::NTRIMINTERNO(line.year)),
             runtime::Value(ui::dateText(line.from) + " - " + ui::dateText(line.to)),
             runtime::Value(common::PNUMERO(line.planned)),
             runtime::Value(line.state == "M" ? "M" : ""),
             runtime::Value(common::PNUMERO(line.realised))},
            int(i) + 1 == selected);
    }
}

void VELBICUADRO::GENERAR() {
    // The free function needs its namespace written out because the member of the same name hides
    // it. It refuses a schedule that already has lines, and the list is then left alone.
    if (assets::GENERAR(ALISTA, generationFigures(owner_.OTPVELBIDATOS->page()))) ESCRIBELV(1);
}

void VELBICUADRO::INSERTAR() {
    // The minus sign tells the line editor to insert before this row instead of replacing it.
    if (const int row = list_->UNSELECCIONADO(); row > 0) MODIFICAR(-row);
}

void VELBICUADRO::MODIFICAR(std::optional<int> row) {
    // No argument means the selected row, and nothing happens without one. An explicit 0 is
    // different: it goes through to the dialog and adds a line at the end.
    if (!row) {
        row = list_->UNSELECCIONADO();
        if (*row == 0) return;
    }
    VELBICUADROEDITAR dialog(this);
    dialog.SETUP(kVentanaLinea, std::nullopt, std::nullopt, "LbiEditaCA");
    // Hands over ALISTA itself, which the dialog changes when it saves, so SETUP2 has to run
    // before the dialog is shown.
    dialog.SETUP2(ALISTA, *row, CUENTADOTACION());
    dialog.SHOW();
    // The dialog leaves the place of the saved line in the shared result, counted from 1. With
    // nothing saved there is no result and no redraw; once read, it is cleared so that no later
    // caller finds it.
    if (core::GR_CONDATOS()) {
        ESCRIBELV(int(core::GR_DATOS.asArray()->at(0).asNumber()));
        core::GR_LIMPIA();
    }
    update();
}

void VELBICUADRO::BORRAR() {
    // Only the schedule lines go; extra movements they were linked to are not touched.
    if (const std::optional<int> selected = removeLines(ALISTA, list_->ASELECCIONADOS()))
        ESCRIBELV(*selected);
}

void VELBICUADRO::BAJA() {
    const runtime::Date date = ui::LEEFECHA(this, {}, TRADUCE_("Fecha de baja"));
    if (date.empty()) return;
    CAMBIOFBAJA(date);
    // Follows the cut, so the data page only takes over the date and has no reason to ask about
    // rebuilding.
    owner_.OTPVELBIDATOS->CAMBIOFBAJADESDECUADRO(date);
}

// Posts the selected rows one after another. A row already realised gets its message and is passed
// over, while the rest go on.
void VELBICUADRO::AMORTIZA() {
    const std::vector<int> rows = list_->ASELECCIONADOS();
    if (rows.empty()) return;
    for (int row : rows) {
        const ScheduleLine& line = ALISTA[std::size_t(row - 1)];
        const std::string from = ui::dateText(line.from);
        const std::string to = ui::dateText(line.to);
        if (!line.pending()) {
            core::MUESTRAERROR(
                core::_2(TRADUCE_("El periodo %1 a %2, ya está amortizado"), from, to));
            continue;
        }
        runtime::Date entry = yearEnd(line.to);
        // A period ending on 31 December is posted on that day without asking. One ending on 30
        // June 2024 asks for the date and proposes 31 December 2024.
        if (line.to != entry) {
            entry = ui::LEEFECHA(this, entry,
                                 core::_2(TRADUCE_("Asiento del periodo %1 a %2"), from, to));
            // Cancelling the date ends the run, so the rows after this one are not posted.
            if (entry.empty()) return;
        }
        AMORTIZAUNO(row, line.from, line.to, entry);
    }
    ESCRIBELV(rows.front());
}

void VELBICUADRO::AMORTIZAUNO(int index, runtime::Date from, runtime::Date to,
                              runtime::Date entry) {
    // A reference and not a copy: LBIAMORTIZA writes the link to the movement into the line, and
    // ALISTA has to receive it.
    ScheduleLine& line = ALISTA[std::size_t(index - 1)];
    if (!line.pending()) return;
    // The description and both accounts come from the screen, so a period can be posted for an
    // asset that has not been saved yet.
    const AssetPage page = owner_.OTPVELBIDATOS->page();
    // The movement and its journal entry are shared data: written under the
    // company write lock like every other write.
    common::CompanyWriteLock lock;
    if (!lock.held()) return;
    if (LBIAMORTIZA(this, page.NOMBRE, line, labelAccount(page.dotacion),
                    labelAccount(page.amortizacion), from, to, entry))
        posted_.push_back({line.from, line.to, line.reference});
}

std::string VELBICUADRO::CUENTADOTACION() const {
    // Taken from the label on the data page, so an account chosen but not yet saved already
    // counts.
    return chartAccount(labelText(owner_.OTPVELBIDATOS->ODCFTCTADOTACION));
}

void VELBICUADRO::CAMBIOCTADOTACION() {
    // Only lines of state "X" can change here; manual amounts don't depend on the account.
    LBIREHAZLISTA(ALISTA, CUENTADOTACION());
    ESCRIBELV(list_->UNSELECCIONADO());
}

// Shared by the BAJA button and by the data page when its date changes. Both turn away an empty
// date before they get here.
void VELBICUADRO::CAMBIOFBAJA(runtime::Date date) {
    const int selected = list_->UNSELECCIONADO();
    assets::CAMBIOFBAJA(ALISTA, date);
    ESCRIBELV(selected);
}

// Line editor.

VELBICUADROEDITAR::VELBICUADROEDITAR(QWidget* owner) : ui::JDDW(owner, vELbiCuadroEditar()) {
    setObjectName(QStringLiteral("VELBICUADROEDITAR"));
    EJE = maskedField(*this, "EJE", 42, 12, 30, data::FE4N());
    DESDE = maskedField(*this, "DESDE", 42, 28, 50, data::D8());
    HASTA = maskedField(*this, "HASTA", 132, 28, 50, data::D8());
    PREVISTO = maskedField(*this, "PREVISTO", 42, 58, 70, data::FEIMPORTES());
    REALIZADO = maskedField(*this, "REALIZADO", 92, 114, 70, data::FEIMPORTES());
    IMPORTEFIJO = control<QRadioButton>("IMPORTEFIJO");
    MOVEXTRA = control<QRadioButton>("MOVEXTRA");
    FTMOVEXTRA = control<QLabel>("FTMOVEXTRA");
    setTabOrder(EJE, DESDE);
    setTabOrder(DESDE, HASTA);
    setTabOrder(HASTA, PREVISTO);
    setTabOrder(PREVISTO, IMPORTEFIJO);
    // Lets the dialog see the focus arrive in the start date, where it proposes the dates of the
    // year.
    DESDE->installEventFilter(this);
    // Uses clicked, which Qt sends for the user's action but not for setChecked, so MARCAAMORT can
    // set both buttons without starting these handlers again.
    QObject::connect(MOVEXTRA, &QRadioButton::clicked, this, [this] { MARCAAMORT(true); });
    QObject::connect(IMPORTEFIJO, &QRadioButton::clicked, this, [this] { manualClicked(); });
    control<QPushButton>("BUSCAREXTRA")->setIcon(QIcon(common::BMPBUSCAR{}));
    onClick(*this, "BUSCAREXTRA", [this] { BUSCAREXTRA(); });
    POSTINIT();
}

void VELBICUADROEDITAR::POSTINIT() { core::W_(this); }

// Keeps a pointer to the caller's schedule, which must outlive the dialog, and the place to save
// to: above 0 an existing line, below 0 an insertion, 0 an addition. The fields are filled only
// for an existing line; the other cases start empty and set to manual.
void VELBICUADROEDITAR::SETUP2(Schedule& schedule, int index, const std::string& chargeAccount) {
    schedule_ = &schedule;
    index_ = index;
    charge_ = chargeAccount;
    extra_ = 0;
    if (index <= 0 || std::size_t(index) > schedule.size()) {
        MARCAAMORT(false);
        return;
    }
    const ScheduleLine& line = schedule[std::size_t(index - 1)];
    putNumber(EJE, line.year);
    DESDE->TEXTVALUE(ui::dateText(line.from));
    HASTA->TEXTVALUE(ui::dateText(line.to));
    putNumber(PREVISTO, line.planned);
    putNumber(REALIZADO, line.realised);
    // The reference is a movement number only in state "X". In state "M" it is an amount and must
    // not be taken for a link.
    if (line.byExtra()) extra_ = line.reference;
    // Comes after extra_ is set, because the caption of the linked movement is looked up from it.
    MARCAAMORT(line.byExtra());
}

// Brings the two buttons, the realised amount and the caption into line with one choice. A linked
// amount is read-only since it comes from the movement. extra_ is left alone, so going to manual
// and back finds the same movement.
void VELBICUADROEDITAR::MARCAAMORT(bool byExtra) {
    MOVEXTRA->setChecked(byExtra);
    IMPORTEFIJO->setChecked(!byExtra);
    REALIZADO->setReadOnly(byExtra);
    std::string caption;
    if (byExtra && extra_ > 0) {
        auto& extras =
            data::companyTable<data::FEXTRAS>(data::kExtras, data::orders::extras::kNumero);
        // A number with no movement behind it leaves the caption empty, as does a line without a
        // link.
        if (extras.SEEK(runtime::Value(extra_)))
            caption = ui::dateText(extras.FECHA()) + "-" + trimmed(extras.TEXTO());
    }
    setLabel(FTMOVEXTRA, caption);
}

void VELBICUADROEDITAR::manualClicked() {
    MARCAAMORT(false);
    REALIZADO->setFocus();
    // Proposes the planned amount when nothing is realised yet; an amount already there is kept.
    if (common::ESCERO3(number(REALIZADO))) putNumber(REALIZADO, number(PREVISTO));
}

void VELBICUADROEDITAR::BUSCAREXTRA() {
    // A chooser where movements can also be created, edited and deleted.
    const std::optional<double> chosen = accounting::chooseCarrier(this, "X", true);
    if (!chosen) return;
    extra_ = *chosen;
    // Reads the amount on the charge account given at SETUP2: a movement with a debit of 200 there
    // shows 200, a credit shows -200, and one without that account shows 0.
    putNumber(REALIZADO, LBILEEAMORT(extra_, charge_));
    MARCAAMORT(true);
}

bool VELBICUADROEDITAR::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DESDE && event->type() == QEvent::FocusIn && ACTIVA() &&
        ui::textDate(DESDE->TEXTVALUE()).empty()) {
        // With 2024 as the year, entering an empty start date fills in 1 January and 31 December
        // 2024. The end date is overwritten too, while a start date already typed keeps both as
        // they are.
        const int year = int(number(EJE));
        if (year > 1900) {
            DESDE->TEXTVALUE(ui::dateText(runtime::Date::fromYmd(year, 1, 1)));
            HASTA->TEXTVALUE(ui::dateText(runtime::Date::fromYmd(year, 12, 31)));
        }
    }
    return ui::JDDW::eventFilter(watched, event);
}

// Hands the fields to saveLine, which changes the schedule in memory only; the record is written
// when the asset itself is saved.
bool VELBICUADROEDITAR::GRABADATOS_() {
    LineEdit edit;
    edit.year = number(EJE);
    edit.from = ui::textDate(DESDE->TEXTVALUE());
    edit.to = ui::textDate(HASTA->TEXTVALUE());
    edit.planned = number(PREVISTO);
    edit.realised = number(REALIZADO);
    edit.byExtra = MOVEXTRA->isChecked();
    edit.extra = extra_;
    // An entirely empty line saves nothing and leaves no result, which tells the schedule page
    // that there is nothing to redraw. The dialog accepts the save either way.
    if (const std::optional<int> saved = saveLine(*schedule_, index_, edit))
        core::GR_DATOS = runtime::Value::array({runtime::Value(double(*saved))});
    return true;
}

// Editor.

VELBI::VELBI(QWidget* owner)
    : ui::JDDW(owner,
               [] {
                   // The window itself holds nothing but the tab control, which the two pages fill
                   // later in POSTINIT.
                   DialogTemplate t;
                   t.name = "VELBI";
                   t.width = 448;
                   t.height = 288;
                   t.controls = {{100, ControlKind::TabControl, "ODCTC", 2, 2, 444, 284}};
                   return t;
               }()),
      table_(data::companyTable<data::FLBI>(data::kBienesInversion)) {
    setObjectName(QStringLiteral("VELBI"));
    setWindowTitle(QString());
    ODCTC = control<QTabWidget>(100);
    QFont font = ODCTC->font();
    font.setPointSize(10);
    font.setBold(true);
    ODCTC->setFont(font);
    POSTINIT();
}

VELBI::~VELBI() = default;

void VELBI::POSTINIT() {
    // The order of steps matters: the sheet needs both pages, and the formats need the sheet. The
    // pages are children of this window, so Qt deletes them with it.
    OTPVELBIDATOS = new VELBIDATOS(*this);
    OTPVELBICUADRO = new VELBICUADRO(*this);
    // The pages keep the dialog's own font.
    OTPVELBIDATOS->setFont(font());
    OTPVELBICUADRO->setFont(font());
    ODCTC->addTab(OTPVELBIDATOS, toQString(TRADUCE_("Datos")));
    ODCTC->addTab(OTPVELBICUADRO, toQString(TRADUCE_("Cuadro de amortización")));
    ODCTC->setCurrentIndex(0);
    // Takes the data page through a function called when needed, so a print shows the values on
    // screen at that time.
    sheet_ = std::make_unique<AssetSheet>([this] { return OTPVELBIDATOS->page(); },
                                          OTPVELBICUADRO->ALISTA);
    formats_ = printing::createFormats("LB", "LBI", this, *sheet_);
    core::W_(this);
}

// Record 0 means a new asset, for which the table is not moved. The number is kept because saving
// and cancelling must find the same record again.
void VELBI::DBF2VARIABLES_(std::uint32_t record) {
    record_ = record;
    if (record > 0) {
        table_.GOTO(record);
        OTPVELBIDATOS->DBF2VARIABLES_(table_);
    } else {
        OTPVELBIDATOS->NUEVO_();
    }
    // Follows the GOTO above, since the schedule page reads from whatever record the table stands
    // on.
    OTPVELBICUADRO->DBF2VARIABLES_(table_, record == 0);
}

void VELBI::LAPRIMERAVEZ() {
    ODCTC->setCurrentIndex(0);
    OTPVELBIDATOS->ODCCNOMBRE->setFocus();
    OTPVELBIDATOS->ODCCNOMBRE->selectAll();
}

std::optional<bool> VELBI::CONTROLERRORES() {
    const auto refuse = [this](const std::string& text, QWidget* field) {
        core::MUESTRAERRORF(text, [this, field] {
            // Both checked fields are on the data page, so that tab is brought forward before the
            // focus is set; a field on a hidden page couldn't take it.
            ODCTC->setCurrentIndex(0);
            core::focusControl(field);
        });
        return false;
    };
    // Blanks are trimmed first because the fixed-width field pads its text, and a description of
    // blanks alone counts as missing.
    if (runtime::alltrim(OTPVELBIDATOS->ODCCNOMBRE->TEXTVALUE()).empty())
        return refuse(TRADUCE_("Falta la descripción del bien"), OTPVELBIDATOS->ODCCNOMBRE);
    // The field's picture takes four whole digits, the record's COEFI three.
    if (!fitsField(table_, "COEFI", number(OTPVELBIDATOS->ODCCOEFICIENTE)))
        return refuse(
            core::_1(TRADUCE_("El coeficiente no puede pasar de %1"),
                     runtime::strtran("999.99", ".", std::string(1, common::SEPARADORDECIMAL()))),
            OTPVELBIDATOS->ODCCOEFICIENTE);
    return true;
}

// An existing record is sought again by its number, as the table may have moved while the window
// was open; a new one is appended only now. Both pages then set their fields in that record, and
// one commit writes them together.
bool VELBI::GRABADATOS_() {
    if (record_ > 0)
        table_.GOTO(record_);
    else if (!core::appendOrTell(table_))
        return false;
    // Read after the append, when the new record has its number; editAsset returns it to its
    // caller.
    NRECNOPARARECIBIDAS = table_.RECNO();
    OTPVELBIDATOS->GRABADATOS_(table_);
    OTPVELBICUADRO->GRABADATOS_(table_);
    if (!core::commitOrTell(table_)) return false;
    return true;
}

std::optional<bool> VELBI::CONTROLALCANCELAR() {
    // Without a posting made in this window there is nothing to carry over, and cancelling simply
    // drops the edits.
    const auto& posted = OTPVELBICUADRO->posted();
    if (posted.empty()) return true;
    if (record_ == 0) {
        // No record holds the schedule: the postings stay as extra movements.
        core::MENSAJE(TRADUCE_("Los periodos amortizados quedan en los movimientos extras"));
        return true;
    }
    // The stored schedule takes the links of the periods posted meanwhile, so
    // that it never shows a posted period as pending.
    common::CompanyWriteLock lock;
    if (!lock.held()) return true;
    table_.GOTO(record_);
    // Starts from the stored memo and not from ALISTA, so the other edits being cancelled don't
    // reach the record.
    Schedule stored = readSchedule(table_.CUADRO(), table_.CUENDOTA());
    for (const VELBICUADRO::Posted& p : posted) {
        for (ScheduleLine& line : stored) {
            // Only a stored line with exactly the posted dates and nothing realised takes the
            // link. A period that was added or given other dates in this window finds no match.
            if (line.from != p.from || line.to != p.to || !line.pending()) continue;
            line.state = "X";
            // State and number are enough, because the memo doesn't hold the realised amount: the
            // next read takes it from the movement.
            line.reference = p.extra;
            break;
        }
    }
    table_.CUADRO(LBILISTACUADRO(stored));
    if (!core::commitOrTell(table_)) return std::nullopt;
    return true;
}

void VELBI::TOOLS(int command) {
    // The description as typed, so a print of an unsaved asset carries the current title.
    const std::string title = OTPVELBIDATOS->page().NOMBRE;
    // The formats command opens a menu whose choice comes back through this same method, this time
    // with the number of one format.
    if (command == kImprimir)
        formats_->PORDEFECTOIMPRIME(title);
    else if (command == kFormatos)
        formats_->chooseFromMenu(true, [this](int chosen) { TOOLS(chosen); });
    else if (command >= kPrimerFormato && command <= kUltimoFormato)
        formats_->MENUEJECUTA(command, title);
}

std::uint32_t editAsset(QWidget* owner, std::uint32_t record, bool tools,
                        const std::optional<InvoiceData>& invoice) {
    auto& table = data::companyTable<data::FLBI>(data::kBienesInversion);
    VELBI editor(owner);
    editor.SETUP(26, std::nullopt, std::nullopt, "LbiEdita");
    // The title below reads NOMBRE from the current record, so the table has to be placed before
    // the editor loads it.
    if (record > 0) table.GOTO(record);
    editor.setWindowTitle(
        toQString(record > 0 ? trimmed(table.NOMBRE()) : TRADUCE_("<Nuevo bien de inversión>")));
    editor.DBF2VARIABLES_(record);
    // Comes after the load, which for an existing asset fills the same fields and would overwrite
    // the invoice's data.
    if (invoice) editor.DATOSRECIBIDA(*invoice);
    if (tools) {
        editor.NUEVATOOL(kImprimir, 12, "&" + TRADUCE_("Imprimir"), TRADUCE_("Imprimir"));
        editor.NUEVATOOL(kFormatos, 118, "&" + TRADUCE_("Formatos"), TRADUCE_("Formatos"));
    }
    editor.SHOW();
    return editor.NRECNOPARARECIBIDAS;
}

}  // namespace vyr::assets
