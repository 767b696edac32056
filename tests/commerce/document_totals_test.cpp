/*
 * Checks CALCULAFACT, which turns a document's lines into VAT bases, discounts, totals and
 * accounting entries. LEEALBARAN loads the lines of a note into the engine's working table,
 * INIFACTURA clears the sums and MASALBARAN adds the loaded lines to them, so one reset followed
 * by several load-and-add pairs makes an invoice out of several notes. The tests read the results
 * from the accessors and from the working table, where the calculation also stores the amounts of
 * discount lines. Later tests cover the pick lists, the print variables, the postings and the
 * cache that reuses one engine for many notes.
 */
#include "commerce/document_totals.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commerce/document_amounts.h"
#include "commerce/document_services.h"
#include "commerce/item_prices.h"
#include "dbf/fieldspec.h"
#include "document_company.h"
#include "invoicing/adjustment_lines.h"
#include "parties/clgenrecibos.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/jtabla.h"

namespace vyr::commerce {
namespace {

using Line = test::DocumentCompany::Line;
using runtime::Value;

TEST(DocumentAmounts, DiscountRoundsTheAmountFirstAndStopsAbove99989) {
    test::CommerceCompany shop;
    struct Case {
        double amount, percent, expected;
    };
    // 100 less 99.989 % leaves 0.011, rounded to 0.01; from 99.99 % on the result is 0. A negative
    // percentage raises the amount. 33.333 is first rounded to 33.33, and less 10 % that is
    // 29.997, rounded to 30.00.
    for (const Case& c : std::vector<Case>{{100, 99.989, 0.01},
                                           {100, 99.99, 0},
                                           {100, 100, 0},
                                           {100, -10, 110},
                                           {33.333, 10, 30.00},
                                           {-50, 10, -45}}) {
        EXPECT_DOUBLE_EQ(DESCUENTA(c.amount, c.percent), c.expected)
            << c.amount << " at " << c.percent;
    }
}

TEST(DocumentAmounts, EachLineTypePrintsItsTextInOneVariable) {
    // The text comes back just for the variable that belongs to the line's type: TEXTOEXTRA for 9,
    // TEXTO for 0, TEXTOGRUPOEXTRA for 8, TEXTOALBARAN for A. Another pairing gives an empty
    // string, so a format can hold several text variables side by side without printing a line
    // twice.
    EXPECT_EQ(ALBTEXTOIMPRIMIR("TEXTO", "9", "x"), "");
    EXPECT_EQ(ALBTEXTOIMPRIMIR("TEXTOEXTRA", "9", "x"), "x");
    EXPECT_EQ(ALBTEXTOIMPRIMIR("TEXTO", "0", "x"), "x");
    EXPECT_EQ(ALBTEXTOIMPRIMIR("TEXTOGRUPOEXTRA", "8", "x"), "x");
    EXPECT_EQ(ALBTEXTOIMPRIMIR("TEXTOALBARAN", "A", "x"), "x");
    EXPECT_EQ(ALBTEXTOIMPRIMIR("TEXTO", "A", "x"), "");
    EXPECT_EQ(ALBTEXTOIMPRIMIR("PRECIO", "0", "x"), "");
}

TEST(DocumentAmounts, TheLinesGridHas24ColumnsAndTheTextWidthComesFromTheKindsSetting) {
    test::CommerceCompany shop;
    const std::vector<LineTypeChoice> types = TIPOSAPUNTE();
    ASSERT_EQ(types.size(), 14u);
    EXPECT_EQ(types.front().second, "0");
    EXPECT_EQ(types.back().second, "H");
    ui::GridDefinitions columns = ALBCOLDLV(types, "E");
    ASSERT_EQ(columns.size(), 24u);
    EXPECT_EQ(columns[1].DLV_EDICION_VARIOS.choices.size(), 14u);
    EXPECT_EQ(columns[3].DLV_EDICION_VARIOS.fieldSpec->LENGTH(), 128);
    EXPECT_EQ(columns[15].DLV_EDICION_VARIOS.operation, runtime::Symbol("EDITAIVA"));
    EXPECT_EQ(columns[0].elements, 10);
    EXPECT_EQ(columns[17].elements, 6);
    // The setting's name begins with the document kind, so this narrows the text of kind E to 60
    // while kind R stays at 128.
    settings::companySettings().ESCRIBIRCOMANDO("E_ANCHOTEXTO", "60");
    EXPECT_EQ(ALBCOLDLV(types, "E")[3].DLV_EDICION_VARIOS.fieldSpec->LENGTH(), 60);
    EXPECT_EQ(ALBCOLDLV(types, "R")[3].DLV_EDICION_VARIOS.fieldSpec->LENGTH(), 128);
    settings::companySettings().ESCRIBIRCOMANDO("E_ANCHOTEXTO", "");
}

// The working-table row `row` after a calculation.
struct RowAfter {
    // Record number in the working table, counted from 1. `amount` is compared with IMPORTE and
    // `base` with BASECALC, the sum the percentage was applied to.
    long row;
    double amount;
    double base;
};

struct TotalsCase {
    const char* name;
    std::vector<Line> lines;
    double base, vat, total;
    // One letter for each sort of special line met: C commercial discount, P prompt payment, A
    // increment, R withholding, S disbursement, I IRPF.
    std::string cpi;
    std::vector<RowAfter> rows;
    std::string key = " ";
};

class DocumentTotalsTest : public ::testing::Test {
protected:
    // Stores `lines` as issued delivery note 1 and totals it.
    CALCULAFACT& totals(const std::vector<Line>& lines, const std::string& key = " ") {
        for (const Line& l : lines) shop.addDocumentLine("E", 1, l);
        engine.emplace("E", "R");
        engine->LEEALBARAN("E", 1, true, false, key);
        engine->INIFACTURA();
        engine->MASALBARAN(0, key);
        return *engine;
    }
    // Moves the engine's working table to the row it reads.
    double field(long row, const char* name) {
        engine->DB().GOTO(row);
        return engine->DB().FIELDGET(Value(name)).asNumber();
    }

    // Must stay ahead of `engine`, so that the company is there for as long as the engine is.
    test::DocumentCompany shop;
    std::optional<CALCULAFACT> engine;
};

// VAT type 1 is 21 %, type 2 is 10 % and type 3 is 21 % plus a 5.2 % surcharge; 0 means no VAT
// type. Operation 0 leaves the line to its own account.
Line item(double amount, double vat = 1, double operation = 1) {
    Line l;
    l.amount = amount;
    l.vat = vat;
    l.operation = operation;
    return l;
}
Line special(const std::string& type, double percent, const std::string& text = "") {
    Line l;
    l.type = type;
    l.discount = percent;
    l.text = text;
    return l;
}
Line grouped(Line l, const std::string& group) {
    l.group = group;
    return l;
}
Line split(Line l, const std::string& key) {
    l.split = key;
    return l;
}

TEST_F(DocumentTotalsTest, TheTotalsOfTheWorkedExamples) {
    // A discount applies to what stands above it, after earlier discounts: 200 less 10 % is 180,
    // less 5 % is 171, and 21 % VAT on that is 35.91. A withholding or IRPF is taken from the
    // total and leaves the base alone: 1000 without VAT type less 15 % gives 850 with a base of 0.
    // In the group without operation or account the discount line itself shows 0, although the
    // base still falls to 180.
    const std::vector<TotalsCase> cases = {
        {"a commercial discount on everything above",
         {item(100), item(100), special("2", 10)},
         180,
         37.80,
         217.80,
         "C",
         {{3, -20, 200}}},
        {"a discount group with a known operation",
         {special("5", 0), item(100), item(100), special("4", 10)},
         180,
         37.80,
         217.80,
         "",
         {{4, -20, 200}}},
        {"a discount group over lines without operation or account",
         {special("5", 0), item(100, 1, 0), item(100, 1, 0), special("4", 10)},
         180,
         37.80,
         217.80,
         "",
         {{4, 0, 0}}},
        {"an increment", {item(100), special("C", 5)}, 100, 21, 126, "A", {{2, 5, 100}}},
        {"a withholding on amounts without VAT type counts them in the total",
         {item(1000, 0), special("D", 15)},
         0,
         0,
         850,
         "R",
         {{2, -150, 1000}}},
        {"a prompt-payment discount after a commercial one",
         {item(200), special("2", 10), special("3", 5)},
         171,
         35.91,
         206.91,
         "CP",
         {{2, -20, 200}, {3, -9, 180}}},
        {"a disbursement stays outside the bases",
         {item(100),
          [] {
              // The 30 joins the total after VAT: 100 + 21 + 30 = 151. The base of the line is 0
              // because its amount is given, not worked out from a percentage.
              Line l = special("E", 0, "TASAS");
              l.amount = 30;
              return l;
          }()},
         100,
         21,
         151,
         "S",
         {{2, 30, 0}}},
        {"a group opened and never closed adds its lines undiscounted",
         {special("5", 0), item(100), item(50)},
         150,
         31.50,
         181.50,
         "",
         {}},
        {"a rate with surcharge", {item(100, 3)}, 100, 26.20, 126.20, "", {}},
        {"an IRPF line replaces the one before",
         {item(100), special("6", 15), special("6", 7)},
         100,
         21,
         114,
         "I",
         {{2, -15, 100}, {3, -7, 100}}},
        {"a negative discount raises the bases",
         {item(100), special("2", -5)},
         105,
         22.05,
         127.05,
         "C",
         {{2, 5, 100}}},
    };
    for (const TotalsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case stores its lines under note 1, so each needs an empty company.
        test::DocumentCompany fresh;
        for (const Line& l : c.lines) fresh.addDocumentLine("E", 1, l);
        CALCULAFACT e("E", "R");
        e.LEEALBARAN("E", 1, true, false, c.key);
        e.INIFACTURA();
        e.MASALBARAN(0, c.key);
        EXPECT_NEAR(e.BASE(), c.base, 1e-9);
        EXPECT_NEAR(e.IVA(), c.vat, 1e-9);
        EXPECT_NEAR(e.TOTAL(), c.total, 1e-9);
        EXPECT_EQ(e.CPI(), c.cpi);
        for (const RowAfter& r : c.rows) {
            e.DB().GOTO(r.row);
            EXPECT_NEAR(e.DB().FIELDGET(Value("IMPORTE")).asNumber(), r.amount, 1e-9)
                << "row " << r.row;
            EXPECT_NEAR(e.DB().FIELDGET(Value("BASECALC")).asNumber(), r.base, 1e-9)
                << "row " << r.row;
        }
    }
}

TEST_F(DocumentTotalsTest, TheDiscountListsHoldPercentBaseAndAmount) {
    CALCULAFACT& e = totals({item(100), item(100), special("2", 10), special("C", 5, "PORTES")});
    ASSERT_EQ(e.ADCTOCOM().size(), 1u);
    EXPECT_DOUBLE_EQ(e.DCTOCOMPORC(1), 10);
    // The base is the 200 above the discount. The accessors count from 1, and a position outside
    // the list, such as 0 or 3, gives 0 instead of failing.
    EXPECT_DOUBLE_EQ(e.DCTOCOMBASE(1), 200);
    EXPECT_DOUBLE_EQ(e.DCTOCOMIMPORTE(1), 20);
    EXPECT_DOUBLE_EQ(e.DCTOCOMBASE(0), 0);
    EXPECT_DOUBLE_EQ(e.DCTOCOMBASE(3), 0);
    // Increments are held as negative discounts: 5 % of the remaining 180 is 9, stored as -9.
    EXPECT_DOUBLE_EQ(e.AUMENTOIMPORTE(1), -9);
    EXPECT_DOUBLE_EQ(e.AUMENTOTOTAL(), -9);
    EXPECT_EQ(e.AUMENTOCONCEPTO(1), "PORTES");
    // The line has no account of its own, so the one from the company settings takes its place.
    EXPECT_EQ(e.AAUMENTOS()[0].account, settings::companySettings().PTEAPLIC);
}

TEST_F(DocumentTotalsTest, AVatInclusivePriceCorrectsTheVatOfItsType) {
    Line exact = item(30);
    exact.vatPrice = 12.10;
    exact.quantity = 3;
    Line off = exact;
    // Three at 12.10 with VAT come to 36.30. An amount of 30.00 plus 21 % VAT of 6.30 gives just
    // that, so nothing is corrected. With 30.01 the VAT still rounds to 6.30 and the sum would be
    // 36.31, so the VAT is lowered by 0.01 to 6.29.
    off.amount = 30.01;
    EXPECT_NEAR(totals({exact}).AAJUSTESIVA()[0], 0, 1e-9);
    test::DocumentCompany other;
    other.addDocumentLine("E", 2, off);
    CALCULAFACT e("E", "R");
    e.LEEALBARAN("E", 2, true, false, " ").INIFACTURA().MASALBARAN();
    EXPECT_NEAR(e.AAJUSTESIVA()[0], -0.01, 1e-9);
    EXPECT_NEAR(e.IVA(), 6.29, 1e-9);
    EXPECT_EQ(e.PONERIVA("R")[0][6], Value(6.29));
}

TEST_F(DocumentTotalsTest, AGroupTotalSumsEveryGroupItsCodeBegins) {
    totals({grouped(item(100), "1"), grouped(item(50), "12"), grouped(item(7), "2"),
            grouped(special("7", 0), "1")});
    // Code 1 matches groups 1 and 12 but not 2, hence 100 + 50. The total line is for display and
    // adds nothing to the base, which stays 100 + 50 + 7.
    EXPECT_DOUBLE_EQ(field(4, "IMPORTE"), 150);
    EXPECT_DOUBLE_EQ(engine->BASE(), 157);
}

TEST_F(DocumentTotalsTest, SplitKeysChooseTheLinesThatCount) {
    const std::vector<Line> lines = {item(100), split(item(40), "1"), split(item(7), "X"),
                                     split(item(20), "2")};
    // The blank key takes the unsplit line and those with keys 1 and 2 (100 + 40 + 20), but leaves
    // out the line marked X.
    EXPECT_DOUBLE_EQ(totals(lines).BASE(), 160);
    // Loading for key "1" keeps the unsplit line, the accumulation for that
    // key leaves it out.
    CALCULAFACT& one = *engine;
    one.LEEALBARAN("E", 1, true, false, "1");
    EXPECT_EQ(one.DB().RECCOUNT(), 2);
    one.INIFACTURA().MASALBARAN(0, "1");
    EXPECT_DOUBLE_EQ(one.BASE(), 40);
    EXPECT_EQ(one.NUMAPUNTES(), 1);
}

TEST_F(DocumentTotalsTest, ATinyAmountCountsAsALineButPostsNothing) {
    Line tiny = item(0.0004, 1, 0);
    tiny.account = "75900";
    CALCULAFACT& e = totals({tiny});
    EXPECT_EQ(e.NUMAPUNTES(), 1);
    // The two entries are the accounts of the two operation types. An amount that rounds to zero
    // opens no third entry for 75900.
    EXPECT_EQ(e.ACUENTASOP().size(), 2u);
}

TEST_F(DocumentTotalsTest, LinesWithoutOperationPostToTheirAccountByVatPresence) {
    // Line d names operation 9, which does not exist, and is treated like a line without
    // operation.
    Line a = item(50, 1, 0), b = item(25, 1, 0), c = item(10, 0, 0), d = item(5, 1, 9);
    a.account = b.account = c.account = d.account = "75900";
    CALCULAFACT& e = totals({a, b, c, d});
    ASSERT_EQ(e.ACUENTASOP().size(), 4u);
    EXPECT_EQ(e.ACUENTASOP()[2].account, "75900");
    EXPECT_TRUE(e.ACUENTASOP()[2].hasVat);
    EXPECT_FALSE(e.ACUENTASOP()[3].hasVat);
    // The first two entries belong to the operation types. Account 75900 then has one entry for
    // lines with VAT (50 + 25 + 5 = 80) and another for the line without (10), so the two can be
    // posted separately.
    EXPECT_DOUBLE_EQ(e.AIMPORTESOP()[2], 80);
    EXPECT_DOUBLE_EQ(e.AIMPORTESOP()[3], 10);
    // A reset keeps the accounts with nothing on them.
    e.INIFACTURA();
    EXPECT_EQ(e.ACUENTASOP().size(), 4u);
    EXPECT_DOUBLE_EQ(e.AIMPORTESOP()[2], 0);
}

TEST_F(DocumentTotalsTest, AnAccountMetInsideADiscountGroupIsDiscountedWithIt) {
    Line a = item(100, 1, 0);
    a.account = "75900";
    // Entry 2 does not exist when the group opens; it is added by line a inside it. The group's
    // discount must reach it all the same and turn its 100 into 90, while the 100 before the group
    // stays whole.
    CALCULAFACT& e = totals({item(100), special("5", 0), a, special("4", 10)});
    EXPECT_DOUBLE_EQ(e.AIMPORTESOP()[0], 100);
    EXPECT_DOUBLE_EQ(e.AIMPORTESOP()[2], 90);
    EXPECT_DOUBLE_EQ(field(4, "IMPORTE"), -10);
}

TEST_F(DocumentTotalsTest, SeveralNotesAccumulateIntoOneInvoice) {
    shop.addDocumentLine("E", 1, item(100));
    shop.addDocumentLine("E", 2, item(50, 2));
    shop.addDocumentLine("E", 2, split(item(30, 2), "A"));
    CALCULAFACT e("E", "R");
    // Reset once, before the first note. A reset between the notes would throw away the first
    // one's sums.
    e.INIFACTURA();
    e.LEEALBARAN("E", 1, true, true, " ").MASALBARAN(0, " ");
    // Key A takes just the split line of 30; the unsplit 50 of the same note stays out. At 10 %
    // VAT it adds 30 + 3 to the first note's 121.
    e.LEEALBARAN("E", 2, false, true, "A").MASALBARAN(0, "A");
    EXPECT_DOUBLE_EQ(e.ABASES()[0], 100);
    EXPECT_DOUBLE_EQ(e.ABASES()[1], 30);
    EXPECT_DOUBLE_EQ(e.NDOCUMENTO(), 2);
    EXPECT_NEAR(e.TOTAL(), 100 + 21 + 30 + 3, 1e-9);
}

TEST_F(DocumentTotalsTest, ItemLinesBringTheItemsCodeAndFamily) {
    shop.addItem(7, "TORNILLO", "T-7");
    Line l = item(10);
    l.item = 7;
    CALCULAFACT& e = totals({l});
    e.DB().GOTO(1);
    // The stored line names the item by number alone; loading looks up the code. Character fields
    // are padded with blanks, hence the trim.
    EXPECT_EQ(std::string(runtime::rtrim(e.DB().FIELDGET(Value("CODIGO")).asString())), "T-7");
}

TEST_F(DocumentTotalsTest, VatAndOperationTypesOfTheEnginesKind) {
    CALCULAFACT out("E", "R");
    EXPECT_EQ(out.AIVAS().size(), 3u);
    EXPECT_EQ(out.NIVAGENDEF(), 1);
    EXPECT_EQ(out.NIVADEF(), 1);
    EXPECT_EQ(out.AOPERACIONES().size(), 2u);
    // -1 and 0 have labels of their own, while an unknown number such as 99 falls back to the
    // default type. That is why the label of 99 changes to 10% once PONIVAOPDEF makes type 2 the
    // default.
    EXPECT_EQ(out.ETIQUETAIVA(-1), "NO DECLARABLE");
    EXPECT_EQ(out.ETIQUETAIVA(0), "");
    EXPECT_EQ(out.ETIQUETAIVA(3), "21%+5,2%RE");
    EXPECT_EQ(out.ETIQUETAIVA(99), "21%");
    // VAT and surcharge together, 21 + 5.2.
    EXPECT_DOUBLE_EQ(out.PORCENTAJEIVA(3), 26.2);
    EXPECT_DOUBLE_EQ(out.PORCENTAJEIVA(-1), 0);
    EXPECT_EQ(out.ETIQUETAOPERACION(2), "SERVICIOS");
    EXPECT_EQ(out.ETIQUETAOPERACION(0), "");
    out.PONIVAOPDEF(2, 2);
    EXPECT_EQ(out.NIVADEF(), 2);
    EXPECT_EQ(out.ETIQUETAIVA(99), "10%");
    EXPECT_EQ(out.ETIQUETAOPERACION(99), "SERVICIOS");
    // Zeros bring back the defaults the engine started with.
    out.PONIVAOPDEF(0, 0);
    EXPECT_EQ(out.NIVADEF(), 1);
    EXPECT_EQ(out.NOPDEF(), 1);

    shop.addVatType("S", 2, "EXENTO", 0, 0, true);
    CALCULAFACT in("R", "S");
    EXPECT_EQ(in.AIVAS().size(), 2u);
    EXPECT_EQ(in.NIVAGENDEF(), 2);
    EXPECT_EQ(in.ETIQUETAIVA(2), "Exento");
    EXPECT_EQ(in.AOPERACIONES().size(), 1u);
}

TEST_F(DocumentTotalsTest, AKindWithoutTypesIsReportedAndCountsWithoutVat) {
    CALCULAFACT none("X", "Z");
    const auto errors = shop.company.ui.texts(test::ScriptedUserInterface::What::Message);
    // One message for the VAT types and one for the operation types. The engine stays usable, with
    // 0 as its default type.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("No se han creado los tipos de IVA"), std::string::npos);
    EXPECT_NE(errors[1].find("tipos de operaci"), std::string::npos);
    EXPECT_EQ(none.NIVADEF(), 0);
}

TEST_F(DocumentTotalsTest, PickListsAnswerTheirSpecialPositions) {
    std::vector<long> answers;
    std::vector<std::vector<std::string>> shown;
    std::string edited;
    TotalsWindows& windows = totalsWindows();
    // The hooks are shared, and the ones set below refer to local variables of this test, so they
    // must be put back before it ends.
    const TotalsWindows saved = windows;
    windows.pickList = [&](platform::WindowHandle, const std::vector<std::string>& items) {
        shown.push_back(items);
        // Each time a list is shown it uses up one answer, so a test has to give as many answers
        // as there are showings.
        const long a = answers.front();
        answers.erase(answers.begin());
        return a;
    };
    windows.editVatTypes = [&](platform::WindowHandle, const std::string& kind) { edited = kind; };
    windows.chooseAccount = [](platform::WindowHandle) {
        return std::optional<std::string>("57200");
    };
    CALCULAFACT e("E", "R");
    // Three VAT types fill positions 1 to 3. Position 5 leaves the line out of the VAT base and
    // gives -1, and 0, a cancelled list, gives -2. After 4, a separator, and 7, which opens the
    // type editor, the list is shown again until the 1 is taken.
    answers = {2};
    EXPECT_EQ(e.ELIGEIVA({}), 2);
    answers = {0};
    EXPECT_EQ(e.ELIGEIVA({}), -2);
    answers = {5};
    EXPECT_EQ(e.ELIGEIVA({}), -1);
    EXPECT_EQ(shown.back()[4], "No incluirlo en la base del IVA");
    answers = {4, 7, 1};  // a separator shows the list again; so does editing
    EXPECT_EQ(e.ELIGEIVA({}), 1);
    EXPECT_EQ(edited, "R");
    // The operation list has two types, so 3 is its separator and 4 asks for an account. Here a
    // separator does end the choice, with number 0 and no account; a cancel gives no value at all.
    answers = {0};
    EXPECT_FALSE(e.ELIGEOPERACION({}).has_value());
    answers = {2};
    EXPECT_EQ(e.ELIGEOPERACION({})->number, 2);
    answers = {4};
    EXPECT_EQ(e.ELIGEOPERACION({})->account, "57200");
    answers = {3};
    const auto separatorChoice = e.ELIGEOPERACION({});
    ASSERT_TRUE(separatorChoice.has_value());
    EXPECT_EQ(separatorChoice->number, 0);
    EXPECT_EQ(separatorChoice->account, "");
    windows = saved;
}

TEST_F(DocumentTotalsTest, PrintVariablesOfTheTotals) {
    // The discount takes 20 % off both bases: 50 becomes 40 and 100 becomes 80. The percentages
    // that follow work on the remaining 120: 5 % is 6, 10 % is 12 and 15 % is 18.
    CALCULAFACT& e = totals({item(50, 2), item(100, 3), special("2", 20), special("C", 5, "PORTES"),
                             special("D", 10, "RETENCION"), special("6", 15, "IRPF 15")});
    // The first argument counts the VAT types that have a base, not type numbers: position 1 is
    // type 2 and position 2 is type 3. The total of position 2 is 16.80 of VAT plus 4.16 of
    // surcharge. A type without surcharge prints an empty text, not a zero.
    EXPECT_EQ(e.CIVA(1, "BASE"), "40,00");
    EXPECT_EQ(e.CIVA(2, "BASE"), "80,00");
    EXPECT_EQ(e.CIVA(2, "IMPORTE_RE"), "4,16");
    EXPECT_EQ(e.CIVA(2, "TOTAL"), "20,96");
    EXPECT_EQ(e.CIVA(1, "IMPORTE_RE"), "");
    EXPECT_EQ(e.CIVA(3, "BASE"), "");
    // Printed with the sign it has in the document: a discount is negative and an increment
    // positive, the reverse of the stored lists.
    EXPECT_EQ(*e.totalsVariable("DCTOCOM_1_IMPORTE"), "-30,00");
    EXPECT_EQ(*e.totalsVariable("DCTOCOM_1_PORC"), "20");
    EXPECT_EQ(*e.totalsVariable("AUMENTO_1_IMPORTE"), "6,00");
    EXPECT_EQ(*e.totalsVariable("AUMENTO_1_CONCEPTO"), "PORTES");
    EXPECT_EQ(*e.totalsVariable("RETENCION_1_IMPORTE"), "12,00");
    EXPECT_EQ(*e.totalsVariable("IRPF_IMPORTE"), "18,00");
    EXPECT_EQ(*e.totalsVariable("IRPF_CONCEPTO"), "IRPF 15");
    EXPECT_EQ(*e.totalsVariable("DCTOCOM_0_BASE"), "");
    EXPECT_EQ(*e.totalsVariable("SUPLIDO_1_IMPORTE"), "");
    // No value means that the name is not one of the totals' variables, unlike an empty text,
    // which stands for a known variable with nothing to print.
    EXPECT_FALSE(e.totalsVariable("CLIENTE").has_value());
}

TEST_F(DocumentTotalsTest, AnItemWithTextLinesPrintsItsFiguresOnTheLastOne) {
    Line text = special("B", 0);
    totals({item(10), text, text, item(20)});
    const std::vector<std::string> variables = {"CODIGO", "TEXTO", "CANTIDAD", "IMPORTE"};
    CALCULAFACT& e = *engine;
    std::vector<std::vector<std::string>> printed;
    for (long row = 1; row <= 4; ++row) {
        e.DB().GOTO(row);
        std::vector<std::string> values = {"C" + std::to_string(row), "T", "1",
                                           std::to_string(row * 10)};
        // Changes the values in place and remembers figures from one call to the next, so the rows
        // must be passed in order. Row 1 is an item followed by text lines, so its quantity and
        // amount are blanked and kept. Row 3, the last text line, prints them (1 and 10) in place
        // of its own 30; row 4 has no text after it and keeps its 40.
        e.FMAPUNTEART(variables, values);
        printed.push_back(values);
    }
    EXPECT_EQ(printed[0], (std::vector<std::string>{"C1", "T", "", ""}));
    EXPECT_EQ(printed[1], (std::vector<std::string>{"C2", "T", "1", "20"}));
    EXPECT_EQ(printed[2], (std::vector<std::string>{"C3", "T", "1", "10"}));
    EXPECT_EQ(printed[3], (std::vector<std::string>{"C4", "T", "1", "40"}));

    // Without a TEXTO variable nothing is held back.
    e.DB().GOTO(1);
    std::vector<std::string> plain = {"1", "10"};
    e.FMAPUNTEART({"CANTIDAD", "IMPORTE"}, plain);
    EXPECT_EQ(plain, (std::vector<std::string>{"1", "10"}));
}

struct Posting {
    std::string account;
    double amount;
    std::string letter;
    bool outsideVat, declared;
};

std::vector<Posting> postings(const invoicing::BASEAPUNTESER& lines) {
    std::vector<Posting> out;
    for (const invoicing::AdjustmentLine& l : lines.lines())
        out.push_back({l.account, l.amount, l.counterpart, l.outsideVat, l.declared});
    return out;
}

void expectPostings(const std::vector<Posting>& got, const std::vector<Posting>& expected) {
    // Stops here on a different length, since the loop would otherwise read past the end of
    // `expected`.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].account, expected[i].account);
        EXPECT_NEAR(got[i].amount, expected[i].amount, 1e-9);
        EXPECT_EQ(got[i].letter, expected[i].letter);
        EXPECT_EQ(got[i].outsideVat, expected[i].outsideVat);
        EXPECT_EQ(got[i].declared, expected[i].declared);
    }
}

TEST_F(DocumentTotalsTest, PostingsOfAnIssuedInvoice) {
    Line withoutVat = item(50, 0, 0), withVat = item(50, 1, 0);
    withoutVat.account = withVat.account = "75900";
    Line disbursement = special("E", 0, "TASAS");
    disbursement.amount = 30;
    disbursement.account = "55500";
    Line irpf = special("6", 15);
    irpf.account = "47510";
    CALCULAFACT& e = totals({item(100), withoutVat, withVat, irpf, disbursement});
    invoicing::BASEAPUNTESER lines("E");
    // The 100 under an operation gets no line of its own. The two lines on 75900 stay apart
    // because one has VAT and the other has not. IRPF is 15 % of 200, and its sign is the opposite
    // of the income lines.
    const double advance = e.PONAPUNTES(lines, "70000", "43800");
    expectPostings(postings(lines), {{"75900", -50, "I", true, false},
                                     {"75900", -50, "C", false, true},
                                     {"47510", 30, "I", true, true},
                                     {"55500", -30, "I", true, true}});
    // The result adds up the lines outside VAT; the -50 that carries VAT is not part of it.
    EXPECT_NEAR(advance, -50 + 30 - 30, 1e-9);
    EXPECT_EQ(e.CTAANTICIPOCREAR(), "");
}

TEST_F(DocumentTotalsTest, PostingsOfAReceivedInvoiceWithIrpf) {
    shop.addDocumentLine("R", 4, item(100));
    Line irpf = special("6", 15);
    irpf.account = "47510";
    shop.addDocumentLine("R", 4, irpf);
    CALCULAFACT e("R", "S");
    e.LEEALBARAN("R", 4, true, false, " ").INIFACTURA().MASALBARAN();
    invoicing::BASEAPUNTESER lines("R");
    // On a received invoice the signs turn round: the IRPF line is -15 and the result is +15.
    EXPECT_NEAR(e.PONAPUNTES(lines, "60000", "40700"), 15, 1e-9);
    expectPostings(postings(lines), {{"47510", -15, "G", true, true}});
}

TEST_F(DocumentTotalsTest, VatLinesOnlyForTypesWithABase) {
    CALCULAFACT& e = totals({item(80, 2)});
    const std::vector<runtime::Array> rows = e.PONERIVA("R");
    // The company has three VAT types for this kind, but a row is made just for the one with a
    // base. In it, position 3 is the type, 6 the VAT (10 % of 80) and 10 the base.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].size(), 13u);
    EXPECT_EQ(rows[0][3], Value(2.0));
    EXPECT_EQ(rows[0][6], Value(8.0));
    EXPECT_EQ(rows[0][10], Value(80.0));
    EXPECT_EQ(rows[0][11], Value("N"));
}

TEST_F(DocumentTotalsTest, AnAdvanceLineGivesTheInvoiceItsAccount) {
    Line advance = item(200, 1, 0);
    // A line of type F marks an advance, and its account is what CTAANTICIPOCREAR returns. Without
    // such a line it returns an empty string, as in the issued invoice above.
    advance.type = "F";
    advance.account = "43800";
    EXPECT_EQ(totals({advance}).CTAANTICIPOCREAR(), "43800");
}

TEST_F(DocumentTotalsTest, AfterAResetEveryAccessorIsEmpty) {
    CALCULAFACT& e =
        totals({item(100), special("2", 10), special("C", 5), special("D", 5), special("6", 1)});
    e.INIFACTURA();
    // The lists are emptied as well as the sums, so position 1 now behaves like a position out of
    // range.
    EXPECT_DOUBLE_EQ(e.DCTOCOMPORC(1), 0);
    EXPECT_EQ(e.AUMENTOCONCEPTO(1), "");
    EXPECT_DOUBLE_EQ(e.AUMENTOTOTAL() + e.RETENCIONTOTAL() + e.SUPLIDOTOTAL(), 0);
    EXPECT_DOUBLE_EQ(e.IRPFPORC() + e.IRPFBASE() + e.IRPFIMPORTE(), 0);
    EXPECT_EQ(e.IRPFCONCEPTO(), "");
    EXPECT_EQ(e.CPI(), "");
    EXPECT_DOUBLE_EQ(e.TOTAL(), 0);
}

TEST_F(DocumentTotalsTest, TheListsCacheTotalsEachNoteAsAFullCalculationDoes) {
    Line vatPrice = item(30);
    vatPrice.vatPrice = 12.10;
    vatPrice.quantity = 3;
    vatPrice.amount = 30.01;
    Line onAccount = item(40, 1, 0);
    onAccount.account = "75900";
    Line irpf = special("6", 15, "IRPF");
    // The notes differ on purpose: a VAT correction, an account, IRPF and a split line in the
    // first, groups in the third, and no lines at all in the fourth. Anything the cache carries
    // over from one note to another changes a result.
    const std::vector<std::vector<Line>> notes = {
        {item(100), vatPrice, onAccount, special("2", 10), irpf, split(item(9), "X")},
        {item(50, 2)},
        {special("5", 0), item(100), special("4", 10), grouped(item(5), "1"),
         grouped(special("7", 0), "1")},
        {}};
    for (std::size_t n = 0; n < notes.size(); ++n) {
        for (const Line& l : notes[n]) shop.addDocumentLine("E", double(n + 1), l);
    }
    DocumentTotalsCache cache("E");
    // Notes 1 and 3 come round again, and the empty note 4 follows a full one, so sums left from
    // the note before would show.
    for (double number : {1.0, 2.0, 3.0, 1.0, 4.0, 3.0}) {
        SCOPED_TRACE(number);
        CALCULAFACT full("E", "R");
        full.LEEALBARAN("E", number, true, false, " ").INIFACTURA().MASALBARAN();
        const CALCULAFACT& cached = cache.CALCULABII(number);
        EXPECT_NEAR(cached.BASE(), full.BASE(), 1e-9);
        EXPECT_NEAR(cached.IVA(), full.IVA(), 1e-9);
        EXPECT_NEAR(cached.TOTAL(), full.TOTAL(), 1e-9);
        EXPECT_NEAR(cached.IRPFIMPORTE(), full.IRPFIMPORTE(), 1e-9);
        EXPECT_EQ(cached.CPI(), full.CPI());
        EXPECT_EQ(cached.NUMAPUNTES(), full.NUMAPUNTES());
        EXPECT_EQ(cached.IRPFCONCEPTO(), full.IRPFCONCEPTO());
        // Accounts met by earlier notes stay in the cache with nothing on them.
        const auto& posted = cached.AIMPORTESOP();
        // Just the first two entries, those of the operation types, are compared, since the lists
        // may differ in length after them.
        EXPECT_EQ(std::vector<double>(posted.begin(), posted.begin() + 2),
                  std::vector<double>(full.AIMPORTESOP().begin(), full.AIMPORTESOP().begin() + 2));
    }
}

TEST_F(DocumentTotalsTest, TheRecurringReceiptsNotesAreTotalledByTheEngine) {
    Line fee = item(100);
    fee.type = "1";
    Line irpf = special("6", 15, "I.R.P.F.");
    irpf.amount = -15;
    shop.addDocumentLine("E", 8, fee);
    shop.addDocumentLine("E", 8, irpf);
    parties::ReceiptInvoiceServices& services = parties::receiptInvoiceServices();
    // installDocumentServices replaces this hook with one backed by the engine. The old one is put
    // back before the checks, so later tests find it unchanged.
    const auto saved = services.ALBARANTOTALES;
    installDocumentServices();
    const parties::ReceiptInvoiceServices::NoteTotals totals = services.ALBARANTOTALES(8);
    services.ALBARANTOTALES = saved;
    // 100 plus 21 of VAT less 15 of IRPF. The IRPF line counts as a line, which makes two.
    EXPECT_DOUBLE_EQ(totals.amount, 106);
    EXPECT_DOUBLE_EQ(totals.lines, 2);
    EXPECT_EQ(totals.cpi, "I");
}

}  // namespace
}  // namespace vyr::commerce
