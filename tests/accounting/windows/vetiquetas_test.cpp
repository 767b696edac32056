/*
 * Opens the label-list editor through its three routes, EDICIONETIQUETAS, ETIFORMATOS and the
 * hooks that installLabelEditors puts in the settings, and checks what comes back. Each test hands
 * onEditor its action before the opening call, because that call does not return until the window
 * has closed. The action edits fields through logic.source() and ends with COMANDO, 5400 to accept
 * or 5401 to cancel. The assertions after the call then look at the caller's rows, the program
 * settings or the values passed in.
 */
#include "accounting/windows/vetiquetas.h"

#include <gtest/gtest.h>

#include "runtime/codepage.h"
#include "settings/document_editors.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/grid_core.h"
#include "ui/windows/jdlv.h"

namespace vyr::accounting {
namespace {

using runtime::Symbol;
using runtime::Value;

// Runs `act` on the label-list window the next call opens.
void onEditor(std::function<void(ui::JDLV&, VETIQUETAS&)> act) {
    // The action is captured by value because it runs after onEditor has returned, once the window
    // is up. A failed ASSERT here leaves only this lambda, not the test.
    test::whenModalShows([act](QWidget* shown) {
        auto* window = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(window, nullptr);
        auto* logic = dynamic_cast<VETIQUETAS*>(&window->logic());
        ASSERT_NE(logic, nullptr);
        act(*window, *logic);
    });
}

TEST(LabelListEditor, CancelLeavesTheRows) {
    test::ensureQtApplication();
    std::vector<LabelListRow> rows{{"A", "UNO", "", 0}};
    onEditor([](ui::JDLV& window, VETIQUETAS& logic) {
        EXPECT_EQ(window.caption(), "Marcas");
        // Records count from 1, so record 1 is rows[0]. The edit stays in the window's source
        // until the window is accepted.
        logic.source().putField(1, Symbol("ETIQUETA"), Value("OTRO"));
        logic.COMANDO(5401);
    });
    EXPECT_FALSE(EDICIONETIQUETAS(nullptr, rows, true, false, "Marcas"));
    EXPECT_EQ(rows[0].label, "UNO");
}

TEST(LabelListEditor, ColoursPaintTheRowAndComeBack) {
    test::ensureQtApplication();
    std::vector<LabelListRow> rows{{"A", "UNO", "", 0}, {"B", "", "", 0}};
    onEditor([](ui::JDLV& window, VETIQUETAS& logic) {
        ASSERT_NE(logic.grid(), nullptr);
        ui::GridCore& grid = *logic.grid();
        EXPECT_EQ(logic.CLAVEVIDEO(), "171");
        logic.source().cursor().goTo(1);
        EXPECT_EQ(logic.COLUMNA(Symbol("COLOR")), Value(""));
        // Starts from zero so that the check below can tell that a row without colour leaves the
        // background alone.
        grid.TMPCOLORFONDO(0);
        logic.GRIDPREGUNTACOLOR(grid, false);
        EXPECT_EQ(grid.state().TMPCOLORFONDO, 0u);  // no colour: unpainted

        // Stands in for the colour dialog, so no second modal window opens inside the first.
        logic.chooseColour = [](QWidget*, std::uint32_t) { return 0xCC9966u; };
        EXPECT_EQ(logic.GRIDOPERACION(Symbol("CAMBIACOLOR"), Symbol(), 0), Value(double(0xCC9966)));
        EXPECT_EQ(logic.COLUMNA(Symbol("COLOR")), Value("X"));
        logic.GRIDPREGUNTACOLOR(grid, false);
        EXPECT_EQ(grid.state().TMPCOLORFONDO, 0xCC9966u);
        // A cancelled colour dialog answers the row's colour.
        logic.chooseColour = [](QWidget*, std::uint32_t now) { return now; };
        // The cursor is still on record 1, so the stub gets 0xCC9966 and hands it back. The first
        // row must leave the window with that colour.
        logic.GRIDOPERACION(Symbol("CAMBIACOLOR"), Symbol(), 0);
        // Only trailing blanks are cut on the way out: "  DOS   " comes back as "  DOS", its
        // leading blanks kept.
        logic.source().putField(2, Symbol("ETIQUETA"), Value("  DOS   "));
        grid.REFRESH();
        test::grabToArtifact(&window, QStringLiteral("vetiquetas"));
        logic.COMANDO(5400);
    });
    ASSERT_TRUE(EDICIONETIQUETAS(nullptr, rows, true, false, "Marcas de Cuentas"));
    EXPECT_EQ(rows[0], (LabelListRow{"A", "UNO", "", 0xCC9966}));
    EXPECT_EQ(rows[1], (LabelListRow{"B", "  DOS", "", 0}));
}

TEST(LabelListEditor, FormatLabelsOfTheProgramSettings) {
    test::ensureQtApplication();
    settings::RPARGEN& general = settings::programSettings();
    // The program settings are shared by the whole process, so the commands are put back at the
    // end.
    const auto saved = general.ACOMANDOS;
    general.ESCRIBIRCOMANDO("_G01", runtime::w1252("Cliente·Nombre"));
    general.ESCRIBIRCOMANDO("_G02", "solo texto");
    onEditor([](ui::JDLV& window, VETIQUETAS& logic) {
        EXPECT_EQ(window.caption(), "Etiquetas comunes de formatos");
        EXPECT_EQ(logic.CLAVEVIDEO(), "170");
        // The list has 99 records although only two entries were written above.
        EXPECT_EQ(logic.source().cursor().lastRecord(), 99u);
        logic.source().putField(2, Symbol("ETIQUETA"), Value(""));
        logic.COMANDO(5400);
    });
    EXPECT_TRUE(ETIFORMATOS(nullptr, true));
    // The untouched entry must survive being split into columns and joined again, separator
    // included.
    EXPECT_EQ(general.VALORCOMANDO("_G01"), runtime::w1252("Cliente·Nombre"));
    // Emptying the label empties the stored entry, with no separator left behind.
    EXPECT_EQ(general.VALORCOMANDO("_G02"), "");
    general.ACOMANDOS = saved;
}

// Both editors open their window over the window the page gives.
TEST(LabelListEditor, ServesTheSettingsPages) {
    test::ensureQtApplication();
    // The hooks have to be installed before labelListEditor() and documentEditors() are used
    // below.
    installLabelEditors();
    QWidget page;
    std::vector<settings::LabelRow> rows{{"A", "VIEJA", 0}};
    onEditor([&page](ui::JDLV& window, VETIQUETAS& logic) {
        EXPECT_EQ(window.parentWidget(), &page);
        logic.source().putField(1, Symbol("ETIQUETA"), Value("NUEVA"));
        logic.COMANDO(5400);
    });
    // Calling an empty std::function throws, so the test stops here if nothing was installed.
    ASSERT_TRUE(settings::labelListEditor());
    EXPECT_TRUE(settings::labelListEditor()(&page, "Marcas de Clientes", rows, true));
    EXPECT_EQ(rows[0].label, "NUEVA");

    std::vector<std::string> values(99);
    values[4] = "texto";
    onEditor([&page](ui::JDLV& window, VETIQUETAS& logic) {
        EXPECT_EQ(window.caption(), "Etiquetas comunes de formatos");
        EXPECT_EQ(window.parentWidget(), &page);
        logic.source().putField(5, Symbol("CONCEPTO"), Value("otro"));
        logic.COMANDO(5400);
    });
    EXPECT_TRUE(settings::documentEditors().ETIFORMATOS(&page, values, true));
    // Index 4 is record 5. The value had no separator, so the label is "Etiqueta 5", numbered by
    // its record, and the edited CONCEPTO follows the dot.
    EXPECT_EQ(values[4], runtime::w1252("Etiqueta 5·otro"));
}

}  // namespace
}  // namespace vyr::accounting
