#pragma once

#include <gtest/gtest.h>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vyr::test {

// Another user's save of one record of the table at `file`, made by a child
// process (this test program started again, with its own opening of the
// table and its own locks): record `record` locked, the fields given set
// and written, the lock let go; record 0 appends a record with them. Values
// are given as text (Windows-1252): numbers with a point, dates as
// YYYYMMDD, logicals as T or F. An empty answer when the child saved;
// otherwise what it said went wrong.
struct OtherUserSave {
    std::filesystem::path file;
    std::uint32_t record = 0;
    std::vector<std::pair<std::string, std::string>> fields;
};
std::string otherUserSaves(const OtherUserSave& save);

// Whether `asked` (the questions a save put) is the one question of a save
// stopped by what another user did meanwhile: that another user `how`
// ("cambiado", "a\xF1" "adido") a record, and that nothing was saved.
testing::AssertionResult toldSavedMeanwhile(const std::vector<std::string>& asked,
                                            const std::string& how);

// The child's side: when this process was started by otherUserSaves, makes
// the save and answers the process's exit status (0 when saved); -1 in any
// other process. Called by the test programs' main before anything else.
int runAsOtherUser();

}  // namespace vyr::test
