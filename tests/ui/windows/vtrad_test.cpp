#include "ui/windows/vtrad.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "support/temp_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"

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

// Runs TRADEDITA, typing `caption` into the second row and pressing `button`.
bool edit(VideoCaptions& store, GridDefinitions& columns, const QString& caption,
          const char* button) {
    QTimer::singleShot(0, [&] {
        auto* editor = dynamic_cast<VTRAD*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        editor->grid()->item(1, 1)->setText(caption);
        test::grabToArtifact(editor, "caption_editor");
        editor->findChild<QPushButton*>(button)->click();
    });
    return TRADEDITA(nullptr, store, columns, "CLI");
}

TEST(CaptionEditor, SavesOrCancels) {
    test::ensureQtApplication();
    test::TempDir dir;
    VideoCaptions store((dir / "VideoTrad.dbf").string());
    store.TRADLEE();
    GridDefinitions columns = twoColumns();

    EXPECT_FALSE(edit(store, columns, "Cliente", "CANCELAR"));
    EXPECT_EQ(columns[1].DLV_CABECERA, "Nombre");
    EXPECT_TRUE(store.TRADLISTA("CLI").empty());

    EXPECT_TRUE(edit(store, columns, "Cliente", "GRABAR"));
    EXPECT_EQ(columns[1].DLV_CABECERA, "Cliente");
    VideoCaptions again((dir / "VideoTrad.dbf").string());
    again.TRADLEE();
    GridDefinitions other = twoColumns();
    again.TRADDLV(other, "CLI");
    EXPECT_EQ(other[1].DLV_CABECERA, "Cliente");
}

}  // namespace
}  // namespace vyr::ui
