/*
 * Shows the delivery notes linked to the invoice being edited and compares their totals with the
 * invoice's own. notes_ holds the links and does the arithmetic; the page passes the user's
 * commands to it and then calls ESCRIBELV, which refills the list and ends in CALCULATOTALES. That
 * leaves the sums in totals_, where CAMBIARFACTURA and DAMECALCULAFACTTOTAL take them. kind_, "E"
 * for issued and "R" for received, selects the party, the note editor and the print formats.
 * Printing goes through protocol_, which is fed by the callbacks built in printSource.
 */
#include "commerce/windows/invoicing_tab.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <cmath>
#include <optional>
#include <tuple>

#include "accounting/references.h"
#include "accounting/windows/entry_print_protocol.h"
#include "commerce/mail_data.h"
#include "commerce/windows/vealbaranes.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/number_format.h"
#include "common/windows/bitmap_resources.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/jserver.h"
#include "data/party_lookup.h"
#include "invoicing/additional_information.h"
#include "invoicing/eriva.h"
#include "invoicing/issued_invoice_editor.h"
#include "invoicing/received_invoice_editor.h"
#include "invoicing/vat_lines.h"
#include "invoicing/windows/invoice_data_page.h"
#include "invoicing/windows/invoice_editor_window.h"
#include "invoicing/windows/veinfoadicional.h"
#include "parties/party_lookups.h"
#include "platform/system_text.h"
#include "platform/user_interface.h"
#include "platform/windows/page_templates.h"
#include "printing/document_formats.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/vordenar.h"

namespace vyr::commerce {

namespace {

using platform::ControlKind;
namespace ControlStyle = platform::ControlStyle;
using core::TRADUCE_;
using platform::toQString;

constexpr std::uint32_t kCaptionBrush = 0x0095DD;  // RGB (0, 149, 221)
constexpr std::uint32_t kCaptionText = 0xFFFFFF;
constexpr std::uint32_t kWarningBrush = 0xF0F0F0;
constexpr std::uint32_t kWarningText = 0x000000;
constexpr std::uint32_t kGroupText = 0x000080;

// The constructor fetches the controls by the names given here, so a renamed control has to be
// renamed there too.
platform::DialogTemplate vEFacturacion() {
    const platform::ControlFont bold{"MS Sans Serif", 8, true};
    const platform::ControlFont letter{"Microsoft Sans Serif", 8, true};
    platform::DialogTemplate t = platform::pageTemplate("vEFacturacion", 505, 262);
    t.controls = {
        {100, ControlKind::Button, "MAS", 6, 20, 16, 14},
        {101, ControlKind::GroupBox, "GIVA", 26, 4, 474, 196, "Albaranes asociados"},
        {102, ControlKind::ListView, "LV", 32, 16, 462, 178},
        {103, ControlKind::Button, "MENOS", 6, 36, 16, 14},
        {104, ControlKind::Button, "NUEVO", 6, 52, 16, 14, "N", ControlStyle::None, letter},
        {105, ControlKind::Button, "MODIFICAR", 6, 68, 16, 14},
        {106, ControlKind::StaticText, "SUMA", 32, 236, 88, 12, "", ControlStyle::Right},
        {107, ControlKind::StaticText, "IVA", 124, 236, 88, 12, "", ControlStyle::Right},
        {108, ControlKind::StaticText, "TOTAL", 216, 236, 88, 12, "", ControlStyle::Right},
        {109, ControlKind::StaticText, "IMPIRPF", 308, 236, 88, 12, "", ControlStyle::Right},
        {110, ControlKind::StaticText, "TOTALFINAL", 400, 236, 94, 12, "", ControlStyle::Right},
        {111, ControlKind::StaticText, "TXTTOTFINAL", 400, 224, 94, 10, "Total final",
         ControlStyle::Centered},
        {112, ControlKind::StaticText, "TXTIRPF", 308, 224, 88, 10, "IRPF", ControlStyle::Centered},
        {113, ControlKind::StaticText, "FIXEDTEXT8", 216, 224, 88, 10, "Total",
         ControlStyle::Centered},
        {114, ControlKind::StaticText, "FIXEDTEXT7", 124, 224, 88, 10, "IVA",
         ControlStyle::Centered},
        {115, ControlKind::StaticText, "FIXEDTEXT6", 32, 224, 88, 10, "Base IVA",
         ControlStyle::Centered},
        {116, ControlKind::Button, "ARRIBA", 6, 90, 16, 14},
        {117, ControlKind::Button, "ABAJO", 6, 106, 16, 14},
        {118, ControlKind::StaticText, "NOCOINCIDETOTAL", 126, 205, 262, 12, "",
         ControlStyle::Centered, bold},
        {119, ControlKind::Button, "CAMBIARFACTURA", 394, 203, 100, 15, "Rehacer factura",
         ControlStyle::None, bold},
        {120, ControlKind::Button, "ORDENARFECHAMAS", 6, 128, 16, 14, "F+", ControlStyle::None,
         bold},
        {121, ControlKind::Button, "ORDENARFECHAMENOS", 6, 144, 16, 14, "F-", ControlStyle::None,
         bold},
        {122, ControlKind::Button, "ORDENARLIBRE", 6, 160, 16, 14, "L", ControlStyle::None, bold},
        {123, ControlKind::Button, "COPIAOBSERVACIONES", 32, 203, 88, 15, "Copia observaciones"},
    };
    // Colours are assigned by id, so a renumbered control loses its colour or gives it to another:
    // 111 to 115 are the captions above the sums, 118 is the mismatch warning and 101 the group
    // box.
    for (platform::DialogControl& c : t.controls) {
        if (c.id >= 111 && c.id <= 115) {
            c.backgroundColor = kCaptionBrush;
            c.textColor = kCaptionText;
        }
        if (c.id == 118) {
            c.backgroundColor = kWarningBrush;
            c.textColor = kWarningText;
        }
        if (c.id == 101) c.textColor = kGroupText;
    }
    return t;
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order written here.
// editor_ must precede kind_, kind_ must precede notes_, and protocol_ must come after them,
// because printSource already reads editor_ while the object is being built.
VEFACTURACION::VEFACTURACION(invoicing::InvoiceEditorWindow& editor)
    : invoicing::InvoiceNotesPage(vEFacturacion(), &editor),
      editor_(editor),
      kind_(editor.invoice().payments() ? "R" : "E"),
      notes_(kind_),
      protocol_(notes_, printSource()) {
    list_ = control<QTreeWidget>("LV");
    ODCLV = new ui::JLISTVIEW(list_);
    // After the list view, which sets its own mode: one link at a time.
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    ODCSUMA = control<QLabel>("SUMA");
    ODCIVA = control<QLabel>("IVA");
    ODCTOTAL = control<QLabel>("TOTAL");
    ODCIMPIRPF = control<QLabel>("IMPIRPF");
    ODCTXTIRPF = control<QLabel>("TXTIRPF");
    ODCTOTALFINAL = control<QLabel>("TOTALFINAL");
    ODCTXTTOTFINAL = control<QLabel>("TXTTOTFINAL");
    ODCNOCOINCIDETOTAL = control<QLabel>("NOCOINCIDETOTAL");
    OCCCAMBIARFACTURA = control<QPushButton>("CAMBIARFACTURA");
    const std::tuple<const char*, QIcon, const char*, void (VEFACTURACION::*)()> buttons[] = {
        {"MAS", QIcon(common::BMPMAS{}), "Añadir", &VEFACTURACION::MAS},
        {"MENOS", QIcon(common::BMPMENOS{}), "Elimina el seleccionado", &VEFACTURACION::MENOS},
        {"NUEVO", QIcon(), "Crea un nuevo albarán y lo asocia", &VEFACTURACION::NUEVO},
        {"MODIFICAR", QIcon(common::BMPCAMBIAR{}), "Modifica el albarán actual",
         &VEFACTURACION::MODIFICAR},
        {"ARRIBA", QIcon(common::BMPARRIBA{}), "Subir posición", &VEFACTURACION::ARRIBA},
        {"ABAJO", QIcon(common::BMPABAJO{}), "Bajar posición", &VEFACTURACION::ABAJO},
        {"CAMBIARFACTURA", QIcon(), "Añadir", &VEFACTURACION::CAMBIARFACTURA},
        {"ORDENARFECHAMAS", QIcon(), "Ordena por fecha primero los mas antiguos",
         &VEFACTURACION::ORDENARFECHAMAS},
        {"ORDENARFECHAMENOS", QIcon(), "Ordena por fecha primero los mas nuevos",
         &VEFACTURACION::ORDENARFECHAMENOS},
        {"ORDENARLIBRE", QIcon(), "Ordena directamente en pantalla aparte",
         &VEFACTURACION::ORDENARLIBRE},
        {"COPIAOBSERVACIONES", QIcon(), "Añadir", &VEFACTURACION::COPIAOBSERVACIONES},
    };
    for (const auto& [name, icon, tip, run] : buttons) {
        auto* button = control<QPushButton>(name);
        if (!icon.isNull()) button->setIcon(icon);
        // Qt makes push buttons inside a dialog auto-default, so without this Enter could press
        // one of them.
        button->setAutoDefault(false);
        button->setToolTip(toQString(TRADUCE_(tip)));
        // The init capture copies the member pointer out of the table, which ends with the
        // constructor; before C++20 a structured binding cannot be captured by its plain name.
        QObject::connect(button, &QPushButton::clicked, this,
                         [this, run = run] { (this->*run)(); });
    }
    QObject::connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { MODIFICAR(); });
    // An issued invoice asks for the formats "FE" with "EMI", a received one for "FR" with "REC".
    formats_ =
        printing::createFormats("F" + kind_, kind_ == "E" ? "EMI" : "REC", &editor_, protocol_);
    core::W_(this);
}

VEFACTURACION::~VEFACTURACION() = default;

// Builds callbacks instead of copying values, so a print reads the fields as they stand at that
// moment, edited or not. The callbacks refer to this page, the data page and the editor, so they
// must not be called after any of these is gone. Since this runs from the constructor's
// initialiser list, its direct statements may use editor_ but not members that are initialised
// later.
InvoicePrintSource VEFACTURACION::printSource() {
    InvoicePrintSource source;
    invoicing::InvoiceDataPage& page = editor_.page();
    source.dateText = [&page] { return page.ODCFECHA->TEXTVALUE(); };
    source.registrationDateText = [&page] { return page.ODCREGFECHA->TEXTVALUE(); };
    source.registrationNumberText = [&page] { return page.ODCREGISTRO->TEXTVALUE(); };
    source.numberText = [&page] { return page.ODCCNUMERO->TEXTVALUE(); };
    source.notes = [&page] { return page.NOTAS(); };
    source.party = [this] {
        return kind_ == "E" ? data::LEECLIENTE(party()) : data::LEEPROVEEDOR(party());
    };
    source.dueDate = [this](int n, const std::string& field) {
        return dueDateVariable(editor_.invoice().OVTOS(), n, field);
    };
    // The references as the editor holds them, saved or not: the panel
    // prints without saving first.
    source.references = [this] { return editor_.invoice().OREFERENCIAS().ETIQUETA(); };
    // The values as edited on the "+ Datos" page, which the editor shows
    // when its book keeps additional information.
    source.additional = [this](const std::string& field) -> std::optional<std::string> {
        const invoicing::VEINFOADICIONAL* page = editor_.infoAdicional();
        if (!page) return std::nullopt;
        return page->FMVARIABLE(field);
    };
    source.additionalVariables = [this](std::vector<printing::FormatVariable>& list) {
        const bool on = kind_ == "E" ? settings::programSettings().SIIAEMITIDAS
                                     : settings::programSettings().SIIARECIBIDAS;
        if (on) FMLISTAVARIABLESIA(kind_, list);
    };
    source.invoiceValue = [this, &page](const std::string& field) -> std::string {
        invoicing::ERIVA& vat = editor_.invoice().OIVA();
        // The field's text is the number as the program writes it for itself
        // ("4065.6"), never as typed: VAL reads it.
        if (field == "TOTAL") return common::PNUMERO(runtime::val(page.ODCTOTAL->TEXTVALUE()));
        if (field == "BASE") return common::PNUMERO(vat.SUMABASES());
        if (field == "IVA") return common::PNUMERO(vat.SUMAIMPORTES());
        // The rate of the first VAT line stands for the whole invoice. Column constants count from
        // 1, hence the subtraction; an invoice without lines, or a row too short to hold the rate,
        // prints as 0 with two decimals.
        if (field == "TIPOIVA") {
            const auto& lines = vat.ADATOS();
            const auto rate = static_cast<std::size_t>(invoicing::vat_line::kIva - 1);
            return common::PONDEC(lines.empty() || lines.front().size() <= rate
                                      ? 0.0
                                      : lines.front()[rate].asNumber(),
                                  2);
        }
        // A received invoice as its supplier numbered and dated it.
        if (const auto* received = dynamic_cast<const invoicing::ReceivedInvoiceView*>(&editor_)) {
            if (field == "NUMERO")
                return std::string(runtime::alltrim(received->supplierNumberText()));
            if (field == "FECHA") return received->supplierDateText();
        }
        return {};
    };
    source.vatLine = [this](int n, const std::string& field) -> std::string {
        const auto& lines = editor_.invoice().OIVA().ADATOS();
        // Lines are numbered from 1. For an invoice with two VAT lines, n = 3 gives empty text,
        // not a zero, so a format with room for more lines leaves them blank.
        if (n < 1 || n > static_cast<int>(lines.size())) return {};
        const runtime::Array& line = lines[static_cast<std::size_t>(n - 1)];
        const auto number = [&line](int position) {
            return invoicing::rowElement(line, position).asNumber();
        };
        namespace vl = invoicing::vat_line;
        const double surcharge = number(vl::kReTotal);
        if (field == "BASE") return common::PNUMERO(number(vl::kBase));
        if (field == "PORC") return common::PONDEC(number(vl::kIva), 2);
        if (field == "IMPORTE") return common::PNUMERO(number(vl::kIvaTotal));
        if (field == "PORC_RE") return common::PONDEC(number(vl::kRe), 2);
        if (field == "IMPORTE_RE") return common::PNUMERO(surcharge);
        // The line's total is its tax alone, without the base: VAT of 21 and a surcharge of 5.2
        // give 26.2.
        if (field == "TOTAL") return common::PNUMERO(number(vl::kIvaTotal) + surcharge);
        return {};
    };
    source.account = [this](const std::string& name) {
        // The first four characters of the name are a prefix and the rest is the start of an
        // account code. With "430" left over, the amounts of accounts such as 4300001 and 4309999
        // are added up. A name of four characters or fewer leaves an empty code; the test in the
        // loop then keeps the sum at 0, since an empty prefix would match every account.
        const std::string code = name.size() > 4 ? name.substr(4) : std::string();
        double sum = 0;
        for (const accounting::EntryLine& row : editor_.invoice().CONTABILIDAD(1))
            if (!code.empty() && row.cuenta.rfind(code, 0) == 0) sum += row.importe;
        return common::PNUMERO(sum);
    };
    source.accountVariables = [](std::vector<printing::FormatVariable>& list) {
        accounting::FMLISTAVARIABLESCUENTAS(list);
    };
    return source;
}

// The party is read from the editor's rules at the time of the call, so a change of customer or
// supplier in the invoice is followed. The concrete class of the rules decides which field holds
// it; rules of neither class give 0.
double VEFACTURACION::party() const {
    invoicing::InvoiceEditorBase& rules = editor_.invoice();
    if (auto* issued = dynamic_cast<invoicing::IssuedInvoiceEditor*>(&rules))
        return issued->CLIENTE;
    if (auto* received = dynamic_cast<invoicing::ReceivedInvoiceEditor*>(&rules))
        return received->PROVEEDOR;
    return 0;
}

int VEFACTURACION::selected() const { return ODCLV->UNSELECCIONADO(); }

// The row that takes the place of removed row `row`; none after the last.
int VEFACTURACION::rowAfterRemoval(int row) const {
    // Call it after the removal, when the list is already one shorter. Removing row 2 of 3 leaves
    // two notes, so row 2 is selected again; removing row 3 of 3 also leaves two, and 3 is past
    // the end, so the result is 0 and nothing is selected.
    return row <= static_cast<int>(notes_.AALBARANES().size()) ? row : 0;
}

void VEFACTURACION::LEEALBARANES(double invoice) {
    // Without a positive invoice number there are no stored links to read, so the page starts
    // afresh instead of keeping those of the invoice shown before.
    if (invoice > 0)
        notes_.LEEALBARANES(invoice);
    else
        notes_.REINICIA();
    ESCRIBELV();
}

void VEFACTURACION::PONALBARANES(const std::vector<runtime::Array>& links) {
    notes_.PONALBARANES(links);
    ESCRIBELV();
}

bool VEFACTURACION::GRABAALBARANES(double invoice) { return notes_.GRABAALBARANES(invoice); }

// No value means that no notes are linked, which the caller can tell apart from notes that add up
// to zero. The totals are computed again first, which also refreshes the labels, so the result
// does not depend on an earlier call.
std::optional<invoicing::LinkedNotesTotals> VEFACTURACION::DAMECALCULAFACTTOTAL() {
    if (notes_.AALBARANES().empty()) return std::nullopt;
    CALCULATOTALES();
    return invoicing::LinkedNotesTotals{totals_.vatBase, totals_.vat, totals_.finalTotal};
}

// Writes the whole list again from notes_ and selects the given row; rows count from 1 and 0
// selects none. The rows are appended after CABECERAS with no other clearing in between, so the
// headings call is relied on to leave the list empty. The totals come last, so the labels match
// the rows after a change of the links.
void VEFACTURACION::ESCRIBELV(int row) {
    const int character = list_->fontMetrics().averageCharWidth();
    const std::pair<const char*, std::pair<int, int>> headings[] = {
        {"Fecha", {8, 2}},  {"Número", {10, 2}}, {"Importe", {10, 1}},      {"Apuntes", {6, 2}},
        {"Global", {5, 2}}, {"Rep.", {4, 2}},    {"Observaciones", {26, 0}}};
    std::vector<ui::ListViewHeader> headers;
    // A column gets four characters more than its nominal width: 8 for the date becomes 12, or 84
    // pixels with an average character of 7.
    for (const auto& [caption, shape] : headings)
        headers.emplace_back(TRADUCE_(caption), (shape.first + 4) * character, shape.second);
    ODCLV->CABECERAS(headers);
    for (const std::vector<std::string>& cells : notes_.rows()) {
        runtime::Array values;
        for (const std::string& cell : cells) values.emplace_back(cell);
        ODCLV->NUEVOREGISTRO(values);
    }
    if (row > 0) ODCLV->SELECCIONA(row);
    CALCULATOTALES();
}

void VEFACTURACION::CALCULATOTALES() {
    totals_ = notes_.CALCULATOTALES();
    const auto show = [](QLabel* label, double amount) {
        label->setText(toQString(common::PNUMERO(amount) + " "));
    };
    show(ODCSUMA, totals_.vatBase);
    show(ODCIVA, totals_.vat);
    // The total starts from base, not from the vatBase shown in SUMA, so the labels add up only
    // when the two are equal. With a base of 110, a vatBase of 100 and VAT of 21 they read 100, 21
    // and 131.
    show(ODCTOTAL, totals_.base + totals_.vat);
    const bool irpf = !common::ESCERO3(totals_.irpf);
    if (irpf) show(ODCIMPIRPF, totals_.irpf);
    ODCIMPIRPF->setVisible(irpf);
    ODCTXTIRPF->setVisible(irpf);
    show(ODCTOTALFINAL, totals_.finalTotal);
    // The final total is shown only when deductions set it apart; the amount in totals_ is used by
    // other methods whether it is visible or not.
    const bool deductions = !common::ESCERO3(totals_.deductions);
    ODCTOTALFINAL->setVisible(deductions);
    ODCTXTTOTFINAL->setVisible(deductions);
    const std::optional<std::string> warning =
        // The total as the field shows it, in the program's signs: its value
        // text ("1551.83") would read as thousands.
        notes_.mismatch(totals_, platform::fromQString(editor_.page().ODCTOTAL->text()));
    if (warning) ODCNOCOINCIDETOTAL->setText(toQString(*warning));
    ODCNOCOINCIDETOTAL->setVisible(warning.has_value());
    // The button to redo the invoice appears and disappears with the warning, so CAMBIARFACTURA is
    // offered only while the totals disagree.
    OCCCAMBIARFACTURA->setVisible(warning.has_value());
}

void VEFACTURACION::MAS() {
    const int added = notes_.MAS(&editor_, editor_.invoice().NUMERO, party());
    if (added == 0) return;
    const int count = static_cast<int>(notes_.AALBARANES().size());
    // The new links are at the end of the list, numbered from 1. If two were added and there are
    // now five, n takes the values 4 and 5, and the last of them ends up selected.
    for (int n = count - added + 1; n <= count; ++n)
        COPIAINFOADICIONALALBARAN(notes_.noteNumber(n));
    ESCRIBELV(count);
}

void VEFACTURACION::COPIAINFOADICIONALALBARAN(double note) {
    // The invoice shows its "+ Datos" page only when its book keeps the
    // additional information.
    if (invoicing::VEINFOADICIONAL* page = editor_.infoAdicional())
        page->COPIAOTRO(invoicing::CTIPOINFOADICIONAL(notes_.notes().positions().table), note);
}

void VEFACTURACION::NUEVO() {
    const std::uint32_t record = EDITA1ALBARAN(&editor_, kind_, 0, false, party());
    // 0 means that the note was not saved, so there is nothing to link and the list is left as it
    // is.
    if (record == 0) return;
    notes_.addNote(record);
    ESCRIBELV(static_cast<int>(notes_.AALBARANES().size()));
}

void VEFACTURACION::MODIFICAR() {
    const int row = selected();
    if (row < 1) return;
    const runtime::Array& link = notes_.AALBARANES()[static_cast<std::size_t>(row - 1)];
    // The first element of a link is the record number of its note. It is copied out before the
    // editor opens, as link is a reference into the list that refresh may change afterwards.
    const auto record = static_cast<std::uint32_t>(link.empty() ? 0 : link[0].asNumber());
    const std::uint32_t edited = EDITA1ALBARAN(&editor_, kind_, record, false, party());
    if (edited == 0) return;
    // When refresh reports false, the row is treated as gone from the list and the selection moves
    // to the note that took its place.
    ESCRIBELV(notes_.refresh(row, edited) ? row : rowAfterRemoval(row));
}

void VEFACTURACION::MENOS() {
    const int row = selected();
    // The row is tested first, so notes_.MENOS is not called without a selection. When it returns
    // false the list is not rewritten and the selection stays.
    if (row < 1 || !notes_.MENOS(row)) return;
    ESCRIBELV(rowAfterRemoval(row));
}

void VEFACTURACION::ARRIBA() {
    const int row = selected();
    if (row < 1) return;
    // ARRIBA returns the row to select afterwards, so the button can be pressed again without
    // choosing the note anew. ABAJO works the same way.
    ESCRIBELV(notes_.ARRIBA(row));
}

void VEFACTURACION::ABAJO() {
    const int row = selected();
    if (row < 1) return;
    ESCRIBELV(notes_.ABAJO(row));
}

void VEFACTURACION::ORDENARFECHAMAS() {
    notes_.sortByDate(true);
    ESCRIBELV(1);
}

void VEFACTURACION::ORDENARFECHAMENOS() {
    notes_.sortByDate(false);
    ESCRIBELV(1);
}

void VEFACTURACION::ORDENARLIBRE() {
    if (notes_.AALBARANES().size() < 2) return;
    ui::VORDENAR dialog(this);
    dialog.setWindowTitle(toQString(TRADUCE_("Reordenación de albaranes")));
    dialog.SETUP(102, std::nullopt, std::nullopt, "Ordenar");
    // These columns must follow the order of the headings in ESCRIBELV, because both lists are
    // filled from notes_.rows().
    dialog.CABECERAS({{TRADUCE_("Fecha"), 8},
                      {TRADUCE_("Número"), 10},
                      {TRADUCE_("Importe"), 10, true},
                      {TRADUCE_("Apuntes"), 6, true},
                      {TRADUCE_("Global"), 5},
                      {TRADUCE_("Rep."), 4},
                      {TRADUCE_("Observaciones"), 26}});
    for (const std::vector<std::string>& row : notes_.rows()) dialog.NUEVOREGISTRO(row);
    dialog.SHOW();
    // The dialog leaves the new order in the global GR_DATOS as a list of numbers. Without data
    // there the links keep their order, and the global is cleared below in either case so that the
    // next window does not find this result.
    if (core::GR_CONDATOS() && core::GR_DATOS.asArray()) {
        std::vector<long> order;
        for (const runtime::Value& v : *core::GR_DATOS.asArray())
            order.push_back(static_cast<long>(v.asNumber()));
        notes_.reorder(order);
    }
    core::GR_LIMPIA();
    ESCRIBELV(1);
}

void VEFACTURACION::CAMBIARFACTURA() {
    invoicing::InvoiceEditorBase& rules = editor_.invoice();
    invoicing::InvoiceDataPage& page = editor_.page();
    const double invoiceTotal = runtime::val(page.ODCTOTAL->TEXTVALUE());
    // The amount to declare moves by the same difference as the total, which keeps an adjustment
    // made to it. With a total of 1000, 980 to declare and notes worth 1100, it becomes 980 + 1100
    // - 1000 = 1080. The old total has to be read before setTotalText replaces it, or the
    // difference would be lost.
    rules.TOTDECLARAR =
        runtime::roundHalfAway(rules.TOTDECLARAR + totals_.finalTotal - invoiceTotal, 2);
    editor_.setTotalText(common::TNUMERO(totals_.finalTotal));
    // The new total is already in its field when these two steps are handed over, as both work
    // from the total.
    notes_.CAMBIARFACTURA([&page] { page.IVAPONSEGUNTOTAL(); },
                          [&page] { page.VTOPONSEGUNTOTAL(); });
    // Compares again with the total just written, so the warning and its button go away once the
    // two agree.
    CALCULATOTALES();
    page.PONTOTALDECL();
}

void VEFACTURACION::COPIAOBSERVACIONES() {
    const int row = selected();
    if (row < 1) return;
    const runtime::Array& link = notes_.AALBARANES()[static_cast<std::size_t>(row - 1)];
    // Positions count from 1 while the array counts from 0. A link too short to hold the
    // observations, or with something other than text there, is treated as having none, and no
    // menu opens.
    const auto at = static_cast<std::size_t>(notes_.notes().positions().NOTAS - 1);
    const std::string observations =
        at < link.size() && link[at].isString() ? link[at].asString() : "";
    if (runtime::alltrim(observations).empty()) return;
    invoicing::InvoiceDataPage& page = editor_.page();
    const std::string current = page.NOTAS();
    const bool empty = runtime::alltrim(current).empty();
    const std::vector<std::string> items =
        empty ? std::vector<std::string>{TRADUCE_("Copiar")}
              : std::vector<std::string>{TRADUCE_("Sustituir"), TRADUCE_("Añadir al final")};
    // The menu answers with the number of the entry from 1, and 0 when nothing is chosen. If the
    // invoice has no notes yet, the one entry is number 1, so the text is simply set; with notes
    // present, 1 replaces them and 2 adds the observations on a new line after them.
    const long chosen = platform::ui().popupList(items, 0);
    if (chosen == 0) return;
    page.setNotes(chosen == 1 ? observations : current + "\r\n" + observations);
}

// Runs a print command: 200 prints with the default format, 201 opens the menu, and 202 to 1200
// run a menu entry directly. The job is named after the side and the invoice number, so issued
// invoice 125 gives "EMI_125". FMINICIO comes before either kind of print, so that protocol_
// starts anew for each job.
void VEFACTURACION::FMTOOLS(int command) {
    const std::string name = (kind_ == "E" ? "EMI_" : "REC_") +
                             std::string(runtime::alltrim(editor_.page().ODCCNUMERO->TEXTVALUE()));
    std::optional<MailData> mail;
    if (kind_ == "E")
        mail.emplace(parties::MAILCLIENTE(party()), "EMI", editor_.page().ODCCNUMERO->TEXTVALUE(),
                     editor_.page().ODCFECHA->TEXTVALUE());
    if (command == 200) {
        protocol_.FMINICIO();
        formats_->PORDEFECTOIMPRIME(name);
    } else if (command == 201) {
        // The chosen entry comes back here, so a print from the menu gets
        // the invoice's totals and title like any other.
        formats_->chooseFromMenu(true, [this](int chosen) { FMTOOLS(chosen); });
        // Leaves without the recalculation below, because the entry chosen from the menu enters
        // this method again and reaches it then.
        return;
    } else if (command >= 202 && command <= 1200) {
        protocol_.FMINICIO();
        formats_->MENUEJECUTA(command, name);
    }
    CALCULATOTALES();
}

}  // namespace vyr::commerce
