#include "invoicing/invoice_lookups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "accounting/reference_types.h"
#include "accounting_company.h"
#include "data/fbancos.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/ftesoreria.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "invoicing/invoice_posting.h"
#include "runtime/date.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::invoicing {
namespace {

using runtime::Date;

class InvoiceLookupsTest : public ::testing::Test {
protected:
    InvoiceLookupsTest() : company(7) {
        settings::companySettings().PLNUMEMI = {{"0", "B\xE1sica", "{FACTURA}/{A\xD1O}", "S"},
                                                {"1", "Abonos", "A{FACTURA}", ""}};
        company.addAccount("4300009", "VARIOS");
        auto& customers = *company.registry.N<data::FCLIENTES>(data::kClientes);
        EXPECT_TRUE(customers.APPEND());
        customers.NUMERO(1);
        customers.NOMBRE("JUAN GARCIA");
        auto& suppliers = *company.registry.N<data::FPROVEEDORES>(data::kProveedores);
        EXPECT_TRUE(suppliers.APPEND());
        suppliers.NUMERO(12);
        suppliers.NOMBRE("TALLERES SUR");
    }

    data::FEMITIDAS& issued() { return *company.registry.N<data::FEMITIDAS>(data::kEmitidas); }
    // An issued invoice: internal number, number in its series, date,
    // customer, total.
    std::uint32_t invoice(double numero, double cnumero, Date fecha, double cliente, double total,
                          const std::string& series = "0") {
        data::FEMITIDAS& t = issued();
        EXPECT_TRUE(t.APPEND());
        t.NUMERO(numero);
        t.CNUMERO(cnumero);
        t.TIPONUM(series);
        t.FECHA(fecha);
        t.CLIENTE(cliente);
        t.CLCUENTA("4300009");
        t.TOTAL(total);
        return t.RECNO();
    }

    test::AccountingCompany company;
};

TEST_F(InvoiceLookupsTest, OriginsAreDescribedByKind) {
    invoice(1, 7, Date::fromYmd(2024, 3, 1), 1, 100);
    invoice(2, 8, Date::fromYmd(2024, 3, 2), -12, 100);
    invoice(3, 9, Date::fromYmd(2024, 3, 3), 0, 100);
    auto& movements = *company.registry.N<data::FMOVBANCOS>(data::kMovBancos);
    EXPECT_TRUE(movements.APPEND());
    movements.NUMERO(4);
    movements.BANCO(-3);
    issued().GOTO(3);

    EXPECT_EQ(CPERX("E", 1, 3), "JUAN GARCIA");
    EXPECT_EQ(CPERX("E", 1, 2), "7/2024");
    EXPECT_EQ(originDescription().date, Date::fromYmd(2024, 3, 1));
    EXPECT_EQ(CPERX("E", 2, 3), "Autof. : TALLERES SUR");
    EXPECT_EQ(CPERX("E", 3, 3), "* VARIOS");
    EXPECT_EQ(CPERX("E", 3, 1), "Emitida");
    EXPECT_EQ(CPERX("B", 4, 1), "Remesa");
    EXPECT_EQ(runtime::rtrim(CPERX("C", 1, 3)), "JUAN GARCIA");
    EXPECT_TRUE(originDescription().found);
    EXPECT_EQ(CPERX("E", 99, 3), "* ");
    EXPECT_FALSE(originDescription().found);
    EXPECT_EQ(CPERX("Z", 1, 1), "Error");
    EXPECT_EQ(originDescription().date, Date::today());
    EXPECT_FALSE(originDescription().found);
    // The list's position on the invoices is put back.
    EXPECT_EQ(issued().RECNO(), 3u);
}

// A customer or supplier is described from its record: its number five
// wide, its name as stored and the first line of its notes; the party
// table is left on the order and record it stood on.
TEST_F(InvoiceLookupsTest, PartiesAreDescribedAndTheirTableLeftAsItWas) {
    auto& customers = *company.registry.N<data::FCLIENTES>(data::kClientes);
    customers.NOTAS("PAGA POR TRANSFERENCIA\r\nSEGUNDA LINEA");
    EXPECT_TRUE(customers.APPEND());
    customers.NUMERO(2);
    customers.NOMBRE("ANA RUIZ");
    customers.NOTAS(std::string(90, 'N'));
    auto& suppliers = *company.registry.N<data::FPROVEEDORES>(data::kProveedores);
    suppliers.NOTAS(
        "SOLO POR LA MA\xD1"
        "ANA");
    const struct {
        const char* kind;
        double number;
        const char* kindText;
        const char* numberText;
        const char* name;
        std::string notes;
        bool found;
    } cases[] = {
        {"C", 1, "Cliente", "    1", "JUAN GARCIA", "PAGA POR TRANSFERENCIA", true},
        {"C", 2, "Cliente", "    2", "ANA RUIZ", std::string(80, 'N'), true},
        {"P", 12, "Proveedor", "   12", "TALLERES SUR",
         "SOLO POR LA MA\xD1"
         "ANA",
         true},
        {"C", 99, "Cliente", "    0", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + std::to_string(int(c.number)));
        data::JSERVER& table = std::string(c.kind) == "C" ? static_cast<data::JSERVER&>(customers)
                                                          : static_cast<data::JSERVER&>(suppliers);
        table.SETORDER(0);
        table.GOTO(c.number == 1 ? 2 : 1);  // away from customer 1
        const std::uint32_t before = table.RECNO();
        EXPECT_EQ(CPERX(c.kind, c.number, 1), c.kindText);
        EXPECT_EQ(CPERX(c.kind, c.number, 2), c.numberText);
        const std::size_t width =
            std::string(c.kind) == "C" ? customers.NOMBRE().size() : suppliers.NOMBRE().size();
        EXPECT_EQ(CPERX(c.kind, c.number, 3), runtime::padr(c.name, width));
        EXPECT_EQ(CPERX(c.kind, c.number, 6), c.notes);
        EXPECT_EQ(originDescription().found, c.found);
        EXPECT_EQ(table.INDEXORD(), 0);
        EXPECT_EQ(table.RECNO(), before);
    }
}

// The records that carry a reference are described as the documents' own
// description tells them: an issued invoice by its customer, a received one
// by its supplier's own number and name on the supplier's date, a party
// without an account, a remittance movement as such, dated.
TEST_F(InvoiceLookupsTest, ReferenceCarriersAreDescribedAsDocuments) {
    invoice(1, 7, Date::fromYmd(2024, 3, 1), 1, 100);
    auto& received = *company.registry.N<data::FRECIBIDAS>(data::kRecibidas);
    EXPECT_TRUE(received.APPEND());
    received.NUMERO(5);
    received.PROVEEDOR(12);
    received.PRCUENTA("4000012");
    received.PRFACTURA("F-88");
    received.PRFECHA(Date::fromYmd(2024, 2, 27));
    received.REGFECHA(Date::fromYmd(2024, 3, 4));
    auto& movements = *company.registry.N<data::FMOVBANCOS>(data::kMovBancos);
    EXPECT_TRUE(movements.APPEND());
    movements.NUMERO(4);
    movements.BANCO(-3);
    movements.FECHA(Date::fromYmd(2024, 3, 9));
    auto& extras = *company.registry.N<data::FEXTRAS>(data::kExtras);
    EXPECT_TRUE(extras.APPEND());
    extras.NUMERO(3);
    extras.TEXTO("ALQUILER MARZO");
    installInvoicePosting();

    const accounting::CarrierDescription issuedOne = accounting::describeCarrier("E", 1);
    EXPECT_EQ(issuedOne.kindWord, "Emitida");
    EXPECT_EQ(issuedOne.number, "7/2024");
    EXPECT_EQ(issuedOne.description, "JUAN GARCIA");
    EXPECT_EQ(runtime::rtrim(issuedOne.account), "4300009");
    EXPECT_EQ(issuedOne.date, Date::fromYmd(2024, 3, 1));
    const accounting::CarrierDescription receivedOne = accounting::describeCarrier("R", 5);
    EXPECT_EQ(receivedOne.description, "F-88-TALLERES SUR");
    EXPECT_EQ(receivedOne.date, Date::fromYmd(2024, 2, 27));
    const accounting::CarrierDescription customer = accounting::describeCarrier("C", 1);
    EXPECT_EQ(runtime::rtrim(customer.description), "JUAN GARCIA");
    EXPECT_EQ(customer.account, "");
    const accounting::CarrierDescription movement = accounting::describeCarrier("B", 4);
    EXPECT_EQ(movement.kindWord, "Remesa");
    EXPECT_EQ(movement.date, Date::fromYmd(2024, 3, 9));
    // An extra movement carries its references itself, not through a line.
    EXPECT_EQ(accounting::describeCarrier("X", 3).description, "ALQUILER MARZO");
    accounting::carrierDescriber() = {};
}

// A line of an extra movement is described with its movement's number and
// date: the lines' table is put back, the movements' is left on the
// movement read, in its order by number.
TEST_F(InvoiceLookupsTest, AnExtraLineLeavesItsMovementCurrent) {
    auto& extras = *company.registry.N<data::FEXTRAS>(data::kExtras);
    for (double n : {3, 4}) {
        EXPECT_TRUE(extras.APPEND());
        extras.NUMERO(n);
        extras.FECHA(Date::fromYmd(2024, 5, int(n)));
        extras.NOTAS("NOTA DEL " + std::to_string(int(n)));
    }
    auto& lines = *company.registry.N<data::FEXAPUNTES>(data::kExapun);
    for (double n : {10, 11}) {
        EXPECT_TRUE(lines.APPEND());
        lines.NUMERO(n);
        lines.EXTRA(n == 10 ? 3 : 4);
        lines.AYUDA("LINEA " + std::to_string(int(n)));
        lines.CUENTA("6290000");
    }
    lines.SETORDER(data::orders::exapun::kExtra);
    lines.GOTO(2);
    extras.SETORDER(0);
    extras.GOTO(2);
    EXPECT_EQ(CPERX("X", 10, 3), "LINEA 10");
    EXPECT_EQ(originDescription().date, Date::fromYmd(2024, 5, 3));
    EXPECT_EQ(originDescription().notes, "NOTA DEL 3");
    EXPECT_TRUE(originDescription().found);
    EXPECT_EQ(lines.INDEXORD(), data::orders::exapun::kExtra);
    EXPECT_EQ(lines.RECNO(), 2u);
    EXPECT_EQ(extras.INDEXORD(), data::orders::documentos_diario::kNumero);
    EXPECT_EQ(extras.RECNO(), 1u);
}

TEST_F(InvoiceLookupsTest, AmountConditionsWalkBackFromTheCurrentRecord) {
    invoice(1, 1, Date::fromYmd(2024, 1, 1), 1, -250);
    invoice(2, 2, Date::fromYmd(2024, 1, 2), 1, 1500);
    invoice(3, 3, Date::fromYmd(2024, 1, 3), 1, 250);
    invoice(4, 4, Date::fromYmd(2024, 1, 4), 1, 10);
    struct Case {
        const char* text;
        std::uint32_t from;
        std::optional<std::uint32_t> found;  // nothing: the search does not apply or finds none
    };
    const Case
        cases[] =
            {
                {">1000", 4, 2u}, {"*250", 4, 3u}, {"-250", 4, 1u},   {"+250", 2, 3u},
                {"250", 4, {}},   {"+", 4, {}},    {">1.0.0", 4, {}}, {">12a", 4, {}},
                {"<0", 1, {}},  // only the record it stands on matches: never tested
            };
    for (const Case& c : cases) {
        issued().GOTO(c.from);
        const bool found = BUSCAQERB(nullptr, data::kEmitidas, c.text);
        EXPECT_EQ(found, c.found.has_value()) << c.text;
        EXPECT_EQ(issued().RECNO(), c.found.value_or(c.from)) << c.text;
    }
    // The wait window names the value sought, a sign included.
    const std::vector<std::string> waits =
        company.ui.texts(test::ScriptedUserInterface::What::WaitOpen);
    for (const char* expected : {"Buscando el importe 1000", "Buscando el importe 250",
                                 "Buscando el importe -250", "Buscando el importe +250"})
        EXPECT_NE(std::find(waits.begin(), waits.end(), expected), waits.end())
            << expected << ::testing::PrintToString(waits);
}

TEST_F(InvoiceLookupsTest, NumbersDatesAndTextsAreFound) {
    const int year = Date::today().year();
    invoice(1, 15, Date::fromYmd(1995, 6, 1), 1, 10);
    invoice(2, 15, Date::fromYmd(2005, 6, 1), 1, 10);
    invoice(3, 27, Date::fromYmd(year - 1, 2, 1), 1, 10);
    invoice(4, 27, Date::fromYmd(year - 5, 3, 1), 1, 10, "1");
    invoice(5, 5, Date::fromYmd(year, 1, 1), 0, 10);
    invoice(6, 99, Date::fromYmd(2024, 3, 12), 1, 10);
    struct Case {
        const char* text;
        std::optional<std::uint32_t> found;
    };
    const Case cases[] = {
        {"15/95", 1u},      {"15/05", 2u}, {"15/2105", {}}, {"15/1990", {}},
        {"1 2/3/2024", 6u}, {"12a", {}},   {"27", 3u},
    };
    for (const Case& c : cases) {
        issued().GOTO(5);
        EXPECT_EQ(BUSCACNUMFEC(data::kEmitidas, c.text), c.found.has_value()) << c.text;
        EXPECT_EQ(issued().RECNO(), c.found.value_or(5)) << c.text;
    }
    // Searching 27 again from the one found goes on to earlier years.
    issued().GOTO(3);
    EXPECT_TRUE(BUSCACNUMFEC(data::kEmitidas, "27"));
    EXPECT_EQ(issued().RECNO(), 4u);

    issued().GOTO(1);
    EXPECT_TRUE(BUSCAERX(nullptr, data::kEmitidas, "garcia"));
    EXPECT_EQ(issued().RECNO(), 6u);  // wrapping from the first to the last
}

// Besides the customer's name, the text search compares the alternative
// number: as text, and as a number when the text is one, an empty
// alternative number reading 0.
TEST_F(InvoiceLookupsTest, TheTextSearchComparesTheAlternativeNumber) {
    invoice(1, 1, Date::fromYmd(2024, 1, 1), 1, 10);
    invoice(2, 2, Date::fromYmd(2024, 1, 2), 1, 10);
    invoice(3, 3, Date::fromYmd(2024, 1, 3), 1, 10);
    invoice(4, 4, Date::fromYmd(2024, 1, 4), 1, 10);
    issued().GOTO(1);
    issued().CNUMALT("B-7");
    issued().GOTO(2);
    issued().CNUMALT("0042");
    struct Case {
        const char* text;
        std::uint32_t found;
    } cases[] = {
        {"b-7", 1},  // as text, upper-cased
        {"42", 2},   // as a number
        {"0", 3},    // an empty one reads 0 too
    };
    for (const Case& c : cases) {
        issued().GOTO(4);
        EXPECT_TRUE(BUSCAERX(nullptr, data::kEmitidas, c.text)) << c.text;
        EXPECT_EQ(issued().RECNO(), c.found) << c.text;
    }
}

}  // namespace
}  // namespace vyr::invoicing
