/*
 * Sets up a throwaway program folder and points the global core::CARPETABIN at it until the
 * fixture is destroyed. Scripts and runners are written first and then listed with the hash of
 * their contents, in that order, because a later change would no longer match the list.
 */
#include "output_fixture.h"

#include <fstream>

#include "core/globals.h"
#include "output/script_runner.h"
#include "support/scratch_tmp.h"
#include "support/suite_tools.h"

namespace vyr::output::test {

namespace fs = std::filesystem;

// The saved value is copied before the body overwrites the global. Creating the runner's folder
// also creates bin_, its ancestor.
ProgramFolder::ProgramFolder() : bin_(root_.path() / "bin"), savedBin_(core::CARPETABIN) {
    fs::create_directories(runnerFolder());
    core::CARPETABIN = bin_.string() + "/";
    vyr::test::useScratchTmp();
}

ProgramFolder::~ProgramFolder() { core::CARPETABIN = savedBin_; }

void ProgramFolder::writeScript(const fs::path& file, const std::string& body) {
    std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(file, fs::perms::owner_all, fs::perm_options::replace);
}

void ProgramFolder::allow(const fs::path& script, const std::string& hash) {
    std::ofstream(script.parent_path() / kAllowListName, std::ios::app)
        << (hash.empty() ? *fileSha256(script) : hash) << "  " << script.filename().string()
        << "\n";
}

fs::path ProgramFolder::installRunner(const std::string& body) {
    const fs::path runner = runnerFolder() / "exten.exe";
    writeScript(runner, body);
    allow(runner);
    return runner;
}

fs::path ProgramFolder::installSuiteRunner() {
    const fs::path runner = runnerFolder() / "exten.exe";
    fs::copy_file(vyr::test::extenTool(), runner, fs::copy_options::overwrite_existing);
    fs::permissions(runner,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::replace);
    allow(runner);
    return runner;
}

}  // namespace vyr::output::test
