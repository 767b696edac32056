/*
 * Runs the template windows for extra movements under a real Qt application and checks both what
 * they show and what they leave in the template table. A modal call does not return until its
 * window closes, so a test first gives whenModalShows a lambda that works the window and ends it
 * with a command, then makes the call and checks its result. The windows, the stored templates and
 * the recorded messages all work on the one journal fixture, f.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

#include "accounting/windows/extra_template_editors.h"
#include "accounting/windows/extra_template_list_window.h"
#include "accounting/windows/new_extra_windows.h"
#include "common/amount_texts.h"
#include "common/number_signs.h"
#include "data/fexplantillas.h"
#include "data/table_numbers.h"
#include "journal_fixture.h"
#include "platform/system_text.h"
#include "printing/jformreport.h"
#include "runtime/text.h"
#include "support/scripted_user_interface.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/grid_core.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/umsle.h"

namespace vyr::accounting {
namespace {

using runtime::Symbol;
using runtime::Value;
using test::ymd;
using What = test::ScriptedUserInterface::What;

class ExtraTemplateWindowsTest : public ::testing::Test {
protected:
    // The Qt application has to exist before a widget is built. The account titles differ from the
    // help texts in cobro_ ("CLIENTE UNO" against "CLIENTE"), so a check can tell which of the two
    // a field took.
    void SetUp() override {
        test::ensureQtApplication();
        f.addAccount("4300001", "CLIENTE UNO");
        f.addAccount("7000000", "VENTAS");
        f.addAccount("5720000", "BANCO");
        f.ui.allowUnusedAnswers();
    }
    // Saves a template without opening a window and returns its record number. The check is an
    // EXPECT because gtest's ASSERT macros can't be used in a function that returns a value.
    std::uint32_t store(const std::string& title, const std::vector<LineaPlantilla>& lines) {
        PlantillaEnEdicion t;
        t.texto = title;
        t.AAPUNTES = lines;
        EXPECT_TRUE(t.GRABA());
        return t.record();
    }
    std::vector<std::string> messages() { return f.ui.texts(What::Message); }

    test::JournalFixture f;
    // The fields are account, help text, side, amount and due dates. The first line has a fixed
    // debit of 100, the second a credit whose amount is still blank, and the third, side "C",
    // takes whatever difference is left.
    const std::vector<LineaPlantilla> cobro_ = {{"4300001", "CLIENTE", "D", "100", ""},
                                                {"7000000", "VENTAS", "H", "", ""},
                                                {"5720000", "BANCO", "C", "", ""}};
};

TEST_F(ExtraTemplateWindowsTest, TheEditorRefusesTwoBalancingLinesAndSavesOne) {
    // The lambda runs while EDITAPLANTILLAEXTRA below is still waiting, so its captures by
    // reference stay valid. A failed ASSERT inside it leaves the lambda only, and the test body
    // goes on.
    test::whenModalShows([&](QWidget* w) {
        auto* editor = dynamic_cast<VEEXPLANTILLAS*>(w);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Nueva plantilla de Movimientos Extra"));
        editor->titulo()->VALUE__(Value("COBROS"));
        // The lines go straight into the template behind the list's back, so ESCRIBELV has to fill
        // the list again before a row can be selected or removed. The fourth line is a second one
        // with side "C".
        editor->plantilla().AAPUNTES = cobro_;
        editor->plantilla().AAPUNTES.push_back({"5720000", "OTRO", "C", "", ""});
        editor->ESCRIBELV(4);
        EXPECT_TRUE(test::grabToArtifact(w, QStringLiteral("extra_template_editor")));
        // Accepting is refused with two balancing lines: the message appears and the window stays
        // open, which lets the lambda go on to mend the template.
        editor->COMANDO(5);
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages().back(),
                  "Hay 2 apuntes de cuadre\r\nNo tiene sentido que haya mas de uno");
        EXPECT_TRUE(w->isVisible());
        // Rows count from 1, so row 4 is the extra balancing line. With it gone three lines are
        // left, and the next COMANDO(5) saves and closes.
        editor->lista().SELECCIONA(4);
        editor->APUNTEMENOS();
        EXPECT_EQ(editor->lista().rowCount(), 3);
        editor->COMANDO(5);
    });
    // Record 0 asks for a new template, hence the "Nueva plantilla" title checked above.
    EDITAPLANTILLAEXTRA(nullptr, 0, 6);
    const std::vector<PlantillaExtra> stored = LEEPLANTILLASEXTRA();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].texto, "COBROS");
    // The lines are stored as one text, so this comparison also covers the way back from that text
    // to the lines.
    EXPECT_EQ(CONTENIDO2APUNTES(stored[0].contenido), cobro_);
}

TEST_F(ExtraTemplateWindowsTest, CancellingTheEditorKeepsTheStoredTemplate) {
    const std::uint32_t record = store("COBROS", cobro_);
    test::whenModalShows([&](QWidget* w) {
        auto* editor = dynamic_cast<VEEXPLANTILLAS*>(w);
        ASSERT_NE(editor, nullptr);
        // Clearing first leaves row 2 as the single selected row, whatever the editor had selected
        // on opening.
        editor->lista().control()->clearSelection();
        editor->lista().SELECCIONA(2);
        editor->ARRIBA();
        // Row 2 of the list is index 1 of AAPUNTES. Moving it up puts "7000000" at index 0, and
        // the selection follows the line to row 1.
        EXPECT_EQ(editor->plantilla().AAPUNTES[0].cuenta, "7000000");
        EXPECT_EQ(editor->lista().UNSELECCIONADO(), 1);
        // The answer has to be waiting before the command is given, as a question asked by the
        // cancel would be answered from inside COMANDO.
        f.ui.answerYes();
        editor->COMANDO(6);
    });
    EDITAPLANTILLAEXTRA(nullptr, record, 6);
    // The lines were reordered in the editor's own copy, so the record still reads in its first
    // order.
    EXPECT_EQ(CONTENIDO2APUNTES(LEEPLANTILLAEXTRA(record)->contenido), cobro_);
}

TEST_F(ExtraTemplateWindowsTest, TheLineDialogShowsSidesAndFollowsTheAccount) {
    VEEXPLANTILLAS editor(nullptr);
    editor.DBF2VARIABLES_(0);
    // Side "X" is neither "D" nor "H": the dialog shows it as "CUADRE" and gives it back as "C".
    editor.plantilla().AAPUNTES = {{"4300001", "MIO", "X", "12,50", "30 D,60 D"}};
    VEAPUNEXPLANTILLAS line(editor);
    line.APUNTE2VARIABLES_(1);
    EXPECT_EQ(line.lado()->currentText(), QStringLiteral("CUADRE"));
    EXPECT_EQ(line.nombre()->text(), QStringLiteral("CLIENTE UNO"));
    // The due dates are split at the comma for editing and joined again on the way out, so "30
    // D,60 D" comes back unchanged.
    EXPECT_EQ(line.AVTOS, (std::vector<std::string>{"30 D", "60 D"}));
    const LineaPlantilla stored = line.VARIABLES2APUNTE_();
    EXPECT_EQ(stored.dh, "C");
    EXPECT_EQ(stored.importe, "12,50");
    EXPECT_EQ(stored.vencimientos, "30 D,60 D");

    line.CUENTACAMBIADA("CUENTA", "7000000");  // a typed help text stays
    EXPECT_EQ(line.nombre()->text(), QStringLiteral("VENTAS"));
    EXPECT_EQ(line.VARIABLES2APUNTE_().ayuda, "MIO");
    line.ayuda()->VALUE__(Value(""));
    line.CUENTACAMBIADA("CUENTA", "5720000");  // an empty one takes the name
    EXPECT_EQ(line.VARIABLES2APUNTE_().ayuda, "BANCO");
    // No account has this number, so the name field is emptied and does not keep the title of the
    // account before.
    line.CUENTACAMBIADA("CUENTA", "5720009");
    EXPECT_TRUE(line.nombre()->text().isEmpty());
}

// A line's amount is written with the program's decimal sign, so that the
// readers of templates (VALCOMA) give back the amount typed.
TEST_F(ExtraTemplateWindowsTest, TheLineAmountIsWrittenWithTheProgramsDecimalSign) {
    struct Case {
        char sign;
        const char* stored;
    };
    // The decimal sign is a program-wide setting, so it is put back at the end for the tests that
    // run later in the same process. The checks in the loop are EXPECTs, which let a failing case
    // still reach that last line.
    const char saved = common::SEPARADORDECIMAL();
    for (const Case& c : {Case{',', "1234,56"}, Case{'.', "1234.56"}}) {
        common::setDecimalSign(c.sign);
        VEEXPLANTILLAS editor(nullptr);
        editor.DBF2VARIABLES_(0);
        editor.plantilla().AAPUNTES = {{"4300001", "MIO", "D", "", ""}};
        VEAPUNEXPLANTILLAS line(editor);
        line.APUNTE2VARIABLES_(1);
        // The line starts with an empty amount and the number is set in the field, so the text
        // checked below comes from the dialog's own formatting: 1234.56 becomes "1234,56" or
        // "1234.56" by the sign in force.
        line.findChild<ui::KELDORSLE*>("IMPORTE")->VALUE__(Value(1234.56));
        const std::string stored = line.VARIABLES2APUNTE_().importe;
        EXPECT_EQ(stored, c.stored) << c.sign;
        EXPECT_DOUBLE_EQ(common::VALCOMA(stored), 1234.56) << c.sign;
    }
    common::setDecimalSign(saved);
}

TEST_F(ExtraTemplateWindowsTest, TheNewExtraDialogAnswersDateAndTemplate) {
    // With the fixed "Sin plantilla" entry first, the list holds three rows and "COBROS" is row 3.
    store("ALQUILER", {});
    const std::uint32_t cobros = store("COBROS", cobro_);
    NewExtraWindows windows;
    test::whenModalShows([&](QWidget* w) {
        auto* dialog = dynamic_cast<VNUEVOEXTRA*>(w);
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->plantillas().size(), 3u);
        EXPECT_EQ(dialog->plantillas()[0].first, "Sin plantilla");
        EXPECT_EQ(dialog->lista().UNSELECCIONADO(), 1);
        dialog->lista().control()->clearSelection();
        dialog->lista().SELECCIONA(3);
        EXPECT_TRUE(test::grabToArtifact(w, QStringLiteral("new_extra_dialog")));
        // An empty date is refused and the dialog stays open, so the same lambda can set a valid
        // one and accept again.
        dialog->fecha()->VALUE__(Value(runtime::Date()));
        dialog->COMANDO(5);
        EXPECT_EQ(messages().back(), "Falta indicar la fecha");
        dialog->fecha()->VALUE__(Value(ymd(2024, 3, 15)));
        dialog->COMANDO(5);
    });
    // The date passed in is just the starting value: 1 March goes in and the 15 March typed in the
    // dialog comes out.
    const auto chosen = windows.chooseDateAndTemplate(nullptr, ymd(2024, 3, 1));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->fecha, ymd(2024, 3, 15));
    ASSERT_TRUE(chosen->plantilla.has_value());
    EXPECT_EQ(chosen->plantilla->record, cobros);

    test::whenModalShows([&](QWidget* w) {
        auto* dialog = dynamic_cast<VNUEVOEXTRA*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->CAMBIAR();  // "Sin plantilla" selected: nothing to change
        EXPECT_EQ(messages().back(),
                  "Para cambiar una plantilla, primero debes de seleccionar una de la lista.");
        dialog->COMANDO(5);
    });
    // Accepting the first row gives a result without a template, which differs from cancelling:
    // the outer optional is filled and the inner one empty. The date was not touched, so 1 March
    // comes back.
    const auto plain = windows.chooseDateAndTemplate(nullptr, ymd(2024, 3, 1));
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->fecha, ymd(2024, 3, 1));
    EXPECT_FALSE(plain->plantilla.has_value());
}

TEST_F(ExtraTemplateWindowsTest, TheAmountsGridBalancesTheTemplate) {
    NewExtraWindows windows;
    test::whenModalShows([&](QWidget* w) {
        auto* window = dynamic_cast<ui::JDLV*>(w);
        ASSERT_NE(window, nullptr);
        // The window is a general frame and the template's rules are in its logic object. A cast
        // to a reference throws if the logic is of another class, so no null check is needed.
        auto& logic = dynamic_cast<VPLCONCRETA&>(window->logic());
        EXPECT_EQ(window->caption(), "Indica los importes");
        logic.GRIDPONVALOR(Symbol("DLV"), 2, Symbol("IMPORTE"), Value(130.0));
        logic.grid()->REFRESH(2);
        EXPECT_TRUE(test::grabToArtifact(w, QStringLiteral("template_amounts")));
        logic.COMANDO(5);
    });
    // Debit 100 from the template against credit 130 typed in row 2 leaves 30 missing on the debit
    // side, so the "C" line comes back as "D" with 30.
    const auto lines = windows.askAmounts(nullptr, "Indica los importes", cobro_);
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 3u);
    EXPECT_DOUBLE_EQ((*lines)[0].importe, 100);
    EXPECT_DOUBLE_EQ((*lines)[1].importe, 130);
    EXPECT_EQ((*lines)[2].dh, "D");
    EXPECT_DOUBLE_EQ((*lines)[2].importe, 30);

    // Cancelling gives an empty optional, not a list of lines with their amounts missing.
    test::whenModalShows([&](QWidget* w) { dynamic_cast<ui::JDLV*>(w)->logic().COMANDO(6); });
    EXPECT_FALSE(windows.askAmounts(nullptr, "Indica los importes", cobro_).has_value());
}

TEST_F(ExtraTemplateWindowsTest, TheTemplatesListSearchesAndCopies) {
    store("ALQUILER", {});
    store("COBROS", cobro_);
    test::whenModalShows([&](QWidget* w) {
        auto* window = dynamic_cast<ui::JDLV*>(w);
        ASSERT_NE(window, nullptr);
        auto& logic = dynamic_cast<VEXPLANTILLAS&>(window->logic());
        EXPECT_EQ(window->caption(), "Edici\xF3n de Plantillas para Mov. Extras");
        // Puts the table on "ALQUILER", so finding "COBROS" means that the search really moved.
        // The lower case text also shows that case doesn't matter here.
        f.registry.N<data::FEXPLANTILLAS>(data::kPlantillasExtra)->GOTOP();
        EXPECT_TRUE(logic.BUSCA("cobro"));
        // The copy is made from the row the search stopped on, which is why the new title below is
        // "COBROS- Nueva".
        logic.OTROS(1);
        logic.grid()->REFRESH(2);
        EXPECT_TRUE(test::grabToArtifact(w, QStringLiteral("extra_templates_list")));
        logic.COMANDO(4);
    });
    EDICIONEXPLANTILLAS(nullptr, true, true);
    std::vector<std::string> titles;
    for (const PlantillaExtra& p : LEEPLANTILLASEXTRA()) titles.push_back(p.texto);
    EXPECT_EQ(titles, (std::vector<std::string>{"ALQUILER", "COBROS", "COBROS- Nueva"}));
}

TEST_F(ExtraTemplateWindowsTest, ThePrintedListShowsEveryTemplateWithItsLines) {
    // The help text has 40 characters so that the cut to 30 in the printed column can be seen.
    store("COBROS", {{"4300001", std::string(40, 'X'), "D", "100", "30 D"}});
    std::vector<std::vector<std::string>> printed;
    printing::ReportRequest request;
    // Plays the report's part: IMPNUEVOREGISTRO(true) goes to the first row, further calls with
    // false go to the next, and 0 ends the list. The values are read inside the loop because
    // IMPFUNCION answers for the current row.
    const auto previous = printing::installReportWindow([&](const printing::ReportRequest& r) {
        request = r;
        for (bool more = r.provider->IMPNUEVOREGISTRO(true).asNumber() != 0; more;
             more = r.provider->IMPNUEVOREGISTRO(false).asNumber() != 0) {
            std::vector<std::string> row;
            for (const char* key : {"NOMBRE", "CUENTA", "AYUDA", "IMPORTE"}) {
                const Value v = r.provider->IMPFUNCION(Symbol(key));
                row.push_back(v.isNumber()   ? std::to_string(int(v.asNumber()))
                              : v.isString() ? v.asString()
                                             : "");
            }
            printed.push_back(row);
        }
    });
    ui::TableListSource source(*f.registry.N<data::FEXPLANTILLAS>(data::kPlantillasExtra));
    VEXPLANTILLAS list(source, nullptr);
    list.IMPRIME();
    // The earlier report window is put back before the first ASSERT. A failing one returns at
    // once, and would leave installed a callback that refers to locals of this test.
    printing::installReportWindow(previous);
    EXPECT_EQ(request.job, 206);
    EXPECT_EQ(request.workTitle, "Listado de plantillas de Movim. Extra");
    // One template with a single line prints three rows: its title comes first and the line
    // second.
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[0][0].substr(0, 6), "COBROS");
    EXPECT_EQ(printed[1][1], "4300001");
    EXPECT_EQ(runtime::rtrim(printed[1][2]), std::string(30, 'X'));
    EXPECT_EQ(printed[1][3], "100");
}

}  // namespace
}  // namespace vyr::accounting
