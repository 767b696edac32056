/*
 * Checks where the cursor goes after a cell of a document line is filled in. CLCONFIGALBARANES
 * takes its rules from a table in the company's folder if there is one, otherwise from a built-in
 * set, and SALTO matches them against the field just left and the line's other values. A jump
 * names a target field and whether it lies on the line below. A test that needs its own rules must
 * write the table before building the object.
 */
#include "commerce/document_jumps.h"

#include <gtest/gtest.h>
#include <filesystem>

#include <map>
#include <tuple>

#include "commerce_company.h"
#include "data/jserver.h"
#include "dbf/dbserver.h"

namespace vyr::commerce {
namespace {

using runtime::Value;

class LineJumps : public ::testing::Test {
protected:
    // The value of a field on the current line, from a map.
    std::function<Value(const std::string&)> line(std::map<std::string, Value> fields) {
        return [fields](const std::string& f) {
            const auto found = fields.find(f);
            return found == fields.end() ? Value(std::string()) : found->second;
        };
    }
    // The company's own jump rules, empty, in the file `name` (its
    // capitals as given).
    std::filesystem::path rulesTable(const char* name) {
        const auto file = shop.company.folder() / name;
        dbf::DBSERVER::DBCREATE(file, {{"DECAMPO", 'C', 10, 0, 0},
                                       {"SILLENO", 'L', 1, 0, 0},
                                       {"SIVALORES", 'C', 10, 0, 0},
                                       {"CONVALOREN", 'C', 10, 0, 0},
                                       {"SINVALOREN", 'C', 10, 0, 0},
                                       {"SALTAA", 'C', 10, 0, 0},
                                       {"SIABAJO", 'L', 1, 0, 0}});
        return file;
    }
    test::CommerceCompany shop;
};

TEST_F(LineJumps, WithoutConfAlbTheBuiltInRulesApply) {
    struct Case {
        bool issued;
        const char* field;
        std::map<std::string, Value> line;
        const char* to;  // "" for no jump
        bool below;
    };
    // The jump depends on more than the field left: a code moves on to the quantity only with an
    // article number other than 0, and a quantity drops to the next line only once there is a
    // price. Type "6" goes to the line below on issued documents but to DCTO1 of the same line on
    // the others.
    const std::vector<Case> cases{
        {true, "CODIGO", {{"CODIGO", Value("T-1")}, {"ARTICULO", Value(4.0)}}, "CANTIDAD", false},
        {true, "CODIGO", {{"CODIGO", Value("NADA")}, {"ARTICULO", Value(0.0)}}, "", false},
        {true, "EAN13", {{"EAN13", Value("8412")}, {"ARTICULO", Value(4.0)}}, "CANTIDAD", false},
        {true, "CANTIDAD", {{"CANTIDAD", Value(3.0)}, {"PRECIO", Value(2.0)}}, "CODIGO", true},
        {true, "CANTIDAD", {{"CANTIDAD", Value(3.0)}, {"PRECIO", Value(0.0)}}, "", false},
        {true, "TIPO", {{"TIPO", Value("6")}}, "TIPO", true},
        {false, "TIPO", {{"TIPO", Value("6")}}, "DCTO1", false},
        {false, "TIPO", {{"TIPO", Value("1")}}, "", false},
        {true, "TEXTO", {{"TEXTO", Value("PORTES")}}, "", false},
    };
    for (const Case& c : cases) {
        const CLCONFIGALBARANES jumps(c.issued);
        const auto jump = jumps.SALTO(c.field, line(c.line));
        if (std::string(c.to).empty()) {
            EXPECT_FALSE(jump) << c.field;
            // No jump means there is nothing to read, so the case ends before `jump` is
            // dereferenced.
            continue;
        }
        ASSERT_TRUE(jump) << c.field;
        EXPECT_EQ(jump->field, c.to) << c.field;
        EXPECT_EQ(jump->below, c.below) << c.field;
    }
}

TEST_F(LineJumps, TheRulesOfConfAlbReplaceTheBuiltInOnes) {
    const auto file = rulesTable("confalb.dbf");
    {
        // The inner block ends the table's life after the commit, before CLCONFIGALBARANES reads
        // the same file.
        data::JSERVER t(file, false);
        ASSERT_TRUE(t.APPEND());
        // Field names in the rules may be in small letters: "texto" must match TEXTO, and the
        // target "precio" comes back as PRECIO.
        t.FIELDPUT("DECAMPO", Value("texto"));
        t.FIELDPUT("SILLENO", Value(true));
        // Part of the value is enough: "POR" accepts "PORTES" and refuses "CAJA".
        t.FIELDPUT("SIVALORES", Value("POR"));
        t.FIELDPUT("SINVALOREN", Value("PRECIO"));
        t.FIELDPUT("SALTAA", Value("precio"));
        t.FIELDPUT("SIABAJO", Value(false));
        ASSERT_TRUE(t.COMMIT());
    }
    const CLCONFIGALBARANES jumps(true);
    ASSERT_EQ(jumps.rules().size(), 1u);
    // PRECIO is not in the map and so reads as empty, which is what SINVALOREN asks of it; a price
    // of 5 below stops the same jump.
    const auto jump = jumps.SALTO("TEXTO", line({{"TEXTO", Value("PORTES")}}));
    ASSERT_TRUE(jump);
    EXPECT_EQ(jump->field, "PRECIO");
    EXPECT_FALSE(jumps.SALTO("TEXTO", line({{"TEXTO", Value("PORTES")}, {"PRECIO", Value(5.0)}})))
        << "the price must be empty";
    EXPECT_FALSE(jumps.SALTO("TEXTO", line({{"TEXTO", Value("CAJA")}})));
    EXPECT_FALSE(jumps.SALTO("CODIGO", line({{"CODIGO", Value("T-1")}, {"ARTICULO", Value(4.0)}})))
        << "the built-in rules are gone";
}

// A rule for an empty value applies whatever text it names; a rule into a
// column the grid does not show gives way to the next one.
TEST_F(LineJumps, AnEmptyValueRuleIgnoresItsTextAndAHiddenTargetIsPassedOver) {
    const auto file = rulesTable("ConfAlb.dbf");
    {
        data::JSERVER t(file, false);
        // The order of the rows is the order of preference. "CAJA" passes over the first rule,
        // meant for an empty value, and takes DCTO3; with that column hidden it falls to PRECIO.
        const std::vector<std::tuple<bool, const char*, const char*, bool>> rules{
            {false, "X", "CANTIDAD", true},
            {true, "", "DCTO3", false},
            {true, "", "PRECIO", false}};
        for (const auto& [filled, text, to, below] : rules) {
            ASSERT_TRUE(t.APPEND());
            t.FIELDPUT("DECAMPO", Value("TEXTO"));
            t.FIELDPUT("SILLENO", Value(filled));
            t.FIELDPUT("SIVALORES", Value(text));
            t.FIELDPUT("SALTAA", Value(to));
            t.FIELDPUT("SIABAJO", Value(below));
        }
        ASSERT_TRUE(t.COMMIT());
    }
    const CLCONFIGALBARANES jumps(true);
    struct Case {
        const char* text;
        bool discountShown;
        const char* to;
        bool below;
    };
    for (const Case& c : {Case{"", true, "CANTIDAD", true}, Case{"CAJA", true, "DCTO3", false},
                          Case{"CAJA", false, "PRECIO", false}}) {
        const auto jump =
            jumps.SALTO("TEXTO", line({{"TEXTO", Value(c.text)}}),
                        [&c](const std::string& f) { return f != "DCTO3" || c.discountShown; });
        ASSERT_TRUE(jump) << c.text;
        EXPECT_EQ(jump->field, c.to) << c.text;
        EXPECT_EQ(jump->below, c.below) << c.text;
    }
    // CANTIDAD is the one column shown, but its rule needs an empty value, and the two rules for a
    // filled one lead to hidden columns.
    EXPECT_FALSE(jumps.SALTO("TEXTO", line({{"TEXTO", Value("CAJA")}}), [](const std::string& f) {
        return f == "CANTIDAD";
    })) << "no shown target for a filled text";
}

}  // namespace
}  // namespace vyr::commerce
