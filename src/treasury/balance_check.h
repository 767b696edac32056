#pragma once

#include <string>
#include <vector>

#include "runtime/date.h"
#include "treasury/banks.h"

namespace vyr::data {
class FMOVBANCOS;
}

namespace vyr::treasury {

// "Diferencias con el Mayor": the entity's balance after each day of its
// listed movements against the balance of its ledger account in the journal
// (opening entries counted only as the account's first row, closing ones
// never), to the cent. Reads only; the journal rows of the account are
// found by seeking the account in the journal's account order.

struct BalanceCheckDay {
    runtime::Date day;
    double bank = 0;
    double ledger = 0;
    double corrected = 0;
    double difference = 0;
    double accumulated = 0;
};

// One row of the side-by-side listing: date text, description, amount.
struct BalanceCheckItem {
    std::string date;
    std::string text;
    double amount = 0;
};

struct BalanceCheck {
    // The days on which a new difference arose; empty when both agree.
    std::vector<BalanceCheckDay> differences;
    std::vector<BalanceCheckItem> bank;
    std::vector<BalanceCheckItem> ledger;
};

// The comparison over the movements `listed` shows from its first to its
// last (its order and scope as the list set them; its position is put
// back), for `entity`.
BalanceCheck compareWithLedger(data::FMOVBANCOS& listed, const TreasuryEntity& entity);

// CONTROLSALDO: refused while the list has a filter ("No puede estar activo
// un filtro para realizar este control"); otherwise the comparison under a
// wait window, then either the agreement message or the report
// "errores.htm" in the program's bin folder, opened in the browser. True
// when they agree.
bool CONTROLSALDO(data::FMOVBANCOS& listed, const TreasuryEntity& entity,
                  const std::string& caption);

}  // namespace vyr::treasury
