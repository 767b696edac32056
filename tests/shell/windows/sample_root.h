#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/account_store.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/inicio.h"
#include "dbf/driver_settings.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/run_program.h"
#include "support/source_dir.h"
#include "support/suite_tools.h"

namespace vyr::test {

// Lays out the sample data root at `root` as the suite's own script does,
// with the suite's tools; fails the test when the script fails.
inline void layOutSampleRoot(const std::filesystem::path& root) {
    const std::string script = (sourceDir() / "scripts/sample_root.sh").string();
    std::string out;
    ASSERT_EQ(runProgram({"/usr/bin/env", "VYR_MODELS_TOOL=" + modelsTool(),
                          "VYR_SAMPLE_TOOL=" + sampleTool(), "VYR_EXTEN_TOOL=" + extenTool(),
                          "bash", script, root.string()},
                         out),
              0)
        << out;
}

// Starts the program's state on the data root `root` as the suite's start
// does: no company open (whatever a test before left), its folders and
// version, deleted records hidden, the program-wide settings, `accounts` as
// the account store and the network connection.
inline void startProgramOn(const std::filesystem::path& root, core::AccountStore& accounts) {
    settings::closeCompanySettings();
    core::PONCARPETAEMPRESA(0, std::string());
    core::setFolders(root.string() + "/", (root / "bin").string() + "/");
    core::setProgramVersion();
    dbf::setDeletedHidden(true);
    settings::RPARGEN& general = settings::loadProgramSettings(root);
    core::installAccountStore(&accounts);
    core::INIRED(general.ajustesRed());
}

}  // namespace vyr::test
