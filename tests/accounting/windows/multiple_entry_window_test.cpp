/*
 * Drives the window for typing several extra movements at once, from the first grid cell to the
 * stored headers, lines and journal entries. The fixture plays the date, template and amount
 * dialogs itself, and its run() queues a callback that receives the window's logic once the modal
 * window shows. Grid rows mix head rows, which carry date, type and reference, with the account
 * lines under them. A callback has to end by saving or dropping the rows, since the call that
 * opens the window comes back only when it closes; the tables are checked after that.
 */
#include "accounting/windows/multiple_entry_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "accounting/concrete_template.h"
#include "accounting/due_date_services.h"
#include "accounting/source_documents.h"
#include "accounting/windows/new_extra_windows.h"
#include "accounting/windows/vexapuntes.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/table_numbers.h"
#include "journal_fixture.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/scripted_user_interface.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/grid_core.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/keldorsle.h"

namespace vyr::accounting {
namespace {

using runtime::Symbol;
using runtime::Value;
using test::ymd;
namespace m = multiple_fields;

const Symbol kGrid{"DLV"};

// Being its own NewExtraDialogs lets the fixture answer the window's questions with fixed data, so
// no dialog for date, template or amounts has to be driven.
class MultipleEntryWindowTest : public ::testing::Test, public NewExtraDialogs {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        f.addAccount("4300001", "CLIENTE UNO");
        f.addAccount("7000000", "VENTAS");
        f.addAccount("5720000", "BANCO");
        previous_ = installNewExtraDialogs(this);
        savedSetting_ = settings::programSettings().SIEXTPLANTINI;
        settings::programSettings().SIEXTPLANTINI = true;
        // One stored extra with reference 6 in the default series: a new head row is therefore
        // offered 7, and a count of 1 later means that nothing was saved.
        ASSERT_TRUE(extras().APPEND());
        extras().NUMERO(1);
        extras().FECHA(ymd(2024, 3, 10));
        extras().TIPONUM(settings::companySettings().TIPONUMDEFECTO(7));
        extras().CNUMERO(6);
        extras().TIPO("M");
    }
    void TearDown() override {
        // The installed pointer is this fixture, so it has to be replaced before the object is
        // destroyed.
        installNewExtraDialogs(previous_);
        settings::programSettings().SIEXTPLANTINI = savedSetting_;
    }

    // The date differs from the stored extra's, which shows whether a template block takes the
    // chosen date. The second template line has no amount; askAmounts balances it against the 250
    // of the first.
    std::optional<Eleccion> chooseDateAndTemplate(platform::WindowHandle, runtime::Date) override {
        return Eleccion{
            ymd(2024, 3, 20),
            PlantillaExtra{1, "ALQUILER", "4300001|RENTA|D|250||\r\n5720000|PAGO|C|||\r\n"}};
    }
    std::optional<std::vector<LineaConcreta>> askAmounts(
        platform::WindowHandle, const std::string&,
        const std::vector<LineaPlantilla>& lines) override {
        return CUADRAPLANTILLA(lines, FILASIMPORTES(lines));
    }

    data::FEXTRAS& extras() { return *f.registry.N<data::FEXTRAS>(data::kExtras); }
    data::FEXAPUNTES& lines() { return *f.registry.N<data::FEXAPUNTES>(data::kExapun); }

    // Opens the window and runs `action` on its logic while it shows.
    void run(const std::function<void(VMULTIPLEEXTRA&, QWidget*)>& action) {
        // Queued first because LEEMULTIPLEEXTRA blocks in the modal loop; an action put after it
        // would run with the window gone.
        test::whenModalShows([&](QWidget* w) {
            auto* window = dynamic_cast<ui::JDLV*>(w);
            ASSERT_NE(window, nullptr);
            action(dynamic_cast<VMULTIPLEEXTRA&>(window->logic()), w);
        });
        LEEMULTIPLEEXTRA(nullptr);
    }

    test::JournalFixture f;

private:
    NewExtraDialogs* previous_ = nullptr;
    bool savedSetting_ = true;
};

TEST_F(MultipleEntryWindowTest, TypedDocumentsAreSavedAndPosted) {
    run([&](VMULTIPLEEXTRA& logic, QWidget* w) {
        ui::JTABLA& t = logic.rows().table();
        t.GOTO(1);
        // Row 1 is there from the start as a head row, with the stored extra's date and the next
        // reference, 6 + 1.
        EXPECT_EQ(t.SYMFIELDGET(m::FECHA).asDate(), ymd(2024, 3, 10));
        EXPECT_EQ(t.SYMFIELDGET(m::CNUMERO).asNumber(), 7);
        logic.GRIDPONVALOR(kGrid, 1, m::CONCEPTO, Value("VENTA MOSTRADOR"));
        // The dot is filled with zeros up to seven digits: 43.1 becomes 4300001, as the stored
        // line shows below.
        logic.GRIDPONVALOR(kGrid, 2, m::CUENTA, Value("43.1"));
        logic.GRIDPONVALOR(kGrid, 2, m::DEBE, Value(121.0));
        logic.GRIDPONVALOR(kGrid, 3, m::CUENTA, Value("7000000"));
        logic.GRIDPONVALOR(kGrid, 3, m::HABER, Value(121.0));
        logic.GRIDPONVALOR(kGrid, 4, m::TIPO, Value("P"));  // a template block above row 4
        // Type P is replaced by A on the head row of the block, with reference 8 because row 1
        // holds the still unsaved 7. The template's two lines follow on rows 5 and 6, which leaves
        // row 7 for the next entry.
        t.GOTO(4);
        EXPECT_EQ(t.SYMFIELDGET(m::TIPO).asString(), "A");
        EXPECT_EQ(t.SYMFIELDGET(m::CNUMERO).asNumber(), 8);
        EXPECT_EQ(t.SYMFIELDGET(m::FECHA).asDate(), ymd(2024, 3, 20));
        logic.GRIDPONVALOR(kGrid, 7, m::CONCEPTO, Value("SIN TIPO"));  // a line without account
        f.ui.allowUnusedAnswers();
        logic.COMANDO(5400);  // the line without account stops the save
        EXPECT_FALSE(logic.grabada());
        const auto shown = f.ui.texts(test::ScriptedUserInterface::What::Message);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(),
                  "Falta indicar la cuenta del apunte\r\n\r\nRegistros con error : 1");
        EXPECT_EQ(t.RECNO(), 7);
        t.GOTO(1);
        logic.grid()->REFRESH(2);
        EXPECT_TRUE(test::grabToArtifact(w, QStringLiteral("multiple_entry")));
        // 5501 acts on the current row, so the cursor goes back to row 7; with that row out of the
        // way the second 5400 saves and closes the window.
        t.GOTO(7);
        logic.COMANDO(5501);
        logic.COMANDO(5400);
    });
    const std::vector<std::string> headers =
        test::readTableRows(extras(), "NUMERO,CNUMERO,FECHA,TEXTO");
    EXPECT_EQ(headers,
              (std::vector<std::string>{"1|6|2024-03-10|", "2|7|2024-03-10|VENTA MOSTRADOR",
                                        "3|8|2024-03-20|ALQUILER"}));
    // A line without a concept gets the account's name as its AYUDA. The template's C side is
    // stored as H, and its missing amount as 250, which balances the entry.
    EXPECT_EQ(test::readTableRows(lines(), "NUMERO,EXTRA,CUENTA,AYUDA,DH,IMPORTE"),
              (std::vector<std::string>{"1|2|4300001|CLIENTE UNO|D|121", "2|2|7000000|VENTAS|H|121",
                                        "3|3|4300001|RENTA|D|250", "4|3|5720000|PAGO|H|250"}));
    // Rows of one movement come one after another, so comparing with the last number kept leaves
    // one entry for each; extra 1, stored straight in the table, has none.
    std::vector<double> posted;
    for (const test::JournalRow& r : f.readJournal())
        if (posted.empty() || posted.back() != r.numero) posted.push_back(r.numero);
    EXPECT_EQ(posted, (std::vector<double>{2, 3}));
}

TEST_F(MultipleEntryWindowTest, TheRightButtonEditsALineInTheLineDialog) {
    run([&](VMULTIPLEEXTRA& logic, QWidget* w) {
        ui::JTABLA& t = logic.rows().table();
        logic.GRIDPONVALOR(kGrid, 2, m::CUENTA, Value("4300001"));
        logic.GRIDPONVALOR(kGrid, 2, m::DEBE, Value(50.0));
        test::whenModalShows(
            [&](QWidget* d) {
                auto* dialog = dynamic_cast<VEXAPUNTES*>(d);
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Edición de un Apunte"));
                dialog->ODCIMPORTE->VALUE__(Value(80.0));
                dialog->COMANDO(5);
            },
            5000, w);
        t.GOTO(2);
        logic.GRIDBOTONDERECHO(kGrid);
        t.GOTO(2);
        EXPECT_DOUBLE_EQ(t.SYMFIELDGET(m::DEBE).asNumber(), 80);
        EXPECT_EQ(t.SYMFIELDGET(m::VTOS).asNumber(), 1);

        // One cancel is queued for two right clicks: the click on head row 1 must leave it unused
        // for the click on row 2.
        test::whenModalShows([&](QWidget* d) { dynamic_cast<VEXAPUNTES*>(d)->COMANDO(6); }, 5000,
                             w);
        t.GOTO(1);
        logic.GRIDBOTONDERECHO(kGrid);  // a header row opens nothing
        t.GOTO(2);
        f.ui.allowUnusedAnswers();
        logic.GRIDBOTONDERECHO(kGrid);  // cancelled: the row stays
        EXPECT_DOUBLE_EQ(t.SYMFIELDGET(m::DEBE).asNumber(), 80);
        // 5401 asks before dropping the rows, so the yes has to be waiting; this ends the modal
        // loop.
        f.ui.answerYes();
        logic.COMANDO(5401);
    });
}

// A line's due dates count from the date of its movement's head row.
TEST_F(MultipleEntryWindowTest, TheLineDialogsDueDatesCountFromTheMovementsDate) {
    std::vector<runtime::Date> given;
    dueDateServices().EDITAVENCIMIENTO = [&given](platform::WindowHandle, DueDate&, bool,
                                                  runtime::Date documentDate, const std::string&,
                                                  const std::string&) {
        given.push_back(documentDate);
        return false;
    };
    run([&](VMULTIPLEEXTRA& logic, QWidget* w) {
        ui::JTABLA& t = logic.rows().table();
        t.GOTO(1);
        const runtime::Date head = t.SYMFIELDGET(m::FECHA).asDate();
        logic.GRIDPONVALOR(kGrid, 2, m::CUENTA, Value("4300001"));
        logic.GRIDPONVALOR(kGrid, 2, m::DEBE, Value(50.0));
        test::whenModalShows(
            [&](QWidget* d) {
                auto* dialog = dynamic_cast<VEXAPUNTES*>(d);
                ASSERT_NE(dialog, nullptr);
                dialog->VTOMAS();
                dialog->COMANDO(6);
            },
            5000, w);
        t.GOTO(2);
        logic.GRIDBOTONDERECHO(kGrid);
        // An empty head date would let the comparison below pass without proving anything.
        EXPECT_FALSE(head.empty());
        EXPECT_EQ(given, std::vector<runtime::Date>{head});
        f.ui.allowUnusedAnswers();
        f.ui.answerYes();
        logic.COMANDO(5401);
    });
    // The service holds a reference to given, a local, and must be cleared before the test
    // returns.
    dueDateServices() = {};
}

TEST_F(MultipleEntryWindowTest, TheNumberDialogSetsTheReferenceOfTheRowOnly) {
    const auto previous = numberingWindows().numberDialog;
    std::uint32_t offered = 0;
    numberingWindows().numberDialog = [&](platform::WindowHandle, int table,
                                          CLNUMERACION& numbering, runtime::Date, runtime::Date) {
        EXPECT_EQ(table, 7);
        offered = numbering.NCNUMERO;
        // The chosen 15 replaces the proposed 7 on row 1, and the next head row then counts on
        // from it to 16.
        return std::optional<NumberChoice>(NumberChoice{numbering.CTIPONUM, 15, ""});
    };
    run([&](VMULTIPLEEXTRA& logic, QWidget*) {
        ui::JTABLA& t = logic.rows().table();
        t.GOTO(1);
        EXPECT_TRUE(logic.EDITANUMERO());
        t.GOTO(1);
        EXPECT_EQ(t.SYMFIELDGET(m::CNUMERO).asNumber(), 15);
        logic.GRIDPONVALOR(kGrid, 4, m::TIPO, Value("A"));
        t.GOTO(4);
        EXPECT_EQ(t.SYMFIELDGET(m::CNUMERO).asNumber(), 16);
        f.ui.answerYes();
        logic.COMANDO(5401);
    });
    numberingWindows().numberDialog = previous;
    EXPECT_EQ(offered, 7u);
    EXPECT_EQ(extras().RECCOUNT(), 1u);
}

// "Cancelar" asks before dropping the rows; the window's close box drops
// them without a question, saving nothing.
TEST_F(MultipleEntryWindowTest, CancelAsksAndTheCloseBoxDropsTheRows) {
    installExtraMovementWindows();  // the journal and the extras list open it through MULTIPLEEXTRA
    test::whenModalShows([&](QWidget* w) {
        auto* window = dynamic_cast<ui::JDLV*>(w);
        ASSERT_NE(window, nullptr);
        auto& logic = dynamic_cast<VMULTIPLEEXTRA&>(window->logic());
        logic.GRIDPONVALOR(kGrid, 1, m::CONCEPTO, Value("NADA"));
        f.ui.answerNo();
        logic.COMANDO(5401);
        EXPECT_FALSE(logic.terminada());
        EXPECT_TRUE(w->isVisible());
        // No answer is queued for the close box; the single question listed at the end is the one
        // refused above.
        w->close();
    });
    MULTIPLEEXTRA(nullptr);
    EXPECT_EQ(extras().RECCOUNT(), 1u);
    EXPECT_EQ(f.ui.texts(test::ScriptedUserInterface::What::Ask),
              std::vector<std::string>{"\xBF Cancelamos la edici\xF3n de nuevos extras ?"});
}

}  // namespace
}  // namespace vyr::accounting
