#include "accounting/windows/vecuentas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "accounting/due_date_services.h"
#include "accounting/windows/slecuenta.h"
#include "accounting/windows/tipovtos.h"
#include "accounting_company.h"
#include "data/fbancos.h"
#include "data/fcuentas.h"
#include "data/ftipovtos.h"
#include "data/table_numbers.h"
#include "platform/fonts.h"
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

// The code is shown in the bold 8-point sans font of the dialog's own texts,
// not in a typeface of its own.
TEST_F(AccountEditor, TheCodeIsInTheDialogsBoldSansFont) {
    VECUENTAS dialog(nullptr);
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(3, std::nullopt, std::nullopt, "CuentasEdita");
    const QFontInfo code(dialog.general().ODCCUENTA->font());
    const std::string family = platform::fromQString(code.family());
    EXPECT_EQ(family, platform::fromQString(QFontInfo(dialog.general().ODCTEXTO->font()).family()));
    EXPECT_EQ(family, platform::substituteFontFamily("MS Sans Serif"));
    EXPECT_TRUE(code.bold());
    EXPECT_EQ(code.pixelSize(), 11);
}

// Typed from the keyboard: Enter in the code goes on to the name, and Enter
// in the name accepts, as in the other dialogs of two fields.
TEST_F(AccountEditor, EnterGoesFromTheCodeToTheNameAndAccepts) {
    VECUENTAS dialog(nullptr);
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(3);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QApplication::processEvents();
    ASSERT_TRUE(dialog.general().ODCCUENTA->hasFocus());
    QTest::keyClicks(dialog.general().ODCCUENTA, QStringLiteral("43.9"));
    QTest::keyClick(dialog.general().ODCCUENTA, Qt::Key_Return);
    EXPECT_TRUE(dialog.general().ODCTEXTO->hasFocus());
    EXPECT_EQ(dialog.NUEVORECNO, 0);
    QTest::keyClicks(dialog.general().ODCTEXTO, QStringLiteral("otros clientes"));
    QTest::keyClick(dialog.general().ODCTEXTO, Qt::Key_Return);
    ASSERT_GT(dialog.NUEVORECNO, 0);
    EXPECT_FALSE(dialog.isVisible());
    data::FCUENTAS& t = company.accounts();
    t.GOTO(static_cast<std::uint32_t>(dialog.NUEVORECNO));
    EXPECT_EQ(t.CUENTA(), "43009");
    EXPECT_EQ(runtime::rtrim(t.TEXTO()), "OTROS CLIENTES");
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

// The payment group shows an entity only while it exists (the remittance
// pseudo-entity included), takes an account's defaults or none, and refuses
// an immediate payment or collection without entity or due date, and an
// entity below 0, naming which of the two it is.
TEST_F(AccountEditor, PaymentGroupEntityAndChecks) {
    auto& banks = *company.registry.N<data::FBANCOS>(data::kBancos);
    ASSERT_TRUE(banks.APPEND());
    banks.NUMERO(1);
    banks.NOMBRE("BANCO UNO");
    ASSERT_TRUE(banks.COMMIT());
    VECUENTAS dialog(nullptr);
    dialog.DBF2VARIABLES_(0);
    VECPAGOS& page = dialog.payments();
    TIPOVTOS group(page.ODCFORMASPAGO, page.ODCEP, page.ODCPAGOINMEDIATO);
    const auto shown = [&page] { return platform::fromQString(page.ODCEP->text()); };
    // The entity's search and clear buttons show their pictures, and the
    // group captions are navy, the windowing library's colour 1.
    for (const char* name : {"OCCBUSCAREP", "OCCBORRAREP"}) {
        auto* button = page.control<QPushButton>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->icon().isNull()) << name;
        EXPECT_TRUE(button->text().isEmpty()) << name;
    }
    for (const char* name : {"ODCGROUPBOX7", "ODCGROUPBOX8"})
        EXPECT_EQ(page.control(name)->palette().color(QPalette::WindowText), QColor(0, 0, 128));

    group.PON(7, true, 2);
    EXPECT_EQ(group.entity(), 0);
    EXPECT_EQ(shown(), "Sin determinar");
    EXPECT_TRUE(page.ODCPAGOINMEDIATO->isChecked());
    group.PON(-3, false, 0);
    EXPECT_EQ(group.entity(), -3);
    EXPECT_EQ(shown(), "Remesas de vencimientos");
    EXPECT_EQ(page.ODCFORMASPAGO->currentIndex(), 0);

    company.addAccount("43001", "CLIENTE");
    auto& chart = company.accounts();
    for (chart.GOTOP(); !chart.EOF_(); chart.SKIP(1))
        if (runtime::rtrim(chart.CUENTA()) == "43001") {
            chart.PENTIDAD(1);
            chart.PDIRECTO(true);
            chart.PTIPO(2);
        }
    group.PONSEGUNCUENTA("43001");
    EXPECT_EQ(group.entity(), 1);
    EXPECT_EQ(shown(), "BANCO UNO");
    EXPECT_TRUE(group.immediate());
    EXPECT_EQ(group.type(), 2);
    group.PONSEGUNCUENTA("43999");
    EXPECT_EQ(group.entity(), 0);
    EXPECT_FALSE(group.immediate());
    EXPECT_EQ(group.type(), 0);

    struct Case {
        double entity;
        bool immediate;
        const char* dueDate;
        double amount;
        const char* message;  // empty: accepted
    };
    const Case cases[] = {
        {0, true, "15/03/2025", 100,
         "Para poder indicar un cobro inmediato se ha de indicar la entidad de cobro"},
        {0, true, "15/03/2025", 0,
         "Para poder indicar un cobro inmediato se ha de indicar la entidad de cobro"},
        {0, true, "15/03/2025", -100,
         "Para poder indicar un pago inmediato se ha de indicar la entidad de pago"},
        {1, true, "", -100,
         "Para poder indicar un pago inmediato se ha de indicar fecha de vencimiento"},
        {-3, false, "15/03/2025", 100, "Entidad de pago err\xF3nea"},
        {1, true, "15/03/2025", -100, ""},
        {0, false, "", 100, ""},
    };
    for (const Case& c : cases) {
        company.ui.clear();
        group.PON(c.entity, c.immediate, 0);
        EXPECT_EQ(group.CONTROLERRORES(c.dueDate, c.amount), *c.message == 0) << c.message;
        const auto messages = company.ui.texts(What::Message);
        if (*c.message == 0) {
            EXPECT_TRUE(messages.empty());
        } else {
            ASSERT_EQ(messages.size(), 1u) << c.message;
            EXPECT_EQ(messages[0], c.message);
        }
    }
}

// The terms are read when the group is made and again only through the
// terms' list: a term added elsewhere meanwhile is neither offered nor a new
// customer's default until then, and a cancelled list keeps the selection.
TEST_F(AccountEditor, PaymentTermsAreReadAgainOnlyThroughTheTermsList) {
    VECUENTAS dialog(nullptr);
    dialog.DBF2VARIABLES_(0);
    VECPAGOS& page = dialog.payments();
    TIPOVTOS group(page.ODCFORMASPAGO, page.ODCEP, page.ODCPAGOINMEDIATO, "C");
    auto& types = *company.registry.N<data::FTIPOVTOS>(data::kTiposVencimiento);
    ASSERT_TRUE(types.APPEND());
    types.NUMERO(3);
    types.TEXTO("PAGARE");
    types.CLIDEF("S");
    group.PON(0, false, 3);
    EXPECT_EQ(page.ODCFORMASPAGO->count(), 3);
    EXPECT_EQ(group.type(), 0);
    group.PONNUEVO();
    EXPECT_EQ(group.type(), 0);

    group.PON(0, false, 2);
    DueDateServices& services = dueDateServices();
    const auto saved = services.EDICIONTIPOVTOS;
    services.EDICIONTIPOVTOS = [](platform::WindowHandle) { return 0.0; };  // cancelled
    group.MASTIPOS(nullptr);
    services.EDICIONTIPOVTOS = saved;
    EXPECT_EQ(page.ODCFORMASPAGO->count(), 4);
    EXPECT_EQ(group.type(), 2);
    group.PONNUEVO();
    EXPECT_EQ(group.type(), 3);
}

}  // namespace
}  // namespace vyr::accounting
