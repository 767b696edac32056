/*
 * Drives the template editor dialog, its list windows and the list view of templates without a
 * user, and compares what they show with what ends up in the template. A test builds the window
 * and loads it with SETUP and then SETUP2, which takes the template, whether it is being run, the
 * date of the run and whether payments mode is on. Edits stay in the window's grid and controls
 * until COMANDO accepts them. Refusals are read back from the scripted user interface. Acceptance
 * also sets shared state, seen through GR_CONDATOS, so the tests that accept clear it with
 * GR_LIMPIA before they end.
 */
#include "accounting/windows/vectaplantillas.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "accounting/accounting_company.h"
#include "accounting/entry_template.h"
#include "accounting/entry_template_list.h"
#include "accounting/open_company.h"
#include "accounting/windows/entry_template_windows.h"
#include "common/amount_texts.h"
#include "core/globals.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jgride.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/vordenar.h"

namespace vyr::accounting {
namespace {

using runtime::Date;
using runtime::Symbol;
using runtime::Value;
using test::ScriptedUserInterface;

// The shared template is out of balance on purpose: 121 debit on 43001 against 100 credit on 70000
// leaves 21 for the balancing account 57000. That 21 comes back in the tests as imbalance, as
// total and as the amount of a third line.
class TemplateEditorWindow : public ::testing::Test {
protected:
    TemplateEditorWindow() {
        test::ensureQtApplication();
        for (const auto& [code, title] :
             {std::pair{"43001", "ANA"}, {"57000", "CAJA"}, {"70000", "VENTAS"}})
            company_.addAccount(code, title);
        plantilla_.PONCUADRE("57000");
        for (const auto& [code, amount, credit] :
             {std::tuple{"43001", 121.0, false}, {"70000", 100.0, true}}) {
            // The amount and the side are set without naming a line, so they have to follow the
            // call that adds the line they belong to.
            plantilla_.PONCUENTANUEVA(code);
            plantilla_.PONIMPORTEULTIMO(amount);
            plantilla_.PONSIHABERULTIMO(credit);
        }
    }
    // Reads a control by name, first as an edit field and then as a label; the name has to belong
    // to one of the two.
    std::string text(VECTAPLANTILLAS& d, const char* name) {
        if (auto* edit = d.control<QLineEdit>(name)) return platform::fromQString(edit->text());
        return platform::fromQString(d.control<QLabel>(name)->text());
    }
    // Types into a cell of the grid as the grid hands it over.
    bool type(VECTAPLANTILLAS& d, long row, const char* field, Value value) {
        // Rows count from 1, so row 1 is the 43001 line. The result tells whether the grid's owner
        // took the value.
        return d.GRIDPONVALOR(Symbol("ODCDLV"), std::uint32_t(row), Symbol(field), value);
    }

    test::AccountingCompany company_;
    // Built from company_, so it has to stay declared after it; the constructor's body then adds
    // accounts to a company that is already open.
    test::OpenCompany open_{company_};
    ScriptedUserInterface& ui_ = company_.ui;
    // The group in braces is kept as text while editing and is filled from the date in a run.
    CTAPLANTILLAS plantilla_{runtime::w1252("Venta {año}"), false};
};

TEST_F(TemplateEditorWindow, EditingShowsTheTemplateAndWritesItOnlyOnAcceptance) {
    VECTAPLANTILLAS d(nullptr);
    d.SETUP(162, std::nullopt, std::nullopt, "CtaPlantEditar");
    d.SETUP2(plantilla_, false, Date(), false);
    d.show();
    EXPECT_EQ(text(d, "ODCTEXTO"), runtime::w1252("Venta {año}"));
    EXPECT_EQ(text(d, "ODCQUEHACE"), "EDICION DE LA PLANTILLA");
    EXPECT_EQ(text(d, "ODCTEXTOCTACUADRE"), "57000 : CAJA");
    // The difference of 21 is not announced while editing; the run of this same template does show
    // it.
    EXPECT_EQ(text(d, "ODCIMPORTECUADRE"), "");
    // The grid has 43 rows although the template has two lines; the empty ones take new lines, as
    // rows 3 and 4 do below.
    EXPECT_EQ(d.lines().table().RECCOUNT(), 43);
    EXPECT_TRUE(test::grabToArtifact(&d, QStringLiteral("vectaplantillas_edicion")));

    // A refused account keeps the row's account; an empty one too.
    EXPECT_FALSE(type(d, 1, "CUENTA", Value("99999")));
    EXPECT_EQ(ui_.texts(ScriptedUserInterface::What::Message),
              std::vector<std::string>{"Esta cuenta no existe"});
    EXPECT_FALSE(type(d, 1, "CUENTA", Value("")));
    d.lines().table().GOTO(1);
    EXPECT_EQ(d.lines().table().SYMFIELDGET(Symbol("CUENTA")).asString(), "43001");

    // A short code is completed by the partial-code chooser: one account
    // begins with 4, none with 9.
    EXPECT_TRUE(type(d, 4, "CUENTA", Value("4")));
    d.lines().table().GOTO(4);
    EXPECT_EQ(d.lines().table().SYMFIELDGET(Symbol("CUENTA")).asString(), "43001");
    EXPECT_FALSE(type(d, 4, "CUENTA", Value("9")));
    // The table was last moved to row 4, so this takes away the line just completed there.
    // Otherwise a second 43001 line would be written on acceptance.
    d.APUNTEMENOS();
    // The third line replaces the balancing account: 121 debit now equals 100 + 21 credit, so
    // acceptance works after BORRARCTACUADRE.
    EXPECT_TRUE(type(d, 3, "CUENTA", Value("57000")));
    EXPECT_TRUE(type(d, 3, "DH", Value("H")));
    EXPECT_TRUE(type(d, 3, "IMPORTE", Value(21.0)));
    d.BORRARCTACUADRE();
    d.control<QLineEdit>("ODCTEXTO")->setText("Venta contado");
    EXPECT_EQ(plantilla_.NAPUNTES(), 2u) << "nothing written before acceptance";
    d.COMANDO(ui::Cmd::Accept);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(core::GR_CONDATOS());
    core::GR_LIMPIA();
    EXPECT_EQ(plantilla_.TEXTO(),
              "D=Venta contado\r\nC=43001\r\nI=121\r\nP=NO\r\nC=70000\r\nI=100\r\nP=SI\r\n"
              "C=57000\r\nI=21\r\nP=SI\r\n");
}

TEST_F(TemplateEditorWindow, AcceptanceIsRefusedUntilTheLinesBalance) {
    VECTAPLANTILLAS d(nullptr);
    d.SETUP(162, std::nullopt, std::nullopt, "CtaPlantEditar");
    d.SETUP2(plantilla_, false, Date(), false);
    d.show();
    // Without the balancing account nothing covers the 21 between 121 and 100, so acceptance has
    // to be refused.
    d.BORRARCTACUADRE();
    d.COMANDO(ui::Cmd::Accept);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(ui_.texts(ScriptedUserInterface::What::Message),
              std::vector<std::string>{runtime::w1252("No está cuadrado")});
    // The account was cleared in the window alone; a refused acceptance leaves the template's own
    // 57000 in place.
    EXPECT_EQ(plantilla_.CCUADRE, "57000");
    // The lines are still out of balance here, yet the message is about the description, which
    // shows that the description is checked first.
    d.control<QLineEdit>("ODCTEXTO")->clear();
    d.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(ui_.texts(ScriptedUserInterface::What::Message).back(),
              runtime::w1252("Falta indicar la descripción de la plantilla"));
    // Focus can be checked only while the window is active, which a test platform may not grant.
    EXPECT_TRUE(d.control<QLineEdit>("ODCTEXTO")->hasFocus() || !d.isActiveWindow());
    EXPECT_TRUE(d.isVisible());
    // The answer has to be queued before Cancel, in case it asks for confirmation;
    // allowUnusedAnswers then accepts a cancel that asked nothing.
    ui_.answerYes();
    d.COMANDO(ui::Cmd::Cancel);
    ui_.allowUnusedAnswers();
    EXPECT_EQ(plantilla_.CCONCEPTO, runtime::w1252("Venta {año}"));
}

TEST_F(TemplateEditorWindow, RunningShowsTheFilledConceptAndTheImbalance) {
    VECTAPLANTILLAS d(nullptr);
    d.SETUP(162, std::nullopt, std::nullopt, "CtaPlantEjecutar");
    d.SETUP2(plantilla_, true, Date::fromYmd(2024, 3, 5), false);
    d.show();
    EXPECT_EQ(text(d, "ODCTEXTO"), "Venta 2024");
    EXPECT_EQ(text(d, "ODCQUEHACE"), "VALORES DE EJECUCION DE LA PLANTILLA...");
    EXPECT_EQ(text(d, "ODCIMPORTECUADRE"), "Descuadre : " + common::PNUMERO(21));
    EXPECT_TRUE(test::grabToArtifact(&d, QStringLiteral("vectaplantillas_ejecucion")));
    // Raising the credit line from 100 to 121 makes both sides equal, and the imbalance text goes
    // blank instead of showing a zero.
    EXPECT_TRUE(type(d, 2, "IMPORTE", Value(121.0)));
    EXPECT_EQ(text(d, "ODCIMPORTECUADRE"), "");
    d.COMANDO(ui::Cmd::Accept);
    // Accepting a run writes the filled concept into the template it was given, so the group in
    // braces is gone from that object.
    EXPECT_EQ(plantilla_.CCONCEPTO, "Venta 2024");
    core::GR_LIMPIA();
}

// The concept of a run goes through the date filler whole: every group is
// filled and evaluated, a refused one stays filled without its braces.
TEST_F(TemplateEditorWindow, RunningFillsEveryGroupOfTheConcept) {
    // The run's date is 5 March, so mes*2 gives 6 and cmes gives marzo. In the last case the empty
    // group loses just its closing brace, and the group left open loses its opening one without
    // being evaluated: mes stays as letters.
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"Cuota {mes*2}", "Cuota 6"},
        {"Cuota {cmes} de {otra cosa}", "Cuota marzo de otra cosa"},
        {"{'Recibo ' + 'nuevo'}", "Recibo nuevo"},
        {"a{}b x{mes", "a{b xmes"},
    };
    for (const auto& c : cases) {
        plantilla_.CCONCEPTO = c.stored;
        VECTAPLANTILLAS d(nullptr);
        d.SETUP(162, std::nullopt, std::nullopt, "CtaPlantEjecutar");
        d.SETUP2(plantilla_, true, Date::fromYmd(2024, 3, 5), false);
        EXPECT_EQ(text(d, "ODCTEXTO"), c.shown) << c.stored;
    }
}

TEST_F(TemplateEditorWindow, PaymentsModeHidesTheBalancingAccount) {
    VECTAPLANTILLAS d(nullptr);
    d.SETUP(162, std::nullopt, std::nullopt, "CtaPlantEjecutar");
    d.SETUP2(plantilla_, true, Date::fromYmd(2024, 3, 5), true);
    // The window must be shown before the loop, because controls of a window not yet shown count
    // as not visible and the checks would pass for nothing.
    d.show();
    for (const char* name :
         {"OCCBUSCARCTACUADRE", "ODCTEXTOCTACUADRE", "ODCCTACUADRETIT", "OCCBORRARCTACUADRE"})
        EXPECT_FALSE(d.control(name)->isVisible()) << name;
    // The same 121 - 100 is now presented as a total, not as an imbalance.
    EXPECT_EQ(text(d, "ODCIMPORTECUADRE"), "Total : " + common::PNUMERO(21));
    d.lines().table().GOTO(2);
    // COLUMNA answers for the table's current row, hence the GOTO; row 2 is the credit line on
    // 70000.
    EXPECT_EQ(d.COLUMNA(Symbol("DH")).asString(), "Cobro");
    EXPECT_EQ(d.COLUMNA(Symbol("TEXTO")).asString(), "VENTAS");
    d.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(plantilla_.CCUADRE, "") << "no balancing account in this mode";
    core::GR_LIMPIA();
}

TEST_F(TemplateEditorWindow, RowButtonsKeepTheRowCount) {
    VECTAPLANTILLAS d(nullptr);
    d.SETUP(162, std::nullopt, std::nullopt, "CtaPlantEditar");
    d.SETUP2(plantilla_, false, Date(), false);
    d.lines().table().GOTO(1);
    // Moving the first line up changes nothing. ABAJO then exchanges it with the second and stays
    // on it, so APUNTEMENOS removes 43001 and 70000 is left in row 1.
    d.ARRIBA();
    EXPECT_EQ(d.lines().table().RECNO(), 1);
    d.ABAJO();
    EXPECT_EQ(d.lines().table().RECNO(), 2);
    d.APUNTEMENOS();
    EXPECT_EQ(d.lines().table().RECCOUNT(), 43);
    d.lines().table().GOTO(1);
    EXPECT_EQ(d.lines().table().SYMFIELDGET(Symbol("CUENTA")).asString(), "70000");
}

TEST_F(TemplateEditorWindow, AccountsAreChosenFromTheAccountsList) {
    VECTAPLANTILLAS d(nullptr);
    d.SETUP(162, std::nullopt, std::nullopt, "CtaPlantEditar");
    d.SETUP2(plantilla_, false, Date(), false);
    // Takes the account after the one the list opens on: from 43001, Down reaches 57000 and Return
    // chooses it.
    auto choose = [](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        QTest::keyClick(list->grid(), Qt::Key_Down);
        QTest::keyClick(list->grid(), Qt::Key_Return);
    };
    // The row on 43001: the list starts there and the next account is taken.
    d.lines().table().GOTO(1);
    // The handler has to be set before BUSCARCUENTA, since that call does not return until the
    // list is closed.
    test::whenModalShows(choose);
    d.BUSCARCUENTA();
    d.lines().table().GOTO(1);
    EXPECT_EQ(d.lines().table().SYMFIELDGET(Symbol("CUENTA")).asString(), "57000");
    EXPECT_FALSE(core::GR_CONDATOS());
    // An untouched row keeps its mark when its account is chosen.
    d.lines().table().GOTO(5);
    test::whenModalShows([](QWidget* shown) {
        QTest::keyClick(dynamic_cast<ui::JDLV*>(shown)->grid(), Qt::Key_Return);
    });
    d.BUSCARCUENTA();
    d.lines().table().GOTO(5);
    EXPECT_EQ(d.lines().table().SYMFIELDGET(Symbol("CUENTA")).asString(), "43001");
    EXPECT_FALSE(d.lines().table().SYMFIELDGET(Symbol("TOCADO")).asLogical());

    d.BORRARCTACUADRE();
    EXPECT_EQ(text(d, "ODCTEXTOCTACUADRE"), "");
    // With the balancing account cleared the list opens on the first account, 43001, so the same
    // two keys reach 57000 again.
    test::whenModalShows(choose);
    d.BUSCARCTACUADRE();
    EXPECT_EQ(text(d, "ODCTEXTOCTACUADRE"), "57000 : CAJA");
}

TEST_F(TemplateEditorWindow, TheListsDialogsAsWindows) {
    EntryTemplateWindows windows;
    test::whenModalShows([](QWidget* shown) {
        auto* order = dynamic_cast<ui::VORDENAR*>(shown);
        ASSERT_NE(order, nullptr);
        EXPECT_EQ(platform::fromQString(order->windowTitle()),
                  runtime::w1252("Reordenación de plantillas"));
        // Any selection the dialog starts with is dropped first, so that PRIMERO moves the third
        // row alone: A, B, C becomes C, A, B.
        order->LV().control()->clearSelection();
        order->LV().SELECCIONA(3);
        order->PRIMERO();
        order->COMANDO(ui::Cmd::Accept);
    });
    // The result gives the old positions, counted from 1, in their new order.
    EXPECT_EQ(windows.orderTemplates(nullptr, {"A", "B", "C"}), (std::vector<long>{3, 1, 2}));
    core::GR_LIMPIA();

    // Running: the editor's caption is "Asiento" and acceptance is told.
    test::whenModalShows([](QWidget* shown) {
        auto* editor = dynamic_cast<VECTAPLANTILLAS*>(shown);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Asiento"));
        editor->COMANDO(ui::Cmd::Accept);
    });
    // The run overwrites the concept of the template it receives, so it is given a copy.
    CTAPLANTILLAS copy = plantilla_;
    EXPECT_TRUE(windows.editTemplate(nullptr, copy, true, Date::fromYmd(2025, 1, 2), false));
    EXPECT_EQ(copy.CCONCEPTO, "Venta 2025");
    core::GR_LIMPIA();
}

TEST_F(TemplateEditorWindow, ListViewOfTemplates) {
    // Each D= line begins a template: two come from the company's file and one from the model
    // file, which makes the three rows, with the model last.
    test::writeFile(company_.folder() / "PLA_BAN.DAT", "D=A\r\nD=B\r\n");
    test::writeFile(company_.root.path() / "m.dat", "D=M\r\n");
    const CTAPLANTILLASCONTROL list("PLA_BAN.DAT", (company_.root.path() / "m.dat").string());
    QTreeWidget tree;
    ui::JLISTVIEW view(&tree);
    // A position of -1 ends with the last row selected, as the checks on rows 2 and 0 show.
    ESCRIBELV(view, list, -1);
    ASSERT_EQ(tree.columnCount(), 2);
    EXPECT_EQ(tree.headerItem()->text(1), "Tipo");
    ASSERT_EQ(tree.topLevelItemCount(), 3);
    EXPECT_EQ(tree.topLevelItem(2)->text(1), "Modelo std");
    EXPECT_TRUE(tree.topLevelItem(2)->isSelected());
    EXPECT_FALSE(tree.topLevelItem(0)->isSelected());
}

}  // namespace
}  // namespace vyr::accounting
