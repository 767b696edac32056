#pragma once

#include <functional>

class QWidget;

namespace vyr::ui {

// The attached vouchers ("Justificantes") of one record of a document or
// party table: the menu at the cursor with its choice run, and the write of
// the list under the record's number (the caller holds the company write
// lock).
struct RecordVouchers {
    std::function<void(QWidget* owner)> menu;
    // Writes the list under `number`; false, the user told, when it could
    // not be written (its files then stay). The files taken off the list
    // go once the save that writes it is kept (data::whenSaveKept).
    std::function<bool(double number)> save;
};

// The vouchers are kept by the invoicing subsystem, above the editors that
// offer them, which installs the maker at start-up: the vouchers of the
// record of table `table` (a registry number) numbered `number` (0 for a
// new one).
using RecordVouchersMaker = std::function<RecordVouchers(int table, double number)>;
RecordVouchersMaker& recordVouchersMaker();

// Through the installed maker; without one the menu says the vouchers are
// not available and the save writes nothing.
RecordVouchers recordVouchers(int table, double number);

}  // namespace vyr::ui
