#include "shell/interrupted_work.h"

#include "accounting/global_account_change.h"
#include "closing/closing_run.h"
#include "commerce/family_tree.h"
#include "data/save_mark.h"
#include "exchange/contaplus_entry_import.h"
#include "exchange/trasvase.h"
#include "invoicing/invoice_deletion.h"
#include "settings/rparametros.h"
#include "shell/regeneration.h"
#include "treasury/direct_entries.h"

namespace vyr::shell {

void RECUPERATRABAJOSINTERRUMPIDOS(settings::RPARAMETROS& company, const std::string& folder) {
    REGENERARTODORECUPERA(folder);
    accounting::RECUPERACAMBIOCUENTAS(company);
    exchange::RECUPERAIMPORTACIONCONTAPLUS();
    exchange::RECUPERATRASVASE();
    invoicing::RECUPERABORRADOFACTURAS();
    treasury::recoverDirectEntries();
    data::RECUPERAGRABACIONES();
    commerce::recoverFamilySave();
    closing::RECUPERACIERRE();
}

}  // namespace vyr::shell
