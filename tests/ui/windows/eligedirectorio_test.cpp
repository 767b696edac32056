/*
 * Checks the folder chooser and the small dialog that asks for a new folder's name. Some tests
 * build a WIKFOLDERDIALOG and read its selection through LASTPATH__ without showing it; others go
 * through ELIGEDIRECTORIO, which blocks until the dialog ends and returns the chosen path, or an
 * empty string on cancel, so the lambda that acts on the dialog is queued beforehand. The fixture
 * supplies a temporary folder to browse and a scripted user interface that records messages. Paths
 * given to and returned by the chooser hold one byte per letter, while the names on disk are
 * UTF-8, so names with accents appear in both forms.
 */
#include "ui/windows/eligedirectorio.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <filesystem>

#include "core/traduce.h"
#include "platform/paths.h"
#include "platform/special_folders.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"

using vyr::test::ScriptedUserInterface;
namespace fs = std::filesystem;
namespace ui = vyr::ui;

namespace {

class FolderChooser : public ::testing::Test {
protected:
    void SetUp() override { vyr::test::ensureQtApplication(); }
    // The path has no separator at its end, which is why the tests add "/" themselves before a
    // name.
    std::string folder() const { return tmp.path().string(); }
    vyr::test::TempDir tmp;
    ScriptedUserInterface scripted;
};

TEST_F(FolderChooser, CheckPathAddsOneSeparator) {
    EXPECT_EQ(ui::CHECKPATH("/datos"), "/datos/");
    // The root already ends in its separator and must not get a second one.
    EXPECT_EQ(ui::CHECKPATH("/"), "/");
}

TEST_F(FolderChooser, NewFolderButtonWaitsForASelection) {
    // With an empty start and the dialog not yet shown, no folder is selected, so there is none to
    // create another one in.
    ui::WIKFOLDERDIALOG d(nullptr, "Directorio", "");
    EXPECT_FALSE(d.newFolderButton()->isEnabled());
    // One name serves both ways: with an argument it selects a folder, without one it returns the
    // selected folder.
    d.LASTPATH__(folder());
    EXPECT_TRUE(d.newFolderButton()->isEnabled());
    EXPECT_EQ(d.LASTPATH__(), folder());
}

TEST_F(FolderChooser, CreatedFolderIsSelected) {
    ui::WIKFOLDERDIALOG d(nullptr, "Directorio", folder());
    // The name is taken relative to the selected folder, and the selection moves on to the new
    // folder. Success shows no message.
    EXPECT_TRUE(d.createFolder("exp"));
    EXPECT_TRUE(fs::is_directory(tmp / "exp"));
    EXPECT_EQ(d.LASTPATH__(), (tmp / "exp").string());
    EXPECT_TRUE(scripted.events().empty());
}

// The name is not checked beforehand: what the file system creates is
// selected; what it cannot create is reported with its path and changes
// nothing.
TEST_F(FolderChooser, CreationDecidesWhatANewFolderNameGives) {
    // This folder serves twice: its own name is the duplicate that is refused, and it is the
    // parent for two names that contain a separator.
    fs::create_directory(tmp / "ya");
    struct Case {
        std::string name;
        const char* selected;  // inside the folder, in the program's text; none when refused
        fs::path created;
    };
    // An empty name and "." lead back to the selected folder, "ya" already exists, and "falta/sub"
    // lacks its parent, since only the last level is created. A backslash counts as a separator.
    // In the last case the letter Ñ is the single byte D1 in the program's text and the two bytes
    // C3 91 in the name on disk.
    const Case cases[] = {
        {"", nullptr, {}},
        {".", nullptr, {}},
        {"ya", nullptr, {}},
        {"falta/sub", nullptr, {}},
        {"ya/sub", "ya/sub", tmp / "ya" / "sub"},
        {"ya\\otra", "ya/otra", tmp / "ya" / "otra"},
        {"A\xD1O 2026", "A\xD1O 2026", tmp / "A\xC3\x91O 2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made afresh for each case, so the messages counted below belong to this case alone.
        ScriptedUserInterface shown;
        ui::WIKFOLDERDIALOG d(nullptr, "Directorio", folder());
        EXPECT_EQ(d.createFolder(c.name), c.selected != nullptr);
        const auto messages = shown.texts(ScriptedUserInterface::What::Message);
        if (!c.selected) {
            EXPECT_EQ(d.LASTPATH__(), folder());
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_NE(messages[0].find(folder() + "/"), std::string::npos) << messages[0];
        } else {
            EXPECT_TRUE(fs::is_directory(c.created));
            EXPECT_EQ(d.LASTPATH__(), folder() + "/" + c.selected);
            EXPECT_TRUE(messages.empty());
        }
    }
    // The refused "falta/sub" must not leave its parent behind half made.
    EXPECT_FALSE(fs::exists(tmp / "falta"));
}

TEST_F(FolderChooser, NameDialogGivesTheTypedName) {
    ui::DLGNEWFOLDER d(nullptr);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Nueva carpeta"));
    d.findChild<QLineEdit*>(QStringLiteral("SLENEWFOLDER"))->setText(QStringLiteral("Año"));
    // The dialog is never shown: click() ends it directly, and its result and text can still be
    // read afterwards.
    d.findChild<QPushButton*>(QStringLiteral("PBOK"))->click();
    EXPECT_EQ(d.result(), 1);
    // The field holds Unicode and FOLDERNAME returns the program's text, where ñ is the single
    // byte F1.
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
    // The window keeps its own caption even though another title was passed as the second
    // argument.
    EXPECT_EQ(caption, QStringLiteral("Elija una carpeta"));

    vyr::test::whenModalShows(
        [](QWidget* w) { vyr::test::clickButton(w, QStringLiteral("cancel")); });
    EXPECT_EQ(ui::ELIGEDIRECTORIO(nullptr, "T", folder()), "");
}

// An icon given to the browser is its window's, and the name dialog of a
// new folder takes the browser's.
TEST_F(FolderChooser, IconOfTheBrowserAndOfItsNameDialog) {
    QPixmap red(16, 16);
    red.fill(Qt::red);
    const QIcon icon(red);
    // Compares the drawn pixels, which tells whether a window shows the red icon however its icon
    // was handed over.
    const auto shows = [&icon](const QWidget* w) {
        return w->windowIcon().pixmap(16).toImage() == icon.pixmap(16).toImage();
    };
    ui::WIKFOLDERDIALOG browser(nullptr, "Directorio", folder());
    EXPECT_TRUE(browser.ICON().isNull());
    browser.ICON(icon);
    // Equal cache keys mean that the very icon given comes back, not just one that looks alike.
    EXPECT_EQ(browser.ICON().cacheKey(), icon.cacheKey());
    bool browserShows = false, nameDialogShows = false;
    vyr::test::whenModalShows([&](QWidget* w) {
        browserShows = shows(w);
        // Queued from inside the browser's lambda and before the click that opens the name dialog,
        // because that click does not return until the name dialog has ended.
        vyr::test::whenModalShows(
            [&](QWidget* named) {
                nameDialogShows = qobject_cast<ui::DLGNEWFOLDER*>(named) && shows(named);
                vyr::test::clickButton(named, QStringLiteral("PBCANCEL"));
            },
            5000, w);
        vyr::test::clickButton(w, QStringLiteral("HPBNEWFOLDER"));
        // Ends the browser as well; SHOW would otherwise keep waiting.
        vyr::test::clickButton(w, QStringLiteral("cancel"));
    });
    EXPECT_FALSE(browser.SHOW());
    EXPECT_TRUE(browserShows);
    EXPECT_TRUE(nameDialogShows);
}

// Converts the home folder to the same stored form that LASTPATH__ returns, so the two strings can
// be compared.
std::string homeFolder() {
    return vyr::platform::storedPath(
        vyr::platform::specialFolder(vyr::platform::SpecialFolder::Home));
}

TEST_F(FolderChooser, MissingOrNoStartFolderOpensAtHome) {
    for (const std::string& start : {(tmp / "no-existe").string(), std::string()}) {
        SCOPED_TRACE(start);
        // No folder path looks like this, so the comparison below also fails if the lambda never
        // ran.
        std::string selected = "?";
        vyr::test::whenModalShows([&](QWidget* w) {
            auto* d = qobject_cast<ui::WIKFOLDERDIALOG*>(w);
            selected = d->LASTPATH__();
            vyr::test::clickButton(d, QStringLiteral("cancel"));
        });
        EXPECT_EQ(ui::ELIGEDIRECTORIO(nullptr, "T", start), "");
        EXPECT_EQ(selected, homeFolder());
    }
    // Falling back to the home folder must not create the folder that was asked for.
    EXPECT_FALSE(fs::exists(tmp / "no-existe"));
}

// Waits (the tree reads its folders in the background) until the selected
// folder shows whole inside the tree and stays so; false after five seconds.
bool selectionInView(QTreeView* tree) {
    // The row's rectangle is in viewport coordinates and is not valid while the row has no place
    // on view. Containing it means the whole row shows, not just an edge.
    const auto shown = [tree] {
        const QRect row = tree->visualRect(tree->currentIndex());
        return row.isValid() && tree->viewport()->rect().contains(row);
    };
    const QDeadlineTimer deadline(5000);
    // Each round first waits for the row to show and then watches it for 200 ms. If it slips away
    // in that time the loop starts again, within the same five seconds overall.
    while (!deadline.hasExpired() && QTest::qWaitFor(shown, int(deadline.remainingTime()))) {
        // Only a check that the reading does not move it away again: a short
        // bound.
        if (!QTest::qWaitFor([&] { return !shown(); }, 200)) return true;
    }
    return false;
}

TEST_F(FolderChooser, OpensAtTheStoredStartFolderInView) {
    // The folder comes last among many in a folder whose name is not ASCII.
    const fs::path parent = tmp / "Datos A\xC3\xB1o";
    // The names a1000 to a1149 all sort before "contaplus", which puts it far below the first
    // screenful, so the tree has to scroll to reach it.
    for (int i = 0; i < 150; ++i) fs::create_directories(parent / ("a" + std::to_string(1000 + i)));
    fs::create_directory(parent / "contaplus");
    const std::string stored = vyr::platform::storedPath(parent);
    std::string backslashes = stored;
    std::replace(backslashes.begin(), backslashes.end(), '/', '\\');
    const std::string wanted = stored + "/contaplus";

    // Four spellings of one folder: closing backslash, no closing separator, backslashes
    // throughout, and capitals. Each must give the same answer, spelled as on disk and without a
    // closing separator.
    for (const std::string& start : {stored + "/contaplus\\", stored + "/contaplus",
                                     backslashes + "\\contaplus\\", stored + "/CONTAPLUS\\"}) {
        SCOPED_TRACE(start);
        bool inView = false;
        bool parentsOpen = true;
        QString tip;
        vyr::test::whenModalShows([&](QWidget* w) {
            auto* d = qobject_cast<ui::WIKFOLDERDIALOG*>(w);
            ASSERT_NE(d, nullptr);
            QTreeView* tree = d->tree();
            inView = selectionInView(tree);
            // Climbs from the selected folder to the top of the tree; one collapsed ancestor is
            // enough to turn the flag false.
            for (QModelIndex p = tree->currentIndex().parent(); p.isValid(); p = p.parent())
                parentsOpen = parentsOpen && tree->isExpanded(p);
            tip = tree->model()->data(tree->currentIndex(), Qt::ToolTipRole).toString();
            if (start.back() == '\\' && start.front() == '/') {
                EXPECT_TRUE(vyr::test::grabToArtifact(d, QStringLiteral("folder-chooser")));
            }
            vyr::test::clickButton(d, QStringLiteral("ok"));
        });
        EXPECT_EQ(ui::ELIGEDIRECTORIO(nullptr, "Directorio de exportaci\xF3n", start), wanted);
        EXPECT_TRUE(inView);
        EXPECT_TRUE(parentsOpen);
        EXPECT_EQ(tip, QString::fromStdString(parent.string() + "/contaplus"))
            << "the full path shows where the name is cut";
    }
}

TEST_F(FolderChooser, TheBrowserHoldsTheTitleTheTreeAndItsButtonsOnly) {
    ui::WIKFOLDERDIALOG d(nullptr, "Directorio de exportaci\xF3n", folder());
    EXPECT_TRUE(d.findChildren<QLineEdit*>().empty());
    QStringList buttons;
    for (const QPushButton* b : d.findChildren<QPushButton*>()) buttons << b->objectName();
    // Sorted so that the order in which the buttons were created does not matter. Capitals sort
    // before small letters, which puts HPBNEWFOLDER first.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"HPBNEWFOLDER", "cancel", "ok"}));
}

}  // namespace
