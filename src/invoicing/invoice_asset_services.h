#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/window_handle.h"
#include "runtime/date.h"

namespace vyr::invoicing {

// What a received invoice hands the investment-goods book for a new asset:
// the supplier's date, the cost (the total less its VAT), the VAT and the
// invoice's expense account.
struct InvoicePurchase {
    runtime::Date date;
    double cost = 0;
    double vat = 0;
    std::string account;
};

// The investment-goods book, installed by it: `newAsset` opens its editor
// on a new asset with the invoice's purchase data and answers the record
// saved (0 when none was). Empty until the book is in the build.
struct InvoiceAssetServices {
    std::function<std::uint32_t(platform::WindowHandle owner, const InvoicePurchase& purchase)>
        newAsset;
};
InvoiceAssetServices& invoiceAssetServices();

// Links the assets at `records` of table 26 to received invoice `invoice`.
// False, the user told, when the table is read-only or another user holds
// an asset: the invoice's save then fails and is taken back.
[[nodiscard]] bool linkAssets(const std::vector<std::uint32_t>& records, double invoice);

}  // namespace vyr::invoicing
