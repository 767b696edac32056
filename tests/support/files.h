#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

namespace vyr::test {

// The whole content of a file, bytes unchanged; "" when it cannot be read.
std::string readFile(const std::filesystem::path& path);

// Makes `bytes` the whole content of a file, creating its folder when missing.
void writeFile(const std::filesystem::path& path, const std::string& bytes);

// Writes `bytes` over a file's content from `offset` on, leaving the rest;
// the way the tests damage a file.
void patchFile(const std::filesystem::path& path, std::uint64_t offset, const std::string& bytes);

// The build's one folder for what tests leave to be looked at (pictures of
// windows), created when missing.
std::filesystem::path testArtifactsFolder();

// Retries `condition` until it holds; whether it did. The limit is far beyond
// any wait a sound run needs and only keeps a broken one from hanging, so the
// answer does not depend on the machine's speed.
template <class Condition>
bool waitFor(Condition condition, std::chrono::milliseconds limit = std::chrono::minutes(2)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
}

}  // namespace vyr::test
