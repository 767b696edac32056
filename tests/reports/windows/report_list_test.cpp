/*
 * Drives the report list, its run window, its column editor and its document merge against a
 * scratch company with known sales. The fixture builds the journal, redirects the folders and
 * replaces the report window with a PDF export; addReport then fills the tables of whichever store
 * a test needs before a ReportList opens on it. Commands go straight to the list's logic, and
 * results are read back from the tables, the scripted messages, the PDF text or the merged file.
 * Modal windows block the call that opens them, so their handler has to be registered before that
 * call. Global state changed by the fixtures is put back in their destructors.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <fstream>

#include "../column_rows.h"
#include "core/entry_functions.h"
#include "core/globals.h"
#include "core/shell_open.h"
#include "data/company_tables.h"
#include "data/finfapun.h"
#include "data/finformes.h"
#include "data/models.h"
#include "data/table_numbers.h"
#include "journal_fixture.h"
#include "output/file_choice.h"
#include "platform/system_text.h"
#include "printing/jformreport.h"
#include "printing/report_session.h"
#include "reports/report_definition.h"
#include "reports/report_lines.h"
#include "reports/report_print_dialog.h"
#include "reports/windows/report_windows.h"
#include "reports/windows/vinfimpcol.h"
#include "reports/windows/vinfimpgeneral.h"
#include "reports/windows/vinfimpopciones.h"
#include "reports/windows/vinfimpresion.h"
#include "reports/windows/vinformes.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/run_program.h"
#include "support/scratch_tmp.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/valtlista.h"

namespace vyr::reports {
namespace {

using runtime::Value;
using vyr::test::columnRow;
using vyr::test::ymd;
using Shown = vyr::test::ScriptedUserInterface::What;

// Two quarters of sales and their difference.
const std::string kColumns =
    columnRow(
        {"Primero", "14", "A", "D", "S", "N", "N", "S", "S", "0101 03103 0", "3", "N", "", ""}) +
    "\r\n" +
    columnRow(
        {"Segundo", "14", "A", "D", "S", "N", "N", "S", "S", "0104 03006 0", "3", "N", "", ""}) +
    "\r\n" +
    columnRow({"Diferencia", "14", "2", "D", "", "", "", "", "O", "C2 - C1", "", "", "", ""});

// A line that stands alone in its report until addReport renumbers it or hangs it under a group.
// Its text carries placeholders that a run fills in for each account: "Ventas {%c %t}" comes out
// with "7000000 VENTAS" in the printed report.
ReportLine salesLine(int report) {
    ReportLine l;
    l.INFORME = report;
    l.NUMERO = 1;
    l.TIPO = kAccountList;
    l.TEXTO = "Ventas {%c %t}";
    l.MODO_IMP = 1;
    l.CONDICION = 1;
    l.DECIMALES = 1;
    l.PORC = " ";
    l.HABER = true;
    l.SUMAR = true;
    l.DATOS = operationsText({{0, 1, 3, "7", 1}});
    return l;
}

// A company with sales in two quarters of 2025, the common folder and the
// models folder of the data root, and report definitions in any store.
class ReportWindows : public ::testing::Test {
protected:
    // The folders have to be set before any table is opened, and the common one is derived from
    // the root, so their order matters. Both end in a slash because store prefixes are made by
    // plain concatenation, as in CARPETARAIZ + "modelos/".
    ReportWindows() {
        vyr::test::ensureQtApplication();
        core::CARPETARAIZ = f.root.path().string() + "/";
        core::CARPETACOMUN = core::CARPETARAIZ + "Comun/";
        data::makeModels(f.root.path() / "Comun");
        data::makeModels(f.root.path() / "modelos");
        settings::companySettings().ENEUROS = true;
        settings::companySettings().NUMEMPRESA = 1;
        settings::companySettings().EMPRESA = "EMPRESA UNO";
        settings::companySettings().IDNOMBRE = "EMPRESA UNO";
        settings::companySettings().PGC = "PGC2007";
        f.addAccount("4300001", "CLIENTE UNO");
        f.addAccount("7000000", "VENTAS");
        // One sale falls in each quarter, so the columns have distinct figures: 1.000,00 in the
        // first, 250,50 in the second, -749,50 as their difference and 1.250,50 over the whole
        // year. Changing an amount or a date here means changing the figures the tests look for.
        entry(1, ymd(2025, 2, 1), 1000);
        entry(2, ymd(2025, 5, 10), 250.5);
        // Printing ends in this callback instead of a window. It writes the PDF and keeps the
        // export's result in `exported`, which lets a test tell a run that reached the printer
        // from one that was cancelled.
        previousWindow = printing::installReportWindow([this](const printing::ReportRequest& r) {
            printing::ReportSession session(r);
            exported = session.exportPdf(pdf, "18/12/2026");
        });
        previousDialog = installReportPrintDialog(runReportPrintDialog);
    }
    // Selects the company's own store and closes the tables while the scratch folder still exists:
    // `f` is a member, so it is destroyed only after this body. The hooks must go back too, since
    // the installed callback holds `this`.
    ~ReportWindows() override {
        core::PONGSITUACION("");
        f.registry.CERRAR();
        printing::installReportWindow(previousWindow);
        installReportPrintDialog(previousDialog);
        settings::companySettings() = savedSettings;
        core::CARPETARAIZ = savedRoot;
        core::CARPETACOMUN = savedCommon;
    }

    // Writes a balanced entry: a heading row without account or amount, the customer with the
    // amount and the sales account with its negative. For entry 1 that is 0, 1000 and -1000. The
    // sales are thus stored negative, although the report is expected to print them as positive
    // 1.000,00.
    void entry(double number, runtime::Date date, double amount) {
        f.addRow('E', number, "", 0, date, number);
        f.addRow('E', number, "4300001", amount, date, number);
        f.addRow('E', number, "7000000", -amount, date, number);
    }

    // A report of the store at `prefix`, with one line per `lines`.
    void addReport(const std::string& prefix, int number, const std::string& name,
                   const std::string& plan, int lines = 1, const std::string& key = "VEN",
                   bool keyed = false) {
        // The prefix decides which store the tables come from, so it is set first. Closing both
        // tables then makes the companyTable calls open them in that store instead of going on
        // with ones left open from another.
        core::PONGSITUACION(prefix);
        f.registry.DBFCIERRA(data::kInformes);
        f.registry.DBFCIERRA(data::kApuntesInformes);
        auto& reports = data::companyTable<data::FINFORMES>(data::kInformes, 1);
        auto& table = data::companyTable<data::FINFAPUN>(data::kApuntesInformes, 1);
        // ASSERT_TRUE leaves only this function, not the test that called it, and it compiles only
        // because addReport returns void.
        ASSERT_TRUE(reports.APPEND());
        reports.NUMERO(number);
        reports.NOMBRE(name);
        reports.TITULO(runtime::w1252("VENTAS {año}"));
        reports.PGC(plan);
        reports.CABECERA("Concepto");
        reports.ANCHO_TXT(40);
        reports.TIPOS("REBX");
        reports.CLAVE(key);
        // Each report gets the same three columns, so tests can refer to them by position: 1 is
        // "Primero", 2 is "Segundo" and 3 is "Diferencia".
        reports.COLUMNAS(kColumns);
        if (keyed) {
            // A group keeps the sales under the key "VEN".
            ReportLine group = salesLine(number);
            // The group reuses salesLine for its defaults and keeps number 1 from it, which is the
            // parent number given to the sales lines below.
            group.TIPO = kGroup;
            group.TEXTO = "VENTAS";
            group.CLAVE = "VEN";
            // The account selection copied from salesLine is dropped, leaving the group with the
            // lines under it as its content.
            group.DATOS.clear();
            EXPECT_TRUE(appendReportLine(table, group));
        }
        for (int i = 0; i < lines; ++i) {
            ReportLine l = salesLine(number);
            // Line numbers start at 1, or at 2 when the group has taken 1. With lines = 2 and no
            // group they are 1 and 2 with parent 0; with lines = 1 and a group, the single line is
            // number 2 with parent 1.
            l.NUMERO = i + (keyed ? 2 : 1);
            l.PADRE = keyed ? 1 : 0;
            EXPECT_TRUE(appendReportLine(table, l));
        }
        // The tables are released and closed before the prefix is reset, so a second addReport or
        // the list under test starts from its own open.
        reports.UNLOCK();
        table.UNLOCK();
        f.registry.DBFCIERRA(data::kInformes);
        f.registry.DBFCIERRA(data::kApuntesInformes);
        core::PONGSITUACION("");
    }

    // Walks the table through the list's current filter and order, so hidden reports are left out
    // and the result follows the names rather than the numbers. It moves the current record and
    // ends on the first one, which is the report the next command acts on.
    std::vector<std::string> names(VINFORMES& list) {
        std::vector<std::string> shown;
        data::FINFORMES& r = list.reports();
        for (r.GOTOP(); !r.EOF_(); r.SKIP(1))
            shown.push_back(std::string(runtime::rtrim(r.NOMBRE())));
        r.GOTOP();
        return shown;
    }

    // Converts the last exported PDF to text on standard output, keeping the layout so that
    // figures stay on their rows. It needs pdftotext at this fixed path and fails the calling test
    // when the program returns anything but 0.
    std::string pdfText() {
        std::string text;
        EXPECT_EQ(vyr::test::runProgram({"/usr/bin/pdftotext", "-layout", pdf.string(), "-"}, text),
                  0);
        return text;
    }

    // Declared first because members are initialised in order and `pdf` is built from its root
    // folder; for the same reason it is the last one destroyed.
    vyr::test::JournalFixture f;
    // The saved values are member initialisers, so they are taken before the constructor body
    // overwrites the globals. Moving them into the body after those assignments would save the
    // test's values instead.
    const settings::RPARAMETROS savedSettings = settings::companySettings();
    const std::string savedRoot = core::CARPETARAIZ;
    const std::string savedCommon = core::CARPETACOMUN;
    printing::ReportWindowRunner previousWindow;
    ReportPrintDialog previousDialog;
    std::filesystem::path pdf = f.root.path() / "informe.pdf";
    // A marker that differs from the empty string a successful export leaves, so "never exported"
    // and "exported without error" can't be confused.
    std::string exported = "not run";
};

// A report passes when its plan is blank, starts with "sinplan" in any case, or is a leading part
// of the company's plan. So "pgc20" fits "PGC2007", but the longer "PGC2007PYME" does not.
// Trailing blanks are ignored on both sides, while a leading one counts: " SINPLAN" is taken as a
// plan name and fails.
TEST(ReportPlanFilter, LeadingPartsOfThePlanAndNoPlanPass) {
    const struct {
        const char* report;
        bool shown;
    } cases[] = {
        {"", true},         {"   ", true},       {"sinplan   ", true},
        {"SINPLAN2", true}, {" SINPLAN", false}, {"PGC2007", true},
        {"pgc20", true},    {"PGC2008", false},  {"PGC2007PYME", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reportFitsPlan(c.report, "PGC2007 "), c.shown) << c.report;
}

TEST_F(ReportWindows, CompanyListShowsItsPlanUntilAllAreAsked) {
    addReport("", 1, "Balance abreviado", "");
    addReport("", 2, "Cuenta de resultados", "PGC2007");
    addReport("", 3, "Otro plan", "PGC1990");
    addReport("", 4, "Sin plan", "sinplan  ");
    ReportList list(nullptr, true, true, kCompanyReports);
    list.logic().SHOWN();
    EXPECT_EQ(platform::fromQString(list.window().windowTitle()),
              runtime::w1252("Edición de Informes particulares de esta empresa"));
    EXPECT_FALSE(list.logic().NOEDITAR());
    EXPECT_EQ(names(list.logic()),
              (std::vector<std::string>{"Balance abreviado", "Cuenta de resultados", "Sin plan"}));
    // In the company's list this command lifts the plan filter, which brings in "Otro plan". In
    // the standard list the same number opens the menu of plans instead.
    list.logic().COMANDO(5001);
    EXPECT_EQ(names(list.logic()),
              (std::vector<std::string>{"Balance abreviado", "Cuenta de resultados", "Otro plan",
                                        "Sin plan"}));
    // Reads the current record, which names() has just left on "Balance abreviado". Its plan is
    // blank, and the column shows a text for that rather than an empty cell.
    EXPECT_EQ(list.logic().COLUMNA(runtime::Symbol("PGC")).asString(),
              "Sin plan contable asociado");
    list.window().show();
    QApplication::processEvents();
    EXPECT_TRUE(vyr::test::grabToArtifact(&list.window(), QStringLiteral("vinformes")));
}

// The new number is one more than the highest in use, 17 + 1 = 18, and not the free number 4 after
// the copied report. The copy keeps the number of each line within the report but starts with an
// empty key, so two reports don't answer to the same one.
TEST_F(ReportWindows, CopyTakesTheNextNumberAndEveryLine) {
    addReport("", 3, "Balance", "", 2);
    addReport("", 17, "Ultimo", "", 1);
    ReportList list(nullptr, true, true, kCompanyReports);
    list.logic().SHOWN();
    VINFORMES& logic = list.logic();
    logic.reports().GOTOP();
    ASSERT_EQ(runtime::rtrim(logic.reports().NOMBRE()), "Balance");
    logic.COMANDO(5002);
    EXPECT_EQ(names(logic), (std::vector<std::string>{"Balance", "Balance-Copia", "Ultimo"}));
    auto& lines = data::companyTable<data::FINFAPUN>(data::kApuntesInformes);
    // These rows come in the order they were stored, with the copy last, whereas names() above
    // puts the copy right after its original.
    EXPECT_EQ(vyr::test::readTableRows(logic.reports(), "NUMERO,NOMBRE,CLAVE"),
              (std::vector<std::string>{"3|Balance|VEN", "17|Ultimo|VEN", "18|Balance-Copia|"}));
    EXPECT_EQ(
        vyr::test::readTableRows(lines, "INFORME,NUMERO,TEXTO"),
        (std::vector<std::string>{"3|1|Ventas {%c %t}", "3|2|Ventas {%c %t}", "17|1|Ventas {%c %t}",
                                  "18|1|Ventas {%c %t}", "18|2|Ventas {%c %t}"}));
    EXPECT_FALSE(f.ui.waitIsOpen());
}

// Report 25 belongs to another plan and is filtered out, yet the copy must become 26. Counting
// only the visible reports would give 4 here, and could give a number already taken by a hidden
// report in another case.
TEST_F(ReportWindows, ACopyNumbersAfterTheReportsTheListHides) {
    addReport("", 3, "Balance", "");
    addReport("", 25, "Otro plan", "PGC1990");
    ReportList list(nullptr, true, true, kCompanyReports);
    list.logic().SHOWN();
    list.logic().COMANDO(5002);
    EXPECT_EQ(names(list.logic()), (std::vector<std::string>{"Balance", "Balance-Copia"}));
    EXPECT_EQ(vyr::test::readTableRows(list.logic().reports(), "NUMERO,NOMBRE"),
              (std::vector<std::string>{"3|Balance", "25|Otro plan", "26|Balance-Copia"}));
}

TEST_F(ReportWindows, DeleteRemovesTheReportAndItsLinesOnlyWhenConfirmed) {
    addReport("", 3, "Balance", "", 2);
    addReport("", 5, "Resultados", "", 1);
    ReportList list(nullptr, true, true, kCompanyReports);
    list.logic().SHOWN();
    VINFORMES& logic = list.logic();
    // The scripted answer has to be in place before the command, because the question is asked and
    // answered inside it.
    f.ui.answerNo();
    logic.COMANDO(ui::Cmd::Delete);
    EXPECT_EQ(names(logic), (std::vector<std::string>{"Balance", "Resultados"}));
    EXPECT_EQ(
        f.ui.texts(Shown::Ask),
        std::vector<std::string>{"Balance\r\n" + runtime::w1252("¿ Borramos este informe ?")});
    f.ui.answerYes();
    logic.COMANDO(ui::Cmd::Delete);
    EXPECT_EQ(names(logic), std::vector<std::string>{"Resultados"});
    auto& lines = data::companyTable<data::FINFAPUN>(data::kApuntesInformes);
    // Deleted lines stay in the table as marked records, shown with an asterisk, with report and
    // line numbers set to 0. The line of report 5 is untouched.
    EXPECT_EQ(vyr::test::readTableRows(lines, "INFORME,NUMERO"),
              (std::vector<std::string>{"*0|0", "*0|0", "5|1"}));
    EXPECT_FALSE(f.ui.waitIsOpen());
}

// The search starts after the current record, runs to the end and goes on from the top. From
// "Cuentas anuales" it reaches "Balance" only by wrapping. A search that finds nothing leaves the
// current record where it was.
TEST_F(ReportWindows, SearchWrapsAroundAndIgnoresCase) {
    addReport("", 1, "Balance", "");
    addReport("", 2, "Cuentas anuales", "");
    addReport("", 3, "Resultados", "");
    ReportList list(nullptr, true, true, kCompanyReports);
    list.logic().SHOWN();
    VINFORMES& logic = list.logic();
    data::FINFORMES& r = logic.reports();
    r.GOTOP();
    r.SKIP(1);
    EXPECT_TRUE(logic.BUSCA("bal"));
    EXPECT_EQ(runtime::rtrim(r.NOMBRE()), "Balance");
    // The start record itself is never tested.
    EXPECT_FALSE(logic.BUSCA("BALANCE"));
    EXPECT_EQ(runtime::rtrim(r.NOMBRE()), "Balance");
    EXPECT_FALSE(logic.BUSCA("zzz"));
    EXPECT_EQ(runtime::rtrim(r.NOMBRE()), "Balance");
}

TEST_F(ReportWindows, StandardStoreWithoutThePlansFileIsTheModelsOnesReadOnly) {
    addReport(core::CARPETARAIZ + "modelos/", 1, "Modelo", "PGC1990");
    // Any prefix other than the company's or the models' will do: it shows that closing the list
    // restores the one in use before, not merely the empty default.
    const std::string before = "anterior/";
    core::PONGSITUACION(before);
    {
        // The inner block matters: the prefix goes back when the list is destroyed, and that is
        // checked after the closing brace.
        ReportList list(nullptr, true, true, kStandardReports);
        list.logic().SHOWN();
        EXPECT_EQ(platform::fromQString(list.window().windowTitle()),
                  runtime::w1252("Informes estándar"));
        EXPECT_TRUE(list.logic().NOEDITAR());
        // Unfiltered: a report of another plan shows.
        EXPECT_EQ(names(list.logic()), std::vector<std::string>{"Modelo"});
        ui::JTOOLBAR* bar = list.window().toolbar();
        EXPECT_EQ(bar->commandAction(ui::Cmd::New), nullptr);
        EXPECT_EQ(bar->commandAction(ui::Cmd::Delete), nullptr);
        ASSERT_NE(bar->commandAction(ui::Cmd::Edit), nullptr);
        EXPECT_EQ(platform::fromQString(bar->commandAction(ui::Cmd::Edit)->toolTip()),
                  runtime::w1252("Muestra los parámetros del informe (no modifica)"));
        // No new report, no deletion, no copy.
        list.logic().COMANDO(ui::Cmd::New);
        // The commands are sent directly because a missing button only hides them; the logic has
        // to refuse them as well. The empty event list below shows that it does so without a
        // question or a message.
        list.logic().COMANDO(ui::Cmd::Delete);
        list.logic().COMANDO(5002);
        EXPECT_EQ(names(list.logic()), std::vector<std::string>{"Modelo"});
        EXPECT_TRUE(f.ui.events().empty());
        EXPECT_EQ(core::GSITUACION, core::CARPETARAIZ + "modelos/");
    }
    EXPECT_EQ(core::GSITUACION, before);
}

// All three plans have a pgc.ini and so a place in the menu, but only PGC2008 gets report tables.
// The menu counts from 1 in name order: 2 is PGC2007, which has no reports to show, and 3 is
// PGC2008.
TEST_F(ReportWindows, ThePlanMenuMovesToAnotherPlansStandardReports) {
    const std::filesystem::path plans = f.root.path() / "modelos" / "estandar" / "pgcs";
    for (const char* plan : {"PGC1990", "PGC2007", "PGC2008"}) {
        std::filesystem::create_directories(plans / plan);
        std::ofstream(plans / plan / "pgc.ini") << "[GENERAL]\r\nTITULO=Plan " << plan << "\r\n";
    }
    data::makeModels(plans / "PGC2008");
    addReport((plans / "PGC2008").string() + "/", 1, "Balance 2008", "PGC2008");
    addReport(core::CARPETARAIZ + "modelos/", 1, "Modelo", "");
    ReportList list(nullptr, true, true, kStandardReports);
    list.logic().SHOWN();
    VINFORMES& logic = list.logic();
    // A plan without "informes.dbf" changes nothing; numbers outside the list neither.
    logic.PONPGC(2);
    // There are three plans, so 9 is past the end and must leave the current store as it is.
    logic.PONPGC(9);
    EXPECT_EQ(names(logic), std::vector<std::string>{"Modelo"});
    // The menu blocks inside COMANDO until an item is picked, so the choice is arranged
    // beforehand.
    vyr::test::pickPopupItem(3);
    logic.COMANDO(5001);
    EXPECT_EQ(names(logic), std::vector<std::string>{"Balance 2008"});
    EXPECT_EQ(core::GSITUACION, (plans / "PGC2008").string() + "/");
}

TEST_F(ReportWindows, ARunPrintsAndAChangedColumnChangesTheOutput) {
    vyr::test::useScratchTmp();
    addReport("", 1, "Ventas", "");
    ReportList list(nullptr, true, true, kCompanyReports);
    list.logic().SHOWN();
    // A double click runs the report, as the print button does.
    const auto run = [this](ReportList& list, std::function<void(class VINFIMPRESION&)> change) {
        // Reset for each run, so that the result of the first export can't pass for that of the
        // second.
        exported = "not run";
        vyr::test::whenModalShows([change](QWidget* shown) {
            auto* dialog = dynamic_cast<class VINFIMPRESION*>(shown);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(platform::fromQString(dialog->windowTitle()), "Ventas");
            // Setting the field is not enough by itself: BASEACTUALIZA takes the new base year
            // into the columns and ESCRIBELV writes them to the list again. Without the year the
            // periods would not be tied to the 2025 sales.
            dialog->general().base()->VALUE__(Value(2025.0));
            dialog->general().BASEACTUALIZA();
            dialog->general().ESCRIBELV();
            change(*dialog);
            dialog->TOOLS(VINFIMPRESION::kPrint);
        });
        list.logic().GRIDDOBLECLICK(runtime::Symbol("DLV"));
        // An empty result means that the export succeeded. Being inside a lambda, a failed ASSERT
        // returns from the lambda only, and the test goes on.
        ASSERT_EQ(exported, "");
    };
    run(list, [](class VINFIMPRESION&) {});
    const std::string text = pdfText();
    // Covers the heading and each kind of figure: the title "VENTAS {año}" with the base year
    // filled in, the three captions, the account line and the amounts, with 250,50 - 1.000,00 =
    // -749,50 in the calculated column.
    for (const char* wanted : {"EMPRESA UNO", "VENTAS 2025", "Primero", "Segundo", "Diferencia",
                               "7000000 VENTAS", "1.000,00", "250,50", "-749,50"})
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text;
    EXPECT_EQ(core::GSITUACION, "");

    run(list, [](class VINFIMPRESION& dialog) {
        VINFIMPGENERAL& general = dialog.general();
        // The first column covers the whole year under a title of its own.
        general.list().SELECCIONA(1);
        // The column editor opens on top of the run window, from within that window's own handler,
        // so its handler is registered here just before CAMBIAR opens it.
        vyr::test::whenModalShows([](QWidget* column) {
            auto* edit = dynamic_cast<VINFIMPCOL*>(column);
            ASSERT_NE(edit, nullptr);
            // The option that allows a change is pressed before its field is filled in; the title
            // and the period each have their own.
            edit->PULSADO("TITULOCAMBIARA");
            edit->findChild<QLineEdit*>("CTITULOCAMBIARA")->setText("Todo el ejercicio");
            edit->PULSADO("PERIODOCAMBIARA");
            edit->findChild<ui::KELDORSLE*>("CPERIODODESDE")->VALUE__(Value(ymd(2025, 1, 1)));
            edit->findChild<ui::KELDORSLE*>("CPERIODOHASTA")->VALUE__(Value(ymd(2025, 12, 31)));
            edit->COMANDO(ui::Cmd::Accept);
        });
        general.CAMBIAR();
        // The second is not printed.
        general.list().SELECCIONA(2);
        vyr::test::whenModalShows([](QWidget* column) {
            auto* edit = dynamic_cast<VINFIMPCOL*>(column);
            ASSERT_NE(edit, nullptr);
            // setChecked does not emit clicked, so the press is passed on by hand with PULSADO
            // after the box has its new state.
            edit->findChild<QCheckBox*>("NOIMPRIMIR")->setChecked(true);
            edit->PULSADO("NOIMPRIMIR");
            edit->COMANDO(ui::Cmd::Accept);
        });
        general.CAMBIAR();
        // Cells are addressed by row and then column, with rows counted from 1 as in SELECCIONA.
        // Both edits are checked here, while the dialog is still open, and then again in the
        // printed text.
        EXPECT_EQ(general.list().value(2, 5).asString(), "No");
        EXPECT_EQ(general.list().value(1, 2).asString(), "Todo el ejercicio");
        EXPECT_EQ(general.list().value(1, 3).asString(), "01/01/25 a 31/12/25");
        EXPECT_TRUE(vyr::test::grabToArtifact(&dialog, QStringLiteral("vinfimpresion")));
    });
    const std::string changed = pdfText();
    EXPECT_NE(changed.find("Todo el ejercicio"), std::string::npos) << changed;
    // The first column now spans the year and adds both sales: 1.000,00 + 250,50 = 1.250,50.
    // "Primero" has to be gone because its title was replaced, and "Segundo" because the column is
    // not printed.
    EXPECT_NE(changed.find("1.250,50"), std::string::npos) << changed;
    EXPECT_EQ(changed.find("Segundo"), std::string::npos) << changed;
    EXPECT_EQ(changed.find("Primero"), std::string::npos) << changed;
}

TEST_F(ReportWindows, CancellingTheRunWindowPrintsNothing) {
    addReport("", 1, "Ventas", "");
    ReportList list(nullptr, true, true, kCompanyReports);
    list.logic().SHOWN();
    vyr::test::whenModalShows([](QWidget* shown) {
        dynamic_cast<class VINFIMPRESION*>(shown)->TOOLS(VINFIMPRESION::kCancel);
    });
    list.logic().COMANDO(ui::Cmd::Print);
    // The callback that exports was never reached, so the marker set by the fixture is still
    // there.
    EXPECT_EQ(exported, "not run");
}

TEST_F(ReportWindows, TheEditorsToolsRunThroughTheList) {
    addReport("", 1, "Ventas", "");
    ReportList list(nullptr, true, true, kCompanyReports);
    list.logic().SHOWN();
    QWidget* window = list.logic().surface().widget();
    // The list's window also implements the services that the report editor calls, and
    // dynamic_cast reaches that interface from the plain widget pointer. The null check comes
    // before any use of it.
    auto* services = dynamic_cast<ReportEditorOwner*>(window);
    ASSERT_NE(services, nullptr);
    // Set only by the handler, so a run window that never opens fails the test instead of going
    // unnoticed.
    bool shown = false;
    vyr::test::whenModalShows([&shown](QWidget* dialog) {
        shown = dynamic_cast<class VINFIMPRESION*>(dialog) != nullptr;
        dynamic_cast<class VINFIMPRESION*>(dialog)->TOOLS(VINFIMPRESION::kCancel);
    });
    services->IMPRIME(1, window);
    EXPECT_TRUE(shown);
    EXPECT_EQ(exported, "not run");
}

// The three commands have to be registered, but only the common one is run. Its caption and its
// single report show that it opened the common store and not the company's.
TEST_F(ReportWindows, TheMainWindowCommandsOpenTheirStore) {
    addReport(core::CARPETACOMUN, 1, "Comun", "");
    core::EntryFunctions entries;
    installReportCommands(entries);
    for (const char* method : {"CONTAINFCOMUN", "CONTAINFESTANDAR", "CONTAINFPARTICULAR"})
        ASSERT_NE(entries.find(method), nullptr) << method;
    std::string caption;
    std::vector<std::string> shown;
    // The list is modal and gone once the command returns, so its caption and names are copied out
    // from inside the handler before it is closed.
    vyr::test::whenModalShows([&](QWidget* window) {
        auto* list = dynamic_cast<ui::JDLV*>(window);
        ASSERT_NE(list, nullptr);
        caption = platform::fromQString(list->windowTitle());
        auto& logic = dynamic_cast<VINFORMES&>(list->logic());
        shown = names(logic);
        logic.COMANDO(ui::Cmd::Close);
    });
    (*entries.find("CONTAINFCOMUN"))(nullptr, 0);
    EXPECT_EQ(caption, runtime::w1252("Edición de Informes comunes a todas las empresas"));
    EXPECT_EQ(shown, std::vector<std::string>{"Comun"});
}

TEST_F(ReportWindows, ACommonStoreUsedForTheFirstTimeStartsFromTheModels) {
    // The fixture has already put tables in the common folder; emptying it recreates the state of
    // a first use. Opening the list must then bring in both tables without showing a message.
    for (const auto& entry : std::filesystem::directory_iterator(f.root.path() / "Comun"))
        std::filesystem::remove(entry.path());
    bool opened = false;
    vyr::test::whenModalShows([&opened](QWidget* window) {
        auto* list = dynamic_cast<ui::JDLV*>(window);
        ASSERT_NE(list, nullptr);
        opened = true;
        list->logic().COMANDO(ui::Cmd::Close);
    });
    EDICIONINFORMES(nullptr, true, true, "", kCommonReports);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(std::filesystem::exists(f.root.path() / "Comun" / "Informes.dbf"));
    EXPECT_TRUE(std::filesystem::exists(f.root.path() / "Comun" / "Infapun.dbf"));
    EXPECT_TRUE(f.ui.texts(Shown::Message).empty());
}

// A merge over a text template: the keys of the report runs, the year and
// the column captions of the last run.
class ReportMerge : public ReportWindows {
protected:
    // The template is written in the Windows-1252 code page, where \xD1 is the letter Ñ. The
    // escape ends there because the O after it is not a hexadecimal digit. The opener records the
    // file instead of starting a program, and the picker answers by purpose: the result's path
    // when saving, the template's when opening.
    ReportMerge() {
        vyr::test::useScratchTmp();
        std::ofstream(templateFile) << "Ventas [VEN.1] y [VEN.2] en [1], [A\xD1O]";
        previousOpener = core::installDesktopOpener([this](const std::string& file) {
            opened.push_back(file);
            return true;
        });
        previousPicker = output::installFilePicker(
            [this](bool save, const std::string&, const std::string&, const common::FileFilters&,
                   const std::string&) { return save ? made.string() : templateFile.string(); });
    }
    ~ReportMerge() override {
        core::installDesktopOpener(previousOpener);
        output::installFilePicker(previousPicker);
    }
    // The run window of the next report of a merge: merged (or cancelled).
    static void runWindow(bool merge, QWidget* skip = nullptr,
                          std::function<void(QWidget*)> then = {}) {
        // Handles one run window of a merge. `skip` is a window already open, which must not be
        // taken for the one awaited.
        vyr::test::whenModalShows(
            [merge, then](QWidget* shown) {
                auto* dialog = dynamic_cast<class VINFIMPRESION*>(shown);
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->toolbar()->commandAction(VINFIMPRESION::kPrint), nullptr);
                dialog->general().base()->VALUE__(Value(2025.0));
                dialog->general().BASEACTUALIZA();
                // Runs while this window is still open, so a handler for the next report is in
                // place before TOOLS lets the merge go on and open it.
                if (then) then(dialog);
                dialog->TOOLS(merge ? VINFIMPRESION::kMerge : VINFIMPRESION::kCancel);
            },
            5000, skip);
    }

    std::filesystem::path templateFile = f.root.path() / "carta.txt";
    std::filesystem::path made = f.root.path() / "carta-hecha.txt";
    std::vector<std::string> opened;
    core::DesktopOpener previousOpener;
    output::FilePicker previousPicker;
};

// The report editor runs and merges through the list with itself as the
// owner: the editor is the window kept disabled while the run window is up.
TEST_F(ReportMerge, ARunFromTheEditorDisablesTheEditor) {
    addReport("", 1, "Ventas", "");
    ReportList list(nullptr, true, true, kCompanyReports);
    list.logic().SHOWN();
    QWidget* listWindow = list.logic().surface().widget();
    auto* services = dynamic_cast<ReportEditorOwner*>(listWindow);
    ASSERT_NE(services, nullptr);
    QDialog editor(listWindow);
    editor.show();
    // The starting values are the opposite of what a run from the editor must show. If the window
    // never opened, the checks would fail instead of passing on untouched defaults.
    struct During {
        bool editorEnabled = true;
        bool listEnabled = false;
        bool runEnabled = false;
        QWidget* runOwner = nullptr;
    };
    // Only registers the handler; the state is recorded later, when the run window shows, so
    // `seen` has to outlive that window. It is read before cancelling, since closing the window
    // enables its owner again.
    const auto cancelRun = [&](During& seen) {
        vyr::test::whenModalShows([&](QWidget* shown) {
            auto* run = dynamic_cast<class VINFIMPRESION*>(shown);
            ASSERT_NE(run, nullptr);
            seen = {editor.isEnabled(), listWindow->isEnabled(), run->isEnabled(),
                    run->parentWidget()};
            run->TOOLS(VINFIMPRESION::kCancel);
        });
    };
    const std::vector<std::pair<const char*, std::function<void()>>> runs = {
        {"print", [&] { services->IMPRIME(1, &editor); }},
        {"merge", [&] { services->FUSIONAR(false, &editor); }},
    };
    for (const auto& [what, start] : runs) {
        During seen;
        cancelRun(seen);
        start();
        EXPECT_FALSE(seen.editorEnabled) << what;
        EXPECT_TRUE(seen.listEnabled) << what;
        EXPECT_TRUE(seen.runEnabled) << what;
        EXPECT_EQ(seen.runOwner, &editor) << what;
        EXPECT_TRUE(editor.isEnabled()) << what;
        EXPECT_TRUE(listWindow->isEnabled()) << what;
    }

    // Run from the list itself, the list is the one disabled.
    During seen;
    // With the list as the owner the roles change. Here runEnabled is the proof that the window
    // opened, because listEnabled already starts as false.
    cancelRun(seen);
    list.logic().COMANDO(ui::Cmd::Print);
    EXPECT_FALSE(seen.listEnabled);
    EXPECT_TRUE(seen.runEnabled);
    EXPECT_TRUE(listWindow->isEnabled());
    EXPECT_EQ(exported, "not run");
}

TEST_F(ReportMerge, TheMarkedReportsKeysGoIntoTheDocument) {
    // The keyed form is needed: the template asks for [VEN.1] and [VEN.2], the first and second
    // column of the group whose key is "VEN".
    addReport("", 1, "Ventas", "", 1, "VEN", true);
    ReportList list(nullptr, true, true, kCompanyReports);
    list.logic().SHOWN();
    runWindow(true);
    list.logic().COMANDO(5004);
    // An ASSERT because opened[0] is used next, which would be out of range if no document had
    // been made.
    ASSERT_EQ(opened.size(), 1u);
    std::ifstream in(opened[0]);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // The merged figures drop trailing decimal zeros: 1.000 and 250,5 here, against 1.000,00 and
    // 250,50 in print. [1] becomes the caption of the first column and the year key becomes 2025.
    EXPECT_NE(text.find("Ventas 1.000"), std::string::npos) << text;
    EXPECT_NE(text.find("y 250,5"), std::string::npos) << text;
    EXPECT_NE(text.find("en Primero, 2025"), std::string::npos) << text;
}

TEST_F(ReportMerge, AReportThatStopsEndsTheMergeWithoutADocument) {
    addReport("", 1, "Uno", "");
    addReport("", 2, "Dos", "");
    addReport("", 3, "Tres", "");
    ReportList list(nullptr, true, true, kCompanyReports);
    list.logic().SHOWN();
    int windows = 0;
    vyr::test::whenModalShows([&windows](QWidget* pick) {
        auto* choose = dynamic_cast<ui::VALTLISTA*>(pick);
        ASSERT_NE(choose, nullptr);
        // All three reports are marked, so stopping after the second window is due to the
        // cancelled run and not to a short selection.
        choose->data().markAll();
        // The first run merges; the second is cancelled.
        runWindow(true, pick, [&windows, pick](QWidget* first) {
            ++windows;
            // Each handler registers the next and skips its own window: the picker leads to the
            // first run, and the first run to the second. Both registrations happen before the
            // call that closes the window they start from.
            runWindow(false, first, [&windows](QWidget*) { ++windows; });
            (void)pick;
        });
        choose->TERMINA(true);
    });
    list.logic().COMANDO(5005);
    // Two windows means that the third report was never offered. The first report had already been
    // merged, yet its values must not leave a partial document behind, neither opened nor on disk.
    EXPECT_EQ(windows, 2);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(std::filesystem::exists(made));
}

}  // namespace
}  // namespace vyr::reports
