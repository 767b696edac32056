#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "accounting/entry_edit.h"
#include "data/fdiariotxt.h"
#include "entry_page_recorder.h"
#include "journal_fixture.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {
namespace {

using test::ymd;

// Saving a document's entry through its entry object, checked in the journal
// through an independent reader.
class EntryEditWrite : public ::testing::Test {
protected:
    // The texts rows of a document key, in record order.
    std::vector<EntryText> storedTexts(const std::string& kind, double number) {
        std::vector<EntryText> rows;
        auto& texts = f.texts();
        texts.SETORDER(0);
        for (texts.GOTOP(); !texts.EOF_(); texts.SKIP(1))
            if (texts.TIPO() == kind && texts.NUMERO() == number)
                rows.push_back(EntryText::fromTable(texts));
        return rows;
    }
    std::vector<test::JournalRow> living(const std::string& kind, double number) {
        std::vector<test::JournalRow> rows;
        f.commitAll();
        for (const test::JournalRow& row : f.readJournal())
            if (!row.deleted && row.tipo == kind && row.numero == number) rows.push_back(row);
        return rows;
    }

    test::JournalFixture f;
    test::EntryPageRecorder page;
    const std::vector<EntryLine> lines{{"5720000", 100}, {"1000000", -100}};
};

// The entry type of an extra movement is its origin key's first letter; any
// other kind posts as an ordinary entry.
TEST_F(EntryEditWrite, EntryTypeComesFromTheOriginOfExtraMovementsOnly) {
    EDICIONASIENTOS opening(page, "X", 0);
    opening.MUESTRA(lines, "Apertura");
    EXPECT_TRUE(opening.ESCRIBE(5, "A01", ymd(2024, 1, 1), lines));
    EDICIONASIENTOS invoice(page, "E", 0);
    invoice.MUESTRA(lines, "Factura");
    EXPECT_TRUE(invoice.ESCRIBE(9, "A001", ymd(2024, 2, 1), lines));

    const auto x = living("X", 5);
    ASSERT_EQ(x.size(), 3u);
    for (const auto& row : x) {
        EXPECT_EQ(row.tpasiento, "A");
        EXPECT_EQ(row.asiento, 1);
    }
    const auto e = living("E", 9);
    ASSERT_EQ(e.size(), 3u);
    for (const auto& row : e) EXPECT_EQ(row.tpasiento, "M");
    // Nothing typed and nothing stored: no text row.
    EXPECT_TRUE(storedTexts("X", 5).empty());
}

TEST_F(EntryEditWrite, DocumentTextsAndLineTextsReachTheTextsTable) {
    {
        EDICIONASIENTOS entry(page, "E", 0);
        entry.MUESTRA(lines, "Factura 9");
        page.textValue = "  COBRO FACTURA 9 ";
        page.notesValue = "linea uno\r\nlinea dos";
        page.documentValue = "F-9";
        page.select({2});
        f.ui.answerText("CAJA");
        entry.NEGATIVO();
        page.select({2});
        entry.CAMBIATEXTO();
        EXPECT_TRUE(entry.ESCRIBE(9, "  12", ymd(2024, 2, 1), lines));
    }
    std::vector<EntryText> texts = storedTexts("E", 9);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].cuenta, "");
    EXPECT_EQ(texts[0].texto, "COBRO FACTURA 9");
    EXPECT_EQ(texts[0].notas, "linea uno\r\nlinea dos");
    EXPECT_EQ(texts[0].docu, "F-9");
    EXPECT_EQ(texts[1].cuenta, "1000000");
    EXPECT_EQ(texts[1].texto, "CAJA");
    EXPECT_EQ(texts[1].negativo, "S");

    // Read back, shown, and saved with the heading cleared: the stored row
    // takes the empty values; the entry keeps its rows and number.
    const auto before = living("E", 9);
    EDICIONASIENTOS again(page, "E", 9);
    again.MUESTRA(lines, "Factura 9");
    EXPECT_EQ(page.textValue, "COBRO FACTURA 9");
    EXPECT_EQ(page.documentValue, "F-9");
    EXPECT_EQ(again.CBUSCATEXTO("1000000"), "CAJA");
    page.textValue.clear();
    page.notesValue.clear();
    page.documentValue.clear();
    EXPECT_TRUE(again.ESCRIBE(9, "  12", ymd(2024, 3, 1), lines));
    texts = storedTexts("E", 9);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].texto, "");
    EXPECT_EQ(runtime::rtrim(texts[0].notas), "");  // an empty memo keeps one blank
    EXPECT_EQ(texts[0].docu, "");
    EXPECT_EQ(texts[1].texto, "CAJA");
    const auto after = living("E", 9);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[0].asiento, before[0].asiento);
    EXPECT_EQ(after[0].fecha, "2024-03-01");
    // The stored rows now belong to the writer.
    for (const runtime::Array& row : again.JOURNALROWS()) EXPECT_EQ(row[0].asNumber(), 0);
}

// A further entry of an invoice is written and read under its own suffix,
// beside the invoice's own entry.
TEST_F(EntryEditWrite, AFurtherEntryKeepsToItsSuffix) {
    EDICIONASIENTOS own(page, "E", 0);
    own.MUESTRA(lines, "Factura");
    EXPECT_TRUE(own.ESCRIBE(4, "   4", ymd(2024, 4, 1), lines));
    EDICIONASIENTOS further(page, "E", 4, "1");
    EXPECT_TRUE(further.JOURNALROWS().empty());
    const std::vector<EntryLine> adjustment{{"6260000", 5}, {"5720000", -5}};
    further.MUESTRA(adjustment, "Asiento 2");
    EXPECT_TRUE(further.ESCRIBE(4, "   4", ymd(2024, 4, 1), adjustment));

    std::map<std::string, int> rowsBySuffix;
    for (const test::JournalRow& row : living("E", 4)) ++rowsBySuffix[row.multi];
    EXPECT_EQ(rowsBySuffix, (std::map<std::string, int>{{"", 3}, {"1", 3}}));
    EDICIONASIENTOS reread(page, "E", 4, "1");
    EXPECT_EQ(reread.JOURNALROWS().size(), 3u);
}

// A date after every accounting period makes the periods be computed again.
TEST_F(EntryEditWrite, ADateInNoPeriodRebuildsThePeriods) {
    EDICIONASIENTOS first(page, "X", 0);
    first.MUESTRA(lines, "Uno");
    EXPECT_TRUE(first.ESCRIBE(1, "M01", ymd(2020, 5, 5), lines));
    EDICIONASIENTOS second(page, "X", 0);
    second.MUESTRA(lines, "Dos");
    EXPECT_TRUE(second.ESCRIBE(2, "M01", ymd(2021, 2, 1), lines));
    settings::RPARAMETROS& company = settings::companySettings();
    EXPECT_NE(company.DAMENUMPERIODOCONTABLE(ymd(2021, 2, 1), true), 0);
    ASSERT_FALSE(company.APERIODOSCONTABLES.empty());
    EXPECT_EQ(company.APERIODOSCONTABLES.back().fin, ymd(2021, 2, 1));
}

}  // namespace
}  // namespace vyr::accounting
