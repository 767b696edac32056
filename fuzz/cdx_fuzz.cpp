// Opens a compound index made of the fuzzer's bytes, walks every tag both
// ways, seeks, and changes it. A damaged file may only raise runtime::Error.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dbf/cdx_file.h"
#include "runtime/error.h"

namespace {

void removeScratch();

std::filesystem::path scratchFile() {
    static const std::filesystem::path path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "cdxfuzzXXXXXX").string();
        int fd = mkstemp(pattern.data());
        if (fd < 0) std::abort();
        close(fd);
        return std::filesystem::path(pattern);
    }();
    // Registered once the path is built, so that it runs before the path goes.
    static const int cleanup = std::atexit(removeScratch);
    (void)cleanup;
    return path;
}

// Leaves no file behind in the temporary folder when the run ends.
void removeScratch() {
    std::error_code ec;
    std::filesystem::remove(scratchFile(), ec);
}

void walk(vyr::dbf::CdxFile& file, bool change) {
    // Small bounds keep each run short; a sound tree never needs more steps
    // than it has entries, and the file is small.
    constexpr int kMaxSteps = 100000;
    for (std::size_t i = 0; i < file.tagCount(); ++i) {
        auto& tag = file.tag(i);
        int steps = 0;
        for (auto c = tag.first(); c.valid() && steps < kMaxSteps; c.next()) ++steps;
        for (auto c = tag.last(); c.valid() && steps < 2 * kMaxSteps; c.prev()) ++steps;
        tag.keyCount();
        tag.lowerBound("M");
        tag.upperBound("M");
        if (!change) continue;
        file.beginWrite();
        for (std::uint32_t r = 1; r <= 40; ++r)
            tag.insert(std::string(r % 7, char('A' + r % 26)), r);
        for (std::uint32_t r = 1; r <= 40; r += 2)
            tag.remove(std::string(r % 7, char('A' + r % 26)), r);
        file.endWrite();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = scratchFile();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    try {
        auto file = vyr::dbf::CdxFile::open(path, false, 64);
        walk(*file, false);
        walk(*file, true);
        file->flush();
        auto again = vyr::dbf::CdxFile::open(path, true, 64);
        walk(*again, false);
    } catch (const vyr::runtime::Error&) {
    }
    return 0;
}
