/*
 * Checks menus, the toolbars built from them or by hand, and the pictures their buttons use. Menu
 * and toolbar entries carry a command number, with 0 standing for separators and sub-menus, so
 * most tests compare a whole bar as one list of numbers. Menu numbering depends on a program-wide
 * setting that the fixture resets around each test. The image tests cut strips into 16 pixel
 * pictures and compare them by their pixels.
 */
#include "ui/windows/jmenu.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QtTest/QTest>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/icon_theme.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"
#include "support/windows/shown_tooltip.h"
#include "ui/windows/framework.h"
#include "ui/windows/jddw.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/toolbar_images.h"

namespace ui = vyr::ui;

namespace {

// The numbering setting outlives a test, so it is switched off before each one and again
// afterwards; the second reset also runs when an ASSERT ends the test early.
class Menus : public ::testing::Test {
protected:
    void SetUp() override {
        vyr::test::ensureQtApplication();
        vyr::settings::programSettings().SIMENUSNUMERADOS = false;
    }
    void TearDown() override { vyr::settings::programSettings().SIMENUSNUMERADOS = false; }
};

// The items of a menu: "-" for a separator, else the text.
std::vector<std::string> shape(const QList<QAction*>& actions) {
    std::vector<std::string> out;
    for (QAction* a : actions) out.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return out;
}

TEST_F(Menus, PopUpItemsAreSeparatedAndBarItemsAreNot) {
    ui::JMENU popup;
    popup.MASOPCION(1, "Uno");
    auto* sub = new ui::JMENU(false, &popup);
    sub->MASOPCION(3, "Tres");
    popup.MASMENU(sub, "Dos");
    popup.MASOPCION(4, "Cuatro");
    // Separators go between pop-up items, with none at either end. They take up positions in the
    // action list, which is why "Dos" is at index 2.
    EXPECT_EQ(shape(popup.actions()), (std::vector<std::string>{"Uno", "-", "Dos", "-", "Cuatro"}));
    EXPECT_EQ(ui::JMENU::commandOf(popup.actions()[0]), 1);
    EXPECT_EQ(ui::JMENU::commandOf(popup.actions()[2]), 0);  // the sub-menu

    ui::JMENU bar(true);
    for (int i = 1; i <= 3; ++i) bar.MASOPCION(i, "Item" + std::to_string(i));
    EXPECT_EQ(shape(bar.actions()), (std::vector<std::string>{"Item1", "Item2", "Item3"}));
    // Built without a parent, so the test owns the menu bar. Being declared after bar, it is
    // destroyed first.
    std::unique_ptr<QMenuBar> menuBar(bar.menuBar(nullptr));
    EXPECT_EQ(menuBar->actions().size(), 3);
}

TEST_F(Menus, NumberedMnemonicsSkipTextsWithTheirOwn) {
    vyr::settings::programSettings().SIMENUSNUMERADOS = true;
    ui::JMENU m(true);
    m.MASOPCION(1, "Copia");
    m.MASOPCION(2, "&Salir");
    m.MASOPCION(3, "Ver");
    // "&Salir" brings its own mnemonic, so it is left alone and uses up no number: "Ver" gets 2,
    // not 3.
    EXPECT_EQ(shape(m.actions()), (std::vector<std::string>{"&1. Copia", "&Salir", "&2. Ver"}));
    // Seven calls use up the numbers 3 to 9, so the next text goes on with letters.
    for (int i = 3; i <= 9; ++i) m.OPCION("x");
    EXPECT_EQ(m.OPCION("Diez"), "&a. Diez");
    EXPECT_EQ(m.OPCION("Once"), "&b. Once");
    // Counts the numbered texts: Copia and Ver, the seven "x", Diez and Once make 11. "&Salir" is
    // not among them.
    EXPECT_EQ(m.NOPCIONES(), 11);

    vyr::settings::programSettings().SIMENUSNUMERADOS = false;
    // The setting is read at each call, so the same menu stops numbering at once.
    EXPECT_EQ(m.OPCION("Plain"), "Plain");
}

TEST_F(Menus, ToolbarFromTheMenusEntries) {
    ui::JMENU m;
    m.MASTB(19101, 1, 6, "Nuevo", "Crea");
    m.MASTBSEP();
    m.MASTB(19150, 2, 12, "Imprime", "");
    std::unique_ptr<ui::JTOOLBAR> bar(m.DAMETB());
    // Each button is followed by a separator, and MASTBSEP adds one more, hence the two zeros in
    // the middle and the one at the end.
    EXPECT_EQ(bar->itemCommands(), (std::vector<int>{19101, 0, 0, 19150, 0}));
    EXPECT_EQ(bar->commandAction(19101)->toolTip(), "Crea");
    // Buttons that come from a menu do not enter the bar's own list.
    EXPECT_TRUE(bar->ATOOLS().empty());
    ASSERT_TRUE(m.DATOSID(19150));
    EXPECT_EQ(m.DATOSID(19150)->NBASE, 2u);
    EXPECT_EQ(m.DATOSID(19150)->CROTULO, "Imprime");
    // The menu does hold a separator, but looking up 0 must not find it.
    EXPECT_FALSE(m.DATOSID(0));
    EXPECT_FALSE(m.DATOSID(7));
}

TEST_F(Menus, ToolbarButtonsAreRemovedAndRebuiltFromTheirList) {
    ui::JTOOLBAR bar;
    std::vector<int> clicked;
    bar.setCommandTarget([&](int c) { clicked.push_back(c); });
    bar.NUEVOSEPARADOR();
    bar.NUEVO(6, 7, "&Nuevo", "", true);
    bar.NUEVO(8, 9, "Borra", "", false);
    bar.addCommandButton(42, 100, "Periodos", "");  // a dialog's own button
    bar.NUEVOSEPARADOR();
    // NUEVO takes the image first and the command second. Its last argument adds a separator after
    // the button: 7 has one, 9 has none.
    EXPECT_EQ(bar.itemCommands(), (std::vector<int>{0, 7, 0, 9, 100, 0}));

    bar.BORRA(555);  // no such button
    EXPECT_EQ(bar.itemCommands(), (std::vector<int>{0, 7, 0, 9, 100, 0}));
    bar.BORRA(9);  // added without a separator: one goes anyway
    EXPECT_EQ(bar.itemCommands(), (std::vector<int>{0, 7, 100, 0}));
    // Command 7 is what remains in the list; 100 was added as a command button and never entered
    // it.
    ASSERT_EQ(bar.ATOOLS().size(), 1u);

    bar.ANUEVO({{10, 6, "Cancelar", "", true}, {9, 5, "Aceptar", "", true}});
    // The new list replaces 7, while 100 and the two separators added by hand stay. The new
    // buttons go after them, each with its own separator.
    EXPECT_EQ(bar.itemCommands(), (std::vector<int>{0, 100, 0, 6, 0, 5, 0}));
    EXPECT_EQ(bar.ATOOLS().size(), 2u);

    bar.PONTOOLS({{12, 10, "Imprime", "", false}});
    bar.commandAction(10)->trigger();
    bar.commandAction(100)->trigger();
    // Both kinds of button report to the same target, in the order they were triggered.
    EXPECT_EQ(clicked, (std::vector<int>{10, 100}));

    bar.REINICIA();
    // Takes away the listed buttons with their separators and leaves what was there independently
    // of the list.
    EXPECT_EQ(bar.itemCommands(), (std::vector<int>{0, 100, 0}));
    EXPECT_GT(bar.ANCHO(), 0);
}

TEST_F(Menus, CaptionsShowWithoutMnemonicMarks) {
    EXPECT_EQ(ui::JTOOLBAR::shownCaption("&Aceptar"), "Aceptar");
    // A doubled ampersand is Qt's way of writing a literal one. It has to stay doubled, since a
    // single one would be taken as a mnemonic mark.
    EXPECT_EQ(ui::JTOOLBAR::shownCaption("Altas && Bajas"), "Altas && Bajas");
    ui::JTOOLBAR bar;
    bar.NUEVO(9, 5, "&Aceptar", "", true);
    EXPECT_EQ(bar.commandAction(5)->iconText(), "Aceptar");
}

// A button given no tooltip shows none, not its caption, however it was
// added: a list's or dialog's buttons, a dialog's own, a menu's toolbar.
TEST_F(Menus, ButtonsGivenNoTooltipShowNone) {
    ui::JTOOLBAR bar;
    bar.show();
    bar.NUEVO(9, 5, " Aceptar", "", true);
    bar.NUEVO(6, 7, "Nuevo", "Crear un registro nuevo", false);
    bar.addCommandButton(42, 100, "Periodos", "");
    bar.addCommandButton(43, 101, "Saldos", "Ver los saldos");
    ui::JMENU m;
    m.MASTB(19101, 1, 6, "Nuevo", "Crea");
    m.MASTB(19150, 2, 12, "Imprime", "");
    std::unique_ptr<ui::JTOOLBAR> menuBar(m.DAMETB());
    menuBar->show();
    struct Case {
        ui::JTOOLBAR* bar;
        int command;
        const char* shown;
    };
    // Case is spelled out in each entry because a range-for cannot deduce a type from bare braces.
    for (const Case& c : {Case{&bar, 5, ""}, Case{&bar, 7, "Crear un registro nuevo"},
                          Case{&bar, 100, ""}, Case{&bar, 101, "Ver los saldos"},
                          Case{menuBar.get(), 19101, "Crea"}, Case{menuBar.get(), 19150, ""}}) {
        SCOPED_TRACE(c.command);
        // QAction::toolTip() falls back to the action's text when none is set, so the test looks
        // at the tooltip that is really shown.
        EXPECT_EQ(vyr::test::shownTooltip(*c.bar, c.command).toStdString(), c.shown);
    }
    // Rebuilt, the buttons keep the rule.
    bar.ANUEVO(
        {{10, 6, "Cancelar", "", true}, {9, 5, "Elegir", "Elegir el registro actual", false}});
    EXPECT_EQ(vyr::test::shownTooltip(bar, 6).toStdString(), "");
    EXPECT_EQ(vyr::test::shownTooltip(bar, 5).toStdString(), "Elegir el registro actual");
}

TEST_F(Menus, StripsHaveTheirSizesAndDistinctImages) {
    struct Case {
        ui::Strip strip;
        int width;
    };
    // Widths are whole multiples of 16: 2000 makes 125 images, 336 makes 21 and 1184 makes 74.
    for (const Case& c : {Case{ui::Strip::Main, 2000}, Case{ui::Strip::MainColour, 2000},
                          Case{ui::Strip::Preview, 336}, Case{ui::Strip::Small, 1184}}) {
        const QPixmap strip = ui::toolbarStrip(c.strip);
        EXPECT_EQ(strip.size(), QSize(c.width, 16));
        EXPECT_EQ(ui::stripImageCount(c.strip) * 16, c.width);
    }
    // Images are numbered from 1, so 0 and 126 lie just outside the main strip's 125 and give a
    // null pixmap.
    EXPECT_TRUE(ui::toolbarImage(0).isNull());
    EXPECT_TRUE(ui::toolbarImage(126).isNull());
    EXPECT_EQ(ui::toolbarImage(125).size(), QSize(16, 16));

    // Every image of the main strip is drawn and no two are alike.
    std::set<QByteArray> seen;
    for (int k = 1; k <= 125; ++k) {
        // One fixed pixel format makes the raw bytes comparable: 16 * 16 pixels of 4 bytes, with
        // no padding at the line ends.
        const QImage image = ui::toolbarImage(k).toImage().convertToFormat(QImage::Format_ARGB32);
        int opaque = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) opaque += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(opaque, 10) << k;
        // This QByteArray constructor copies the bytes, which it must, since the image is gone at
        // the end of each pass.
        seen.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()),
                               static_cast<int>(image.sizeInBytes())));
    }
    // The set drops duplicates, so a full count means that no two images are alike.
    EXPECT_EQ(seen.size(), 125u);

    EXPECT_TRUE(vyr::test::saveArtifact(
        ui::toolbarStrip(ui::Strip::Main).scaled(8000, 64).toImage(), "toolbar-strip"));
}

TEST_F(Menus, CommandImagesAreTheIconThemesPictures) {
    struct Case {
        ui::Strip strip;
        int image;
        const char* themeName;
    };
    const Case cases[] = {
        {ui::Strip::Main, 2, "go-first"},
        {ui::Strip::Main, 11, "edit-find"},
        {ui::Strip::Main, 12, "document-print"},
        {ui::Strip::Main, 52, "application-exit"},
        {ui::Strip::Preview, 1, "application-exit"},
        {ui::Strip::Preview, 2, "go-first"},
        {ui::Strip::Preview, 3, "go-previous"},
        {ui::Strip::Preview, 4, "go-next"},
        {ui::Strip::Preview, 5, "go-last"},
        {ui::Strip::Preview, 6, "zoom-fit-best"},
        {ui::Strip::Preview, 7, "document-print"},
        {ui::Strip::Preview, 9, "go-jump"},
        {ui::Strip::Preview, 11, "zoom-in"},
        {ui::Strip::Preview, 12, "zoom-out"},
        {ui::Strip::Preview, 21, "mail-send"},
    };
    // The theme has to be chosen before any themed picture is asked for.
    vyr::platform::useDesktopIconTheme();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.themeName << " at " << c.image);
        const QPixmap themed = vyr::platform::themePicture(c.themeName, {16, 16});
        // Stops here so that a missing theme is reported as such and not as a picture that
        // differs.
        ASSERT_FALSE(themed.isNull()) << "the set-up installs an icon theme";
        EXPECT_EQ(ui::toolbarImage(c.image, c.strip).toImage(), themed.toImage());
    }

    // The print preview's commands (8 partial print, 20 PDF) each have a
    // picture of their own.
    std::set<QByteArray> seen;
    // Positions 10 and 13 to 19 are left out, which leaves the 13 images counted below.
    for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 20, 21}) {
        const QImage image = ui::toolbarImage(k, ui::Strip::Preview)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        seen.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()),
                               static_cast<int>(image.sizeInBytes())));
    }
    EXPECT_EQ(seen.size(), 13u);
    EXPECT_TRUE(vyr::test::saveArtifact(
        ui::toolbarStrip(ui::Strip::Preview).scaled(1344, 64).toImage(), "preview-strip"));
}

}  // namespace
