/*
 * Supplies the two windows of the program update: a notice for one update and a list of those
 * available. installUpdateWindows registers both as callbacks, so the update logic can ask for
 * them through plain data and window handles. The notice leaves its result in `answer`, which the
 * callback copies out before the dialog is destroyed. The list copies its rows into an in-memory
 * table, one record per row in the same order, and that match is how a record leads back to its
 * row. Neither window installs an update itself: they report the user's choice.
 */
#include "shell/windows/update_windows.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/mensaje.h"
#include "core/traduce.h"
#include "platform/system_text.h"
#include "platform/windows/window_handles.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "ui/grid_core.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/jddw.h"
#include "ui/windows/jdlv.h"

namespace vyr::shell {

namespace {

using platform::ControlKind;
using platform::DialogControl;

constexpr std::uint32_t kBackground = 0x92B7BD;  // 146, 183, 189

platform::ControlFont arial(int points, bool bold) { return {"Arial", points, bold}; }

// Fills in the colours after the control has been written as a plain list of values. Without
// `text` the text colour stays unset. Colours are written red, green, blue, as the split of
// kBackground into 146, 183 and 189 shows.
DialogControl coloured(DialogControl control, std::uint32_t background,
                       std::optional<std::uint32_t> text = std::nullopt) {
    control.backgroundColor = background;
    control.textColor = text;
    return control;
}

// The control names are the keys by which VACTUALIZAR finds its widgets, so renaming one here
// means changing it there. Controls with an empty text are filled by SETUP2. The layout keeps a
// margin of 8 on both sides: 8 + 284 + 8 gives the width of 300, and the last button ends at 212 +
// 80 = 292.
platform::DialogTemplate noticeTable() {
    platform::DialogTemplate t;
    t.name = "vActualizar";
    t.width = 300;
    t.height = 196;
    t.font = arial(8, false);
    t.backgroundColor = kBackground;
    t.controls = {
        coloured({102, ControlKind::StaticText, "FIXEDTEXT4", 8, 6, 284, 20,
                  core::TRADUCE_("Nueva actualización disponible en la web"),
                  platform::ControlStyle::Centered, arial(16, true)},
                 0xFFFFEA, 0x000000),
        coloured({108, ControlKind::StaticText, "NOMBRE", 8, 32, 284, 14, "",
                  platform::ControlStyle::None, arial(12, true)},
                 kBackground),
        coloured({100, ControlKind::StaticText, "FIXEDTEXT2", 8, 52, 40, 10,
                  core::TRADUCE_("Fecha :"), platform::ControlStyle::None, arial(8, true)},
                 kBackground),
        coloured({109, ControlKind::StaticText, "FECHA", 50, 51, 90, 11, "",
                  platform::ControlStyle::None, arial(10, true)},
                 kBackground),
        coloured({101, ControlKind::StaticText, "FIXEDTEXT3", 150, 52, 40, 10,
                  core::TRADUCE_("Tamaño :"), platform::ControlStyle::None, arial(8, true)},
                 kBackground),
        coloured({110, ControlKind::StaticText, "BYTES", 192, 51, 100, 11, "",
                  platform::ControlStyle::None, arial(10, true)},
                 kBackground),
        coloured({106, ControlKind::StaticText, "FIXEDTEXT5", 8, 66, 60, 10,
                  core::TRADUCE_("Mensaje :"), platform::ControlStyle::None, arial(8, true)},
                 kBackground),
        coloured({107, ControlKind::MultiLineEdit, "MENSAJE", 8, 77, 284, 68, "",
                  platform::ControlStyle::ReadOnly, arial(8, false)},
                 0xE8EDF0),
        coloured({105, ControlKind::CheckBox, "NOAVISAR", 8, 150, 284, 12,
                  core::TRADUCE_("No avisar de este tipo de actualización en las comprobaciones "
                                 "automáticas"),
                  platform::ControlStyle::None, arial(8, true)},
                 kBackground),
        {103, ControlKind::DefaultButton, "ACTUALIZAR", 8, 170, 110, 20,
         core::TRADUCE_("Actualizar"), platform::ControlStyle::None, arial(12, true)},
        {104, ControlKind::Button, "SIGUIENTE", 126, 170, 80, 20, core::TRADUCE_("Siguiente"),
         platform::ControlStyle::None, arial(10, false)},
        {111, ControlKind::Button, "CANCELAR", 212, 170, 80, 20, core::TRADUCE_("Cancelar"),
         platform::ControlStyle::None, arial(10, false)},
    };
    return t;
}

// Names both the column and the operation behind its button; GRIDOPERACION and GRIDPONVALOR
// compare against it.
const runtime::Symbol kEliminar("ELIMINAR");

// The in-memory table of the list, in its field order.
runtime::ArrayRef listStructure() {
    const auto field = [](const char* name, const char* type, int length) {
        return runtime::Value(
            runtime::Value::array({runtime::Value(name), runtime::Value(type),
                                   runtime::Value(double(length)), runtime::Value(0.0)}));
    };
    // SETUP2 fills these fields by name, so the names must match. CAD_ELIM has no column in
    // listColumns and is kept in the table without being shown.
    return runtime::Value::array(
               {field("INSTALADO", "L", 1), field("ELIMINAR", "C", 20), field("CLAVE", "C", 20),
                field("ACTUALIZ0", "C", 5), field("ACTUALIZ1", "C", 5), field("NOMBRE", "C", 128),
                field("FECHA", "C", 10), field("BYTES", "C", 12), field("CAD_ELIM", "M", 10)})
        .asArray();
}

std::shared_ptr<ui::GridDefinitions> listColumns() {
    namespace K = ui::GridKind;
    using core::TRADUCE_;
    // Built apart from the others because the column needs an operation as well: its editing is
    // left to the owner, and GRIDOPERACION answers for kEliminar.
    ui::GridDefinition remove = ui::gridEditColumn(kEliminar, K::Text, 14, TRADUCE_("Eliminar"),
                                                   ui::GridAlign::Centre, ui::GridEdit::Owner);
    remove.DLV_EDICION_VARIOS.operation = kEliminar;
    return std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("INSTALADO", K::Text, 10, TRADUCE_("Instalado"), ui::GridAlign::CheckBox),
        ui::gridColumn("NOMBRE", K::Text, 50, TRADUCE_("Nombre"), 2),
        ui::gridColumn("ACTUALIZ0", K::Text, 10, TRADUCE_("Nivel"), 2),
        ui::gridColumn("ACTUALIZ1", K::Text, 10, TRADUCE_("Nivel local"), 2),
        ui::gridColumn("FECHA", K::Text, 12, TRADUCE_("Fecha"), 2),
        ui::gridColumn("BYTES", K::Text, 14, TRADUCE_("Tamaño"), 2), remove,
        ui::gridColumn("CLAVE", K::Text, 14, TRADUCE_("Clave"), 2)});
}

// A name that is not a label in the template is skipped without a message.
void setText(platform::TemplateDialog& dialog, const char* name, const std::string& text) {
    if (auto* label = dialog.control<QLabel>(name)) label->setText(platform::toQString(text));
}

}  // namespace

VACTUALIZAR::VACTUALIZAR(QWidget* owner) : platform::TemplateDialog(noticeTable(), owner) {
    setModal(true);
    connect(control<QPushButton>("ACTUALIZAR"), &QPushButton::clicked, this,
            [this] { ACTUALIZAR(); });
    connect(control<QPushButton>("SIGUIENTE"), &QPushButton::clicked, this,
            [this] { SIGUIENTE(); });
    connect(control<QPushButton>("CANCELAR"), &QPushButton::clicked, this, [this] { CANCELAR(); });
}

// Fills the notice from one block of update data; a key the block lacks gives an empty text.
// `followed` tells whether the user wants notices of this kind of update, which is the opposite of
// what the tick box says.
void VACTUALIZAR::SETUP2(const common::CLLL_BLOQUE& block, bool followed) {
    setText(*this, "NOMBRE", block.V("NOMBRE").value_or(""));
    setText(*this, "FECHA", block.V("FECHA").value_or(""));
    // This key has a letter outside ASCII, so it is converted to code page 1252 to match the
    // block's keys; the others need no conversion.
    setText(*this, "BYTES", block.V(runtime::w1252("TAMAÑO")).value_or("") + " bytes");
    control<QPlainTextEdit>("MENSAJE")->setPlainText(
        platform::toQString(block.V("MENSAJE").value_or("")));
    control<QCheckBox>("NOAVISAR")->setChecked(!followed);
    // A starting answer for a dialog closed without its three buttons: no update, no next notice,
    // and `followed` as it came in.
    answer = UpdateNoticeAnswer{false, followed, false};
    // The program update is always offered.
    if (runtime::upper(block.NOMBRE).rfind("VYR", 0) == 0) control("NOAVISAR")->hide();
}

bool VACTUALIZAR::ticked() const {
    // A hidden box counts as not ticked even if SETUP2 checked it. For the program update this
    // makes `followed` true in whichever button's answer.
    const auto* box = control<QCheckBox>("NOAVISAR");
    return !box->isHidden() && box->isChecked();
}

void VACTUALIZAR::ACTUALIZAR() {
    // The answer holds, in order: update now, keep notifying, go on to the next. It is set before
    // accept() because the callback reads it once exec() returns.
    answer = {true, !ticked(), false};
    accept();
}

void VACTUALIZAR::SIGUIENTE() {
    answer = {false, !ticked(), true};
    accept();
}

void VACTUALIZAR::CANCELAR() {
    // Cancelling still carries the state of the box, so a tick made before Cancelar is reported to
    // the caller.
    answer = {false, !ticked(), false};
    reject();
}

// Table and rows are held by reference: both must outlive this object, and changes to a row reach
// the caller's vector.
VACTCONSULTA::VACTCONSULTA(ui::ListSource& source, ui::JTABLA& table, std::vector<UpdateRow>& rows)
    : ListWindowCore(source), table_(table), rows_(rows) {}

void VACTCONSULTA::SETUP2() {
    using runtime::Value;
    // Appends one record per row in order, to a table that starts empty, so record n is rows_[n -
    // 1]. current() depends on this, so records must not be skipped or rearranged here.
    for (const UpdateRow& row : rows_) {
        table_.APPEND();
        table_.FIELDPUT(Value("INSTALADO"), Value(row.INSTALADO));
        table_.FIELDPUT(Value("ELIMINAR"), Value(row.ELIMINAR));
        table_.FIELDPUT(Value("CLAVE"), Value(row.CLAVE));
        table_.FIELDPUT(Value("ACTUALIZ0"), Value(row.ACTUALIZ0));
        table_.FIELDPUT(Value("ACTUALIZ1"), Value(row.ACTUALIZ1));
        table_.FIELDPUT(Value("NOMBRE"), Value(row.NOMBRE));
        table_.FIELDPUT(Value("FECHA"), Value(row.FECHA));
        table_.FIELDPUT(Value("BYTES"), Value(row.BYTES));
        table_.FIELDPUT(Value("CAD_ELIM"), Value(row.CAD_ELIM));
    }
    table_.GOTOP();
    using core::TRADUCE_;
    // The install button carries kInstalar, which comes back through OTROCOMANDO.
    SETUPA(
        true, std::nullopt, "Act", true, false,
        {{52, ui::Cmd::Close, TRADUCE_("Terminar"), {}, true},
         {104, kInstalar, TRADUCE_("Instalar"), TRADUCE_("Instala la actualización actual"), true}},
        false);
    MINLINEASRECCOUNT();
}

int VACTCONSULTA::current() const {
    // Records count from 1 and rows from 0. With three rows, record 1 gives 0 and record 3 gives
    // 2, while record 0 or 4 gives -1, which callers take as no row. The lower bound is tested
    // first, so a negative number is not turned into a huge unsigned one.
    const long record = table_.RECNO();
    return record >= 1 && std::size_t(record) <= rows_.size() ? int(record - 1) : -1;
}

void VACTCONSULTA::INSTALAR() {
    const int row = current();
    if (row < 0) return;
    if (!core::PREGUNTA(core::_1(core::TRADUCE_("¿ Instalamos %1 ?"),
                                 std::string(runtime::alltrim(rows_[row].NOMBRE)))))
        return;
    // Just the key is kept; the window then closes and EDICIONACTUALIZACIONES returns it to the
    // caller. If the user says no, the list stays open with nothing chosen.
    chosen_ = rows_[row].CLAVE;
    TERMINAR(true);
}

std::string VACTCONSULTA::ELIMINAR() {
    const int row = current();
    if (row < 0) return {};
    return ELIMINARACTUALIZACION(rows_[row]);
}

// The text that ELIMINAR gets from ELIMINARACTUALIZACION becomes the operation's value. Other
// operations give an empty value.
runtime::Value VACTCONSULTA::GRIDOPERACION(runtime::Symbol operation, runtime::Symbol, int) {
    if (operation != kEliminar) return {};
    return runtime::Value(ELIMINAR());
}

bool VACTCONSULTA::GRIDPONVALOR(runtime::Symbol, std::uint32_t record, runtime::Symbol field,
                                const runtime::Value& value) {
    // Moves to the record first, since INSTALAR and current() work on the table's position.
    table_.GOTO(long(record));
    // A value for a column other than ELIMINAR is taken as a request to install that row; false
    // tells the grid that no value was stored.
    if (field != kEliminar) {
        INSTALAR();
        return false;
    }
    const int row = current();
    // The text goes to the row as well as to the table, so the caller's vector and the screen
    // agree.
    if (row >= 0) rows_[row].ELIMINAR = value.asString();
    table_.FIELDPUT(runtime::Value("ELIMINAR"), value);
    return true;
}

runtime::Value VACTCONSULTA::EDITA(std::uint32_t record) {
    // Record 0 leaves the table where it is, so the current row is the one offered for
    // installation.
    if (record != 0) table_.GOTO(long(record));
    INSTALAR();
    return runtime::Value(true);
}

void VACTCONSULTA::OTROCOMANDO(int command) {
    if (command == kInstalar) INSTALAR();
}

// Runs the list and returns the key of the chosen update, or nothing if none was confirmed. The
// locals are declared so that each outlives those that refer to it: the window goes first and the
// table last.
std::optional<std::string> EDICIONACTUALIZACIONES(QWidget* owner, std::vector<UpdateRow>& rows) {
    ui::JTABLA table(listStructure(), nullptr);
    ui::MemoryListSource source(table);
    VACTCONSULTA logic(source, table, rows);
    ui::JDLV window(owner, logic);
    window.setObjectName("VACTCONSULTA");
    window.setCaption(core::TRADUCE_("Actualizaciones disponibles"));
    // The records and the button definitions have to exist before the toolbar is built from them
    // and the grid is set up.
    logic.SETUP2();
    window.buildToolbar();
    logic.SETUPVIDEO("ACT", listColumns(), 8);
    if (ui::GridCore* grid = logic.grid()) grid->SILINEACOMPLETA(true);
    window.SHOW();
    return logic.chosen();
}

void installUpdateWindows() {
    UpdateDialogs& dialogs = updateDialogs();
    // The dialog lives inside the callback, so `answer` is returned by value. The exit code of
    // exec() is not used, since `answer` tells more than accepted or rejected.
    dialogs.notice = [](platform::WindowHandle owner, const common::CLLL_BLOQUE& block,
                        bool followed) {
        VACTUALIZAR notice(platform::widgetOf(owner));
        notice.SETUP2(block, followed);
        notice.exec();
        return notice.answer;
    };
    dialogs.list = [](platform::WindowHandle owner, std::vector<UpdateRow>& rows) {
        return EDICIONACTUALIZACIONES(platform::widgetOf(owner), rows);
    };
}

}  // namespace vyr::shell
