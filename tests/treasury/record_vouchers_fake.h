#pragma once

#include <vector>

#include "treasury/windows/record_vouchers.h"

class QWidget;

namespace vyr::test {

// The attached vouchers of table 9 as the invoicing subsystem would keep
// them, installed while it lives: it records the number each set was made
// for, the windows that opened the menu and the numbers saved under.
class FakeRecordVouchers {
public:
    FakeRecordVouchers() {
        treasury::recordVouchersMaker() = [this](double number) {
            made.push_back(number);
            return treasury::RecordVouchers{[this](QWidget* owner) { menus.push_back(owner); },
                                            [this](double saved) { saves.push_back(saved); }};
        };
    }
    ~FakeRecordVouchers() { treasury::recordVouchersMaker() = nullptr; }
    FakeRecordVouchers(const FakeRecordVouchers&) = delete;
    FakeRecordVouchers& operator=(const FakeRecordVouchers&) = delete;

    std::vector<double> made;
    std::vector<QWidget*> menus;
    std::vector<double> saves;
};

}  // namespace vyr::test
