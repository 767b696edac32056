/*
 * Checks how advance invoices are entered on a delivery note, either as a new advance (type F) or
 * as the offset of earlier ones (type G). The first tests call ANTICIPO on a grid built by hand,
 * and the last one goes through CommercialDocument, where typing the line type runs the same
 * rules. The fixture replaces the global chooser with one that records the offers and returns a
 * prepared answer, so a test sets answer before the call and reads offered after it.
 */
#include "commerce/document_advances.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "commerce/document_editor.h"
#include "data/fapuntes.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "document_company.h"
#include "runtime/text.h"
#include "ui/jtabla.h"

namespace vyr::commerce {
namespace {

using runtime::Value;

// Customer 1 has advance account 43800 and customer 2 has none, which separates the parties that
// can take advances from those whose row falls back to a free line.
class DocumentAdvancesTest : public ::testing::Test {
protected:
    DocumentAdvancesTest() {
        addCustomer(1, "43800");
        addCustomer(2, "");
        // Three advance invoices of customer 1 and one ordinary invoice.
        addInvoice(10, "01/03/2025", "43800", 121, "A-10");
        addInvoice(11, "05/03/2025", "43800", 242, "A-11");
        addInvoice(12, "02/02/2025", "43800", 60.5, "A-12");
        addInvoice(13, "06/03/2025", "70000", 99, "F-13");
        // These rows carry the amounts on the advance account, -100 and -200, which differ from
        // the invoice totals of 121 and 242. Offset lines are expected to show these amounts.
        shop.company.addRow('E', 10, "43800", -100, day("01/03/2025"));
        shop.company.addRow('E', 11, "43800", -200, day("05/03/2025"));
        // The chooser is global and the replacement captures this fixture, so the earlier one is
        // kept here and must be put back before the fixture is gone.
        saved_ = advanceChooser();
        advanceChooser() = [this](platform::WindowHandle, const std::vector<AdvanceOffer>& offers) {
            offered = offers;
            return answer;
        };
    }
    ~DocumentAdvancesTest() override { advanceChooser() = saved_; }

    static runtime::Date day(const std::string& text) { return runtime::Date::fromText(text); }
    void addCustomer(double number, const std::string& advances) {
        data::FCLIENTES& t = *shop.company.registry.N<data::FCLIENTES>(data::kClientes);
        EXPECT_TRUE(t.APPEND());
        t.NUMERO(number);
        t.ANTICIPO(advances);
        t.IVA(0);
    }
    void addInvoice(double number, const std::string& date, const std::string& account,
                    double total, const std::string& typed) {
        data::FEMITIDAS& t = *shop.company.registry.N<data::FEMITIDAS>(data::kEmitidas);
        EXPECT_TRUE(t.APPEND());
        t.NUMERO(number);
        t.CNUMERO(number);
        t.TIPONUM("9");
        t.CNUMALT(typed);
        t.FECHA(day(date));
        // The invoices share customer 1, so invoice 13 has to be told apart by its account, 70000,
        // and not by its party.
        t.CLIENTE(1);
        t.TOCUENTA(account);
        t.TOTAL(total);
    }
    // A note's lines: `count` free lines, the grid on row `current`.
    static ui::JTABLA lines(int count, long current) {
        // The grid is built with the columns an advance line works with. Values are written by
        // column name, so the order here does not matter to the tests.
        auto structure = std::make_shared<runtime::Array>();
        for (const auto& [name, type, length] :
             std::vector<std::tuple<const char*, const char*, int>>{{"TIPO", "C", 1},
                                                                    {"ARTICULO", "N", 8},
                                                                    {"TEXTO", "C", 128},
                                                                    {"TEXTO2", "C", 20},
                                                                    {"TEXTO3", "C", 64},
                                                                    {"CANTIDAD", "N", 17},
                                                                    {"PRECIO", "N", 17},
                                                                    {"IMPORTE", "N", 14},
                                                                    {"DCTO2", "N", 5},
                                                                    {"DCTO3", "N", 5},
                                                                    {"TIVA", "N", 3},
                                                                    {"TIPOOP", "N", 3},
                                                                    {"CUENTA", "C", 12}})
            structure->push_back(ui::JTABLACAMPO(name, type, length, 0));
        ui::JTABLA t(structure, nullptr);
        for (int i = 1; i <= count; ++i) {
            // APPEND makes the new row current and the writes below go to it. ASSERT_TRUE cannot
            // be used in a function that returns a value.
            EXPECT_TRUE(t.APPEND());
            t.FIELDPUT(Value("TIPO"), Value("1"));
            t.FIELDPUT(Value("TEXTO"), Value("LINEA " + std::to_string(i)));
        }
        // Appending leaves the grid on its last row, so the wanted row is selected at the end;
        // ANTICIPO works on the current one. Rows count from 1.
        t.GOTO(current);
        return t;
    }
    // Returns text for either type of column: strings lose their trailing blanks and numbers their
    // decimals, so -200 reads as "-200". It moves the grid to the row asked for, so a test must
    // select its row again before it relies on the current one.
    static std::string field(ui::JTABLA& t, long row, const char* name) {
        t.GOTO(row);
        const Value v = t.FIELDGET(Value(name));
        return v.isString() ? std::string(runtime::rtrim(v.asString()))
                            : std::to_string(int(v.asNumber()));
    }

    test::DocumentCompany shop;
    // The offers of the latest chooser call. They stay as they were when a call does not reach the
    // chooser.
    std::vector<AdvanceOffer> offered;
    // Positions in the offered list, counted from 1: {1, 2} takes the first two offers, and an
    // empty list means that nothing was chosen.
    std::vector<long> answer;

private:
    AdvanceChooser saved_;
};

// Party 2 exists without an advance account and party 0 stands for no party. Neither can have
// advances, so both types end as the free line type 1.
TEST_F(DocumentAdvancesTest, APartyWithoutAdvanceAccountGetsAFreeLine) {
    for (char type : {'F', 'G'}) {
        ui::JTABLA rows = lines(1, 1);
        rows.FIELDPUT(Value("TIPO"), Value(std::string(1, type)));
        ANTICIPO({}, rows, "E", 2, type);
        EXPECT_EQ(field(rows, 1, "TIPO"), "1");
        ANTICIPO({}, rows, "E", 0, type);
        EXPECT_EQ(field(rows, 1, "TIPO"), "1");
    }
}

TEST_F(DocumentAdvancesTest, ANewAdvanceTakesTheDefaultVatTypeAndTheAdvanceAccount) {
    ui::JTABLA rows = lines(1, 1);
    rows.FIELDPUT(Value("TIPO"), Value("F"));
    ANTICIPO({}, rows, "E", 1, 'F');
    EXPECT_EQ(field(rows, 1, "TIPO"), "F");
    EXPECT_EQ(field(rows, 1, "TEXTO"), "Anticipo");
    // The customer stores 0 in IVA, yet the new line gets type 1, the default.
    EXPECT_EQ(field(rows, 1, "TIVA"), "1");
    EXPECT_EQ(field(rows, 1, "CUENTA"), "43800");
}

TEST_F(DocumentAdvancesTest, OffsetAdvancesAreInsertedAfterTheRowAndOfferedOnce) {
    ui::JTABLA rows = lines(3, 2);
    rows.FIELDPUT(Value("TIPO"), Value("G"));
    answer = {1, 2};
    ANTICIPO({}, rows, "E", 1, 'G');
    // Invoice 13 is absent, and the other three come from the newest date to the oldest: 05/03,
    // 01/03, 02/02. Order by number would give a different list.
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[0].number, "A-11");
    EXPECT_EQ(offered[1].number, "A-10");
    EXPECT_EQ(offered[2].number, "A-12");
    // The first choice fills row 2 itself and only the second needs a new row, so three rows
    // become four and LINEA 3 moves down to row 4.
    ASSERT_EQ(rows.RECCOUNT(), 4);
    EXPECT_EQ(field(rows, 1, "TEXTO"), "LINEA 1");
    EXPECT_EQ(field(rows, 2, "TEXTO"), "Anticipo 05/03/2025 A-11");
    EXPECT_EQ(field(rows, 2, "IMPORTE"), "-200");
    EXPECT_EQ(field(rows, 3, "TEXTO"), "Anticipo 01/03/2025 A-10");
    EXPECT_EQ(field(rows, 3, "TIPO"), "G");
    EXPECT_EQ(field(rows, 3, "CUENTA"), "43800");
    EXPECT_EQ(field(rows, 4, "TEXTO"), "LINEA 3");

    // The same note offers only what it does not offset yet; choosing
    // nothing leaves no offset line.
    rows.GOTO(4);
    rows.FIELDPUT(Value("TIPO"), Value("G"));
    answer = {};
    ANTICIPO({}, rows, "E", 1, 'G');
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].number, "A-12");
    EXPECT_EQ(field(rows, 4, "TIPO"), "1");
    // Only the type goes back to free; the text that was on the row stays.
    EXPECT_EQ(field(rows, 4, "TEXTO"), "LINEA 3");
}

TEST_F(DocumentAdvancesTest, AnAdvanceOffsetOnAStoredNoteIsNotOfferedAgain) {
    test::DocumentCompany::Line offset;
    offset.type = "G";
    offset.account = "43800";
    offset.amount = -200;
    shop.addDocumentLine("E", 5, offset);
    data::FAPUNTES& stored = shop.lines();
    // TEXTO2 holds the number of the invoice being offset, which is how A-11 is recognised as
    // used. The write relies on the line just added still being the current record.
    stored.TEXTO2("A-11");
    ui::JTABLA rows = lines(1, 1);
    answer = {};
    ANTICIPO({}, rows, "E", 1, 'G');
    // With A-11 taken by the stored note, A-10 and A-12 remain, even though the grid itself has no
    // offsets.
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].number, "A-10");
}

// The lines grid's advance types run the advance rules: an offset fills the
// row and inserts the further ones after it, the lines it pushes down stay
// counted in the totals; a new advance keeps the amount typed; a row that
// cannot be an advance becomes a free line.
TEST_F(DocumentAdvancesTest, TheLineTypesOfAdvancesFillTheirRows) {
    CommercialDocument doc("E", 0);
    ASSERT_TRUE(doc.PONAGENTE(1));
    for (long row : {1, 2, 3}) {
        doc.lines().GOTO(row);
        doc.GRIDPONVALOR("TEXTO", Value("LINEA " + std::to_string(row)), {});
        doc.GRIDPONVALOR("IMPORTE", Value(10.0 * row), {});
    }
    // The three rows hold 10, 20 and 30, so the last row with an amount is 3 before the offsets go
    // in.
    ASSERT_EQ(doc.lastAmountRow(), 3);
    doc.lines().GOTO(2);
    answer = {1, 2};
    doc.GRIDPONVALOR("TIPO", Value("G"), {});
    ui::JTABLA& rows = doc.lines();
    EXPECT_EQ(rows.RECNO(), 2) << "the row typed in stays current";
    EXPECT_EQ(field(rows, 2, "TIPO"), "G");
    EXPECT_EQ(field(rows, 2, "TEXTO"), "Anticipo 05/03/2025 A-11");
    EXPECT_EQ(field(rows, 2, "IMPORTE"), "-200");
    EXPECT_EQ(field(rows, 3, "TIPO"), "G");
    EXPECT_EQ(field(rows, 3, "TEXTO"), "Anticipo 01/03/2025 A-10");
    EXPECT_EQ(field(rows, 4, "TEXTO"), "LINEA 3");
    EXPECT_EQ(field(rows, 4, "IMPORTE"), "30");
    // The second offset pushes the row with 30 from 3 to 4, so the last amount row has to move
    // with it; left at 3, it would stop short of that amount.
    EXPECT_EQ(doc.lastAmountRow(), 4);
    // No amount is typed in this document. The answer is still {1, 2}, so the offsets take rows 1
    // and 2 and the last amount row must come from the insertion alone.
    CommercialDocument offsetOnly("E", 0);
    ASSERT_TRUE(offsetOnly.PONAGENTE(1));
    offsetOnly.GRIDPONVALOR("TIPO", Value("G"), {});
    EXPECT_EQ(offsetOnly.lastAmountRow(), 2) << "the inserted offset row is counted";

    // Row 5 is the first one below the four in use. The type is entered before the amount, and the
    // 75 must stay next to the text and account filled in by the rules.
    rows.GOTO(5);
    doc.GRIDPONVALOR("TIPO", Value("F"), {});
    doc.GRIDPONVALOR("IMPORTE", Value(75), {});
    EXPECT_EQ(field(rows, 5, "TIPO"), "F");
    EXPECT_EQ(field(rows, 5, "TEXTO"), "Anticipo");
    EXPECT_EQ(field(rows, 5, "CUENTA"), "43800");
    EXPECT_EQ(field(rows, 5, "IMPORTE"), "75");

    CommercialDocument withoutAccount("E", 0);
    ASSERT_TRUE(withoutAccount.PONAGENTE(2));
    CommercialDocument withoutParty("E", 0);
    // Both documents lack an advance account, one through its customer and the other because no
    // party was set. The type typed in must return to 1 even though the prepared answer still
    // names two offers.
    for (CommercialDocument* d : {&withoutAccount, &withoutParty}) {
        for (const char* type : {"F", "G"}) {
            d->lines().GOTO(1);
            d->GRIDPONVALOR("TIPO", Value(type), {});
            EXPECT_EQ(field(d->lines(), 1, "TIPO"), "1") << type;
        }
    }
}

}  // namespace
}  // namespace vyr::commerce
