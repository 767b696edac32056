#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/windows/dialog_template.h"
#include "support/temp_dir.h"

class QPixmap;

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
    // Expects the page's button `name` to show `picture` in place of a
    // caption.
    static void expectPicture(const platform::TemplateDialog& page, const char* name,
                              const QPixmap& picture);

    test::TempDir dir_;
};

}  // namespace vyr::settings
