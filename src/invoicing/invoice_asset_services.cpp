/*
 * Holds the single shared set of hooks of the asset book, and ties existing assets to a received
 * invoice by writing its number into their records.
 */
#include "invoicing/invoice_asset_services.h"

#include "core/table_writes.h"
#include "data/company_tables.h"
#include "data/flbi.h"
#include "data/record_lock.h"
#include "data/table_numbers.h"

namespace vyr::invoicing {

InvoiceAssetServices& invoiceAssetServices() {
    static InvoiceAssetServices services;
    return services;
}

bool linkAssets(const std::vector<std::uint32_t>& records, double invoice) {
    if (records.empty()) return true;
    auto& goods = data::companyTable<data::FLBI>(data::kBienesInversion);
    // A read-only table takes no field: the assets would stay unlinked.
    if (!core::writableOrTell(goods)) return false;
    for (std::uint32_t record : records) {
        goods.GOTO(record);
        // A record the table cannot stand on is passed over, and the result can still be true.
        if (goods.RECNO() != record) continue;
        if (!data::lockCurrentOrTell(goods)) return false;
        goods.RECIBIDA(invoice);
    }
    return true;
}

}  // namespace vyr::invoicing
