#include "parties/party_popup_menus.h"

#include <gtest/gtest.h>

#include "accounting_company.h"
#include "data/foperaciones.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "open_company.h"
#include "parties/party_tables.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/files.h"

namespace vyr::parties {
namespace {

TEST(PartyMenus, NotesBecomeLinesOfAboutFortyCharacters) {
    std::string twenty;
    for (int i = 0; i < 20; ++i) twenty += (i ? " " : "") + std::string("abcd");
    const std::string long60(60, 'x');
    struct Case {
        std::string notes;
        std::vector<std::size_t> lengths;
    } cases[] = {
        {twenty, {45, 45, 10}},
        {long60, {61}},
        {"uno  dos\r\n\r\ntres", {8, 5}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::size_t> lengths;
        for (const std::string& line : notesMenuLines(c.notes)) lengths.push_back(line.size());
        EXPECT_EQ(lengths, c.lengths) << c.notes;
    }
}

class NewRecordMenuTest : public ::testing::Test {
protected:
    void type(const char* kind, int number, const char* text, const char* account, bool byDefault) {
        auto& t = *company.registry.N<data::FOPERACIONES>(data::kTiposOperacion);
        ASSERT_TRUE(t.APPEND());
        t.TIPO(kind);
        t.NUMERO(number);
        t.TEXTO(text);
        t.FIELDPUT("CUENTA", runtime::Value(account));
        t.FIELDPUT("PORDEFECTO", runtime::Value(byDefault));
    }
    static std::string text(const runtime::Value& v) { return v.asString(); }

    test::AccountingCompany company{7};
};

TEST_F(NewRecordMenuTest, TypesInTextOrderThenTheActions) {
    type("C", 1, "NACIONALES", "430", false);
    type("C", 2, "EXPORTACION", "431", false);
    type("P", 1, "ACREEDORES", "410", true);
    settings::companySettings().CLVARIOS = "4300009";
    const NewRecordMenu menu = CPMENUNUEVOMENU('C', true);
    ASSERT_EQ(menu.items.size(), 5u);
    EXPECT_EQ(text(menu.items[0]), "Tipo Exportacion (431)") << "no default: text order, no mark";
    EXPECT_EQ(text(menu.items[1]), "%Tipo Nacionales (430)");
    const runtime::Array& occasional = *menu.items[2].asArray();
    EXPECT_EQ(text(occasional[0]), "%Ocasional");
    EXPECT_EQ(text(occasional[1]), "#Clientes VARIOS = 4300009") << "greyed in maintenance";
    EXPECT_EQ(text(occasional[2]), "%#Sin registrar datos y eligiendo cuenta");
    EXPECT_EQ(text(occasional[3]), "%Registrando datos");
    EXPECT_EQ(text(menu.items[4]), "%Modificaci\xF3n de tipos");
    ASSERT_EQ(menu.entries.size(), 7u);
    EXPECT_EQ(CPMENUNUEVORESULTADO(3)[0].asNumber(), -1);
    EXPECT_EQ(CPMENUNUEVORESULTADO(7)[0].asNumber(), -5);
    EXPECT_EQ(CPMENUNUEVORESULTADO(1).size(), 7u) << "a type's record";
    EXPECT_EQ(CPMENUNUEVORESULTADO(8)[0].asNumber(), 0);

    const NewRecordMenu chooser = CPMENUNUEVOMENU('C', false);
    EXPECT_EQ(text((*chooser.items[2].asArray())[1]), "Clientes VARIOS = 4300009");
    settings::companySettings().CLVARIOS.clear();
}

// Every type marked as default is offered, in text order, before the rest.
TEST_F(NewRecordMenuTest, SeveralDefaultsAreAllOfferedFirst) {
    type("P", 1, "ZETA", "400", true);
    type("P", 2, "BETA", "401", false);
    type("P", 3, "ALFA", "410", true);
    const NewRecordMenu menu = CPMENUNUEVOMENU('P', false);
    EXPECT_EQ(text(menu.items[0]), "Tipo Alfa (410)");
    EXPECT_EQ(text(menu.items[1]), "%Tipo Zeta (400)");
    EXPECT_EQ(text(menu.items[2]), "%Tipo Beta (401)");
    EXPECT_EQ(text((*menu.items[3].asArray())[1]), "Proveedores VARIOS = ");
}

// A kind without types offers the type of the company's plan, its parties'
// accounts under the plan's account for them; without a plan, a greyed
// item names the missing type and where types are made, and choosing it
// makes nothing. A kind with types offers only its own.
TEST_F(NewRecordMenuTest, AKindWithoutTypesOffersThePlansOrSaysWhereTheyAreMade) {
    const test::OpenCompany open{company};
    test::writeFile(company.root.path() / "modelos/estandar/pgcs/pgcpm/pgc.ini",
                    "[GENERAL]\r\nTITULO=Pymes\r\nCLIENTES=430\r\nPROVEEDORES=400\r\n");
    type("P", 1, "ACREEDORES", "410", true);
    struct Case {
        const char* plan;
        char kind;
        std::string first;
        std::size_t entry;
    } cases[] = {
        {"", 'C', "#Sin tipos de clientes: se crean en \xABModificaci\xF3n de tipos\xBB", 1},
        {"SINPLAN", 'C', "#Sin tipos de clientes: se crean en \xABModificaci\xF3n de tipos\xBB", 1},
        {"PGCPM", 'C', "Tipo Clientes (430)", 7},
        {"PGCPM", 'P', "Tipo Acreedores (410)", 7},
    };
    for (const Case& c : cases) {
        settings::companySettings().PGC = c.plan;
        const NewRecordMenu menu = CPMENUNUEVOMENU(c.kind, false);
        EXPECT_EQ(text(menu.items[0]), c.first) << c.plan;
        EXPECT_EQ(text((*menu.items[1].asArray())[0]), "%Ocasional") << c.plan << c.kind;
        const runtime::Array entry = CPMENUNUEVORESULTADO(1);
        ASSERT_EQ(entry.size(), c.entry) << c.plan;
        if (c.entry == 1) {
            EXPECT_EQ(entry[0].asNumber(), 0) << "makes nothing";
        }
    }
    const runtime::Array planType = CPMENUNUEVORESULTADO(1);
    EXPECT_EQ(runtime::rtrim(text(planType[4])), "410") << "the company's own type";
    settings::companySettings().PGC = "PGCPM";
    CPMENUNUEVOMENU('C', false);
    const runtime::Array customers = CPMENUNUEVORESULTADO(1);
    EXPECT_EQ(customers[0].asNumber(), 0) << "no record of the company's types";
    EXPECT_EQ(text(customers[1]), "C");
    EXPECT_EQ(text(customers[4]), "430");
    settings::companySettings().PGC.clear();
}

TEST_F(NewRecordMenuTest, RegisteredOccasionalParty) {
    auto& customers = *company.registry.N<data::FCLIENTES>(data::kClientes);
    appendParty(customers, "4300001");
    EXPECT_EQ(registerOccasionalParty(customers, "OCASIONAL", "12345678Z", "4300002"), 2);
    EXPECT_EQ(customers.NUMERO(), 2);
    EXPECT_EQ(customers.CUENTA(), "4300002");
    EXPECT_EQ(std::string(runtime::rtrim(customers.NIF())), "12345678Z");
}

}  // namespace
}  // namespace vyr::parties
