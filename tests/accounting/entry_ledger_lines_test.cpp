#include "accounting/entry_ledger_lines.h"

#include <gtest/gtest.h>

#include "accounting/entry_edit.h"
#include "accounting_company.h"
#include "entry_page_recorder.h"

namespace vyr::accounting {
namespace {

using runtime::Date;

TEST(EntryLedgerLines, TheDocumentsLinesOfOneAccount) {
    test::AccountingCompany company;
    test::EntryPageRecorder page;
    EDICIONASIENTOS entry(page, "X", 9);
    entry.MUESTRA({{"43000", 100}, {"57000", -60}, {"57000", -40}}, "Movimiento 9");
    // What the user typed on the page after it showed the stored entry.
    page.textValue = "Texto del documento";
    page.documentValue = "DOC-9";
    entry.DATOSMAYOR(Date::fromYmd(2024, 2, 1), "M", "X1");

    const std::vector<DocumentLedgerLine> lines =
        MAYORCAMBIOCUENTA(entry, "43000", Date::fromYmd(2024, 1, 1), Date());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].kind, 'X');
    EXPECT_EQ(lines[0].number, 9);
    EXPECT_EQ(lines[0].date, Date::fromYmd(2024, 2, 1));
    EXPECT_EQ(lines[0].entryType, "M");
    EXPECT_EQ(lines[0].originKey, "X1");
    EXPECT_EQ(lines[0].concepto, "Texto del documento");  // no line text: the page's
    EXPECT_EQ(lines[0].reference, "DOC-9");
    EXPECT_EQ(lines[0].amount, 100);
    EXPECT_FALSE(lines[0].negative);

    // Only a code the document's lines hold as given; only a ledger date in
    // the range when the range has an end.
    EXPECT_TRUE(MAYORCAMBIOCUENTA(entry, "43", Date(), Date()).empty());
    EXPECT_TRUE(
        MAYORCAMBIOCUENTA(entry, "43000", Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 3, 31))
            .empty());
    EXPECT_EQ(
        MAYORCAMBIOCUENTA(entry, "43000", Date::fromYmd(2024, 2, 1), Date::fromYmd(2024, 2, 1))
            .size(),
        1u);
}

}  // namespace
}  // namespace vyr::accounting
