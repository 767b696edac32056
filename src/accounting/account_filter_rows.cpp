/*
 * Keeps the editable rows behind an account filter and saves named filters as text files in the
 * shared folder. Rows and the all-accounts box become an AccountFilter through AFILTRO, whose text
 * form is what gets saved; loading sends that text back through PONTEXTO. Edits act on the table's
 * current row, so routines that scan the rows have to restore the position. After loading or
 * deleting, GRIDMIRADB tops up the blank rows at the end, where new patterns are typed.
 */
#include "accounting/account_filter_rows.h"

#include <algorithm>
#include <filesystem>

#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "platform/file_routines.h"
#include "platform/user_interface.h"
#include "runtime/text.h"

namespace vyr::accounting {

// These must spell the column names given to PONSTRU in the constructor, since cells are read and
// written through them.
const runtime::Symbol AccountFilterRows::kCuenta("CUENTA");
const runtime::Symbol AccountFilterRows::kIncluir("INCLUIR");

namespace {

constexpr const char* kPrefix = "Filtro_";

// A column description in the usual xBase order: name, type, length, decimals. The decimals are 0
// for both columns used here.
runtime::Value fieldRow(const char* name, const char* type, int length) {
    return runtime::Value::array(
        {runtime::Value(name), runtime::Value(type), runtime::Value(length), runtime::Value(0)});
}

std::string syntaxError(char c) {
    return core::TRADUCE_("El carácter") + " " + std::string(1, c) + " " +
           core::TRADUCE_("es erróneo para indicar una cuenta.") + "\r\n" +
           core::TRADUCE_("La sintaxis correcta es la siguiente :") + "\r\n" +
           core::TRADUCE_(
               "Indica las cuentas a incluir o no incluir :%n       Se puede poner el principio "
               "de las cuentas, para indicar el grupo de ellas que así empieza%n       Se puede "
               "poner el principio de las cuentas, para indicar el grupo de ellas que así "
               "empieza%n\\t\\t\\tpor ejemplo : 430 se refiere a todos los clientes%n\\t\\tSe "
               "puede poner interrogantes para indicar que en esa posición puede ir cualquier "
               "número%n\\t\\t\\tpor ejemplo : 4?0 se refiere al grupo de cuentas 400, 430, .. "
               "pero no a 401 o 431");
}

}  // namespace

AccountFilterRows::AccountFilterRows() {
    table_.PONSTRU(std::make_shared<runtime::Array>(runtime::Array{
        fieldRow("CUENTA", "C", core::NDIGITOSCUENTA), fieldRow("INCLUIR", "L", 1)}));
    table_.PONDATOS(std::make_shared<runtime::Array>());
    GRIDMIRADB();
    table_.GOTOP();
}

// Moves the current row to the one tested and leaves it there, so the caller has to save and
// restore the position.
bool AccountFilterRows::blank(long row) {
    table_.GOTO(row);
    return runtime::isBlankText(table_.SYMFIELDGET(kCuenta).asString());
}

AccountFilter AccountFilterRows::AFILTRO() const {
    std::vector<AccountFilterEntry> entries;
    // The all-accounts entry must come first. The last matching entry decides, so a "T" after the
    // rows would cancel every exclusion.
    if (all_) entries.push_back({'T', {}});
    // Reads the data array directly instead of moving through the table, so the current row stays
    // put. Index 0 is CUENTA and 1 is INCLUIR, following the column order set in the constructor.
    for (const runtime::Value& row : *table_.DATA()) {
        const runtime::Array& r = *row.asArray();
        const std::string pattern(runtime::alltrim(r[0].asString()));
        if (pattern.empty()) continue;
        entries.push_back({r[1].asLogical() ? '+' : '-', pattern});
    }
    return AccountFilter(std::move(entries));
}

std::string AccountFilterRows::CTEXTO() const { return filterText(AFILTRO()); }

void AccountFilterRows::PONTEXTO(const std::string& text) {
    all_ = false;
    table_.ZAP();
    for (const std::string& item : common::ADIVPALABRAS(text, kFilterSeparator)) {
        if (item.empty()) continue;
        const char first = item.front();
        if (first == 'T') {
            all_ = true;
        } else if (first == '+' || first == '-') {
            // The new row has to be current before the two puts, which write to the current row.
            table_.APPEND();
            table_.SYMFIELDPUT(kCuenta, runtime::Value(item.substr(1)));
            table_.SYMFIELDPUT(kIncluir, runtime::Value(first == '+'));
        }
    }
    table_.GOTOP();
    GRIDMIRADB();
}

std::optional<std::string> AccountFilterRows::BIENCUENTA(const std::string& value) {
    std::string cleaned;
    for (char c : value) {
        // Blanks are dropped wherever they stand, so "4 3 0" gives "430" and a blank text gives an
        // empty pattern, not an error. The first other character that is neither a digit nor "?"
        // ends the check, so one message is shown at most.
        if (c == ' ') continue;
        if (c != '?' && (c < '0' || c > '9')) {
            core::MUESTRAERROR(syntaxError(c));
            return std::nullopt;
        }
        cleaned += c;
    }
    return cleaned;
}

bool AccountFilterRows::GRIDPONVALOR(std::uint32_t record, const runtime::Symbol& field,
                                     const runtime::Value& value) {
    if (!table_.GOTO(long(record))) return false;
    if (field == kIncluir) {
        table_.SYMFIELDPUT(kIncluir, value);
        return true;
    }
    if (field != kCuenta) return false;
    const std::optional<std::string> pattern = BIENCUENTA(value.asString());
    if (!pattern || pattern->empty()) return false;
    // This test has to run before the new pattern is stored, while the row still shows whether it
    // was blank. With the box ticked a new row excludes, as every account is already in: typing 43
    // gives "T·-43". Unticked, it gives "+43". Changing an existing pattern keeps its action.
    if (runtime::isBlankText(table_.SYMFIELDGET(kCuenta).asString())) {
        table_.SYMFIELDPUT(kIncluir, runtime::Value(!all_));
    }
    table_.SYMFIELDPUT(kCuenta, runtime::Value(*pattern));
    return true;
}

std::string AccountFilterRows::actionText() {
    if (!table_.ESTAENUNREGISTRO() ||
        runtime::isBlankText(table_.SYMFIELDGET(kCuenta).asString())) {
        return {};
    }
    return core::TRADUCE_(table_.SYMFIELDGET(kIncluir).asLogical() ? "Añadir" : "Quitar");
}

void AccountFilterRows::BORRAR() {
    if (!table_.ESTAENUNREGISTRO()) return;
    table_.DELETE();
    GRIDMIRADB();
}

// The action is set again even when the row already had a pattern, unlike an edit through
// GRIDPONVALOR.
void AccountFilterRows::takeAccount(const std::string& code) {
    if (!table_.ESTAENUNREGISTRO()) return;
    table_.SYMFIELDPUT(kCuenta, runtime::Value(std::string(runtime::alltrim(code))));
    table_.SYMFIELDPUT(kIncluir, runtime::Value(!all_));
}

void AccountFilterRows::GRIDMIRADB() {
    // Saved first because blank() and APPEND both move the current row; 0 stands for no current
    // row, and the first row is then chosen.
    const long current = table_.ESTAENUNREGISTRO() ? table_.RECNO() : 0;
    long blanks = 0;
    // Counts blanks upwards from the last row and stops at the first pattern, so blank rows
    // between patterns do not count. With 5 rows of which the last 2 are blank, 9 are appended,
    // making 14. An empty table gets 11.
    for (long row = table_.RECCOUNT(); row >= 1 && blank(row); --row) ++blanks;
    for (; blanks < kBlankRows; ++blanks) table_.APPEND();
    if (current > 0) {
        table_.GOTO(current);
    } else {
        table_.GOTOP();
    }
}

bool AccountFilterRows::GUARDAR() {
    const std::string text = CTEXTO();
    // A filter without entries has an empty text form, and this ends the save before a name is
    // asked for.
    if (text.empty()) return false;
    const std::optional<std::string> typed = platform::ui().askTextOfWidth(
        core::TRADUCE_("Nombre :"), core::TRADUCE_("Nombre del filtro de cuentas"), name_,
        kMaxName);
    if (!typed) return false;
    // Cleaning comes before the length cut, so removed characters do not use up the limit, and a
    // name made only of such characters ends as empty and is refused.
    std::string name = common::SOLONUMLETRAS(*typed);
    if (name.size() > kMaxName) name.resize(kMaxName);
    if (name.empty()) return false;
    name_ = name;
    const std::string file = savedFile(name);
    // Content that can be read back means the name is taken, and the question is asked only then.
    if (platform::readWholeFile(file) &&
        !core::PREGUNTA(core::TRADUCE_("Este filtro ya existe, ¿ lo sobreescribimos ?"))) {
        return false;
    }
    return platform::REEMPLAZAFICHERO(file, text);
}

std::optional<std::string> AccountFilterRows::LEEFILTRO() {
    const std::vector<std::string> names = savedNames();
    if (names.empty()) return std::nullopt;
    const std::optional<int> chosen = platform::ui().askChoice(
        core::TRADUCE_("Filtro de cuentas"), core::TRADUCE_("Filtro de cuentas"), names, 0);
    // The answer is used as an index into names, so a cancelled list and an out-of-range number
    // are both turned away first.
    if (!chosen || *chosen < 0 || std::size_t(*chosen) >= names.size()) return std::nullopt;
    // GUARDAR offers this name as its default, so a loaded filter can be saved again under the
    // same name.
    name_ = names[std::size_t(*chosen)];
    return savedFile(name_);
}

bool AccountFilterRows::RECUPERAR() {
    const std::optional<std::string> file = LEEFILTRO();
    if (!file) return false;
    const std::optional<std::string> text = platform::readWholeFile(*file);
    // Returning before PONTEXTO matters, because that call clears the present rows and the box.
    if (!text || text->empty()) return false;
    PONTEXTO(*text);
    return true;
}

bool AccountFilterRows::BORRARGUARDADO() {
    const std::optional<std::string> file = LEEFILTRO();
    return file && platform::BORRAFICHERO(*file);
}

std::vector<std::string> AccountFilterRows::savedNames() {
    std::vector<std::string> names;
    std::error_code ec;
    const std::string prefix = runtime::upper(kPrefix);
    // With the error code overload, a folder that cannot be opened gives an empty list instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(core::CARPETACOMUN, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string file = entry.path().filename().string();
        // The prefix is compared in upper case on both sides, so "FILTRO_VENTAS" is listed as
        // "VENTAS". A file named just "Filtro_" is skipped because no name is left.
        if (file.size() <= prefix.size() ||
            runtime::upper(file.substr(0, prefix.size())) != prefix) {
            continue;
        }
        const std::string name(runtime::alltrim(std::string_view(file).substr(prefix.size())));
        if (!name.empty()) names.push_back(name);
    }
    // Directory iteration has no defined order, so the names are sorted for the pick list.
    std::sort(names.begin(), names.end());
    return names;
}

std::string AccountFilterRows::savedFile(const std::string& name) {
    // The parts are joined without adding a separator, so CARPETACOMUN has to end with its own.
    return core::CARPETACOMUN + kPrefix + name;
}

}  // namespace vyr::accounting
