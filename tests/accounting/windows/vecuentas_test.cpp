#include "accounting/windows/vecuentas.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

#include "accounting/windows/slecuenta.h"
#include "accounting/windows/tipovtos.h"
#include "accounting_company.h"
#include "data/fcuentas.h"
#include "data/ftipovtos.h"
#include "data/table_numbers.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"
#include "ui/windows/keldorsle.h"

namespace vyr::accounting {
namespace {

using What = test::ScriptedUserInterface::What;

class AccountEditor : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        auto& types = *company.registry.N<data::FTIPOVTOS>(data::kTiposVencimiento);
        for (auto [number, text] : {std::pair{1.0, "CONTADO"}, std::pair{2.0, "RECIBO 30 D"}}) {
            ASSERT_TRUE(types.APPEND());
            types.NUMERO(number);
            types.TEXTO(text);
        }
    }
    test::AccountingCompany company{5};
};

// A new account typed with a dot is saved expanded, with the payment
// defaults of the second page; the dialog is grabbed on each page.
TEST_F(AccountEditor, NewAccountWithPaymentDefaults) {
    company.addAccount("43000", "CLIENTES");
    VECUENTAS dialog(nullptr);
    dialog.setWindowTitle(QStringLiteral("Nueva cuenta"));
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(3, std::nullopt, std::nullopt, "CuentasEdita");
    dialog.general().ODCCUENTA->KELDORSLE::TEXTVALUE("43.1");
    dialog.general().ODCTEXTO->TEXTVALUE("CLIENTE NUEVO");
    ASSERT_EQ(dialog.payments().ODCFORMASPAGO->count(), 3);
    EXPECT_EQ(platform::fromQString(dialog.payments().ODCFORMASPAGO->itemText(0)),
              "Sin determinar");
    EXPECT_EQ(platform::fromQString(dialog.payments().ODCEP->text()), "Sin determinar");
    dialog.payments().ODCFORMASPAGO->setCurrentIndex(2);
    dialog.payments().ODCPAGOINMEDIATO->setChecked(true);
    dialog.show();
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("vecuentas_general")));
    dialog.tabs()->setCurrentIndex(1);
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("vecuentas_pagos")));

    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_GT(dialog.NUEVORECNO, 0);
    data::FCUENTAS& t = company.accounts();
    t.GOTO(static_cast<std::uint32_t>(dialog.NUEVORECNO));
    EXPECT_EQ(t.CUENTA(), "43001");
    EXPECT_EQ(runtime::rtrim(t.TEXTO()), "CLIENTE NUEVO");
    EXPECT_EQ(t.PTIPO(), 2);
    EXPECT_TRUE(t.PDIRECTO());
    EXPECT_EQ(t.PENTIDAD(), 0);
}

// Refusals keep the dialog open with nothing written; an account with
// journal rows opens with its code disabled and keeps its code.
TEST_F(AccountEditor, RefusalsAndAnAccountWithJournalRows) {
    company.addAccount("43000", "CLIENTES");
    company.addRow('X', 1, "43000", 5, runtime::Date::fromYmd(2024, 1, 2));
    struct Case {
        const char* code;
        const char* title;
        const char* message;
    };
    const std::vector<Case> cases{{"4300", "X", "La cuenta ha de tener 5 d\xEDgitos"},
                                  {"43000", "X", "La cuenta ya existe"},
                                  {"43002", "", "Es necesario que la cuenta tenga un nombre"}};
    for (const Case& c : cases) {
        VECUENTAS dialog(nullptr);
        dialog.DBF2VARIABLES_(0);
        dialog.SETUP(3);
        dialog.general().ODCCUENTA->KELDORSLE::TEXTVALUE(c.code);
        dialog.general().ODCTEXTO->TEXTVALUE(c.title);
        company.ui.clear();
        dialog.COMANDO(ui::Cmd::Accept);
        EXPECT_EQ(dialog.NUEVORECNO, 0) << c.code;
        ASSERT_EQ(company.ui.texts(What::Message).size(), 1u) << c.code;
        EXPECT_EQ(company.ui.texts(What::Message)[0], c.message);
    }
    data::FCUENTAS& t = company.accounts();
    t.GOTO(1);
    VECUENTAS dialog(nullptr);
    dialog.DBF2VARIABLES_(1);
    dialog.SETUP(3);
    EXPECT_FALSE(dialog.general().ODCCUENTA->isEnabled());
    dialog.general().ODCTEXTO->TEXTVALUE("CLIENTES VARIOS");
    dialog.COMANDO(ui::Cmd::Accept);
    t.GOTO(1);
    EXPECT_EQ(t.CUENTA(), "43000");
    EXPECT_EQ(runtime::rtrim(t.TEXTO()), "CLIENTES VARIOS");
    EXPECT_EQ(t.RECCOUNT(), 1u);
}

}  // namespace
}  // namespace vyr::accounting
