/*
 * Turns a spreadsheet export into a scratch table of "·"-joined lines and reads it back row by row
 * through the declared columns. LANZAPYTHON parses, normalises and stores the text; LEEFICHERO
 * then matches the header cells with the declared names and fixes each column's position, which
 * VALOR uses on the row that LEEREGISTRO last split. The table's cursor is the shared state: it
 * rests on the header until the first LEEREGISTRO moves it. The end of the code holds the file
 * pickers that start in a remembered folder, with a replaceable store behind them.
 */
#include "common/csv.h"

#include <fstream>
#include <iterator>
#include <map>

#include "common/amount_texts.h"
#include "common/csv_text.h"
#include "common/ficherotxt.h"
#include "common/fichtemporal.h"
#include "common/text_routines.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "platform/special_folders.h"
#include "runtime/text.h"

namespace vyr::common {

namespace {

// A line without data, as the header search sees it: spaces only (or
// nothing), or "·" separators only, taken as stored. A row of blank cells
// (" · "), a line whose last cell is blanks ("·  ") and a line of a tab are
// lines of their own: as the header they name no column.
bool isEmptyLine(std::string_view line) {
    return runtime::rtrim(line).empty() || line.find_first_not_of('\xB7') == std::string_view::npos;
}

// Function-local statics, built on first use, with the map ahead of the store whose default
// functions use it. The reference returned lets installRememberedFolders replace the store in
// place.
RememberedFolders& folderStore() {
    static std::map<std::string, std::string> memory;
    static RememberedFolders store{
        [](const std::string& key) {
            const auto it = memory.find(key);
            return it == memory.end() ? std::string() : it->second;
        },
        [](const std::string& key, const std::string& folder) { memory[key] = folder; }};
    return store;
}

}  // namespace

CSV::CSV() = default;

CSV::~CSV() { CERRAR(); }

std::string CSV::COMOCLAVE(std::string_view name) {
    std::string r;
    for (char c : name)
        if (c != ' ' && c != '_') r += c;
    return runtime::upper(r);
}

// Columns are numbered from 1 in order of declaration, and the main name and its alternatives all
// lead to that number in names_. A third column "NIF" with "CIF | DNI" adds (NIF,3), (CIF,3) and
// (DNI,3); COMOCLAVE removes the blanks around "|". The position stays 0, meaning absent from the
// file, until LEEFICHERO finds the header.
void CSV::COLUMNA(std::string_view name, std::string_view alternatives, bool required,
                  bool keepLineBreaks) {
    Column c;
    c.key = runtime::Symbol(COMOCLAVE(name));
    c.required = required;
    c.name = name;
    c.alternatives = alternatives;
    c.keepLineBreaks = keepLineBreaks;
    columns_.push_back(c);
    const std::size_t number = columns_.size();
    names_.emplace_back(COMOCLAVE(name), number);
    if (!alternatives.empty()) {
        for (const auto& alt : ADIVPALABRAS(alternatives, "|")) {
            names_.emplace_back(COMOCLAVE(alt), number);
        }
    }
}

// Builds the list of accepted names from columns_, so a column declared after this call is missing
// from the explanation.
bool CSV::PREGUNTA(std::string_view extra) {
    std::string t =
        core::TRADUCE_(
            "El formato del fichero a importar ha de ser del tipo CSV (delimitado por comas), que "
            "se "
            "puede generar por ejemplo con un programa de hoja de cálculo (Excel, Open Office "
            "Calc, "
            "Lotus 123, ...).%nLa primera linea del fichero, contendrá los nombres de los campos a "
            "importar, que podrán ser :") +
        "\r\n";
    for (const auto& c : columns_) {
        t += "\r\n" + std::string(10, ' ') + "- " + c.name;
        if (!c.alternatives.empty()) t += " ( " + c.alternatives + " )";
    }
    if (!extra.empty()) t += "\r\n" + std::string(extra) + "\r\n";
    t += "\r\n" + core::TRADUCE_(
                      "%n%nNo se usan acentos. Entre paréntesis (si los hay) se indican los "
                      "nombres alternativos.%nEl orden en que se coloquen no importa.%n%n¿ "
                      "Importamos ?");
    return core::PREGUNTA(t);
}

bool CSV::ELIGEFICHERO() {
    // The answer replaces any file set earlier, so cancelling leaves file_ empty. The fixed key
    // makes all imports through this method share one remembered folder.
    file_ = CPIDEFICHERODIR(core::TRADUCE_("Fichero a importar"), "DIRCSVIMPORTAR",
                            {{"*.csv"}, {core::TRADUCE_("Fichero de datos (*.csv)")}}, {}, false);
    return !file_.empty() && platform::findPath(file_).has_value();
}

bool CSV::askAndRead(const std::string& file, std::string_view extra) {
    if (!PREGUNTA(extra)) return false;
    if (file.empty()) {
        if (!ELIGEFICHERO()) return false;
    } else {
        setFile(file);
    }
    return LEEFICHERO();
}

// Works in four steps: parse the file, write the records as uniform lines to a temporary text,
// load that text into table_, then drop empty lines and pad short ones. An error text is returned
// rather than shown, because LEEFICHERO still has the wait box open.
std::string CSV::LANZAPYTHON() {
    const std::string badFile =
        core::TRADUCE_("Error leyendo el fichero de datos, no es un fichero CSV correcto");
    const auto local = platform::findPath(file_);
    if (!local) return badFile;
    std::ifstream in(*local, std::ios::binary);
    if (!in) return badFile;
    const auto records = parseCsv(std::string(std::istreambuf_iterator<char>(in), {}));
    if (!records) return badFile;

    const std::string response = FICHTEMPORAL("resp");
    {
        FICHEROTXT out(response);
        out.ESCRIBIR();
        // The markers stand in for "·" and line breaks inside a cell, so one record stays one line
        // and its separators remain unambiguous. LEEREGISTRO turns them back.
        for (const auto& r : *records)
            out.WRITELN(uniformLine(r, separatorMarker_, lineBreakMarker_));
        if (out.error()) return badFile;
    }
    FICHEROTXT text(response);
    text.LEER();
    table_ = text.CREADBMEMO();
    text.CLOSE();
    // The table of lines could not be written (the user was told which):
    // nothing is read.
    if (!table_)
        return core::TRADUCE_(
            "No se han podido preparar las l\xEDneas del fichero de datos "
            "en la carpeta temporal");

    dbf::DBSERVER& t = *table_;
    bool deleted = false;
    std::size_t n = 0;
    // Lines ahead of the header are deleted until one has content; that line sets n, the number of
    // fields expected. If none is found, n stays 0 and the import stops. The break leaves the
    // cursor on the header, where the next loop starts.
    for (t.GOTOP(); !t.EOF_(); t.SKIP()) {
        const std::string line = t.FIELDGET("TEXTO").asString();
        if (isEmptyLine(line)) {
            t.DELETE();
            deleted = true;
            continue;
        }
        n = ADIVPALABRAS(line, "\xB7").size();
        break;
    }
    if (n == 0) {
        CERRAR();
        return core::TRADUCE_("Falta la linea de cabeceras");
    }
    for (; !t.EOF_(); t.SKIP()) {
        // Among the rows the trailing blanks go first, so "·  " is a row
        // without data.
        std::string line(runtime::rtrim(t.FIELDGET("TEXTO").asString()));
        if (isEmptyLine(line)) {
            t.DELETE();
            deleted = true;
            continue;
        }
        const std::size_t pieces = ADIVPALABRAS(line, "\xB7").size();
        // Trailing separators are added so that short rows reach the header's width: with four
        // header fields, "7·Ana" lacks two and becomes "7·Ana··". Longer rows are left as they
        // are.
        if (pieces < n) {
            line.append(n - pieces, '\xB7');
            t.FIELDPUT("TEXTO", line);
        }
    }
    // Deletion only marks records; packing removes them, so that RECCOUNT in LEEFICHERO counts the
    // header and the real rows.
    if (deleted) t.PACK();
    return {};
}

bool CSV::LEEFICHERO() {
    core::MENSESPERA(core::TRADUCE_("Leyendo el fichero de datos"));
    const std::string e = LANZAPYTHON();
    // The wait box is closed before the result is examined, so it is gone when an error message
    // appears.
    core::FINMENSESPERA();
    if (!e.empty()) {
        core::MUESTRAERROR(e);
        return false;
    }
    // The header is itself a record, so fewer than two means there are no data rows.
    if (table_->RECCOUNT() < 2) {
        CERRAR();
        core::MUESTRAERROR(core::TRADUCE_("No hay datos para importar"));
        return false;
    }
    table_->GOTOP();
    const auto header = ADIVPALABRAS(table_->FIELDGET("TEXTO").asString(), "\xB7");
    // Positions count from 1, leaving 0 for "not in the file": with the header
    // "Nombre·NIF·Importe", NIF gets 2. When two header cells match the same column the later one
    // wins; when two columns declare the same name the first declared gets it.
    for (std::size_t j = 0; j < header.size(); ++j) {
        const std::string k = runtime::upper(runtime::strtran(header[j], " "));
        for (const auto& [name, number] : names_) {
            if (name == k) {
                columns_[number - 1].position = j + 1;
                break;
            }
        }
    }
    for (const auto& c : columns_) {
        if (c.required && c.position == 0) {
            CERRAR();
            core::MUESTRAERROR(
                core::_1(core::TRADUCE_("Falta la columna %1 que es obligatoria"), c.name));
            return false;
        }
    }
    // Back on the header, because LEEREGISTRO advances before reading and so gives the first data
    // row next.
    table_->GOTOP();
    return true;
}

// Setting progress_ makes LEEREGISTRO report its position and CERRAR close the box. The total
// includes the header record, as the record numbers reported do.
void CSV::MENSIMPORTANDO() {
    core::MENSESPERA(core::TRADUCE_("Importando registros...."), false,
                     table_ ? table_->RECCOUNT() : 0);
    progress_ = true;
}

void CSV::PONTEINICIO() {
    if (table_) table_->GOTOP();
}

// Returns false without touching row_, so after the end VALOR would still give the last row's
// values; test the result before reading.
bool CSV::LEEREGISTRO() {
    if (!table_) return false;
    table_->SKIP();
    if (table_->EOF_()) return false;
    if (progress_) core::MENSESPERAPOSICION(table_->RECNO());
    row_ = ADIVPALABRAS(table_->FIELDGET("TEXTO").asString(), "\xB7");
    // Markers are replaced after the split, since a "·" restored earlier would be taken for a
    // field separator. A cell "a·b", stored as "a[)b", comes back whole.
    for (auto& piece : row_) {
        piece = runtime::strtran(piece, separatorMarker_, "\xB7");
        piece = runtime::strtran(piece, lineBreakMarker_, "\r\n");
    }
    return true;
}

// Looks up the main name in its COMOCLAVE form; alternative names serve to match the header and
// are not keys here.
const CSV::Column* CSV::column(runtime::Symbol key) const {
    for (const auto& c : columns_)
        if (c.key == key) return &c;
    return nullptr;
}

std::string CSV::VALOR(runtime::Symbol key) const {
    const Column* c = column(key);
    // The size test covers rows that split into fewer pieces than the column's position; they give
    // an empty value.
    if (!c || c->position == 0 || c->position > row_.size()) return {};
    std::string v(runtime::alltrim(row_[c->position - 1]));
    // One replacement is enough: CR, LF and CR LF inside a cell all went through the same marker
    // and came back as CR LF.
    if (!c->keepLineBreaks) v = runtime::strtran(v, "\r\n", ",");
    return v;
}

double CSV::VALORDECIMAL(runtime::Symbol key) const { return VALCOMA(VALOR(key)); }

bool CSV::SICLAVE(runtime::Symbol key) const {
    const Column* c = column(key);
    // Tells whether the file has the column, whatever the current row holds in it; a blank cell
    // still answers true.
    return c && c->position > 0;
}

long CSV::LINEA() {
    // Taken from the stored field and not from RECNO, because packing renumbers the records once
    // empty lines are removed.
    return table_ && !table_->EOF_() ? static_cast<long>(table_->FIELDGET("LINEA").asNumber()) : 0;
}

bool CSV::EOF_() const { return !table_ || table_->EOF_(); }

// Can be called repeatedly: after the first call there is no table and no progress box left to
// close. The declared columns and the chosen file remain.
void CSV::CERRAR() {
    if (table_ && table_->USED()) table_->CLOSE();
    table_.reset();
    if (progress_) core::FINMENSESPERA();
    progress_ = false;
}

// Replaces reading and writing together; folders remembered in memory so far are not carried over
// to the new store.
void installRememberedFolders(RememberedFolders store) { folderStore() = std::move(store); }

namespace {

// Runs `pick` from the folder remembered under `key` (the user's home folder
// when none) and remembers the folder of the file it chose.
template <class Pick>
std::string fromRememberedFolder(const std::string& key, Pick pick) {
    std::string folder = folderStore().read(key);
    if (folder.empty()) {
        folder = platform::storedPath(platform::specialFolder(platform::SpecialFolder::Home));
    }
    const std::string path = pick(folder);
    // A cancelled dialog gives an empty path and leaves the remembered folder unchanged.
    if (!path.empty()) folderStore().write(key, platform::FILEPATH(path));
    return path;
}

}  // namespace

std::string CPIDEFICHERODIR(std::string_view title, const std::string& key,
                            const FileFilters& filters, std::string_view defaultName, bool save) {
    return fromRememberedFolder(key, [&](const std::string& folder) {
        return CPIDEFICHERO(title, folder, filters, defaultName, save);
    });
}

std::string CPIDEIMAGENDIR(std::string_view title, const std::string& key) {
    return fromRememberedFolder(
        key, [&](const std::string& folder) { return CPIDEIMAGEN(title, folder); });
}

}  // namespace vyr::common
