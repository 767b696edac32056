#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace vyr::test {

// Ends the test program when one test runs longer than its limit without
// progress, naming the test, so that a hang (a modal loop nobody closes, a
// lock never released) fails at once instead of stalling the whole run until
// an outer limit. The limit is the environment's VYR_TEST_TIMEOUT in seconds,
// 300 without it; 0 turns the watchdog off (for a debugger).
class TestWatchdog : public testing::EmptyTestEventListener {
public:
    TestWatchdog();
    ~TestWatchdog() override;

    void OnTestStart(const testing::TestInfo& test) override;
    void OnTestEnd(const testing::TestInfo& test) override;

    // The running test's limit counts again from now.
    void progressed();

private:
    void watch();

    std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string running_;
    std::chrono::steady_clock::time_point started_;
    std::uint64_t generation_ = 0;  // counts the starts, ends and progress of tests
    bool stopping_ = false;
    std::thread thread_;
};

// Tells the program's watchdog that the running test is making progress: a
// test that runs many child processes one after another (each killed at a
// write of a save) calls it as each ends, so that its limit bounds the time
// one child may take rather than all of them on a slow or busy machine.
void testProgressed();

}  // namespace vyr::test
