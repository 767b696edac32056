/*
 * Reads the transfer that joins two bank movements for an editor, and brings the ledger accounts
 * on transfer lines back in step with the entities they name. Both jobs work on shared company
 * tables, so each marks the table's place first and recovers it before returning. The account pass
 * reads the lines into memory, settles there which line of a pair rules, and writes only the lines
 * whose account differs.
 */
#include "treasury/bank_transfers.h"

#include <map>
#include <set>

#include "accounting/references.h"
#include "accounting/source_documents.h"
#include "core/globals.h"
#include "data/company_tables.h"
#include "data/ftesoreria.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/text.h"
#include "treasury/bank_movements.h"

namespace vyr::treasury {

void TransferState::clear() {
    // The assignment below resets every field to its default, so a cancellation still waiting for
    // the next save has to be carried across it.
    const double cancel = cancelTwin;
    *this = {};
    cancelTwin = cancel;
}

TransferState readTransfer(double otherEntity, double twinNumber) {
    TransferState state;
    auto& movements = data::companyTable<data::FMOVBANCOS>(data::kMovBancos);
    data::MARCAPOSICION position(&movements);
    movements.SETORDER(data::orders::mov_bancos::kNumero);
    if (twinNumber > 0 && movements.SEEK(runtime::Value(twinNumber))) {
        state.mode = 1;
        state.twinNumber = twinNumber;
        state.text = std::string(runtime::rtrim(movements.TEXTO()));
        state.notes = movements.NOTAS();
        state.references = accounting::ACTREF(nullptr, "B", twinNumber).ANUEVAS();
        // When the entity has no record, `other` stays blank while the mode is still 1.
        if (auto bank = readBank(otherEntity)) state.other = *bank;
    }
    position.RECUPERA();
    return state;
}

bool REHACERTRASFERENCIAS() {
    std::map<double, std::string> accounts;
    for (const accounting::BankEntry& bank : accounting::ALISTABANCOS())
        accounts[bank.number] = core::XCUENTA(bank.account);
    auto& lines = data::companyTable<data::FPAGOS>(data::kPagos);
    data::MARCAPOSICION position(&lines);
    lines.SETORDER(data::orders::pagos::kNumero);
    struct Line {
        std::uint32_t record;
        double number, twin, otherEntity;
        std::string account;
    };
    std::vector<Line> transfers;
    for (lines.GOTOP(); !lines.EOF_(); lines.SKIP(1))
        if (lines.NUMEROT() > 0)
            transfers.push_back({lines.RECNO(), lines.NUMERO(), lines.NUMEROT(), lines.BANCOT(),
                                 core::XCUENTA(std::string(runtime::rtrim(lines.DIRSUBCTA())))});
    bool written = false;
    std::set<std::uint32_t> handled;
    const auto write = [&](Line& line, const std::string& account) {
        if (line.account == account) return;
        lines.GOTO(line.record);
        lines.DIRSUBCTA(account);
        line.account = account;
        written = true;
    };
    for (Line& line : transfers) {
        if (handled.count(line.record)) continue;
        const auto found = accounts.find(line.otherEntity);
        if (found == accounts.end()) continue;
        write(line, found->second);
        for (Line& twin : transfers)
            if (twin.number == line.twin) {
                write(twin, found->second);
                handled.insert(twin.record);
                break;
            }
    }
    lines.COMMIT();
    position.RECUPERA();
    return written;
}

}  // namespace vyr::treasury
