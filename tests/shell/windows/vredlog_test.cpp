#include "shell/windows/vredlog.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTreeWidget>

#include <filesystem>

#include "core/globals.h"
#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"
#include "printing/jformreport.h"
#include "shell/redlog_table.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"

namespace fs = std::filesystem;

namespace vyr::shell {
namespace {

TEST(VredlogWindow, ListsTheEntriesAndEmptiesThemAfterAsking) {
    test::ensureQtApplication();
    dbf::setDeletedHidden(true);
    test::TempDir dir;
    fs::create_directories(dir.path() / "Comun");
    fs::create_directories(dir.path() / "bin");
    core::setFolders(dir.path().string() + "/", (dir.path() / "bin").string() + "/");
    test::createAccessLog(dir.path() / "Comun");
    {
        dbf::DBSERVER log(dir.path() / "Comun" / "RedLog.dbf", false);
        for (const char* action : {"E", "A", "Z", "T"}) {
            ASSERT_TRUE(log.APPEND());
            log.FIELDPUT("USUARIO", "ADMINISTRADOR");
            log.FIELDPUT("ACCION", action);
            log.FIELDPUT("PROCESO", "REORDENACION");
            log.FIELDPUT("FECHA", runtime::Date::fromYmd(2025, 1, 1));
            log.FIELDPUT("HORA", "09:30:00");
        }
        log.CLOSE();
    }
    test::ScriptedUserInterface ui;
    {
        AccessLog log;
        ASSERT_TRUE(log.ok());
        VREDLOG window(nullptr, log);
        window.show();
        auto* grid = window.control<QTreeWidget>("LISTA");
        ASSERT_EQ(grid->topLevelItemCount(), 4);
        EXPECT_EQ(grid->topLevelItem(1)->text(2), "INICIO Proceso");
        EXPECT_EQ(grid->topLevelItem(1)->text(4), "01/01/2025");
        test::grabToArtifact(&window, "shell_access_log");
        // Printing hands the log to the report window in landscape; the
        // computed columns come from the window's value function.
        std::vector<std::string> actions;
        printing::ReportRequest asked;
        const auto previous = printing::installReportWindow(
            [&actions, &asked](const printing::ReportRequest& request) {
                asked = request;
                for (bool first = true; request.provider->IMPNUEVOREGISTRO(first).asLogical();
                     first = false)
                    actions.push_back(
                        request.provider->IMPFUNCION(runtime::Symbol("ACCION")).asString());
            });
        window.control<QPushButton>("IMPRIMIR")->click();
        printing::installReportWindow(previous);
        EXPECT_EQ(asked.workTitle, "Seguimiento de actividades");
        EXPECT_EQ(asked.job, 229);
        EXPECT_EQ(asked.orientation, 2);
        ASSERT_EQ(asked.columns.size(), 7u);
        EXPECT_FALSE(asked.columns[6].SICAMPO);
        EXPECT_EQ(asked.columns[6].CCABECERA, "Ficheros");
        EXPECT_EQ(actions.size(), 4u);
        EXPECT_EQ(actions[1], "INICIO Proceso");
        ui.answerNo();
        window.OTROS(2);
        EXPECT_EQ(grid->topLevelItemCount(), 4);
        ui.answerYes();
        window.OTROS(2);
        EXPECT_EQ(grid->topLevelItemCount(), 0);
    }
    core::setFolders("", "");
}

}  // namespace
}  // namespace vyr::shell
