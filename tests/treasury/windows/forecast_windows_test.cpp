/*
 * Checks the cash forecast from the choice of options to the list that shows it. Tests write
 * banks, due dates and payment types into the company's tables first, because the options dialog
 * fills its tick lists from them when it is made. Accepting the dialog either reports an error
 * through the scripted user interface, moving the user to the page at fault, or gathers a forecast
 * that the caller then takes. The last test skips the dialog: it fills the options by hand,
 * gathers the forecast and drives the list's logic over the forecast's own table, whose current
 * record decides what the logic answers.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "accounting_company.h"
#include "bank_rows.h"
#include "data/fbancos.h"
#include "data/ftipovtos.h"
#include "data/fvencimientos.h"
#include "data/jserver.h"
#include "data/table_numbers.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"
#include "treasury/windows/vprevisionpagos.h"
#include "ui/windows/keldorsle.h"

namespace vyr::treasury {
namespace {

using runtime::Symbol;
using runtime::Value;

class ForecastWindows : public ::testing::Test {
protected:
    // The sign of `pending` decides the side: 200 is a collection and -300 a payment of 300,
    // though both are stored with type "E". Amount and pending are equal, so nothing counts as
    // settled yet. A failed ASSERT here ends this helper only, not the test that called it.
    void addDueDate(double number, runtime::Date date, double pending, double entity) {
        auto& t = *company.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
        ASSERT_TRUE(t.APPEND());
        t.NUMERO(number);
        t.TIPO("E");
        t.FECHA(date);
        t.IMPORTE(pending);
        t.PENDIENTE(pending);
        t.CUENTA("43000001");
        t.PENTIDAD(entity);
        ASSERT_TRUE(t.COMMIT());
    }

    // Members are built in the order declared, so the Qt application exists before the company and
    // before a test makes its first widget. The comma expression only serves to run the call as an
    // initialiser.
    const bool application_ = (test::ensureQtApplication(), true);
    test::AccountingCompany company{8};
};

TEST_F(ForecastWindows, TheOptionsGatherWhatThePagesChose) {
    auto& banks = *company.registry.N<data::FBANCOS>(data::kBancos);
    test::addBank(banks, 1, "CAJA", "570", 1000);
    test::addBank(banks, 2, "BANCO", "572", 500);
    addDueDate(1, runtime::Date::fromYmd(2025, 3, 3), 200, 1);
    addDueDate(2, runtime::Date::fromYmd(2025, 3, 5), -300, 2);

    VPREVISIONPAGOSINICIO dialog(nullptr);
    dialog.SETUP(129);
    EXPECT_EQ(dialog.tabs()->count(), 4);
    EXPECT_EQ(dialog.entities()->all(), (std::vector<int>{0, 2, 1}));  // by name
    dialog.show();
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("vprevisionpagosinicio")));

    // Nothing ticked on the entities page: that page is shown with the error.
    dialog.entities()->MARCAR(1);
    // Drops earlier messages so that the check below sees only what this Accept says.
    company.ui.clear();
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(dialog.tabs()->currentWidget(), dialog.entities());
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message),
              std::vector<std::string>{"No se ha indicado ninguna entidad de pago"});

    // Ticks every entity again after MARCAR(1) cleared them. The rows follow all(), that is 0, 2,
    // 1, so unticking row 1 removes entity 2 and leaves {0, 1}.
    dialog.entities()->MARCAR(2);
    dialog.entities()->list()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);  // BANCO
    dialog.general()->control<QRadioButton>("RBENTIDAD")->setChecked(true);
    const ForecastOptions o = dialog.options();
    EXPECT_EQ(o.entities, (std::vector<int>{0, 1}));
    EXPECT_EQ(o.order, 3);
    EXPECT_EQ(o.sources, "REXB");
    dialog.COMANDO(ui::Cmd::Accept);
    std::unique_ptr<CashForecast> forecast = dialog.takeForecast();
    ASSERT_TRUE(forecast);
    // Entity 2 was unticked, so its balance of 500 and its payment of 300 stay out.
    EXPECT_EQ(forecast->table().RECCOUNT(), 2u);  // CAJA's balance and its due date
}

// "Hasta" before "Desde": the error sends the user back to "Hasta" on the
// general page, whichever page was showing.
TEST_F(ForecastWindows, AReversedPeriodPutsTheFocusOnHasta) {
    VPREVISIONPAGOSINICIO dialog(nullptr);
    dialog.SETUP(129);
    dialog.show();
    dialog.general()->from()->VALUE__(Value(runtime::Date::fromYmd(2025, 3, 10)));
    dialog.general()->to()->VALUE__(Value(runtime::Date::fromYmd(2025, 3, 9)));
    // Focus and page both start away from where they must end, so the last two checks can pass
    // only if Accept moves them.
    dialog.general()->from()->setFocus();
    dialog.tabs()->setCurrentWidget(dialog.types());
    company.ui.clear();
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message),
              std::vector<std::string>{"Las fechas han de ser seguidas"});
    EXPECT_FALSE(dialog.takeForecast());
    EXPECT_EQ(dialog.tabs()->currentWidget(), dialog.general());
    // The dialog's own focusWidget() answers even when the window is not active, so no wait for
    // activation is needed.
    EXPECT_EQ(dialog.focusWidget(), dialog.general()->to());
}

// The types page shows each type's number and text; both tick lists have
// one column 32 characters wide.
TEST_F(ForecastWindows, TheTickListsShowTheirRowsInAColumnOf32Characters) {
    auto& types = *company.registry.N<data::FTIPOVTOS>(data::kTiposVencimiento);
    ASSERT_TRUE(types.APPEND());
    types.NUMERO(2);
    // The blanks around the text must not reach the list, which puts one space between number and
    // text.
    types.TEXTO("  A 30 DIAS  ");
    ASSERT_TRUE(types.COMMIT());
    VPREVISIONPAGOSINICIO dialog(nullptr);
    QTreeWidget* list = dialog.types()->list();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Sin determinar"));
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("2 A 30 DIAS"));
    for (ForecastTickPage* page : {dialog.entities(), dialog.types()})
        EXPECT_EQ(page->list()->columnWidth(0),
                  32 * page->list()->fontMetrics().averageCharWidth());
    dialog.show();
    dialog.tabs()->setCurrentWidget(dialog.types());
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("vprevisionpagos_tipos")));
}

// The entities page's buttons say what they do to the entities; the types
// page's have no tooltip of entities.
TEST_F(ForecastWindows, OnlyTheEntitiesButtonsSpeakOfEntities) {
    VPREVISIONPAGOSINICIO dialog(nullptr);
    const struct {
        ForecastTickPage* page;
        const char* all;
        const char* none;
        const char* allTip;
        const char* noneTip;
    } pages[] = {
        {dialog.entities(), "Todas", "Ninguna", "Elige todas las entidades",
         "Desmarca todas las entidades"},
        {dialog.types(), "Todos", "Ninguno", "", ""},
    };
    for (const auto& p : pages) {
        // Both tick pages use the same control numbers, so one loop serves them.
        auto* all = p.page->control<QPushButton>(102);
        auto* none = p.page->control<QPushButton>(103);
        EXPECT_EQ(all->text(), QString::fromUtf8(p.all));
        EXPECT_EQ(none->text(), QString::fromUtf8(p.none));
        EXPECT_EQ(all->toolTip(), QString::fromUtf8(p.allTip)) << p.all;
        EXPECT_EQ(none->toolTip(), QString::fromUtf8(p.noneTip)) << p.none;
    }
}

TEST_F(ForecastWindows, TheListTakesARowOutOfTheBalance) {
    auto& banks = *company.registry.N<data::FBANCOS>(data::kBancos);
    test::addBank(banks, 1, "CAJA", "570", 1000);
    addDueDate(1, runtime::Date::fromYmd(2025, 3, 3), 200, 1);
    addDueDate(2, runtime::Date::fromYmd(2025, 3, 5), -300, 1);
    ForecastOptions o;
    // No payment type was given to the due dates, and type 0 gathers them.
    o.entities = o.allEntities = {0, 1};
    o.types = o.allTypes = {0};
    std::unique_ptr<CashForecast> forecast = gatherForecast(o);
    ASSERT_TRUE(forecast);
    // The list works on this forecast without owning it; declared later, it is destroyed first.
    ForecastList list(nullptr, *forecast);
    VPREVISIONPAGOS& logic = list.logic();
    data::JSERVER& t = forecast->table();
    t.GOTOP();
    EXPECT_EQ(logic.COLUMNA(Symbol("ENTIDAD")).asString(), "CAJA");
    EXPECT_EQ(logic.COLUMNA(Symbol("COBRO")).asString(), "1.000,00");
    t.GOTO(2);  // due dates come in ascending pending amount
    EXPECT_EQ(logic.COLUMNA(Symbol("PAGO")).asString(), "300,00");
    // COLUMNA gives formatted text and IMPFUNCION the number; a payment is positive in its own
    // column and zero in the other.
    EXPECT_EQ(logic.IMPFUNCION(Symbol("PAGO")).asNumber(), 300);
    EXPECT_EQ(logic.IMPFUNCION(Symbol("COBRO")).asNumber(), 0);

    list.window().show();
    EXPECT_TRUE(test::grabToArtifact(&list.window(), QStringLiteral("vprevisionpagos")));
    // Record 3 is the collection of 200. The edit names its record and leaves the table on it.
    logic.GRIDPONVALOR(Symbol(), 3, Symbol("INCLUIR"), Value(false));
    EXPECT_EQ(t.RECNO(), 3u);
    std::vector<double> balances;
    // The walk goes by date, not record number: the opening 1000, then the excluded 200 of 3 March
    // with balance 0, then the payment of 5 March, 1000 - 300 = 700.
    for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) balances.push_back(t.FIELDGET("SALDO").asNumber());
    EXPECT_EQ(balances, (std::vector<double>{1000, 0, 700}));
}

}  // namespace
}  // namespace vyr::treasury
