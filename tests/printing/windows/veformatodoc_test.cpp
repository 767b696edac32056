/*
 * Runs the document-format editor and the sheet list through their own widgets, with user answers
 * scripted. Modal windows block their caller, so a test arms the answer first and then makes the
 * call that opens the window. The editor gathers sheets in AHOJAS and, once it accepts, gives a
 * record in RESULTADO whose DATOS text holds the sheets and the print options. Later tests go
 * through the edit menu to the stored format, and from the sheet list to the stored sheets, so the
 * same data is checked on screen and on disk.
 */
#include "printing/windows/veformatodoc.h"
#include "printing/windows/vformatoshoja.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "element_fields.h"
#include "format_scopes.h"
#include "platform/system_text.h"
#include "printing/clformatos.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/valtlista.h"

namespace vyr::printing {
namespace {

using What = test::ScriptedUserInterface::What;

// Adds the editor's helpers to the scopes fixture, which supplies storeSheet, storeFormat, the
// owner and the scripted interface ui_ that the tests read messages from.
class FormatEditor : public test::FormatScopes {
protected:
    // Qt needs its application object before the first widget, so it is ensured here, ahead of any
    // test body.
    FormatEditor() { test::ensureQtApplication(); }

    // Flattens each list row to "name|repetition|condition", so one comparison covers the texts,
    // the order and the number of rows.
    std::vector<std::string> rows(VEFORMATODOC& dialog) {
        std::vector<std::string> out;
        auto* list = dialog.control<QTreeWidget>("LV");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            out.push_back(
                platform::fromQString(item->text(0) + "|" + item->text(1) + "|" + item->text(2)));
        }
        return out;
    }

    // Answers the next sheet list by choosing its row `row`.
    static void chooseSheet(int row, QWidget* skip = nullptr) {
        // This only registers the answer and returns at once; the lambda runs when the list shows,
        // inside the call that opened it. The cast is unchecked, so the next modal window must be
        // a sheet list. `skip` names a window that must not be taken for it.
        test::whenModalShows(
            [row](QWidget* window) {
                ui::ListWindowCore& list = static_cast<ui::JDLV*>(window)->logic();
                data::JSERVER& table = *list.source().table();
                // `row` counts from 1: row 1 skips nothing from the top, and row 2 skips one
                // record.
                table.GOTOP();
                table.SKIP(row - 1);
                list.TERMINAR(true);
            },
            5000, skip);
    }

    void doubleClick(VEFORMATODOC& dialog, int row, int column) {
        auto* list = dialog.control<QTreeWidget>("LV");
        QTreeWidgetItem* item = list->topLevelItem(row - 1);
        // Emitting the signal does not move the current item as a real double click would, so it
        // is set by hand first. `row` counts from 1 but `column` from 0.
        list->setCurrentItem(item);
        emit list->itemDoubleClicked(item, column);
    }
};

// Walks one format from an empty editor to its accepted memo. The refusals come in order: with
// both sheets and name missing the last message is about the sheets, and the name is asked for
// only once the list has rows.
TEST_F(FormatEditor, ASheetAddedIsRepeatedOnlyWithRecordsAndTheMemoIsBuiltFromTheList) {
    const int first = storeSheet(kScopeParticular, 10, "Cabecera");
    storeSheet(kScopeParticular, 10, "Detalle");
    DocumentFormats formats("FE", "Facturas", nullptr, owner_);
    VEFORMATODOC dialog(nullptr, formats, 0, kScopeParticular);
    EXPECT_EQ(dialog.control<QLabel>("NOMBREIMPRESORA")->text(),
              QStringLiteral("< A determinar >"));
    // A record-edit dialog: its window number, help topic and toolbar.
    EXPECT_EQ(dialog.NDIALOGO(), 103);
    EXPECT_EQ(dialog.CAYUDA(), "FormatosDocEdicion");
    ASSERT_NE(dialog.toolbar(), nullptr);
    EXPECT_NE(dialog.toolbar()->commandAction(ui::Cmd::Accept), nullptr);
    EXPECT_NE(dialog.toolbar()->commandAction(ui::Cmd::Cancel), nullptr);
    EXPECT_EQ(test::maskedField(dialog, "COPIAS").PICTURE(), "@Z 99");
    for (const char* name : {"MAS", "EDITAHOJAACTUAL", "MENOS", "IMPRESORA", "ARRIBA", "ABAJO"})
        EXPECT_FALSE(dialog.control<QPushButton>(name)->icon().isNull()) << name;
    EXPECT_EQ(dialog.control<QPushButton>("IMPRESORAPDF")->toolTip(),
              QStringLiteral("Imprime directamente en un fichero PDF"));

    // Column widths in characters: 30, 10 and 10, the last two centred.
    auto* list = dialog.control<QTreeWidget>("LV");
    const int character = QFontMetrics(list->font()).averageCharWidth();
    // The range allows for some margin around 30 characters but would catch a column stretched to
    // fill the list.
    EXPECT_GE(list->header()->sectionSize(0), 30 * character);
    EXPECT_LT(list->header()->sectionSize(0), 34 * character);
    for (int column : {1, 2}) {
        EXPECT_GE(list->header()->sectionSize(column), 10 * character) << column;
        // No wider than needed for ten characters or the heading.
        const int heading =
            QFontMetrics(list->font()).horizontalAdvance(list->headerItem()->text(column));
        EXPECT_LE(list->header()->sectionSize(column), std::max(10 * character, heading) + 24)
            << column;
        EXPECT_EQ(list->headerItem()->textAlignment(column), int(Qt::AlignCenter)) << column;
    }

    test::acceptDialog(dialog);
    EXPECT_EQ(ui_.texts(What::Message).back(), "Faltan las hojas a imprimir");
    // One armed answer serves one list, so each MAS needs its own chooseSheet just before it.
    chooseSheet(1);
    dialog.MAS();
    chooseSheet(2);
    dialog.MAS();
    EXPECT_EQ(rows(dialog), (std::vector<std::string>{"Cabecera|Repetida|Si tiene apuntes",
                                                      "Detalle|Repetida|Si tiene apuntes"}));
    // Column 1 switches "Repetida" to "Una vez" and column 2 "Si tiene apuntes" to "Siempre". Only
    // the first row is changed, so the two rows later give different lines in the memo.
    doubleClick(dialog, 1, 1);
    doubleClick(dialog, 1, 2);
    EXPECT_EQ(rows(dialog)[0], "Cabecera|Una vez|Siempre");
    // The selection goes 1, 2, 2, 1, 1: both ends stop and do not wrap. The first sheet is at the
    // top again afterwards, which the memo compared below relies on.
    dialog.ABAJO();
    EXPECT_EQ(dialog.selectedRow(), 2);
    dialog.ABAJO();  // the last row stays last
    EXPECT_EQ(dialog.selectedRow(), 2);
    dialog.ARRIBA();
    dialog.ARRIBA();
    EXPECT_EQ(dialog.selectedRow(), 1);
    EXPECT_EQ(dialog.AHOJAS[0].sheet, first);

    test::acceptDialog(dialog);
    EXPECT_EQ(ui_.texts(What::Message).back(), "Falta el nombre del documento");
    // A refused accept leaves RESULTADO empty, so a caller can tell it from an accepted one.
    EXPECT_FALSE(dialog.RESULTADO);
    dialog.control<QLineEdit>("NOMBRE")->setText("Factura");
    // Gives CONFIMP=N in the memo; the preview box is not touched and gives VISTA=S.
    dialog.control<QCheckBox>("CONFIMPRESORA")->setChecked(false);
    dialog.show();
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("format_editor")));
    test::acceptDialog(dialog);
    ASSERT_TRUE(dialog.RESULTADO);
    // No number of copies was typed, yet the record carries 1 and the field shows it too.
    EXPECT_EQ(dialog.RESULTADO->COPIAS, 1);
    EXPECT_DOUBLE_EQ(test::numberOf(dialog, "COPIAS"), 1);
    const std::string dot = "\xB7";
    // Each sheet is its number and its two choices joined by dots, with a line break between
    // sheets and "|" before the options. The changed first sheet gives 1, 1, 1 and the untouched
    // second one 2, 2, 2. The option with the Ñ is converted because the memo is in the Windows
    // code page while this source is UTF-8.
    EXPECT_EQ(dialog.RESULTADO->DATOS, "1" + dot + "1" + dot + "1\r\n2" + dot + "2" + dot +
                                           "2|VISTA=S\r\nCONFIMP=N\r\nIMPRESORA=\r\n" +
                                           runtime::w1252("TAMAÑO=") + "\r\nORIENTACION=");
}

// The stored format names sheet 4, which was never saved. The row is kept with an error text in
// place of the name, and its other two columns are still read from the memo.
TEST_F(FormatEditor, AStandardFormatOpensReadOnlyAndAMissingSheetIsShown) {
    storeFormat(kScopeEstandar, 1, "Estandar", "4" + kDot + "2" + kDot + "2|VISTA=N");
    DocumentFormats formats("FE", "Facturas", nullptr, owner_);
    VEFORMATODOC dialog(nullptr, formats, 1, kScopeEstandar);
    EXPECT_FALSE(dialog.SIMODIFICABLE);
    EXPECT_EQ(rows(dialog)[0], runtime::w1252("Hoja errónea|Repetida|Si tiene apuntes"));
    EXPECT_FALSE(dialog.control("NOMBRE")->isEnabled());
    EXPECT_FALSE(dialog.control<QCheckBox>("VISTAPREVIA")->isChecked());
    doubleClick(dialog, 1, 1);
    // In an editable format this double click would have turned 2 into 1.
    EXPECT_EQ(dialog.AHOJAS[0].times, 2);
    // No "Aceptar" on the toolbar, and neither it nor Alt+A writes.
    EXPECT_EQ(dialog.toolbar()->commandAction(ui::Cmd::Accept), nullptr);
    EXPECT_NE(dialog.toolbar()->commandAction(ui::Cmd::Cancel), nullptr);
    test::acceptDialog(dialog);
    EXPECT_FALSE(dialog.RESULTADO);
    // No message either: the accept is ignored, not refused after a check.
    EXPECT_TRUE(ui_.texts(What::Message).empty());
}

TEST_F(FormatEditor, TheEditMenuSavesWhatTheEditorAccepts) {
    const int sheet = storeSheet(kScopeParticular, 10, "Cabecera");
    installDocumentFormatWindows();
    DocumentFormats formats("FE", "Facturas", nullptr, owner_);
    // Nested modals: this lambda runs inside MENUEDITA, fills the editor in and accepts it, and
    // MENUEDITA then stores the record. The editor is already showing when the sheet list is
    // armed, so it is passed as the window to skip.
    test::whenModalShows([](QWidget* window) {
        auto* dialog = static_cast<VEFORMATODOC*>(window);
        chooseSheet(1, window);
        dialog->MAS();
        dialog->control<QLineEdit>("NOMBRE")->setText("Nueva factura");
        test::setNumber(*dialog, "COPIAS", 2);
        test::acceptDialog(*dialog);
    });
    formats.MENUEDITA(1);  // no formats: "En blanco" of the particular scope
    ASSERT_EQ(formats.NDOCS(), 1);
    EXPECT_EQ(formats.POSICIONTIPO(1), kScopeParticular);
    EXPECT_EQ(formats.record(1).COPIAS, 2);
    EXPECT_EQ(formatSheetLines(formats.record(1).DATOS)[0].sheet, sheet);
    // The installed windows and factory are not owned by the fixture, so they are emptied here for
    // the tests that follow.
    installDocumentOutput({});
    installFormatsFactory({});
}

TEST_F(FormatEditor, TheSheetListCopiesFindsAndDeletes) {
    const std::string folder = scopeFolder(kScopeParticular);
    storeSheet(kScopeParticular, 10, "Factura A");
    storeSheet(kScopeParticular, 10, "Albaran");
    const int common = storeSheet(kScopeComun, 10, "Comun");
    // This format prints sheet 1, "Factura A", so the deletion below is tried on a sheet in use.
    storeFormat(kScopeParticular, 1, "Factura", "1" + kDot + "2" + kDot + "2");
    SheetList list(nullptr, folder, "FE", true);
    VFORMATOSHOJA& logic = list.logic();
    const auto name = [&] { return logic.currentSheet()->name; };
    // Rows are ordered by name, so "Albaran" comes first although it was stored second.
    EXPECT_EQ(name(), "Albaran");
    EXPECT_EQ(list.window().caption(), runtime::w1252("Almacén de hojas-formato"));

    // The search ignores case and matches the beginning of the name. A failed search returns false
    // and leaves the current row where it was.
    EXPECT_TRUE(logic.BUSCA("fac"));
    EXPECT_EQ(name(), "Factura A");
    EXPECT_FALSE(logic.BUSCA("fac"));  // the sheet it stands on is not tested again
    EXPECT_EQ(name(), "Factura A");

    logic.OTROS(176);  // a copy of the current sheet: numbered above every sheet
    EXPECT_EQ(name(), "Factura A-Nueva");
    // The folder holds sheets 1 and 2, so the copy takes 3; the copy from the common scope then
    // takes 4.
    EXPECT_EQ(logic.currentSheet()->number, 3);

    // From the common scope, of the same kind only: its name, kind and scope.
    test::whenModalShows([](QWidget* window) {
        auto& pick = static_cast<ui::VALTLISTA&>(*window);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Elija un formato de hoja"));
        EXPECT_TRUE(test::grabToArtifact(window, QStringLiteral("sheet_list_copy_from")));
        pick.TERMINA(true);
    });
    logic.OTROS(177);
    EXPECT_EQ(name(), "Comun-Nueva");
    EXPECT_EQ(readSheet(folder, "FE", 4)->memo,
              LIMPIA(readSheet(scopeFolder(kScopeComun), "FE", common)->memo, false));

    // Deleting asks about the sheet alone, even one that formats still print.
    logic.BUSCA("Factura A");
    EXPECT_EQ(name(), "Factura A");
    // The answer has to be set before BORRA, which asks during the call. "No" returns false; "yes"
    // removes sheet 1 from the folder.
    ui_.answerNo();
    EXPECT_FALSE(logic.BORRA().asLogical());
    EXPECT_EQ(ui_.texts(What::Ask).back(), "\xBF Borramos Factura A ?");
    ui_.answerYes();
    EXPECT_TRUE(logic.BORRA().asLogical());
    EXPECT_FALSE(readSheet(folder, "FE", 1));
    // Only the sheets of the list's kind are listed, by name.
    saveSheet(folder, "AL", 0, "Albaran de otro tipo", "FILAS=64\r\n");
    std::vector<std::string> listed;
    // Walks the table behind the window, cutting the trailing blanks so that the bare names
    // compare.
    for (list.table().GOTOP(); !list.table().EOF_(); list.table().SKIP())
        listed.emplace_back(runtime::rtrim(list.table().TEXTO()));
    EXPECT_EQ(listed, (std::vector<std::string>{"Albaran", "Comun-Nueva", "Factura A-Nueva"}));
    list.window().show();
    EXPECT_TRUE(test::grabToArtifact(&list.window(), QStringLiteral("sheet_list")));
}

// An empty list has no current sheet to copy; "Nuevo" offers the new-sheet
// menu, whose blank sheet is designed and stored.
TEST_F(FormatEditor, AnEmptySheetListCopiesNothingAndMakesABlankSheet) {
    const std::string folder = scopeFolder(kScopeParticular);
    SheetList list(nullptr, folder, "FE", true);
    EXPECT_FALSE(list.logic().currentSheet());
    list.logic().OTROS(176);
    EXPECT_TRUE(listSheets(folder, "FE").empty());
    // EDITA(0) opens a menu and then the designer before it returns, so both answers are armed
    // beforehand.
    test::pickPopupItem(1);
    test::whenModalShows([](QWidget* window) {
        auto& designer = *static_cast<VMODELO*>(window);
        designer.CNOMBRE = "Nueva factura";
        ui::JITOOLBAR& tools = designer.toolbar();
        EXPECT_NE(tools.commandAction(3018), nullptr);
        designer.canvas().PONFIRMA();
        designer.TERMINAR(true);
    });
    list.logic().EDITA(0);
    // The designed sheet becomes the current one, which an empty list did not have.
    ASSERT_TRUE(list.logic().currentSheet());
    EXPECT_EQ(list.logic().currentSheet()->name, "Nueva factura");
}

}  // namespace
}  // namespace vyr::printing
