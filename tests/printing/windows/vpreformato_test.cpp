/*
 * Fills in the page-template dialog and checks what it writes into a sheet. SETUP2 shows the
 * sheet's values, Accept writes them back to that same sheet, and a refusal or Cancel leaves its
 * memo unchanged. The decimal sign is shared by the whole program, so the fixture sets it for each
 * test and puts it back.
 */
#include "printing/windows/vpreformato.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "common/number_signs.h"
#include "core/globals.h"
#include "printing/formatohoja.h"
#include "printing/jprint.h"
#include "printing/page_templates.h"
#include "support/scripted_user_interface.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"

namespace vyr::printing {
namespace {

class PageTemplateBlock : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        // Saved before the change because the tests type amounts such as "2,5", which need the
        // comma.
        sign_ = common::SEPARADORDECIMAL();
        common::setDecimalSign(',');
        dialog = std::make_unique<VPREFORMATO>(nullptr);
        dialog->SETUP(168, std::nullopt, std::nullopt, "FormatosHojaPreformato");
        // Stands in for the colour chooser, so that a click on a colour button returns at once
        // with a known colour.
        dialog->chooseColour = [](QWidget*, std::uint32_t) { return 0x0000FFu; };
    }
    void TearDown() override { common::setDecimalSign(sign_); }

    QLineEdit* edit(const char* name) { return dialog->control<QLineEdit>(name); }

    // Declared before the dialog, so it is destroyed after it and is still there while the dialog
    // closes.
    test::ScriptedUserInterface ui;
    std::unique_ptr<VPREFORMATO> dialog;
    char sign_ = ',';
};

TEST_F(PageTemplateBlock, AcceptingWritesTheBlockAndTheDetailAreaIntoTheSheet) {
    FORMATOHOJA sheet(nullptr, "");
    // Starts without a block, so the one found after accepting was made by the dialog.
    ASSERT_FALSE(sheet.OPREFORMATO.has_value());
    dialog->SETUP2(sheet);
    // A sheet without a block shows a new block's values.
    EXPECT_EQ(dialog->control<QComboBox>("RECUADRO")->currentIndex(), 0);
    EXPECT_EQ(dialog->control<QComboBox>("POSICION")->currentIndex(), 2);
    EXPECT_EQ(edit("SEPCOLUMNAS")->text(), "1");
    EXPECT_EQ(edit("APFILA")->text(), "16");

    // The combo boxes count from 0 and the block from 1: index 3 here is read below as NRECUADRO
    // 4, and font index 4 as NFONT 5.
    dialog->control<QComboBox>("RECUADRO")->setCurrentIndex(3);
    dialog->control<QComboBox>("POSICION")->setCurrentIndex(1);
    edit("MARGENFIJO")->setText("2,5");
    dialog->control<QCheckBox>("NEGRITATOT")->setChecked(true);
    dialog->control<QComboBox>("FONTAPU")->setCurrentIndex(4);
    dialog->control<QPushButton>("COLORCAB")->click();
    edit("APFILA")->setText("10");
    edit("APSALTO")->setText("1,5");
    edit("APNUMERO")->setText("30");
    dialog->COMANDO(ui::Cmd::Accept);

    EXPECT_TRUE(core::GR_CONDATOS());
    ASSERT_TRUE(sheet.OPREFORMATO.has_value());
    const CLFMPREFORMATO& block = *sheet.OPREFORMATO;
    EXPECT_EQ(block.NRECUADRO, 4);
    EXPECT_EQ(block.NPOSICION, 2);
    EXPECT_EQ(block.DMARGENFIJO, 2.5);
    // A ticked bold box is stored as 2 and an unticked one as 1, so the totals change and the
    // header keeps its value.
    EXPECT_EQ(block.TOT.NNEGRITA, 2);
    EXPECT_EQ(block.CAB.NNEGRITA, 1);
    EXPECT_EQ(block.APU.NFONT, 5);
    EXPECT_EQ(block.CAB.NCOLOR, 0xFF);
    // Only the header's colour button was clicked, so the detail colour stays 0.
    EXPECT_EQ(block.APU.NCOLOR, 0);
    EXPECT_EQ(sheet.APFILA, 10);
    EXPECT_EQ(sheet.APSALTO, 1.5);
    EXPECT_EQ(sheet.APNUMERO, 30u);
    // What was accepted survives the memo.
    const FORMATOHOJA back(nullptr, sheet.ESCRIBE());
    ASSERT_TRUE(back.OPREFORMATO.has_value());
    EXPECT_EQ(back.OPREFORMATO->ESCRIBE(), block.ESCRIBE());
    EXPECT_EQ(back.APNUMERO, 30u);
}

// Needs a sheet with valid values, so that the one field set to 0 is the reason for each refusal.
TEST_F(PageTemplateBlock, AnEmptyDetailAreaIsRefusedAndCancellingChangesNothing) {
    FORMATOHOJA sheet(nullptr, PREFORMATOAUTO(JPRINTEXTRA(kPdfPrinter), 1));
    const std::string memo = sheet.ESCRIBE();
    dialog->SETUP2(sheet);
    EXPECT_EQ(edit("APNUMERO")->text(), "52");
    for (const auto& [field, value] : {std::pair{"APNUMERO", "0"}, std::pair{"APSALTO", "0"}}) {
        const QString kept = edit(field)->text();
        edit(field)->setText(value);
        // Drops the previous round's message, so the count of 1 belongs to this field alone.
        ui.clear();
        dialog->COMANDO(ui::Cmd::Accept);
        EXPECT_EQ(ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u) << field;
        EXPECT_TRUE(dialog->isVisible() || !dialog->result()) << field;
        EXPECT_EQ(sheet.ESCRIBE(), memo) << field;
        // The valid text goes back in, or the next field would be tried with two wrong values.
        edit(field)->setText(kept);
    }
    // A pending edit makes Cancel meaningful: the changed frame must not reach the sheet.
    dialog->control<QComboBox>("RECUADRO")->setCurrentIndex(5);
    dialog->COMANDO(ui::Cmd::Cancel);
    EXPECT_FALSE(core::GR_CONDATOS());
    EXPECT_EQ(sheet.ESCRIBE(), memo);
}

TEST_F(PageTemplateBlock, IsGrabbed) {
    FORMATOHOJA sheet(nullptr, PREFORMATOAUTO(JPRINTEXTRA(kPdfPrinter), 3));
    dialog->SETUP2(sheet);
    dialog->show();
    EXPECT_TRUE(test::grabToArtifact(dialog.get(), QStringLiteral("page_template_block")));
}

}  // namespace
}  // namespace vyr::printing
