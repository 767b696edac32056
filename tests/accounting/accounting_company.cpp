/*
 * Builds a throwaway company on disk and fills its chart, party, journal and text tables for the
 * accounting tests. The constructor makes the tables from the models, then points the driver and
 * the company context at the same folder. The accessors look their table up in the registry at
 * each call, and the add methods append a record, fill it and answer its number. entryByAccount
 * reads the journal back as totals per account.
 */
#include "accounting_company.h"

#include <gtest/gtest.h>

#include "core/globals.h"
#include "data/models.h"
#include "data/table_numbers.h"
#include "dbf/driver_settings.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::test {

namespace {

// The models are written before the registry opens anything, so no table
// is reported missing.
std::filesystem::path companyWithModels(const TempDir& root) {
    const std::filesystem::path folder = root.path() / "VYR001";
    data::makeModels(folder);
    return folder;
}

}  // namespace

AccountingCompany::AccountingCompany(int digits) {
    const std::filesystem::path company = companyWithModels(root);
    context_.path = company.string() + "/";
    dbf::setDefaultFolder(company);
    dbf::setExclusiveDefault(false);
    // entryByAccount has no check of its own for deleted rows; it relies on this setting to keep
    // them out of its walk.
    dbf::setDeletedHidden(true);
    core::NDIGITOSCUENTA = static_cast<std::int16_t>(digits);
    auto& settings = settings::companySettings();
    settings.PLEMICON = "Emi. {PLANTILLA} {?COMERCIAL}";
    settings.PLRECCON = "Rec. {PLANTILLA} {?COMERCIAL}";
}

AccountingCompany::~AccountingCompany() {
    // The tables are closed while their folder still exists: root is declared before registry, so
    // it is destroyed after it. The emptied default folder is only a step on the way, since state_
    // is destroyed last.
    registry.CERRAR();
    dbf::setDefaultFolder({});
}

data::FCUENTAS& AccountingCompany::accounts() {
    return *registry.N<data::FCUENTAS>(data::kCuentas);
}
data::FDIARIO& AccountingCompany::journal() { return *registry.N<data::FDIARIO>(data::kDiario); }
data::FDIARIOTXT& AccountingCompany::texts() {
    return *registry.N<data::FDIARIOTXT>(data::kDiarioTxt);
}

std::uint32_t AccountingCompany::addAccount(const std::string& code, const std::string& title) {
    data::FCUENTAS& table = accounts();
    // EXPECT_TRUE notes a failed append and goes on; ASSERT_TRUE cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(table.APPEND());
    table.FIELDPUT("CUENTA", runtime::Value(code));
    table.TEXTO(title);
    return table.RECNO();
}

std::uint32_t AccountingCompany::addParty(int table, double number, const std::string& name,
                                          const std::string& nif, const std::string& account) {
    data::JSERVER& t = *registry.N(table);
    EXPECT_TRUE(t.APPEND());
    t.FIELDPUT("NUMERO", runtime::Value(number));
    t.FIELDPUT("NOMBRE", runtime::Value(name));
    t.FIELDPUT("NIF", runtime::Value(nif));
    t.FIELDPUT("CUENTA", runtime::Value(account));
    return t.RECNO();
}

std::uint32_t AccountingCompany::addRow(char kind, double number, const std::string& account,
                                        double amount, runtime::Date date, double entry,
                                        const std::string& multi, char type) {
    data::FDIARIO& table = journal();
    // The add methods do not commit, so a test that closes the table afterwards commits first.
    EXPECT_TRUE(table.APPEND());
    table.TIPO(std::string(1, kind));
    table.NUMERO(number);
    table.CUENTA(account);
    table.IMPORTE(amount);
    table.FECHA(date);
    table.ASIENTO(entry);
    table.MULTI(multi);
    table.TPASIENTO(std::string(1, type));
    return table.RECNO();
}

std::uint32_t AccountingCompany::addText(char kind, double number, const std::string& multi,
                                         const std::string& account, const std::string& text,
                                         const std::string& reference, const std::string& notes,
                                         const std::string& negative) {
    data::FDIARIOTXT& table = texts();
    EXPECT_TRUE(table.APPEND());
    table.TIPO(std::string(1, kind));
    table.NUMERO(number);
    table.MULTI(multi);
    table.CUENTA(account);
    table.TEXTO(text);
    table.DOCU(reference);
    table.NOTAS(notes);
    table.NEGATIVO(negative);
    return table.RECNO();
}

std::map<std::string, double> AccountingCompany::entryByAccount(const std::string& kind,
                                                                double number) {
    std::map<std::string, double> rows;
    data::FDIARIO& table = journal();
    // A filter left by the test would hide rows and falsify the totals. It is not set again
    // afterwards, and the walk ends past the last record.
    table.CLEARFILTER();
    // Type and account are compared without trailing blanks, so kind must be given without them
    // too. Rows on one account add up: 100 and -40 give 60, while 100 and -100 leave the account
    // in the map with 0.
    for (table.GOTOP(); !table.EOF_(); table.SKIP(1))
        if (runtime::rtrim(table.TIPO()) == kind && table.NUMERO() == number &&
            !runtime::rtrim(table.CUENTA()).empty())
            rows[std::string(runtime::rtrim(table.CUENTA()))] += table.IMPORTE();
    return rows;
}

}  // namespace vyr::test
