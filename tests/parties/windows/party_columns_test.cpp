/*
 * Checks the column sets of the party lists and the values that fill their columns. A set is built
 * from the company's digit count and tax label at the moment of the call, so the tests change
 * those settings first and build the set afterwards. The values are asked for by column key and
 * follow the record the party table stands on, joining data from the contacts memo, the chart of
 * accounts, the recurring receipts and figures shared through a separate object.
 */
#include "parties/windows/party_columns.h"

#include <gtest/gtest.h>

#include <memory>

#include "accounting_company.h"
#include "core/globals.h"
#include "data/fcuentas.h"
#include "data/fterceros.h"
#include "data/ftipovtos.h"
#include "data/table_numbers.h"
#include "parties/clrecibos.h"
#include "parties/party_tables.h"
#include "runtime/expression.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::parties {
namespace {

using runtime::Symbol;
using runtime::Value;

// Each comparison adds 0 or 1, so the total tells a missing column (0) from a repeated one (2 or
// more).
int count(const std::vector<printing::CLCOLREPORT>& set, const char* key) {
    int n = 0;
    for (const auto& c : set) n += c.SCLAVE == Symbol(key);
    return n;
}

// Returns a reference into the set passed in, so the caller must keep that set in a variable; a
// temporary would be gone before the column is read. A missing key throws with its name, which
// fails the test at once.
const printing::CLCOLREPORT& find(const std::vector<printing::CLCOLREPORT>& set, const char* key) {
    for (const auto& c : set)
        if (c.SCLAVE == Symbol(key)) return c;
    throw std::logic_error(key);
}

TEST(PartyColumnSets, SizesAndTheColumnsThatFollowTheCompany) {
    test::AccountingCompany company{7};
    EXPECT_EQ(FR_CLIENTES().size(), 31u);
    EXPECT_EQ(FR_PROVEEDORES().size(), 28u);
    EXPECT_EQ(FR_CLIENTES500().size(), 30u);
    EXPECT_EQ(FR_PROVEEDORES500().size(), 27u);
    EXPECT_EQ(count(FR_PROVEEDORES(), "BANCO_NOM"), 0);
    // The accumulated amount stands at index 0, so a quarter's column has its own number as index.
    for (const auto& set : {FR_CLIENTES500(), FR_PROVEEDORES500()}) {
        EXPECT_EQ(count(set, "FBAJA"), 1);
        EXPECT_EQ(set[3].CCABECERA, "3 Trimestre");
        EXPECT_TRUE(set[0].SICAMPO) << "accumulated amount read as stored";
    }

    // The grid width is the digit count plus five: 12, 10 and 15. The printed and exported widths
    // do not shrink below those for seven digits, so five digits still give 12.3 and 7, while ten
    // widen them to 17.55 and 10.
    struct Case {
        int digits;
        double mm;
        int exported;
        double grid;
    } cases[] = {{7, 12.3, 7, 12}, {5, 12.3, 7, 10}, {10, 17.55, 10, 15}};
    for (const Case& c : cases) {
        // The digit count is global and is read while the set is built, so each case needs a new
        // set. The count goes back to 7 after the loop for the code that follows.
        core::NDIGITOSCUENTA = std::int16_t(c.digits);
        const auto set = FR_CLIENTES();
        const auto& account = find(set, "CUENTA");
        EXPECT_DOUBLE_EQ(account.DANCHO, c.mm) << c.digits;
        EXPECT_EQ(account.NANCHODBF, c.exported) << c.digits;
        EXPECT_DOUBLE_EQ(account.DLV_LONGITUD.asNumber(), c.grid) << c.digits;
        EXPECT_EQ(account.DLV_CABECERA.asString(), "*Cuenta");
    }
    core::NDIGITOSCUENTA = 7;

    // The tax label appears alone in one column and inside a longer heading in another, so both
    // places must follow the setting. It is restored at the end of the test.
    settings::companySettings().ETIIVA = "IGIC";
    const auto set = FR_PROVEEDORES();
    EXPECT_EQ(find(set, "IVA").CDESCRIPCION, "IGIC");
    EXPECT_EQ(find(set, "TIPOIVA").CCABECERA, "Tipo de IGIC");
    EXPECT_DOUBLE_EQ(find(set, "SALDO").DLV_ALINEACION.asNumber(), 6);
    EXPECT_TRUE(find(set, "NIF").DLV_ALINEACION.isNil()) << "derived by the grid";
    const auto& net = find(set, "NETO");
    EXPECT_EQ(net.NDECIMALES, -1);
    EXPECT_TRUE(net.SIPUNTOS && net.SISUMAR);
    settings::companySettings().ETIIVA = "IVA";
}

class PartyColumnValuesTest : public ::testing::Test {
protected:
    PartyColumnValuesTest() {
        appendParty(customers(), "4300001");
        customers().NOMBRE("UNO");
    }
    data::FCLIENTES& customers() { return *company.registry.N<data::FCLIENTES>(data::kClientes); }

    // The order of these members matters: they are initialised from top to bottom, and the values
    // need the company's customer table and the figures. The constructor body adds the customer
    // only afterwards, so the values must read the table live and not copy a record when they are
    // built.
    test::AccountingCompany company{7};
    PartyFigures figures{customerSide()};
    PartyColumnValues values{customerSide(), customers(), figures, data::kClientes};
};

TEST_F(PartyColumnValuesTest, ContactsQuartersAndBank) {
    customers().CONTACTOS("T911111111\r\nT922222222\r\ncAlmacen\r\n5Ruta 3\r\n");
    customers().BANCO_DIG("ES9121000418450200051332");
    // The row starts with the party, here 1, followed by its four quarters, so T3 reads the
    // element at index 3, which is 30.
    values.ATRIMESTRES.push_back(
        Value::array({Value(1), Value(10), Value(20), Value(30), Value(40)}));
    // The two telephone lines are joined with a comma, and a kind without a line gives an empty
    // text. The account is not in the chart here, so the payment columns have no defaults to show:
    // they stay empty, except FCOBRO, which says so in words.
    struct Case {
        const char* key;
        Value value;
    } cases[] = {
        {"TELEFONOS", Value("911111111, 922222222")},
        {"EX_12", Value("Almacen")},
        {"EX_5", Value("Ruta 3")},
        {"FAX", Value("")},
        {"T3", Value(30)},
        {"BANCO_DIG", Value("ES91 2100 0418 4502 0005 1332")},
        {"CUENTA", Value("4300001")},
        {"EP", Value("")},
        {"CI", Value("")},
        {"FCOBRO", Value("Sin determinar")},
        {"CALCVTO", Value("")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(values.IMPFUNCION(Symbol(c.key)), c.value) << c.key;
    }
    values.ATRIMESTRES.clear();
    // A known column without data still gives a number, 0, whereas an unknown key gives nil;
    // callers can tell the two apart.
    EXPECT_EQ(values.IMPFUNCION(Symbol("T3")), Value(0));
    EXPECT_TRUE(values.IMPFUNCION(Symbol("NOSUCHKEY")).isNil());
}

// The due-date defaults come from the party's account; an account whose
// length is not the digit count reads as none.
TEST_F(PartyColumnValuesTest, DefaultsKeptOnTheAccount) {
    // The account leads to the due-date type by number: PTIPO 3 finds the type numbered 3, whose
    // text fills FCOBRO and whose ESTADO fills CALCVTO. CI comes from the account itself.
    auto& types = *company.registry.N<data::FTIPOVTOS>(data::kTiposVencimiento);
    ASSERT_TRUE(types.APPEND());
    types.NUMERO(3);
    types.TEXTO("A 30 DIAS");
    types.ESTADO("30");
    company.addAccount("4300001", "UNO");
    data::FCUENTAS& accounts = company.accounts();
    accounts.FIELDPUT("PDIRECTO", Value(true));
    accounts.FIELDPUT("PTIPO", Value(3));
    EXPECT_EQ(values.IMPFUNCION(Symbol("CI")), Value("SI"));
    EXPECT_EQ(std::string(runtime::rtrim(values.IMPFUNCION(Symbol("FCOBRO")).asString())),
              "A 30 DIAS");
    EXPECT_EQ(std::string(runtime::rtrim(values.IMPFUNCION(Symbol("CALCVTO")).asString())), "30");
    customers().CUENTA("43000");
    EXPECT_EQ(values.IMPFUNCION(Symbol("CI")), Value(""));
}

// Gross, net and VAT are recomputed once per list; the recurring-receipt
// dates are read again for each party.
TEST_F(PartyColumnValuesTest, GrossNetOnceAndReceiptDates) {
    customers().BRUTO(121);
    customers().NETO(100);
    // With the flag set, the stored amounts are used as they are, and IVA is their difference, 121
    // - 100 = 21. Without it, the first request would replace them.
    figures.SIDETBRUTONETO = true;  // the creator filled them already
    EXPECT_EQ(values.IMPFUNCION(Symbol("IVA")), Value(21));
    EXPECT_EQ(values.IMPFUNCION(Symbol("FALTA")), Value(runtime::Date())) << "no receipts";

    // The first argument is the party's number, followed by the start and end dates. Party 1 has
    // no end, so its FBAJA is an empty date and not an old value.
    EXPECT_TRUE(CLRECIBOS("C").GRABAR(1, runtime::Date::fromYmd(2025, 2, 1), runtime::Date()));
    EXPECT_TRUE(CLRECIBOS("C").GRABAR(2, runtime::Date::fromYmd(2024, 5, 1),
                                      runtime::Date::fromYmd(2024, 12, 31)));
    EXPECT_EQ(values.IMPFUNCION(Symbol("FALTA")), Value(runtime::Date::fromYmd(2025, 2, 1)));
    EXPECT_EQ(values.IMPFUNCION(Symbol("FBAJA")), Value(runtime::Date()));
    // The new customer gets number 2 and becomes the current record, so the same values object
    // must now answer with the second schedule.
    appendParty(customers(), "4300002");
    EXPECT_EQ(values.IMPFUNCION(Symbol("FBAJA")), Value(runtime::Date::fromYmd(2024, 12, 31)))
        << "read again per party";
    customers().GOTO(1);

    // Clearing the flag makes the next request recalculate, which overwrites the stored 121 with
    // 0. The 5 written afterwards survives because that request also ended the recalculating.
    figures.SIDETBRUTONETO = false;
    EXPECT_EQ(values.IMPFUNCION(Symbol("BRUTO")), Value(0)) << "recomputed: no invoices";
    customers().BRUTO(5);
    EXPECT_EQ(values.IMPFUNCION(Symbol("BRUTO")), Value(5)) << "only once";
}

// A customer and a supplier of the same number read their own schedules,
// whichever list asked first and however many lists ask.
TEST_F(PartyColumnValuesTest, CustomersAndSuppliersReadTheirOwnReceiptDates) {
    auto& suppliers = *company.registry.N<data::FPROVEEDORES>(data::kProveedores);
    // This supplier gets number 1, as the customer has, so only the kind, "C" or "P", keeps their
    // schedules apart.
    appendParty(suppliers, "4000001");
    PartyFigures supplierFigures{supplierSide()};
    PartyColumnValues supplierValues{supplierSide(), suppliers, supplierFigures,
                                     data::kProveedores};
    EXPECT_TRUE(CLRECIBOS("C").GRABAR(1, runtime::Date::fromYmd(2025, 2, 1), runtime::Date()));
    EXPECT_TRUE(CLRECIBOS("P").GRABAR(1, runtime::Date::fromYmd(2024, 6, 1), runtime::Date()));
    // The requests alternate on purpose: supplier, customer, a second customer list, then the
    // supplier again. Dates remembered by number alone would come back wrong in one of them.
    EXPECT_EQ(supplierValues.IMPFUNCION(Symbol("FALTA")),
              Value(runtime::Date::fromYmd(2024, 6, 1)));
    EXPECT_EQ(values.IMPFUNCION(Symbol("FALTA")), Value(runtime::Date::fromYmd(2025, 2, 1)));
    PartyColumnValues another{customerSide(), customers(), figures, data::kClientes};
    EXPECT_EQ(another.IMPFUNCION(Symbol("FALTA")), Value(runtime::Date::fromYmd(2025, 2, 1)));
    EXPECT_EQ(supplierValues.IMPFUNCION(Symbol("FALTA")),
              Value(runtime::Date::fromYmd(2024, 6, 1)));
}

}  // namespace
}  // namespace vyr::parties
