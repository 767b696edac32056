#include "invoicing/windows/voucher_links.h"

#include <memory>

#include "data/save_mark.h"
#include "invoicing/additional_information.h"
#include "invoicing/attachments.h"
#include "invoicing/windows/attachments_menu.h"
#include "ui/windows/record_vouchers.h"

namespace vyr::invoicing {

void installVoucherLinks() {
    ui::recordVouchersMaker() = [](int table, double number) {
        auto attached = std::make_shared<CLJUSTIFICANTES>(CTIPOINFOADICIONAL(table), number);
        return ui::RecordVouchers{
            [attached](QWidget* owner) { JUSTIFICANTESMENU(owner, *attached); },
            [attached](double saved) {
                if (!attached->writeList(saved)) return false;
                // The files taken off the list go once the record's save is
                // kept: taken back, the list still names them.
                data::whenSaveKept([attached] { attached->saveKept(); });
                return true;
            }};
    };
}

}  // namespace vyr::invoicing
