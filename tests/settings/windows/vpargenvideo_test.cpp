/*
 * Checks the path from what is typed, ticked or chosen on the screen page of the settings dialog
 * to the rows and files it leaves, and back from stored rows to what the page shows. Most tests
 * seed the settings with stored(), build a VPARGEN, act on the page it hands out and finish with
 * COMANDO, because edits reach storage through the dialog's Accept and not through the page
 * itself. The root folder and the list options are process-wide, so the fixture sets or clears
 * them around every test.
 */
#include "settings/windows/vpargenvideo.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <fstream>

#include "common/windows/bitmap_resources.h"
#include "core/globals.h"
#include "program_settings_fixture.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "settings/windows/vpargen.h"
#include "support/scripted_user_interface.h"
#include "support/windows/artifacts.h"

namespace vyr::settings {
namespace {

namespace fs = std::filesystem;

class ScreenPageTest : public ProgramSettingsFixture {
protected:
    void SetUp() override {
        ProgramSettingsFixture::SetUp();
        // The folder has to exist before the stream below opens, as an ofstream creates a file but
        // not its parent folder.
        fs::create_directories(bin());
        // The slash is added by hand because a path's string ends without one here.
        core::CARPETARAIZ = dir_.path().string() + "/";
        std::ofstream(bin() / "manifest") << "<assembly/>";
    }
    void TearDown() override {
        ProgramSettingsFixture::TearDown();
        // defaultListOptions() hands out a reference to shared state, so values loaded by one test
        // would still be there for the next if they were not overwritten with a fresh object.
        defaultListOptions() = DLVCONFIGURACION();
        core::CARPETARAIZ.clear();
    }
    fs::path bin() const { return dir_.path() / "bin"; }
    // The cast is unchecked: the name asked for must be that of a VPARGENVIDEO page. The reference
    // is used only while the dialog it came from is alive.
    static VPARGENVIDEO& page(VPARGEN& dialog) {
        return *static_cast<VPARGENVIDEO*>(dialog.page("VPARGENVIDEO"));
    }
};

TEST_F(ScreenPageTest, LineHeightOutsideItsRangeIsStoredAs18) {
    // 30 and 10 fall outside the accepted range and an empty box counts as outside too, so all
    // three end as 18, while 16 and 24 are kept as typed.
    const std::pair<const char*, const char*> cases[] = {
        {"30", "18"}, {"10", "18"}, {"", "18"}, {"16", "16"}, {"24", "24"}};
    for (const auto& [typed, saved] : cases) {
        SCOPED_TRACE(typed);
        stored({});
        VPARGEN dialog(nullptr);
        dialog.SETUP(104);
        page(dialog).setText("ODCALTURA", typed);
        dialog.COMANDO(ui::Cmd::Accept);
        // 18 is the default, which no save writes: it reads back the same.
        EXPECT_EQ(row("DLVALTURALINEA").value_or("18"), saved);
    }
}

TEST_F(ScreenPageTest, AButtonHeaderIsStoredAsBothColoursZeroAndReopensAsAButton) {
    stored({});
    {
        VPARGEN dialog(nullptr);
        dialog.SETUP(104);
        VPARGENVIDEO& video = page(dialog);
        // The chooser stands in for the colour dialog and ignores the current colour it is given,
        // so pulsado() gets its answer without waiting for a user.
        video.setColourChooser([](std::uint32_t) { return 0x112233u; });
        video.pulsado("CFONDOGENERAL");
        video.setTick("ODCCABECERABOTON", true);
        dialog.COMANDO(ui::Cmd::Accept);
    }
    // Both are 0 by default, which no save writes.
    EXPECT_EQ(row("DLVCOLORTEXTOH").value_or("0"), "0");
    EXPECT_EQ(row("DLVCOLORFONDOH").value_or("0"), "0");
    // The chosen colour keeps red in its low byte: 0x112233 splits into red 0x33 = 51, green 0x22
    // = 34 and blue 0x11 = 17.
    EXPECT_EQ(row("FONDO_RED"), "51");
    EXPECT_EQ(row("FONDO_GREEN"), "34");
    EXPECT_EQ(row("FONDO_BLUE"), "17");
    // Built after the first dialog is gone, so the tick can only come from what was saved. There
    // is no SETUP here: the box must already be right once the page exists.
    VPARGEN again(nullptr);
    EXPECT_TRUE(page(again).tick("ODCCABECERABOTON"));
}

// A header stored with equal text and background colours (a saved button
// header is both 0) opens as a button: the box on, black on grey in a white
// frame; other colours open as stored with the box off.
TEST_F(ScreenPageTest, EqualHeaderColoursOpenAsAButtonHeader) {
    struct Case {
        const char* text;
        const char* background;
        bool button;
        QColor shownText, shownBackground;
    };
    // The white pair shows that equality decides, not the value zero. In the last case 255 fills
    // only the low byte, which is red, and 16777215 is 0xFFFFFF, white.
    const Case cases[] = {
        {"0", "0", true, QColor(0, 0, 0), QColor(191, 191, 191)},
        {"16777215", "16777215", true, QColor(0, 0, 0), QColor(191, 191, 191)},
        {"255", "16777215", false, QColor(255, 0, 0), QColor(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + "/" + c.background);
        stored({{"DLVCOLORTEXTOH", c.text},
                {"DLVCOLORFONDOH", c.background},
                {"DLVCOLORRECUADROH", "65280"}});
        VPARGEN dialog(nullptr);
        VPARGENVIDEO& video = page(dialog);
        EXPECT_EQ(video.tick("ODCCABECERABOTON"), c.button);
        const QPalette header = video.control("ODCEJEMPLOCABECERA")->palette();
        EXPECT_EQ(header.color(QPalette::WindowText), c.shownText);
        EXPECT_EQ(header.color(QPalette::Window), c.shownBackground);
        // The stored frame colour 65280 is 0x00FF00, pure green, and shows only when the header is
        // not a button; a button header replaces it with white.
        EXPECT_EQ(video.control("ODCEJEMPLOCABECERARECUADRO")->palette().color(QPalette::Window),
                  c.button ? QColor(255, 255, 255) : QColor(0, 255, 0));
        // A colour chosen afterwards leaves the box as it is.
        video.setColourChooser([](std::uint32_t) { return 0x112233u; });
        video.pulsado("CTEXTO");
        EXPECT_EQ(video.tick("ODCCABECERABOTON"), c.button);
    }
}

TEST_F(ScreenPageTest, DefaultsAndChoicesThenCancelLeaveTheLookAlone) {
    stored({{"DLVTIPOLETRA", "Arial"}, {"DLVTAMLETRA", "10"}});
    // A copy, not a reference, so that changes to the shared options cannot also change the value
    // they are compared with.
    const DLVCONFIGURACION before = defaultListOptions();
    const std::string bytesBefore = bytes();
    {
        VPARGEN dialog(nullptr);
        dialog.SETUP(104);
        VPARGENVIDEO& video = page(dialog);
        // The style letters come last, so a plain font leaves the text ending in a comma and a
        // space; with both style flags set the ending is "nc".
        EXPECT_EQ(video.text("ODCTIPODELETRA"), "Arial, 10, ");
        video.setFontChooser([] { return common::FontChoice{"Tahoma", 9, true, true}; });
        video.pulsado("CTIPOLETRA");
        EXPECT_EQ(video.text("ODCTIPODELETRA"), "Tahoma, 9, nc");
        // Run after the font choice, so that Cancel has two kinds of change to drop: a chosen
        // value and a reset to defaults.
        video.PORDEFECTO();
        dialog.COMANDO(ui::Cmd::Cancel);
    }
    EXPECT_EQ(defaultListOptions().TIPOLETRA, before.TIPOLETRA);
    EXPECT_EQ(defaultListOptions().TAMLETRA, 10);
    EXPECT_EQ(bytes(), bytesBefore);
}

TEST_F(ScreenPageTest, ThemesFileFollowsTheBoxWithAMessageOnlyOnChange) {
    stored({});
    const fs::path themes = bin() / kThemesFile;
    // The file left by one pass is the start of the next, so the order matters: created, kept,
    // removed, left absent, which gives 1, 0, 1 and 0 messages.
    for (const bool on : {true, true, false, false}) {
        SCOPED_TRACE(on);
        const bool existed = fs::exists(themes);
        // A new interface for each pass starts its event list empty, so the count below belongs to
        // this pass alone.
        test::ScriptedUserInterface ui;
        VPARGEN dialog(nullptr);
        dialog.SETUP(104);
        page(dialog).setTick("ODCXPVISUALES", on);
        dialog.COMANDO(ui::Cmd::Accept);
        EXPECT_EQ(fs::exists(themes), on);
        EXPECT_EQ(ui.events().size(), existed == on ? 0u : 1u);
    }
}

// The header frame and the two backgrounds are colours in a frame; the line,
// header and negative-number samples are text on their colours, unframed.
TEST_F(ScreenPageTest, OnlyTheColourSamplesAreFramed) {
    stored({});
    VPARGEN dialog(nullptr);
    dialog.SETUP(104);
    VPARGENVIDEO& screen = page(dialog);
    const std::pair<const char*, bool> samples[] = {
        {"ODCEJEMPLOCABECERARECUADRO", true}, {"ODCCOLORFONDOGENERAL", true},
        {"ODCCOLORFONDOPUNTEADOS", true},     {"ODCEJEMPLOLINEANORMAL", false},
        {"ODCEJEMPLOLINEAELEGIDA", false},    {"ODCEJEMPLOCABECERA", false},
        {"ODCEJEMPLONUMEROSNEGATIVOS", false}};
    for (const auto& [name, framed] : samples) {
        const auto* label = screen.findChild<QLabel*>(name);
        // Stops the test on a missing label, since the next line dereferences it.
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->frameShape() != QFrame::NoFrame, framed) << name;
    }
}

TEST_F(ScreenPageTest, BackgroundButtonsShowTheSearchPicture) {
    stored({});
    VPARGEN dialog(nullptr);
    dialog.SETUP(104);
    VPARGENVIDEO& screen = page(dialog);
    for (const char* name : {"OCCCFONDOGENERAL", "OCCCFONDOPUNTEADOS"})
        expectPicture(screen, name, common::BMPBUSCAR{});
    EXPECT_TRUE(test::grabToArtifact(&screen, "settings-screen-page"));
}

}  // namespace
}  // namespace vyr::settings
