/*
 * Edits the captions of a grid's columns in the modal caption editor, once cancelled and once
 * saved. The caption has to change both in the column definitions passed in and in the stored
 * table, or in neither; a second store opened on the same file shows what reached the disk.
 */
#include "ui/windows/vtrad.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "support/temp_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jgride.h"
#include "ui/windows/jtoolbar.h"

namespace vyr::ui {
namespace {

GridDefinitions twoColumns() {
    GridDefinitions c(2);
    c[0].DLV_SIMBOLO = runtime::Symbol("FECHA");
    c[0].DLV_CABECERA = c[0].DLV_ROTULO = "Fecha";
    c[1].DLV_SIMBOLO = runtime::Symbol("NOMBRE");
    c[1].DLV_CABECERA = c[1].DLV_ROTULO = "Nombre";
    return c;
}

// Runs TRADEDITA, typing `caption` into the second row of the "Cambiar a"
// column and pressing the toolbar button of `command`.
bool edit(VideoCaptions& store, GridDefinitions& columns, const QString& caption, int command,
          QStringList* buttons = nullptr) {
    // Posted before TRADEDITA() because that call blocks until the editor closes. For the same
    // reason the captured references are still valid when the timer fires.
    QTimer::singleShot(0, [&] {
        auto* editor = dynamic_cast<JDLV*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        if (buttons) {
            buttons->push_back(editor->objectName());
            for (QAction* a : editor->toolbar()->actions())
                buttons->push_back(a->isSeparator() ? QStringLiteral("-") : a->text());
        }
        JGRIDE* grid = editor->grid();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Down);
        // The first character, typed on the grid, opens the cell's edit field. The field exists
        // only after that, so the rest is typed into it: "C" to the grid, "liente" to the field.
        // Return then ends the edit before the toolbar button is pressed.
        QTest::keyClicks(grid, caption.left(1));
        QApplication::processEvents();
        QWidget* field = grid->editorWidget();
        ASSERT_NE(field, nullptr);
        QTest::keyClicks(field, caption.mid(1));
        QTest::keyClick(field, Qt::Key_Return);
        test::grabToArtifact(editor, "caption_editor");
        editor->toolbar()->commandAction(command)->trigger();
    });
    return TRADEDITA(nullptr, store, columns, "CLI");
}

TEST(CaptionEditor, SavesOrCancels) {
    test::ensureQtApplication();
    test::TempDir dir;
    VideoCaptions store((dir / "VideoTrad.dbf").string());
    store.TRADLEE();
    GridDefinitions columns = twoColumns();

    QStringList buttons;
    // Command 6 cancels and 5, used below, saves. After cancelling, the caption is still "Nombre"
    // and the store has nothing for "CLI".
    EXPECT_FALSE(edit(store, columns, "Cliente", 6, &buttons));
    // Laid out under "TRA", with no configuration button and no separator
    // between or after its two buttons.
    EXPECT_EQ(buttons, (QStringList{"KTRA", "-", "Grabar", "Cancelar"}));
    // The editor does without its configuration button, but the default shared by the other list
    // windows has to remain on afterwards.
    EXPECT_TRUE(ListWindowCore::defaults().SIICOCONFIGURACION);
    EXPECT_EQ(columns[1].DLV_CABECERA, "Nombre");
    EXPECT_TRUE(store.TRADLISTA("CLI").empty());

    EXPECT_TRUE(edit(store, columns, "Cliente", 5));
    EXPECT_EQ(columns[1].DLV_CABECERA, "Cliente");
    VideoCaptions again((dir / "VideoTrad.dbf").string());
    again.TRADLEE();
    // Fresh columns with the caption "Nombre": a change here can come only from the saved file.
    GridDefinitions other = twoColumns();
    again.TRADDLV(other, "CLI");
    EXPECT_EQ(other[1].DLV_CABECERA, "Cliente");
}

}  // namespace
}  // namespace vyr::ui
