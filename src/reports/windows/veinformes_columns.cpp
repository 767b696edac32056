/*
 * Keeps the list of amount columns in step with ACOL. Each button handler takes the selected row,
 * counted from 1, changes ACOL or lets the column editor do so, and then calls ESCRIBELV to redraw
 * the list and choose the row to select. ACOL is the real data and the list only its picture;
 * nothing reaches the table until header() is saved.
 */
#include <QTreeWidget>
#include <utility>

#include "core/mensaje.h"
#include "core/traduce.h"
#include "platform/system_text.h"
#include "reports/report_column_list.h"
#include "reports/windows/line_inputs.h"
#include "reports/windows/veinformes.h"
#include "reports/windows/veunacolumna.h"
#include "ui/windows/jlistview.h"

namespace vyr::reports {

namespace {

using core::TRADUCE_;

// Columns of the list, in characters; never narrower than their caption.
ui::ListViewHeader listHeader(const QTreeWidget& tree, std::string caption, int characters,
                              int alignment) {
    // Ten characters of 7 pixels make 70, but a caption of 84 pixels wins, and with the margin of
    // 12 the column gets 96.
    const QFontMetrics metrics = tree.fontMetrics();
    const int text = metrics.horizontalAdvance(platform::toQString(caption));
    const int width = std::max(characters * metrics.averageCharWidth(), text);
    return ui::ListViewHeader(std::move(caption), width + 12, alignment);
}

}  // namespace

// A negative answer from the list becomes 0 before the cast, which would otherwise turn it into a
// huge row number.
std::size_t VEINFORMES::selected() const {
    return static_cast<std::size_t>(std::max(0, list_->UNSELECCIONADO()));
}

void VEINFORMES::ESCRIBELV(std::size_t selectedRow) {
    const QTreeWidget& tree = *list_->control();
    list_->CABECERAS(
        {listHeader(tree, TRADUCE_("Col"), 3, 1), listHeader(tree, TRADUCE_("Cabecera"), 10, 0),
         listHeader(tree, "A", 3, 1), listHeader(tree, TRADUCE_("Decim."), 6, 2),
         listHeader(tree, TRADUCE_("Alineación"), 8, 2), listHeader(tree, TRADUCE_("Apert"), 5, 2),
         listHeader(tree, TRADUCE_("Regul."), 5, 2), listHeader(tree, TRADUCE_("Cierre"), 5, 2),
         listHeader(tree, TRADUCE_("Resto"), 5, 2),
         listHeader(tree, TRADUCE_("Lista cuentas"), 9, 2), listHeader(tree, TRADUCE_("SG"), 3, 2),
         listHeader(tree, TRADUCE_("Contenido"), 45, 0)});
    for (std::size_t i = 0; i < ACOL.size(); ++i) {
        runtime::Array cells;
        for (const std::string& cell : columnListCells(ACOL[i], i + 1, ATIPOLC))
            cells.push_back(runtime::Value(cell));
        list_->NUEVOREGISTRO(cells, i + 1 == selectedRow);
    }
}

// Column 0 asks for a new column. The editor receives this window and works on its public members,
// so callers redraw afterwards.
void VEINFORMES::openColumnEditor(std::size_t column, const std::string& caption) {
    VEUNACOLUMNA editor(*this);
    editor.SETUP(152, std::nullopt, std::nullopt, "ContaInformesColumna");
    editor.setWindowTitle(platform::toQString(caption));
    editor.ARRAY2VARIABLES_(column);
    editor.SHOW();
}

void VEINFORMES::MAS() {
    openColumnEditor(0, core::_1(TRADUCE_("Nueva columna %1"), std::to_string(NCOL() + 1)));
    // Selects the last row: the new column, or the former last one if none was added.
    ESCRIBELV(NCOL());
}

void VEINFORMES::CAMBIAR() {
    const std::size_t at = selected();
    if (at == 0) return;
    openColumnEditor(at, core::_1(TRADUCE_("Modificación de la columna %1"), std::to_string(at)));
    ESCRIBELV(at);
}

void VEINFORMES::MENOS() {
    const std::size_t at = selected();
    if (at == 0 || at > ACOL.size()) return;
    ACOL.erase(ACOL.begin() + static_cast<std::ptrdiff_t>(at - 1));
    // The same number now points to the following column: deleting 2 of 4 selects the old 3. After
    // deleting the last one no row is selected.
    ESCRIBELV(at);
}

namespace {

// Exchanges fields 1 to 14 of two rows; a 15th field stays in its row.
void swapColumns(ColumnRow& a, ColumnRow& b) {
    // Short rows are first lengthened to 14 fields, or swap_ranges would run past their end.
    a.resize(std::max<std::size_t>(a.size(), 14));
    b.resize(std::max<std::size_t>(b.size(), 14));
    std::swap_ranges(a.begin(), a.begin() + 14, b.begin());
}

}  // namespace

// With row 3 selected, ACOL[2] and ACOL[1] are exchanged and row 2 is selected, so the selection
// follows the moved column and the button can be pressed again.
void VEINFORMES::ARRIBA() {
    const std::size_t at = selected();
    if (at <= 1 || at > ACOL.size()) return;
    swapColumns(ACOL[at - 1], ACOL[at - 2]);
    ESCRIBELV(at - 1);
}

void VEINFORMES::ABAJO() {
    const std::size_t at = selected();
    // The last row has no neighbour below, so it stays put.
    if (at == 0 || at >= ACOL.size()) return;
    swapColumns(ACOL[at - 1], ACOL[at]);
    ESCRIBELV(at + 1);
}

void VEINFORMES::DIVIDIR() {
    LineInput input;
    input.caption = TRADUCE_("Divide el año en periodos de");
    input.prompt = TRADUCE_("Mes(es) en cada periodo :");
    input.type = 'N';
    input.length = 2;
    input.picture = "99";
    input.initial = runtime::Value(1.0);
    const LineAnswer answer = askLineInput(this, input);
    if (!answer.accepted) return;
    const int m = static_cast<int>(answer.number);
    if (!validSplit(m)) {
        core::MUESTRAERROR(
            TRADUCE_("El número de meses por periodo puede ser : 1, 2, 3, 4, 6 o 12"));
        return;
    }
    // Taken before appending: with 2 columns present it is 3, the first generated one. Existing
    // columns are kept.
    const std::size_t first = ACOL.size() + 1;
    for (ColumnRow& row : splitYearColumns(m)) ACOL.push_back(std::move(row));
    ESCRIBELV(first);
}

}  // namespace vyr::reports
