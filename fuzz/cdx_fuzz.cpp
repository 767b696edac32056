// Opens a compound index made of the fuzzer's bytes, walks every tag both
// ways, seeks, and changes it. A damaged file may only raise runtime::Error.
#include <algorithm>
#include <cstdint>
#include <string>

#include "dbf/cdx_file.h"
#include "fuzz_input.h"
#include "runtime/error.h"

namespace {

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
    const auto path = vyr::fuzz::writeInput("t.cdx", data, size);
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
