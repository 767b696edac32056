#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "accounting_company.h"
#include "data/jserver.h"
#include "runtime/date.h"
#include "settings/period_computation.h"
#include "support/dates.h"

namespace vyr::test {

// One journal row as an independent reader sees it.
struct JournalRow {
    double asiento = 0;
    std::string fecha;  // "YYYY-MM-DD", "" for none
    std::string tpasiento;
    std::string tipo;
    double numero = 0;
    double importe = 0;
    std::string cuenta;
    std::string multi;
    std::string clave;
    std::string marca;
    bool deleted = false;
};

// The accounting test company with seven account digits, the journal's
// period computation installed and the company's periods cleared, and the
// journal read back by an independent reader; put back afterwards.
class JournalFixture : public AccountingCompany {
public:
    JournalFixture();
    ~JournalFixture();

    // Commits every open table (so another reader sees them).
    void commitAll();
    // Holds `periods` as the company's accounting periods and adds a
    // closing (an extra movement of kind "Z") dated `closing`, which makes
    // the period holding it a closed year.
    void closeYear(std::vector<settings::PeriodoContable> periods, runtime::Date closing);
    // The journal's rows in record order through python3-dbfread, deleted
    // ones included and marked.
    std::vector<JournalRow> readJournal();
    // The live rows of document `tipo` `numero`'s entries in record order,
    // each "account amount" (the amount with two decimals), read as
    // readJournal reads them; a failure is added when they do not balance.
    std::vector<std::string> documentEntryRows(const std::string& tipo, double numero);
    // How many live rows document `tipo` `numero`'s entries have, as
    // readJournal reads them.
    int documentRowCount(const std::string& tipo, double numero);
    // The company's tables `tables` (table number, fields), each as
    // readTableRows reads it.
    std::vector<std::vector<std::string>> readTables(
        const std::vector<std::pair<int, std::string>>& tables);
    // Whether `told` is the message that record `record` of `table` is in
    // use by another user.
    static bool toldInUse(const std::string& told, const data::JSERVER& table,
                          std::uint32_t record);

private:
    settings::PeriodComputation* previousComputation_;
};

// The tables a writer of extra movements fills: the chart, the extra
// movements, their lines, the journal and its texts.
std::vector<data::JSERVER*> extraMovementTables(AccountingCompany& company);
// Those tables, each as readTableRows reads it, with the fields the writer
// fills.
std::vector<std::vector<std::string>> extraMovementRows(AccountingCompany& company);
// Counts in `batched` the wait-window steps at which every one of `tables`
// is inside a batch (dbf::TableBatch).
void countBatchedSteps(ScriptedUserInterface& ui, std::vector<data::JSERVER*> tables, int& batched);

// The rows of a table in record order as python3-dbfread reads them (the
// table committed first), the named fields (comma-separated) joined by "|",
// numbers in %g form, dates ISO, texts without trailing blanks; deleted
// records marked with a leading "*".
std::vector<std::string> readTableRows(data::JSERVER& table, const std::string& fields);

}  // namespace vyr::test
