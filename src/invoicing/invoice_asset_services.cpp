#include "invoicing/invoice_asset_services.h"

#include "data/company_tables.h"
#include "data/flbi.h"
#include "data/table_numbers.h"

namespace vyr::invoicing {

InvoiceAssetServices& invoiceAssetServices() {
    static InvoiceAssetServices services;
    return services;
}

void linkAssets(const std::vector<std::uint32_t>& records, double invoice) {
    if (records.empty()) return;
    auto& goods = data::companyTable<data::FLBI>(data::kBienesInversion);
    for (std::uint32_t record : records) {
        goods.GOTO(record);
        if (goods.RECNO() == record) goods.RECIBIDA(invoice);
    }
}

}  // namespace vyr::invoicing
