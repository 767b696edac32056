#pragma once

#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "ui/grid_core.h"
#include "ui/windows/keldorsle.h"

namespace vyr::ui {

class JGRIDE;

// The grid's own vertical scroll bar: line and page steps and the released
// thumb become the grid's scroll steps; the thumb is not followed while it
// is dragged. The wheel over it is the grid's own wheel.
class JGRIDVSBAR : public QScrollBar {
    Q_OBJECT

public:
    explicit JGRIDVSBAR(JGRIDE& grid);

protected:
    void wheelEvent(QWheelEvent* e) override;

private:
    JGRIDE& grid_;
};

// The configuration button over the scroll bar: a press calls the owner's
// GRIDCONFIGURACION.
class JGRIDPUSHBUTTON : public QPushButton {
    Q_OBJECT

public:
    explicit JGRIDPUSHBUTTON(JGRIDE& grid);

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    JGRIDE& grid_;
};

// What the two cell editors share: their finishing keys and focus loss
// post the editor-finished call to the grid once; after that (or once
// locked) the editor is an ordinary control. A focus loss discards the
// typed value and leaves the cursor where it is (a click on the grid
// itself stores the value first); a pop-up menu or a drop-down list ends
// nothing, and neither does any focus loss of a text editor whose field
// opened its calculator or calendar.
class CellEditorEnd {
public:
    CellEditorEnd(JGRIDE& grid, bool list) : grid_(grid), list_(list) {}
    // True when the event was a finishing key, now handled.
    bool key(QEvent* e);
    void focusLost(const QFocusEvent& e);
    void lock() { locked_ = true; }

private:
    void post(bool keep, int direction);
    JGRIDE& grid_;
    bool list_;
    bool locked_ = false;
    bool focusReported_ = false;
};

// The text cell editor: a masked field over the cell. Up, Down, Tab,
// Shift+Tab and Enter finish it keeping the value, Escape discards it.
class MDPROPSLE : public KELDORSLE {
    Q_OBJECT

public:
    MDPROPSLE(JGRIDE& grid, const GridRect& cell);
    MDPROPSLE& SETLOCK() {
        end_.lock();
        return *this;
    }

protected:
    bool event(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    CellEditorEnd end_;
};

// The list cell editor: a drop-down list of the definition's choices.
// Tab, Shift+Tab and Enter finish it keeping the choice, Escape discards it;
// Up and Down move in the list.
class MDPROPCB : public QComboBox {
    Q_OBJECT

public:
    MDPROPCB(JGRIDE& grid, const GridRect& cell);
    MDPROPCB& SETLOCK() {
        end_.lock();
        return *this;
    }

protected:
    bool event(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    CellEditorEnd end_;
};

// The owner-drawn grid: paints the header, the cached rows, the current row
// and cell, the overflow marks and the drag outline of its GridCore, and
// turns keys, mouse, wheel and focus into the core's rules. The owner is the
// window that answers the grid's questions (GridOwner); it outlives the grid.
class JGRIDE : public QWidget, public GridSurface {
    Q_OBJECT

public:
    JGRIDE(QWidget* parent, GridOwner& owner);
    ~JGRIDE() override;

    GridCore& core() { return core_; }
    const GridCore& core() const { return core_; }

    // The grid font: a Windows face and size (substituted by an installed
    // one); ASSIGNFIXEDFONT uses 8-point Courier.
    void ASSIGNFONT(const std::string& face, int points, bool bold, bool italic);
    void ASSIGNFIXEDFONT();
    // The font the cells are drawn in.
    const QFont& cellFont() const { return font_; }
    int TAM10X() const { return core_.TAM10X(); }
    // The width of a text in characters of the grid font.
    int TAMTXT(const std::string& text) const;

    // Sets the grid up (GridCore::SETUP) under this widget's object name.
    void SETUP(data::Cursor* source, std::shared_ptr<GridDefinitions> definitions,
               const std::vector<std::pair<int, int>>& columns = {});
    // Sizes the rows to the widget's height and reads the page.
    void SETUPSIZE();
    // Ends an open cell editor keeping its value (GridCore::commitEdit);
    // false when the owner refused the value. Owners call it before running
    // any command.
    bool commitEdit() { return core_.commitEdit(); }

    // Called (queued) by a cell editor when it finishes.
    void editorFinished(bool keep, int direction);
    QWidget* editorWidget() const { return editor_; }
    JGRIDVSBAR* scrollBar() const { return scrollBar_; }
    JGRIDPUSHBUTTON* configurationButton() const { return button_; }

    // GridSurface.
    void repaintRow(int row) override;
    void repaintAll(bool erase) override;
    void takeFocus() override;
    int surfaceWidth() const override { return width(); }
    void ensureScrollBar() override;
    bool hasScrollBar() const override { return scrollBar_ != nullptr; }
    void setScrollRange(int limit) override;
    void setScrollPosition(int position) override;
    void placeControls() override;
    void openTextEditor(const GridRect& cell, const dbf::FIELDSPEC* spec, const std::string& text,
                        int key) override;
    void openListEditor(const GridRect& cell, const GridEditParameter& parameter,
                        const runtime::Value& value, int key) override;
    bool editorOpen() const override { return editor_ != nullptr; }
    void lockEditor() override;
    std::optional<runtime::Value> editorValue() override;
    void closeEditor() override;
    void captureMouse(bool on) override;
    void drawDragFeedback() override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void paintHeader(QPainter& p, const QRect& update);
    void paintRow(QPainter& p, int row, const QRect& update);
    void paintOverflow(QPainter& p);
    void paintDrag(QPainter& p);
    void typeInto(QWidget* editor, int key);

    GridCore core_;
    QFont font_;
    JGRIDVSBAR* scrollBar_ = nullptr;
    JGRIDPUSHBUTTON* button_ = nullptr;
    QWidget* editor_ = nullptr;
    GridEditParameter listChoices_;
};

// Windows virtual-key code of a Qt key (0 for keys the grid does not name).
int virtualKeyOf(int qtKey);

}  // namespace vyr::ui
