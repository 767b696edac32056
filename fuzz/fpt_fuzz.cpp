// Opens a memo file made of the fuzzer's bytes and reads the memo at every
// block it could hold. A damaged file may only raise runtime::Error.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dbf/fpt_file.h"
#include "runtime/error.h"

namespace {

void removeScratch();

const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fptfuzzXXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    // Registered once the path is built, so that it runs before the path goes.
    static const int cleanup = std::atexit(removeScratch);
    (void)cleanup;
    return path;
}

// Leaves no folder behind in the temporary folder when the run ends.
void removeScratch() {
    std::error_code ec;
    std::filesystem::remove_all(scratchFolder(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = scratchFolder() / "t.fpt";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        auto memo = vyr::dbf::FptFile::open(path, true);
        const std::uint64_t blocks = std::min<std::uint64_t>(size / memo.blockSize() + 2, 4096);
        for (std::uint32_t b = 0; b < blocks; ++b) {
            try {
                memo.read(b);
            } catch (const vyr::runtime::Error&) {
                // An unusable block is reported; the others still read.
            }
        }
    } catch (const vyr::runtime::Error&) {
        // A damaged header is reported.
    }
    return 0;
}
