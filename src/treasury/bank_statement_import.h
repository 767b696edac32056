#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "treasury/banks.h"

namespace vyr::data {
class FMOVBANCOS;
}

namespace vyr::treasury {

// Bank statements brought into an entity as new movements: the output of a
// statement converter, one entry a line with "·"-separated fields (date in
// the program's form, signed amount with a decimal point, two fields not
// used, the description). Every line is checked before anything is written;
// every entry becomes a movement, even one equal to a movement already there
// (a statement imported twice is there twice). Imported movements carry the
// review mark "X" until saved in the movement editor.

struct StatementEntry {
    int line = 0;  // its line in the file, from 1
    runtime::Date date;
    double amount = 0;
    std::string text;
};

// The entries of a converter's output, or the refusals of its bad lines
// ("Línea n: ..."), every one of them. Lines with fewer than five fields
// (headings, blank lines) are skipped.
struct StatementRead {
    std::vector<StatementEntry> entries;
    std::vector<std::string> errors;
};
StatementRead readStatement(const std::string& text);

// What an import wrote: the movements added.
struct StatementImport {
    int written = 0;
};

// Writes every entry as a movement of `entity`, each with
// the next movement number, CLAVE "ZZZ" and the mark "X", and recomputes
// the entity's balances, all under the company's bulk-write admission.
// Nothing when the admission or the lock is refused (the user was told). A
// write refused part way (told) stops the import there; the movements
// written before it still get their balances. The movement table keeps its
// order and filter and is left on the last movement imported (where it was
// when none was).
std::optional<StatementImport> importStatement(const TreasuryEntity& entity,
                                               const std::vector<StatementEntry>& entries);

// The entity's bank record when it has its account number, which an import
// needs; otherwise the user is told so and nothing is answered.
std::optional<BankRecord> statementBank(const TreasuryEntity& entity);
// A converter's whole output checked (bad lines listed, nothing written),
// confirmed by the user and imported. True when it reached the writing stage,
// also when the writing was then refused.
bool importStatementText(const TreasuryEntity& entity, const std::string& text);
// The same over a file already converted, for an entity with its bank
// account number.
bool importStatementFile(const TreasuryEntity& entity, const std::string& file);

// The date an import offers to start from: the day after the last listed
// movement, empty without movements. The table is left on that movement,
// where the import's new movements follow.
runtime::Date statementStartDate(data::FMOVBANCOS& listed);

}  // namespace vyr::treasury
