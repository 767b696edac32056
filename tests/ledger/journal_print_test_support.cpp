/*
 * Records what a journal print hands to the report window and turns it into short strings that
 * tests can compare. The accounts exist once the object is built; a test then posts entries, runs
 * a print and reads the rows back. Requests pile up, while the collected data belongs to the
 * latest one.
 */
#include "journal_print_test_support.h"

#include "runtime/text.h"

namespace vyr::test {

JournalPrintCompany::JournalPrintCompany() {
    previous_ = printing::installReportWindow([this](const printing::ReportRequest& r) {
        requests.push_back(r);
        data = printing::collectReport(*r.provider, r.table, r.columns, r.withDirectives);
    });
    addAccount("430", "CLIENTES (GRUPO)");
    addAccount("4300000", "CLIENTES VARIOS");
    addAccount("4300001", "CLIENTE UNO");
    addAccount("5720000", "BANCO");
    addAccount("7000000", "VENTAS");
}

// The installed recorder captures this object, so the earlier window must be back before the
// members go.
JournalPrintCompany::~JournalPrintCompany() { printing::installReportWindow(previous_); }

void JournalPrintCompany::entry(double asiento, runtime::Date date,
                                const std::vector<std::pair<std::string, double>>& lines, char type,
                                char kind, double number, const std::string& text) {
    if (number == 0) number = asiento;
    // As the entry writer lays an entry out: debits, the head row, credits.
    for (const auto& [account, amount] : lines)
        if (amount > 0) addRow(kind, number, account, amount, date, asiento, " ", type);
    addRow(kind, number, "", 0, date, asiento, " ", type);
    // A zero amount lands here, among the credits.
    for (const auto& [account, amount] : lines)
        if (amount <= 0) addRow(kind, number, account, amount, date, asiento, " ", type);
    if (!text.empty()) addText(kind, number, " ", "", text);
}

std::vector<std::string> JournalPrintCompany::rows(const std::vector<std::string>& keys) const {
    // At least one print must have reached the window, as `back()` on an empty list is undefined.
    const std::vector<printing::CLCOLREPORT>& columns = requests.back().columns;
    std::vector<std::string> out;
    for (const printing::ReportRow& row : data.rows) {
        if (row.kind == printing::ReportRow::Kind::PageBreak) {
            out.push_back("SP");
            continue;
        }
        if (row.kind != printing::ReportRow::Kind::Data) {
            out.push_back("LI");
            continue;
        }
        std::string text = row.restartTotals ? "51" : row.totalled ? "1" : "50";
        for (const std::string& key : keys) {
            // A hidden column still adds its bar, but a key that matches no column adds nothing. A
            // totalled bold row with texts "A" and hidden gives "1|A|+NE".
            for (std::size_t i = 0; i < columns.size(); ++i)
                if (columns[i].SCLAVE.name() == key)
                    text += "|" + (row.shown.empty() || row.shown[i]
                                       ? std::string(runtime::rtrim(columns[i].text(row.values[i])))
                                       : std::string());
        }
        if (row.ruleAbove >= 0) text += "+LE";
        if (row.bold) text += "+NE";
        out.push_back(text);
    }
    return out;
}

ledger::JournalPrintOptions year2025() {
    ledger::JournalPrintOptions o;
    o.desde = runtime::Date::fromYmd(2025, 1, 1);
    o.hasta = runtime::Date::fromYmd(2025, 12, 31);
    o.controlDescuadre = false;
    return o;
}

}  // namespace vyr::test
