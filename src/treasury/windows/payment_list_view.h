#pragma once

#include "treasury/payment_lines.h"

class QTreeWidget;

namespace vyr::treasury {

// The list of a movement's payment lines, as the movement and remittance
// editors draw it: the columns "Tipo", "Cobro", "Pago", "Número",
// "Descripción" and "Fecha", 6, 10, 10, 12, 25 and 8 characters of the list's
// font wide, "Tipo" and "Número" centred, the amounts to the right, each
// header aligned like its cells. The list's font must be set before.
void setUpPaymentList(QTreeWidget& list);

// Appends one row of payment lines to a list set up above, its cells aligned
// like their headers.
void addPaymentRow(QTreeWidget& list, const PaymentLineRow& row);

}  // namespace vyr::treasury
