#include "shell/windows/main_window.h"

#include <QMenu>
#include <QMessageBox>

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "accounting/accounting_periods.h"
#include "administrator_accounts.h"
#include "common/amount_texts.h"
#include "common/company_routines.h"
#include "common/windows/lanzamenu.h"
#include "core/account_store.h"
#include "core/clred.h"
#include "core/entry_functions.h"
#include "core/globals.h"
#include "core/inicio.h"
#include "core/shell_open.h"
#include "data/fempresas.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "dbf/driver_settings.h"
#include "dbf/file_lookup.h"
#include "invoicing/windows/vimpresioner.h"
#include "maintenance/windows/vcontrolficheros.h"
#include "parties/windows/party_list_window.h"
#include "parties/windows/party_windows.h"
#include "platform/system_text.h"
#include "printing/jformreport.h"
#include "printing/windows/vformreport.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "sample_root.h"
#include "settings/period_computation.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "shell/backup_services.h"
#include "shell/command_table.h"
#include "shell/company_maintenance.h"
#include "shell/samples.h"
#include "shell/shell_host.h"
#include "shell/test_copy.h"
#include "shell/windows/band_operations.h"
#include "shell/windows/company_list_window.h"
#include "shell/windows/maintenance_commands.h"
#include "shell/windows/new_company_dialog.h"
#include "shell/windows/shell_start.h"
#include "support/dbfread.h"
#include "support/files.h"
#include "support/other_copy_writing.h"
#include "support/run_program.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/popup_answers.h"
#include "support/windows/qt_application.h"
#include "taxbooks/windows/vconfigiva.h"
#include "taxbooks/windows/vlibroregistro.h"
#include "taxbooks/windows/vmayores500.h"
#include "treasury/banks.h"
#include "ui/list_source.h"
#include "ui/relaunch_file.h"
#include "ui/windows/jddw.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jgride.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/umsle.h"
#include "ui/windows/valtlista.h"
#include "ui/windows/vcalcudw.h"
#include "ui/windows/vordenar.h"

namespace vyr::shell {
namespace {

namespace fs = std::filesystem;
using What = test::ScriptedUserInterface::What;

// The sample data root, laid out once by the suite's own script and tools,
// opened as the main window's start opens it.
class MainWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        test::ensureQtApplication();
        dir_ = new test::TempDir;
        test::layOutSampleRoot(root());
    }
    static void TearDownTestSuite() { delete dir_; }
    static fs::path root() { return dir_->path() / "sample"; }

    void SetUp() override {
        test::startProgramOn(root(), accounts);
        core::entryFunctions().clear();
    }
    void TearDown() override {
        core::entryFunctions().clear();
        registry.CERRAR();
        settings::closeCompanySettings();
        core::endNetwork();
        core::installAccountStore(nullptr);
    }

    // Opens company 1 of the sample as the chooser would.
    void openCompany(SHELL& window) {
        ASSERT_TRUE(DAMEEMPRESA(1));
        ASSERT_TRUE(window.ABREEMPRESAELEGIDA());
    }

    // Every command method that the main window serves itself.
    static bool ownMethod(const std::string& method) {
        static const std::set<std::string> own = {"AYUDA",  "EMPRESA",  "FINEMPRESA", "TERMINAR",
                                                  "BANDAS", "OTRAFOTO", "CALCULADORA"};
        return own.count(method) > 0;
    }

    static test::TempDir* dir_;
    test::AdministratorAccounts accounts;
    data::SERVIDORES registry;
    test::ScriptedUserInterface ui;
};

test::TempDir* MainWindowTest::dir_ = nullptr;

QStringList menuTitles(QMainWindow& window) {
    QStringList titles;
    for (QAction* action : window.menuBar()->actions()) titles << action->text();
    return titles;
}

// A maintenance command's pop-up (the sample companies) runs the entry
// chosen as the main window's own command.
TEST_F(MainWindowTest, AMaintenancePopUpRunsTheChosenEntryAsACommand) {
    SHELL window;
    double activated = 0;
    core::entryFunctions().install(
        "EJEMPLOSACTIVAR", [&](platform::WindowHandle, double option) { activated = option; });
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* second = menu->actions().at(1);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(second).center());
    });
    hostOf(window).LANZAMENU(runtime::Array{"Caso uno", "Caso dos"}, 19600);
    EXPECT_EQ(activated, 2);
}

TEST_F(MainWindowTest, StartsWithTheStartMenuAndAPlainCaption) {
    SHELL window;
    window.PONMENUINICIO();
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Gestión VYR "));
    EXPECT_EQ(menuTitles(window), (QStringList{"&Empresas", "&Seguridad", "&Mantenimiento",
                                               "Ot&ros", "A&yuda", "&Terminar"}));
    ASSERT_NE(window.currentToolbar(), nullptr);
    EXPECT_EQ(window.currentToolbar()->itemCommands(),
              (std::vector<int>{19101, 0, 19141, 0, 19008, 0, 19134, 0, 0, 19150, 0, 0}));
    // The status bar's version and date items are wider than their texts by
    // 160 % and 142 % of the width measured in the window's font.
    const QFontMetrics metrics(window.font());
    for (const auto& [name, percent] : {std::pair{"SBVERSION", 80}, std::pair{"SBDATEITEM", 71}}) {
        auto* item = window.statusBar()->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->minimumWidth(), metrics.horizontalAdvance(item->text()) * percent * 2 / 100)
            << name;
    }
    window.resize(900, 600);
    window.show();
    test::grabToArtifact(&window, "shell_start");
    window.LTERMINADO = true;
}

// The status bar's date moves on at midnight: a timer runs until a moment
// past the next one and then shows that day's date and waits for the next.
TEST_F(MainWindowTest, TheStatusBarDateMovesOnAtMidnight) {
    SHELL window;
    window.LTERMINADO = true;
    auto* item = window.statusBar()->findChild<QLabel*>(QStringLiteral("SBDATEITEM"));
    ASSERT_NE(item, nullptr);
    const QString today = item->text();
    const auto untilMidnight = [] {
        const QDateTime now = QDateTime::currentDateTime();
        return now.msecsTo(QDateTime(now.date().addDays(1), QTime(0, 0)));
    };
    const QTimer& timer = window.dayTimer();
    ASSERT_TRUE(timer.isActive());
    EXPECT_GE(timer.remainingTime(), untilMidnight() - 2000);
    EXPECT_LE(timer.remainingTime(), untilMidnight() + 2000);
    item->setText(QStringLiteral(" Lunes, 28 de Diciembre de 2026 "));
    QMetaObject::invokeMethod(const_cast<QTimer*>(&timer), "timeout");
    EXPECT_EQ(item->text(), today);
    EXPECT_TRUE(timer.isActive());
    EXPECT_GE(timer.remainingTime(), untilMidnight() - 2000);
}

TEST_F(MainWindowTest, EveryCommandRowReachesItsEntryOrSaysItIsNotAvailable) {
    SHELL window;
    window.LTERMINADO = true;  // no row may end the test's window
    openCompany(window);
    // The exclusive administrator passes every guard but the read-only one.
    core::clred()->LEXCLUSIVOTOTAL = true;
    core::clred()->USUARIO.LEXCLUSIVO = true;
    std::vector<std::string> called;
    for (const CommandRow& row : ACOMANDOS())
        if (!ownMethod(row.method))
            core::entryFunctions().install(
                row.method, [&called, m = std::string(row.method)](platform::WindowHandle, double) {
                    called.push_back(m);
                });
    ui.allowUnusedAnswers();
    for (const CommandRow& row : ACOMANDOS()) {
        if (ownMethod(row.method)) continue;
        const CommandGuard guard = guardOf(row.method);
        if (guard.question) ui.answerYes();
        called.clear();
        window.COMANDO(row.number);
        EXPECT_EQ(called, std::vector<std::string>{row.method}) << row.number;
    }
    // Without entries, each row says that its menu entry is not available.
    core::entryFunctions().clear();
    for (const CommandRow& row : ACOMANDOS()) {
        if (ownMethod(row.method)) continue;
        if (guardOf(row.method).question) ui.answerYes();
        const std::size_t before = ui.events().size();
        window.COMANDO(row.number);
        bool told = false;
        for (std::size_t i = before; i < ui.events().size(); ++i)
            told = told || ui.events()[i].text.find("no disponible") != std::string::npos;
        EXPECT_TRUE(told) << row.number;
    }
}

// A command resets the main window (and so moves the background on) only
// where its handler's steps say, and then once: a refusal or a "no" that the
// handler ends without a reset leaves the picture where it was.
TEST_F(MainWindowTest, ACommandMovesTheBackgroundOnOnlyWhereItsHandlerResets) {
    installMaintenanceCommands(core::entryFunctions());
    core::entryFunctions().install("CUENTAS", [](platform::WindowHandle, double) {});
    struct Case {
        int number;
        const char* what;
        std::vector<bool> answers;
        int steps;
    };
    const Case cases[] = {
        {19133, "Cambiar foto", {}, 1},
        {19128, "the calculator", {}, 0},
        {19132, "screen layouts kept", {false}, 0},
        {19300, "automatic data check declined", {false}, 0},
        {19111, "structure check declined", {false}, 0},
        {19112, "reindex of everything declined", {false}, 0},
        {19302, "regeneration cancelled at its risk warning", {true}, 0},
        {19303, "reordering declined", {false}, 1},
        {19102, "model company kept", {false}, 1},
        {19248, "a window of another part", {}, 1},
    };
    SHELL window;
    openCompany(window);
    window.AFOTOS = {"uno.bmp", "dos.bmp", "tres.bmp", "cuatro.bmp"};
    window.NFOTOS = 4;
    for (const Case& c : cases) {
        for (bool yes : c.answers) yes ? ui.answerYes() : ui.answerNo();
        window.NFOTO = 1;
        window.COMANDO(c.number);
        EXPECT_EQ(window.NFOTO, 1 + c.steps) << c.what;
    }
    for (QWidget* top : QApplication::topLevelWidgets())
        if (dynamic_cast<ui::VCALCUDW*>(top)) delete top;
}

// The backup engine and the import of external files at an opening, and
// tables a crash left open: the copy of the state before is announced only
// where a backup engine keeps it, and the table markers go once reported.
TEST_F(MainWindowTest, OpeningACompanyReportsTablesLeftOpenAndRunsTheDailyWork) {
    CompanyMaintenanceServices& services = companyMaintenanceServices();
    const CompanyMaintenanceServices saved = services;
    BackupServices& backups = backupServices();
    const BackupServices savedBackups = backups;
    std::vector<std::string> ran;
    backups.DIARIA = [&](platform::WindowHandle) { ran.push_back("DIARIA"); };
    services.IMPORTAREXT = [&](platform::WindowHandle) { ran.push_back("IMPORTAREXT"); };
    const fs::path marker = root() / "VYR001" / "2.g";
    for (const bool previous : {true, false}) {
        backups.GUARDAULTCOPIA = nullptr;
        if (previous)
            backups.GUARDAULTCOPIA = [&](platform::WindowHandle) {
                ran.push_back("GUARDAULTCOPIA");
                return true;
            };
        std::ofstream(marker) << "Clientes";
        ran.clear();
        const std::size_t before = ui.texts(What::Message).size();
        SHELL window;
        openCompany(window);
        EXPECT_FALSE(fs::exists(marker));
        const std::vector<std::string> told = ui.texts(What::Message);
        ASSERT_EQ(told.size(), before + 1) << previous;
        EXPECT_EQ(told.back().rfind("PROBLEMA GRAVE\r\n", 0), 0u);
        EXPECT_EQ(told.back().find("Se procede a guardar una copia") != std::string::npos,
                  previous);
        EXPECT_NE(told.back().find("Clientes\r\n"), std::string::npos);
        EXPECT_TRUE(fs::exists(root() / "tmp" / "VYRInfo.txt"));
        const std::vector<std::string> expected =
            previous ? std::vector<std::string>{"GUARDAULTCOPIA", "DIARIA", "IMPORTAREXT"}
                     : std::vector<std::string>{"DIARIA", "IMPORTAREXT"};
        EXPECT_EQ(ran, expected);
    }
    services = saved;
    backups = savedBackups;
}

// The company's markers run their maintenance work at the opening and go
// only once it was done: the bank balances wait for a build that has them.
TEST_F(MainWindowTest, TheOpeningRunsTheWorkTheCompanyMarkersAskFor) {
    installMaintenanceCommands(core::entryFunctions());
    CompanyMaintenanceServices& services = companyMaintenanceServices();
    const CompanyMaintenanceServices saved = services;
    services.RECSALDOTODOSBANCOS = nullptr;
    services.MIRAAUTOTEXTOBANCOS = nullptr;
    const fs::path company = root() / "VYR001";
    for (const char* marker : {"retodo.dat", "rsb.dat", "mda.dat"})
        std::ofstream(company / marker) << "X";
    {
        SHELL window;
        openCompany(window);
    }
    EXPECT_FALSE(fs::exists(company / "retodo.dat"));
    EXPECT_FALSE(fs::exists(company / "reindex.dat")) << "the regeneration's reindex ran";
    EXPECT_TRUE(fs::exists(company / "rsb.dat"));
    EXPECT_TRUE(fs::exists(company / "mda.dat"));
    int balances = 0;
    services.RECSALDOTODOSBANCOS = [&balances] { ++balances; };
    std::vector<bool> descriptions;
    services.MIRAAUTOTEXTOBANCOS = [&descriptions](bool defaults) {
        descriptions.push_back(defaults);
    };
    {
        SHELL window;
        openCompany(window);
    }
    EXPECT_EQ(balances, 1);
    EXPECT_FALSE(fs::exists(company / "rsb.dat"));
    EXPECT_EQ(descriptions, std::vector<bool>{true});
    EXPECT_FALSE(fs::exists(company / "mda.dat"));
    services = saved;
}

// A marker whose work is refused goes all the same: the refusal left the
// data as they were, and the next opening does not ask for the work again.
TEST_F(MainWindowTest, AMarkerWhoseWorkIsRefusedGoesAllTheSame) {
    installMaintenanceCommands(core::entryFunctions());
    const fs::path company = root() / "VYR001";
    const fs::path journal = company / "Diario.dbf";
    const auto before = fs::last_write_time(journal);
    std::ofstream(company / "retodo.dat") << "X";
    core::CLUSUARIO& user = core::clred()->USUARIO;
    const bool edits = user.LEDITAR;
    user.LEDITAR = false;
    ui.allowUnusedAnswers();
    {
        SHELL window;
        openCompany(window);
    }
    user.LEDITAR = edits;
    EXPECT_FALSE(fs::exists(company / "retodo.dat"));
    EXPECT_EQ(fs::last_write_time(journal), before) << "the refused regeneration wrote";
    bool told = false;
    for (const auto& event : ui.events())
        told = told || event.text.find("No tiene permiso para modificar") != std::string::npos;
    EXPECT_TRUE(told);
}

// Opening reindexes the company when its folder asks for it: "reindex.dat",
// a version marker of another index revision or too short to tell, or a
// missing "ANALITICA.CDX"; the reindex then writes the current marker. A
// marker of this version and revision, blanks and line breaks aside, asks
// for nothing.
TEST_F(MainWindowTest, TheOpeningReindexesACompanyWhoseFolderAsksForIt) {
    const fs::path company = root() / "VYR001";
    const fs::path mark = company / "__VERSION.dat";
    const fs::path analytic = dbf::findNoCase(company / "ANALITICA.CDX");
    const struct {
        const char* marker;
        bool reindexDat, analyticIndex, reindexed;
    } cases[] = {
        {"3A", false, true, false}, {" 3\r\nA\r\n", false, true, false},
        {"3B", false, true, true},  {"3", false, true, true},
        {"3A", true, true, true},   {"3A", false, false, true},
    };
    for (const auto& c : cases) {
        std::ofstream(mark, std::ios::trunc) << c.marker;
        std::ofstream(company / "sonda.cdx") << "x";
        if (c.reindexDat) std::ofstream(company / "reindex.dat") << "X";
        if (!c.analyticIndex) fs::remove(analytic);
        {
            SHELL window;
            openCompany(window);
        }
        EXPECT_EQ(!fs::exists(company / "sonda.cdx"), c.reindexed) << c.marker;
        EXPECT_EQ(test::readFile(mark), c.reindexed ? "3A" : c.marker) << c.marker;
        EXPECT_FALSE(fs::exists(company / "reindex.dat")) << c.marker;
        EXPECT_TRUE(fs::exists(analytic)) << c.marker;
        fs::remove(company / "sonda.cdx");
    }
    std::ofstream(mark, std::ios::trunc) << "3A";
}

// A company folder of another data version hands over to the update and
// stays closed; so does a settings table of the older layout, which ends the
// program.
TEST_F(MainWindowTest, AnOlderCompanyIsNotOpened) {
    const fs::path mark = root() / "VYR001" / "__VERSION.dat";
    fs::rename(mark, root() / "version.saved");
    {
        SHELL window;
        ASSERT_TRUE(DAMEEMPRESA(1));
        EXPECT_FALSE(window.ABREEMPRESAELEGIDA());
        EXPECT_FALSE(window.companyMenuShown());
        EXPECT_FALSE(window.LTERMINADO);
    }
    fs::rename(root() / "version.saved", mark);

    const fs::path param = root() / "VYR001" / "Param.dbf";
    fs::rename(param, root() / "param.saved");
    std::string out;
    ASSERT_EQ(test::runProgram({"/usr/bin/python3", "-c",
                                "import dbf,sys; t=dbf.Table(sys.argv[1], 'CLAVE C(10)', "
                                "dbf_type='db3'); t.open(dbf.READ_WRITE); t.close()",
                                param.string()},
                               out),
              0)
        << out;
    {
        SHELL window;
        ASSERT_TRUE(DAMEEMPRESA(1));
        EXPECT_FALSE(window.ABREEMPRESAELEGIDA());
        EXPECT_FALSE(window.companyMenuShown());
        EXPECT_TRUE(window.LTERMINADO);
        const std::vector<std::string> told = ui.texts(What::Message);
        EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](const std::string& text) {
            return text.find("SE PROCEDE A SU ACTUALIZACION") != std::string::npos;
        }));
    }
    fs::rename(root() / "param.saved", param);
    // The upgrade asked for took every folder's version mark.
    for (const char* folder : {"Comun", "base", "VYR001", "VYR002"}) common::PONVERSIONDIR(folder);
    core::INIRED(settings::programSettings().ajustesRed());
}

// The model company opens in the main window as company 0 through the
// maintenance commands' host, which asks for a chart plan it lacks.
TEST_F(MainWindowTest, TheModelCompanyOpensAsCompanyZero) {
    SHELL window;
    EDITARBASE(hostOf(window));
    EXPECT_EQ(window.windowTitle(),
              QString::fromUtf8("Gestión VYR  : DATOS BASICOS DE LAS NUEVAS EMPRESAS"));
    EXPECT_TRUE(window.companyMenuShown());
    EXPECT_EQ(fs::path(core::openCompanyFolder()), root() / "base" / "");
    // The model ships on its plan: nothing is asked.
    EXPECT_EQ(settings::companySettings().PGC, "PGC2008PM");
    EXPECT_TRUE(ui.texts(What::Message).empty());
}

TEST_F(MainWindowTest, OpeningACompanyShowsItsMenuBandAndBanks) {
    SHELL window;
    openCompany(window);
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Gestión VYR  : [1] EMPRESA DE EJEMPLO"));
    EXPECT_TRUE(window.companyMenuShown());
    const QStringList titles = menuTitles(window);
    EXPECT_EQ(titles.first(), "&Compras");
    EXPECT_TRUE(titles.contains("&Bandas"));
    EXPECT_EQ(titles.last(), "Sa&lir");
    // The administrator shows the main band.
    ASSERT_NE(window.currentToolbar(), nullptr);
    EXPECT_NE(window.currentToolbar()->commandAction(19320), nullptr);
    EXPECT_EQ(window.options().size(), 82 + window.ABANCOS.size() + window.AAPLICEXTERNAS.size());
    // A bank beyond the list does nothing; a bank of it reaches its entry with
    // the bank's number.
    double bank = -1;
    core::entryFunctions().install(
        "TESORERIADEBANCO", [&bank](platform::WindowHandle, double number) { bank = number; });
    window.COMANDO(int(19501 + window.ABANCOS.size()));
    EXPECT_EQ(bank, -1);
    if (!window.ABANCOS.empty()) {
        window.COMANDO(19501);
        EXPECT_EQ(bank, window.ABANCOS.front().number);
    }
    window.resize(1000, 600);
    window.show();
    test::grabToArtifact(&window, "shell_company");
    // Back to the general menu.
    window.COMANDO(19320);
    EXPECT_FALSE(window.companyMenuShown());
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Gestión VYR "));
    window.LTERMINADO = true;
}

// The accounting menu's report entries open the list of their store over
// the main window, which closes the tables afterwards.
TEST_F(MainWindowTest, TheReportMenuOpensTheCompanysReportList) {
    SHELL window;
    openCompany(window);
    installShellCommands(core::entryFunctions());
    for (const auto& [command, caption] :
         {std::pair{19253, "Edición de Informes particulares de esta empresa"},
          std::pair{19251, "Edición de Informes comunes a todas las empresas"}}) {
        std::string shown;
        test::whenModalShows([&shown](QWidget* list) {
            shown = platform::fromQString(list->windowTitle());
            if (auto* dlv = dynamic_cast<ui::JDLV*>(list)) dlv->logic().COMANDO(4);
        });
        window.COMANDO(command);
        EXPECT_EQ(shown, runtime::w1252(caption));
    }
    window.LTERMINADO = true;
}

TEST_F(MainWindowTest, AUserWithoutTheFullMenuSeesTheReducedOne) {
    core::CLUSUARIO& user = core::clred()->USUARIO;
    user.LMENUCOMPLETO = false;
    user.LADMINISTRADOR = false;
    user.LBANDAPRINCIPAL = false;
    user.CBANDAS.clear();
    SHELL window;
    window.PONMENUINICIO();
    openCompany(window);
    EXPECT_EQ(menuTitles(window), (QStringList{"&Usuario", "A&yuda", "&Terminar"}));
    // Without bands the start toolbar stays, its buttons running their commands.
    ASSERT_NE(window.currentToolbar(), nullptr);
    EXPECT_NE(window.currentToolbar()->commandAction(19101), nullptr);
    window.LTERMINADO = true;
}

TEST_F(MainWindowTest, UsedBandsFollowTheMainBandAsSubBands) {
    const std::string dot = "\xB7";
    saveCreatedBand(0, "Contable", "25" + dot + dot + "\r\n26" + dot + "Periodo" + dot + "\r\n");
    saveCreatedBand(0, "Uno", "8" + dot + dot + "\r\n");
    saveCreatedBand(0, "Vacia", "");
    core::CLUSUARIO& user = core::clred()->USUARIO;
    user.CBANDAS = "C001C002C003";
    SHELL window;
    openCompany(window);
    const QList<ui::JTOOLBAR*> bars = window.findChildren<ui::JTOOLBAR*>();
    QStringList names;
    for (ui::JTOOLBAR* bar : bars)
        if (bar->objectName().startsWith("BANDA")) names << bar->objectName();
    // The empty band adds no sub-band.
    EXPECT_EQ(names, (QStringList{"BANDAC1", "BANDAC2"}));
    ui::JTOOLBAR* first = window.findChild<ui::JTOOLBAR*>("BANDAC1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ATOOLS().size(), 2u);
    EXPECT_EQ(first->ATOOLS()[1].caption, "Periodo");
    // Choosing a used band in the bands pop-up takes it out of the string.
    CLOPBANDAS(window).MENUEJECUTA(2);
    EXPECT_EQ(user.CBANDAS, "C001C003");
    CLOPBANDAS(window).MENUEJECUTA(2);
    EXPECT_EQ(user.CBANDAS, "C001C003C002");
    // Alt+9 is offered for a band that exists, once the bands answer for it.
    installShellServices();
    user.CALT9 = "C002";
    EXPECT_TRUE(user.SIALT9());
    user.CALT9 = "C009";
    EXPECT_FALSE(user.SIALT9());
    core::installBandCaption({});
    // Deleting created band 2 of 3 asks nothing; band 3 moves to position 2
    // with its number.
    const std::size_t asked = ui.texts(What::Ask).size();
    CLOPBANDAS(window).ELIMINAR(2);
    EXPECT_EQ(ui.texts(What::Ask).size(), asked);
    CLBANDAS bands;
    bands.LEEBANDAS(user.CBANDAS);
    ASSERT_EQ(bands.ABANDASCREADAS.size(), 2u);
    EXPECT_EQ(bands.ABANDASCREADAS[1].NOMBRE, "Vacia");
    EXPECT_EQ(bands.ABANDASCREADAS[1].NUMERO, 3);
    window.LTERMINADO = true;
}

TEST_F(MainWindowTest, TheCompanyListLooksRight) {
    SHELL window;
    test::whenModalShows([](QWidget* list) {
        test::grabToArtifact(list, "company_list");
        list->close();
    });
    EDICIONEMPRESAS(&window, true, false);
    window.LTERMINADO = true;
}

// A user limited to several companies picks one in the list titled "Elige
// una empresa"; no choice ends the program, also with a company open.
TEST_F(MainWindowTest, ALimitedUserPicksAmongItsCompanies) {
    SHELL window;
    openCompany(window);
    core::CLRED* network = core::clred();
    const std::vector<int> allowed = network->USUARIO.LIEMPRESAS;
    network->USUARIO.LIEMPRESAS = {2, 7, 1};
    std::string title;
    test::whenModalOf<ui::VALTLISTA>([&](ui::VALTLISTA& list) {
        title = platform::fromQString(list.windowTitle());
        list.reject();
    });
    window.EMPRESAELIGE();
    network->USUARIO.LIEMPRESAS = allowed;
    EXPECT_EQ(title, "Elige una empresa");
    EXPECT_TRUE(window.LTERMINADO);
}

// Every leaf of the company list's "Otros" menu reaches its command: the
// free order opens the ordering dialog, "Recuperar una" tells there is
// nothing to bring back, "Cambio de número" asks the new number.
TEST_F(MainWindowTest, TheCompanyListsOtherLeavesReachTheirCommands) {
    SHELL window;
    const bool wasExclusive = core::clred()->LEXCLUSIVOTOTAL;
    core::clred()->LEXCLUSIVOTOTAL = true;
    bool ordering = false;
    test::whenModalShows([&](QWidget* list) {
        auto& companies = dynamic_cast<VEMPRESAS&>(dynamic_cast<ui::JDLV*>(list)->logic());
        test::whenModalOf<ui::VORDENAR>([&ordering](ui::VORDENAR& dialog) {
            ordering = true;
            dialog.COMANDO(ui::Cmd::Cancel);
        });
        companies.OTROS(4);
        companies.OTROS(5);
        ui.answerNumber(std::nullopt);
        companies.OTROS(7);
        list->close();
    });
    EDICIONEMPRESAS(&window, true, true);
    core::clred()->LEXCLUSIVOTOTAL = wasExclusive;
    EXPECT_TRUE(ordering);
    EXPECT_EQ(ui.texts(What::Message),
              std::vector<std::string>{"No hay ninguna empresa recuperable"});
    EXPECT_EQ(ui.texts(What::AskNumber), std::vector<std::string>{runtime::w1252("Número :")});
    window.LTERMINADO = true;
}

// A reordering keeps the window's view: a list showing every company shows
// them all again once rewritten; an order left unchanged (the free order
// cancelled) stays in the same window, back on its first company.
TEST_F(MainWindowTest, ReorderingKeepsTheListsView) {
    SHELL window;
    const std::vector<CompanyRecord> before = companyRecords();
    const bool wasExclusive = core::clred()->LEXCLUSIVOTOTAL;
    core::clred()->LEXCLUSIVOTOTAL = true;
    std::vector<std::string> filters;
    int windows = 0;
    std::optional<std::uint32_t> afterCancel;
    test::whenModalShows([&](QWidget* list) {
        ++windows;
        auto& companies = dynamic_cast<VEMPRESAS&>(dynamic_cast<ui::JDLV*>(list)->logic());
        data::JSERVER& table = *companies.source().table();
        companies.OTROS(8);
        filters.push_back(table.FILTER());
        table.GOTO(table.LASTREC());
        test::whenModalOf<ui::VORDENAR>(
            [](ui::VORDENAR& dialog) { dialog.COMANDO(ui::Cmd::Cancel); });
        companies.OTROS(4);
        afterCancel = table.RECNO();
        test::whenModalShows([&](QWidget* again) {
            ++windows;
            auto& reopened = dynamic_cast<VEMPRESAS&>(dynamic_cast<ui::JDLV*>(again)->logic());
            filters.push_back(reopened.source().table()->FILTER());
            again->close();
        });
        companies.OTROS(2);
    });
    EDICIONEMPRESAS(&window, true, true);
    core::clred()->LEXCLUSIVOTOTAL = wasExclusive;
    ASSERT_TRUE(rewriteCompanyList(before));
    EXPECT_EQ(windows, 2);
    EXPECT_EQ(afterCancel, std::optional<std::uint32_t>(1u));
    EXPECT_EQ(filters, (std::vector<std::string>{"", ""}));
    window.LTERMINADO = true;
}

// The exclusive administrator's list window holds the list exclusively: its
// maintenance works on that table instead of opening it again, and the
// reordering rewrites the list once the window has let it go.
TEST_F(MainWindowTest, TheExclusiveListIsMaintainedFromTheTableItHolds) {
    SHELL window;
    const std::vector<CompanyRecord> before = companyRecords();
    ASSERT_GE(before.size(), 2u);
    const bool wasExclusive = dbf::exclusiveDefault();
    dbf::setExclusiveDefault(true);
    core::clred()->LEXCLUSIVOTOTAL = true;
    test::whenModalShows([&](QWidget* list) {
        auto& companies = dynamic_cast<VEMPRESAS&>(dynamic_cast<ui::JDLV*>(list)->logic());
        companies.OTROS(5);
        ui.answerNumber(1).answerNumber(std::nullopt);
        companies.OTROS(7);
        // The list comes back in its new order.
        test::whenModalShows([](QWidget* again) { again->close(); });
        companies.OTROS(2);
    });
    EDICIONEMPRESAS(&window, true, true);
    core::clred()->LEXCLUSIVOTOTAL = false;
    dbf::setExclusiveDefault(wasExclusive);
    std::vector<int> numbers;
    for (const CompanyRecord& c : companyRecords()) numbers.push_back(c.NUMERO);
    ASSERT_TRUE(rewriteCompanyList(before));
    EXPECT_TRUE(std::is_sorted(numbers.rbegin(), numbers.rend()));
    EXPECT_EQ(numbers.size(), before.size());
    EXPECT_EQ(ui.texts(What::Ask), std::vector<std::string>{});
    const auto first = std::find_if(before.begin(), before.end(),
                                    [](const CompanyRecord& c) { return c.NUMERO == 1; });
    ASSERT_NE(first, before.end());
    EXPECT_EQ(ui.texts(What::Message),
              (std::vector<std::string>{
                  "No hay ninguna empresa recuperable",
                  runtime::w1252("Este número de empresa ya está usado por ") + first->NOMBRE}));
    window.LTERMINADO = true;
}

// The new-company dialog packs the list it is given, proposes the lowest
// number no listed company uses (3 here, though a deleted company's folder
// still holds it), tells the number's state as the focus moves and refuses
// a used number and an empty name before it answers.
TEST_F(MainWindowTest, TheNewCompanyDialogPacksProposesTellsAndRefuses) {
    SHELL window;
    const fs::path deleted = root() / "VYR003";
    fs::create_directory(deleted);
    const bool wasExclusive = dbf::exclusiveDefault();
    dbf::setExclusiveDefault(true);
    std::uint32_t before = 0;
    {
        data::FEMPRESAS list;
        before = list.RECCOUNT();
        ASSERT_TRUE(list.APPEND());
        list.NUMERO(3);
        list.NOMBRE("BORRADA");
        list.DELETE();
        list.CLOSE();
    }
    std::string name, state, used, objectName;
    test::whenModalOf<VNEMPRESAS>([&](VNEMPRESAS& dialog) {
        objectName = platform::fromQString(dialog.objectName());
        EXPECT_EQ(dialog.NUMERO()->VALUE().asNumber(), 3);
        name = std::string(runtime::rtrim(dialog.NOMBRE()->TEXTVALUE()));
        dialog.NOMBRE()->setFocus();
        QApplication::processEvents();
        state = platform::fromQString(dialog.TEXTONUMERO()->text());
        dialog.NUMERO()->setFocus();
        dialog.NUMERO()->TEXTVALUE("1");
        dialog.NOMBRE()->setFocus();
        QApplication::processEvents();
        used = platform::fromQString(dialog.TEXTONUMERO()->text());
        test::grabToArtifact(&dialog, "new_company");
        dialog.COMANDO(ui::Cmd::Accept);
        EXPECT_TRUE(dialog.isVisible());
        dialog.NUMERO()->TEXTVALUE("950");
        dialog.NOMBRE()->TEXTVALUE("");
        dialog.COMANDO(ui::Cmd::Accept);
        EXPECT_TRUE(dialog.isVisible());
        dialog.NOMBRE()->TEXTVALUE("  NUEVA  ");
        dialog.COMANDO(ui::Cmd::Accept);
    });
    const auto answer = askNewCompany(&window, "EMPRESA DE EJEMPLO - 1");
    dbf::setExclusiveDefault(wasExclusive);
    fs::remove(deleted);
    EXPECT_EQ(objectName, "EmpresaNueva");
    EXPECT_EQ(name, "EMPRESA DE EJEMPLO - 1");
    EXPECT_EQ(state, runtime::w1252("Número de empresa borrada anteriormente"));
    EXPECT_EQ(used, "EMPRESA DE EJEMPLO");
    EXPECT_EQ(ui.texts(What::Message),
              (std::vector<std::string>{runtime::w1252("Esta número de empresa ya está ocupado"),
                                        "No se ha indicado el nombre de la empresa"}));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->first, 950);
    // Only the trailing blanks go: the name is kept as typed.
    EXPECT_EQ(answer->second, "  NUEVA");
    EXPECT_FALSE(core::GR_CONDATOS());
    data::FEMPRESAS list{data::FEMPRESAS::ForReading{}};
    EXPECT_EQ(list.RECCOUNT(), before) << "the deleted record was packed away";
    list.CLOSE();
    window.LTERMINADO = true;
}

// In the company list's editable grid Enter moves to the next cell: it
// neither chooses the highlighted company nor closes the list (a double
// click or the OK button chooses).
TEST_F(MainWindowTest, EnterInTheCompanyChooserMovesOnWithoutChoosing) {
    SHELL window;
    bool closedByEnter = true;
    test::whenModalShows([&closedByEnter](QWidget* list) {
        QWidget* grid = list->findChild<QWidget*>(QStringLiteral("DLV"));
        ASSERT_NE(grid, nullptr);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        closedByEnter = !list->isVisible();
        if (!closedByEnter) list->close();
    });
    core::GR_LIMPIA();
    EDICIONEMPRESAS(&window, true, false);
    EXPECT_FALSE(closedByEnter);
    EXPECT_FALSE(core::GR_CONDATOS());
    core::GR_LIMPIA();
    window.LTERMINADO = true;
}

// Escape in the company chooser chooses nothing: the company that is open
// stays open with its menu, and without one the start menu stays.
// Leaving the company chooser without a choice, also while a company is
// open: an administrator with the full menu is left without a company (the
// start menu), any other user ends the program.
TEST_F(MainWindowTest, EscapeInTheCompanyChooserLeavesNoCompanyOrEndsTheProgram) {
    struct Case {
        bool open;
        bool fullMenu;
    };
    core::CLRED* network = core::clred();
    const bool fullMenu = network->USUARIO.LMENUCOMPLETO;
    // The case that ends the program comes last: the end closes the
    // connection.
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
        SHELL window;
        if (c.open) openCompany(window);
        network->USUARIO.LMENUCOMPLETO = c.fullMenu;
        bool closedByEscape = false;
        test::whenModalShows([&closedByEscape](QWidget* list) {
            QWidget* grid = list->findChild<QWidget*>(QStringLiteral("DLV"));
            ASSERT_NE(grid, nullptr);
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Escape);
            closedByEscape = !list->isVisible();
            if (!closedByEscape) list->close();
        });
        window.EMPRESA(false);
        network->USUARIO.LMENUCOMPLETO = fullMenu;
        EXPECT_TRUE(closedByEscape);
        EXPECT_EQ(window.LTERMINADO, !c.fullMenu) << c.open;
        if (c.fullMenu) {
            EXPECT_FALSE(window.companyMenuShown()) << c.open;
            EXPECT_EQ(network->NEMPRESA, 0);
            EXPECT_EQ(menuTitles(window).first(), "&Empresas");
            EXPECT_FALSE(window.windowTitle().contains("EMPRESA DE EJEMPLO"));
        }
        window.LTERMINADO = true;
    }
}

// The "Histórico" cell archives a company only for the exclusive
// administrator, and a second click brings it back.
TEST_F(MainWindowTest, TheArchiveCellNeedsTheExclusiveAdministrator) {
    const auto definitions = VEMPRESAS::columns();
    const ui::GridDefinition& archive = definitions->back();
    EXPECT_EQ(archive.DLV_SIMBOLO, runtime::Symbol("HISTORICO"));
    EXPECT_EQ(archive.DLV_EDICION, ui::GridEdit::Switch);
    data::FEMPRESAS list;
    ui::TableListSource source(list);
    VEMPRESAS window(source, list, true);
    core::CLRED& network = *core::clred();
    const auto archived = [&list] {
        list.GOTO(1);
        return list.HISTORICO();
    };
    EXPECT_FALSE(window.GRIDPONVALOR({}, 1, runtime::Symbol("HISTORICO"), runtime::Value(true)));
    EXPECT_FALSE(archived());
    ASSERT_EQ(ui.texts(What::Message).size(), 1u);
    EXPECT_NE(ui.texts(What::Message)[0].find("administrador EXCLUSIVO"), std::string::npos);
    network.LEXCLUSIVOTOTAL = true;
    EXPECT_TRUE(window.GRIDPONVALOR({}, 1, runtime::Symbol("HISTORICO"), runtime::Value(true)));
    EXPECT_TRUE(archived());
    EXPECT_EQ(window.COLUMNA(runtime::Symbol("HISTORICO")).asLogical(), true);
    EXPECT_TRUE(window.GRIDPONVALOR({}, 1, runtime::Symbol("HISTORICO"), runtime::Value(false)));
    EXPECT_FALSE(archived());
    network.LEXCLUSIVOTOTAL = false;
    list.CLOSE();
}

// The list's "Histórico" command switches the company it stands on and
// stays there, whether the switch was refused or made.
TEST_F(MainWindowTest, TheArchiveCommandStaysOnItsCompany) {
    data::FEMPRESAS opened;
    ui::TableListSource source(opened);
    VEMPRESAS window(source, opened, true);
    core::CLRED& network = *core::clred();
    const std::uint32_t last = opened.RECCOUNT();
    ASSERT_GT(last, 1u);
    for (const bool exclusive : {false, true}) {
        network.LEXCLUSIVOTOTAL = exclusive;
        opened.GOTO(last);
        window.CAMBIOHISTORICO();
        EXPECT_EQ(opened.RECNO(), last) << exclusive;
        EXPECT_EQ(opened.HISTORICO(), exclusive) << exclusive;
    }
    // Brought back for the other tests.
    window.CAMBIOHISTORICO();
    EXPECT_FALSE(opened.HISTORICO());
    network.LEXCLUSIVOTOTAL = false;
    ui.allowUnusedAnswers();
    opened.CLOSE();
}

// The company list's report keys its saved formats by its own job number.
TEST_F(MainWindowTest, TheCompanyListReportHasItsJobNumber) {
    data::FEMPRESAS list;
    ui::TableListSource source(list);
    VEMPRESAS window(source, list, true);
    std::optional<printing::ReportRequest> opened;
    const printing::ReportWindowRunner previous = printing::installReportWindow(
        [&opened](const printing::ReportRequest& request) { opened = request; });
    window.IMPRIME();
    printing::installReportWindow(previous);
    list.CLOSE();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->job, 200);
    EXPECT_EQ(opened->workTitle, "Listado de empresas");
}

// A company whose list record another user holds keeps its number: its
// folder is not renamed under a number the list would not give.
TEST_F(MainWindowTest, ARenumberingTheListRefusesMovesNoFolder) {
    data::FEMPRESAS list;
    ui::TableListSource source(list);
    VEMPRESAS window(source, list, true);
    ASSERT_TRUE(list.GOTO(2));
    ASSERT_EQ(list.NUMERO(), 2);
    data::JSERVER other(list.FILESPEC(), true);
    ASSERT_TRUE(other.RLOCK(2));
    ui.clear();
    ui.answerNumber(7);
    window.CAMBIONUMERO();
    other.UNLOCK();
    EXPECT_TRUE(fs::exists(root() / "VYR002"));
    EXPECT_FALSE(fs::exists(root() / "VYR007"));
    EXPECT_EQ(test::dbfreadFields(root() / "Comun" / "Empresas.dbf", "NUMERO"),
              (std::vector<std::string>{"1", "2"}));
    const std::vector<std::string> told = ui.texts(What::Message);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("en uso por otro usuario"), std::string::npos) << told[0];
    list.CLOSE();
}

// A copy of the sample data root that a case may change: the program's state
// is started on it, and on the shared sample again by the next case.
class OwnSampleRoot {
public:
    OwnSampleRoot(const fs::path& sample, core::AccountStore& accounts)
        : savedTrash_(std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "") {
        fs::copy(sample, root(), fs::copy_options::recursive);
        fs::create_directories(dir_ / "share");
        setenv("XDG_DATA_HOME", (dir_ / "share").c_str(), 1);
        core::endNetwork();
        test::startProgramOn(root(), accounts);
    }
    ~OwnSampleRoot() {
        if (savedTrash_.empty()) {
            unsetenv("XDG_DATA_HOME");
        } else {
            setenv("XDG_DATA_HOME", savedTrash_.c_str(), 1);
        }
    }
    fs::path root() const { return dir_ / "sample"; }
    fs::path trash() const { return dir_ / "share" / "Trash" / "files"; }

private:
    test::TempDir dir_;
    std::string savedTrash_;
};

std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A company brought back from its folder is listed, its folder marked for
// regeneration and the program for its update step, and the program ends
// after saying so, without a company chosen.
TEST_F(MainWindowTest, ACompanyBroughtBackEndsTheProgramForItsUpdate) {
    OwnSampleRoot own(root(), accounts);
    fs::copy(own.root() / "VYR002", own.root() / "VYR005", fs::copy_options::recursive);
    QWidget owner;
    test::PopupAnswers popups({1});
    test::whenModalShows([](QWidget* list) {
        test::whenActiveModal([list](QWidget* shown) { return shown != list; },
                              [](QWidget* dialog) {
                                  auto* edit = dialog->findChild<QLineEdit*>();
                                  ASSERT_NE(edit, nullptr);
                                  edit->setText("Recuperada");
                                  QTest::keyClick(edit, Qt::Key_Return);
                              });
        auto* dlv = dynamic_cast<ui::JDLV*>(list);
        auto* companies = dlv ? dynamic_cast<VEMPRESAS*>(&dlv->logic()) : nullptr;
        if (companies) companies->RECUPERAR();
        if (list->isVisible()) list->close();
    });
    core::GR_LIMPIA();
    EXPECT_TRUE(EDICIONEMPRESAS(&owner, true, true));
    EXPECT_FALSE(core::GR_CONDATOS());
    ASSERT_EQ(popups.shown.size(), 1u);
    EXPECT_EQ(popups.shown[0], QStringList{QString::fromUtf8("Empresa nº 5")});
    EXPECT_EQ(fileText(own.root() / "VYR005" / "retodo.dat"), "xx");
    EXPECT_EQ(fileText(own.root() / "bin" / "PrimeraVez.txt"), "xx");
    EXPECT_EQ(test::dbfreadFields(own.root() / "Comun" / "Empresas.dbf", "NUMERO"),
              (std::vector<std::string>{"1", "2", "5"}));
    const std::vector<std::string> told = ui.texts(What::Message);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(),
              runtime::w1252("Salimos del programa para actualizar los datos recuperados.\r\n\r\n"
                             "Cuando lance de nuevo el programa se procederá a su actualización."));
}

// Command 19341 opens the compensation list on entity -1 and clears the
// result array after it. A missing entity is added under the company write
// lock; once it is there the list needs no lock, so it opens also while
// another user writes.
TEST_F(MainWindowTest, TheCompensationListOpensWhileAnotherUserWrites) {
    OwnSampleRoot own(root(), accounts);
    SHELL window;
    openCompany(window);
    installShellCommands(core::entryFunctions());
    ASSERT_FALSE(treasury::readBank(treasury::kCompensationEntity));
    // The caption of the window the command showed, closed at once; "" for
    // none.
    const auto compensations = [&window] {
        std::string shown;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&shown] {
            if (QWidget* list = QApplication::activeModalWidget()) {
                shown = platform::fromQString(list->windowTitle());
                list->close();
            }
        });
        closer.start(20);
        core::GR_DATOS = runtime::Value::array({runtime::Value(3.0)});
        window.COMANDO(19341);
        EXPECT_FALSE(core::GR_CONDATOS()) << "the result array is cleared";
        return shown;
    };
    const std::string caption = runtime::w1252("Compensación de vencimientos");
    // On a network, another copy of the program holds the company write lock.
    core::INIRED(core::NetworkSettings{}).ABRIR();
    test::OtherCopyWriting other(own.root() / "Comun" / "ControlRed.dbf");

    // The entity is missing and may not be written: asked to try again, No.
    ui.answerNo();
    EXPECT_EQ(compensations(), "");
    EXPECT_FALSE(treasury::readBank(treasury::kCompensationEntity));

    other.writing(false);
    EXPECT_EQ(compensations(), caption);
    const auto added = treasury::readBank(treasury::kCompensationEntity);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->NOMBRE, "COMPENSACION DE VENCIMIENTOS");

    other.writing(true);
    EXPECT_EQ(compensations(), caption) << "nothing to write: no lock needed";
    EXPECT_EQ(ui.texts(What::Ask).size(), 1u) << "only the first command asked for the lock";
    window.LTERMINADO = true;
}

// A number whose folder holds a deleted company's data takes it only after
// asking; the old data go to the trash under a wait window, then the folder
// of the company renumbered takes the number.
TEST_F(MainWindowTest, RenumberingOverADeletedCompanyTrashesItsDataFirst) {
    OwnSampleRoot own(root(), accounts);
    fs::copy(own.root() / "VYR002", own.root() / "VYR007", fs::copy_options::recursive);
    std::ofstream(own.root() / "VYR007" / "antigua.txt") << "borrada";
    core::clred()->LEXCLUSIVOTOTAL = true;
    {
        data::FEMPRESAS list;
        ui::TableListSource source(list);
        VEMPRESAS window(source, list, true);
        ASSERT_TRUE(list.GOTO(2));
        ui.clear();
        ui.answerNumber(7).answerYes();
        window.CAMBIONUMERO();
        list.CLOSE();
    }
    core::clred()->LEXCLUSIVOTOTAL = false;
    EXPECT_EQ(ui.texts(What::WaitText),
              std::vector<std::string>{"Borrando los datos antiguos ..."});
    EXPECT_EQ(ui.texts(What::WaitClose).size(), 1u);
    EXPECT_FALSE(fs::exists(own.root() / "VYR002"));
    EXPECT_FALSE(fs::exists(own.root() / "VYR007" / "antigua.txt"));
    bool trashed = false;
    for (const auto& entry : fs::recursive_directory_iterator(own.trash()))
        trashed = trashed || entry.path().filename() == "antigua.txt";
    EXPECT_TRUE(trashed) << "the deleted company's data can still be restored";
    EXPECT_EQ(test::dbfreadFields(own.root() / "Comun" / "Empresas.dbf", "NUMERO"),
              (std::vector<std::string>{"1", "7"}));
}

// The test copy of a company opens as its company does: no update kit
// started, the company menu shown.
TEST_F(MainWindowTest, TheTestCopyOfACompanyOpens) {
    OwnSampleRoot own(root(), accounts);
    core::clred()->LEXCLUSIVOTOTAL = true;
    ASSERT_TRUE(CREAEMPRESAPRUEBAS(1, "E"));
    core::clred()->LEXCLUSIVOTOTAL = false;
    // The shared sample may hold the update kit an earlier test started.
    fs::remove_all(own.root() / "actualizar");
    ui.clear();
    SHELL window;
    ASSERT_TRUE(DAMEEMPRESA(950));
    EXPECT_TRUE(window.ABREEMPRESAELEGIDA());
    EXPECT_TRUE(window.companyMenuShown());
    EXPECT_FALSE(fs::exists(own.root() / "actualizar"));
    EXPECT_FALSE(fs::exists(own.root() / "VYR950" / "reindex.dat"));
    registry.CERRAR();
}

// The test copy made from the exclusive administrator's list window, which
// holds the list exclusively: the copy's record goes at the end of the
// packed list and the window stays on the company copied.
TEST_F(MainWindowTest, TheTestCopyFromTheListWindowKeepsItsPlace) {
    OwnSampleRoot own(root(), accounts);
    SHELL window;
    const bool wasExclusive = dbf::exclusiveDefault();
    dbf::setExclusiveDefault(true);
    core::clred()->LEXCLUSIVOTOTAL = true;
    std::optional<double> shown;
    test::whenModalShows([&](QWidget* list) {
        auto& companies = dynamic_cast<VEMPRESAS&>(dynamic_cast<ui::JDLV*>(list)->logic());
        data::JSERVER& table = *companies.source().table();
        QWidget* grid = list->findChild<QWidget*>(QStringLiteral("DLV"));
        ASSERT_NE(grid, nullptr);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Down);
        ASSERT_EQ(table.RECNO(), 2u);
        const double copied = table.FIELDGET("NUMERO").asNumber();
        {
            test::PopupAnswers popups({7});
            companies.EDITA(0);
        }
        if (!table.EOF_()) shown = table.FIELDGET("NUMERO").asNumber();
        EXPECT_EQ(shown, std::optional<double>(copied));
        list->close();
    });
    ui.allowUnusedAnswers();
    EDICIONEMPRESAS(&window, true, true);
    core::clred()->LEXCLUSIVOTOTAL = false;
    dbf::setExclusiveDefault(wasExclusive);
    const std::vector<CompanyRecord> after = companyRecords();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back().NUMERO, 950);
    EXPECT_TRUE(fs::exists(own.root() / "VYR950"));
    window.LTERMINADO = true;
}

// One answer purges every deleted company's folder; the companies of the
// list keep theirs.
TEST_F(MainWindowTest, PurgingDeletedCompaniesAsksOnceForEveryFolder) {
    OwnSampleRoot own(root(), accounts);
    for (const char* folder : {"VYR005", "VYR006"}) {
        fs::create_directories(own.root() / folder / "sub");
        std::ofstream(own.root() / folder / "sub" / "emi.dbf") << "x";
    }
    core::clred()->LEXCLUSIVOTOTAL = true;
    {
        data::FEMPRESAS list;
        ui::TableListSource source(list);
        VEMPRESAS window(source, list, true);
        ui.clear();
        ui.answerYes();
        window.BORRADODEFINITIVO();
        list.CLOSE();
    }
    core::clred()->LEXCLUSIVOTOTAL = false;
    EXPECT_EQ(ui.texts(What::Ask).size(), 1u);
    EXPECT_FALSE(fs::exists(own.root() / "VYR005"));
    EXPECT_FALSE(fs::exists(own.root() / "VYR006"));
    EXPECT_TRUE(fs::exists(own.root() / "VYR001"));
    EXPECT_TRUE(fs::exists(own.root() / "VYR002"));
}

// A company list the user may only read (a share mounted read-only, a file
// without write rights) still opens in the chooser, which chooses from it;
// each edit of the list is refused naming the file and why, and the file
// stays as it was. Root writes every file, so the user who may only read
// the list runs in a child process as another user.
TEST_F(MainWindowTest, AListThatMayOnlyBeReadIsShownAndItsEditsRefusedByName) {
    const fs::path file = root() / "Comun" / "Empresas.dbf";
    const std::vector<std::string> before = test::dbfreadFields(file, "NOMBRE");
    for (const auto& entry : fs::recursive_directory_iterator(root()))
        fs::permissions(entry.path(), fs::perms::all);
    fs::permissions(root(), fs::perms::all);
    fs::permissions(dir_->path(), fs::perms::all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        int code = 0;
        try {
            QWidget owner;
            test::whenModalShows([](QWidget* list) {
                // A double click on the grid chooses the highlighted company.
                if (auto* dlv = dynamic_cast<ui::JDLV*>(list)) dlv->logic().GRIDDOBLECLICK({});
                if (list->isVisible()) list->close();
            });
            core::GR_LIMPIA();
            EDICIONEMPRESAS(&owner, true, false);
            const runtime::ArrayRef chosen = core::GR_DATOS.asArray();
            if (!core::GR_CONDATOS() || !chosen || chosen->size() < 2 ||
                (*chosen)[1].asNumber() != 1)
                code = 4;
            core::GR_LIMPIA();
        } catch (...) {
            code = 5;
        }
        const std::vector<std::pair<const char*, std::function<void(VEMPRESAS&)>>> edits = {
            {"archive cell",
             [](VEMPRESAS& w) {
                 w.GRIDPONVALOR({}, 1, runtime::Symbol("HISTORICO"), runtime::Value(true));
             }},
            {"rename",
             [](VEMPRESAS& w) {
                 // The name is typed into the input dialog.
                 test::whenModalShows([](QWidget* dialog) {
                     if (auto* edit = dialog->findChild<QLineEdit*>()) {
                         edit->setText("Otro nombre");
                         QTest::keyClick(edit, Qt::Key_Return);
                     }
                     if (dialog->isVisible()) dialog->close();
                 });
                 w.EDITA(1);
             }},
            {"delete", [](VEMPRESAS& w) { w.BORRA(); }},
            {"renumber", [](VEMPRESAS& w) { w.CAMBIONUMERO(); }},
            {"reorder", [](VEMPRESAS& w) { w.ORDENAR(2); }},
            {"recover", [](VEMPRESAS& w) { w.RECUPERAR(); }}};
        core::clred()->LEXCLUSIVOTOTAL = true;
        for (std::size_t i = 0; code == 0 && i < edits.size(); ++i) {
            try {
                data::FEMPRESAS list{data::FEMPRESAS::ForReading{}};
                ui::TableListSource source(list);
                VEMPRESAS window(source, list, true);
                list.GOTO(1);
                ui.clear();
                ui.allowUnusedAnswers();
                ui.answerNumber(7).answerYes();
                edits[i].second(window);
                const std::vector<std::string> said = ui.texts(What::Message);
                if (said.empty() || said.back().find("Empresas.dbf") == std::string::npos ||
                    said.back().find("(la tabla es de s") == std::string::npos)
                    code = 10 + int(i);
                list.CLOSE();
            } catch (...) {
                code = 20 + int(i);
            }
        }
        ui.clear();
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "4: no company chosen; 5: the window did not open; 1x: edit x not refused by name "
           "(archive cell, rename, delete, renumber, reorder, recover); 2x: edit x failed";
    EXPECT_EQ(test::dbfreadFields(file, "NOMBRE"), before);
    EXPECT_TRUE(fs::exists(root() / "VYR001"));
    EXPECT_FALSE(fs::exists(root() / "VYR007"));
}

TEST_F(MainWindowTest, TheBandEditorAddsMovesAndRefusesShortBands) {
    SHELL window;
    openCompany(window);
    VBANDAS editor(window, "Mia", {}, window.options());
    editor.MENUCOMMAND(19248);
    editor.MENUCOMMAND(19248);
    editor.MENUCOMMAND(19353);
    ASSERT_EQ(editor.items.size(), 3u);
    // The grid is the in-place grid over one table row per item: the
    // tooltip, then the caption it edits.
    ASSERT_NE(editor.grid(), nullptr);
    EXPECT_EQ(editor.grid()->objectName(), "DLV");
    editor.goToRow(1);
    EXPECT_EQ(editor.COLUMNA(runtime::Symbol("TIPTEXT")).asString(), editor.items[0].CTIP);
    EXPECT_EQ(editor.COLUMNA(runtime::Symbol("ROTULO")).asString(), editor.items[0].CROTULO);
    EXPECT_TRUE(editor.GRIDPONVALOR(runtime::Symbol("DLV"), 2, runtime::Symbol("ROTULO"),
                                    runtime::Value("  Otra  ")));
    EXPECT_EQ(editor.items[1].CROTULO, "Otra");
    EXPECT_EQ(editor.GRIDTOMAVALOR(runtime::Symbol("DLV"), 2, runtime::Symbol("ROTULO")), "Otra");
    for (const char* name : {"MENOS", "ARRIBA", "ABAJO"})
        EXPECT_FALSE(editor.findChild<QPushButton*>(name)->icon().isNull()) << name;
    editor.ARRIBA();  // the first row goes no higher
    EXPECT_EQ(editor.items[0].command, 19248);
    editor.goToRow(3);
    editor.ABAJO();  // nor the last lower
    EXPECT_EQ(editor.items[2].command, 19353);
    editor.ARRIBA();
    EXPECT_EQ(editor.items[1].command, 19353);
    EXPECT_EQ(editor.currentRow(), 2);
    editor.goToRow(3);
    editor.MENOS();  // the last row removed: the new last one is current
    EXPECT_EQ(editor.currentRow(), 2);
    editor.MENOS();
    ASSERT_EQ(editor.items.size(), 1u);
    editor.show();
    test::grabToArtifact(&editor, "band_editor");
    editor.ACEPTAR();
    EXPECT_FALSE(editor.accepted);
    EXPECT_EQ(
        ui.events().back().text,
        runtime::w1252("Como mínimo ha de haber dos elementos en cada barra de herramientas"));
    window.LTERMINADO = true;
}

TEST_F(MainWindowTest, TheRelaunchFileOpensItsCompanyAndRunsItsCommandOnce) {
    std::vector<std::string> called;
    core::entryFunctions().install(
        "CUENTAS", [&called](platform::WindowHandle, double) { called.push_back("CUENTAS"); });
    const std::string file = ui::writeRelaunchFile(19248, core::CLUSUARIO(), 0, 1);
    ASSERT_FALSE(file.empty());
    // The user signs in: the administrator, not exclusive, password "CLAVE".
    ui.answerChoice(0).answerNo().answerText("CLAVE");
    EXPECT_EQ(runMainWindow(file), 0);
    EXPECT_EQ(called, std::vector<std::string>{"CUENTAS"});
    EXPECT_FALSE(fs::exists(file));
    // A command that ends without the reset still ends the run: the
    // automatic data check answered no.
    installMaintenanceCommands(core::entryFunctions());
    const std::string declined = ui::writeRelaunchFile(19300, core::CLUSUARIO(), 0, 1);
    ASSERT_FALSE(declined.empty());
    ui.answerChoice(0).answerNo().answerText("CLAVE").answerNo();
    bool hung = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&hung] {
        hung = true;
        QApplication::quit();
    });
    guard.start(5000);
    EXPECT_EQ(runMainWindow(declined), 0);
    EXPECT_FALSE(hung);
    // A file outside the data root's "tmp/" folder is refused.
    EXPECT_EQ(runMainWindow((root() / "x.rll").string()), 1);
}

// The menu entry reached through the captions of `path`, from the menu bar.
QAction* menuAction(QMainWindow& window, const QStringList& path) {
    QList<QAction*> actions = window.menuBar()->actions();
    QAction* found = nullptr;
    for (const QString& caption : path) {
        found = nullptr;
        for (QAction* action : actions)
            if (action->text() == caption) found = action;
        if (!found) return nullptr;
        if (found->menu()) actions = found->menu()->actions();
    }
    return found;
}

// F1, "Ayuda en línea" and the lessons' entries of the help menu open their
// pages from the program folder of the sample root, which ships them: the
// general menu's page before a company is open, the company menu's after.
TEST_F(MainWindowTest, HelpOpensThePagesTheProgramFolderShips) {
    std::vector<std::string> opened;
    const core::DesktopOpener previous = core::installDesktopOpener([&](const std::string& t) {
        opened.push_back(t);
        return true;
    });
    {
        SHELL window;
        window.LTERMINADO = true;
        window.PONMENUINICIO();
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        const auto pick = [&window](const QStringList& path) {
            QAction* action = menuAction(window, path);
            ASSERT_NE(action, nullptr) << path.join(" > ").toStdString();
            emit window.menuBar()->triggered(action);
        };
        QTest::keyClick(&window, Qt::Key_F1);
        pick({"A&yuda", QString::fromUtf8("Ayuda en línea")});
        pick({"A&yuda", QString::fromUtf8("Aprender más contabilidad"),
              "Lecciones de contabilidad"});
        pick({"A&yuda", QString::fromUtf8("Aprender más contabilidad"), "Norbeka"});
        openCompany(window);
        QTest::keyClick(&window, Qt::Key_F1);
        pick({"A&yuda", QString::fromUtf8("Ayuda en línea")});
    }
    core::installDesktopOpener(previous);
    const fs::path pages = root() / "bin" / "utils" / "ayuda";
    const auto page = [&pages](const char* topic) {
        return (pages / (std::string(topic) + ".htm")).string();
    };
    EXPECT_EQ(opened, (std::vector<std::string>{page("MenuGeneral"), page("MenuGeneral"),
                                                page("cpresen"), page("clecciones"),
                                                page("MenuEmpresa"), page("MenuEmpresa")}));
    for (const std::string& shown : opened) EXPECT_TRUE(fs::is_regular_file(shown)) << shown;
    const std::vector<std::string> messages = ui.texts(What::Message);
    EXPECT_EQ(
        std::count(messages.begin(), messages.end(), "No hay ayuda disponible para esta pantalla"),
        0);
}

// F1 in a window the main window owns, which has no help of its own, or in a
// message box made without an owner over it, opens the main window's page:
// the general menu's, and the company menu's once a company is open.
TEST_F(MainWindowTest, F1InAnOwnedWindowWithoutHelpOpensTheMainWindowsPage) {
    std::vector<std::string> opened;
    const core::DesktopOpener previous = core::installDesktopOpener([&](const std::string& t) {
        opened.push_back(fs::path(t).filename().string());
        return true;
    });
    {
        SHELL window;
        window.LTERMINADO = true;
        window.PONMENUINICIO();
        window.show();
        // F1 is not the main window's own key once the application counts
        // `shown` active.
        const auto activate = [](QWidget& shown) {
            shown.show();
            shown.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
            for (int i = 0; i < 100 && QApplication::activeWindow() != &shown; ++i)
                QTest::qWait(10);
            ASSERT_EQ(QApplication::activeWindow(), &shown);
        };
        {
            QDialog owned(&window);
            auto* field = new QLineEdit(&owned);
            activate(owned);
            field->setFocus();
            QTest::keyClick(field, Qt::Key_F1);
        }
        openCompany(window);
        activate(window);
        // A message box made without an owner, over the main window.
        QMessageBox box(QMessageBox::Information, "Aviso", "Hecho");
        activate(box);
        QTest::keyClick(&box, Qt::Key_F1);
    }
    core::installDesktopOpener(previous);
    EXPECT_EQ(opened, (std::vector<std::string>{"MenuGeneral.htm", "MenuEmpresa.htm"}));
    EXPECT_FALSE(ui::helpHandled());
}

// The tax books as a user reaches them, from the company's "Administración"
// menu, over the sample company's first quarter of 2025: every dialog is
// filled and accepted, every listing goes through the report window, which
// exports it to PDF, read back with pdftotext.
class TaxBooksFromTheMenu : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // What the program's start installs: the accounting periods from the
        // journal, the party list windows and the report window.
        previousPeriods = accounting::installJournalPeriodComputation();
        parties::installPartyWindows();
        previousReportWindow = printing::installReportWindow({});
        printing::installReportWindowForms();
        previousOpener = core::installDesktopOpener([this](const std::string& target) {
            opened.push_back(target);
            return true;
        });
        window.LTERMINADO = true;
        openCompany(window);
        installShellCommands(core::entryFunctions());
        core::clred()->LEXCLUSIVOTOTAL = true;
        core::clred()->USUARIO.LEXCLUSIVO = true;
    }
    void TearDown() override {
        settings::installPeriodComputation(previousPeriods);
        printing::installReportWindow(previousReportWindow);
        core::installDesktopOpener(previousOpener);
        MainWindowTest::TearDown();
    }

    // Picks the menu entry; the test fails when the menu does not offer it.
    void run(const QStringList& path) {
        QAction* action = menuAction(window, path);
        ASSERT_NE(action, nullptr) << path.join(" > ").toStdString();
        ASSERT_TRUE(action->isEnabled()) << path.join(" > ").toStdString();
        // What the menu bar tells when the user picks the entry.
        emit window.menuBar()->triggered(action);
    }

    // The next report window exports its listing to `name`.pdf and closes;
    // its text comes back through pdftotext.
    void exportNextReport(const std::string& name, QWidget* skip = nullptr) {
        const fs::path pdf = root() / "tmp" / (name + ".pdf");
        fs::remove(pdf);
        pdfs[name] = pdf;
        test::whenModalShows(
            [pdf](QWidget* shown) {
                auto* report = dynamic_cast<printing::VFORMREPORT*>(shown);
                ASSERT_NE(report, nullptr);
                EXPECT_TRUE(report->exportTo(printing::VFORMREPORT::ExportKind::Pdf, pdf.string()));
                report->COMANDO(printing::VFORMREPORT::kTerminar);
            },
            10000, skip);
    }
    std::string pdfText(const std::string& name) {
        std::string text;
        EXPECT_EQ(
            test::runProgram({"/usr/bin/pdftotext", "-layout", pdfs[name].string(), "-"}, text), 0)
            << name;
        return text;
    }
    void expectIn(const std::string& name, const std::vector<std::string>& wanted) {
        const std::string text = pdfText(name);
        for (const std::string& w : wanted)
            EXPECT_NE(text.find(w), std::string::npos) << name << ": " << w << "\n" << text;
    }

    // Fills a date field as the user types it.
    static void type(ui::KELDORSLE* field, const char* text) {
        ASSERT_NE(field, nullptr);
        field->TEXTVALUE(text);
    }

    SHELL window;
    settings::PeriodComputation* previousPeriods = nullptr;
    printing::ReportWindowRunner previousReportWindow;
    core::DesktopOpener previousOpener;
    std::vector<std::string> opened;
    std::map<std::string, fs::path> pdfs;
};

TEST_F(TaxBooksFromTheMenu, VatSummaryPrintsTheQuarterAndPostsItsSettlement) {
    // The data check first, as the program's start installs it: with errors
    // the list is looked at and the summary goes on; then the settlement.
    maintenance::installVatSummaryCheck();
    ui.allowUnusedAnswers();
    const auto summarise = [this] {
        ui.answerYes().answerYes().answerYes();
        test::whenModalShows([this](QWidget* shown) {
            auto* dialog = dynamic_cast<taxbooks::VCONFIGIVA*>(shown);
            ASSERT_NE(dialog, nullptr);
            type(dialog->ODCDESDE, "01/01/2025");
            type(dialog->ODCHASTA, "31/03/2025");
            exportNextReport("iva", dialog);
            dialog->COMANDO(ui::Cmd::Accept);
        });
        run({"&Administración", "Resumen de IVA"});
    };
    // The menu closes every table after its command: each look opens them.
    const auto settlementNumber = [this] {
        auto& extras = *registry.N<data::FEXTRAS>(data::kExtras);
        double settlement = 0;
        for (extras.GOTOP(); !extras.EOF_(); extras.SKIP())
            if (extras.TIPO() == "P" &&
                runtime::rtrim(extras.TEXTO()) == "REGUL. IVA 1 TRIM/2025" &&
                extras.FECHA() == runtime::Date::fromYmd(2025, 3, 31))
                settlement = extras.NUMERO();
        return settlement;
    };

    // Without the payable account the settlement is refused, naming the
    // setting and where it is set, and nothing is written.
    settings::companySettings().IVAHABER.clear();
    summarise();
    expectIn("iva", {"EMPRESA DE EJEMPLO", "Resumen de IVA del periodo 01/01/25-31/03/25",
                     "IVA Repercutido", "IVA Soportado", "7.875,50", "1.653,86", "1.080,00",
                     "108,00", "4.534,25", "952,19", "Importe a pagar", "809,67"});
    const std::vector<std::string> told = ui.texts(What::Message);
    ASSERT_FALSE(told.empty());
    EXPECT_NE(told.back().find("Par\xE1metros > Cuentas > Cuentas Regularizaci\xF3n IVA > A Pagar"),
              std::string::npos)
        << told.back();
    EXPECT_LE(told.size() - 1 + opened.size(), 1u)
        << "the check told its outcome, or showed its list of errors";
    EXPECT_EQ(settlementNumber(), 0) << "nothing written";

    // With it set, the amount to pay goes to it.
    settings::companySettings().IVAHABER = "4750000";
    summarise();
    const double settlement = settlementNumber();
    ASSERT_NE(settlement, 0) << "the settlement entry of the quarter";
    // Output VAT cleared on the debit side, input VAT on the credit side and
    // the difference owed on the payable account.
    std::vector<std::string> lines;
    auto& entryLines = *registry.N<data::FEXAPUNTES>(data::kExapun);
    for (entryLines.GOTOP(); !entryLines.EOF_(); entryLines.SKIP())
        if (entryLines.EXTRA() == settlement)
            lines.push_back(std::string(runtime::rtrim(entryLines.CUENTA())) + "|" +
                            entryLines.DH() + "|" + common::PNUMERO(entryLines.IMPORTE()));
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"4720000|H|952,19", "4750000|H|809,67",
                                               "4770000|D|1.761,86"}));
}

TEST_F(TaxBooksFromTheMenu, RegistryBooksOfIssuedAndReceivedInvoices) {
    struct Case {
        const char* book;
        const char* name;
        std::vector<std::string> wanted;
    };
    const Case cases[] = {
        {"Facturas emitidas",
         "emitidas",
         {"Registro de Facturas Emitidas 01/01/25-31/03/25", "2.400,00", "504,00", "1.275,50"}},
        {"Facturas recibidas",
         "recibidas",
         {"Registro de Facturas Recibidas 01/01/25-31/03/25", "A-0107", "1.200,00", "252,00"}},
    };
    for (const Case& c : cases) {
        test::whenModalShows([this, &c](QWidget* shown) {
            auto* dialog = dynamic_cast<taxbooks::VLIBROREGISTRO*>(shown);
            ASSERT_NE(dialog, nullptr);
            type(dialog->ODCDESDE, "01/01/2025");
            type(dialog->ODCHASTA, "31/03/2025");
            // The sample's invoices have no registry numbers yet.
            dialog->ODCSIRENUMERAR->setChecked(true);
            type(dialog->ODCNUMERO, "1");
            exportNextReport(c.name, dialog);
            dialog->COMANDO(ui::Cmd::Accept);
        });
        run({"&Administración", "Libros registro", c.book, "Modelo 340"});
        expectIn(c.name, c.wanted);
    }
}

TEST_F(TaxBooksFromTheMenu, SalesAndPurchaseBooksAndTheirSummaries) {
    struct Case {
        const char* entry;
        const char* name;
        bool summary;  // asks only whether to separate by NIF
        std::vector<std::string> wanted;
    };
    const Case cases[] = {
        {"De Ventas e Ingresos",
         "ventas",
         false,
         {"Libro de registro de Ventas e Ingresos", "2.400,00", "504,00"}},
        {"De Compras y Gastos",
         "compras",
         false,
         {"Libro de registro de Compras y Gastos", "1.200,00", "252,00"}},
        {"Resumen de Ventas e Ingresos",
         "resumen ventas",
         true,
         {"Resumen del libro registro de Ventas e Ingresos", "B48123459"}},
        {"Resumen de Compras y Gastos",
         "resumen compras",
         true,
         {"Resumen del libro registro de Compras y Gastos", "B81234569"}},
    };
    for (const Case& c : cases) {
        // One row per VAT rate, numbered from 1; the summaries by NIF.
        ui.answerYes();
        if (!c.summary) ui.answerNumber(1);
        test::whenModalShows([this, &c](QWidget* shown) {
            auto* dialog = dynamic_cast<ui::CommandDialog*>(shown);
            ASSERT_NE(dialog, nullptr);
            exportNextReport(c.name, dialog);
            dialog->COMANDO(ui::Cmd::Accept);
        });
        run({"&Administración", "Libros registro", c.entry});
        expectIn(c.name, c.wanted);
    }
}

TEST_F(TaxBooksFromTheMenu, ThirdPartyDeclarationListsTheCustomersOverTheThreshold) {
    ui.allowUnusedAnswers();
    test::whenModalShows([this](QWidget* shown) {
        auto* dialog = dynamic_cast<taxbooks::VMAYORES500*>(shown);
        ASSERT_NE(dialog, nullptr);
        type(dialog->ODCDESDE, "01/01/2025");
        type(dialog->ODCHASTA, "31/12/2025");
        test::whenModalShows(
            [this](QWidget* list) {
                auto* window = dynamic_cast<ui::JDLV*>(list);
                ASSERT_NE(window, nullptr);
                auto* parties = dynamic_cast<parties::PartyListWindow*>(&window->logic());
                ASSERT_NE(parties, nullptr);
                exportNextReport("terceros", window);
                parties->IMPRIME();
                window->endWindow();
            },
            10000, dialog);
        dialog->COMANDO(ui::Cmd::Accept);
    });
    run({"&Administración", "Declaración terceros", "Clientes"});
    // Only the customer over the threshold, with its first quarter.
    expectIn("terceros", {"Listado de Clientes", "Construcciones Ibarra", "B48123459", "6.715,50"});
    EXPECT_EQ(pdfText("terceros").find("Talleres"), std::string::npos);
}

TEST_F(TaxBooksFromTheMenu, InvestmentGoodsBookOpensFromTheAccountingMenu) {
    std::string caption;
    test::whenModalShows([&caption](QWidget* shown) {
        auto* window = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(window, nullptr);
        caption = window->caption();
        window->endWindow();
    });
    run({"C&ontabilidad", "Bienes de Inversión"});
    EXPECT_EQ(caption, runtime::w1252("Libro de Bienes de Inversión"));
}

// The general model of either register is the invoice listing in register
// mode, reached from the same submenus.
TEST_F(TaxBooksFromTheMenu, GeneralModelRegistersListTheInvoices) {
    struct Case {
        const char* book;
        const char* name;
        std::vector<std::string> wanted;
    };
    const Case cases[] = {
        {"Facturas emitidas", "emitidas general", {"Construcciones Ibarra", "2.904,00"}},
        {"Facturas recibidas", "recibidas general", {"A-0107", "1.452,00"}},
    };
    for (const Case& c : cases) {
        test::whenModalShows([this, &c](QWidget* shown) {
            auto* dialog = dynamic_cast<invoicing::VIMPRESIONER*>(shown);
            ASSERT_NE(dialog, nullptr);
            dialog->ODCTODAS->setChecked(true);
            exportNextReport(c.name, dialog);
            dialog->COMANDO(ui::Cmd::Accept);
        });
        run({"&Administración", "Libros registro", c.book, "Modelo general"});
        expectIn(c.name, c.wanted);
    }
}

}  // namespace
}  // namespace vyr::shell
