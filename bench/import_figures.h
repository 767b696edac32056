#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>

#include "data/servidores.h"
#include "data/table_numbers.h"

namespace vyr::bench {

// Commits what an entry import writes (extra lines, extras, journal rows),
// inside the timed part: an import is done once its rows are on disk.
inline void commitImportedEntries(data::SERVIDORES& registry) {
    for (const int table : {data::kExapun, data::kExtras, data::kDiario})
        if (!registry.N(table)->COMMIT()) throw std::runtime_error("COMMIT answered false");
}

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
