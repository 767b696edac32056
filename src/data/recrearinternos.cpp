/*
 * Renumbers the NUMERO field of a company's main tables and carries the new numbers into the
 * fields that refer to them. RECREODEINTERNOS walks the fixed table from steps(): PROCESA
 * renumbers a main table and leaves the old and new numbers in list_, and DEPENDIENTE or
 * DEPENDIENTEMENOS then map the dependent fields through that list. Both go through rewrite, which
 * changes a copy, announces the swap in the journal and renames the copy into place. The list must
 * belong to the step in hand, so the main table comes first, and readJournal has to run before any
 * step because it tells which work is already done.
 */
#include "data/recrearinternos.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/globals.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_context.h"
#include "data/table_orders.h"
#include "dbf/file_lookup.h"
#include "platform/file_routines.h"
#include "runtime/error.h"

namespace vyr::data {

namespace fs = std::filesystem;
using runtime::Value;

namespace {

// A resumed run finds the earlier progress by this name alone, in the company folder.
constexpr const char* kJournal = "reInt.pro";

// The copy a table is rewritten on: the same folder, "_ri" after the name.
fs::path workFile(const fs::path& live) {
    // CLIENTES.dbf gives CLIENTES_ri.dbf, in the same folder, so the later rename stays within one
    // file system. readJournal derives the copy's name again through this function, so both runs
    // must build it alike.
    fs::path work = live;
    work.replace_filename(live.stem().string() + "_ri" + live.extension().string());
    return work;
}

// Renames what exists of the copy over the live table (table first, then its
// index) and removes the copy's memo file, which was never changed.
void swapIn(const fs::path& live) {
    // Each file is tested on its own so that the call can be repeated. If a run stopped after the
    // table was renamed but before its index, a second call finds only the index and moves that;
    // if both were moved, it renames nothing. A failed rename throws, while a memo copy that
    // cannot be removed is ignored.
    const fs::path work = workFile(live);
    std::error_code ec;
    if (fs::exists(work, ec)) fs::rename(work, live);
    const fs::path workIndex = dbf::siblingFile(work, ".cdx");
    if (fs::exists(workIndex, ec)) fs::rename(workIndex, dbf::siblingFile(live, ".cdx"));
    fs::remove(dbf::siblingFile(work, ".fpt"), ec);
}

// A missing source is no error, since a table may have no memo or index file. A copy that fails
// throws, and rewrite then ends before the live files are replaced.
void copyIfThere(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::exists(from, ec)) return;
    if (!platform::COPIAFICHERO(from.string(), to.string()))
        throw runtime::Error::of(runtime::GenCode::Write, "BASE", "RECREARINTERNOS",
                                 "the working copy could not be written", to.string());
}

// The rewrite copies the files: what the table holds back must be in them.
void commitForRewrite(JSERVER& table) {
    if (!table.COMMIT())
        throw runtime::Error::of(runtime::GenCode::Write, "BASE", "RECREARINTERNOS",
                                 "the table could not be committed", table.FILESPEC().string());
}

// A filter that does not compile would let the rewrite change every record.
void filterForRewrite(JSERVER& table, std::string_view filter) {
    if (filter.empty() || table.SETFILTER(filter)) return;
    throw runtime::Error::of(runtime::GenCode::Syntax, "BASE", "RECREARINTERNOS",
                             "the filter " + std::string(filter) + " does not compile",
                             table.FILESPEC().string());
}

// Writes 3 as "3", where std::to_string of the double would give "3.000000". A fraction would be
// cut off.
std::string numberText(double v) { return std::to_string(static_cast<long long>(v)); }

}  // namespace

RECREARINTERNOS::RECREARINTERNOS(BASESERVIDORES& registry) : registry_(registry) {}

// Without a journal file this does nothing, so the class can also work unjournaled. A line that
// cannot be written throws: for an "S" line this happens before swapIn, so no swap goes ahead
// unannounced.
void RECREARINTERNOS::record(const std::string& line) const {
    if (journal_.empty()) return;
    std::ofstream out(journal_, std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush();
    if (!out)
        throw runtime::Error::of(runtime::GenCode::Write, "BASE", "RECREARINTERNOS",
                                 "the progress journal could not be written", journal_);
}

// The order of steps decides what a resumed run can do. Before the "S" line the live table is
// untouched and the event is simply done again; after it the copy is complete and readJournal can
// finish the swap; after the plain event line the work is skipped. For table 4 in step C the lines
// could be "S 4 M C 1 3:1 7:2" and then "M C 1 3:1 7:2".
void RECREARINTERNOS::rewrite(int n, const std::function<void(JSERVER&)>& change,
                              const std::function<std::string()>& event) {
    // The live table is held exclusively from the copy until the swap.
    JSERVER* live = registry_.X(n);
    commitForRewrite(*live);
    const fs::path livePath = live->FILESPEC();
    const fs::path work = workFile(livePath);
    copyIfThere(livePath, work);
    copyIfThere(dbf::siblingFile(livePath, ".fpt"), dbf::siblingFile(work, ".fpt"));
    copyIfThere(dbf::siblingFile(livePath, ".cdx"), dbf::siblingFile(work, ".cdx"));
    // Errors are swallowed here because this also runs inside the catch block, where a second
    // exception would replace the one being passed on.
    auto dropCopy = [&] {
        std::error_code ec;
        fs::remove(work, ec);
        fs::remove(dbf::siblingFile(work, ".fpt"), ec);
        fs::remove(dbf::siblingFile(work, ".cdx"), ec);
    };
    bool written = false;
    try {
        // The copy lives only in this block, so it is closed before swapIn renames its files.
        JSERVER copy(work, false);
        change(copy);
        written = copy.LW;
        // This must succeed before the "S" line is written, because that line promises a complete
        // copy.
        commitForRewrite(copy);
        copy.CLOSE();
    } catch (...) {
        // The live table was not touched; the half-made copy goes.
        dropCopy();
        throw;
    }
    // Asked for only now: PROCESA's event text contains the pairs and the changed flag, which
    // exist only after the change has run.
    const std::string line = event();
    if (written) {
        record("S " + std::to_string(n) + " " + line);
        swapIn(livePath);
    } else {
        // The live files stay as they are, but the event is still recorded below, so a resumed run
        // does not walk this table again.
        dropCopy();
    }
    record(line);
    registry_.DBFCIERRA(n);
}

// Numbers are handed out by counting the records visited, so those the filter leaves out keep
// their number and use none up. The old list is dropped first; afterwards the list holds unchanged
// numbers too. An empty table gives an empty list, NREGISTROS 0 and false.
bool RECREARINTERNOS::PROCESA(int n, std::string_view filter) {
    core::MENSESPERAPRINCIPAL(core::_1(core::TRADUCE_("Procesando : %1"), registry_.TITFICHERO(n)));
    core::MENSESPERATEXTO("");
    list_.clear();
    bool changed = false;
    std::uint32_t count = 0;
    rewrite(
        n,
        [&](JSERVER& t) {
            t.SETORDER(orders::kRecordOrder);
            filterForRewrite(t, filter);
            for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) {
                ++count;
                const double old = t.FIELDGET("NUMERO").asNumber();
                // emplace keeps the first entry for a key. With stored numbers 3, 7, 7 the records
                // become 1, 2, 3, but the list holds 3 to 1 and 7 to 2, so references to 7 follow
                // the second record.
                list_.emplace(old, double(count));
                if (old != double(count)) {
                    changed = true;
                    t.FIELDPUT("NUMERO", Value(double(count)));
                }
            }
        },
        [&] {
            // The flag and pairs complete the event given to nextEvent: "M A" becomes "M A 1 3:1
            // 7:2", the form Progress::apply reads back.
            std::string line = event_ + (changed ? " 1" : " 0");
            for (const auto& [old, now] : list_)
                line += " " + numberText(old) + ":" + numberText(now);
            return line;
        });
    NREGISTROS = count;
    return changed;
}

// Each record is visited once and looked up by the value it held before. This matters because
// lists can cross: with 2 to 1 and 1 to 2, a field holding 2 becomes 1 and must not be mapped
// again, or it would return to 2.
void RECREARINTERNOS::rewriteField(int n, std::string_view field, std::string_view filter,
                                   bool negative) {
    core::MENSESPERATEXTO(core::_1(core::TRADUCE_("Corrigiendo : %1"), registry_.TITFICHERO(n)));
    const std::string name(field);
    rewrite(
        n,
        [&](JSERVER& t) {
            // Record order keeps the walk stable while key fields change.
            t.SETORDER(orders::kRecordOrder);
            filterForRewrite(t, filter);
            for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) {
                const double v = t.FIELDGET(name).asNumber();
                const double key = negative ? -v : v;
                // Skips zero and values of the other sign. With negative set, -7 is looked up as 7
                // and, for the pair 7 to 2, is stored as -2.
                if (key <= 0) continue;
                auto found = list_.find(key);
                // A value missing from the list is left alone, and one that keeps its number is
                // not written.
                if (found == list_.end() || found->first == found->second) continue;
                t.FIELDPUT(name, Value(negative ? -found->second : found->second));
            }
        },
        [&] { return event_; });
}

RECREARINTERNOS& RECREARINTERNOS::DEPENDIENTE(int n, std::string_view field,
                                              std::string_view filter) {
    rewriteField(n, field, filter, false);
    return *this;
}

// No filter is needed to spare positive values: rewriteField passes over them by their sign.
RECREARINTERNOS& RECREARINTERNOS::DEPENDIENTEMENOS(int n, std::string_view field) {
    rewriteField(n, field, {}, true);
    return *this;
}

void RECREARINTERNOS::FINAL() { list_.clear(); }

// The whole run.

namespace {

// An empty filter takes every record. A filter beside negative would go unused, since
// DEPENDIENTEMENOS takes none.
struct Dependent {
    int table;
    const char* field;
    const char* filter;
    bool negative = false;
};

// The letter is the step's key in the journal and in Progress, so it has to be unique and one
// character long.
struct Step {
    char letter;
    int table;
    const char* filter;
    std::vector<Dependent> dependents;
};

// The customer of customer orders (table 47) and the bank movement that owns
// a due date (table 21, kind "B") are rewritten too, so they keep naming the
// same party and movement. New dependents go last in their step: the journal
// of an interrupted run counts dependents by position.
const std::vector<Step>& steps() {
    static const std::vector<Step> all = {
        {'A',
         1,
         "numero#-1",
         {{3, "PENTIDAD", ""},
          {9, "BANCO", ""},
          {11, "BANCO", ""},
          {11, "BANCOT", ""},
          {21, "PENTIDAD", ""}}},
        {'B',
         2,
         "",
         {{4, "CLIENTE", ""},
          {30, "CLIENTE", ""},
          {33, "CLIENTE", ""},
          {44, "NUMERO", "tipo=='C'"},
          {47, "CLIENTE", ""}}},
        {'C',
         4,
         "",
         {{22, "FACTURA", "tipo=='R'"},
          {21, "TPNUMERO", "tipo=='E'"},
          {27, "NUMERO", "tipo=='E'"},
          {18, "NUMERO", "tipo=='E'"},
          {30, "FACTURA", ""},
          {32, "FACTURA", "tipo=='E'"},
          {42, "NUMERO", "tipo=='E'"},
          {46, "NUMERO", "tipo=='E'"}}},
        {'D', 7, "", {{5, "EXTRA", ""}, {42, "NUMERO", "tipo=='X'"}, {46, "NUMERO", "tipo=='X'"}}},
        {'E', 19, "", {{20, "INFORME", ""}}},
        {'F',
         9,
         "",
         {{11, "NUMERO", ""},
          {11, "NUMEROT", ""},
          {18, "NUMERO", "tipo=='B'"},
          {42, "NUMERO", "tipo=='B'"},
          {46, "NUMERO", "tipo=='B'"},
          {21, "TPNUMERO", "tipo=='B'"}}},
        {'G',
         13,
         "",
         {{14, "PROVEEDOR", ""},
          {4, "CLIENTE", "", true},
          {31, "PROVEEDOR", ""},
          {40, "PROVEEDOR", ""},
          {28, "PROVEEDOR", ""},
          {44, "NUMERO", "tipo=='P'"},
          {26, "PROVEEDOR", ""}}},
        {'H',
         14,
         "",
         {{22, "FACTURA", "tipo=='S'"},
          {27, "NUMERO", "tipo=='R'"},
          {21, "TPNUMERO", "tipo=='R'"},
          {18, "NUMERO", "tipo=='R'"},
          {31, "FACTURA", ""},
          {32, "FACTURA", "tipo=='R'"},
          {42, "NUMERO", "tipo=='R'"},
          {46, "NUMERO", "tipo=='R'"},
          {26, "RECIBIDA", ""}}},
        {'I',
         8,
         "tipo='R'",
         {{2, "IVA", ""},
          {22, "NUMERO", "tipo=='R'"},
          {35, "TIVA", "talbaran='E'"},
          {36, "TIVA", ""},
          {28, "TIPOIVAV", ""}}},
        {'J',
         8,
         "tipo='S'",
         {{13, "IVA", ""},
          {22, "NUMERO", "tipo=='S'"},
          {35, "TIVA", "talbaran='R'"},
          {28, "TIPOIVAC", ""}}},
        {'K',
         10,
         "tipo='E'",
         {{2, "OPERACION", ""},
          {4, "TIPOOP", ""},
          {35, "TIPOOP", "talbaran='E'"},
          {36, "TIPOOP", ""},
          {28, "OPERACIONV", ""}}},
        {'L',
         10,
         "tipo='R'",
         {{13, "OPERACION", ""},
          {14, "TIPOOP", ""},
          {35, "TIPOOP", "talbaran='R'"},
          {28, "OPERACIONC", ""}}},
        {'M', 25, "", {{3, "PTIPO", ""}, {21, "PTIPO", ""}}},
        {'N', 21, "", {{11, "VTO", ""}}},
    };
    return all;
}

// What an earlier, interrupted run finished.
struct Progress {
    // Per step letter: whether some number changed, and the old and new numbers.
    std::map<char, std::pair<bool, std::map<double, double>>> mains;
    std::set<std::pair<char, int>> dependents;

    void apply(const std::string& line) {
        std::istringstream in(line);
        std::string kind, step;
        in >> kind >> step;
        if (step.size() != 1) return;
        if (kind == "M") {
            int changed = 0;
            in >> changed;
            std::map<double, double> list;
            std::string pair;
            while (in >> pair) {
                const auto colon = pair.find(':');
                if (colon == std::string::npos) continue;
                list.emplace(std::strtod(pair.substr(0, colon).c_str(), nullptr),
                             std::strtod(pair.substr(colon + 1).c_str(), nullptr));
            }
            mains[step[0]] = {changed != 0, std::move(list)};
        } else if (kind == "D") {
            int k = 0;
            in >> k;
            dependents.emplace(step[0], k);
        }
    }
};

// Reads the journal; a swap announced but not recorded is finished first.
Progress readJournal(BASESERVIDORES& registry, const std::string& folder, const std::string& file) {
    // With no journal file the stream yields no lines and the empty Progress makes the run start
    // from the beginning.
    Progress progress;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    in.close();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.rfind("S ", 0) != 0) {
            progress.apply(line);
            continue;
        }
        // "S 4 M C 1 3:1" splits into table 4 and, once the leading space is dropped, the event "M
        // C 1 3:1".
        std::istringstream head(line.substr(2));
        int table = 0;
        head >> table;
        std::string event;
        std::getline(head, event);
        if (!event.empty() && event[0] == ' ') event.erase(0, 1);
        // The event on the next line shows that this swap was completed; the next turn of the loop
        // applies it.
        if (i + 1 < lines.size() && lines[i + 1] == event) continue;
        swapIn(dbf::findNoCase(folder + registry.NOMFICHERO(table) + ".dbf"));
        // The event is appended after the swap, as rewrite does. An unfinished "S" line is the
        // journal's last, so the event lands directly below it and a later reading takes the swap
        // as done.
        std::ofstream out(file, std::ios::app | std::ios::binary);
        out << event << '\n';
        progress.apply(event);
    }
    return progress;
}

// The report-definition tables renumbered are the company's own: the folder
// prefix of those tables is emptied for the run and put back after it.
struct OwnFormatFolder {
    // The destructor restores the prefix when the run throws as well. The object is made before
    // the journal is read, so a swap finished there works under the same prefix as the steps.
    OwnFormatFolder() : saved(core::DAMEGSITUACION()) { core::PONGSITUACION(""); }
    ~OwnFormatFolder() { core::PONGSITUACION(saved); }
    std::string saved;
};

}  // namespace

void RECREODEINTERNOS(BASESERVIDORES& registry) {
    if (companyContext().SOLOLECTURA()) return;
    // A user who may only read opens every table read-only: the run would
    // change nothing, so it is not made (finishing an interrupted run's
    // swap would write), but its wait box is shown all the same.
    if (registry.readOnlyNow()) {
        const core::ScopedWaitBox box(" ");
        return;
    }
    OwnFormatFolder ownFormats;
    const std::string folder = companyContext().PATH();
    const std::string journal = folder + kJournal;
    Progress done = readJournal(registry, folder, journal);
    const core::ScopedWaitBox box(" ");
    RECREARINTERNOS renumber(registry);
    renumber.journal(journal);
    for (const Step& step : steps()) {
        const std::string letter(1, step.letter);
        bool changed = false;
        // A finished main table must not go through PROCESA again: its numbers already run 1, 2,
        // 3, so it would report no change and the remaining dependents would keep old numbers. The
        // pairs from the journal are the only record of the old ones.
        if (auto found = done.mains.find(step.letter); found != done.mains.end()) {
            changed = found->second.first;
            renumber.setList(found->second.second);
        } else {
            renumber.nextEvent("M " + letter);
            changed = renumber.PROCESA(step.table, step.filter);
        }
        if (!changed) continue;
        for (std::size_t k = 0; k < step.dependents.size(); ++k) {
            const Dependent& d = step.dependents[k];
            // Mapping a finished dependent a second time could send a new number through the list
            // as if it were an old one.
            if (done.dependents.count({step.letter, int(k)})) continue;
            renumber.nextEvent("D " + letter + " " + std::to_string(k));
            if (d.negative)
                renumber.DEPENDIENTEMENOS(d.table, d.field);
            else
                renumber.DEPENDIENTE(d.table, d.field, d.filter);
        }
    }
    renumber.FINAL();
    // Reached only when all steps are through; an exception leaves the journal for the next run.
    // Kept after a full run, it would make the next one skip every step.
    platform::BORRAFICHERO(journal);
}

}  // namespace vyr::data
