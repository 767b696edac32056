#include "exchange/windows/vcontaplus.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <functional>

#include "../../ui/program_forms.h"
#include "accounting/windows/accounting_date_range.h"
#include "accounting_company.h"
#include "core/globals.h"
#include "data/fcuentas.h"
#include "data/fextras.h"
#include "data/fiva.h"
#include "data/foperaciones.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "exchange/contaplus_code_page.h"
#include "exchange/contaplus_import.h"
#include "exchange/transfer_digits.h"
#include "exchange/transfer_folders.h"
#include "exchange/windows/vconversionctas.h"
#include "journal_fixture.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/baseparametros.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/run_program.h"
#include "support/shipped_help.h"
#include "support/windows/artifacts.h"
#include "support/windows/clipped_text.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/desformatea.h"

namespace vyr::exchange {
namespace {

namespace fs = std::filesystem;
using What = test::ScriptedUserInterface::What;

std::string textOf(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return platform::fromQString(b->text());
    if (auto* l = qobject_cast<QLabel*>(w)) return platform::fromQString(l->text());
    if (auto* e = qobject_cast<QLineEdit*>(w)) return platform::fromQString(e->text());
    return {};
}

// Whether every yes/no question shown offered No as its default button.
bool everyQuestionDefaultsToNo(const test::ScriptedUserInterface& ui) {
    for (const auto& e : ui.events())
        if (e.what == What::Ask && e.defaultYes) return false;
    return true;
}

// A stored settings value, read from the table as a later run reads it.
std::string storedValue(const fs::path& table, const char* key) {
    settings::BASEPARAMETROS s(0, "_G");
    s.setTableFile(table);
    s.LEERCOMANDOS();
    return s.VALORCOMANDO(key);
}

// The company of the window tests: a data root with company 001, its
// settings and the program-wide settings read as the program's start reads
// them, and the company's account-digit count.
class TransferWindowTest : public ::testing::Test {
protected:
    TransferWindowTest() {
        test::ensureQtApplication();
        fs::create_directories(root() / "Comun");
        core::setFolders(root().string() + "/", (root() / "bin").string() + "/");
        settings::loadProgramSettings(root());
        settings::loadCompanySettings(company.folder(), 1, "EJEMPLO");
        core::NDIGITOSCUENTA = 7;
    }
    ~TransferWindowTest() override { settings::closeCompanySettings(); }

    fs::path root() const { return company.root.path(); }
    QWidget* find(VCONTAPLUS& w, const char* name) {
        return w.findChild<QWidget*>(QString::fromLatin1(name));
    }
    void typeDigits(VCONTAPLUS& w, const char* text) {
        auto* field = w.control<QLineEdit>("DIGITOSCONTAPLUS");
        field->clear();
        QTest::keyClicks(field, QString::fromLatin1(text));
    }
    // Chooses `folder` as the import folder with the page's folder button:
    // the picker stores it with its trailing "\".
    void chooseImportFolder(VCONTAPLUS& w, const fs::path& folder) {
        company.ui.answerFolder(folder.string());
        test::clickButton(&w, "DIRIMPORTAR");
        ASSERT_EQ(settings::companySettings().VALORCOMANDO(kImportFolderSetting),
                  folder.string() + "\\");
    }
    // The ContaPlus folder "contaplus" of the data root, its files written by
    // `script` (Debian's Python with its dbf module; the folder in argv[1]).
    fs::path contaPlusFolder(const char* script) {
        const fs::path in = root() / "contaplus";
        fs::create_directories(in);
        std::string out;
        EXPECT_EQ(test::runPython(script, {in.string()}, out), 0) << out;
        return in;
    }
    // The messages shown since the last clear.
    std::vector<std::string> messages() const { return company.ui.texts(What::Message); }

    test::AccountingCompany company{7};
};

TEST_F(TransferWindowTest, OpensOnTheImportPageWithTheCompanyCountAndEmptyFolders) {
    VCONTAPLUS window;
    EXPECT_EQ(platform::fromQString(window.windowTitle()),
              runtime::w1252("Trasvase VYR - CONTAPLUS - Versión 3 (rev.13)"));
    QTabWidget* tabs = window.tabs();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Importar"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Exportar"));
    EXPECT_EQ(tabs->currentWidget(), window.importPage());
    EXPECT_EQ(textOf(find(window, "DIGITOSCONTAPLUS")), "7");
    // A folder never chosen leaves nothing after the lead.
    EXPECT_EQ(textOf(find(window, "DIREXPORTAR")), "Exportar a ");
    EXPECT_EQ(textOf(find(window, "DIRIMPORTAR")), "Importar de ");
    // The caption is fixed: the open company is named inside the window.
    EXPECT_EQ(textOf(find(window, "EMPRESAACTUAL")), "Empresa 001 - EJEMPLO");
    for (const char* name :
         {"CLIENTES", "PROVEEDORES", "ASIENTOSIMPORTAR", "CUENTAS", "ASIENTOSEXPORTAR", "TERMINAR"})
        EXPECT_NE(qobject_cast<QPushButton*>(find(window, name)), nullptr) << name;

    window.show();
    EXPECT_TRUE(test::grabToArtifact(&window, QStringLiteral("transfer-window-import")));
    tabs->setCurrentWidget(window.exportPage());
    EXPECT_TRUE(test::grabToArtifact(&window, QStringLiteral("transfer-window-export")));
}

// F1 on either page opens the window's help page from the program folder.
TEST_F(TransferWindowTest, F1OpensTheTransferWindowsHelpPage) {
    test::ShippedHelp help;
    VCONTAPLUS window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(find(window, "DIGITOSCONTAPLUS"), Qt::Key_F1);
    window.tabs()->setCurrentWidget(window.exportPage());
    QTest::keyClick(find(window, "ASIENTOSEXPORTAR"), Qt::Key_F1);
    EXPECT_EQ(help.opened(), std::vector<std::string>(2, help.page("Trasvase")));
    EXPECT_TRUE(messages().empty());
}

TEST_F(TransferWindowTest, TheDigitFieldTakesTwoDigitsAtMost) {
    VCONTAPLUS window;
    typeDigits(window, "1a23");
    EXPECT_EQ(textOf(find(window, "DIGITOSCONTAPLUS")), "12");
}

// The export folder is the program's, the import folder the company's; each
// button shows its folder, a chosen folder ends in "\" and a cancelled
// choice changes nothing.
TEST_F(TransferWindowTest, TheFoldersAreChosenAndKeptInTheirSettings) {
    VCONTAPLUS window;
    const fs::path pargen = root() / "Comun" / "Pargen.dbf";
    const fs::path param = company.folder() / "Param.dbf";

    company.ui.answerFolder("/datos/contaplus/salida");
    test::clickButton(&window, "DIREXPORTAR");
    EXPECT_EQ(textOf(find(window, "DIREXPORTAR")), "Exportar a /datos/contaplus/salida");
    EXPECT_EQ(storedValue(pargen, kExportFolderKey), "/datos/contaplus/salida\\");
    EXPECT_EQ(storedValue(param, kExportFolderKey), "");

    // The picker starts on the stored folder less its separator.
    company.ui.answerFolder(std::nullopt);
    test::clickButton(&window, "DIREXPORTAR");
    EXPECT_EQ(company.ui.lastFolderStart(), "/datos/contaplus/salida");
    EXPECT_EQ(storedValue(pargen, kExportFolderKey), "/datos/contaplus/salida\\");

    // A folder stored without its separator keeps its last letter.
    settings::programSettings().ESCRIBIRCOMANDO(kExportFolderKey, "/datos/contaplus/otra");
    company.ui.answerFolder(std::nullopt);
    test::clickButton(&window, "DIREXPORTAR");
    EXPECT_EQ(company.ui.lastFolderStart(), "/datos/contaplus/otra");
    settings::programSettings().ESCRIBIRCOMANDO(kExportFolderKey, "/datos/contaplus/salida\\");

    company.ui.answerFolder("/datos/entrada\\");
    test::clickButton(&window, "DIRIMPORTAR");
    EXPECT_EQ(textOf(find(window, "DIRIMPORTAR")), "Importar de /datos/entrada");
    EXPECT_EQ(storedValue(param, kImportFolderSetting), "/datos/entrada\\");
    EXPECT_EQ(storedValue(pargen, kImportFolderSetting), "");
    EXPECT_EQ(company.ui.texts(What::AskFolder),
              (std::vector<std::string>{
                  runtime::w1252(
                      "Directorio de exportación de asientos (válido para todas las empresas)"),
                  runtime::w1252(
                      "Directorio de exportación de asientos (válido para todas las empresas)"),
                  runtime::w1252(
                      "Directorio de exportación de asientos (válido para todas las empresas)"),
                  runtime::w1252("Directorio de importación de asientos (válido sólo para la "
                                 "empresa actual )")}));

    // A new window of the program shows both.
    VCONTAPLUS again;
    EXPECT_EQ(textOf(find(again, "DIREXPORTAR")), "Exportar a /datos/contaplus/salida");
    EXPECT_EQ(textOf(find(again, "DIRIMPORTAR")), "Importar de /datos/entrada");
}

// The code page of the files whose header names none is the company's
// setting, shown below the imports with its caption (Windows when never
// chosen) and stored as soon as another is chosen.
TEST_F(TransferWindowTest, TheCodePageOfUnmarkedFilesIsChosenAndKeptInTheCompany) {
    const fs::path param = company.folder() / "Param.dbf";
    VCONTAPLUS window;
    auto* label = window.importPage()->control<QLabel>("ODCFIXEDTEXT2");
    auto* list = window.importPage()->control<QComboBox>("CODIGOSCONTAPLUS");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(textOf(label), runtime::w1252("Ficheros sin página de códigos :"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(platform::fromQString(list->itemText(0)), "Windows (ANSI)");
    EXPECT_EQ(platform::fromQString(list->itemText(1)), "DOS (OEM 850)");
    EXPECT_EQ(list->currentIndex(), 0);
    // Below the frame of the imports (the page's group box, 106).
    EXPECT_GE(label->geometry().top(),
              window.importPage()->control<QWidget>(106)->geometry().bottom());

    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(storedValue(param, kCodePageSetting), "OEM");
    EXPECT_EQ(companyEncodingSetting(), TextEncoding::Oem);
    VCONTAPLUS again;
    EXPECT_EQ(again.importPage()->control<QComboBox>("CODIGOSCONTAPLUS")->currentIndex(), 1);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(storedValue(param, kCodePageSetting), "ANSI");
}

// A folder longer than its button shows its start and its end around "..."
// (the whole in the tooltip), never cut at both sides; a "&" in it stays a
// letter.
TEST_F(TransferWindowTest, ALongFolderShowsItsEndsInItsButton) {
    const std::string longFolder =
        "/srv/contabilidad/empresas/ejemplo/ejercicios/2026/trasvases/contaplus/salida_R&D";
    settings::programSettings().ESCRIBIRCOMANDO(kExportFolderKey, longFolder + "\\");
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, "/datos/entrada\\");
    VCONTAPLUS window;
    window.show();
    QApplication::processEvents();
    for (QWidget* page :
         std::initializer_list<QWidget*>{window.exportPage(), window.importPage()}) {
        window.tabs()->setCurrentWidget(page);
        QApplication::processEvents();
        EXPECT_EQ(test::clippedTexts(*page), std::vector<std::string>{});
    }
    auto* exportButton = qobject_cast<QPushButton*>(find(window, "DIREXPORTAR"));
    const QString shown = exportButton->text();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Exportar a /srv/"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("salida_R&&D"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_EQ(platform::fromQString(exportButton->toolTip()), "Exportar a " + longFolder);
    EXPECT_EQ(textOf(find(window, "DIRIMPORTAR")), "Importar de /datos/entrada");
}

// Every transfer button runs the digit check first: a count out of 4..12
// stops it with the range message, whatever the button.
TEST_F(TransferWindowTest, EveryButtonRefusesACountOutOfRange) {
    const fs::path out = root() / "salida";
    fs::create_directories(out);
    settings::programSettings().ESCRIBIRCOMANDO(kExportFolderKey, out.string() + "\\");
    VCONTAPLUS window;
    const std::string range =
        runtime::w1252("El número de dígitos en Contaplus ha de estar entre 4 y 12");
    for (const char* digits : {"", "0", "3", "13"}) {
        for (const char* button :
             {"CLIENTES", "PROVEEDORES", "ASIENTOSIMPORTAR", "CUENTAS", "ASIENTOSEXPORTAR"}) {
            SCOPED_TRACE(std::string(digits) + " " + button);
            company.ui.clear();
            typeDigits(window, digits);
            test::clickButton(&window, button);
            EXPECT_EQ(company.ui.texts(What::Message), std::vector<std::string>{range});
            EXPECT_EQ(company.ui.events().back().icon, platform::UserInterface::Icon::Error);
            // The field keeps the wrong value.
            EXPECT_EQ(textOf(find(window, "DIGITOSCONTAPLUS")), digits);
        }
    }
    EXPECT_TRUE(fs::is_empty(out));
}

// An export folder that is not chosen, missing or not writable stops the
// export with a message before anything is asked or written, which says
// that nothing was exported.
TEST_F(TransferWindowTest, TheExportRefusesAFolderThatCannotTakeTheFiles) {
    const fs::path missing = root() / "no-existe";
    struct Case {
        std::string folder;
        std::string message;
    };
    const Case cases[] = {
        {"", runtime::w1252("No se ha elegido la carpeta de exportación: elíjala con el botón "
                            "\"Exportar a\"")},
        {missing.string() + "\\",
         runtime::w1252("No existe la carpeta de exportación ") + missing.string() + "\\"},
        {"/proc\\", runtime::w1252("No se puede escribir en la carpeta de exportación /proc\\")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        settings::programSettings().ESCRIBIRCOMANDO(kExportFolderKey, c.folder);
        VCONTAPLUS window;
        company.ui.clear();
        // A count that differs would ask for a template: it is never reached.
        typeDigits(window, "8");
        test::clickButton(&window, "ASIENTOSEXPORTAR");
        EXPECT_EQ(company.ui.texts(What::Message),
                  std::vector<std::string>{c.message + "\r\nNo se ha exportado nada"});
        EXPECT_EQ(company.ui.events().size(), 1u);
    }
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_FALSE(fs::exists("xdiario.dbf"));
}

TEST_F(TransferWindowTest, TerminarTheCloseBoxAndEscapeAllEndTheProgram) {
    int ended = 0;
    {
        VCONTAPLUS window([&] { ++ended; });
        window.show();
        test::clickButton(&window, "TERMINAR");
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_EQ(ended, 1);
    {
        VCONTAPLUS window([&] { ++ended; });
        window.show();
        window.close();
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_EQ(ended, 2);
    {
        VCONTAPLUS window([&] { ++ended; });
        window.show();
        QTest::keyClick(&window, Qt::Key_Escape);
    }
    EXPECT_EQ(ended, 3);
}

// The export button end to end: a company with two entries, the export
// folder chosen, the range asked in its dialog, no renumbering.
class TransferWindowExport : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        fs::create_directories(out);
        company.addAccount("6000001", "Compras");
        company.addAccount("5720001", "Banco");
        const runtime::Date day = runtime::Date::fromYmd(2024, 2, 1);
        company.addRow('X', 1, "", 0, day);
        company.addRow('X', 1, "6000001", 10, day);
        company.addRow('X', 1, "5720001", -10, day);
        company.addRow('X', 2, "", 0, runtime::Date::fromYmd(2024, 6, 1), 2);
        company.addRow('X', 2, "6000001", 5, runtime::Date::fromYmd(2024, 6, 1), 2);
        settings::programSettings().ESCRIBIRCOMANDO(kExportFolderKey, out.string() + "\\");
    }
    void TearDown() override { settings::programSettings().ESCRIBIRCOMANDO(kExportFolderKey, ""); }

    // Accepts the range dialog with the first quarter of 2024.
    static void acceptFirstQuarter(QWidget* w) {
        auto* dialog = dynamic_cast<accounting::VDESDEHASTACONTA*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->desdeField()->TEXTVALUE(ui::dateText(runtime::Date::fromYmd(2024, 1, 1)));
        dialog->hastaField()->TEXTVALUE(ui::dateText(runtime::Date::fromYmd(2024, 3, 31)));
        dialog->COMANDO(ui::Cmd::Accept);
    }

    // ASIEN and SUBCTA of every xdiario row, as python3-dbfread reads them.
    std::string exported() {
        std::string rows;
        for (std::string row : test::dbfreadFields(out / "xdiario.dbf", "ASIEN,SUBCTA")) {
            row[row.find('|')] = ':';
            rows += (rows.empty() ? "" : " ") + row;
        }
        return rows + "\n";
    }

    test::ProgramForms forms;
    test::JournalFixture company;
    fs::path out = company.root.path() / "cp";
};

TEST_F(TransferWindowExport, ExportsTheRangeAndAgainWithOnlyItsOwnRows) {
    VCONTAPLUS window;
    window.tabs()->setCurrentWidget(window.exportPage());
    const bool networkControl = settings::programSettings().SICONTROLRED;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        company.ui.clear();
        test::whenModalShows(acceptFirstQuarter);
        company.ui.answerNo();  // no renumbering
        test::clickButton(&window, "ASIENTOSEXPORTAR");
        EXPECT_EQ(company.ui.texts(What::Message),
                  std::vector<std::string>{"Se han exportados los asientos\r\nExportado 1 "
                                           "asiento con 2 apuntes a " +
                                           out.string()});
        EXPECT_EQ(exported(), "1:6000001 1:5720001\n");
    }
    // The export leaves the network-control switch as it found it.
    EXPECT_EQ(settings::programSettings().SICONTROLRED, networkControl);
    EXPECT_TRUE(fs::exists(out / "xsubcta.dbf"));
    EXPECT_TRUE(fs::exists(out / "xdatasi.dbf"));
}

// Answering yes to the renumbering brings the numbers into date order
// before the rows are written: the entry of 15 January, stored as number
// 3, leaves as entry 1.
TEST_F(TransferWindowExport, RenumberingFirstExportsTheEntriesInDateOrder) {
    const runtime::Date day = runtime::Date::fromYmd(2024, 1, 15);
    company.addRow('X', 3, "", 0, day, 3);
    company.addRow('X', 3, "5720001", 40, day, 3);
    company.addRow('X', 3, "6000001", -40, day, 3);
    VCONTAPLUS window;
    test::whenModalShows(acceptFirstQuarter);
    company.ui.answerYes();  // renumber
    test::clickButton(&window, "ASIENTOSEXPORTAR");
    EXPECT_EQ(company.ui.texts(What::Ask),
              std::vector<std::string>{"\xBF Renumeramos los asientos ?"});
    // A Yes rewrites the journal's numbers: No is the default button.
    EXPECT_TRUE(everyQuestionDefaultsToNo(company.ui));
    EXPECT_EQ(company.ui.texts(What::Message),
              std::vector<std::string>{"Se han exportados los asientos\r\nExportados 2 "
                                       "asientos con 4 apuntes a " +
                                       out.string()});
    EXPECT_EQ(exported(), "1:5720001 1:6000001 2:6000001 2:5720001\n");
}

// With eight ContaPlus digits the conversion dialog comes first; its
// default template ABC0DEFG widens every exported code.
TEST_F(TransferWindowExport, ADifferentDigitCountExportsThroughTheTemplate) {
    VCONTAPLUS window;
    auto* digits = window.control<QLineEdit>("DIGITOSCONTAPLUS");
    digits->setText(QStringLiteral("8"));
    test::whenModalShows([&](QWidget* w) {
        auto* dialog = dynamic_cast<VCONVERSIONCTAS*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->control<QLineEdit>("CONVERSION")->text(), QStringLiteral("ABC0DEFG"));
        test::whenModalShows(acceptFirstQuarter, 5000, w);
        dialog->ACEPTAR();
    });
    company.ui.answerNo();
    test::clickButton(&window, "ASIENTOSEXPORTAR");
    EXPECT_EQ(exported(), "1:60000001 1:57200001\n");
}

// A range without entries names the dates it searched, and that nothing was
// written.
TEST_F(TransferWindowExport, ARangeWithoutEntriesNamesItsDates) {
    VCONTAPLUS window;
    test::whenModalShows([](QWidget* w) {
        auto* dialog = dynamic_cast<accounting::VDESDEHASTACONTA*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->desdeField()->TEXTVALUE(ui::dateText(runtime::Date::fromYmd(2023, 1, 1)));
        dialog->hastaField()->TEXTVALUE(ui::dateText(runtime::Date::fromYmd(2023, 12, 31)));
        dialog->COMANDO(ui::Cmd::Accept);
    });
    company.ui.allowUnusedAnswers().answerNo();  // a renumbering, if asked
    test::clickButton(&window, "ASIENTOSEXPORTAR");
    EXPECT_EQ(company.ui.texts(What::Message),
              std::vector<std::string>{
                  "No hay ning\xFAn asiento entre estas dos fechas\r\nDesde 01/01/2023 hasta "
                  "31/12/2023\r\nNo se ha exportado nada: no se ha escrito ning\xFAn fichero en " +
                  out.string()});
    EXPECT_TRUE(fs::is_empty(out));
}

// Cancelling the conversion dialog stops the export, which says that it
// wrote nothing; files of an earlier export are named as such.
TEST_F(TransferWindowExport, ACancelledTemplateExportsNothing) {
    VCONTAPLUS window;
    window.control<QLineEdit>("DIGITOSCONTAPLUS")->setText(QStringLiteral("10"));
    test::whenModalShows([](QWidget* w) {
        auto* dialog = dynamic_cast<VCONVERSIONCTAS*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->CANCELAR();
    });
    test::clickButton(&window, "ASIENTOSEXPORTAR");
    EXPECT_EQ(company.ui.texts(What::Message),
              std::vector<std::string>{
                  "Exportaci\xF3n cancelada\r\nNo se ha exportado nada: no se ha escrito "
                  "ning\xFAn fichero en " +
                  out.string()});
    EXPECT_TRUE(fs::is_empty(out));

    test::writeFile(out / "XDIARIO.DBF", "anterior");
    company.ui.clear();
    test::whenModalShows([](QWidget* w) { dynamic_cast<VCONVERSIONCTAS*>(w)->CANCELAR(); });
    test::clickButton(&window, "ASIENTOSEXPORTAR");
    EXPECT_EQ(company.ui.texts(What::Message),
              std::vector<std::string>{"Exportaci\xF3n cancelada\r\nNo se ha exportado nada: "
                                       "los ficheros de " +
                                       out.string() +
                                       " son los de una exportaci\xF3n anterior y quedan como "
                                       "estaban"});
    EXPECT_EQ(test::readFile(out / "XDIARIO.DBF"), "anterior");
}

// "Cuentas" on the import page takes the subaccounts of the company's
// import folder into its chart, after the digit check and the confirmation.
TEST_F(TransferWindowTest, TheAccountsButtonImportsTheSubaccounts) {
    const fs::path in = contaPlusFolder(
        "import sys, dbf\n"
        "t = dbf.Table(sys.argv[1] + '/subcta.dbf', 'COD C(12); TITULO C(40)', "
        "codepage='cp850')\n"
        "t.open(dbf.READ_WRITE)\n"
        "t.append(('4300001', 'Pe\\u00f1a'))\n"
        "t.close()\n");
    VCONTAPLUS window;
    chooseImportFolder(window, in);
    typeDigits(window, "7");
    company.ui.clear();
    company.ui.answerYes();
    test::clickButton(&window, "CUENTAS");
    EXPECT_EQ(company.ui.texts(What::Ask),
              std::vector<std::string>{"\xBF Seguro que quieres importar desde CONTAPLUS ?"});
    EXPECT_FALSE(company.ui.events()[0].defaultYes);
    EXPECT_EQ(messages(), std::vector<std::string>{"Se ha creado 1 cuenta y actualizado 0"});
    auto& accounts = company.accounts();
    accounts.SETORDER(1);
    ASSERT_TRUE(accounts.SEEK(runtime::Value(std::string("4300001"))));
    EXPECT_EQ(std::string(runtime::rtrim(accounts.TEXTO())),
              "PE\xD1"
              "A");
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, "");
}

// "Clientes" and "Proveedores" take the subaccounts of their prefixes into
// the party tables; without a default VAT type the run is refused with its
// message and writes nothing.
TEST_F(TransferWindowTest, TheCustomersAndSuppliersButtonsImportTheirSubaccounts) {
    const fs::path in = contaPlusFolder(
        "import sys, dbf\n"
        "t = dbf.Table(sys.argv[1] + '/subcta.dbf', 'COD C(12); TITULO C(40); NIF C(15)', "
        "codepage='cp850')\n"
        "t.open(dbf.READ_WRITE)\n"
        "t.append(('4300001', 'Pe\\u00f1a S.L.', 'B48123459'))\n"
        "t.append(('4000001', 'Suministros', 'A48765432'))\n"
        "t.append(('5720001', 'Banco', ''))\n"
        "t.close()\n");
    VCONTAPLUS window;
    chooseImportFolder(window, in);
    company.ui.clear();
    typeDigits(window, "7");
    auto& customers = *company.registry.N<data::FCLIENTES>(data::kClientes);
    auto& suppliers = *company.registry.N<data::FPROVEEDORES>(data::kProveedores);

    // Refused before the question.
    test::clickButton(&window, "CLIENTES");
    EXPECT_EQ(company.ui.texts(What::Message),
              std::vector<std::string>{"Es necesario crear el IVA por defecto de las facturas"});
    EXPECT_TRUE(company.ui.texts(What::Ask).empty());
    EXPECT_EQ(customers.RECCOUNT(), 0u);

    struct Type {
        const char* kind;
        const char* account;
    };
    for (const Type& t :
         {Type{"C", "430"}, Type{"P", "400"}, Type{"E", "7000000"}, Type{"R", "6000000"}}) {
        auto& operations = *company.registry.N<data::FOPERACIONES>(data::kTiposOperacion);
        ASSERT_TRUE(operations.APPEND());
        operations.TIPO(t.kind);
        operations.NUMERO(1);
        operations.CUENTA(t.account);
        operations.PORDEFECTO(true);
    }
    for (const char* kind : {"R", "S"}) {
        auto& vat = *company.registry.N<data::FIVA>(data::kTiposIva);
        ASSERT_TRUE(vat.APPEND());
        vat.TIPO(kind);
        vat.NUMERO(1);
        vat.PORDEFECTO(true);
    }
    company.ui.clear();
    company.ui.answerYes();
    test::clickButton(&window, "CLIENTES");
    company.ui.answerYes();
    test::clickButton(&window, "PROVEEDORES");
    EXPECT_EQ(messages(), (std::vector<std::string>{"Se ha creado 1 cliente y actualizado 0",
                                                    "Se ha creado 1 proveedor y actualizado 0"}));
    ASSERT_EQ(customers.RECCOUNT(), 1u);
    customers.GOTO(1);
    EXPECT_EQ(std::string(runtime::rtrim(customers.CUENTA())), "4300001");
    EXPECT_EQ(std::string(runtime::rtrim(customers.NOMBRE())),
              "Pe\xF1"
              "a S.L.");
    EXPECT_EQ(std::string(runtime::rtrim(customers.NIF())), "B48123459");
    ASSERT_EQ(suppliers.RECCOUNT(), 1u);
    suppliers.GOTO(1);
    EXPECT_EQ(std::string(runtime::rtrim(suppliers.CUENTA())), "4000001");
    EXPECT_EQ(std::string(runtime::rtrim(suppliers.NOMBRE())), "Suministros");
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, "");
}

// ContaPlus with eight digits and the field left at the company's seven:
// cut to seven digits 40000001 and 40000002 would become one account, so
// every import is refused, naming the file and both counts, before it asks
// anything, and writes nothing. With 8
// typed, the conversion template ABCEFGH keeps them apart.
TEST_F(TransferWindowTest, ImportsRefuseCodesLongerThanTheDigitCount) {
    const fs::path in = contaPlusFolder(
        "import sys, datetime, dbf\n"
        "t = dbf.Table(sys.argv[1] + '/subcta.dbf', 'COD C(12); TITULO C(40)', "
        "codepage='cp850')\n"
        "t.open(dbf.READ_WRITE)\n"
        "t.append(('40000001', 'Maderas'))\n"
        "t.append(('40000002', 'Transportes'))\n"
        "t.append(('60000000', 'Compras'))\n"
        "t.close()\n"
        "t = dbf.Table(sys.argv[1] + '/Diario.dbf', 'ASIEN N(6,0); FECHA D; "
        "CONCEPTO C(25); SUBCTA C(12); EURODEBE N(16,2); EUROHABER N(16,2)', "
        "codepage='cp850')\n"
        "t.open(dbf.READ_WRITE)\n"
        "d = datetime.date(2025, 1, 20)\n"
        "t.append((3, d, 'Compra', '60000000', 968.0, 0.0))\n"
        "t.append((3, d, 'Compra', '40000001', 0.0, 968.0))\n"
        "t.close()\n");
    for (const auto& [kind, number] : {std::pair{"P", 1}, std::pair{"R", 1}}) {
        auto& operations = *company.registry.N<data::FOPERACIONES>(data::kTiposOperacion);
        ASSERT_TRUE(operations.APPEND());
        operations.TIPO(kind);
        operations.NUMERO(number);
        operations.CUENTA(std::string(kind) == "P" ? "400" : "6000000");
        operations.PORDEFECTO(true);
    }
    auto& vat = *company.registry.N<data::FIVA>(data::kTiposIva);
    ASSERT_TRUE(vat.APPEND());
    vat.TIPO("S");
    vat.NUMERO(1);
    vat.PORDEFECTO(true);
    const bool euros = settings::companySettings().ENEUROS;
    settings::companySettings().ENEUROS = true;
    VCONTAPLUS window;
    chooseImportFolder(window, in);
    typeDigits(window, "7");
    const auto refusal = [&](const char* file, const char* digits) {
        return runtime::w1252("Las cuentas de " + (in / file).string() +
                              " tienen 8 dígitos y el número de dígitos en Contaplus es " + digits +
                              ": indique 8 dígitos para que no se mezclen cuentas " + "distintas");
    };
    struct Case {
        const char* button;
        const char* digits;
        std::string message;
    };
    // Ten digits would take the codes apart at other positions (ABCGHIJ
    // turns 40000001 into 4000100): refused as well, before the template.
    const Case cases[] = {
        {"CUENTAS", "7", refusal("subcta.dbf", "7")},
        {"CLIENTES", "7", refusal("subcta.dbf", "7")},
        {"PROVEEDORES", "7", refusal("subcta.dbf", "7")},
        {"ASIENTOSIMPORTAR", "7", refusal("Diario.dbf", "7")},
        {"CUENTAS", "10", refusal("subcta.dbf", "10")},
        {"PROVEEDORES", "10", refusal("subcta.dbf", "10")},
        {"ASIENTOSIMPORTAR", "10", refusal("Diario.dbf", "10")},
    };
    auto& suppliers = *company.registry.N<data::FPROVEEDORES>(data::kProveedores);
    auto& extras = *company.registry.N<data::FEXTRAS>(data::kExtras);
    const std::size_t accounts = company.accounts().RECCOUNT();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.digits);
        typeDigits(window, c.digits);
        company.ui.clear();
        test::clickButton(&window, c.button);
        EXPECT_EQ(messages(), std::vector<std::string>{c.message});
        // Nothing asked: the one message, after the wait box of the reading
        // (the entries') has gone.
        std::size_t toldOrAsked = 0;
        for (const auto& e : company.ui.events())
            if (e.what < What::WaitOpen || e.what > What::WaitClose) ++toldOrAsked;
        EXPECT_EQ(toldOrAsked, 1u);
        EXPECT_FALSE(company.ui.waitIsOpen());
        EXPECT_EQ(company.accounts().RECCOUNT(), accounts);
        EXPECT_EQ(suppliers.RECCOUNT(), 0u);
        EXPECT_EQ(extras.RECCOUNT(), 0u);
    }

    // Eight digits through the template: two suppliers, one entry.
    typeDigits(window, "8");
    const auto acceptTemplate = [](QWidget* w) {
        auto* dialog = dynamic_cast<VCONVERSIONCTAS*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->control<QLineEdit>("CONVERSION")->text(), QStringLiteral("ABCEFGH"));
        dialog->ACEPTAR();
    };
    company.ui.clear();
    test::whenModalShows(acceptTemplate);
    company.ui.answerYes();
    test::clickButton(&window, "PROVEEDORES");
    EXPECT_EQ(messages(), std::vector<std::string>{"Se han creado 2 proveedores y actualizado 0"});
    test::whenModalShows(acceptTemplate);
    company.ui.answerChoice(1).answerNumber(1).answerNumber(9);
    test::clickButton(&window, "ASIENTOSIMPORTAR");
    EXPECT_EQ(test::readTableRows(suppliers, "CUENTA"),
              (std::vector<std::string>{"4000001", "4000002"}));
    EXPECT_EQ(extras.RECCOUNT(), 1u);
    settings::companySettings().ENEUROS = euros;
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, "");
}

// "Asientos" on the import page asks the range and posts each ContaPlus
// entry of it as one extra movement.
TEST_F(TransferWindowTest, TheEntriesButtonImportsTheEntriesOfTheRange) {
    const fs::path in = contaPlusFolder(
        "import sys, datetime, dbf\n"
        "t = dbf.Table(sys.argv[1] + '/Diario.dbf', 'ASIEN N(6,0); FECHA D; "
        "CONCEPTO C(25); SUBCTA C(12); EURODEBE N(16,2); EUROHABER N(16,2)', "
        "codepage='cp850')\n"
        "t.open(dbf.READ_WRITE)\n"
        "d = datetime.date(2026, 1, 10)\n"
        "t.append((15, d, 'Cobro', '5720001', 100.0, 0.0))\n"
        "t.append((15, d, 'Cobro', '4300001', 0.0, 100.0))\n"
        "t.append((16, d, 'Otro', '5720001', 7.0, 0.0))\n"
        "t.append((16, d, 'Otro', '4300001', 0.0, 7.0))\n"
        "t.close()\n"
        "t = dbf.Table(sys.argv[1] + '/subcta.dbf', 'COD C(12); TITULO C(40)', "
        "codepage='cp850')\n"
        "t.open(dbf.READ_WRITE)\n"
        "t.append(('5720001', 'BANCO'))\n"
        "t.append(('4300001', 'CLIENTE'))\n"
        "t.close()\n");
    const bool euros = settings::companySettings().ENEUROS;
    settings::companySettings().ENEUROS = true;
    VCONTAPLUS window;
    chooseImportFolder(window, in);
    company.ui.clear();
    typeDigits(window, "7");
    // By entry numbers, 15 to 15: entry 16 stays out.
    company.ui.answerChoice(1).answerNumber(15).answerNumber(15);
    test::clickButton(&window, "ASIENTOSIMPORTAR");
    EXPECT_EQ(messages(),
              std::vector<std::string>{"Importado 1 asiento con 2 apuntes; cuentas creadas : 2"});
    auto& extras = *company.registry.N<data::FEXTRAS>(data::kExtras);
    EXPECT_EQ(extras.RECCOUNT(), 1u);

    // The same entries once more: the user is asked, No first, and No
    // imports nothing; Yes imports them again.
    const std::string again = "Ya se import\xF3 antes 1 de estos asientos desde " +
                              (in / "Diario.dbf").string() + "\r\n\xBF Los importamos otra vez ?";
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        company.ui.clear();
        company.ui.answerChoice(0)
            .answerDate(runtime::Date::fromYmd(2026, 1, 1))
            .answerDate(runtime::Date::fromYmd(2026, 1, 9));
        test::clickButton(&window, "ASIENTOSIMPORTAR");
        EXPECT_EQ(messages(),
                  std::vector<std::string>{"No hay ning\xFAn asiento entre estos l\xEDmites\r\n"
                                           "Desde 01/01/2026 hasta 09/01/2026"});
        company.ui.clear();
        company.ui.answerChoice(1).answerNumber(15).answerNumber(15);
        if (yes)
            company.ui.answerYes();
        else
            company.ui.answerNo();
        test::clickButton(&window, "ASIENTOSIMPORTAR");
        EXPECT_EQ(company.ui.texts(What::Ask), std::vector<std::string>{again});
        EXPECT_TRUE(everyQuestionDefaultsToNo(company.ui));
        EXPECT_EQ(extras.RECCOUNT(), yes ? 2u : 1u);
    }
    settings::companySettings().ENEUROS = euros;
    settings::companySettings().ESCRIBIRCOMANDO(kImportFolderSetting, "");
}

}  // namespace
}  // namespace vyr::exchange
