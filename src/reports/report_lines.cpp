/*
 * Converts report lines between table records and memory, and the operations of a line between
 * their packed text and a vector. Reading by report number goes through readLineTable, which opens
 * and closes the company's table around a callback; the other overload works on a table the caller
 * already has. INFLEEOP and operationsText share one fixed layout, so a change to a field's width
 * must be made in both. Two small helpers build the document kinds and the text of an account
 * line.
 */
#include "reports/report_lines.h"

#include "core/table_writes.h"
#include "data/company_tables.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::reports {

namespace {

// Five fields: 2 + 2 + 2 characters for block, operation and operand, 14 for the content and 2 for
// the column.
constexpr std::size_t kOperationLength = 22;

int twoDigits(std::string_view record, std::size_t at) {
    return static_cast<int>(runtime::val(runtime::alltrim(record.substr(at, 2))));
}

std::string twoCharacters(int n) { return runtime::padr(std::to_string(n), 2); }

int whole(double value) { return static_cast<int>(value); }

}  // namespace

// The field list here must match the one in writeReportLine: a field missing from this one would
// be saved with its default value and lose what was stored.
ReportLine currentReportLine(data::FINFAPUN& table) {
    ReportLine l;
    l.INFORME = whole(table.INFORME());
    l.NUMERO = whole(table.NUMERO());
    l.PADRE = whole(table.PADRE());
    l.TEXTO = table.TEXTO();
    l.TIPO = whole(table.TIPO());
    l.MODO_IMP = whole(table.MODO_IMP());
    l.LINEA_SEP = whole(table.LINEA_SEP());
    l.LINEA_DEB = whole(table.LINEA_DEB());
    l.LINEA_ENC = whole(table.LINEA_ENC());
    l.CONDICION = whole(table.CONDICION());
    l.MARGEN_TXT = whole(table.MARGEN_TXT());
    l.MARGEN_IMP = whole(table.MARGEN_IMP());
    l.ALIN_TXT = whole(table.ALIN_TXT());
    l.ALIN_IMP = whole(table.ALIN_IMP());
    l.CLAVE = table.CLAVE();
    l.DECIMALES = whole(table.DECIMALES());
    l.SUMAR = table.SUMAR();
    l.NEGRITA = table.NEGRITA();
    l.HABER = table.HABER();
    l.PORC = table.PORC();
    l.TIPOSAS = table.TIPOSAS();
    l.DATOS = table.DATOS();
    return l;
}

std::vector<ReportLine> readReportLines(data::FINFAPUN& table, int report) {
    std::vector<ReportLine> lines;
    table.SETORDER(data::orders::apuntes_informes::kInforme);
    if (!table.SEEK(runtime::Value(double(report)))) return lines;
    // The order keeps the records of one report together, so the first record with another number
    // ends the reading.
    for (; !table.EOF_() && whole(table.INFORME()) == report; table.SKIP()) {
        if (table.DELETED()) continue;
        lines.push_back(currentReportLine(table));
    }
    return lines;
}

// The callback has to copy out what it needs, because the table may be closed as soon as it
// returns.
void readLineTable(const std::function<void(data::FINFAPUN&)>& read) {
    read(data::companyTable<data::FINFAPUN>(data::kApuntesInformes,
                                            data::orders::apuntes_informes::kInforme));
    data::OSERVIDORES()->closeAfterReading(data::kApuntesInformes);
}

std::vector<ReportLine> readReportLines(int report) {
    std::vector<ReportLine> lines;
    readLineTable([&](data::FINFAPUN& table) { lines = readReportLines(table, report); });
    return lines;
}

void writeReportLine(data::FINFAPUN& table, const ReportLine& l) {
    table.INFORME(l.INFORME);
    table.NUMERO(l.NUMERO);
    table.PADRE(l.PADRE);
    table.TEXTO(l.TEXTO);
    table.TIPO(l.TIPO);
    table.MODO_IMP(l.MODO_IMP);
    table.LINEA_SEP(l.LINEA_SEP);
    table.LINEA_DEB(l.LINEA_DEB);
    table.LINEA_ENC(l.LINEA_ENC);
    table.CONDICION(l.CONDICION);
    table.MARGEN_TXT(l.MARGEN_TXT);
    table.MARGEN_IMP(l.MARGEN_IMP);
    table.ALIN_TXT(l.ALIN_TXT);
    table.ALIN_IMP(l.ALIN_IMP);
    table.CLAVE(l.CLAVE);
    table.DECIMALES(l.DECIMALES);
    table.SUMAR(l.SUMAR);
    table.NEGRITA(l.NEGRITA);
    table.HABER(l.HABER);
    table.PORC(l.PORC);
    table.TIPOSAS(l.TIPOSAS);
    table.DATOS(l.DATOS);
}

// The append leaves the table on the new record, which is the one then filled. No commit is made
// here, so that is left to the caller.
bool appendReportLine(data::FINFAPUN& table, const ReportLine& l) {
    if (!core::appendOrTell(table)) return false;
    writeReportLine(table, l);
    return true;
}

std::vector<LineOperation> INFLEEOP(std::string_view text) {
    std::vector<LineOperation> operations;
    // A text of 50 characters gives records at 0 and 22; the last 6 characters do not make a whole
    // record.
    for (std::size_t at = 0; at + kOperationLength <= text.size(); at += kOperationLength) {
        const std::string_view record = text.substr(at, kOperationLength);
        // For example "0 1 7 VENTAS        1 " reads as block 0, operation 1, operand 7, content
        // "VENTAS" with its 8 trailing blanks, and column 1.
        operations.push_back({twoDigits(record, 0), twoDigits(record, 2), twoDigits(record, 4),
                              std::string(record.substr(6, 14)), twoDigits(record, 20)});
    }
    return operations;
}

std::string operationsText(const std::vector<LineOperation>& operations) {
    std::string text;
    for (const LineOperation& o : operations) {
        text += twoCharacters(o.block) + twoCharacters(o.operation) + twoCharacters(o.operand) +
                runtime::padr(o.content, 14) + twoCharacters(o.column);
    }
    return text;
}

std::string lineDocumentKinds(bool issued, bool received, bool treasury, bool extras) {
    // All four kinds mean no restriction, stored the same way as none. Issued and treasury alone
    // give "EB".
    if (issued && received && treasury && extras) return {};
    std::string kinds;
    if (issued) kinds += 'E';
    if (received) kinds += 'R';
    if (treasury) kinds += 'B';
    if (extras) kinds += 'X';
    return kinds;
}

std::string accountLineText(std::string_view listText, std::string_view code,
                            std::string_view formattedCode, std::string_view title) {
    const std::size_t open = listText.find('{');
    // The closing brace is searched from the opening one, so a "}" standing earlier in the text
    // does not count. Either brace missing leaves npos.
    const std::size_t close = open == std::string_view::npos ? open : listText.find('}', open);
    if (close == std::string_view::npos) {
        return std::string(formattedCode) + " - " + std::string(title);
    }
    std::string text(listText.substr(open + 1, close - open - 1));
    // The code goes in before the title, so a "%c" inside a title stays as it is. "Clientes {%c
    // %t}" with code 430 and title "Ventas" gives "430 Ventas"; the text outside the braces is not
    // used.
    text = runtime::strtran(text, "%c", code);
    text = runtime::strtran(text, "%C", code);
    text = runtime::strtran(text, "%t", runtime::rtrim(title));
    return runtime::strtran(text, "%T", title);
}

}  // namespace vyr::reports
