#pragma once

class QWidget;

namespace vyr::ledger {

class CUENTACORRIENTE;

// PEDIRCONFIGURACION: asks `job`'s accounts (the account filter editor) and
// dates (the journal's period dialog, proposing the last period) over
// `owner`; true when both were given ("No existe ninguna cuenta con estas
// condiciones" when no account passes the conditions).
bool PEDIRCONFIGURACION(QWidget* owner, CUENTACORRIENTE& job);

// UNACUENTACORRIENTE: PEDIRCONFIGURACION, then reads and prints the
// statement. True when it was printed; false when
// the user cancelled, no account passed the conditions or the company write
// lock was refused.
bool UNACUENTACORRIENTE(QWidget* owner);

}  // namespace vyr::ledger
