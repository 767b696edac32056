#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "data/baseservidores.h"

namespace vyr::data {

// Renumbers the internal numbers (field NUMERO) of one main table at a time
// to 1, 2, 3 ... in record order, and rewrites the fields of dependent
// tables that refer to the old numbers.
//
// Every table is rewritten on a copy beside it (same folder, name + "_ri")
// while the live table is held exclusively through the registry; the copy
// is then renamed over the live files. An interruption therefore leaves
// each table either as it was or wholly rewritten. Progress is kept in the
// journal "reInt.pro" of the company folder, with the number pairs of each
// renumbered main table, so an interrupted run is resumed where it stopped
// (RECREODEINTERNOS) instead of renumbering twice.
//
// The journal is plain text, one line per event, LF-terminated:
//   "M <step> <0|1> <old>:<new> ..."  the main table of a step was renumbered
//                                     (1: some number changed) with its pairs;
//   "D <step> <k>"                    dependent k (from 0) of the step is done;
//   "S <table> <event>"               the copy of the table is complete and
//                                     about to be swapped in for that event.
// An "S" line not followed by its event marks a swap to finish.
class RECREARINTERNOS {
public:
    explicit RECREARINTERNOS(BASESERVIDORES& registry);

    // Renumbers table n in record order (only the records passing `filter`,
    // a driver expression, when given): true when some number changed. The
    // pairs old -> new become the list the dependents are rewritten with.
    bool PROCESA(int n, std::string_view filter = {});
    // Rewrites `field` of table n (records passing `filter`): a positive
    // value that is an old number of the list becomes its new number.
    RECREARINTERNOS& DEPENDIENTE(int n, std::string_view field, std::string_view filter = {});
    // The same for negative values: -old becomes -new.
    RECREARINTERNOS& DEPENDIENTEMENOS(int n, std::string_view field);
    // Drops the list.
    void FINAL();

    std::uint32_t NREGISTROS = 0;  // records numbered by the last PROCESA
    // The list: old number -> new number (the first record wins for an old
    // number used twice).
    const std::map<double, double>& OLISTA() const { return list_; }
    void setList(std::map<double, double> list) { list_ = std::move(list); }

    // With a journal file, every swap is announced there first ("S", the
    // table and `event`) and then recorded (`event`), so a run interrupted
    // between the two can finish the swap. PROCESA completes its event with
    // whether it changed anything and its number pairs.
    void journal(std::string file) { journal_ = std::move(file); }
    void nextEvent(std::string event) { event_ = std::move(event); }

private:
    void rewriteField(int n, std::string_view field, std::string_view filter, bool negative);
    // Applies `change` to a copy of table n and swaps the copy in; `event`
    // gives the journal line once the copy is ready.
    void rewrite(int n, const std::function<void(JSERVER&)>& change,
                 const std::function<std::string()>& event);
    void record(const std::string& line) const;

    BASESERVIDORES& registry_;
    std::map<double, double> list_;
    std::string journal_;
    std::string event_;
};

// Renumbers every main table of the company and its dependents in the fixed
// order of the company's cross-references, inside a wait box. Does nothing
// in a read-only company; while tables open read-only otherwise (a user who
// may only read) it writes nothing and only shows its wait box. Resumes an
// interrupted run from its journal; the journal is deleted at the end.
void RECREODEINTERNOS(BASESERVIDORES& registry);

}  // namespace vyr::data
