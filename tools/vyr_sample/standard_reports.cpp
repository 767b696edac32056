/*
 * Turns report definitions held in memory into records of a report store. Lines are built with
 * reportLine and addOperation, nested as LineNode trees and laid out by flatten, which sets the
 * numbers that tie child to parent; yearColumn builds the columns. writeStandardReports then
 * points the company tables at the store's folder, writes the reports through writeReport if the
 * store is empty, and points the tables back. These steps share the table registry and the global
 * path prefix, so their order matters.
 */
#include "standard_reports.h"

#include <stdexcept>

#include "core/globals.h"
#include "data/company_tables.h"
#include "data/finfapun.h"
#include "data/finformes.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "platform/paths.h"
#include "runtime/codepage.h"

namespace vyr::sample {

namespace {

using reports::LineOperation;
using reports::ReportLine;

const char* yesNo(bool yes) { return yes ? "S" : "N"; }

// A line takes its number before its children are visited, and the size of out carries the count
// through the whole recursion. Two groups with one child each give 1 (parent 0), 2 (parent 1), 3
// (parent 0) and 4 (parent 3).
void flattenInto(const std::vector<LineNode>& nodes, int parent, std::vector<ReportLine>& out) {
    for (const LineNode& node : nodes) {
        ReportLine line = node.line;
        line.NUMERO = int(out.size()) + 1;
        line.PADRE = parent;
        out.push_back(line);
        flattenInto(node.children, line.NUMERO, out);
    }
}

void writeReport(data::FINFORMES& table, data::FINFAPUN& lines, const std::string& plan,
                 const StandardReport& r) {
    const int number = reports::newReportNumber(table);
    if (!table.APPEND()) throw std::runtime_error("the standard reports cannot be written");
    table.NUMERO(number);
    table.NOMBRE(r.name);
    table.TITULO(r.title);
    table.PGC(plan);
    table.ANCHO_TXT(r.textWidth);
    table.CABECERA("Cuenta");
    table.TIPOS("REBX");
    table.COLUMNAS(reports::columnRowsText(r.columns));
    // Taken by value, so the report number is stamped on the stored copy and the definition stays
    // as it was.
    for (ReportLine l : r.lines) {
        l.INFORME = number;
        if (!reports::appendReportLine(lines, l))
            throw std::runtime_error("the standard report lines cannot be written");
    }
}

}  // namespace

reports::ColumnRow yearColumn(const std::string& heading, const char* kind, bool changeSign,
                              ColumnEntries entries) {
    // The row is filled by position, so the order of these values must follow the fields of
    // ColumnRow. ColumnEntries leaves out the closing entries by default: they bring the balances
    // to zero and would empty a year-end balance sheet.
    return {heading,
            "14",
            "A",
            "D",
            yesNo(entries.opening),
            yesNo(entries.regularisation),
            yesNo(entries.closing),
            yesNo(entries.rest),
            "S",
            "011 00311200",
            kind,
            yesNo(changeSign),
            "",
            ""};
}

ReportLine reportLine(int tipo, const std::string& texto, std::vector<LineOperation> ops) {
    ReportLine l;
    l.TIPO = tipo;
    l.TEXTO = texto;
    const bool control =
        tipo == reports::kSeparator || tipo == reports::kPageBreak || tipo == reports::kHeaderText;
    l.MODO_IMP = control ? 0 : 1;
    l.CONDICION = control ? 0 : kAlways;
    l.ALIN_TXT = l.ALIN_IMP = l.DECIMALES = control ? 0 : 1;
    // A group total shows the sum of its group; counted in the group as well, it would add that
    // sum a second time.
    l.SUMAR = !control && tipo != reports::kGroupTotal;
    l.PORC = " ";
    l.DATOS = reports::operationsText(ops);
    return l;
}

// For example, kBalance with "57" gives {0, 1, 3, "57", 1}, while kKey with "G4" gives {0, 1, 7,
// "G4", 0}, where the prefix field holds a line's key.
LineOperation addOperation(int amount, const std::string& prefix) {
    // An account operand takes the first period column; a key none.
    return {0, kAdd, amount, prefix, amount == kKey ? 0 : 1};
}

std::vector<ReportLine> flatten(const std::vector<LineNode>& tree) {
    std::vector<ReportLine> out;
    flattenInto(tree, 0, out);
    return out;
}

std::vector<ReportLine> trialBalance(
    const std::vector<std::pair<std::string, std::string>>& groups) {
    std::vector<LineNode> tree;
    std::vector<LineOperation> total;
    for (const auto& [prefix, title] : groups) {
        const std::string key = "G" + prefix;
        LineNode group{reportLine(reports::kGroup, title), {}};
        group.line.CLAVE = key;
        group.line.MODO_IMP = kTextOnly;
        group.line.CONDICION = kNotZero;
        group.line.NEGRITA = true;
        ReportLine list =
            reportLine(reports::kAccountList, runtime::w1252("Cuentas del grupo ") + prefix,
                       {addOperation(kByColumn, prefix)});
        list.CONDICION = kNotZero;
        group.children.push_back({list, {}});
        tree.push_back(group);
        // A calculated line after the group, not its group total: it takes
        // the group's condition and so leaves out a group without accounts.
        ReportLine foot = reportLine(reports::kCalculated, runtime::w1252("TOTAL GRUPO ") + prefix,
                                     {addOperation(kKey, key)});
        foot.CONDICION = kNotZero;
        foot.SUMAR = false;
        foot.PORC = "N";
        foot.NEGRITA = true;
        foot.LINEA_ENC = 2;
        tree.push_back({foot, {}});
        total.push_back(addOperation(kKey, key));
    }
    ReportLine sum = reportLine(reports::kCalculated, "TOTAL", total);
    sum.NEGRITA = true;
    sum.LINEA_ENC = 2;
    sum.PORC = "N";
    tree.push_back({sum, {}});
    return flatten(tree);
}

void writeStandardReports(const std::filesystem::path& folder, const std::string& plan,
                          const std::vector<StandardReport>& reports) {
    std::filesystem::create_directories(folder);
    const std::string prefix = platform::joinPath(folder.string(), "");
    // The parameter named reports does not hide the namespace here, because a name before :: is
    // looked up only among namespaces and types.
    if (!reports::provideReportTables(prefix))
        throw std::runtime_error("the standard report tables cannot be made");
    data::SERVIDORES* registry = data::OSERVIDORES();
    // The definitions open from the folder prefix; the company's own come
    // back when the prefix is restored and the tables closed again.
    const std::string previous = core::DAMEGSITUACION();
    core::PONGSITUACION(prefix);
    registry->DBFCIERRA(data::kInformes);
    registry->DBFCIERRA(data::kApuntesInformes);
    auto& table = data::companyTable<data::FINFORMES>(data::kInformes, 1);
    auto& lines = data::companyTable<data::FINFAPUN>(data::kApuntesInformes, 1);
    // One record in the report table is enough to skip the writing, so a changed definition does
    // not reach a store that is already filled.
    if (table.RECCOUNT() == 0) {
        for (const StandardReport& r : reports) writeReport(table, lines, plan, r);
    }
    registry->DBFCIERRA(data::kInformes);
    registry->DBFCIERRA(data::kApuntesInformes);
    core::PONGSITUACION(previous);
}

}  // namespace vyr::sample
