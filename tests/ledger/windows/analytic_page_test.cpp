/*
 * Tests the page that shares out an accounting entry among analytic activities. SETUP reads the
 * activities and the entry's accounts, the latter through the CONTABILIDAD callback; figures are
 * typed into the grid or set by the distributing commands, and GRABA writes them as records under
 * a document number. The tests compare those records, deleted ones included, and also cover column
 * widths, the stored grid layout, the factory and the case without activities. Dialogs and answers
 * have to be prepared before the command that opens or asks for them.
 */
#include "ledger/windows/analytic_page.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>

#include "accounting_company.h"
#include "data/factividad.h"
#include "data/fanalitica.h"
#include "data/table_numbers.h"
#include "journal_fixture.h"
#include "ledger/windows/vcuentaanalitica.h"
#include "runtime/codepage.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/grid_core.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jgride.h"
#include "ui/windows/list_window_core.h"

namespace vyr::ledger {
namespace {

using accounting::EntryLine;
using runtime::Symbol;
using runtime::Value;
using What = test::ScriptedUserInterface::What;

class AllocationPage : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        // Built here because a widget needs the Qt application, which the line above makes sure
        // of; a page held directly as a member would be built too early.
        owned = std::make_unique<AnalyticPage>(nullptr);
        f.addAccount("6000000", "COMPRAS");
        f.addAccount("4720000", "IVA SOPORTADO");
        f.addAccount("4000001", "PROVEEDOR UNO");
        // Two of the five are not fit to be offered: the one numbered 0 and the one without a
        // name. An activity without a label is offered under its name, as with OBRAS.
        for (auto [number, name, label] : {std::tuple{1.0, "TIENDA", "TDA"},
                                           {0.0, "SIN NUMERO", ""},
                                           {2.0, "OBRAS", ""},
                                           {3.0, "", "VACIA"},
                                           {150.0, "GRANDE", ""}}) {
            ASSERT_TRUE(activities().APPEND());
            activities().NUMERO(number);
            activities().NOMBRE(name);
            activities().ETIQUETA(label);
        }
        // Parts count from 1, and a part beyond the last gives an empty list. The page adds up the
        // parts, so the supplier stands at -121 - 10 = -131 and the expense at 100 + 10 = 110.
        page().CONTABILIDAD = [this](int part) {
            return part <= static_cast<int>(entry.size()) ? entry[std::size_t(part - 1)]
                                                          : std::vector<EntryLine>{};
        };
    }

    data::FACTIVIDAD& activities() { return *f.registry.N<data::FACTIVIDAD>(data::kActividades); }
    std::vector<std::string> rows() {
        return test::readTableRows(*f.registry.N<data::FANALITICA>(data::kAnalitica),
                                   "TIPO,NUMERO,CUENTA,ACTIVIDAD,IMPORTE");
    }
    test::JournalFixture f;
    // A received invoice: the supplier again in its second part.
    std::vector<std::vector<EntryLine>> entry{
        {{"4000001", -121}, {"6000000", 100}, {"4720000", 21}},
        {{"4000001", -10}, {"6000000", 10}}};
    // Declared after the fixture and the entry, so the page is destroyed before the data it reads.
    std::unique_ptr<AnalyticPage> owned;
    AnalyticPage& page() { return *owned; }
};

TEST_F(AllocationPage, EditsTheEntrysAccountsAndSavesWithTheDocument) {
    page().SETUP("R", 0);
    std::vector<std::string> offered;
    for (const PageActivity& a : page().activities()) offered.push_back(a.etiqueta);
    EXPECT_EQ(offered, (std::vector<std::string>{"TDA", "OBRAS", "GRANDE"}));
    // Five fixed columns and one per activity, each wide enough to read.
    const auto shown = page().ODCDLV->core().ACOLUMNAS();
    ASSERT_EQ(shown.size(), 8u);
    // Activity columns are named by activity number, not by position, so the third one is ACT150.
    EXPECT_EQ(shown[5].first, Symbol("ACT1"));
    for (const auto& [column, width] : shown) EXPECT_GT(width, 30) << column.name();
    std::vector<std::string> accounts;
    for (const AccountLine& l : page().lines()) accounts.push_back(l.cuenta);
    // Debit lines come first, by account, then the credit line of the supplier. Line numbers used
    // below follow this order, starting at 1.
    EXPECT_EQ(accounts, (std::vector<std::string>{"4720000", "6000000", "4000001"}));

    // Typed figures take the sign of their line.
    EXPECT_TRUE(page().GRIDPONVALOR(Symbol("DLV"), 3, Symbol("ACT1"), Value(31.0)));
    EXPECT_TRUE(page().GRIDPONVALOR(Symbol("DLV"), 2, Symbol("ACT2"), Value(80.0)));
    EXPECT_TRUE(page().GRIDPONVALOR(Symbol("DLV"), 2, Symbol("ACT150"), Value(30.0)));
    page().ACTIVAGRID();
    EXPECT_TRUE(test::grabToArtifact(&page(), QStringLiteral("allocation_page")));
    page().GRABA(7);
    EXPECT_EQ(rows(), (std::vector<std::string>{"R|7|6000000|2|80", "R|7|6000000|150|30",
                                                "R|7|4000001|1|-31"}));

    // The account dialog replaces the line's rows with what was typed.
    page().SETUP("R", 7);
    // Works on the records just saved: SETUP with number 7 read them back into the page.
    page().ACTIVAGRID();
    // Prepared before REPARTECUENTA, which blocks while its dialog is open. The dialog has a row
    // per activity, so typing 110, 0 and 0 moves the whole expense from activities 2 and 150 to
    // activity 1.
    test::whenModalShows([](QWidget* w) {
        auto& logic = dynamic_cast<ui::JDLV*>(w)->logic();
        logic.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("IMPORTE"), Value(110.0));
        logic.GRIDPONVALOR(Symbol("DLV"), 2, Symbol("IMPORTE"), Value(0.0));
        logic.GRIDPONVALOR(Symbol("DLV"), 3, Symbol("IMPORTE"), Value(0.0));
        EXPECT_EQ(logic.surface().caption(), "6000000");
        logic.COMANDO(5);
    });
    // Answers count from 0: 1 picks the second line, 6000000, and further down the second
    // activity, number 2.
    f.ui.answerChoice(1);
    page().REPARTECUENTA();
    page().GRABA(7);
    // The records read (in key order: the supplier's, then the expense's two)
    // take the rows in save order (debits first); the one left over goes.
    EXPECT_EQ(rows(),
              (std::vector<std::string>{"R|7|4000001|1|-31", "*|0||0|0", "R|7|6000000|1|110"}));

    // Everything to one activity; then nothing at all.
    f.ui.answerChoice(1);
    page().TODOPARA();
    page().GRABA(7);
    // Two records were in use and three are needed. In key order the supplier's takes the first
    // row and the expense's the second, while the third row is appended; the record deleted before
    // is not used again.
    EXPECT_EQ(rows(), (std::vector<std::string>{"R|7|4720000|2|21", "*|0||0|0", "R|7|6000000|2|110",
                                                "R|7|4000001|2|-131"}));
    f.ui.answerYes();
    page().ELIMINARREPARTOS();
    page().GRABA(7);
    // A deleted record stays in the table with an asterisk in front, so removing the allocations
    // leaves marked rows and not an empty list.
    for (const std::string& row : rows()) EXPECT_EQ(row[0], '*');
}

// A column is MulDiv(characters, TAM10X, 10) + 3 pixels wide, rounded: with
// 6.5 pixels a character the 35 of "Nombre" give 227.5, taken as 228.
TEST_F(AllocationPage, TheDefaultLayoutRoundsColumnWidths) {
    page().SETUP("R", 0);
    // Fixes the text size at 6.5 pixels a character, so the widths do not depend on the font of
    // the machine. It has to come before the default layout, which computes the widths.
    page().ODCDLV->core().setTextMetrics(65);
    page().PANTALLACOLDEFECTO();
    std::vector<std::pair<std::string, int>> widths;
    for (const auto& [column, width] : page().ODCDLV->core().ACOLUMNAS())
        widths.emplace_back(column.name(), width);
    ASSERT_GE(widths.size(), 3u);
    EXPECT_EQ(widths[1], (std::pair<std::string, int>{"NOMBRE", 231}));
    // Ten characters make 65 pixels, plus 3.
    EXPECT_EQ(widths[2], (std::pair<std::string, int>{"DEBE", 68}));
}

// The editors get the page through the factory, only while analytic
// accounting is on.
TEST_F(AllocationPage, TheFactoryMakesThePageWhileAnalyticAccountingIsOn) {
    installAnalyticPage();
    QWidget editor;
    EXPECT_EQ(accounting::makeAnalyticPage(&editor, {}), nullptr);
    settings::programSettings().SIANALITICA = true;
    accounting::VANALITICA* made = accounting::makeAnalyticPage(&editor, page().CONTABILIDAD);
    // Switched off at once, so that a failed assertion below cannot leave it on for other tests.
    // The setting matters when the page is made: SETUP still finds its three lines afterwards.
    settings::programSettings().SIANALITICA = false;
    ASSERT_NE(dynamic_cast<AnalyticPage*>(made), nullptr);
    made->SETUP("R", 0);
    EXPECT_EQ(dynamic_cast<AnalyticPage*>(made)->lines().size(), 3u);
    // The factory is program-wide and would otherwise go on handing out this page in later tests.
    accounting::analyticPageFactory() = nullptr;
}

}  // namespace
}  // namespace vyr::ledger

namespace vyr::ledger {
namespace {

// The layout is kept under "046" and the company; one without any activity
// column (kept before the company had activities) is not taken.
TEST_F(AllocationPage, TheGridLayoutIsKeptUnderThePagesKey) {
    // Stands in for the program's layout store and is declared before the pages, so it outlives
    // them.
    ui::DATOSVIDEO store((f.root.path() / "Video").string());
    ui::DATOSVIDEO* previous = ui::setDatosVideo(&store);
    auto& defaults = ui::ListWindowCore::defaults();
    const bool automatic = defaults.SIGRABARAUTOMATICO;
    settings::companySettings().NUMEMPRESA = 1;
    const auto names = [](AnalyticPage& p) {
        std::vector<std::string> shown;
        for (const auto& [column, width] : p.ODCDLV->core().ACOLUMNAS())
            shown.push_back(column.name());
        return shown;
    };

    // Off for now, so that a layout is kept only on command 3 and not when a page closes.
    defaults.SIGRABARAUTOMATICO = false;
    page().SETUP("R", 0);
    // The company number is padded to three digits: 1 gives "001" after the "046".
    EXPECT_EQ(page().layoutKey(), "046001");
    page().GRIDCONFIGURACION(5);  // hides "Nombre", the second column
    page().GRIDCONFIGURACION(3);  // keeps the layout
    {
        AnalyticPage again(nullptr);
        again.SETUP("R", 0);
        EXPECT_EQ(names(again), (std::vector<std::string>{"CUENTA", "DEBE", "HABER", "SINREPARTO",
                                                          "ACT1", "ACT2", "ACT150"}));
        // Restores the default layout for this page alone. It closes while automatic keeping is
        // still off, so the stored layout stays the one without "Nombre".
        again.GRIDCONFIGURACION(1);
        EXPECT_EQ(names(again).size(), 8u) << "the default layout";
    }
    // Has to follow the block above; switched on earlier, closing that page would have stored its
    // eight default columns.
    defaults.SIGRABARAUTOMATICO = true;
    {
        AnalyticPage closing(nullptr);
        closing.SETUP("R", 0);
        // With "Nombre" already hidden, the first activity is the fifth column shown. Command 8
        // hides the fifth just as command 5 hid the second. The page is destroyed at the end of
        // the block, and that stores the layout.
        closing.GRIDCONFIGURACION(2 + 6);  // hides the first activity
    }
    AnalyticPage reopened(nullptr);
    reopened.SETUP("R", 0);
    EXPECT_EQ(names(reopened),
              (std::vector<std::string>{"CUENTA", "DEBE", "HABER", "SINREPARTO", "ACT2", "ACT150"}))
        << "closing kept the layout";

    // Overwrites the stored layout with one that has no activity column; the next page has to fall
    // back on its eight default columns.
    store.AGREGAGRID(&reopened, {{"CUENTA", 80}, {"DEBE", 80}}, 10, 70, "046001");
    AnalyticPage older(nullptr);
    older.SETUP("R", 0);
    EXPECT_EQ(names(older).size(), 8u);

    // The last two pages are destroyed at the closing brace, after these lines, so they close
    // under the settings and the store that were there before.
    defaults.SIGRABARAUTOMATICO = automatic;
    settings::companySettings().NUMEMPRESA = 0;
    ui::setDatosVideo(previous);
}

}  // namespace
}  // namespace vyr::ledger

namespace vyr::ledger {
namespace {

// "Edición de actividades" opens the activities list over the page and then
// says when the changes will show; without activities the distributing
// buttons do nothing.
TEST_F(AllocationPage, TheActivitiesButtonOpensTheListAndTheOthersNeedActivities) {
    page().SETUP("R", 0);
    // Registered before the click, which does not return while the list is open.
    test::whenModalShows([](QWidget* w) {
        auto* window = dynamic_cast<ui::JDLV*>(w);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->caption(), runtime::w1252("Edición de actividades"));
        window->logic().TERMINAR(false);
    });
    page().OCCACTIVIDADES->click();
    EXPECT_EQ(f.ui.texts(What::Message),
              std::vector<std::string>{runtime::w1252(
                  "Los cambios se mostrarán en la próxima edición de este registro")});

    // Goes to the top on each pass and deletes the first record left, until the top is already the
    // end of the table.
    while (!activities().EOF_()) {
        activities().GOTOP();
        if (activities().EOF_()) break;
        EXPECT_TRUE(activities().BORRAREGISTRO());
    }
    // The page takes its activities in SETUP, so the deletions show only after another one.
    page().SETUP("R", 0);
    EXPECT_TRUE(page().activities().empty());
    // No answer and no dialog is prepared for these two commands: without activities they have to
    // return before asking anything, and they leave no allocation behind.
    page().TODOPARA();
    page().REPARTECUENTA();
    EXPECT_TRUE(page().allocations().working().empty());
    // The five fixed columns remain, without any activity column.
    EXPECT_EQ(page().ODCDLV->core().ACOLUMNAS().size(), 5u);
}

}  // namespace
}  // namespace vyr::ledger
