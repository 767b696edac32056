#pragma once

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace vyr::bench {

// Wall-clock and processor seconds of a step: the processor time shows the
// work apart from the waits for the disk that commits make.
struct Step {
    double wall = 0;
    double cpu = 0;
};

// Measures from its making to each elapsed().
class StepTimer {
public:
    StepTimer() : wall_(std::chrono::steady_clock::now()), cpu_(std::clock()) {}
    Step elapsed() const {
        return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count(),
                double(std::clock() - cpu_) / CLOCKS_PER_SEC};
    }

private:
    std::chrono::steady_clock::time_point wall_;
    std::clock_t cpu_;
};

// The machine's one-minute load average (0 when unknown), printed beside
// each figure: a loaded machine stretches the wall-clock times.
inline double loadAverage() {
    double value[1] = {0};
    return getloadavg(value, 1) == 1 ? value[0] : 0;
}

}  // namespace vyr::bench
