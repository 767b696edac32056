#pragma once

#include <cstdio>
#include <string>

namespace vyr::bench {

// The figures of an import benchmark run once into tables opened
// exclusively and once shared: each run's time and pace per `unit` of the
// `count` read, what it wrote, the floor beside it, and the shared run
// against the exclusive one with the goal.
inline void printImportFigures(const char* unit, double count, const double seconds[2],
                               const std::string& written, double floorSeconds) {
    for (const bool shared : {false, true})
        std::printf(
            "import, %s %.3f s (%.0f %ss/s, %.1f us per %s, %s), raw append of headers, lines "
            "and journal rows %.3f s (%.0f %ss/s), ratio %.2f\n",
            shared ? "shared" : "exclusive", seconds[shared], count / seconds[shared], unit,
            seconds[shared] / count * 1e6, unit, written.c_str(), floorSeconds,
            count / floorSeconds, unit, seconds[shared] / floorSeconds);
    std::printf("shared / exclusive %.2f (goal: at most 1.50)\n", seconds[1] / seconds[0]);
}

}  // namespace vyr::bench
