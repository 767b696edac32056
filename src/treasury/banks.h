#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vyr::data {
class FBANCOS;
}

namespace vyr::treasury {

// Treasury entities: the banks and cash boxes of company table 1 "Bancos"
// (numbers 1 to kMaxEntityNumber), the compensation pseudo-entity -1 (a real
// record, created on first use) and the remittance pseudo-entity -3 (no
// record). Movements, payment lines and due dates store the number.
inline constexpr int kCompensationEntity = -1;
inline constexpr int kRemittanceEntity = -3;
inline constexpr int kMaxEntityNumber = 225;

// The entity key: the number plus 100 as three characters ("101" for bank
// 1, " 99" for -1), the prefix of the movement table's keys.
std::string entityKey(double number);

// One record of the banks table in the order of its fields, headed by its
// record number (the entity record array).
struct BankRecord {
    std::uint32_t record = 0;
    int NUMERO = 0;
    std::string NOMBRE, SUCURSAL, NUMCTA, BIC;
    // Padded on the right with "0" to the company's account digits; an empty
    // account stays empty.
    std::string CUENTA;
    double SALDOINI = 0;
    double SALDOACT = 0;
    std::string NOTAS;

    // What every balance shown to the user is: the initial balance plus the
    // movements' total.
    double balance() const { return SALDOINI + SALDOACT; }
};

// The record the banks table stands on. Texts lose their trailing blanks.
BankRecord bankRecord(data::FBANCOS& banks);

// The entity numbered `number` (-1 included), or nothing when the table has
// no such record. The table's position is kept.
std::optional<BankRecord> readBank(double number);

// Leaves the banks table in number order standing on entity `number` (at
// its end when there is none), for whatever reads the current entity next.
void standOnBank(double number);

// COMPRUEBABANCOCOMPVTOS: the banks table holds the compensation entity -1
// through which due dates are offset against each other, named
// "COMPENSACION DE VENCIMIENTOS" on the company's account for amounts
// pending application when it has to be added. The caller holds the
// company write lock. False, the user told, when it was missing and the
// table refused it. The table's order, filter and place are kept.
[[nodiscard]] bool COMPRUEBABANCOCOMPVTOS();

// ESUNACTABANCO: true when `account`, padded or cut to the account digits,
// is the ledger account of an entity numbered above 0 (those of
// accounting's ALISTABANCOS).
bool ESUNACTABANCO(const std::string& account);

// The number a new entity would receive now (the table's next number:
// above its highest NUMERO and its physical record count, so numbers of
// blanked records are never given again).
int nextBankNumber();

// The treasury entity a list or an editor works on: held by the window that
// opened it, so two windows on different entities never mix them.
struct TreasuryEntity {
    int number = 0;             // BANCO_ACTUAL
    std::string key;            // CLAVE_BANCO_ACTUAL
    std::string account;        // CUENTA_BANCO_ACTUAL, padded to the account digits
    double initialBalance = 0;  // SALDOINI_BANCO_ACTUAL

    // SINUMBANCOS: the movements of a real entity carry document numbers
    // when the general setting SINUMMOVBAN is on.
    bool numbered() const;
};

// The context of entity `number`: its key always; its account and initial
// balance from its record when it has one (the remittance pseudo-entity and
// a missing entity have none).
TreasuryEntity treasuryEntity(double number);

// What the entity editor saves: the typed fields and the chosen account.
struct BankForm {
    std::uint32_t record = 0;  // 0 for a new entity
    std::string NOMBRE, SUCURSAL, NUMCTA, BIC, CUENTA;
    double SALDOINI = 0;
};

// The editor's checks: the first failure's message, nothing when valid.
// Only the name and the account are required.
struct BankFormError {
    enum Field { Name, Account } field;
    std::string message;
};
std::optional<BankFormError> checkBank(const BankForm& form);

// True when a new entity may still be numbered; otherwise the user is told
// "No se pueden dar de alta más bancos".
bool canAddBank();

// Writes the form (the caller holds the company write lock): a new entity
// takes the next number. The account is stored padded to the account
// digits. When an existing entity's account changed, every bank movement is
// posted again (rebuildBankEntries). The record written.
std::uint32_t saveBank(const BankForm& form);

// REHACERASIENTOS: the transfer lines take the entities' current accounts
// and the entries of every bank movement are posted again, under a wait
// window.
void rebuildBankEntries();

// What else names entity `number` as its payment entity: due dates and
// accounts, as one text for the user ("" when nothing does). Either would
// later pay or collect at once into an entity that no longer exists, posting
// against no bank account. A transfer line naming it needs no such guard: its
// twin was a movement of the entity, and a transfer without its twin is read
// as an ordinary movement.
std::string bankUsers(double number);

// VBANCOS:BORRA on the current record of the banks table: refused when the
// entity has movements ("Este banco tiene movimientos y no se puede
// borrar") or something else names it; otherwise asked, and blanked under
// the company write lock. True when deleted; false, the user told, when
// another user holds the record.
bool BORRABANCO();

// The operations of the bank movements that the entities call: set by the
// movements when they are installed; an empty one does nothing.
struct BankEntityHooks {
    // REHACERTRASFERENCIAS: transfer lines to the entities' accounts.
    std::function<void()> REHACERTRASFERENCIAS;
    // RECSALDOTODOSBANCOS: every entity's running balances.
    std::function<void()> RECSALDOTODOSBANCOS;
};
BankEntityHooks& bankEntityHooks();

}  // namespace vyr::treasury
