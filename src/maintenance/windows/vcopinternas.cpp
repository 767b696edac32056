/*
 * Runs the window of a company's internal backup copies on an in-memory table, one row per copy.
 * COPIASINTERNAS builds the table, the window logic and the menus, and SETUP2 then loads the rows
 * and shows them. Each command positions the table on a record, takes the file name from that row
 * and acts on the file, and the row is changed to match, so rows and files have to stay in step. A
 * restore into the open company sets a flag that goes back to the caller once the window closes.
 */
#include "maintenance/windows/vcopinternas.h"

#include "maintenance/copseguridad.h"
#include "maintenance/zip_job.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

#include "common/company_routines.h"
#include "common/csv.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "platform/directory.h"
#include "platform/file_routines.h"
#include "platform/user_interface.h"
#include "platform/windows/window_handles.h"
#include "runtime/text.h"
#include "ui/grid_core.h"
#include "ui/grid_definition.h"
#include "ui/windows/jddw.h"

namespace vyr::maintenance {

using runtime::Symbol;
using runtime::Value;

namespace {

constexpr int kListKey = 155;

// Field names are the only link between this layout, putRow and columns(), so a field renamed here
// must be renamed there too.
runtime::ArrayRef structure() {
    const auto field = [](const char* name, const char* type, int length) {
        return Value(
            runtime::Value::array({Value(name), Value(type), Value(double(length)), Value(0.0)}));
    };
    // FICHERO holds the longest personal copy's name (version, "Z", 30
    // characters of label, ".zip").
    return runtime::Value::array({field("FICHERO", "C", 36), field("TIPO", "C", 15),
                                  field("NIVEL", "C", 1), field("CONTENIDO", "C", 30),
                                  field("BYTES", "N", 9), field("CRDIA", "D", 8),
                                  field("CRHORA", "C", 8)})
        .asArray();
}

// FICHERO and NIVEL are kept in the table but not shown. CRDIA is a calculated column: its text
// comes from COLUMNA, which joins the date with CRHORA. CONTENIDO is the one column that can be
// edited.
std::shared_ptr<ui::GridDefinitions> columns() {
    namespace K = ui::GridKind;
    using core::TRADUCE_;
    return std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("TIPO", K::Text, 11, TRADUCE_("Tipo"), 2),
        ui::gridEditColumn(Symbol("CONTENIDO"), K::Text, 25, TRADUCE_("Contenido"), 2,
                           ui::GridEdit::Text),
        ui::gridColumn("BYTES", K::Number, 12, TRADUCE_("Tamaño"), ui::GridAlign::Right),
        ui::gridColumn("CRDIA", K::Calculated, 40, TRADUCE_("Fecha y hora de creación"), 2)});
}

// Writes into the current record, so the caller appends or inserts a row first.
void putRow(ui::JTABLA& table, const InternalCopy& copy) {
    table.FIELDPUT(Value("FICHERO"), Value(copy.file));
    table.FIELDPUT(Value("TIPO"), Value(copy.type));
    table.FIELDPUT(Value("NIVEL"), Value(copy.level));
    table.FIELDPUT(Value("CONTENIDO"), Value(copy.content));
    table.FIELDPUT(Value("BYTES"), Value(double(copy.bytes)));
    table.FIELDPUT(Value("CRDIA"), Value(copy.date));
    table.FIELDPUT(Value("CRHORA"), Value(copy.time));
}

common::FileFilters internalFilter() {
    return {{"*.zip"}, {core::TRADUCE_("Copias de seguridad internas")}};
}

}  // namespace

// The static starts as an empty function, which tests false. Callers get a reference, so assigning
// to it installs the maker for everyone.
NewCompanyMaker& newCompanyMaker() {
    static NewCompanyMaker maker;
    return maker;
}

VCOPINTERNAS::VCOPINTERNAS(ui::ListSource& source, ui::JTABLA& table)
    : ListWindowCore(source), table_(table) {}

// Empties the table before loading, so a second call does not double the rows, and leaves the
// first copy as the current one.
void VCOPINTERNAS::fill() {
    table_.ZAP();
    for (const InternalCopy& copy : listInternalCopies()) {
        table_.APPEND();
        putRow(table_, copy);
    }
    table_.GOTOP();
}

void VCOPINTERNAS::SETUP2() {
    fill();
    MINLINEASRECCOUNT(24);
    SETUPVIDEO(std::to_string(kListKey), columns(), 4);
    // This opens the grid to editing as a whole; GRIDSIEDITAMOS then decides row by row.
    if (grid()) grid()->SIEDITABLE(true);
}

// Reads the current record and drops the trailing blanks of the fixed-width field. Without the
// trim, the comparisons with "Personal" and the paths built from FICHERO would fail.
std::string VCOPINTERNAS::field(const char* name) const {
    return std::string(runtime::rtrim(table_.FIELDGET(Value(name)).asString()));
}

// The name is joined directly to the folder, so internalCopiesFolder() has to end in a separator.
std::string VCOPINTERNAS::currentFile() const { return internalCopiesFolder() + field("FICHERO"); }

// Adds its own hook to those of the base class, which must stay declared.
unsigned VCOPINTERNAS::declaredGridHooks() const {
    return ListWindowCore::declaredGridHooks() | SiEditamos;
}

Value VCOPINTERNAS::COLUMNA(Symbol column) {
    if (column != Symbol("CRDIA")) return table_.SYMFIELDGET(column);
    return Value(internalCopyDateText(table_.FIELDGET(Value("CRDIA")).asDate(), field("CRHORA")));
}

// The type is compared with the translated word, so TIPO has to hold the text in the language in
// use.
bool VCOPINTERNAS::GRIDSIEDITAMOS(Symbol, std::uint32_t record, Symbol) {
    table_.GOTO(long(record));
    return field("TIPO") == core::TRADUCE_("Personal");
}

// Renames the file first and updates the row only if that worked, so a failed rename leaves the
// row still naming the existing file.
bool VCOPINTERNAS::GRIDPONVALOR(Symbol, std::uint32_t record, Symbol, const Value& value) {
    const std::string label = personalLabel(value.asString());
    table_.GOTO(long(record));
    if (field("TIPO") != core::TRADUCE_("Personal")) {
        core::MUESTRAERROR(
            core::TRADUCE_("Sólo se puede cambiar de rótulo a las copias personales"));
        return false;
    }
    // A label that personalLabel leaves empty, or one that has not changed, ends the edit without
    // touching the file.
    if (label.empty() || label == field("CONTENIDO")) return true;
    const std::optional<std::string> renamed = relabelPersonalCopy(field("FICHERO"), label);
    if (!renamed) return false;
    table_.FIELDPUT(Value("CONTENIDO"), Value(label));
    // The label is part of the file name, so FICHERO must follow it or currentFile() would point
    // to the old name.
    table_.FIELDPUT(Value("FICHERO"), Value(*renamed));
    return true;
}

// Record 0 asks for a new copy; for an existing row, editing means restoring it.
Value VCOPINTERNAS::EDITA(std::uint32_t record) {
    if (record == 0) return Value(CREANUEVO() ? 1.0 : 0.0);
    RECUPERAINTERNO(record);
    return Value(true);
}

bool VCOPINTERNAS::CREANUEVO() {
    if (!core::PREGUNTA(core::TRADUCE_("¿ Creamos una nueva copia de seguridad interna ?")))
        return false;
    const std::optional<std::string> typed = platform::ui().askText(
        core::TRADUCE_("Nombre de la copia"),
        core::TRADUCE_("Copia de seguridad interna (solo letras sin acentos y números)"), {});
    // No value means the question was cancelled; an empty text still goes on to makePersonalCopy.
    if (!typed) return false;
    // Cuts the name to the 30 characters that CONTENIDO and the label part of FICHERO have room
    // for, counted in bytes: of 35, the last 5 are lost.
    const std::optional<InternalCopy> made = makePersonalCopy(typed->substr(0, 30));
    if (!made) return false;
    // The list runs from newest to oldest, so the new row goes in before the first. An empty table
    // is at its end even after GOTOP and takes an append instead.
    table_.GOTOP();
    if (table_.EOF_())
        table_.APPEND();
    else
        table_.INSERT();
    putRow(table_, *made);
    core::MENSAJE(core::_2(core::TRADUCE_("Creada la copia de seguridad interna %1%nen %2"),
                           made->content, internalCopiesFolder() + made->file));
    return true;
}

void VCOPINTERNAS::RECUPERAINTERNO(std::uint32_t record) {
    table_.GOTO(long(record));
    const std::string when =
        internalCopyDateText(table_.FIELDGET(Value("CRDIA")).asDate(), field("CRHORA"));
    if (core::PREGUNTA(
            core::_1(core::TRADUCE_("Se va a proceder a la recuperación de los datos "
                                    "resguardados, en base ala copia que se hizo el %1.%nLa "
                                    "recuperación supondrá que se va a perder todo el trabajo "
                                    "posterior a la fecha de la copia.%n¿ Está completamente "
                                    "seguro que quiere realizar la recuperación ?"),
                     when)))
        RECUPERA(currentFile());
}

// The window closes whether or not the restore worked; only success sets updated_, and nothing
// clears it afterwards.
void VCOPINTERNAS::RECUPERA(const std::string& file) {
    if (restoreInternalCopy(file)) updated_ = true;
    TERMINAR(false);
}

Value VCOPINTERNAS::BORRA() {
    if (!core::PREGUNTA(core::TRADUCE_("¿ Borramos esta copia ?"))) return Value(false);
    platform::BORRAFICHERO(currentFile());
    // The record number is noted before the row goes. If a row still holds that number, it is
    // returned to become the current one: deleting row 2 of 5 returns 2, while deleting row 5
    // leaves 4 rows and returns true.
    const long record = table_.RECNO();
    table_.DELETE();
    if (record <= table_.RECCOUNT()) return Value(double(record));
    return Value(true);
}

// Items count from 1. With no maker the menu has two items, so choice 1 becomes 2 and restores an
// outside copy.
Value VCOPINTERNAS::OTROS(int item) {
    // Without a company maker the first item is left out of the menu.
    if (!newCompanyMaker()) ++item;
    if (item == 1) RECUPERAOTRA();
    if (item == 2) RECUPERAEXTERNO();
    if (item == 3) COPIAEXTERNO();
    return {};
}

// OTROS gets here only when a maker is installed; calling an empty one would throw.
void VCOPINTERNAS::RECUPERAOTRA() {
    if (table_.EOF_()) return;
    const std::string copy = currentFile();
    const std::string content = field("CONTENIDO");
    // For a company "Norte", a copy labelled "Cierre" proposes "Norte - Cierre", and one without a
    // label "Norte - Rec. Copia".
    const std::string proposed =
        std::string(runtime::alltrim(settings::companySettings().EMPRESA)) + " - " +
        (content.empty() ? core::TRADUCE_("Rec. Copia") : content);
    const auto made = newCompanyMaker()(surface().widget(), proposed);
    if (!made) return;
    const auto& [number, name] = *made;
    COPSEGURIDAD engine;
    // RECUPERATMPBASE is told only the target folder, so the archive has to be in the work place
    // before it runs.
    if (!platform::COPIAFICHERO(copy, workArchive())) {
        core::MUESTRAERROR(core::_2(core::TRADUCE_("No se ha podido copiar el fichero %1 en %2"),
                                    copy, workArchive()));
        return;
    }
    const std::string folder = common::DIREMPRESA(number);
    if (!engine.RECUPERATMPBASE(folder)) return;
    // The new company's indexes are rebuilt at its first opening.
    common::JMEMOWRITE(core::CARPETARAIZ + folder + "/reindex.dat", "xx");
    core::MENSAJE(core::TRADUCE_("Creada la copia en la empresa") + " : " + name);
}

void VCOPINTERNAS::RECUPERAEXTERNO() {
    // The last argument is false here, where a file is read, and true in COPIAEXTERNO, where one
    // is written. Both share the "DIRCOPEXTERNA" key.
    const std::string file = common::CPIDEFICHERODIR(core::TRADUCE_("Elija el fichero a recuperar"),
                                                     "DIRCOPEXTERNA", internalFilter(), {}, false);
    if (file.empty()) return;
    if (core::PREGUNTA(
            core::TRADUCE_("Se va a recuperar el fichero de copia de seguridad") + " :\r\n" + file +
            "\r\n\r\n" +
            core::TRADUCE_("¿ Está completamente seguro que quiere realizar la recuperación ?")))
        RECUPERA(file);
}

void VCOPINTERNAS::COPIAEXTERNO() {
    const std::string file =
        common::CPIDEFICHERODIR(core::TRADUCE_("Elija donde grabar"), "DIRCOPEXTERNA",
                                internalFilter(), field("FICHERO"), true);
    if (!file.empty()) platform::COPIAFICHERO(currentFile(), file);
}

bool COPIASINTERNAS(platform::WindowHandle owner) {
    // Each object refers to the ones declared before it, so this order also keeps them alive until
    // the window is gone.
    ui::JTABLA table(structure(), nullptr);
    ui::MemoryListSource source(table);
    VCOPINTERNAS logic(source, table);
    ui::JDLV window(platform::widgetOf(owner), logic);
    window.setCaption(core::TRADUCE_("Copias Internas de Seguridad"));
    runtime::Array others;
    if (newCompanyMaker())
        others.push_back(Value(core::TRADUCE_("Recuperar la copia activa, creando nueva empresa")));
    // Items after the first start with "%", so this one takes it only when the new-company item
    // precedes it. The order must match the numbers in OTROS.
    others.push_back(
        Value((others.empty() ? "" : "%") + core::TRADUCE_("Recuperar copia externa de ...")));
    others.push_back(Value("%" + core::TRADUCE_("Guardar copia activa en ...")));
    logic.SETUPA(
        true, others, "RecCopiaInterna", true, false,
        {{52, ui::Cmd::Close, core::TRADUCE_("Terminar"), core::TRADUCE_("Terminar")},
         {62, ui::Cmd::Edit, core::TRADUCE_("Recuperar"),
          core::TRADUCE_("Recupera la copia de seguridad marcada")},
         {6, ui::Cmd::New, core::TRADUCE_("Nueva"),
          core::TRADUCE_("Hace una nueva copia de seguridad interna")},
         {8, ui::Cmd::Delete, core::TRADUCE_("Borrar"), core::TRADUCE_("Borra la copia marcada")},
         {2, ui::Cmd::First, core::TRADUCE_("Inicio"), core::TRADUCE_("Ir al primer registro")},
         {5, ui::Cmd::Last, core::TRADUCE_("Final"), core::TRADUCE_("Ir al último registro")}},
        false);
    window.buildToolbar();
    logic.SETUP2();
    window.SHOW();
    return logic.SIACTUALIZAR();
}

}  // namespace vyr::maintenance
