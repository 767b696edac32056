/*
 * Follows a mark from its definition in the program settings to the places that show it: the
 * label, the list column, the menu item and the row colour. A definition belongs to a table
 * through its three-letter key, and the functions take the table's number instead: 3 reads the
 * "CUE" definitions and 2 the "CLI" ones. The settings are shared by the whole program, so the
 * fixture swaps its own list in and puts the old one back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/record_marks.h"
#include "accounting_company.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/grid_core.h"
#include "ui/grid_owner.h"

namespace vyr::accounting {
namespace {

// The chart of accounts with marks of its own beside another table's.
class RecordMarks : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept before the list is replaced; two tests also clear the list, and the copy is what
        // lets the teardown undo that too.
        saved_ = settings::programSettings().MARCAS;
        settings::programSettings().MARCAS = {{"CUE", "A", "REVISAR  ", 255},
                                              {"CLI", "A", "MOROSO", 0},
                                              {"CUE", "B", "", 0},  // no label: no mark
                                              {"CUE", "C", "CUENTA DE USO RESTRINGIDO", 0},
                                              {"CUE", "A", "SEGUNDA", 0}};
    }
    void TearDown() override { settings::programSettings().MARCAS = saved_; }

    test::AccountingCompany company{5};
    std::vector<settings::Marca> saved_;
    ui::GridOwner ownerOfNothing;
};

TEST_F(RecordMarks, DefinitionsAndLabels) {
    using Definitions = std::vector<std::pair<std::string, std::string>>;
    // Definitions come in stored order with trailing blanks cut from the label. A repeated code
    // stays in this list, while the lookup by code below answers with its first label.
    EXPECT_EQ(
        markDefinitions(3),
        (Definitions{{"REVISAR", "A"}, {"CUENTA DE USO RESTRINGIDO", "C"}, {"SEGUNDA", "A"}}));
    EXPECT_EQ(MARCA_IMPFUNCION(3, "A"), "REVISAR");
    EXPECT_EQ(MARCA_IMPFUNCION(2, "A"), "MOROSO");
    for (const char* none : {" ", "*", "", "B", "X"})
        EXPECT_EQ(MARCA_IMPFUNCION(3, none), "") << none;
}

TEST_F(RecordMarks, ListColumnAndMenuItem) {
    ui::GridDefinitions columns(1);
    MARCA_ADLV(columns, 3);
    ASSERT_EQ(columns.size(), 2u);
    const ui::GridDefinition& mark = columns[1];
    EXPECT_EQ(mark.DLV_SIMBOLO, runtime::Symbol("MARCA"));
    EXPECT_EQ(mark.DLV_TIPO, ui::GridKind::Calculated);
    EXPECT_EQ(mark.DLV_CABECERA, "Marca");
    EXPECT_EQ(mark.DLV_EDICION, ui::GridEdit::List);
    // The longest label has 25 characters, giving 28. With no definitions left, "Sin marca" is the
    // longest choice, and 9 + 3 gives the 12 expected further down.
    EXPECT_EQ(mark.DLV_LONGITUD, 28);  // the longest label + 3
    const auto& choices = mark.DLV_EDICION_VARIOS.choices;
    // "Sin marca", whose stored value is a blank, comes ahead of the three labelled definitions.
    ASSERT_EQ(choices.size(), 4u);
    EXPECT_EQ(choices[0].first, "Sin marca");
    EXPECT_EQ(choices[0].second, runtime::Value(" "));
    EXPECT_EQ(choices[2].second, runtime::Value("C"));

    settings::programSettings().MARCAS.clear();
    MARCA_ADLV(columns, 3);
    EXPECT_EQ(columns[2].DLV_LONGITUD, 12);

    runtime::Array items{runtime::Value("Otro")};
    MARCA_SUBMENU(items);
    EXPECT_EQ(items.back(), runtime::Value("%Marcar/Desmarcar todos"));
}

TEST_F(RecordMarks, CurrentRecordsMarkAndWritingOne) {
    company.addAccount("43001", "A");
    company.addAccount("43002", "B");
    auto& chart = company.accounts();
    EXPECT_EQ(MARCA_COLUMNA(nullptr, 3), "");
    // The second argument is the record number to write, whatever record the chart stands on; the
    // test then moves there itself to read the mark.
    EXPECT_TRUE(MARCA_GRABA(chart, 1, "C"));
    chart.GOTO(1);
    EXPECT_EQ(chart.MARCA(), "C");
    EXPECT_EQ(MARCA_COLUMNA(&chart, 3), "CUENTA DE USO RESTRINGIDO");
    chart.GOTO(2);
    EXPECT_EQ(MARCA_COLUMNA(&chart, 3), "");
    chart.MARCA("B");  // a code without label shows as no mark
    EXPECT_EQ(MARCA_COLUMNA(&chart, 3), "");
}

TEST_F(RecordMarks, RowColourOfTheMark) {
    company.addAccount("43001", "A");
    auto& chart = company.accounts();
    chart.GOTO(1);
    ui::GridCore grid(ownerOfNothing);
    const struct {
        const char* code;
        std::uint32_t colour;
    } cases[] = {{" ", 0}, {"A", 255}, {"C", 0}, {"B", 0}, {"Q", 0}};
    for (const auto& c : cases) {
        chart.MARCA(c.code);
        EXPECT_EQ(markColour(&chart, 3), c.colour) << c.code;
        // A starting colour of 7 shows whether the grid was touched: a mark without colour must
        // leave the 7 in place, not overwrite it with 0.
        grid.TMPCOLORFONDO(7);
        MARCA_PONCOLOR(grid, &chart, 3);
        EXPECT_EQ(grid.state().TMPCOLORFONDO, c.colour ? c.colour : 7u) << c.code;
    }
    EXPECT_EQ(markColour(nullptr, 3), 0u);
    // With no definitions stored, the settings load gives bank movements the
    // mark "X" with its colour.
    settings::programSettings().MARCAS.clear();
    settings::programSettings().LEERMARCAS();
    EXPECT_EQ(MARCA_IMPFUNCION(9, "X"), "Pendiente de revisar");
    EXPECT_EQ(settings::programSettings().MARCAS.back().color, ui::gridRgb(187, 233, 255));
}

}  // namespace
}  // namespace vyr::accounting
