#pragma once

#include <functional>

class QWidget;

namespace vyr::treasury {

// The attached vouchers of one record of table 9 (a bank movement or a
// remittance): the "Justificantes" menu at the cursor with its choice run,
// and the write of the list under the record's number (the caller holds the
// company write lock).
struct RecordVouchers {
    std::function<void(QWidget* owner)> menu;
    std::function<void(double number)> save;
};

// The vouchers are kept by the invoicing subsystem, above this one, which
// installs the maker at start-up: the vouchers of the record numbered
// `number` (0 for a new one).
using RecordVouchersMaker = std::function<RecordVouchers(double number)>;
RecordVouchersMaker& recordVouchersMaker();

// Through the installed maker; without one the menu says the vouchers are
// not available and the save writes nothing.
RecordVouchers recordVouchers(double number);

}  // namespace vyr::treasury
