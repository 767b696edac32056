/*
 * Runs a modal grid in which the user picks one or several rows, and hands the row numbers back.
 * runPickDialog creates a VALTLISTA, then calls SETUP, exec and RESULTADO in that order. While
 * exec runs, the grid reports keys and clicks through the GRID... overrides, which work on the
 * PickList or end in TERMINA. TERMINA and RESULTADO pass the choice through the program-wide
 * GR_DATOS, so nothing else may write it between them. ALTLISTASIMPLE goes another way and shows a
 * pop-up menu.
 */
#include "ui/windows/valtlista.h"

#include <QApplication>
#include <QCursor>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "platform/system_text.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/jgride.h"

namespace vyr::ui {

using runtime::Array;
using runtime::Value;

namespace {

constexpr int kRowHeight = 20;
constexpr int kButtonStrip = 24;

// MAXCLY above 0 is taken as the sign that the shared video data has been filled in. Otherwise the
// values come from Qt's primary screen and style; without a screen the three MAX fields keep the
// defaults of PickListMetrics.
PickListMetrics pickMetrics() {
    PickListMetrics m;
    if (const DATOSVIDEO* video = datosVideo(); video && video->MAXCLY > 0) {
        m.MAXX = video->MAXX;
        m.MAXCLX = video->MAXCLX;
        m.MAXCLY = video->MAXCLY;
        m.BORDEX = video->BORDEX;
        m.BORDEY = video->BORDEY;
        m.CABECERAY = video->CABECERAY;
        return m;
    }
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        m.MAXX = screen->geometry().width();
        m.MAXCLX = screen->availableGeometry().width();
        m.MAXCLY = screen->availableGeometry().height();
    }
    QStyle* style = QApplication::style();
    m.BORDEX = m.BORDEY = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    m.CABECERAY = style->pixelMetric(QStyle::PM_TitleBarHeight);
    return m;
}

}  // namespace

VALTLISTA::VALTLISTA(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("VALTLISTA"));
    setModal(true);
    grid_ = new JGRIDE(this, *this);
}

VALTLISTA::~VALTLISTA() = default;

unsigned VALTLISTA::declaredGridHooks() const {
    return DobleClick | TeclaControl | TeclaPulsada | BotonDerecho;
}

// list_ must be built before SETUPVIDEO, which reads its definitions and table.
void VALTLISTA::SETUP(const Array& rows, const Value& columns, const std::string& caption,
                      bool multiple, const Value& marks) {
    multiple_ = multiple;
    list_ = std::make_unique<PickList>(rows, columns, multiple, marks);
    SETUPVIDEO();
    setWindowTitle(platform::toQString(caption));
}

void VALTLISTA::SETUPVIDEO() {
    GridCore& core = grid_->core();
    grid_->ASSIGNFONT("Arial", 9, false, false);
    std::vector<std::pair<int, int>> columns;
    for (std::size_t i = 0; i < list_->definitions()->size(); ++i)
        columns.emplace_back(int(i) + 1,
                             core.charactersToPixels((*list_->definitions())[i].DLV_LONGITUD));
    const PickListMetrics metrics = pickMetrics();
    const QPoint pointer = QCursor::pos();
    core.COLORTEXTO(gridRgb(0, 64, 64)).COLORFONDO(gridRgb(255, 255, 255));
    core.COLORTEXTOCA(gridRgb(255, 255, 255)).COLORFONDOCA(gridRgb(0, 64, 64));
    grid_->SETUP(&list_->table(), list_->definitions(), columns);
    core.SIEDITABLE(multiple_).SIMARCOCOL(multiple_).SIPREGUNTACOLOR(multiple_);
    core.SITAMCOLUMNAS(false).SIMOVCOLUMNAS(false).TAMCABECERA(0);
    core.TAMFILA(kRowHeight);
    // The scroll decision needs the grid's width with and without the bar;
    // the width is measured with the bar when the rows do not fit.
    const int records = int(list_->table().COUNT());
    // This first placement runs with width 0 and pointer 0, 0 because just its scrolls flag is
    // used. Position and size come from the second one, once ANCHURA can include the bar.
    PickListPlacement place = pickListPlacement(records, multiple_, 0, 0, 0, metrics);
    core.SISCROLL(place.scrolls);
    place =
        pickListPlacement(records, multiple_, core.ANCHURA(), pointer.x(), pointer.y(), metrics);
    PONPOSWINDOW(this, {place.x, place.y, place.width, place.height});
    // The strip is added to the height, so a list placed 200 pixels high gets a window of 224.
    if (multiple_) {
        PONPOSWINDOW(this, {place.x, place.y, place.width, place.height + kButtonStrip});
        accept_ = new QPushButton(
            QStringLiteral("&") + platform::toQString(core::TRADUCE_("Aceptar")), this);
        accept_->setObjectName(QStringLiteral("ACEPTAR"));
        accept_->setFlat(true);
        markAll_ = new QPushButton(QStringLiteral("*"), this);
        markAll_->setObjectName(QStringLiteral("MARCARTODOS"));
        markAll_->setFlat(true);
        // Enter and the right click also end with TERMINA(true) but leave SIACEPTAR false.
        // ALTLISTAMULTIPLEEX can therefore answer false together with marked rows.
        connect(accept_, &QPushButton::clicked, this, [this] {
            SIACEPTAR = true;
            TERMINA(true);
        });
        connect(markAll_, &QPushButton::clicked, this, [this] {
            list_->markAll();
            grid_->core().REFRESH();
            grid_->update();
        });
    }
    layoutChildren();
    grid_->SETUPSIZE();
    grid_->setFocus();
    // Drops any earlier result; otherwise RESULTADO would take it for a choice after a cancel.
    core::GR_LIMPIA();
}

void VALTLISTA::layoutChildren() {
    const int strip = multiple_ ? kButtonStrip : 0;
    grid_->setGeometry(0, 0, width(), std::max(height() - strip, 0));
    if (multiple_ && accept_) {
        // At width 200, b is 196: "Aceptar" spans 2 to 184 and the mark-all button 184 to 198.
        const int b = width() - 4;
        accept_->setGeometry(2, height() - strip, std::max(b - 14, 10), strip);
        markAll_->setGeometry(b - 12, height() - strip, 14, strip);
    }
}

void VALTLISTA::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    layoutChildren();
    // A resize can arrive before the grid is set up; the sizing is then left to the SETUPSIZE call
    // in SETUPVIDEO.
    if (grid_->core().state().SILISTO) grid_->SETUPSIZE();
}

// An accepted choice is stored as an array in both modes, with one element in single choice. A
// cancel writes nothing and counts on SETUPVIDEO having cleared GR_DATOS.
void VALTLISTA::TERMINA(bool accepted) {
    if (accepted) {
        std::vector<long> rows =
            multiple_ ? list_->marked() : std::vector<long>{list_->table().RECNO()};
        auto chosen = std::make_shared<Array>(rows.begin(), rows.end());
        core::GR_DATOS = Value(chosen);
    }
    done(accepted ? QDialog::Accepted : QDialog::Rejected);
}

// The array is copied before GR_LIMPIA clears the shared one. front() can count on an element
// because TERMINA stores exactly one row in single choice. In multiple choice a cancel and an
// acceptance with nothing marked both give an empty array.
Value VALTLISTA::RESULTADO() {
    if (core::GR_CONDATOS()) {
        const Array chosen = *core::GR_DATOS.asArray();
        core::GR_LIMPIA();
        if (multiple_) return Value(std::make_shared<Array>(chosen));
        return chosen.front();
    }
    return multiple_ ? Value(std::make_shared<Array>()) : Value(0);
}

void VALTLISTA::GRIDDOBLECLICK(runtime::Symbol) {
    if (!multiple_) {
        TERMINA(true);
        return;
    }
    list_->toggleMark();
    grid_->core().REFRESCACROW();
}

// Codes 27 and 13 are Esc and Enter. The mode is not checked, so an Enter that arrives here in
// multiple choice ends with the current marks.
void VALTLISTA::GRIDTECLACONTROL(runtime::Symbol, int key) {
    if (key == 27) TERMINA(false);
    if (key == 13) TERMINA(true);
}

void VALTLISTA::GRIDTECLAPULSADA(runtime::Symbol grid, int character, std::uint32_t,
                                 runtime::Symbol) {
    if (character == ' ' && multiple_) {
        GRIDDOBLECLICK(grid);
        return;
    }
    if (list_->searchLetter(character)) grid_->core().REFRESH(3);
}

void VALTLISTA::GRIDBOTONDERECHO(runtime::Symbol) {
    if (core::PREGUNTA(core::TRADUCE_("¿ Terminamos eligiendo ?"))) TERMINA(true);
}

// The table has one current record, which TERMINA reads as the single choice. It is put back after
// the write so that a value set in another row does not move it.
bool VALTLISTA::GRIDPONVALOR(runtime::Symbol, std::uint32_t record, runtime::Symbol field,
                             const Value& value) {
    JTABLA& table = list_->table();
    const long remembered = table.RECNO();
    table.GOTO(long(record));
    table.SYMFIELDPUT(field, value);
    table.GOTO(remembered);
    return true;
}

void VALTLISTA::GRIDPREGUNTACOLOR(GridCore& grid, bool currentRow) {
    if (!currentRow && list_->table().FIELDGET(Value("C1")).asLogical())
        grid.TMPCOLORFONDO(gridRgb(212, 212, 212));
}

VALTLISTAH::VALTLISTAH(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("VALTLISTAH"));
    hide();
}

namespace {

// The result is read after exec returns but while the dialog still exists; accepted may be null
// when the caller does not need it.
Value runPickDialog(QWidget* owner, const Array& rows, const Value& columns,
                    const std::string& caption, bool multiple, const Value& marks, bool* accepted) {
    VALTLISTA dialog(owner);
    dialog.SETUP(rows, columns, caption, multiple, marks);
    dialog.exec();
    Value result = dialog.RESULTADO();
    if (accepted) *accepted = dialog.SIACEPTAR;
    return result;
}

std::vector<long> rowNumbers(const Value& v) {
    std::vector<long> out;
    if (v.isArray())
        for (const Value& n : *v.asArray()) out.push_back(long(n.asNumber()));
    return out;
}

}  // namespace

Value ALTLISTA(QWidget* owner, const Array& rows, const Value& columns, const std::string& caption,
               bool multiple) {
    if (rows.empty()) return multiple ? Value(std::make_shared<Array>()) : Value(0);
    return runPickDialog(owner, rows, columns, caption, multiple, Value(false), nullptr);
}

std::vector<long> ALTLISTAMULTIPLE(QWidget* owner, const Array& rows, const Value& columns,
                                   const std::string& caption, const Value& marks) {
    if (rows.empty()) return {};
    return rowNumbers(runPickDialog(owner, rows, columns, caption, true, marks, nullptr));
}

std::pair<bool, std::vector<long>> ALTLISTAMULTIPLEEX(QWidget* owner, const Array& rows,
                                                      const Value& columns,
                                                      const std::string& caption,
                                                      const Value& marks) {
    if (rows.empty()) return {false, {}};
    bool accepted = false;
    const Value result = runPickDialog(owner, rows, columns, caption, true, marks, &accepted);
    return {accepted, rowNumbers(result)};
}

// Items count from 1 and the menu's commands start at 1, so the command is the item number. With
// three items and default 2, the second gets the "=" prefix; choosing the third answers 3, while
// dismissing leaves RESULTADO at 0 and answers 2. An empty list answers 0 whatever the default.
long ALTLISTASIMPLE(QWidget* owner, const std::vector<std::string>& items, long defaultItem) {
    if (items.empty()) return 0;
    Array menu;
    for (std::size_t i = 0; i < items.size(); ++i)
        menu.push_back(Value(long(i) + 1 == defaultItem ? "=" + items[i] : items[i]));
    VALTLISTAH hidden(owner);
    common::LANZAMENU(&hidden, menu, 1);
    return hidden.RESULTADO != 0 ? hidden.RESULTADO : defaultItem;
}

}  // namespace vyr::ui
