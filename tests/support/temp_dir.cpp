/*
 * Has mkdtemp create the folder and deletes it recursively on destruction, ignoring removal
 * errors.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <stdexcept>

namespace vyr::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vyrtest.XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern then holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace vyr::test
