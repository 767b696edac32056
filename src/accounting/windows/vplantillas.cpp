/*
 * Edits the numbering series of one table through a list and a dialog for a single series. The
 * list and the dialog work on the same rows object, which SeriesList owns, so an edit, a tick or a
 * deletion shows up in the grid after a refresh. Saving the rows as a whole is a separate step,
 * which SeriesList::SHOW takes only when the window leaves a result.
 */
#include "accounting/windows/vplantillas.h"

#include <QCheckBox>
#include <QFont>
#include <QLabel>

#include "accounting/numbering_series_editing.h"
#include "common/windows/window_utilities.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/grid_core.h"
#include "ui/jtabla.h"

namespace vyr::accounting {

namespace {

using platform::ControlKind;
namespace ControlStyle = platform::ControlStyle;
using platform::DialogTemplate;
using runtime::Symbol;
using runtime::Value;

// Command of the first token in the pattern field's menu; entry n arrives as 1000 + n, so 1003 is
// the third token.
constexpr int kPrimerToken = 1001;

// The template has labels and the check box but no edit fields; the constructor adds those at (52,
// 6) and (52, 24), level with their labels.
DialogTemplate vEPlantillas() {
    DialogTemplate t;
    t.name = "VEPLANTILLAS";
    t.width = 262;
    t.height = 148;
    const platform::ControlFont bold{"MS Sans Serif", 8, true};
    t.controls = {
        {103, ControlKind::StaticText, "FIXEDTEXT1", 4, 8, 44, 10, "Nombre :", ControlStyle::Right},
        {104, ControlKind::StaticText, "FIXEDTEXT2", 4, 26, 44, 10,
         "Plantilla :", ControlStyle::Right},
        {102, ControlKind::CheckBox, "SIDEFECTO", 52, 42, 100, 10, "Por Defecto"},
        {105, ControlKind::StaticText, "FIXEDTEXT3", 52, 56, 206, 10,
         "Ayuda plantilla con el botón derecho del ratón", ControlStyle::None, bold},
        {106, ControlKind::StaticText, "FIXEDTEXT4", 4, 72, 200, 10, "Parámetros en plantilla :"},
        {107, ControlKind::StaticText, "FIXEDTEXT5", 12, 84, 246, 10,
         "- 0<numero> : añadir ceros a la izquierda. {AÑO,06}=002003"},
        {108, ControlKind::StaticText, "FIXEDTEXT6", 12, 94, 246, 10,
         "- M<numero> : máximo tamaño. {AÑO,M2}=20"},
        {109, ControlKind::StaticText, "FIXEDTEXT7", 12, 104, 246, 10,
         "- D<numero> : alineación a la derecha"},
        {110, ControlKind::StaticText, "FIXEDTEXT8", 12, 114, 246, 10,
         "- I<numero> : alineación a la izquierda"},
        {111, ControlKind::StaticText, "FIXEDTEXT9", 12, 124, 246, 10,
         "- P : se ponen puntos en los números. {AÑO,P}=2.003"},
        {112, ControlKind::StaticText, "FIXEDTEXT10", 12, 134, 246, 10,
         "- Combinado, {AÑO,0P5}=02.003"},
    };
    // The literals above hold accented letters, so each text is converted before the dialog builds
    // its controls from it.
    for (platform::DialogControl& c : t.controls) c.text = runtime::w1252(c.text);
    return t;
}

// Reads a field of the current record without its trailing blanks, so that a padded value still
// compares equal to "S" or "9". The caller must have positioned the table.
std::string cell(ui::JTABLA& rows, const char* field) {
    return std::string(runtime::rtrim(rows.SYMFIELDGET(Symbol(field)).asString()));
}

// True when the first character sorts before 'A', which covers the digits: "9" passes, "A" does
// not, and neither does an empty key.
bool digitKey(const std::string& key) { return !key.empty() && key[0] < 'A'; }

}  // namespace

VEPLANTILLAS::VEPLANTILLAS(QWidget* owner) : ui::JDDW(owner, vEPlantillas()) {
    setWindowTitle(QString());
    setObjectName(QStringLiteral("VEPLANTILLAS"));
    name_ = new ui::KELDORSLE(this);
    name_->setObjectName(QStringLiteral("NOMBRE"));
    name_->setGeometry(units().toPixels(52, 6, 160, 12));
    name_->FIELDSPEC(data::C40());
    pattern_ = new ui::KELDORSLE(this);
    pattern_->setObjectName(QStringLiteral("PLANTILLA"));
    pattern_->setGeometry(units().toPixels(52, 24, 206, 12));
    pattern_->FIELDSPEC(data::C64());
    pattern_->setOwnerHooks(this);
    default_ = control<QCheckBox>(102);
    // The edits are created after the template's check box, so the default tab order would reach
    // the check box first.
    setTabOrder(name_, pattern_);
    setTabOrder(pattern_, default_);
    POSTINIT();
    core::W_(this);
}

// Loads one series and has to run before the dialog is used: LANZAMENU takes its tokens from here,
// and GRABADATOS_ writes through the pointer kept here. The rows must therefore outlive the
// dialog.
void VEPLANTILLAS::DBF2VARIABLES_(long record, ui::JTABLA& rows,
                                  const settings::PatternMenu& menu) {
    rows_ = &rows;
    record_ = record;
    menu_ = menu;
    rows.GOTO(record);
    key_ = cell(rows, "CLAVE");
    name_->TEXTVALUE(cell(rows, "NOMBRE"));
    pattern_->TEXTVALUE(cell(rows, "PLANTILLA"));
    default_->setChecked(cell(rows, "SIDEFECTO") == "S");
    firstFocus_ = name_;
    if (digitKey(key_)) {
        // Reserved and basic series keep their fixed names.
        name_->setEnabled(false);
        // Series 9 shows no pattern, so the field goes together with its label (104) and the
        // right-click hint (105). With the name disabled as well, the check box is the one input
        // left to take the focus.
        if (key_ == "9") {
            pattern_->hide();
            control(104)->hide();
            control(105)->hide();
            firstFocus_ = default_;
        } else {
            firstFocus_ = pattern_;
        }
    }
    // Kinds without tokens (bank movements) give one blank entry: no menu.
    runtime::Array items;
    bool anyToken = false;
    for (const std::string& text : menu_.descriptions) {
        // Blank descriptions are added too, so that an item's position stays the position of its
        // token in menu_.texts.
        items.emplace_back(text);
        anyToken = anyToken || !text.empty();
    }
    if (anyToken) pattern_->PONLANZAMENU(items, kPrimerToken);
}

void VEPLANTILLAS::LAPRIMERAVEZ() {
    if (firstFocus_) firstFocus_->setFocus();
}

// Puts the chosen token into the pattern. Commands outside the token range are ignored; 1001 gives
// entry 1, which is texts[0].
void VEPLANTILLAS::LANZAMENU(int command) {
    const int entry = command - (kPrimerToken - 1);
    if (entry < 1 || static_cast<std::size_t>(entry) > menu_.texts.size()) return;
    const std::string current(runtime::rtrim(platform::fromQString(pattern_->text())));
    int start = pattern_->cursorPosition();
    int length = 0;
    // Without a selection insertToken gets the cursor position and length 0; with the characters
    // at 3 to 7 selected it gets 3 and 5.
    if (pattern_->hasSelectedText()) {
        start = pattern_->selectionStart();
        length = static_cast<int>(platform::fromQString(pattern_->selectedText()).size());
    }
    const TokenInsertion done = insertToken(current, start, length, menu_.texts[entry - 1]);
    pattern_->TEXTVALUE(done.text);
    // The selection is set after the text, because replacing the text drops any earlier selection.
    pattern_->setSelection(done.selectionStart, done.selectionLength);
    pattern_->setFocus();
}

// Checks what is on screen, not what is stored, and answers true or false, never an empty value. A
// failure on any field other than NOMBRE is shown at the pattern field.
std::optional<bool> VEPLANTILLAS::CONTROLERRORES() {
    const auto failure =
        checkSeries(key_, name_->TEXTVALUE(), pattern_->TEXTVALUE(), default_->isChecked());
    if (!failure) return true;
    ui::KELDORSLE* field = failure->field == "NOMBRE" ? name_ : pattern_;
    core::MUESTRAERRORF(failure->message, field);
    return false;
}

bool VEPLANTILLAS::GRABADATOS_() {
    // The record number saved at loading is passed on, so the write does not rely on where the
    // table stands now.
    storeSeries(*rows_, record_, name_->TEXTVALUE(), pattern_->TEXTVALUE(), default_->isChecked());
    return true;
}

VPLANTILLAS::VPLANTILLAS(ui::ListSource& source, ui::JTABLA& rows)
    : ui::ListWindowCore(source), rows_(rows) {}

std::shared_ptr<ui::GridDefinitions> VPLANTILLAS::columns() {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
    // The tick is calculated: COLUMNA turns the stored letter into a logical, and GRIDPONVALOR
    // takes the change back.
    ui::GridDefinition check =
        ui::gridColumn("SIDEFECTO", K::Calculated, 4, TRADUCE_("Def"), ui::GridAlign::CheckBox);
    check.DLV_EDICION = ui::GridEdit::Switch;
    check.elements = 6;
    return std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("CLAVE", K::Text, 3, TRADUCE_("CL"), ui::GridAlign::Centre),
        ui::gridColumn("NOMBRE", K::Text, 25, TRADUCE_("Nombre"), 2),
        ui::gridColumn("PLANTILLA", K::Text, 50, TRADUCE_("Plantilla"), 2), check});
}

Value VPLANTILLAS::COLUMNA(Symbol key) {
    if (key == Symbol("SIDEFECTO")) return Value(cell(rows_, "SIDEFECTO") == "S");
    return {};
}

// Only the default tick can be changed in place; other fields answer false untouched. A refusal is
// shown to the user and also answers false, without a refresh.
bool VPLANTILLAS::GRIDPONVALOR(Symbol grid, std::uint32_t record, Symbol field,
                               const Value& value) {
    (void)grid;
    if (field != Symbol("SIDEFECTO")) return false;
    if (const auto refused =
            setSeriesDefault(rows_, static_cast<long>(record), value.asLogical())) {
        core::MUESTRAERROR(*refused);
        return false;
    }
    if (this->grid()) this->grid()->REFRESH();
    return true;
}

Value VPLANTILLAS::EDITA(std::uint32_t record) {
    // Record 0 opens no dialog, so this list edits existing series but does not add new ones.
    if (record == 0) return {};
    VEPLANTILLAS dialog(surface().widget());
    // Loading also moves the table to the record, and the title below reads CLAVE and NOMBRE from
    // that position, so this call has to come first.
    dialog.DBF2VARIABLES_(static_cast<long>(record), rows_, AMENU);
    dialog.setWindowTitle(platform::toQString(
        core::_1(core::TRADUCE_("Edición de la plantilla [ %1 ]"), cell(rows_, "CLAVE")) + " " +
        cell(rows_, "NOMBRE")));
    dialog.SETUP(157, std::nullopt, std::nullopt, "PlantillasEdita");
    dialog.SHOW();
    // Puts the table back on the edited record, whose number is answered whether the dialog saved
    // or was cancelled.
    rows_.GOTO(static_cast<long>(record));
    return Value(double(rows_.RECNO()));
}

// Clears the current series through clearSeries and shows its message if it refuses. The grid is
// refreshed in both cases, and the answer is false even after a successful clearing.
Value VPLANTILLAS::BORRA() {
    if (const auto refused = clearSeries(rows_, rows_.RECNO())) core::MUESTRAERROR(*refused);
    if (grid()) grid()->REFRESH();
    return Value(false);
}

// Each member is built on earlier ones: the source on the rows, the logic on both, the window on
// the logic. Members are initialised in declaration order, so the class must declare them in this
// sequence.
SeriesList::SeriesList(QWidget* owner, int table)
    : table_(table),
      rows_(seriesTable(table)),
      source_(*rows_),
      logic_(source_, *rows_),
      window_(owner, logic_) {
    using core::TRADUCE_;
    logic_.MINLINEASRECCOUNT(3);
    const std::string title = numberingKindTitle(table);
    window_.setCaption(TRADUCE_("Edición de plantillas de numeración de") + " " +
                       (title.empty() ? std::string() : TRADUCE_(title)));
    // There is no button for a new row, in keeping with EDITA, which does nothing for record 0.
    std::vector<ui::ListToolButton> buttons{
        {9, ui::Cmd::Accept, TRADUCE_("Grabar"), TRADUCE_("Guarda los cambios realizados"), true},
        {10, ui::Cmd::Cancel, TRADUCE_("Cancelar"), TRADUCE_("Anula los cambios realizados"), true},
        {7, ui::Cmd::Edit, TRADUCE_("Editar"), TRADUCE_("Modificar el registro actual"), false},
        {8, ui::Cmd::Delete, TRADUCE_("Borrar"), TRADUCE_("Borrar el registro actual"), true},
        {2, ui::Cmd::First, TRADUCE_("Inicio"), {}, false},
        {5, ui::Cmd::Last, TRADUCE_("Final"), {}, true}};
    logic_.SETUP(false, std::nullopt, "Plantillas", true, false, std::move(buttons), false);
    window_.buildToolbar();
    logic_.SETUPVIDEO("PLA", VPLANTILLAS::columns(), 4, false);
    logic_.SETUP2(settings::RPARAMETROS::PLMENUYOPCIONES(table));
}

SeriesList::~SeriesList() = default;

// Shows the list and saves on acceptance. Answers false when the window leaves no result,
// otherwise whatever saveSeriesTable answers.
bool SeriesList::SHOW() {
    // Emptied first, so that a result left by an earlier window is not taken for an acceptance of
    // this one.
    core::GR_LIMPIA();
    window_.SHOW();
    if (!core::GR_CONDATOS()) return false;
    // The result only served as the sign to save, so it is cleared again and the caller does not
    // find it.
    core::GR_LIMPIA();
    return saveSeriesTable(table_, *rows_);
}

void EDICIONPLANTILLAS(QWidget* owner, int table) {
    SeriesList list(owner, table);
    list.SHOW();
}

}  // namespace vyr::accounting
