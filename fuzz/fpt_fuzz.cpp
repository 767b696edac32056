// Opens a memo file made of the fuzzer's bytes and reads the memo at every
// block it could hold. A damaged file may only raise runtime::Error.
#include <algorithm>
#include <cstdint>

#include "dbf/fpt_file.h"
#include "fuzz_input.h"
#include "runtime/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = vyr::fuzz::writeInput("t.fpt", data, size);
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
