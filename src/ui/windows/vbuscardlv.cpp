/*
 * Builds two search windows from control tables in code: a dialog that gathers a full column
 * search, and a one-line bar that hands its text to a callback. In the dialog the controls hold
 * the state: showSearch writes a ColumnSearch into them and current reads one back, so history
 * entries and new searches share one path. SETUP2 has to run after construction, because it fills
 * the column list and loads the history before showing entry 1. BUSCAR stores the search in
 * RESULTADO, the global result array and the history, then accepts. The bar keeps no result; its
 * closing is reported from done.
 */
#include "ui/windows/vbuscardlv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/windows/bitmap_resources.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "platform/system_text.h"
#include "runtime/text.h"

namespace vyr::ui {

using platform::ControlKind;
namespace Style = platform::ControlStyle;

namespace {

// The conditions, in list order: display text and value.
const std::pair<const char*, const char*> kConditions[] = {{"Igual a", "="},
                                                           {"Mayor que", ">"},
                                                           {"Menor que", "<"},
                                                           {"Distinto a", "#"},
                                                           {"Está contenido en", "C"}};
// These two tables pair a radio button's name in searchTable with the value a ColumnSearch holds
// for it, so a renamed button must be renamed here as well.
const std::pair<const char*, const char*> kDirections[] = {{"RARRIBA", "A"}, {"RABAJO", "B"}};
const std::pair<const char*, const char*> kTypes[] = {
    {"RTEXTO", "T"}, {"RFECHA", "F"}, {"RNUMERO", "N"}, {"RDECIMAL", "D"}};

// Style::Group stands on the first radio button of each set, RARRIBA and RTEXTO, as direction and
// type are separate choices. QUEBUSCAR is the one editable combo box; the key filter depends on
// its line edit.
platform::DialogTemplate searchTable() {
    const platform::ControlFont bold{"Microsoft Sans Serif", 8, true};
    platform::DialogTemplate t;
    t.name = "vBuscarDLV";
    t.caption = core::TRADUCE_("Búsqueda extendida sobre una columna");
    t.width = 306;
    t.height = 107;
    t.font = {"MS Shell Dlg", 8};
    t.controls = {
        {100, ControlKind::ComboBox, "QUEBUSCAR", 50, 5, 184, 80, {}, Style::Editable},
        {101, ControlKind::DefaultButton, "BUSCAR", 238, 4, 64, 15,
         core::TRADUCE_("Buscar siguiente"), Style::None, bold},
        {102, ControlKind::ComboBox, "CONDICION", 196, 22, 105, 80},
        {103, ControlKind::ComboBox, "DONDE", 50, 22, 100, 80},
        {104, ControlKind::Radio, "RARRIBA", 12, 50, 70, 10, core::TRADUCE_("Arriba"),
         Style::Group},
        {105, ControlKind::Radio, "RABAJO", 12, 62, 70, 10, core::TRADUCE_("Abajo")},
        {106, ControlKind::Radio, "RTEXTO", 104, 50, 60, 10, core::TRADUCE_("Texto"), Style::Group},
        {107, ControlKind::Radio, "RFECHA", 104, 62, 60, 10, core::TRADUCE_("Fecha")},
        {108, ControlKind::Radio, "RNUMERO", 168, 50, 90, 10, core::TRADUCE_("Número")},
        {109, ControlKind::Radio, "RDECIMAL", 168, 62, 100, 10,
         core::TRADUCE_("Número con decimales")},
        {110, ControlKind::CheckBox, "DISTINGUIRMM", 5, 88, 170, 10,
         core::TRADUCE_("Distinguir mayúsculas y minúsculas")},
        {111, ControlKind::Button, "LIMPIARHISTORICO", 236, 86, 65, 14,
         core::TRADUCE_("Limpiar histórico")},
        {112, ControlKind::StaticText, "FTCOLUMNA", 5, 24, 44, 8, core::TRADUCE_("Columna :")},
        {113, ControlKind::StaticText, "FTCOLUMNA1", 5, 7, 44, 8, core::TRADUCE_("Buscar  :"),
         Style::None, bold},
        {114, ControlKind::GroupBox, "RBDIRECCION", 5, 40, 90, 36, core::TRADUCE_("Dirección")},
        {115, ControlKind::GroupBox, "RBTIPO", 98, 40, 203, 36, core::TRADUCE_("Tipo")},
        {116, ControlKind::StaticText, "FIXEDTEXT3", 155, 24, 40, 8, core::TRADUCE_("Condición :")},
    };
    return t;
}

// The three controls fill the width of 217 with one unit between them: the text ends at 165,
// BUSCAR runs from 166 to 202 and TERMINAR from 203 to 217.
platform::DialogTemplate barTable() {
    platform::DialogTemplate t;
    t.name = "vjBuscar";
    t.caption = core::TRADUCE_("Búsqueda");
    t.width = 217;
    t.height = 12;
    t.font = {"MS Shell Dlg", 8};
    const platform::ControlFont bold{"MS Sans Serif", 8, true};
    t.controls = {
        {100, ControlKind::Edit, "TEXTO", 0, 0, 165, 12},
        {102, ControlKind::DefaultButton, "BUSCAR", 166, 0, 36, 12, core::TRADUCE_("Buscar"),
         Style::None, bold},
        {101, ControlKind::Button, "TERMINAR", 203, 0, 14, 12, "X", Style::None, bold},
    };
    return t;
}

}  // namespace

VBUSCARDLV::VBUSCARDLV(QWidget* owner, const std::string& windowCode, const std::string& folder)
    : TemplateDialog(searchTable(), owner), history_(windowCode, folder) {
    setWindowIcon(common::VYRV());
    // Emptied at the start, so a dialog closed without a search leaves no result of an earlier one
    // behind.
    core::GR_LIMPIA();
    // The value travels as item data beside the translated text, so current and showSearch work
    // the same in any language.
    auto* conditions = control<QComboBox>("CONDICION");
    for (const auto& [text, value] : kConditions)
        conditions->addItem(platform::toQString(core::TRADUCE_(text)), QString::fromLatin1(value));
    auto* texts = control<QComboBox>("QUEBUSCAR");
    // Typed text must not become a list item: the position of an item is what selects the history
    // entry.
    texts->setInsertPolicy(QComboBox::NoInsert);
    // A pick from the list (the drop-down or the arrow keys) restores that
    // search; Enter in the text would pick a past search it equals, so it
    // never reaches the combo box.
    connect(texts, &QComboBox::activated, this, [this](int index) { PONHISTORICO(index + 1); });
    if (QLineEdit* text = texts->lineEdit()) text->installEventFilter(this);
    connect(control<QPushButton>("BUSCAR"), &QPushButton::clicked, this, [this] { BUSCAR(); });
    auto* clear = control<QPushButton>("LIMPIARHISTORICO");
    clear->setFlat(true);
    connect(clear, &QPushButton::clicked, this, [this] { LIMPIARHISTORICO(); });
}

bool VBUSCARDLV::eventFilter(QObject* watched, QEvent* event) {
    auto* texts = control<QComboBox>("QUEBUSCAR");
    if (event->type() == QEvent::KeyPress && texts && watched == texts->lineEdit()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Going through the button gives Enter the same path as a mouse click; returning true
            // then keeps the key from the combo box.
            control<QPushButton>("BUSCAR")->click();
            return true;
        }
    }
    return TemplateDialog::eventFilter(watched, event);
}

void VBUSCARDLV::SETUP2(const GridDefinitions& columns) { SETUP2(searchColumnCaptions(columns)); }

// Can be called again with other columns, since both lists are emptied before they are filled.
void VBUSCARDLV::SETUP2(const std::vector<std::string>& captions) {
    columns_ = captions;
    auto* where = control<QComboBox>("DONDE");
    where->clear();
    for (const std::string& c : captions) {
        // Asterisks are dropped from the shown caption: "Nom*bre" is listed as "Nombre". A search
        // refers to its column by position, so the changed text does no harm.
        std::string caption = c;
        std::erase(caption, '*');
        where->addItem(platform::toQString(caption));
    }
    // The history is read before its texts are listed; item 0 of the combo box then stands for
    // entry 1.
    history_.LEEHISTORICO();
    auto* texts = control<QComboBox>("QUEBUSCAR");
    texts->clear();
    for (const std::string& t : history_.texts()) texts->addItem(platform::toQString(t));
    // Comes last because showSearch checks the stored column against the number of columns already
    // in DONDE.
    PONHISTORICO(1);
}

ColumnSearch VBUSCARDLV::current() const {
    ColumnSearch s;
    // Columns count from 1. With nothing selected currentIndex is -1 and the column becomes 0,
    // which showSearch maps to the first item.
    s.column = control<QComboBox>("DONDE")->currentIndex() + 1;
    s.text = platform::fromQString(control<QComboBox>("QUEBUSCAR")->currentText());
    // Upward is the fallback: it also results when neither direction is checked.
    s.upward = !control<QRadioButton>("RABAJO")->isChecked();
    for (const auto& [name, value] : kTypes)
        if (control<QRadioButton>(name)->isChecked()) s.type = value;
    s.condition = platform::fromQString(control<QComboBox>("CONDICION")->currentData().toString());
    s.caseSensitive = control<QCheckBox>("DISTINGUIRMM")->isChecked();
    return s;
}

// Accepts settings that do not fit the present lists. With five columns, column 3 selects index 2,
// while 0 or 6 selects the first; an unknown type falls back to RTEXTO.
void VBUSCARDLV::showSearch(const ColumnSearch& s) {
    auto* where = control<QComboBox>("DONDE");
    where->setCurrentIndex(s.column >= 1 && s.column <= where->count() ? s.column - 1 : 0);
    // Changing the text by code does not emit activated, so restoring a search does not start
    // another restore.
    control<QComboBox>("QUEBUSCAR")->setEditText(platform::toQString(s.text));
    for (const auto& [name, value] : kDirections)
        control<QRadioButton>(name)->setChecked((s.upward ? "A" : "B") == std::string(value));
    bool typeSet = false;
    for (const auto& [name, value] : kTypes)
        if (s.type == value) {
            control<QRadioButton>(name)->setChecked(true);
            typeSet = true;
        }
    if (!typeSet) control<QRadioButton>("RTEXTO")->setChecked(true);
    control<QCheckBox>("DISTINGUIRMM")->setChecked(s.caseSensitive);
    auto* conditions = control<QComboBox>("CONDICION");
    // findData gives -1 for a value not in the list; the last condition, "C", is then chosen.
    const int at = conditions->findData(platform::toQString(s.condition));
    conditions->setCurrentIndex(at >= 0 ? at : conditions->count() - 1);
}

// n counts from 1, one more than the combo box index. The present settings go along to the
// history, and whatever it returns replaces them in the controls.
void VBUSCARDLV::PONHISTORICO(int n) {
    showSearch(history_.PONHISTORICO(n, current()));
    control<QComboBox>("QUEBUSCAR")->setFocus();
}

// RESULTADO is filled first because both the global array and the history take the search from it;
// accept comes last, when everything is stored.
void VBUSCARDLV::BUSCAR() {
    RESULTADO = current();
    core::GR_DATOS = RESULTADO->toArray();
    history_.GRABAHISTORICO(*RESULTADO);
    accept();
}

void VBUSCARDLV::CANCELAR() {
    RESULTADO.reset();
    core::GR_LIMPIA();
    reject();
}

// Clearing the combo box removes its items and the typed text but leaves the other settings. Focus
// returns to the text whether the user agrees or not.
void VBUSCARDLV::LIMPIARHISTORICO() {
    if (core::PREGUNTA(core::TRADUCE_("¿ Borramos las búsquedas antiguas ?"))) {
        history_.LIMPIAR();
        control<QComboBox>("QUEBUSCAR")->clear();
    }
    control<QComboBox>("QUEBUSCAR")->setFocus();
}

VJBUSCAR::VJBUSCAR(QWidget* owner, std::function<void(const std::string&)> search,
                   std::function<void()> closed)
    : TemplateDialog(barTable(), owner), search_(std::move(search)), closed_(std::move(closed)) {
    // The owner stays usable while the bar is open, so several searches can follow one another.
    setModal(false);
    connect(control<QPushButton>("BUSCAR"), &QPushButton::clicked, this, [this] { BUSCAR(); });
    connect(control<QPushButton>("TERMINAR"), &QPushButton::clicked, this, [this] { TERMINAR(); });
}

// The bar stays open and keeps its text. "  ana " is sent as "ana", and a text of blanks is sent
// as an empty string.
void VJBUSCAR::BUSCAR() {
    if (search_)
        search_(std::string(
            runtime::alltrim(platform::fromQString(control<QLineEdit>("TEXTO")->text()))));
}

// Names the base class because this class's reject calls TERMINAR; a plain reject here would
// recurse without end.
void VJBUSCAR::TERMINAR() { TemplateDialog::reject(); }

// Esc and the close box end the bar the way "X" does.
void VJBUSCAR::reject() { TERMINAR(); }

// QDialog's reject ends in done, so "X", Esc and the close box meet here. The callback runs after
// the base has hidden the bar.
void VJBUSCAR::done(int result) {
    TemplateDialog::done(result);
    if (closed_) closed_();
}

void VJBUSCAR::paintEvent(QPaintEvent* event) {
    // The first time only: the bar's frame goes to the owner's upper right
    // corner, 5 pixels in from its right edge and down from its top.
    if (SIPRIMERAVEZ && parentWidget()) {
        // Cleared before the move, so a repaint that follows does not place the bar again after
        // the user has dragged it.
        SIPRIMERAVEZ = false;
        const QWidget* owner = parentWidget();
        // With an owner 800 pixels wide and a frame of 330, the bar starts at x = 465, y = 5 in
        // the owner, then converted to screen coordinates.
        move(owner->mapToGlobal(QPoint(owner->width() - frameGeometry().width() - 5, 5)));
    }
    TemplateDialog::paintEvent(event);
}

}  // namespace vyr::ui
