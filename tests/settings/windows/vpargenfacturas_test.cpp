/*
 * Drives the VPARGENFACTURAS page inside a real VPARGEN dialog, with settings rows written
 * beforehand by stored. The tests act on the page's lists, ticks and colour commands, then check
 * either the widgets or, after Accept, the rows and programSettings(). Edits made on the page
 * count as saved only once COMANDO has run with Accept. The saving tests close the dialog's block
 * first, so the stored rows are read when no dialog is left.
 */
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "common/date_routines.h"
#include "common/windows/bitmap_resources.h"
#include "program_settings_fixture.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "settings/windows/vpargen.h"
#include "settings/windows/vpargen_pages.h"
#include "support/windows/artifacts.h"

namespace vyr::settings {
namespace {

class InvoicesPageTest : public ProgramSettingsFixture {
protected:
    // The cast is unchecked, so the name passed to dialog.page must be that of a VPARGENFACTURAS
    // page.
    static VPARGENFACTURAS& page(VPARGEN& dialog) {
        return *static_cast<VPARGENFACTURAS*>(dialog.page("VPARGENFACTURAS"));
    }
    // Columns count from 0: in the days list 0 is the period's label and 1 its day.
    static QStringList column(QTreeWidget* list, int c) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(c);
        return out;
    }
};

TEST_F(InvoicesPageTest, MonthlyDaysShowTheMonthsAndAQuarterSwitchKeepsTheLoadedDays) {
    stored({{"DIASIVA", "010203040506070809101112"}});
    // Each day takes two digits, so 24 characters give 12 days, and that count selects the monthly
    // period.
    ASSERT_EQ(programSettings().NTIPOIVA, 12);
    VPARGEN dialog(nullptr);
    VPARGENFACTURAS& invoices = page(dialog);
    EXPECT_TRUE(invoices.tick("OCCMENSUAL"));
    ASSERT_EQ(invoices.days()->topLevelItemCount(), 12);
    EXPECT_EQ(invoices.days()->topLevelItem(11)->text(0).toStdString(), common::CMES(12));
    // A typed day is shown with its loaded value again after any click.
    invoices.days()->topLevelItem(0)->setText(1, QStringLiteral("20"));
    // PONDIASIVA fills the list for the period now ticked. The quarter takes the first four loaded
    // days, 01 to 04, so the 20 typed in the first row gives way to 1.
    invoices.setTick("OCCTRIMESTRAL", true);
    invoices.PONDIASIVA();
    EXPECT_EQ(column(invoices.days(), 0),
              (QStringList{"Trimestre1", "Trimestre2", "Trimestre3", "Trimestre4"}));
    EXPECT_EQ(column(invoices.days(), 1), (QStringList{"1", "2", "3", "4"}));
}

TEST_F(InvoicesPageTest, ListsAndColoursAreStoredWhenTheDialogSaves) {
    // Eight digits are four days of 20, so the page starts on quarters.
    stored({{"DIASIVA", "20202020"}, {"FONDO_PTEPAGAR", "255"}});
    {
        VPARGEN dialog(nullptr);
        dialog.SETUP(104);
        VPARGENFACTURAS& invoices = page(dialog);
        ASSERT_EQ(invoices.declarations()->topLevelItemCount(), 10);
        EXPECT_EQ(invoices.declarations()->topLevelItem(9)->text(0), QStringLiteral("J"));
        invoices.declarations()->topLevelItem(1)->setText(1, QStringLiteral("Compras"));
        invoices.setTick("OCCBIMENSUAL", true);
        invoices.PONDIASIVA();
        ASSERT_EQ(invoices.days()->topLevelItemCount(), 6);
        // Only four days were loaded, so the two rows added by the two-month period show 25.
        EXPECT_EQ(invoices.days()->topLevelItem(5)->text(1), QStringLiteral("25"));
        // Typed after PONDIASIVA, because another call would put the loaded days back.
        invoices.days()->topLevelItem(5)->setText(1, QStringLiteral("30"));
        invoices.setColourChooser([](std::uint32_t) { return 0x00FF00u; });
        invoices.CFONDOCOBRAR();
        invoices.CFONDOPAGARQUITAR();
        dialog.COMANDO(ui::Cmd::Accept);
    }
    // Four loaded days of 20, the untouched 25 of the fifth row and the typed 30, two digits each.
    EXPECT_EQ(row("DIASIVA"), "202020202530");
    EXPECT_EQ(programSettings().NTIPOIVA, 6);
    // Colours are stored as decimal text: 0x00FF00 is 65280, and a removed colour is 0.
    EXPECT_EQ(row("FONDO_PTECOBRAR"), "65280");
    EXPECT_EQ(row("FONDO_PTEPAGAR"), "0");
    EXPECT_EQ(programSettings().DECLTERCEROS.at(1), "Compras");
}

// A stored declaration text longer than the list's 30 characters shows and
// saves cut to them.
TEST_F(InvoicesPageTest, DeclarationTextsAreCutToThirtyCharacters) {
    const std::string longText = "Operaciones con terceros de importe superior";
    const std::string shortText = "Compras";
    stored({{"DECLTERC_3", longText}, {"DECLTERC_4", shortText}});
    {
        VPARGEN dialog(nullptr);
        dialog.SETUP(104);
        // Keys count from 1 and list rows from 0, so DECLTERC_3 is item 2. The long text has 44
        // characters and is cut after "Operaciones con terceros de im".
        const QTreeWidget* list = page(dialog).declarations();
        EXPECT_EQ(list->topLevelItem(2)->text(1).toStdString(), longText.substr(0, 30));
        EXPECT_EQ(list->topLevelItem(3)->text(1).toStdString(), shortText);
        dialog.COMANDO(ui::Cmd::Accept);
    }
    EXPECT_EQ(row("DECLTERC_3"), longText.substr(0, 30));
    EXPECT_EQ(row("DECLTERC_4"), shortText);
}

TEST_F(InvoicesPageTest, ACancelledColourChooserKeepsTheColour) {
    stored({{"FONDO_PTEPAGAR", "255"}});
    VPARGEN dialog(nullptr);
    VPARGENFACTURAS& invoices = page(dialog);
    // Handing back the colour it was given is how a chooser reports a cancel.
    invoices.setColourChooser([](std::uint32_t now) { return now; });
    invoices.CFONDOPAGAR();
    EXPECT_EQ(invoices.COLORFONDOPTEPAGAR, 255u);
    EXPECT_EQ(invoices.COLORFONDOPTECOBRAR, 0u);
    // isHidden tells whether the control itself was hidden; isVisible would be false here anyway,
    // as the dialog is never shown.
    EXPECT_TRUE(invoices.control("ODCCOLORFONDOCOBRAR")->isHidden());
}

TEST_F(InvoicesPageTest, ColourButtonsShowTheirPictures) {
    stored({{"FONDO_PTEPAGAR", "255"}, {"FONDO_PTECOBRAR", "65280"}});
    VPARGEN dialog(nullptr);
    dialog.SETUP(104);
    VPARGENFACTURAS& invoices = page(dialog);
    for (const char* name : {"OCCCFONDOPAGAR", "OCCCFONDOCOBRAR"})
        expectPicture(invoices, name, common::BMPBUSCAR{});
    for (const char* name : {"OCCCFONDOPAGARQUITAR", "OCCCFONDOCOBRARMENOS"})
        expectPicture(invoices, name, common::BMPMENOS{});
    EXPECT_EQ(invoices.control("OCCCFONDOCOBRARMENOS")->toolTip(),
              QString::fromUtf8("Quitamos el fondo"));
    EXPECT_TRUE(test::grabToArtifact(&invoices, "settings-invoices-page"));
}

}  // namespace
}  // namespace vyr::settings
