/*
 * Drives the real invoice editor windows and checks the pages that surround the invoice itself:
 * extra labels and values, attachments, the data page, due dates and balances. The fixture fills
 * an accounting registry with accounts, one VAT type and one customer, and prepare loads an
 * invoice that a test then changes through page calls and saves with the Accept command. Results
 * are read back from the tables or from a second editor opened on the saved record. Questions and
 * file pickers take replies queued on f.ui, so an answer must be queued before the call that asks.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <array>
#include <filesystem>
#include <fstream>

#include "accounting/ledger.h"
#include "core/globals.h"
#include "data/fetidat.h"
#include "data/ffacturas.h"
#include "data/fiva.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "invoicing/attachments.h"
#include "invoicing/invoice_posting.h"
#include "invoicing/windows/invoice_windows.h"
#include "invoicing/windows/te_datos.h"
#include "invoicing/windows/vajustes.h"
#include "invoicing/windows/veemitidas.h"
#include "invoicing/windows/veinfoadicional.h"
#include "invoicing/windows/verecibidas.h"
#include "journal_fixture.h"
#include "platform/system_text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/table_rows.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "support/windows/tab_texts.h"
#include "ui/windows/jgride.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/record_vouchers.h"

namespace vyr::invoicing {
namespace {

namespace fs = std::filesystem;
using runtime::Symbol;
using runtime::Value;
using test::ymd;
using What = test::ScriptedUserInterface::What;

// The items of a menu as "text=command", a submenu as "text>" followed by
// its items, separators as "-".
std::vector<std::string> items(const QMenu& menu) {
    std::vector<std::string> out;
    for (const QAction* a : menu.actions()) {
        if (a->isSeparator()) {
            out.push_back("-");
        } else if (a->menu()) {
            out.push_back(platform::fromQString(a->text()) + ">");
            // A submenu is flattened by recursion, and its items gain one leading space per level,
            // which is why the delete entries read " uno.pdf=1504".
            for (const std::string& inner : items(*a->menu())) out.push_back(" " + inner);
        } else {
            // The command number travels in the action's data. An action without data reads as 0,
            // so a forgotten command would show as "text=0".
            out.push_back(platform::fromQString(a->text()) + "=" +
                          std::to_string(a->data().toInt()));
        }
    }
    return out;
}

// Gives each test its own tables and document folder, with company 1 working in two decimals.
// Members are initialised in the order they are declared, so general must stay above
// previousIssued_ and previousReceived_, whose initialisers read through it.
class InvoicePages : public ::testing::Test {
protected:
    InvoicePages()
        : previousRoot_(core::CARPETARAIZ),
          previousCommon_(core::CARPETACOMUN),
          previousIssued_(general.SIIAEMITIDAS),
          previousReceived_(general.SIIARECIBIDAS) {
        // Qt needs an application object before the first widget is built, and every test here
        // that opens an editor builds widgets.
        test::ensureQtApplication();
        settings::companySettings().DECIMALES = 2;
        settings::companySettings().NUMEMPRESA = 1;
        core::CARPETARAIZ = f.root.path().string() + "/";
        fs::create_directories(f.root.path() / "Comun");
        core::CARPETACOMUN = (f.root.path() / "Comun").string() + "/";
        general.PREGENTSUCESIVAS = false;
        // These two switches decide whether an editor gets its "+ Datos" page. Tests that use
        // infoAdicional() rely on them, since it returns null when the issued one is off.
        general.SIIAEMITIDAS = true;
        general.SIIARECIBIDAS = true;
        installInvoicePosting();
        installInvoiceWindows();
        // The three accounts an invoice of 121 posts to: 121 on the customer, 100 on sales and 21
        // on VAT.
        f.addAccount("4300001", "CLIENTE UNO");
        f.addAccount("7000000", "VENTAS");
        f.addAccount("4770000", "IVA REPERCUTIDO");
        data::FIVA& types = *f.registry.N<data::FIVA>(data::kTiposIva);
        // EXPECT and not ASSERT, because ASSERT returns from the function and that does not
        // compile in a constructor.
        EXPECT_TRUE(types.APPEND());
        types.TIPO("R");
        types.NUMERO(1);
        types.TEXTO("General");
        types.IVA(21);
        types.CTA_IVA("4770000");
        data::FCLIENTES& customers = *f.registry.N<data::FCLIENTES>(data::kClientes);
        EXPECT_TRUE(customers.APPEND());
        customers.NUMERO(1);
        customers.NOMBRE("CLIENTE UNO");
        // Links the customer to the first account above, where the 121 shows up as a debit
        // balance.
        customers.CUENTA("4300001");
    }
    // Runs even when an ASSERT ends a test early, so the folders and switches go back before the
    // next fixture saves them again.
    ~InvoicePages() override {
        general.SIIAEMITIDAS = previousIssued_;
        general.SIIARECIBIDAS = previousReceived_;
        core::CARPETARAIZ = previousRoot_;
        core::CARPETACOMUN = previousCommon_;
    }

    // A new invoice of 121 to customer 1 on 15/03/2025, ready to accept.
    void prepare(VEEMITIDAS& dialog) {
        // The amount includes VAT: at 21% the 121 splits into a base of 100 and a tax of 21, the
        // figures the balances test expects.
        NewIssuedInvoice data;
        data.customer = 1;
        data.date = ymd(2025, 3, 15);
        data.amount = 121;
        data.firstDueDate = ymd(2025, 4, 15);
        // The values go by position. Number 1, "R", "General", 21 and "4770000" repeat the VAT
        // type stored by the constructor, so change both together.
        data.vatType = {Value(1),    Value("R"),       Value(1), Value("General"),
                        Value(21),   Value("4770000"), Value(0), Value(""),
                        Value(true), Value(false),     Value("")};
        // The editor holds the whole invoice before SETUP runs, the same order the reopened dialog
        // follows with DBF2VARIABLES_.
        dialog.editor().NUEVA_(data);
        dialog.editor().PONOPERACION(0, "7000000");
        dialog.SETUP(data::kEmitidas);
        dialog.show();
    }
    // The rows of a table that are not blanked for reuse.
    std::vector<std::string> rows(int table, const std::string& fields) {
        // Each row comes back as its fields joined with "|" in the order asked for, such as
        // "E|1|A|P-17".
        return test::liveRows(*f.registry.N(table), fields);
    }
    std::string pick(const std::string& name) {
        fs::create_directories(f.root.path() / "docs");
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before its path is handed out.
        std::ofstream(f.root.path() / "docs" / name) << "contenido de " << name;
        return (f.root.path() / "docs" / name).string();
    }

    test::JournalFixture f;
    settings::RPARGEN& general = settings::programSettings();

private:
    std::string previousRoot_, previousCommon_;
    bool previousIssued_, previousReceived_;
};

TEST_F(InvoicePages, BothEditorsShowTheMoreDataPageAfterTheirDataPage) {
    VEEMITIDAS issued(nullptr);
    // The two spaces after "Datos" belong to the issued editor's caption and are compared too; the
    // received one has none.
    EXPECT_EQ(test::tabTexts(issued.tabs()),
              (std::vector<std::string>{"Datos  ", "+ Datos", "Ajustes", "Contabilidad"}));
    VERECIBIDAS received(nullptr);
    EXPECT_EQ(test::tabTexts(received.tabs()),
              (std::vector<std::string>{"Datos", "+ Datos", "Ajustes", "Contabilidad"}));
    // Must be switched off before the window is built. The page is then not created at all, rather
    // than hidden.
    general.SIIAEMITIDAS = false;
    VEEMITIDAS without(nullptr);
    EXPECT_EQ(without.infoAdicional(), nullptr);
    EXPECT_EQ(test::tabTexts(without.tabs()),
              (std::vector<std::string>{"Datos  ", "Ajustes", "Contabilidad"}));
}

// A kind without labels opens with "Editar etiquetas" ticked; a label, a
// value and an external reference typed on a new invoice are written with
// it, and the reopened invoice shows them with the labels locked.
TEST_F(InvoicePages, LabelsValuesAndReferencesAreSavedWithTheInvoice) {
    VEEMITIDAS dialog(nullptr);
    prepare(dialog);
    VEINFOADICIONAL& page = *dialog.infoAdicional();
    EXPECT_TRUE(page.ODCEDITARETIQUETAS->isChecked());
    EXPECT_TRUE(page.GRIDSIEDITAMOS(Symbol("DLV"), 1, Symbol("ETIQUETA")));
    page.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("ETIQUETA"), Value("Pedido"));
    page.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("DATO"), Value("P-17"));
    // Grid rows map to key letters: row 1 is A and row 3 is C. Row 2 stays empty to show that a
    // gap writes nothing and does not shift the later keys.
    page.GRIDPONVALOR(Symbol("DLV"), 3, Symbol("ETIQUETA"), Value("Obra"));
    const std::string missing = "C:\\no\\existe\\plano.pdf";
    f.ui.answerFile(missing);
    page.NUEVO();
    ASSERT_EQ(page.references(), (std::vector<std::string>{missing}));
    // A missing file is still accepted as a reference. The list shows the notice with name and
    // folder apart, while references() keeps the full path.
    EXPECT_EQ(page.ODCLV->value(1, 1).asString(),
              "No existe el fichero plano.pdf [ C:\\no\\existe\\ ]");
    // The folder of the picked file is remembered in the company settings, even though the file
    // does not exist.
    EXPECT_EQ(settings::companySettings().CARPETAINFOADICIONAL, "C:\\no\\existe\\");
    // Looked up by key letter and not by row number: "A" finds the value, "1" finds nothing and
    // gives an empty text.
    EXPECT_EQ(page.FMVARIABLE("A"), "P-17");
    EXPECT_EQ(page.FMVARIABLE("1"), "");
    dialog.tabs()->setCurrentWidget(&page);
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("veemitidas_masdatos")));

    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_GT(dialog.NUEVORECNO, 0);
    // "Obra" has a label but no value, so it gets a row here and none in the table of values.
    EXPECT_EQ(rows(data::kCodigosInformacion, "TIPO,CLAVE,FORMA,CODIGO"),
              (std::vector<std::string>{"E|A|C|Pedido", "E|C|C|Obra"}));
    // References share the table of values, under the key "*" and the same invoice number.
    EXPECT_EQ(rows(data::kDatosInformacion, "TIPO,NUMERO,CLAVE,TEXTO"),
              (std::vector<std::string>{"E|1|A|P-17", "E|1|*|" + missing}));

    VEEMITIDAS reopened(nullptr);
    reopened.editor().DBF2VARIABLES_(static_cast<std::uint32_t>(dialog.NUEVORECNO));
    reopened.SETUP(data::kEmitidas);
    VEINFOADICIONAL& again = *reopened.infoAdicional();
    // The kind has labels by now, so the box opens unticked. That locks the label cells only; the
    // values stay editable.
    EXPECT_FALSE(again.ODCEDITARETIQUETAS->isChecked());
    EXPECT_FALSE(again.GRIDSIEDITAMOS(Symbol("DLV"), 1, Symbol("ETIQUETA")));
    EXPECT_TRUE(again.GRIDSIEDITAMOS(Symbol("DLV"), 1, Symbol("DATO")));
    EXPECT_EQ(again.label(1), "Pedido");
    EXPECT_EQ(again.value(1), "P-17");
    EXPECT_EQ(again.label(3), "Obra");
    EXPECT_EQ(again.references(), (std::vector<std::string>{missing}));
    // A reference taken off after asking, a value cleared: both rows go.
    again.ODCLV->SELECCIONA(1);
    f.ui.answerYes();
    again.BORRAR();
    EXPECT_EQ(f.ui.texts(What::Ask).back(),
              "\xBF Borramos la referencia al documento :\r\n" + missing + " ?");
    again.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("DATO"), Value(""));
    reopened.COMANDO(ui::Cmd::Accept);
    EXPECT_TRUE(rows(data::kDatosInformacion, "TIPO,NUMERO,CLAVE,TEXTO").empty());
    // Label rows carry no invoice number: they belong to the kind, so clearing this invoice's
    // value leaves them in place.
    EXPECT_EQ(rows(data::kCodigosInformacion, "CLAVE,CODIGO"),
              (std::vector<std::string>{"A|Pedido", "C|Obra"}));
}

// The two kinds hold the same labels under different keys, so a copy by key would land in the
// wrong rows. The texts also differ in case and in a trailing space, which the match must ignore.
TEST_F(InvoicePages, CopyingFromAnotherRecordMatchesLabelsByTextAndKeepsValues) {
    data::JSERVER& labels = *f.registry.N<data::JSERVER>(data::kCodigosInformacion);
    const auto label = [&](const char* kind, const char* key, const char* text) {
        EXPECT_TRUE(labels.APPEND());
        labels.FIELDPUT("TIPO", Value(kind));
        labels.FIELDPUT("CLAVE", Value(key));
        labels.FIELDPUT("CODIGO", Value(text));
    };
    // "I" is the kind of issued delivery notes.
    label("I", "B", "obra ");
    label("I", "C", "Pedido");
    label("E", "A", "OBRA");
    label("E", "D", "Pedido");
    data::JSERVER& values = *f.registry.N<data::JSERVER>(data::kDatosInformacion);
    const auto value = [&](const char* kind, double number, const char* key, const char* text) {
        EXPECT_TRUE(values.APPEND());
        values.FIELDPUT("TIPO", Value(kind));
        values.FIELDPUT("NUMERO", Value(number));
        values.FIELDPUT("CLAVE", Value(key));
        values.FIELDPUT("TEXTO", Value(text));
    };
    value("I", 5, "B", "Calle Mayor");
    value("I", 5, "C", "P-9");
    VEEMITIDAS dialog(nullptr);
    VEINFOADICIONAL& page = *dialog.infoAdicional();
    // The page is set up alone, with the labels already in their table, so that row 4 is "Pedido"
    // when its value is typed.
    page.SETUP("E", 0);
    page.GRIDPONVALOR(Symbol("DLV"), 4, Symbol("DATO"), Value("P-1"));
    // Note 5 has "Calle Mayor" under B, "obra ", which matches "OBRA" under A and lands in row 1.
    // Its "P-9" under C matches "Pedido" under D, but row 4 already holds "P-1", which stays.
    dialog.COPIAINFOADICIONALALBARAN(5);
    EXPECT_EQ(page.value(1), "Calle Mayor");
    EXPECT_EQ(page.value(4), "P-1");
}

TEST_F(InvoicePages, TheAttachmentsMenuOpensAddsAndTakesOffFiles) {
    QMenu empty;
    fillAttachmentsMenu(empty, {});
    // Commands are numbered from 1501 in menu order, without counting separators or the submenu
    // title, so "Añadir" is 1501 here and 1503 with two files. The literal is cut after \xF1
    // because the "ad" that follows would be read as more hex digits.
    EXPECT_EQ(items(empty), (std::vector<std::string>{"A\xF1"
                                                      "adir=1501"}));

    VEEMITIDAS dialog(nullptr);
    prepare(dialog);
    CLJUSTIFICANTES& attached = dialog.editor().OJUSTIFICANTES();
    ASSERT_TRUE(attached.NUEVO(pick("uno.pdf")));
    ASSERT_TRUE(attached.NUEVO(pick("dos.pdf")));
    QMenu menu;
    fillAttachmentsMenu(menu, attached.shownNames());
    EXPECT_EQ(items(menu),
              (std::vector<std::string>{"uno.pdf=1501", "dos.pdf=1502", "-",
                                        "A\xF1"
                                        "adir=1503",
                                        "-", "Borrar>", " uno.pdf=1504", " dos.pdf=1505"}));
    // Taking the second off asks by its stored name and deletes its file.
    f.ui.answerYes();
    // With two files the delete entries start at 1504, so 1505 is the second file. The number is
    // only right for the menu as it stands before the deletion.
    dialog.MENUEJECUTA(1505);
    ASSERT_FALSE(f.ui.texts(What::Ask).empty());
    EXPECT_EQ(f.ui.texts(What::Ask).back(),
              "\xBF Borramos de la lista el justificante : 001_E_00002_dos.pdf ?");
    // names() gives the stored names, with the kind letter and a running number before the picked
    // name; shownNames() gives the names as the menu shows them.
    EXPECT_EQ(attached.names(), (std::vector<std::string>{"001_E_00001_uno.pdf"}));
    // The file goes at once, before the invoice is accepted. The same check after the save makes
    // sure that accepting does not bring it back.
    EXPECT_FALSE(fs::exists(attachmentFolder() / "001_E_00002_dos.pdf"));
    // "Añadir" from the menu itself: the file picker, cancelled here.
    f.ui.answerFile(std::nullopt);
    // Set up before JUSTIFICANTES opens the popup. Items count from 1 with separators included:
    // with one file left they are "uno.pdf", a separator and then "Añadir".
    test::pickPopupItem(3);
    dialog.JUSTIFICANTES();
    EXPECT_EQ(f.ui.texts(What::AskFile).size(), 1u);
    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_GT(dialog.NUEVORECNO, 0);
    EXPECT_FALSE(fs::exists(attachmentFolder() / "001_E_00002_dos.pdf"));
    // A new list made for a kind and number reads what was stored for them, here under invoice 1.
    EXPECT_EQ(CLJUSTIFICANTES("E", 1).names(), (std::vector<std::string>{"001_E_00001_uno.pdf"}));
}

// The treasury editors' vouchers are the attachments of table 9 (kind "B"),
// read for the record they are made for and written under the number the
// save gives.
TEST_F(InvoicePages, TreasuryRecordsGetTheirVouchers) {
    CLJUSTIFICANTES stored("B", 7);
    ASSERT_TRUE(stored.NUEVO(pick("extracto.pdf")));
    EXPECT_TRUE(stored.GRABA(7));
    EXPECT_TRUE(stored.names().empty()) << "the save empties the list";
    const ui::RecordVouchers vouchers = ui::recordVouchers(data::kMovBancos, 7);
    ASSERT_TRUE(vouchers.save);
    // Read for record 7 but saved under 8, so the number that counts is the one given at the save.
    vouchers.save(8);
    EXPECT_EQ(CLJUSTIFICANTES("B", 8).names(),
              (std::vector<std::string>{"001_B_00001_extracto.pdf"}));
}

// The issued book's data page has what the received one has: the
// declaration key, the references and the record's mark, written with the
// invoice, and the button that splits a due date.
TEST_F(InvoicePages, TheIssuedDataPageKeepsTheKeyTheReferencesAndTheMark) {
    // A copy and not a reference, so it keeps the old marks when the next line replaces them. Both
    // lists are set before the editor is built.
    const auto savedMarks = general.MARCAS;
    general.MARCAS = {{"EMI", "B", "REVISADA", 0}};
    general.DECLTERCEROS = {"No declarable", "Ventas"};
    VEEMITIDAS dialog(nullptr);
    prepare(dialog);
    TE_DATOS& page = dialog.datos();
    // The key letter follows the position in DECLTERCEROS: "No declarable" is A and "Ventas" is B.
    // A new issued invoice starts on B, so the test moves to A to see a real change saved.
    EXPECT_EQ(platform::fromQString(page.ODCDECLTERC->currentData().toString()), "B");
    page.ODCDECLTERC->setCurrentIndex(page.ODCDECLTERC->findData(QStringLiteral("A")));
    EXPECT_EQ(platform::fromQString(page.OCCTOTALDECL->text()), "No declarable = Total");
    auto* mark = page.findChild<QComboBox*>(QStringLiteral("ODCMARCA"));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->currentIndex(), 0);
    mark->setCurrentIndex(mark->findData(QStringLiteral("B")));
    dialog.editor().OREFERENCIAS().PONNUEVAS({3});
    // The references were set on the object directly and not through the button, so the caption is
    // refreshed by hand.
    dialog.editor().OREFERENCIAS().CAPTION();
    EXPECT_EQ(platform::fromQString(page.control<QPushButton>("REFERENCIAS")->text()), "Ref+");
    EXPECT_NE(page.findChild<QPushButton*>(QStringLiteral("VTODIVIDIR")), nullptr);
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("veemitidas_datos_marca")));

    dialog.COMANDO(ui::Cmd::Accept);
    // Put back before the ASSERT below, which would leave the test at once on a failed save.
    general.MARCAS = savedMarks;
    general.DECLTERCEROS.clear();
    ASSERT_GT(dialog.NUEVORECNO, 0);
    EXPECT_EQ(rows(data::kEmitidas, "NUMERO,MARCA,DECLTERC"), (std::vector<std::string>{"1|B|A"}));
    // The row ties reference 3 to invoice 1, the number the invoice got when it was saved.
    EXPECT_EQ(rows(data::kReferenciasAsignadas, "TIPO,NUMERO,TPNUMERO"),
              (std::vector<std::string>{"E|3|1"}));
}

// "D" with no due date chosen says so instead of doing nothing.
TEST_F(InvoicePages, SplittingWithNoDueDateChosenSaysSo) {
    VEEMITIDAS dialog(nullptr);
    prepare(dialog);
    TE_DATOS& page = dialog.datos();
    // The invoice has its single due date, so the message comes from nothing being chosen and not
    // from an empty list.
    ASSERT_EQ(dialog.editor().OVTOS().NUMVENCIMIENTOS(), 1);
    page.control<QPushButton>("VTODIVIDIR")->click();
    EXPECT_EQ(f.ui.texts(What::Message),
              (std::vector<std::string>{"Es necesario elegir el vencimiento a dividir"}));
    EXPECT_EQ(dialog.editor().OVTOS().NUMVENCIMIENTOS(), 1);
}

// The adjustments page sums every entry of the invoice per account, debit
// balances first; the ledger opened from it takes the invoice's unsaved
// lines of the account from every entry, with a running balance.
TEST_F(InvoicePages, TheAdjustmentsPageShowsBalancesAndTheLedgerTakesTheUnsavedLines) {
    f.addAccount("6290000", "OTROS SERVICIOS");
    VEEMITIDAS dialog(nullptr);
    prepare(dialog);
    // Adds a debit of 5 to an account the invoice did not use. Its counterpart goes to sales,
    // whose credit grows from 100 to 105.
    dialog.editor().OAPUNTES().AGREGAR("6290000", 5, "I", true, false, false);
    dialog.ajustes().ESCRIBELV(1);
    dialog.tabs()->setCurrentWidget(&dialog.ajustes());
    const ui::JLISTVIEW& balances = *dialog.ajustes().ODCLVSALDOS;
    ASSERT_EQ(balances.rowCount(), 4);
    // Account, debit and credit, ordered by account within each side. Both sides add up to 126:
    // 121 + 5 and 21 + 105.
    const std::vector<std::array<std::string, 3>> expected{{"4300001", "121,00", ""},
                                                           {"6290000", "5,00", ""},
                                                           {"4770000", "", "21,00"},
                                                           {"7000000", "", "105,00"}};
    for (int row = 1; row <= 4; ++row) {
        SCOPED_TRACE(row);
        const auto& e = expected[std::size_t(row - 1)];
        EXPECT_EQ(balances.value(row, 1).asString(), e[0]);
        EXPECT_EQ(balances.value(row, 3).asString(), e[1]);
        EXPECT_EQ(balances.value(row, 4).asString(), e[2]);
    }
    EXPECT_EQ(balances.value(2, 2).asString(), "OTROS SERVICIOS");
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("veemitidas_ajustes_saldos")));

    std::unique_ptr<accounting::LedgerTable> ledger = accounting::LedgerTable::create();
    // Nothing has been accepted yet, so these lines can only come from the open editor.
    dialog.MAYOR("7000000", *ledger);
    // This local hides the fixture's rows() for the rest of the test.
    std::vector<std::string> rows;
    ledger->GOTOP();
    while (!ledger->EOF_()) {
        // The cast drops decimals, which is harmless only because the amounts here are whole.
        rows.push_back(std::to_string(int(ledger->FIELDGET("DEBE").asNumber())) + "|" +
                       std::to_string(int(ledger->FIELDGET("HABER").asNumber())) + "|" +
                       std::to_string(int(ledger->FIELDGET("SALDO").asNumber())));
        ledger->SKIP(1);
    }
    // The ledger keeps the two lines apart where the page sums them. The balance is debit less
    // credit, so it runs from -100 to -105.
    EXPECT_EQ(rows, (std::vector<std::string>{"0|100|-100", "0|5|-105"}));
}

}  // namespace
}  // namespace vyr::invoicing
