#include "parties/clbusquedacp.h"

#include <gtest/gtest.h>

#include <deque>

#include "accounting_company.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "parties/party_tables.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::parties {
namespace {

using Strings = std::vector<std::string>;

// Customers "ALFA" (4300001, B12345674), "ALFONSO" trading as "ALFA
// MOTOR" (4300002, 12345678Z), "BETA" trading as "BETA SL" (4300012,
// X1234567L); pop-ups that record what they show and answer from queues.
class PartySearch : public ::testing::Test {
protected:
    PartySearch() : company(7), customers(*company.registry.N<data::FCLIENTES>(data::kClientes)) {
        add("4300001", "ALFA", "", "B12345674");
        add("4300002", "ALFONSO", "ALFA MOTOR", "12345678Z");
        add("4300012", "BETA", "BETA SL", "X1234567L");
        partySearchPopups().pickList = [this](platform::WindowHandle, platform::WindowHandle,
                                              const Strings& lines) {
            listed = lines;
            return pick;
        };
        partySearchPopups().menu = [this](platform::WindowHandle, platform::WindowHandle,
                                          const runtime::Array& menu, int) {
            menus.push_back(menu);
            const int chosen = choices.front();
            choices.pop_front();
            return chosen;
        };
    }
    ~PartySearch() override {
        partySearchPopups() = {};
        settings::companySettings().ESCRIBIRCOMANDO("BUSQCLIENTES", "");
    }
    void add(const char* account, const char* name, const char* trade, const char* nif) {
        appendParty(customers, account);
        customers.NOMBRE(name);
        customers.COMERCIAL(trade);
        customers.NIF(nif);
    }
    std::string found(CLBUSQUEDACP& search, const char* text) {
        const runtime::Array party = search.BUSCACLIENTES(nullptr, text);
        return party.empty() ? "" : std::string(runtime::rtrim(party[2].asString()));
    }
    CLBUSQUEDACP withCodes(const char* codes) {
        settings::companySettings().ESCRIBIRCOMANDO("BUSQCLIENTES", codes);
        return CLBUSQUEDACP(nullptr, "C");
    }

    test::AccountingCompany company;
    data::FCLIENTES& customers;
    Strings listed;
    std::optional<int> pick = 1;
    std::deque<int> choices;
    std::vector<runtime::Array> menus;
};

TEST_F(PartySearch, DefaultCodesFindAWholeAccountAtOnceElseByNamePrefix) {
    CLBUSQUEDACP search = withCodes("");
    EXPECT_EQ(search.codes(), (Strings{"NI", "CT"}));
    EXPECT_EQ(found(search, "4300002"), "ALFONSO");
    EXPECT_EQ(found(search, "430000"), "") << "one digit short is no account";
    EXPECT_EQ(found(search, "BE"), "BETA") << "one party: no list";
    EXPECT_TRUE(listed.empty());
    EXPECT_EQ(found(search, "ALF"), "ALFONSO") << "the second line picked";
    EXPECT_EQ(listed, (Strings{"ALFA  -  B12345674  -  4300001",
                               "ALFONSO (ALFA MOTOR)  -  12345678Z  -  4300002"}));
    listed.clear();
    EXPECT_EQ(found(search, "alf"), "ALFONSO") << "case does not count";
    EXPECT_EQ(listed.size(), 2u);
}

// Names as a person remembers them: case and accents do not count, and a
// search that finds nothing says so, naming what was looked at.
TEST_F(PartySearch, CaseAndAccentsDoNotCountAndNothingFoundIsSaid) {
    const std::string papeleria = runtime::w1252("Papelería Martínez, S.L.");
    add("4300004", papeleria.c_str(), runtime::w1252("Librería Alameda").c_str(), "B11111111");
    CLBUSQUEDACP search = withCodes("");
    for (const std::string& typed :
         {std::string("PAPEL"), std::string("papeleria martinez"), runtime::w1252("PAPELERÍA")})
        EXPECT_EQ(found(search, typed.c_str()), papeleria) << typed;
    EXPECT_TRUE(company.ui.events().empty());
    EXPECT_EQ(found(search, "ALAMEDA"), "");
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message),
              (Strings{runtime::w1252("Ningún cliente coincide con \"ALAMEDA\".\r\nSe ha "
                                      "buscado por : nombre (parte inicial), número de cuenta "
                                      "(completo)")}));
    CLBUSQUEDACP anywhere = withCodes("MP");
    EXPECT_EQ(found(anywhere, "alameda"), papeleria);
}

// A name prefix stands for every accented spelling of its letters, wherever
// they fall in the name order: each is found, listed in that order, and the
// names just past the prefix are not.
TEST_F(PartySearch, ANamePrefixFindsEveryAccentedSpellingInNameOrder) {
    for (const char* name : {"ALVARADO", "\xC1lvarez", "\xC1LVARO", "ALZA",
                             "\xD1"
                             "and\xFA",
                             "NANDO", "NAND", "ANA",
                             "\xE9"
                             "bano",
                             "EBRO"})
        add("4300100", name, "", "B11111111");
    CLBUSQUEDACP search = withCodes("NI");
    const auto names = [&](const char* typed) {
        listed.clear();
        const std::string one = found(search, typed);
        if (listed.empty()) return one.empty() ? Strings{} : Strings{one};
        Strings shown;
        for (const std::string& line : listed) shown.push_back(line.substr(0, line.find("  -  ")));
        return shown;
    };
    struct Case {
        const char* typed;
        Strings found;
    };
    const Case cases[] = {
        {"alva", {"ALVARADO", "\xC1lvarez", "\xC1LVARO"}},
        {"\xC1LVARE", {"\xC1lvarez"}},
        {"nand",
         {"NAND", "NANDO",
          "\xD1"
          "and\xFA"}},
        {"NANDO", {"NANDO"}},
        {"eb",
         {"EBRO",
          "\xE9"
          "bano"}},
        {"ALVAREZ ", {"\xC1lvarez"}},
        {"ALVAREZ X", {}},
        {"AN", {"ANA"}},
    };
    for (const Case& c : cases) EXPECT_EQ(names(c.typed), c.found) << c.typed;
}

TEST_F(PartySearch, ScanCodesAndTheListOfSeveral) {
    const struct {
        const char* codes;
        const char* text;
        std::size_t listed;  // 0: one party answered without a list
        const char* found;
    } cases[] = {
        {"NIMI", "ALFA", 2, ""},
        {"NIMI", "BET", 2, ""},  // BETA twice: by name and by trade name
        {"CF", "02", 0, "ALFONSO"},
        {"CF", "2", 2, ""},
        {"NP", "FONS", 0, "ALFONSO"},
        {"NP", "fons", 0, "ALFONSO"},
        {"MP", "MOTOR", 0, "ALFONSO"},
        {"FT", "X1234567L", 0, "BETA"},
        {"FI", "67L", 0, "BETA"},
        {"FI", "X12", 0, ""},
        {"XX", "ALFA", 0, ""},
    };
    for (const auto& c : cases) {
        listed.clear();
        CLBUSQUEDACP search = withCodes(c.codes);
        const runtime::Array party = search.BUSCACLIENTES(nullptr, c.text);
        const std::string name =
            party.empty() ? "" : std::string(runtime::rtrim(party[2].asString()));
        EXPECT_EQ(listed.size(), c.listed) << c.codes << " " << c.text;
        if (c.listed == 0) {
            EXPECT_EQ(name, c.found) << c.codes << " " << c.text;
        }
    }
    // The two searches that found nothing said so.
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message).size(), 2u);
}

TEST_F(PartySearch, SearchLeavesThePartyTableAsItFoundIt) {
    customers.dbf::DBSERVER::SETORDER(data::orders::terceros::kBruto);
    customers.GOTO(2);
    CLBUSQUEDACP search = withCodes("NINPCTFI");
    found(search, "4300012");
    found(search, "A");
    found(search, "NADIE");
    EXPECT_EQ(customers.INDEXORD(), data::orders::terceros::kBruto);
    EXPECT_EQ(customers.RECNO(), 2u);
}

TEST_F(PartySearch, ConfigurationTicksOneCodePerGroupButTaxIds) {
    CLBUSQUEDACP search = withCodes("NP");
    // Title (shows again), "Parte inicial" of the name, both tax-id items,
    // "Aceptar y guardar".
    choices = {1, 2, 8, 9, 11};
    search.CONFIGURA(nullptr);
    EXPECT_EQ(search.codes(), (Strings{"NI", "FT", "FI"}));
    EXPECT_EQ(settings::companySettings().VALORCOMANDO("BUSQCLIENTES"), "NIFTFI");
    ASSERT_EQ(menus.size(), 5u);
    const runtime::Array& nameGroup = *menus[0][1].asArray();
    EXPECT_EQ(nameGroup[2].asString(), "=Cualquier posici\xF3n") << "ticked at first";

    choices = {5, 10};  // the trade name's "Cualquier posición", "Aceptar"
    search.CONFIGURA(nullptr);
    EXPECT_EQ(search.codes(), (Strings{"NI", "MP", "FT", "FI"}));
    EXPECT_EQ(settings::companySettings().VALORCOMANDO("BUSQCLIENTES"), "NIFTFI")
        << "kept by this object only";

    choices = {3, 12};  // ticked, then "Cancelar"
    search.CONFIGURA(nullptr);
    EXPECT_EQ(search.codes(), (Strings{"NI", "MP", "FT", "FI"}));
}

}  // namespace
}  // namespace vyr::parties
