/*
 * Registers the maker of the voucher callbacks that treasury editors use.
 */
#include "invoicing/windows/treasury_links.h"

#include <memory>

#include "data/table_numbers.h"
#include "invoicing/additional_information.h"
#include "invoicing/attachments.h"
#include "invoicing/windows/attachments_menu.h"
#include "treasury/windows/record_vouchers.h"

namespace vyr::invoicing {

void installTreasuryLinks() {
    treasury::recordVouchersMaker() = [](double number) {
        // Both callbacks share this object, so GRABA stores what the menu edited, and it lives as
        // long as either callback.
        auto attached =
            std::make_shared<CLJUSTIFICANTES>(CTIPOINFOADICIONAL(data::kMovBancos), number);
        return treasury::RecordVouchers{
            [attached](QWidget* owner) { JUSTIFICANTESMENU(owner, *attached); },
            [attached](double saved) { attached->GRABA(saved); }};
    };
}

}  // namespace vyr::invoicing
