/*
 * Tests the paper size dialog on its own and through ELIGEPDF, which offers a pick list of sizes
 * and stores the choice in a JPRINTEXTRA. Sizes are typed in tenths of a millimetre and shown in
 * centimetres, so 1000 becomes 10,00. The modal callback and the pop-up answers have to be in
 * place before ELIGEPDF is called.
 */
#include "printing/windows/vanchoalto.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "common/number_signs.h"
#include "printing/jprint.h"
#include "support/scripted_user_interface.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/popup_answers.h"
#include "support/windows/qt_application.h"

namespace vyr::printing {
namespace {

TEST(PaperSizeDialog, AcceptsOnlySizesOfAtLeastOne) {
    test::ensureQtApplication();
    VANCHOALTO dialog(nullptr);
    dialog.control<QLineEdit>("ANCHO")->setText("0");
    dialog.control<QLineEdit>("ALTO")->setText("1500");
    dialog.ACEPTAR();
    EXPECT_FALSE(dialog.SIACEPTADO);
    // The fraction is dropped, not rounded: 1000.7 gives 1000. ALTO still holds the 1500 typed
    // before the refusal.
    dialog.control<QLineEdit>("ANCHO")->setText("1000.7");
    dialog.ACEPTAR();
    EXPECT_TRUE(dialog.SIACEPTADO);
    EXPECT_EQ(dialog.ANCHO, 1000);
    EXPECT_EQ(dialog.ALTO, 1500);
}

TEST(PaperSizeDialog, IsGrabbed) {
    test::ensureQtApplication();
    VANCHOALTO dialog(nullptr);
    dialog.control<QLineEdit>("ANCHO")->setText("1000");
    dialog.control<QLineEdit>("ALTO")->setText("1500");
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Tamaño del papel"));
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("paper_size_dialog")));
}

// The sizes come in the pop-up pick list: the last item asks for a size,
// a row takes its own, and a dismissed list chooses nothing.
TEST(PaperSizeDialog, TypedSizeMakesAPdfDestination) {
    test::ensureQtApplication();
    const char sign = common::SEPARADORDECIMAL();
    // The expected labels use a decimal comma, so the sign is set before the first list is built.
    common::setDecimalSign(',');
    test::ScriptedUserInterface ui;
    JPRINTEXTRA destination;
    test::whenModalShows([](QWidget* window) {
        auto* dialog = static_cast<VANCHOALTO*>(window);
        dialog->control<QLineEdit>("ANCHO")->setText("1000");
        dialog->control<QLineEdit>("ALTO")->setText("1500");
        test::clickButton(window, "ACEPTAR");
    });
    {
        // Answers count from 1: 17 is the last of the 17 items, 1 the A4 row, and 0 a dismissed
        // list.
        test::PopupAnswers picks({17});
        EXPECT_TRUE(ELIGEPDF(nullptr, destination));
        ASSERT_EQ(picks.shown.size(), 1u);
        ASSERT_EQ(picks.shown[0].size(), 17);
        EXPECT_EQ(picks.shown[0].front(), "A4 ( 21,00 x 29,70 )");
        EXPECT_EQ(picks.shown[0].back(), QString::fromUtf8("Otros tamaños de papel"));
    }
    EXPECT_TRUE(destination.SIPDF);
    // A typed size has paper number 0 and takes its name from its measures.
    EXPECT_EQ(destination.NTAMPAPEL, 0);
    EXPECT_EQ(destination.CNOMBREPAPEL(), "10,00 x 15,00");
    {
        test::PopupAnswers picks({1});
        EXPECT_TRUE(ELIGEPDF(nullptr, destination));
    }
    EXPECT_EQ(destination.CNOMBREPAPEL(), "A4");
    EXPECT_EQ(destination.NTAMPAPEL, 1);
    {
        // The destination still carries A4 from the previous pick, so any reset by a dismissed
        // list would show below.
        test::PopupAnswers picks({0});
        EXPECT_FALSE(ELIGEPDF(nullptr, destination));
    }
    EXPECT_EQ(destination.CNOMBREPAPEL(), "A4") << "nothing chosen, nothing changed";
    common::setDecimalSign(sign);
}

}  // namespace
}  // namespace vyr::printing
