// The extra movement's editor open on a stored extra while another process
// saves a change to it: the extra, one of its lines, a line it did not
// have. Accepting then writes nothing: the user is told which record
// another user changed, and that change stays as saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/windows/veextra.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/table_numbers.h"
#include "extra_line_entry.h"
#include "journal_fixture.h"
#include "runtime/codepage.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/other_user_save.h"
#include "support/windows/qt_application.h"

namespace vyr::accounting {
namespace {

using test::ymd;
using What = test::ScriptedUserInterface::What;

TEST(ExtraSavedMeanwhile, AChangeAnotherProcessSavedStopsTheSaveAndStays) {
    using Fields = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* what;
        int table;
        std::uint32_t record;  // 0 appends
        Fields fields;         // the first is checked after
        const char* told;
    };
    const Case cases[] = {
        {"the extra", data::kExtras, 1, {{"TEXTO", "ALQUILER DE JUNIO"}}, "cambiado"},
        {"one of its lines", data::kExapun, 2, {{"AYUDA", "ALQUILER LOCAL 2"}}, "cambiado"},
        {"a line it did not have",
         data::kExapun,
         0,
         {{"AYUDA", "FIANZA"},
          {"NUMERO", "3"},
          {"EXTRA", "1"},
          {"CUENTA", "4300001"},
          {"DH", "D"},
          {"IMPORTE", "10"}},
         "a\xF1"
         "adido"},
    };
    const bool savedAsk = settings::programSettings().PREGENTSUCESIVAS;
    settings::programSettings().PREGENTSUCESIVAS = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ensureQtApplication();
        test::JournalFixture f;
        f.addAccount("4300001", "CLIENTE UNO");
        f.addAccount("7000000", "VENTAS");
        settings::companySettings().PLNUMEXT = {
            {"0", runtime::w1252("Básica"), runtime::w1252("{EXTRA}/{AÑO}"), "S"}};
        // Extra 1, "ALQUILER", of two lines of 50,00 (records 1 and 2), as
        // its own editor saves it.
        {
            VEEXTRA first(nullptr);
            PLCONCRETA start = test::concreteTemplate(
                ymd(2024, 5, 20), "ALQUILER",
                {test::lineEntry("4300001", "D", 50), test::lineEntry("7000000", "H", 50)});
            first.DBF2VARIABLES_(0, &start);
            first.SETUP(7);
            first.show();
            first.COMANDO(ui::Cmd::Accept);
            ASSERT_EQ(first.NUEVORECNO, 1);
        }
        for (int t : {data::kExtras, data::kExapun}) f.registry.N(t)->UNLOCK();
        const test::OtherUserSave other{f.registry.N(c.table)->FILESPEC(), c.record, c.fields};
        const std::string file = other.file.string();
        const std::size_t rowsBefore = test::dbfreadFields(file, c.fields[0].first).size();

        VEEXTRA dialog(nullptr);
        dialog.DBF2VARIABLES_(1);
        dialog.SETUP(7);
        dialog.show();
        ASSERT_EQ(test::otherUserSaves(other), "");
        f.ui.clear();
        f.ui.answerNo();  // not loading what was saved
        dialog.COMANDO(ui::Cmd::Accept);
        EXPECT_TRUE(dialog.isVisible()) << "the editor stays open on what was typed";
        EXPECT_TRUE(test::toldSavedMeanwhile(f.ui.texts(What::Ask), c.told));
        // What the other process saved stands, as another engine reads it.
        const std::vector<std::string> now = test::dbfreadFields(file, c.fields[0].first);
        const std::size_t written = c.record ? c.record : rowsBefore + 1;
        EXPECT_EQ(now.size() >= written ? now[written - 1] : "(none)",
                  runtime::toUtf8(c.fields[0].second));
        dialog.hide();
    }
    settings::programSettings().PREGENTSUCESIVAS = savedAsk;
}

}  // namespace
}  // namespace vyr::accounting
