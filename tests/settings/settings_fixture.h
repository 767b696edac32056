#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vyr::test {

// One row of a settings table as written.
struct SettingsRow {
    std::string key;
    std::string text;
    bool more = false;
    bool deleted = false;
};

// The rows of a settings table read by dbfread (Windows-1252 texts, trailing
// blanks of TEXTO kept, deleted rows left out), or a failure naming the
// reader's output.
std::vector<SettingsRow> dbfreadRows(const std::filesystem::path& file);

// Writes a settings table with exactly these rows through Debian's dbf
// module (an independent writer), deleted rows marked.
void writeRowsWithPython(const std::filesystem::path& file, const std::vector<SettingsRow>& rows);

// A data root's common folder (as core::CARPETACOMUN) and its company folder
// "VYR001" under `root`, created, with 7 account digits; answers the company
// folder.
std::filesystem::path prepareCompanyFolders(const std::filesystem::path& root);

// "KEY|TEXT|T" lines of rows, for readable comparisons.
std::vector<std::string> rowLines(const std::vector<SettingsRow>& rows);

}  // namespace vyr::test
