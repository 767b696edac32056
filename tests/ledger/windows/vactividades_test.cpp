/*
 * Runs the activities list over a test company's table of three activities, numbered 1 to 3. The
 * list, its row source and the test's own checks share one table and its current row, so a GOTO in
 * the test changes what the list reads next. Report requests land in a vector instead of a window,
 * because SetUp swaps the report runner and TearDown puts the earlier one back. The reordering
 * dialog is answered by an override, and the last test opens the real modal window.
 */
#include "ledger/windows/vactividades.h"

#include <gtest/gtest.h>

#include "accounting_company.h"
#include "data/factividad.h"
#include "data/table_numbers.h"
#include "printing/jformreport.h"
#include "runtime/codepage.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/grid_core.h"
#include "ui/windows/jdlv.h"

namespace vyr::ledger {
namespace {

using runtime::Symbol;
using runtime::Value;
using What = test::ScriptedUserInterface::What;

// The list with the reordering dialog answered by the test.
class ScriptedList : public VACTIVIDADES {
public:
    using VACTIVIDADES::VACTIVIDADES;
    std::optional<std::vector<int>> order;
    std::vector<std::string> offered;

protected:
    // Keeps the first four characters of each name, blanks included, so a short name shows up as
    // "UNO ". Then it answers with the order the test has set, or with nothing if none was set.
    std::optional<std::vector<int>> askOrder(const std::vector<Activity>& held) override {
        for (const Activity& a : held) offered.push_back(a.nombre.substr(0, 4));
        return order;
    }
};

class ActivitiesWindow : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        for (auto [number, name] : {std::pair{1.0, "UNO"}, {2.0, "DOS"}, {3.0, "TRES"}}) {
            ASSERT_TRUE(table().APPEND());
            table().NUMERO(number);
            table().NOMBRE(name);
        }
        // The appends leave the table on the last row; the first checks read the current row and
        // expect an activity from the top.
        table().GOTOP();
        // Installing answers the runner it replaces, which has to be kept so that later tests get
        // it back.
        previous_ = printing::installReportWindow(
            [this](const printing::ReportRequest& r) { requests.push_back(r); });
    }
    void TearDown() override { printing::installReportWindow(previous_); }

    data::FACTIVIDAD& table() { return *company.registry.N<data::FACTIVIDAD>(data::kActividades); }

    test::AccountingCompany company;
    std::vector<printing::ReportRequest> requests;

private:
    printing::ReportWindowRunner previous_;
};

TEST_F(ActivitiesWindow, EditsInPlaceAddsAndReorders) {
    ui::TableListSource source(table());
    ScriptedList list(source, table());
    EXPECT_TRUE(list.COLUMNA(Symbol("ACTIVA")).asLogical()) << "a blank mark is active";

    EXPECT_TRUE(list.EDITA(2).isNil());
    EXPECT_EQ(company.ui.texts(What::Message),
              std::vector<std::string>{"Para modificar, escriba directamente sobre los campos"});
    EXPECT_EQ(table().RECCOUNT(), 3u) << "pressing edit adds nothing";
    // The new row takes the number after the highest, 3 + 1 = 4, and stays current, so NUMERO can
    // be read straight away.
    EXPECT_EQ(list.EDITA(0).asNumber(), 4.0);
    EXPECT_EQ(table().NUMERO(), 4.0);

    EXPECT_TRUE(list.GRIDPONVALOR(Symbol("DLV"), 2, Symbol("ACTIVA"), Value(false)));
    table().GOTO(2);
    EXPECT_FALSE(list.COLUMNA(Symbol("ACTIVA")).asLogical());

    // Each place names the old row that moves there: 3 comes first, then 1, then 2. Row 1 so holds
    // number 3 and row 3 holds number 2, the one just marked inactive. The fourth row is the one
    // added above.
    list.order = std::vector<int>{3, 1, 2, 4};
    list.OTROS(1);
    EXPECT_EQ(list.offered, (std::vector<std::string>{"UNO ", "DOS ", "TRES", "Acti"}));
    table().GOTO(1);
    EXPECT_EQ(table().NUMERO(), 3.0);
    table().GOTO(3);
    EXPECT_EQ(table().NUMERO(), 2.0);
    EXPECT_EQ(table().ACTIVA(), "N") << "the mark travels with its activity";
}

TEST_F(ActivitiesWindow, PrintsTheListAndTheMovements) {
    ui::TableListSource source(table());
    VACTIVIDADES list(source, table());
    // Starting on row 2 shows that the print goes back to the first row by itself.
    table().GOTO(2);
    list.IMPRIME();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].job, 45);
    EXPECT_EQ(requests[0].workTitle, "Listado de actividades");
    ASSERT_EQ(requests[0].columns.size(), 2u);
    EXPECT_DOUBLE_EQ(requests[0].columns[0].DANCHO, 108.0);
    std::vector<double> printed;
    // True asks for the first row and false for the next one; a false answer ends the list.
    for (bool more = list.IMPNUEVOREGISTRO(true).asLogical(); more;
         more = list.IMPNUEVOREGISTRO(false).asLogical())
        printed.push_back(table().NUMERO());
    EXPECT_EQ(printed, (std::vector<double>{1, 2, 3}));

    table().GOTO(2);
    list.OTROS(2);
    EXPECT_EQ(company.ui.texts(What::Message),
              std::vector<std::string>{"Esta actividad no tiene movimientos"});
    // The refusal above asked for no report, so this request is the second. The table must still
    // be on row 2 afterwards.
    list.OTROS(3);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].job, 230);
    EXPECT_EQ(table().RECNO(), 2u);
}

// The window itself, as the main window's command opens it.
TEST_F(ActivitiesWindow, OpensOverTheCompanysActivities) {
    // The handler is set before the call, which blocks until the window is ended by TERMINAR.
    test::whenModalShows([](QWidget* w) {
        auto* window = dynamic_cast<ui::JDLV*>(w);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->caption(), runtime::w1252("Edición de actividades"));
        window->logic().grid()->REFRESH(2);
        EXPECT_TRUE(test::grabToArtifact(w, QStringLiteral("activities_list")));
        window->logic().TERMINAR(false);
    });
    EDICIONACTIVIDADES(nullptr);
}

}  // namespace
}  // namespace vyr::ledger
