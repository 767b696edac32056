/*
 * Tests the editor of account groups at two levels. Some tests build the window logic directly
 * over a row table and send it menu commands, with the pop-up answers queued beforehand; another
 * opens the real dialog and checks the file it leaves in the company folder. The fixture points
 * the global company settings at a temporary company and adds a second one to import from.
 */
#include "accounting/windows/account_groups_window.h"

#include <gtest/gtest.h>

#include "accounting_company.h"
#include "core/clred.h"
#include "open_company.h"
#include "printing/jformreport.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/files.h"
#include "support/marks.h"
#include "support/scripted_user_interface.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/grid_core.h"
#include "ui/windows/jdlv.h"

namespace vyr::accounting {
namespace {

using runtime::Symbol;
using runtime::Value;

using vyr::test::kDot;

// The company path and the plan are global settings, so both are saved before the test and
// restored after it. The plan starts as "SINPLAN", under which importing the models has no effect.
class AccountGroupsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        savedPath_ = settings::companySettings().PATH;
        savedPlan_ = settings::companySettings().PGC;
        settings::companySettings().PATH = company.folder().string() + "/";
        settings::companySettings().PGC = "SINPLAN";
        chart.companyList({{1, "PROPIA"}, {2, "OTRA"}});
        // The second company's groups, one per line with code and text parted by kDot. Its 57
        // carries a different text from the one in the tests, to show which text survives an
        // import.
        test::writeFile(company.root.path() / "VYR002" / "apCuentas.dat",
                        "43" + kDot + "Clientes\r\n57" + kDot + "Otra tesoreria\r\n");
    }
    void TearDown() override {
        settings::companySettings().PATH = savedPath_;
        settings::companySettings().PGC = savedPlan_;
    }

    test::AccountingCompany company;
    test::OpenCompany chart{company};
    test::ScriptedUserInterface& ui = company.ui;

private:
    std::string savedPath_, savedPlan_;
};

TEST_F(AccountGroupsWindow, ImportsFromAnotherCompanyAndPrintsTheFilledRows) {
    AccountGroupRows rows(std::vector<AccountGroup>{{"57", "Tesoreria"}});
    ui::MemoryListSource source(rows.table());
    VAPCUENTAS window(source, rows);
    ui.answerPopup(1);  // "OTRA": the open company is not offered
    window.OTROS(4);
    // The import adds the missing 43 in code order, but 57 keeps its own "Tesoreria" and does not
    // take "Otra tesoreria" from the other company.
    EXPECT_EQ(rows.groups(), (std::vector<AccountGroup>{{"43", "Clientes"}, {"57", "Tesoreria"}}));
    ui.answerPopup(3);  // the models, while the company follows no plan: nothing
    window.OTROS(4);
    EXPECT_EQ(rows.groups().size(), 2u);

    std::vector<std::vector<std::string>> printed;
    printing::ReportRequest request;
    // The hook takes the place of the report window and pulls the rows as a report would: true
    // asks for the first row, false for the next, until the answer is false. The hook it replaces
    // is returned and put back after the print.
    const auto previous = printing::installReportWindow([&](const printing::ReportRequest& r) {
        request = r;
        for (bool more = r.provider->IMPNUEVOREGISTRO(true).asLogical(); more;
             more = r.provider->IMPNUEVOREGISTRO(false).asLogical()) {
            printed.push_back({r.provider->IMPFUNCION(Symbol("CUENTA")).asString(),
                               r.provider->IMPFUNCION(Symbol("TEXTO")).asString()});
        }
    });
    // Has to run while the hook is installed, since the hook is what fills both the request and
    // the printed rows.
    window.OTROS(2);
    printing::installReportWindow(previous);
    EXPECT_EQ(request.job, 220);
    EXPECT_EQ(request.workTitle, "Grupos de cuentas");
    ASSERT_EQ(request.columns.size(), 2u);
    EXPECT_DOUBLE_EQ(request.columns[0].DANCHO, 12.3);
    EXPECT_EQ(printed,
              (std::vector<std::vector<std::string>>{{"43", "Clientes"}, {"57", "Tesoreria"}}));
}

TEST_F(AccountGroupsWindow, ImportingTheModelsWithoutAPlanLeavesTheRowsAsTheyAre) {
    AccountGroupRows rows(
        std::vector<AccountGroup>{{"57", "Tesoreria"}, {"60", "Compras"}, {"43", "Clientes"}});
    ui::MemoryListSource source(rows.table());
    VAPCUENTAS window(source, rows);
    // Reads the raw rows in table order, trimmed of padding, so that blank rows and their places
    // can be compared too.
    const auto codes = [&rows] {
        std::vector<std::string> list;
        for (const Value& row : *rows.table().DATA())
            list.push_back(std::string(runtime::rtrim((*row.asArray())[0].asString())));
        return list;
    };
    // Blanks the middle row, leaving 57, blank, 43: neither sorted nor closed up, so any tidying
    // of the rows would show in the comparison.
    rows.table().GOTO(2);
    rows.table().SYMFIELDPUT(AccountGroupRows::kCuenta, Value(std::string()));
    rows.table().SYMFIELDPUT(AccountGroupRows::kTexto, Value(std::string()));
    const std::vector<std::string> before = codes();
    ASSERT_EQ(before[0], "57");
    ASSERT_EQ(before[1], "");
    ASSERT_EQ(before[2], "43");

    // The plan's name counts in either case; with both spellings the rows must stay exactly as
    // they were.
    for (const char* plan : {"SINPLAN", "sinplan"}) {
        settings::companySettings().PGC = plan;
        ui.answerPopup(3);  // the models
        window.OTROS(4);
        EXPECT_EQ(codes(), before) << plan;
    }
    // A plan without groups still tidies the rows, as any import does.
    settings::companySettings().PGC = "PGC2007";
    ui.answerPopup(3);
    window.OTROS(4);
    // The same rows now come out sorted, with the blank one moved behind 43 and 57.
    EXPECT_EQ(codes()[0], "43");
    EXPECT_EQ(codes()[1], "57");
    EXPECT_EQ(codes()[2], "");
}

TEST_F(AccountGroupsWindow, AnAcceptedEditIsWrittenAndACancelledOneIsNot) {
    CLAPCUENTAS groups;
    // Opens the editor on the shared groups, types account 43 with the given text into row 1 and
    // ends with the given command. The typing is registered before the call because
    // EDITARAPCUENTAS does not return until the dialog closes.
    auto edit = [&](int command, const char* text) {
        test::whenModalShows([&](QWidget* w) {
            auto* window = dynamic_cast<ui::JDLV*>(w);
            ASSERT_NE(window, nullptr);
            auto& logic = dynamic_cast<VAPCUENTAS&>(window->logic());
            logic.GRIDPONVALOR(Symbol("DLV"), 1, AccountGroupRows::kCuenta, Value("43"));
            logic.GRIDPONVALOR(Symbol("DLV"), 1, AccountGroupRows::kTexto, Value(text));
            if (command == 5) {
                logic.grid()->REFRESH(2);
                EXPECT_TRUE(test::grabToArtifact(w, QStringLiteral("account_groups")));
            }
            logic.COMANDO(command);
        });
        return EDITARAPCUENTAS(nullptr, groups);
    };
    EXPECT_TRUE(edit(5, "Clientes"));
    EXPECT_EQ(test::readFile(company.folder() / "apCuentas.dat"), "43" + kDot + "Clientes\r\n");
    // A cancel with changed rows may ask for confirmation, so a yes is at hand but need not be
    // used.
    ui.allowUnusedAnswers().answerYes();
    EXPECT_FALSE(edit(6, "Deudores"));
    // The file still has the text of the accepted edit, and nothing of "Deudores" has reached it.
    EXPECT_EQ(test::readFile(company.folder() / "apCuentas.dat"), "43" + kDot + "Clientes\r\n");
}

// The editor takes part in the network refresh of the lists: Alt+3 tells
// who else is connected.
TEST_F(AccountGroupsWindow, AnswersTheConnectedUsersKey) {
    AccountGroupRows rows(std::vector<AccountGroup>{{"57", "Tesoreria"}});
    ui::MemoryListSource source(rows.table());
    VAPCUENTAS window(source, rows);
    core::INIRED(core::NetworkSettings{}).USUARIO.LALT3 = true;
    window.COMANDO(ui::Cmd::NetworkUsers);
    core::endNetwork();
    // No other station has joined the network started here, so the reply is that there are no more
    // users.
    EXPECT_EQ(ui.texts(test::ScriptedUserInterface::What::Message),
              std::vector<std::string>{"No hay mas usuarios"});
}

}  // namespace
}  // namespace vyr::accounting
