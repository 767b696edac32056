/*
 * Tests the backup window in both of its uses, copying and restoring. Some tests build a
 * VSEGURIDAD over a COPSEGURIDAD engine, prepare it with SETUP2 and send it commands directly; the
 * last one goes through COPIA and RECUPERA, which show the window modally and therefore need their
 * steps registered beforehand. Results are read from the list, the caption, the scripted messages
 * and the files in the destination folder.
 */
#include "maintenance/windows/vseguridad.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTreeWidget>
#include <filesystem>

#include "backup_root.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "support/files.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"

namespace vyr::maintenance {
namespace {

namespace fs = std::filesystem;
using What = test::ScriptedUserInterface::What;

// Flattens each row into one string, such as "[x] [1] Uno", so a single comparison covers the
// order, the texts and the ticks.
std::vector<std::string> shownRows(const VSEGURIDAD& window) {
    std::vector<std::string> rows;
    const auto* list = window.control<QTreeWidget>("LISTA");
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        rows.push_back((item->checkState(0) == Qt::Checked ? "[x] " : "[ ] ") +
                       platform::fromQString(item->text(0)));
    }
    return rows;
}

class BackupWindow : public ::testing::Test {
protected:
    BackupWindow() { test::ensureQtApplication(); }
    test::BackupRoot root;
};

TEST_F(BackupWindow, CopyModeListsTheItemsAndTicksAllOrNone) {
    // The engine is declared before the window that is given it, so it is destroyed after the
    // window.
    COPSEGURIDAD engine;
    VSEGURIDAD window(nullptr, engine);
    window.SETUP2(1);
    window.show();
    // The folder as the user reads it, without the stored form's trailing "\".
    EXPECT_EQ(platform::fromQString(window.windowTitle()),
              "Copia de seguridad >>> " + root.destination().string());
    // Not everything starts ticked: company 2 is listed but left out of the copy unless the user
    // ticks it.
    EXPECT_EQ(shownRows(window),
              (std::vector<std::string>{"[x] [1] Uno", "[ ] [2] Antigua", "[x] * DATOS BASE",
                                        "[x] * PARAMETROS"}));
    const auto* list = window.control<QTreeWidget>("LISTA");
    EXPECT_EQ(list->columnWidth(0), 42 * list->fontMetrics().averageCharWidth());
    EXPECT_TRUE(test::grabToArtifact(&window, QStringLiteral("vseguridad")));
    window.COMANDO(VSEGURIDAD::All);
    const std::vector<BackupRow> rows = window.rows();
    EXPECT_TRUE(
        std::all_of(rows.begin(), rows.end(), [](const BackupRow& row) { return row.ticked; }));
    // With no row ticked, Run has nothing to do; it must say so and leave the destination folder
    // empty.
    window.COMANDO(VSEGURIDAD::None);
    window.COMANDO(VSEGURIDAD::Run);
    QCoreApplication::processEvents();
    EXPECT_EQ(root.ui.texts(What::Message).back(), "No hay nada para copiar");
    EXPECT_TRUE(fs::is_empty(root.destination()));
}

TEST_F(BackupWindow, AMissingDestinationKeepsTheWindowOpen) {
    // The folder is removed before SETUP2, so the window meets a destination that is already gone.
    // Run must report it and keep the window, leaving the user free to pick another place.
    fs::remove_all(root.destination());
    COPSEGURIDAD engine;
    VSEGURIDAD window(nullptr, engine);
    window.SETUP2(1);
    window.show();
    window.COMANDO(VSEGURIDAD::Run);
    QCoreApplication::processEvents();
    EXPECT_EQ(root.ui.texts(What::Message).back(),
              "Error : no existe la carpeta \r\n" + root.destination().string());
    EXPECT_TRUE(window.isVisible());
    window.COMANDO(VSEGURIDAD::Cancel);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(BackupWindow, PlaceButtonChangesTheDestinationAndTheCaption) {
    COPSEGURIDAD engine;
    VSEGURIDAD window(nullptr, engine);
    window.SETUP2(1);
    const std::string other = root.dir.path().string() + "/otra";
    fs::create_directories(other);
    root.ui.answerFolder(other);
    window.COMANDO(VSEGURIDAD::Place);
    // The engine keeps the folder with a trailing "\", while the caption shows it without one.
    EXPECT_EQ(engine.DESTINOCS(), other + "\\");
    EXPECT_EQ(platform::fromQString(window.windowTitle()), "Copia de seguridad >>> " + other);
}

TEST_F(BackupWindow, CopyAndRestoreThroughTheWindowsGiveBackTheCompany) {
    const fs::path table = root.company(1) / "Diario.dbf";
    const std::string saved = test::readFile(table);
    // Registered before COPIA, which blocks until the window closes. Run works here on the default
    // ticks, which include company 1.
    test::whenModalShows([](QWidget* shown) {
        auto* window = static_cast<VSEGURIDAD*>(shown);
        window->COMANDO(VSEGURIDAD::Run);
    });
    EXPECT_TRUE(COPIA(nullptr));
    EXPECT_TRUE(fs::exists(root.destination() / "_vyr.001"));

    // Overwrites four bytes at offset 40, so that the table matches saved again only if the
    // restore really wrote it.
    test::patchFile(table, 40, "XXXX");
    test::whenModalShows([this](QWidget* shown) {
        auto* window = static_cast<VSEGURIDAD*>(shown);
        const std::string title = platform::fromQString(window->windowTitle());
        EXPECT_TRUE(title.starts_with(runtime::w1252("Recuperación (")));
        EXPECT_TRUE(title.ends_with(" <<< " + root.destination().string())) << title;
        window->COMANDO(VSEGURIDAD::None);
        // After None, only the first item is ticked, so the restore is limited to company 1.
        window->control<QTreeWidget>("LISTA")->topLevelItem(0)->setCheckState(0, Qt::Checked);
        window->COMANDO(VSEGURIDAD::Run);
    });
    EXPECT_TRUE(RECUPERA(nullptr, true));
    EXPECT_EQ(test::readFile(table), saved);

    // Cancelling the selection restores nothing.
    test::patchFile(table, 40, "XXXX");
    // The earlier handler served the earlier window; this one cancels, so RECUPERA answers false
    // and the patched bytes stay in the table.
    test::whenModalShows(
        [](QWidget* shown) { static_cast<VSEGURIDAD*>(shown)->COMANDO(VSEGURIDAD::Cancel); });
    EXPECT_FALSE(RECUPERA(nullptr, true));
    EXPECT_NE(test::readFile(table), saved);
}

}  // namespace
}  // namespace vyr::maintenance
