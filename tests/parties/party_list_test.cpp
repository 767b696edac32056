#include "parties/party_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "accounting_company.h"
#include "core/clred.h"
#include "data/falbaranes.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/jserver.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "dbf/dbserver.h"
#include "parties/party_side.h"
#include "parties/party_tables.h"
#include "runtime/text.h"

namespace vyr::parties {
namespace {

using Events = test::ScriptedUserInterface::What;

class PartyList : public ::testing::Test {
protected:
    data::FCLIENTES& customers() { return *company.registry.N<data::FCLIENTES>(data::kClientes); }
    data::FPROVEEDORES& suppliers() {
        return *company.registry.N<data::FPROVEEDORES>(data::kProveedores);
    }

    // Appends a customer and answers its record number.
    std::uint32_t customer(const std::string& name, const std::string& account,
                           const std::string& trade = "", const std::string& nif = "",
                           const std::string& contacts = "") {
        data::FCLIENTES& t = customers();
        appendParty(t, account);
        t.NOMBRE(name);
        t.COMERCIAL(trade);
        t.NIF(nif);
        t.CONTACTOS(contacts);
        return t.RECNO();
    }
    std::string current() { return std::string(runtime::rtrim(customers().NOMBRE())); }

    test::AccountingCompany company{7};
};

// The search tests name, trade name, both ends of the account and the whole
// NIF from the record after the current one, wrapping once; the contacts
// memo only for texts of six characters or more.
TEST_F(PartyList, SearchWalksFromTheNextPartyAndWraps) {
    customer("ALFA", "4300001", "ZETA SL", "B12345678");
    customer("BETA", "4300123", "", "", "PTeresa Ruiz\r\nT912345678\r\n");
    customer("GAMMA", "4309999");
    customer("DELTA", "");
    data::FCLIENTES& t = customers();
    t.SETORDER(data::orders::terceros::kNumero);
    struct Case {
        std::uint32_t from;
        const char* text;
        bool found;
        const char* at;
    } cases[] = {
        {1, "gam", true, "GAMMA"},       // in the name, upper-cased
        {3, "zeta", true, "ALFA"},       // trade name, after wrapping
        {1, "123", true, "BETA"},        // the account ends with it
        {1, "43099", true, "GAMMA"},     // the account begins with it
        {3, "4300001", true, "ALFA"},    // the whole account
        {2, "b12345678", true, "ALFA"},  // the whole NIF
        {3, "B1234", false, "GAMMA"},    // part of a NIF is not enough
        {1, "TERES", false, "ALFA"},     // five characters never read the contacts
        {1, "TERESA", true, "BETA"},     // six do
        {1, "ALFA", false, "ALFA"},      // only the starting record matches
        {1, "000", true, "DELTA"},       // no account reads as all zeros
    };
    for (const Case& c : cases) {
        t.GOTO(c.from);
        EXPECT_EQ(BUSCAPARTE(t, c.text), c.found) << c.text;
        EXPECT_EQ(current(), c.at) << c.text;
    }
}

// A letter button seeks in the name order; in any other order it walks to
// the next name or trade name that begins with the letter, case as given.
TEST_F(PartyList, LetterButtons) {
    customer("ANTONIO", "4300001");
    customer("carlos", "4300002", "BODEGAS");
    customer("BLAS", "4300003");
    data::FCLIENTES& t = customers();
    t.SETORDER(data::orders::terceros::kComercial);
    t.GOTOP();
    EXPECT_TRUE(BUSCAAZPARTE(t, 'B'));
    const std::string first = current();
    EXPECT_TRUE(first == "carlos" || first == "BLAS") << first;
    EXPECT_FALSE(BUSCAAZPARTE(t, 'Z'));
    EXPECT_EQ(current(), first);
    EXPECT_TRUE(BUSCAAZPARTE(t, 'A'));
    EXPECT_FALSE(BUSCAAZPARTE(t, 'C')) << "the walk does not match a lower-case initial";
    EXPECT_EQ(current(), "ANTONIO");
    t.SETORDER(data::orders::terceros::kNombre);
    t.GOTOP();
    EXPECT_TRUE(BUSCAAZPARTE(t, 'C')) << "the name order is upper-cased";
    EXPECT_EQ(current(), "carlos");
}

TEST_F(PartyList, HeaderOrders) {
    data::FCLIENTES& t = customers();
    const std::pair<const char*, int> cases[] = {{"NOMBRE", data::orders::terceros::kNombre},
                                                 {"CUENTA", data::orders::terceros::kCuenta},
                                                 {"COMERCIAL", data::orders::terceros::kComercial}};
    for (const auto& [column, order] : cases) {
        EXPECT_TRUE(ordenPorColumna(t, column));
        EXPECT_EQ(t.INDEXORD(), order) << column;
    }
    EXPECT_FALSE(ordenPorColumna(t, "NIF"));
    EXPECT_EQ(t.INDEXORD(), data::orders::terceros::kComercial);
}

// A party with an order only is deleted by "Borrar" (the delete-all keeps
// it); a party numbered 0 goes without a question; a free party after one.
TEST_F(PartyList, DeletionChecksEveryUse) {
    customer("FACTURADO", "4300001");
    customer("CON PEDIDO", "4300002");
    customer("LIBRE", "4300003");
    auto& invoices = *company.registry.N<data::FEMITIDAS>(data::kEmitidas);
    ASSERT_TRUE(invoices.APPEND());
    invoices.CLIENTE(1);
    auto& orders = *company.registry.N<data::FALBPEDE>(data::kPedidosClientes);
    ASSERT_TRUE(orders.APPEND());
    orders.CLIENTE(2);
    EXPECT_TRUE(partyInUse(customerSide(), 2, true));
    EXPECT_FALSE(partyInUse(customerSide(), 2, false));

    data::FCLIENTES& t = customers();
    t.GOTO(1);
    EXPECT_FALSE(BORRAPARTE(customerSide(), t));
    EXPECT_EQ(company.ui.texts(Events::Message),
              std::vector<std::string>(
                  1, "Este cliente tiene facturas/albaranes/presupuestos y no se puede borrar"));
    for (std::uint32_t record : {2u, 3u}) {
        t.GOTO(record);
        company.ui.answerYes();
        EXPECT_TRUE(BORRAPARTE(customerSide(), t)) << record;
        EXPECT_EQ(company.ui.texts(Events::Ask).back(), "\xBF Borramos este cliente ?");
    }
    EXPECT_EQ(company.ui.texts(Events::Message).size(), 1u);

    ASSERT_TRUE(t.APPEND());  // NUMERO 0
    const std::size_t asked = company.ui.texts(Events::Ask).size();
    EXPECT_TRUE(BORRAPARTE(customerSide(), t));
    EXPECT_EQ(company.ui.texts(Events::Ask).size(), asked);
}

TEST_F(PartyList, SupplierItemsKeepTheSupplier) {
    data::FPROVEEDORES& t = suppliers();
    appendParty(t, "4000001");
    auto& items = *company.registry.N<data::JSERVER>(data::kArticulos);
    ASSERT_TRUE(items.APPEND());
    items.FIELDPUT("PROVEEDOR", runtime::Value(1));
    EXPECT_FALSE(BORRAPARTE(supplierSide(), t));
    EXPECT_EQ(company.ui.texts(Events::Message).back(),
              "Este proveedor tiene facturas/albaranes/art\xED"
              "culos y no se puede borrar");
}

// Each table of the deletion check is searched in its order by party, as
// its key begins: the invoices by the party's number, the documents by the
// number in five characters and the date, the supplier's items by the
// number in five characters and the name; the orders only when every
// active party is deleted. A party used in one table only is found there,
// and every table keeps the order and record it had.
TEST_F(PartyList, EachUseIsSoughtInItsOwnOrder) {
    struct Check {
        const PartySide& side;
        int table;
        const char* key;
        bool deleteAllOnly;
    };
    const Check checks[] = {
        {customerSide(), data::kEmitidas, "CLIENTE", false},
        {customerSide(), data::kAlbaranesEmitidos, "STR(CLIENTE,5)+DTOS(FECHA)", false},
        {customerSide(), data::kPresupuestos, "STR(CLIENTE,5)+DTOS(FECHA)", false},
        {customerSide(), data::kPedidosClientes, "STR(CLIENTE,5)+DTOS(FECHA)", true},
        {supplierSide(), data::kRecibidas, "PROVEEDOR", false},
        {supplierSide(), data::kAlbaranesRecibidos, "STR(PROVEEDOR,5)+DTOS(FECHA)", false},
        {supplierSide(), data::kArticulos, "STR(PROVEEDOR,5)+NOMBRE", false},
        {supplierSide(), data::kPedidosProveedores, "STR(PROVEEDOR,5)+DTOS(FECHA)", true},
    };
    double party = 0;
    for (const Check& check : checks) {
        const bool customers = check.side.customer;
        const auto at = [&](const PartyUseCheck& c) { return c.table == check.table; };
        const auto found =
            std::find_if(check.side.useChecks.begin(), check.side.useChecks.end(), at);
        ASSERT_NE(found, check.side.useChecks.end()) << check.table;
        SCOPED_TRACE(check.table);
        EXPECT_EQ(found->deleteAllOnly, check.deleteAllOnly);
        auto& table = *company.registry.N<data::JSERVER>(check.table);
        EXPECT_EQ(table.ORDERINFO(dbf::OrderInfo::KeyExpr, found->order).asString(), check.key);

        // A party of its own, used in this table alone.
        ++party;
        ASSERT_TRUE(table.APPEND());
        table.FIELDPUT(customers ? "CLIENTE" : "PROVEEDOR", runtime::Value(party));
        table.SETORDER(0);
        table.GOTO(1);
        EXPECT_TRUE(partyInUse(check.side, party, true));
        EXPECT_EQ(partyInUse(check.side, party, false), !check.deleteAllOnly);
        EXPECT_FALSE(partyInUse(check.side, party + 100, true));
        EXPECT_EQ(table.INDEXORD(), 0);
        EXPECT_EQ(table.RECNO(), 1u);
    }
}

// Delete-all removes the parties the list shows that nothing uses and tells
// how many stay.
TEST_F(PartyList, DeleteAllShownParties) {
    customer("UNO", "4300001");
    customer("DOS", "4300002");
    customer("TRES", "4300003");
    customer("FUERA", "4300004");
    auto& notes = *company.registry.N<data::FALBEMI>(data::kAlbaranesEmitidos);
    ASSERT_TRUE(notes.APPEND());
    notes.CLIENTE(2);
    data::FCLIENTES& t = customers();
    t.SETFILTER([](dbf::DBSERVER& d) { return d.FIELDGET("NUMERO").asNumber() < 4; }, "NUMERO<4");
    core::CLRED& network = core::INIRED(core::NetworkSettings{});
    network.USUARIO.LADMINISTRADOR = true;
    company.ui.answerYes().answerYes();
    EXPECT_EQ(BORRATODOSPARTES(customerSide(), t), 2);
    core::endNetwork();
    const std::vector<std::string> asked = company.ui.texts(Events::Ask);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1],
              "Se van a borrar 2 clientes\r\nNo se pueden borrar 1 clientes, ya que tienen "
              "facturas/albaranes/presupuestos\r\n\xBF Seguimos ?");
    t.CLEARFILTER();
    std::vector<std::string> left;
    for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) left.push_back(current());
    EXPECT_EQ(left, (std::vector<std::string>{"DOS", "FUERA"}));
}

TEST_F(PartyList, DeleteAllWithNothingFree) {
    customer("UNO", "4300001");
    auto& quotes = *company.registry.N<data::FALBPRE>(data::kPresupuestos);
    ASSERT_TRUE(quotes.APPEND());
    quotes.CLIENTE(1);
    core::CLRED& network = core::INIRED(core::NetworkSettings{});
    network.USUARIO.LADMINISTRADOR = true;
    company.ui.answerYes();
    EXPECT_EQ(BORRATODOSPARTES(customerSide(), customers()), 0);
    core::endNetwork();
    EXPECT_EQ(company.ui.texts(Events::Message).back(),
              "No hay ning\xFAn cliente que se pueda borrar");
}

}  // namespace
}  // namespace vyr::parties
