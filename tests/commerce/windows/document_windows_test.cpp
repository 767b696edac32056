#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "commerce/windows/commerce_commands.h"
#include "commerce/windows/valbaranes.h"
#include "commerce/windows/vealbaranes.h"
#include "core/entry_functions.h"
#include "data/jserver.h"
#include "data/table_numbers.h"
#include "document_company.h"
#include "printing/clformatos.h"
#include "printing/format_store.h"
#include "printing/print_jobs.h"
#include "runtime/codepage.h"
#include "support/dbfread.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jgride.h"

namespace vyr::commerce {
namespace {

using runtime::Symbol;
using runtime::Value;
using test::day;

class DocumentWindows : public ::testing::Test {
protected:
    DocumentWindows() {
        shop.addItem(1, "TORNILLO M4", "T-4");
        shop.items().PVENTA(0.25);
        shop.items().PCOMPRA(0.1);
        shop.addItem(2, "ESMALTE BLANCO", "E-1");
        shop.items().PVENTA(12);
        for (int table : {data::kClientes, data::kProveedores}) {
            data::JSERVER& parties = *shop.company.registry.N<data::JSERVER>(table);
            parties.APPEND();
            parties.FIELDPUT("NUMERO", Value(3));
            parties.FIELDPUT("NOMBRE", Value(table == data::kClientes ? "FERRETERIA LOPEZ"
                                                                      : "ACEROS DEL NORTE"));
            parties.FIELDPUT("IVA", Value(1));
        }
    }
    template <class W>
    static W* child(QWidget& parent, const char* name) {
        return parent.findChild<W*>(QString::fromLatin1(name));
    }
    const bool application_ = (test::ensureQtApplication(), true);
    test::DocumentCompany shop;
};

TEST_F(DocumentWindows, ANewDeliveryNoteIsTypedTotalledAndSaved) {
    VEALBARANES editor(nullptr, "E", 0);
    EXPECT_EQ(editor.windowTitle(), QString::fromUtf8("VENTAS : Nuevo albarán"));
    EXPECT_EQ(child<QLabel>(editor, "ODCTITAGENTE")->text(), QStringLiteral("Cliente :"));
    EXPECT_FALSE(child<QLineEdit>(editor, "ODCALBARANPROV")) << "issued notes have none";
    child<QLineEdit>(editor, "ODCFECHA")->setText(QStringLiteral("14/03/2025"));
    auto* search = child<QLineEdit>(editor, "ODCCBUSCARAGENTE");
    search->setText(QStringLiteral("FERR"));
    EXPECT_TRUE(editor.CBUSCARAGENTE());
    EXPECT_EQ(child<QLabel>(editor, "ODCNOMAGENTE")->text(), QStringLiteral("FERRETERIA LOPEZ"));
    EXPECT_TRUE(search->text().isEmpty());

    const Symbol grid("DLV");
    editor.GRIDPONVALOR(grid, 1, Symbol("CODIGO"), Value("T-4"));
    editor.GRIDPONVALOR(grid, 1, Symbol("CANTIDAD"), Value(100));
    editor.GRIDPONVALOR(grid, 2, Symbol("CODIGO"), Value("E-1"));
    editor.GRIDPONVALOR(grid, 2, Symbol("CANTIDAD"), Value(2));
    editor.GRIDPONVALOR(grid, 3, Symbol("TEXTO"), Value("PORTES"));
    editor.GRIDPONVALOR(grid, 3, Symbol("PRECIO"), Value(6));
    editor.GRIDPONVALOR(grid, 3, Symbol("CANTIDAD"), Value(1));
    editor.document().lines().GOTO(3);
    EXPECT_EQ(editor.COLUMNA(Symbol("TIPO")).asString(), "Libre");
    EXPECT_EQ(editor.COLUMNA(Symbol("RECNO")).asString(), "3");
    EXPECT_TRUE(editor.GRIDSIEDITAMOS(grid, 1, Symbol("PRECIO")));
    EXPECT_FALSE(editor.GRIDSIEDITAMOS(grid, 1, Symbol("IMPORTE")));
    EXPECT_EQ(child<QLabel>(editor, "ODCSUMA")->text(), QStringLiteral("55,00 "));
    EXPECT_EQ(child<QLabel>(editor, "ODCIVA")->text(), QStringLiteral("11,55 "));
    EXPECT_EQ(child<QLabel>(editor, "ODCTOTAL")->text(), QStringLiteral("66,55 "));
    EXPECT_TRUE(child<QLabel>(editor, "ODCTOTALFINAL")->isHidden());
    child<QPlainTextEdit>(editor, "ODCNOTAS")
        ->setPlainText(QStringLiteral("Entregar por la tarde"));
    editor.document().lines().GOTOP();
    editor.show();
    EXPECT_TRUE(test::grabToArtifact(&editor, QStringLiteral("vealbaranes")));
    ASSERT_TRUE(editor.ACEPTAR());
    EXPECT_EQ(editor.saved(), 1u);
    EXPECT_EQ(test::dbfreadFields(shop.company.folder() / "F_albEmi.dbf",
                                  "NUMERO,CNUMERO,FECHA,CLIENTE,IMPORTE,APUNTES,NOTAS"),
              (std::vector<std::string>{"1|1|2025-03-14|3|66.55|3|Entregar por la tarde"}));
    EXPECT_DOUBLE_EQ(shop.counters(1).sales, 100);
}

TEST_F(DocumentWindows, AReceivedNoteAsksForItsSupplierAndShowsItsOwnNumber) {
    VEALBARANES editor(nullptr, "R", 0);
    EXPECT_EQ(child<QLabel>(editor, "ODCTITAGENTE")->text(), QStringLiteral("Proveedor :"));
    ASSERT_TRUE(child<QLineEdit>(editor, "ODCALBARANPROV"));
    EXPECT_FALSE(editor.ACEPTAR());
    EXPECT_EQ(shop.company.ui.texts(test::ScriptedUserInterface::What::Message).back(),
              "Falta indicar el proveedor");
    editor.FIJAAGENTE(3);
    EXPECT_TRUE(child<QPushButton>(editor, "OCCBUSCARAGENTE")->isHidden());
    EXPECT_FALSE(child<QLineEdit>(editor, "ODCCBUSCARAGENTE")->isEnabled());
    child<QLineEdit>(editor, "ODCALBARANPROV")->setText(QStringLiteral("AN-2025/77"));
    child<QLineEdit>(editor, "ODCFECHAPROV")->setText(QStringLiteral("10/03/2025"));
    editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CODIGO"), Value("T-4"));
    editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CANTIDAD"), Value(500));
    ASSERT_TRUE(editor.ACEPTAR());
    EXPECT_EQ(test::dbfreadFields(shop.company.folder() / "F_albRec.dbf",
                                  "PROVEEDOR,PRALBARAN,PRFECHA,IMPORTE"),
              (std::vector<std::string>{"3|AN-2025/77|2025-03-10|60.5"}));
    EXPECT_DOUBLE_EQ(shop.counters(1).purchases, 500);
}

TEST_F(DocumentWindows, EachKindShowsItsOwnPanelsAndFields) {
    struct Case {
        const char* kind;
        bool invoices, supplierNote, orders, quotes;
        const char* title;
    };
    for (const Case& c : {Case{"E", true, false, true, true, "VENTAS : Nuevo albarán"},
                          Case{"R", true, true, true, false, "COMPRAS : Nuevo albarán"},
                          Case{"P", false, false, false, false, "Nuevo Presupuesto"},
                          Case{"C", false, false, false, false, "Nuevo pedido a un proveedor"},
                          Case{"F", false, false, false, true, "Nuevo pedido de un cliente"}}) {
        VEALBARANES editor(nullptr, c.kind, 0);
        EXPECT_EQ(editor.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(child<QWidget>(editor, "ODCLVFACTURAS") != nullptr, c.invoices) << c.kind;
        EXPECT_EQ(child<QWidget>(editor, "ODCALBARANPROV") != nullptr, c.supplierNote) << c.kind;
        EXPECT_EQ(child<QWidget>(editor, "OCCVINCULOSPEDIDOMAS") != nullptr, c.orders) << c.kind;
        EXPECT_EQ(child<QWidget>(editor, "OCCVINCULOSPRESUPUESTOMAS") != nullptr, c.quotes)
            << c.kind;
    }
}

TEST_F(DocumentWindows, TheListShowsEachNoteWithItsPartyAndTotals) {
    for (const char* text : {"14/03/2025", "15/03/2025"}) {
        VEALBARANES editor(nullptr, "E", 0, 3);
        child<QLineEdit>(editor, "ODCFECHA")->setText(QString::fromLatin1(text));
        editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CODIGO"), Value("E-1"));
        editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CANTIDAD"), Value(10));
        ASSERT_TRUE(editor.ACEPTAR());
    }
    DocumentList list(nullptr, "E");
    VALBARANES& logic = list.logic();
    data::JSERVER& notes = *shop.company.registry.N<data::JSERVER>(data::kAlbaranesEmitidos);
    notes.GOTO(2);
    EXPECT_EQ(logic.COLUMNA(Symbol("AGENTE")).asString(), "FERRETERIA LOPEZ");
    EXPECT_EQ(logic.COLUMNA(Symbol("BASE")).asString(), "120,00");
    EXPECT_EQ(logic.COLUMNA(Symbol("IVA")).asString(), "25,20");
    EXPECT_EQ(logic.COLUMNA(Symbol("FACTURA")).asString(), "");
    EXPECT_FALSE(logic.COLUMNA(Symbol("PUNTEADO")).asLogical());
    EXPECT_TRUE(logic.GRIDPONVALOR(Symbol("DLV"), 2, Symbol("PUNTEADO"), Value(true)));
    notes.GOTO(2);
    EXPECT_TRUE(logic.COLUMNA(Symbol("PUNTEADO")).asLogical());
    list.window().show();
    EXPECT_TRUE(test::grabToArtifact(&list.window(), QStringLiteral("valbaranes")));
}

TEST_F(DocumentWindows, TheMainWindowReachesTheListOfEveryKind) {
    core::EntryFunctions entries;
    installCommerceCommands(entries);
    for (const char* name : {"ALBEMITIDOS", "ALBRECIBIDOS", "PRESUPUESTOS", "PEDIDOS", "PEDIDOSE"})
        EXPECT_NE(entries.find(name), nullptr) << name;
    DocumentList orders(nullptr, "C");
    EXPECT_EQ(orders.window().windowTitle(), QString::fromUtf8("COMPRAS : Edición de Pedidos"));
}

TEST_F(DocumentWindows, OtrosReloadsThePricesOfTheItemLines) {
    VEALBARANES editor(nullptr, "E", 0, 3);
    editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CODIGO"), Value("E-1"));
    editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CANTIDAD"), Value(1));
    editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("PRECIO"), Value(99));
    shop.company.ui.answerYes();
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* first = menu->actions().at(0);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(first).center());
    });
    editor.OTROSMENU();
    editor.document().lines().GOTO(1);
    EXPECT_DOUBLE_EQ(editor.document().lines().FIELDGET(Value("PRECIO")).asNumber(), 12);
    EXPECT_EQ(child<QLabel>(editor, "ODCSUMA")->text(), QStringLiteral("12,00 "));
}

// A delivery note printed through a format of its kind ("AE") to the PDF
// pseudo printer: its lines and its total as the editor shows them.
TEST_F(DocumentWindows, ADeliveryNotePrintsThroughItsFormatToPdf) {
    const std::string dot = "\xB7";
    const std::string folder = printing::scopeFolder(printing::kScopeParticular);
    const std::string sheetMemo =
        "APUNTE=TEXTO" + dot + "2" + dot + "2" + dot + "30\r\n" + "APUNTE=IMPORTE" + dot + "1" +
        dot + "40" + dot + "15\r\n" + "TEXTO=ALBARAN" + dot + "4" + dot + "2" + dot + "40" + dot +
        "2\r\n" + "VARIABLE=TOTAL" + dot + "60" + dot + "40" + dot + "15\r\n" +
        "VARIABLE=CL_NOMBRE" + dot + "62" + dot + "2" + dot + "40\r\nAPNUMERO=20\r\n";
    const int sheet = printing::saveSheet(folder, "AE", 0, "Albaran de prueba", sheetMemo);
    ASSERT_GT(sheet, 0);
    {
        auto formats = printing::openFormatTable(folder, true);
        ASSERT_TRUE(formats);
        formats->APPEND();
        formats->TIPO("AE");
        formats->NUMERO(1);
        formats->TEXTO("Albaran");
        formats->DATOS(std::to_string(sheet) + dot + "2" + dot + "1|VISTA=N\r\nIMPRESORA=#VYRPDF#");
        formats->COMMIT();
    }
    test::TempDir out;
    const std::filesystem::path file = out.path() / "albaran.pdf";
    printing::DocumentOutput output;
    output.pdf = [&](platform::WindowHandle, const std::string& title, data::JSERVER& spool,
                     printing::JPRINTEXTRA& printer) {
        EXPECT_EQ(printing::writeSpoolPdf(spool, printer.ATAMDM(), file, title), "");
    };
    const printing::DocumentOutput previous = printing::installDocumentOutput(output);
    printing::installDocumentFormats();
    {
        VEALBARANES editor(nullptr, "E", 0, 3);
        editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CODIGO"), Value("E-1"));
        editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CANTIDAD"), Value(3));
        editor.GRIDPONVALOR(Symbol("DLV"), 2, Symbol("TIPO"), Value("H"));
        editor.GRIDPONVALOR(Symbol("DLV"), 2, Symbol("IMPORTE"), Value(0.01));
        editor.IMPRIMIR();
    }
    printing::installFormatsFactory({});
    printing::installDocumentOutput(previous);
    ASSERT_TRUE(std::filesystem::exists(file));
    std::string text;
    ASSERT_EQ(test::runProgram({"/usr/bin/pdftotext", "-layout", file.string(), "-"}, text), 0);
    EXPECT_NE(text.find("ESMALTE BLANCO"), std::string::npos) << text;
    EXPECT_NE(text.find("36,00"), std::string::npos) << text;
    EXPECT_NE(text.find("43,56"), std::string::npos) << "the total with VAT: " << text;
    EXPECT_EQ(text.find("0,01"), std::string::npos) << "no rounding line: " << text;
}

}  // namespace
}  // namespace vyr::commerce
