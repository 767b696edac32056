/*
 * Types a text and then a number into the amount filter and checks that only the number is
 * accepted, with the operator and amount given both in the dialog's RESULTADO and in the shared
 * GR_DATOS array that GR_CONDATOS announces.
 */
#include "printing/windows/vfilimporte.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/globals.h"
#include "support/windows/qt_application.h"

namespace vyr::printing {
namespace {

TEST(AmountFilterDialog, AcceptsOnlyANumber) {
    test::ensureQtApplication();
    VFILIMPORTE d(nullptr);
    QComboBox* operators = d.control<QComboBox>("OPERADOR");
    ASSERT_EQ(operators->count(), 4);
    EXPECT_EQ(operators->itemText(0), QStringLiteral("Mayor que"));
    EXPECT_EQ(operators->itemText(3), QStringLiteral("Distinto a"));
    operators->setCurrentIndex(3);
    d.control<QLineEdit>("IMPORTE")->setText("doce");
    d.control<QPushButton>("SEGUIR")->click();
    EXPECT_FALSE(d.RESULTADO);
    EXPECT_FALSE(core::GR_CONDATOS());
    d.control<QLineEdit>("IMPORTE")->setText("1.234,5");
    d.control<QPushButton>("SEGUIR")->click();
    ASSERT_TRUE(d.RESULTADO);
    // The fourth choice, "Distinto a", becomes "#". In "1.234,5" the point groups thousands and
    // the comma marks decimals, giving 1234.5.
    EXPECT_EQ(d.RESULTADO->op, "#");
    EXPECT_DOUBLE_EQ(d.RESULTADO->amount, 1234.5);
    const runtime::Array& r = *core::GR_DATOS.asArray();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].asString(), "#");
    EXPECT_DOUBLE_EQ(r[1].asNumber(), 1234.5);
}

}  // namespace
}  // namespace vyr::printing
