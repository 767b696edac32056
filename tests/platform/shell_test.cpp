#include "platform/shell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/special_folders.h"
#include "support/files.h"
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

// A stand-in xdg-open on the PATH writes the arguments it got, one a line,
// so that what reaches the desktop's handler can be checked.
class ShellOpen : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(dir / "bin");
        const auto script = dir / "bin" / "xdg-open";
        std::ofstream(script)
            << "#!/bin/sh\n"
               "printf '%s\\n' \"$#\" \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        const char* path = ::getenv("PATH");
        savedPath_ = path ? path : "";
        ::setenv("PATH", ((dir / "bin").string() + ":" + savedPath_).c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", savedPath_.c_str(), 1); }

    // The lines the stand-in wrote, waiting a while for the detached child.
    std::vector<std::string> received() {
        const auto file = dir / "bin" / "xdg-open.args";
        vyr::test::waitFor([&] { return std::filesystem::exists(file); });
        std::vector<std::string> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        std::filesystem::remove(file);
        return lines;
    }

    vyr::test::TempDir dir;
    std::string savedPath_;
};

TEST_F(ShellOpen, HandsOverOneArgumentWithoutAShell) {
    // A name a shell would split and expand; it must arrive whole, found
    // whatever the case of the stored name, as an absolute UTF-8 path.
    const std::string name = "Informe $(touch pwned); a*.html";
    std::ofstream(dir / "Informe $(touch pwned); a*.HTML") << "x";
    ASSERT_TRUE(shellOpen((dir / name).string()));
    const auto lines = received();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1], (dir / "Informe $(touch pwned); a*.HTML").string());
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));

    ASSERT_TRUE(shellOpen("mailto:a@example.org?subject=a b"));
    EXPECT_EQ(received(), (std::vector<std::string>{"1", "mailto:a@example.org?subject=a b"}));
}

// The watched open answers what the handler made of the target: a handler
// that finds nothing to show it with fails at once, one that waits for the
// browser it started is still a success when the watch ends.
TEST_F(ShellOpen, AWatchedOpenTellsAHandlerThatFailed) {
    std::ofstream(dir / "ayuda.htm") << "<html></html>";
    const auto script = dir / "bin" / "xdg-open";
    struct Case {
        const char* body;
        bool opened;
    };
    const Case cases[] = {
        {"echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3", false},
        {"exit 0", true},
        {"sleep 1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        std::ofstream(script, std::ios::trunc) << "#!/bin/sh\n" << c.body << "\n";
        EXPECT_EQ(shellOpenWatched((dir / "ayuda.htm").string(), std::chrono::milliseconds(400)),
                  c.opened);
    }
    EXPECT_FALSE(shellOpenWatched((dir / "falta.htm").string(), std::chrono::milliseconds(400)));
}
