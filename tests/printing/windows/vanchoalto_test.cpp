#include "printing/windows/vanchoalto.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "common/number_signs.h"
#include "printing/jprint.h"
#include "support/scripted_user_interface.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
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

TEST(PaperSizeDialog, TypedSizeMakesAPdfDestination) {
    test::ensureQtApplication();
    const char sign = common::SEPARADORDECIMAL();
    common::setDecimalSign(',');
    test::ScriptedUserInterface ui;
    ui.answerChoice(16);  // "Otros tamaños de papel"
    JPRINTEXTRA destination;
    test::whenModalShows([](QWidget* window) {
        auto* dialog = static_cast<VANCHOALTO*>(window);
        dialog->control<QLineEdit>("ANCHO")->setText("1000");
        dialog->control<QLineEdit>("ALTO")->setText("1500");
        test::clickButton(window, "ACEPTAR");
    });
    EXPECT_TRUE(ELIGEPDF(nullptr, destination));
    EXPECT_TRUE(destination.SIPDF);
    EXPECT_EQ(destination.NTAMPAPEL, 0);
    EXPECT_EQ(destination.CNOMBREPAPEL(), "10,00 x 15,00");

    ui.answerChoice(0);
    EXPECT_TRUE(ELIGEPDF(nullptr, destination));
    EXPECT_EQ(destination.CNOMBREPAPEL(), "A4");
    ui.answerChoice(std::nullopt);
    EXPECT_FALSE(ELIGEPDF(nullptr, destination));
    common::setDecimalSign(sign);
}

}  // namespace
}  // namespace vyr::printing
