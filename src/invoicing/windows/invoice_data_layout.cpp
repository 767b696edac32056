/*
 * Holds the tables that describe the invoice data page for both books: frame, controls, texts,
 * tooltips and masked fields. The page takes its template from the first three, before any widget
 * exists; the fields and tooltips are applied later to the built page. Rows are tied together by
 * control name, so a renamed control must be renamed in each table that mentions it. The controls
 * of each book keep the order of their rows, while the masked fields carry their own tab numbers.
 */
#include "invoicing/windows/invoice_data_layout.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "data/field_formats.h"
#include "invoicing/windows/invoice_data_page.h"
#include "parties/windows/control_helpers.h"
#include "ui/windows/keldorsle.h"

namespace vyr::invoicing {

// Both frames are built once and last until the program ends, so a caller may keep the reference.
const DataPageFrame& dataPageFrame(InvoiceBook book) {
    // The issued page is wider than the received one: the register's frame
    // takes its whole title "Libro de registro de facturas expedidas".
    static const DataPageFrame issued{"TE_Datos", "TE_DATOS", 517, 270, QRect(314, 168, 172, 60)};
    // The notes box has to fit inside the INFO group and beside its buttons: here it ends at x 16
    // + 436 = 452, just before NOTASMENOS at 454, and at y 227 + 51 = 278 on a page 280 high.
    static const DataPageFrame received{"TR_Datos", "TR_DATOS", 505, 280, QRect(16, 227, 436, 51)};
    return book == InvoiceBook::Issued ? issued : received;
}

// Each row gives kind, name, issued place, received place, then style and font where they differ
// from the defaults. A place reads id, x, y, width, height and, if the book renames the control,
// its name; {} leaves id 0, which keeps the control out of that book's page. ODCMARCA and
// NOCOINCIDENVTOS have two rows with one empty place each, because their turn in the order
// differs: ODCMARCA comes last in the issued page but sixth in this table for the received one.
std::span<const BookControl> dataPageControls() {
    using enum platform::ControlKind;
    namespace ControlStyle = platform::ControlStyle;
    // The font is copied into the rows that use it, so this local need not outlive the call.
    const platform::ControlFont bold8{"MS Sans Serif", 8, true};
    // Static, because the span returned below merely points at the rows. An id has a meaning
    // within one book alone: 103 is DECLTERC in the issued page and ODCMARCA in the received one,
    // so code should look controls up by name.
    static const BookControl controls[] = {
        {StaticText, "FIXEDTEXT2", {133, 4, 8, 40, 10}, {124, 4, 16, 100, 10}, ControlStyle::Right},
        {Button, "CAMBIARNUMERACION", {138, 132, 5, 16, 14}, {100, 110, 14, 14, 13}},
        {StaticText, "PLANTILLA", {137, 244, 8, 38, 10}, {144, 129, 4, 95, 10}},
        {Button, "ELEGIRPLANTILLA", {136, 284, 5, 14, 14}, {102, 230, 14, 13, 13}},
        {ComboBox, "ODCMARCA", {}, {103, 251, 14, 73, 70}},
        // The accounting date.
        {StaticText, "FT3", {115, 150, 8, 30, 10}, {139, 380, 34, 72, 10}, ControlStyle::Right},
        {StaticText,
         "FIXEDTEXT6",
         {117, 4, 26, 40, 10},
         {126, 4, 53, 100, 10},
         ControlStyle::Right},
        {StaticText, "CLIENTE", {118, 48, 26, 220, 10}, {149, 129, 51, 243, 12, "PROVEEDOR"}},
        {Button,
         "BUSCARCLIENTE",
         {110, 270, 23, 16, 14},
         {110, 110, 51, 14, 12, "BUSCARPROVEEDOR"}},
        {StaticText,
         "FIXEDTEXT4",
         {116, 0, 44, 46, 10},
         {125, 4, 35, 100, 10},
         ControlStyle::Right},
        {StaticText, "OPERACION", {107, 48, 44, 176, 10}, {107, 129, 33, 195, 12}},
        {Button, "BUSCAROPERACION", {109, 226, 41, 16, 14}, {106, 110, 33, 14, 12}},
        {Button, "TIPOCUENTA", {134, 246, 41, 44, 14}, {108, 326, 33, 46, 12}},
        {GroupBox, "GIVA2", {147, 300, 0, 76, 30}, {150, 4, 68, 72, 28}},
        {GroupBox, "GPROV", {}, {141, 80, 68, 234, 28}},
        {StaticText, "FT129", {}, {129, 86, 80, 42, 10}, ControlStyle::Right},
        {StaticText, "FT130", {}, {130, 182, 80, 44, 10}, ControlStyle::Right},
        {GroupBox, "GIVA1", {143, 380, 0, 133, 60}, {148, 330, 2, 172, 28}},
        {StaticText, "FT4", {135, 384, 22, 26, 10}, {}},
        {StaticText, "FIXEDTEXT17", {144, 384, 40, 26, 10}, {}},
        {StaticText, "FT123", {}, {123, 340, 17, 28, 10}, ControlStyle::Right},
        {StaticText, "FT147", {}, {147, 420, 17, 18, 10}, ControlStyle::Right},
        {GroupBox, "GROUPBOX4", {145, 300, 32, 76, 28}, {152, 316, 68, 62, 28}},
        {CheckBox, "CCAJA", {146, 304, 44, 70, 12}, {151, 339, 78, 14, 11}},
        {GroupBox, "GIVA", {119, 4, 62, 509, 92}, {127, 4, 98, 498, 54}},
        {ListView, "LVIVA", {121, 10, 74, 386, 74}, {117, 10, 108, 445, 40}},
        {Button, "IVAMAS", {122, 426, 74, 24, 16}, {131, 466, 108, 14, 12}},
        {Button, "IVACAMBIAR", {124, 454, 74, 24, 16}, {133, 466, 134, 14, 13}},
        {Button, "IVAMENOS", {123, 482, 74, 24, 16}, {132, 466, 121, 14, 12}},
        {Button, "IVAREDONDEOMAS", {125, 426, 94, 24, 16}, {134, 483, 108, 13, 12}},
        {Button, "IVAREDONDEOMENOS", {126, 454, 94, 24, 16}, {135, 483, 121, 13, 12}},
        {Button, "IVAPONSEGUNTOTAL", {127, 482, 94, 24, 16}, {136, 483, 134, 13, 13}},
        {GroupBox, "GROUPBOX3", {140, 400, 110, 110, 42}, {145, 380, 48, 122, 48}},
        {ComboBox, "DECLTERC", {103, 403, 120, 86, 70}, {111, 383, 60, 115, 71}},
        {Button, "TOTALDECL", {139, 403, 136, 104, 14}, {115, 384, 81, 99, 12}},
        {Button, "TOTALDECLTOTAL", {142, 491, 120, 16, 13}, {116, 485, 81, 16, 12}},
        {GroupBox, "VTOS", {120, 4, 156, 300, 76}, {128, 4, 154, 498, 62}},
        {StaticText,
         "NOCOINCIDENVTOS",
         {},
         {142, 10, 169, 56, 39},
         ControlStyle::Centered | ControlStyle::Border,
         bold8},
        {ListView, "LVVTOS", {114, 10, 168, 242, 44}, {118, 67, 163, 394, 49}},
        {Button, "VTODIVIDIR", {141, 256, 168, 14, 14}, {146, 482, 184, 14, 12}},
        {Button, "VTOMAS", {111, 274, 168, 24, 14}, {120, 466, 169, 14, 12}},
        {Button, "VTOMODIFICAR", {112, 274, 184, 24, 14}, {121, 466, 198, 14, 12}},
        {Button, "VTOMENOS", {113, 274, 200, 24, 14}, {122, 466, 184, 14, 12}},
        {Button, "VTOPONSEGUNTOTAL", {131, 274, 216, 24, 14}, {143, 482, 198, 14, 12}},
        {StaticText, "NOCOINCIDENVTOS", {132, 10, 216, 260, 12}, {}, ControlStyle::Centered, bold8},
        {GroupBox, "INFO", {128, 308, 156, 205, 76}, {137, 4, 218, 498, 62}},
        {Button, "NOTASMENOS", {129, 490, 212, 18, 16}, {138, 454, 227, 13, 13}},
        {Button,
         "REFERENCIAS",
         {130, 490, 190, 18, 14},
         {140, 472, 241, 23, 12},
         ControlStyle::None,
         bold8},
        {ComboBox, "ODCMARCA", {102, 4, 238, 90, 70}, {}},
    };
    return controls;
}

// A control without a row here, such as OPERACION or the picture buttons, starts with an empty
// text. A null marks a text the book does not have, mostly because its page lacks the control;
// CCAJA stands in both pages but has a caption in the issued one alone.
std::span<const BookText> dataPageTexts() {
    // The pointer is local but the literal it names is static, so the table may keep it.
    constexpr const char* kWarning = "La suma de vtos. no coincide con el total fact.";
    static const BookText texts[] = {
        {"FIXEDTEXT2", "N\xFAmero :", "N\xBA de orden de entrada :"},
        {"ELEGIRPLANTILLA", "P", "P"},
        {"FT3", "Fecha :", "Fecha contable :"},
        {"FIXEDTEXT6", "Cliente :", "Proveedor :"},
        {"FIXEDTEXT4", "Tipo factura :", "Tipo factura :"},
        {"TIPOCUENTA", "<= Cuenta", "<= Cuenta"},
        {"GIVA2", "Total", "Total "},
        {"GPROV", nullptr, "Datos en la factura del proveedor "},
        {"FT129", nullptr, "Fecha :"},
        {"FT130", nullptr, "N\xBA factura :"},
        {"GIVA1", "Libro de registro de facturas expedidas",
         "Libro de registro de facturas recibidas"},
        {"FT4", "Fecha  :", nullptr},
        {"FIXEDTEXT17", "N\xBA :", nullptr},
        {"FT123", nullptr, "Fecha :"},
        {"FT147", nullptr, "N\xBA :"},
        {"GROUPBOX4", "IVA-Criterio caja", "IVA-Criterio caja"},
        {"CCAJA", "Criterio de caja", nullptr},
        {"GIVA", "IVA", "IVA"},
        {"GROUPBOX3", "Declaraci\xF3n terceros", "Declaraci\xF3n terceros"},
        {"TOTALDECL", "Importe = Total", "Importe = Total"},
        {"TOTALDECLTOTAL", "=T", "=T"},
        {"VTOS", "Vencimientos", "Vencimientos"},
        {"NOCOINCIDENVTOS", kWarning, kWarning},
        {"INFO", "Observaciones", "Observaciones"},
        {"REFERENCIAS", "Ref", "Ref"},
    };
    return texts;
}

// The party button has two rows because its name differs by book: BUSCARCLIENTE has a tip for the
// issued page, BUSCARPROVEEDOR for the received one, and each leaves the other side null.
std::span<const BookText> dataPageTips() {
    // Words like "A\xF1" "adir" are split in two literals on purpose: a hex escape takes every hex
    // digit that follows, so in one piece the letters "ad" would be read as part of the character
    // code. Elsewhere the next letter, as the m in "n\xFAmero", is no hex digit and ends the
    // escape by itself.
    static const BookText tips[] = {
        {"CAMBIARNUMERACION", "Cambio del n\xFAmero de factura", "Cambio del n\xFAmero de factura"},
        {"ELEGIRPLANTILLA", "Elegir una plantilla", "Elegir una plantilla"},
        {"BUSCARCLIENTE", "Cambio del Cliente", nullptr},
        {"BUSCARPROVEEDOR", nullptr, "Cambio del proveedor asignado"},
        {"BUSCAROPERACION", "Cambio del tipo de factura", "Cambio del tipo de operaci\xF3n"},
        {"TIPOCUENTA", "Asignaci\xF3n directa a una cuenta del tipo de operaci\xF3n",
         "Asignaci\xF3n directa a una cuenta del tipo de operaci\xF3n"},
        {"IVAMAS",
         "A\xF1"
         "adir",
         "A\xF1"
         "adir"},
        {"IVAMENOS", "Elimina el seleccionado", "Borra el actual"},
        {"IVACAMBIAR", "Modifica el seleccionado", "Modifica el actual"},
        {"IVAREDONDEOMAS",
         "A\xF1"
         "ade una unidad al actual",
         "A\xF1"
         "ade una unidad"},
        {"IVAREDONDEOMENOS", "Reduce una unidad el importe actual", "Reduce una unidad"},
        {"IVAPONSEGUNTOTAL", "Recalcula en base al total de la factura",
         "Lo recalcula en base al importe de la factura"},
        {"TOTALDECLTOTAL", "Pone el total a declarar correspondiente a los datos de la factura",
         "Pone el total a declarar correspondiente a los datos de la factura"},
        {"VTOPONSEGUNTOTAL", "Recalcula los vencimientos seg\xFAn el total de factura",
         "Recalcula los vencimientos seg\xFAn el total de factura"},
        {"VTODIVIDIR", "Divide un vencimiento", "Divide un vencimiento"},
    };
    return tips;
}

namespace {

// Where one masked field stands in one book's page, its place in the
// fields' tab order and its height; no name: that book's page has no such
// field.
struct FieldAt {
    // A null name is what leaves the field out of a book, so {} is enough for an absent one.
    const char* name = nullptr;
    int x = 0, y = 0, width = 0;
    // Only the order of these numbers counts, but two fields of one book must not share one: the
    // sort that uses them does not keep equal entries in table order.
    int tab = 0;
    // Most fields take this default; the received page's CNUMERO and TOTAL ask for 13.
    int height = 12;
};

// One masked field of the page: the page's member that holds it (none for a
// field only one book's page has), its format and its place in each book.
struct BookField {
    // A pointer to member lets one loop fill the page's different field pointers. It is null for
    // PRFECHA and PRFACTURA, which are reached by name instead.
    ui::KELDORSLE* InvoiceDataPage::*member;
    dbf::FIELDSPEC spec;
    FieldAt issued;
    FieldAt received;
};

}  // namespace

// Filters the table by book, sorts what remains by tab number, then creates the fields one after
// the other. It must run before anything uses the page's field members or installs event filters
// on them.
void placeDataPageFields(InvoiceDataPage& page, InvoiceBook book) {
    using Page = InvoiceDataPage;
    // Built anew on each call, so the formats are those the data functions give at that moment.
    // ODCFECHA is named FECHA in the issued page and CONFECHA in the received one; code for both
    // books should go through the member, not the name.
    const BookField fields[] = {
        {&Page::ODCCNUMERO,
         data::C20M(),
         {"CNUMERO", 48, 6, 80, 1},
         {"CNUMERO", 129, 14, 95, 1, 13}},
        {&Page::ODCFECHA, data::D8(), {"FECHA", 184, 6, 56, 2}, {"CONFECHA", 455, 32, 47, 4}},
        {&Page::ODCTOTAL,
         data::FEIMPORTES(),
         {"TOTAL", 306, 12, 64, 3},
         {"TOTAL", 10, 78, 61, 5, 13}},
        {&Page::ODCREGFECHA,
         data::D8(),
         {"REGFECHA", 412, 20, 60, 4},
         {"REGFECHA", 371, 15, 47, 2}},
        {&Page::ODCREGISTRO,
         data::FE8N(),
         {"REGISTRO", 412, 38, 60, 5},
         {"REGISTRO", 440, 15, 50, 3}},
        {nullptr, data::D8(), {}, {"PRFECHA", 131, 79, 47, 6}},
        {nullptr, data::C20(), {}, {"PRFACTURA", 229, 78, 75, 7}},
    };
    // The pairs point into the local table above and are good for this call alone.
    std::vector<std::pair<const BookField*, const FieldAt*>> placed;
    for (const BookField& f : fields) {
        const FieldAt& at = book == InvoiceBook::Issued ? f.issued : f.received;
        // The issued page keeps five fields, the received one all seven.
        if (at.name) placed.emplace_back(&f, &at);
    }
    // For the received page this gives CNUMERO, REGFECHA, REGISTRO, CONFECHA, TOTAL, PRFECHA,
    // PRFACTURA, which is not the order of the rows.
    std::sort(placed.begin(), placed.end(),
              [](const auto& a, const auto& b) { return a.second->tab < b.second->tab; });
    QWidget* previous = nullptr;
    for (const auto& [f, at] : placed) {
        ui::KELDORSLE* made =
            parties::maskedField(page, at->name, at->x, at->y, at->width, f->spec, at->height);
        // A field without a member is still created and chained; it is just not stored.
        if (f->member) page.*(f->member) = made;
        // Tab order is set pair by pair, each field after the one made before it, which is why the
        // fields are made in sorted order. The first has no predecessor and is not linked.
        if (previous) QWidget::setTabOrder(previous, made);
        previous = made;
    }
}

}  // namespace vyr::invoicing
