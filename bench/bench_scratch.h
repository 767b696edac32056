#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <stdlib.h>
#include <time.h>

namespace vyr::bench {

// The positive number in the environment variable `name`, else `fallback`.
inline std::uint32_t benchCount(const char* name, std::uint32_t fallback) {
    const char* env = std::getenv(name);
    const long v = env ? std::atol(env) : 0;
    return v > 0 ? static_cast<std::uint32_t>(v) : fallback;
}

// Records each benchmark builds its tables with: VYR_BENCH_RECORDS when set to
// a positive number, 1,000,000 otherwise.
inline std::uint32_t benchRecords() {
    static const std::uint32_t n = benchCount("VYR_BENCH_RECORDS", 1000000u);
    return n;
}

// Entries of the posting benchmarks: VYR_BENCH_ENTRIES, 100,000 by default.
inline std::uint32_t benchEntries() {
    static const std::uint32_t n = benchCount("VYR_BENCH_ENTRIES", 100000u);
    return n;
}

// A new private folder under the system's temporary folder, named after
// `prefix`; the program aborts when it cannot be made.
inline std::filesystem::path makeScratchFolder(std::string_view prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + ".XXXXXX")).string();
    if (!mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
}

// Processor time (user and system) this process has used so far, in seconds:
// on a machine busy with other work the wall clock also holds the time spent
// waiting for a processor, which varies from run to run.
inline double processorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

}  // namespace vyr::bench
