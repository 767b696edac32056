/*
 * Builds a one-account chart of accounts in a temporary folder, points the company settings at it
 * and drives the lookup dialog twice: first with an account that falls under a listed one, then
 * with one the plan lacks.
 */
#include "accounting/windows/vpgc.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/globals.h"
#include "dbf/dbserver.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"

namespace vyr::accounting {
namespace {

namespace fs = std::filesystem;

TEST(PlanLookupDialog, SearchesTheCompanysPlan) {
    test::ensureQtApplication();
    test::TempDir root;
    core::setFolders(root.path().string(), (root.path() / "bin").string());
    const fs::path plan = root.path() / "modelos" / "estandar" / "pgcs" / "pgc2007";
    test::writeFile(plan / "pgc.ini", "[GENERAL]\r\nTITULO=Plan\r\n");
    dbf::DBSERVER::DBCREATE(
        plan / "pgc.dbf",
        {{"CUENTA", 'C', 12, 0, 0}, {"NOMBRE", 'C', 60, 0, 0}, {"TEXTO", 'M', 10, 0, 0}});
    {
        // The inner scope ends this table object before the dialog looks up the same plan.
        dbf::DBSERVER t(plan / "pgc.dbf", false);
        ASSERT_TRUE(t.APPEND());
        t.FIELDPUT("CUENTA", runtime::Value("430"));
        t.FIELDPUT("NOMBRE", runtime::Value("Clientes"));
        // The literal is split because d is a hexadecimal digit and would otherwise be read as
        // part of the \xE9 escape.
        t.FIELDPUT("TEXTO", runtime::Value("Cr\xE9"
                                           "ditos con clientes."));
    }
    const std::string previous = settings::companySettings().PGC;
    settings::companySettings().PGC = "PGC2007";
    {
        VPGC dialog(nullptr);
        dialog.SETUP("4300001");
        // 4300001 has no record of its own; the plan's 430, which begins it, answers, and its code
        // is shown before the name.
        EXPECT_EQ(dialog.nombre()->text(), QStringLiteral("430. Clientes"));
        EXPECT_EQ(dialog.texto()->toPlainText(), QString::fromUtf8("Créditos con clientes."));
        test::grabToArtifact(&dialog, QStringLiteral("vpgc"));
        dialog.cuenta()->setText(QStringLiteral("9"));
        dialog.findChild<QPushButton*>(QStringLiteral("BUSCAR"))->click();
        // When nothing matches, the typed account stands in place of the name and the text says
        // so.
        EXPECT_EQ(dialog.nombre()->text(), QStringLiteral("9"));
        EXPECT_EQ(dialog.texto()->toPlainText(), QStringLiteral("No encontrada"));
    }
    settings::companySettings().PGC = previous;
}

}  // namespace
}  // namespace vyr::accounting
