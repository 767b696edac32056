#include "commerce/document_lines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commerce_company.h"
#include "table_rows.h"
#include "ui/jtabla.h"

namespace vyr::commerce {
namespace {

using runtime::Value;
using test::day;

// The editor's lines: `count` item lines "L<n>" then `blank` empty rows.
ui::JTABLA rows(int count, int blank, const std::string& prefix) {
    auto structure = std::make_shared<runtime::Array>(
        runtime::Array{ui::JTABLACAMPO("TIPO", "C", 1, 0), ui::JTABLACAMPO("TEXTO", "C", 128, 0),
                       ui::JTABLACAMPO("CANTIDAD", "N", 17, 5)});
    ui::JTABLA t(structure, nullptr);
    for (int i = 1; i <= count + blank; ++i) {
        EXPECT_TRUE(t.APPEND());
        if (i > count) continue;
        t.FIELDPUT(Value("TIPO"), Value("0"));
        t.FIELDPUT(Value("TEXTO"), Value(prefix + std::to_string(i)));
        t.FIELDPUT(Value("CANTIDAD"), Value(double(i)));
    }
    return t;
}

TEST(DocumentLines, RewritingTenLinesAsSevenReusesTheirRecordsAndDeletesTheRest) {
    test::CommerceCompany shop;
    shop.addLine("E", 2, day("01/03/2025"), 0, 1);  // another note's line stays
    data::FAPUNTES& lines = shop.lines();
    ui::JTABLA ten = rows(10, 2, "A");
    EXPECT_EQ(ALBGRABAAPUNTES(lines, ten, "E", 1, day("15/03/2025"), {}), std::optional<int>(10));
    const std::vector<runtime::Array> old = documentLineRecords(lines, "E", 1);
    ASSERT_EQ(old.size(), 10u);

    ui::JTABLA seven = rows(7, 3, "B");
    EXPECT_EQ(ALBGRABAAPUNTES(lines, seven, "E", 1, day("16/03/2025"), old), std::optional<int>(7));
    const std::vector<runtime::Array> now = documentLineRecords(lines, "E", 1);
    ASSERT_EQ(now.size(), 7u);
    for (std::size_t i = 0; i < now.size(); ++i)
        EXPECT_EQ(now[i][0], old[i][0]) << "line " << i + 1 << " keeps its record";

    // As an independent reader sees the file: the other note's line, the
    // seven lines with the new date, nothing of the three left over.
    const std::vector<std::string> file = test::tableRows(lines, "ALBARAN,TALBARAN,FECHA,TEXTO");
    ASSERT_EQ(file.size(), 8u);
    EXPECT_EQ(file[1], "1|E|2025-03-16|B1");
    EXPECT_EQ(file[7], "1|E|2025-03-16|B7");
}

}  // namespace
}  // namespace vyr::commerce
