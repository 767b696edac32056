/*
 * Runs EXPORTARCONTAPLUS through its modal date range dialog on a small fixture company and checks
 * what lands in the output folder. The dialog's handler is registered before the export starts,
 * because the export itself opens the dialog and goes on only once a command answers it. The
 * cancelled case reads the folder and the recorded texts, the accepted case the ASIEN column of
 * the written table.
 */
#include "exchange/windows/contaplus_export_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../../ui/program_forms.h"
#include "accounting/windows/accounting_date_range.h"
#include "journal_fixture.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/desformatea.h"

namespace vyr::exchange {
namespace {

namespace fs = std::filesystem;
using runtime::Date;
using What = test::ScriptedUserInterface::What;

// The export button's run: the date range dialog first; a cancelled range
// writes nothing and says nothing, an accepted one exports that range.
class ContaPlusExportRun : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        fs::create_directories(out);
        company.addAccount("6000001", "Compras");
        company.addAccount("5720001", "Banco");
        const Date day = Date::fromYmd(2024, 2, 1);
        // A row with an empty account gives no exported record: of entry 1's three rows, the
        // accepted run finds two.
        company.addRow('X', 1, "", 0, day);
        company.addRow('X', 1, "6000001", 10, day);
        company.addRow('X', 1, "5720001", -10, day);
        // Dated 1 June, so a range ending on 31 March must leave this entry out.
        company.addRow('X', 2, "", 0, Date::fromYmd(2024, 6, 1), 2);
        company.addRow('X', 2, "6000001", 5, Date::fromYmd(2024, 6, 1), 2);
        company.ui.allowUnusedAnswers();
    }

    // An empty from leaves both dialog fields as they are, so a caller that passes from must pass
    // to as well. The result is true when the export returns a value.
    bool run(int command, Date from = {}, Date to = {}) {
        test::whenModalShows([&](QWidget* w) {
            auto* dialog = dynamic_cast<accounting::VDESDEHASTACONTA*>(w);
            ASSERT_NE(dialog, nullptr);
            if (!from.empty()) {
                dialog->desdeField()->TEXTVALUE(ui::dateText(from));
                dialog->hastaField()->TEXTVALUE(ui::dateText(to));
            }
            dialog->COMANDO(command);
        });
        company.ui.allowUnusedAnswers().answerNo();  // no renumbering
        return EXPORTARCONTAPLUS(nullptr, out, {}).has_value();
    }

    test::ProgramForms forms;
    test::JournalFixture company;
    // Must stay below company, whose root it reads: members are initialised in the order they are
    // declared.
    fs::path out = company.root.path() / "cp";
};

// A cancelled range writes nothing and shows nothing more.
TEST_F(ContaPlusExportRun, CancelledRangeWritesNothingAndSaysNothing) {
    EXPECT_FALSE(run(ui::Cmd::Cancel));
    // is_empty throws on a folder that does not exist, so this relies on SetUp having created it.
    EXPECT_TRUE(fs::is_empty(out));
    EXPECT_TRUE(company.ui.texts(What::Message).empty());
    EXPECT_TRUE(company.ui.texts(What::Ask).empty());
}

TEST_F(ContaPlusExportRun, AcceptedRangeExportsIt) {
    ASSERT_TRUE(run(ui::Cmd::Accept, Date::fromYmd(2024, 1, 1), Date::fromYmd(2024, 3, 31)));
    // Only the first quarter's entry, as python3-dbfread reads the file.
    EXPECT_EQ(test::dbfreadFields(out / "xdiario.dbf", "ASIEN"),
              (std::vector<std::string>{"1", "1"}));
}

}  // namespace
}  // namespace vyr::exchange
