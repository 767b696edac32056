/*
 * Moves the lines of a report between the table and an in-memory list, and rebuilds that list from
 * the editor's tree. Loading returns the lines with their record numbers, and saving takes those
 * numbers back so the same records are reused. In between, renumberedList turns the tree into a
 * flat list where a parent precedes its children, which is the order lineLevels relies on.
 */
#include "reports/report_line_list.h"

#include "core/table_writes.h"
#include "data/company_tables.h"
#include "data/record_lock.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/error.h"
#include "runtime/value.h"

namespace vyr::reports {

namespace {

// A node whose position is outside the list adds no line, and its children are attached to
// `parent` instead. A line is pushed before its children are visited, so PADRE is smaller than
// NUMERO in the result.
void addFrom(const LineList& lines, const LineNode& node, int parent, LineList& out) {
    int number = parent;
    if (node.position >= 1 && node.position <= lines.size()) {
        LineRecord copy = lines[node.position - 1];
        copy.line.PADRE = parent;
        copy.line.NUMERO = static_cast<int>(out.size()) + 1;
        number = copy.line.NUMERO;
        out.push_back(std::move(copy));
    }
    for (const LineNode& child : node.children) addFrom(lines, child, number, out);
}

}  // namespace

LoadedLines loadLineList(data::FINFAPUN& table, int report) {
    LoadedLines loaded;
    table.SETORDER(data::orders::apuntes_informes::kInforme);
    if (!table.SEEK(runtime::Value(double(report)))) return loaded;
    for (; !table.EOF_() && static_cast<int>(table.INFORME()) == report; table.SKIP()) {
        if (table.DELETED()) continue;
        // Both vectors grow together, so the same index gives a line and its record.
        loaded.lines.push_back({table.RECNO(), currentReportLine(table)});
        loaded.recnos.push_back(table.RECNO());
    }
    return loaded;
}

LoadedLines loadLineList(int report) {
    LoadedLines loaded;
    readLineTable([&](data::FINFAPUN& table) { loaded = loadLineList(table, report); });
    return loaded;
}

bool saveLineList(const LineList& lines, const std::vector<std::uint32_t>& recnos) {
    auto& table = data::companyTable<data::FINFAPUN>(data::kApuntesInformes);
    if (!core::writableOrTell(table)) return false;
    // The records are had first: a report written in part would compute
    // figures nobody defined.
    if (!data::lockRecordsOrTell(table, recnos)) return false;
    // With 5 lines and 3 records, three records are overwritten and two appended; with 3 lines and
    // 5 records, the last two are deleted. The lambda lets each early return still reach the
    // UNLOCK below.
    const auto written = [&] {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i < recnos.size())
                table.GOTO(recnos[i]);
            else if (!core::appendOrTell(table))
                return false;
            writeReportLine(table, lines[i].line);
        }
        for (std::size_t i = lines.size(); i < recnos.size(); ++i) {
            table.GOTO(recnos[i]);
            if (!core::deleteOrTell(table)) return false;
        }
        return core::commitOrTell(table);
    }();
    table.UNLOCK();
    // Packing is worth its cost only when records were deleted.
    if (!written || recnos.size() <= lines.size()) return written;
    data::SERVIDORES* registry = data::OSERVIDORES();
    try {
        if (data::JSERVER* own = registry->X(data::kApuntesInformes)) (void)own->PACK();
    } catch (const runtime::Error&) {
        // Another user has the table open (or a pack is refused): the
        // blanked records wait for the next pack, the lines are saved.
    }
    registry->DBFCIERRA(data::kApuntesInformes);
    return true;
}

LineList renumberedList(const LineList& lines, const std::vector<LineNode>& roots) {
    LineList out;
    for (const LineNode& node : roots) addFrom(lines, node, 0, out);
    return out;
}

std::vector<int> lineLevels(const LineList& lines) {
    std::vector<int> levels(lines.size(), 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int parent = lines[i].line.PADRE;
        // The parent must come earlier, since its level is read from the part of `levels` already
        // filled. PADRE values 0, 1, 2, 1 give levels 0, 1, 2, 1.
        if (parent >= 1 && static_cast<std::size_t>(parent) <= i)
            levels[i] = levels[static_cast<std::size_t>(parent) - 1] + 1;
    }
    return levels;
}

}  // namespace vyr::reports
