/*
 * Exercises the extras list, VEXTRA, against a test company: its cells and colours, in-place
 * edits, printing, and the ways it opens the extra editor. addExtra writes movements through
 * ExtraMovementWriter, and the list reads the same table that extras() returns, so moving that
 * table's cursor chooses the row the list answers for. ScriptedExtras answers menus and date
 * ranges and keeps the printouts in memory. The fixture replaces the editor opener with one that
 * records calls, and the last test removes it to reach the real editor window.
 */
#include "accounting/windows/vextra.h"

#include "accounting/windows/veextra.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <string>
#include <vector>

#include "accounting/concrete_template.h"
#include "accounting/extra_writer.h"
#include "accounting/source_documents.h"
#include "accounting_company.h"
#include "common/amount_texts.h"
#include "common/company_routines.h"
#include "common/windows/lanzamenu.h"
#include "data/fextras.h"
#include "data/table_numbers.h"
#include "platform/system_text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "support/windows/scripted_menus.h"
#include "ui/grid_core.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jtoolbar.h"

namespace vyr::accounting {
namespace {

using runtime::Date;
using runtime::Symbol;
using runtime::Value;
using What = test::ScriptedUserInterface::What;

Date monthDay(int m, int d) { return Date::fromYmd(2024, m, d); }

// The list with its menus answered by the test and its printouts caught.
class ScriptedExtras : public test::ScriptedMenus<VEXTRA> {
public:
    using ScriptedMenus::ScriptedMenus;
    // The answer to the date range question; empty until a test sets it.
    std::optional<ui::DateRange> range;
    struct Printed {
        std::string title;
        int job = 0;
        std::vector<printing::FormLine> lines;
    };
    // Printouts in the order they were made. The values passed along with the lines are not kept.
    std::vector<Printed> printed;

protected:
    std::optional<ui::DateRange> askRange() override { return range; }
    void printLines(const std::vector<printing::FormLine>& lines, const std::string& title,
                    std::vector<Value>, int job) override {
        printed.push_back({title, job, lines});
    }
};

// The company is a member, so it exists before SetUp and outlives TearDown. The marks and the
// ticked colour live in the shared program settings, so they are saved and put back around each
// test.
class ExtrasListWindow : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        company.addAccount("4300001", "CLIENTE UNO");
        company.addAccount("7000000", "VENTAS");
        // The third field is the pattern of the reference: the first extra shows "X-1" in the
        // REFERENCIA column.
        settings::companySettings().PLNUMEXT = {{"0", "Normal", "X-{EXTRA}", "S"}};
        savedMarks_ = settings::programSettings().MARCAS;
        savedTicked_ = settings::programSettings().FONDOPUNTEADOS;
        // Mark A has a colour and mark B has 0, meaning none, which lets the colour test tell a
        // mark's colour from the ticked one.
        settings::programSettings().MARCAS = {
            {common::CLAVESEGUNDBF(7), "A", "URGENTE", ui::gridRgb(255, 0, 0)},
            {common::CLAVESEGUNDBF(7), "B", "VISTO", 0}};
        settings::programSettings().FONDOPUNTEADOS = ui::gridRgb(0, 200, 0);
        opened_.clear();
        // Records the call and opens nothing. Only the date is taken from the template, and a null
        // template gives a default Date.
        installExtraEditorOpener(
            [this](QWidget*, std::uint32_t record, bool copy, const PLCONCRETA* plantilla) {
                opened_.push_back({record, copy, plantilla ? plantilla->FECHA : Date()});
                return record;
            });
    }
    void TearDown() override {
        // The opener captures this, so it must go before the fixture is destroyed.
        installExtraEditorOpener(nullptr);
        settings::programSettings().MARCAS = savedMarks_;
        settings::programSettings().FONDOPUNTEADOS = savedTicked_;
    }

    // Tests move the cursor through this reference, and the list under test follows it.
    data::FEXTRAS& extras() { return *company.registry.N<data::FEXTRAS>(data::kExtras, 3); }
    // Writes two lines, 150 and -150, that balance to zero. The text goes both on the extra and on
    // its lines, so printouts can be searched for it.
    void addExtra(Date date, const std::string& text, const std::string& type = "M") {
        ExtraMovementWriter writer;
        ExtraGenerado extra;
        extra.fecha = date;
        extra.tipo = type;
        extra.texto = text;
        extra.lineas = {{"4300001", text, 150}, {"7000000", text, -150}};
        writer.GRABA(extra);
    }

    struct Opened {
        std::uint32_t record;
        bool copy;
        Date date;
    };
    test::AccountingCompany company{7};
    std::vector<Opened> opened_;

private:
    std::vector<settings::Marca> savedMarks_;
    std::uint32_t savedTicked_ = 0;
};

// The cells of a row, the ticked and marked colours, and a grab of the
// window as the list opens it.
TEST_F(ExtrasListWindow, RowsColoursAndGrab) {
    addExtra(monthDay(3, 1), "COBRO CLIENTE");
    addExtra(monthDay(3, 2), "CIERRE", "Z");
    extras().GOTO(1);
    extras().NOTAS("primera linea\r\nsegunda");
    extras().GOTO(2);
    extras().ESTADO("P");
    extras().MARCA("B");
    extras().GOBOTTOM();

    ui::TableListSource source(extras());
    // The last argument is the edit flag: true for the editing list, false for a chooser.
    ScriptedExtras logic(source, extras(), true);
    ui::JDLV window(nullptr, logic);
    SETUPEXTRAS(window, logic, true, true);
    // The literal holds the single byte F3. The hexadecimal escape ends at the "n" because that is
    // not a hexadecimal digit.
    EXPECT_EQ(window.caption(), "Edici\xF3n de Movimientos Extras");
    EXPECT_TRUE(logic.hasButton(5500));
    // Fifteen commands, the marks' last, reach OTROS as 1 to 15.
    EXPECT_EQ(common::LANZAMENUOPCIONULTIMA(VEXTRA::otrosMenu()), 15);

    extras().GOTO(1);
    EXPECT_EQ(logic.COLUMNA(Symbol("TIPO")).asString(), "");
    // The sum is 150, not the zero that the two lines net to.
    EXPECT_EQ(logic.COLUMNA(Symbol("SUMA")).asString(), common::PNUMERO(150));
    // Only the text before the first line break of the notes reaches the cell.
    EXPECT_EQ(logic.COLUMNA(Symbol("NOTAS")).asString(), "primera linea");
    EXPECT_FALSE(logic.COLUMNA(Symbol("PUNTEADO")).asLogical());
    EXPECT_EQ(logic.COLUMNA(Symbol("REFERENCIA")).asString(), "X-1");
    extras().GOTO(2);
    // Type "Z" is shown as a word, while the default "M" of the first extra shows an empty cell.
    EXPECT_EQ(logic.COLUMNA(Symbol("TIPO")).asString(), "Cierre");
    EXPECT_TRUE(logic.COLUMNA(Symbol("PUNTEADO")).asLogical());
    EXPECT_EQ(logic.COLUMNA(Symbol("MARCA")).asString(), "VISTO");

    // Ticked rows take the ticked colour unless their mark has a colour.
    ui::GridCore& grid = *logic.grid();
    grid.TMPCOLORFONDO(0);
    // Record 2 is ticked and carries mark B, whose colour is 0, so the ticked colour applies. With
    // mark A below, the red of the mark wins.
    logic.GRIDPREGUNTACOLOR(grid, false);
    EXPECT_EQ(grid.state().TMPCOLORFONDO, ui::gridRgb(0, 200, 0));
    extras().MARCA("A");
    logic.GRIDPREGUNTACOLOR(grid, false);
    EXPECT_EQ(grid.state().TMPCOLORFONDO, ui::gridRgb(255, 0, 0));
    // Goes back to mark B so that the grab shows the row in the ticked colour.
    extras().MARCA("B");

    window.show();
    // Lets the pending show and paint events run before the window is grabbed.
    QApplication::processEvents();
    EXPECT_TRUE(test::grabToArtifact(&window, QStringLiteral("vextra")));

    // A second list over the same source, without the edit flag; SETUPEXTRAS gives it the caption
    // for choosing.
    ScriptedExtras chooser(source, extras(), false);
    ui::JDLV chooserWindow(nullptr, chooser);
    SETUPEXTRAS(chooserWindow, chooser, false, false);
    EXPECT_EQ(chooserWindow.caption(), "Elija un Movimiento Extra");
}

// In-place edits need the edit flag; with it, ticking writes "P" and
// unticking a blank.
TEST_F(ExtrasListWindow, TickedCellNeedsTheEditFlag) {
    addExtra(monthDay(3, 1), "UNO");
    ui::TableListSource source(extras());
    ScriptedExtras readOnly(source, extras(), false);
    // The refusal has three signs: a false result, the message, and a state that is still blank.
    EXPECT_FALSE(readOnly.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("PUNTEADO"), Value(true)));
    EXPECT_EQ(company.ui.texts(What::Message).back(), "No tiene permiso para modificar los datos.");
    EXPECT_EQ(extras().ESTADO(), " ");

    ScriptedExtras logic(source, extras(), true);
    EXPECT_TRUE(logic.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("PUNTEADO"), Value(true)));
    EXPECT_EQ(extras().ESTADO(), "P");
    // The table stores the mark's letter, whereas the MARCA column shows its text.
    EXPECT_TRUE(logic.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("MARCA"), Value("A")));
    EXPECT_EQ(extras().MARCA(), "A");
    EXPECT_TRUE(logic.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("PUNTEADO"), Value(false)));
    EXPECT_EQ(extras().ESTADO(), " ");
}

// Printing in the day order offers the two-item menu; in another order it
// prints at once. Between two dates the list is narrowed for the printout
// and shown whole again afterwards.
TEST_F(ExtrasListWindow, PrintMenuAndAccountSummary) {
    addExtra(monthDay(3, 1), "MARZO");
    addExtra(monthDay(4, 1), "ABRIL");
    ui::TableListSource source(extras());
    ScriptedExtras logic(source, extras(), true);

    // The menu answer that prints between two dates; the dates come from range.
    logic.answers = {5176};
    logic.range = ui::DateRange{monthDay(4, 1), monthDay(4, 30)};
    logic.IMPRIME();
    ASSERT_EQ(logic.menus.size(), 1u);
    ASSERT_EQ(logic.printed.size(), 1u);
    EXPECT_EQ(logic.printed[0].title, "Listado de Movimientos Extra");
    EXPECT_EQ(logic.printed[0].job, 7);
    // April's extra alone takes 3 lines plus the closing one, 4 in all. The whole list below takes
    // 3 + 3 + 1 = 7.
    ASSERT_EQ(logic.printed[0].lines.size(), 4u);  // heading, two lines, closing
    EXPECT_NE(logic.printed[0].lines[0].TEXTO.find("ABRIL"), std::string::npos);
    // Both extras are counted again, so the narrowing did not outlast the printout.
    EXPECT_EQ(extras().ORDERKEYCOUNT(), 2u);

    // Leaves the day order. The range is still set, yet no menu appears and both extras are
    // printed, so it plays no part here.
    extras().SETORDER(1);
    logic.IMPRIME();
    EXPECT_EQ(logic.menus.size(), 1u);
    ASSERT_EQ(logic.printed.size(), 2u);
    EXPECT_EQ(logic.printed[1].lines.size(), 7u);

    // The summary goes through OTROS and prints under its own title and job number.
    logic.OTROS(13);
    ASSERT_EQ(logic.printed.size(), 3u);
    EXPECT_EQ(logic.printed[2].title, "Listado Resumen de Movimientos Extra");
    EXPECT_EQ(logic.printed[2].job, 207);
}

// A new extra in a company without extras proposes the start of the fiscal
// year; the copy of the current record opens the editor as a copy, and does
// nothing on an empty list.
TEST_F(ExtrasListWindow, NewAndCopiedExtrasOpenTheEditor) {
    // Both settings are shared with other tests, so their values are kept here and put back at the
    // end.
    const Date start = settings::companySettings().FINIEJE;
    settings::companySettings().FINIEJE = monthDay(1, 1);
    const bool withTemplates = settings::programSettings().SIEXTPLANTINI;
    settings::programSettings().SIEXTPLANTINI = false;
    ui::TableListSource source(extras());
    ScriptedExtras logic(source, extras(), true);

    // Command 14 copies the current record; with no records, the opener must not be called.
    logic.OTROS(14);
    EXPECT_TRUE(opened_.empty());
    // Record 0 asks for a new extra. The proposed date travels in the template handed to the
    // opener.
    logic.EDITA(0);
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].date, monthDay(1, 1));

    addExtra(monthDay(5, 20), "MAYO");
    extras().GOTOP();
    logic.OTROS(14);
    // With an extra in the list, the proposal is that extra's date, 20 May, instead of the start
    // of the fiscal year.
    logic.EDITA(0);
    ASSERT_EQ(opened_.size(), 3u);
    EXPECT_TRUE(opened_[1].copy);
    // The copy passes the number of the record it is copied from; the copy flag alone tells it
    // from an edit.
    EXPECT_EQ(opened_[1].record, extras().RECNO());
    EXPECT_EQ(opened_[2].date, monthDay(5, 20));

    // The first item of the right-button menu opens the current record for editing, not as a copy.
    logic.answers = {1};
    logic.BOTONDERECHO();
    ASSERT_EQ(opened_.size(), 4u);
    EXPECT_FALSE(opened_[3].copy);
    settings::companySettings().FINIEJE = start;
    settings::programSettings().SIEXTPLANTINI = withTemplates;
}

// The list's deletion and editor reach the windows that open extras from
// elsewhere once the list installs them.
TEST_F(ExtrasListWindow, InstalledOperationsAndMultipleEntry) {
    addExtra(monthDay(3, 1), "UNO");
    installExtraListWindows();
    extras().GOTOP();
    // The fixture's recorder still catches this call, so installing the list's windows does not
    // replace the opener.
    EXT1EDITA(nullptr, extras().RECNO());
    ASSERT_EQ(opened_.size(), 1u);
    // The answer has to be waiting before the deletion asks its question.
    company.ui.answerYes();
    EXPECT_TRUE(BORRA1EXTRA(nullptr, true));
    // After a move to the top, end of file means that the table is empty.
    extras().GOTOP();
    EXPECT_TRUE(extras().EOF_());

    int multiple = 0;
    // Counts the calls in a local variable, so the services are reset before the test ends and the
    // reference to it dies.
    sourceDocumentServices().MULTIPLEEXTRA = [&](platform::WindowHandle) { ++multiple; };
    ui::TableListSource source(extras());
    ScriptedExtras logic(source, extras(), true);
    logic.OTROS(500);
    EXPECT_EQ(multiple, 1);
    // A chooser writes nothing: neither new extras nor copies.
    ScriptedExtras chooser(source, extras(), false);
    chooser.OTROS(500);
    EXPECT_EQ(multiple, 1);
    addExtra(monthDay(3, 2), "DOS");
    extras().GOTOP();
    chooser.OTROS(14);
    // The one entry is from EXT1EDITA above; the refused copy added none.
    EXPECT_EQ(opened_.size(), 1u);
    EXPECT_EQ(company.ui.texts(What::Message).back(), "No tiene permiso para modificar los datos.");
    sourceDocumentServices() = SourceDocumentServices{};
}

// Without another opener the list opens the extra movement editor itself,
// captioned for an edit or for a copy, with its three extra buttons.
TEST_F(ExtrasListWindow, OpensTheEditorWindow) {
    addExtra(monthDay(3, 1), "UNO");
    // Takes out the recorder that SetUp installed, so the real editor window opens.
    installExtraEditorOpener(nullptr);
    for (bool copy : {false, true}) {
        std::string caption;
        int buttons = 0;
        // Captures by reference are fine here: the action runs inside EXT1EDITA, while this turn's
        // locals are alive.
        test::whenModalShows([&](QWidget* w) {
            auto* editor = dynamic_cast<VEEXTRA*>(w);
            ASSERT_NE(editor, nullptr);
            // Turns the title into the byte string that the expected captions are written in.
            caption = platform::fromQString(editor->windowTitle());
            EXPECT_EQ(editor->description(), "UNO");
            for (QAction* action : editor->toolbar()->actions())
                if (action->text().contains(QStringLiteral("Justificantes"))) ++buttons;
            // Queued before COMANDO(6), which asks whether to cancel and needs the answer ready.
            company.ui.answer(platform::UserInterface::Answer::Yes);  // "¿ Cancelamos ?"
            editor->COMANDO(6);
        });
        // A cancelled editor answers an optional that holds 0, which is not the same as an empty
        // optional.
        EXPECT_EQ(EXT1EDITA(nullptr, 1, copy), std::optional<std::uint32_t>(0u));
        EXPECT_EQ(caption,
                  copy ? "Nuevo movimiento extra" : "Modificaci\xF3n de un movimiento extra");
        EXPECT_EQ(buttons, 1);
    }
}

}  // namespace
}  // namespace vyr::accounting
