#include "commerce/windows/invoicing_tab.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <filesystem>

#include "commerce/batch_invoice_printing.h"
#include "commerce/document_invoicing.h"
#include "commerce/windows/delivery_note_services_windows.h"
#include "commerce/windows/vealbaranes.h"
#include "common/amount_words.h"
#include "core/table_writes.h"
#include "data/falbaranes.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "document_company.h"
#include "invoicing/additional_information.h"
#include "invoicing/invoice_posting.h"
#include "invoicing/issued_invoice_list.h"
#include "invoicing/windows/invoice_data_page.h"
#include "invoicing/windows/invoice_notes_page.h"
#include "invoicing/windows/invoice_windows.h"
#include "invoicing/windows/veemitidas.h"
#include "invoicing/windows/veinfoadicional.h"
#include "invoicing/windows/verecibidas.h"
#include "platform/system_text.h"
#include "printing/clformatos.h"
#include "reference_rows.h"
#include "runtime/codepage.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/pdf_formats.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/label_text.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "support/windows/tab_texts.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/keldorsle.h"

namespace vyr::commerce {
namespace {

using runtime::Value;
using What = test::ScriptedUserInterface::What;

// Customer 7 with notes 1 (121,00 with VAT), 2 (split "1" 60,50, split
// "2" 24,20) and 3 (242,00); invoice 70 of 100,00 links note 1 and split 2.
class InvoicingTab : public ::testing::Test {
protected:
    InvoicingTab() {
        test::ensureQtApplication();
        general.SIFACTURACION = true;
        general.PREGENTSUCESIVAS = false;
        invoicing::installInvoicePosting();
        invoicing::installInvoiceWindows();
        installDeliveryNoteServices();
        settings::companySettings().PLNUMEMI = {{"0", "B\xE1sica", "{FACTURA}/{A\xD1O}", "S"}};
        shop.addCustomer(7, "CLIENTE SIETE", "4300007");
        shop.company.addAccount("7000000", "VENTAS");
        shop.addSplitNotes();
        shop.addNote("E", 3, 7, runtime::Date::fromText("01/03/2025"));
        shop.addDocumentLine("E", 3, test::DocumentCompany::itemLine(200));
        pending = CLALBARANES("E").pendingNotes(0, 7, {});
        record = addInvoice(70, 100);
        InvoiceNotes writer("E");
        writer.PONALBARANES({pending[0], pending[2]});
        EXPECT_TRUE(writer.GRABAALBARANES(70));
    }
    ~InvoicingTab() override {
        general.SIFACTURACION = savedInvoicing_;
        general.PREGENTSUCESIVAS = savedAsk_;
        invoicing::deliveryNoteServices() = {};
        invoicing::invoiceNotesPageFactory() = nullptr;
        noteChoosers() = {};
    }
    // Customer 7's invoice `number` of 31/03/2025 for `total`: its record.
    std::uint32_t addInvoice(double number, double total) {
        data::FEMITIDAS& invoices = *shop.company.registry.N<data::FEMITIDAS>(data::kEmitidas);
        EXPECT_TRUE(invoices.APPEND());
        invoices.NUMERO(number);
        invoices.CLIENTE(7);
        invoices.CLCUENTA("4300007");
        invoices.FECHA(runtime::Date::fromText("31/03/2025"));
        invoices.TOTAL(total);
        return invoices.RECNO();
    }
    static VEFACTURACION& tab(invoicing::VEEMITIDAS& editor) {
        auto* page = dynamic_cast<VEFACTURACION*>(editor.notesPage());
        EXPECT_NE(page, nullptr);
        return *page;
    }

    test::DocumentCompany shop;
    settings::RPARGEN& general = settings::programSettings();
    std::vector<runtime::Array> pending;  // note 1, split 1, split 2, note 3
    std::uint32_t record = 0;

private:
    bool savedInvoicing_ = settings::programSettings().SIFACTURACION;
    bool savedAsk_ = settings::programSettings().PREGENTSUCESIVAS;
};

// With every page on, each book's editor inserts its pages after "Datos"
// in its own order: the issued one "Vencimientos" before "Facturación",
// the received one after it.
TEST_F(InvoicingTab, EachBookOrdersThePagesAfterItsData) {
    const bool dueDates = general.ERVENCIMIENTOS, issuedInfo = general.SIIAEMITIDAS,
               receivedInfo = general.SIIARECIBIDAS;
    general.ERVENCIMIENTOS = general.SIIAEMITIDAS = general.SIIARECIBIDAS = true;
    const std::string invoicing = runtime::w1252("Facturación");
    {
        invoicing::VEEMITIDAS issued(nullptr);
        EXPECT_EQ(test::tabTexts(issued.tabs()),
                  (std::vector<std::string>{"Datos  ", "+ Datos", "Vencimientos", invoicing,
                                            "Ajustes", "Contabilidad"}));
        invoicing::VERECIBIDAS received(nullptr);
        EXPECT_EQ(test::tabTexts(received.tabs()),
                  (std::vector<std::string>{"Datos", "+ Datos", invoicing, "Vencimientos",
                                            "Ajustes", "Contabilidad"}));
        EXPECT_EQ(received.tabs()->currentIndex(), 0);
    }
    general.ERVENCIMIENTOS = dueDates;
    general.SIIAEMITIDAS = issuedInfo;
    general.SIIARECIBIDAS = receivedInfo;
}

TEST_F(InvoicingTab, TheTabListsTheLinkedNotesAndWarnsOfADifferentTotal) {
    invoicing::VEEMITIDAS editor(nullptr);
    editor.editor().DBF2VARIABLES_(record);
    ASSERT_EQ(platform::fromQString(editor.tabs()->tabText(1)), runtime::w1252("Facturación"));
    VEFACTURACION& page = tab(editor);
    EXPECT_EQ(page.ODCLV->rowCount(), 2);
    EXPECT_EQ(vyr::test::labelText(page.ODCSUMA), "120,00 ");
    EXPECT_EQ(vyr::test::labelText(page.ODCTOTAL), "145,20 ");
    EXPECT_FALSE(page.ODCIMPIRPF->isVisibleTo(&page)) << "no IRPF";
    EXPECT_FALSE(page.ODCTOTALFINAL->isVisibleTo(&page)) << "no deductions";
    EXPECT_EQ(vyr::test::labelText(page.ODCNOCOINCIDETOTAL),
              "145,20 No coincide con el total de la factura = 100,00");
    EXPECT_TRUE(page.OCCCAMBIARFACTURA->isVisibleTo(&page));
    editor.tabs()->setCurrentWidget(&page);
    EXPECT_TRUE(test::grabToArtifact(&editor, QStringLiteral("vefacturacion")));

    // A total with decimals as the notes' is no mismatch.
    editor.page().ODCTOTAL->VALUE__(Value(145.2));
    page.CALCULATOTALES();
    EXPECT_FALSE(page.ODCNOCOINCIDETOTAL->isVisibleTo(&page));
    editor.page().ODCTOTAL->VALUE__(Value(100.0));
    page.CALCULATOTALES();

    // "Rehacer factura" answered no twice still takes the notes' total; the
    // VAT lines stay, and the invoice's save check asks about them.
    shop.company.ui.clear();
    editor.editor().TOTDECLARAR = 100;
    const double vatLines = editor.editor().OIVA().SUMABASESMASIVA();
    shop.company.ui.answerNo().answerNo();
    page.CAMBIARFACTURA();
    EXPECT_EQ(editor.page().ODCTOTAL->TEXTVALUE(), "145.2");
    EXPECT_DOUBLE_EQ(editor.editor().TOTDECLARAR, 145.2);
    EXPECT_FALSE(page.ODCNOCOINCIDETOTAL->isVisibleTo(&page));
    EXPECT_DOUBLE_EQ(editor.editor().OIVA().SUMABASESMASIVA(), vatLines);
    shop.company.ui.clear();
    shop.company.ui.answerNo();
    EXPECT_FALSE(editor.editor().CONTROLERRORES());
    ASSERT_FALSE(shop.company.ui.texts(What::Ask).empty());
    EXPECT_EQ(shop.company.ui.texts(What::Ask).back().rfind(
                  runtime::w1252("No coinciden la suma de Bases mas el IVA con el total"), 0),
              0u);
    editor.page().ODCTOTAL->VALUE__(Value(100.0));
    editor.editor().TOTDECLARAR = 0;
    page.CALCULATOTALES();

    // The last link removed: the shorter list, no row selected.
    page.ODCLV->SELECCIONA(2);
    shop.company.ui.answerYes();
    page.MENOS();
    EXPECT_EQ(page.ODCLV->rowCount(), 1);
    EXPECT_EQ(page.ODCLV->UNSELECCIONADO(), 0);
    EXPECT_EQ(vyr::test::labelText(page.ODCTOTAL), "121,00 ");

    // Taking the notes' total without redoing the VAT lines: the total and
    // the declared amount follow, the warning goes.
    shop.company.ui.clear();
    shop.company.ui.answerNo().answerYes().answerDate(runtime::Date::fromText("30/04/2025"));
    page.CAMBIARFACTURA();
    EXPECT_EQ(editor.page().ODCTOTAL->TEXTVALUE(), "121");
    EXPECT_DOUBLE_EQ(editor.editor().TOTDECLARAR, 21);
    EXPECT_FALSE(page.ODCNOCOINCIDETOTAL->isVisibleTo(&page));
    EXPECT_DOUBLE_EQ(editor.editor().OVTOS().SUMA(), 121) << "the due dates were redone";
    // The date of the new due date of the difference was asked proposing
    // today.
    const auto asked = std::ranges::find(shop.company.ui.events(), What::AskDate,
                                         &test::ScriptedUserInterface::Event::what);
    ASSERT_NE(asked, shop.company.ui.events().end());
    EXPECT_EQ(asked->initial, runtime::Date::today().julian());
    EXPECT_EQ(shop.company.ui.texts(What::Ask),
              (std::vector<std::string>{runtime::w1252("¿ Rehacemos el IVA ?"),
                                        runtime::w1252("¿ Rehacemos los vencimientos ?")}));
}

TEST_F(InvoicingTab, LinksMoveAndAnEmptyNewInvoiceShowsNothing) {
    invoicing::VEEMITIDAS editor(nullptr);
    editor.editor().DBF2VARIABLES_(record);
    VEFACTURACION& page = tab(editor);
    page.ODCLV->SELECCIONA(2);
    page.ARRIBA();
    EXPECT_EQ(page.ODCLV->UNSELECCIONADO(), 1);
    EXPECT_EQ(page.ODCLV->value(1, 6).asString(), "2") << "the split moved up";
    page.ORDENARFECHAMAS();
    EXPECT_EQ(page.ODCLV->value(1, 1).asString(), "05/03/2025");
    page.ORDENARFECHAMENOS();
    EXPECT_EQ(page.ODCLV->value(1, 1).asString(), "10/03/2025");

    editor.editor().DBF2VARIABLES_(0);
    EXPECT_EQ(page.ODCLV->rowCount(), 0);
    EXPECT_EQ(vyr::test::labelText(page.ODCTOTAL), " ");
    EXPECT_FALSE(page.ODCNOCOINCIDETOTAL->isVisibleTo(&page));
    EXPECT_FALSE(page.DAMECALCULAFACTTOTAL().has_value());
}

// A note made or opened from the invoice's tab has no invoices panel of its
// own: its invoices are the ones this tab edits.
TEST_F(InvoicingTab, NotesOpenedFromTheTabShowNoInvoicesPanel) {
    invoicing::VEEMITIDAS editor(nullptr);
    editor.editor().DBF2VARIABLES_(record);
    VEFACTURACION& page = tab(editor);
    ASSERT_EQ(page.ODCLV->rowCount(), 2);
    for (const char* command : {"NUEVO", "MODIFICAR"}) {
        bool opened = false;
        test::whenModalOf<VEALBARANES>([&](VEALBARANES& note) {
            opened = true;
            EXPECT_EQ(note.document().invoices(), nullptr) << command;
            EXPECT_EQ(note.findChild<QWidget*>(QStringLiteral("ODCLVFACTURAS")), nullptr)
                << command;
            note.COMANDO(6);
        });
        if (std::string(command) == "NUEVO") {
            page.NUEVO();
        } else {
            page.ODCLV->SELECCIONA(1);
            page.MODIFICAR();
        }
        EXPECT_TRUE(opened) << command;
    }
}

// "Asociar" of the invoice list, through the installed services: the notes
// chosen make a new invoice whose quick dialog proposes their total, whose
// tab lists them, and whose save writes the links.
TEST_F(InvoicingTab, ChosenNotesBecomeANewInvoiceThroughTheListsServices) {
    EXPECT_DOUBLE_EQ(invoicing::SUMAALBARANES("E", 70), 145.2);
    noteChoosers().chooseNotes = [](platform::WindowHandle,
                                    const std::vector<std::vector<std::string>>& rows, bool) {
        EXPECT_EQ(rows.size(), 2u) << "split 1 and note 3 are pending";
        return std::vector<long>{2};
    };
    test::whenModalShows([](QWidget* w) {
        auto* quick = dynamic_cast<invoicing::VNEMITIDASC*>(w);
        ASSERT_NE(quick, nullptr);
        EXPECT_EQ(quick->ODCIMPORTE->TEXTVALUE(), "242");
        EXPECT_EQ(quick->ODCFECHA->TEXTVALUE(), "01/03/2025");
        EXPECT_EQ(quick->toolbar()->commandAction(100), nullptr) << "no several VAT types";
        test::whenModalShows(
            [](QWidget* e) {
                auto* editor = dynamic_cast<invoicing::VEEMITIDAS*>(e);
                ASSERT_NE(editor, nullptr);
                EXPECT_EQ(tab(*editor).ODCLV->rowCount(), 1);
                EXPECT_DOUBLE_EQ(editor->editor().OIVA().SUMABASES(), 200);
                EXPECT_FALSE(tab(*editor).ODCNOCOINCIDETOTAL->isVisibleTo(editor));
                editor->COMANDO(ui::Cmd::Accept);
            },
            5000, quick);
        quick->COMANDO(ui::Cmd::Accept);
    });
    const std::uint32_t made = invoicing::ASOCIAR(nullptr, "E", 7);
    ASSERT_NE(made, 0u);
    data::FEMITIDAS& invoices = *shop.company.registry.N<data::FEMITIDAS>(data::kEmitidas);
    invoices.GOTO(made);
    EXPECT_EQ(shop.noteState("E", 3), std::make_pair(invoices.NUMERO(), std::string(" ")));
    EXPECT_DOUBLE_EQ(invoicing::SUMAALBARANES("E", invoices.NUMERO()), 242);
}

// With the issued invoices' additional information on, each note added to
// the invoice fills the invoice's empty labelled values from the note's
// value of the same label (case and blanks aside); a typed value stays.
TEST_F(InvoicingTab, AddedNotesFillTheInvoicesAdditionalInformation) {
    const bool before = general.SIIAEMITIDAS;
    general.SIIAEMITIDAS = true;
    invoicing::CLINFOADICIONAL::Letters noteLabels{}, noteValues{}, invoiceLabels{};
    noteLabels[0] = "Obra";
    noteLabels[1] = "Transportista";
    noteValues[0] = "NAVE 2";
    noteValues[1] = "SEUR";
    EXPECT_TRUE(invoicing::CLINFOADICIONAL("I", 0).GRABA(3, noteLabels, noteValues, {}));
    invoiceLabels[0] = "TRANSPORTISTA ";
    invoiceLabels[1] = "Obra";
    EXPECT_TRUE(invoicing::CLINFOADICIONAL("E", 0).GRABA(0, invoiceLabels, {}, {}));
    {
        invoicing::VEEMITIDAS editor(nullptr);
        editor.editor().DBF2VARIABLES_(record);
        invoicing::VEINFOADICIONAL& info = *editor.infoAdicional();
        info.GRIDPONVALOR(runtime::Symbol("DLV"), 2, runtime::Symbol("DATO"), Value("NAVE 7"));
        noteChoosers().chooseNotes = [](platform::WindowHandle,
                                        const std::vector<std::vector<std::string>>&,
                                        bool) { return std::vector<long>{1}; };  // note 3
        tab(editor).MAS();
        ASSERT_EQ(tab(editor).ODCLV->rowCount(), 3);
        EXPECT_EQ(info.value(1), "SEUR");
        EXPECT_EQ(info.value(2), "NAVE 7");
        EXPECT_EQ(tab(editor).protocol().FMVARIABLE("IA_A"), "SEUR")
            << "the invoice prints its values as edited";
    }
    general.SIIAEMITIDAS = before;
}

// The invoice's total field reads back as the number it holds, with or
// without cents and thousands, wherever the tab takes it.
// "REFERENCIAS" prints the references as the editor holds them: the panel
// prints without saving, so one added or removed since the last save counts,
// and a new invoice prints its own before its first save.
TEST_F(InvoicingTab, TheReferencesPrintAsEditedNotAsLastSaved) {
    test::addReferenceType(shop.company.registry, "E", 1, "ZONA NORTE");
    test::addReferenceType(shop.company.registry, "E", 2, "ZONA SUR");
    test::addReferenceRow(shop.company.registry, "E", 1, 70);
    invoicing::VEEMITIDAS editor(nullptr);
    editor.editor().DBF2VARIABLES_(record);
    const auto printed = [&] { return tab(editor).protocol().FMVARIABLE("REFERENCIAS"); };
    EXPECT_EQ(printed(), "ZONA NORTE");
    editor.editor().OREFERENCIAS().PONNUEVAS({1, 2});
    EXPECT_EQ(printed(), "ZONA NORTE,ZONA SUR") << "one added, not saved";
    editor.editor().OREFERENCIAS().PONNUEVAS({2});
    EXPECT_EQ(printed(), "ZONA SUR") << "one removed, not saved";

    editor.editor().DBF2VARIABLES_(0);
    EXPECT_EQ(printed(), "");
    editor.editor().OREFERENCIAS().PONNUEVAS({2, 1});
    EXPECT_EQ(printed(), "ZONA SUR,ZONA NORTE") << "a new invoice";
}

struct TotalCase {
    double total;
    const char* printed;
};
const TotalCase kTotalCases[] = {
    {0.05, "0,05"},       {1543.36, "1.543,36"},        {4065.6, "4.065,60"},
    {38115, "38.115,00"}, {1234567.89, "1.234.567,89"},
};

TEST_F(InvoicingTab, AnInvoiceWithoutNotesPrintsTheTotalItsFieldHolds) {
    const std::uint32_t own = addInvoice(71, 10);
    invoicing::VEEMITIDAS editor(nullptr);
    editor.editor().DBF2VARIABLES_(own);
    for (const TotalCase& c : kTotalCases) {
        editor.page().ODCTOTAL->VALUE__(Value(c.total));
        EXPECT_EQ(tab(editor).protocol().FMVARIABLE("TOTAL"), c.printed) << c.total;
        EXPECT_EQ(tab(editor).protocol().FMVARIABLE("CTOTAL"),
                  common::NUMEROENLETRAS(c.total, settings::companySettings().ENEUROS))
            << c.total;
    }
}

// Taking the notes' total (145,20) moves the declared amount by what the
// invoice's total was short of it.
TEST_F(InvoicingTab, TakingTheNotesTotalMovesTheDeclaredAmountByTheDifference) {
    for (const TotalCase& c : kTotalCases) {
        invoicing::VEEMITIDAS editor(nullptr);
        editor.editor().DBF2VARIABLES_(record);
        editor.page().ODCTOTAL->VALUE__(Value(c.total));
        editor.editor().TOTDECLARAR = 0;
        shop.company.ui.clear();
        shop.company.ui.answerYes().answerNo();
        tab(editor).CAMBIARFACTURA();
        EXPECT_NEAR(editor.editor().TOTDECLARAR, 145.2 - c.total, 0.001) << c.printed;
        EXPECT_EQ(editor.page().ODCTOTAL->TEXTVALUE(), "145.2") << c.printed;
    }
}

// In the received-invoice editor the tab works on received notes (table 31)
// of the invoice's supplier.
TEST_F(InvoicingTab, TheReceivedEditorsTabChoosesTheSuppliersNotes) {
    shop.company.addAccount("4000005", "PROVEEDOR CINCO");
    shop.addNote("R", 4, 5);
    shop.addDocumentLine("R", 4, test::DocumentCompany::itemLine(80));
    invoicing::VERECIBIDAS editor(nullptr);
    const invoicing::NewReceivedInvoice data = test::DocumentCompany::receivedInvoice(
        runtime::Date::fromText("20/03/2025"), runtime::Date::fromText("15/03/2025"));
    editor.editor().NUEVA_(data);
    auto* page = dynamic_cast<VEFACTURACION*>(editor.notesPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->kind(), "R");
    std::vector<std::vector<std::string>> offered;
    noteChoosers().chooseNotes = [&offered](platform::WindowHandle,
                                            const std::vector<std::vector<std::string>>& rows,
                                            bool issued) {
        EXPECT_FALSE(issued);
        offered = rows;
        return std::vector<long>{1};
    };
    page->MAS();
    EXPECT_EQ(offered.size(), 1u) << "only supplier 5's note";
    EXPECT_EQ(page->ODCLV->rowCount(), 1);
    EXPECT_EQ(page->ODCLV->UNSELECCIONADO(), 1);
    EXPECT_EQ(vyr::test::labelText(page->ODCTOTAL), "96,80 ");
}

// "Copia observaciones" offers its choices in the pop-up list and copies
// the note's observations as they stand.
TEST_F(InvoicingTab, TheNotesObservationsAreCopiedAsTheyStand) {
    const std::string observations = "VER PEDIDO  \r\n";
    data::JSERVER& notes = *shop.company.registry.N<data::FALBEMI>(data::kAlbaranesEmitidos);
    for (std::uint32_t r = 1; r <= notes.RECCOUNT(); ++r) {
        ASSERT_TRUE(notes.GOTO(r));
        notes.FIELDPUT("NOTAS", runtime::Value(observations));
    }
    ASSERT_TRUE(core::commitOrTell(notes));
    invoicing::VEEMITIDAS editor(nullptr);
    editor.editor().DBF2VARIABLES_(record);
    VEFACTURACION& page = tab(editor);
    page.ODCLV->SELECCIONA(1);
    editor.page().setNotes("");
    shop.company.ui.clear();
    shop.company.ui.answerPopup(1);
    page.COPIAOBSERVACIONES();
    EXPECT_EQ(shop.company.ui.texts(What::PopupList), std::vector<std::string>{"Copiar"});
    EXPECT_EQ(editor.page().NOTAS(), observations);
    shop.company.ui.answerPopup(2);
    page.COPIAOBSERVACIONES();
    EXPECT_EQ(editor.page().NOTAS(), observations + "\r\n" + observations);
}

// "Imprimir" of the editor: the invoice through its default format ("FE")
// to the PDF pseudo printer, its body the linked notes' lines and its
// variables the notes' totals.
TEST_F(InvoicingTab, TheInvoicePrintsThroughItsFormatToPdf) {
    test::DocumentCompany::Line freight = test::DocumentCompany::itemLine(10);
    freight.type = "1";
    freight.text = "PORTES";
    shop.addDocumentLine("E", 1, freight);
    const std::string dot = "\xB7";
    const std::string sheetMemo =
        "APUNTE=TEXTO" + dot + "2" + dot + "2" + dot + "30\r\n" + "APUNTE=IMPORTE" + dot + "1" +
        dot + "40" + dot + "15\r\n" + "VARIABLE=TOTAL" + dot + "60" + dot + "40" + dot + "15\r\n" +
        "VARIABLE=IVA_1_IMPORTE" + dot + "62" + dot + "40" + dot + "15\r\n" + "APNUMERO=20\r\n";
    test::storePdfFormat("FE", "Factura de prueba", "Factura", sheetMemo);
    // The default format, the format chosen from the print menu (its first
    // entry) and the format's own command print the same invoice.
    for (const int command : {200, 201, 202}) {
        SCOPED_TRACE(command);
        test::TempDir out;
        const std::filesystem::path file = out.path() / "factura.pdf";
        std::string title;
        {
            const test::PdfDocumentOutput pdf(file);
            printing::DocumentOutput output = printing::documentOutput();
            output.menu = [](platform::WindowHandle, const runtime::Array&, int first) {
                return first;
            };
            output.pdf = [&title, write = output.pdf](
                             platform::WindowHandle window, const std::string& printTitle,
                             data::JSERVER& spool, printing::JPRINTEXTRA& printer) {
                title = printTitle;
                write(window, printTitle, spool, printer);
            };
            printing::installDocumentOutput(output);
            invoicing::VEEMITIDAS editor(nullptr);
            editor.editor().DBF2VARIABLES_(record);
            tab(editor).FMTOOLS(command);
        }
        ASSERT_TRUE(std::filesystem::exists(file));
        EXPECT_EQ(title.substr(0, 4), "EMI_") << title;
        std::string text;
        ASSERT_EQ(test::runProgram({"/usr/bin/pdftotext", "-layout", file.string(), "-"}, text), 0);
        EXPECT_NE(text.find("PORTES"), std::string::npos) << text;
        EXPECT_NE(text.find("157,30"), std::string::npos) << "130,00 with VAT: " << text;
        EXPECT_NE(text.find("27,30"), std::string::npos) << "the VAT of the notes: " << text;
    }
}

// The continuous print offers its formats before it looks for invoices
// with notes. Each invoice but the last is read inside the wait window,
// whose cancel is looked at before each of them; the last closes the job
// once the window has closed, whatever was asked while the one before it
// printed. A cancel seen before that ends the run with no closing call.
TEST_F(InvoicingTab, TheContinuousPrintAsksTheFormatFirstAndClosesTheJobWithTheLast) {
    const std::string dot = "\xB7";
    test::storePdfFormat("FE", "Factura de prueba", "Factura",
                         "VARIABLE=TOTAL" + dot + "60" + dot + "40" + dot + "15\r\n");
    const std::uint32_t second = addInvoice(71, 242);
    InvoiceNotes writer("E");
    writer.PONALBARANES({pending[3]});
    EXPECT_TRUE(writer.GRABAALBARANES(71));
    const std::uint32_t withoutNotes = addInvoice(72, 50);

    shop.company.ui.clear();
    IMPRESIONCONTINUAALBARANES(nullptr, {withoutNotes});
    ASSERT_EQ(shop.company.ui.texts(What::PopupList).size(), 1u) << "the format list first";
    EXPECT_EQ(shop.company.ui.texts(What::PopupList)[0].substr(0, 22), "Factura [Particulares]");

    const struct {
        const char* name;
        int cancelAt;  // the cancel check that sees it; 0 none
        bool printed;
    } cases[] = {
        {"no cancel", 0, true},
        {"cancelled while the one before the last prints", 2, true},
        {"cancelled before the first", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir out;
        const std::filesystem::path file = out.path() / "facturas.pdf";
        std::vector<long long> shown;
        {
            const test::PdfDocumentOutput pdf(file);
            shop.company.ui.onWaitProgress([&](int, long long at) { shown.push_back(at); });
            shop.company.ui.answerPopup(1);
            if (c.cancelAt > 0) shop.company.ui.cancelWaitAt(c.cancelAt);
            IMPRESIONCONTINUAALBARANES(nullptr, {record, withoutNotes, second});
            shop.company.ui.onWaitProgress({});
        }
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), 50) << "the last of two invoices outside the wait window";
        ASSERT_EQ(std::filesystem::exists(file), c.printed);
        if (!c.printed) continue;
        std::string text;
        ASSERT_EQ(test::runProgram({"/usr/bin/pdftotext", "-layout", file.string(), "-"}, text), 0);
        EXPECT_NE(text.find("145,20"), std::string::npos) << "the first invoice: " << text;
        EXPECT_NE(text.find("242,00"), std::string::npos) << "the last invoice: " << text;
    }
}

}  // namespace
}  // namespace vyr::commerce
