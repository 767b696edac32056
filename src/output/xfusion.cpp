/*
 * Hands values to an external program through a temporary table, or merges them into a document
 * template in this process. Both ways start with CREAFICHERO, directly or through PROCESOINICIO,
 * and go on with GRABA for each value. Then either run, behind LANZAW, LANZA, LANZADIRECTO and
 * EJECUTA, or PROCESOFINAL uses the table up and deletes it, so each further run or merge needs a
 * new one. table_ says whether a table exists on disk and open_ whether it can still be written.
 * NOTEPADCLAVES stands apart and writes a help page of the keys a template may use.
 */
#include "output/xfusion.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include "common/dochtm.h"
#include "common/fichtemporal.h"
#include "common/number_format.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/shell_open.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "dbf/dbserver.h"
#include "output/document_merge.h"
#include "output/file_choice.h"
#include "output/script_runner.h"
#include "platform/paths.h"
#include "runtime/codepage.h"
#include "runtime/date.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::output {

namespace fs = std::filesystem;

namespace {

// Gives an empty path when CARPETABIN has no local form.
fs::path programFolder() { return platform::localPath(core::CARPETABIN).value_or(fs::path()); }

// A path inside the program folder, spelled as on disk where it exists.
fs::path inProgramFolder(std::string_view relative) {
    // Tries the path as found on disk, then as resolved, then plainly joined. Some path comes back
    // even when the file is missing, so run can still name the runner in its error message.
    const fs::path folder = programFolder();
    if (auto found = platform::findPath(folder, relative)) return *found;
    return platform::resolvePath(folder, relative).value_or(folder / std::string(relative));
}

// Character fields of a DBF are padded with blanks to their full width. Without the trim, "NIF"
// read from the 30-wide NOMBRE would not equal the key "NIF" in PROCESOFINAL.
std::string trimmed(const runtime::Value& v) {
    return v.isString() ? std::string(runtime::rtrim(v.asString())) : std::string();
}

// A file that cannot be opened reads as empty text, so LANZADIRECTO treats a missing log like an
// empty one.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

common::FileFilters mergeFilters() {
    return {{"*.odt;*.docx;*.rtf;*.htm;*.html;*.txt"},
            {core::TRADUCE_("Documentos (odt, docx, rtf, html, txt)")}};
}

}  // namespace

fs::path runnerProgram() { return inProgramFolder("exten\\bin\\exten.exe"); }
fs::path runnerErrorLog() { return inProgramFolder("exten\\bin\\error.log"); }

XFUSION::XFUSION(platform::WindowHandle owner) : owner_(owner) {
    std::error_code ec;
    // The error code overload keeps a log that cannot be deleted from throwing out of the
    // constructor.
    fs::remove(runnerErrorLog(), ec);
}

XFUSION::~XFUSION() { removeTable(); }

void XFUSION::removeTable() {
    // The table object is released before its file is deleted. Calling this with no table is
    // harmless, which lets the destructor, CREAFICHERO and its error path all call it freely.
    open_.reset();
    if (table_.empty()) return;
    std::error_code ec;
    fs::remove(table_, ec);
    table_.clear();
}

bool XFUSION::CREAFICHERO() {
    removeTable();
    // The name is created exclusively and owner-only in this instance's
    // private folder before the table is written over it.
    const auto local = platform::localPath(common::DBFTEMPORAL());
    try {
        // Thrown only to reach the handler below, so that a missing folder and a failed creation
        // give the user the same message.
        if (!local) throw std::runtime_error("no temporary folder");
        dbf::DBSERVER::DBCREATE(*local, {{"CLASE", 'C', 1, 0},
                                         {"NOMBRE", 'C', 30, 0},
                                         {"TIPO", 'C', 1, 0},
                                         {"NUMERO", 'N', 16, 4},
                                         {"DECIMALES", 'N', 1, 0},
                                         {"TEXTO", 'C', 128, 0}});
        fs::permissions(*local, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::replace);
        // Set before the table is opened, so that when opening throws, removeTable in the handler
        // finds the file and deletes it.
        table_ = *local;
        open_ = std::make_unique<dbf::DBSERVER>(table_, false);
    } catch (const std::exception&) {
        removeTable();
        core::MUESTRAERROR(
            core::TRADUCE_("No se puede crear la tabla de parámetros del proceso externo"));
        return false;
    }
    return true;
}

void XFUSION::GRABA(const std::string& clase, const std::string& nombre, const std::string& tipo,
                    const runtime::Value& value, int decimals) {
    // open_ is empty before CREAFICHERO and again after CIERRA, so values written at those times
    // are dropped silently.
    if (!open_) return;
    // Leaves when no row was added, since the FIELDPUT calls below write to the current row and
    // must only touch a new one.
    if (!core::appendOrTell(*open_)) return;
    open_->FIELDPUT("CLASE", clase);
    open_->FIELDPUT("NOMBRE", nombre);
    open_->FIELDPUT("TIPO", tipo);
    // Both numeric fields get a value in every row, because rows() reads them as numbers for text
    // rows too.
    open_->FIELDPUT("NUMERO", 0.0);
    open_->FIELDPUT("DECIMALES", 0);
    if (tipo == "C") {
        // A date is stored as its text; a value that is neither string nor date, such as a number
        // passed with type "C", leaves TEXTO empty.
        std::string text = value.isString() ? value.asString()
                           : value.isDate() ? value.asDate().text(true)
                                            : std::string();
        if (text.size() > 128) text.resize(128);
        open_->FIELDPUT("TEXTO", text);
    } else {
        open_->FIELDPUT("NUMERO", value.isNumber() ? value.asNumber() : 0.0);
        // DECIMALES is one digit wide, so 12 is stored as 9 and -1 as 0.
        open_->FIELDPUT("DECIMALES", std::clamp(decimals, 0, 9));
    }
}

// The order here is the order of the rows of GRABACOMUNES and of the help page. A key added to
// this list also needs its branch in commonValue, or its value comes out empty.
const std::vector<std::pair<std::string, std::string>>& XFUSION::commonKeys() {
    static const std::vector<std::pair<std::string, std::string>> kKeys = {
        {"EMPRESA", runtime::w1252("Nombre de la empresa")},
        {"NOMBRE", runtime::w1252("Nombre fiscal")},
        {"COMERCIAL", runtime::w1252("Nombre comercial")},
        {"DOMICILIO", runtime::w1252("Domicilio")},
        {"LOCALIDAD", runtime::w1252("Localidad")},
        {"PROVINCIA", runtime::w1252("Provincia")},
        {"COD_POSTAL", runtime::w1252("Código postal")},
        {"AP_CORREOS", runtime::w1252("Apartado de correos")},
        {"EMAIL", runtime::w1252("Correo electrónico")},
        {"TELEFONO", runtime::w1252("Teléfono")},
        {"COLONIA", runtime::w1252("Colonia")},
        {"ESTADO", runtime::w1252("Estado")},
        {"NIF", runtime::w1252("NIF")},
        {"ADMINISTRADOR", runtime::w1252("Administrador")},
        {"FECHA_HOY", runtime::w1252("Fecha de hoy")},
    };
    return kKeys;
}

// Reads the company settings at each call, so the values follow the company open at that moment.
// An unknown key gives an empty string, which a caller cannot tell from a setting left blank.
std::string XFUSION::commonValue(const std::string& key) {
    const auto& c = settings::companySettings();
    if (key == "EMPRESA") return c.EMPRESA;
    if (key == "NOMBRE") return c.IDNOMBRE;
    if (key == "COMERCIAL") return c.IDCOMERCIAL;
    if (key == "DOMICILIO") return c.IDDOMICILIO;
    if (key == "LOCALIDAD") return c.IDLOCALIDAD;
    if (key == "PROVINCIA") return c.IDPROVINCIA;
    if (key == "COD_POSTAL") return c.IDCOD_POSTAL;
    if (key == "AP_CORREOS") return c.IDAP_CORREOS;
    if (key == "EMAIL") return c.IDEMAIL;
    if (key == "TELEFONO") return c.IDTELEFONO;
    if (key == "COLONIA") return c.IDCOLONIA;
    if (key == "ESTADO") return c.IDESTADO;
    if (key == "NIF") return c.IDNIF;
    if (key == "ADMINISTRADOR") return c.IDADMINISTRADOR;
    if (key == "FECHA_HOY") return runtime::Date::today().text(true);
    return {};
}

void XFUSION::GRABACOMUNES() {
    // Written as ordinary text rows, so the 128-character cut of GRABA applies to them as well.
    for (const auto& [key, description] : commonKeys()) {
        GRABA("C", key, "C", commonValue(key));
    }
}

void XFUSION::CIERRA() {
    if (open_) open_->CLOSE();
    // table_ is kept, so run can still pass the path on and rows() can open the file again.
    open_.reset();
}

std::vector<ParameterRow> XFUSION::rows() {
    std::vector<ParameterRow> out;
    if (table_.empty()) return out;
    std::unique_ptr<dbf::DBSERVER> reopened;
    // After CIERRA the table is opened again for this call only; otherwise the open one is used,
    // and its position is left past the last row.
    if (!open_) reopened = std::make_unique<dbf::DBSERVER>(table_, true, true);
    dbf::DBSERVER& table = open_ ? *open_ : *reopened;
    for (table.GOTOP(); !table.EOF_(); table.SKIP()) {
        ParameterRow row;
        row.clase = trimmed(table.FIELDGET("CLASE"));
        row.nombre = trimmed(table.FIELDGET("NOMBRE"));
        row.tipo = trimmed(table.FIELDGET("TIPO"));
        row.numero = table.FIELDGET("NUMERO").asNumber();
        row.decimales = static_cast<int>(table.FIELDGET("DECIMALES").asNumber());
        row.texto = trimmed(table.FIELDGET("TEXTO"));
        out.push_back(std::move(row));
    }
    return out;
}

ScriptRun XFUSION::run(const std::string& waitText, bool withWait) {
    // Without a table the result is a run that did not start, with no refusal text and no message
    // to the user.
    if (table_.empty()) return {};
    // The table must be closed before another process is given its path.
    CIERRA();
    if (withWait) {
        core::MENSESPERA(waitText.empty() ? core::TRADUCE_("Generando el fichero...") : waitText,
                         true);
    }
    const ScriptRun run = runAllowedScript(
        runnerProgram(), programFolder(), {platform::storedPath(table_)},
        withWait ? std::function<bool()>([] { return core::MENSESPERACANCELADO(); })
                 : std::function<bool()>());
    // The wait window goes away before any error is shown. The table is then deleted whatever the
    // outcome, so a failed run cannot be repeated on the same rows.
    if (withWait) core::FINMENSESPERA();
    removeTable();
    if (!run.started) {
        core::MUESTRAERROR(
            !run.refusal.empty()
                ? run.refusal
                : core::_1(core::TRADUCE_("No se puede ejecutar el programa externo %1"),
                           platform::storedPath(runnerProgram())));
    }
    return run;
}

bool XFUSION::LANZAW(const std::string& message) { return run(message, true).succeeded(); }

bool XFUSION::EJECUTA() { return run({}, false).succeeded(); }

bool XFUSION::LANZA(const std::string& file) {
    // The name is appended directly to INICIALEXP with no separator added.
    const std::string target = settings::companySettings().INICIALEXP + file;
    const auto local = platform::localPath(target);
    if (!file.empty() && local) {
        std::error_code ec;
        // An old file of the same name is removed first, so that what is opened after the run is
        // not left over from an earlier one.
        fs::remove(*local, ec);
    }
    const bool ok = LANZAW({});
    if (!ok) {
        core::MUESTRAERROR(
            core::_1(core::TRADUCE_("Se ha producido un error generando el fichero %1"), file));
        return false;
    }
    if (!file.empty()) core::desktopOpen(target);
    return true;
}

bool XFUSION::LANZADIRECTO() {
    std::error_code ec;
    // The constructor cleared the log only once. A log left by an earlier run of this object would
    // make this run count as failed.
    fs::remove(runnerErrorLog(), ec);
    const ScriptRun ran = run({}, true);
    // A runner that did not start was told already; a cancelled one is the
    // user's choice.
    if (!ran.started || ran.process.status == platform::ProcessResult::Status::Cancelled) {
        return false;
    }
    const std::string log(runtime::alltrim(readText(runnerErrorLog())));
    // Either sign is enough for failure: a run that succeeded but left text in the log gives
    // false, and so does a failed run with an empty log, whose message then has no detail line.
    if (!log.empty() || !ran.succeeded()) {
        core::MUESTRAERROR(
            core::TRADUCE_("Se ha producido un error en la operación externa que se está "
                           "ejecutando.") +
            (log.empty() ? std::string() : "\r\n" + log));
        return false;
    }
    return true;
}

bool XFUSION::PROCESOINICIO() {
    const std::string chosen = chooseFile(owner_, false, core::TRADUCE_("Indica el fichero modelo"),
                                          core::CARPETARAIZ, mergeFilters());
    if (chosen.empty()) return false;
    const auto templ = platform::findPath(chosen);
    // The kind is checked before the second question, so the user does not name a result for a
    // template that cannot be merged.
    if (!templ || !mergeKindOf(*templ)) {
        core::MUESTRAERROR(core::_1(
            core::TRADUCE_("El fichero %1 no es de un tipo que se pueda fusionar"), chosen));
        return false;
    }
    const std::string extension = templ->extension().string();
    const std::string made = chooseFile(owner_, true, core::TRADUCE_("Indica el fichero a generar"),
                                        platform::storedPath(templ->parent_path()),
                                        {{"*" + extension}, {core::TRADUCE_("Documento")}});
    if (made.empty()) return false;
    auto document = platform::resolvePath(made);
    if (!document) return false;
    // The extension has to be added before the comparison below: "carta" beside the template
    // "carta.odt" becomes "carta.odt" and is then recognised as the template itself.
    if (document->extension().empty()) *document += extension;
    std::error_code ec;
    // Compares the files themselves rather than their spelling, so a link to the template is
    // caught too. For a document that does not exist yet the answer is false and the work goes on.
    if (fs::equivalent(*document, *templ, ec)) {
        core::MUESTRAERROR(core::TRADUCE_("El fichero a generar no puede ser el fichero modelo"));
        return false;
    }
    // Stored only after every question and check has passed, so a cancelled start leaves the paths
    // of the previous merge unchanged.
    template_ = *templ;
    document_ = *document;
    return CREAFICHERO();
}

bool XFUSION::PROCESOFINAL() {
    if (template_.empty() || table_.empty()) return false;
    // The rows are copied into memory first because the next step deletes the table. A second call
    // then finds table_ empty and returns false.
    const std::vector<ParameterRow> written = rows();
    removeTable();
    const MergeLookup lookup = [&](const std::string& key) -> std::optional<std::string> {
        for (const auto& row : written) {
            // The first row with the name wins when a key was written twice, and any written row
            // comes before the common value of the same key. The comparison is exact, including
            // case.
            if (row.nombre != key) continue;
            if (row.tipo == "C") return row.texto;
            // Whole numbers (years, counts) read without thousands signs.
            if (row.decimales <= 0) return std::to_string(std::llround(row.numero));
            return common::CPNUMERO0(runtime::Value(row.numero), 0, row.decimales);
        }
        for (const auto& [common, description] : commonKeys()) {
            if (common == key) return commonValue(key);
        }
        // Tells mergeDocument that the key is unknown, as distinct from a known key whose value is
        // empty.
        return std::nullopt;
    };
    const std::string error = mergeDocument(template_, document_, lookup);
    if (!error.empty()) {
        core::MUESTRAERROR(error);
        return false;
    }
    core::desktopOpen(platform::storedPath(document_));
    return true;
}

bool XFUSION::ABRIRDOCUMENTO() {
    const std::string chosen = chooseFile(owner_, false, core::TRADUCE_("Abrir documento"),
                                          core::CARPETARAIZ, mergeFilters());
    return !chosen.empty() && core::desktopOpen(chosen);
}

std::string XFUSION::NOTEPADCLAVES(const std::string& title,
                                   const std::vector<std::pair<std::string, std::string>>& keys,
                                   int columns, const std::string& header,
                                   const std::vector<std::pair<std::string, std::string>>& extra) {
    const auto folder = platform::makeFolders(programFolder(), "ejemplos");
    if (!folder) return {};
    const std::string page = platform::storedPath(*folder / "claves.htm");
    common::DOCHTM html(page, title);
    if (!html.isOpen()) return {};
    html.TABLA(true, "border=1");
    for (const auto& [key, text] : keys) {
        std::string tokens;
        if (columns <= 0) tokens = "[" + key + "]";
        for (int k = 1; k <= columns; ++k) {
            // With columns 2 the key "TOTAL" gives "[TOTAL.1] [TOTAL.2]".
            tokens += (k > 1 ? " " : "") + ("[" + key + "." + std::to_string(k) + "]");
        }
        html.FILA(true);
        html.CELDA(tokens);
        html.CELDA(text);
        html.FILA(false);
    }
    html.TABLA(false);
    if (columns > 0) {
        const auto lines = common::ADIVPALABRAS(header, "\r\n");
        html.ENCABEZADO(3, core::TRADUCE_("Columnas"));
        html.TABLA(true, "border=1");
        for (int k = 1; k <= columns; ++k) {
            html.FILA(true);
            html.CELDA("[" + std::to_string(k) + "]");
            // A column beyond the lines split from the header shows the whole header instead: with
            // two lines and three columns, the third row shows all of it.
            html.CELDA(static_cast<std::size_t>(k) <= lines.size() ? lines[k - 1] : header);
            html.FILA(false);
        }
        html.TABLA(false);
    }
    html.ENCABEZADO(3, core::TRADUCE_("Claves comunes"));
    html.TABLA(true, "border=1");
    // This has to be a copy, since the extra keys are appended to it and the shared list must stay
    // as it is.
    auto common = commonKeys();
    common.insert(common.end(), extra.begin(), extra.end());
    for (const auto& [key, text] : common) {
        html.FILA(true);
        html.CELDA("[" + key + "]");
        html.CELDA(text);
        html.FILA(false);
    }
    html.TABLA(false);
    // The page is finished and closed before the desktop is asked to open it.
    html.CIERRA();
    core::desktopOpen(page);
    return page;
}

}  // namespace vyr::output
