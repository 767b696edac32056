/*
 * Keeps the recent column searches of one window as numbered blocks in a file, newest first.
 * LEEHISTORICO loads the blocks into memory, where listing and recalling use them. GRABAHISTORICO
 * puts a search in front and writes the whole list back, so the history has to be loaded first or
 * the file's earlier entries are lost.
 */
#include "ui/search_history.h"

#include "core/inicio.h"
#include "platform/file_routines.h"
#include "runtime/numbers.h"

namespace vyr::ui {

runtime::Value ColumnSearch::toArray() const {
    return runtime::Value::array({column, text, upward, type, condition, caseSensitive});
}

std::vector<std::string> searchColumnCaptions(const GridDefinitions& columns) {
    std::vector<std::string> out;
    for (const GridDefinition& d : columns) {
        // The heading comes from a different field when the definition has at least 10 elements;
        // asterisks are then removed from either.
        std::string caption = d.elements >= 10 ? d.DLV_ROTULO : d.DLV_CABECERA;
        std::erase(caption, '*');
        out.push_back(std::move(caption));
    }
    return out;
}

SearchHistory::SearchHistory(std::string windowCode, std::string folder)
    : file_(platform::withTrailingSeparator(folder.empty() ? core::openCompanyFolder() : folder) +
            "Bus_" + windowCode + ".dat") {}

void SearchHistory::LEEHISTORICO() {
    blocks_.INIT();
    blocks_.SIDIFERENTES = true;
    blocks_.LEEFICHERO_(file_, true);
}

std::vector<std::string> SearchHistory::texts() const {
    std::vector<std::string> out;
    for (const common::CLLL_BLOQUE& b : blocks_.LIBLOQUES)
        out.push_back(b.V("QUEBUSCAR").value_or(""));
    return out;
}

ColumnSearch SearchHistory::PONHISTORICO(int n, const ColumnSearch& current) const {
    ColumnSearch out;
    out.text = current.text;
    out.caseSensitive = current.caseSensitive;
    // Entries are found by their name, the number as text, and not by their place in the list.
    const std::string name = std::to_string(n);
    const common::CLLL_BLOQUE* block = nullptr;
    for (const common::CLLL_BLOQUE& b : blocks_.LIBLOQUES)
        if (b.NOMBRE == name) {
            block = &b;
            break;
        }
    if (!block) return out;
    const int column = static_cast<int>(runtime::val(block->V("COLUMNA").value_or("0")));
    // An entry without a usable column is ignored: the result keeps the current text and case
    // choice, with defaults for the rest.
    if (column == 0) return out;
    out.column = column;
    out.text = block->V("QUEBUSCAR").value_or("");
    out.upward = block->V("DIRECCION").value_or("A") == "A";
    out.type = block->V("TIPO").value_or("T");
    out.caseSensitive = block->V("DISTINGUIR").value_or("N") == "S";
    out.condition = block->V("CONDICION").value_or("C");
    return out;
}

bool SearchHistory::GRABAHISTORICO(const ColumnSearch& search) {
    common::CLLL_BLOQUE entry;
    entry.PONNOMBRE("1");
    const std::string column = std::to_string(search.column);
    entry.PONVALOR("QUEBUSCAR", search.text, true);
    entry.PONVALOR("COLUMNA", column, true);
    entry.PONVALOR("TIPO", search.type, true);
    entry.PONVALOR("DIRECCION", search.upward ? "A" : "B", true);
    entry.PONVALOR("DISTINGUIR", search.caseSensitive ? "S" : "N", true);
    entry.PONVALOR("CONDICION", search.condition, true);

    auto& blocks = blocks_.LIBLOQUES;
    blocks.insert(blocks.begin(), std::move(entry));
    bool removed = false;
    // Runs from the back and stops before index 0, the entry just inserted. Only text and column
    // are compared, so repeating a search with another direction or type replaces the old entry: b
    // stored over a, b, c gives b, a, c.
    for (std::size_t i = blocks.size(); i-- > 1;) {
        if (blocks[i].V("QUEBUSCAR").value_or("") == search.text &&
            blocks[i].V("COLUMNA").value_or("") == column) {
            blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
            break;
        }
    }
    // Removing a duplicate already offsets the insertion, so the list is cut, losing its oldest
    // entries, only when none was found.
    if (!removed && blocks.size() > static_cast<std::size_t>(kMaxEntries))
        blocks.resize(kMaxEntries);
    // Inserting and erasing leave the names out of step with the positions; PONHISTORICO relies on
    // them running from 1.
    for (std::size_t i = 0; i < blocks.size(); ++i) blocks[i].PONNOMBRE(std::to_string(i + 1));
    return blocks_.GRABAFICHERO_(file_);
}

void SearchHistory::LIMPIAR() {
    // Clears the list in memory as well as the file, so a later save does not bring the old
    // entries back.
    blocks_.INIT();
    platform::BORRAFICHERO(file_);
}

}  // namespace vyr::ui
