#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "accounting/accounting_periods.h"
#include "accounting/windows/account_filter_page.h"
#include "accounting/windows/accounting_date_range.h"
#include "accounting/windows/veextra.h"
#include "administrator_accounts.h"
#include "assets/windows/velbi.h"
#include "closing/windows/vcierre.h"
#include "common/company_routines.h"
#include "core/clred.h"
#include "core/entry_functions.h"
#include "core/globals.h"
#include "core/inicio.h"
#include "data/company_tables.h"
#include "data/factividad.h"
#include "data/fcuentas.h"
#include "data/fdiario.h"
#include "data/fextras.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "dbf/driver_settings.h"
#include "ledger/windows/vconsultacontabilidad.h"
#include "ledger/windows/vdesdehastaconsulta.h"
#include "ledger/windows/vimprimirdiario.h"
#include "ledger/windows/vimprimirmayor.h"
#include "platform/system_text.h"
#include "platform/temp_file.h"
#include "printing/jformreport.h"
#include "printing/report_session.h"
#include "reports/report_print_dialog.h"
#include "reports/windows/report_windows.h"
#include "reports/windows/vinfimpgeneral.h"
#include "reports/windows/vinfimpresion.h"
#include "reports/windows/vinformes.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "sample_root.h"
#include "settings/period_computation.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "shell/company_list.h"
#include "shell/windows/main_window.h"
#include "shell/windows/new_company_dialog.h"
#include "shell/windows/shell_start.h"
#include "support/foreign_engine.h"
#include "support/run_program.h"
#include "support/scripted_user_interface.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/browse_tree.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/umsle.h"

namespace vyr::shell {
namespace {

namespace fs = std::filesystem;
// The accounting back office reached from the main window's menu commands
// on the sample company, each window driven once as a person drives it.
// The sample root is laid out once for the suite and each test works on a
// copy of its own, so a test that writes (a closing, an asset posted) leaves
// the next test the sample as it ships.
class AccountingBackOffice : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        test::ensureQtApplication();
        dir_ = new test::TempDir;
        test::layOutSampleRoot(pristine());
    }
    // The instance's temporary folder lives in the root: it goes with it, and
    // the next suite's root gets its own.
    static void TearDownTestSuite() {
        platform::removeInstanceTempFolder();
        delete dir_;
    }
    static fs::path pristine() { return dir_->path() / "sample"; }
    fs::path root() const { return work_.path() / "sample"; }

    void SetUp() override {
        fs::copy(pristine(), root(), fs::copy_options::recursive);
        test::startProgramOn(root(), accounts);
        // As the suite's program does, the periods come from the journal.
        previousPeriods_ = accounting::installJournalPeriodComputation();
        core::entryFunctions().clear();
        installShellCommands(core::entryFunctions());
        installShellServices();
        window.LTERMINADO = true;
        ASSERT_TRUE(DAMEEMPRESA(1));
        ASSERT_TRUE(window.ABREEMPRESAELEGIDA());
        core::clred()->USUARIO.LADMINISTRADOR = true;
        ui.allowUnusedAnswers();
    }
    void TearDown() override {
        printing::installReportWindow(previousReport_);
        settings::installPeriodComputation(previousPeriods_);
        core::entryFunctions().clear();
        registry.CERRAR();
        settings::closeCompanySettings();
        core::endNetwork();
        core::installAccountStore(nullptr);
        // The instance's temporary folder lives in this test's copy.
        platform::removeInstanceTempFolder();
    }

    // Sends every report of the command to a PDF file and returns its text.
    void reportsToPdf(const fs::path& pdf) {
        previousReport_ =
            printing::installReportWindow([this, pdf](const printing::ReportRequest& r) {
                jobs.push_back(r.job);
                printing::ReportSession session(r);
                exported = session.exportPdf(pdf, "19/12/2026");
            });
    }
    static std::string pdfText(const fs::path& pdf) {
        std::string text;
        EXPECT_EQ(test::runProgram({"/usr/bin/pdftotext", "-layout", pdf.string(), "-"}, text), 0);
        return text;
    }
    static void addAccount(const char* code, const char* name) {
        auto& chart = data::companyTable<data::FCUENTAS>(data::kCuentas);
        ASSERT_TRUE(chart.APPEND());
        chart.FIELDPUT("CUENTA", runtime::Value(std::string(code)));
        chart.FIELDPUT("TEXTO", runtime::Value(std::string(name)));
        ASSERT_TRUE(chart.COMMIT());
    }
    // The journal's rows of entry kind `kind`, as "account|amount".
    std::vector<std::string> journalRows(const std::string& kind) {
        auto& journal = data::companyTable<data::FDIARIO>(data::kDiario);
        std::vector<std::string> rows;
        for (journal.GOTOP(); !journal.EOF_(); journal.SKIP(1))
            if (journal.TPASIENTO() == kind && !runtime::alltrim(journal.CUENTA()).empty())
                rows.push_back(std::string(runtime::alltrim(journal.CUENTA())));
        return rows;
    }

    static test::TempDir* dir_;
    test::TempDir work_;
    test::AdministratorAccounts accounts;
    data::SERVIDORES registry;
    test::ScriptedUserInterface ui;
    SHELL window;
    std::vector<int> jobs;
    std::string exported = "not run";

private:
    printing::ReportWindowRunner previousReport_ = printing::installReportWindow(nullptr);
    settings::PeriodComputation* previousPeriods_ = nullptr;
};

test::TempDir* AccountingBackOffice::dir_ = nullptr;

TEST_F(AccountingBackOffice, TheEnquiryOfAPeriodShowsTheSampleAccounts) {
    std::string title, tree;
    test::whenModalOf<ledger::VDESDEHASTACONSULTA>([&](ledger::VDESDEHASTACONSULTA& dialog) {
        test::whenModalOf<ledger::VCONSULTACONTABILIDAD>(
            [&](ledger::VCONSULTACONTABILIDAD& enquiry) {
                title = platform::fromQString(enquiry.windowTitle());
                for (QTreeWidgetItemIterator it(enquiry.subcuentas()->tree()); *it; ++it)
                    tree += ui::itemName(*it) + " ";
                enquiry.tabs()->setCurrentIndex(1);
                enquiry.tabs()->setCurrentIndex(2);
                enquiry.COMANDO(4);
            });
        dialog.COMANDO(ui::Cmd::Accept);
    });
    window.COMANDO(19247);
    EXPECT_EQ(title.rfind("Consulta de la contabilidad del periodo : 02/01/25 a 27/03/25", 0), 0u)
        << title;
    for (const char* account : {"I4300001", "I7000000", "I5720001"})
        EXPECT_NE(tree.find(account), std::string::npos) << account << " in " << tree;
}

TEST_F(AccountingBackOffice, TheJournalPrintsToPdf) {
    const fs::path pdf = root() / "tmp" / "diario.pdf";
    reportsToPdf(pdf);
    test::whenModalOf<ledger::VIMPRIMIRDIARIO>([](ledger::VIMPRIMIRDIARIO& dialog) {
        test::grabToArtifact(&dialog, QStringLiteral("vimprimirdiario"));
        dialog.ODCSICONTROL->setChecked(false);
        dialog.COMANDO(ui::Cmd::Accept);
    });
    window.COMANDO(19250);
    EXPECT_EQ(jobs, std::vector<int>{226});
    ASSERT_EQ(exported, "");
    const std::string text = pdfText(pdf);
    for (const char* wanted : {"DIARIO DE", "4300001", "7000000", "02/01/2025"})
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text;
}

// The standard reports of a company without a chart plan: the trial balance
// and the balance sheet, run from "Estandar (no modificables)" on the base
// year 2025 as a person runs them.
TEST_F(AccountingBackOffice, TheStandardTrialBalanceAndBalanceSheetBalance) {
    const fs::path pdf = root() / "tmp" / "informe.pdf";
    reportsToPdf(pdf);
    // The run window of the suite's windows, as the program installs it.
    struct Restore {
        reports::ReportPrintDialog previous = reports::installReportPrintDialog(nullptr);
        ~Restore() { reports::installReportPrintDialog(previous); }
    } restore;
    reports::installReportWindows();
    std::vector<std::string> names;
    std::vector<std::string> texts;
    test::whenModalOf<ui::JDLV>([&](ui::JDLV& list) {
        auto& logic = dynamic_cast<reports::VINFORMES&>(list.logic());
        data::FINFORMES& table = logic.reports();
        for (table.GOTOP(); !table.EOF_(); table.SKIP(1)) {
            names.push_back(std::string(runtime::rtrim(table.NOMBRE())));
            test::whenModalOf<class reports::VINFIMPRESION>(
                [](class reports::VINFIMPRESION& dialog) {
                    dialog.general().base()->VALUE__(runtime::Value(2025.0));
                    dialog.general().BASEACTUALIZA();
                    dialog.general().ESCRIBELV();
                    dialog.TOOLS(reports::VINFIMPRESION::kPrint);
                });
            exported = "not run";
            logic.COMANDO(ui::Cmd::Print);
            EXPECT_EQ(exported, "") << names.back();
            texts.push_back(pdfText(pdf));
        }
        logic.COMANDO(ui::Cmd::Close);
    });
    window.COMANDO(19252);
    ASSERT_EQ(names, (std::vector<std::string>{runtime::w1252("Balance de situación"),
                                               "Balance de sumas y saldos"}));
    EXPECT_EQ(jobs, (std::vector<int>{201, 201}));
    // The amounts of the printed row whose label is `label`.
    const auto amounts = [](const std::string& text, const std::string& label) {
        std::vector<std::string> found;
        std::smatch row;
        if (!std::regex_search(text, row, std::regex("\\n" + label + " {2,}([^\\n]*)")))
            return found;
        const std::string rest = row[1];
        const std::regex amount("[-0-9.,]+");
        for (std::sregex_iterator it(rest.begin(), rest.end(), amount), end; it != end; ++it)
            found.push_back(it->str());
        return found;
    };
    const std::string& sheet = texts[0];
    EXPECT_NE(sheet.find("BALANCE DE SITUACIÓN AL CIERRE DEL EJERCICIO 2025"), std::string::npos)
        << sheet;
    EXPECT_EQ(amounts(sheet, "TOTAL ACTIVO"), std::vector<std::string>{"33.597,15"}) << sheet;
    EXPECT_EQ(amounts(sheet, "TOTAL PATRIMONIO NETO Y PASIVO"),
              std::vector<std::string>{"33.597,15"})
        << sheet;
    // The quarter's loss, income less expenses.
    EXPECT_EQ(amounts(sheet, "Resultado del ejercicio"), std::vector<std::string>{"-6.876,75"})
        << sheet;
    for (const char* account : {"5720001", "4300001", "1000000", "4000001"})
        EXPECT_NE(sheet.find(account), std::string::npos) << account << "\n" << sheet;
    // The trial balance: the debit and credit sums agree, the balance is nil
    // (a zero prints blank) and a group without accounts is left out.
    const std::string& trial = texts[1];
    EXPECT_NE(trial.find("BALANCE DE SUMAS Y SALDOS 2025"), std::string::npos) << trial;
    EXPECT_EQ(amounts(trial, "TOTAL"), (std::vector<std::string>{"63.024,20", "63.024,20"}))
        << trial;
    EXPECT_EQ(amounts(trial, "TOTAL GRUPO 5"),
              (std::vector<std::string>{"30.300,00", "8.372,40", "21.927,60"}))
        << trial;
    for (const char* account : {"5720001", "7000000", "6400000", "4770000"})
        EXPECT_NE(trial.find(account), std::string::npos) << account << "\n" << trial;
    for (const char* missing : {"GRUPO 2", "GRUPO 3"})
        EXPECT_EQ(trial.find(missing), std::string::npos) << missing << "\n" << trial;
}

// The standard reports of the plan of small companies over the sample
// company's quarter: every amount the balance sheet and the profit and loss
// account print is what an independent reader sums from the journal's rows
// through the official chart's headings (tests/data/chart_plans_check.py),
// and the sums the models name (totals, results) are among them.
TEST_F(AccountingBackOffice, ThePlansBalanceSheetAndResultsAddUpTheJournal) {
    settings::companySettings().PGC = "PGC2008PM";
    ASSERT_TRUE(settings::companySettings().GRABAR(false));
    const fs::path pdf = root() / "tmp" / "informe.pdf";
    reportsToPdf(pdf);
    struct Restore {
        reports::ReportPrintDialog previous = reports::installReportPrintDialog(nullptr);
        ~Restore() { reports::installReportPrintDialog(previous); }
    } restore;
    reports::installReportWindows();
    std::map<std::string, std::string> texts;
    test::whenModalOf<ui::JDLV>([&](ui::JDLV& list) {
        auto& logic = dynamic_cast<reports::VINFORMES&>(list.logic());
        data::FINFORMES& table = logic.reports();
        for (table.GOTOP(); !table.EOF_(); table.SKIP(1)) {
            const std::string name = runtime::toUtf8(runtime::rtrim(table.NOMBRE()));
            test::whenModalOf<class reports::VINFIMPRESION>(
                [](class reports::VINFIMPRESION& dialog) {
                    dialog.general().base()->VALUE__(runtime::Value(2025.0));
                    dialog.general().BASEACTUALIZA();
                    dialog.general().ESCRIBELV();
                    dialog.TOOLS(reports::VINFIMPRESION::kPrint);
                });
            exported = "not run";
            logic.COMANDO(ui::Cmd::Print);
            EXPECT_EQ(exported, "") << name;
            texts[name] = pdfText(pdf);
        }
        logic.COMANDO(ui::Cmd::Close);
    });
    window.COMANDO(19252);
    ASSERT_EQ(texts.size(), 3u);
    // "label    1.234,56" rows, each label without its numbering and formula.
    const auto printed = [](const std::string& text) {
        std::map<std::string, std::string> rows;
        const std::regex row(
            "(?:^|\\n)(?:[IVX]+\\. |[0-9]+\\. |[a-z]\\) |[A-Z](?:[.-][0-9])?\\) "
            "|TOTAL )?([^\\n]*?)(?: \\([^\\n]*\\))? {2,}(-?[0-9.]+,[0-9]{2})(?=\\n)");
        for (std::sregex_iterator it(text.begin(), text.end(), row), end; it != end; ++it)
            rows[(*it)[1]] = (*it)[2];
        return rows;
    };
    std::string sums;
    ASSERT_EQ(test::runProgram({"/usr/bin/python3",
                                (test::sourceDir() / "tests/data/chart_plans_check.py").string(),
                                "--amounts", (root() / "VYR001").string(),
                                (test::sourceDir() / ".cache/charts").string(), "pyme", "2025"},
                               sums),
              0)
        << sums;
    std::map<std::string, std::string> expected[2];
    std::istringstream lines(sums);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t a = line.find('|'), b = line.rfind('|');
        expected[line[0] == 'P'][line.substr(a + 1, b - a - 1)] = line.substr(b + 1);
    }
    const std::map<std::string, std::string> sheet =
        printed(texts.at("Balance de situación abreviado"));
    const std::map<std::string, std::string> results =
        printed(texts.at("Cuenta de pérdidas y ganancias abreviada"));
    // Titles the statement gives twice are not summed apart.
    for (const auto& [title, amount] : sheet) {
        if (expected[0].count(title)) {
            EXPECT_EQ(amount, expected[0].at(title)) << title;
        }
    }
    for (const auto& [title, amount] : expected[0]) EXPECT_TRUE(sheet.count(title)) << title;
    EXPECT_EQ(results, expected[1]);
    EXPECT_EQ(sheet.at("ACTIVO"), "33.597,15");
    EXPECT_EQ(sheet.at("PATRIMONIO NETO Y PASIVO"), "33.597,15");
    EXPECT_EQ(results.at("RESULTADO DEL EJERCICIO"), "-6.876,75");
}

TEST_F(AccountingBackOffice, TheLedgerPrintsToPdf) {
    const fs::path pdf = root() / "tmp" / "mayor.pdf";
    reportsToPdf(pdf);
    test::whenModalOf<ledger::VIMPRIMIRMAYOR>([](ledger::VIMPRIMIRMAYOR& dialog) {
        test::grabToArtifact(&dialog, QStringLiteral("vimprimirmayor"));
        dialog.OCUENTASFILTRO->PONTEXTO("+43");
        dialog.COMANDO(ui::Cmd::Accept);
    });
    window.COMANDO(19255);
    EXPECT_EQ(jobs, std::vector<int>{228});
    ASSERT_EQ(exported, "");
    const std::string text = pdfText(pdf);
    for (const char* wanted : {"MAYOR DE", "TOTAL", "4300001"})
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text;
    EXPECT_EQ(text.find("7000000"), std::string::npos) << "only the customers' accounts";
}

TEST_F(AccountingBackOffice, TheStatementOfACustomerPrintsItsCounterparts) {
    const fs::path pdf = root() / "tmp" / "cuenta.pdf";
    reportsToPdf(pdf);
    test::whenModalOf<accounting::VCUENTASFILTRODW>([](accounting::VCUENTASFILTRODW& accounts) {
        accounts.CTEXTO("+4300001");
        test::whenModalOf<accounting::VDESDEHASTACONTA>(
            [](accounting::VDESDEHASTACONTA& dates) { dates.COMANDO(ui::Cmd::Accept); });
        accounts.COMANDO(ui::Cmd::Accept);
    });
    window.COMANDO(19256);
    EXPECT_EQ(jobs, std::vector<int>{232});
    ASSERT_EQ(exported, "");
    const std::string text = pdfText(pdf);
    for (const char* wanted : {"CUENTA CORRIENTE DE", "SALDO INICIAL", "7000000"})
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text;
}

TEST_F(AccountingBackOffice, TheActivitiesListAddsAnActivity) {
    std::string caption;
    test::whenModalOf<ui::JDLV>([&](ui::JDLV& list) {
        caption = list.caption();
        list.logic().COMANDO(ui::Cmd::New);
        list.logic().TERMINAR(false);
    });
    window.COMANDO(19257);
    EXPECT_EQ(caption, runtime::w1252("Edición de actividades"));
    auto& activities = data::companyTable<data::FACTIVIDAD>(data::kActividades);
    activities.GOTOP();
    ASSERT_FALSE(activities.EOF_());
    EXPECT_EQ(activities.NUMERO(), 1);
    EXPECT_EQ(runtime::rtrim(activities.NOMBRE()), "Actividad 1");
}

// With analytic accounting on, an extra movement's amounts go wholly to a
// new activity from its editor's "Actividades" page, and the activity's
// movements print from the activities list.
TEST_F(AccountingBackOffice, AnExtraMovementAllocatedToAnActivityPrintsItsMovements) {
    settings::RPARGEN& general = settings::programSettings();
    const bool analytic = general.SIANALITICA;
    general.SIANALITICA = true;
    test::whenModalOf<ui::JDLV>([&](ui::JDLV& list) {
        list.logic().COMANDO(ui::Cmd::New);
        list.logic().TERMINAR(false);
    });
    window.COMANDO(19257);
    auto& activities = data::companyTable<data::FACTIVIDAD>(data::kActividades);
    activities.GOBOTTOM();
    const std::string name(runtime::rtrim(activities.NOMBRE()));

    bool allocated = false;
    test::whenModalOf<ui::JDLV>([&](ui::JDLV& extras) {
        test::whenModalOf<accounting::VEEXTRA>([&](accounting::VEEXTRA& editor) {
            for (int i = 0; i < editor.tabs()->count(); ++i)
                if (editor.tabs()->tabText(i) == QStringLiteral("Actividades"))
                    editor.tabs()->setCurrentIndex(i);
            allocated = editor.tabs()->tabText(editor.tabs()->currentIndex()) ==
                        QStringLiteral("Actividades");
            ui.answerChoice(int(activities.RECCOUNT()) - 1);
            test::clickButton(editor.tabs()->currentWidget(), QStringLiteral("TODOPARA"));
            editor.COMANDO(ui::Cmd::Accept);
        });
        extras.logic().COMANDO(ui::Cmd::First);
        extras.logic().COMANDO(ui::Cmd::Edit);
        extras.logic().COMANDO(ui::Cmd::Close);
    });
    window.COMANDO(19270);
    EXPECT_TRUE(allocated);

    const fs::path pdf = root() / "tmp" / "actividad.pdf";
    reportsToPdf(pdf);
    test::whenModalOf<ui::JDLV>([&](ui::JDLV& list) {
        list.logic().COMANDO(ui::Cmd::Last);
        list.logic().COMANDO(ui::Cmd::FirstOther + 1);
        list.logic().TERMINAR(false);
    });
    window.COMANDO(19257);
    general.SIANALITICA = analytic;
    EXPECT_EQ(jobs, std::vector<int>{230});
    ASSERT_EQ(exported, "");
    const std::string text = pdfText(pdf);
    for (const std::string& wanted :
         {"Movimientos de " + name, std::string("31/01/2025"), std::string("6400000"),
          std::string("4650000"), std::string("3.200,00")})
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text;
}

// A machine bought in the sample's year, its schedule generated and its
// first year posted from the schedule page: the journal gets the entry. On a
// sample of its own: the entry at the year's end widens the journal's
// period the other cases read.
class AccountingAssets : public AccountingBackOffice {};

TEST_F(AccountingAssets, AnAssetIsEnteredAndItsFirstYearPosted) {
    addAccount("2130000", "MAQUINARIA");
    addAccount("2813000", "AMORTIZACION ACUMULADA MAQUINARIA");
    addAccount("6810000", "AMORTIZACION INMOVILIZADO MATERIAL");
    std::string title;
    test::whenModalOf<ui::JDLV>([&](ui::JDLV& book) {
        title = platform::fromQString(book.windowTitle());
        test::grabToArtifact(&book, QStringLiteral("vlbi"));
        test::whenModalOf<assets::VELBI>([](assets::VELBI& editor) {
            assets::VELBIDATOS& data = *editor.OTPVELBIDATOS;
            data.ODCCNOMBRE->TEXTVALUE("TORNO");
            data.ODCFECHA->TEXTVALUE("01/01/2025");
            data.ODCCOSTE->TEXTVALUE("10000,00");
            data.ODCRESIDUAL->TEXTVALUE("0,00");
            data.ODCPERIODOS->TEXTVALUE("4");
            data.ODCFTCTAELEMENTO->setText("2130000 : MAQUINARIA");
            data.ODCFTCTADOTACION->setText("6810000 : AMORTIZACION");
            data.ODCFTCTAAMORTIZACION->setText("2813000 : AMORTIZACION ACUMULADA");
            assets::VELBICUADRO& schedule = *editor.OTPVELBICUADRO;
            schedule.GENERAR();
            schedule.list().SELECCIONA(1);
            schedule.AMORTIZA();
            editor.COMANDO(ui::Cmd::Accept);
        });
        book.logic().COMANDO(ui::Cmd::New);
        book.logic().COMANDO(ui::Cmd::Print);
        book.logic().COMANDO(ui::Cmd::Close);
    });
    const fs::path pdf = root() / "tmp" / "bienes.pdf";
    reportsToPdf(pdf);
    window.COMANDO(19245);
    EXPECT_EQ(title, runtime::w1252("Libro de Bienes de Inversión"));
    EXPECT_EQ(journalRows("Q"), (std::vector<std::string>{"6810000", "2813000"}));
    EXPECT_EQ(jobs, std::vector<int>{26});
    ASSERT_EQ(exported, "");
    const std::string text = pdfText(pdf);
    for (const char* wanted : {"TORNO", "2130000", "10.000,00", "2.500,00"})
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text;
}

// On a sample of its own, as it closes the year (the other cases read the
// year open, in whatever order they run): the closing and opening entries
// in the same section, with the result account the sample sets.
class AccountingSameSection : public AccountingBackOffice {};

TEST_F(AccountingSameSection, TheYearClosesAndOpensInTheSameSection) {
    core::clred()->LEXCLUSIVOTOTAL = true;
    core::clred()->USUARIO.LEXCLUSIVO = true;
    bool ended = false;
    test::whenModalOf<closing::VCIERRE>([&](closing::VCIERRE& closing) {
        test::grabToArtifact(&closing, QStringLiteral("vcierre"));
        closing.dateField()->TEXTVALUE("31/12/2025");
        ui.answerYes();
        test::clickButton(closing.principal(), QStringLiteral("REGULARIZACION"));
        ui.answerYes();
        test::clickButton(closing.principal(), QStringLiteral("CIERREMISMA"));
        ended = !closing.isVisible();
        if (!ended) closing.COMANDO(1000);
    });
    window.COMANDO(19246);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(journalRows("R").empty());
    const std::vector<std::string> closingRows = journalRows("Z");
    const std::vector<std::string> opening = journalRows("A");
    EXPECT_FALSE(closingRows.empty());
    EXPECT_EQ(std::set<std::string>(closingRows.begin(), closingRows.end()),
              std::set<std::string>(opening.begin(), opening.end()));
    for (const std::string& account : opening)
        EXPECT_NE(account[0], '6') << "no expense account is carried over";
}

// On a fresh sample, the second case: the year closes in company 1 and opens
// in a new company 3, which the main window then has open; the new company
// was packed and reindexed as it was made, and every table of it opens in
// another engine. Then the third case, back in company 1, into that
// section: the year's closing redone and the section's opening entry
// rewritten in place. A section that an installation left waiting for its
// reindex is refused.
class AccountingNewSection : public AccountingBackOffice {};

TEST_F(AccountingNewSection, TheYearClosesIntoANewSectionThenAgainIntoThatSection) {
    core::clred()->LEXCLUSIVOTOTAL = true;
    core::clred()->USUARIO.LEXCLUSIVO = true;
    bool ended = false;
    std::string proposed;
    test::whenModalOf<closing::VCIERRE>([&](closing::VCIERRE& closing) {
        closing.dateField()->TEXTVALUE("31/12/2025");
        test::whenModalOf<VNEMPRESAS>([&](VNEMPRESAS& company) {
            proposed = std::string(runtime::rtrim(company.NOMBRE()->TEXTVALUE()));
            company.NUMERO()->TEXTVALUE("3");
            company.COMANDO(ui::Cmd::Accept);
        });
        ui.answerYes();
        test::clickButton(closing.principal(), QStringLiteral("CIERRENUEVA"));
        ended = !closing.isVisible();
        if (!ended) closing.COMANDO(1000);
    });
    window.COMANDO(19246);
    EXPECT_EQ(proposed, "EMPRESA DE EJEMPLO - 2026");
    EXPECT_TRUE(ended);
    EXPECT_EQ(settings::companySettings().NUMEMPRESA, 3u);
    EXPECT_TRUE(fs::exists(root() / "VYR003"));
    const std::vector<std::string> opening = journalRows("A");
    EXPECT_FALSE(opening.empty());
    EXPECT_NE(std::find(opening.begin(), opening.end(), "5720001"), opening.end());
    EXPECT_TRUE(journalRows("Z").empty()) << "the closing entry stays in company 1";
    const fs::path marker = root() / "VYR003" / "reindex.dat";
    EXPECT_FALSE(fs::exists(marker)) << "made reindexed, not left waiting for it";
    data::OSERVIDORES()->CERRAR();
    EXPECT_EQ(test::foreignEngineRefusals(root() / "VYR003"), std::vector<std::string>{});

    // Back in company 1, the third case into company 3 as it was made.
    const auto fromCompanyOne = [&](const std::function<void(closing::VCIERRE&)>& run) {
        ASSERT_TRUE(DAMEEMPRESA(1));
        ASSERT_TRUE(window.ABREEMPRESAELEGIDA());
        core::clred()->LEXCLUSIVOTOTAL = true;
        core::clred()->USUARIO.LEXCLUSIVO = true;
        ui.clear();
        test::whenModalOf<closing::VCIERRE>([&](closing::VCIERRE& closing) {
            closing.dateField()->TEXTVALUE("31/12/2025");
            run(closing);
        });
        window.COMANDO(19246);
    };
    ended = false;
    std::vector<bool> enabledAsked;
    fromCompanyOne([&](closing::VCIERRE& closing) {
        ui.answerPopup(2).answerYes();  // the other sections: 2, then 3; the earlier closing goes
        // The window greys only once that question is answered.
        ui.onAsk([&](const std::string&) { enabledAsked.push_back(closing.isEnabled()); });
        test::clickButton(closing.principal(), QStringLiteral("CIERREOTRA"));
        ui.onAsk({});
        ended = !closing.isVisible();
        if (!ended) closing.COMANDO(1000);
    });
    EXPECT_EQ(enabledAsked, std::vector<bool>{true});
    EXPECT_TRUE(ended) << ::testing::PrintToString(
        ui.texts(test::ScriptedUserInterface::What::Message));
    EXPECT_EQ(settings::companySettings().NUMEMPRESA, 3u);
    auto& extras = data::companyTable<data::FEXTRAS>(data::kExtras);
    int openings = 0;
    for (extras.GOTOP(); !extras.EOF_(); extras.SKIP(1)) openings += extras.TIPO() == "A";
    EXPECT_EQ(openings, 1) << "one opening entry, rewritten";
    const std::vector<std::string> rewritten = journalRows("A");
    EXPECT_NE(std::find(rewritten.begin(), rewritten.end(), "5720001"), rewritten.end());

    // A reindex an installation left pending refuses the section.
    std::ofstream(marker) << "";
    std::vector<std::string> refused;
    fromCompanyOne([&](closing::VCIERRE& closing) {
        ui.answerPopup(2);
        test::clickButton(closing.principal(), QStringLiteral("CIERREOTRA"));
        refused = ui.texts(test::ScriptedUserInterface::What::Message);
        closing.COMANDO(1000);
    });
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(
        refused[0].rfind(runtime::w1252("La empresa elegida tiene pendiente la reordenación"), 0),
        0u)
        << refused[0];
    fs::remove(marker);
}

}  // namespace
}  // namespace vyr::shell
