#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <system_error>

#include "runtime/date.h"

namespace vyr::bench {

// The date of invoice `i` of `count` spread evenly over 2025.
inline runtime::Date dateOf2025(std::uint32_t i, std::uint32_t count) {
    return runtime::Date::fromYmd(2025, 1, 1).addDays(std::int64_t(i) * 360 / (count + 1));
}

// The main of a one-shot benchmark program: a positive first argument
// replaces `count` (the default size; the full size is asked this
// way) and is hidden from Google Benchmark; `heading` prints before the
// runs and `figures` after them; the scratch folder `scratch` goes at the
// end.
inline int runBenchmarks(int argc, char** argv, std::uint32_t& count,
                         const std::function<void()>& heading, const std::function<void()>& figures,
                         const std::filesystem::path& scratch) {
    if (argc > 1 && std::atol(argv[1]) > 0) {
        count = std::uint32_t(std::atol(argv[1]));
        argv[1] = argv[0];
        --argc;
        ++argv;
    }
    benchmark::Initialize(&argc, argv);
    heading();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    figures();
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return 0;
}

}  // namespace vyr::bench
