/*
 * Exports the company tables by writing them as marked text lines into a temporary data file and
 * having the external runner execute a script that builds the database from it. TRABAJA drives the
 * steps in order: ask for the target, write the data, run the script, open the result. GENERADAT
 * walks the registry and hands each table to GENERAUNO, which formats values through the helpers
 * at the top. Faults while the data are prepared travel as exceptions that TRABAJA turns into a
 * message, whereas CREAMDB shows its script failures itself and returns false. The data file has
 * the same form for both targets.
 */
#include "exchange/database_export.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "common/company_routines.h"
#include "common/controlfichero.h"
#include "common/ejecuta.h"
#include "common/fichtemporal.h"
#include "common/file_pickers.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/servidores.h"
#include "output/xfusion.h"
#include "platform/directory.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "runtime/value.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::exchange {

namespace fs = std::filesystem;

namespace {

// The data file is opened in binary mode, so no stream translation adds the carriage return; it
// has to be written out here.
constexpr const char* kEol = "\r\n";
constexpr const char* kTripleQuote = "\"\"\"";
constexpr const char* kTemplate = "utils\\mdb.pyt";
// The runner's parameter table holds a text of up to 128 characters.
constexpr std::size_t kParameterWidth = 128;

// The format tables are read from the company's own folder meanwhile.
class OwnFormatTables {
public:
    // PONGSITUACION answers the value it replaces. Keeping it lets the destructor put it back on
    // every way out of the scope, a cancel or a thrown table error included.
    OwnFormatTables() : previous_(core::PONGSITUACION("")) {}
    ~OwnFormatTables() { core::PONGSITUACION(previous_); }
    // A copy would restore the previous situation twice, the first time while the export still
    // needs its own.
    OwnFormatTables(const OwnFormatTables&) = delete;
    OwnFormatTables& operator=(const OwnFormatTables&) = delete;

private:
    std::string previous_;
};

// A number with decimals as the data file holds it: "." as decimal sign,
// rounded to the field's decimals, without the zeros that end it ("12.5"
// for 12.50, "3" for 3.00).
std::string decimalText(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    // Zeros are stripped only behind a decimal sign: "100" printed without decimals must stay as
    // it is, while "100.00" loses two zeros and then its ".".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // With two decimals -0.004 prints as "-0.00" and is cut to "-0"; dropping the sign gives zero
    // a single spelling.
    return text == "-0" ? "0" : text;
}

// The "D" line of one value.
void writeValue(std::ostream& out, const data::FieldDecl& field, const runtime::Value& value) {
    switch (field.type) {
        case 'N':
            if (field.dec > 0) {
                out << "DF=" << decimalText(value.asNumber(), field.dec) << kEol;
            } else {
                // Zero decimals makes the formatting round, so a stored 7.6 in an integer field
                // goes out as 8.
                out << "DN=" << decimalText(value.asNumber(), 0) << kEol;
            }
            return;
        case 'D': {
            // The parts form one integer that sorts by date: 5 March 2024 gives 2024 * 10000 + 3 *
            // 100 + 5 = 20240305.
            const runtime::Date date = value.asDate();
            out << "DN="
                << (date.empty() ? 0 : date.year() * 10000 + date.month() * 100 + date.day())
                << kEol;
            return;
        }
        case 'L':
            out << "DN=" << (value.asLogical() ? '1' : '0') << kEol;
            return;
        // C and M fields end here, and so does a type without a case of its own. A value that is
        // not a string counts as blank text.
        default: {
            const std::string_view text =
                value.isString() ? runtime::rtrim(value.asString()) : std::string_view();
            if (text.empty()) {
                out << "DT=" << kEol;
            } else if (text.find('\r') != std::string_view::npos) {
                // A value with line ends of its own needs a fence to show where it stops. The CR
                // LF before the closing quotes belongs to the fence, not to the value.
                out << "DB=" << kTripleQuote << text << kEol << kTripleQuote << kEol;
            } else {
                out << "DB=" << text << kEol;
            }
            return;
        }
    }
}

// Reads byte for byte. A file that cannot be opened gives "", the same as an empty one, and
// CREAMDB treats both as no answer.
std::string readWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The search resumes behind the inserted text, so a replacement that contains the placeholder
// itself is not expanded again and the loop ends.
std::string replaceAll(std::string text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// Inside a quoted Python text a backslash could begin an escape sequence; "/" cannot.
std::string forwardSlashes(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

// The path a file name placeholder is given: the local path, in the
// program's spelling with "/" as separator. The script holds it between
// quotes, so a name with a double quote or a control character cannot be
// given to it (no name on the program's disks has them).
std::optional<std::string> scriptPath(const std::string& stored) {
    const std::optional<fs::path> local = platform::localPath(stored);
    if (!local) return std::nullopt;
    const std::string path = forwardSlashes(platform::storedPath(*local));
    // The cast keeps accented letters, whose bytes lie above 0x7F, from turning negative where
    // char is signed and being taken for control characters.
    for (const char c : path)
        if (c == '"' || static_cast<unsigned char>(c) < 0x20) return std::nullopt;
    return path;
}

void showFailure(const std::string& reason) {
    core::MUESTRAERROR(core::TRADUCE_("Se ha producido un error generando el fichero MDB :") +
                       "\r\n" + reason);
}

}  // namespace

std::string databaseColumnType(const data::FieldDecl& field, bool first) {
    switch (field.type) {
        case 'N':
            if (field.dec > 0) return "FLOAT";
            // Both conditions must hold: a NUMERO further down the list, or a first field with
            // another name, becomes a plain INTEGER without the key.
            return first && field.name == "NUMERO" ? "INTEGER PRIMARY KEY" : "INTEGER";
        case 'D':
        case 'L':
            return "INTEGER";
        case 'M':
            return "MEMO";
        default:
            return "TEXT(" + std::to_string(field.len) + ")";
    }
}

// The result tells whether the data stage was passed, not whether the database file exists: when
// CREAMDB fails the answer is still true.
bool CLACCESS::TRABAJA(platform::WindowHandle owner) {
    const std::string file = FICHEROMDB(owner);
    if (file.empty()) return false;
    const std::string dataFile = common::FICHTEMPORAL("dat");
    try {
        if (!GENERADAT(owner, dataFile)) return false;
    } catch (const std::exception& error) {
        // An exception leaves GENERADAT with the wait box still open, so it is closed before the
        // message appears.
        core::FINMENSESPERA();
        showFailure(error.what());
        return false;
    }
    // The order of the two calls matters: EJECUTA runs only after CREAMDB has succeeded, and the
    // path is told only when EJECUTA answers false.
    if (CREAMDB(owner, file, dataFile) && !common::EJECUTA(file))
        core::MENSAJE(core::_1(core::TRADUCE_("Se ha generado el fichero %1"), file));
    return true;
}

std::string CLACCESS::FICHEROMDB(platform::WindowHandle) {
    const char* setting = sqlite_ ? "DIREXPSQLITE" : "DIREXPACCESS";
    const std::string extension = sqlite_ ? ".db" : ".mdb";
    settings::RPARAMETROS& company = settings::companySettings();
    const std::string chosen = common::CPIDEFICHERO(
        core::TRADUCE_("Fichero a generar"), company.VALORCOMANDO(setting),
        {{"*" + extension},
         {core::TRADUCE_(sqlite_ ? "Ficheros DB (SQLite)" : "Ficheros MDB (MS Access)")}},
        common::DIREMPRESA(int(company.NUMEMPRESA)) + extension, true);
    if (chosen.empty()) return {};
    // The folder is stored as soon as a name is chosen, so it is remembered even if the export is
    // cancelled or fails later.
    company.ESCRIBIRCOMANDO(setting, platform::FILEPATH(chosen));
    company.GRABAR(false);
    return chosen;
}

bool CLACCESS::GENERADAT(platform::WindowHandle, const std::string& dataFile) {
    data::SERVIDORES* registry = data::OSERVIDORES();
    if (!registry) throw std::logic_error("no table registry for the database export");
    const std::optional<fs::path> local = platform::localPath(dataFile);
    std::ofstream out;
    if (local) out.open(*local, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error(core::_1(core::TRADUCE_("No se puede crear %1"), dataFile));
    const int tables = registry->NUMDBFS();
    // The heading stays while the box text names each table in turn.
    core::MENSESPERA("", true, tables);
    core::MENSESPERAPRINCIPAL(core::TRADUCE_("Preparando la información a exportar"));
    {
        OwnFormatTables formats;
        for (int n = 1; n <= tables; ++n) {
            core::MENSESPERAPOSICION(n);
            core::MENSESPERATEXTO(registry->TITFICHERO(n));
            GENERAUNO(out, n);
            // Flushing after each table brings a buffered write failure to light here, before the
            // next table is read.
            if (!out.flush())
                throw std::runtime_error(
                    core::_1(core::TRADUCE_("No se puede escribir en %1"), dataFile));
            // Cancel is looked at between tables, so a large table is still written to its end
            // before the export stops.
            if (core::MENSESPERACANCELADO()) {
                core::FINMENSESPERA();
                return false;
            }
        }
    }
    core::FINMENSESPERA();
    out.close();
    // Closing can fail as well; without this test a cut-off data file would go on to the script.
    if (!out)
        throw std::runtime_error(core::_1(core::TRADUCE_("No se puede escribir en %1"), dataFile));
    return true;
}

void CLACCESS::GENERAUNO(std::ostream& out, int table) {
    // The registry must exist by now; GENERADAT checks that before its first call.
    data::SERVIDORES& registry = *data::OSERVIDORES();
    const std::string name = registry.NOMFICHERO(table);
    try {
        data::JSERVER& source = *registry.X(table);
        const std::vector<data::FieldDecl> fields = source.LISTACAMPOS();
        std::vector<int> positions;
        for (const data::FieldDecl& field : fields) {
            // A position of 0 means the table lacks the field. All positions are settled before
            // the first line goes out, so such a table writes nothing, and the record loop need
            // not search by name.
            const int position = source.FIELDPOS(field.name);
            if (position == 0)
                throw std::runtime_error(core::_1(core::TRADUCE_("Falta el campo %1"), field.name));
            positions.push_back(position);
        }
        out << "TB=" << name << kEol;
        out << "CT=" << kTripleQuote << "CREATE TABLE " << name << " ( " << kEol;
        // For a first field NUMERO without decimals and a C field NOMBRE of length 30 this writes
        // "NUMERO INTEGER PRIMARY KEY," and then "NOMBRE TEXT(30)".
        for (std::size_t i = 0; i < fields.size(); ++i)
            out << "        " << fields[i].name << " " << databaseColumnType(fields[i], i == 0)
                << (i + 1 < fields.size() ? "," : "") << kEol;
        out << ")" << kEol << kTripleQuote << kEol;
        out << "NC=" << fields.size() << ":";
        for (std::size_t i = 0; i < fields.size(); ++i) out << (i > 0 ? "," : "") << fields[i].name;
        // The count precedes the records in the file, so it comes from the order's keys instead of
        // being counted during the walk.
        out << kEol << "NR=" << source.ORDERKEYCOUNT() << kEol;
        for (bool more = source.GOTOP(); more && !source.EOF_(); more = source.SKIP()) {
            for (std::size_t i = 0; i < fields.size(); ++i)
                writeValue(out, fields[i], source.FIELDGET(positions[i]));
            out << "CR=" << kEol;
        }
        registry.DBFCIERRA(table);
    } catch (const std::exception& error) {
        // The table is closed on the failing way too. Its name goes in front of the reason because
        // TRABAJA shows only this text.
        registry.DBFCIERRA(table);
        throw std::runtime_error(name + ": " + error.what());
    }
}

bool CLACCESS::CREAMDB(platform::WindowHandle owner, const std::string& file,
                       const std::string& dataFile) {
    using core::TRADUCE_;
    const std::string templ = platform::withTrailingSeparator(core::CARPETABIN) + kTemplate;
    if (!common::CONTROLFICHERO(templ)) return false;
    const std::optional<fs::path> templLocal = platform::findPath(templ);
    if (!templLocal) return false;
    const std::string resultFile = common::FICHTEMPORAL("err");
    const std::optional<std::string> database = scriptPath(file);
    const std::optional<std::string> data = scriptPath(dataFile);
    const std::optional<std::string> result = scriptPath(resultFile);
    if (!database || !data || !result) {
        showFailure(core::_1(TRADUCE_("El nombre %1 no puede pasarse al programa externo: "
                                      "no puede llevar comillas ni saltos de línea."),
                             !database ? file
                             : !data   ? dataFile
                                       : resultFile));
        return false;
    }
    // The template is filled in the program's own encoding and converted to UTF-8 once, when
    // written, so that inserted names and captions are converted along with the rest.
    std::string script = readWhole(*templLocal);
    script = replaceAll(std::move(script), "{NUMDBFS}",
                        std::to_string(data::OSERVIDORES() ? data::OSERVIDORES()->NUMDBFS() : 0));
    script = replaceAll(std::move(script), "{FICHMDB}", *database);
    script = replaceAll(std::move(script), "{CAPTION}", platform::CNOMFICHERO(file, true));
    script = replaceAll(std::move(script), "{FICHDAT}", *data);
    // The answer of a stopped run is compared below with this same translated word, so the two
    // texts must stay alike.
    script = replaceAll(std::move(script), "{CANCELAR}", TRADUCE_("Cancelar"));
    script = replaceAll(std::move(script), "{ERROR}", *result);
    if (sqlite_) script = replaceAll(std::move(script), "dbAccess", "dbSQLite");

    // The script is read by Python as UTF-8.
    const std::string scriptFile = common::FICHTEMPORAL("py");
    {
        const std::optional<fs::path> local = platform::localPath(scriptFile);
        std::ofstream out;
        if (local) out.open(*local, std::ios::binary | std::ios::trunc);
        out << runtime::toUtf8(script);
        // Buffered bytes may fail to reach the disk only on closing, hence the test comes after
        // it.
        out.close();
        if (!local || !out) {
            showFailure(core::_1(TRADUCE_("No se puede escribir en %1"), scriptFile));
            return false;
        }
    }
    const std::string origin = platform::nativePath(scriptFile);
    // A path cut short would name another file: 128 characters still fit, 129 are refused.
    if (origin.size() > kParameterWidth) {
        showFailure(core::_2(TRADUCE_("El dato %1 es demasiado largo para el programa "
                                      "externo (%2)."),
                             "ORIGEN", origin));
        return false;
    }
    // The parameter file is created, given the script's path and closed before LANZAW starts the
    // run.
    output::XFUSION runner(owner);
    if (!runner.CREAFICHERO()) return false;
    runner.GRABA("C", "ORIGEN", "C", runtime::Value(origin));
    runner.CIERRA();
    const bool ran = runner.LANZAW(core::_1(TRADUCE_("Generando fichero %1"), file));

    // A script that stopped early may leave no result file; the empty answer then leads to the
    // runner's error log.
    const std::optional<fs::path> resultLocal = platform::findPath(resultFile);
    const std::string answer = resultLocal ? readWhole(*resultLocal) : std::string();
    // Success needs both a run that LANZAW reports as good and an answer beginning with "S".
    if (ran && !answer.empty() && answer[0] == 'S') return true;
    // A run the user stopped says so in its result and ends quietly; any
    // other that ended without its result is told with what the runner
    // left, so that the export never ends without a word.
    if (!ran && answer == "N" + TRADUCE_("Cancelar")) return false;
    if (answer.empty()) {
        const std::string log = readWhole(output::runnerErrorLog());
        showFailure(std::string(runtime::alltrim(log)));
        return false;
    }
    // The first character is the status letter, so "NDisk full" is shown as "Disk full".
    showFailure(answer.substr(1));
    return false;
}

}  // namespace vyr::exchange
