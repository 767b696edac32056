#include "ui/windows/eligedirectorio.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "core/traduce.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"

using vyr::test::ScriptedUserInterface;
namespace fs = std::filesystem;
namespace ui = vyr::ui;

namespace {

class FolderChooser : public ::testing::Test {
protected:
    void SetUp() override { vyr::test::ensureQtApplication(); }
    std::string folder() const { return tmp.path().string(); }
    vyr::test::TempDir tmp;
    ScriptedUserInterface scripted;
};

TEST_F(FolderChooser, NewFolderNamesAreOnePathComponent) {
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "../fuera", "tab\tname"})
        EXPECT_FALSE(ui::folderNameProblem(bad).empty()) << bad;
    for (const char* good : {"Nueva", "2026 exp", "a.b", "A\xD1O"})
        EXPECT_EQ(ui::folderNameProblem(good), "") << good;
    EXPECT_EQ(ui::CHECKPATH("/datos"), "/datos/");
    EXPECT_EQ(ui::CHECKPATH("/"), "/");
}

TEST_F(FolderChooser, NewFolderButtonWaitsForASelection) {
    ui::WIKFOLDERDIALOG d(nullptr, "Directorio", "");
    EXPECT_FALSE(d.newFolderButton()->isEnabled());
    d.LASTPATH__(folder());
    EXPECT_TRUE(d.newFolderButton()->isEnabled());
    EXPECT_EQ(d.LASTPATH__(), folder());
}

TEST_F(FolderChooser, CreatedFolderIsSelected) {
    ui::WIKFOLDERDIALOG d(nullptr, "Directorio", folder());
    EXPECT_TRUE(d.createFolder("exp"));
    EXPECT_TRUE(fs::is_directory(tmp / "exp"));
    EXPECT_EQ(d.LASTPATH__(), (tmp / "exp").string());
    EXPECT_TRUE(scripted.events().empty());
}

TEST_F(FolderChooser, RefusedOrFailedCreationChangesNothing) {
    ui::WIKFOLDERDIALOG d(nullptr, "Directorio", folder());
    EXPECT_FALSE(d.createFolder("../fuera"));
    EXPECT_FALSE(fs::exists(tmp.path().parent_path() / "fuera"));
    fs::create_directory(tmp / "ya");
    EXPECT_FALSE(d.createFolder("ya"));
    EXPECT_EQ(d.LASTPATH__(), folder());
    const auto shown = scripted.texts(ScriptedUserInterface::What::Message);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[1].find((tmp / "ya").string()), std::string::npos) << shown[1];
}

TEST_F(FolderChooser, NameDialogGivesTheTypedName) {
    ui::DLGNEWFOLDER d(nullptr);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Nueva carpeta"));
    d.findChild<QLineEdit*>(QStringLiteral("SLENEWFOLDER"))->setText(QStringLiteral("Año"));
    d.findChild<QPushButton*>(QStringLiteral("PBOK"))->click();
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(d.FOLDERNAME(), "A\xF1o");
}

TEST_F(FolderChooser, ChosenFolderOrEmptyOnCancel) {
    QString caption, title;
    vyr::test::whenModalShows([&](QWidget* w) {
        auto* d = qobject_cast<ui::WIKFOLDERDIALOG*>(w);
        ASSERT_NE(d, nullptr);
        caption = d->windowTitle();
        vyr::test::clickButton(d, QStringLiteral("ok"));
    });
    EXPECT_EQ(ui::ELIGEDIRECTORIO(nullptr, "Directorio de exportaci\xF3n", folder()), folder());
    EXPECT_EQ(caption, QStringLiteral("Elija una carpeta"));

    vyr::test::whenModalShows(
        [](QWidget* w) { vyr::test::clickButton(w, QStringLiteral("cancel")); });
    EXPECT_EQ(ui::ELIGEDIRECTORIO(nullptr, "T", folder()), "");
}

TEST_F(FolderChooser, MissingStartFolderIsDropped) {
    const std::string missing = (tmp / "no-existe").string();
    std::string selected = "?";
    vyr::test::whenModalShows([&](QWidget* w) {
        auto* d = qobject_cast<ui::WIKFOLDERDIALOG*>(w);
        selected = d->LASTPATH__();
        vyr::test::clickButton(d, QStringLiteral("cancel"));
    });
    EXPECT_EQ(ui::ELIGEDIRECTORIO(nullptr, "T", missing), "");
    EXPECT_NE(selected, missing);
    EXPECT_FALSE(fs::exists(missing));
}

}  // namespace
