#include "closing/windows/vcierre.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "accepted_template_runs.h"
#include "assets/lbi_schedule.h"
#include "closing/closing_services.h"
#include "closing_company.h"
#include "data/flbi.h"
#include "data/table_numbers.h"
#include "open_company.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/files.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/keldorsle.h"

namespace vyr::closing {
namespace {

using test::ymd;
using What = test::ScriptedUserInterface::What;
using Rows = std::vector<std::string>;

// A van depreciated on 6810000 against 2816000 by the schedule given.
void addVanTo(test::ClosingCompany& f, const assets::Schedule& schedule) {
    for (const auto& [code, title] :
         {std::pair{"6810000", "AMORTIZACION"}, std::pair{"2816000", "AMORT. ACUMULADA"}})
        f.addAccount(code, title);
    auto& goods = *f.registry.N<data::FLBI>(data::kBienesInversion);
    ASSERT_TRUE(goods.APPEND());
    goods.NOMBRE("FURGONETA");
    goods.CUENDOTA("6810000");
    goods.CUENAMORT("2816000");
    goods.CUADRO(assets::LBILISTACUADRO(schedule));
}

// The closing window over the closing company, open for the common
// routines, with a year of 2024 in its journal.
class ClosingWindow : public ::testing::Test {
protected:
    ClosingWindow() {
        test::ensureQtApplication();
        f.addEntry(ymd(2024, 1, 1), 1, 1, {{"5720001", 1000}, {"1000000", -1000}}, 'A');
        f.addEntry(ymd(2024, 3, 1), 2, 2, {{"4300001", 1210}, {"7000000", -1210}});
        f.addEntry(ymd(2024, 11, 5), 3, 3, {{"6000000", 150.25}, {"5720001", -150.25}});
    }
    void typeDate(VCIERRE& w, const char* text) { w.dateField()->TEXTVALUE(text); }
    void click(QWidget* page, const char* name) {
        test::clickButton(page, QString::fromLatin1(name));
    }
    Rows messages() const { return f.ui.texts(What::Message); }
    void addVan(const assets::Schedule& schedule) { addVanTo(f, schedule); }

    test::ClosingCompany f;
    test::OpenCompany open_{f};
};

TEST_F(ClosingWindow, OpensOnTheMainPageWithTheEndOfThePeriodsMonth) {
    test::writeFile(f.folder() / "PlCierre.dat", "D=AMORTIZACION\r\nC=6810000\r\nI=10\r\n");
    VCIERRE w(nullptr);
    EXPECT_EQ(platform::fromQString(w.windowTitle()), "Cierre contable");
    ASSERT_EQ(w.tabs()->count(), 2);
    EXPECT_EQ(platform::fromQString(w.tabs()->tabText(0)), "Asientos de cierre principales");
    EXPECT_EQ(platform::fromQString(w.tabs()->tabText(1)), "Otros asientos de cierre");
    EXPECT_EQ(w.tabs()->currentWidget(), w.principal());
    // Today lies after the last period (1 January to 5 November 2024):
    // the end of its month is proposed.
    EXPECT_EQ(w.FECHA(), ymd(2024, 11, 30));
    EXPECT_EQ(platform::fromQString(w.principal()->control<QPushButton>("AMORTTODOS")->text()),
              runtime::w1252("Amortizar los bienes de inversión"));
    // The three cases side by side, first to third from left to right.
    const int first = w.principal()->control(100)->x();
    EXPECT_LT(first, w.principal()->control(104)->x());
    EXPECT_LT(w.principal()->control(104)->x(), w.principal()->control(105)->x());
    auto* templates = w.otros()->control<QTreeWidget>("PLANTILLAS");
    ASSERT_EQ(templates->topLevelItemCount(), 1);
    EXPECT_EQ(platform::fromQString(templates->topLevelItem(0)->text(0)), "AMORTIZACION");
}

TEST_F(ClosingWindow, WithoutADateNothingIsDone) {
    VCIERRE w(nullptr);
    w.show();
    typeDate(w, "  /  /    ");
    for (const char* button : {"CIERREMISMA", "CIERRENUEVA", "CIERREOTRA"}) {
        f.ui.clear();
        click(w.principal(), button);
        EXPECT_EQ(messages(), (Rows{"Falta indicar la fecha de cierre"})) << button;
    }
    f.ui.clear();
    f.ui.answerYes();
    click(w.principal(), "REGULARIZACION");
    EXPECT_EQ(messages(), (Rows{"Falta indicar la fecha de cierre"}));
    f.ui.clear();
    click(w.otros(), "PLLANZAR");
    EXPECT_EQ(messages(), (Rows{"Falta indicar la fecha de cierre"}));
    EXPECT_TRUE(f.extras().empty());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(ClosingWindow, TheFirstCaseClosesAndOpensTheYearAndEndsTheWindow) {
    VCIERRE w(nullptr);
    w.show();
    typeDate(w, "31/12/2024");
    f.ui.answerYes();
    click(w.principal(), "CIERREMISMA");
    EXPECT_EQ(f.ui.texts(What::Ask),
              (Rows{runtime::w1252("¿ Creamos el asiento de cierre de la empresa ?")}));
    EXPECT_EQ(f.extras(), (Rows{"1|1|0|2024-12-31|Z|ASIENTO DE CIERRE",
                                "2|1|0|2025-01-01|A|ASIENTO DE APERTURA"}));
    // The run tells what it wrote.
    const Rows told = messages();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("ASIENTO DE CIERRE"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("ASIENTO DE APERTURA"), std::string::npos) << told[0];
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ClosingWindow, AJournalOutOfBalanceKeepsTheWindowOpenAndWritesNothing) {
    f.addEntry(ymd(2024, 12, 1), 4, 4, {{"6290000", 10.01}, {"5720001", -10}});
    VCIERRE w(nullptr);
    w.show();
    typeDate(w, "31/12/2024");
    f.ui.answerYes();
    click(w.principal(), "CIERREMISMA");
    const Rows told = messages();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind(runtime::w1252("El diario está descuadrado, no se realiza el cierre\r\n"
                                           "Importe del descuadre : "),
                            0),
              0u)
        << told[0];
    EXPECT_NE(told[0].find("Importe del descuadre : 0,01\r\n"), std::string::npos) << told[0];
    EXPECT_TRUE(f.extras().empty());
    EXPECT_TRUE(w.isVisible());
}

// The second case asks over a window the user can still read: it is
// disabled only once the answer is yes, while the new-company dialog is
// up, and enabled again when that dialog is cancelled or the answer is no.
TEST_F(ClosingWindow, TheSecondCaseAsksOverAnEnabledWindowAndDisablesItForTheDialog) {
    struct Restore {
        ClosingServices kept = closingServices();
        ~Restore() { closingServices() = kept; }
    } restore;
    VCIERRE w(nullptr);
    w.show();
    typeDate(w, "31/12/2024");
    std::vector<bool> enabledAsked, enabledInDialog;
    f.ui.onAsk([&](const std::string&) { enabledAsked.push_back(w.isEnabled()); });
    closingServices().VNEMPRESAS = [&](platform::WindowHandle, const std::string&) {
        enabledInDialog.push_back(w.isEnabled());
        return std::optional<NewCompany>();
    };
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes, then the dialog cancelled" : "no");
        enabledAsked.clear();
        enabledInDialog.clear();
        yes ? f.ui.answerYes() : f.ui.answerNo();
        click(w.principal(), "CIERRENUEVA");
        EXPECT_EQ(enabledAsked, std::vector<bool>{true});
        EXPECT_EQ(enabledInDialog, yes ? std::vector<bool>{false} : std::vector<bool>{});
        EXPECT_TRUE(w.isEnabled());
        EXPECT_TRUE(w.isVisible());
    }
    f.ui.onAsk({});
    EXPECT_TRUE(f.extras().empty());
}

TEST_F(ClosingWindow, TheDepreciationOfAnEmptyBookAsksNothing) {
    VCIERRE w(nullptr);
    w.show();
    typeDate(w, "31/12/2024");
    click(w.principal(), "AMORTTODOS");
    EXPECT_TRUE(f.ui.events().empty());
}

// The period ends on 5 November 2024; the closing date 31 December 2024
// lies after it, so the depreciation runs up to the closing date.
TEST_F(ClosingWindow, TheDepreciationPostsThePeriodsUpToTheClosingDate) {
    addVan({{2024, ymd(2024, 12, 1), ymd(2024, 12, 31), 250, "X", 0, 0},
            {2025, ymd(2025, 1, 1), ymd(2025, 12, 31), 250, "X", 0, 0}});
    VCIERRE w(nullptr);
    w.show();
    typeDate(w, "31/12/2024");
    f.ui.answerYes();
    click(w.principal(), "AMORTTODOS");
    EXPECT_EQ(f.ui.texts(What::Ask), (Rows{runtime::w1252("¿ Amortizamos todos los elementos ?")}));
    EXPECT_EQ(f.ui.texts(What::WaitText), (Rows{"Amortizando ..."}));
    const Rows written = f.extras();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_NE(written[0].find("|2024-12-31|Q|"), std::string::npos) << written[0];
    EXPECT_FALSE(f.registry.SIABIERTO(data::kBienesInversion));
    EXPECT_TRUE(w.isVisible());
}

// With entries of the next year already in the journal (and no opening
// yet) the period runs past the closing date: the depreciation still stops
// at the closing date, and the next year's period stays for its own run.
TEST_F(ClosingWindow, TheDepreciationStopsAtTheClosingDateWhenThePeriodRunsOn) {
    f.addEntry(ymd(2025, 3, 1), 9, 9, {{"6290000", 10}, {"5720001", -10}});
    addVan({{2024, ymd(2024, 12, 1), ymd(2024, 12, 31), 250, "X", 0, 0},
            {2025, ymd(2025, 1, 1), ymd(2025, 2, 28), 250, "X", 0, 0}});
    VCIERRE w(nullptr);
    w.show();
    typeDate(w, "31/12/2024");
    f.ui.answerYes();
    click(w.principal(), "AMORTTODOS");
    const Rows written = f.extras();
    ASSERT_EQ(written.size(), 1u) << ::testing::PrintToString(written);
    EXPECT_NE(written[0].find("|2024-12-31|Q|"), std::string::npos) << written[0];
}

TEST_F(ClosingWindow, TheToolbarOpensTheBookAndEnds) {
    VCIERRE w(nullptr);
    w.show();
    QString title;
    test::whenModalShows([&](QWidget* book) {
        title = book->windowTitle();
        book->close();
    });
    w.COMANDO(1002);
    EXPECT_EQ(platform::fromQString(title), runtime::w1252("Libro de Bienes de Inversión"));
    w.COMANDO(1000);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ClosingWindow, TheTemplatesPageDuplicatesAModelIntoTheCompanysFile) {
    test::writeFile(f.folder() / "PlCierre.dat", "D=PROPIA\r\nC=6000000\r\nI=5\r\n");
    test::writeFile(f.root.path() / "modelos" / "estandar" / "pgcs" / "pgc2008" / "pgc.ini",
                    "[GENERAL]\r\nTITULO=Plan 2008\r\n");
    test::writeFile(f.root.path() / "modelos" / "estandar" / "pgcs" / "pgc2008" / "PlCierre.dat",
                    "D=MODELO\r\nC=1290000\r\nI=10\r\nP=SI\r\n");
    auto& settings = settings::companySettings();
    const std::string plan = settings.PGC;
    settings.PGC = "PGC2008";
    VCIERRE w(nullptr);
    settings.PGC = plan;
    auto* list = w.otros()->control<QTreeWidget>("PLANTILLAS");
    const auto rows = [&] {
        Rows texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts.push_back(platform::fromQString(list->topLevelItem(i)->text(0)) + "|" +
                            platform::fromQString(list->topLevelItem(i)->text(1)));
        return texts;
    };
    ASSERT_EQ(rows(), (Rows{"PROPIA|", "MODELO|Modelo std"}));
    // A model is neither deleted nor asked about.
    list->setCurrentItem(list->topLevelItem(1));
    click(w.otros(), "PLBORRAR");
    EXPECT_TRUE(f.ui.events().empty());
    click(w.otros(), "PLDUPLICAR");
    EXPECT_EQ(rows(), (Rows{"PROPIA|", "MODELO|", "MODELO|Modelo std"}));
    EXPECT_TRUE(list->topLevelItem(2)->isSelected());
    EXPECT_EQ(test::readFile(f.folder() / "PlCierre.dat"),
              "D=PROPIA\r\nC=6000000\r\nI=5\r\nP=NO\r\nD=MODELO\r\nC=1290000\r\nI=10\r\nP=SI\r\n");
}

// "Contabilizar" posts the template run at the closing date as an ordinary
// entry and tells nothing: the extra-movements list shows it.
TEST_F(ClosingWindow, PostingATemplateWritesItsMovementWithoutAMessage) {
    f.addAccount("6810000", "AMORTIZACION");
    f.addAccount("2816000", "AMORT. ACUMULADA");
    test::writeFile(f.folder() / "PlCierre.dat",
                    "D=AMORTIZACION\r\nU=2816000\r\nC=6810000\r\nI=10\r\n");
    test::AcceptedTemplateRuns dialog;
    VCIERRE w(nullptr);
    w.show();
    typeDate(w, "31/12/2024");
    click(w.otros(), "PLLANZAR");
    EXPECT_EQ(dialog.runs.size(), 1u) << "the run template's dialog, accepted as completed";
    EXPECT_TRUE(messages().empty());
    const Rows written = f.extras();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_NE(written[0].find("|2024-12-31|M|AMORTIZACION"), std::string::npos) << written[0];
    EXPECT_TRUE(w.isVisible());
}

// A company whose journal has no row has no accounting data: the window
// proposes no date, and every step that writes says so and writes nothing
// (no made-up period of the current year to post empty entries into).
TEST(ClosingWindowWithoutEntries, EveryStepSaysThereIsNoAccountingData) {
    test::ensureQtApplication();
    test::ClosingCompany f;
    test::OpenCompany open{f};
    addVanTo(f, {{2024, ymd(2024, 1, 1), ymd(2024, 12, 31), 250, "X", 0, 0}});
    test::writeFile(f.folder() / "PlCierre.dat",
                    "D=AMORTIZACION\r\nU=2816000\r\nC=6810000\r\nI=10\r\n");
    test::AcceptedTemplateRuns dialog;
    VCIERRE w(nullptr);
    w.show();
    EXPECT_TRUE(w.FECHA().empty());
    w.dateField()->TEXTVALUE("31/12/2024");
    // The two steps that ask first are answered yes.
    const struct {
        QWidget* page;
        const char* button;
        bool asks;
    } steps[] = {{w.principal(), "AMORTTODOS", true},   {w.principal(), "REGULARIZACION", true},
                 {w.principal(), "CIERREMISMA", false}, {w.principal(), "CIERRENUEVA", false},
                 {w.principal(), "CIERREOTRA", false},  {w.otros(), "PLLANZAR", false}};
    for (const auto& [page, button, asks] : steps) {
        f.ui.clear();
        if (asks) f.ui.answerYes();
        test::clickButton(page, QString::fromLatin1(button));
        EXPECT_EQ(f.ui.texts(What::Message), (Rows{"No hay datos contables"})) << button;
        EXPECT_TRUE(f.extras().empty()) << button;
        EXPECT_TRUE(w.isVisible()) << button;
    }
    EXPECT_TRUE(dialog.runs.empty());
}

}  // namespace
}  // namespace vyr::closing
