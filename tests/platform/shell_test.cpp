#include "platform/shell.h"

#include <gtest/gtest.h>

#include "platform/special_folders.h"
#include "support/temp_dir.h"

using namespace vyr::platform;

TEST(Shell, UrlsAreToldFromPaths) {
    struct Case {
        const char* text;
        bool url;
    };
    const Case cases[] = {
        {"https://example.org/a?b=c", true},
        {"mailto:someone@example.org", true},
        {"file:///tmp/x.html", true},
        {"C:\\a\\b.html", false},
        {"c:b.txt", false},
        {"informe.html", false},
        {"-rf", false},
        {"/tmp/a:b", false},
        {"1x:y", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(looksLikeUrl(c.text), c.url);
    }
}

TEST(Shell, MissingFilesAndDrivePathsAreNotOpened) {
    vyr::test::TempDir dir;
    EXPECT_FALSE(shellOpen((dir / "missing.html").string()));
    EXPECT_FALSE(shellOpen("C:\\informe.html"));
    EXPECT_FALSE(shellOpen("--help"));
}

TEST(SpecialFolders, FollowTheXdgSettings) {
    vyr::test::TempDir dir;
    const char* before = ::getenv("XDG_CONFIG_HOME");
    const std::string saved = before ? before : "";
    ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    EXPECT_EQ(specialFolder(SpecialFolder::Configuration), dir.path());
    EXPECT_EQ(programConfigFolder(), dir / "vyr");
    if (before)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(specialFolder(SpecialFolder::Home), std::filesystem::path(::getenv("HOME")));
    EXPECT_FALSE(specialFolder(SpecialFolder::Documents).empty());
    EXPECT_FALSE(specialFolder(SpecialFolder::Temporary).empty());
}
