// Opens a table made of the fuzzer's bytes and reads every field of every
// record, moving both ways. A damaged file may only raise runtime::Error.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dbf/dbserver.h"
#include "runtime/error.h"

namespace {

void removeScratch();

const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "dbffuzzXXXXXX").string();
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
    const auto path = scratchFolder() / "t.dbf";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        vyr::dbf::DBSERVER t(path, false, true);
        const std::uint32_t count = std::min<std::uint32_t>(t.RECCOUNT(), 1000);
        for (std::uint32_t r = 1; r <= count; ++r) {
            t.GOTO(r);
            for (int f = 1; f <= t.FCOUNT(); ++f) t.FIELDGET(f);
        }
        for (t.GOBOTTOM(); !t.BOF() && !t.EOF_(); t.SKIP(-1)) t.DELETED();
    } catch (const vyr::runtime::Error&) {
        // A damaged table is reported, never trusted.
    }
    return 0;
}
