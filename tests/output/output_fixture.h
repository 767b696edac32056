#pragma once

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace vyr::output::test {

// An installed program folder ("bin/") with the runner's folder
// "exten/bin/" inside, set as core::CARPETABIN, and a scratch temporary
// folder as core::CARPETATMP, for the length of a test.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();

    const std::filesystem::path& bin() const { return bin_; }
    std::filesystem::path runnerFolder() const { return bin_ / "exten" / "bin"; }
    // Writes an executable shell script.
    static void writeScript(const std::filesystem::path& file, const std::string& body);
    // Lists `script` in the allow-list of its folder with the hash of its
    // present contents (or with `hash` when given).
    static void allow(const std::filesystem::path& script, const std::string& hash = {});
    // Writes the runner "exten.exe" with `body` and allows it.
    std::filesystem::path installRunner(const std::string& body);
    // Installs the suite's own runner (tools/exten) as "exten.exe" and
    // allows it, as a delivered program folder holds it.
    std::filesystem::path installSuiteRunner();

private:
    vyr::test::TempDir root_;
    std::filesystem::path bin_;
    std::string savedBin_;
};

}  // namespace vyr::output::test
