/*
 * Exercises saving, validating, searching, use-checking and deleting operation types on a company
 * with four-digit accounts. The tests fill one table through add(), and most then call view() to
 * put it under the order and scope of a list. The routines under test receive that same table
 * object, so its current record, order and scope are part of their input. Answers to questions are
 * queued on company.ui before the call that asks them, and the messages shown are counted there
 * afterwards.
 */
#include "accounting/operation_type_maintenance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting_company.h"
#include "core/clred.h"
#include "data/ffacturas.h"
#include "data/foperaciones.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {
namespace {

using What = test::ScriptedUserInterface::What;

class OperationTypeMaintenance : public ::testing::Test {
protected:
    // 7000 and 6000 are the accounts the editor checks find in the chart; 7001 must stay out of
    // it, as one case relies on its absence.
    OperationTypeMaintenance() : company(4) {
        company.addAccount("7000", "VENTAS");
        company.addAccount("6000", "COMPRAS");
    }

    data::FOPERACIONES& types() {
        return *company.registry.N<data::FOPERACIONES>(data::kTiposOperacion);
    }
    // Leaves the table on the new record and returns its record number, which a test can pass to
    // GRABAOPERACION to overwrite that record; 0 there asks for a new one.
    std::uint32_t add(const std::string& kind, int number, const std::string& title,
                      bool byDefault = false) {
        data::FOPERACIONES& t = types();
        EXPECT_TRUE(t.APPEND());
        t.TIPO(kind);
        t.NUMERO(number);
        t.TEXTO(title);
        t.CUENTA("7000");
        t.PORDEFECTO(byDefault);
        return t.RECNO();
    }
    // The list's view of a kind: order 2 (kind and title), scoped to it.
    void view(const std::string& kind) {
        types().SETORDER(2);
        types().ORDERSCOPE(0, runtime::Value(kind));
        types().ORDERSCOPE(1, runtime::Value(kind));
        types().GOTOP();
    }
    // Walks record numbers instead of the index, so a scope set by view() hides nothing and the
    // result comes in record order. It moves the table's current record, so callers go back to the
    // record they need.
    std::vector<std::string> defaults() {
        std::vector<std::string> out;
        data::FOPERACIONES& t = types();
        for (std::uint32_t r = 1; r <= t.RECCOUNT(); ++r) {
            t.GOTO(r);
            if (t.PORDEFECTO()) out.push_back(t.TIPO() + std::to_string(int(t.NUMERO())));
        }
        return out;
    }

    test::AccountingCompany company;
};

// The table is scoped to E during the save. Record 1 (E1) loses its flag to record 3 (E3), while
// R2 keeps its own because each kind has its own default. The title typed as "tres" is stored in
// capitals.
TEST_F(OperationTypeMaintenance, SavingADefaultClearsOnlyItsKind) {
    add("E", 1, "UNO", true);
    add("R", 2, "DOS", true);
    const std::uint32_t three = add("E", 3, "TRES");
    view("E");
    EXPECT_EQ(GRABAOPERACION(types(), "E", three, {"tres", "7000", true}), three);
    EXPECT_EQ(defaults(), (std::vector<std::string>{"R2", "E3"}));
    types().GOTO(three);
    EXPECT_EQ(runtime::rtrim(types().TEXTO()), "TRES");
}

// Numbers are counted within a kind: C holds 1, 2 and 4, so the new type gets the gap 3 even
// though P already uses 3. E has no types yet and starts at 1, although the table is still scoped
// to C at that point.
TEST_F(OperationTypeMaintenance, NewTypesTakeTheFirstFreeNumber) {
    add("C", 1, "A");
    add("C", 2, "B");
    add("C", 4, "D");
    add("P", 3, "OTRO");
    view("C");
    const std::uint32_t created = GRABAOPERACION(types(), "C", 0, {"nuevo", "43.", false});
    types().GOTO(created);
    EXPECT_EQ(types().NUMERO(), 3);
    EXPECT_EQ(types().TIPO(), "C");
    EXPECT_EQ(types().CUENTA(), "4300");  // the dot expands to the digit count
    const std::uint32_t first = GRABAOPERACION(types(), "E", 0, {"venta", "7000", false});
    types().GOTO(first);
    EXPECT_EQ(types().NUMERO(), 1);
}

// With 1 to 999 all taken no number is left: the save returns 0, shows one message and must not
// leave a half-filled record behind, hence the unchanged record count.
TEST_F(OperationTypeMaintenance, AFullKindRefusesANewType) {
    for (int n = 1; n <= 999; ++n) add("R", n, "T");
    const std::uint32_t before = types().RECCOUNT();
    EXPECT_EQ(GRABAOPERACION(types(), "R", 0, {"nuevo", "6000", false}), 0u);
    EXPECT_EQ(types().RECCOUNT(), before);
    EXPECT_EQ(company.ui.texts(What::Message).size(), 1u);
}

TEST_F(OperationTypeMaintenance, EditorChecks) {
    struct Case {
        std::string kind;
        OperationTypeValues values;
        std::string field;  // empty: passes
    };
    // Party kinds C and P accept just the beginning of an account, such as "4" or "40". E and R
    // need a complete account of the chart; "6." passes because the dot expands it to 6000.
    for (const Case& c :
         std::vector<Case>{{"C", {"", "4", false}, "TEXTO"},
                           {"C", {"T", "", false}, "CUENTA"},
                           {"C", {"T", "4", false}, ""},
                           {"P", {"T", "40", false}, ""},
                           {"E", {"T", "700", false}, "CUENTA"},   // shorter than the digits
                           {"E", {"T", "7001", false}, "CUENTA"},  // not in the chart
                           {"E", {"T", "7000", false}, ""},
                           {"R", {"T", "6.", false}, ""}}) {
        const auto failure = CONTROLERRORESOPERACION(c.kind, c.values);
        EXPECT_EQ(failure ? failure->field : std::string(), c.field)
            << c.kind << " " << c.values.account;
    }
}

// The search ignores case, stays inside the scope and never counts the row it starts from. CAJA
// COMPRAS belongs to R, so from CAJA CENTRAL there is no other match and the table stays on that
// row.
TEST_F(OperationTypeMaintenance, SearchWrapsAndSkipsTheStartingRow) {
    add("E", 1, "CAJA CENTRAL");
    add("E", 2, "VENTAS");
    add("R", 1, "CAJA COMPRAS");
    view("E");                                      // CAJA CENTRAL first in title order
    EXPECT_FALSE(BUSCAOPERACION(types(), "caja"));  // only the current row matches
    EXPECT_EQ(types().NUMERO(), 1);
    // VENTAS is the last row of the scope, so the only match lies above it and is reached by going
    // on from the top.
    types().SKIP(1);
    EXPECT_TRUE(BUSCAOPERACION(types(), "caja"));
    EXPECT_EQ(runtime::rtrim(types().TEXTO()), "CAJA CENTRAL");
}

TEST_F(OperationTypeMaintenance, UseChecksNameTheInvoiceOrTheParty) {
    // The invoice below has TIPONUM "0", which selects this entry; its pattern turns number 125
    // and the 2003 date into "125/2003", the text the message must contain.
    settings::companySettings().PLNUMEMI = {
        {"0", "Normal", runtime::w1252("{FACTURA}/{AÑO}"), "S"}};
    auto& invoices = *company.registry.N<data::FEMITIDAS>(data::kEmitidas);
    EXPECT_TRUE(invoices.APPEND());
    invoices.TIPOOP(1);
    invoices.TIPONUM("0");
    invoices.CNUMERO(125);
    invoices.FECHA(runtime::Date::fromYmd(2003, 5, 1));
    auto& customers = *company.registry.N<data::FCLIENTES>(data::kClientes);
    EXPECT_TRUE(customers.APPEND());
    customers.NOMBRE("ACME S.L.");
    // Type 2 is used by this customer and by no invoice, so the answer for it has to come from the
    // customer table.
    customers.OPERACION(2);

    ASSERT_TRUE(operationTypeInUse("E", 1));
    EXPECT_NE(operationTypeInUse("E", 1)->find(runtime::w1252("nº 125/2003 es")), std::string::npos)
        << *operationTypeInUse("E", 1);
    ASSERT_TRUE(operationTypeInUse("E", 2));
    // Eleven characters are the nine of the name plus the line break that follows it.
    EXPECT_EQ(operationTypeInUse("E", 2)->substr(0, 11), "ACME S.L.\r\n");
    EXPECT_FALSE(operationTypeInUse("E", 3));
    EXPECT_FALSE(operationTypeInUse("C", 1));  // party types are never checked
    EXPECT_FALSE(operationTypeInUse("R", 1));
}

TEST_F(OperationTypeMaintenance, DeletionAsksChecksAndBlanksTheRecord) {
    auto& invoices = *company.registry.N<data::FEMITIDAS>(data::kEmitidas);
    EXPECT_TRUE(invoices.APPEND());
    invoices.TIPOOP(1);
    const std::uint32_t used = add("E", 1, "USADO");
    const std::uint32_t free = add("E", 2, "LIBRE");
    view("E");

    // The record to delete is the table's current one, so each GOTO has to come after view(),
    // which moves to the top of the scope.
    types().GOTO(used);
    // Even with a yes queued, a type that an invoice uses is refused, with one message.
    company.ui.answerYes();
    EXPECT_FALSE(BORRAOPERACION(types(), "E"));
    EXPECT_EQ(company.ui.texts(What::Message).size(), 1u);

    types().GOTO(free);
    company.ui.answerNo();
    EXPECT_FALSE(BORRAOPERACION(types(), "E"));
    // The refused question left the record intact, so the same call can now succeed.
    company.ui.answerYes();
    EXPECT_TRUE(BORRAOPERACION(types(), "E"));
    // Going by record number still reaches the record once it is marked deleted and its number is
    // back to 0.
    types().GOTO(free);
    EXPECT_TRUE(types().DELETED());
    EXPECT_EQ(types().NUMERO(), 0);
}

}  // namespace
}  // namespace vyr::accounting
