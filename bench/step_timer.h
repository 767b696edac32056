#pragma once

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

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

// The figures of a bench's steps by name: the wall-clock and processor
// seconds of each and the load when it ended.
struct StepFigures {
    std::map<std::string, double> wall, cpu, load;

    void note(const std::string& name, const Step& step) {
        wall[name] = step.wall;
        cpu[name] = step.cpu;
        load[name] = loadAverage();
    }
    // Times `work` as step `name`.
    template <class Work>
    void time(const std::string& name, Work work) {
        const StepTimer timer;
        work();
        note(name, timer.elapsed());
    }
};

// The figures of the running bench.
inline StepFigures& stepFigures() {
    static StepFigures figures;
    return figures;
}

}  // namespace vyr::bench
