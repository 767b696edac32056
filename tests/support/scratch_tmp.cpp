#include "support/scratch_tmp.h"

#include "core/globals.h"
#include "support/temp_dir.h"

namespace vyr::test {

const std::filesystem::path& useScratchTmp() {
    static const TempDir root;
    core::CARPETATMP = root.path().string() + "/";
    return root.path();
}

}  // namespace vyr::test
