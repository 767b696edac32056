/*
 * Builds and runs the modal dialogs that edit what stands on a print sheet: detail columns, texts,
 * variables, lines or shapes, and pictures. The EDITA... functions at the end choose the sheet's
 * list and hand it to the template `edit`, which opens a dialog on an existing element or on a
 * fresh one. A dialog fills its controls from the element on construction, checks them in
 * CONTROLERRORES and writes the element back only in GRABADATOS_, so a cancelled dialog leaves it
 * as it was. GRABADATOS_ also puts a value in the shared result core::GR_DATOS, by which `edit`
 * tells accepted from cancelled. Columns, texts and variables share the font, colour, order and
 * modifier handling of VFELEMENTO, while lines and pictures stand directly on JDDW.
 */
#include "printing/windows/element_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/file_pickers.h"
#include "common/picture_files.h"
#include "common/text_routines.h"
#include "common/windows/bitmap_resources.h"
#include "common/windows/font_dialogs.h"
#include "common/windows/window_utilities.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "platform/directory.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "platform/system_text.h"
#include "printing/element_choices.h"
#include "printing/format_store.h"
#include "printing/windows/modifier_dialog.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/valtlista.h"
#include "ui/windows/vjlee.h"

namespace vyr::printing {

namespace {

using platform::ControlKind;
using platform::DialogControl;
using platform::DialogTemplate;

// The order is part of the stored format: bold and italic are saved as 1-based positions, so 1 is
// the default, 2 yes and 3 no. TIPOLETRAMAS also relies on it when it selects index 1 for yes.
std::vector<std::string> styleSwitches() {
    return {core::TRADUCE_("<Por defecto>"), core::TRADUCE_("SI"), core::TRADUCE_("NO")};
}

// A list with its 1-based item selected; 0, as older records hold, is
// item 1 ("<Por defecto>" of the font and style lists).
void fill(QComboBox* box, const std::vector<std::string>& items, int selected) {
    // Cleared first because the font list is filled a second time after a font is added. A stored
    // 3 selects index 2; 0 and 1 both select index 0.
    box->clear();
    for (const std::string& item : items) box->addItem(platform::toQString(item));
    box->setCurrentIndex(std::max(selected, 1) - 1);
}

// A list of {label, value} choices with the value's item selected.
void fillValues(QComboBox* box, const std::vector<std::pair<std::string, int>>& choices,
                int selected) {
    // The value travels as the item's data, so these lists are read back with currentData() and
    // not by position. A value that matches no choice leaves the first item selected, as Qt
    // selects the first item added to an empty list, and saving then stores that item's value. The
    // list is not cleared, so it is to be filled once.
    for (const auto& [label, value] : choices) {
        box->addItem(platform::toQString(label), value);
        if (value == selected) box->setCurrentIndex(box->count() - 1);
    }
}

// A group box with its caption.
DialogControl group(int id, int x, int y, int w, const char* caption) {
    // The height is fixed at 28, which fits one row of controls; the templates set their rows 32
    // apart and so keep a gap of 4. The caption is translated here, so callers pass the
    // untranslated text.
    return {id, ControlKind::GroupBox,  "G" + std::to_string(id), x, y, w,
            28, core::TRADUCE_(caption)};
}

DialogControl list(int id, const char* name, int x, int y, int w) {
    return {id, ControlKind::ComboBox, name, x, y, w, 80};
}

// A plain edit at this stage. The constructors replace nearly all of these by masked numeric
// fields through maskField, which finds the control by its id and replaces it by its name.
DialogControl field(int id, const char* name, int x, int y) {
    return {id, ControlKind::Edit, name, x, y, 36, 12};
}

// The colour, print order and modifier rows every dialog ends with, and its
// buttons, from row `y`.
void addCommonRows(DialogTemplate& t, const VFELEMENTO::Ids& ids, int y) {
    // The colour's row is narrow so that the print order's list shows its
    // longest choice, "Normal -----...", whole.
    t.controls.push_back(group(900, 7, y, 103, "Color"));
    // The swatch is an empty bordered panel: HOJACOLOR shows the colour through its background.
    t.controls.push_back({ids.swatch,
                          ControlKind::Panel,
                          "COLOR",
                          14,
                          y + 11,
                          40,
                          12,
                          {},
                          platform::ControlStyle::Border});
    t.controls.push_back(
        {ids.changeColour, ControlKind::Button, "CAMBIACOLOR", 58, y + 10, 20, 14});
    t.controls.push_back({ids.clearColour, ControlKind::Button, "BORRACOLOR", 82, y + 10, 20, 14});
    t.controls.push_back(group(901, 115, y, 177, "Orden de impresión"));
    t.controls.push_back(list(ids.order, "ORDEN", 122, y + 11, 163));
    t.controls.push_back(group(902, 7, y + 32, 285, "Modificador"));
    t.controls.push_back({ids.modifier, ControlKind::Button, "MODIFICADOR", 14, y + 43, 270, 13});
    // The last group starts at y + 32 and is 28 high, so y + 64 leaves a margin of 4 below it.
    // With y = 132 the dialog is 196 high, with y = 196 it is 260. The height is set here, so
    // these rows have to be the last ones of a template.
    t.width = 299;
    t.height = y + 64;
}

// Font, bold, italic and alignment rows from row `y`.
void addFontRows(DialogTemplate& t, const VFELEMENTO::Ids& ids, int y) {
    // Takes two rows, so the next free row is y + 64: from 36 the templates go on at 100, from 68
    // at 132. The second row ends at x = 188, and the column dialog uses the space to its right
    // for a group of its own.
    t.controls.push_back(group(903, 7, y, 180, "Tipo de letra"));
    t.controls.push_back(list(ids.font, "FUENTE", 14, y + 11, 148));
    t.controls.push_back({ids.addFont, ControlKind::Button, "TIPOLETRAMAS", 166, y + 10, 16, 14});
    t.controls.push_back(group(904, 192, y, 100, "Alineación"));
    t.controls.push_back(list(ids.alignment, "ALINEACION", 199, y + 11, 86));
    t.controls.push_back(group(905, 7, y + 32, 88, "Negrita"));
    t.controls.push_back(list(ids.bold, "NEGRITA", 14, y + 43, 74));
    t.controls.push_back(group(906, 100, y + 32, 88, "Cursiva"));
    t.controls.push_back(list(ids.italic, "CURSIVA", 107, y + 43, 74));
}

// Position, width and occupied rows of texts and variables from row `y`.
void addPositionRows(DialogTemplate& t, int rowId, int columnId, int widthId, int rowsId, int y) {
    // Takes one row, the next being y + 32. The row field's id comes as a separate argument
    // because the detail column has no row field and the ids shared by the three dialogs do not
    // include one.
    t.controls.push_back(group(907, 7, y, 140, "Posición"));
    t.controls.push_back({908, ControlKind::StaticText, "L908", 14, y + 13, 22, 10, "Fila :"});
    t.controls.push_back(field(rowId, "FILA", 36, y + 11));
    t.controls.push_back({909, ControlKind::StaticText, "L909", 74, y + 13, 34, 10, "Columna :"});
    t.controls.push_back(field(columnId, "COLUMNA", 108, y + 11));
    t.controls.push_back(group(910, 152, y, 60, "Anchura"));
    t.controls.push_back(field(widthId, "ANCHO", 159, y + 11));
    t.controls.push_back(group(911, 217, y, 75, "Filas ocupadas"));
    t.controls.push_back(field(rowsId, "FILAS", 224, y + 11));
}

// A dialog's name and caption, before its controls.
DialogTemplate startTemplate(const char* name, const char* caption) {
    DialogTemplate t;
    t.name = name;
    t.caption = core::TRADUCE_(caption);
    t.font = {"MS Shell Dlg", 8};
    return t;
}

// The same controls have different ids in each dialog, and shared code reaches them only through
// these tables. The values are positional and must follow the member order of Ids. The ids written
// as plain numbers in the templates below (such as 100, 106 and 117 for the column) must stay out
// of the dialog's own table, or two controls would answer to one id.
const VFELEMENTO::Ids kColumnIds{101, 102, 126, 103, 107, 104, 105, 118, 121, 120, 123, 125, 128};
const VFELEMENTO::Ids kTextIds{104, 105, 126, 106, 107, 102, 103, 117, 121, 120, 123, 125, 128};
const VFELEMENTO::Ids kVariableIds{109, 106, 132, 107, 108, 104, 105, 124, 127, 126, 129, 131, 134};

// Rows start at 4, 36, 68, 100 and 132. The record change box at y = 68 shares its row with bold
// and italic, which addFontRows places 32 below its own start.
DialogTemplate columnTemplate() {
    const auto& ids = kColumnIds;
    DialogTemplate t = startTemplate("VFAPUNTES", "Columna de apuntes");
    t.controls.push_back(group(912, 7, 4, 285, "Campo"));
    t.controls.push_back(list(100, "CAMPO", 14, 15, 270));
    addFontRows(t, ids, 36);
    t.controls.push_back(group(913, 193, 68, 99, "Cambio registro"));
    t.controls.push_back({117, ControlKind::CheckBox, "CAMBIOREGISTRO", 200, 80, 40, 10, "Si"});
    t.controls.push_back(group(914, 7, 100, 70, "Desde columna"));
    t.controls.push_back(field(ids.column, "COLUMNA", 14, 111));
    t.controls.push_back(group(915, 82, 100, 70, "Anchura"));
    t.controls.push_back(field(ids.width, "ANCHO", 89, 111));
    t.controls.push_back(group(916, 157, 100, 65, "Filas ocup"));
    t.controls.push_back(field(ids.rows, "FILAS", 164, 111));
    t.controls.push_back(group(917, 227, 100, 65, "Salto Filas"));
    t.controls.push_back(field(106, "SALTO", 234, 111));
    addCommonRows(t, ids, 132);
    return t;
}

// The edit 100 holds one line only; a text of several lines is edited through button 119 and kept
// outside the control, see PONTEXTO.
DialogTemplate textTemplate() {
    const auto& ids = kTextIds;
    DialogTemplate t = startTemplate("VFTEXTOS", "Texto");
    t.controls.push_back(group(912, 7, 4, 285, "Texto"));
    t.controls.push_back({100, ControlKind::Edit, "TEXTO", 14, 15, 216, 12});
    t.controls.push_back({119, ControlKind::Button, "MULTILINEA", 234, 14, 52, 14, "Multi-Linea"});
    addPositionRows(t, 101, ids.column, ids.width, ids.rows, 36);
    addFontRows(t, ids, 68);
    addCommonRows(t, ids, 132);
    return t;
}

DialogTemplate variableTemplate() {
    const auto& ids = kVariableIds;
    DialogTemplate t = startTemplate("VFVARIABLES", "Variable");
    // One group per source, its button showing its list; only the list of
    // the current source is visible.
    const char* const groups[] = {"Variables", "Variables generales", "Etiquetas de empresa"};
    // The three arrays, the ids 100 to 102 and the buttons 121 to 123 run in the same order as
    // kSourceList and kSources further down; a source added or moved here has to be moved there
    // too.
    const char* const lists[] = {"VARIABLES", "GENERALES", "EMPRESA"};
    const char* const buttons[] = {"PBVARIABLES", "PBGENERALES", "PBEMPRESA"};
    // For i = 2 this gives y = 68, group 920, button 123 and list 102, so the position row can
    // start at 100.
    for (int i = 0; i < 3; ++i) {
        const int y = 4 + 32 * i;
        t.controls.push_back(group(918 + i, 7, y, 285, groups[i]));
        t.controls.push_back({121 + i, ControlKind::Button, buttons[i], 14, y + 10, 20, 14});
        t.controls.push_back(list(100 + i, lists[i], 38, y + 11, 246));
    }
    addPositionRows(t, 103, ids.column, ids.width, ids.rows, 100);
    addFontRows(t, ids, 132);
    addCommonRows(t, ids, 196);
    return t;
}

// A list's 1-based item.
int item(const QComboBox* box) { return box->currentIndex() + 1; }

// Puts a masked field of `spec` in the place of the edit control `id`.
void maskField(platform::TemplateDialog& dialog, int id, const dbf::FIELDSPEC& spec) {
    // The new field belongs to this function until replaceControl accepts it; when the edit does
    // not exist or is not replaced it is deleted here. The lookup goes from id to object name
    // because replaceControl wants the name. It has to run before the first value is shown, since
    // showNumber picks its way of writing by the kind of control it finds.
    auto* field = new ui::KELDORSLE;
    field->FIELDSPEC(spec);
    const QWidget* edit = dialog.control(id);
    if (!edit || !dialog.replaceControl(platform::fromQString(edit->objectName()), field))
        delete field;
}

// The number of a field (a masked field's value, a plain edit's text), and
// a number shown in one.
double numberIn(const platform::TemplateDialog& dialog, int id) {
    // The masked type is tried first and the plain edit is the fallback, which is used without a
    // null test: the id must belong to one of the two kinds.
    if (auto* masked = dialog.control<ui::KELDORSLE>(id)) return masked->VALUE().asNumber();
    return runtime::val(platform::fromQString(dialog.control<QLineEdit>(id)->text()));
}
// The counterpart of numberIn, with the same choice of control and the same demand on the id. The
// plain edit gets the number as text.
void showNumber(const platform::TemplateDialog& dialog, int id, double value) {
    if (auto* masked = dialog.control<ui::KELDORSLE>(id))
        masked->VALUE__(runtime::Value(value));
    else
        dialog.control<QLineEdit>(id)->setText(platform::toQString(common::NTRIMPUNTO(value)));
}

// The colour buttons' pictures and tooltips.
void dressColourButtons(platform::TemplateDialog& dialog, int change, int clear) {
    // Both ids must be push buttons of the dialog, as the results are used without a test. The
    // actions are connected by each dialog itself.
    auto* changeButton = dialog.control<QPushButton>(change);
    changeButton->setIcon(QIcon(common::BMPBUSCAR{}));
    changeButton->setToolTip(platform::toQString(core::TRADUCE_("Cambia el color")));
    auto* clearButton = dialog.control<QPushButton>(clear);
    clearButton->setIcon(QIcon(common::BMPMENOS{}));
    clearButton->setToolTip(platform::toQString(core::TRADUCE_("Pone como color el negro")));
}

// An error message with the focus back on a control (none for id 0); false.
bool refuseIn(const platform::TemplateDialog& dialog, const char* message, int id) {
    // Answers false every time, so that a check can show its message and fail in a single return
    // statement. Id 0 serves the cases where no control is to get the focus, such as a missing
    // variable or picture.
    if (id == 0) {
        core::MUESTRAERROR(core::TRADUCE_(message));
    } else {
        QWidget* w = dialog.control(id);
        core::MUESTRAERRORF(core::TRADUCE_(message), w);
    }
    return false;
}

}  // namespace

// Colour swatch

HOJACOLOR::HOJACOLOR(QWidget* owner, QWidget* swatch, std::uint32_t colour)
    : owner_(owner), swatch_(swatch) {
    PONCOLOR(colour);
}

// The only place here that changes colour_, so the stored value and the swatch stay equal; the
// dialogs save the stored value, not the painted one. Automatic background filling has to be on,
// or the palette's window colour would not show in a plain child widget.
void HOJACOLOR::PONCOLOR(std::uint32_t colour) {
    colour_ = colour;
    const auto [r, g, b] = common::INVRGB(colour);
    swatch_->setAutoFillBackground(true);
    QPalette palette = swatch_->palette();
    palette.setColor(QPalette::Window, QColor(r, g, b));
    swatch_->setPalette(palette);
}

// The chooser gets the present colour and its answer is set as it comes, without a test.
void HOJACOLOR::CAMBIACOLOR() { PONCOLOR(common::CAMBIACOLOR(owner_, colour_)); }

// Shared part

VFELEMENTO::VFELEMENTO(QWidget* owner, const DialogTemplate& table, const Ids& ids,
                       FORMATOHOJA& sheet, const ElementStyle& element)
    : JDDW(owner, table),
      sheet_(sheet),
      ids_(ids),
      colour_(this, control(ids.swatch), element.NCOLOR),
      modifier_(element.OMODIFICADOR) {
    // The base JDDW is built before the members, which lets colour_ look up its swatch in the
    // initialiser list. From here the order matters: the numeric edits are masked first, then the
    // lists are filled and the numbers shown, so that setNumber finds the masked fields. Controls
    // that a single dialog has are set by its own constructor afterwards.
    setModal(true);
    for (int id : {ids.column, ids.width}) maskField(*this, id, data::FE5_2());
    maskField(*this, ids.rows, data::FE3N());
    core::W_(this);
    fill(control<QComboBox>(ids.alignment), FORMATOHOJA::AALINEACION(), element.NALINEACION);
    fill(control<QComboBox>(ids.font), sheet.ACADFUENTES(), element.NFONT);
    fill(control<QComboBox>(ids.bold), styleSwitches(), element.NNEGRITA);
    fill(control<QComboBox>(ids.italic), styleSwitches(), element.NCURSIVA);
    // Unlike the four lists above, which are stored by position, the print order is stored by the
    // value attached to its item.
    fillValues(control<QComboBox>(ids.order), AHOJAORDEN(), element.NORDEN);
    setNumber(ids.column, element.DCOLUMNA);
    setNumber(ids.width, element.DANCHO);
    setNumber(ids.rows, element.NFILASOCUPADAS);
    control<QPushButton>(ids.addFont)->setIcon(QIcon(common::BMPMAS{}));
    dressColourButtons(*this, ids.changeColour, ids.clearColour);
    auto* modifier = control<QPushButton>(ids.modifier);
    modifier->setToolTip(platform::toQString(core::TRADUCE_("Cambia la forma como se muestra")));
    modifier->setText(platform::toQString(modifier_.ETIQUETABOTON()));
    connect(control<QPushButton>(ids.addFont), &QPushButton::clicked, this,
            [this] { TIPOLETRAMAS(); });
    connect(control<QPushButton>(ids.changeColour), &QPushButton::clicked, this,
            [this] { CAMBIACOLOR(); });
    connect(control<QPushButton>(ids.clearColour), &QPushButton::clicked, this,
            [this] { BORRACOLOR(); });
    connect(modifier, &QPushButton::clicked, this, [this] { MODIFICADOR(); });
}

double VFELEMENTO::number(int id) const { return numberIn(*this, id); }

void VFELEMENTO::setNumber(int id, double value) { showNumber(*this, id, value); }

bool VFELEMENTO::refuse(const char* message, int id) { return refuseIn(*this, message, id); }

// Stops at the first failure, in the order row, column, width, so one message is shown and its
// field gets the focus. Row and column may be zero, the width may not: 0, 0 and 5 pass, 0, 0 and 0
// are refused at the width. Texts and variables use it; the detail column has no row and checks
// for itself.
bool VFELEMENTO::checkRowColumnWidth(int row, int column, int width) {
    if (common::ESNEGATIVO3(number(row)))
        return refuse("No se ha indicado correctamente la fila", row);
    if (common::ESNEGATIVO3(number(column)))
        return refuse("No se ha indicado correctamente la columna", column);
    if (common::ESNEGATIVO3(number(width)) || common::ESCERO3(number(width)))
        return refuse("No se ha indicado el ancho", width);
    return true;
}

// The font goes into sheet_ at once and not when the dialog is saved. addFont answers its 1-based
// number, and 0 or less ends without touching the lists. The font list is rebuilt because it may
// have a new entry: k = 4 selects index 3. Bold and italic are only ever switched to yes here; a
// font chosen without them leaves the two lists as they stand.
void VFELEMENTO::TIPOLETRAMAS() {
    const auto font = common::ELIGEPRINTFONT(this);
    if (!font) return;
    const int k = sheet_.addFont(font->face, font->points);
    if (k <= 0) return;
    fill(control<QComboBox>(ids_.font), sheet_.ACADFUENTES(), k);
    if (font->bold) control<QComboBox>(ids_.bold)->setCurrentIndex(1);
    if (font->italic) control<QComboBox>(ids_.italic)->setCurrentIndex(1);
}

// Works on modifier_; the element gets it in writeStyle. The caption is renewed whatever the
// outcome, as it is derived from modifier_.
void VFELEMENTO::MODIFICADOR() {
    EDITAMODIFICADOR(this, modifier_);
    control<QPushButton>(ids_.modifier)->setText(platform::toQString(modifier_.ETIQUETABOTON()));
}

// The reverse of the constructor's filling. Positions are stored from 1, so an element that came
// with font 0 showed the first item and is saved with font 1. The number of rows loses any
// decimals in the cast, and the order is taken from the item's data.
void VFELEMENTO::writeStyle(ElementStyle& element) const {
    element.NALINEACION = item(control<QComboBox>(ids_.alignment));
    element.NFONT = item(control<QComboBox>(ids_.font));
    element.NNEGRITA = item(control<QComboBox>(ids_.bold));
    element.NCURSIVA = item(control<QComboBox>(ids_.italic));
    element.DCOLUMNA = number(ids_.column);
    element.DANCHO = number(ids_.width);
    element.NFILASOCUPADAS = static_cast<int>(number(ids_.rows));
    element.NCOLOR = colour_.NCOLOR();
    element.NORDEN = control<QComboBox>(ids_.order)->currentData().toInt();
    element.OMODIFICADOR = modifier_;
}

// GRABADATOS, which differs by dialog, writes the element; the array set afterwards is what `edit`
// finds through GR_CONDATOS. Without it the changes would already be in an existing element, yet
// the edit would count as cancelled and a new element would not be added.
bool VFELEMENTO::GRABADATOS_() {
    GRABADATOS();
    core::GR_DATOS = runtime::Value::array({runtime::Value(true)});
    return true;
}

// Detail column

VFAPUNTES::VFAPUNTES(QWidget* owner, FORMATOHOJA& sheet, CLFMAPUNTE& element)
    : VFELEMENTO(owner, columnTemplate(), kColumnIds, sheet, element), element_(element) {
    // Runs after the base constructor, so only the controls that the column alone has are left to
    // prepare.
    maskField(*this, 106, data::FE5_2());
    auto* fields = control<QComboBox>(100);
    int selected = 0;
    for (const CLAPUFORM& f : sheet.ACAPUNTES()) {
        fields->addItem(platform::toQString(f.CTEXTO));
        // Right after addItem the count is the item's 1-based position, so a match on the third
        // field gives 3 and index 2 below. The test for 0 keeps the first match if a field code is
        // repeated. With no match the first field is selected.
        if (selected == 0 && f.SCAMPO == element.SCAMPO) selected = fields->count();
    }
    fields->setCurrentIndex(std::max(selected, 1) - 1);
    setNumber(106, element.DMASFILAS);
    control<QCheckBox>(117)->setChecked(element.CCAMBIOREGISTRO == "S");
}

// The range test on the field also protects GRABADATOS, which uses the same position as an index
// without testing it. A column may start at zero, but its width must be above zero.
std::optional<bool> VFAPUNTES::CONTROLERRORES() {
    const int field = item(control<QComboBox>(100));
    if (field < 1 || field > static_cast<int>(sheet_.ACAPUNTES().size()))
        return refuse("Falta elegir el campo", 100);
    const double width = number(ids_.width);
    if (common::ESNEGATIVO3(width) || common::ESCERO3(width))
        return refuse("El ancho ha de ser mayor que cero", ids_.width);
    if (common::ESNEGATIVO3(number(ids_.column)))
        return refuse("La columna inicial ha de tener valor positivo", ids_.column);
    return true;
}

// The list was filled in the order of ACAPUNTES, so position 3 of the list is element 2 of that
// vector. This holds only after CONTROLERRORES has accepted the position.
void VFAPUNTES::GRABADATOS() {
    writeStyle(element_);
    element_.SCAMPO =
        sheet_.ACAPUNTES()[static_cast<std::size_t>(item(control<QComboBox>(100)) - 1)].SCAMPO;
    element_.DMASFILAS = number(106);
    element_.CCAMBIOREGISTRO = control<QCheckBox>(117)->isChecked() ? "S" : "N";
}

// Text

VFTEXTOS::VFTEXTOS(QWidget* owner, FORMATOHOJA& sheet, CLFMTEXTO& element)
    : VFELEMENTO(owner, textTemplate(), kTextIds, sheet, element), element_(element) {
    // The mask comes before the value, as in the base constructor. The text passes through
    // editedText on its way into the dialog and through storedText on its way back to the element.
    maskField(*this, 101, data::FE5_2());
    setNumber(101, element.DFILA);
    connect(control<QPushButton>(119), &QPushButton::clicked, this, [this] { MULTILINEA(); });
    PONTEXTO(editedText(element.CTEXTO));
}

// Sets which of two places holds the text. With several lines the whole text is in text_, and the
// edit shows only box.shown and is disabled, so typing cannot go astray. With one line the edit is
// the place to read, and text_ falls behind as soon as the user types. Readers therefore always
// choose by multiLine_.
void VFTEXTOS::PONTEXTO(const std::string& text) {
    text_ = text;
    const TextBox box = textBox(text);
    multiLine_ = box.multiLine;
    auto* edit = control<QLineEdit>(100);
    edit->setText(platform::toQString(box.shown));
    edit->setEnabled(!multiLine_);
}

// Starts from whichever place holds the text now. Without an answer nothing changes; an answer
// goes through PONTEXTO, so cutting the text down to one line can enable the edit again.
void VFTEXTOS::MULTILINEA() {
    const std::string current =
        multiLine_ ? text_ : platform::fromQString(control<QLineEdit>(100)->text());
    if (const auto text = ui::LEEMEMO(this, core::TRADUCE_("Texto"), current)) PONTEXTO(*text);
}

// The trimming serves only the test: a text of blanks is refused, but GRABADATOS passes on the
// text with its outer blanks.
std::optional<bool> VFTEXTOS::CONTROLERRORES() {
    const std::string text =
        multiLine_ ? text_ : platform::fromQString(control<QLineEdit>(100)->text());
    if (runtime::alltrim(text).empty()) return refuse("No se ha indicado el texto a imprimir", 100);
    return checkRowColumnWidth(101, ids_.column, ids_.width);
}

void VFTEXTOS::GRABADATOS() {
    writeStyle(element_);
    element_.DFILA = number(101);
    element_.CTEXTO =
        storedText(multiLine_ ? text_ : platform::fromQString(control<QLineEdit>(100)->text()));
}

// Variable

namespace {

// {label, name} lists of the three sources.
std::vector<FormatVariable> generalVariables() {
    // The labels from the settings come before those of FMVARIABLESX. findData answers the first
    // match, so a name found in both is shown with the label of the settings.
    std::vector<FormatVariable> list;
    for (const settings::Etiqueta& e : settings::programSettings().ETIQUETAS())
        list.push_back({e.nombre, e.clave});
    for (const FormatVariable& v : FMVARIABLESX()) list.push_back(v);
    return list;
}

// Built like the general list, with the company's labels ahead of those of FMVARIABLESID.
std::vector<FormatVariable> companyVariables() {
    std::vector<FormatVariable> list;
    for (const settings::Etiqueta& e : settings::companySettings().ETIQUETAS())
        list.push_back({e.nombre, e.clave});
    for (const FormatVariable& v : FMVARIABLESID()) list.push_back(v);
    return list;
}

// Parallel arrays: position i gives the list control and the letter of the same source, and must
// agree with the order in variableTemplate.
constexpr int kSourceList[] = {100, 101, 102};
constexpr char kSources[] = {'V', 'G', 'E'};

// Any letter other than G and E counts as the first source, V.
int sourceIndex(char source) { return source == 'G' ? 1 : source == 'E' ? 2 : 0; }

}  // namespace

// The three lists are all filled at once, though HABILITA shows just one, so changing the source
// needs no reloading.
VFVARIABLES::VFVARIABLES(QWidget* owner, FORMATOHOJA& sheet, CLFMVARIABLE& element)
    : VFELEMENTO(owner, variableTemplate(), kVariableIds, sheet, element), element_(element) {
    maskField(*this, 103, data::FE5_2());
    setNumber(103, element.DFILA);
    const std::vector<FormatVariable> lists[] = {sheet.ACVARIABLES(), generalVariables(),
                                                 companyVariables()};
    const char source = variableSource(element.CVARIABLE);
    for (int i = 0; i < 3; ++i) {
        auto* box = control<QComboBox>(kSourceList[i]);
        for (const FormatVariable& v : lists[i])
            box->addItem(platform::toQString(v.description), platform::toQString(v.name));
        // Lists of the other sources are set to -1 explicitly, because Qt selects the first item
        // by itself when a list gets its first entry. With source G, list 101 looks for the
        // element's name while 100 and 102 show nothing. A name that is not found also gives -1,
        // and CONTROLERRORES then refuses until something is chosen.
        box->setCurrentIndex(
            kSources[i] == source ? box->findData(platform::toQString(element.CVARIABLE)) : -1);
        auto* button = control<QPushButton>(121 + i);
        button->setIcon(QIcon(common::BMPBUSCAR{}));
        connect(button, &QPushButton::clicked, this, [this, i] { HABILITA(kSources[i]); });
    }
    HABILITA(source);
}

// source_ and the visible list change together, since the check reads the list of source_. Hidden
// lists keep their selection, so going back to a source shows the earlier choice.
void VFVARIABLES::HABILITA(char source) {
    source_ = source;
    for (int i = 0; i < 3; ++i) control(kSourceList[i])->setVisible(kSources[i] == source);
}

// Besides checking, this stores the name in chosen_ for GRABADATOS. The name is the item's data,
// not the label shown; with nothing selected the data is empty.
std::optional<bool> VFVARIABLES::CONTROLERRORES() {
    if (!checkRowColumnWidth(103, ids_.column, ids_.width)) return false;
    const auto* box = control<QComboBox>(kSourceList[sourceIndex(source_)]);
    const std::string name = platform::fromQString(box->currentData().toString());
    if (box->currentIndex() < 0 || name.empty()) return refuse("No se ha indicado qué imprimir", 0);
    chosen_ = name;
    return true;
}

// Writes the name kept by the last successful CONTROLERRORES, which therefore has to run first.
void VFVARIABLES::GRABADATOS() {
    writeStyle(element_);
    element_.DFILA = number(103);
    element_.CVARIABLE = chosen_;
}

// Line or shape

namespace {

// The colour buttons of this dialog use 107 and 108 as plain numbers, so those two are taken as
// well.
constexpr int kShape = 100, kPattern = 101, kFromRow = 102, kFromColumn = 103, kThickness = 104,
              kToRow = 105, kToColumn = 106, kLineSwatch = 117, kLineOrder = 121;

// Assigning the braced list replaces all controls, so the colour and order rows can only be added
// after it. The size is set here because this dialog does not use addCommonRows.
DialogTemplate lineTemplate() {
    DialogTemplate t = startTemplate("VFLINEAS", "Forma");
    t.controls = {
        group(900, 7, 4, 140, "Forma"),
        list(kShape, "FORMA", 14, 15, 126),
        group(901, 152, 4, 140, "Tipo"),
        list(kPattern, "TIPO", 159, 15, 126),
        group(902, 7, 36, 140, "Desde"),
        {910, ControlKind::StaticText, "L910", 14, 49, 22, 10, "Fila :"},
        field(kFromRow, "DESDEFILA", 36, 47),
        {911, ControlKind::StaticText, "L911", 74, 49, 34, 10, "Columna :"},
        field(kFromColumn, "DESDECOLUMNA", 108, 47),
        group(903, 152, 36, 140, "Hasta"),
        {912, ControlKind::StaticText, "L912", 159, 49, 22, 10, "Fila :"},
        field(kToRow, "HASTAFILA", 181, 47),
        {913, ControlKind::StaticText, "L913", 219, 49, 34, 10, "Columna :"},
        field(kToColumn, "HASTACOLUMNA", 253, 47),
        group(904, 7, 68, 60, "Grosor"),
        field(kThickness, "GROSOR", 14, 79),
    };
    t.controls.push_back(group(905, 72, 68, 220, "Color"));
    t.controls.push_back({kLineSwatch,
                          ControlKind::Panel,
                          "COLOR",
                          79,
                          79,
                          60,
                          12,
                          {},
                          platform::ControlStyle::Border});
    t.controls.push_back({107, ControlKind::Button, "CAMBIACOLOR", 145, 78, 20, 14});
    t.controls.push_back({108, ControlKind::Button, "BORRACOLOR", 169, 78, 20, 14});
    t.controls.push_back(group(906, 7, 100, 285, "Orden de impresión"));
    t.controls.push_back(list(kLineOrder, "ORDEN", 14, 111, 270));
    t.width = 299;
    t.height = 132;
    return t;
}

}  // namespace

// The element's values are shown after the masks are in place. The thickness is left out of the
// masking loop and stays a plain edit, so numberIn and showNumber treat it as text.
VFLINEAS::VFLINEAS(QWidget* owner, CLFMLINEA& element)
    : JDDW(owner, lineTemplate()),
      element_(element),
      colour_(this, control(kLineSwatch), element.NCOLOR) {
    setModal(true);
    for (int id : {kFromRow, kFromColumn, kToRow, kToColumn}) maskField(*this, id, data::FE5_2());
    core::W_(this);
    // Older or empty records with form 0 are shown as form 1; the value of the selected item is
    // what gets saved.
    fillValues(control<QComboBox>(kShape), AFORMASGRAFICAS(), std::max(element.NFORMA, 1));
    fill(control<QComboBox>(kPattern), common::ALINEASGRAFICAS(), element.NTIPOLINEA);
    fillValues(control<QComboBox>(kLineOrder), AHOJAORDEN(), element.NORDEN);
    const std::pair<int, double> numbers[] = {{kThickness, element.NGROSOR},
                                              {kFromRow, element.DDESDEFILA},
                                              {kFromColumn, element.DDESDECOLUMNA},
                                              {kToRow, element.DHASTAFILA},
                                              {kToColumn, element.DHASTACOLUMNA}};
    for (const auto& [id, value] : numbers) showNumber(*this, id, value);
    // In a Qt mask a 9 stands for an optional digit, so the field takes up to four digits and no
    // sign or decimals: 9999 is the largest thickness.
    control<QLineEdit>(kThickness)->setInputMask(QStringLiteral("9999"));
    dressColourButtons(*this, 107, 108);
    connect(control<QPushButton>(107), &QPushButton::clicked, this, [this] { CAMBIACOLOR(); });
    connect(control<QPushButton>(108), &QPushButton::clicked, this, [this] { BORRACOLOR(); });
}

double VFLINEAS::number(int id) const { return numberIn(*this, id); }

// The form with value 1 may run in any direction; the others need their start not beyond their
// end, in rows and in columns. From row 4 to row 3 is accepted for value 1 and refused for the
// rest, while 3 to 3 passes for all. The sign of both rows is tested before they are compared, and
// the columns follow in the same way.
std::optional<bool> VFLINEAS::CONTROLERRORES() {
    const auto refuse = [this](const char* message, int id) {
        return refuseIn(*this, message, id);
    };
    const bool shape = control<QComboBox>(kShape)->currentData().toInt() != 1;
    if (common::ESNEGATIVO3(number(kFromRow)))
        return refuse("Error en la fila (desde) : no se admiten valores negativos", kFromRow);
    if (common::ESNEGATIVO3(number(kToRow)))
        return refuse("Error en la fila (hasta) : no se admiten valores negativos", kToRow);
    if (shape && number(kFromRow) > number(kToRow))
        return refuse("La fila (hasta) debe ser mayor que la fila (desde)", kToRow);
    if (common::ESNEGATIVO3(number(kFromColumn)))
        return refuse("Error en la columna (desde) : no se admiten valores negativos", kFromColumn);
    if (common::ESNEGATIVO3(number(kToColumn)))
        return refuse("Error en la columna (hasta) : no se admiten valores negativos", kToColumn);
    if (shape && number(kFromColumn) > number(kToColumn))
        return refuse("La columna (hasta) debe ser mayor que la columna (desde)", kToColumn);
    // Compared after the cast to int, the form in which GRABADATOS_ stores it.
    if (static_cast<int>(number(kThickness)) == 0)
        return refuse("No se ha indicado el grosor", kThickness);
    return true;
}

// Writes everything in one go and then sets the result array, as VFELEMENTO::GRABADATOS_ does for
// the other elements. Form and order come from the item's data, the line pattern from its 1-based
// position.
bool VFLINEAS::GRABADATOS_() {
    element_.NTIPOLINEA = item(control<QComboBox>(kPattern));
    element_.NGROSOR = static_cast<int>(number(kThickness));
    element_.DDESDEFILA = number(kFromRow);
    element_.DDESDECOLUMNA = number(kFromColumn);
    element_.DHASTAFILA = number(kToRow);
    element_.DHASTACOLUMNA = number(kToColumn);
    element_.NFORMA = control<QComboBox>(kShape)->currentData().toInt();
    element_.NCOLOR = colour_.NCOLOR();
    element_.NORDEN = control<QComboBox>(kLineOrder)->currentData().toInt();
    core::GR_DATOS = runtime::Value::array({runtime::Value(true)});
    return true;
}

// Picture

namespace {

constexpr int kFiles = 110, kSearch = 100, kDelete = 111, kPictureRow = 101, kPictureColumn = 102,
              kHeight = 103, kWidth = 104, kKeepHeight = 115, kKeepWidth = 114, kPictureOrder = 113;
// Pictures may stand anywhere on a grid of this size, whatever the sheet's.
constexpr double kPictureLimit = 64;

// The file group is written out in full because group() fixes the height at 28 and the file list
// needs 92. The rows after it start at 100 and again lie 32 apart.
DialogTemplate pictureTemplate() {
    DialogTemplate t = startTemplate("VFGRAFICOS", "Imagen");
    t.controls = {
        {900, ControlKind::GroupBox, "G900", 7, 4, 285, 92, core::TRADUCE_("Fichero Gráfico")},
        {kFiles, ControlKind::ListBox, "FICHEROS", 14, 15, 214, 76},
        {kSearch, ControlKind::Button, "BUSCAR", 234, 15, 52, 14, "Buscar"},
        {kDelete, ControlKind::Button, "BORRAR", 234, 33, 52, 14, "Borrar"},
        group(901, 7, 100, 60, "Fila"),
        field(kPictureRow, "FILA", 14, 111),
        group(902, 72, 100, 60, "Columna"),
        field(kPictureColumn, "COLUMNA", 79, 111),
        group(903, 7, 132, 285, "Alto"),
        field(kHeight, "ALTO", 14, 143),
        {kKeepHeight, ControlKind::Button, "AJUSTAALTO", 56, 142, 150, 14,
         core::TRADUCE_("Misma proporción que el original")},
        group(904, 7, 164, 285, "Ancho"),
        field(kWidth, "ANCHO", 14, 175),
        {kKeepWidth, ControlKind::Button, "AJUSTAANCHO", 56, 174, 150, 14,
         core::TRADUCE_("Misma proporción que el original")},
        group(905, 7, 196, 285, "Orden de impresión"),
        list(kPictureOrder, "ORDEN", 14, 207, 270),
    };
    t.width = 299;
    t.height = 228;
    return t;
}

// The names of the files of the sheet pictures folder, in folder order.
std::vector<std::string> pictureFiles() {
    // Names only, without the folder; users of a name join it to sheetPictureFolder() again.
    // BORRAR counts positions in this order, which can differ from the sorted list on screen.
    std::vector<std::string> names;
    for (const platform::DirEntry& e :
         platform::listDirectory(platform::joinPath(sheetPictureFolder(), "*.*")))
        names.push_back(e.name);
    return names;
}

}  // namespace

// Sorting is switched on before MIRAFICHEROS fills the list. As sorting moves the rows, files are
// found and saved by name, never by row number.
VFGRAFICOS::VFGRAFICOS(QWidget* owner, double cellRatio, CLFMGRAFICO& element)
    : JDDW(owner, pictureTemplate()), element_(element), cellRatio_(cellRatio) {
    setModal(true);
    for (int id : {kPictureRow, kPictureColumn, kHeight, kWidth})
        maskField(*this, id, data::FE5_2());
    core::W_(this);
    setNumber(kPictureRow, element.DFILA);
    setNumber(kPictureColumn, element.DCOLUMNA);
    setNumber(kWidth, element.DANCHO);
    setNumber(kHeight, element.DALTO);
    fillValues(control<QComboBox>(kPictureOrder), AHOJAORDEN(), element.NORDEN);
    control<QListWidget>(kFiles)->setSortingEnabled(true);
    MIRAFICHEROS(platform::CNOMFICHERO(element.CFICHERO, true));
    connect(control<QPushButton>(kSearch), &QPushButton::clicked, this, [this] { BUSCAR(); });
    connect(control<QPushButton>(kDelete), &QPushButton::clicked, this, [this] { BORRAR(); });
    connect(control<QPushButton>(kKeepHeight), &QPushButton::clicked, this,
            [this] { AJUSTAALTO(); });
    connect(control<QPushButton>(kKeepWidth), &QPushButton::clicked, this,
            [this] { AJUSTAANCHO(); });
}

double VFGRAFICOS::number(int id) const { return numberIn(*this, id); }

void VFGRAFICOS::setNumber(int id, double value) { showNumber(*this, id, value); }

// A list can have a current item that is not selected, so both are tested. An empty string means
// no picture, and proportion and CONTROLERRORES rely on that.
std::string VFGRAFICOS::selectedFile() const {
    const QListWidgetItem* item = control<QListWidget>(kFiles)->currentItem();
    return item && item->isSelected() ? platform::fromQString(item->text()) : std::string();
}

// Rebuilds the list from the folder and selects a file again. Without a name it keeps the present
// selection, which has to be read before clear() removes it. MatchFixedString ignores case, so
// LOGO.BMP finds logo.bmp, and the spelling in the list is the one saved later. If the file is
// gone, nothing stays selected.
void VFGRAFICOS::MIRAFICHEROS(std::optional<std::string> name) {
    auto* files = control<QListWidget>(kFiles);
    const std::string wanted = name ? *name : selectedFile();
    files->clear();
    for (const std::string& file : pictureFiles()) files->addItem(platform::toQString(file));
    const auto found = files->findItems(platform::toQString(wanted), Qt::MatchFixedString);
    if (!wanted.empty() && !found.isEmpty()) {
        files->setCurrentItem(found.front());
    } else {
        files->setCurrentRow(-1);
        files->clearSelection();
    }
}

// The chosen file is brought in by GRAFICOMUEVE, and the name it answers is the one looked for in
// the rebuilt list. An empty path leaves list and selection alone.
void VFGRAFICOS::BUSCAR() {
    const std::string path =
        common::CPIDEIMAGEN(core::TRADUCE_("Fichero gráfico"), core::CARPETARAIZ);
    if (path.empty()) return;
    // A failed copy says nothing: the list simply does not show the name.
    MIRAFICHEROS(GRAFICOMUEVE(path).value_or(platform::CNOMFICHERO(path, true)));
}

// The answer is a 1-based position in `files`, so the same vector must serve for the choice and
// for the lookup: 2 means files[1]. Anything out of range ends without deleting. The question
// appears only when some sheet uses the picture. The file is deleted immediately, and cancelling
// the dialog later does not bring it back.
void VFGRAFICOS::BORRAR() {
    const std::vector<std::string> files = pictureFiles();
    const long chosen = ui::ALTLISTASIMPLE(this, files, 0);
    if (chosen < 1 || chosen > static_cast<long>(files.size())) return;
    const std::string& name = files[static_cast<std::size_t>(chosen - 1)];
    const std::vector<std::string> users = sheetsUsingPicture(name);
    if (!users.empty()) {
        std::string list;
        for (const std::string& user : users) list += "\r\n" + user;
        if (!core::PREGUNTA(core::_2(core::TRADUCE_("Estas hojas imprimen %1:%2%n¿ Lo borramos ?"),
                                     name, list)))
            return;
    }
    platform::BORRAFICHERO(platform::joinPath(sheetPictureFolder(), name));
    // Keeps the current selection, unless the deleted file was the selected one; then none is left
    // and CONTROLERRORES asks for a picture.
    MIRAFICHEROS();
}

// Used by both adjusting functions as width divided by height; 0 stands for no picture selected.
double VFGRAFICOS::proportion() const {
    const std::string file = selectedFile();
    if (file.empty()) return 0;
    return common::PROPORCIONBMP(platform::joinPath(sheetPictureFolder(), file));
}

// Computes the height from the width. Sizes are in sheet units, whose rows and columns need not be
// equally large, so cellRatio_ acts as the width of a cell over its height. Width 10, proportion 2
// and ratio 1.5 give 10 / 2 * 1.5 = 7.5. A ratio of 0 or less means no correction, and a
// proportion near 0 ends here, before the division.
void VFGRAFICOS::AJUSTAALTO() {
    const double p = proportion();
    if (p <= 0.0001) return;
    double height = number(kWidth) / p;
    if (cellRatio_ > 0) height *= cellRatio_;
    setNumber(kHeight, height);
}

// The exact inverse of AJUSTAALTO: height 7.5, proportion 2 and ratio 1.5 give 7.5 * 2 / 1.5 = 10.
// A change to one formula has to be made in the other too.
void VFGRAFICOS::AJUSTAANCHO() {
    const double p = proportion();
    if (p <= 0.0001) return;
    double width = number(kHeight) * p;
    if (cellRatio_ > 0) width /= cellRatio_;
    setNumber(kWidth, width);
}

std::optional<bool> VFGRAFICOS::CONTROLERRORES() {
    const auto refuse = [this](const char* message, int id) {
        return refuseIn(*this, message, id);
    };
    // Positions may be 0 and sizes may not; both ends at 64 are accepted, so 64 passes and 64.5 is
    // refused.
    const auto outside = [](double v) { return common::ESNEGATIVO3(v) || v > kPictureLimit; };
    const auto noSize = [](double v) { return v <= 0 || v > kPictureLimit; };
    if (outside(number(kPictureRow)))
        return refuse("No se ha indicado correctamente la fila (min = 0, max = 64 )", kPictureRow);
    if (outside(number(kPictureColumn)))
        return refuse("No se ha indicado correctamente la columna (min = 0, max = 64 )",
                      kPictureColumn);
    if (noSize(number(kWidth))) return refuse("No se ha indicado correctamente el ancho", kWidth);
    if (noSize(number(kHeight))) return refuse("No se ha indicado correctamente el alto", kHeight);
    if (selectedFile().empty()) return refuse("Falta indicar el gráfico", 0);
    return true;
}

// CONTROLERRORES has made sure that a file is selected, so the name written is not empty. The
// array at the end marks the dialog as accepted.
bool VFGRAFICOS::GRABADATOS_() {
    element_.CFICHERO = selectedFile();
    element_.DFILA = number(kPictureRow);
    element_.DCOLUMNA = number(kPictureColumn);
    element_.DANCHO = number(kWidth);
    element_.DALTO = number(kHeight);
    element_.NORDEN = control<QComboBox>(kPictureOrder)->currentData().toInt();
    core::GR_DATOS = runtime::Value::array({runtime::Value(true)});
    return true;
}

// Opening

namespace {

// Runs a dialog on the element at `index` of `list` or on `fresh`; answers
// the element's index, 0 when cancelled. An accepted dialog leaves data in
// the result array, which is cleared afterwards.
template <class Dialog, class Element, class... Extra>
int edit(QWidget* owner, std::vector<Element>& list, int index, Element fresh, Extra&... extra) {
    // Indexes count from 1, and any index outside the list means a new element. With three
    // elements, index 2 edits list[1] in place and answers 2; index 0 or 4 edits `fresh`, which is
    // added only on acceptance and then answers 4.
    const bool existing = index >= 1 && index <= static_cast<int>(list.size());
    Element& element = existing ? list[static_cast<std::size_t>(index - 1)] : fresh;
    // The dialog is given a reference to the element and writes through it, so `element` must
    // outlive it. The extra arguments go between owner and element, as the dialogs' constructors
    // expect.
    Dialog dialog(owner, extra..., element);
    dialog.SETUP(Dialog::kDialogNumber, std::nullopt, std::nullopt, Dialog::kHelp);
    dialog.SHOW();
    // Read before GR_LIMPIA empties the shared result. The clearing happens on both outcomes, so
    // that no old result makes the next dialog look accepted.
    const bool accepted = core::GR_CONDATOS();
    core::GR_LIMPIA();
    if (!accepted) return 0;
    if (existing) return index;
    list.push_back(fresh);
    return static_cast<int>(list.size());
}

}  // namespace

// Without fields to choose from the dialog could never be accepted, so it is not opened and the
// answer is 0, as for a cancelled one. Column and width matter only for a new element.
int EDITAAPUNTES(QWidget* owner, FORMATOHOJA& sheet, int index, double column, double width) {
    if (sheet.ACAPUNTES().empty()) return 0;
    return edit<VFAPUNTES>(owner, sheet.AAPUNTES, index, newColumn(sheet, column, width), sheet);
}

// The index counts within the list chosen by `kind`; any kind other than ApTexto means ATEXTOS.
// Callers need to keep kind and index together.
int EDITATEXTOS(QWidget* owner, FORMATOHOJA& sheet, int kind, int index, double row, double column,
                double width) {
    auto& list = kind == static_cast<int>(ElementKind::ApTexto) ? sheet.AAPTEXTOS : sheet.ATEXTOS;
    return edit<VFTEXTOS>(owner, list, index, newText(row, column, width), sheet);
}

int EDITAVARIABLES(QWidget* owner, FORMATOHOJA& sheet, int index, double row, double column,
                   double width) {
    return edit<VFVARIABLES>(owner, sheet.AVARIABLES, index, newVariable(sheet, row, column, width),
                             sheet);
}

// Chooses its list like EDITATEXTOS, with ApLinea as the special kind. The dialog needs nothing
// from the sheet, so no extra argument is passed.
int EDITALINEAS(QWidget* owner, FORMATOHOJA& sheet, int kind, int index, double row, double column,
                double width, double height) {
    auto& list = kind == static_cast<int>(ElementKind::ApLinea) ? sheet.AAPLINEAS : sheet.ALINEAS;
    return edit<VFLINEAS>(owner, list, index, newLine(row, column, width, height));
}

// The cell ratio goes to the dialog as the extra argument and serves only the two proportion
// buttons; it is not stored in the picture.
int EDITAGRAFICOS(QWidget* owner, FORMATOHOJA& sheet, int index, double row, double column,
                  double width, double height, double cellRatio) {
    return edit<VFGRAFICOS>(owner, sheet.AGRAFICOS, index, newPicture(row, column, width, height),
                            cellRatio);
}

}  // namespace vyr::printing
