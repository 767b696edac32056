/*
 * Opens the filter editor on a prepared request and compares the filter it gives back after each
 * change. Conditions are table rows whose cells hold widgets: the field's combo box in column 1
 * and the value's line edit in column 3. The request also carries callbacks, one for a field's
 * value on the current line and an optional one per field that lets the user pick values from a
 * list.
 */
#include "printing/windows/vfiltro.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"

namespace vyr::printing {
namespace {

FilterEditRequest request() {
    FilterEditRequest r;
    r.title = "Filtro de registros";
    r.fields = {{"NOMBRE", "Nombre", 'C'}, {"IMPORTE", "Importe", 'N'}, {"FECHA", "Fecha", 'D'}};
    // The text is in the Windows code page. Its literal is split because a hex escape takes in
    // every hex digit after it, and the "a" would be read as part of it.
    r.currentValue = [](const std::string& field) {
        return field == "FECHA" ? "01/03/2024"
                                : "Garc\xED"
                                  "a";
    };
    return r;
}

TEST(FilterDialog, EditsAndGivesBackTheConditions) {
    test::ensureQtApplication();
    FilterEditRequest r = request();
    r.start = {"Caros # 10%",
               {{"IMPORTE", Comparison::Greater, "100", false},
                {"NOMBRE", Comparison::Contains, "garc", true}}};
    VFILTRO dialog(nullptr, r);
    auto* rows = dialog.findChild<QTableWidget*>("CONDICIONES");
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->rowCount(), 2);
    // Nothing was edited yet, so the start filter must come back whole, title and joining flag
    // included.
    EXPECT_EQ(dialog.result().filter, r.start);

    // A new row takes the current line's value of the field picked.
    dialog.findChild<QPushButton*>("ANADIR")->click();
    ASSERT_EQ(rows->rowCount(), 3);
    auto* field = static_cast<QComboBox*>(rows->cellWidget(2, 1));
    field->setCurrentIndex(2);
    EXPECT_EQ(static_cast<QLineEdit*>(rows->cellWidget(2, 3))->text(), "01/03/2024");
    field->setCurrentIndex(0);
    // The dialog converts the value to Unicode for display, and result() below gives it back in
    // the code page.
    EXPECT_EQ(static_cast<QLineEdit*>(rows->cellWidget(2, 3))->text(), QString::fromUtf8("García"));
    const FilterEditResult result = dialog.result();
    ASSERT_EQ(result.filter.conditions.size(), 3u);
    EXPECT_EQ(result.filter.conditions[2].value,
              "Garc\xED"
              "a");
    EXPECT_FALSE(result.filter.conditions[2].orWithPrevious);

    test::grabToArtifact(&dialog, "filter_dialog");

    // Removing the first row leaves the second first, no longer joined.
    rows->setCurrentCell(0, 3);
    dialog.removeCondition();
    const FilterEditResult after = dialog.result();
    ASSERT_EQ(after.filter.conditions.size(), 2u);
    EXPECT_EQ(after.filter.conditions[0].field, "NOMBRE");
    EXPECT_FALSE(after.filter.conditions[0].orWithPrevious);
}

TEST(FilterDialog, PicksTheValuesOfAFieldFromItsList) {
    test::ensureQtApplication();
    FilterEditRequest r = request();
    // Counts the calls so that the first one picks "3;7" and the second acts as a cancelled list.
    int asked = 0;
    r.fields[1].choose = [&asked]() -> std::optional<std::string> {
        return ++asked == 1 ? std::optional<std::string>("3;7") : std::nullopt;
    };
    r.start = {"",
               {{"NOMBRE", Comparison::Equal, "x", false},
                {"IMPORTE", Comparison::Greater, "100", false}}};
    VFILTRO dialog(nullptr, r);
    auto* rows = dialog.findChild<QTableWidget*>("CONDICIONES");
    auto* choose = dialog.findChild<QPushButton*>("ELEGIR");
    ASSERT_NE(choose, nullptr);
    rows->setCurrentCell(0, 3);
    EXPECT_FALSE(choose->isEnabled()) << "the name has no list";
    rows->setCurrentCell(1, 3);
    ASSERT_TRUE(choose->isEnabled());
    choose->click();
    // Picking from the list also changes the comparison, from Greater to OneOf, since the value
    // now holds several items.
    EXPECT_EQ(dialog.result().filter.conditions[1],
              (FilterCondition{"IMPORTE", Comparison::OneOf, "3;7", false}));
    static_cast<QLineEdit*>(rows->cellWidget(1, 3))->setText("5");
    choose->click();  // the list cancelled: the row stays
    EXPECT_EQ(dialog.result().filter.conditions[1].value, "5");
    EXPECT_EQ(asked, 2);
}

}  // namespace
}  // namespace vyr::printing
