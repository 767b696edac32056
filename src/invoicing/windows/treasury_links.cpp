#include "invoicing/windows/treasury_links.h"

#include <memory>

#include "accounting/company_tables.h"
#include "accounting/windows/vreferencias.h"
#include "core/globals.h"
#include "data/ffacturas.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "invoicing/additional_information.h"
#include "invoicing/attachments.h"
#include "invoicing/windows/attachments_menu.h"
#include "invoicing/windows/issued_invoice_list.h"
#include "invoicing/windows/received_invoice_list.h"
#include "treasury/windows/record_vouchers.h"

namespace vyr::invoicing {

namespace {

// The invoice list of table `table` as a chooser: the chosen invoice's
// NUMERO (it follows the record number), the shared table given back as the
// list found it.
template <class Table, class OpenList>
std::optional<double> chooseInvoice(int table, OpenList open) {
    data::MARCAPOSICION position(&accounting::companyTable<Table>(table));
    core::GR_LIMPIA();
    open();
    position.RECUPERA();
    return accounting::chosenRecordNumber(1);
}

}  // namespace

void installTreasuryLinks() {
    treasury::recordVouchersMaker() = [](double number) {
        auto attached =
            std::make_shared<CLJUSTIFICANTES>(CTIPOINFOADICIONAL(data::kMovBancos), number);
        return treasury::RecordVouchers{
            [attached](QWidget* owner) { JUSTIFICANTESMENU(owner, *attached); },
            [attached](double saved) { attached->GRABA(saved); }};
    };
    accounting::installCarrierChooser('E', [](QWidget* owner) {
        return chooseInvoice<data::FEMITIDAS>(
            data::kEmitidas, [owner] { EDICIONEMITIDAS(owner, false, false, nullptr, 0); });
    });
    accounting::installCarrierChooser('R', [](QWidget* owner) {
        return chooseInvoice<data::FRECIBIDAS>(
            data::kRecibidas, [owner] { EDICIONRECIBIDAS(owner, false, false, nullptr, 0); });
    });
}

}  // namespace vyr::invoicing
