/*
 * Exercises the accounting tab of a document editor with a balanced three-line invoice: its list
 * and fields, the dialogs that change a line's texts, and the ways its data leaves the page. An
 * EDICIONASIENTOS links itself to the page when built and unlinks when destroyed; the page shows
 * its lines and passes buttons and menu commands on to it. Printing goes through a formats service
 * made by an installable factory, which reads the entry back through the page's
 * EntryPrintProtocol. Merging writes files and opens them through a replaceable desktop opener, so
 * the tests record the paths instead of starting programs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "accounting/entry_edit.h"
#include "accounting/windows/entry_print_protocol.h"
#include "accounting/windows/vcontabilidad.h"
#include "accounting_company.h"
#include "common/amount_texts.h"
#include "common/number_format.h"
#include "core/globals.h"
#include "core/shell_open.h"
#include "entry_page_recorder.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/scratch_tmp.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"
#include "ui/windows/keldorsle.h"

namespace vyr::accounting {
namespace {

using What = test::ScriptedUserInterface::What;

// The formats service as a recorder.
class FormatsRecorder : public printing::CLFORMATOS {
public:
    // The log belongs to the test and is held by reference, because the recorder itself is handed
    // over to the page and its calls are checked afterwards.
    explicit FormatsRecorder(std::vector<std::string>& calls) : calls_(calls) {}
    void PORDEFECTOIMPRIME(const std::string& title) override {
        calls_.push_back("imprime " + title);
    }
    void MENULANZA(bool) override { calls_.push_back("menu"); }
    // The menu's choice: its second entry.
    void chooseFromMenu(bool all, const std::function<void(int command)>& run) override {
        // Logged before the command runs, so a menu choice leaves "menu" followed by its "ejecuta"
        // line.
        MENULANZA(all);
        run(203);
    }
    void MENUEJECUTA(int item, const std::string& title) override {
        calls_.push_back("ejecuta " + std::to_string(item) + " " + title);
    }

private:
    std::vector<std::string>& calls_;
};

// An editor window holding the entry tab of a sales invoice of three lines,
// in a company with the account group 43.
class EntryTab : public ::testing::Test {
protected:
    EntryTab() {
        test::ensureQtApplication();
        company.addAccount("43001", "CLIENTE UNO");
        company.addAccount("47700", "IVA REPERCUTIDO");
        company.addAccount("70000", "VENTAS");
        // File names are appended directly to PATH, so it has to end in a slash.
        settings::companySettings().PATH = company.folder().string() + "/";
        // A line holds a group, the byte B7 and its title. The literals are split after the escape
        // because a hex escape takes in every hex digit that follows, and the C of "Clientes" and
        // "Compras" is one. Binary mode keeps the line ends as written, and the temporary stream
        // closes the file at the end of the statement.
        std::ofstream(company.folder() / "apCuentas.dat", std::ios::binary) << "43\xb7"
                                                                            << "Clientes\r\n6\xb7"
                                                                            << "Compras\r\n";
        editor = std::make_unique<QWidget>();
        page = new VCONTABILIDAD(editor.get(), owner);
        entry = std::make_unique<EDICIONASIENTOS>(*page, "E", 0);
        // Positive amounts are debits and negative ones credits: 121 - 100 - 21 = 0, so the entry
        // balances.
        entry->MUESTRA({{"43001", 121}, {"70000", -100}, {"47700", -21}}, "Factura 7");
        page->setNotes("primera\r\nsegunda");
    }

    ~EntryTab() override { settings::companySettings().PATH = savedPath; }

    QTreeWidget* list() const { return page->findChild<QTreeWidget*>("LV"); }
    // The centre of a cell of the line list (row and column from 0).
    QPoint cell(int row, int column) const {
        // visualRect answers in viewport coordinates, so clicks at this point must be sent to the
        // list's viewport and not to the list.
        const QRect rect = list()->visualRect(list()->model()->index(row, column));
        return rect.center();
    }

    // Declared first, so the path is read before the company is made and before the constructor
    // body overwrites it.
    const std::string savedPath = settings::companySettings().PATH;
    test::AccountingCompany company;
    test::EntryOwnerStub owner;
    std::unique_ptr<QWidget> editor;
    // Owned by the editor as its Qt child, so it is not deleted here.
    VCONTABILIDAD* page = nullptr;
    // Declared after the editor, so it is destroyed first, while the page it unlinks from still
    // exists.
    std::unique_ptr<EDICIONASIENTOS> entry;
};

TEST_F(EntryTab, ShowsTheEntryAndItsHeading) {
    editor->resize(page->size());
    editor->show();
    EXPECT_EQ(page->entry(), entry.get());
    ASSERT_EQ(list()->topLevelItemCount(), 3);
    EXPECT_EQ(list()->topLevelItem(0)->text(0), "43001");
    EXPECT_EQ(list()->topLevelItem(0)->text(1), "CLIENTE UNO");
    // The credit of -100 appears without its sign, in the credit column.
    EXPECT_EQ(list()->topLevelItem(1)->text(3), QString::fromStdString(common::PNUMERO(100)));
    EXPECT_EQ(list()->headerItem()->text(5), "Documento");
    EXPECT_EQ(page->caption(), "Factura 7");
    EXPECT_TRUE(test::grabToArtifact(editor.get(), "entry_tab"));
}

// The two fields take upper case up to their widths; Enter moves from the
// text to the document field, and inside the notes it starts a new line.
TEST_F(EntryTab, FieldsAndTheEnterKey) {
    editor->show();
    // Keyboard focus needs an active window; without one, focusWidget() would return null in the
    // checks below.
    QApplication::setActiveWindow(editor.get());
    auto* text = page->findChild<ui::KELDORSLE*>("TEXTO");
    auto* document = page->findChild<ui::KELDORSLE*>("DOCUMENTO");
    auto* notes = page->findChild<QPlainTextEdit*>("NOTAS");
    ASSERT_TRUE(text && document && notes);

    text->setFocus();
    QTest::keyClicks(text, "cobro de la factura siete de marzo");
    // Cut at 30 characters, and the document field below at 15.
    EXPECT_EQ(runtime::rtrim(page->text()), "COBRO DE LA FACTURA SIETE DE M");
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), document);
    QTest::keyClicks(document, "alb-0001-2024-marzo");
    EXPECT_EQ(runtime::rtrim(page->document()), "ALB-0001-2024-M");

    notes->setFocus();
    // The answer depends on where the focus is: false inside the notes, so that Enter reaches
    // them, and true again once a field has it.
    EXPECT_FALSE(page->enterAsTab());
    // Typing goes in at the cursor, so it is moved behind "segunda" first.
    notes->moveCursor(QTextCursor::End);
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, "tercera");
    EXPECT_EQ(QApplication::focusWidget(), notes);
    // The new line comes back as CR LF, like those the notes were set with.
    EXPECT_EQ(page->notes(), "primera\r\nsegunda\r\ntercera");
    text->setFocus();
    EXPECT_TRUE(page->enterAsTab());
}

// A double click on a line's document cell asks for its reference; on any
// other cell, for its text.
TEST_F(EntryTab, DoubleClickEditsTheCellsKindOfText) {
    editor->show();
    // Answers are used up in order: the first serves the double click on column 5, the second the
    // one on column 1.
    company.ui.answerText("ALB-9").answerText("VENTA DE MARZO");
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, cell(1, 5));
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, cell(1, 5));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, cell(1, 1));
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, cell(1, 1));
    // Called on the spot, so the list can be const. Other kinds of events are skipped.
    const auto titles = [&] {
        std::vector<std::string> out;
        for (const auto& e : company.ui.events())
            if (e.what == What::AskText) out.push_back(e.title);
        return out;
    }();
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0], "Cambio del documento asignado al apunte");
    EXPECT_EQ(titles[1], "Cambio del texto del apunte");
    // The new reference is stored in the entry object as well as shown in the list.
    EXPECT_EQ(entry->CBUSCATEXTO("70000", 6), "ALB-9");
    EXPECT_EQ(list()->topLevelItem(1)->text(4), "VENTA DE MARZO");
    EXPECT_EQ(list()->topLevelItem(1)->text(5), "ALB-9");
}

// "Imprimir" and "Formatos" go to the formats of kind "CO" with the caption;
// without a formats service the user is told it is not available.
TEST_F(EntryTab, PrintingGoesToTheFormatsOfTheEntry) {
    page->findChild<QPushButton*>("FORMIMPRESION")->click();
    EXPECT_EQ(company.ui.texts(What::Message).size(), 1u);

    std::vector<std::string> calls;
    std::string kind;
    printing::FormatsFactory previous = printing::installFormatsFactory(
        [&](const std::string& k, const std::string&, platform::WindowHandle,
            printing::FormatPrintOwner& owner) -> std::unique_ptr<printing::CLFORMATOS> {
            kind = k;
            // The service must read the entry through this page's protocol object, not through a
            // copy.
            EXPECT_EQ(&owner, &page->printProtocol());
            return std::make_unique<FormatsRecorder>(calls);
        });
    // Built once the factory is installed, so the page links it with a formats service available;
    // the fixture's entry was linked without one.
    EDICIONASIENTOS relinked(*page, "E", 0);
    relinked.MUESTRA({{"43001", 10}, {"70000", -10}}, "Factura 8");
    page->findChild<QPushButton*>("FORMIMPRESION")->click();
    page->findChild<QPushButton*>("FORMEDICION")->click();
    // A menu command reaches the service under its own number, without opening the menu again.
    page->MENUCOMMAND(3);
    // The factory's lambda refers to locals of this test, so it must not stay installed after
    // them.
    printing::installFormatsFactory(previous);
    EXPECT_EQ(kind, "CO");
    // The click on "Formatos" accounts for two records: the menu and the choice made in it.
    EXPECT_EQ(calls, (std::vector<std::string>{"imprime Factura 8", "menu", "ejecuta 203 Factura 8",
                                               "ejecuta 3 Factura 8"}));
}

// An entry object that goes away leaves the page without an entry; one that
// is not the page's leaves it alone.
TEST_F(EntryTab, ADestroyedEntryObjectUnlinksItself) {
    {
        // Linking a second object replaces the first, and CREAENLACE then gives the page back to
        // the fixture's entry. When the inner object is destroyed it is no longer the page's, so
        // the link must survive.
        EDICIONASIENTOS other(*page, "R", 0);
        EXPECT_EQ(page->entry(), &other);
        page->CREAENLACE(*entry);
    }
    EXPECT_EQ(page->entry(), entry.get());
    entry.reset();
    EXPECT_EQ(page->entry(), nullptr);
    // With no entry linked, the buttons must do nothing harmful and the protocol must report zero
    // lines.
    page->findChild<QPushButton*>("CAMBIATEXTO")->click();
    page->findChild<QPushButton*>("FORMIMPRESION")->click();
    EXPECT_EQ(page->printProtocol().FMNUMAPUNTES(), 0);
}

TEST_F(EntryTab, PrintVariables) {
    EntryPrintProtocol& protocol = page->printProtocol();
    EXPECT_EQ(protocol.FMVARIABLE("FECHA"), "15/03/2024");
    EXPECT_EQ(protocol.FMVARIABLE("ORIGEN"), "Factura 7");
    EXPECT_EQ(protocol.FMVARIABLE("TITULO"), "Factura 7");
    // NOTA_0 gives the whole notes and NOTA_n their line n, empty beyond the last. Names are
    // matched without regard to case.
    EXPECT_EQ(protocol.FMVARIABLE("NOTA_0"), "primera\r\nsegunda");
    EXPECT_EQ(protocol.FMVARIABLE("nota_2"), "segunda");
    EXPECT_EQ(protocol.FMVARIABLE("NOTA_5"), "");
    // CTA_ followed by a prefix adds up the lines whose account begins with it: 43 takes 43001
    // alone, 121. A sum of zero prints as empty, as for 6, which matches no line.
    EXPECT_EQ(protocol.FMVARIABLE("CTA_43"), common::PNUMERO(121));
    EXPECT_EQ(protocol.FMVARIABLE("CTA_6"), "");
    EXPECT_EQ(protocol.FMVARIABLE("CTA_"), "");  // every line: the entry balances
    EXPECT_EQ(protocol.FMVARIABLE("NUMERO"), std::string(18, '+'));

    const std::vector<printing::FormatVariable> variables = protocol.FMLISTAVARIABLES();
    std::vector<std::string> names;
    for (const auto& v : variables) names.push_back(v.name);
    // The fixed names come first, then the groups of apCuentas.dat, then the accounts. The
    // accounts are not in the entry's order, where 70000 comes before 47700.
    const std::vector<std::string> expected{
        "FECHA",   "ORIGEN", "TITULO", "DOCUMENTO", "NOTA_0",    "NOTA_1",   "NOTA_2",
        "NOTA_3",  "NOTA_4", "NOTA_5", "NOTA_6",    "NOTA_7",    "NOTA_8",   "NOTA_9",
        "NOTA_10", "CTA_43", "CTA_6",  "CTA_43001", "CTA_47700", "CTA_70000"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(variables[15].description, "Grupo cuentas 43");
    EXPECT_EQ(variables[17].description, "Cuenta 43001");
}

// A sheet with a second account column that moves to the next line prints
// two entry lines on each detail line; lines beyond the entry print empty.
TEST_F(EntryTab, DetailLinesSideBySide) {
    EntryPrintProtocol& protocol = page->printProtocol();
    // Returns the columns a sheet can use and also puts the job back at the entry's first line.
    const std::vector<printing::CLAPUFORM> offered = protocol.FMINITRABAJO(0);
    ASSERT_EQ(offered.size(), 7u);
    EXPECT_EQ(offered[1].SCAMPO.name(), "TCUENTA");
    EXPECT_EQ(protocol.FMNUMAPUNTES(), 3);
    // The "S" makes the second CUENTA advance to the next entry line, and the columns after it
    // stay on that line.
    const std::vector<printing::SheetColumn> sheet{{runtime::Symbol("CUENTA"), ""},
                                                   {runtime::Symbol("HABER"), ""},
                                                   {runtime::Symbol("CUENTA"), "S"},
                                                   {runtime::Symbol("IMPORTE"), ""}};
    EXPECT_EQ(protocol.FMAPUNTE(sheet, 1), (std::vector<std::string>{"43001", "", "70000", ""}));
    EXPECT_EQ(protocol.FMAPUNTE(sheet, 2),
              (std::vector<std::string>{"47700", common::PNUMERO(21), "", ""}));
    EXPECT_EQ(protocol.FMAPUNTE(sheet, 3), (std::vector<std::string>{"", "", "", ""}));
    // A new job starts again from the first line.
    protocol.FMINITRABAJO(0);
    EXPECT_EQ(protocol.FMAPUNTE({{runtime::Symbol("IMPORTE"), ""}}, 4),
              (std::vector<std::string>{common::PNUMERO(121)}));
}

TEST_F(EntryTab, ReportColumnsOfGroupsAndAccounts) {
    std::vector<printing::CLCOLREPORT> columns;
    FRLISTAVARIABLESCUENTAS(columns);
    // Two groups and three accounts, groups first, so index 2 is the first account, 43001.
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[0].CDESCRIPCION, runtime::padr("[TCUENTA] 43", 30));
    EXPECT_EQ(columns[2].CCABECERA, "43001");
    EXPECT_EQ(columns[2].SCLAVE.name(), "CTA_43001");
    EXPECT_FALSE(columns[2].SICAMPO);
    EXPECT_TRUE(columns[2].totalled());
    EXPECT_FALSE(columns[2].SIPORDEFECTO);
    EXPECT_EQ(columns[2].NDECIMALES, -1);
    EXPECT_EQ(columns[2].NANCHODBF, 14);
}

// "Claves de fusión" writes the keys page of the merge service: the entry's
// keys for each of its lines and the editor's own, and opens it.
TEST_F(EntryTab, MergeKeysPageListsEveryKey) {
    const std::string savedBin = core::CARPETABIN;
    // CARPETABIN is global. It points into the test company's folder during the click and is
    // restored before the first assertion, so a failure cannot leave it changed.
    core::CARPETABIN = (company.root.path() / "bin").string() + "/";
    std::vector<std::string> opened;
    core::DesktopOpener previous = core::installDesktopOpener([&](const std::string& target) {
        opened.push_back(target);
        return true;
    });
    // Keys the editor adds to those of the entry.
    owner.ownKeys = {"MOVBANCO_BANCO"};
    page->setCaption("Factura <7> & Co");
    page->findChild<QPushButton*>("FUSIONCLAVES")->click();
    core::installDesktopOpener(previous);
    core::CARPETABIN = savedBin;

    ASSERT_EQ(opened.size(), 1u);
    std::ifstream file(opened[0], std::ios::binary);
    const std::string html((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    for (const char* key :
         {"[ORIGEN]", "[NOTAS.3]", "[CUENTA.3]", "[IMPORTE.3]", "[MOVBANCO_BANCO]"})
        EXPECT_NE(html.find(key), std::string::npos) << key;
    // The entry has three lines, so the numbered keys stop at 3.
    EXPECT_EQ(html.find("[CUENTA.4]"), std::string::npos);
    // The page's texts are escaped.
    EXPECT_NE(html.find("Factura &lt;7&gt; &amp; Co"), std::string::npos);
    EXPECT_EQ(html.find("<7>"), std::string::npos);
}

// "Fusión" fills a template chosen by the user with the entry's values and
// opens the result; cancelling the choice merges nothing.
TEST_F(EntryTab, MergeFillsTheChosenTemplate) {
    test::useScratchTmp();
    const std::filesystem::path model = company.root.path() / "modelo.txt";
    const std::filesystem::path made = company.root.path() / "salida.txt";
    // The template covers a heading, line values, a note and a line the entry does not have.
    std::ofstream(model, std::ios::binary)
        << "[TITULO]|[CUENTA.1]|[TXTDEBE.1]|[HABER.2]|[CONCEPTO.3]|[NOTAS.2]|[CUENTA.4]";
    std::vector<std::string> opened;
    core::DesktopOpener previous = core::installDesktopOpener([&](const std::string& target) {
        opened.push_back(target);
        return true;
    });
    // An empty answer stands for a cancelled file dialog.
    company.ui.answerFile(std::nullopt);
    page->findChild<QPushButton*>("FUSION")->click();
    EXPECT_TRUE(opened.empty());

    // Two dialogs follow each other: the template to read, then the file to write.
    company.ui.answerFile(model.string()).answerFile(made.string());
    page->findChild<QPushButton*>("FUSION")->click();
    core::installDesktopOpener(previous);
    ASSERT_EQ(opened.size(), 1u);
    std::ifstream file(made, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    // The two amounts are formatted differently: TXTDEBE like the amounts in the list, HABER with
    // the company's decimals. CONCEPTO.3 gives the account's title, and CUENTA.4 lies beyond the
    // entry and becomes empty, so the text ends at the last bar.
    EXPECT_EQ(text, "Factura 7|43001|" + common::PNUMERO(121) + "|" +
                        common::CPNUMERO0(runtime::Value(100.0), 0,
                                          settings::companySettings().DECIMALES) +
                        "|IVA REPERCUTIDO|segunda|");
}

}  // namespace
}  // namespace vyr::accounting
