/*
 * Drives the dialog that lists account changes, origin to target, and then applies them to the
 * company. One test replaces both the questions and the account chooser with canned answers,
 * builds and trims the list, accepts, and checks the company's snapshot. The other keeps the real
 * accounts list as the chooser and works it by keyboard, to check where it opens and what each way
 * of leaving it yields. In both, SETUP and SETUP2 come before the answers are installed and any
 * row is added.
 */
#include "accounting/windows/vcambioglobalcuentas.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>
#include <deque>

#include "account_change_company.h"
#include "core/globals.h"
#include "data/fcuentas.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "runtime/text.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jgride.h"
#include "ui/windows/jlistview.h"

namespace vyr::accounting {
namespace {

using Ui = test::ScriptedUserInterface;

// Cells count from 1: origin, its title, target, its title, and the "SI" column.
std::vector<std::string> line(ui::JLISTVIEW& list, int row) {
    std::vector<std::string> cells;
    for (int c = 1; c <= 5; ++c) cells.push_back(list.value(row, c).asString());
    return cells;
}

// The dialog's questions answered, in turn, from `answers`; `asked` (when
// given) collects "title|prompt|picture|first value" of each.
void answerFrom(VCAMBIOGLOBALCUENTAS& dialog, std::deque<std::optional<std::string>>& answers,
                std::vector<std::string>* asked = nullptr) {
    // Each question uses up one answer, so the deque must hold as many as the next action will
    // ask: front() on an empty deque is undefined. It is held by reference, so a test refills the
    // same deque between actions and must keep it alive as long as the dialog can ask.
    dialog.setAsker([&answers, asked](QWidget*, const VCAMBIOGLOBALCUENTAS::Question& q) {
        if (asked) asked->push_back(q.title + "|" + q.prompt + "|" + q.picture + "|" + q.initial);
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    });
}

TEST(GlobalAccountChangeDialog, BuildsTheListAndRunsTheChange) {
    test::ensureQtApplication();
    test::AccountChangeCompany company;
    VCAMBIOGLOBALCUENTAS dialog(nullptr);
    dialog.SETUP(147, std::nullopt, std::nullopt, "CuentasCambioGlobal");
    dialog.SETUP2();
    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> asked;
    answerFrom(dialog, answers, &asked);
    // A fixed origin, so no accounts list opens in this test.
    dialog.setAccountChooser([](QWidget*, const std::string&) {
        return std::optional(std::make_pair(std::string("4300001"), std::string("CLIENTE UNO")));
    });

    // The origin itself is refused and asked again; then a new code.
    answers = {"4300001", "4300009"};
    dialog.MAS();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "Origen = 4300001|Cuenta destino :|9999999|4300001");
    EXPECT_EQ(company.ui.texts(Ui::What::Message),
              std::vector<std::string>{"La cuenta origen ha de ser diferente a la de destino"});
    ASSERT_EQ(dialog.LV().rowCount(), 1);
    EXPECT_EQ(line(dialog.LV(), 1),
              (std::vector<std::string>{"4300001", "CLIENTE UNO", "4300009", "CLIENTE UNO", "SI"}));

    // A group is the code without its last digit: 430000 to 440000 turns 4300002 into 4400002. The
    // origin group is offered as the first value for the target, hence 430000 in the fourth
    // question.
    answers = {"430000", "440000"};
    dialog.MASGRUPO();
    EXPECT_EQ(asked[3], "Grupo de destino|Grupo cuentas destino :|999999|430000");
    ASSERT_EQ(dialog.LV().rowCount(), 3);
    EXPECT_EQ(dialog.LV().UNSELECCIONADO(), 3);
    EXPECT_EQ(line(dialog.LV(), 3)[2], "4400002");

    // Removing row 2 moves row 3 up, so 4300002 is now in row 2.
    dialog.LV().SELECCIONA(2);
    dialog.MENOS();
    ASSERT_EQ(dialog.LV().rowCount(), 2);
    EXPECT_EQ(line(dialog.LV(), 2)[0], "4300002");
    test::grabToArtifact(&dialog, QStringLiteral("vcambioglobalcuentas"));

    // With BORRAR off the origin accounts stay in the chart, which is why 4300001 is still
    // expected below, next to the new 4300009.
    dialog.findChild<QCheckBox*>(QStringLiteral("BORRAR"))->setChecked(false);
    company.confirmDangerous();
    dialog.COMANDO(ui::Cmd::Accept);
    const std::string after = company.snapshot();
    // The amounts follow their rows of the list: 10.0 now stands under 4300009 and -4.0 under
    // 4400002.
    EXPECT_NE(after.find("Diario 4300009|10.0\nDiario 4400002|-4.0\n"), std::string::npos) << after;
    EXPECT_NE(after.find("Cuentas 4300001|CLIENTE UNO\n"), std::string::npos) << after;
    EXPECT_NE(after.find("Cuentas 4300009|CLIENTE UNO\n"), std::string::npos) << after;
}

TEST(GlobalAccountChangeDialog, TheOriginIsChosenInTheAccountsListOnTheLastOrigin) {
    test::ensureQtApplication();
    test::AccountChangeCompany company;
    VCAMBIOGLOBALCUENTAS dialog(nullptr);
    dialog.SETUP(147, std::nullopt, std::nullopt, "CuentasCambioGlobal");
    dialog.SETUP2();
    std::deque<std::optional<std::string>> answers;
    answerFrom(dialog, answers);
    // The list shows, on the first account at or after the code asked for;
    // the account under the cursor is chosen, or none when it is closed.
    enum class Act { Next, Choose, Close };
    auto onList = [](std::string startsOn, Act act) {
        // The callback runs after onList has returned, so it keeps its own copies of the
        // arguments.
        test::whenModalShows([startsOn, act](QWidget* shown) {
            auto* list = dynamic_cast<ui::JDLV*>(shown);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->windowTitle(), QStringLiteral("Elija una cuenta"));
            // The list moves the cursor of the shared chart table, so the table itself tells which
            // account the list opened on.
            auto* chart = data::OSERVIDORES()->N<data::FCUENTAS>(data::kCuentas);
            EXPECT_EQ(std::string(runtime::rtrim(chart->CUENTA())), startsOn);
            // Next goes on to the Return below, so it chooses the account after startsOn: from 43
            // that is 4300001.
            if (act == Act::Next) QTest::keyClick(list->grid(), Qt::Key_Down);
            if (act == Act::Close)
                list->logic().TERMINAR(false);
            else
                QTest::keyClick(list->grid(), Qt::Key_Return);
        });
    };
    onList("43", Act::Next);
    answers = {"4300009"};
    dialog.MAS();
    ASSERT_EQ(dialog.LV().rowCount(), 1);
    EXPECT_EQ(line(dialog.LV(), 1)[0], "4300001");
    EXPECT_EQ(line(dialog.LV(), 1)[1], "CLIENTE UNO");

    onList("4300001", Act::Next);
    answers = {"4300008"};
    dialog.MAS();
    ASSERT_EQ(dialog.LV().rowCount(), 2);
    EXPECT_EQ(line(dialog.LV(), 2)[0], "4300002");

    // No answers are left here, so closing the list must end MAS before it asks for a target.
    onList("4300002", Act::Close);
    dialog.MAS();
    EXPECT_EQ(dialog.LV().rowCount(), 2);
    EXPECT_FALSE(core::GR_CONDATOS());
    dialog.COMANDO(ui::Cmd::Cancel);

    // A heading chosen as the origin stands for its full code, with its
    // title.
    VCAMBIOGLOBALCUENTAS heading(nullptr);
    heading.SETUP(147, std::nullopt, std::nullopt, "CuentasCambioGlobal");
    heading.SETUP2();
    answerFrom(heading, answers);
    // This new dialog starts at 43 again, not at the other dialog's last origin. The heading is
    // filled with zeros to seven digits, 43 to 4300000, and the new target takes its title.
    onList("43", Act::Choose);
    answers = {"4400000"};
    heading.MAS();
    ASSERT_EQ(heading.LV().rowCount(), 1);
    EXPECT_EQ(line(heading.LV(), 1),
              (std::vector<std::string>{"4300000", "CLIENTES", "4400000", "CLIENTES", "SI"}));
    heading.COMANDO(ui::Cmd::Cancel);
}

}  // namespace
}  // namespace vyr::accounting
