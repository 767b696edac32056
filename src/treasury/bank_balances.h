#pragma once

#include <cstdint>
#include <optional>

namespace vyr::treasury {

// The stored balances of the treasury entities. Each movement of table 9
// carries in SALDONUE the running sum of TOTAL of its entity's movements in
// balance order (order "FECHA": entity key, date, CLAVE) up to itself, and
// the entity's record of table 1 carries their sum in SALDOACT; SALDOINI is
// added only when a balance is shown. None of these take the company write
// lock (callers that write movements hold it) nor show a message but for a
// balance they cannot write.

// How a recomputation starts: from the entity's first movement, or from the
// date of the movement table's current record, trusting the balance stored
// before that date.
enum class BalanceStart { FromFirst = 1, FromCurrentDate = 2 };

// RECALCULASALDOBANCO: rewrites the running balances of entity `entity`
// (unchanged values are not written) and its SALDOACT when the entity has a
// record. The movement table's order, record, scopes and filter and the
// banks table's position are put back. Answers the movements read. Every
// record whose balance changes is locked before the first is written (all
// the movements at once while no other user holds one of them): when
// another user holds one (the user told which record of which table), or a
// table to write is read-only (told), nothing is written and the answer is
// nothing; so it is when a write fails (told), the stored balances then not
// to be trusted until recomputed. Inside a data::SaveMark a caller that
// takes such an answer as its save's failure gets the save taken back.
std::optional<std::uint64_t> RECALCULASALDOBANCO(BalanceStart start, double entity);

// RECSALDOBANCO: the same inside the wait box "Recalculando el saldo";
// false when RECALCULASALDOBANCO answered nothing.
bool RECSALDOBANCO(BalanceStart start, double entity);

// RECSALDOTODOSBANCOS: every entity numbered above 0 from its first
// movement, in name order; with `showProgress` inside the wait box
// "Recalculando saldos de bancos", naming each entity in turn. The banks
// table is left in name order with the filter "numero>0", on the last
// entity recomputed.
void RECSALDOTODOSBANCOS(bool showProgress);

}  // namespace vyr::treasury
