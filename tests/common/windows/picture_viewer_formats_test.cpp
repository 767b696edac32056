#include <gtest/gtest.h>

#include <QApplication>
#include <QSizeGrip>
#include <filesystem>

#include "common/windows/vimagen.h"
#include "support/scripted_user_interface.h"
#include "support/source_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"

namespace vyr::common {

// The viewer shows the kinds of pictures the item-picture picker offers, at
// their own size, with nothing of its own drawn over them.
TEST(PictureViewerFormats, ShowsOfferedKindsWithoutControlsOverThePicture) {
    test::ensureQtApplication();
    const std::filesystem::path pictures = test::sourceDir() / "tests/platform/data/pictures";
    for (const char* file :
         {"stripes.tif", "stripes-rle.tga", "stripes-planes4.pcx", "stripes.pct"}) {
        SCOPED_TRACE(file);
        test::ScriptedUserInterface ui;
        VIMAGEN viewer(nullptr, (pictures / file).string());
        EXPECT_TRUE(viewer.LBITMAP);
        EXPECT_TRUE(ui.events().empty());
        EXPECT_EQ(viewer.findChild<QSizeGrip*>(), nullptr);
        viewer.show();
        QApplication::processEvents();
        EXPECT_EQ(viewer.size(), QSize(29, 20));
        const QImage shown = viewer.grab().toImage();
        EXPECT_EQ(QColor(shown.pixel(1, 10)), QColor(Qt::red));
        EXPECT_EQ(QColor(shown.pixel(28, 19)), QColor(255, 128, 0));
        viewer.FILECLOSE();
    }
}

}  // namespace vyr::common
