/*
 * Lets the user rearrange rows, by moving the selected one with four buttons or by sorting on a
 * column. order_ holds the rows and their order; the list view only mirrors it, and fill rebuilds
 * the view after a move or a sort. The caller gives the headings with CABECERAS and the rows with
 * NUEVOREGISTRO. Accepting leaves the new order in core::GR_DATOS, where acceptedOrder picks it
 * up.
 */
#include "ui/windows/vordenar.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QTreeWidget>

#include "common/windows/bitmap_resources.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/valtlista.h"

namespace vyr::ui {

using platform::ControlKind;
using runtime::Array;
using runtime::Value;

namespace {

platform::DialogTemplate orderTable() {
    platform::DialogTemplate t;
    t.name = "vOrdenar";
    t.width = 373;
    t.height = 287;
    t.font = {"MS Shell Dlg", 8};
    t.backgroundColor = 0x0080C0;
    t.controls = {
        {100, ControlKind::ListView, "LV", 6, 6, 300, 275},
        {101, ControlKind::Button, "PRIMERO", 312, 6, 55, 16, core::TRADUCE_("Primero")},
        {102, ControlKind::Button, "ANTERIOR", 312, 26, 55, 16, core::TRADUCE_("Anterior")},
        {103, ControlKind::Button, "SIGUIENTE", 312, 46, 55, 16, core::TRADUCE_("Siguiente")},
        {104, ControlKind::Button, "ULTIMO", 312, 66, 55, 16, core::TRADUCE_("Ultimo")},
        {105, ControlKind::Button, "COLUMNA", 312, 96, 55, 16, core::TRADUCE_("columna")},
    };
    return t;
}

}  // namespace

VORDENAR::VORDENAR(QWidget* owner) : JDDW(owner, orderTable()) {
    auto* tree = control<QTreeWidget>(100);
    list_ = std::make_unique<JLISTVIEW>(tree);
    // After the list view's own set-up, which allows several rows: one row
    // moves at a time.
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // The row number in the list is used directly as the position in order_, so the view must
    // never sort by itself.
    tree->setSortingEnabled(false);
    const std::pair<const char*, const char*> images[] = {{"PRIMERO", "BMPArribaInicio"},
                                                          {"ANTERIOR", "BMPArriba"},
                                                          {"SIGUIENTE", "BMPAbajo"},
                                                          {"ULTIMO", "BMPAbajoFinal"},
                                                          {"COLUMNA", "BMPGiro"}};
    for (const auto& [name, image] : images)
        if (auto* button = control<QPushButton>(name))
            button->setIcon(QIcon(common::loadBitmapResource(image)));
    const std::pair<const char*, void (VORDENAR::*)()> actions[] = {
        {"PRIMERO", &VORDENAR::PRIMERO},
        {"ANTERIOR", &VORDENAR::ANTERIOR},
        {"SIGUIENTE", &VORDENAR::SIGUIENTE},
        {"ULTIMO", &VORDENAR::ULTIMO},
        {"COLUMNA", &VORDENAR::COLUMNA}};
    for (const auto& [name, action] : actions)
        if (auto* button = control<QPushButton>(name))
            QObject::connect(button, &QPushButton::clicked, this,
                             [this, action = action] { (this->*action)(); });
    POSTINIT();
}

VORDENAR::~VORDENAR() = default;

void VORDENAR::POSTINIT() {
    // Empties the shared answer, so that acceptedOrder cannot take one left by an earlier dialog
    // for this one's.
    core::GR_LIMPIA();
    order_ = RowOrder();
}

void VORDENAR::CABECERAS(const std::vector<Header>& headers) {
    headers_ = headers;
    std::vector<RowOrder::Column> columns;
    for (const Header& h : headers) columns.push_back({h.caption, h.width, h.numeric});
    order_.setColumns(columns);
    fill(0);
}

void VORDENAR::NUEVOREGISTRO(const std::vector<std::string>& row) {
    // The row is added to order_ first, so a size of 1 below means that this is the first row; it
    // starts out selected.
    order_.add(row);
    Array values(row.begin(), row.end());
    list_->NUEVOREGISTRO(values, order_.size() == 1 ? std::optional<bool>(true) : std::nullopt);
}

// The list view shows the rows in the current order; `selected` is the
// position to select (0 none).
void VORDENAR::fill(int selected) {
    // Widths are characters of the dialog's font; the list view takes pixels.
    const int character = QFontMetrics(list_->control()->font()).averageCharWidth();
    // Rebuilds headings and rows together. Nothing else here empties the list, so this counts on
    // list_->CABECERAS to drop the old rows. A heading of width 10 with an average character of 6
    // pixels gets 10 * 6 + 8 = 68 pixels.
    std::vector<ListViewHeader> headers;
    // A column of amounts is right-aligned, heading and cells.
    for (const Header& h : headers_)
        headers.emplace_back(h.caption, h.width * character + 8,
                             h.numeric ? std::optional<int>(1) : std::nullopt);
    list_->CABECERAS(headers);
    for (int n = 1; n <= order_.size(); ++n) {
        const auto& row = order_.rowAt(n);
        list_->NUEVOREGISTRO(Array(row.begin(), row.end()),
                             n == selected ? std::optional<bool>(true) : std::nullopt);
    }
    if (selected > 0) list_->SELECCIONA(selected);
}

// Applies one RowOrder move to the selected row and redraws with `target` selected, so that
// repeated clicks carry the same row along; a target of 0 keeps the position n. Positions count
// from 1, and n = 0 means that no row is selected. When the move answers false the list is not
// rebuilt.
template <class Move>
void VORDENAR::moveSelected(Move move, int target) {
    list_->control()->setFocus();
    const int n = list_->UNSELECCIONADO();
    if (n == 0 || !(order_.*move)(n)) return;
    fill(target == 0 ? n : target);
}

void VORDENAR::PRIMERO() { moveSelected(&RowOrder::toFirst, 1); }

void VORDENAR::ANTERIOR() {
    const int n = list_->UNSELECCIONADO();
    // The target is worked out before the move. Row 3 ends at 2; for row 1 the result is held at
    // 1, because 0 has its own meaning in moveSelected.
    moveSelected(&RowOrder::up, std::max(n - 1, 1));
}

void VORDENAR::SIGUIENTE() {
    const int n = list_->UNSELECCIONADO();
    // For the last row n + 1 lies past the end, so this depends on RowOrder::down answering false
    // there.
    moveSelected(&RowOrder::down, n + 1);
}

void VORDENAR::ULTIMO() { moveSelected(&RowOrder::toLast, order_.size()); }

void VORDENAR::COLUMNA() {
    std::vector<std::string> captions;
    for (const Header& h : headers_) captions.push_back(h.caption);
    const long c = ALTLISTASIMPLE(this, captions, 0);
    // Columns are numbered from 1 in the order of headers_; anything lower means that none was
    // chosen, and the order stays as it is.
    if (c < 1) return;
    order_.sortBy(int(c));
    // After a sort no row is selected, so the move buttons do nothing until the user picks one.
    fill(0);
}

bool VORDENAR::GRABADATOS_() {
    // Without a changed order GR_DATOS stays clear and the dialog is accepted all the same;
    // acceptedOrder then answers nothing, just as after a cancel.
    if (const auto changed = order_.changedOrder())
        core::GR_DATOS = Value(std::make_shared<Array>(changed->begin(), changed->end()));
    return true;
}

std::optional<std::vector<int>> acceptedOrder() {
    std::optional<std::vector<int>> order;
    if (core::GR_CONDATOS()) {
        order.emplace();
        for (const runtime::Value& position : *core::GR_DATOS.asArray())
            order->push_back(static_cast<int>(position.asNumber()));
    }
    // Cleared only after the positions are copied, and also when there were none, so a second call
    // answers nothing.
    core::GR_LIMPIA();
    return order;
}

}  // namespace vyr::ui
