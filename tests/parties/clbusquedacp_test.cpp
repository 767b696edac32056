/*
 * Runs the customer search against a real customer table with the pop-ups replaced, and checks
 * which party comes back, what list is shown and what the configuration menu changes. The
 * two-letter codes travel through the company setting BUSQCLIENTES: withCodes stores them, a new
 * search object takes them up, and BUSCACLIENTES tries them against the typed text. One match is
 * answered directly, while several go through the pick list, whose answer is the fixture's `pick`.
 * Configuration answers come from `choices`, which has to be filled before CONFIGURA is called.
 */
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
    // `customers` is a reference into the company's registry, so `company` has to stay declared
    // before it: members are initialised in the order of their declaration.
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
            // Each menu shown takes one answer from the front, so a test must queue exactly as
            // many choices as menus it expects; front() has no meaning on an empty queue.
            const int chosen = choices.front();
            choices.pop_front();
            return chosen;
        };
    }
    ~PartySearch() override {
        // The pop-ups are global and their lambdas hold `this`, so they are dropped before the
        // fixture goes. The setting is emptied too, or the codes of one test would reach the next.
        partySearchPopups() = {};
        settings::companySettings().ESCRIBIRCOMANDO("BUSQCLIENTES", "");
    }
    // The field setters write to the current record, which is the one appendParty has just added.
    void add(const char* account, const char* name, const char* trade, const char* nif) {
        appendParty(customers, account);
        customers.NOMBRE(name);
        customers.COMERCIAL(trade);
        customers.NIF(nif);
    }
    // An empty array means that no party was found. Otherwise element 2 is the name, trimmed on
    // the right so that it compares equal to a plain literal.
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
    // Counted from 0: the default 1 takes the second line of the list, so "ALF", which lists ALFA
    // and ALFONSO, answers ALFONSO.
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
    // The trade name appears in brackets just for the party that has one, followed by the tax id
    // and the account.
    EXPECT_EQ(listed, (Strings{"ALFA  -  B12345674  -  4300001",
                               "ALFONSO (ALFA MOTOR)  -  12345678Z  -  4300002"}));
}

// The text is compared as typed: the name prefix with the name as stored,
// the "any position" codes with the upper-cased name; a search that finds
// nothing says nothing.
TEST_F(PartySearch, TheTextIsComparedAsTyped) {
    const std::string papeleria = runtime::w1252("Papelería Martínez, S.L.");
    add("4300004", papeleria.c_str(), "", "B11111111");
    add("4300005", runtime::w1252("ÁLVARO").c_str(), "", "B22222222");
    const struct {
        const char* codes;
        std::string typed;
        std::string found;
    } cases[] = {
        {"NI", runtime::w1252("ÁLV"), runtime::w1252("ÁLVARO")},
        {"NI", "ALV", ""},
        {"NI", "alf", ""},
        {"NI", "PAPEL", ""},  // the key matches, the stored name does not
        {"NI", "Papel", ""},  // the stored name would, the key does not
        {"NP", "PAPEL", papeleria},
        {"NP", "papel", ""},
        {"NP", runtime::w1252("MARTÍNEZ"), papeleria},
        {"NP", "MARTINEZ", ""},
        {"MP", "motor", ""},
        {"FT", "b12345674", ""},
    };
    for (const auto& c : cases) {
        CLBUSQUEDACP search = withCodes(c.codes);
        EXPECT_EQ(found(search, c.typed.c_str()), c.found) << c.codes << " " << c.typed;
    }
    // No text in the table matches more than one party, so the pick list never opens in this test.
    EXPECT_TRUE(listed.empty());
    EXPECT_TRUE(company.ui.events().empty()) << "nothing found, nothing said";
}

// Matches are gathered code by code and a party met twice stays twice. With NIMI, "ALFA" gives
// ALFA by name and ALFONSO by the start of its trade name; "BET" gives BETA by both. CF compares
// the end of the account: "02" fits 4300002 alone, "2" fits 4300012 as well. The unknown code XX
// finds nothing and raises no message.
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
        {"NP", "fons", 0, ""},
        {"MP", "MOTOR", 0, "ALFONSO"},
        {"FT", "X1234567L", 0, "BETA"},
        {"FI", "67L", 0, "BETA"},
        {"FI", "X12", 0, ""},
        {"XX", "ALFA", 0, ""},
    };
    for (const auto& c : cases) {
        // `listed` belongs to the fixture and is not emptied by a search that shows no list, so
        // the lines of the previous case would be counted again.
        listed.clear();
        CLBUSQUEDACP search = withCodes(c.codes);
        const runtime::Array party = search.BUSCACLIENTES(nullptr, c.text);
        const std::string name =
            party.empty() ? "" : std::string(runtime::rtrim(party[2].asString()));
        EXPECT_EQ(listed.size(), c.listed) << c.codes << " " << c.text;
        // With a list on screen the name depends on `pick`, so it is compared just for the cases
        // answered without one.
        if (c.listed == 0) {
            EXPECT_EQ(name, c.found) << c.codes << " " << c.text;
        }
    }
    EXPECT_TRUE(company.ui.events().empty());
}

TEST_F(PartySearch, SearchLeavesThePartyTableAsItFoundIt) {
    // Order and record are set to known values first, so that a search which moved either one
    // would show at the end.
    customers.dbf::DBSERVER::SETORDER(data::orders::terceros::kBruto);
    customers.GOTO(2);
    CLBUSQUEDACP search = withCodes("NINPCTFI");
    // The three searches end in different ways: one party by its whole account, several through
    // the pick list, and none.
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
    // The ticks replace NP by NI, since the items for the name exclude each other, while FT and FI
    // stand together. Item 11 ends the dialog and also writes the setting; five answers mean five
    // menus.
    search.CONFIGURA(nullptr);
    EXPECT_EQ(search.codes(), (Strings{"NI", "FT", "FI"}));
    EXPECT_EQ(settings::companySettings().VALORCOMANDO("BUSQCLIENTES"), "NIFTFI");
    ASSERT_EQ(menus.size(), 5u);
    const runtime::Array& nameGroup = *menus[0][1].asArray();
    EXPECT_EQ(nameGroup[2].asString(), "=Cualquier posici\xF3n") << "ticked at first";

    choices = {5, 10};  // the trade name's "Cualquier posición", "Aceptar"
    search.CONFIGURA(nullptr);
    // MP was ticked last but stands second: the codes follow the order of the groups in the menu,
    // not the order of ticking.
    EXPECT_EQ(search.codes(), (Strings{"NI", "MP", "FT", "FI"}));
    EXPECT_EQ(settings::companySettings().VALORCOMANDO("BUSQCLIENTES"), "NIFTFI")
        << "kept by this object only";

    choices = {3, 12};  // ticked, then "Cancelar"
    search.CONFIGURA(nullptr);
    // Item 3 would have turned NI into NP; cancelling drops that tick and leaves the codes as they
    // were.
    EXPECT_EQ(search.codes(), (Strings{"NI", "MP", "FT", "FI"}));
}

}  // namespace
}  // namespace vyr::parties
