#pragma once

#include <filesystem>

namespace vyr::test {

// Points the program's temporary folder (core::CARPETATMP) at one folder that
// lives as long as the test program, and answers it. The running instance's
// private temporary folder is made once per process inside the first
// temporary folder used, so every test that makes temporary names shares
// this one.
const std::filesystem::path& useScratchTmp();

}  // namespace vyr::test
