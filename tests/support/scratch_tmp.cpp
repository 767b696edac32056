#include "support/scratch_tmp.h"

#include <cstdlib>
#include <memory>

#include "core/globals.h"
#include "support/temp_dir.h"

namespace vyr::test {

namespace {

// Names the scratch folder to the program's own child instances (a test
// that starts /proc/self/exe as a second user): they work in their parent's
// folder, since they often end by _Exit and a folder of their own would be
// left behind; the parent's removes what they made in it.
constexpr const char* kScratchVariable = "VYR_TEST_SCRATCH";

}  // namespace

const std::filesystem::path& useScratchTmp() {
    static const std::unique_ptr<TempDir> own =
        std::getenv(kScratchVariable) ? nullptr : std::make_unique<TempDir>();
    static const std::filesystem::path root = [] {
        if (!own) return std::filesystem::path(std::getenv(kScratchVariable));
        setenv(kScratchVariable, own->path().c_str(), 1);
        return own->path();
    }();
    core::CARPETATMP = root.string() + "/";
    return root;
}

}  // namespace vyr::test
