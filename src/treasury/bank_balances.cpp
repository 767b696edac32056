#include "treasury/bank_balances.h"

#include <algorithm>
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
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "treasury/bank_movements.h"

namespace vyr::treasury {

namespace {

// The entity's SALDOACT, when it has a record; false when the record could
// not be written (told): a read-only table, a record another user holds.
bool storeEntityBalance(double entity, double balance) {
    auto& banks = data::companyTable<data::FBANCOS>(data::kBancos);
    data::MARCAPOSICION position(&banks);
    banks.SETORDER(data::orders::bancos::kNumero);
    bool stored = true;
    if (banks.SEEK(runtime::Value(entity))) {
        const std::uint32_t record = banks.RECNO();
        const std::vector<std::uint32_t> held = banks.lockList();
        const bool ours = std::find(held.begin(), held.end(), record) != held.end();
        stored = core::writableOrTell(banks) && (ours || data::lockRecordsOrTell(banks, {record}));
        if (stored) {
            banks.SALDOACT(runtime::roundHalfAway(balance, 2));
            stored = core::commitOrTell(banks);
            if (!ours) banks.UNLOCK(record);
        }
    }
    position.RECUPERA();
    return stored;
}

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
    std::uint64_t read = 0;
    for (; !movements.EOF_(); movements.SKIP(1)) {
        running += movements.TOTAL();
        movements.SALDONUE(runtime::roundHalfAway(running, 2));
        ++read;
    }
    if (!core::commitOrTell(movements)) return std::nullopt;
    position.RECUPERA();
    if (!storeEntityBalance(entity, running)) return std::nullopt;
    return read;
}

void RECSALDOBANCO(BalanceStart start, double entity) {
    core::MENSESPERA(core::TRADUCE_("Recalculando el saldo"));
    RECALCULASALDOBANCO(start, entity);
    core::FINMENSESPERA();
}

void RECSALDOTODOSBANCOS(bool showProgress) {
    auto& banks = data::companyTable<data::FBANCOS>(data::kBancos);
    data::MARCAPOSICION position(&banks);
    banks.SETORDER(data::orders::bancos::kNombre);
    banks.CLEARFILTER();
    struct Entity {
        double number;
        std::string name;
    };
    std::vector<Entity> entities;
    for (banks.GOTOP(); !banks.EOF_(); banks.SKIP(1))
        if (banks.NUMERO() > 0)
            entities.push_back({banks.NUMERO(), std::string(runtime::alltrim(banks.NOMBRE()))});
    position.RECUPERA();
    if (showProgress) core::MENSESPERA(core::TRADUCE_("Recalculando saldos de bancos"));
    for (const Entity& e : entities) {
        if (showProgress) core::MENSESPERAPRINCIPAL(e.name);
        RECALCULASALDOBANCO(BalanceStart::FromFirst, e.number);
    }
    if (showProgress) core::FINMENSESPERA();
}

}  // namespace vyr::treasury
