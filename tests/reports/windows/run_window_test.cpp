/*
 * Drives the window that asks how a report is to be run, its general page and its dialog for a
 * single column, with no user at the screen. The fixture sets up a test company, overwrites the
 * program's global settings and puts them back at the end; its three columns, two sums and one
 * formula, feed the tests. A callback or scripted answer has to be armed before the call that
 * opens a dialog, because that call returns when the dialog closes. Results are read from the
 * window's choice, the recorded messages and the columns vector, which the window changes in
 * place.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <fstream>
#include <memory>
#include <optional>

#include "accounting_company.h"
#include "core/globals.h"
#include "data/factividad.h"
#include "data/fempresas.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "platform/system_text.h"
#include "reports/windows/veactividades.h"
#include "reports/windows/vinfimpcol.h"
#include "reports/windows/vinfimpgeneral.h"
#include "reports/windows/vinfimpopciones.h"
#include "reports/windows/vinfimpresion.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/dates.h"
#include "support/network_of_this_copy.h"
#include "support/other_copy_writing.h"
#include "support/windows/artifacts.h"
#include "support/windows/label_text.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/dialogs_user_interface.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/valtlista.h"
#include "ui/windows/vjlee.h"

namespace vyr::reports {
namespace {

using runtime::Value;
using vyr::test::ymd;
using Shown = vyr::test::ScriptedUserInterface::What;

// Builds a column that adds up accounts over a period: with CONTENIDO "S" the text in OPERACION is
// a period, not a formula. It holds six two-character fields, the day, month and year offset of
// the start and then of the end. "0101 03103 0" splits into 01, 01, " 0", 31, 03, " 0", which for
// base year 2025 is 01/01/25 to 31/03/25.
ReportColumn sumColumn(std::string header, std::string period) {
    ReportColumn c;
    c.CABECERA = std::move(header);
    c.OPERACION = std::move(period);
    c.CONTENIDO = "S";
    // "A" leaves the number of decimals to the column's currency; accepting a run turns it into 2
    // for a euro column and 0 for a peseta one.
    c.DECIMALES = "A";
    // These four flags choose the kinds of entry that are summed: here opening entries and the
    // rest count, regularisation and closing entries do not.
    c.APERTURA = "S";
    c.REGULARIZACION = "N";
    c.CIERRE = "N";
    c.RESTO = "S";
    c.ENEUROSCOLUMNA = true;
    c.EMPRESAS = {{1, "EMPRESA UNO", true}};
    return c;
}

// The company "VYR001" of the test data root with two accounting periods.
class RunWindow : public ::testing::Test {
protected:
    // A Qt application object has to exist before a widget is built, so it is ensured first.
    RunWindow() {
        vyr::test::ensureQtApplication();
        // The trailing slash is needed because subfolders are made by appending text to this
        // value, as the companies test does with "Comun/".
        core::CARPETARAIZ = company.root.path().string() + "/";
        settings::RPARAMETROS& s = settings::companySettings();
        s.NUMEMPRESA = 1;
        s.EMPRESA = "EMPRESA UNO";
        s.ENEUROS = true;
        // With these two periods the window starts on base year 2025, which the expected dates of
        // the tests rely on.
        s.APERIODOSCONTABLES = {{ymd(2024, 1, 1), ymd(2024, 12, 31)},
                                {ymd(2025, 1, 1), ymd(2025, 12, 31)}};
        settings::RPARGEN& general = settings::programSettings();
        general.SIANALITICA = false;
        general.MONEDA0 = "Pesetas";
        general.MONEDA2 = "Euros";
        columns = {sumColumn("Primero", "0101 03103 0"), sumColumn("Segundo", "0104 03006 0")};
        // CONTENIDO "O" makes OPERACION a formula in which C1 and C2 are the first two columns.
        // The column has no period, so its DESDE stays empty even after an accepted run.
        ReportColumn difference;
        difference.CABECERA = "Diferencia";
        difference.CONTENIDO = "O";
        difference.OPERACION = "C2 - C1";
        difference.DECIMALES = "2";
        columns.push_back(difference);
    }
    // A destructor body runs before the members are destroyed, so the globals are restored while
    // the saved copies still exist.
    ~RunWindow() override {
        settings::companySettings() = savedSettings;
        settings::programSettings() = savedGeneral;
        core::CARPETARAIZ = savedRoot;
        core::CARPETACOMUN = savedCommon;
    }

    // The printed-columns dialog of the first run column, its period and
    // title worked out for base year 2025 as the general page does.
    std::unique_ptr<VINFIMPCOL> firstColumnDialog(
        std::vector<settings::PeriodoContable> periods = {}) {
        std::vector<RunColumnState> states;
        // Works out the states from the columns, the base year and the default titles. The dialog
        // then gets column 0 with state 0; the two indexes have to match or the dialog would show
        // another column's period and title.
        BASEACTUALIZA(columns, states, 2025, {"Primero", "Segundo", "Diferencia"});
        auto dialog = std::make_unique<VINFIMPCOL>(nullptr, std::move(periods));
        dialog->SETUP(151);
        dialog->SETUP2(columns[0], states[0]);
        return dialog;
    }

    vyr::test::AccountingCompany company;
    // The saved copies are initialised before the constructor body runs, so they hold the values
    // from before that body overwrites the globals.
    const settings::RPARAMETROS savedSettings = settings::companySettings();
    const settings::RPARGEN savedGeneral = settings::programSettings();
    const std::string savedRoot = core::CARPETARAIZ;
    const std::string savedCommon = core::CARPETACOMUN;
    std::vector<ReportColumn> columns;
};

TEST_F(RunWindow, TheGeneralPageStartsOnTheLastPeriodsYear) {
    // The class keyword makes the name mean the type even where a function or variable with the
    // same name hides it.
    class VINFIMPRESION dialog(nullptr);
    dialog.SETUP2("  Ventas  ", 1, columns, "");
    EXPECT_EQ(platform::fromQString(dialog.windowTitle()), "Ventas");
    VINFIMPGENERAL& general = dialog.general();
    EXPECT_EQ(general.baseYear(), 2025);
    ui::JLISTVIEW& list = general.list();
    // Rows and cells of the list count from 1. Row 3 is the formula column: it shows its formula
    // in the cell where the sums show their dates, and its cell 6 stays empty.
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.value(1, 1).asString(), "C1");
    EXPECT_EQ(list.value(1, 3).asString(), "01/01/25 a 31/03/25");
    EXPECT_EQ(list.value(3, 3).asString(), "C2 - C1");
    EXPECT_EQ(list.value(1, 4).asString(), "Euros");
    EXPECT_EQ(list.value(1, 5).asString(), "Si");
    EXPECT_EQ(list.value(1, 6).asString(), "ACTUAL");
    EXPECT_EQ(list.value(3, 6).asString(), "");
    EXPECT_EQ(list.value(1, 7).asString(), "Si");
    EXPECT_EQ(list.value(1, 8).asString(), "No");
    // The toolbar of a print run: print, export, cancel.
    ui::JTOOLBAR* bar = dialog.toolbar();
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->commandAction(VINFIMPRESION::kPrint), nullptr);
    EXPECT_NE(bar->commandAction(VINFIMPRESION::kExport), nullptr);
    EXPECT_EQ(bar->commandAction(VINFIMPRESION::kMerge), nullptr);
    EXPECT_EQ(bar->commandAction(VINFIMPRESION::kProgram), nullptr);
}

// The second argument of SETUP2 is the kind of run: 2 brings the merge button and no print button.
// The last argument is the report's script; a text that is not empty adds the program button to a
// print run, while the empty one of the previous test leaves it out.
TEST_F(RunWindow, AMergeRunOffersOnlyTheMergeAndAProgramItsButton) {
    class VINFIMPRESION merge(nullptr);
    merge.SETUP2("Ventas", 2, columns, "#VYRROTULO=Hoja\r\n");
    EXPECT_NE(merge.toolbar()->commandAction(VINFIMPRESION::kMerge), nullptr);
    EXPECT_EQ(merge.toolbar()->commandAction(VINFIMPRESION::kPrint), nullptr);
    class VINFIMPRESION own(nullptr);
    own.SETUP2("Ventas", 1, columns, "#VYRROTULO=Hoja\r\n");
    ASSERT_NE(own.toolbar()->commandAction(VINFIMPRESION::kProgram), nullptr);
}

TEST_F(RunWindow, AcceptingLeavesTheChoiceAndTheCompletedColumns) {
    settings::companySettings().INFNEGPARENTESIS = false;
    settings::companySettings().INFERROR = "ERROR";
    class VINFIMPRESION dialog(nullptr);
    dialog.SETUP2("Ventas", 1, columns, "");
    // Changed after SETUP2 and still effective, since the window works on this same vector: column
    // 2, now in pesetas, ends with NDECIMALES 0 while column 1 in euros gets 2.
    columns[1].ENEUROSCOLUMNA = false;
    dialog.options().brackets()->setChecked(true);
    // A blank error text does not overwrite the setting, so INFERROR keeps the "ERROR" given
    // above.
    dialog.options().errorText()->setText("   ");
    dialog.options().zeros()->setChecked(true);
    // Armed before SHOW, which does not return until the callback has ended the window with the
    // print tool; that tool is what makes the output 1.
    vyr::test::whenModalShows([](QWidget* shown) {
        dynamic_cast<class VINFIMPRESION*>(shown)->TOOLS(VINFIMPRESION::kPrint);
    });
    dialog.SHOW();
    ASSERT_TRUE(dialog.choice());
    EXPECT_EQ(dialog.choice()->year, 2025);
    EXPECT_EQ(dialog.choice()->output, 1);
    EXPECT_EQ(columns[0].NDECIMALES, 2);
    EXPECT_EQ(columns[1].NDECIMALES, 0);
    EXPECT_EQ(columns[1].DESDE, ymd(2025, 4, 1));
    EXPECT_EQ(columns[1].HASTA, ymd(2025, 6, 30));
    EXPECT_EQ(columns[2].TITULOCOLUMNA, "Diferencia");
    EXPECT_TRUE(columns[2].DESDE.empty());
    const settings::RPARAMETROS& s = settings::companySettings();
    EXPECT_TRUE(s.INFNEGPARENTESIS);
    EXPECT_EQ(s.INFERROR, "ERROR");
    EXPECT_TRUE(s.INFIMPRIMECEROS);
}

TEST_F(RunWindow, AYearBefore1980OrAReversedPeriodIsRefused) {
    class VINFIMPRESION dialog(nullptr);
    dialog.SETUP2("Ventas", 1, columns, "");
    // Drops the messages recorded so far, so that the final comparison sees just the two refusals,
    // in order.
    company.ui.clear();
    dialog.general().base()->VALUE__(Value(1979.0));
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_FALSE(dialog.choice());
    dialog.general().base()->VALUE__(Value(2025.0));
    // Selects the second column for CAMBIAR; list rows count from 1, so this is columns[1].
    dialog.general().list().SELECCIONA(2);
    // The column dialog takes the reversed period, 31/12/25 to 01/01/25. The refusal comes later,
    // when the whole run is accepted, and names the column by its number in the list.
    vyr::test::whenModalShows([](QWidget* shown) {
        auto* edit = dynamic_cast<VINFIMPCOL*>(shown);
        ASSERT_NE(edit, nullptr);
        edit->PULSADO("PERIODOCAMBIARA");
        edit->findChild<ui::KELDORSLE*>("CPERIODODESDE")->VALUE__(Value(ymd(2025, 12, 31)));
        edit->findChild<ui::KELDORSLE*>("CPERIODOHASTA")->VALUE__(Value(ymd(2025, 1, 1)));
        edit->COMANDO(ui::Cmd::Accept);
    });
    dialog.general().CAMBIAR();
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_FALSE(dialog.choice());
    EXPECT_EQ(
        company.ui.texts(Shown::Message),
        (std::vector<std::string>{runtime::w1252("El año indicado es erróneo"),
                                  "No se han indicado correctamente las fechas de la columna 2"}));
    // A refused run writes no dates back, so the column still has the empty date it started with.
    EXPECT_EQ(columns[1].HASTA, runtime::Date());
}

TEST_F(RunWindow, WithAnalyticAccountingTheRunTakesTheActivitiesChosen) {
    // Set before the window is built, since the fourth tab and the activities page depend on it.
    settings::programSettings().SIANALITICA = true;
    auto& activities = *company.registry.N<data::FACTIVIDAD>(data::kActividades);
    for (const auto& [number, name] :
         {std::pair{1.0, "Norte"}, std::pair{3.0, "Sur"}, std::pair{7.0, "Este"}}) {
        ASSERT_TRUE(activities.APPEND());
        activities.NUMERO(number);
        activities.NOMBRE(name);
    }
    // {ACTIVIDAD} in a heading is replaced by the names of the activities in force. The column's
    // own activity 1 gives "Ventas Norte"; the run's choice of 3 and 7 takes its place and gives
    // "Ventas Sur y Este".
    columns[0].CABECERA = "Ventas {ACTIVIDAD}";
    columns[0].ACTIVIDADESCOLUMNA = "1";
    class VINFIMPRESION dialog(nullptr);
    dialog.SETUP2("Ventas", 1, columns, "");
    ASSERT_EQ(dialog.tabs()->count(), 4);
    EXPECT_EQ(platform::fromQString(dialog.tabs()->tabText(3)), "Actividades");
    ASSERT_NE(dialog.activities(), nullptr);
    // No activity chosen: each column's own.
    EXPECT_EQ(dialog.general().list().value(1, 2).asString(), "Ventas Norte");
    dialog.activities()->all()->click();
    // Rows are marked, not activity numbers: rows 2 and 3 hold the activities numbered 3 and 7, so
    // the choice comes back as "3:7".
    dialog.activities()->list().setMarked(2, true);
    dialog.activities()->list().setMarked(3, true);
    // Going to the activities tab and back to the general one brings the new choice into the
    // headings.
    dialog.tabs()->setCurrentIndex(3);
    dialog.tabs()->setCurrentIndex(0);
    EXPECT_EQ(dialog.general().list().value(1, 2).asString(), "Ventas Sur y Este");
    vyr::test::whenModalShows([](QWidget* shown) {
        dynamic_cast<class VINFIMPRESION*>(shown)->TOOLS(VINFIMPRESION::kPrint);
    });
    dialog.SHOW();
    ASSERT_TRUE(dialog.choice());
    EXPECT_EQ(dialog.choice()->activities, "3:7");
    EXPECT_EQ(columns[0].TITULOCOLUMNA, "Ventas Sur y Este");
}

TEST_F(RunWindow, AnExportWithoutAScriptLeavesTheWindowOpen) {
    class VINFIMPRESION dialog(nullptr);
    dialog.SETUP2("Ventas", 1, columns, "");
    dialog.EXPORTAR();
    // Lets queued events run, so that a choice or a close posted by the export would already have
    // taken effect when the result is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog.choice());
}

TEST_F(RunWindow, ANewBaseYearAndTheDatosTabRecomputeTheDefaults) {
    class VINFIMPRESION dialog(nullptr);
    dialog.SETUP2("Ventas", 1, columns, "");
    VINFIMPGENERAL& general = dialog.general();
    general.base()->VALUE__(Value(2024.0));
    // Only while the window is active does the field's focus loss count.
    general.mayReact = [] { return true; };
    // Stands for the focus leaving the year field. With 2024 the second column's 0104 and 3006
    // become 01/04/24 and 30/06/24. The year 2023 further down gets there without this call,
    // through the change of tab.
    general.baseLeft();
    EXPECT_EQ(general.list().value(2, 3).asString(), "01/04/24 a 30/06/24");
    general.base()->VALUE__(Value(2023.0));
    dialog.tabs()->setCurrentIndex(1);
    dialog.tabs()->setCurrentIndex(0);
    EXPECT_EQ(general.list().value(2, 3).asString(), "01/04/23 a 30/06/23");
}

TEST_F(RunWindow, GlobalChangesOfPeriodsAndEntryKinds) {
    // The page works here without its window. It changes the vector it is given directly, which is
    // why the entry kinds and print flags are checked in the fixture's columns with nothing
    // accepted.
    VINFIMPGENERAL general(nullptr);
    general.SETUP2(columns);
    // Three months more: January to March becomes April to June, the end going from 31 to 30 to
    // fit the month. The formula column has no period to move.
    company.ui.answerNumber(3);
    general.MOVERPERIODOS();
    EXPECT_EQ(general.list().value(1, 3).asString(), "01/04/25 a 30/06/25");
    EXPECT_EQ(general.list().value(2, 3).asString(), "01/07/25 a 30/09/25");
    EXPECT_EQ(general.list().value(3, 3).asString(), "C2 - C1");
    // Cancelled: nothing moves.
    company.ui.answerNumber(std::nullopt);
    general.MOVERPERIODOS();
    EXPECT_EQ(general.list().value(1, 3).asString(), "01/04/25 a 30/06/25");

    vyr::test::whenModalShows([](QWidget* shown) {
        auto* pick = dynamic_cast<ui::VALTLISTA*>(shown);
        ASSERT_NE(pick, nullptr);
        // Marked as the first column has them: opening and the rest.
        EXPECT_EQ(pick->data().marked(), (std::vector<long>{1, 4}));
        // toggleMark works on the current row, so GOTO has to come first. The marks go from {1, 4}
        // to {1, 2}, which gives "SSNN" in every column: opening and regularisation on, closing
        // and the rest off.
        for (const std::uint32_t row : {2u, 4u}) {
            pick->data().table().GOTO(row);
            pick->data().toggleMark();
        }
        pick->TERMINA(true);
    });
    general.TIPOS();
    for (const ReportColumn& c : columns) {
        EXPECT_EQ(c.APERTURA + c.REGULARIZACION + c.CIERRE + c.RESTO, "SSNN") << c.CABECERA;
    }
    general.list().SELECCIONA(1);
    // Double-clicks act on the selected row by cell: C10 flips the rest flag from N back to S and
    // C5 turns printing off. NOIMPRIMIR flips printing again, so it ends on.
    general.DOBLECLICK("C10");
    EXPECT_EQ(columns[0].RESTO, "S");
    general.DOBLECLICK("C5");
    EXPECT_FALSE(columns[0].IMPRIMIRCOLUMNA);
    general.NOIMPRIMIR();
    EXPECT_TRUE(columns[0].IMPRIMIRCOLUMNA);
}

// "Mover periodos" asks its months over the page, not over the program's
// main window.
TEST_F(RunWindow, MovingPeriodsAsksItsMonthsOverThePage) {
    class VINFIMPRESION dialog(nullptr);
    dialog.SETUP2("Ventas", 1, columns, "");
    VINFIMPGENERAL& general = dialog.general();
    QWidget mainWindow;
    ui::DialogsUserInterface dialogs(&mainWindow);
    // The scripted interface opens no window, so real dialogs stand in for this one call. They are
    // a local object, so the previous interface has to be installed again before the test ends.
    platform::UserInterface* const previous = platform::installUserInterface(&dialogs);
    QWidget* owner = nullptr;
    std::string title;
    QString initial;
    vyr::test::whenModalShows([&](QWidget* shown) {
        auto* input = qobject_cast<ui::VJLEE*>(shown);
        ASSERT_NE(input, nullptr);
        owner = input->parentWidget();
        title = platform::fromQString(input->windowTitle());
        initial = input->field()->text().trimmed();
        // Replaces the proposed 6 with 3, so the first column moves from January to March to April
        // to June.
        input->field()->TEXTVALUE("3");
        input->ACEPTAR();
    });
    general.MOVERPERIODOS();
    platform::installUserInterface(previous);
    EXPECT_EQ(owner, &general);
    EXPECT_EQ(title, runtime::w1252("Meses a añadir"));
    EXPECT_EQ(initial, QStringLiteral("6"));
    EXPECT_EQ(general.list().value(1, 3).asString(), "01/04/25 a 30/06/25");
}

TEST_F(RunWindow, TheColumnDialogOfACalculatedColumnShowsOnlyPrintAndTitle) {
    VINFIMPCOL dialog(nullptr, {});
    dialog.SETUP(151);
    // The state carries a title and no period, as fits a formula column.
    RunColumnState state;
    state.hasTitle = true;
    state.defaultTitle = state.changedTitle = "Diferencia";
    dialog.SETUP2(columns[2], state);
    // Qt reports a child as visible once its window is shown, so without this call the visibility
    // checks below would fail.
    dialog.show();
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("NOIMPRIMIR")->isVisible());
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("TITULOCAMBIARA")->isVisible());
    EXPECT_FALSE(dialog.findChild<QRadioButton*>("PERIODOCAMBIARA")->isVisible());
    EXPECT_FALSE(dialog.findChild<QComboBox*>("MONEDA")->isVisible());
    dialog.findChild<QCheckBox*>("NOIMPRIMIR")->setChecked(true);
    dialog.PULSADO("TITULOCAMBIARA");
    dialog.findChild<QLineEdit*>("CTITULOCAMBIARA")
        ->setText(platform::toQString(runtime::w1252("Variación")));
    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_TRUE(dialog.accepted());
    EXPECT_FALSE(dialog.column().IMPRIMIRCOLUMNA);
    EXPECT_FALSE(dialog.state().hasPeriod);
    EXPECT_TRUE(dialog.state().titleChanged);
    EXPECT_EQ(dialog.state().activeTitle(), runtime::w1252("Variación"));
    // The hidden currency box must not change the column's currency on accept.
    EXPECT_EQ(dialog.column().ENEUROSCOLUMNA, columns[2].ENEUROSCOLUMNA);
}

TEST_F(RunWindow, TheColumnDialogTakesAnAccountingPeriodAndDropsAnAbandonedTitle) {
    std::unique_ptr<VINFIMPCOL> shown =
        firstColumnDialog(settings::companySettings().LEEPERIODOSCONTABLES_TODOS());
    VINFIMPCOL& dialog = *shown;
    EXPECT_EQ(vyr::test::labelText(dialog.findChild<QLabel*>("CPERIODOPORDEFECTO")),
              "De 01/01/25 a 31/03/25");
    // Queued before the popup opens. Item 1 is the 2024 period, whose dates fill both fields and
    // select the button for a changed period.
    vyr::test::pickPopupItem(1);
    dialog.PERIODOSCONTABLES();
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("PERIODOCAMBIARA")->isChecked());
    EXPECT_EQ(dialog.findChild<ui::KELDORSLE*>("CPERIODODESDE")->dateValue(), ymd(2024, 1, 1));
    EXPECT_EQ(dialog.findChild<ui::KELDORSLE*>("CPERIODOHASTA")->dateValue(), ymd(2024, 12, 31));
    // A title is typed and then the default is chosen again, so the accept throws "Escrito" away
    // and the changed title goes back to "Primero".
    dialog.PULSADO("TITULOCAMBIARA");
    dialog.findChild<QLineEdit*>("CTITULOCAMBIARA")->setText("Escrito");
    dialog.PULSADO("TITULOPORDEFECTO");
    // Entry 0 is the peseta and entry 1 the euro, so this takes the column out of euros.
    dialog.findChild<QComboBox*>("MONEDA")->setCurrentIndex(0);
    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_TRUE(dialog.accepted());
    EXPECT_FALSE(dialog.state().titleChanged);
    EXPECT_EQ(dialog.state().changedTitle, "Primero");
    EXPECT_TRUE(dialog.state().periodChanged);
    EXPECT_EQ(dialog.state().activePeriod(), (RunPeriod{ymd(2024, 1, 1), ymd(2024, 12, 31)}));
    EXPECT_FALSE(dialog.column().ENEUROSCOLUMNA);
}

TEST_F(RunWindow, CompaniesAreAddedOnceAndNotWithAPendingReordering) {
    std::unique_ptr<VINFIMPCOL> shown = firstColumnDialog();
    VINFIMPCOL& dialog = *shown;
    // Company 1 is in the column from the start and is not added twice; 7 is new, so the count
    // becomes 2.
    dialog.MASEMPRESA({1, "EMPRESA UNO", true});
    EXPECT_EQ(dialog.column().EMPRESAS.size(), 1u);
    dialog.MASEMPRESA({7, "SIETE", false});
    ASSERT_EQ(dialog.column().EMPRESAS.size(), 2u);

    // The company list offers the companies of the data root.
    std::filesystem::create_directories(company.root.path() / "Comun");
    core::CARPETACOMUN = core::CARPETARAIZ + "Comun/";
    std::filesystem::create_directories(company.root.path() / "VYR009");
    // The file is empty: its presence alone in company 9's folder stands for a reordering still to
    // be done, and makes MAS refuse that company with a message.
    std::ofstream(company.root.path() / "VYR009" / "retodo.dat") << "";
    dbf::DBSERVER::DBCREATE(company.root.path() / "Comun" / "Empresas.dbf",
                            {{"NUMERO", 'N', 3, 0, 0},
                             {"NOMBRE", 'C', 64, 0, 0},
                             {"MONEDA", 'C', 1, 0, 0},
                             {"HISTORICO", 'L', 1, 0, 0}});
    for (const auto& [number, name] : {std::pair{1, "EMPRESA UNO"}, std::pair{9, "NUEVE"}}) {
        data::FEMPRESAS list;
        ASSERT_TRUE(list.APPEND());
        list.NUMERO(number);
        list.NOMBRE(name);
        list.MONEDA("E");
        list.CLOSE();
    }
    // The second entry of the popup is NUEVE, the company with the pending reordering.
    company.ui.answerPopup(2);
    dialog.MAS();
    EXPECT_EQ(dialog.column().EMPRESAS.size(), 2u);
    ASSERT_EQ(company.ui.texts(Shown::Message).size(), 1u);
    EXPECT_NE(company.ui.texts(Shown::Message)[0].find("NUEVE"), std::string::npos);

    dialog.findChild<QTreeWidget*>("LVEMPRESAS")->setCurrentItem(nullptr);
    auto* list = dialog.findChild<QTreeWidget*>("LVEMPRESAS");
    // Row 0 both times, because after the first removal the company that is left moves up into it.
    for (int i = 0; i < 2; ++i) {
        list->topLevelItem(0)->setSelected(true);
        dialog.MENOS();
    }
    EXPECT_TRUE(dialog.column().EMPRESAS.empty());
    dialog.COMANDO(ui::Cmd::Cancel);
    EXPECT_FALSE(dialog.accepted());
    // The dialog edits a copy of the column, so cancelling leaves the fixture's own with its one
    // company.
    EXPECT_EQ(columns[0].EMPRESAS.size(), 1u);
}

// Removing a company shows the whole copy again: a currency and a title
// typed on screen and not accepted go back to the copy's.
TEST_F(RunWindow, RemovingACompanyShowsTheWholeColumnAgain) {
    std::unique_ptr<VINFIMPCOL> shown = firstColumnDialog();
    VINFIMPCOL& dialog = *shown;
    dialog.MASEMPRESA({7, "SIETE", false});
    auto* currency = dialog.findChild<QComboBox*>("MONEDA");
    currency->setCurrentIndex(0);
    dialog.PULSADO("TITULOCAMBIARA");
    auto* title = dialog.findChild<QLineEdit*>("CTITULOCAMBIARA");
    title->setText("Escrito");
    auto* list = dialog.findChild<QTreeWidget*>("LVEMPRESAS");
    // Row 1 is company 7, added above; company 1 stays at row 0.
    list->topLevelItem(1)->setSelected(true);
    dialog.MENOS();
    ASSERT_EQ(dialog.column().EMPRESAS.size(), 1u);
    EXPECT_EQ(list->topLevelItemCount(), 1);
    // The box returns from 0 to 1, the euro held in the copy. The accept below then stores the
    // copy's currency and title, not what was typed before the removal.
    EXPECT_EQ(currency->currentIndex(), 1);
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("TITULOCAMBIARA")->isChecked());
    EXPECT_EQ(title->text(), QStringLiteral("Primero"));
    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_TRUE(dialog.accepted());
    EXPECT_TRUE(dialog.column().ENEUROSCOLUMNA);
    EXPECT_EQ(dialog.state().activeTitle(), "Primero");
}

// The column dialog's accept takes the company write lock: while another
// copy of the program holds it, the accept waits, and a user who gives up
// leaves the dialog open with nothing accepted.
TEST_F(RunWindow, TheColumnDialogAcceptsUnderTheCompanyWriteLock) {
    vyr::test::NetworkOfThisCopy network(company.root.path());
    // Kept in an optional so that reset() can end the other copy's writing halfway through the
    // test while the network stays set up.
    std::optional<vyr::test::OtherCopyWriting> other(std::in_place, network.controlTable());

    std::unique_ptr<VINFIMPCOL> shown = firstColumnDialog();
    VINFIMPCOL& dialog = *shown;
    dialog.findChild<QCheckBox*>("NOIMPRIMIR")->setChecked(true);
    // Queued answer to the question whether to go on waiting; "no" is the user giving up.
    company.ui.answerNo();
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_FALSE(dialog.accepted());
    const auto asked = company.ui.texts(Shown::Ask);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("grabando"), std::string::npos) << asked[0];

    other.reset();
    // The tick made before the failed accept is still on the screen, so the same command succeeds
    // with no further input.
    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_TRUE(dialog.accepted());
    EXPECT_FALSE(dialog.column().IMPRIMIRCOLUMNA);
}

}  // namespace
}  // namespace vyr::reports
