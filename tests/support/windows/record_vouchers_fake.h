#pragma once

#include <utility>
#include <vector>

#include "ui/windows/record_vouchers.h"

class QWidget;

namespace vyr::test {

// The attached vouchers as the invoicing subsystem would keep them,
// installed while it lives: it records the table and number each set was
// made for, the windows that opened the menu and the numbers saved under.
class FakeRecordVouchers {
public:
    FakeRecordVouchers() {
        ui::recordVouchersMaker() = [this](int table, double number) {
            made.push_back(number);
            tables.push_back(table);
            return ui::RecordVouchers{[this](QWidget* owner) { menus.push_back(owner); },
                                      [this](double saved) {
                                          saves.push_back(saved);
                                          return true;
                                      }};
        };
    }
    ~FakeRecordVouchers() { ui::recordVouchersMaker() = nullptr; }
    FakeRecordVouchers(const FakeRecordVouchers&) = delete;
    FakeRecordVouchers& operator=(const FakeRecordVouchers&) = delete;

    std::vector<double> made;
    std::vector<int> tables;
    std::vector<QWidget*> menus;
    std::vector<double> saves;
};

}  // namespace vyr::test
