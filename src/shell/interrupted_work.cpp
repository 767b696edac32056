#include "shell/interrupted_work.h"

#include "accounting/global_account_change.h"
#include "closing/closing_run.h"
#include "commerce/family_tree.h"
#include "data/save_mark.h"
#include "exchange/contaplus_entry_import.h"
#include "exchange/trasvase.h"
#include "invoicing/invoice_deletion.h"
#include "settings/account_digit_change.h"
#include "settings/rparametros.h"
#include "shell/regeneration.h"
#include "treasury/direct_entries.h"

namespace vyr::shell {

void RECUPERATRABAJOSINTERRUMPIDOS(settings::RPARAMETROS& company, const std::string& folder) {
    REGENERARTODORECUPERA(folder);
    // Before the saves' take-back: a digit change swaps whole tables, and
    // a save taken back writes its records into the files put back.
    settings::RECUPERACAMBIODIGITOS(company);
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
