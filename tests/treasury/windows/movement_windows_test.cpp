#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "accounting/posting_services.h"
#include "accounting_company.h"
#include "bank_rows.h"
#include "data/fbancos.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/settings_globals.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "treasury/bank_movements.h"
#include "treasury/bank_settlements.h"
#include "treasury/treasury_services.h"
#include "treasury/windows/vemovbancos.h"
#include "treasury/windows/veotromovbancos.h"
#include "treasury/windows/vmovbancos.h"
#include "treasury/windows/vplanttesoreria.h"
#include "ui/windows/keldorsle.h"

namespace vyr::treasury {
namespace {

using runtime::Symbol;

runtime::Date day(int d) { return runtime::Date::fromYmd(2025, 3, d); }

class MovementWindows : public ::testing::Test {
protected:
    MovementWindows() {
        installTreasury();
        settings::companySettings().PTEAPLIC = "5550000";
        settings::programSettings().SITESPLANTINI = false;
        test::addBank(banks(), 1, "CAJA RURAL", "5720001", 100, 0);
        test::addBank(banks(), 2, "BANCO NORTE", "5720002", 0, 0);
    }
    ~MovementWindows() override {
        settings::programSettings().SITESPLANTINI = true;
        accounting::postingServices() = {};
        bankSettlementServices() = {};
    }

    data::FBANCOS& banks() { return *company.registry.N<data::FBANCOS>(data::kBancos); }
    data::FMOVBANCOS& movements() {
        return *company.registry.N<data::FMOVBANCOS>(data::kMovBancos);
    }
    double save(double bank, runtime::Date date, double amount, const std::string& text) {
        MovementSave s;
        s.entity = treasuryEntity(bank);
        s.date = date;
        s.text = text;
        PaymentLine line;
        line.IMPORTE = amount;
        line.DIRSUBCTA = "7000000";
        s.lines = {line};
        return GRABAMOVBANCO(s);
    }

    const bool application_ = (test::ensureQtApplication(), true);
    test::AccountingCompany company{7};
};

TEST_F(MovementWindows, TheListShowsOneEntitysMovementsWithTheirBalance) {
    save(1, day(2), 250, "COBRO ALQUILER");
    save(1, day(5), -350, "PAGO LUZ");
    save(2, day(3), 999, "OTRO BANCO");
    {
        MovementList list(nullptr, 1);
        EXPECT_EQ(list.window().caption(), "CAJA RURAL");
        data::FMOVBANCOS& t = movements();
        std::vector<std::string> shown;
        for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) shown.emplace_back(runtime::rtrim(t.TEXTO()));
        EXPECT_EQ(shown, (std::vector<std::string>{"COBRO ALQUILER", "PAGO LUZ"}));
        VMOVBANCOS& logic = list.logic();
        t.GOBOTTOM();
        EXPECT_EQ(logic.COLUMNA(Symbol("SALDONUE")).asString(), "") << "-100 + 100 initial";
        t.GOTOP();
        EXPECT_EQ(logic.COLUMNA(Symbol("SALDONUE")).asString(), "350,00");

        // A date goes to that day or the next; a word to a concept holding it.
        EXPECT_TRUE(logic.BUSCA("04/03/2025"));
        EXPECT_EQ(runtime::rtrim(t.TEXTO()), "PAGO LUZ");
        EXPECT_TRUE(logic.BUSCA("alquiler"));
        EXPECT_EQ(runtime::rtrim(t.TEXTO()), "COBRO ALQUILER");

        company.ui.answerYes();
        EXPECT_TRUE(logic.OTROS(4).asLogical());
        t.GOTOP();
        EXPECT_TRUE(logic.COLUMNA(Symbol("PUNTEADO")).asLogical());
        EXPECT_TRUE(logic.GRIDPONVALOR(Symbol("GRID"), t.RECNO(), Symbol("PUNTEADO"),
                                       runtime::Value(false)));
        EXPECT_FALSE(logic.COLUMNA(Symbol("PUNTEADO")).asLogical());

        list.window().show();
        EXPECT_TRUE(test::grabToArtifact(&list.window(), QStringLiteral("vmovbancos")));
    }
    EXPECT_EQ(movements().INDEXORD(), 0) << "the table's order is put back";
}

TEST_F(MovementWindows, TheEditorAddsLinesSquaresAndSaves) {
    data::FVENCIMIENTOS& dueDates = *company.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    dueDates.APPEND();
    dueDates.NUMERO(1);
    dueDates.TIPO("R");
    dueDates.TPNUMERO(12);
    dueDates.FECHA(day(1));
    dueDates.IMPORTE(-121);
    dueDates.PENDIENTE(-121);
    dueDates.CUENTA("4000001");
    dueDates.COMMIT();
    save(1, day(1), 500, "APERTURA");

    VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(9);
    dialog.show();
    EXPECT_EQ(dialog.balance()->text(), QStringLiteral("600,00"));
    dialog.text()->TEXTVALUE("PAGO FACTURA 12");

    company.ui.answerNumber(12);
    dialog.NUEVO(2);  // a received invoice's due date
    company.ui.answerText("6290000").answerNumber(10).answerChoice(1);
    dialog.NUEVO(9);  // a payment of 10 direct to an account
    ASSERT_EQ(dialog.lines()->topLevelItemCount(), 2);
    EXPECT_EQ(dialog.lines()->topLevelItem(0)->text(2), QStringLiteral("121,00"));
    EXPECT_EQ(dialog.lines()->topLevelItem(1)->text(0), QStringLiteral("Directo"));
    dialog.CUADRAR();
    EXPECT_EQ(dialog.editing().total, -131);
    EXPECT_EQ(dialog.balance()->text(), QStringLiteral("469,00"));
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("vemovbancos")));

    company.ui.answerNo();  // no further movement
    dialog.COMANDO(ui::Cmd::Accept);
    const double number = dialog.editing().number();
    movements().SETORDER(1);
    ASSERT_TRUE(movements().SEEK(runtime::Value(number)));
    EXPECT_EQ(movements().TOTAL(), -131);
    EXPECT_EQ(movements().SALDONUE(), 369);
    dueDates.SETORDER(1);
    dueDates.SEEK(runtime::Value(1.0));
    EXPECT_EQ(dueDates.PENDIENTE(), 0);
}

TEST_F(MovementWindows, TheEditorOfACompensationHasNoBalanceNorTransfer) {
    VEMOVBANCOS dialog(nullptr, treasuryEntity(kCompensationEntity));
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(9);
    dialog.show();
    EXPECT_FALSE(dialog.balance()->isVisible());
    EXPECT_FALSE(dialog.findChild<QWidget*>(QStringLiteral("OTROBANCO"))->isVisible());
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

TEST_F(MovementWindows, ANumberedEntityShowsTheNumberItWillTake) {
    settings::programSettings().SINUMMOVBAN = true;
    save(1, day(1), 10, "PRIMERO");  // takes number 1
    movements().GOBOTTOM();          // where the list leaves the table for a new one
    {
        VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
        dialog.DBF2VARIABLES_(0);
        dialog.SETUP(9);
        dialog.show();
        EXPECT_TRUE(dialog.number()->isVisible());
        ASSERT_NE(dialog.editing().numbering(), nullptr);
        EXPECT_EQ(dialog.editing().numbering()->NCNUMERO, 2u);
    }
    settings::programSettings().SINUMMOVBAN = false;
    VEMOVBANCOS plain(nullptr, treasuryEntity(1));
    plain.DBF2VARIABLES_(0);
    plain.SETUP(9);
    plain.show();
    EXPECT_FALSE(plain.number()->isVisible());
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

TEST_F(MovementWindows, ANewMovementCanStartInTheTemplatesWindow) {
    save(1, day(1), 500, "APERTURA");
    movements().GOBOTTOM();
    VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(9);
    // The window gives a date and an amount of 80 to pay direct to an account.
    test::whenModalShows([](QWidget* shown) {
        auto* window = dynamic_cast<VPLANTTESORERIA*>(shown);
        ASSERT_NE(window, nullptr);
        window->date()->VALUE__(runtime::Value(day(7)));
        window->amount()->VALUE__(runtime::Value(80.0));
        window->FINAL(9);
    });
    company.ui.answerText("6290000").answerNumber(80).answerChoice(1);
    ASSERT_TRUE(dialog.LANZAPLANTILLAS());
    EXPECT_EQ(dialog.editing().date, day(7));
    EXPECT_EQ(dialog.editing().total, 80);
    ASSERT_EQ(dialog.lines()->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.editing().lines().line(1).IMPORTE, -80);
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

TEST_F(MovementWindows, TheTwinsDataAreKeptForTheSave) {
    VEOTROMOVBANCOS twin(nullptr);
    twin.SETUP2("NOTA ORIGEN", "", "PROPIA", {});
    twin.SETUP(1);
    twin.show();
    company.ui.clear();
    twin.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message),
              std::vector<std::string>{runtime::w1252("Falta la descripción")});
    EXPECT_TRUE(test::grabToArtifact(&twin, QStringLiteral("veotromovbancos")));
    twin.COPIARORIGEN();
    twin.text()->TEXTVALUE("DESDE CAJA");
    twin.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(twin.acceptedText, "DESDE CAJA");
    EXPECT_EQ(twin.acceptedNotes, "NOTA ORIGEN");

    // Through the editor: the twin is written with them.
    VEMOVBANCOS dialog(nullptr, treasuryEntity(1));
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(9);
    dialog.show();
    dialog.date()->VALUE__(runtime::Value(day(8)));
    company.ui.answerNumber(300).answerChoice(1);  // BANCO NORTE is the only other; a payment
    dialog.NUEVO(12);
    ASSERT_TRUE(dialog.editing().transfer().inProgress());
    test::whenModalShows([](QWidget* shown) {
        auto* window = dynamic_cast<VEOTROMOVBANCOS*>(shown);
        ASSERT_NE(window, nullptr);
        window->text()->TEXTVALUE("ENTRADA DE CAJA RURAL");
        window->COMANDO(ui::Cmd::Accept);
    });
    dialog.OTROBANCODATOS();
    EXPECT_EQ(dialog.editing().transfer().text, "ENTRADA DE CAJA RURAL");
    company.ui.answerNo();  // no further movement
    dialog.COMANDO(ui::Cmd::Accept);
    const double twinNumber = dialog.editing().lines().line(1).NUMEROT;
    movements().SETORDER(1);
    ASSERT_TRUE(movements().SEEK(runtime::Value(twinNumber)));
    EXPECT_EQ(runtime::rtrim(movements().TEXTO()), "ENTRADA DE CAJA RURAL");
    EXPECT_EQ(movements().TOTAL(), 300);
}

}  // namespace
}  // namespace vyr::treasury
