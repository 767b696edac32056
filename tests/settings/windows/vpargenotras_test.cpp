#include "settings/windows/vpargenotras.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

#include "core/globals.h"
#include "runtime/codepage.h"
#include "settings/settings_globals.h"
#include "settings/windows/vpargen.h"
#include "settings_fixture.h"
#include "support/qt_application.h"
#include "support/temp_dir.h"

namespace vyr::settings {
namespace {

namespace fs = std::filesystem;

class OtherApplicationsPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        fs::create_directories(dir_.path() / "Comun");
        core::CARPETACOMUN = (dir_.path() / "Comun").string() + "/";
        BASEPARAMETROS s(0, "_G");
        s.setTableFile(table());
        s.LEERCOMANDOS();
        s.ESCRIBIRCOMANDO("OTRAS_1", "Hoja\xB7/usr/bin/hoja");
        s.ESCRIBIRCOMANDO("OTRAS_2", "Texto\xB7/usr/bin/texto -n");
        s.ESCRIBIRCOMANDO("OTRAS_3", "Tercera\xB7/opt/tres");
        s.ESCRIBIRCOMANDO("OTRAS_4", "Cuarta\xB7/opt/cuatro");
        ASSERT_TRUE(s.GRABARCOMANDOS()) << s.errorText();
        programSettings() = RPARGEN();
        programSettings().LEER();
    }
    void TearDown() override { programSettings() = RPARGEN(); }
    fs::path table() const { return dir_.path() / "Comun" / "Pargen.dbf"; }
    std::string stored(const std::string& key) const {
        std::string value;
        for (const test::SettingsRow& r : test::dbfreadRows(table())) {
            if (r.key != key) continue;
            std::string text = r.text;
            while (!text.empty() && text.back() == ' ') text.pop_back();
            value += text;
        }
        return value;
    }
    static VPARGENOTRAS& page(VPARGEN& dialog) {
        return *static_cast<VPARGENOTRAS*>(dialog.page("VPARGENOTRAS"));
    }
    static void edit(VPARGENOTRAS& page, int row, const char* name) {
        page.grid()->topLevelItem(row)->setText(0, QString::fromUtf8(name));
    }

    test::TempDir dir_;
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
    EXPECT_EQ(stored("OTRAS_1"), runtime::w1252("Hoja.de cálculo·/usr/bin/hoja"));
    EXPECT_EQ(stored("OTRAS_2"), runtime::w1252("Texto·/usr/bin/texto -n"));
    EXPECT_EQ(stored("OTRAS_3"), "");
    EXPECT_EQ(stored("OTRAS_4"), runtime::w1252("Cuarta·/opt/cuatro"));
    EXPECT_EQ(stored("OTRAS_6"), "");
    EXPECT_EQ(stored("OTRAS_7"), runtime::w1252("Nueva·/opt/mi programa/run"));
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
    EXPECT_EQ(stored("OTRAS_1"), "Hoja\xB7/usr/bin/hoja");
}

TEST(OtherApplicationRows, IncompleteRowsAreEmptyAndNamesNeverSplitThePair) {
    const auto entries = otherApplicationsOfRows({
        {"Nombre   ", "/bin/x  "},
        {"Solo nombre", ""},
        {"", "/bin/solo"},
        {"Uno\xB7" "dos", "/bin/y"},
        {std::string(40, 'N'), "/bin/z"},
    });
    ASSERT_EQ(entries.size(), 50u);
    EXPECT_EQ(entries[0], (OtraAplicacion{"Nombre", "/bin/x"}));
    EXPECT_EQ(entries[1], OtraAplicacion{});
    EXPECT_EQ(entries[2], OtraAplicacion{});
    EXPECT_EQ(entries[3], (OtraAplicacion{"Uno.dos", "/bin/y"}));
    EXPECT_EQ(entries[4].nombre, std::string(30, 'N'));
}

}  // namespace
}  // namespace vyr::settings
