#pragma once

#include <QObject>
#include <QPoint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/value.h"
#include "ui/list_view_rows.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace vyr::ui {

class ListViewGridDelegate;

// One header of CABECERAS: caption, width in pixels and, optionally, the
// alignment as list-view columns take it (0 left, 1 right, 2 centred).
struct ListViewHeader {
    ListViewHeader(std::string caption, int width, std::optional<int> alignment = std::nullopt)
        : caption(std::move(caption)), width(width), alignment(alignment) {}
    std::string caption;
    int width = 0;
    std::optional<int> alignment;
};

// The report-style list view: a list with columns over a QTreeWidget of a
// dialog (the dialog's "ListView" control, or any tree widget). It attaches
// itself to the control (it is a child of it and ends with it), turns the
// tree decoration off and fills it from arrays: CABECERAS sets the column
// headers once, NUEVOREGISTRO adds one row. Columns are named "C1", "C2"...
// by position and rows are counted from 1.
//
// Extended styles (SETEXTENDEDSTYLE bits, as the list-view control numbers
// them): 1 grid lines, 4 check boxes, 32 full-row selection. A marked row is
// one whose check box is ticked; rows added while check boxes are off carry
// no check state, so they are never marked, and turning check boxes on
// shows them unticked.
//
// Keys: Enter, Esc, keypad plus and keypad minus call the owner's hooks
// ENTER, ESCAPE, MAS and MENOS (each only when set) with the list view's
// caption, then go on to the control's own handling, so Esc still reaches
// the dialog.
class JLISTVIEW : public QObject {
public:
    explicit JLISTVIEW(QTreeWidget* control, std::string caption = {});
    ~JLISTVIEW() override;

    QTreeWidget* control() const { return control_; }
    // What the owner's hooks receive to tell list views apart.
    const std::string& caption() const { return caption_; }

    // Owner hooks; an empty function is a hook the owner does not declare.
    struct Hooks {
        std::function<void(const std::string& caption)> ENTER;
        std::function<void(const std::string& caption)> ESCAPE;
        std::function<void(const std::string& caption)> MAS;
        std::function<void(const std::string& caption)> MENOS;
    };
    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    // The headers have been built.
    bool LYACABECERAS = false;
    // Check boxes are on.
    bool SICASILLAS = false;

    // First call: builds the columns and turns grid lines and full-row
    // selection on. Later calls only remove every row.
    JLISTVIEW& CABECERAS(const std::vector<ListViewHeader>& headers);
    // Removes every column and row; the next CABECERAS builds again.
    JLISTVIEW& BORRACABECERAS();
    // Shows, one line per column, its position, caption and width (MENSAJE).
    JLISTVIEW& XMCABECERAS();
    // Appends a row: value i to column Ci. The row is selected when
    // `selected` is given and true; with check boxes on its box is ticked
    // when `marked`.
    JLISTVIEW& NUEVOREGISTRO(const runtime::Array& values,
                             std::optional<bool> selected = std::nullopt, bool marked = false);
    // Selects and focuses row n (cut to the row count) and scrolls so that it
    // ends near the top; nothing for n <= 0 or an empty list. Other selected
    // rows stay selected, unless the list takes a single selection.
    JLISTVIEW& SELECCIONA(int row);
    // Selected rows, ascending; the first of them (0 for none); ticked rows.
    std::vector<int> ASELECCIONADOS() const;
    int UNSELECCIONADO() const;
    std::vector<int> AMARCADOS() const;
    JLISTVIEW& CHECKBOXES(bool on);
    JLISTVIEW& GRID(bool on);
    JLISTVIEW& TODALAFILA(bool on);
    JLISTVIEW& SETEXTENDEDSTYLE(int bits, bool on = true);
    int extendedStyle() const { return style_; }
    // The column under a point of the control's viewport (where its mouse
    // events are given); nothing below the last row or past the last column.
    std::optional<ListViewColumn> GETCOLUMNATPOSITION(const QPoint& point) const;

    // Reading back.
    int rowCount() const;
    const std::vector<ListViewColumn>& columns() const { return columns_; }
    // The value put in column `column` of row `row` (nil when absent).
    runtime::Value value(int row, int column) const;
    // Ticks or clears the check box of a row (only while check boxes are on).
    void setMarked(int row, bool marked);

    static constexpr int kGridLines = 1;
    static constexpr int kCheckBoxes = 4;
    static constexpr int kFullRowSelect = 32;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidgetItem* item(int row) const;
    void applyStyle();

    QTreeWidget* control_;
    std::string caption_;
    Hooks hooks_;
    std::vector<ListViewColumn> columns_;
    std::vector<std::optional<int>> headerAlignments_;
    std::vector<runtime::Array> values_;  // each row's values, as given
    int style_ = 0;
    ListViewGridDelegate* delegate_ = nullptr;
};

}  // namespace vyr::ui
