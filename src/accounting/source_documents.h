#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/window_handle.h"

namespace vyr::accounting {

// A bank or cash entity as the journal windows offer it (ALISTABANCOS):
// its record in company table 1, number, name and account (the value the
// bank-movement editor takes with the bank).
struct BankEntry {
    std::uint32_t record = 0;
    double number = 0;
    std::string name;
    std::string account;
};

// The banks with a number above 0 in the banks table's second order (by
// name), preceded by the compensation pseudo-bank -1 when
// `withCompensation` and the table holds it. The table's order and position
// are restored.
std::vector<BankEntry> ALISTABANCOS(bool withCompensation = false);

// The editors and the deletions of the documents behind journal entries:
// issued invoices, received invoices, extra movements, bank movements and
// remittances. Each subsystem installs its operations as it is built; an
// operation left empty tells the user that the document kind is not
// available in this build, and a deletion then answers false (nothing
// deleted).
//
// Editors take the record number of the document in its table (0 for a new
// document). Deletions work on the current record of the document's table
// and remove the document with its journal entry; they take the company
// write lock themselves except the bank-movement deletion, whose caller
// holds it.
struct SourceDocumentServices {
    std::function<void(platform::WindowHandle owner, std::uint32_t record)> EMI1EDITA;
    std::function<void(platform::WindowHandle owner, std::uint32_t record)> REC1EDITA;
    std::function<void(platform::WindowHandle owner, std::uint32_t record)> EXT1EDITA;
    // The multiple-entry dialog of extra movements (MULTIPLEEXTRA:LEE).
    std::function<void(platform::WindowHandle owner)> MULTIPLEEXTRA;
    std::function<void(platform::WindowHandle owner, std::uint32_t record, const BankEntry& bank)>
        MB1EDITA;
    std::function<void(platform::WindowHandle owner, std::uint32_t record)> REM1EDITA;
    // BORRAER: the current invoice of kind "E" or "R".
    std::function<bool(platform::WindowHandle owner, char kind, bool interactive,
                       bool investmentGoods)>
        BORRAER;
    // BORRA1EXTRA: the current extra movement, asking first when `ask`.
    std::function<bool(platform::WindowHandle owner, bool ask)> BORRA1EXTRA;
    // BORRA1REGISTROMB: the current bank movement with its payment lines.
    std::function<bool(platform::WindowHandle owner)> BORRA1REGISTROMB;
    std::function<void(double bank)> RECALCULASALDOBANCO;
};

SourceDocumentServices& sourceDocumentServices();

// The calls through the installed operations, or the "not available"
// answer.
void EMI1EDITA(platform::WindowHandle owner, std::uint32_t record);
void REC1EDITA(platform::WindowHandle owner, std::uint32_t record);
void EXT1EDITA(platform::WindowHandle owner, std::uint32_t record);
void MULTIPLEEXTRA(platform::WindowHandle owner);
void MB1EDITA(platform::WindowHandle owner, std::uint32_t record, const BankEntry& bank);
void REM1EDITA(platform::WindowHandle owner, std::uint32_t record);
bool BORRAER(platform::WindowHandle owner, char kind, bool interactive, bool investmentGoods);
bool BORRA1EXTRA(platform::WindowHandle owner, bool ask);
bool BORRA1REGISTROMB(platform::WindowHandle owner);
void RECALCULASALDOBANCO(double bank);

}  // namespace vyr::accounting
