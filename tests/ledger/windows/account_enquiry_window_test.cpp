/*
 * Drives the accounting enquiry through its real dialog and window and checks what they show,
 * print and refuse. ACONSULTARCONTABILIDAD opens a dialog for the period, then a window with pages
 * for sums, movements and journal. Both are modal, so the tests register a callback first and make
 * the blocking call afterwards; enquire() nests the two callbacks and closes the window at the
 * end. Messages and wait boxes go to the scripted interface in `company`, and reports to a vector
 * filled by a handler that SetUp installs and TearDown removes.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../../ui/program_forms.h"
#include "accounting/accounting_periods.h"
#include "core/globals.h"
#include "journal_fixture.h"
#include "ledger/windows/vconsultacontabilidad.h"
#include "ledger/windows/vdesdehastaconsulta.h"
#include "platform/system_text.h"
#include "printing/jformreport.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/browse_tree.h"
#include "ui/windows/jgride.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/vbuscardlv.h"

namespace vyr::ledger {
namespace {

using runtime::Date;
using test::ScriptedUserInterface;

// Takes day and month in the order dates are written on the screen; Date::fromYmd wants them the
// other way round.
Date on(int d, int m, int y = 2024) { return Date::fromYmd(y, m, d); }

// The enquiry of a seven-digit company with rows in January and February
// 2024, driven as a person drives it: the dialog filled from the keyboard,
// then the window's pages, toolbar and search box.
class AccountEnquiryWindow : public ::testing::Test {
protected:
    // Sets up three movements, one in January and two in February, each as two rows that cancel
    // out. The tests that ask for February must therefore leave out the January one.
    void SetUp() override {
        test::ensureQtApplication();
        company.addAccount("4300001", "Cliente A");
        company.addAccount("4300002", "Cliente B");
        company.addAccount("5700000", "Caja");
        row("4300001", 10, on(5, 1));
        row("5700000", -10, on(5, 1));
        row("4300001", 100, on(10, 2));
        row("5700000", -100, on(10, 2));
        row("4300002", 50, on(15, 2));
        row("5700000", -50, on(15, 2));
        // The handler captures this fixture, so TearDown has to put the previous one back before
        // the fixture goes away.
        previous_ = printing::installReportWindow(
            [this](const printing::ReportRequest& r) { reports.push_back(r); });
    }
    void TearDown() override { printing::installReportWindow(previous_); }

    // Gives each row a document number of its own, counting from 1, so the two sides of a movement
    // have just their date in common.
    void row(const std::string& account, double amount, Date date) {
        ++document;
        company.addRow('X', document, account, amount, date, document);
    }
    // Selects the present text first, so that the typed keys replace it instead of being added to
    // it.
    static void type(ui::KELDORSLE* field, const char* text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    static ui::KELDORSLE* field(QWidget* dialog, const char* name) {
        return dialog->findChild<ui::KELDORSLE*>(QString::fromLatin1(name));
    }
    // Runs the enquiry: `fill` sets the dialog up before it is accepted,
    // `drive` acts on the enquiry window, which it closes.
    void enquire(const std::function<void(VDESDEHASTACONSULTA*)>& fill,
                 const std::function<void(VCONSULTACONTABILIDAD*)>& drive) {
        // Registered before the call at the end, which does not return until the dialog has
        // closed. The callbacks refer to `fill` and `drive`, which stay alive because this
        // function is still waiting then.
        test::whenModalShows([&](QWidget* w) {
            auto* dialog = dynamic_cast<VDESDEHASTACONSULTA*>(w);
            ASSERT_NE(dialog, nullptr);
            fill(dialog);
            if (drive) {
                // Has to be registered before Accept, since accepting is what leads to the second
                // window. With an empty `drive` nothing is registered, for the case where no
                // window should appear.
                test::whenModalShows(
                    [&](QWidget* next) {
                        auto* window = dynamic_cast<VCONSULTACONTABILIDAD*>(next);
                        ASSERT_NE(window, nullptr);
                        // An ASSERT that fails inside `drive` returns from `drive` alone, so the
                        // window is still closed by the next command and the test does not hang.
                        drive(window);
                        window->COMANDO(4);
                    },
                    5000, dialog);
            }
            dialog->COMANDO(ui::Cmd::Accept);
        });
        ACONSULTARCONTABILIDAD(nullptr);
    }
    static void period(VDESDEHASTACONSULTA* d) {
        type(field(d, "DESDE"), "01/02/2024");
        type(field(d, "HASTA"), "29/02/2024");
    }
    // Joins the item names in tree order, each followed by a space, so an expected list ends in a
    // space too.
    static std::string treeNames(QTreeWidget* tree) {
        std::string names;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) names += ui::itemName(*it) + " ";
        return names;
    }

    test::ProgramForms forms;
    test::JournalFixture company;
    double document = 0;
    std::vector<printing::ReportRequest> reports;
    printing::ReportWindowRunner previous_;
};

TEST_F(AccountEnquiryWindow, TheDialogStartsOnTheLastPeriodWithTheUsualKinds) {
    runtime::Value result;
    test::whenModalShows([&](QWidget* w) {
        auto* d = dynamic_cast<VDESDEHASTACONSULTA*>(w);
        ASSERT_NE(d, nullptr);
        // The proposed dates match the first and last rows written by SetUp, 5 January and 15
        // February.
        EXPECT_EQ(d->DESDE(), on(5, 1));
        EXPECT_EQ(d->HASTA(), on(15, 2));
        for (const char* name :
             {"APERTURA", "RESTO", "CONRECALCULO", "EMITIDAS", "RECIBIDAS", "MOVBANCOS", "EXTRAS"})
            EXPECT_TRUE(d->check(name)->isChecked()) << name;
        for (const char* name : {"REGULARIZACION", "CIERRE", "SALDOREAL", "SALDO0"})
            EXPECT_FALSE(d->check(name)->isChecked()) << name;
        EXPECT_EQ(d->digits()->currentText(), "3");
        test::grabToArtifact(d, "vdesdehastaconsulta");
        // The first quarter of the periods' year from the "Periodos" menu.
        d->COMANDO(accounting::kPrimerComandoPeriodos + 1);
        EXPECT_EQ(d->DESDE(), on(1, 1));
        EXPECT_EQ(d->HASTA(), on(31, 3));
        // Departs from the proposed boxes in both directions, so that a choice which ignored its
        // box would show in the values checked below.
        d->check("APERTURA")->setChecked(false);
        d->check("CIERRE")->setChecked(true);
        d->check("MOVBANCOS")->setChecked(false);
        d->check("SALDO0")->setChecked(true);
        d->check("SALDOREAL")->setChecked(true);
        d->check("CONRECALCULO")->setChecked(false);
        // The position in the list is not the number of digits: position 3 gives a tree level of
        // 5.
        d->digits()->setCurrentIndex(3);
        d->COMANDO(ui::Cmd::Accept);
        // Copied right after Accept, while the program-wide result still holds what the dialog
        // delivered.
        result = core::GR_DATOS;
    });
    VDESDEHASTACONSULTA dialog(nullptr);
    dialog.SETUP(145);
    dialog.SHOW();
    const auto c = EnquiryChoices::fromArray(*result.asArray());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->entryKinds, "ZMPQ");
    EXPECT_EQ(c->documentKinds, "ERX");
    // Inverse of its box: SALDO0 was ticked, so accounts with a zero balance are not hidden.
    EXPECT_FALSE(c->hideZero);
    EXPECT_TRUE(c->realBalance);
    EXPECT_TRUE(c->listAll);
    EXPECT_EQ(c->treeLevel, 5);
}

TEST_F(AccountEnquiryWindow, EmptyOrReversedDatesAreRefused) {
    const struct {
        const char* desde;
        const char* hasta;
        const char* error;
    } cases[] = {
        {"", "29/02/2024", "No se puede poner una fecha nula"},
        {"01/03/2024", "29/02/2024", "Las fechas no están en orden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // Drops the messages of the case before, so that exactly one can be demanded for this one.
        company.ui.clear();
        bool stayed = false;
        test::whenModalShows([&](QWidget* w) {
            auto* d = dynamic_cast<VDESDEHASTACONSULTA*>(w);
            ASSERT_NE(d, nullptr);
            // Clears the proposed date first. In the first case nothing is typed afterwards, and
            // the field stays null.
            field(d, "DESDE")->VALUE__(runtime::Value(Date()));
            if (*c.desde) type(field(d, "DESDE"), c.desde);
            type(field(d, "HASTA"), c.hasta);
            d->COMANDO(ui::Cmd::Accept);
            // Noted between the two commands: a refused Accept leaves the dialog open, and Cancel
            // is then needed to let the blocking call return.
            stayed = d->isVisible();
            d->COMANDO(ui::Cmd::Cancel);
        });
        ACONSULTARCONTABILIDAD(nullptr);
        EXPECT_TRUE(stayed);
        const auto errors = company.ui.texts(ScriptedUserInterface::What::Message);
        ASSERT_EQ(errors.size(), 1u);
        // The message is converted to UTF-8 for the comparison, because the expected text has
        // accented letters.
        EXPECT_EQ(platform::toQString(errors[0]).toStdString(), c.error);
        EXPECT_FALSE(core::GR_CONDATOS());
    }
}

TEST_F(AccountEnquiryWindow, TheWindowShowsTheSumsTreeMovementsAndJournal) {
    enquire(period, [&](VCONSULTACONTABILIDAD* w) {
        EXPECT_EQ(platform::fromQString(w->windowTitle()),
                  "Consulta de la contabilidad del periodo : 01/02/2024 a 29/02/2024");
        // Levels of one, three and seven digits: the group level is the 3 that the dialog
        // proposes, and the seven digits are whole accounts.
        EXPECT_EQ(treeNames(w->subcuentas()->tree()),
                  "I4 I430 I4300001 I4300002 I5 I570 I5700000 ");
        test::grabToArtifact(w, "vconsultacontabilidad");
        auto& sums =
            *dynamic_cast<SumsTable*>(w->subcuentas()->sumsGrid()->grid()->core().OSERVIDOR());
        EXPECT_EQ(sums.CUENTA(), "4300001");

        // The tree positions the grid on the first account of a group.
        w->subcuentas()->tree()->setCurrentItem(ui::findItem(*w->subcuentas()->tree(), "I5"));
        EXPECT_EQ(sums.CUENTA(), "5700000");
        // Returns the sums grid to 4300001 before the page changes; the heading of the movements
        // page below follows the account that grid is on.
        w->subcuentas()->tree()->setCurrentItem(ui::findItem(*w->subcuentas()->tree(), "I430"));

        w->tabs()->setCurrentIndex(1);
        const ui::GridDefinitions& columns = w->movimientos()->columns();
        EXPECT_EQ(columns[3].DLV_CABECERA, "[4300001] Cliente A");
        test::grabToArtifact(w, "vconsultacontabilidad_movimientos");

        w->tabs()->setCurrentIndex(2);
        w->COMANDO(12);  // "Final": the period's last row
        EXPECT_EQ(company.journal().FECHA(), on(15, 2));
        // Goes back from the 15th to the 10th, the earliest date inside the period. The January
        // rows lie outside it.
        w->COMANDO(11);
        EXPECT_EQ(company.journal().FECHA(), on(10, 2));
        w->COMANDO(10);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].job, 222);
        EXPECT_EQ(reports[0].workTitle, "Diario del periodo : 01/02/2024 a 29/02/2024");
        EXPECT_TRUE(reports[0].withDirectives);

        w->tabs()->setCurrentIndex(0);
        // Command 10 prints the page in front: job 222 came from the journal page, and the sums
        // page gives job 224.
        w->COMANDO(10);
        ASSERT_EQ(reports.size(), 2u);
        EXPECT_EQ(reports[1].job, 224);
        EXPECT_EQ(sums.CUENTA(), "4300001");  // printing goes back to the first account
    });
}

TEST_F(AccountEnquiryWindow, TheSearchBoxSearchesTheCurrentPageAndReportsFailures) {
    enquire(period, [&](VCONSULTACONTABILIDAD* w) {
        // The same command opens the search box and, when repeated at the end of the test, closes
        // it.
        w->COMANDO(13);
        ASSERT_TRUE(w->SIBUSCARABIERTA());
        w->BUSCAR("5700000");
        QTreeWidgetItem* selected = w->subcuentas()->tree()->currentItem();
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(ui::itemName(selected), "I5700000");
        // Cleared so that the list compared below holds nothing but the messages of the failed
        // searches.
        company.ui.clear();
        w->BUSCAR("9");
        w->BUSCAR("");
        EXPECT_EQ(company.ui.texts(ScriptedUserInterface::What::Message),
                  (std::vector<std::string>{"No se ha encontrado : 9", "No se ha encontrado : "}));
        w->COMANDO(13);
        EXPECT_FALSE(w->SIBUSCARABIERTA());
    });
}

TEST_F(AccountEnquiryWindow, CancellingTheSumsOpensNoWindow) {
    // Set before the enquiry starts, so that the first wait box, the one for the account sums, is
    // cancelled.
    company.ui.cancelWaitAt(1);
    // The period is accepted as usual, but without a `drive` no callback waits for a second
    // window.
    enquire(period, nullptr);
    const auto texts = company.ui.texts(ScriptedUserInterface::What::WaitText);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Calculando saldo de cuentas"), texts.end());
    EXPECT_FALSE(company.ui.waitIsOpen());
}

}  // namespace
}  // namespace vyr::ledger
