#pragma once

#include <string>
#include <vector>

#include "treasury/banks.h"

namespace vyr::treasury {

// What a movement editor knows of the transfer it edits. Mode 0: none; 1:
// an existing transfer was read; 2: a new one is created at the next save.
// `cancelTwin` names an old twin to delete at the next save.
struct TransferState {
    int mode = 0;
    BankRecord other;
    double twinNumber = 0;
    std::string text;
    std::string notes;
    std::vector<int> references;
    double cancelTwin = 0;

    bool inProgress() const { return mode != 0; }
    // Back to no transfer, keeping a cancellation asked for.
    void clear();
};

// LEETRASVASEANTIGUO: the transfer of a movement whose first payment line
// names twin `twinNumber` of entity `otherEntity`: mode 1 with the twin's
// concept, notes and references; mode 0 when the twin no longer exists.
TransferState readTransfer(double otherEntity, double twinNumber);

// REHACERTRASFERENCIAS: every transfer line, and its twin's line, takes
// the ledger account of the entity the origin line names (movement-number
// order decides which line is the origin). True when a line was written.
// The caller holds the company write lock.
bool REHACERTRASFERENCIAS();

}  // namespace vyr::treasury
