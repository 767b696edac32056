/*
 * Loads, edits and saves the account groups of the open company, and holds the rows behind their
 * editor. File text goes through one parser into a list of prefix and description pairs, and one
 * formatter turns that list back into text. The editor copies the list into an in-memory table
 * padded with blank rows, works on that table, and gives a filtered, sorted list back through
 * groups(). The two classes share no state, so edits reach the file only when a caller puts that
 * list into ALISTA and saves it.
 */
#include "accounting/account_groups.h"

#include <algorithm>

#include "accounting/clpgc.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/cursor.h"
#include "platform/file_routines.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

namespace {

// One byte. parse skips exactly one byte after it, so a longer separator would leave its tail at
// the start of each description.
constexpr const char* kSeparator = "\xB7";
constexpr long kStartBlanks = 50;
constexpr long kMoreBlanks = 25;
constexpr int kTextWidth = 128;
constexpr int kBlankTextWidth = 64;

// The company settings are read on each call, so the path follows the company open at that moment.
std::string companyFile() {
    return platform::withTrailingSeparator(settings::companySettings().PATH) +
           CLAPCUENTAS::CFICHERO;
}

std::string trimmed(const runtime::Value& v) { return std::string(runtime::alltrim(v.asString())); }

// One column of the table's structure in the xBase order: name, type, length, decimals. The
// decimals are 0.
runtime::Value fieldRow(const char* name, const char* type, int length) {
    return runtime::Value::array(
        {runtime::Value(name), runtime::Value(type), runtime::Value(length), runtime::Value(0)});
}

}  // namespace

CLAPCUENTAS::CLAPCUENTAS(bool offerPlan) {
    const settings::RPARAMETROS& company = settings::companySettings();
    ALISTA = LEER(platform::withTrailingSeparator(company.PATH));
    // The question comes only when the file gave no groups, a plan is named and the caller allows
    // it. A "no" leaves the list empty and writes nothing, so a later construction with offerPlan
    // asks again.
    if (!ALISTA.empty() || company.PGC.empty() || !offerPlan) return;
    if (!core::PREGUNTA(
            core::TRADUCE_("¿ Importamos la lista de grupos de cuentas de los modelos ?"))) {
        return;
    }
    // The list is taken straight from the plan; it is not read back from the file after the save.
    ALISTA = planGroups();
    GRABAR();
}

std::vector<AccountGroup> CLAPCUENTAS::planGroups() {
    const std::string plan = settings::companySettings().PGC;
    CLPGC pgc;
    // The plan name is compared in upper case. The order of the tests matters: LEEPGC_ is not
    // called for the no-plan value, and the groups text is asked for only after it has succeeded.
    if (runtime::upper(plan) == kSinPlan || !pgc.LEEPGC_(plan)) return {};
    return parse(pgc.CGENERAGRUPOSTMP());
}

std::vector<AccountGroup> CLAPCUENTAS::LEER(const std::string& folder) {
    const std::optional<std::string> text =
        platform::readWholeFile(platform::withTrailingSeparator(folder) + CFICHERO);
    // An empty list stands both for a file that could not be read and for one without usable
    // lines; callers cannot tell them apart.
    return text ? parse(*text) : std::vector<AccountGroup>{};
}

std::vector<AccountGroup> CLAPCUENTAS::parse(std::string_view text) {
    std::vector<AccountGroup> groups;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a line feed still counts: it runs to the end of the text.
        if (end == std::string::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        // Takes the CR off so that it does not become part of the description. Lines ending in LF
        // alone are read as well.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t separator = line.find(kSeparator);
        // Position 0 would mean an empty prefix. For "430·Clientes" the separator is at 3, which
        // gives prefix "430" and description "Clientes".
        if (separator != std::string::npos && separator > 0) {
            groups.push_back({line.substr(0, separator), line.substr(separator + 1)});
        }
        // After the last line this goes past the size of the text, which ends the loop.
        start = end + 1;
    }
    return groups;
}

// The reverse of parse for groups with a non-empty prefix, as long as no prefix holds the
// separator and neither part holds a line break, because parse cuts at the first separator of each
// line.
std::string CLAPCUENTAS::fileText(const std::vector<AccountGroup>& groups) {
    std::string text;
    for (const AccountGroup& g : groups) text += g.prefix + kSeparator + g.description + "\r\n";
    return text;
}

bool CLAPCUENTAS::GRABAR() { return platform::REEMPLAZAFICHERO(companyFile(), fileText(ALISTA)); }

bool CLAPCUENTAS::GRABATABLA(data::Cursor& table) {
    static const runtime::Symbol cuenta("CUENTA"), texto("TEXTO");
    // The old list goes before the write is tried, so after a failed save ALISTA already holds the
    // table's rows.
    ALISTA.clear();
    const std::uint32_t last = table.lastRecord();
    for (std::uint32_t r = 1; r <= last; ++r) {
        if (!table.goTo(r)) continue;
        const std::string code = trimmed(table.field(cuenta));
        const std::string text = trimmed(table.field(texto));
        if (!code.empty() && !text.empty()) ALISTA.push_back({code, text});
    }
    return GRABAR();
}

// Only the argument is trimmed. LEER keeps prefixes as written, so one stored with spaces around
// it does not match. With repeated prefixes the first in the list wins.
std::string CLAPCUENTAS::TITULO(const std::string& prefix) const {
    const std::string_view key = runtime::alltrim(prefix);
    for (const AccountGroup& g : ALISTA) {
        if (g.prefix == key) return g.description;
    }
    return {};
}

const runtime::Symbol AccountGroupRows::kCuenta("CUENTA");
const runtime::Symbol AccountGroupRows::kTexto("TEXTO");

AccountGroupRows::AccountGroupRows(const std::vector<AccountGroup>& groups) {
    // CUENTA must stay the first column and TEXTO the second: ORDENAR, IMPORTAR and groups() read
    // the rows by position, 0 and 1, not by name.
    table_.PONSTRU(std::make_shared<runtime::Array>(runtime::Array{
        fieldRow("CUENTA", "C", core::NDIGITOSCUENTA), fieldRow("TEXTO", "C", kTextWidth)}));
    table_.PONDATOS(std::make_shared<runtime::Array>());
    for (const AccountGroup& g : groups) {
        table_.APPEND();
        table_.SYMFIELDPUT(kCuenta, runtime::Value(g.prefix));
        table_.SYMFIELDPUT(kTexto, runtime::Value(g.description));
    }
    appendBlank(kStartBlanks);
    table_.GOTOP();
}

// Fills both fields with spaces, which isBlankText takes as blank, so these rows drop out of
// sorting, saving and printing. Stops at the first row the table will not add.
void AccountGroupRows::appendBlank(long count) {
    for (long i = 0; i < count; ++i) {
        if (!table_.APPEND()) return;
        table_.SYMFIELDPUT(kCuenta,
                           runtime::Value(std::string(std::size_t(core::NDIGITOSCUENTA), ' ')));
        table_.SYMFIELDPUT(kTexto, runtime::Value(std::string(kBlankTextWidth, ' ')));
    }
}

bool AccountGroupRows::GRIDPONVALOR(std::uint32_t record, const runtime::Symbol& field,
                                    const runtime::Value& value) {
    if (field != kCuenta && field != kTexto) return false;
    if (!table_.GOTO(long(record))) return false;
    table_.SYMFIELDPUT(field, runtime::Value(trimmed(value)));
    // Counts the rows after the edited one, blank or not. With 53 rows, editing row 28 leaves 25
    // and adds nothing; editing row 29 leaves 24, so 25 more are added and the table has 78.
    if (table_.RECCOUNT() - long(record) < kMoreBlanks) {
        appendBlank(kMoreBlanks);
        // Appending moved the table to the last new row, so it goes back to the edited one.
        table_.GOTO(long(record));
    }
    return true;
}

void AccountGroupRows::BORRAR() {
    if (!table_.ESTAENUNREGISTRO()) return;
    const long row = table_.RECNO();
    table_.DELETE();
    // The blank row makes up for the removed one, so the saved row number still exists even when
    // the last row was deleted.
    appendBlank(1);
    table_.GOTO(row);
}

void AccountGroupRows::ORDENAR() {
    runtime::Array kept;
    for (const runtime::Value& row : *table_.DATA()) {
        const runtime::Array& r = *row.asArray();
        // A row with only one of its fields filled is kept, so half-typed work survives a sort.
        // Without a code it comes out at the top, as spaces sort before digits.
        if (!runtime::isBlankText(r[0].asString()) || !runtime::isBlankText(r[1].asString())) {
            kept.push_back(row);
        }
    }
    // Codes compare as text, so "43" comes before "430" and "430" before "44". Rows with equal
    // codes keep their order.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const runtime::Value& a, const runtime::Value& b) {
                         return (*a.asArray())[0].asString() < (*b.asArray())[0].asString();
                     });
    *table_.DATA() = std::move(kept);
    // The array was replaced in place, so it is handed to the table again before rows are appended
    // to it.
    table_.PONDATOS(table_.DATA());
    appendBlank(kMoreBlanks);
    table_.GOTOP();
}

void AccountGroupRows::IMPORTAR(const std::vector<AccountGroup>& groups) {
    for (const AccountGroup& g : groups) {
        bool present = false;
        // Searches the rows appended by this same loop too, so a prefix repeated in the list is
        // added once. A row already there keeps its own text.
        for (const runtime::Value& row : *table_.DATA()) {
            if ((*row.asArray())[0].asString() == g.prefix) {
                present = true;
                break;
            }
        }
        if (present) continue;
        table_.APPEND();
        table_.SYMFIELDPUT(kCuenta, runtime::Value(g.prefix));
        table_.SYMFIELDPUT(kTexto, runtime::Value(g.description));
    }
    // The new rows were added after the blank ones; sorting drops those blanks and brings the new
    // rows into place.
    ORDENAR();
}

std::vector<AccountGroup> AccountGroupRows::groups() const {
    std::vector<AccountGroup> groups;
    for (const runtime::Value& row : *table_.DATA()) {
        const runtime::Array& r = *row.asArray();
        if (runtime::isBlankText(r[0].asString()) || runtime::isBlankText(r[1].asString()))
            continue;
        groups.push_back({r[0].asString(), r[1].asString()});
    }
    const std::size_t width = std::size_t(core::NDIGITOSCUENTA);
    // Padding keeps a short prefix ahead of its longer ones whatever the text. Unpadded, "43" with
    // "Zeta" would give "43Zeta", which sorts after "430Alfa"; padded, the space after "43" sorts
    // before the "0". A prefix longer than the width is not cut.
    auto key = [width](const AccountGroup& g) {
        std::string k = g.prefix;
        if (k.size() < width) k.resize(width, ' ');
        return k + g.description;
    };
    std::stable_sort(groups.begin(), groups.end(),
                     [&](const AccountGroup& a, const AccountGroup& b) { return key(a) < key(b); });
    return groups;
}

// Call it with true once, then with false until it answers false. The walk uses the table's own
// current row, so nothing else may move the table in between.
bool AccountGroupRows::IMPNUEVOREGISTRO(bool first) {
    if (first) {
        table_.GOTOP();
    } else {
        table_.SKIP(1);
    }
    while (!table_.EOF_()) {
        if (!runtime::isBlankText(table_.SYMFIELDGET(kCuenta).asString()) &&
            !runtime::isBlankText(table_.SYMFIELDGET(kTexto).asString())) {
            return true;
        }
        table_.SKIP(1);
    }
    return false;
}

}  // namespace vyr::accounting
