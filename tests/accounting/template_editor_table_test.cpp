/*
 * Exercises the table behind the template editor without a window. Rows are filled either from a
 * CTAPLANTILLAS or cell by cell through store, then moved, checked, displayed and written back
 * into a template. Much of this goes through the table's current record, so the tests place the
 * cursor before they move, remove or read a row. The account lookups run against a small chart of
 * accounts that the fixture creates first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/entry_template.h"
#include "accounting/template_editor_table.h"
#include "accounting_company.h"
#include "common/amount_texts.h"
#include "runtime/codepage.h"

namespace vyr::accounting {
namespace {

using runtime::Symbol;
using runtime::Value;

class TemplateEditorTableTest : public ::testing::Test {
protected:
    // "43" is the heading above "43001": the tests rely on it being in the chart and yet not being
    // accepted as the account of a line.
    TemplateEditorTableTest() {
        for (const auto& [code, title] : {std::pair{"43", "CLIENTES"},
                                          {"43001", "ANA"},
                                          {"57000", "CAJA"},
                                          {"70000", "VENTAS"}})
            company_.addAccount(code, title);
    }
    static CTAPLANTILLAS threeLines() {
        CTAPLANTILLAS t("Venta", false);
        for (const char* code : {"43001", "70000", "57000"}) {
            // The amount goes to the line added last, so each account has to be added before its
            // amount is set.
            t.PONCUENTANUEVA(code);
            t.PONIMPORTEULTIMO(10);
        }
        return t;
    }
    // Moves the table's cursor to the row and leaves it there, so a test that goes on to move or
    // remove a row must position itself again.
    static std::string account(TemplateEditorTable& t, long row) {
        t.table().GOTO(row);
        return t.table().SYMFIELDGET(Symbol("CUENTA")).asString();
    }

    test::AccountingCompany company_;
};

TEST_F(TemplateEditorTableTest, RowsKeepTheirCountAndMove) {
    TemplateEditorTable t(threeLines());
    // Three lines come from the template and the rest of the 44 rows are blank; the count is the
    // same again after the removal below.
    EXPECT_EQ(t.table().RECCOUNT(), 44);
    EXPECT_EQ(account(t, 1), "43001");
    // A blank account reads as five spaces, the width of the codes used here, and not as an empty
    // string.
    EXPECT_EQ(account(t, 4), "     ");
    t.table().GOTO(1);
    EXPECT_TRUE(t.table().SYMFIELDGET(Symbol("TOCADO")).asLogical());
    t.table().GOTO(4);
    EXPECT_FALSE(t.table().SYMFIELDGET(Symbol("TOCADO")).asLogical());

    t.table().GOTO(1);
    // On the first row there is nothing to swap with, so neither the rows nor the cursor change;
    // the last row behaves the same way for down().
    t.up();
    EXPECT_EQ(t.table().RECNO(), 1);
    t.down();
    // The cursor follows the row that was moved: 43001 goes from row 1 to row 2 and stays the
    // current one.
    EXPECT_EQ(t.table().RECNO(), 2);
    EXPECT_EQ(account(t, 1), "70000");
    EXPECT_EQ(account(t, 2), "43001");
    t.table().GOTO(44);
    t.down();
    EXPECT_EQ(t.table().RECNO(), 44);

    t.table().GOTO(1);
    // Row 1 holds 70000 after the swap. Removing it pulls the later rows up, and a blank row at
    // the end keeps the count at 44.
    t.remove();
    EXPECT_EQ(t.table().RECCOUNT(), 44);
    EXPECT_EQ(t.table().RECNO(), 1);
    EXPECT_EQ(account(t, 1), "43001");
    EXPECT_EQ(account(t, 44), "     ");
}

TEST_F(TemplateEditorTableTest, TypedAccounts) {
    struct Case {
        const char* typed;
        TypedAccount::Kind kind;
        const char* code;
    } cases[] = {
        {"", TypedAccount::Empty, ""},
        {"   ", TypedAccount::Empty, ""},
        {"43", TypedAccount::Partial, "43"},
        {"43001", TypedAccount::Found, "43001"},
        {" 57000 ", TypedAccount::Found, "57000"},
        {"99999", TypedAccount::Missing, "99999"},
        {"430010", TypedAccount::Missing, "430010"},
    };
    // The code comes back without its surrounding blanks. "430010" is Missing although it begins
    // with the existing 43001, so a code that is too long is not cut down to fit.
    for (const Case& c : cases) {
        const TypedAccount typed = classifyTypedAccount(c.typed);
        EXPECT_EQ(typed.kind, c.kind) << c.typed;
        EXPECT_EQ(typed.code, c.code) << c.typed;
    }
}

TEST_F(TemplateEditorTableTest, AcceptanceChecks) {
    struct Line {
        double amount;
        bool credit;
        const char* account;
    };
    struct Case {
        const char* name;
        std::vector<Line> lines;
        const char* concepto;
        bool payments;
        bool balancing;
        const char* refusal;  // UTF-8, "" when accepted
    } cases[] = {
        {"balanced", {{100, false, "43001"}, {100, true, "70000"}}, "Venta", false, false, ""},
        {"unbalanced",
         {{100, false, "43001"}, {50, true, "70000"}},
         "Venta",
         false,
         false,
         "No está cuadrado"},
        {"balancing account",
         {{100, false, "43001"}, {50, true, "70000"}},
         "Venta",
         false,
         true,
         ""},
        {"payments", {{100, false, "43001"}}, "Cobro", true, false, ""},
        {"empty concept",
         {{100, false, "43001"}},
         "  ",
         true,
         false,
         "Falta indicar la descripción de la plantilla"},
        {"amount without account",
         {{0, false, "43001"}, {5, false, ""}},
         "X",
         true,
         false,
         "Se ha indicado un importe sin precisar la cuenta a la que se asigna"},
        {"heading is no account", {{0, false, "43"}}, "X", true, false, "La cuenta 43 no existe"},
        {"no line", {{0, false, ""}}, "X", true, false, "No se ha indicado ningún apunte"},
        {"zero amount line", {{0, false, "57000"}}, "X", false, false, ""},
    };
    // The balance is required only when both flags are off: 100 against 50 is refused, but passes
    // with a balancing account, and a single debit of 100 passes as a payment. A line with an
    // account and a zero amount still counts as a line, while a row with neither does not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateEditorTable t(CTAPLANTILLAS("", false));
        long row = 0;
        for (const Line& l : c.lines) {
            ++row;
            t.store(row, Symbol("IMPORTE"), Value(l.amount));
            t.store(row, Symbol("DH"), Value(l.credit));
            t.store(row, Symbol("CUENTA"), Value(std::string(l.account)));
        }
        const auto refusal = t.check(c.concepto, c.payments, c.balancing);
        EXPECT_EQ(refusal ? refusal->message : std::string(), runtime::w1252(c.refusal));
        if (refusal) {
            // The flag marks a refusal that concerns the description and not a row, so it is set
            // for the empty concept alone.
            EXPECT_EQ(refusal->concepto, std::string(c.name) == "empty concept");
        }
    }
}

TEST_F(TemplateEditorTableTest, RunningDisplayAndSideTexts) {
    TemplateEditorTable t(CTAPLANTILLAS("", false));
    t.store(1, Symbol("IMPORTE"), Value(100.0));
    t.store(2, Symbol("IMPORTE"), Value(30.0));
    t.store(2, Symbol("DH"), Value(true));
    t.table().GOTO(5);
    // Debit 100 less credit 30 gives 70. The sum covers the whole table, and the cursor must be
    // back on row 5 afterwards.
    EXPECT_DOUBLE_EQ(t.imbalance(), 70);
    EXPECT_EQ(t.table().RECNO(), 5);
    EXPECT_EQ(t.imbalanceText(false), "Descuadre : " + common::PNUMERO(70));
    EXPECT_EQ(t.imbalanceText(true), "Total : " + common::PNUMERO(70));
    // A further credit of 70 brings the difference to 100 - 30 - 70 = 0, for which no text is
    // shown.
    t.store(3, Symbol("IMPORTE"), Value(70.0));
    t.store(3, Symbol("DH"), Value(true));
    EXPECT_EQ(t.imbalanceText(false), "");

    t.table().GOTO(2);
    // The second argument selects the payment wording, in which a credit row reads "Cobro" and a
    // debit row "Pago".
    EXPECT_EQ(t.calculated(Symbol("DH"), false).asString(), "Haber");
    EXPECT_EQ(t.calculated(Symbol("DH"), true).asString(), "Cobro");
    // store leaves the cursor on the row it wrote, so the next two checks read row 1, a debit on
    // 57000, and no longer row 2.
    t.store(1, Symbol("CUENTA"), Value(std::string("57000")));
    EXPECT_EQ(t.calculated(Symbol("DH"), true).asString(), "Pago");
    EXPECT_EQ(t.calculated(Symbol("TEXTO"), false).asString(), "CAJA");
    t.table().GOTO(6);
    EXPECT_EQ(t.calculated(Symbol("DH"), false).asString(), "");  // untouched
    EXPECT_EQ(t.calculated(Symbol("TEXTO"), false).asString(), "");
}

TEST_F(TemplateEditorTableTest, AcceptedRowsGoIntoTheTemplate) {
    CTAPLANTILLAS target = threeLines();
    target.PONCUADRE("57000");
    TemplateEditorTable t(target);
    // Blanking the account of row 2 takes that line out of the result, and the gap before row 5
    // does not end the writing: 43001, 57000 and 70000 come out in row order. Row 5 got no amount,
    // hence its I=0.
    t.store(2, Symbol("CUENTA"), Value(std::string("     ")));
    t.store(5, Symbol("CUENTA"), Value(std::string("70000")));
    t.store(5, Symbol("DH"), Value(true));
    t.writeInto(target, "Nuevo", "");
    EXPECT_EQ(target.CCONCEPTO, "Nuevo");
    EXPECT_EQ(target.TEXTO(),
              "D=Nuevo\r\nC=43001\r\nI=10\r\nP=NO\r\nC=57000\r\nI=10\r\nP=NO\r\n"
              "C=70000\r\nI=0\r\nP=SI\r\n");
    // The display text is accepted as it stands: "57" becomes "57000 : CAJA", and only the code in
    // front is stored.
    t.writeInto(target, "Nuevo", balancingAccountText("57", false));
    EXPECT_EQ(target.CCUADRE, "57000");
}

TEST_F(TemplateEditorTableTest, BalancingAccountDisplay) {
    EXPECT_EQ(balancingAccountText("57000", false), "57000 : CAJA");
    // A partial code is completed to an account, while an unknown code or a true second argument
    // gives an empty text.
    EXPECT_EQ(balancingAccountText("57", false), "57000 : CAJA");
    EXPECT_EQ(balancingAccountText("57000", true), "");
    EXPECT_EQ(balancingAccountText("", false), "");
    EXPECT_EQ(balancingAccountText("99999", false), "");
}

}  // namespace
}  // namespace vyr::accounting
