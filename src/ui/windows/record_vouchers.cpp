#include "ui/windows/record_vouchers.h"

#include "core/mensaje.h"
#include "core/traduce.h"

namespace vyr::ui {

RecordVouchersMaker& recordVouchersMaker() {
    static RecordVouchersMaker maker;
    return maker;
}

RecordVouchers recordVouchers(int table, double number) {
    if (const RecordVouchersMaker& make = recordVouchersMaker()) return make(table, number);
    return {[](QWidget*) { core::NODISPONIBLE(core::TRADUCE_("Justificantes")); },
            [](double) { return true; }};
}

}  // namespace vyr::ui
