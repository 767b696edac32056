#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace vyr::settings {

// A data root with a program-wide settings table written by the store from
// `keys` and read into programSettings(); the table read back with dbfread.
class ProgramSettingsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path table() const;
    // Writes the keys (Windows-1252 values) and reads the settings again.
    void stored(const std::vector<std::pair<std::string, std::string>>& keys);
    // The value of a key as dbfread reads the table (continuation rows
    // joined); nullopt without a row.
    std::optional<std::string> row(const std::string& key) const;
    // The table's bytes.
    std::string bytes() const;

    test::TempDir dir_;
};

}  // namespace vyr::settings
