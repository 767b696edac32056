/*
 * Runs a background thread that sleeps until the current test's deadline and ends the process if
 * it passes. The test events and progressed() change the shared state under mutex_, raise
 * generation_ and notify, which makes watch() work out its deadline afresh. testProgressed()
 * reaches the live watchdog through an atomic pointer.
 */
#include "support/test_watchdog.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace vyr::test {

namespace {

std::chrono::seconds limitFromEnvironment() {
    const char* text = std::getenv("VYR_TEST_TIMEOUT");
    if (!text || !*text) return std::chrono::seconds(300);
    return std::chrono::seconds(std::strtol(text, nullptr, 10));
}

std::atomic<TestWatchdog*> running{nullptr};

}  // namespace

TestWatchdog::TestWatchdog() : limit_(limitFromEnvironment()) {
    if (limit_.count() > 0) thread_ = std::thread([this] { watch(); });
    running = this;
}

TestWatchdog::~TestWatchdog() {
    running = nullptr;
    {
        // Set under the mutex so that watch() cannot miss it between testing stopping_ and going
        // to sleep; the join below relies on that.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void TestWatchdog::OnTestStart(const testing::TestInfo& test) {
    {
        std::lock_guard lock(mutex_);
        running_ = std::string(test.test_suite_name()) + "." + test.name();
        started_ = std::chrono::steady_clock::now();
        ++generation_;
    }
    changed_.notify_all();
}

void TestWatchdog::OnTestEnd(const testing::TestInfo&) {
    {
        std::lock_guard lock(mutex_);
        // An empty name tells watch() that no test is running, so it waits with no deadline.
        running_.clear();
        ++generation_;
    }
    changed_.notify_all();
}

void TestWatchdog::progressed() {
    {
        std::lock_guard lock(mutex_);
        started_ = std::chrono::steady_clock::now();
        ++generation_;
    }
    changed_.notify_all();
}

void testProgressed() {
    if (TestWatchdog* watchdog = running) watchdog->progressed();
}

// Allocates nothing while a test runs: some tests count the allocations of
// the whole process.
void TestWatchdog::watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (running_.empty()) {
            changed_.wait(lock);
            continue;
        }
        // With a limit of 300 s, progress at 200 s changes the generation; the wait ends early and
        // the next round sets the deadline at 500 s.
        const std::uint64_t generation = generation_;
        const auto deadline = started_ + limit_;
        if (changed_.wait_until(lock, deadline,
                                [&] { return stopping_ || generation_ != generation; }))
            continue;
        if (std::chrono::steady_clock::now() < deadline) continue;
        // The test's own thread is stuck: nothing it holds can be trusted to
        // unwind, so the program ends here without running destructors.
        std::fprintf(stderr, "\n[  TIMEOUT ] %s ran longer than %lld s and was stopped\n",
                     running_.c_str(), static_cast<long long>(limit_.count()));
        // _exit does not flush stdio, so buffered test output would be lost without these calls.
        std::fflush(stderr);
        std::fflush(stdout);
        ::_exit(124);
    }
}

}  // namespace vyr::test
