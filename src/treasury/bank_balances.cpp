#include "treasury/bank_balances.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/ftesoreria.h"
#include "data/marcaposicion.h"
#include "data/record_lock.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "dbf/dbserver.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "treasury/bank_movements.h"

namespace vyr::treasury {

namespace {

// Locks those of `records` of `table` this opener does not hold already
// (told when another user holds one, every lock of the table then let go)
// and answers them, to be let go once written; nothing when refused.
std::optional<std::vector<std::uint32_t>> lockToWrite(dbf::DBSERVER& table,
                                                      const std::vector<std::uint32_t>& records) {
    const std::vector<std::uint32_t> held = table.lockList();
    std::vector<std::uint32_t> taken;
    for (const std::uint32_t record : records)
        if (std::find(held.begin(), held.end(), record) == held.end()) taken.push_back(record);
    if (!data::lockRecordsOrTell(table, taken)) return std::nullopt;
    return taken;
}

void letGo(dbf::DBSERVER& table, const std::vector<std::uint32_t>& taken) {
    for (const std::uint32_t record : taken) table.UNLOCK(record);
}

// A stored balance that changes: the record and its new value.
struct BalanceWrite {
    std::uint32_t record;
    double value;
};

}  // namespace

std::optional<std::uint64_t> RECALCULASALDOBANCO(BalanceStart start, double entity) {
    auto& movements = data::companyTable<data::FMOVBANCOS>(data::kMovBancos);
    data::MARCAPOSICION position(&movements);
    const runtime::Date from = movements.EOF_() ? runtime::Date() : movements.FECHA();
    const std::string key = entityKey(entity);

    movements.SETORDER(data::orders::mov_bancos::kFecha);
    movements.CLEARFILTER();
    movements.ORDERSCOPE(0, runtime::Value(key));
    movements.ORDERSCOPE(1, runtime::Value(key));
    double running = 0;
    movements.GOTOP();
    if (start == BalanceStart::FromCurrentDate && !from.empty()) {
        movements.SEEK(runtime::Value(key + from.dtos()), true);
        if (movements.EOF_()) {
            movements.GOBOTTOM();
            if (!movements.EOF_()) running = movements.SALDONUE();
            movements.SKIP(1);
        } else {
            const std::uint32_t first = movements.RECNO();
            movements.SKIP(-1);
            if (!movements.BOF()) running = movements.SALDONUE();
            movements.GOTO(first);
        }
    }
    // Worked out before anything is written: a balance record another user
    // holds then refuses the whole recomputation, and no stored balance is
    // left half rewritten.
    std::uint64_t read = 0;
    std::vector<BalanceWrite> changed;
    for (; !movements.EOF_(); movements.SKIP(1)) {
        running += movements.TOTAL();
        const double value = runtime::roundHalfAway(running, 2);
        if (movements.SALDONUE() != value) changed.push_back({movements.RECNO(), value});
        ++read;
    }
    std::vector<std::uint32_t> records;
    for (const BalanceWrite& w : changed) records.push_back(w.record);

    auto& banks = data::companyTable<data::FBANCOS>(data::kBancos);
    data::MARCAPOSICION bankPosition(&banks);
    // A filter left on the table (the pseudo-entities hidden) must not keep
    // an entity's balance from being stored.
    banks.CLEARFILTER();
    banks.SETORDER(data::orders::bancos::kNumero);
    const double balance = runtime::roundHalfAway(running, 2);
    std::optional<std::uint32_t> bank;
    if (banks.SEEK(runtime::Value(entity)) && banks.SALDOACT() != balance) bank = banks.RECNO();

    std::optional<std::vector<std::uint32_t>> movementLocks;
    std::optional<std::vector<std::uint32_t>> bankLocks;
    // The balances are written as one batch: when no other user holds a
    // movement it holds them all with one lock, so that locking each balance
    // costs no call to the system (each lock call walks every lock the table
    // holds, which made a recomputation grow with the square of the
    // movements), and its writes go out in a few large steps.
    std::optional<dbf::TableBatch> batch;
    bool free = true;
    if (!changed.empty()) {
        free = core::writableOrTell(movements);
        if (free) {
            batch.emplace(movements);
            movementLocks = lockToWrite(movements, records);
        }
        free = free && movementLocks.has_value();
    }
    if (free && bank) {
        free = core::writableOrTell(banks);
        if (free) bankLocks = lockToWrite(banks, {*bank});
        free = free && bankLocks.has_value();
    }
    bool written = free;
    if (free) {
        for (const BalanceWrite& w : changed) {
            movements.GOTO(w.record);
            movements.SALDONUE(w.value);
        }
        written = changed.empty() || core::commitOrTell(movements);
        if (written && bank) {
            banks.GOTO(*bank);
            banks.SALDOACT(balance);
            written = core::commitOrTell(banks);
        }
    }
    if (movementLocks) letGo(movements, *movementLocks);
    if (bankLocks) letGo(banks, *bankLocks);
    // After the locks of the balances: the batch's end keeps locked only what
    // was locked before it.
    if (batch) batch->finish();
    bankPosition.RECUPERA();
    position.RECUPERA();
    if (!written) return std::nullopt;
    return read;
}

bool RECSALDOBANCO(BalanceStart start, double entity) {
    core::MENSESPERA(core::TRADUCE_("Recalculando el saldo"));
    const bool done = RECALCULASALDOBANCO(start, entity).has_value();
    core::FINMENSESPERA();
    return done;
}

void RECSALDOTODOSBANCOS(bool showProgress) {
    auto& banks = data::companyTable<data::FBANCOS>(data::kBancos);
    if (showProgress) core::MENSESPERA(core::TRADUCE_("Recalculando saldos de bancos"));
    banks.SETORDER(data::orders::bancos::kNombre);
    banks.SETFILTER([](dbf::DBSERVER& t) { return t.FIELDGET("NUMERO").asNumber() > 0; },
                    "numero>0");
    std::vector<std::uint32_t> records;
    for (banks.GOTOP(); !banks.EOF_(); banks.SKIP(1)) records.push_back(banks.RECNO());
    // The table stays in name order, filtered, on the last entity done.
    for (std::uint32_t record : records) {
        banks.GOTO(record);
        if (showProgress) core::MENSESPERAPRINCIPAL(std::string(runtime::alltrim(banks.NOMBRE())));
        RECALCULASALDOBANCO(BalanceStart::FromFirst, banks.NUMERO());
    }
    if (showProgress) core::FINMENSESPERA();
}

}  // namespace vyr::treasury
