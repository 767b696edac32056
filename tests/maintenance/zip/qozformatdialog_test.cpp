/*
 * Checks what the format dialog answers for a drive letter and for the root folder: neither is
 * formatted, but the letter fails silently with code 0 while the root sets an error code and shows
 * a message.
 */
#include <gtest/gtest.h>

#include "maintenance/zip/qozformatdialog.h"
#include "support/scripted_user_interface.h"

namespace vyr::maintenance {
namespace {

using test::ScriptedUserInterface;
using What = ScriptedUserInterface::What;

TEST(QozFormatDialog, DriveLettersNameNoDriveAndNoMediumIsFormattedFromHere) {
    ScriptedUserInterface ui;
    QOZFORMATDIALOG letter(nullptr, "a:");
    EXPECT_TRUE(letter.SUCCESS()) << "true before any request";
    EXPECT_FALSE(letter.SHOW());
    EXPECT_EQ(letter.LASTRETURNCODE(), 0u);
    EXPECT_TRUE(ui.events().empty());

    const std::vector<platform::MountedVolume> drives = QOZGETLOGICALDRIVESARRAY();
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(QOZGETLOGICALDRIVESARRAY(true).front().type, platform::DriveType::Unknown);

    QOZFORMATDIALOG root(nullptr, "/");
    root.QUICKFORMAT = true;
    root.SYSTEM = true;
    EXPECT_FALSE(root.SHOW());
    EXPECT_EQ(root.LASTRETURNCODE(), 4294967293u);
    EXPECT_FALSE(root.SUCCESS());
    // The first dialog left no event, so this one message belongs to the root request.
    ASSERT_EQ(ui.texts(What::Message).size(), 1u);
    EXPECT_NE(ui.texts(What::Message).front().find("no se puede formatear"), std::string::npos);
}

}  // namespace
}  // namespace vyr::maintenance
