#include "settings/windows/vpargenotras.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTreeWidget>

#include "common/windows/bitmap_resources.h"
#include "program_settings_fixture.h"
#include "runtime/codepage.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "settings/windows/vpargen.h"
#include "support/windows/artifacts.h"

namespace vyr::settings {
namespace {

class OtherApplicationsPageTest : public ProgramSettingsFixture {
protected:
    void SetUp() override {
        ProgramSettingsFixture::SetUp();
        stored({{"OTRAS_1", "Hoja\xB7/usr/bin/hoja"},
                {"OTRAS_2", "Texto\xB7/usr/bin/texto -n"},
                {"OTRAS_3", "Tercera\xB7/opt/tres"},
                {"OTRAS_4", "Cuarta\xB7/opt/cuatro"}});
    }
    std::string value(const std::string& key) const { return row(key).value_or(""); }
    static VPARGENOTRAS& page(VPARGEN& dialog) {
        return *static_cast<VPARGENOTRAS*>(dialog.page("VPARGENOTRAS"));
    }
    static void edit(VPARGENOTRAS& page, int row, const char* name) {
        page.grid()->topLevelItem(row)->setText(0, QString::fromUtf8(name));
    }
};

TEST_F(OtherApplicationsPageTest, RowsAreLoadedEditedAndStoredInPlace) {
    {
        VPARGEN dialog(nullptr);
        dialog.SETUP(104);
        VPARGENOTRAS& otras = page(dialog);
        QTreeWidget* grid = otras.grid();
        ASSERT_EQ(grid->topLevelItemCount(), 50);
        EXPECT_EQ(grid->topLevelItem(1)->text(1), QStringLiteral("/usr/bin/texto -n"));

        edit(otras, 0, "Hoja·de cálculo");
        grid->setCurrentItem(grid->topLevelItem(2));
        otras.MENOS();
        edit(otras, 5, "Sin comando");
        // The command is what the chooser gave, blanks and all.
        edit(otras, 6, "Nueva");
        grid->setCurrentItem(grid->topLevelItem(6));
        otras.setChooser([] { return std::string("/opt/mi programa/run"); });
        otras.GRIDCOMANDO();
        // A cancelled chooser keeps the command.
        grid->setCurrentItem(grid->topLevelItem(3));
        otras.setChooser([] { return std::string(); });
        otras.GRIDCOMANDO();
        dialog.COMANDO(ui::Cmd::Accept);
    }
    EXPECT_EQ(value("OTRAS_1"), runtime::w1252("Hoja.de cálculo·/usr/bin/hoja"));
    EXPECT_EQ(value("OTRAS_2"), runtime::w1252("Texto·/usr/bin/texto -n"));
    EXPECT_EQ(value("OTRAS_3"), "");
    EXPECT_EQ(value("OTRAS_4"), runtime::w1252("Cuarta·/opt/cuatro"));
    EXPECT_EQ(value("OTRAS_6"), "");
    EXPECT_EQ(value("OTRAS_7"), runtime::w1252("Nueva·/opt/mi programa/run"));
}

// A name still being typed in its cell when the dialog is accepted is saved.
TEST_F(OtherApplicationsPageTest, TheSaveEndsANameBeingTyped) {
    {
        VPARGEN dialog(nullptr);
        dialog.SETUP(104);
        dialog.show();
        QTreeWidget* grid = page(dialog).grid();
        grid->setCurrentItem(grid->topLevelItem(1), 0);
        grid->editItem(grid->topLevelItem(1), 0);
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("Editor"));
        dialog.COMANDO(ui::Cmd::Accept);
    }
    EXPECT_EQ(value("OTRAS_2"), runtime::w1252("Editor·/usr/bin/texto -n"));
}

TEST_F(OtherApplicationsPageTest, CancelKeepsTheList) {
    const auto before = programSettings().OTRASAPLICACIONES;
    {
        VPARGEN dialog(nullptr);
        dialog.SETUP(104);
        VPARGENOTRAS& otras = page(dialog);
        otras.grid()->setCurrentItem(otras.grid()->topLevelItem(0));
        otras.MENOS();
        dialog.COMANDO(ui::Cmd::Cancel);
    }
    EXPECT_EQ(programSettings().OTRASAPLICACIONES, before);
    EXPECT_EQ(value("OTRAS_1"), "Hoja\xB7/usr/bin/hoja");
}

TEST(OtherApplicationRows, IncompleteRowsAreEmptyAndNamesNeverSplitThePair) {
    const auto entries = otherApplicationsOfRows({
        {"Nombre   ", "/bin/x  "},
        {"Solo nombre", ""},
        {"", "/bin/solo"},
        {"Uno\xB7"
         "dos",
         "/bin/y"},
        {std::string(40, 'N'), "/bin/z"},
    });
    ASSERT_EQ(entries.size(), 50u);
    EXPECT_EQ(entries[0], (OtherApplication{"Nombre", "/bin/x"}));
    EXPECT_EQ(entries[1], OtherApplication{});
    EXPECT_EQ(entries[2], OtherApplication{});
    EXPECT_EQ(entries[3], (OtherApplication{"Uno.dos", "/bin/y"}));
    EXPECT_EQ(entries[4].nombre, std::string(30, 'N'));
}

TEST_F(OtherApplicationsPageTest, TheEmptyingButtonShowsTheMinusPicture) {
    VPARGEN dialog(nullptr);
    dialog.SETUP(104);
    VPARGENOTRAS& otras = page(dialog);
    expectPicture(otras, "OCCMENOS", common::BMPMENOS{});
    EXPECT_EQ(otras.control("OCCMENOS")->toolTip(), QStringLiteral("Elimina el seleccionado"));
    EXPECT_TRUE(test::grabToArtifact(&otras, "settings-other-applications-page"));
}

}  // namespace
}  // namespace vyr::settings
