/*
 * Stores, finds, copies and numbers the sheets that document formats print, working directly on
 * the tables of a scope folder. Each operation opens the table it needs through openScopeTable and
 * releases it on return; a null table means there is nothing to work on, and the operation then
 * answers with its empty result. New, rewritten and copied sheets pass through writeSheet, which
 * holds the company lock from before the table is opened until the record is committed. Numbering
 * looks at both tables of the folder, because formats refer to sheets by number.
 */
#include "printing/format_store.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/bulk_write_guard.h"
#include "common/company_routines.h"
#include "common/company_settings.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/fempresas.h"
#include "data/table_orders.h"
#include "dbf/dbf_field.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "printing/formatohoja.h"
#include "printing/print_orders.h"
#include "runtime/error.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace vyr::printing {

namespace {

// The sheet key gives the number three characters, so 999 is the largest that fits.
constexpr int kLastSheetNumber = 999;

// Table supplies the file name, the fields and the orders, so formats and sheets share this one
// path. Null covers a file that is absent, cannot be opened or cannot be made; callers have to
// test for it.
template <class Table>
std::unique_ptr<Table> openScopeTable(const std::string& folder, bool create) {
    const data::TableLayout& layout = Table::layout();
    const std::string stored = platform::joinPath(folder, layout.fileName + ".dbf");
    if (auto found = platform::findPath(stored)) {
        // A table that cannot be opened (the user gave up waiting for it)
        // is a format store not available now, never the end of the
        // program: the caller keeps what it was saving.
        try {
            return std::make_unique<Table>(*found);
        } catch (const runtime::Error& e) {
            // A sharing violation returns null without a further message; any other error is shown
            // first.
            if (e.osCode() != runtime::kSharingViolation)
                core::MUESTRAERROR(core::_1(core::TRADUCE_("No se ha podido abrir el fichero %1"),
                                            platform::storedPath(*found)));
            return nullptr;
        }
    }
    if (!create) return nullptr;
    const auto dir = platform::resolvePath(folder);
    std::error_code ec;
    // create_directories also answers false when the folder already exists, so only a false result
    // together with an error code counts as failure.
    if (!dir || (!std::filesystem::create_directories(*dir, ec) && ec)) return nullptr;
    const auto path = platform::resolvePath(stored);
    if (!path) return nullptr;
    std::vector<dbf::DbfField> fields;
    for (const auto& f : layout.fields) fields.push_back({f.name, f.type, f.len, f.dec, 0});
    dbf::DBSERVER::DBCREATE(*path, std::move(fields));
    auto table = std::make_unique<Table>(*path);
    // The orders have to exist before the table is handed out, since seekSheet selects one and
    // seeks in it straight away.
    if (!layout.orders.empty()) table->REINDEXA();
    return table;
}

// Must build exactly the key of the kNumero order, or seeks miss. Kind "00" with number 12 gives
// "00" followed by " 12"; a one-letter kind gets a blank after it so that the number keeps its
// place.
std::string sheetKey(std::string_view kind, int number) {
    return runtime::padr(kind, 2) + runtime::str(number, 3);
}

// On success the table is left standing on the sheet, and callers read, rewrite or delete that
// current record. It also changes the table's order. A record marked deleted counts as not found.
bool seekSheet(data::FFORMHOJA& table, std::string_view kind, int number) {
    table.SETORDER(data::orders::formatos_hoja::kNumero);
    return table.SEEK(runtime::Value(sheetKey(kind, number))) && !table.EOF_() && !table.DELETED();
}

SheetRecord sheetOf(data::FFORMHOJA& table) {
    return {table.RECNO(), static_cast<int>(table.NUMERO()),
            std::string(runtime::rtrim(table.TEXTO())), table.DATOS()};
}

// The stored kind has its full width of two, so the wanted one is padded before comparing; a bare
// one-letter kind would not match.
bool sameKind(data::FFORMHOJA& table, std::string_view kind) {
    return table.TIPO() == runtime::padr(kind, 2);
}

// The folders of the companies of the company list, each with its name;
// without the open company when `skipOpen`. Empty without a company list.
std::vector<std::pair<std::string, std::string>> companyFolders(bool skipOpen) {
    std::vector<std::pair<std::string, std::string>> companies;
    // Opening a missing list would wait for it to appear.
    const std::filesystem::path list = data::FEMPRESAS::layout().openPath();
    if (!platform::findPath(list.parent_path(), list.filename().string() + ".dbf"))
        return companies;
    try {
        data::FEMPRESAS table;
        for (table.GOTOP(); !table.EOF_(); table.SKIP()) {
            const int number = static_cast<int>(table.NUMERO());
            if (skipOpen && number == common::companySettings().NUMEMPRESA()) continue;
            companies.emplace_back(
                platform::joinPath(core::CARPETARAIZ, common::DIREMPRESA(number)),
                std::string(runtime::alltrim(table.NOMBRE())));
        }
        table.CLOSE();
    } catch (const runtime::Error&) {
        // An error halfway through drops the companies already gathered, so callers get the whole
        // list or an empty one.
        companies.clear();
    }
    return companies;
}

}  // namespace

// Any value other than the two named scopes means the open company's folder. Joining with an empty
// name gives the form in which sheetCandidates compares folders.
std::string scopeFolder(int scope) {
    switch (scope) {
        case kScopeEstandar:
            return platform::joinPath(core::CARPETARAIZ, "modelos/estandar");
        case kScopeComun:
            return platform::joinPath(core::CARPETACOMUN, "");
        default:
            return platform::joinPath(common::companySettings().PATH(), "");
    }
}

char scopeLetter(int scope) {
    return scope == kScopeEstandar ? 'E' : scope == kScopeComun ? 'C' : 'P';
}

std::string scopeName(int scope) {
    switch (scope) {
        case kScopeEstandar:
            return core::TRADUCE_("Estándar");
        case kScopeComun:
            return core::TRADUCE_("Común");
        default:
            return core::TRADUCE_("Particular");
    }
}

// Test for the 0 before passing the result on: scopeFolder, scopeLetter and scopeName all treat it
// as the company's own scope.
int scopeOfLetter(std::string_view letter) {
    if (letter == "E") return kScopeEstandar;
    if (letter == "C") return kScopeComun;
    if (letter == "P") return kScopeParticular;
    return 0;
}

std::unique_ptr<data::FFORMDOC> openFormatTable(const std::string& folder, bool create) {
    return openScopeTable<data::FFORMDOC>(folder, create);
}

std::unique_ptr<data::FFORMHOJA> openSheetTable(const std::string& folder, bool create) {
    return openScopeTable<data::FFORMHOJA>(folder, create);
}

std::optional<SheetRecord> readSheet(const std::string& folder, std::string_view kind, int number) {
    auto table = openSheetTable(folder, false);
    if (!table || !seekSheet(*table, kind, number)) return std::nullopt;
    return sheetOf(*table);
}

std::vector<SheetRecord> listSheets(const std::string& folder, std::string_view kind) {
    std::vector<SheetRecord> out;
    auto table = openSheetTable(folder, false);
    if (!table) return out;
    // The order supplies the sorting by number; the loop only filters by kind and skips deleted
    // records.
    table->SETORDER(data::orders::formatos_hoja::kNumero);
    for (table->GOTOP(); !table->EOF_(); table->SKIP()) {
        if (!table->DELETED() && sameKind(*table, kind)) out.push_back(sheetOf(*table));
    }
    return out;
}

// Marks the numbers in use, then takes the first gap: with 1, 2 and 4 stored the answer is 3. Slot
// 0 exists so that a number is its own index.
int DAMENUMEROFORM(const std::string& folder, std::string_view kind) {
    constexpr int kLast = 999;
    std::vector<bool> used(kLast + 1, false);
    if (auto table = openFormatTable(folder, false)) {
        const std::string_view wanted = runtime::alltrim(kind);
        for (table->GOTOP(); !table->EOF_(); table->SKIP()) {
            const int n = static_cast<int>(table->NUMERO());
            if (table->DELETED()) continue;
            // The range test comes first because a stored number outside 1 to 999 would index past
            // the marks.
            if (n >= 1 && n <= kLast && runtime::alltrim(table->TIPO()) == wanted) used[n] = true;
        }
    }
    for (int n = 1; n <= kLast; ++n)
        if (!used[static_cast<std::size_t>(n)]) return n;
    return 1;
}

// The format memo lists its sheets before the first "|", one per line, with the number ahead of
// byte B7. Lines beginning with 3 and 5 give {3, 5}. A sheet named by several formats appears
// several times.
std::vector<int> sheetNumbersInFormats(const std::string& folder, std::string_view kind) {
    std::vector<int> numbers;
    auto table = openFormatTable(folder, false);
    if (!table) return numbers;
    for (table->GOTOP(); !table->EOF_(); table->SKIP()) {
        if (table->DELETED() || table->TIPO() != runtime::padr(kind, 2)) continue;
        const std::string memo = table->DATOS();
        // Without a "|" find answers npos, and substr then takes the whole memo as the list.
        const std::string list = memo.substr(0, memo.find('|'));
        for (const std::string& line : common::ADIVPALABRAS(list, "\r\n")) {
            if (line.empty()) continue;
            numbers.push_back(static_cast<int>(memoValue(common::ADIVPALABRAS(line, "\xB7")[0])));
        }
    }
    return numbers;
}

namespace {

// The number a new sheet of `kind` takes: above the highest taken, or the
// first one free. Taken are the numbers of the table's records of the kind
// (a deleted sheet was blanked, so its number is free again) and those the scope's
// formats name, so a format never prints a sheet that was not its own. 0,
// told to the user, when the rule finds none within 1..999.
int newSheetNumber(data::FFORMHOJA& table, const std::string& folder, std::string_view kind,
                   SheetNumbering rule) {
    // Example: with 1, 2 and 5 taken, AfterHighest gives 6 and FirstFree gives 3. Once 999 is
    // taken AfterHighest finds nothing, even if lower numbers are free.
    std::vector<bool> taken(kLastSheetNumber + 1, false);
    const auto take = [&taken](int n) {
        if (n >= 1 && n <= kLastSheetNumber) taken[static_cast<std::size_t>(n)] = true;
    };
    int highest = 0;
    for (int n : sheetNumbersInFormats(folder, kind)) {
        // The highest is tracked apart from the marks, so a number above 999, which take ignores,
        // still counts here and leaves AfterHighest without a result.
        highest = std::max(highest, n);
        take(n);
    }
    table.SETORDER(data::orders::formatos_hoja::kNumero);
    for (table.GOTOP(); !table.EOF_(); table.SKIP()) {
        if (!sameKind(table, kind)) continue;
        highest = std::max(highest, static_cast<int>(table.NUMERO()));
        take(static_cast<int>(table.NUMERO()));
    }
    int number = 0;
    if (rule == SheetNumbering::AfterHighest) {
        if (highest < kLastSheetNumber) number = highest + 1;
    } else {
        // The search starts at slot 1; slot 0 is never marked and would otherwise be found as
        // free.
        const auto free = std::find(taken.begin() + 1, taken.end(), false);
        if (free != taken.end()) number = static_cast<int>(free - taken.begin());
    }
    if (number == 0)
        core::MUESTRAERROR(core::TRADUCE_("No quedan números libres para más hojas de este tipo"));
    return number;
}

// Number 0 appends a record and gives it its kind and number; any other number must be found by
// key, and its kind and number stay as they are. Name and memo are written in both cases. Every
// failure answers 0, which is why 0 cannot be a sheet number.
int writeSheet(const std::string& folder, std::string_view kind, int number, std::string_view name,
               std::string_view memo, SheetNumbering rule, std::optional<int> lockCompany) {
    // Taken before the table is read, and held until return, so that choosing a free number and
    // storing it happen under the same lock.
    common::CompanyWriteLock lock(lockCompany);
    if (!lock.held()) return 0;
    // With create set, the first sheet saved in a folder also makes its table.
    auto table = openSheetTable(folder, true);
    if (!table) return 0;
    if (number == 0) {
        number = newSheetNumber(*table, folder, kind, rule);
        if (number == 0) return 0;
        if (!table->APPEND()) return 0;
        table->TIPO(kind);
        table->NUMERO(number);
    } else if (!seekSheet(*table, kind, number)) {
        return 0;
    }
    table->TEXTO(name);
    table->DATOS(memo);
    if (!core::commitOrTell(*table)) return 0;
    return number;
}

}  // namespace

// The numbering rule matters only when number is 0; a rewrite ignores it.
int saveSheet(const std::string& folder, std::string_view kind, int number, std::string_view name,
              std::string_view memo, std::optional<int> lockCompany) {
    return writeSheet(folder, kind, number, name, memo, SheetNumbering::AfterHighest, lockCompany);
}

bool deleteSheet(const std::string& folder, std::string_view kind, int number) {
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    // Opened without create, so deleting from a folder that has no sheet table does not leave an
    // empty one behind.
    auto table = openSheetTable(folder, false);
    if (!table || !seekSheet(*table, kind, number)) return false;
    // The outcome is held back until the commit: true needs both the deletion and the commit to
    // succeed.
    const bool deleted = table->BORRAREGISTRO();
    if (!core::commitOrTell(*table)) return false;
    return deleted;
}

std::string LIMPIA(std::string_view memo, bool forTemplates) {
    std::string out;
    for (const std::string& line : common::ADIVPALABRAS(memo, "\r\n")) {
        const std::size_t eq = line.find('=');
        if (line.empty() || eq == std::string::npos) continue;
        // The key is whatever precedes the first "=", compared exactly and with regard to case;
        // further "=" signs belong to the value.
        const std::string_view key = std::string_view(line).substr(0, eq);
        if (forTemplates) {
            if (key == "APUNTE" || key == "APTEXTO" || key == "APLINEA") continue;
            // "VARIABLE=_X" is kept, while "VARIABLE=X" and a bare "VARIABLE=" are dropped. The
            // length test guards the look at the character after "=".
            if (key == "VARIABLE" && (eq + 1 >= line.size() || line[eq + 1] != '_')) continue;
        } else if (key == "PREFORMATO") {
            continue;
        }
        out += line + "\r\n";
    }
    return out;
}

std::vector<SheetCandidate> sheetCandidates(const std::string& folder, std::string_view kind,
                                            bool onlyKind) {
    std::vector<SheetCandidate> out;
    // Appends one folder's live sheets under a label; a folder whose table does not open adds
    // nothing.
    const auto add = [&](const std::string& from, const std::string& label, bool kindOnly) {
        auto table = openSheetTable(from, false);
        if (!table) return;
        for (table->GOTOP(); !table->EOF_(); table->SKIP()) {
            if (table->DELETED() || (kindOnly && !sameKind(*table, kind))) continue;
            out.push_back({label, table->TIPO(), sheetOf(*table)});
        }
    };
    const std::string common = scopeFolder(kScopeComun);
    const bool isCommon = platform::joinPath(folder, "") == common;
    // Decides whether the company list leaves out the open company. For the common list it does
    // not, so the open company's sheets then arrive under its own name.
    const bool isCompany = platform::joinPath(folder, "") == scopeFolder(kScopeParticular);
    if (!onlyKind) add(folder, core::TRADUCE_(isCommon ? "Común" : "Empresa activa"), false);
    if (!isCommon) add(common, core::TRADUCE_("Común"), onlyKind);
    add(scopeFolder(kScopeEstandar), core::TRADUCE_("Estándar"), onlyKind);
    // Every other company's sheets, of the kind alone or of any kind as the
    // scopes above, labelled with its name.
    for (const auto& [from, name] : companyFolders(isCompany)) add(from, name, onlyKind);
    return out;
}

std::vector<std::string> sheetsUsingPicture(std::string_view file) {
    const std::string wanted = runtime::upper(platform::CNOMFICHERO(file, true));
    std::vector<std::pair<std::string, std::string>> scopes{
        {scopeFolder(kScopeEstandar), core::TRADUCE_("Estándar")},
        {scopeFolder(kScopeComun), core::TRADUCE_("Común")}};
    if (!common::companySettings().PATH().empty())
        scopes.emplace_back(scopeFolder(kScopeParticular), core::TRADUCE_("Empresa activa"));
    // The open company is left out here because it was added above; otherwise its sheets would be
    // reported twice.
    for (auto& company : companyFolders(true)) scopes.push_back(std::move(company));
    std::vector<std::string> users;
    for (const auto& [folder, label] : scopes) {
        auto table = openSheetTable(folder, false);
        // A scope whose table is missing or did not open is passed over, so the answer covers just
        // the tables that could be read.
        if (!table) continue;
        for (table->GOTOP(); !table->EOF_(); table->SKIP()) {
            if (table->DELETED()) continue;
            // Pictures are known only after the memo is parsed, so each live sheet is built in
            // full; one naming the picture several times is still listed once.
            const FORMATOHOJA sheet(nullptr, table->DATOS());
            // Older sheets may still name a picture by its path.
            const bool uses = std::any_of(
                sheet.AGRAFICOS.begin(), sheet.AGRAFICOS.end(), [&](const CLFMGRAFICO& p) {
                    return runtime::upper(platform::CNOMFICHERO(p.CFICHERO, true)) == wanted;
                });
            if (uses) users.push_back(label + ": " + std::string(runtime::rtrim(table->TEXTO())));
        }
    }
    return users;
}

// Passing 0 makes writeSheet append, so the source is left as it is even when it lies in the same
// table. Kind "00" selects the template cleaning of the memo.
int copySheet(const std::string& folder, std::string_view kind, const SheetRecord& source,
              SheetNumbering rule) {
    return writeSheet(folder, kind, 0, core::_1(core::TRADUCE_("%1-Nueva"), source.name),
                      LIMPIA(source.memo, kind == "00"), rule, std::nullopt);
}

SheetRecord sheetRecordOf(data::FFORMHOJA& table) { return sheetOf(table); }

// Searching again from a hit goes on to the next one. An empty text matches any name, so it simply
// moves to the following sheet.
bool findSheet(data::FFORMHOJA& table, std::string_view text) {
    if (table.EOF_()) return false;
    const std::string wanted = runtime::upper(text);
    const std::uint32_t start = table.RECNO();
    const auto next = [&] {
        table.SKIP();
        if (table.EOF_()) table.GOTOP();
    };
    // Ends on coming round to the starting record, or at end of file when even the top has no
    // record to show. With a single sheet the first step wraps onto itself and nothing is tested.
    for (next(); !table.EOF_() && table.RECNO() != start; next()) {
        if (runtime::upper(table.TEXTO()).find(wanted) != std::string::npos) return true;
    }
    // Needed because the loop may have stopped at end of file rather than on the starting sheet.
    table.GOTO(start);
    return false;
}

}  // namespace vyr::printing
