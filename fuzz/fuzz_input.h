#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace vyr::fuzz {

inline void removeScratchFolder();

// The target's own folder in the temporary folder, made on first use and
// removed with everything in it when the run ends.
inline const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vyrfuzzXXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    // Registered once the path is built, so that it runs before the path goes.
    static const int cleanup = std::atexit(removeScratchFolder);
    (void)cleanup;
    return path;
}

inline void removeScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(scratchFolder(), ec);
}

// Writes the fuzzer's bytes into the scratch folder under `name`; answers
// the file's path.
inline std::filesystem::path writeInput(std::string_view name, const std::uint8_t* data,
                                        std::size_t size) {
    const std::filesystem::path path = scratchFolder() / std::string(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

}  // namespace vyr::fuzz
