#pragma once

class QWidget;

namespace vyr::ledger {

// UNACUENTACORRIENTE: asks for the accounts (the account filter editor) and
// the date range (the journal's period dialog, proposing the last period),
// then reads and prints the statement. True when it was printed; false when
// the user cancelled, no account passed the conditions or the company write
// lock was refused.
bool UNACUENTACORRIENTE(QWidget* owner);

}  // namespace vyr::ledger
