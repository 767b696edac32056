/*
 * Checks the journal print dialog without showing it: the tests set its widgets, send the accept
 * command and read the options back. Accepted options travel through the global result array, from
 * which JournalPrintOptions is rebuilt; a refused choice leaves the array empty and a message in
 * the scripted interface. The dialog has two forms, with a period page or without it for a journal
 * that is already filtered. The summary box changes which options are visible and which page
 * breaks are offered.
 */
#include "ledger/windows/vimprimirdiario.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "core/globals.h"
#include "journal_fixture.h"
#include "ledger/journal_print_options.h"
#include "ledger/windows/vimprimirdmdatos.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/keldorsle.h"

namespace vyr::ledger {
namespace {

using test::ymd;
using What = test::ScriptedUserInterface::What;

class JournalPrintDialog : public ::testing::Test {
protected:
    JournalPrintDialog() {
        test::ensureQtApplication();
        // The result array is global, so what an earlier test left there must go before this one
        // starts.
        core::GR_LIMPIA();
    }

    // A dialog set up as the print job sets it up.
    std::unique_ptr<VIMPRIMIRDIARIO> open(bool byPeriod) {
        // SETUP comes before SETUP2, which receives the periods and decides whether the period
        // page is shown. Without the page the period list is empty.
        auto d = std::make_unique<VIMPRIMIRDIARIO>(nullptr);
        d->SETUP(148, std::nullopt, std::nullopt, "ContaDiarioImp");
        d->SETUP2(byPeriod ? periods : std::vector<accounting::PeriodoContable>{}, byPeriod);
        return d;
    }
    static std::vector<std::string> items(QComboBox* box) {
        std::vector<std::string> texts;
        for (int i = 0; i < box->count(); ++i) texts.push_back(box->itemText(i).toStdString());
        return texts;
    }
    // Accepts; the options left in the result array, nothing when refused.
    std::optional<JournalPrintOptions> accept(VIMPRIMIRDIARIO& d) {
        // Cleared before each accept; otherwise a refusal would leave the options of the previous
        // accept to be read as if they were new.
        core::GR_LIMPIA();
        d.COMANDO(ui::Cmd::Accept);
        return JournalPrintOptions::fromResult(core::GR_DATOS);
    }

    test::JournalFixture f;
    // Listed oldest first; the dialog proposes the last one.
    std::vector<accounting::PeriodoContable> periods{{ymd(2024, 1, 1), ymd(2024, 12, 31)},
                                                     {ymd(2025, 1, 1), ymd(2025, 12, 31)}};
};

TEST_F(JournalPrintDialog, DefaultsOfAPrintByPeriod) {
    auto d = open(true);
    EXPECT_EQ(d->windowTitle().toStdString(), "Impresión del Diario");
    EXPECT_FALSE(d->OPAGINA->isHidden());
    EXPECT_EQ(items(d->ODCSALTARHOJA),
              (std::vector<std::string>{"No saltar", "Al final del mes", "Al final del trimestre",
                                        "Cada asiento", "Cada día"}));
    EXPECT_TRUE(d->ODCDRTIPO->isHidden());
    EXPECT_TRUE(d->ODCDRNIVEL->isHidden());
    const std::optional<JournalPrintOptions> o = accept(*d);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->desde, ymd(2025, 1, 1)) << "the latest period";
    EXPECT_EQ(o->hasta, ymd(2025, 12, 31));
    EXPECT_EQ(o->filtro, "") << "every kind ticked";
    EXPECT_TRUE(o->formatoClasico);
    EXPECT_TRUE(o->controlDescuadre);
    EXPECT_FALSE(o->renumerar);
    // The option is the index in the box plus one, so the first choice, "No saltar", gives 1.
    EXPECT_EQ(o->saltoHoja, 1);
    EXPECT_FALSE(o->resumen);
}

// From a filtering journal window: no page, the options in its place, the
// widest dates and no filter.
TEST_F(JournalPrintDialog, FilteredJournalHasNoPeriodPage) {
    // The height with the period page serves as the measure; the dialog without it has to be
    // exactly 200 lower.
    const int fullHeight = open(true)->height();
    auto d = open(false);
    EXPECT_TRUE(d->OPAGINA->isHidden());
    EXPECT_EQ(d->height(), fullHeight - 200);
    // Every option, the summary's too, stays inside the lower dialog.
    d->ODCDIARIORESUMEN->click();
    // A widget's geometry is relative to its parent, so only direct children can be compared with
    // the dialog's height. The period page and hidden widgets are left out.
    for (QWidget* w : d->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == d->OPAGINA || w->objectName() == "PAGINA" || w->isHidden()) continue;
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_GE(w->geometry().top(), 0);
        EXPECT_LE(w->geometry().bottom(), d->height());
    }
    // A second click turns the summary off and brings back the five page breaks; with the
    // summary's two choices, index 4 below would not exist.
    d->ODCDIARIORESUMEN->click();
    // The box is cleared on a hidden page, and the filter expected below is still empty: without
    // the page its boxes and dates do not count.
    d->OPAGINA->ODCAPERTURA->setChecked(false);
    d->ODCRENUMERAR->setChecked(true);
    d->ODCSALTARHOJA->setCurrentIndex(4);
    const std::optional<JournalPrintOptions> o = accept(*d);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->desde, ymd(1900, 1, 1));
    EXPECT_EQ(o->hasta, ymd(2100, 12, 31));
    EXPECT_EQ(o->filtro, "");
    EXPECT_TRUE(o->renumerar);
    // Index 4 plus one.
    EXPECT_EQ(o->saltoHoja, 5);
}

TEST_F(JournalPrintDialog, SummaryOptionsFollowTheBox) {
    auto d = open(true);
    d->ODCDIARIORESUMEN->click();
    EXPECT_FALSE(d->ODCDRTIPO->isHidden());
    EXPECT_FALSE(d->ODCDRMISMALINEA->isHidden());
    // The summary replaces the list of page breaks and selects its second entry, hence the 2 in
    // saltoHoja further down.
    EXPECT_EQ(items(d->ODCSALTARHOJA), (std::vector<std::string>{"No saltar", "Cada bloque"}));
    EXPECT_EQ(d->ODCSALTARHOJA->currentIndex(), 1);
    EXPECT_EQ(d->ODCDRNIVEL->TEXTVALUE(), "7");
    EXPECT_GE(d->ODCDRTIPO->width(), d->ODCDRTIPO->sizeHint().width()) << "\"Trimestral\" uncut";
    std::optional<JournalPrintOptions> o = accept(*d);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->resumen);
    EXPECT_EQ(o->tipoResumen, "T");
    EXPECT_EQ(o->nivel, 7);
    EXPECT_EQ(o->saltoHoja, 2);
    // Four clicks end with the summary off. The list must hold five entries again, which shows
    // that each change refills it instead of adding to it.
    d = open(true);
    for (int i = 0; i < 4; ++i) d->ODCDIARIORESUMEN->click();
    EXPECT_EQ(items(d->ODCSALTARHOJA).size(), 5u);
    EXPECT_EQ(d->ODCSALTARHOJA->currentIndex(), 0);
    EXPECT_TRUE(d->ODCDRTIPO->isHidden());
}

TEST_F(JournalPrintDialog, EditGroupsOpensTheGroupsEditor) {
    auto d = open(true);
    d->ODCDIARIORESUMEN->click();
    std::string caption;
    // Set before the click, since the click opens a modal editor and does not return until the
    // editor is closed.
    test::whenModalShows([&caption](QWidget* editor) {
        caption = editor->windowTitle().toStdString();
        editor->close();
    });
    d->ODCDRROTULOSNIVEL->click();
    EXPECT_EQ(caption, "Apartados de cuentas");
}

TEST_F(JournalPrintDialog, ChoicesRefused) {
    const std::string level =
        "El nivel de desarrollo de cuentas del Diario resumen es err\xF3neo : ha de estar entre "
        "1 y 7";
    // Each case changes a fresh dialog and then accepts it. An empty error means that the choice
    // must be accepted without a message.
    const struct {
        const char* name;
        std::function<void(VIMPRIMIRDIARIO&)> change;
        std::string error;  // "" accepted
    } cases[] = {
        {"no entry kind",
         [](VIMPRIMIRDIARIO& d) {
             // The document kinds stay ticked, so the missing entry kind is the one reason to
             // refuse.
             for (QCheckBox* b : {d.OPAGINA->ODCAPERTURA, d.OPAGINA->ODCREGULARIZACION,
                                  d.OPAGINA->ODCCIERRE, d.OPAGINA->ODCRESTO})
                 b->setChecked(false);
         },
         "Se ha de indicar alg\xFAn tipo de asiento"},
        {"no document kind",
         [](VIMPRIMIRDIARIO& d) {
             for (QCheckBox* b : {d.OPAGINA->ODCEMITIDAS, d.OPAGINA->ODCRECIBIDAS,
                                  d.OPAGINA->ODCMOVBANCOS, d.OPAGINA->ODCEXTRAS})
                 b->setChecked(false);
         },
         "No se ha indicado quien genera los asientos"},
        {"level 0",
         [](VIMPRIMIRDIARIO& d) {
             // The level belongs to the summary, so the summary is turned on before the level is
             // typed. The valid range is 1 to 7: 0 and 8 fall just outside it and 7 is its upper
             // end.
             d.ODCDIARIORESUMEN->click();
             d.ODCDRNIVEL->TEXTVALUE("0");
         },
         level},
        {"level above the digits",
         [](VIMPRIMIRDIARIO& d) {
             d.ODCDIARIORESUMEN->click();
             d.ODCDRNIVEL->TEXTVALUE("8");
         },
         level},
        {"level of the digits",
         [](VIMPRIMIRDIARIO& d) {
             d.ODCDIARIORESUMEN->click();
             d.ODCDRNIVEL->TEXTVALUE("7");
         },
         ""},
    };
    for (const auto& c : cases) {
        auto d = open(true);
        c.change(*d);
        // The scripted interface is shared by the cases; without this the messages of one would be
        // counted in the next.
        f.ui.clear();
        const bool accepted = accept(*d).has_value();
        EXPECT_EQ(accepted, c.error.empty()) << c.name;
        const std::vector<std::string> errors = f.ui.texts(What::Message);
        EXPECT_EQ(errors,
                  c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error})
            << c.name;
    }
}

TEST_F(JournalPrintDialog, FilterOfThePageBoxes) {
    auto d = open(true);
    d->OPAGINA->ODCAPERTURA->setChecked(false);
    d->OPAGINA->ODCMOVBANCOS->setChecked(false);
    d->OPAGINA->ODCDESDE->TEXTVALUE("01/03/2025");
    const std::optional<JournalPrintOptions> o = accept(*d);
    ASSERT_TRUE(o);
    // Each cleared box takes its letters out of its own half: the opening box removes A from
    // "ARZMPQ" and the bank box removes B from "ERBX". The two halves are joined with .and.
    EXPECT_EQ(o->filtro, "tpAsiento$'RZMPQ'.and.tipo$'ERX'");
    EXPECT_EQ(o->desde, ymd(2025, 3, 1));
}

}  // namespace
}  // namespace vyr::ledger
