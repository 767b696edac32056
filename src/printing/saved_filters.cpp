/*
 * Keeps a table's filters as numbered blocks in one keyed-block file, and holds no filters in
 * memory between calls. Reading turns each block back into a filter. Changing one takes the turn
 * on the lock file, loads what the file holds at that moment, alters the list and writes it whole
 * again. The turn has to come before the load, or a filter saved in between would be overwritten.
 */
#include "printing/saved_filters.h"

#include <algorithm>

#include "common/clll_base.h"
#include "dbf/os_file.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "runtime/error.h"
#include "runtime/text.h"

namespace vyr::printing {

namespace {

// Holds the lock file beside the filters ("FIL_<key>.lck") locked while one
// copy re-reads, merges and writes, so two copies saving at once take turns
// instead of one losing the other's filter. The lock goes with the object.
class SaveTurn {
public:
    explicit SaveTurn(const std::string& file) {
        // Cuts the last four characters, the ".dat" the SavedFilters constructor appends:
        // "FIL_7.dat" gives "FIL_7.lck".
        const auto path = platform::resolvePath(file.substr(0, file.size() - 4) + ".lck");
        if (!path) return;
        try {
            // The second open runs only when the first throws; if it throws too, the outer handler
            // goes on without a turn.
            try {
                lock_ = dbf::OsFile::open(*path, dbf::OsFile::Mode::Create);
            } catch (const runtime::Error&) {
                lock_ = dbf::OsFile::open(*path, dbf::OsFile::Mode::ReadWrite);
            }
            lock_.lockWait(dbf::OsFile::LockKind::Exclusive, 0, 1);
        } catch (const runtime::Error&) {
            // A folder where no lock file can be made: the write beside and
            // the rename still keep the file whole.
            lock_.close();
        }
    }

private:
    dbf::OsFile lock_;
};

}  // namespace

SavedFilters::SavedFilters(std::string folder, std::string tableKey)
    : file_(platform::withTrailingSeparator(folder) + "FIL_" + tableKey + ".dat") {}

std::vector<FilterDefinition> SavedFilters::load() const {
    common::CLLL_BASE text;
    text.SIDIFERENTES = false;
    text.LEEFICHERO_(file_, false);
    std::vector<FilterDefinition> out;
    for (const common::CLLL_BLOQUE& block : text.LIBLOQUES) {
        FilterDefinition filter;
        filter.name = block.V("NOMBRE").value_or("");
        // Conditions are numbered without gaps, so the first missing CAMPO ends the filter. An
        // unknown comparison only skips its own condition: with CAMPO1 to CAMPO3 and CONDICION2
        // unknown, conditions 1 and 3 are kept.
        for (int i = 1;; ++i) {
            const std::string n = std::to_string(i);
            const auto field = block.V("CAMPO" + n);
            if (!field) break;
            const auto comparison = comparisonFromCode(block.V("CONDICION" + n).value_or(""));
            if (!comparison) continue;
            filter.conditions.push_back({*field, *comparison, block.V("VALOR" + n).value_or(""),
                                         block.V("UNION" + n).value_or("Y") == "O"});
        }
        out.push_back(std::move(filter));
    }
    return out;
}

// Numbers blocks and conditions afresh from their positions, so removing the second of three
// filters makes the third block "2", and load() meets no gap in the conditions.
bool SavedFilters::write(const std::vector<FilterDefinition>& filters) const {
    common::CLLL_BASE text;
    for (std::size_t f = 0; f < filters.size(); ++f) {
        common::CLLL_BLOQUE* block = text.CREABLOQUE_(std::to_string(f + 1));
        block->PONVALOR("NOMBRE", filters[f].name, false);
        const auto& conditions = filters[f].conditions;
        for (std::size_t i = 0; i < conditions.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            block->PONVALOR("CAMPO" + n, conditions[i].field, false);
            block->PONVALOR("CONDICION" + n, comparisonCode(conditions[i].comparison), false);
            block->PONVALOR("VALOR" + n, conditions[i].value, false);
            block->PONVALOR("UNION" + n, conditions[i].orWithPrevious ? "O" : "Y", false);
        }
    }
    return text.GRABAFICHERO_(file_);
}

bool SavedFilters::save(const FilterDefinition& filter) const {
    // Held until the function returns, after write() has finished.
    const SaveTurn turn(file_);
    std::vector<FilterDefinition> filters = load();
    auto same = std::find_if(filters.begin(), filters.end(), [&](const FilterDefinition& f) {
        return runtime::equalsIgnoreCase(runtime::alltrim(f.name), runtime::alltrim(filter.name));
    });
    // Replacing in place keeps the filter's position in the list.
    if (same != filters.end())
        *same = filter;
    else
        filters.push_back(filter);
    return write(filters);
}

bool SavedFilters::remove(std::string_view name) const {
    const SaveTurn turn(file_);
    std::vector<FilterDefinition> filters = load();
    const auto before = filters.size();
    std::erase_if(filters, [&](const FilterDefinition& f) {
        return runtime::equalsIgnoreCase(runtime::alltrim(f.name), runtime::alltrim(name));
    });
    // Nothing matched, so the file is left untouched.
    if (filters.size() == before) return true;
    // With the last filter gone the file is deleted, not written empty. A failed delete still
    // counts as success when load() then finds no filters.
    if (filters.empty()) return platform::BORRAFICHERO(file_) || load().empty();
    return write(filters);
}

}  // namespace vyr::printing
