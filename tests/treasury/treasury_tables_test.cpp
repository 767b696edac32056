/*
 * Tests the due dates of documents, their payment terms and the payments made against them, both
 * through free functions and through CLVTOS, the set of due dates of one document. Most tests
 * store rows directly, often with an outdated PENDIENTE, run one operation, and compare the result
 * in memory or as an independent reader finds it on disk. A due date names its document by kind
 * and number, and payment lines name a due date by number, so what was paid can be added up again
 * from the lines. Installed services are globals and have to be taken out again after use.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "accounting/due_date_services.h"
#include "accounting/due_date_set.h"
#include "accounting/posting_services.h"
#include "accounting_company.h"
#include "bank_rows.h"
#include "common/amount_texts.h"
#include "common/amount_words.h"
#include "common/company_settings.h"
#include "core/globals.h"
#include "data/fcuentas.h"
#include "data/ffacturas.h"
#include "data/ftesoreria.h"
#include "data/ftipovtos.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/codepage.h"
#include "settings/document_editors.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/dates.h"
#include "support/dbfread.h"
#include "treasury/bank_settlements.h"
#include "treasury/due_date_functions.h"
#include "treasury/due_date_list.h"
#include "treasury/due_date_variables.h"
#include "treasury/origin_describer.h"
#include "treasury/payment_terms.h"
#include "treasury/treasury_services.h"
#include "ui/desformatea.h"

namespace vyr::treasury {
namespace {

using vyr::test::ymd;

class TreasuryTables : public ::testing::Test {
protected:
    // The tests that install the treasury leave no operation behind.
    ~TreasuryTables() override {
        // The services are process-wide, and several tests put lambdas in them that capture the
        // fixture or local variables. Leaving them installed would let a later test call into
        // objects that no longer exist.
        accounting::postingServices() = {};
        accounting::dueDateServices() = {};
        bankSettlementServices() = {};
    }

    data::FVENCIMIENTOS& vtos() { return *f.registry.N<data::FVENCIMIENTOS>(data::kVencimientos); }
    data::FPAGOS& pagos() { return *f.registry.N<data::FPAGOS>(data::kPagos); }
    data::FTIPOVTOS& terms() { return *f.registry.N<data::FTIPOVTOS>(data::kTiposVencimiento); }

    // A stored due date; PENDIENTE as given (stale on purpose when a test
    // wants the recomputation to show).
    void addDueDate(double numero, const char* tipo, double owner, runtime::Date fecha,
                    double importe, double pendiente, const std::string& cuenta = "",
                    const std::string& cuentadef = "", double ptipo = 0) {
        data::FVENCIMIENTOS& t = vtos();
        ASSERT_TRUE(t.APPEND());
        t.NUMERO(numero);
        t.TIPO(tipo);
        t.TPNUMERO(owner);
        t.FECHA(fecha);
        t.IMPORTE(importe);
        t.PENDIENTE(pendiente);
        t.CUENTA(cuenta);
        t.CUENTADEF(cuentadef);
        t.PTIPO(ptipo);
    }
    // Adds a payment line and nothing else: the due date's PENDIENTE stays as it was. That is how
    // the tests make a stored amount outdated. The table is left standing on the new line, which
    // one test relies on to delete it.
    void addPayment(double banco, double movimiento, double importe, double vto) {
        data::FPAGOS& t = pagos();
        ASSERT_TRUE(t.APPEND());
        t.BANCO(banco);
        t.NUMERO(movimiento);
        t.IMPORTE(importe);
        t.VTO(vto);
    }
    // Reads the stored pending amount, without recomputing it from the payment lines. It switches
    // the table to order 1 and moves its record.
    double pendingOf(double numero) {
        data::FVENCIMIENTOS& t = vtos();
        t.SETORDER(1);
        EXPECT_TRUE(t.SEEK(runtime::Value(numero)));
        return t.PENDIENTE();
    }
    // Builds a term in memory with its rule in ESTADO; nothing is stored until savePaymentTerm is
    // called. The two flags, "S" or "N", make it the default term for customers and for suppliers.
    PaymentTerm term(const std::string& name, const char* customers = "N",
                     const char* suppliers = "N", const std::string& rule = "") {
        PaymentTerm t;
        t.TEXTO = name;
        t.CLIDEF = customers;
        t.PROVDEF = suppliers;
        t.ESTADO = rule;
        return t;
    }

    test::AccountingCompany f{8};
};

// A recomputation over due dates that cannot be written answers false and
// says which table refused, instead of reporting the run as done.
TEST_F(TreasuryTables, RecomputingAReadOnlyDueDateTableAnswersFalseAndSaysSo) {
    addDueDate(1, "E", 1, ymd(2025, 1, 31), 100, 100);
    addPayment(1, 1, 60, 1);
    ASSERT_TRUE(vtos().COMMIT());
    // Earlier messages are dropped so that the count below covers just the recomputation. The
    // table is read-only for that one call, and must be writable again before the fixture closes.
    f.ui.clear();
    vtos().SOLOLECTURA(true);
    EXPECT_FALSE(VTOS_RECALCULA(false));
    vtos().SOLOLECTURA(false);
    const auto shown = f.ui.texts(test::ScriptedUserInterface::What::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].ends_with(runtime::w1252("Vtos.dbf (la tabla es de sólo lectura)")))
        << shown[0];
    // With 60 of 100 paid, a successful run would have stored 40. The 100 still on disk shows that
    // nothing was written.
    EXPECT_EQ(test::dbfreadFields(f.folder() / "Vtos.dbf", "NUMERO,PENDIENTE"),
              (std::vector<std::string>{"1|100"}));
}

TEST_F(TreasuryTables, ADocumentsDueDatesAnswerItsDatesAndPendingAmounts) {
    addDueDate(1, "E", 7, ymd(2025, 1, 31), 100, 0);
    addDueDate(2, "E", 7, ymd(2025, 2, 28), 110, 110);
    addDueDate(3, "E", 7, ymd(2025, 3, 31), 50, 50, "4300009");
    // Another kind with the same number keeps its own set.
    addDueDate(4, "R", 7, ymd(2025, 4, 30), -80, -80);
    addPayment(1, 1, 100, 1);

    // A plus sign after the date says that more due dates follow. The pending form skips 31
    // January, which is paid by its line, and starts at 28 February, with a plus for March.
    EXPECT_EQ(VTOS_FECHA("E", 7), ui::dateText(ymd(2025, 1, 31)) + "+");
    EXPECT_EQ(VTOS_FECHA("R", 7), ui::dateText(ymd(2025, 4, 30)));
    EXPECT_EQ(VTOS_FECHA("E", 8), "");
    EXPECT_EQ(VTOS_FECHAPTE("E", 7), ui::dateText(ymd(2025, 2, 28)) + "+");
    // The pending total is 110 + 50 = 160. The base figure leaves out the 50 because that due date
    // was moved to an account of its own, which leaves 110.
    EXPECT_DOUBLE_EQ(VTOS_PENDIENTE("E", 7), 160);
    EXPECT_DOUBLE_EQ(VTOS_PENDIENTEBASE("E", 7), 110);
    EXPECT_DOUBLE_EQ(VTOS_PAGADO("E", 7), 100);
    EXPECT_TRUE(VTOS_CONPAGO("E", 7));
    EXPECT_FALSE(VTOS_CONPAGO("R", 7));
}

TEST_F(TreasuryTables, RecomputingTakesEveryPaymentLineAsItStandsNow) {
    addDueDate(1, "E", 1, ymd(2025, 1, 31), 100, 100);  // paid 60 + 40
    addDueDate(2, "R", 1, ymd(2025, 1, 31), -500, 0);   // paid -200 only
    addDueDate(3, "E", 2, ymd(2025, 1, 31), 70, 0);     // its line was unlinked
    addPayment(1, 1, 60, 1);
    addPayment(2, 2, 40, 1);
    addPayment(1, 3, -200, 2);
    // A line linked to 0 pays no due date. Number 3 was stored as paid, so the recomputation has
    // to bring it back to its full 70.
    addPayment(1, 4, 70, 0);

    ASSERT_TRUE(VTOS_RECALCULA(false));
    EXPECT_DOUBLE_EQ(pendingOf(1), 0);
    // Amounts to pay are negative, and so are their payments: -500 less -200 leaves -300. The
    // further line of -300 added below brings it to 0.
    EXPECT_DOUBLE_EQ(pendingOf(2), -300);
    EXPECT_DOUBLE_EQ(pendingOf(3), 70);

    EXPECT_TRUE(vtos().COMMIT());
    EXPECT_EQ(test::dbfreadFields(f.folder() / "Vtos.dbf", "NUMERO,TIPO,IMPORTE,PENDIENTE"),
              (std::vector<std::string>{"1|E|100|0", "2|R|-500|-300", "3|E|70|70"}));

    // One row again after a new payment line.
    addPayment(1, 5, -300, 2);
    // Recomputes one due date by its number, which is enough after a single new line and leaves
    // the other rows alone.
    EXPECT_TRUE(VTOS_RECALCULAPENDIENTE(2));
    EXPECT_DOUBLE_EQ(pendingOf(2), 0);
}

TEST_F(TreasuryTables, RebuildingTakesEachDueDatesAccountFromItsOwnerNow) {
    data::FRECIBIDAS& rec = *f.registry.N<data::FRECIBIDAS>(data::kRecibidas);
    ASSERT_TRUE(rec.APPEND());
    rec.NUMERO(9);
    rec.PRCUENTA("40000002");
    addDueDate(1, "R", 9, ymd(2025, 1, 31), -50, -50, "", "40000001");
    addDueDate(2, "R", 10, ymd(2025, 1, 31), -50, 0, "", "40000005");  // owner missing
    // Named by the document's account itself (as earlier versions wrote
    // them), and moved to another one.
    addDueDate(3, "R", 9, ymd(2025, 2, 28), -20, -20, "40000002", "40000001");
    addDueDate(4, "R", 9, ymd(2025, 3, 31), -10, -10, "40000009", "40000001");
    // Before the rebuild just the first row counts as owed on the document's account. Row 3 names
    // 40000002 as an account of its own, which differs from the 40000001 stored as its default.
    EXPECT_DOUBLE_EQ(VTOS_PENDIENTEBASE("R", 9), -50);

    ASSERT_TRUE(VTOS_REHAZ());
    // The owner's account is now 40000002, the same one that row 3 names, so that row loses its
    // own account and joins the base figure: -50 - 20 = -70. Row 4 names a different account and
    // stays out.
    EXPECT_DOUBLE_EQ(VTOS_PENDIENTEBASE("R", 9), -70);
    data::FVENCIMIENTOS& t = vtos();
    t.SETORDER(1);
    ASSERT_TRUE(t.SEEK(runtime::Value(1.0)));
    EXPECT_EQ(t.CUENTADEF(), "40000002");
    ASSERT_TRUE(t.SEEK(runtime::Value(2.0)));
    // The document of row 2 does not exist, so there is no account to take and the stored one is
    // kept. Its pending amount is still recomputed, from 0 to -50, as no line pays it.
    EXPECT_EQ(t.CUENTADEF(), "40000005");
    EXPECT_DOUBLE_EQ(t.PENDIENTE(), -50);
    EXPECT_TRUE(vtos().COMMIT());
    EXPECT_EQ(test::dbfreadFields(f.folder() / "Vtos.dbf", "NUMERO,CUENTA,CUENTADEF"),
              (std::vector<std::string>{"1||40000002", "2||40000005", "3||40000002",
                                        "4|40000009|40000002"}));
}

TEST_F(TreasuryTables, RecomputingFindsEachDueDatesLinesWhateverTheirOrder) {
    // Due dates numbered out of record order, with gaps; lines given in no
    // order, some paying numbers no due date has, one deleted.
    // One numbered far past the others (as another program may number
    // them); one whose cents add up only when summed exactly.
    struct Case {
        double numero, importe, paid;
    };
    const Case cases[] = {{7, 100, 30},    {2, 50, 50},    {9, 80, 0},   {1, 10, 0},
                          {8, 40, 15},     {15, 200, 120}, {12, 60, 60}, {3, 25, 5},
                          {9e9, 300, 100}, {20, 0.3, 0.3}};
    // Each due date starts with its whole amount as pending, so a row that the recomputation
    // misses shows up wherever something was paid.
    for (const Case& c : cases)
        addDueDate(c.numero, "E", 1, ymd(2025, 1, 31), c.importe, c.importe);
    const std::array<std::array<double, 2>, 18> lines{{{15, 100},
                                                       {9e9, 60},
                                                       {20, 0.1},
                                                       {-4, 8},  // no such due date
                                                       {9e9, 40},
                                                       {20, 0.2},
                                                       {7, 10},
                                                       {3, 5},
                                                       {2, 20},
                                                       {4, 99},  // no such due date
                                                       {8, 15},
                                                       {12, 60},
                                                       {7, 20},
                                                       {15, 20},
                                                       {2, 30},
                                                       {100, 1},    // past every due date
                                                       {0, 7},      // linked to none
                                                       {9, 500}}};  // deleted below
    double movement = 0;
    for (const auto& [vto, amount] : lines) addPayment(1, ++movement, amount, vto);
    // The delete acts on the record the table stands on, the line of 500 for due date 9 just
    // added. A deleted line must not count, so that due date keeps its full 80.
    ASSERT_TRUE(pagos().DELETE());

    ASSERT_TRUE(VTOS_RECALCULA(false));
    // Number 15 is paid by two lines that are far apart, 100 and 20, which leaves 80. Number 20 is
    // paid 0.1 and 0.2, which in binary floating point do not add up to 0.3, so the result is
    // exactly 0 only if the sum is taken in cents or rounded.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(pendingOf(c.numero), c.importe - c.paid) << c.numero;
}

TEST_F(TreasuryTables, ThePendingListSumsEachAccountsPendingDueDates) {
    addDueDate(1, "R", 1, ymd(2025, 2, 1), -50, -50, "", "40000002");
    addDueDate(2, "R", 2, ymd(2025, 1, 1), -30, -30, "", "40000002");
    addDueDate(3, "R", 3, ymd(2025, 1, 1), -20, 0, "", "40000002");          // paid
    addDueDate(4, "E", 4, ymd(2025, 1, 1), 90, 90, "40000002", "43000001");  // moved to it

    LISTAVTOS list;
    // The flag turns the sign round, so that a debt can be shown as a positive amount. The
    // account's total is -50 - 30 + 90 = 10, hence -10 with the flag set.
    EXPECT_DOUBLE_EQ(list.PENDIENTE("40000002", true), -10);
    EXPECT_DOUBLE_EQ(list.PENDIENTE("40000002", false), 10);
    // Due date 4 has 43000001 as its default account but was moved to 40000002, so its 90 counts
    // there and nothing is left here.
    EXPECT_DOUBLE_EQ(list.PENDIENTE("43000001", false), 0);
    // The paid due date is not listed. Numbers 2 and 4 share 1 January and keep their record
    // order, and number 1, of February, comes last.
    ASSERT_EQ(list.rows("40000002").size(), 3u);
    EXPECT_EQ(list.rows("40000002")[0].NUMERO, 2);  // date order, then record order
    EXPECT_EQ(list.rows("40000002")[1].NUMERO, 4);

    // A snapshot until read again.
    addDueDate(5, "R", 5, ymd(2025, 3, 1), -100, -100, "", "40000002");
    EXPECT_DOUBLE_EQ(list.PENDIENTE("40000002", false), 10);
    // Until it is read again the list answers from what it loaded first. Afterwards the new -100
    // counts: 10 - 100 = -90.
    list.RELEER();
    EXPECT_DOUBLE_EQ(list.PENDIENTE("40000002", false), -90);
}

TEST_F(TreasuryTables, ThePendingListTellsApartAccountsThatDifferOnlyInTheirLastDigits) {
    core::NDIGITOSCUENTA = 12;
    // Twelve-digit codes that differ in their last four digits or in those
    // before them.
    const struct {
        const char* account;
        double pending;
    } cases[] = {
        {"430000000001", 10}, {"430000000002", 20}, {"430000010001", 40}, {"430000000000", 80}};
    double numero = 0;
    for (const auto& c : cases) {
        // Each account gets two due dates, one that reaches it through the default account and one
        // that names it directly. The second is stored later but dated a year earlier, so the
        // order of the rows shows that they are sorted by date.
        ++numero;
        addDueDate(numero, "E", numero, ymd(2025, 1, 1), c.pending, c.pending, "", c.account);
        ++numero;
        addDueDate(numero, "E", numero, ymd(2024, 1, 1), c.pending, c.pending, c.account, "");
    }

    LISTAVTOS list;
    for (const auto& c : cases) {
        // Both due dates must land on the same account and on no other: 430000000001 gives 2 x 10
        // = 20. The pending amounts double from case to case, so a mix-up between accounts would
        // give a different sum.
        EXPECT_DOUBLE_EQ(list.PENDIENTE(c.account, false), 2 * c.pending) << c.account;
        const auto rows = list.rows(c.account);
        ASSERT_EQ(rows.size(), 2u) << c.account;
        EXPECT_EQ(rows[0].FECHA, ymd(2024, 1, 1)) << c.account;  // date order
    }
    // An account one digit away from the stored ones has nothing pending, so a near match is not
    // taken for a match.
    EXPECT_DOUBLE_EQ(list.PENDIENTE("430000000003", false), 0);
}

TEST_F(TreasuryTables, ThePendingMenuAndRowsNameEachDueDatesDocument) {
    data::FRECIBIDAS& rec = *f.registry.N<data::FRECIBIDAS>(data::kRecibidas);
    ASSERT_TRUE(rec.APPEND());
    rec.NUMERO(9);
    rec.FECHA(ymd(2025, 1, 10));
    addDueDate(1, "R", 9, ymd(2025, 2, 10), -50, -50, "", "40000002");
    addDueDate(2, "X", 3, ymd(2025, 3, 10), -20, -20, "", "40000002");  // its line is missing
    ASSERT_TRUE(rec.APPEND());
    rec.NUMERO(4);
    ASSERT_TRUE(rec.COMMIT());
    // A list over the invoices stands on the last one, in date order.
    rec.SETORDER(data::orders::recibidas::kFecha);
    rec.GOTO(2);

    LISTAVTOS list;
    EXPECT_TRUE(list.MENU("40000003", false).empty());
    const std::vector<std::string> menu = list.MENU("40000002", true);
    // The menu has a heading and one entry for each pending due date. An account with nothing
    // pending gives an empty menu, without even the heading.
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0], "%Pendiente");
    EXPECT_EQ(menu[1].find(common::PNUMERO(50) + " " + ui::dateText(ymd(2025, 2, 10)) + "  Rec "),
              0u)
        << menu[1];
    EXPECT_NE(menu[1].find(ui::dateText(ymd(2025, 1, 10))), std::string::npos);

    const std::vector<PendingRow> rows = pendingRows(list, "40000002", true);
    ASSERT_EQ(rows.size(), 2u);
    // With the sign turned round, the -50 owed to the supplier reads as 50. The row takes its kind
    // and reference date from the invoice itself.
    EXPECT_EQ(rows[0].IMPORTE, 50);
    EXPECT_EQ(rows[0].TIPO, "Recibida");
    EXPECT_EQ(rows[0].FREFER, ymd(2025, 1, 10));
    EXPECT_EQ(rows[1].TIPO, "Mov. Extra");
    EXPECT_EQ(rows[1].REFER, "");  // a document no longer there
    EXPECT_TRUE(rows[1].FREFER.empty());
    // Describing the due dates leaves the invoices where the list stood.
    EXPECT_EQ(rec.INDEXORD(), data::orders::recibidas::kFecha);
    EXPECT_EQ(rec.RECNO(), 2u);
}

TEST(DueDateKinds, EachKindIsNamedByItsDocument) {
    // The kinds "B" and "X" share one name, so the text cannot be turned back into the kind.
    const std::pair<const char*, const char*> cases[] = {
        {"E", "Emitida"}, {"R", "Recibida"}, {"B", "Mov. Extra"}, {"X", "Mov. Extra"}};
    for (const auto& [kind, name] : cases) EXPECT_EQ(TIPO2TEXTO(kind), name) << kind;
}

TEST(PendingSearch, DatesAmountsAndTextsEachMatchTheirColumns) {
    // The row holds one value for each column, and the text is tried against all of them. Amounts
    // are compared without their sign, so "100" finds the -100 and "-100" does not. A date may
    // match the due date or the document's date.
    const PendingRow row{-100,       ymd(2025, 2, 10), "Recibida",
                         "R-2025/7", ymd(2025, 1, 10), "ALQUILER"};
    struct Case {
        const char* text;
        bool matches;
    } cases[] = {
        {"100", true},
        {"100,00", true},
        {"-100", false},
        {"10/02/2025", true},
        {"10/01/2025", true},
        {"11/01/2025", false},
        {"2025/7", true},
        {"alquiler", true},
        {"otro", false},
        // The text is upper-cased and the columns are not: a type written
        // in small letters is not found.
        {"recib", false},
        {"r-2025", true},
    };
    for (const Case& c : cases) EXPECT_EQ(PendingSearch(c.text).matches(row), c.matches) << c.text;
}

TEST_F(TreasuryTables, ASettlementPaysWhatIsPendingUnderTheLockThroughARealEntity) {
    addDueDate(1, "R", 1, ymd(2025, 1, 31), -500, -500);  // stale: 200 was paid since
    addPayment(2, 1, -200, 1);
    addDueDate(2, "R", 2, runtime::Date(), -100, -100);  // no date: never settled

    // Without the banks' writers: said so, nothing written.
    EXPECT_FALSE(PIDIRECTO(1, 2));
    ASSERT_EQ(f.ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u);
    EXPECT_EQ(pagos().RECCOUNT(), 1u);

    std::vector<DueDateSettlement> written;
    // This writer stands in for the banks: it notes what it was asked to pay and adds the payment
    // line that a real one would leave, so the pending amount can be recomputed afterwards.
    bankSettlementServices().PIDIRECTO = [&](const DueDateSettlement& s) {
        written.push_back(s);
        addPayment(s.entity, 7, s.amount, s.dueDate);
        return true;
    };
    bankSettlementServices().PICOMPENSACION = [&](const DueDateSettlement& s) {
        written.push_back(s);
        return false;
    };
    // The pseudo-entities of compensations and remittances never pay.
    EXPECT_FALSE(PIDIRECTO(1, -1));
    EXPECT_FALSE(PIDIRECTO(1, -3));
    // Due date 2 has no date to settle on, so it is refused before the writer is called.
    EXPECT_FALSE(PIDIRECTO(2, 2));
    EXPECT_TRUE(written.empty());

    // The amount is worked out from the lines at the moment of paying, not taken from the stored
    // -500: 200 was paid already, so -300 goes to the writer.
    ASSERT_TRUE(PIDIRECTO(1, 2));
    ASSERT_EQ(written.size(), 1u);
    EXPECT_DOUBLE_EQ(written[0].amount, -300);
    EXPECT_EQ(written[0].entity, 2);
    EXPECT_EQ(written[0].date, ymd(2025, 1, 31));
    EXPECT_DOUBLE_EQ(pendingOf(1), 0);
    // Nothing left to compensate.
    EXPECT_FALSE(PICOMPENSACION(1, "4300001"));
    EXPECT_EQ(written.size(), 1u);

    bankSettlementServices() = {};
}

TEST_F(TreasuryTables, ADocumentSavedWithAnImmediatePaymentIsSettledThroughTheBanks) {
    installTreasury();
    std::vector<DueDateSettlement> written;
    // The replacement goes in after installTreasury, which would otherwise put its own writer over
    // it. The due-date editor further down is replaced in the same way.
    bankSettlementServices().PIDIRECTO = [&](const DueDateSettlement& s) {
        written.push_back(s);
        addPayment(s.entity, 1, s.amount, s.dueDate);
        return true;
    };
    // The editor asks for an immediate payment in entity 2.
    accounting::dueDateServices().EDITAVENCIMIENTO = [](platform::WindowHandle,
                                                        accounting::DueDate& d, bool, runtime::Date,
                                                        const std::string&, const std::string&) {
        d.FECHA = runtime::Date::fromYmd(2025, 1, 31);
        d.PENTIDAD = 2;
        d.SIPAGODIRECTO = true;
        return true;
    };
    // The set starts without a document number and gets it when it is written. The settlement has
    // to come after that write, because the payment line names the due date by the number it was
    // stored under.
    accounting::CLVTOS set("R", 0);
    set.PONCUENTADEVENGODEFECTO("40000002");
    ASSERT_TRUE(set.EDICIONMAS({}, false, 500, {}));
    EXPECT_TRUE(set.GRABA(7));
    ASSERT_EQ(written.size(), 1u);
    // The editor is given the total as 500 and does not change the amount. For a received invoice
    // the set keeps it as -500, and that is what the bank is asked to pay.
    EXPECT_DOUBLE_EQ(written[0].amount, -500);
    EXPECT_EQ(written[0].entity, 2);
    EXPECT_DOUBLE_EQ(VTOS_PENDIENTE("R", 7), 0);

    accounting::dueDateServices() = {};
    bankSettlementServices() = {};
}

TEST_F(TreasuryTables, SplittingSharesWhatIsPendingNowByTheRuleGiven) {
    installTreasury();
    addDueDate(1, "E", 5, ymd(2025, 1, 31), 1000, 1000, "", "43000001");  // stale
    addPayment(1, 1, 100, 1);
    accounting::CLVTOS set("E", 5);
    set.PONCUENTADEVENGODEFECTO("43000001");
    set.LEE();
    // This is the answer to the question of how many parts to make.
    f.ui.answerNumber(3.0);
    // Replaces just the question for the spacing between the parts, leaving the rest of the
    // editors chained. It answers with a rule of one month.
    struct SpacingRule : settings::ChainedDocumentEditors {
        using ChainedDocumentEditors::ChainedDocumentEditors;
        std::string EDICIONVTOAUT(const std::string&, const std::string& title) override {
            EXPECT_EQ(title, runtime::w1252("Separación entre vencimientos"));
            return "D= M+1 A=";
        }
    } rules(nullptr);
    // The previous editors are kept and put back straight after the split, since the replacement
    // is a local object that ends with the test.
    settings::DocumentEditors* previous = settings::installDocumentEditors(&rules);
    ASSERT_TRUE(set.EDICIONDIVIDIR(1));
    settings::installDocumentEditors(previous);
    ASSERT_EQ(set.NUMVENCIMIENTOS(), 3);
    // What gets split is the 900 still pending, 300 for each part. The first part also keeps the
    // 100 already paid, so its amount is 400 with 300 pending.
    EXPECT_DOUBLE_EQ(set.UNVTO(1).IMPORTE, 400);
    EXPECT_DOUBLE_EQ(set.UNVTO(1).PENDIENTE(), 300);
    EXPECT_DOUBLE_EQ(set.UNVTO(2).IMPORTE, 300);
    // Each date is counted from the one before it. A month after 31 January is cut to 28 February,
    // and the next part falls on 28 March, not on the 31st.
    EXPECT_EQ(set.UNVTO(2).FECHA, ymd(2025, 2, 28));
    EXPECT_DOUBLE_EQ(set.UNVTO(3).IMPORTE, 300);
    EXPECT_EQ(set.UNVTO(3).FECHA, ymd(2025, 3, 28));

    // Refusals: without a date, or with nothing pending.
    f.ui.clear();
    addDueDate(2, "E", 6, runtime::Date(), 50, 50);
    addDueDate(3, "E", 6, ymd(2025, 1, 31), 70, 70);
    addPayment(1, 2, 70, 3);
    accounting::CLVTOS other("E", 6);
    other.LEE();
    // The refusals are three: the first due date has no date, the second is fully paid by its
    // line, and there is no third. The stored 70 of the second is out of date, so it is the
    // payment line that decides.
    EXPECT_FALSE(other.EDICIONDIVIDIR(1));
    EXPECT_FALSE(other.EDICIONDIVIDIR(2));
    EXPECT_FALSE(other.EDICIONDIVIDIR(3));
    EXPECT_EQ(f.ui.texts(test::ScriptedUserInterface::What::Message),
              (std::vector<std::string>{
                  "Es necesario que el vencimiento a dividir tenga fecha",
                  runtime::w1252("Para dividir un vencimiento es necesario que no esté ya pagado"),
                  "Es necesario elegir el vencimiento a dividir"}));
}

TEST_F(TreasuryTables, AdjustingGivesTheDifferenceToTheLastUnpaidDueDate) {
    addDueDate(1, "E", 5, ymd(2025, 1, 31), 605, 605, "", "43000001");
    addDueDate(2, "E", 5, ymd(2025, 2, 28), 600, 600, "", "43000001");
    accounting::CLVTOS set("E", 5);
    set.PONCUENTADEVENGODEFECTO("43000001");
    set.LEE();
    // Question marks in front of the dates warn that the due dates do not add up to the document's
    // total, here 605 + 600 = 1205 against 1210.
    EXPECT_EQ(set.LISTAFECHAS(1210).substr(0, 3), "?? ");
    ASSERT_TRUE(set.EDICIONAJUSTAR(1210));
    // The missing 5 goes to the last due date, 600 + 5 = 605. The set then adds up to 1210, so a
    // second call has nothing to share out and answers false.
    EXPECT_DOUBLE_EQ(set.UNVTO(2).IMPORTE, 605);
    EXPECT_FALSE(set.EDICIONAJUSTAR(1210));

    // The second was paid since the set was read: the first takes it.
    addPayment(1, 1, 600, 2);
    // Payments are looked up again at each adjustment, so the new line counts although the set was
    // read before it. The difference is 1215 - 1210 = 5, and it goes to the first due date.
    ASSERT_TRUE(set.EDICIONAJUSTAR(1215));
    EXPECT_DOUBLE_EQ(set.UNVTO(1).IMPORTE, 610);
    EXPECT_DOUBLE_EQ(set.UNVTO(2).IMPORTE, 605);

    // Both paid: a new due date of the difference on the date given.
    addPayment(1, 2, 100, 1);
    f.ui.answerDate(ymd(2025, 4, 30));
    ASSERT_TRUE(set.EDICIONAJUSTAR(1225));
    ASSERT_EQ(set.NUMVENCIMIENTOS(), 3);
    EXPECT_DOUBLE_EQ(set.UNVTO(3).IMPORTE, 10);
    EXPECT_EQ(set.UNVTO(3).FECHA, ymd(2025, 4, 30));
}

// Without an unpaid due date to take the difference, the date of the new
// one is asked over "Vencimiento de : <difference>" proposing today,
// whatever the terms of the document's account; the new due date takes
// that account's payment data, and no date given changes nothing.
TEST_F(TreasuryTables, ANewDueDateOfTheDifferenceIsAskedOnToday) {
    installTreasury();
    // The account is given a term of thirty days so that a date worked out from it would differ
    // from today. The proposal has to be today all the same.
    ASSERT_NE(savePaymentTerm(term("A 30 dias", "S", "N", "D+30 M+ A+")), 0u);
    f.addAccount("43000001", "Cliente");
    data::FCUENTAS& accounts = f.accounts();
    accounts.GOTO(1);
    accounts.PTIPO(1);
    accounts.PENTIDAD(2);
    ASSERT_TRUE(accounts.COMMIT());
    accounting::CLVTOS set("E", 0);
    set.PONCUENTADEVENGODEFECTO("43000001");
    // An empty answer stands for a user who gives no date. The call answers false and leaves the
    // set as it was.
    f.ui.answerDate(runtime::Date());
    EXPECT_FALSE(set.EDICIONAJUSTAR(121)) << "no date, no due date";
    EXPECT_EQ(set.NUMVENCIMIENTOS(), 0);
    ASSERT_EQ(f.ui.events().size(), 1u);
    EXPECT_EQ(f.ui.events()[0].what, test::ScriptedUserInterface::What::AskDate);
    EXPECT_EQ(f.ui.events()[0].title, "Vencimiento de : 121,00");
    EXPECT_EQ(f.ui.events()[0].initial, runtime::Date::today().julian());

    f.ui.clear();
    f.ui.answerDate(ymd(2025, 5, 15));
    ASSERT_TRUE(set.EDICIONAJUSTAR(121));
    ASSERT_EQ(set.NUMVENCIMIENTOS(), 1);
    EXPECT_EQ(set.UNVTO(1).FECHA, ymd(2025, 5, 15));
    EXPECT_DOUBLE_EQ(set.UNVTO(1).IMPORTE, 121);
    // The payment form and the entity come from the account's row, so the new due date is paid in
    // the same way as others made for that account.
    EXPECT_EQ(set.UNVTO(1).PTIPO, 1);
    EXPECT_EQ(set.UNVTO(1).PENTIDAD, 2);
}

// A due date added to a document reaches the editor without a date, also
// while the document has none (the editor puts the terms' date from the
// document's when there is one); accepted so, it is stored without one.
TEST_F(TreasuryTables, AnAddedDueDateIsProposedWithoutADate) {
    std::vector<std::pair<runtime::Date, runtime::Date>> proposed;  // due date, document
    accounting::dueDateServices().EDITAVENCIMIENTO =
        [&proposed](platform::WindowHandle, accounting::DueDate& d, bool,
                    runtime::Date documentDate, const std::string&, const std::string&) {
            proposed.emplace_back(d.FECHA, documentDate);
            return true;
        };
    accounting::CLVTOS set("R", 0);
    set.PONCUENTADEVENGODEFECTO("40000002");
    // Both calls give the same total of 500. The first due date takes all of it, so the second is
    // proposed with 0, which explains the two amounts stored at the end.
    ASSERT_TRUE(set.EDICIONMAS({}, false, 500, runtime::Date()));
    ASSERT_TRUE(set.EDICIONMAS({}, false, 500, ymd(2025, 3, 31)));
    ASSERT_EQ(proposed.size(), 2u);
    for (const auto& [due, document] : proposed) EXPECT_TRUE(due.empty()) << document.julian();
    EXPECT_TRUE(set.GRABA(7));
    ASSERT_TRUE(vtos().COMMIT());
    EXPECT_EQ(test::dbfreadFields(f.folder() / "Vtos.dbf", "TPNUMERO,FECHA,IMPORTE"),
              (std::vector<std::string>{"7|None|-500", "7|None|0"}));
}

// What was paid of a due date is what its payment lines add up to: a row
// whose stored pending amount went stale is read with the lines' figure and
// written back with it.
TEST_F(TreasuryTables, WhatWasPaidIsTheSumOfThePaymentLinesAndTheWriteMendsPending) {
    addDueDate(1, "R", 5, ymd(2025, 1, 31), -500, -500, "", "40000001");  // stale
    addDueDate(2, "R", 5, ymd(2025, 2, 28), -100, 0, "", "40000001");     // stale the other way
    addPayment(1, 1, -120, 1);
    addPayment(2, 2, -80, 1);
    accounting::CLVTOS set("R", 5);
    set.PONCUENTADEVENGODEFECTO("40000001");
    set.LEE();
    ASSERT_EQ(set.NUMVENCIMIENTOS(), 2);
    // The paid amount is the sum of the lines, -120 - 80 = -200, which leaves -300 of the -500.
    // The second due date has no lines, so its stored 0 is ignored and all of its -100 is pending.
    EXPECT_DOUBLE_EQ(set.UNVTO(1).pagado, -200);
    EXPECT_DOUBLE_EQ(set.UNVTO(1).PENDIENTE(), -300);
    EXPECT_EQ(set.UNVTO(1).PENTIDAD, 2) << "the entity of its last line";
    EXPECT_DOUBLE_EQ(set.UNVTO(2).pagado, 0);
    EXPECT_DOUBLE_EQ(set.UNVTO(2).PENDIENTE(), -100);
    // Nothing was edited, yet the write stores the pending amounts worked out on reading, so both
    // outdated rows are corrected on disk.
    ASSERT_TRUE(set.GRABA(5));
    ASSERT_TRUE(vtos().COMMIT());
    EXPECT_EQ(test::dbfreadFields(f.folder() / "Vtos.dbf", "NUMERO,PENDIENTE"),
              (std::vector<std::string>{"1|-300", "2|-100"}));
}

TEST_F(TreasuryTables, APaymentLineIsDescribedByItsDueDatesDocumentAndAccount) {
    settings::companySettings().PTEAPLIC = "55500000";
    data::FRECIBIDAS& rec = *f.registry.N<data::FRECIBIDAS>(data::kRecibidas);
    ASSERT_TRUE(rec.APPEND());
    rec.NUMERO(9);
    rec.FECHA(ymd(2025, 1, 10));
    rec.PRFECHA(ymd(2025, 1, 10));
    rec.PRCUENTA("40000009");  // the supplier's account now
    addDueDate(1, "R", 9, ymd(2025, 2, 10), -50, -50, "", "40000002");
    addDueDate(2, "R", 9, ymd(2025, 3, 10), -50, -50, "41000001", "40000002");

    // The due date was stored with 40000002 as its default, but the description follows the
    // invoice's present account, 40000009. The date also comes from the invoice, not from the due
    // date.
    const accounting::DueDateDescription plain = VTOS_DESCRIPCION(1, "");
    EXPECT_EQ(plain.shortText, "Recibida");
    EXPECT_EQ(plain.account, "40000009");
    EXPECT_EQ(plain.date, ymd(2025, 1, 10));
    const accounting::DueDateDescription moved = VTOS_DESCRIPCION(2, "");
    // An account of the due date's own wins over the document's, and it is put in front of the
    // long text so that the reader can see the difference.
    EXPECT_EQ(moved.account, "41000001");
    EXPECT_EQ(moved.longText, "41000001-" + plain.longText);

    // With the invoices' describer the line reads as the supplier's name.
    const auto installed = originDescriber();
    originDescriber() = [](std::string_view, double) {
        return OriginText{"Recibida",
                          "9/2025",
                          "F-17-PROVEEDOR NUEVE  ",
                          ymd(2025, 1, 10),
                          "",
                          "Pagar en dos plazos",
                          true};
    };
    const accounting::DueDateDescription named = VTOS_DESCRIPCION(1, "");
    EXPECT_EQ(named.numberText, "9/2025");
    // The trailing blanks of the describer's text are cut off before it becomes the long text.
    EXPECT_EQ(named.longText, "F-17-PROVEEDOR NUEVE");
    EXPECT_EQ(named.account, "40000009");
    EXPECT_EQ(named.notes, "Pagar en dos plazos");
    EXPECT_TRUE(named.found);

    // The short text is the document's own label, and a document without a
    // description leaves the long text empty.
    addDueDate(3, "X", 4, ymd(2025, 3, 10), 20, 20, "", "57200000");
    originDescriber() = [](std::string_view, double) {
        return OriginText{"Extra", "X4", "", ymd(2025, 3, 1), "", "", true};
    };
    const accounting::DueDateDescription extra = VTOS_DESCRIPCION(3, "");
    originDescriber() = installed;
    EXPECT_EQ(extra.shortText, "Extra");
    EXPECT_EQ(extra.numberText, "X4");
    EXPECT_EQ(extra.longText, "");

    // A number that no due date has reads as pending application, while 0 reads as a direct line.
    // Both are given the account set in PTEAPLIC at the start of the test, as there is no document
    // to take one from.
    const accounting::DueDateDescription missing = VTOS_DESCRIPCION(77, "");
    EXPECT_EQ(missing.shortText, "Pendiente");
    EXPECT_EQ(missing.account, "55500000");
    const accounting::DueDateDescription direct = VTOS_DESCRIPCION(0, "");
    EXPECT_EQ(direct.shortText, "Directo");
    EXPECT_EQ(direct.account, "55500000");
    // The company settings are global, so the account is cleared again for the tests that follow.
    settings::companySettings().PTEAPLIC.clear();
}

TEST_F(TreasuryTables, NewTermsNeverTakeANumberThatIsStillNamed) {
    // An empty table starts at 1. Asking for the next number does not use it up: the term saved
    // next still gets 1, and the one after it gets 2.
    EXPECT_EQ(nextPaymentTermNumber(), 1);
    const std::uint32_t first = savePaymentTerm(term("Contado"));
    const std::uint32_t second = savePaymentTerm(term("30 dias", "N", "N", "D+30 M+ A+"));
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_EQ(LEETIPOVTO(2).TEXTO.substr(0, 7), "30 dias");
    EXPECT_EQ(LEETIPOVTO(2).ESTADO.substr(0, 10), "D+30 M+ A+");

    // Term 2 is deleted while a due date still holds it: the next term is 3.
    addDueDate(1, "E", 1, ymd(2025, 1, 31), 100, 100, "", "", 2);
    // The delete takes the record, not the term's number. Reading term 2 afterwards gives number 0
    // and the text for an undetermined term instead of failing.
    ASSERT_TRUE(deletePaymentTerm(second));
    EXPECT_EQ(LEETIPOVTO(2).NUMERO, 0);
    EXPECT_EQ(LEETIPOVTO(2).TEXTO, "Sin determinar");
    const std::uint32_t third = savePaymentTerm(term("60 dias"));
    terms().GOTO(third);
    EXPECT_EQ(terms().NUMERO(), 3);
}

// Terms switched read-only: neither a new term nor a change is written,
// and the user is told which table refused.
TEST_F(TreasuryTables, AReadOnlyTermTableRefusesTheSaveAndSaysSo) {
    const std::uint32_t stored = savePaymentTerm(term("Contado"));
    ASSERT_NE(stored, 0u);
    const std::vector<std::string> before =
        test::dbfreadFields(f.folder() / "TipoVtos.dbf", "NUMERO,TEXTO");
    const struct {
        const char* name;
        std::uint32_t record;
    } cases[] = {{"a new term", 0}, {"a change", stored}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.ui.clear();
        PaymentTerm changed = term("30 dias");
        // A record of 0 asks for a new term and any other record for a change of that row. Both
        // ways of saving are tried because one appends and the other writes over an existing row.
        changed.record = c.record;
        terms().SOLOLECTURA(true);
        EXPECT_EQ(savePaymentTerm(changed), 0u);
        terms().SOLOLECTURA(false);
        // The commit would write out anything left over in memory by the refused save, so the
        // comparison that follows covers that as well.
        EXPECT_TRUE(terms().COMMIT());
        EXPECT_EQ(test::dbfreadFields(f.folder() / "TipoVtos.dbf", "NUMERO,TEXTO"), before);
        const auto shown = f.ui.texts(test::ScriptedUserInterface::What::Message);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(
            shown[0].ends_with(runtime::w1252("TipoVtos.dbf (la tabla es de sólo lectura)")))
            << shown[0];
    }
}

// Added by hand or to make up a total, a due date takes the entity, the
// immediate payment and the payment form stored on the document's account.
TEST_F(TreasuryTables, ANewDueDateTakesThePaymentDefaultsOfItsAccount) {
    f.addAccount("43000001", "Cliente");
    data::FCUENTAS& accounts = f.accounts();
    accounts.GOTO(1);
    accounts.PENTIDAD(2);
    accounts.PDIRECTO(true);
    accounts.PTIPO(3);
    EXPECT_TRUE(accounts.COMMIT());
    accounting::CLVTOS set("E", 9);
    set.PONCUENTADEVENGODEFECTO("43000001");
    accounting::DueDate proposed;
    accounting::dueDateServices().EDITAVENCIMIENTO =
        [&proposed](platform::WindowHandle, accounting::DueDate& d, bool, runtime::Date,
                    const std::string&, const std::string&) {
            proposed = d;
            return true;
        };
    ASSERT_TRUE(set.EDICIONMAS({}, true, 121, {}));
    accounting::dueDateServices() = {};
    set.CREANUEVOSEGUNCUENTA(10, ymd(2025, 4, 30), "43000001");
    // An account that is not in the chart has no payment data. The due date is still created, with
    // entity 0 and no immediate payment.
    set.CREANUEVOSEGUNCUENTA(5, ymd(2025, 4, 30), "49999999");  // not in the chart
    // Entry 1 came from the editor and entry 2 from the account's terms. The loop puts both
    // through the same checks, because the two ways of adding have to give the same payment data.
    // Their own account stays blank, as they are owed on the document's.
    const accounting::DueDate& added = set.UNVTO(2);
    for (const accounting::DueDate* d : {&std::as_const(proposed), &added}) {
        EXPECT_EQ(d->PENTIDAD, 2);
        EXPECT_TRUE(d->SIPAGODIRECTO);
        EXPECT_EQ(d->PTIPO, 3);
        EXPECT_EQ(d->CUENTA, "");
    }
    EXPECT_DOUBLE_EQ(proposed.IMPORTE, 121);
    EXPECT_EQ(set.UNVTO(3).PENTIDAD, 0);
    EXPECT_FALSE(set.UNVTO(3).SIPAGODIRECTO);
}

TEST_F(TreasuryTables, DeletingATermTakesItFromTheAccountsThatPayByIt) {
    ASSERT_NE(savePaymentTerm(term("Giro")), 0u);
    f.addAccount("43000001", "Cliente");
    f.addAccount("43000002", "Otro");
    data::FCUENTAS& accounts = f.accounts();
    accounts.GOTO(1);
    accounts.PTIPO(1);
    accounts.PENTIDAD(2);
    accounts.GOTO(2);
    accounts.PTIPO(1);
    EXPECT_TRUE(accounts.COMMIT());
    // The term is reached through the account: its PTIPO of 1 names the term saved at the start.
    EXPECT_EQ(LEETIPOVTOCTA("43000001").TEXTO.substr(0, 4), "Giro");

    terms().SETORDER(1);
    ASSERT_TRUE(terms().SEEK(runtime::Value(1.0)));
    ASSERT_TRUE(deletePaymentTerm(terms().RECNO()));
    accounts.GOTO(1);
    // Just the payment form is cleared; the entity of 2 stays, as it does not depend on the term.
    // Two accounts are used to show that the search goes on after the first one found.
    EXPECT_EQ(accounts.PTIPO(), 0);
    EXPECT_EQ(accounts.PENTIDAD(), 2);
    accounts.GOTO(2);
    EXPECT_EQ(accounts.PTIPO(), 0);
    EXPECT_EQ(LEETIPOVTOCTA("43000001").TEXTO, "Sin determinar");
    // An account that does not exist reads the same as one without a term, so the caller needs no
    // separate check.
    EXPECT_EQ(LEETIPOVTOCTA("missing").TEXTO, "Sin determinar");
}

TEST_F(TreasuryTables, OneTermIsTheDefaultOfEachKindAndSearchesWrap) {
    const std::uint32_t a = savePaymentTerm(term("Contado", "S", "S"));
    const std::uint32_t b = savePaymentTerm(term("Recibo BANCO", "S"));
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    // Saving the second term as the customers' default takes that mark from the first, which stays
    // the suppliers' default. A kind that is neither of the two has no default and gives 0, though
    // it can still look up names.
    EXPECT_EQ(TIPOVTOS("C").defaultTerm(), 2);
    EXPECT_EQ(TIPOVTOS("P").defaultTerm(), 1);
    EXPECT_EQ(TIPOVTOS("X").defaultTerm(), 0);
    EXPECT_EQ(TIPOVTOS("X").ROTULO(2), "Recibo BANCO");
    EXPECT_EQ(TIPOVTOS("X").ROTULO(9), "");

    // Unticked on b: no customer default at all.
    PaymentTerm again = LEETIPOVTO(2);
    again.CLIDEF = "N";
    ASSERT_EQ(savePaymentTerm(again), b);
    EXPECT_EQ(TIPOVTOS("C").defaultTerm(), 0);

    data::FTIPOVTOS& t = terms();
    // The search starts from the current record and goes round to the beginning. It ignores case
    // and finds the text anywhere in the name, so "Banco" finds "Recibo BANCO". When nothing
    // matches, the table stays where it was.
    t.GOTO(b);
    EXPECT_TRUE(findPaymentTerm(t, "conta"));  // wraps to the first
    EXPECT_EQ(t.RECNO(), a);
    EXPECT_TRUE(findPaymentTerm(t, "Banco"));
    EXPECT_EQ(t.RECNO(), b);
    EXPECT_FALSE(findPaymentTerm(t, "pagare"));
    EXPECT_EQ(t.RECNO(), b);
}

// A term's texts are written only when they differ from the stored ones
// without their leading and trailing blanks.
TEST_F(TreasuryTables, ATermsTextsAreWrittenOnlyWhenTheyDifferTrimmed) {
    struct Case {
        const char* stored;
        const char* assigned;
        bool written;
    };
    const Case cases[] = {
        {"CONTADO", "  CONTADO", false},
        {"  CONTADO", "CONTADO  ", false},
        {"CONTADO", "CONTADO 30", true},
    };
    data::FTIPOVTOS& t = terms();
    ASSERT_TRUE(t.APPEND());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " <- " + c.assigned);
        // The stored value is put straight into the two fields, without the comparison that TEXTO
        // and ESTADO make. Even a text with leading blanks can be set up this way.
        for (const int field : {2, 5}) t.FIELDPUT(field, runtime::Value(c.stored));
        // LW turns true when a setter writes, so it is cleared before each call and then tells
        // whether that call wrote anything.
        t.LW = false;
        t.TEXTO(c.assigned);
        EXPECT_EQ(t.LW, c.written);
        t.LW = false;
        t.ESTADO(c.assigned);
        EXPECT_EQ(t.LW, c.written);
        // When the two texts differ just in their outer blanks, the stored one stays as it was,
        // leading blanks included. Trailing blanks are cut here because they do not matter to the
        // comparison.
        EXPECT_EQ(runtime::rtrim(t.TEXTO()), c.written ? c.assigned : c.stored);
    }
}

// Due dates written back through their set: what happens to the payments
// of a due date deleted or moved to another account.
class DueDateWrites : public TreasuryTables {
protected:
    DueDateWrites() {
        // Notes the number of each movement that is to be posted again instead of posting it, so a
        // test can tell which payments were touched and in what order.
        accounting::dueDateServices().UNMOVBANCO = [this](double number) {
            reposted.push_back(number);
        };
    }
    ~DueDateWrites() override { accounting::dueDateServices() = {}; }

    // The rows of a table as an independent reader finds them on disk.
    std::vector<std::string> stored(data::JSERVER& table, const char* file, const char* fields) {
        // The commit comes first because the independent reader sees what is on disk and not what
        // the table still holds in memory.
        EXPECT_TRUE(table.COMMIT());
        return test::dbfreadFields(f.folder() / file, fields);
    }
    std::vector<std::string> lineLinks() { return stored(pagos(), "Pagos.dbf", "NUMERO,VTO"); }
    std::vector<std::string> dueRows(const char* fields) {
        return stored(vtos(), "Vtos.dbf", fields);
    }
    // Edits the first due date of the set through the due-date editor.
    void editFirst(accounting::CLVTOS& set, std::function<void(accounting::DueDate&)> change) {
        // The change is captured by value because the service stays installed after this call has
        // returned. The editor applies it and accepts, as a user pressing the button would.
        accounting::dueDateServices().EDITAVENCIMIENTO =
            [change](platform::WindowHandle, accounting::DueDate& d, bool, runtime::Date,
                     const std::string&, const std::string&) {
                change(d);
                return true;
            };
        ASSERT_TRUE(set.EDICIONMODIFICAR({}, 1, true, {}));
    }

    std::vector<double> reposted;
};

TEST_F(DueDateWrites, DeletingADueDateLeavesItsPaymentsPendingApplication) {
    addDueDate(1, "R", 7, ymd(2025, 1, 31), -500, -100, "40000002", "40000002");
    addDueDate(2, "R", 7, ymd(2025, 2, 28), -300, -300, "40000002", "40000002");
    addPayment(1, 10, -150, 1);
    addPayment(2, 11, -250, 1);
    addPayment(1, 12, -30, 2);

    accounting::CLVTOS set("R", 7);
    set.LEE();
    // The paid amount comes from the two lines, -150 - 250 = -400, and agrees with the stored -100
    // still pending of -500.
    EXPECT_DOUBLE_EQ(set.UNVTO(1).pagado, -400);
    // A new due date marked removed before any write leaves no trace.
    set.CREANUEVO(-20, ymd(2025, 3, 31));
    // The new due date is removed before the first one, while it still stands in third place. It
    // has no row yet, so the write has nothing to delete for it.
    ASSERT_TRUE(set.EDICIONMENOS(3));
    ASSERT_TRUE(set.EDICIONMENOS(1));
    EXPECT_TRUE(set.GRABA(7));
    EXPECT_EQ(lineLinks(), (std::vector<std::string>{"10|0", "11|0", "12|2"}));
    EXPECT_EQ(reposted, (std::vector<double>{10, 11}));
    EXPECT_EQ(dueRows("NUMERO"), (std::vector<std::string>{"2"}));

    reposted.clear();
    EXPECT_TRUE(accounting::VTOS_BORRA("R", 7));
    EXPECT_EQ(lineLinks(), (std::vector<std::string>{"10|0", "11|0", "12|0"}));
    EXPECT_EQ(reposted, (std::vector<double>{12}));
    EXPECT_EQ(VTOS_FECHA("R", 7), "");
}

// A paid due date reads with the entity of its last payment line (a
// compensation's -1, a remittance's -3), which its next write stores; one
// without lines keeps its own.
TEST_F(DueDateWrites, APaidDueDateTakesTheEntityOfItsLastPayment) {
    addDueDate(1, "E", 5, ymd(2025, 1, 31), 100, 0, "43000001", "43000001");
    addDueDate(2, "E", 5, ymd(2025, 2, 28), 100, 100, "43000001", "43000001");
    // The table still stands on the due date just added, so this sets the entity of number 2.
    vtos().PENTIDAD(2);
    addPayment(1, 10, 60, 1);
    addPayment(-3, 11, 40, 1);
    accounting::CLVTOS set("E", 5);
    set.LEE();
    EXPECT_EQ(set.UNVTO(1).PENTIDAD, -3);
    EXPECT_EQ(set.UNVTO(2).PENTIDAD, 2);
    EXPECT_TRUE(set.GRABA(5));
    EXPECT_EQ(dueRows("NUMERO,PENTIDAD"), (std::vector<std::string>{"1|-3", "2|2"}));
}

TEST_F(DueDateWrites, OnlyAnAccountChangePostsThePaymentsAgain) {
    addDueDate(1, "E", 5, ymd(2025, 1, 31), 100, 40, "43000001", "43000001");
    addPayment(1, 10, 60, 1);
    {
        accounting::CLVTOS set("E", 5);
        set.LEE();
        editFirst(set, [](accounting::DueDate& d) { d.FECHA = ymd(2025, 2, 15); });
        EXPECT_TRUE(set.GRABA(5));
    }
    EXPECT_TRUE(reposted.empty());
    {
        accounting::CLVTOS set("E", 5);
        set.LEE();
        editFirst(set, [](accounting::DueDate& d) { d.CUENTA = "43000009"; });
        EXPECT_TRUE(set.GRABA(5));
    }
    // The payment's entry names the due date's account, so moving the due date to 43000009 means
    // posting movement 10 again. The default account stays, which keeps track of whose document it
    // is.
    EXPECT_EQ(reposted, (std::vector<double>{10}));
    EXPECT_EQ(dueRows("FECHA,CUENTA,CUENTADEF,PENDIENTE"),
              (std::vector<std::string>{"2025-02-15|43000009|43000001|40"}));
}

TEST_F(DueDateWrites, APartysNewAccountMovesTheDueDatesOwedOnTheOldOne) {
    addDueDate(1, "E", 5, ymd(2025, 1, 31), 100, 40, "43000001", "43000001");
    addDueDate(2, "E", 5, ymd(2025, 2, 28), 50, 50, "43000009", "43000001");
    addDueDate(3, "E", 6, ymd(2025, 2, 28), 70, 70, "43000001", "43000001");
    addPayment(1, 10, 60, 1);
    // The three due dates show the three outcomes. Number 1 is owed on the old account and moves
    // to the new one, number 2 keeps its own account and gets just a new default, and number 3
    // belongs to another document and stays untouched.
    EXPECT_TRUE(accounting::VTOS_COMPRUEBACONTAPAGOS("E", 5, "43000002"));
    EXPECT_EQ(
        dueRows("NUMERO,CUENTA,CUENTADEF"),
        (std::vector<std::string>{"1||43000002", "2|43000009|43000002", "3|43000001|43000001"}));
    // Number 1 is the one whose account changed and that has a payment, so its movement alone is
    // posted again.
    EXPECT_EQ(reposted, (std::vector<double>{10}));
}

TEST_F(DueDateWrites, DueDatesOwedOnTheDocumentsAccountKeepNoAccountOfTheirOwn) {
    accounting::CLVTOS set("E", 9);
    set.PONCUENTADEVENGODEFECTO("43000001");
    set.CREANUEVO(100, ymd(2025, 1, 31));
    set.CREANUEVO(50, ymd(2025, 2, 28), "43000009", false, 0, 0);
    set.CREANUEVO(30, ymd(2025, 3, 31), "43000001", false, 0, 0);  // names the default
    set.CREANUEVOSEGUNCUENTA(20, ymd(2025, 4, 30), "43000001");
    // The one moved to another account is not the document's to collect.
    EXPECT_DOUBLE_EQ(set.SUMA(), 150);
    EXPECT_DOUBLE_EQ(set.SUMA(false), 200);
    EXPECT_EQ(set.LISTAFECHAS(150), ui::dateText(ymd(2025, 1, 31)) + " ...");
    double proposed = 0;
    accounting::dueDateServices().EDITAVENCIMIENTO =
        [&proposed](platform::WindowHandle, accounting::DueDate& d, bool, runtime::Date,
                    const std::string&, const std::string&) {
            proposed = d.IMPORTE;
            return false;
        };
    EXPECT_FALSE(set.EDICIONMAS({}, true, 170, {}));
    // A new due date is offered for what the document's own ones do not cover, 170 - 150 = 20. The
    // editor answers false, so it is not added and the write below stores four rows.
    EXPECT_DOUBLE_EQ(proposed, 20);
    EXPECT_TRUE(set.GRABA(9));
    // The due date that named the default account is stored with a blank one, like those that
    // named none. In this way a later change of the party's account reaches it too.
    EXPECT_EQ(
        dueRows("CUENTA,CUENTADEF"),
        (std::vector<std::string>{"|43000001", "43000009|43000001", "|43000001", "|43000001"}));
    EXPECT_DOUBLE_EQ(VTOS_PENDIENTEBASE("E", 9), 150);
    EXPECT_DOUBLE_EQ(VTOS_PENDIENTE("E", 9), 200);
}

TEST_F(DueDateWrites, ADocumentCopiedForAnotherPartyOwesItsDueDatesToThatParty) {
    accounting::CLVTOS original("E", 5);
    original.PONCUENTADEVENGODEFECTO("43000001");
    original.CREANUEVO(100, ymd(2025, 1, 31));
    original.CREANUEVO(50, ymd(2025, 2, 28), "43000009", false, 0, 0);
    EXPECT_TRUE(original.GRABA(5));

    accounting::CLVTOS copy("E", 5);
    copy.LEE();
    // Cuts the entries loose from the stored rows while keeping their amounts and dates. The write
    // under number 6 then adds new rows, and those of document 5 stay as they were.
    copy.VACIA();
    copy.PONCUENTADEVENGODEFECTO("43000002");
    EXPECT_TRUE(copy.GRABA(6));
    EXPECT_EQ(dueRows("TPNUMERO,CUENTA,CUENTADEF"),
              (std::vector<std::string>{"5||43000001", "5|43000009|43000001", "6||43000002",
                                        "6|43000009|43000002"}));
    // The copied due date of 50 is still on its own account, so the new party owes just the 100 on
    // its default account.
    EXPECT_DOUBLE_EQ(VTOS_PENDIENTEBASE("E", 6), 100);
}

TEST_F(DueDateWrites, ACopyKeepsEveryEntryWithItsRemovalMark) {
    addDueDate(1, "E", 5, ymd(2025, 1, 31), 100, 100, "43000001", "43000001");
    addDueDate(2, "E", 5, ymd(2025, 2, 28), 50, 50, "43000001", "43000001");
    addDueDate(3, "E", 5, ymd(2025, 3, 31), 25, 25, "43000001", "43000001");
    accounting::CLVTOS set("E", 5);
    set.LEE();
    ASSERT_TRUE(set.EDICIONMENOS(1));
    accounting::CLVTOS copy("E", 5);
    copy.CLONA(set);
    // Two live due dates, but the removed one ahead of them is kept too.
    ASSERT_EQ(copy.NUMVENCIMIENTOS(), 2);
    // Positions count the live due dates, so the second one is the third row stored, with 25. The
    // removed row is still remembered inside the copy, and writing the copy deletes it from the
    // table.
    EXPECT_DOUBLE_EQ(copy.UNVTO(2).IMPORTE, 25);
    EXPECT_TRUE(copy.GRABA(5));
    EXPECT_EQ(dueRows("NUMERO"), (std::vector<std::string>{"2", "3"}));
}

TEST_F(DueDateWrites, SettlementsMustFallWithinThePostingPeriod) {
    struct FromApril : common::CompanySettings {
        runtime::Date FECHAINICIO() const override { return ymd(2025, 4, 1); }
    } limits;
    // The limits are a local object, so the previous settings are put back before the test ends.
    const common::CompanySettings* previous = common::installCompanySettings(&limits);
    accounting::CLVTOS set("E", 0);
    set.CREANUEVO(100, ymd(2025, 3, 31));                 // no settlement asked
    set.CREANUEVO(100, runtime::Date(), "", true, 1, 0);  // no date
    // Neither due date can be out of the period: the first asks for no settlement, so nothing
    // would be posted, and the second has no date to compare.
    EXPECT_TRUE(set.CONTROLFECHACONTABLE());
    EXPECT_TRUE(f.ui.texts(test::ScriptedUserInterface::What::Message).empty());
    set.CREANUEVO(100, ymd(2025, 3, 31), "", true, 1, 0);
    EXPECT_FALSE(set.CONTROLFECHACONTABLE());
    // A removed due date will not be settled, so it no longer stands in the way and the check
    // passes again.
    ASSERT_TRUE(set.EDICIONMENOS(3));
    EXPECT_TRUE(set.CONTROLFECHACONTABLE());
    common::installCompanySettings(previous);
    const auto shown = f.ui.texts(test::ScriptedUserInterface::What::Message);
    // One message for four checks: the refusal alone speaks, and it names the date that fell
    // before 1 April.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(ui::dateText(ymd(2025, 3, 31))), std::string::npos) << shown[0];
}

TEST_F(TreasuryTables, PaymentsNameEachPaidDueDatesFirstMovement) {
    settings::RPARAMETROS& company = settings::companySettings();
    const settings::NumberingSeriesList numbering = company.PLNUMMOVBAN;
    // A numbering series with a pattern that can be followed by hand: counter 5 in 2025 gives
    // MB5/25. The former series are put back at the end, as the settings are global.
    company.PLNUMMOVBAN = {{"0", "", runtime::w1252("MB{NUMERO}/{2AÑO}"), "S"}};
    auto& banks = *f.registry.N<data::FBANCOS>(data::kBancos);
    test::addBank(banks, 1, "CAJA", "57000001");
    auto& movements = *f.registry.N<data::FMOVBANCOS>(data::kMovBancos);
    const auto movement = [&](double number, runtime::Date date, double counter) {
        ASSERT_TRUE(movements.APPEND());
        movements.BANCO(1);
        movements.NUMERO(number);
        movements.FECHA(date);
        movements.TIPONUM("0");
        movements.CNUMERO(counter);
    };
    movement(20, ymd(2025, 2, 1), 5);
    movement(21, ymd(2025, 3, 1), 6);
    addDueDate(1, "E", 9, ymd(2025, 1, 31), 100, 0);
    addDueDate(2, "E", 9, ymd(2025, 2, 28), 50, 0);
    addDueDate(3, "E", 9, ymd(2025, 3, 31), 30, 30);
    addPayment(1, 20, 60, 1);
    addPayment(1, 21, 40, 1);
    addPayment(1, 20, 50, 2);

    const DueDatePayments paid = VTOS_PAGOS("E", 9);
    // The sum takes every line of the paid due dates, 60 + 40 + 50 = 150, including movement 21,
    // which is not named in the texts.
    EXPECT_DOUBLE_EQ(paid.paid, 150);
    // Both due dates were first paid by movement 20, so the date and the bank appear once. The
    // numbers behave differently and repeat the movement for each paid due date.
    EXPECT_EQ(paid.dates, ui::dateText(ymd(2025, 2, 1)));
    EXPECT_EQ(paid.banks, "CAJA");
    // Each paid due date's movement by its number text, repetitions kept.
    EXPECT_EQ(paid.numbers, "MB5/25 + MB5/25");
    EXPECT_EQ(VTOS_PAGOS("E", 8).dates, "");
    EXPECT_EQ(VTOS_PAGOS("E", 8).numbers, "");
    company.PLNUMMOVBAN = numbering;
}

TEST_F(TreasuryTables, PrintVariablesTakeTheDueDatesOwedOnTheDocumentsAccount) {
    ASSERT_TRUE(terms().APPEND());
    terms().NUMERO(3);
    terms().TEXTO("GIRO 30");
    accounting::CLVTOS set("E", 0);
    set.PONCUENTADEVENGODEFECTO("4300001");
    set.CREANUEVO(100, ymd(2025, 1, 31), "4300009", false, 0, 0);  // its own account
    // This due date names its account with two zeros more than the document's, and it still counts
    // as the same account. Without that it would be left out like the one before.
    set.CREANUEVO(200, ymd(2025, 2, 28), "430000100", false, 0, 3);
    set.CREANUEVO(300, ymd(2025, 3, 31));
    // Positions skip the due date on another account, so number 1 here is the second one created,
    // worth 200, and number 2 is the 300.
    EXPECT_EQ(FMVAR(set, 1, "IMPORTE"), common::PNUMERO(200));
    EXPECT_EQ(FMVAR(set, 1, "FECHA"), ui::dateText(ymd(2025, 2, 28)));
    EXPECT_EQ(FMVAR(set, 1, "TIPOVTO"), "GIRO 30");
    EXPECT_EQ(FMVAR(set, 2, "TIPOVTO"), "Sin determinar");
    EXPECT_EQ(FMVAR(set, 2, "CIMPORTE"), common::NUMEROENLETRAS(300, false));
    // A position past the last due date and an unknown name both give an empty text, so a printed
    // form with room for more due dates just leaves the space blank.
    EXPECT_EQ(FMVAR(set, 3, "FECHA"), "");
    EXPECT_EQ(FMVAR(set, 1, "OTRO"), "");
}

TEST_F(TreasuryTables, TheTabsListShowsAmountsByDirectionAndWhatIsPending) {
    test::addBank(*f.registry.N<data::FBANCOS>(data::kBancos), 2, "BANCO DOS", "57200002");
    ASSERT_TRUE(terms().APPEND());
    terms().NUMERO(3);
    terms().TEXTO("GIRO 30");
    addDueDate(1, "R", 7, ymd(2025, 1, 31), -500, -300, "40000001", "40000001", 3);
    addDueDate(2, "R", 7, ymd(2025, 2, 28), -100, 0, "40000009", "40000001");
    addDueDate(3, "R", 7, ymd(2025, 3, 31), 0, 0, "40000001", "40000001");
    addPayment(2, 10, -200, 1);
    addPayment(2, 11, -100, 2);
    // The paid due date names the entity that paid it.
    accounting::CLVTOS set("R", 7);
    set.LEE();
    // This one is new and not yet stored. Its amount is positive although the document is a
    // received invoice, so it belongs in the other amount column.
    set.CREANUEVO(40, ymd(2025, 4, 30), "", true, 2, 0);
    const std::string blank(10, ' ');
    using Row = std::array<std::string, 8>;
    const auto rows = dueDateListRows(set);
    ASSERT_EQ(rows.size(), 4u);
    // A negative amount goes without its sign into the second amount column, and the first is
    // filled with blanks. The pending 300 is in brackets because 200 of the 500 was paid, by
    // entity 2, whose name is shown.
    EXPECT_EQ(rows[0],
              (Row{ui::dateText(ymd(2025, 1, 31)), blank, common::PNUMERO(500),
                   "(" + common::PNUMERO(300) + ")", "<proveedor>", "BANCO DOS", "", "GIRO 30"}));
    // A due date paid in full shows a mark instead of an amount, and one of 0 shows nothing, since
    // there was nothing to pay. An account other than the document's is written out in place of
    // the supplier's label.
    EXPECT_EQ(rows[1][3], "* pagado *");
    EXPECT_EQ(rows[1][4], "40000009");
    EXPECT_EQ(rows[2][3], "");
    // With nothing paid yet the pending amount has no brackets. "SI" tells that an immediate
    // payment was asked for, and the last column is empty because the due date has no payment
    // form.
    EXPECT_EQ(rows[3], (Row{ui::dateText(ymd(2025, 4, 30)), common::PNUMERO(40), blank,
                            common::PNUMERO(40), "<proveedor>", "BANCO DOS", "SI", ""}));
    EXPECT_EQ(dueDateListColumns().size(), 8u);
}

}  // namespace
}  // namespace vyr::treasury
