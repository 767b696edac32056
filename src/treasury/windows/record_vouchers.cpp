/*
 * Holds the replaceable maker of record vouchers and calls it, or answers stand-by functions while
 * none is installed.
 */
#include "treasury/windows/record_vouchers.h"

#include "core/mensaje.h"
#include "core/traduce.h"

namespace vyr::treasury {

RecordVouchersMaker& recordVouchersMaker() {
    static RecordVouchersMaker maker;
    return maker;
}

RecordVouchers recordVouchers(double number) {
    // An empty std::function tests false; the fallback then fills both members, so callers can
    // call them untested.
    if (const RecordVouchersMaker& make = recordVouchersMaker()) return make(number);
    return {[](QWidget*) { core::NODISPONIBLE(core::TRADUCE_("Justificantes")); }, [](double) {}};
}

}  // namespace vyr::treasury
