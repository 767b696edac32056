#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/shell_open.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"

namespace vyr::test {

// The help pages the program ships (the source tree's "docs/ayuda/"), laid
// out in "utils/ayuda/" of a program folder of their own for the life of the
// object, and the desktop's opener replaced by one that records what it is
// asked to open. The program folder and the opener are put back when it goes.
// Header-only: it names the core layer, which the test support library below
// it does not link.
class ShippedHelp {
public:
    ShippedHelp() : programFolder_(core::CARPETABIN) {
        const std::filesystem::path pages = folder();
        std::filesystem::create_directories(pages);
        for (const auto& entry :
             std::filesystem::directory_iterator(sourceDir() / "docs" / "ayuda"))
            std::filesystem::copy_file(entry.path(), pages / entry.path().filename());
        core::CARPETABIN = (dir_.path() / "bin").string() + "/";
        previous_ = core::installDesktopOpener([this](const std::string& target) {
            opened_.push_back(target);
            return true;
        });
    }
    ~ShippedHelp() {
        core::installDesktopOpener(previous_);
        core::CARPETABIN = programFolder_;
    }
    ShippedHelp(const ShippedHelp&) = delete;
    ShippedHelp& operator=(const ShippedHelp&) = delete;

    // The folder the pages are in.
    std::filesystem::path folder() const { return dir_.path() / "bin" / "utils" / "ayuda"; }
    // The page of `topic`, as the program hands it to the desktop.
    std::string page(const std::string& topic) const {
        return (folder() / (topic + ".htm")).string();
    }
    // Takes the page of `topic` away, as from a program folder without it.
    void remove(const std::string& topic) const { std::filesystem::remove(page(topic)); }
    // What the program asked the desktop to open, in order.
    const std::vector<std::string>& opened() const { return opened_; }

private:
    TempDir dir_;
    std::string programFolder_;
    core::DesktopOpener previous_;
    std::vector<std::string> opened_;
};

}  // namespace vyr::test
