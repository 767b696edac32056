/*
 * Connects a GridCore, which holds the grid's state and decides every move, to a Qt widget that
 * paints that state and forwards input. Keys, mouse, wheel, focus and scroll bar steps go into the
 * core, and the core answers through the GridSurface methods: repaint requests, scroll range and
 * position, opening and closing the cell editor. Painting reads the core's state between
 * beginPaint and endPaint. A cell editor is a child widget that reports its end through a queued
 * call to editorFinished, so it is never destroyed inside its own event handler. SETUP needs the
 * object name the constructor gives, and the scroll bar setters need ensureScrollBar to have run.
 */
#include "ui/windows/jgride.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QWheelEvent>

#include "common/windows/bitmap_resources.h"
#include "core/traduce.h"
#include "dbf/fieldspec.h"
#include "platform/fonts.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "settings/rpargen.h"
#include "ui/grid_cell_text.h"
#include "ui/windows/datosvideo.h"

namespace vyr::ui {

using runtime::Value;

namespace {

QColor qColour(GridColour c) { return QColor(gridRed(c), gridGreen(c), gridBlue(c)); }

// One step of the vertical wheel; a horizontal tilt or swipe (no vertical
// turn) moves nothing.
void wheelStep(GridCore& core, const QWheelEvent* e) {
    const int delta = e->angleDelta().y();
    if (delta == 0) return;
    core.WHEEL(delta, e->modifiers() & Qt::ControlModifier);
}

// The text a cell shows for its cached value.
QString cellText(const Value& v) {
    // A nil value fills the cell with question marks; paintRow clips the text to the cell, so the
    // fixed length of 37 does not spill into the next column.
    if (v.isNil()) return QString(37, QLatin1Char('?'));
    if (v.isString()) return platform::toQString(v.asString());
    if (v.isNumber()) return QString::fromStdString(gridNumberText(v.asNumber()));
    if (v.isDate()) return QString::fromStdString(gridDateText(v));
    // Other types, logical values among them, have no text: a check box column is drawn from the
    // value itself.
    return {};
}

int scrollBarExtent(const QWidget* w) {
    // A positive VSCROLLX in the video data wins; without the data, or with zero there, the width
    // comes from the widget style.
    if (const DATOSVIDEO* video = datosVideo(); video && video->VSCROLLX > 0)
        return video->VSCROLLX;
    return w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w);
}

}  // namespace

int virtualKeyOf(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        default:
            break;
    }
    // Qt numbers its letters, digits and function keys consecutively, so an offset is enough:
    // Key_F5 gives 112 + 4 = 116. Letters give the upper-case code whatever the Shift state.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    return 0;
}

void JGRIDVSBAR::wheelEvent(QWheelEvent* e) {
    // The wheel over the scroll bar scrolls the grid as over its rows, not
    // the bar's own thumb (which would move nothing until released).
    wheelStep(grid_.core(), e);
    // An ignored wheel event would travel on to the parent, which is the grid, and scroll it a
    // second time.
    e->accept();
}

JGRIDVSBAR::JGRIDVSBAR(JGRIDE& grid) : QScrollBar(Qt::Vertical, &grid), grid_(grid) {
    setObjectName(QStringLiteral("JGRIDVSBAR"));
    setFocusPolicy(Qt::NoFocus);
    setTracking(false);
    setPageStep(1);
    // The first argument of VSCROLL names the step: 0 and 1 are a line back and forward, 2 and 3 a
    // page back and forward, 4 a released thumb. Other slider actions fall to the default,
    // including the SliderMove that Qt triggers after a release, so a drag reaches the core once.
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
        switch (action) {
            case SliderSingleStepSub:
                grid_.core().VSCROLL(0, 1);
                break;
            case SliderSingleStepAdd:
                grid_.core().VSCROLL(1, 1);
                break;
            case SliderPageStepSub:
                grid_.core().VSCROLL(2, 0);
                break;
            case SliderPageStepAdd:
                grid_.core().VSCROLL(3, 0);
                break;
            default:
                break;
        }
    });
    // With tracking off, value() still holds the old position when this signal arrives;
    // sliderPosition() is where the thumb was dropped.
    connect(this, &QAbstractSlider::sliderReleased, this,
            [this] { grid_.core().VSCROLL(4, sliderPosition()); });
}

JGRIDPUSHBUTTON::JGRIDPUSHBUTTON(JGRIDE& grid) : QPushButton(&grid), grid_(grid) {
    setObjectName(QStringLiteral("JGRIDPUSHBUTTON"));
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(platform::toQString(core::TRADUCE_("Cambiar configuración")));
    setIcon(QIcon(common::loadBitmapResource("BMPMASPQ")));
}

void JGRIDPUSHBUTTON::mousePressEvent(QMouseEvent* e) {
    // The left button acts on the press and is not passed to QPushButton, so clicked() is not
    // emitted for it. The button takes no focus itself, hence the explicit move of the focus to
    // the grid before the owner is called.
    if (e->button() != Qt::LeftButton) return QPushButton::mousePressEvent(e);
    grid_.takeFocus();
    grid_.core().owner().GRIDCONFIGURACION();
}

namespace {

// The move a finishing key asks for: {keep, direction}; none for other keys.
std::optional<std::pair<bool, int>> finishingKey(const QKeyEvent& e, bool list) {
    // Directions are 1 for Up, 2 for Down, 3 for Tab and Enter, 4 for Shift+Tab. Escape also
    // carries 3, but with keep false. For a list editor Up and Down give no result, which leaves
    // them to the combo box.
    switch (e.key()) {
        case Qt::Key_Up:
            if (list) return std::nullopt;
            return std::pair{true, 1};
        case Qt::Key_Down:
            if (list) return std::nullopt;
            return std::pair{true, 2};
        case Qt::Key_Tab:
            return std::pair{true, (e.modifiers() & Qt::ShiftModifier) ? 4 : 3};
        case Qt::Key_Backtab:
            return std::pair{true, 4};
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return std::pair{true, 3};
        case Qt::Key_Escape:
            return std::pair{false, 3};
        default:
            return std::nullopt;
    }
}

}  // namespace

// Queued because it is called from the editor's own event handlers, which must return before the
// editor can be closed. The lambda captures the grid and not this object, which belongs to the
// editor and may be gone when the call runs; with the grid as context, Qt drops the call if the
// grid is destroyed first.
void CellEditorEnd::post(bool keep, int direction) {
    JGRIDE* grid = &grid_;
    QMetaObject::invokeMethod(
        grid, [grid, keep, direction] { grid->editorFinished(keep, direction); },
        Qt::QueuedConnection);
}

// Accepting the ShortcutOverride makes Qt deliver the key as a normal KeyPress instead of firing a
// matching shortcut. The end is posted on that KeyPress, so one keystroke does not count twice.
bool CellEditorEnd::key(QEvent* e) {
    if (locked_ || (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride))
        return false;
    const auto finish = finishingKey(*static_cast<QKeyEvent*>(e), list_);
    if (!finish) return false;
    e->accept();
    if (e->type() == QEvent::KeyPress) {
        // Locked before posting: a repeated Enter, or the focus loss that follows, finds the
        // editor locked and posts nothing more.
        locked_ = true;
        post(finish->first, finish->second);
    }
    return true;
}

void CellEditorEnd::focusLost(const QFocusEvent& e) {
    if (locked_ || focusReported_) return;
    // A pop-up menu or a drop-down list takes no focus from the editor on
    // the desktop the grid was made for: it ends nothing here either.
    if (e.reason() == Qt::PopupFocusReason || e.reason() == Qt::MenuBarFocusReason) return;
    // Direction 0, which no finishing key uses, marks an end by focus loss. The flag keeps later
    // focus losses from posting again.
    focusReported_ = true;
    post(false, 0);
}

MDPROPSLE::MDPROPSLE(JGRIDE& grid, const GridRect& cell) : KELDORSLE(&grid), end_(grid, false) {
    setObjectName(QStringLiteral("MDPROPSLE"));
    // Without a frame the field can use the full cell rectangle, which is in grid coordinates
    // because the editor is a child of the grid.
    setFrame(false);
    setGeometry(cell.left, cell.top, cell.width(), cell.height());
    CONBROWSER(true);
}

// The finishing keys are tested before the base class sees the event, since QWidget::event would
// use Tab to move the focus to another control.
bool MDPROPSLE::event(QEvent* e) { return end_.key(e) || KELDORSLE::event(e); }

void MDPROPSLE::focusOutEvent(QFocusEvent* e) {
    // The calculator or calendar the field opened keeps the edit going, and
    // so does every later focus loss of this editor.
    if (!LCALCULADORA()) end_.focusLost(*e);
    KELDORSLE::focusOutEvent(e);
}

MDPROPCB::MDPROPCB(JGRIDE& grid, const GridRect& cell) : QComboBox(&grid), end_(grid, true) {
    setObjectName(QStringLiteral("MDPROPCB"));
    setEditable(false);
    // The height is the combo box's own preferred one, not the row's, so the editor may be taller
    // or shorter than the cell.
    setGeometry(cell.left, cell.top, cell.width(), sizeHint().height());
}

bool MDPROPCB::event(QEvent* e) { return end_.key(e) || QComboBox::event(e); }

void MDPROPCB::focusOutEvent(QFocusEvent* e) {
    end_.focusLost(*e);
    QComboBox::focusOutEvent(e);
}

JGRIDE::JGRIDE(QWidget* parent, GridOwner& owner) : QWidget(parent), core_(owner) {
    setObjectName(QStringLiteral("DLV"));
    setFocusPolicy(Qt::StrongFocus);
    // Moves without a pressed button reach mouseMoveEvent only with tracking on; MOUSEMOVE depends
    // on it.
    setMouseTracking(true);
    // paintEvent fills the background itself, so Qt need not erase the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    core_.setSurface(this);
    core_.setScrollBarWidth(scrollBarExtent(this));
    const settings::DLVCONFIGURACION& conf = settings::defaultListOptions();
    ASSIGNFONT(conf.TIPOLETRA, int(conf.TAMLETRA), conf.SINEGRITA, conf.SICURSIVA);
}

// core_ is a member and is still alive while this body runs, so its pointer to the surface is
// cleared before the widget is taken apart.
JGRIDE::~JGRIDE() { core_.setSurface(nullptr); }

void JGRIDE::ASSIGNFONT(const std::string& face, int points, bool bold, bool italic) {
    // A size of zero or less becomes 8 points.
    font_ = platform::windowsFont(face, points > 0 ? points : 8, bold, italic);
    // The sample is ten characters long, which matches the factor of ten in TAMTXT.
    core_.setTextMetrics(QFontMetrics(font_).horizontalAdvance(QStringLiteral("pWHX123IiL")));
}

void JGRIDE::ASSIGNFIXEDFONT() { ASSIGNFONT("Courier", 8, false, false); }

int JGRIDE::TAMTXT(const std::string& text) const {
    // Measures in average characters, rounded down: with TAM10X at 70, a text 40 pixels wide gives
    // 40 * 10 / 70 = 5. TAM10X must not be zero.
    return QFontMetrics(font_).horizontalAdvance(platform::toQString(text)) * 10 / core_.TAM10X();
}

void JGRIDE::SETUP(data::Cursor* source, std::shared_ptr<GridDefinitions> definitions,
                   const std::vector<std::pair<int, int>>& columns) {
    // The object name is read at this moment, so a different name has to be set before SETUP.
    core_.SETUP(source, std::move(definitions), columns,
                runtime::Symbol(objectName().toStdString()));
}

// Uses the current height, so the widget needs its final geometry before this call.
void JGRIDE::SETUPSIZE() { core_.SETUPSIZE(height()); }

void JGRIDE::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Without this test placeControls could create the scroll bar in the middle of a resize.
    if (scrollBar_) placeControls();
}

void JGRIDE::editorFinished(bool keep, int direction) { core_.EDITORFINISHED(keep, direction); }

void JGRIDE::repaintRow(int row) {
    GridRect r;
    // A row without a rectangle has nothing on screen to refresh.
    if (!core_.GETROWRECT(row, r)) return;
    update(0, r.top, width(), r.height());
}

// The erase flag has no effect, as each paint fills its background anyway.
void JGRIDE::repaintAll(bool) { update(); }

void JGRIDE::takeFocus() {
    if (!hasFocus()) setFocus(Qt::OtherFocusReason);
}

// Does nothing when the bar exists. The explicit show() calls are needed because Qt keeps a child
// hidden when it is added to a parent already visible. The configuration button fills the header
// corner above the bar, and exists only if the owner declares Configuracion.
void JGRIDE::ensureScrollBar() {
    if (scrollBar_) return;
    const int x = width() - core_.VSCROLLX() - 5;
    const int header = core_.ALTURACAB();
    scrollBar_ = new JGRIDVSBAR(*this);
    scrollBar_->setGeometry(x, header, core_.VSCROLLX(), std::max(height() - header - 4, 0));
    scrollBar_->show();
    if (core_.owner().declares(GridOwner::Configuracion)) {
        button_ = new JGRIDPUSHBUTTON(*this);
        button_->setGeometry(x, 0, core_.VSCROLLX(), header);
        button_->show();
    }
}

// Positions count from 1; a limit of 0 still gives the valid range 1 to 1. The scroll bar must
// already exist, here and in setScrollPosition.
void JGRIDE::setScrollRange(int limit) { scrollBar_->setRange(1, std::max(limit, 1)); }

void JGRIDE::setScrollPosition(int position) {
    // While the user holds the thumb it is left under the pointer. setValue does not emit
    // actionTriggered, so positioning the bar does not scroll the core again.
    if (!scrollBar_->isSliderDown()) scrollBar_->setValue(position);
}

// Creates the bar on first need, when the state asks for scrolling, then aligns it to the right
// edge: with a width of 400 and a bar of 17, x is 379. The height is held at zero or more for a
// very low widget. The button is just moved and keeps the size it was created with.
void JGRIDE::placeControls() {
    if (!scrollBar_) {
        if (!core_.state().SISCROLL) return;
        ensureScrollBar();
    }
    const int x = width() - core_.VSCROLLX() - 4;
    const int header = core_.ALTURACAB();
    scrollBar_->setGeometry(x, header, core_.VSCROLLX(), std::max(height() - header - 4, 0));
    if (button_) button_->move(x, 0);
}

// Replays in the editor the character that opened it. The key is a Windows-1252 byte, converted to
// Unicode for the text; Qt key codes use the upper-case letter, so 97 sends the text "a" with key
// code 65. sendEvent delivers at once and takes no ownership, which is why the events can live on
// the stack.
void JGRIDE::typeInto(QWidget* editor, int key) {
    const QString text(QChar(char16_t(runtime::unicodeOfW1252(char(key)))));
    const int qtKey = text.at(0).isLetter() ? text.at(0).toUpper().unicode() : text.at(0).unicode();
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QCoreApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
    QCoreApplication::sendEvent(editor, &release);
}

void JGRIDE::openTextEditor(const GridRect& cell, const dbf::FIELDSPEC* spec,
                            const std::string& text, int key) {
    auto* editor = new MDPROPSLE(*this, cell);
    if (spec) editor->FIELDSPEC(*spec);
    editor->TEXTVALUE(text);
    // Set before the focus moves: setFocus sends the grid a focus-out, and editorOpen() must
    // already be true when FOCUSCHANGE runs.
    editor_ = editor;
    update(cell.left, cell.top, cell.width(), cell.height());
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    // A printable key replaces the old value: pending events are delivered first, then everything
    // is selected and the character typed over it. Codes up to 31 open the editor with the value
    // intact.
    if (key > 31) {
        QCoreApplication::sendPostedEvents(editor);
        editor->selectAll();
        typeInto(editor, key);
    }
}

void JGRIDE::openListEditor(const GridRect& cell, const GridEditParameter& parameter,
                            const Value& value, int key) {
    auto* editor = new MDPROPCB(*this, cell);
    // Kept after this call because editorValue translates the chosen index back to the stored
    // value. Items are added in the same order, so the indexes agree.
    listChoices_ = parameter;
    for (const auto& [text, stored] : parameter.choices) editor->addItem(platform::toQString(text));
    // Qt selects the first item added to an empty combo box; this undoes it, so a value that
    // matches no choice shows blank and editorValue returns nothing.
    editor->setCurrentIndex(-1);
    editor_ = editor;
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    if (key > 31) {
        QCoreApplication::sendPostedEvents(editor);
        typeInto(editor, key);
    } else {
        // The loop runs to the end, so with equal stored values the last one wins: for stored
        // values 1, 2, 2 and the value 2, index 2 is selected.
        for (std::size_t i = 0; i < parameter.choices.size(); ++i)
            if (parameter.choices[i].second == value) editor->setCurrentIndex(int(i));
    }
}

std::optional<Value> JGRIDE::editorValue() {
    if (auto* text = qobject_cast<MDPROPSLE*>(editor_)) return text->VALUE();
    if (auto* list = qobject_cast<MDPROPCB*>(editor_)) {
        const int i = list->currentIndex();
        if (i >= 0 && std::size_t(i) < listChoices_.choices.size())
            return listChoices_.choices[std::size_t(i)].second;
    }
    return std::nullopt;
}

void JGRIDE::lockEditor() {
    if (auto* text = qobject_cast<MDPROPSLE*>(editor_)) text->SETLOCK();
    if (auto* list = qobject_cast<MDPROPCB*>(editor_)) list->SETLOCK();
}

void JGRIDE::closeEditor() {
    if (!editor_) return;
    // The order matters. Locking works through editor_, so it comes before the pointer is cleared,
    // and it silences the focus loss that hide() causes. With editor_ already null, editorOpen()
    // is false during that focus change and a nested call returns at once. deleteLater leaves the
    // object alive for handlers still on the stack.
    lockEditor();
    QWidget* editor = editor_;
    editor_ = nullptr;
    editor->hide();
    editor->deleteLater();
}

// Qt already sends moves to the pressed widget until the button is released, so only the cursor
// changes: a split cursor in drag mode 1, an arrow in the others.
void JGRIDE::captureMouse(bool on) {
    if (on)
        setCursor(core_.state().NMODOARRASTRE == 1 ? Qt::SplitHCursor : Qt::ArrowCursor);
    else
        unsetCursor();
}

// Repaints everything, which removes the old outline; paintDrag then draws the new one over fresh
// contents.
void JGRIDE::drawDragFeedback() { update(); }

// ---- painting

void JGRIDE::paintEvent(QPaintEvent* e) {
    if (!core_.beginPaint()) return;
    const GridState& s = core_.state();
    const QRect update = e->rect();
    QPainter p(this);
    p.setFont(font_);
    p.fillRect(update, qColour(s.COLORFONDO));
    if (update.top() < s.TAMCABECERA && s.TAMCABECERA > 0) paintHeader(p, update);
    if (s.NFILASPANTALLA > 0) {
        core_.clampCurrentRow();
        for (int row = 1; row <= s.NFILASPANTALLA; ++row) {
            GridRect r;
            core_.GETROWRECT(row, r);
            if (QRect(0, r.top, width(), r.height()).intersects(update)) paintRow(p, row, update);
        }
    }
    paintOverflow(p);
    paintDrag(p);
    core_.endPaint();
}

void JGRIDE::paintHeader(QPainter& p, const QRect& update) {
    const GridState& s = core_.state();
    // Equal text and background colours, which would make a flat caption invisible, select the
    // header drawn by the widget style.
    const bool buttonFace = s.COLORTEXTOH == s.COLORFONDOH;
    // Column numbers start at 1 and the vector at 0; the first NCOLOCULTAS columns are skipped.
    // With 2 hidden of 5, columns 3 to 5 are drawn from elements 2 to 4.
    for (int c = s.NCOLOCULTAS + 1; c <= s.NCOLUMNAS; ++c) {
        const GridColumn& col = s.ACOLUMNASGRID[std::size_t(c - 1)];
        const QRect cell(col.left - s.NDESPLAZAMIENTOX, 0, col.width, s.TAMCABECERA);
        const QString caption = platform::toQString(col.caption);
        if (buttonFace) {
            if (!cell.intersects(update)) continue;
            QStyleOptionHeader option;
            option.initFrom(this);
            option.rect = cell;
            option.section = c;
            option.text = caption;
            option.textAlignment = Qt::AlignCenter;
            option.position = QStyleOptionHeader::Middle;
            style()->drawControl(QStyle::CE_Header, &option, &p, this);
            continue;
        }
        if (cell.intersects(update)) {
            p.fillRect(cell, qColour(s.COLORFONDOH));
            p.setPen(qColour(s.COLORTEXTOH));
            p.setClipRect(cell);
            p.drawText(cell.adjusted(0, 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop, caption);
            p.setClipping(false);
        }
        // The frame starts one pixel to the left, on the previous column's last pixel, so
        // neighbours share a line. It is tested apart from the cell because an update may touch
        // that pixel alone. QPainter::drawRect covers one pixel more than the given width and
        // height, hence the extra -1 in the adjustments.
        const QRect frame = cell.adjusted(-1, 0, 0, 0);
        if (frame.intersects(update)) {
            p.setPen(qColour(s.COLORLINEAS));
            p.drawRect(frame.adjusted(0, 0, -1, -1));
            p.setPen(qColour(s.COLORRECUADROH));
            p.drawRect(frame.adjusted(1, 1, -2, -2));
        }
    }
}

void JGRIDE::paintRow(QPainter& p, int row, const QRect& update) {
    const GridState& s = core_.state();
    const GridCore::RowPaint paint = core_.prepareRowPaint(row);
    GridRect band;
    core_.GETROWRECT(row, band);
    for (int c = s.NCOLOCULTAS + 1; c <= s.NCOLUMNAS; ++c) {
        const GridColumn& col = s.ACOLUMNASGRID[std::size_t(c - 1)];
        const int left = col.left - s.NDESPLAZAMIENTOX;
        const int right = col.right - s.NDESPLAZAMIENTOX;
        const QRect cell(left, band.top, right - left, band.height());
        if (!cell.intersects(update)) continue;
        const Value value = core_.BUFFERVALOR(row, c);
        const auto display = int(col.display);
        const bool activeCell = paint.current && c == s.COLUMNAACTIVA;
        // The active cell's colours come first, then the column's own, then the row's. The
        // negative-number colour replaces the text colour outside the active cell, and depends on
        // a minus sign in the text shown.
        GridColour text = activeCell ? paint.textActive : col.textColour.value_or(paint.text);
        const GridColour back = activeCell ? paint.backActive : col.backColour.value_or(paint.back);
        const QString shown = cellText(value);
        if (!activeCell && display == GridAlign::RightNegative && shown.contains(QLatin1Char('-')))
            text = s.COLORNUMEROSNEGATIVOS;
        p.fillRect(cell, qColour(back));
        const int top = band.top;
        const int bottom = band.bottom;
        // Marks are sized from the row height: a row of 20 gives size 14 and half 7. In a cell
        // from 100 to 140 the check box then starts at x = 120 - 7 - 2 = 111.
        const int size = s.TAMFILA - 6;
        const int half = size / 2;
        if (display == GridAlign::CheckBox) {
            // A value that is not logical, such as nil, leaves just the background, unlike false,
            // which draws an empty box.
            if (value.isLogical()) {
                const int x0 = left + (right - left) / 2 - half - 2;
                const int y0 = top + (bottom - top) / 2 - half;
                // The box and the strokes cover what the desktop's drawing
                // calls cover: a rectangle up to, not including, its right
                // and bottom edges, a line up to, not including, its end.
                // Qt's outline takes both edges and its lines both ends.
                p.setPen(Qt::black);
                p.setBrush(Qt::white);
                p.drawRect(x0, y0, size + 2, size - 1);
                p.setBrush(Qt::NoBrush);
                // Three passes, each a pixel lower, thicken the tick. The first goes from (4, 4)
                // to (6, 6) and up to (10, 2), relative to the box corner.
                if (value.asLogical())
                    for (int i = 5; i <= 7; ++i) {
                        p.drawLine(x0 + 4, y0 + i - 1, x0 + 6, y0 + i + 1);
                        p.drawLine(x0 + 6, y0 + i + 1, x0 + 10, y0 + i - 3);
                    }
            }
        } else if (display == GridAlign::Plus) {
            const int x0 = left + (right - left) / 2 - half;
            const int y0 = top + (bottom - top) / 2 - half;
            p.setPen(Qt::black);
            p.setBrush(Qt::white);
            p.drawEllipse(x0, y0, size - 1, size - 1);
            p.setBrush(Qt::NoBrush);
            // Two bars, each six pixels by two, cross at the circle's centre. With half at 7 the
            // horizontal one covers x 4 to 9 on rows 6 and 7, the vertical one y 4 to 9 on columns
            // 6 and 7, relative to the circle's corner.
            int px = x0 + half - 3;
            int py = y0 + half - 1;
            p.drawLine(px, py, px + 5, py);
            p.drawLine(px, py + 1, px + 5, py + 1);
            px += 2;
            py -= 2;
            p.drawLine(px, py, px, py + 5);
            p.drawLine(px + 1, py, px + 1, py + 5);
        } else {
            p.setPen(qColour(text));
            p.setClipRect(cell);
            QRect area = cell.adjusted(0, 2, 0, 0);
            Qt::Alignment align = Qt::AlignTop;
            if (display == GridAlign::Right || display == GridAlign::RightNegative) {
                area.setRight(right - 5);
                align |= Qt::AlignRight;
            } else if (display == GridAlign::Centre) {
                align |= Qt::AlignHCenter;
            } else {
                area.setLeft(left + 3);
                align |= Qt::AlignLeft;
            }
            p.drawText(area, int(align), shown);
            p.setClipping(false);
        }
        // Drawn after the fill, which would wipe them. The right and bottom edges are exclusive,
        // so the lines lie on the cell's own last pixels.
        if (s.SIIMPLINEASSEP) {
            p.setPen(qColour(s.COLORLINEAS));
            p.drawLine(left, bottom - 1, right - 1, bottom - 1);
            p.drawLine(right - 1, bottom - 1, right - 1, top);
        }
        if (s.SIMARCOCOL && activeCell) {
            p.setPen(qColour(s.COLORFONDO));
            p.setBrush(Qt::NoBrush);
            // Ends one pixel short of the separators: for a cell from 100 to 140 the outline
            // covers x 100 to 138 and the line at 139 stays visible.
            p.drawRect(left, top, right - 1 - left - 1, bottom - 1 - top - 1);
        }
    }
}

void JGRIDE::paintOverflow(QPainter& p) {
    // Called before the two overflow flags are read. The strip is then cleared over the bottom of
    // the rows, so a mark that no longer applies disappears. With a width of 400 and a bar of 17
    // the strip is 381 wide and the right mark starts at 361.
    core_.HSCROLL(width());
    const GridState& s = core_.state();
    const int strip = width() - 2 - (s.SISCROLL ? core_.VSCROLLX() : 0);
    p.fillRect(QRect(0, height() - 8, strip, 8), qColour(s.COLORFONDO));
    if (s.SIMASIZQUIERDA) p.fillRect(QRect(0, height() - 8, 20, 8), qColour(s.COLORMARCAS));
    if (s.SIMASDERECHA) p.fillRect(QRect(strip - 20, height() - 8, 20, 8), qColour(s.COLORMARCAS));
}

void JGRIDE::paintDrag(QPainter& p) {
    const GridState& s = core_.state();
    if (!s.dragShown) return;
    // The left edge is the pointer less the grab offset: pointer 250 and offset 30 give 220. Mode
    // 2 outlines the whole column with a line under its header; other modes draw one vertical line
    // at the right edge, at 299 for a width of 80.
    const int x = s.NXARRASTRE - s.NPUNTOARRASTRE;
    const int w = s.NANCHOARRASTRE;
    // XOR with white inverts what lies beneath, so this has to run after everything else is
    // painted.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const QColor invert(Qt::white);
    if (s.NMODOARRASTRE == 2) {
        const int bottom = s.TAMCABECERA + s.TAMFILA * s.NFILASPANTALLA;
        p.fillRect(x, 0, 2, bottom, invert);
        p.fillRect(x + w, 0, 2, bottom, invert);
        p.fillRect(x, 0, w, 2, invert);
        p.fillRect(x, s.TAMCABECERA, w, 2, invert);
        p.fillRect(x, bottom, w, 2, invert);
    } else {
        p.fillRect(x - 1 + w, 0, 2, s.NALTOCLIENTE, invert);
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// ---- input

bool JGRIDE::event(QEvent* e) {
    // Tab and Shift+Tab move between the grid's columns, not between controls.
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Called directly, because QWidget::event would try to change the focus before passing
            // Tab on.
            keyPressEvent(key);
            return true;
        }
    }
    if (e->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(e);
        // Claims Escape and Enter ahead of any shortcut of the window, so they arrive as key
        // presses for the core.
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return ||
            key->key() == Qt::Key_Enter) {
            e->accept();
            return true;
        }
    }
    return QWidget::event(e);
}

void JGRIDE::keyPressEvent(QKeyEvent* e) {
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    // Qt reports Shift+Tab as Key_Backtab, and virtualKeyOf gives 9 for both forms, so the shift
    // flag alone tells the directions apart.
    const bool shift = (e->modifiers() & Qt::ShiftModifier) || e->key() == Qt::Key_Backtab;
    const int key = virtualKeyOf(e->key());
    if (key != 0 && core_.KEYDOWN(key, ctrl, shift)) {
        e->accept();
        return;
    }
    const QString text = e->text();
    // Keys that KEYDOWN declines, or that have no virtual code, are tried as characters; Ctrl
    // combinations are not.
    if (!text.isEmpty() && !ctrl) {
        const std::string bytes = platform::fromQString(text.left(1));
        if (!bytes.empty()) {
            // The cast keeps bytes above 127 positive: 0xF1 gives 241, not -15 where char is
            // signed.
            core_.CHARACTER(int(static_cast<unsigned char>(bytes[0])));
            e->accept();
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

void JGRIDE::wheelEvent(QWheelEvent* e) {
    wheelStep(core_, e);
    e->accept();
}

void JGRIDE::mousePressEvent(QMouseEvent* e) {
    // The core's button codes: 1 left, 2 right, 0 any other.
    const int button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 0;
    core_.BUTTONDOWN(button, int(e->position().x()), int(e->position().y()));
}

void JGRIDE::mouseReleaseEvent(QMouseEvent* e) {
    core_.BUTTONUP(e->button() == Qt::LeftButton ? 1 : 0);
}

void JGRIDE::mouseDoubleClickEvent(QMouseEvent* e) {
    // Qt delivers the second press of a double click as this event, so BUTTONDOWN is not called
    // for it, though its release still reaches BUTTONUP.
    if (e->button() != Qt::LeftButton) return;
    core_.DOUBLECLICK(int(e->position().x()), int(e->position().y()));
}

void JGRIDE::mouseMoveEvent(QMouseEvent* e) {
    const int x = int(e->position().x());
    // With a button held the move is a drag, for which the core gets x and whether the left button
    // is among those held.
    if (e->buttons() == Qt::NoButton)
        core_.MOUSEMOVE(x, int(e->position().y()));
    else
        core_.MOUSEDRAG(x, e->buttons() & Qt::LeftButton);
}

void JGRIDE::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    core_.FOCUSCHANGE(true);
}

void JGRIDE::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    // Also runs when a cell editor opens, since the editor takes the focus from the grid.
    core_.FOCUSCHANGE(false);
}

}  // namespace vyr::ui
