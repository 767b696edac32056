/*
 * Checks how the language page turns .po sources in bin/traduccion into .vyro catalogues in its
 * activos folder. A language counts as active when its catalogue is there; ticking changes only
 * the page's rows, and Accept builds or removes the files and changes what TRADUCE_ returns. Most
 * tests go through the dialog, while the last ones call languages and applyLanguages directly. The
 * root folder and the loaded translations are global, so the fixture sets them up and clears them
 * around each test.
 */
#include "settings/windows/vpargenidioma.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/globals.h"
#include "core/traduce.h"
#include "program_settings_fixture.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "settings/windows/vpargen.h"
#include "support/scripted_user_interface.h"

namespace vyr::settings {
namespace {

namespace fs = std::filesystem;

class LanguagePageTest : public ProgramSettingsFixture {
protected:
    void SetUp() override {
        ProgramSettingsFixture::SetUp();
        fs::create_directories(bin() / "traduccion" / "activos");
        // The root is a plain string and carries its closing slash itself.
        core::CARPETARAIZ = dir_.path().string() + "/";
        source("Catala", "Moneda", "Moneda catalana");
        source("English", "Moneda", "Currency");
        // A ready catalogue makes English the active language at the start. Binary mode keeps the
        // bytes as written, and the literal is split after \xB7 because the C of "Currency" is a
        // hex digit and would be read as part of the escape.
        std::ofstream(bin() / "traduccion" / "activos" / "English.vyro", std::ios::binary)
            << "Moneda\xB7"
               "Currency\r\n";
        // Settings are read afresh only now, with the folder, the sources and the root in place.
        programSettings() = RPARGEN();
        programSettings().LEER();
    }
    void TearDown() override {
        ProgramSettingsFixture::TearDown();
        // Translations left loaded would change the texts seen by later tests in the same process.
        core::setTranslations({});
        core::CARPETARAIZ.clear();
    }
    fs::path bin() const { return dir_.path() / "bin"; }
    void source(const std::string& name, const std::string& id, const std::string& text) {
        std::ofstream(bin() / "traduccion" / (name + ".po"), std::ios::binary)
            << "msgid \"" << id << "\"\nmsgstr \"" << text << "\"\n";
    }
    bool compiled(const std::string& name) const {
        return fs::exists(bin() / "traduccion" / "activos" / (name + ".vyro"));
    }
    // ASSERT macros need a void function, so an unknown name records a failure and an empty
    // Language is returned to let the test go on.
    static Language row(const VPARGENIDIOMA& page, const std::string& name) {
        for (const Language& l : page.rows())
            if (l.name == name) return l;
        ADD_FAILURE() << name;
        return {};
    }
};

TEST_F(LanguagePageTest, TickingALanguageMakesItTheOnlyCatalogueOnSave) {
    test::ScriptedUserInterface ui;
    {
        VPARGEN dialog(nullptr);
        dialog.SETUP(104);
        auto& page = *static_cast<VPARGENIDIOMA*>(dialog.page("VPARGENIDIOMA"));
        ASSERT_EQ(page.rows().size(), 2u);
        EXPECT_TRUE(row(page, "English").active);
        EXPECT_FALSE(row(page, "Catala").active);
        const auto rows = page.rows();
        // The order of the rows is not assumed; with two rows, Catala is at 1 if it is not at 0.
        const int catala = rows[0].name == "Catala" ? 0 : 1;
        page.setActive(catala, true);
        // Ticking one row unticks the other at once in the page, before anything is saved.
        EXPECT_FALSE(row(page, "English").active);
        // Nothing on disk before the save.
        EXPECT_TRUE(compiled("English"));
        EXPECT_FALSE(compiled("Catala"));
        dialog.COMANDO(ui::Cmd::Accept);
    }
    EXPECT_TRUE(compiled("Catala"));
    EXPECT_FALSE(compiled("English"));
    // The new catalogue is in use right after the save, without a restart.
    EXPECT_EQ(core::TRADUCE_("Moneda"), "Moneda catalana");
}

TEST_F(LanguagePageTest, UntickingTheOnlyLanguageLeavesNoneAndCancelTouchesNothing) {
    test::ScriptedUserInterface ui;
    {
        VPARGEN dialog(nullptr);
        dialog.SETUP(104);
        auto& page = *static_cast<VPARGENIDIOMA*>(dialog.page("VPARGENIDIOMA"));
        // Unticking both rows avoids looking up which one is English; for the inactive one it
        // changes nothing.
        for (int i = 0; i < 2; ++i) page.setActive(i, false);
        dialog.COMANDO(ui::Cmd::Cancel);
    }
    EXPECT_TRUE(compiled("English"));
    {
        VPARGEN dialog(nullptr);
        dialog.SETUP(104);
        auto& page = *static_cast<VPARGENIDIOMA*>(dialog.page("VPARGENIDIOMA"));
        for (int i = 0; i < 2; ++i) page.setActive(i, false);
        dialog.COMANDO(ui::Cmd::Accept);
    }
    EXPECT_FALSE(compiled("English"));
    EXPECT_FALSE(compiled("Catala"));
    // With no catalogue active, a text comes back as its own id.
    EXPECT_EQ(core::TRADUCE_("Moneda"), "Moneda");
}

// A source whose file name has letters outside ASCII is switched on and off
// by its own file.
TEST_F(LanguagePageTest, ASourceNamedWithAccentsIsSwitchedOnAndOff) {
    // The two bytes are the UTF-8 form of "à". The id and its text are equal, as only the
    // catalogue file matters here.
    const std::string name = "Catal\xC3\xA0";
    source(name, "Moneda", "Moneda");
    test::ScriptedUserInterface ui;
    // The second round opens a new dialog on what the first one saved, so the catalogue built
    // there is the one removed.
    for (const bool on : {true, false}) {
        VPARGEN dialog(nullptr);
        dialog.SETUP(104);
        auto& page = *static_cast<VPARGENIDIOMA*>(dialog.page("VPARGENIDIOMA"));
        const auto rows = page.rows();
        const auto at = std::find_if(rows.begin(), rows.end(),
                                     [&](const Language& l) { return l.name == name; });
        ASSERT_NE(at, rows.end());
        // The distance from the start is the row number setActive expects; the assertion above
        // rules out the end position.
        page.setActive(int(at - rows.begin()), on);
        dialog.COMANDO(ui::Cmd::Accept);
        EXPECT_EQ(compiled(name), on);
    }
}

// A source whose extension is spelt in capitals is a source too, and its
// catalogue is built from that very file.
TEST_F(LanguagePageTest, ASourceSpeltInCapitalsIsListedAndBuilt) {
    // Written by hand because source() adds ".po" in small letters.
    std::ofstream(bin() / "traduccion" / "Galego.PO", std::ios::binary)
        << "msgid \"Moneda\"\nmsgstr \"Moeda\"\n";
    std::vector<Language> rows = languages(bin());
    // Sorted by name so that the comparison and the indexes 1 and 2 below do not depend on the
    // folder's listing order.
    std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.name < b.name; });
    ASSERT_EQ(rows,
              (std::vector<Language>{{"Catala", false}, {"English", true}, {"Galego", false}}));
    // No page is involved here to untick the other language, so the list is made to hold a single
    // active one by hand.
    rows[1].active = false;
    rows[2].active = true;
    applyLanguages(bin(), rows);
    EXPECT_TRUE(compiled("Galego"));
    EXPECT_EQ(core::TRADUCE_("Moneda"), "Moeda");
}

// Needs no fixture: a folder that does not exist must give an empty list, not an exception.
TEST(LanguageRules, AMissingFolderListsNothing) {
    EXPECT_TRUE(languages("/nonexistent/bin").empty());
}

}  // namespace
}  // namespace vyr::settings
