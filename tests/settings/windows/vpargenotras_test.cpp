/*
 * Exercises the page that edits a fixed table of 50 applications, each a name and a command,
 * loaded from the OTRAS_n rows. Shown opens the dialog on that page and works the grid with
 * simulated keys, with a scripted file chooser in place of the real one. Edits stay in the page's
 * table until Accept, which writes each row back under its own number; Cancel drops them.
 * Incomplete rows are stored empty, and a separator typed in a name is replaced so that the stored
 * pair can still be split.
 */
#include "settings/windows/vpargenotras.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "common/windows/bitmap_resources.h"
#include "program_settings_fixture.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "settings/windows/vpargen.h"
#include "support/windows/artifacts.h"
#include "ui/grid_core.h"
#include "ui/windows/jgride.h"

namespace vyr::settings {
namespace {

class OtherApplicationsPageTest : public ProgramSettingsFixture {
protected:
    void SetUp() override {
        ProgramSettingsFixture::SetUp();
        // Name and command share one value, parted by the byte B7, the "·" of Windows-1252. The
        // command may hold arguments, as in the second row.
        stored({{"OTRAS_1", "Hoja\xB7/usr/bin/hoja"},
                {"OTRAS_2", "Texto\xB7/usr/bin/texto -n"},
                {"OTRAS_3", "Tercera\xB7/opt/tres"},
                {"OTRAS_4", "Cuarta\xB7/opt/cuatro"}});
    }
    // A missing row and an empty one read the same here.
    std::string value(const std::string& key) const { return row(key).value_or(""); }

    // The dialog shown on this page, the grid holding the focus.
    struct Shown {
        // Members are built in the order declared, so the dialog has to come first: the page and
        // grid references are taken from it.
        VPARGEN dialog{nullptr};
        VPARGENOTRAS& page;
        ui::JGRIDE& grid;
        int chooserCalls = 0;
        // Left empty, it makes the chooser act as if cancelled.
        std::string chosen;
        Shown()
            : page(*static_cast<VPARGENOTRAS*>(dialog.page("VPARGENOTRAS"))), grid(*page.grid()) {
            dialog.SETUP(104);
            dialog.selectPage("VPARGENOTRAS");
            dialog.show();
            // The chooser keeps a pointer to this object, so a Shown has to stay where it was
            // built while its page is in use.
            page.setChooser([this] {
                ++chooserCalls;
                return chosen;
            });
            grid.setFocus();
            settle();
        }
        static void settle() {
            // Handling one event can queue others, hence several passes.
            for (int i = 0; i < 5; ++i) QApplication::processEvents();
        }
        // Makes the cell (1-based row and column) current with the keys.
        void goTo(int row, int column) {
            // Starts from the first row wherever the cell was. Two Left keys reach column 1 from
            // either column, and one Right then gives column 2: goTo(7, 2) is six Down, two Left
            // and one Right.
            QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
            for (int i = 1; i < row; ++i) QTest::keyClick(&grid, Qt::Key_Down);
            for (int i = 0; i < 2; ++i) QTest::keyClick(&grid, Qt::Key_Left);
            if (column == 2) QTest::keyClick(&grid, Qt::Key_Right);
            settle();
        }
        // Null when no editor is open, which the tests use to tell that a key opened none.
        QLineEdit* editor() const { return qobject_cast<QLineEdit*>(grid.editorWidget()); }
        // Types a name into the row's name cell as a person does.
        void typeName(int row, const QString& text, bool enter = true) {
            // The first character goes to the grid, which opens the editor with it in place of the
            // old name; the rest goes to the editor. The text must not be empty and must begin
            // with a Latin-1 character. With enter false the editor stays open.
            goTo(row, 1);
            QTest::keyClick(&grid, text.at(0).toLatin1());
            ASSERT_NE(editor(), nullptr);
            QTest::keyClicks(editor(), text.mid(1));
            if (enter) QTest::keyClick(editor(), Qt::Key_Return);
            settle();
        }
        // Moves the table to the row, which is why the const has to be cast away; trailing blanks
        // are dropped before comparing.
        std::string cell(int row, const char* field) {
            ui::JTABLA& table = const_cast<ui::JTABLA&>(page.table());
            table.GOTO(row);
            return std::string(runtime::rtrim(table.FIELDGET(runtime::Value(field)).asString()));
        }
    };
};

TEST_F(OtherApplicationsPageTest, RowsAreLoadedEditedAndStoredInPlace) {
    {
        Shown s;
        // The table has 50 rows even though only four are stored.
        ASSERT_EQ(s.page.table().RECCOUNT(), 50);
        EXPECT_EQ(s.cell(2, "COMANDO"), "/usr/bin/texto -n");

        // The typed name replaces the old one; "·" never splits the pair.
        s.typeName(1, QString::fromUtf8("Nueva·hoja"));
        // MENOS empties row 3 without closing the gap, so "Cuarta" must still be under OTRAS_4
        // after the save.
        s.goTo(3, 1);
        s.page.MENOS();
        // A name without a command is not kept: OTRAS_6 is expected empty.
        s.typeName(6, QStringLiteral("Sin comando"));
        // The command is what the chooser gave, blanks and all.
        s.typeName(7, QStringLiteral("Nueva"));
        s.chosen = "/opt/mi programa/run";
        s.goTo(7, 2);
        QTest::keyClick(&s.grid, Qt::Key_Return);
        s.settle();
        s.dialog.COMANDO(ui::Cmd::Accept);
    }
    // The typed "·" was turned into ".", so the only separator left is the one before the command.
    // w1252 converts the expected text to the one-byte form of the stored rows.
    EXPECT_EQ(value("OTRAS_1"), runtime::w1252("Nueva.hoja·/usr/bin/hoja"));
    EXPECT_EQ(value("OTRAS_2"), runtime::w1252("Texto·/usr/bin/texto -n"));
    EXPECT_EQ(value("OTRAS_3"), "");
    EXPECT_EQ(value("OTRAS_4"), runtime::w1252("Cuarta·/opt/cuatro"));
    EXPECT_EQ(value("OTRAS_6"), "");
    EXPECT_EQ(value("OTRAS_7"), runtime::w1252("Nueva·/opt/mi programa/run"));
}

// What each key does on each cell: the command changes only through the file
// chooser, which Enter, a typed character or a double click opens; the name
// is typed, Enter opening its editor on the name as it stands.
TEST_F(OtherApplicationsPageTest, KeysOpenTheChooserOnCommandsAndTheEditorOnNames) {
    struct Case {
        const char* what;
        int column;
        int key;  // 0: a double click on the cell
        const char* chosen;
        int chooserCalls;
        const char* editorText;  // nullptr: no editor opens
        const char* command;     // the row's command afterwards
    };
    // The name cases also have a command ready in the chooser, so an unwanted call would show in
    // the row. Enter keeps "Texto" in the editor, while a letter replaces it; Key_Z without Shift
    // types a small "z".
    const Case cases[] = {
        {"Enter on the command", 2, Qt::Key_Return, "/bin/nuevo", 1, nullptr, "/bin/nuevo"},
        {"a letter on the command", 2, Qt::Key_X, "/bin/nuevo", 1, nullptr, "/bin/nuevo"},
        {"a digit on the command", 2, Qt::Key_5, "/bin/nuevo", 1, nullptr, "/bin/nuevo"},
        {"a double click on the command", 2, 0, "/bin/nuevo", 1, nullptr, "/bin/nuevo"},
        {"a cancelled chooser", 2, Qt::Key_Return, "", 1, nullptr, "/usr/bin/texto -n"},
        {"Enter on the name", 1, Qt::Key_Return, "/bin/nuevo", 0, "Texto", "/usr/bin/texto -n"},
        {"a letter on the name", 1, Qt::Key_Z, "/bin/nuevo", 0, "z", "/usr/bin/texto -n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own dialog and ends with Cancel, so a command chosen in one is not
        // seen by the next.
        Shown s;
        s.chosen = c.chosen;
        s.goTo(2, c.column);
        if (c.key != 0) {
            QTest::keyClick(&s.grid, Qt::Key(c.key));
        } else {
            ui::GridRect r;
            // Fills r with the cell's rectangle; the double click lands on its centre.
            s.grid.core().GETCELLRECT(2, c.column, r);
            QTest::mouseDClick(&s.grid, Qt::LeftButton, {},
                               QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        }
        s.settle();
        EXPECT_EQ(s.chooserCalls, c.chooserCalls);
        if (c.editorText) {
            ASSERT_NE(s.editor(), nullptr);
            EXPECT_EQ(runtime::rtrim(platform::fromQString(s.editor()->text())), c.editorText);
            // Escape discards what the editor holds, so the name must still be "Texto" below, even
            // after the "z".
            QTest::keyClick(s.editor(), Qt::Key_Escape);
            s.settle();
        } else {
            EXPECT_EQ(s.editor(), nullptr);
        }
        EXPECT_EQ(s.cell(2, "COMANDO"), c.command);
        EXPECT_EQ(s.cell(2, "APLICACION"), "Texto");
        s.dialog.COMANDO(ui::Cmd::Cancel);
    }
}

// A name still being typed in its cell when the dialog is accepted is saved.
TEST_F(OtherApplicationsPageTest, TheSaveEndsANameBeingTyped) {
    {
        Shown s;
        // No Return is sent, so the name exists only in the open editor when Accept arrives.
        s.typeName(2, QStringLiteral("Editor"), false);
        ASSERT_NE(s.editor(), nullptr);
        s.dialog.COMANDO(ui::Cmd::Accept);
    }
    EXPECT_EQ(value("OTRAS_2"), runtime::w1252("Editor·/usr/bin/texto -n"));
}

// A name longer than its cell, as the settings hold it, is written back whole.
TEST_F(OtherApplicationsPageTest, ALongNameReadFromTheSettingsIsSavedWhole) {
    // 43 characters, against a name column 30 wide; \xF3 is "ó" in Windows-1252.
    const std::string name = "Aplicaci\xF3n de nombre muy largo, de cuarenta";
    stored({{"OTRAS_5", name + "\xB7/opt/larga"}});
    {
        Shown s;
        EXPECT_EQ(s.cell(5, "APLICACION"), name);
        s.dialog.COMANDO(ui::Cmd::Accept);
    }
    EXPECT_EQ(value("OTRAS_5"), name + "\xB7/opt/larga");
}

TEST_F(OtherApplicationsPageTest, CancelKeepsTheList) {
    // A copy, so it can be compared with the settings after the dialog has closed.
    const auto before = programSettings().OTRASAPLICACIONES;
    {
        Shown s;
        s.goTo(1, 1);
        s.page.MENOS();
        EXPECT_EQ(s.cell(1, "APLICACION"), "");
        s.dialog.COMANDO(ui::Cmd::Cancel);
    }
    EXPECT_EQ(programSettings().OTRASAPLICACIONES, before);
    EXPECT_EQ(value("OTRAS_1"), "Hoja\xB7/usr/bin/hoja");
}

TEST(OtherApplicationRows, IncompleteRowsAreEmptyAndNamesNeverSplitThePair) {
    // One row for each rule: trailing blanks are trimmed, a missing name or command empties the
    // entry, the separator becomes "." and 40 characters are kept whole. The literal is split
    // after \xB7 because the "d" of "dos" is a hex digit.
    const auto entries = otherApplicationsOfRows({
        {"Nombre   ", "/bin/x  "},
        {"Solo nombre", ""},
        {"", "/bin/solo"},
        {"Uno\xB7"
         "dos",
         "/bin/y"},
        {std::string(40, 'N'), "/bin/z"},
    });
    // Five rows go in and 50 entries come out, the full size of the list.
    ASSERT_EQ(entries.size(), 50u);
    EXPECT_EQ(entries[0], (OtherApplication{"Nombre", "/bin/x"}));
    EXPECT_EQ(entries[1], OtherApplication{});
    EXPECT_EQ(entries[2], OtherApplication{});
    EXPECT_EQ(entries[3], (OtherApplication{"Uno.dos", "/bin/y"}));
    EXPECT_EQ(entries[4].nombre, std::string(40, 'N'));
}

// The grid's look: header and rows 18 pixels, columns 30 and 64 characters
// wide, neither resized nor moved, the current cell marked, not its row.
TEST_F(OtherApplicationsPageTest, TheGridHasItsSettingsAndTheButtonItsPicture) {
    Shown s;
    const ui::GridState& state = s.grid.core().state();
    EXPECT_EQ(state.TAMCABECERA, 18);
    EXPECT_EQ(state.TAMFILA, 18);
    EXPECT_TRUE(state.SIEDITABLE);
    EXPECT_FALSE(state.SITAMCOLUMNAS);
    EXPECT_FALSE(state.SIMOVCOLUMNAS);
    EXPECT_FALSE(state.SILINEACOMPLETA);
    const auto columns = s.grid.core().ACOLUMNAS();
    ASSERT_EQ(columns.size(), 2u);
    // Widths are compared through the grid's own conversion, so the test does not depend on the
    // font's pixel size.
    EXPECT_EQ(columns[0].second, s.grid.core().charactersToPixels(30));
    EXPECT_EQ(columns[1].second, s.grid.core().charactersToPixels(64));
    EXPECT_EQ(s.grid.geometry(), s.page.units().toPixels(0, 16, 405, 182));
    expectPicture(s.page, "OCCMENOS", common::BMPMENOS{});
    EXPECT_EQ(s.page.control("OCCMENOS")->toolTip(), QStringLiteral("Elimina el seleccionado"));
    EXPECT_TRUE(test::grabToArtifact(&s.page, "settings-other-applications-page"));
    s.dialog.COMANDO(ui::Cmd::Cancel);
}

}  // namespace
}  // namespace vyr::settings
