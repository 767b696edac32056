/*
 * Runs the activity log window over a real table in a temporary folder and checks its list, its
 * deletions and its printing. Each test starts from the same five entries, written and closed
 * before the window opens. The window is modal, so a callback registered first does the work and
 * closes it; otherwise EDICIONREDLOG would not return. Results are read from the list while it is
 * open, from the table file reopened by actions(), and from the questions and wait windows the
 * scripted interface recorded.
 */
#include "shell/windows/vredlog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/globals.h"
#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"
#include "printing/jformreport.h"
#include "runtime/codepage.h"
#include "shell/redlog_table.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/grid_core.h"
#include "ui/windows/date_dialogs.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/keldorsle.h"

namespace fs = std::filesystem;

namespace vyr::shell {
namespace {

using What = test::ScriptedUserInterface::What;

// The folders and the hiding of deleted records are program-wide state, set before each test; the
// folders are emptied again afterwards.
class VredlogWindow : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        dbf::setDeletedHidden(true);
        fs::create_directories(dir.path() / "Comun");
        fs::create_directories(dir.path() / "bin");
        // EDICIONREDLOG is given no path, so the window finds the log through these folders; both
        // are passed with a closing slash.
        core::setFolders(dir.path().string() + "/", (dir.path() / "bin").string() + "/");
        test::createAccessLog(dir.path() / "Comun");
        dbf::DBSERVER log(dir.path() / "Comun" / "RedLog.dbf", false);
        // The order fixes the record numbers the tests go to: 2 is "A" and 4 is "Q". "Q" is the
        // code with no text of its own, and the days leave two entries after 2 January. EMPRESA is
        // not filled in.
        const struct {
            const char* action;
            int day;
        } entries[] = {{"E", 1}, {"A", 2}, {"Z", 2}, {"Q", 3}, {"T", 3}};
        for (const auto& e : entries) {
            ASSERT_TRUE(log.APPEND());
            log.FIELDPUT("USUARIO", "ADMINISTRADOR");
            log.FIELDPUT("ACCION", e.action);
            log.FIELDPUT("PROCESO", "REORDENACION");
            log.FIELDPUT("FECHA", runtime::Date::fromYmd(2025, 1, e.day));
            log.FIELDPUT("HORA", "09:30:00");
        }
        log.CLOSE();
    }
    void TearDown() override { core::setFolders("", ""); }

    // Reads the codes left, in file order, through an opening of its own, so it sees what was
    // written to the table and not what the window shows.
    std::vector<std::string> actions() {
        std::vector<std::string> out;
        dbf::DBSERVER log(dir.path() / "Comun" / "RedLog.dbf", true, true);
        for (log.GOTOP(); !log.EOF_(); log.SKIP()) out.push_back(log.FIELDGET("ACCION").asString());
        log.CLOSE();
        return out;
    }

    test::TempDir dir;
    test::ScriptedUserInterface ui;
};

// The log is a list window with its layout key, help topic, columns,
// toolbar and other actions; its computed columns show the action texts
// (an unknown code as stored) and an empty company for company 0.
TEST_F(VredlogWindow, IsAListWindowOverTheLogWithItsColumnsAndActions) {
    bool looked = false;
    test::whenModalShows([&](QWidget* window) {
        auto* dlv = dynamic_cast<ui::JDLV*>(window);
        ASSERT_NE(dlv, nullptr);
        auto& list = dynamic_cast<VREDLOG&>(dlv->logic());
        EXPECT_EQ(window->objectName(), "KSEA");
        EXPECT_EQ(window->windowTitle(), "Seguimiento de la actividad");
        EXPECT_EQ(list.CAYUDA(), "Seguimiento");
        EXPECT_EQ(list.CLAVEVIDEO(), "SEA");
        EXPECT_EQ(list.MINLINEAS, 25);
        EXPECT_NE(list.OFILTRO(), nullptr);
        EXPECT_TRUE(list.hasButton(ui::Cmd::Close));
        EXPECT_TRUE(list.hasButton(ui::Cmd::Print));
        EXPECT_TRUE(list.hasButton(ui::Cmd::OthersMenu));
        EXPECT_FALSE(list.hasButton(ui::Cmd::New));
        EXPECT_FALSE(list.hasButton(ui::Cmd::Delete));
        // The position in this array is the number OTROS takes: items[1], the second, is run as
        // OTROS(2).
        const runtime::Array items = VREDLOG::otherItems();
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[1].asString(), "%Borrar todos los registros activos");
        const auto columns = VREDLOG::columns();
        ASSERT_EQ(columns->size(), 7u);
        const int widths[] = {14, 26, 15, 20, 10, 8, 30};
        const int kinds[] = {2, 8, 8, 2, 7, 1, 8};
        for (std::size_t i = 0; i < 7; ++i) {
            EXPECT_EQ((*columns)[i].DLV_LONGITUD, widths[i]) << i;
            EXPECT_EQ((*columns)[i].DLV_TIPO, kinds[i]) << i;
        }
        list.source().cursor().goTo(4);
        EXPECT_EQ(list.COLUMNA(runtime::Symbol("ACCION")).asString(), "Q");
        EXPECT_EQ(list.COLUMNA(runtime::Symbol("EMPRESA")).asString(), "");
        list.source().cursor().goTo(2);
        EXPECT_EQ(list.COLUMNA(runtime::Symbol("ACCION")).asString(), "INICIO Proceso");
        test::grabToArtifact(window, "shell_access_log");
        looked = true;
        list.COMANDO(ui::Cmd::Close);
    });
    EDICIONREDLOG(nullptr);
    EXPECT_TRUE(looked);
}

// Deleting up to a date keeps the entries of the following days and removes
// those of that day, under the wait window; deleting all asks first.
TEST_F(VredlogWindow, DeletesUpToADateOrAllUnderTheWaitWindow) {
    test::whenModalShows([&](QWidget* window) {
        auto& list = dynamic_cast<VREDLOG&>(dynamic_cast<ui::JDLV*>(window)->logic());
        // Registered before OTROS(1), which opens the date dialog and does not come back until it
        // is closed.
        test::whenModalOf<ui::VLEEFECHA>([](ui::VLEEFECHA& asked) {
            EXPECT_EQ(asked.windowTitle(), "Borrar hasta");
            asked.findChild<ui::KELDORSLE*>("FECHA")->TEXTVALUE("02/01/2025");
            asked.ACEPTAR();
        });
        list.OTROS(1);
        // The entries of 1 and 2 January, "E", "A" and "Z", are gone; the two of the 3rd stay.
        EXPECT_EQ(actions(), (std::vector<std::string>{"Q", "T"}));
        ui.answerNo();
        list.OTROS(2);
        ui.answerYes();
        list.OTROS(2);
        EXPECT_EQ(actions(), std::vector<std::string>{});
        list.COMANDO(ui::Cmd::Close);
    });
    EDICIONREDLOG(nullptr);
    EXPECT_EQ(actions(), std::vector<std::string>{});
    // Three deletions were requested, but the refused one opens no wait window, and the one by
    // date asks no question: two of each remain.
    EXPECT_EQ(ui.texts(What::WaitOpen).size(), 2u);
    EXPECT_EQ(ui.texts(What::Ask),
              std::vector<std::string>(2, "\xBF Borramos todos los registros activos ?"));
}

// Printing hands the log to the report window in landscape; the computed
// columns come from the window's value function.
TEST_F(VredlogWindow, PrintsThroughTheReportWindowInLandscape) {
    std::vector<std::string> printed;
    printing::ReportRequest asked;
    const auto previous =
        printing::installReportWindow([&printed, &asked](const printing::ReportRequest& request) {
            // Copied, because the columns are checked after the window has closed, when the
            // request itself may be gone.
            asked = request;
            // The provider moves to the next entry on each call and answers false past the last;
            // only the first call passes true.
            for (bool first = true; request.provider->IMPNUEVOREGISTRO(first).asLogical();
                 first = false)
                printed.push_back(
                    request.provider->IMPFUNCION(runtime::Symbol("ACCION")).asString());
        });
    test::whenModalShows([&](QWidget* window) {
        auto& list = dynamic_cast<ui::JDLV*>(window)->logic();
        list.COMANDO(ui::Cmd::Print);
        list.COMANDO(ui::Cmd::Close);
    });
    EDICIONREDLOG(nullptr);
    // Put back before the test ends, since the function installed above refers to local variables.
    printing::installReportWindow(previous);
    EXPECT_EQ(asked.workTitle, "Seguimiento de actividades");
    EXPECT_EQ(asked.job, 229);
    EXPECT_EQ(asked.orientation, 2);
    ASSERT_EQ(asked.columns.size(), 7u);
    EXPECT_FALSE(asked.columns[6].SICAMPO);
    EXPECT_EQ(asked.columns[6].CCABECERA, "Ficheros");
    // The stored codes E, A, Z, Q and T in file order; "Q" prints as stored.
    EXPECT_EQ(printed, (std::vector<std::string>{"INICIO Sesi\xF3n", "INICIO Proceso",
                                                 "FIN Proceso", "Q", "FINAL Sesi\xF3n"}));
}

}  // namespace
}  // namespace vyr::shell
