/*
 * Builds two companies in a temporary data root and points the program's globals at one of them at
 * a time. The constructor makes the tables and folders, sets the globals, creates the registry and
 * installs the posting services, then opens company 1; a test calls open() to switch, table() or
 * add() to write, and rows() to read the file from outside. The globals are process-wide, so two
 * of these objects must not live at once.
 */
#include "transfer_companies.h"

#include <gtest/gtest.h>

#include "accounting/document_posting.h"
#include "accounting/posting_services.h"
#include "common/number_signs.h"
#include "core/clred.h"
#include "core/globals.h"
#include "data/models.h"
#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"
#include "invoicing/invoice_posting.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "treasury/treasury_services.h"

namespace vyr::test {

namespace fs = std::filesystem;

// The digit count is saved in the initialiser, before the body sets it to 7, the length of account
// codes such as "4300001" that the tests use.
TransferCompanies::TransferCompanies() : previousDigits_(core::NDIGITOSCUENTA) {
    for (int company : {1, 2}) data::makeModels(folder(company));
    fs::create_directories(root.path() / "exp");
    fs::create_directories(root.path() / "bin");
    fs::create_directories(root.path() / "tmp");
    core::setFolders(root.path().string() + "/", (root.path() / "bin").string() + "/");
    dbf::setExclusiveDefault(false);
    dbf::setDeletedHidden(true);
    core::NDIGITOSCUENTA = 7;
    core::INIRED(core::NetworkSettings{}).USUARIO.LADMINISTRADOR = true;
    registry = std::make_unique<data::SERVIDORES>();
    invoicing::installInvoicePosting();
    treasury::installTreasury();
    common::MONEDAS("EUR", "PTS", 166.386);
    open(1);
}

TransferCompanies::~TransferCompanies() {
    // Tables are closed while the folders and settings still stand; the temporary root is a
    // member, so it goes after this body has run.
    registry->CERRAR();
    registry.reset();
    accounting::postingServices() = {};
    core::endNetwork();
    common::MONEDAS("", "", 0);
    auto& settings = settings::companySettings();
    settings.NUMEMPRESA = 0;
    settings.EMPRESA.clear();
    settings.ENEUROS = false;
    core::NDIGITOSCUENTA = previousDigits_;
    dbf::setDefaultFolder({});
    core::setFolders("", "");
}

fs::path TransferCompanies::folder(int company) const {
    return root.path() / (company == 1 ? "VYR001" : "VYR002");
}

void TransferCompanies::open(int company, bool euros) {
    // The tables of the company open until now are closed before the folder changes, so that
    // table() does not give one of them under the new settings.
    registry->CERRAR();
    context_.path = folder(company).string() + "/";
    dbf::setDefaultFolder(folder(company));
    auto& settings = settings::companySettings();
    settings.NUMEMPRESA = static_cast<std::uint32_t>(company);
    settings.EMPRESA = company == 1 ? "EMPRESA UNO" : "EMPRESA DOS";
    settings.ENEUROS = euros;
    settings.DECIMALES = 2;
}

data::JSERVER& TransferCompanies::table(int number) { return *registry->N(number); }

std::uint32_t TransferCompanies::add(
    int number, const std::vector<std::pair<std::string, runtime::Value>>& fields) {
    data::JSERVER& t = table(number);
    EXPECT_TRUE(t.APPEND());
    for (const auto& [name, value] : fields) t.FIELDPUT(name, value);
    EXPECT_TRUE(t.COMMIT());
    // The result is the record's position in the file, which need not equal its NUMERO field.
    return t.RECNO();
}

void TransferCompanies::flush() {
    dbf::DBSERVER::COMMITALL();
    registry->CERRAR();
}

std::vector<std::string> TransferCompanies::rows(int company, const std::string& file,
                                                 const std::string& fields) {
    // Reading goes through flush(), so it also closes the tables the test had open: a record
    // position or index order set before a call to rows() has to be set again.
    flush();
    return dbfreadFields(folder(company) / file, fields);
}

void TransferCompanies::answerImport() { ui.answerYes(); }

}  // namespace vyr::test
