/*
 * Checks the editing of invoice numbering series: the working table, the default mark, saving,
 * token insertion, field checks and the number dialog. The fixture fills the global PLNUMEMI list
 * and builds a working table from it. Tests change that table through storeSeries,
 * setSeriesDefault and clearSeries, then read it back with seriesRows. PLNUMEMI takes the edits
 * when saveSeriesTable runs. The token and check tests need no company and call plain functions.
 */
#include "accounting/numbering_series_editing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/numbering.h"
#include "accounting_company.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/jtabla.h"

namespace vyr::accounting {
namespace {

using runtime::w1252;

class SeriesEditing : public ::testing::Test {
protected:
    SeriesEditing() {
        // Must be filled before seriesTable(4) runs, as the table takes its names, templates and
        // marks from this list. Two rows start marked, "0" and "1", so marks() begins as "01".
        settings::companySettings().PLNUMEMI = {
            {"0", w1252("Básica"), w1252("{FACTURA}/{AÑO}"), "S"},
            {"1", "Abonos", "A{FACTURA}", "S"},
            {"B", "Bancos", "B{FACTURA}", "N"}};
        rows = seriesTable(4);
    }
    ~SeriesEditing() override { settings::companySettings().PATH = path_; }
    // The row of `key` (1-based).
    long row(const std::string& key) {
        const settings::NumberingSeriesList list = seriesRows(*rows);
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].CLAVE == key) return static_cast<long>(i + 1);
        }
        // Row numbers start at 1, so 0 can't be mistaken for a found row; the test is already
        // marked as failed by then.
        ADD_FAILURE() << "no row " << key;
        return 0;
    }
    // The keys marked "S".
    std::string marks() {
        std::string out;
        for (const settings::NumberingSeries& s : seriesRows(*rows)) {
            if (s.SIDEFECTO == "S") out += s.CLAVE;
        }
        return out;
    }
    // Takes the path of the series dialog, not the list's check box. The made-up name and template
    // are never empty, so a missing text can't be the reason for a refused mark.
    void mark(const std::string& key) { storeSeries(*rows, row(key), "N" + key, "T" + key, true); }

    test::AccountingCompany company;
    std::shared_ptr<ui::JTABLA> rows;
    // Declared after company, so it holds the PATH in force once the company is set up. The
    // destructor body puts it back before company is destroyed.
    std::string path_ = settings::companySettings().PATH;
};

TEST_F(SeriesEditing, WorkingRowsOfIssuedInvoices) {
    std::vector<std::string> keys;
    for (const settings::NumberingSeries& s : seriesRows(*rows))
        keys.push_back(s.CLAVE + ":" + s.NOMBRE);
    ASSERT_EQ(keys.size(), 31u);  // 0, 1, 2, 3, 9 and the 26 letters
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 6),
              (std::vector<std::string>{w1252("0:Básica"), "1:Abonos", "2:Anticipos",
                                        "3:Autofacturas", w1252("9:Edición libre"), "A:"}));
    EXPECT_EQ(keys[6], "B:Bancos");
}

TEST_F(SeriesEditing, ListCheckSharesTheDefaultAmongZeroNineAndLetters) {
    mark("9");
    EXPECT_EQ(marks(), "019");
    mark("C");
    EXPECT_EQ(marks(), "19C");  // the dialog leaves "9" apart
    // A false result means the change was accepted. The list's check box clears "9" as well as
    // "C", where the dialog had left "9" marked: "19C" becomes "1B".
    EXPECT_FALSE(setSeriesDefault(*rows, row("B"), true));
    EXPECT_EQ(marks(), "1B");
    // Gives "2" a template first, because marking a row without one is refused.
    storeSeries(*rows, row("2"), "Anticipos", "X{FACTURA}", false);
    EXPECT_FALSE(setSeriesDefault(*rows, row("2"), true));  // reserved rows change alone
    EXPECT_EQ(marks(), "12B");
    EXPECT_FALSE(setSeriesDefault(*rows, row("B"), false));
    EXPECT_EQ(marks(), "12");
    // A row without template (or name) may not be the default; "9" needs none.
    EXPECT_TRUE(setSeriesDefault(*rows, row("D"), true));
    // "3" has the name Autofacturas but no template, and that alone is enough to refuse it; "D"
    // lacks both.
    EXPECT_TRUE(setSeriesDefault(*rows, row("3"), true));
    EXPECT_FALSE(setSeriesDefault(*rows, row("9"), true));
    EXPECT_EQ(marks(), "129");
}

TEST_F(SeriesEditing, DialogMarkOnALetterKeepsNineAndReservedRows) {
    EXPECT_FALSE(setSeriesDefault(*rows, row("9"), true));
    EXPECT_EQ(marks(), "19");
    mark("C");
    EXPECT_EQ(marks(), "19C");
    // Marking "0" takes the mark from "C", since "0" and the letters share one default, while "9"
    // and the reserved "1" keep theirs.
    mark("0");
    EXPECT_EQ(marks(), "019");
}

TEST_F(SeriesEditing, ClearedRowsDisappearWhenSaved) {
    // True means refused: "0" can't be cleared and is still there after the save.
    EXPECT_TRUE(clearSeries(*rows, row("0")));
    EXPECT_FALSE(clearSeries(*rows, row("B")));
    // A reserved row keeps its fixed name when cleared, so a name is not what makes a row worth
    // saving: "1" is gone from the saved list below.
    EXPECT_FALSE(clearSeries(*rows, row("1")));
    EXPECT_EQ(seriesRows(*rows)[static_cast<std::size_t>(row("1")) - 1].NOMBRE, "Abonos");
    // Set before saving so that PATH names the test company's folder; the fixture restores the old
    // value.
    settings::companySettings().PATH = company.folder().string() + "/";
    ASSERT_TRUE(saveSeriesTable(4, *rows));
    std::vector<std::string> kept;
    for (const settings::NumberingSeries& s : settings::companySettings().PLNUMEMI)
        kept.push_back(s.CLAVE);
    // "9" was not in the initial list and has no template, yet it is saved.
    EXPECT_EQ(kept, (std::vector<std::string>{"0", "9"}));
}

TEST(SeriesTokens, InsertsReplaceTheSelectionOrTheWholeTemplate) {
    struct Case {
        std::string text;
        int start, length;
        std::string insert;
        TokenInsertion expected;
    };
    // A leading "*" replaces the whole template and is itself dropped: the 17 characters of
    // "{FACTURA,P}/{MES}" end up selected from 0. Without it, just the selection is replaced, or
    // the text goes in at the caret when the length is 0. The inserted text is left selected in
    // each case.
    for (const Case& c :
         std::vector<Case>{{"F-{MES}", 2, 5, "*{FACTURA,P}/{MES}", {"{FACTURA,P}/{MES}", 0, 17}},
                           {"{FACTURA}/{MESR}", 10, 6, "{MES}", {"{FACTURA}/{MES}", 10, 5}},
                           {"{FACTURA}", 9, 0, "{MES}", {"{FACTURA}{MES}", 9, 5}},
                           {"", 0, 0, "{MES}", {"{MES}", 0, 5}}}) {
        const TokenInsertion got = insertToken(c.text, c.start, c.length, c.insert);
        EXPECT_EQ(got.text, c.expected.text);
        EXPECT_EQ(got.selectionStart, c.expected.selectionStart) << c.text;
        EXPECT_EQ(got.selectionLength, c.expected.selectionLength) << c.text;
    }
}

TEST(SeriesChecks, DialogAndNumberChecks) {
    struct Case {
        std::string key, name, pattern;
        bool byDefault;
        std::string field;
    };
    for (const Case& c :
         std::vector<Case>{{"A", "", "x", false, "NOMBRE"},
                           {"A", "n", "", false, "PLANTILLA"},
                           {"0", "n", "", false, "PLANTILLA"},
                           {"2", "n", "", false, ""},  // a reserved series not in use
                           {"2", "n", "", true, "PLANTILLA"},
                           {"9", "n", "", true, ""}}) {
        const auto failure = checkSeries(c.key, c.name, c.pattern, c.byDefault);
        EXPECT_EQ(failure ? failure->field : std::string(), c.field)
            << c.key << c.name << c.pattern;
    }
    // The number must not be zero. The typed text matters for "9" alone, where a single blank
    // counts as empty; "A" passes with no text.
    EXPECT_EQ(checkNumberChoice(0, "9", "x")->field, "NUMERO");
    EXPECT_EQ(checkNumberChoice(3, "9", " ")->field, "RESULTADO");
    EXPECT_FALSE(checkNumberChoice(3, "9", "F-1"));
    EXPECT_FALSE(checkNumberChoice(3, "A", ""));
}

TEST_F(SeriesEditing, NumberDialogSeriesAndPreview) {
    std::vector<std::string> keys;
    for (const auto& item : numberDialogSeries(4)) keys.push_back(item.second);
    // "9" is offered last although PLNUMEMI doesn't hold it.
    EXPECT_EQ(keys, (std::vector<std::string>{"0", "1", "B", "9"}));
    // Here the list already holds "9", and it must not be offered twice.
    settings::companySettings().PLNUMEXT = {{"0", "Normal", w1252("{EXTRA}/{AÑO}"), "S"},
                                            {"9", w1252("Edición libre"), "", "N"}};
    keys.clear();
    for (const auto& item : numberDialogSeries(7)) keys.push_back(item.second);
    EXPECT_EQ(keys, (std::vector<std::string>{"0", "9"}));

    CLNUMERACION n;
    n.INIT(nullptr, 7, nullptr, 2);
    n.CTIPONUM = "9";
    n.NCNUMERO = 4;
    const runtime::Date date = runtime::Date::fromYmd(2003, 6, 1);
    // The object holds series "9" and number 4, unlike the arguments, so a preview that wrote to
    // it would show up in the last two checks.
    EXPECT_EQ(numberPreview(n, "0", 125, date, {}), "125/2003");
    EXPECT_EQ(numberPreview(n, "9", 125, date, {}), "");
    EXPECT_EQ(n.CTIPONUM, "9");  // the object itself is not touched
    EXPECT_EQ(n.NCNUMERO, 4u);
}

}  // namespace
}  // namespace vyr::accounting
