/*
 * Checks the extra columns that lists can offer about the customer, supplier or invoice behind a
 * row. The coordinator ZI_ appends the columns of its enabled providers when it is built; for each
 * row, SICLAVE takes a key with the document's kind and number, tells whether a provider claims it
 * and keeps the value for VALOR. The providers are also tested alone: they are first placed on an
 * account or invoice and then asked through IMPFUNCION. Prefixes tie keys to providers: ZC_
 * customer, ZE_ issued invoice, ZP_ supplier, ZR_ received invoice.
 */
#include "invoicing/windows/related_entity_columns.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/globals.h"
#include "data/fexapuntes.h"
#include "data/ffacturas.h"
#include "data/foperaciones.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "journal_fixture.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::invoicing {
namespace {

using printing::CLCOLREPORT;
using runtime::Symbol;
using runtime::Value;
using test::ymd;

std::vector<std::string> keys(const std::vector<CLCOLREPORT>& columns) {
    std::vector<std::string> out;
    for (const CLCOLREPORT& c : columns) out.push_back(c.SCLAVE.name());
    return out;
}

// Gives null for a missing key, so tests can check that a column is absent. The pointer leads into
// the vector and is valid only until columns are added to it.
const CLCOLREPORT* find(const std::vector<CLCOLREPORT>& columns, const char* key) {
    for (const CLCOLREPORT& c : columns)
        if (c.SCLAVE.name() == key) return &c;
    return nullptr;
}

// Texts come as stored, blank-padded; the report trims them.
std::string text(const Value& v) {
    // A value that is not a string shows as its type letter, so no value at all reads "<U>" and
    // cannot be taken for a blank text.
    return v.isString() ? std::string(runtime::rtrim(v.asString()))
                        : "<" + std::string(1, v.typeLetter()) + ">";
}

// A company with customer 1 (and supplier 1, a different party), an issued
// invoice of each kind of customer, a received invoice and an extra line
// on the customer's account.
class RelatedEntityColumns : public ::testing::Test {
protected:
    RelatedEntityColumns() {
        settings::companySettings().DECIMALES = 2;
        f.addAccount("4300001", "CLIENTE UNO");
        f.addAccount("4000001", "PROVEEDOR UNO");
        f.addAccount("7000000", "VENTAS DE MERCADERIAS  ");
        auto& operations = *f.registry.N<data::FOPERACIONES>(data::kTiposOperacion);
        // EXPECT_TRUE is used because ASSERT_TRUE contains a return statement, which a constructor
        // does not accept.
        EXPECT_TRUE(operations.APPEND());
        operations.TIPO("E");
        operations.NUMERO(2);
        operations.TEXTO("SERVICIOS");
        operations.CUENTA("7050000");
        f.addParty(data::kClientes, 1, "CLIENTE UNO", "", "4300001");
        auto& customers = *f.registry.N<data::FCLIENTES>(data::kClientes);
        // The first letter of each line tells what it holds, and case counts: the T lines are
        // telephones, P is the contact person, and the lower-case t line must not turn up among
        // the telephones.
        customers.CONTACTOS("T911111111\r\nt922222222\r\nPANA\r\nT933333333\r\ncmovil 600\r\n");
        customers.BANCO_DIG("21000418450200051332");
        // This account ends in zeros so that the short form 431 can be padded to it.
        f.addParty(data::kClientes, 2, "CLIENTE DOS", "", "4310000");
        f.addParty(data::kProveedores, 1, "PROVEEDOR UNO", "", "4000001");
        auto& issued = *f.registry.N<data::FEMITIDAS>(data::kEmitidas);
        addIssued(issued, 10, 1, 0);   // customer 1, no operation type
        addIssued(issued, 11, -1, 2);  // self-invoice of supplier 1
        addIssued(issued, 12, 0, 2);   // occasional customer
        auto& received = *f.registry.N<data::FRECIBIDAS>(data::kRecibidas);
        EXPECT_TRUE(received.APPEND());
        received.NUMERO(20);
        received.FECHA(ymd(2025, 2, 3));
        received.PROVEEDOR(1);
        received.PRFACTURA("F-77");
        received.TOTAL(1200);
        // Ten more than the total, which is the 10.0 expected of ZR_DIFTOTALDECL.
        received.TOTALDECL(1210);
        auto& lines = *f.registry.N<data::FEXAPUNTES>(data::kExapun);
        EXPECT_TRUE(lines.APPEND());
        lines.NUMERO(30);
        lines.CUENTA("4300001");
        EXPECT_TRUE(lines.APPEND());
        lines.NUMERO(31);
        lines.CUENTA("5720000");
    }
    // Both settings are global and outlive the test. Tests that change the digit count or the
    // extra contact title rely on this to put them back, also when an assertion ends them early.
    ~RelatedEntityColumns() override {
        settings::programSettings().ESCRIBIRCOMANDO("EXTRA_CLI_12", "");
        core::NDIGITOSCUENTA = 7;
    }

    // The number is also the day in January 2025, so it must lie between 1 and 31; invoice 10 is
    // dated 10 January. Every issued invoice gets customer 1's account whatever its customer, so a
    // blank name for 11 and 12 shows that the account alone does not decide the customer.
    static void addIssued(data::FEMITIDAS& t, double number, double customer, double type) {
        EXPECT_TRUE(t.APPEND());
        t.NUMERO(number);
        t.FECHA(ymd(2025, 1, int(number)));
        t.CLIENTE(customer);
        t.CLCUENTA("4300001");
        t.TOCUENTA("7000000");
        t.TIPOOP(type);
        t.TOTAL(121);
        t.TOTALDECL(121);
    }

    test::JournalFixture f;
};

TEST_F(RelatedEntityColumns, TheCoordinatorAppendsTheEnabledSetsInOrderAfterTheListsOwn) {
    std::vector<CLCOLREPORT> columns{
        printing::reportColumn("OWN", "Own", "Own", "C", true, 5, 5, 2)};
    ZI_ all(columns);
    std::vector<std::string> prefixes;
    for (const std::string& key : keys(columns)) {
        const std::string prefix = key.substr(0, 3);
        // Records a prefix only when it differs from the one before. A set split in two by another
        // would therefore show its prefix twice and fail the comparison.
        if (prefixes.empty() || prefixes.back() != prefix) prefixes.push_back(prefix);
    }
    EXPECT_EQ(prefixes, (std::vector<std::string>{"OWN", "ZC_", "ZE_", "ZP_", "ZR_"}));

    std::vector<CLCOLREPORT> some;
    // The four flags follow the order of the sets: customer, issued, supplier, received. With the
    // last two off, their keys are not claimed even for a received invoice that exists.
    ZI_ two(some, true, true, false, false);
    EXPECT_FALSE(find(some, "ZP_NOMBRE"));
    EXPECT_FALSE(two.SICLAVE(Symbol("ZP_NOMBRE"), "R", 20));
    EXPECT_FALSE(two.SICLAVE(Symbol("ZR_FECHA"), "R", 20));
    EXPECT_TRUE(two.SICLAVE(Symbol("ZE_FECHA"), "E", 10));
}

// Lists below the invoices reach the coordinator through the journal's
// services once it is installed, and offer no such columns before.
TEST_F(RelatedEntityColumns, ListsBelowTheInvoicesReachTheCoordinator) {
    std::vector<CLCOLREPORT> columns;
    // With no maker installed the call returns null and leaves the columns as they were, so a list
    // has to be ready for a null coordinator.
    accounting::relatedEntityColumnsMaker() = nullptr;
    EXPECT_FALSE(accounting::ZI_(columns));
    EXPECT_TRUE(columns.empty());
    installRelatedEntityColumns();
    const std::unique_ptr<accounting::RelatedEntityColumns> zi =
        accounting::ZI_(columns, true, false, false, false);
    // The maker is needed only while the coordinator is built; the one already made keeps
    // answering below. It is cleared before the assertion so that a failure does not leave it
    // installed for other tests.
    accounting::relatedEntityColumnsMaker() = nullptr;
    ASSERT_TRUE(zi);
    EXPECT_EQ(columns.front().SCLAVE.name(), "ZC_NOMBRE");
    EXPECT_FALSE(find(columns, "ZE_FECHA"));
    ASSERT_TRUE(zi->SICLAVE(Symbol("ZC_NOMBRE"), "E", 10));
    EXPECT_EQ(text(zi->VALOR()), "CLIENTE UNO");
}

TEST_F(RelatedEntityColumns, ProvidersColumnsAreComputedTitledAndNotPrintedByDefault) {
    std::vector<CLCOLREPORT> columns;
    ZI_ all(columns);
    const CLCOLREPORT* name = find(columns, "ZC_NOMBRE");
    ASSERT_TRUE(name);
    // The description names the party in brackets, while the heading printed above the column is
    // the bare name.
    EXPECT_EQ(name->CDESCRIPCION, "[CLIENTE] NOMBRE");
    EXPECT_EQ(name->CCABECERA, "Nombre");
    EXPECT_FALSE(name->SICAMPO);
    EXPECT_FALSE(name->SIPORDEFECTO);
    EXPECT_TRUE(std::all_of(columns.begin(), columns.end(),
                            [](const CLCOLREPORT& c) { return !c.SICAMPO && !c.SIPORDEFECTO; }));
    EXPECT_TRUE(find(columns, "ZC_BANCO_DIG"));
    EXPECT_FALSE(find(columns, "ZP_BANCO_DIG")) << "suppliers have no bank columns";
    EXPECT_TRUE(find(columns, "ZE_MARCA"));
    EXPECT_EQ(find(columns, "ZP_FPAGO")->CDESCRIPCION, "[PROVEEDOR] FORMA PAGO");
    EXPECT_EQ(find(columns, "ZC_TIPOIVA")->CCABECERA, "Tipo de IVA");
    const CLCOLREPORT* total = find(columns, "ZR_TOTAL");
    EXPECT_EQ(total->NDECIMALES, -1);
    EXPECT_TRUE(total->SISUMAR);
    EXPECT_FALSE(find(columns, "ZE_ACT_3")) << "no activity columns without analytic accounting";
}

TEST_F(RelatedEntityColumns, AccountColumnsWidenWithTheAccountDigits) {
    struct Case {
        int digits;
        int exportWidth;
        double printedWidth;
    };
    for (const Case& c : {Case{5, 7, 12.3}, Case{7, 7, 12.3}, Case{8, 8, 14.1}, Case{9, 9, 15.8}}) {
        // Must be set before FR_, which fixes the widths as it builds the columns. Seven digits is
        // the least width: 5 gives the same 7 and 12.3 as 7 does, while 8 and 9 widen both
        // figures.
        core::NDIGITOSCUENTA = std::int16_t(c.digits);
        std::vector<CLCOLREPORT> columns;
        ZI_CLIENTE().FR_(columns);
        const CLCOLREPORT* account = find(columns, "ZC_CUENTA");
        EXPECT_EQ(account->NANCHODBF, c.exportWidth) << c.digits;
        EXPECT_DOUBLE_EQ(account->DANCHO, c.printedWidth) << c.digits;
        EXPECT_EQ(account->NALINEACION, 3);
    }
}

TEST_F(RelatedEntityColumns, PrintVariablesPairTheDescriptionsWithThePrefixedKeys) {
    runtime::Array variables;
    ZI_CLIENTE().FM_VARS(variables);
    ASSERT_FALSE(variables.empty());
    // Each entry is an array of its own, with the description first and the key second.
    const runtime::Array& first = *variables[0].asArray();
    EXPECT_EQ(first[0].asString(), "[CLIENTE] NOMBRE");
    EXPECT_EQ(first[1].asString(), "ZC_NOMBRE");
}

// What the coordinator gives for a key by the kind of the row's document.
TEST_F(RelatedEntityColumns, KindsDecideWhichProvidersAnswer) {
    std::vector<CLCOLREPORT> columns;
    ZI_ zi(columns);
    struct Case {
        const char* key;
        const char* kind;
        double number;
        const char* value;  // "<U>" nothing
    };
    // Kind E stands for issued invoices, R for received ones and X for extra lines, where the
    // customer is found through the line's account. A key can be claimed and still have no value:
    // number 20 exists as a received invoice, but asked for as E it gives nothing.
    const Case cases[] = {
        {"ZC_NOMBRE", "E", 10, "CLIENTE UNO"},
        {"ZC_NOMBRE", "R", 20, "<U>"},
        {"ZC_NOMBRE", "B", 10, "<U>"},
        {"ZC_NOMBRE", "X", 30, "CLIENTE UNO"},
        {"ZC_NOMBRE", "X", 31, "<U>"},  // an account of no customer
        {"ZC_NOMBRE", "X", 99, "<U>"},  // no such line
        {"ZE_FECHA", "X", 10, "<U>"},
        {"ZP_NOMBRE", "R", 20, "PROVEEDOR UNO"},
        {"ZP_NOMBRE", "E", 10, "<U>"},
        {"ZR_PRFACTURA", "R", 20, "F-77"},
        {"ZR_PRFACTURA", "E", 20, "<U>"},
        {"ZE_NOMBRE", "E", 10, ""},  // claimed, but not one of its fields
    };
    // One coordinator serves all the cases, so a value kept from an earlier row would show up in
    // the next.
    for (const Case& c : cases) {
        EXPECT_TRUE(zi.SICLAVE(Symbol(c.key), c.kind, c.number)) << c.key << " " << c.kind;
        EXPECT_EQ(text(zi.VALOR()), c.value) << c.key << " " << c.kind << " " << c.number;
    }
    ASSERT_TRUE(zi.SICLAVE(Symbol("ZR_DIFTOTALDECL"), "R", 20));
    EXPECT_DOUBLE_EQ(zi.VALOR().asNumber(), 10.0);
    // A refused key does not clear what is kept, so VALOR means something for the current key only
    // after SICLAVE has returned true.
    EXPECT_FALSE(zi.SICLAVE(Symbol("TOTAL"), "E", 10)) << "the list's own key";
    EXPECT_DOUBLE_EQ(zi.VALOR().asNumber(), 10.0) << "the kept value stays";
}

TEST_F(RelatedEntityColumns, CustomerOfSelfInvoicesAndOccasionalCustomersIsBlank) {
    std::vector<CLCOLREPORT> columns;
    ZI_ zi(columns);
    for (double invoice : {11.0, 12.0}) {
        // Loads customer 1 first, so that a provider which failed to reset itself for the next
        // invoice would still give CLIENTE UNO. The number -1 on invoice 11 must not be read as
        // customer 1 either.
        ASSERT_TRUE(zi.SICLAVE(Symbol("ZC_NOMBRE"), "E", 10));
        ASSERT_EQ(text(zi.VALOR()), "CLIENTE UNO");
        ASSERT_TRUE(zi.SICLAVE(Symbol("ZC_NOMBRE"), "E", invoice));
        EXPECT_EQ(text(zi.VALOR()), "") << invoice << ": not the previous customer";
        ASSERT_TRUE(zi.SICLAVE(Symbol("ZC_FCOBRO"), "E", invoice));
        EXPECT_EQ(text(zi.VALOR()), "Sin determinar");
    }
}

TEST_F(RelatedEntityColumns, PartyValuesFromContactsAndBankData) {
    // Has to come before FR_, because the extra column takes its title from this setting while the
    // set is built.
    settings::programSettings().ESCRIBIRCOMANDO("EXTRA_CLI_12", "Movil");
    std::vector<CLCOLREPORT> columns;
    ZI_CLIENTE customer;
    customer.FR_(columns);
    EXPECT_EQ(columns.back().SCLAVE.name(), "ZC_EX_12");
    EXPECT_EQ(columns.back().CDESCRIPCION, "[CLIENTE] Movil");
    ASSERT_TRUE(customer.PONTECUENTA("4300001"));
    // Both T lines are joined with a comma, without their leading letter. No contact line is a
    // fax, so that column is blank, whereas a key outside the set gives nil.
    EXPECT_EQ(text(customer.IMPFUNCION(Symbol("ZC_TELEFONOS"))), "911111111, 933333333");
    EXPECT_EQ(text(customer.IMPFUNCION(Symbol("ZC_FAX"))), "");
    EXPECT_EQ(text(customer.IMPFUNCION(Symbol("ZC_PCONTACTO"))), "ANA");
    EXPECT_EQ(text(customer.IMPFUNCION(Symbol("ZC_EX_12"))), "movil 600");
    // The 20 stored digits print in groups of four.
    EXPECT_EQ(text(customer.IMPFUNCION(Symbol("ZC_BANCO_DIG"))), "2100 0418 4502 0005 1332");
    EXPECT_EQ(text(customer.IMPFUNCION(Symbol("ZC_CUENTA"))), "4300001");
    EXPECT_TRUE(customer.IMPFUNCION(Symbol("ZC_SALDO")).isNil()) << "not a column of the set";
}

TEST_F(RelatedEntityColumns, AccountSeekPadsShortAccounts) {
    ZI_CLIENTE customer;
    // With seven digits, 431 is filled up with zeros to 4310000, the account of customer 2. In the
    // same way 439 becomes 4390000, which belongs to nobody: the call returns false and the name
    // of customer 2 must be gone.
    EXPECT_TRUE(customer.PONTECUENTA("431"));
    EXPECT_EQ(text(customer.IMPFUNCION(Symbol("ZC_NOMBRE"))), "CLIENTE DOS");
    EXPECT_FALSE(customer.PONTECUENTA("439"));
    EXPECT_EQ(text(customer.IMPFUNCION(Symbol("ZC_NOMBRE"))), "");
}

TEST_F(RelatedEntityColumns, FindingThePartyOfAnInvoiceKeepsTheInvoiceTablesPosition) {
    auto& issued = *f.registry.N<data::FEMITIDAS>(data::kEmitidas);
    issued.SETORDER(1);
    // Starts away from invoice 10, so a lookup that did not return to its place would change the
    // record number. A list that walks this table while printing would otherwise lose its row.
    issued.GOBOTTOM();
    const std::uint32_t record = issued.RECNO();
    ZI_CLIENTE customer;
    customer.PONTEEMITIDA(10);
    EXPECT_EQ(text(customer.IMPFUNCION(Symbol("ZC_NOMBRE"))), "CLIENTE UNO");
    EXPECT_EQ(issued.RECNO(), record);
}

TEST_F(RelatedEntityColumns, InvoiceOperationTypeNumberTextAndMark) {
    ZI_EMITIDA invoice;
    invoice.PONTE(10);
    // Operation type 0 falls back to the title of the account 7000000, marked with an asterisk.
    // The 25 characters are the 2 of the mark and the 23 of the title, its two trailing blanks
    // included.
    EXPECT_EQ(invoice.IMPFUNCION(Symbol("ZE_TIPOOP")).asString().substr(0, 25),
              "* VENTAS DE MERCADERIAS  ")
        << "the account's title as stored";
    EXPECT_EQ(text(invoice.IMPFUNCION(Symbol("ZE_MARCA"))), "");
    // The value is zero even though the column is not offered without analytic accounting.
    EXPECT_DOUBLE_EQ(invoice.IMPFUNCION(Symbol("ZE_ACT_3")).asNumber(), 0.0);
    EXPECT_EQ(invoice.IMPFUNCION(Symbol("ZE_FECHA")).asDate(), ymd(2025, 1, 10));
    invoice.PONTE(11);
    EXPECT_EQ(text(invoice.IMPFUNCION(Symbol("ZE_TIPOOP"))), "SERVICIOS");
    // No invoice has this number. The values must be empty but keep their type, an empty date and
    // a zero total, and not be those of invoice 11.
    invoice.PONTE(99);
    EXPECT_TRUE(invoice.IMPFUNCION(Symbol("ZE_FECHA")).asDate().empty());
    EXPECT_DOUBLE_EQ(invoice.IMPFUNCION(Symbol("ZE_TOTAL")).asNumber(), 0.0);
}

}  // namespace
}  // namespace vyr::invoicing
