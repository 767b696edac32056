/*
 * Checks the texts and results of the menu that offers a new party, the cutting of notes into menu
 * lines, and the registering of an occasional party. The menu is built from the operation types of
 * one kind, followed by fixed actions. A chosen position is then turned into a result by a second
 * call that takes only the position, so it answers for the menu built before it.
 */
#include "parties/party_popup_menus.h"

#include <gtest/gtest.h>

#include "accounting_company.h"
#include "data/foperaciones.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "parties/party_tables.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::parties {
namespace {

// A word counts with one blank after it, and a line closes once it passes forty: nine words of
// four letters make 9 * 5 = 45, and the last two of the twenty make 10. A longer word is not
// split, so 60 characters give 61. Repeated blanks count once and an empty line yields none.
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
    // Appends one operation type to the company's table. The kind decides which menu shows it, and
    // the account is the one printed in brackets after its text.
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
    // The supplier type is left out of a 'C' menu. Five items hold seven entries, because the item
    // at index 2 is a submenu: its heading at index 0 cannot be chosen, while its three lines can.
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
    // Positions count from 1. The two types take 1 and 2, the fixed actions 3 to 7 answer -1 to
    // -5, and a position past the last entry answers 0.
    EXPECT_EQ(CPMENUNUEVORESULTADO(3)[0].asNumber(), -1);
    EXPECT_EQ(CPMENUNUEVORESULTADO(7)[0].asNumber(), -5);
    EXPECT_EQ(CPMENUNUEVORESULTADO(1).size(), 7u) << "a type's record";
    EXPECT_EQ(CPMENUNUEVORESULTADO(8)[0].asNumber(), 0);

    const NewRecordMenu chooser = CPMENUNUEVOMENU('C', false);
    EXPECT_EQ(text((*chooser.items[2].asArray())[1]), "Clientes VARIOS = 4300009");
    settings::companySettings().CLVARIOS.clear();
}

// Each default type takes the first place over the one before it, so only
// the last default in text order is offered; the others are not offered.
TEST_F(NewRecordMenuTest, OfSeveralDefaultsOnlyTheLastIsOfferedFirst) {
    // In text order the walk meets ALFA, BETA, MEDIO and ZETA. ALFA goes first, MEDIO replaces it
    // and ZETA replaces MEDIO, which leaves ZETA and BETA: two types plus three fixed items make
    // five.
    type("P", 1, "ZETA", "400", true);
    type("P", 2, "BETA", "401", false);
    type("P", 3, "ALFA", "410", true);
    type("P", 4, "MEDIO", "411", true);
    const NewRecordMenu menu = CPMENUNUEVOMENU('P', false);
    ASSERT_EQ(menu.items.size(), 5u);
    EXPECT_EQ(text(menu.items[0]), "Tipo Zeta (400)");
    EXPECT_EQ(text(menu.items[1]), "%Tipo Beta (401)");
    EXPECT_EQ(text((*menu.items[2].asArray())[1]), "Proveedores VARIOS = ");
    ASSERT_EQ(menu.entries.size(), 7u);
    EXPECT_EQ(CPMENUNUEVORESULTADO(1)[2].asNumber(), 1) << "the record of ZETA";
    EXPECT_EQ(CPMENUNUEVORESULTADO(3)[0].asNumber(), -1);
}

// A kind without types offers none: the menu opens on "Ocasional", and
// its first entry is the stored account's, whatever the company's plan.
TEST_F(NewRecordMenuTest, AKindWithoutTypesOpensOnTheOccasionalParties) {
    // The only type belongs to suppliers, so the customers' menu has just the three fixed items
    // with their five entries.
    type("P", 1, "ACREEDORES", "410", true);
    for (const char* plan : {"", "PGCPM"}) {
        settings::companySettings().PGC = plan;
        const NewRecordMenu menu = CPMENUNUEVOMENU('C', false);
        ASSERT_EQ(menu.items.size(), 3u) << plan;
        EXPECT_EQ(text((*menu.items[0].asArray())[0]), "%Ocasional") << plan;
        ASSERT_EQ(menu.entries.size(), 5u) << plan;
        EXPECT_EQ(CPMENUNUEVORESULTADO(1)[0].asNumber(), -1) << plan;
    }
    settings::companySettings().PGC.clear();
}

TEST_F(NewRecordMenuTest, RegisteredOccasionalParty) {
    auto& customers = *company.registry.N<data::FCLIENTES>(data::kClientes);
    appendParty(customers, "4300001");
    // The result is the new party's number, one after the existing customer 1, and the table stays
    // on the new record, which the checks below read.
    EXPECT_EQ(registerOccasionalParty(customers, "OCASIONAL", "12345678Z", "4300002"), 2);
    EXPECT_EQ(customers.NUMERO(), 2);
    EXPECT_EQ(customers.CUENTA(), "4300002");
    EXPECT_EQ(std::string(runtime::rtrim(customers.NIF())), "12345678Z");
}

}  // namespace
}  // namespace vyr::parties
