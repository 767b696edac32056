/*
 * Runs a pop-up calculator window with a display, a key pad, function keys and a grid showing the
 * tape. The calculation itself is done by calc_: pullDisplay copies the display's text, caret and
 * selection into it, calc_ acts, and PONBIEN writes the new state back to the controls. Button
 * clicks, keys caught from the display and keys reported by the grid meet in typedKey, functionKey
 * and act. LANZACALCULADORA creates the window and calls SETUP, which ties it to an input field or
 * to none; on saving, the result goes to that field or else to the clipboard.
 */
#include "ui/windows/vcalcudw.h"

#include <algorithm>
#include <cstdint>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "common/number_signs.h"
#include "common/windows/bitmap_resources.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "platform/paths.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "ui/windows/jgride.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/tool_accelerators.h"

namespace vyr::ui {

using platform::fromQString;
using platform::toQString;

namespace {

constexpr std::uint32_t kLabelColour = 0xBBC1BB;

// The digit keys in order: the position is the digit.
const char* const kDigitNames[] = {"CERO",  "UNO",  "DOS",   "TRES", "CUATRO",
                                   "CINCO", "SEIS", "SIETE", "OCHO", "NUEVE"};

// Both ids and names are used elsewhere: PONBIEN finds most controls by id, PULSADO picks the
// action from the button's name, and FUNCIONEDITA sorts controls by the shape of their names.
// Changing either means changing those methods too.
platform::DialogTemplate calculatorTable() {
    using platform::ControlKind;
    namespace Style = platform::ControlStyle;
    const platform::ControlFont big{"MS Sans Serif", 12, true};
    const platform::ControlFont small{"MS Sans Serif", 8, true};
    platform::DialogTemplate t;
    t.name = "VCALCUDW";
    t.caption = "Calculadora";
    t.width = 326;
    t.height = 147;
    t.font = {"MS Shell Dlg", 8};
    t.backgroundColor = 0x0070A6;
    // The keys take no part in Tab order. Passing false for smallFont gives no font of its own, so
    // the key is shown in the dialog's font.
    const auto key = [&](int id, const char* name, int x, int y, int w, int h, const char* text,
                         bool smallFont = true) {
        return platform::DialogControl(id, ControlKind::Button, name, x, y, w, h, text,
                                       Style::NoTabStop,
                                       smallFont ? std::optional(small) : std::nullopt);
    };
    t.controls = {
        {100, ControlKind::Panel, "HISTORICO", 2, 3, 208, 105},
        {101, ControlKind::Edit, "ENTRADA", 2, 126, 208, 19, "", Style::Right, big},
        key(102, "MMENOS", 270, 18, 16, 15, "M-", false),
        key(103, "OCHO", 234, 35, 16, 14, "8"),
        key(104, "NUEVE", 252, 35, 16, 14, "9"),
        key(105, "DIVIDIR", 270, 35, 16, 14, "/"),
        key(106, "DECIMALES", 288, 84, 16, 15, "D:?", false),
        key(107, "SIETE", 216, 35, 16, 14, "7"),
        key(108, "MR", 288, 18, 16, 15, "MR", false),
        key(109, "MULTIPLICAR", 288, 35, 16, 14, "x"),
        key(110, "SEIS", 252, 51, 16, 15, "6"),
        key(111, "CINCO", 234, 51, 16, 15, "5"),
        key(112, "CUATRO", 216, 51, 16, 15, "4"),
        key(113, "BORRARACTUAL", 216, 124, 16, 21, "C"),
        key(114, "RESTAR", 270, 51, 16, 15, "-"),
        key(115, "TRES", 252, 68, 16, 15, "3"),
        key(116, "DOS", 234, 68, 16, 15, "2"),
        key(117, "UNO", 216, 68, 16, 15, "1"),
        key(118, "IGUAL", 270, 84, 16, 15, "="),
        key(119, "SUMAR", 288, 51, 16, 15, "+"),
        key(120, "PUNTO", 252, 84, 16, 15, "."),
        key(121, "SIGNO", 216, 84, 16, 15, "+/-"),
        key(122, "CERO", 234, 84, 16, 15, "0"),
        key(123, "MMAS", 252, 18, 16, 15, "M+", false),
        key(124, "GRABAR", 234, 124, 42, 21, "Grabar"),
        key(125, "SALIR", 279, 124, 43, 21, "Salir"),
        key(126, "PORCENTAJE", 270, 68, 16, 15, "%"),
        key(127, "MC", 234, 18, 16, 15, "MC", false),
        {128, ControlKind::StaticText, "MEMORIA", 216, 3, 88, 12, "", Style::Right},
        key(129, "INICIALIZAR", 216, 101, 16, 20, "AC"),
        key(130, "BORRARHISTORICO", 216, 18, 16, 15, "HE"),
        key(131, "PESETAS", 234, 101, 42, 20, "Pesetas", false),
        key(132, "EUROS", 279, 101, 43, 20, "Euros", false),
        key(133, "INCREMENTO", 288, 68, 16, 15, "Inc"),
        {134, ControlKind::StaticText, "RESULTADO", 2, 110, 188, 14, "", Style::Right, big},
        {135, ControlKind::StaticText, "OPERACION", 190, 110, 20, 14, "", Style::Centered, big},
        key(136, "F6", 306, 84, 16, 15, "F6", false),
        key(137, "F5", 306, 68, 16, 15, "F5", false),
        key(138, "F4", 306, 51, 16, 15, "F4", false),
        key(140, "F3", 306, 35, 16, 14, "F3", false),
        key(139, "F2", 306, 18, 16, 15, "F2", false),
        key(141, "FDEF", 306, 3, 16, 12, "DeF", false),
    };
    // The edits for the function expressions, EF2 to EF6, have id 140 + n and sit in the row of
    // their key. For n = 4 that is id 144 at y = 51, level with F4; ending at x = 304, it leaves
    // the key at 306 free. They start hidden, until FUNCIONEDITA shows them.
    for (int n = 2; n <= 6; ++n) {
        static const int rows[] = {18, 35, 51, 68, 84};
        t.controls.emplace_back(140 + n, ControlKind::Edit, "EF" + std::to_string(n), 2,
                                rows[n - 2], 302, 15, "", Style::Hidden, big);
    }
    // Memory, result and operator share one background that sets them off from the dialog's own.
    for (platform::DialogControl& c : t.controls)
        if (c.id == 128 || c.id == 134 || c.id == 135) c.backgroundColor = kLabelColour;
    return t;
}

// The caption broken into lines at its blanks wherever a line would be
// wider than the button, as a multi-line button shows it (a word wider than
// the button keeps a line of its own).
void wrapCaption(QPushButton* button) {
    // Measured with the button's present font and width, so font, size and caption must be final
    // before the call.
    const QFontMetrics metrics(button->font());
    // The frame and the margins of the button's face.
    const int room = button->width() - 6;
    QString wrapped;
    QString line;
    // simplified folds runs of blanks into one. With room for 40 pixels, a word of 25 followed by
    // a blank of 4 and a word of 20 needs 49, so the second word starts a new line.
    for (const QString& word : button->text().simplified().split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (line.isEmpty() || metrics.horizontalAdvance(longer) <= room) {
            line = longer;
            continue;
        }
        // A finished line is added with its break; the last one is added after the loop, so the
        // caption does not end in an empty line.
        wrapped += line + QLatin1Char('\n');
        line = word;
    }
    button->setText(wrapped + line);
}

}  // namespace

VCALCUDW::VCALCUDW(const std::filesystem::path& tapeFile, QWidget* owner)
    : platform::TemplateDialog(calculatorTable(), owner), tapeFile_(tapeFile) {
    setModal(false);
    // The window deletes itself once closed, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    display_ = control<QLineEdit>(101);
    // The filter sees the keys before the line edit does, which lets the calculator decide what
    // reaches the display.
    display_->installEventFilter(this);

    // Must come before PONBIEN, which fills the tape and pages the grid created here.
    setupTape();
    for (QPushButton* button : findChildren<QPushButton*>()) {
        const std::string name = fromQString(button->objectName());
        // Push buttons in a QDialog are auto-default otherwise, and Enter could then press one of
        // them instead of meaning "=".
        button->setAutoDefault(false);
        // Flat keys: a face of the buttons' colour in a thin dark frame,
        // without the raised edges.
        button->setFlat(true);
        button->setStyleSheet(QStringLiteral(
            "QPushButton:flat { background-color: palette(button); border: 1px solid black; }"
            "QPushButton:flat:pressed { background-color: palette(mid); }"));
        // The name is copied into the slot, so PULSADO alone serves the whole key pad.
        QObject::connect(button, &QPushButton::clicked, this, [this, name] { PULSADO(name); });
    }
    for (int n = 2; n <= 6; ++n) {
        auto* edit = control<QLineEdit>(140 + n);
        // textEdited is emitted for the user's edits but not for setText, so the handler does not
        // call itself. setText moves the caret to the end, hence the restore: "b" typed between
        // "A" and "C" leaves "ABC" with the caret still at 2.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
            const int caret = edit->cursorPosition();
            edit->setText(text.toUpper());
            edit->setCursorPosition(caret);
        });
    }
    addHelpKeys(this, "Calcu");
    setWindowIcon(common::ICOCALCPEQUE());
    core::W_(this);
    // Without a configured currency name the key keeps the caption of the control table.
    if (auto* pesetas = control<QPushButton>(131); pesetas && !common::MONEDAPRINCIPAL().empty())
        pesetas->setText(toQString(common::MONEDAPRINCIPAL()));
    if (auto* euros = control<QPushButton>(132); euros && !common::MONEDASECUNDARIA().empty())
        euros->setText(toQString(common::MONEDASECUNDARIA()));
    // Wrapping comes after the currency names are set, because it measures the text finally shown.
    for (int id : {131, 132}) wrapCaption(control<QPushButton>(id));
    // The stored state is loaded before PONBIEN, so the window opens showing it.
    calc_.LEEDB(tapeFile_);
    PONBIEN();
}

VCALCUDW::~VCALCUDW() = default;

// A null field means a calculator on its own: GRABAR then reads "Terminar" and the result goes to
// the clipboard. With a field, its trimmed text becomes the starting display, caret at the end.
void VCALCUDW::SETUP(QLineEdit* field) {
    field_ = field;
    if (!field) {
        control<QPushButton>("GRABAR")->setText(toQString(core::TRADUCE_("Terminar")));
    } else {
        calc_.display.text = fromQString(field->text().trimmed());
        calc_.display.caretToEnd();
    }
    // Brings the widget in line with calc_; without it the next pullDisplay would overwrite the
    // field's value with the widget's old text.
    PONBIEN();
    place();
}

void VCALCUDW::place() {
    // Position depends on size, so the size is settled first.
    adjustSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QSize size = frameGeometry().size();
    // Centred when there is no field: in an area 1200 pixels wide starting at 0, a window of 400
    // gets x = 400.
    if (!field_) {
        move(area.x() + (area.width() - size.width()) / 2,
             area.y() + (area.height() - size.height()) / 2);
        return;
    }
    const QPoint at =
        boundCalculatorPlace(area, size, QRect(field_->mapToGlobal(QPoint(0, 0)), field_->size()));
    // Negative coordinates are raised to 0, which matters when the window is larger than the space
    // left of or above the field's place.
    move(QPoint(std::max(at.x(), 0), std::max(at.y(), 0)));
}

// Gives the window's top left corner for a calculator tied to a field, in screen coordinates. Take
// an area of 1920 by 1040 at the origin, a window of 500 by 300 and a field at x = 1600, 20 high:
// x becomes 1420. A field at y = 500 puts the window above it at 200; one at y = 200 lacks the
// room, so the window goes below, at 220.
QPoint boundCalculatorPlace(const QRect& area, const QSize& size, const QRect& field) {
    QPoint at = field.topLeft();
    // On a low area the window starts at the field's own corner and covers it, without any
    // adjustment.
    if (area.height() <= 760) return at;
    // The screen's right edge and the field's bottom: the first pixels
    // outside the screen and below the field.
    const int maxX = area.x() + area.width();
    if (at.x() + size.width() > maxX) at.setX(maxX - size.width());
    at.setY(field.top() - area.top() >= size.height() ? field.top() - size.height()
                                                      : field.top() + field.height());
    return at;
}

// The line edit and calc_.display are two copies of the same text. The user can move the caret or
// select in the widget without calc_ knowing, so this runs before a key acts. With no selection
// both values are 0, not the -1 that selectionStart would give.
void VCALCUDW::pullDisplay() {
    calc_.display.text = fromQString(display_->text());
    calc_.display.caret = display_->cursorPosition();
    calc_.display.selectionStart = display_->hasSelectedText() ? display_->selectionStart() : 0;
    calc_.display.selectionLength =
        display_->hasSelectedText() ? static_cast<int>(display_->selectedText().size()) : 0;
}

// The counterpart of pullDisplay: whatever calc_ holds replaces what the controls show. Calling it
// after an edit in the widget but before a pull would lose that edit.
void VCALCUDW::PONBIEN() {
    display_->setText(toQString(calc_.display.text));
    // Set after the text, since setText moves the caret to the end.
    display_->setCursorPosition(calc_.display.caret);
    control<QLabel>(134)->setText(toQString(calc_.resultText()));
    control<QLabel>(135)->setText(toQString(calc_.operatorText()));
    control<QLabel>(128)->setText(toQString(calc_.memoryText()));
    control<QPushButton>(106)->setText(toQString(calc_.decimalsCaption()));
    // A function key without an expression is disabled, except while the expressions are edited,
    // when the key leads to its edit.
    for (int n = 2; n <= 6; ++n)
        control<QPushButton>("F" + std::to_string(n))
            ->setEnabled(editingFunctions_ || !calc_.functions.expression(n).empty());
    // The tape grid shows the calculator's tape from its last row.
    auto rows = std::make_shared<runtime::Array>();
    // The rows are built anew from calc_ at each call, in the column order of the structure set in
    // setupTape.
    rows->reserve(calc_.tape().size());
    for (const TapeRow& row : calc_.tape())
        rows->push_back(
            runtime::Value::array({runtime::Value(row.OPERACION), runtime::Value(row.IMPORTE),
                                   runtime::Value(row.TOTAL)}));
    tape_.PONDATOS(rows);
    tape_.GOBOTTOM();
    // The page starts eight rows before the tape's last row (fewer when the
    // screen holds fewer than nine rows, so that the last row stays shown)
    // with the last row selected; the active row is then put past the nine
    // rows on the screen, so that no tape row is active until a paint
    // brings it back into the page.
    GridCore& grid = grid_->core();
    const long last = tape_.LASTREC();
    // With 20 tape rows and a screen of 12, before is 8 and the page runs from 12 to 20; with a
    // screen of 5 it is 4 and the page runs from 16 to 20. A row count below 1 falls back to 8.
    const long before = grid.ROWCOUNT() >= 1 ? std::min(grid.ROWCOUNT(), 9) - 1 : 8;
    grid.BUFFERRESET();
    // A short tape makes the difference zero or negative: 3 - 8 is -5. It is raised to 1 before
    // the cast, which would otherwise turn it into a huge unsigned number.
    grid.READPAGE(std::uint32_t(std::max(last - before, 1L)), last);
    grid.NFILAACTIVA(11);
    grid_->update();
}

// Three things must agree here: the field names of the structure, the symbols in the column
// definitions and the order of values PONBIEN pushes. Changing a column means changing all three.
void VCALCUDW::setupTape() {
    auto structure = std::make_shared<runtime::Array>(
        runtime::Array{runtime::Value::array({runtime::Value("OPERACION"), runtime::Value("C"),
                                              runtime::Value(5), runtime::Value(0)}),
                       runtime::Value::array({runtime::Value("IMPORTE"), runtime::Value("C"),
                                              runtime::Value(20), runtime::Value(0)}),
                       runtime::Value::array({runtime::Value("TOTAL"), runtime::Value("C"),
                                              runtime::Value(20), runtime::Value(0)})});
    tape_.PONSTRU(structure);
    auto definitions = std::make_shared<GridDefinitions>(3);
    GridDefinitions& d = *definitions;
    d[0].DLV_SIMBOLO = runtime::Symbol("OPERACION");
    d[0].DLV_LONGITUD = 10;
    d[0].DLV_CABECERA = "0p.";
    d[0].DLV_ALINEACION = GridAlign::Centre;
    d[1].DLV_SIMBOLO = runtime::Symbol("IMPORTE");
    d[1].DLV_LONGITUD = 20;
    d[1].DLV_CABECERA = "Importe";
    d[1].DLV_ALINEACION = GridAlign::Right;
    d[2].DLV_SIMBOLO = runtime::Symbol("TOTAL");
    d[2].DLV_LONGITUD = 20;
    d[2].DLV_CABECERA = "Total";
    d[2].DLV_ALINEACION = GridAlign::Right;
    d[2].DLV_COLOR_TEXTO = gridRgb(28, 12, 12);
    d[2].DLV_COLOR_FONDO = gridRgb(226, 230, 226);
    d[2].elements = 9;
    // Amounts and totals are shown as the text calc_ put in the tape, so their right alignment is
    // set by hand above.
    for (GridDefinition& def : d) def.DLV_TIPO = GridKind::Text;

    // The window is the grid's parent and also the object that answers its GRID calls.
    grid_ = new JGRIDE(this, *this);
    grid_->setObjectName(QStringLiteral("HISTORICO"));
    // Panel 100 just reserves the place in the control table; the grid takes over its rectangle
    // and its name, and the panel is hidden.
    grid_->setGeometry(control(100)->geometry());
    control(100)->hide();
    grid_->ASSIGNFONT("MS Sans Serif", 8, true, false);
    // The pairs give column and width: the amount is shown first, then the operator, then the
    // total, although the operator is the first field.
    grid_->SETUP(&tape_, definitions, {{2, 134}, {1, 24}, {3, 134}});
    GridCore& core = grid_->core();
    core.SIEDITABLEAUTOMATICO();
    core.SIEDITABLE(false).SISCROLL(true).SITAMCOLUMNAS(false).SIMOVCOLUMNAS(false);
    core.TAMCABECERA(0).TAMFILA(18).SIPREGUNTACOLOR(true);
    core.COLORTEXTOCA(gridRgb(28, 12, 12)).COLORFONDOCA(gridRgb(239, 241, 239));
    core.COLORLINEAS(gridRgb(150, 171, 171));
    // The same key codes that GRIDTECLACONTROL turns into functions 2 to 6; the two lists must
    // change together.
    core.ATECLASCONTROL({113, 114, 115, 116, 117});
    grid_->SETUPSIZE();
}

// Covers the two key handlers and the double click below. Row colouring is switched on apart from
// these, by SIPREGUNTACOLOR in setupTape.
unsigned VCALCUDW::declaredGridHooks() const { return TeclaPulsada | TeclaControl | DobleClick; }

// Gives result rows the colours of the Total column, so that such a row looks the same across its
// width. The current row is left alone, as is a call made while the tape stands on no record.
void VCALCUDW::GRIDPREGUNTACOLOR(GridCore& grid, bool currentRow) {
    // Result rows: no operator and an amount.
    if (currentRow || !tape_.ESTAENUNREGISTRO()) return;
    if (runtime::alltrim(tape_.FIELDGET(runtime::Value("OPERACION")).asString()).empty() &&
        !runtime::alltrim(tape_.FIELDGET(runtime::Value("IMPORTE")).asString()).empty()) {
        grid.TMPCOLORTEXTO(gridRgb(28, 12, 12));
        grid.TMPCOLORFONDO(gridRgb(226, 230, 226));
    }
}

void VCALCUDW::GRIDTECLAPULSADA(runtime::Symbol, int character, std::uint32_t, runtime::Symbol) {
    // Limits the code to printable ASCII, so that the cast to char below keeps its value.
    if (character < 32 || character > 126) return;
    if (std::string_view("0123456789+-/=%xX*iIcCaAhHmMgGsSrR").find(static_cast<char>(character)) ==
        std::string_view::npos)
        return;
    typedKey(static_cast<char>(character));
    // Focus goes to the display, so the next keys are handled there and not by the grid. If the
    // key closed the window, deletion is still pending and HARDRESET skips the focus.
    HARDRESET();
}

// Key codes from the grid: 27 closes without writing the tape file, 13 counts as "=", and 113 to
// 117 become functions 2 to 6, as 115 - 111 = 4.
void VCALCUDW::GRIDTECLACONTROL(runtime::Symbol, int key) {
    if (key == 27) {
        close();
    } else if (key == 13) {
        typedKey('=');
    } else if (key >= 113 && key <= 117) {
        functionKey(key - 111);
    }
}

// The record number is the row's place in calc_'s tape, because PONBIEN pushes the rows in that
// order. The display is not pulled first, so an edit there not yet passed to calc_ does not count.
void VCALCUDW::GRIDDOBLECLICK(runtime::Symbol) {
    calc_.GRIDDOBLECLICK(static_cast<int>(tape_.RECNO()));
    PONBIEN();
}

// Carries out what calc_ asks for after a key. Both closing actions write the tape file, but
// SaveAndClose alone hands over the result, and does so before the window closes. They return
// early, as there is nothing left to redraw.
void VCALCUDW::act(Calculator::Action action) {
    switch (action) {
        case Calculator::Action::SaveAndClose:
            GRABACLIPBOARD();
            calc_.GRABADB(tapeFile_);
            close();
            return;
        case Calculator::Action::Close:
            calc_.GRABADB(tapeFile_);
            close();
            return;
        case Calculator::Action::None:
            break;
    }
    PONBIEN();
}

void VCALCUDW::GRABACLIPBOARD() {
    const std::string value = calc_.resultValue();
    // An empty result leaves the field or the clipboard as it was.
    if (value.empty()) return;
    if (field_) {
        // The more specific type is tried first: a KELDORSLE is also a line edit, but takes the
        // value through its own TEXTVALUE.
        if (auto* masked = qobject_cast<KELDORSLE*>(field_.data()))
            masked->TEXTVALUE(value);
        else
            field_->setText(toQString(value));
    } else if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(toQString(value));
    }
}

// Shared by the display's keys and the grid's. The character goes to calc_ with the display as the
// user left it, and act either redraws or closes.
void VCALCUDW::typedKey(char c) {
    pullDisplay();
    act(calc_.typed(c));
}

// While expressions are edited the key calculates nothing and moves to its edit instead: 3 focuses
// control 143.
void VCALCUDW::functionKey(int n) {
    if (editingFunctions_) {
        control(140 + n)->setFocus();
        return;
    }
    pullDisplay();
    calc_.FUNCION(n);
    PONBIEN();
}

// Tries the digits first, then the keys that stand for a calculator letter, then the rest by name.
// Digits and letters finish inside their loops; most of the remaining keys share the redraw at the
// end.
void VCALCUDW::PULSADO(const std::string& button) {
    for (int digit = 0; digit <= 9; ++digit) {
        // The index is the digit: SIETE stands at position 7 and inserts '7'.
        if (button == kDigitNames[digit]) {
            pullDisplay();
            calc_.display.INSERTA(static_cast<char>('0' + digit), common::SEPARADORDECIMAL());
            PONBIEN();
            HARDRESET();
            return;
        }
    }
    static const std::pair<const char*, char> kLetters[] = {
        {"PORCENTAJE", '%'},      {"SUMAR", '+'},  {"RESTAR", '-'},       {"MULTIPLICAR", 'x'},
        {"DIVIDIR", '/'},         {"IGUAL", '='},  {"BORRARACTUAL", 'C'}, {"INICIALIZAR", 'A'},
        {"BORRARHISTORICO", 'H'}, {"GRABAR", 'G'}, {"SALIR", 'S'}};
    for (const auto& [name, letter] : kLetters) {
        if (button == name) {
            pullDisplay();
            // These go through act because the letter may ask to close the window, which the plain
            // redraw below could not do.
            act(calc_.OPERACION(letter));
            // Grabar and Salir close the window.
            if (letter != 'G' && letter != 'S') HARDRESET();
            return;
        }
    }
    pullDisplay();
    if (button == "PUNTO") {
        calc_.display.INSERTA('.', common::SEPARADORDECIMAL());
    } else if (button == "SIGNO") {
        calc_.display.CAMBIASIGNO();
    } else if (button == "DECIMALES") {
        calc_.MIRADECIMALES();
    } else if (button == "MMAS" || button == "MMENOS" || button == "MR" || button == "MC") {
        calc_.MEMORIA(button);
    } else if (button == "PESETAS" || button == "EUROS") {
        calc_.CONVMONEDA(button == "PESETAS");
    } else if (button == "INCREMENTO") {
        calc_.CALCULA('I');
    } else if (button.size() == 2 && button[0] == 'F' && button[1] >= '2' && button[1] <= '6') {
        // The character is turned into a number, "F4" giving 4. It returns here because
        // functionKey does its own redraw, and HARDRESET would take the focus away from an
        // expression edit.
        functionKey(button[1] - '0');
        return;
    } else if (button == "FDEF") {
        FUNCIONEDITA();
        return;
    }
    PONBIEN();
    HARDRESET();
}

// Moves the caret to the end in both copies, so that the next digit is appended. Focus is set just
// while the window is visible, since a key may have closed it.
void VCALCUDW::HARDRESET() {
    calc_.display.caretToEnd();
    display_->setCursorPosition(calc_.display.caret);
    if (isVisible()) display_->setFocus();
}

// Switches between calculating and editing the function expressions; the same key, shown as "DeF"
// or "Fin", starts and ends the editing.
void VCALCUDW::FUNCIONEDITA() {
    editingFunctions_ = !editingFunctions_;
    const bool editing = editingFunctions_;
    // Direct children only: the grid is hidden or shown as a whole, and the widgets inside it keep
    // their own state.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const std::string name = fromQString(w->objectName());
        // Controls are sorted by name: "FDEF" and two-letter names such as "F2" stay visible in
        // both modes, "EF2" and its like show while editing, and the others show while
        // calculating. A new control's name must not fall into the wrong group.
        const bool functionButton = name == "FDEF" || (name.size() == 2 && name[0] == 'F');
        const bool functionEdit = name.size() == 3 && name.starts_with("EF");
        // The panel that stands for the tape in the control table stays
        // hidden: the tape grid takes its place.
        if (functionEdit)
            w->setVisible(editing);
        else if (!functionButton && w != control(100))
            w->setVisible(!editing);
    }
    control<QPushButton>("FDEF")->setText(toQString(editing ? core::TRADUCE_("Fin") : "DeF"));
    // On the way in the stored expressions fill the edits; on the way out the edits, trimmed, are
    // stored. This precedes PONBIEN, which enables the function keys by whether they have an
    // expression.
    for (int n = 2; n <= 6; ++n) {
        auto* edit = control<QLineEdit>(140 + n);
        if (editing)
            edit->setText(toQString(calc_.functions.expression(n)));
        else
            calc_.functions.setExpression(n,
                                          std::string(runtime::alltrim(fromQString(edit->text()))));
    }
    PONBIEN();
    // Control 142 is EF2, the first of the expression edits.
    if (editing)
        control(142)->setFocus();
    else
        HARDRESET();
}

// Returning true keeps a key from the line edit, so the text changes through calc_ and not by the
// widget's own editing.
bool VCALCUDW::eventFilter(QObject* watched, QEvent* event) {
    if (watched == display_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Escape:
                // Bypasses act, so neither the result nor the tape file is written.
                close();
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                typedKey('=');
                return true;
            case Qt::Key_Delete:
            case Qt::Key_Backspace:
                // Both keys do the same, and the pull passes on the caret and selection that tell
                // what to remove.
                pullDisplay();
                calc_.display.BORRACARACTER();
                PONBIEN();
                return true;
            case Qt::Key_F2:
            case Qt::Key_F3:
            case Qt::Key_F4:
            case Qt::Key_F5:
            case Qt::Key_F6:
                // Qt numbers its function keys in sequence, so F5 gives 3 + 2 = 5.
                functionKey(key->key() - Qt::Key_F2 + 2);
                return true;
            default:
                break;
        }
        // Every character is the calculator's: those it knows act, any other
        // (a letter with an accent, an AltGr or Ctrl character) is dropped
        // instead of reaching the display.
        const QString text = key->text();
        // Keys without text, such as the arrows and Home, go on to the line edit and move the
        // caret there. Tab and Backtab carry text but are let through to move the focus.
        if (!text.isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) {
            if (text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() < 127 &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                typedKey(static_cast<char>(text[0].unicode()));
                // The character may have closed the window, so visibility is checked again before
                // the focus is set.
                if (isVisible()) display_->setFocus();
            }
            return true;
        }
    }
    return platform::TemplateDialog::eventFilter(watched, event);
}

// Receives the keys the focused widget leaves unhandled, such as Enter in an expression edit,
// which is swallowed here.
void VCALCUDW::keyPressEvent(QKeyEvent* event) {
    // Esc closes without saving; Enter is never the dialog's default button.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    platform::TemplateDialog::keyPressEvent(event);
}

VCALCUDW* LANZACALCULADORA(QWidget* owner, QLineEdit* field) {
    (void)owner;
    // When the path cannot be resolved, the stored form is used as it stands.
    const std::string stored = core::CARPETACOMUN + "Calcu.dat";
    // A window of no other would stand blocked behind the modal window in
    // use (a list window, an edit dialog), out of reach: it belongs to that
    // one, and ends with it.
    auto* window = new VCALCUDW(platform::resolvePath(stored).value_or(stored),
                                QApplication::activeModalWidget());
    // Content and place are set before the window appears. The focus comes after show, and the
    // returned pointer is valid until the window closes and deletes itself.
    window->SETUP(field);
    window->show();
    window->displayWidget()->setFocus();
    return window;
}

}  // namespace vyr::ui
