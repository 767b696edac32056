/*
 * Reads, replaces and patches whole files in binary mode, so that no byte is translated on the
 * way.
 */
#include "support/files.h"

#include <fstream>
#include <iterator>

namespace vyr::test {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    // A bare file name has no parent path, and then there is no folder to create.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void patchFile(const std::filesystem::path& path, std::uint64_t offset, const std::string& bytes) {
    // Opening for reading as well as writing keeps the existing content; it also means that the
    // file must already exist.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(std::streamoff(offset));
    f.write(bytes.data(), std::streamsize(bytes.size()));
}

std::filesystem::path testArtifactsFolder() {
    const std::filesystem::path folder = VYR_TEST_ARTIFACTS;
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace vyr::test
