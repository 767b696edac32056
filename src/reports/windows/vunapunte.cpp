/*
 * Edits one line of a report: its text, its print options and, for calculated lines and account
 * lists, a table of operations. SETUP2 must follow the constructor: it fills the combos for the
 * kind of line, then ARRAY2FORM_ loads the stored line or NUEVO_ sets the defaults. The buttons
 * change the working copies operations_ and kinds_, and ESCRIBELV redraws the table from the
 * first. The owner's list stays as it was until GRABADATOS_ writes everything back.
 */
#include "reports/windows/vunapunte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <algorithm>

#include "common/text_routines.h"
#include "common/windows/bitmap_resources.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "platform/system_text.h"
#include "reports/windows/line_inputs.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/valtlista.h"

namespace vyr::reports {

using core::TRADUCE_;
using platform::ControlFont;
using platform::ControlKind;
using runtime::Value;

namespace {

// Where the content and column questions open, from the editor's corner.
const QPoint kInputPlace(213, 242);
// The concept numbers are 1-based positions in conceptTexts_, which SETUP2 fills, and are kept in
// each operation as its operand. Reordering those texts means changing these constants too, and
// would alter what operations already stored show.
constexpr int kKeyConcept = 7;
// Characters of a line's key (CLAVE).
constexpr int kKeyLength = 14;
// In an account list position 6 is "Por defecto en columna" instead, so a test on this number has
// to look at kind_ as well.
constexpr int kFixedConcept = 6;
constexpr int kQuestionConcept = 8;
constexpr int kDaysConcept = 10;
// The account input of "Rep: Saldo Ctas", a list of accounts.
constexpr int kAccountListConcept = 53;

// The template has no caption, since SETUP2 sets the window title once it knows the kind of line.
platform::DialogTemplate lineTable() {
    const ControlFont rules{"Times New Roman", 8};
    const ControlFont buttons{"MS Sans Serif", 8, true};
    platform::DialogTemplate t;
    t.name = "VUNAPUNTE";
    t.width = 452;
    t.height = 300;
    t.font = {"MS Sans Serif", 8};
    auto button = [&](int id, const char* name, int x, int y, int w, const std::string& text) {
        return platform::DialogControl(id, ControlKind::Button, name, x, y, w, 14, text,
                                       platform::ControlStyle::None, buttons);
    };
    auto label = [](int id, int x, int y, int w, const std::string& text) {
        return platform::DialogControl(id, ControlKind::StaticText, "FT" + std::to_string(id), x, y,
                                       w, 8, text);
    };
    auto combo = [](int id, const char* name, int x, int y, int w,
                    std::optional<ControlFont> font = std::nullopt) {
        return platform::DialogControl(id, ControlKind::ComboBox, name, x, y, w, 60, {},
                                       platform::ControlStyle::None, std::move(font));
    };
    // The ids tie this table to the constructor, which fetches the controls by them, and to
    // SETUP2, which hides some by them; change them together. Button 149 has no text here because
    // PONTIPOSASIENTOS writes it.
    t.controls = {
        label(125, 6, 8, 30, TRADUCE_("Texto :")),
        {100, ControlKind::Edit, "XTEXTO", 38, 6, 408, 12},
        label(139, 6, 26, 116, TRADUCE_("Modo Impresión :")),
        combo(102, "XMODO_IMP", 124, 24, 124),
        label(128, 6, 42, 116, TRADUCE_("Condición para incluir esta línea :")),
        combo(106, "XCONDICION", 124, 40, 124),
        label(135, 6, 58, 116, TRADUCE_("Decimales :")),
        combo(108, "XDECIMALES", 124, 56, 124),
        label(148, 6, 74, 116, TRADUCE_("Se imprimen los porcentajes :")),
        combo(105, "XPORCENTAJES", 124, 72, 124),
        {141, ControlKind::GroupBox, "GB141", 6, 88, 100, 42, TRADUCE_("Márgenes")},
        label(131, 12, 101, 44, TRADUCE_("Del texto :")),
        {109, ControlKind::Edit, "XMARGEN_TXT", 60, 99, 22, 12},
        label(132, 12, 115, 44, TRADUCE_("Del importe :")),
        {110, ControlKind::Edit, "XMARGEN_IMP", 60, 114, 22, 12},
        {142, ControlKind::GroupBox, "GB142", 110, 88, 106, 42, TRADUCE_("Alineación")},
        label(133, 114, 101, 46, TRADUCE_("Del texto :")),
        combo(111, "XALIN_TXT", 160, 99, 52),
        label(136, 114, 115, 46, TRADUCE_("Del importe :")),
        combo(112, "XALIN_IMP", 160, 114, 52),
        {140, ControlKind::GroupBox, "GB140", 254, 20, 192, 62, TRADUCE_("Líneas")},
        label(137, 260, 33, 56, TRADUCE_("Encima :")),
        combo(114, "XLINEA_ENC", 320, 31, 120, rules),
        label(138, 260, 49, 56, TRADUCE_("Debajo :")),
        combo(115, "XLINEA_DEB", 320, 47, 120, rules),
        label(130, 260, 65, 56, TRADUCE_("Entre cuentas :")),
        combo(113, "XLINEA_SEP", 320, 63, 120, rules),
        {146, ControlKind::GroupBox, "GB146", 254, 84, 192, 46},
        label(134, 260, 95, 30, TRADUCE_("Clave :")),
        {101, ControlKind::Edit, "XCLAVE", 294, 93, 76, 12},
        {107, ControlKind::CheckBox, "XSUMAR", 260, 112, 182, 10,
         TRADUCE_("Incluir en la suma del total del grupo")},
        {103, ControlKind::CheckBox, "XNEGRITA", 6, 134, 110, 10, TRADUCE_("Imprimir resaltado")},
        {104, ControlKind::CheckBox, "XHABER", 120, 134, 220, 10,
         TRADUCE_("Haber (Se cambia de signo sólo al imprimir)")},
        {143, ControlKind::GroupBox, "GB143", 6, 148, 440, 148, TRADUCE_("Contenido")},
        {129, ControlKind::ListView, "LV", 12, 160, 332, 110},
        button(116, "MAS", 350, 160, 44, TRADUCE_("Añadir")),
        button(117, "MENOS", 396, 160, 44, TRADUCE_("Borrar")),
        button(118, "CAMBIAR", 350, 176, 44, TRADUCE_("Cambiar")),
        button(122, "ARRIBA", 396, 176, 21, "Arr"),
        button(123, "ABAJO", 419, 176, 21, "Aba"),
        button(121, "CAMBIOOPERACION", 350, 192, 90, TRADUCE_("Cambio operación")),
        button(119, "SALDO", 350, 208, 90, TRADUCE_("Rep: Saldo Ctas")),
        button(120, "REPOPTIPO", 350, 224, 90, TRADUCE_("Rep: Operac+Tipo")),
        button(124, "BLOQUEMAS", 350, 240, 44, TRADUCE_("Bloque =>")),
        button(126, "BLOQUEMENOS", 396, 240, 44, TRADUCE_("Bloque <=")),
        button(127, "MULTI", 350, 256, 90, TRADUCE_("Multiperiodo")),
        {149,
         ControlKind::Button,
         "TIPOSASIENTOS",
         12,
         274,
         332,
         18,
         {},
         platform::ControlStyle::None,
         buttons},
    };
    return t;
}

void fill(QComboBox* combo, const std::vector<std::string>& items) {
    // Emptying the combo first lets SETUP2 run again without doubling the items.
    combo->clear();
    for (const std::string& item : items) combo->addItem(platform::toQString(item));
}

// The item of a stored item number (1-based); the first for one out of range.
void pick(QComboBox* combo, int item) {
    // Item 3 selects index 2; in a combo of four items both 0 and 9 select index 0. The combo must
    // be filled before this runs, or there is nothing to select.
    combo->setCurrentIndex(item >= 1 && item <= combo->count() ? item - 1 : 0);
}

// The inverse of pick: index 2 is stored as 3. A combo with no current item gives 0, which pick
// reads back as the first item.
int item(const QComboBox* combo) { return combo->currentIndex() + 1; }

std::string text(const QLineEdit* edit) { return platform::fromQString(edit->text()); }

// A text the digits of its own value spell: digits only, no leading zero.
bool plainNumber(const std::string& piece) {
    if (piece.empty()) return false;
    if (!std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // "0" and "570" pass, "0570" does not.
    return piece.size() == 1 || piece[0] != '0';
}

// The text of a 1-based code, empty for one outside the list.
std::string textOf(const std::vector<std::string>& texts, int code) {
    // The range is tested before indexing, so code 0 gives an empty text; MAS relies on that for a
    // title without an operation.
    return code >= 1 && static_cast<std::size_t>(code) <= texts.size() ? texts[code - 1]
                                                                       : std::string();
}

}  // namespace

VUNAPUNTE::VUNAPUNTE(QWidget* owner) : ui::JDDW(owner, lineTable()) {
    list_ = std::make_unique<ui::JLISTVIEW>(control<QTreeWidget>(129));
    // selected() works with one row, so the list must not allow several.
    list_->control()->setSelectionMode(QAbstractItemView::SingleSelection);
    texto_ = control<QLineEdit>(100);
    texto_->setMaxLength(125);
    clave_ = control<QLineEdit>(101);
    // The key is kept in upper case as it is typed, in at most 14
    // characters. A key shows as it is stored, with the blanks that fill its
    // field: what is typed takes their place, as in a picture field; past
    // them no more characters go in.
    connect(clave_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        // Qt has already moved the cursor past the typed text here, so the characters just before
        // it are the new ones.
        int cursor = clave_->cursorPosition();
        QString key = platform::toQString(runtime::upper(platform::fromQString(typed)));
        // Drops filling blanks from the end, but none before the cursor. With "ABC" and 11 blanks,
        // typing X after the C gives 15 characters; one blank goes and the key is "ABCX" with 10
        // blanks.
        while (key.size() > kKeyLength && key.size() > cursor && key.endsWith(QLatin1Char(' ')))
            key.chop(1);
        if (key.size() > kKeyLength) {
            // With no blanks left to give way, the newly typed characters are the ones removed: a
            // 15th character typed at position 5 leaves the cursor at 6, is taken out at 5, and
            // the cursor returns there. The limit to cursor keeps the start of the removal from
            // going below zero.
            const int excess = std::min(static_cast<int>(key.size()) - kKeyLength, cursor);
            key.remove(cursor - excess, excess);
            cursor -= excess;
            key.truncate(kKeyLength);
        }
        // setText does not emit textEdited, so this handler does not call itself. It does move the
        // cursor to the end, which is why the position is put back afterwards.
        clave_->setText(key);
        clave_->setCursorPosition(cursor);
    });
    clave_->installEventFilter(this);
    margenTexto_ = control<QLineEdit>(109);
    margenImporte_ = control<QLineEdit>(110);
    for (QLineEdit* margin : {margenTexto_, margenImporte_}) {
        margin->setMaxLength(2);
        // The pattern also accepts an empty field. Together with the length of 2 it limits a
        // filled margin to 0 to 99. The field is the validator's parent and deletes it.
        margin->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), margin));
    }
    modo_ = control<QComboBox>(102);
    condicion_ = control<QComboBox>(106);
    lineaSep_ = control<QComboBox>(113);
    lineaDeb_ = control<QComboBox>(115);
    lineaEnc_ = control<QComboBox>(114);
    alinTexto_ = control<QComboBox>(111);
    alinImporte_ = control<QComboBox>(112);
    decimales_ = control<QComboBox>(108);
    porcentajes_ = control<QComboBox>(105);
    sumar_ = control<QCheckBox>(107);
    negrita_ = control<QCheckBox>(103);
    haber_ = control<QCheckBox>(104);
    tipos_ = control<QPushButton>(149);

    const struct {
        int id;
        void (VUNAPUNTE::*action)();
        const char* tooltip;
        const char* image;
    } buttons[] = {
        {116, &VUNAPUNTE::REPOPTIPO, nullptr, nullptr},
        {117, &VUNAPUNTE::MENOS, nullptr, nullptr},
        {118, &VUNAPUNTE::CAMBIAR, nullptr, nullptr},
        {119, &VUNAPUNTE::SALDO, "Se introducen saldos cuentas seguidos", nullptr},
        {120, &VUNAPUNTE::REPOPTIPO, "Se introduce operaciones de un tipo seguidas", nullptr},
        {121, &VUNAPUNTE::CAMBIOOPERACION, nullptr, nullptr},
        {122, &VUNAPUNTE::ARRIBA, nullptr, "BMPArriba"},
        {123, &VUNAPUNTE::ABAJO, nullptr, "BMPAbajo"},
        {124, &VUNAPUNTE::BLOQUEMAS, nullptr, nullptr},
        {126, &VUNAPUNTE::BLOQUEMENOS, nullptr, nullptr},
        {127, &VUNAPUNTE::MULTI, nullptr, nullptr},
        {149, &VUNAPUNTE::TIPOSASIENTOS, nullptr, nullptr},
    };
    for (const auto& b : buttons) {
        auto* button = control<QPushButton>(b.id);
        // In a Qt dialog an auto-default button can be pressed by Enter; turning this off keeps
        // Enter in a field from changing the operations.
        button->setAutoDefault(false);
        if (b.tooltip) button->setToolTip(platform::toQString(TRADUCE_(b.tooltip)));
        if (b.image) {
            // The image replaces the text of the template, so "Arr" and "Aba" do not show beside
            // the arrows.
            button->setIcon(QIcon(common::loadBitmapResource(b.image)));
            button->setText(QString());
        }
        // MAS takes an argument and does not fit the pointer type of the table, so "Añadir" gets
        // its own connection, which adds a single operation.
        if (b.id == 116)
            connect(button, &QPushButton::clicked, this, [this] { MAS(false); });
        else
            connect(button, &QPushButton::clicked, this,
                    [this, action = b.action] { (this->*action)(); });
    }
    connect(list_->control(), &QTreeWidget::itemDoubleClicked, this, [this] { CAMBIAR(); });
    POSTINIT();
}

VUNAPUNTE::~VUNAPUNTE() = default;

void VUNAPUNTE::POSTINIT() {}

std::string VUNAPUNTE::helpTopic(int kind) {
    switch (kind) {
        case kGroup:
            return "ContaInformesATGrupo";
        case kGroupTotal:
            return "ContaInformesATTotal";
        case kCalculated:
            return "ContaInformesATApunte";
        // Account lists come here, and so does any kind number without a case of its own.
        default:
            return "ContaInformesATLista";
    }
}

// A cross cast decided by the parent's real type: it gives null when there is no parent or the
// parent is not a LineListOwner. Callers have to test for that.
LineListOwner* VUNAPUNTE::owner() const { return dynamic_cast<LineListOwner*>(parentWidget()); }

void VUNAPUNTE::SETUP2(std::size_t line, int kind) {
    fill(modo_, {TRADUCE_("Texto e importe"), TRADUCE_("Sólo texto"), TRADUCE_("No imprimir")});
    std::vector<std::string> rules{TRADUCE_("No")};
    // "No" is item 1, so the first line pattern is stored as 2. A change in the order of
    // ALINEASGRAFICAS changes the rule that stored lines show.
    for (const std::string& pattern : common::ALINEASGRAFICAS()) rules.push_back(pattern);
    for (QComboBox* c : {lineaSep_, lineaDeb_, lineaEnc_}) fill(c, rules);
    fill(condicion_, {TRADUCE_("Siempre"), TRADUCE_("Si importe distinto de cero"),
                      TRADUCE_("Si importe mayor de cero"), TRADUCE_("Si importe menor de cero")});
    const std::string asColumn = "=" + TRADUCE_("Columna");
    for (QComboBox* c : {alinTexto_, alinImporte_})
        fill(c, {asColumn, TRADUCE_("Izquierda"), TRADUCE_("Derecha"), TRADUCE_("Centro")});
    // What is stored is the item number, not the number of decimals: 1 follows the column, 2 means
    // "0" and 4 means "2".
    fill(decimales_, {asColumn, "0", "1", "2", "3", "4"});
    porcentajes_->clear();
    const std::pair<std::string, const char*> percentages[] = {
        {"=" + TRADUCE_("Grupo"), " "}, {TRADUCE_("SI"), "S"}, {TRADUCE_("NO"), "N"}};
    // The percentage is stored as a letter or a blank rather than as a position, so each item
    // carries its value as data for ARRAY2FORM_ to find and GRABADATOS_ to read.
    for (const auto& [shown, value] : percentages)
        porcentajes_->addItem(platform::toQString(shown), QString::fromLatin1(value));
    operationTexts_ = {TRADUCE_("Sumar"), TRADUCE_("Restar"), TRADUCE_("Multiplicar"),
                       TRADUCE_("Dividir")};
    conceptTexts_ = {TRADUCE_("Debe cuenta(s)"),
                     TRADUCE_("Haber cuenta(s)"),
                     TRADUCE_("Saldo cuenta(s)"),
                     TRADUCE_("Saldo positivo cuenta(s)"),
                     TRADUCE_("Saldo negativo cuenta(s)"),
                     TRADUCE_("Importe fijo"),
                     TRADUCE_("Clave"),
                     TRADUCE_("Entrada interactiva"),
                     TRADUCE_("Por defecto en columna"),
                     TRADUCE_("Días de la columna")};

    line_ = line;
    kind_ = kind;
    // The highest operand that takes a column number. MAS gives operands up to it column 1, and
    // MULTI refuses those above it.
    limit_ = 5;
    // The controls are not disabled for a read-only store; GRABADATOS_ is what keeps the changes
    // out, and the title warns the user.
    readOnly_ = owner() && owner()->NOEDITAR();
    std::string caption;
    auto hide = [this](std::initializer_list<int> ids) {
        for (int id : ids)
            if (QWidget* w = control(id)) w->hide();
    };
    // The whole "Contenido" part of the dialog, hidden for groups and group totals because the
    // user enters no operations for them.
    const auto contents = {129, 116, 117, 118, 119, 120, 121, 122, 123, 124, 126, 127, 149, 143};
    switch (kind) {
        case kGroup:
            caption = TRADUCE_("Grupo");
            hide(contents);
            hide({113, 130});
            break;
        case kGroupTotal:
            caption = TRADUCE_("Total grupo");
            hide(contents);
            // A group total also loses its key and the "Incluir en la suma" box; GRABADATOS_
            // stores that box as false for this kind, whatever its state.
            hide({113, 130, 107, 101, 134, 146});
            break;
        case kCalculated:
            caption = TRADUCE_("Apunte Calculado");
            hide({113, 130});
            break;
        default:
            caption = TRADUCE_("Lista de cuentas");
            hide({101, 134, 124, 126});
            // Keeps the five account concepts and reuses the sixth place for the column default,
            // which other kinds have as 9. limit_ rises to 6 so that this concept takes a column
            // too.
            conceptTexts_.resize(6);
            conceptTexts_[5] = TRADUCE_("Por defecto en columna");
            limit_ = 6;
            break;
    }
    // Must come after the combos, kind_, limit_ and the concept texts are set: loading selects
    // combo items by number and draws the operations with those texts.
    ARRAY2FORM_();
    if (readOnly_) caption += std::string(12, ' ') + TRADUCE_("NO SE GUARDAN LOS CAMBIOS");
    setWindowTitle(platform::toQString(caption));
}

bool VUNAPUNTE::eventFilter(QObject* watched, QEvent* event) {
    if (watched == clave_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // End goes to just after the last character that is not a blank, not past the blanks
        // filling the key. Returning true keeps the field from moving the cursor again; with Shift
        // or Ctrl the key goes on to its usual handling.
        if (key->key() == Qt::Key_End && key->modifiers() == Qt::NoModifier) {
            clave_->setCursorPosition(
                static_cast<int>(runtime::rtrim(platform::fromQString(clave_->text())).size()));
            return true;
        }
    }
    return ui::JDDW::eventFilter(watched, event);
}

void VUNAPUNTE::ARRAY2FORM_() {
    LineListOwner* source = owner();
    // Line numbers are 1-based and 0 asks for a new line. A number past the end, or a parent that
    // owns no lines, is treated the same way, and line_ goes back to 0 so that saving appends.
    if (line_ == 0 || !source || line_ > source->ALISTA().size()) {
        line_ = 0;
        NUEVO_();
        return;
    }
    const ReportLine& l = source->ALISTA()[line_ - 1].line;
    operations_ = INFLEEOP(l.DATOS);
    // Asks for row 1 even when there are no operations; ESCRIBELV lowers it to 0.
    ESCRIBELV(1);
    texto_->setText(platform::toQString(runtime::rtrim(l.TEXTO)));
    margenTexto_->setText(QString::number(l.MARGEN_TXT));
    margenImporte_->setText(QString::number(l.MARGEN_IMP));
    pick(modo_, l.MODO_IMP);
    pick(lineaSep_, l.LINEA_SEP);
    pick(lineaDeb_, l.LINEA_DEB);
    pick(lineaEnc_, l.LINEA_ENC);
    pick(condicion_, l.CONDICION);
    pick(alinTexto_, l.ALIN_TXT);
    pick(alinImporte_, l.ALIN_IMP);
    pick(decimales_, l.DECIMALES);
    // The key is not trimmed as the text is, since the edit handler and the End key deal with its
    // filling blanks.
    clave_->setText(platform::toQString(l.CLAVE));
    sumar_->setChecked(l.SUMAR);
    negrita_->setChecked(l.NEGRITA);
    haber_->setChecked(l.HABER);
    // A blank or empty PORC is looked up as one blank, the data of "=Grupo". A value not among the
    // items falls back to that first item.
    const int percentage = porcentajes_->findData(
        QString::fromLatin1(runtime::alltrim(l.PORC).empty() ? " " : runtime::alltrim(l.PORC)));
    porcentajes_->setCurrentIndex(percentage >= 0 ? percentage : 0);
    kinds_ = std::string(runtime::alltrim(l.TIPOSAS));
    PONTIPOSASIENTOS();
}

void VUNAPUNTE::NUEVO_() {
    margenTexto_->setText(QStringLiteral("0"));
    margenImporte_->setText(QStringLiteral("0"));
    pick(modo_, 1);
    for (QComboBox* c : {lineaSep_, lineaDeb_, lineaEnc_}) pick(c, 1);
    // A new account list starts with "Si importe distinto de cero", so accounts with no amount are
    // left out by default; other kinds start with "Siempre".
    pick(condicion_, kind_ == kAccountList ? 2 : 1);
    for (QComboBox* c : {alinTexto_, alinImporte_, decimales_}) pick(c, 1);
    porcentajes_->setCurrentIndex(0);
    sumar_->setChecked(true);
    haber_->setChecked(false);
    negrita_->setChecked(false);
    // Cleared before drawing, or the table would show the operations of the line edited before.
    operations_.clear();
    ESCRIBELV(0);
    kinds_.clear();
    PONTIPOSASIENTOS();
}

bool VUNAPUNTE::GRABADATOS_() {
    LineListOwner* source = owner();
    // Reports success without storing anything, and leaves GR_DATOS untouched, so a caller can
    // tell this from a real save.
    if (readOnly_ || !source) return true;
    LineList& lines = source->ALISTA();
    if (line_ == 0 || line_ > lines.size()) {
        lines.emplace_back();
        // Remembers the place of the appended line: saving again overwrites it instead of adding
        // another.
        line_ = lines.size();
    }
    // Taken after the append so that it can refer to the new last line.
    ReportLine& l = lines[line_ - 1].line;
    l.DATOS = operationsText(operations_);
    l.TEXTO = text(texto_);
    l.MARGEN_TXT = static_cast<int>(runtime::val(text(margenTexto_)));
    l.MARGEN_IMP = static_cast<int>(runtime::val(text(margenImporte_)));
    l.MODO_IMP = item(modo_);
    l.LINEA_SEP = item(lineaSep_);
    l.LINEA_DEB = item(lineaDeb_);
    l.LINEA_ENC = item(lineaEnc_);
    l.CONDICION = item(condicion_);
    l.ALIN_TXT = item(alinTexto_);
    l.ALIN_IMP = item(alinImporte_);
    l.DECIMALES = item(decimales_);
    l.CLAVE = text(clave_);
    l.HABER = haber_->isChecked();
    l.NEGRITA = negrita_->isChecked();
    l.SUMAR = kind_ != kGroupTotal && sumar_->isChecked();
    // Reads the item's data, " ", "S" or "N", not the translated text on show.
    l.PORC = porcentajes_->currentData().toString().toStdString();
    l.TIPOSAS = kinds_;
    core::GR_DATOS = Value::array({true});
    return true;
}

void VUNAPUNTE::ESCRIBELV(std::size_t selectedRow) {
    // selectedRow is 1-based and 0 selects nothing. The limit lets callers pass a row that may no
    // longer exist.
    selectedRow = std::min(selectedRow, operations_.size());
    const int character = QFontMetrics(list_->control()->font()).averageCharWidth();
    std::vector<ui::ListViewHeader> headers{{TRADUCE_("Operación"), 10 * character, 0}};
    const bool calculated = kind_ == kCalculated;
    // Blocks show for calculated lines alone. The cells below must add theirs under the same
    // condition, or the later ones would fall under the wrong header.
    if (calculated) headers.push_back({"BL", 3 * character, 1});
    headers.push_back({TRADUCE_("Concepto"), 15 * character, 0});
    headers.push_back({TRADUCE_("Contenido"), 19 * character, 0});
    headers.push_back({"MU", 4 * character, 1});
    list_->CABECERAS(headers);
    for (std::size_t i = 0; i < operations_.size(); ++i) {
        const LineOperation& o = operations_[i];
        runtime::Array cells{Value(textOf(operationTexts_, o.operation))};
        // Block 0 means no block and shows as blank, as does column 0 further down.
        if (calculated) cells.push_back(Value(o.block ? std::to_string(o.block) : std::string()));
        cells.push_back(Value(textOf(conceptTexts_, o.operand)));
        cells.push_back(Value(o.content));
        cells.push_back(Value(o.column ? std::to_string(o.column) : std::string()));
        list_->NUEVOREGISTRO(cells,
                             i + 1 == selectedRow ? std::optional<bool>(true) : std::nullopt);
    }
    if (selectedRow > 0) list_->SELECCIONA(static_cast<int>(selectedRow));
}

std::optional<std::size_t> VUNAPUNTE::selected() const {
    const int row = list_->UNSELECCIONADO();
    // Turns the 1-based row of the list into an index of operations_. No selection, or a row
    // outside the table, gives nullopt, on which the buttons do nothing.
    if (row < 1 || static_cast<std::size_t>(row) > operations_.size()) return std::nullopt;
    return static_cast<std::size_t>(row) - 1;
}

std::string VUNAPUNTE::title(int operation, int operand) const {
    return textOf(operationTexts_, operation) + " " + textOf(conceptTexts_, operand);
}

int VUNAPUNTE::LEEOPERACION() {
    std::vector<std::string> texts = operationTexts_;
    // An account list can add or subtract; cutting the texts to two leaves multiplying and
    // dividing out. The numbers of the two that remain do not change.
    if (kind_ == kAccountList) texts.resize(2);
    return static_cast<int>(ui::ALTLISTASIMPLE(this, texts, 0));
}

int VUNAPUNTE::LEECONCEPTO() {
    return static_cast<int>(ui::ALTLISTASIMPLE(this, conceptTexts_, 0));
}

std::pair<bool, std::string> VUNAPUNTE::LEECONTENIDO(int operand, const std::string& caption,
                                                     const std::string& content) {
    // The days come from the column, so nothing is asked and "-" stands as the content.
    if (operand == kDaysConcept) return {true, "-"};
    LineInput input;
    input.caption = caption;
    input.initial = Value(std::string(runtime::alltrim(content)));
    input.position = kInputPlace;
    input.type = 'C';
    input.length = 14;
    if (operand == kKeyConcept) {
        input.prompt = TRADUCE_("Clave") + " :";
        input.picture = std::string(14, '!');
    } else if (operand == kFixedConcept && kind_ != kAccountList) {
        input.prompt = TRADUCE_("Importe fijo") + " :";
    } else if (operand == kQuestionConcept) {
        input.prompt = TRADUCE_("Pregunta") + " :";
    } else if (operand == kAccountListConcept) {
        input.prompt = TRADUCE_("Cuenta(s)") + " :";
        input.length = 64;
        // Starts empty whatever content was passed, since this answer becomes several new
        // operations and does not edit one.
        input.initial = Value(std::string());
        input.search = true;
    } else {
        // Length and picture both follow the company's number of account digits, so a code cannot
        // be longer than an account; a shorter one can stand for a group of accounts.
        const auto digits = static_cast<unsigned>(core::NDIGITOSCUENTA);
        input.prompt = TRADUCE_("Cuenta(s)") + " :";
        input.length = digits;
        input.picture = std::string(digits, '9');
        input.search = true;
    }
    const LineAnswer answer = askLineInput(this, input);
    return {answer.valid, std::string(runtime::alltrim(answer.text))};
}

void VUNAPUNTE::MAS(bool repetition) {
    int operation = 1;
    // The first operation of a calculated line is fixed as 1, "Sumar". An account list is asked
    // from its first operation on, because it may start by subtracting.
    if (!operations_.empty() || kind_ != kCalculated) {
        operation = LEEOPERACION();
        if (operation == 0) return;
    }
    const int operand = LEECONCEPTO();
    if (operand == 0) return;
    // The first operation of a calculated line is not asked and shows no
    // operation in its title.
    const std::string caption =
        operations_.empty() && kind_ == kCalculated ? title(0, operand) : title(operation, operand);
    do {
        const auto [accepted, content] = LEECONTENIDO(operand, caption, {});
        if (!accepted) return;
        // A new operation joins the block of the last one in the table, not of the selected one;
        // the block buttons can move it later.
        const int block = operations_.empty() ? 0 : operations_.back().block;
        // In a calculated line a balance (3) starts in column 1 and a fixed amount (6) gets 0, no
        // column. In an account list 6 also starts in column 1.
        operations_.push_back({block, operation, operand, content, operand <= limit_ ? 1 : 0});
        ESCRIBELV(operations_.size());
    } while (repetition);
}

void VUNAPUNTE::SALDO() {
    const auto [accepted, answer] = LEECONTENIDO(
        kAccountListConcept,
        TRADUCE_("Sumar saldo cuentas (si multiples grupos de cuentas, separados por comas)"), {});
    if (!accepted) return;
    std::string cleaned;
    // Blanks, brackets and asterisks are dropped before splitting, so "(430*, 570)" becomes
    // "430,570".
    for (char c : answer)
        if (c != ' ' && c != '(' && c != ')' && c != '*') cleaned += c;
    const int block = operations_.empty() ? 0 : operations_.back().block;
    std::size_t start = 0;
    // The last piece ends at the end of the text, and start then passes the size and stops the
    // loop. An empty answer gives one empty piece, which plainNumber refuses.
    while (start <= cleaned.size()) {
        std::size_t end = cleaned.find(',', start);
        if (end == std::string::npos) end = cleaned.size();
        const std::string piece = cleaned.substr(start, end - start);
        // Each accepted piece becomes "Sumar" (1) of "Saldo cuenta(s)" (3) in column 1. Other
        // pieces, such as "430-435" or "0570", are skipped without a message.
        if (plainNumber(piece)) operations_.push_back({block, 1, 3, piece, 1});
        start = end + 1;
    }
    ESCRIBELV(operations_.size());
}

void VUNAPUNTE::MENOS() {
    const auto at = selected();
    if (!at) return;
    operations_.erase(operations_.begin() + static_cast<long>(*at));
    // Selects the operation that moved into the freed place, or the new last one when the last was
    // deleted. An empty table gives 0, no selection.
    ESCRIBELV(std::min(*at + 1, operations_.size()));
}

void VUNAPUNTE::CAMBIAR() {
    const auto at = selected();
    if (!at) return;
    LineOperation& o = operations_[*at];
    const auto [accepted, content] =
        LEECONTENIDO(o.operand, title(o.operation, o.operand), o.content);
    if (!accepted) return;
    o.content = content;
    ESCRIBELV(*at + 1);
}

void VUNAPUNTE::CAMBIOOPERACION() {
    const auto at = selected();
    if (!at) return;
    const int operation = LEEOPERACION();
    if (operation == 0) return;
    operations_[*at].operation = operation;
    ESCRIBELV(*at + 1);
}

void VUNAPUNTE::ARRIBA() {
    const auto at = selected();
    if (!at || *at == 0) return;
    std::swap(operations_[*at], operations_[*at - 1]);
    // The index before the swap equals the new 1-based row: index 2, shown as row 3, moves to row
    // 2. The selection follows the operation, so repeated clicks keep moving it.
    ESCRIBELV(*at);
}

void VUNAPUNTE::ABAJO() {
    const auto at = selected();
    if (!at || *at + 1 >= operations_.size()) return;
    std::swap(operations_[*at], operations_[*at + 1]);
    // Index 1, shown as row 2, moves to index 2, which is row 3, hence the 2 added.
    ESCRIBELV(*at + 2);
}

void VUNAPUNTE::BLOQUEMAS() {
    const auto at = selected();
    if (!at) return;
    ++operations_[*at].block;
    ESCRIBELV(*at + 1);
}

void VUNAPUNTE::BLOQUEMENOS() {
    const auto at = selected();
    if (!at) return;
    // Stops at 0, the value for no block, so that a block number never turns negative.
    if (operations_[*at].block > 0) --operations_[*at].block;
    ESCRIBELV(*at + 1);
}

void VUNAPUNTE::MULTI() {
    const auto at = selected();
    // Concepts above limit_, such as a fixed amount in a calculated line, have no column to
    // change.
    if (!at || operations_[*at].operand > limit_) return;
    LineInput input;
    input.caption = TRADUCE_("Multiperiodo");
    input.prompt = TRADUCE_("Columna") + " :";
    input.type = 'N';
    input.length = 2;
    input.picture = "99";
    input.position = kInputPlace;
    const LineAnswer answer = askLineInput(this, input);
    // An answer of 0 changes nothing, so the operation keeps the column it had.
    if (!answer.valid || static_cast<int>(answer.number) == 0) return;
    operations_[*at].column = static_cast<int>(answer.number);
    ESCRIBELV(*at + 1);
}

void VUNAPUNTE::TIPOSASIENTOS() {
    // The letters follow the order of the rows after the first: the letter at index i belongs to
    // row i + 2. Changing one order without the other would mark and store the wrong types.
    static constexpr char kLetters[] = {'E', 'R', 'B', 'X'};
    const runtime::Array rows{
        Value(TRADUCE_("%: Informe")), Value(TRADUCE_("Fact. Emitidas") + " <E>"),
        Value(TRADUCE_("Fact. Recibidas") + " <R>"), Value(TRADUCE_("Mov. Tesorería") + " <B>"),
        Value(TRADUCE_("Mov. Extras") + " <X>")};
    runtime::Array marks;
    // No letters means that the line follows the report, which is row 1. With "EB" in kinds_, rows
    // 2 and 4 are marked instead.
    if (kinds_.empty()) marks.push_back(Value(1));
    for (int i = 0; i < 4; ++i)
        if (kinds_.find(kLetters[i]) != std::string::npos) marks.push_back(Value(i + 2));
    const std::vector<long> chosen = ui::ALTLISTAMULTIPLE(
        this, rows, Value(35), TRADUCE_("Elige los tipos de asientos"), Value::array(marks));
    // An empty choice keeps the types as they were; going back to those of the report takes
    // marking row 1.
    if (chosen.empty()) return;
    auto has = [&](long row) {
        return std::find(chosen.begin(), chosen.end(), row) != chosen.end();
    };
    // Row 1 wins over any other row marked with it, since following the report and naming types of
    // its own exclude each other.
    if (has(1)) {
        kinds_.clear();
    } else {
        kinds_ = lineDocumentKinds(has(2), has(3), has(4), has(5));
    }
    PONTIPOSASIENTOS();
}

void VUNAPUNTE::PONTIPOSASIENTOS() {
    std::string caption = TRADUCE_("Tipos de asientos : %n%1");
    // Empty kinds_ shows the same text as row 1 of the chooser; otherwise the letters themselves
    // appear.
    caption = core::_1(caption, kinds_.empty() ? TRADUCE_("%: Informe") : kinds_);
    // The caption takes two lines; Windows line ends are reduced to the single line feed that Qt
    // uses.
    tipos_->setText(platform::toQString(runtime::strtran(caption, "\r\n", "\n")));
}

std::pair<bool, std::string> VUNAPUNTE::JLEEBUSCAR(ui::VJLEE& dialog) {
    return chooseAccountCode(dialog);
}

}  // namespace vyr::reports
