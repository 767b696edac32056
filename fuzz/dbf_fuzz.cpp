// Opens a table made of the fuzzer's bytes and reads every field of every
// record, moving both ways. A damaged file may only raise runtime::Error.
#include <algorithm>
#include <cstdint>

#include "dbf/dbserver.h"
#include "fuzz_input.h"
#include "runtime/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = vyr::fuzz::writeInput("t.dbf", data, size);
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
