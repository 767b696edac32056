/*
 * Opens the modifier editor modally, accepts it untouched and checks the codes it writes back.
 */
#include "printing/windows/modifier_dialog.h"

#include <gtest/gtest.h>

#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"

namespace vyr::printing {
namespace {

TEST(ModifierDialog, TheMarkedCodesComeBackInGroupOrder) {
    test::ensureQtApplication();
    CLMODIFICADOR modifier;
    // Stored out of order on purpose: "ADN" goes in and "NDA" must come out.
    modifier.CCODIGOS = "ADN";
    test::whenModalShows(
        [](QWidget* dialog) { test::clickButton(dialog, QStringLiteral("ACEPTAR")); });
    EXPECT_TRUE(EDITAMODIFICADOR(nullptr, modifier));
    EXPECT_EQ(modifier.CCODIGOS, "NDA");
    EXPECT_EQ(modifier.CTEXTO(), "*NDA");
}

}  // namespace
}  // namespace vyr::printing
