#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/entry_writer.h"
#include "ui/jtabla.h"

namespace vyr::ledger {

// One account of a document's entry on the allocation page: the normalised
// account and its signed amount (a debit positive, a credit negative).
struct AccountLine {
    std::string cuenta;
    double importe = 0;
};

// One activity the allocation page offers: every record of table 45 with a
// name and a number above 0, in record order (the inactive ones too).
struct PageActivity {
    double numero = 0;
    std::string etiqueta;  // the trimmed label, or the name when it has none
    bool activa = true;
};

// One row being edited: its record of table 46 (0 for a new row), the
// normalised account, the activity and the signed amount.
struct WorkingAllocation {
    std::uint32_t record = 0;
    std::string cuenta;
    double actividad = 0;
    double importe = 0;
};

// Part `part` of the document's entry as its editor holds it now.
using EntrySource = std::function<std::vector<accounting::EntryLine>(int part)>;

// The activities of the page, read from the open company's table 45.
std::vector<PageActivity> pageActivities();

// REHAZDB: the account lines of a document of `kind` from its editor: part
// 1, and for invoices ("E", "R") the parts after it while they hold an amount.
// Repeated accounts are summed, zero lines dropped; debits come first, then
// credits, each by account.
std::vector<AccountLine> accountLines(const std::string& kind, const EntrySource& entry);

// The allocations of one document as the page edits them: read from table 46,
// changed in memory, written by GRABA.
class DocumentAllocations {
public:
    // LEE: the rows of document kind + number (none for number 0).
    void LEE(const std::string& kind, double number);

    const std::vector<WorkingAllocation>& working() const { return working_; }
    const std::string& kind() const { return kind_; }

    // BUSCAACT: the position (from 1) of the working row of that account and
    // activity; 0 when none.
    std::size_t BUSCAACT(const std::string& account, double activity) const;
    // IMPORTECUENTAACTIVIDAD: the signed amount of that account and activity.
    double IMPORTECUENTAACTIVIDAD(const std::string& account, double activity) const;
    // The line's amount not given to any activity (signed as the line).
    double unallocated(const AccountLine& line) const;

    // The page's cell text of the line for column `symbol` ("NOMBRE",
    // "DEBE", "HABER", "SINREPARTO" or "ACT" + number), amounts shown
    // without sign.
    std::string COLUMNA(const AccountLine& line, std::string_view symbol) const;

    // GRIDPONVALOR: `typed` (without sign) becomes the line's part for the
    // activity, with the line's sign; a typed 0 keeps a row of 0.
    void setAmount(const AccountLine& line, double activity, double typed);
    // TODOPARA: every line wholly to one activity, earlier rows gone.
    void allTo(const std::vector<AccountLine>& lines, double activity);
    // ELIMINARREPARTOS.
    void clear() { working_.clear(); }
    // The end of REPARTECUENTAACTUAL: the account's rows become `amounts`
    // ({activity, amount typed without sign}), zero amounts left out.
    void replaceAccount(const AccountLine& line,
                        const std::vector<std::pair<double, double>>& amounts);

    // GRABA: writes the working rows of the accounts among `lines` under
    // document `number`, reusing the records read, appending the further
    // ones and deleting those left over. The caller holds the write lock.
    // False, the user told, at a row that could not be written or deleted.
    [[nodiscard]] bool GRABA(double number, const std::vector<AccountLine>& lines);

private:
    std::string kind_;
    std::vector<WorkingAllocation> stored_;
    std::vector<WorkingAllocation> working_;
};

// The table of the account allocation dialog for `line`: one row per
// activity {ACTIVIDAD C 30 the label, IMPORTE N 14.2 its amount without sign}.
std::unique_ptr<ui::JTABLA> accountAmounts(const DocumentAllocations& allocations,
                                           const AccountLine& line,
                                           const std::vector<PageActivity>& activities);
// What the user typed there: {activity, amount} per row, in activity order.
std::vector<std::pair<double, double>> typedAmounts(ui::JTABLA& amounts,
                                                    const std::vector<PageActivity>& activities);

// The activity of a page column "ACT" + number (SYM2ACT).
double SYM2ACT(std::string_view symbol);

// The caption of the account allocation dialog: the account alone when
// `allocated` equals `total`, else with " - Pendiente : " and what is left.
std::string allocationCaption(const std::string& account, double total, double allocated);

}  // namespace vyr::ledger
