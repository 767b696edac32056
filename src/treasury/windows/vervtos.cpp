/*
 * Shows the due dates of a document on a page of its editor and passes the user's changes to the
 * set that the host lends. Everything about the document is reached through the four callbacks of
 * DueDateHost, asked again at each use, so the page keeps no amounts, dates or rows of its own. A
 * click goes through button(), which runs the work on the set, redraws the list if the set changed
 * and checks the sums again. Rows are counted from 1 throughout, and 0 means that no row is
 * selected.
 */
#include "treasury/windows/vervtos.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

#include "accounting/due_date_set.h"
#include "common/windows/bitmap_resources.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "parties/windows/control_helpers.h"
#include "platform/system_text.h"
#include "platform/windows/page_templates.h"
#include "treasury/due_date_list.h"
#include "ui/windows/jlistview.h"

namespace vyr::treasury {

using platform::ControlKind;
namespace ControlStyle = platform::ControlStyle;
using platform::DialogControl;
using platform::DialogTemplate;

// Static because the constructor passes its result to the base class, before any member of the
// page exists. The constructor finds the controls again by these names and numbers, so a change
// here must be repeated there.
DialogTemplate VERVTOS::layout() {
    DialogControl warning{105,
                          ControlKind::StaticText,
                          "NOCOINCIDENVTOS",
                          445,
                          23,
                          56,
                          39,
                          "La suma de vtos. no coincide con el total fact.",
                          ControlStyle::Centered | ControlStyle::Border,
                          platform::ControlFont{"MS Sans Serif", 8, true}};
    // Red on yellow, as the other due-date warnings.
    warning.textColor = 0xFF0000;
    // Both colours must be set before the list of controls below, which takes a copy of `warning`.
    warning.backgroundColor = 0xFFFF00;
    DialogTemplate t = platform::pageTemplate("vERVtos", 505, 249);
    t.font = {"MS Shell Dlg", 8};
    t.controls = {
        {100, ControlKind::Button, "VTOMODIFICAR", 37, 64, 13, 12},
        {101, ControlKind::Button, "VTOMENOS", 37, 43, 13, 13},
        {102, ControlKind::Button, "VTOPONSEGUNTOTAL", 14, 23, 13, 12},
        {103, ControlKind::Button, "VTOMAS", 37, 23, 13, 12},
        {104, ControlKind::ListView, "LVVTOS", 56, 9, 385, 231},
        warning,
        {106, ControlKind::Button, "VTODIVIDIR", 14, 43, 13, 13},
    };
    return t;
}

VERVTOS::VERVTOS(QWidget* owner, DueDateHost host)
    : platform::TemplateDialog(layout(), owner), host_(std::move(host)) {
    setObjectName(QStringLiteral("VERVTOS"));
    ODCNOCOINCIDENVTOS = control<QLabel>("NOCOINCIDENVTOS");
    dues_ = control<QTreeWidget>("LVVTOS");
    ODCLVVTOS = new ui::JLISTVIEW(dues_);
    dues_->setSelectionMode(QAbstractItemView::SingleSelection);
    const std::pair<const char*, QIcon> pictures[] = {
        {"VTOMODIFICAR", QIcon(common::BMPCAMBIAR{})},
        {"VTOMENOS", QIcon(common::BMPMENOS{})},
        {"VTOPONSEGUNTOTAL", QIcon(common::BMPCALCULADORA{})},
        {"VTOMAS", QIcon(common::BMPMAS{})},
        {"VTODIVIDIR", QIcon(common::BMPD{})},
    };
    for (const auto& [name, icon] : pictures) control<QPushButton>(name)->setIcon(icon);
    // The tooltips go by number: 102 is VTOPONSEGUNTOTAL and 106 is VTODIVIDIR.
    control(102)->setToolTip(platform::toQString(
        core::TRADUCE_("Recalcula los vencimientos seg\xFAn el total de factura")));
    control(106)->setToolTip(platform::toQString(core::TRADUCE_("Divide un vencimiento")));
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"VTOMAS", [this] { VTOMAS(); }},
        {"VTOMENOS", [this] { VTOMENOS(); }},
        {"VTOMODIFICAR", [this] { VTOMODIFICAR(); }},
        {"VTODIVIDIR", [this] { VTODIVIDIR(); }},
        {"VTOPONSEGUNTOTAL", [this] { VTOPONSEGUNTOTAL(); }},
    };
    for (const auto& [name, run] : buttons) parties::onClick(*this, name, run);
    QObject::connect(dues_, &QTreeWidget::itemDoubleClicked, this, [this] { VTOMODIFICAR(); });
    core::W_(this);
}

VERVTOS::~VERVTOS() = default;

// The constructor neither fills the list nor checks the sums, so rows and warning mean nothing
// until this has run.
void VERVTOS::SETUP() {
    draw(1);
    MIRAVENCIMIENTOS();
}

void drawDueDateList(ui::JLISTVIEW& list, const accounting::CLVTOS& set, int selected) {
    const int character = list.control()->fontMetrics().averageCharWidth();
    std::vector<ui::ListViewHeader> headers;
    for (const DueDateListColumn& c : dueDateListColumns())
        headers.emplace_back(c.title, (c.width + 2) * character, c.alignment);
    list.CABECERAS(headers);
    const auto rows = dueDateListRows(set);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        runtime::Array cells;
        for (const std::string& cell : rows[i]) cells.emplace_back(cell);
        // `i` counts from 0 and `selected` from 1, so with `selected` 2 the row at index 1 is the
        // one marked. With 0 no row matches, and the selection below is skipped too.
        list.NUEVOREGISTRO(cells, static_cast<int>(i) + 1 == selected);
    }
    if (selected > 0) list.SELECCIONA(selected);
}

void VERVTOS::draw(int selected) { drawDueDateList(*ODCLVVTOS, host_.dueDates(), selected); }

// Called by code rather than by a button, so it needs no selected row and redraws without asking
// whether the set changed.
void VERVTOS::EDICIONAGREGAR(double amount, runtime::Date date, std::string_view account) {
    host_.dueDates().EDICIONAGREGAR(amount, date, account);
    draw(1);
    MIRAVENCIMIENTOS();
}

// The host answers true when the sums agree, hence the negation.
void VERVTOS::MIRAVENCIMIENTOS() { ODCNOCOINCIDENVTOS->setVisible(!host_.MIRAVENCIMIENTOS()); }

void VERVTOS::button(const std::function<bool(int selected)>& work,
                     const std::function<int(int selected)>& select) {
    // The row is read before the work starts, since the work may change the rows it refers to.
    const int selected = ODCLVVTOS->UNSELECCIONADO();
    setEnabled(false);
    const bool changed = work(selected);
    setEnabled(true);
    // `select` runs after the work, so it sees the new number of due dates. When nothing changed,
    // the list and its selection stay as they are, but the warning is still checked.
    if (changed) draw(select(selected));
    MIRAVENCIMIENTOS();
}

void VERVTOS::VTOMAS() {
    accounting::CLVTOS& set = host_.dueDates();
    // The page proposes as a collection, the kind being in the amount's sign.
    button([&](int) { return set.EDICIONMAS(this, true, host_.target(), host_.documentDate()); },
           [&](int) { return set.NUMVENCIMIENTOS(); });
}

void VERVTOS::VTOMENOS() {
    accounting::CLVTOS& set = host_.dueDates();
    // The selection stays at the same position, or moves to the new last row. Removing row 3 of 3
    // gives min(3, 2) = 2; removing the only row gives min(1, 0) = 0, so nothing is selected.
    button([&](int row) { return row > 0 && set.EDICIONMENOS(row); },
           [&](int row) { return std::min(row, set.NUMVENCIMIENTOS()); });
}

void VERVTOS::VTOMODIFICAR() {
    accounting::CLVTOS& set = host_.dueDates();
    button(
        [&](int row) {
            // Without a selected row the editor is not opened. A double click in the list comes
            // here as well.
            return row > 0 && set.EDICIONMODIFICAR(this, row, true, host_.documentDate());
        },
        [](int row) { return row; });
}

void VERVTOS::VTODIVIDIR() {
    accounting::CLVTOS& set = host_.dueDates();
    button([&](int row) { return set.EDICIONDIVIDIR(row); }, [](int row) { return row; });
}

void VERVTOS::VTOPONSEGUNTOTAL() {
    accounting::CLVTOS& set = host_.dueDates();
    // The target is asked at the moment of the click, so it follows a total changed since the page
    // was drawn. It needs no selected row; with 0 the list is redrawn without a selection.
    button([&](int) { return set.EDICIONAJUSTAR(host_.target()); }, [](int row) { return row; });
}

}  // namespace vyr::treasury
