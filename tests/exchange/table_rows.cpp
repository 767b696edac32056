#include "table_rows.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "dbf/dbserver.h"
#include "support/dbfread.h"

namespace vyr::test {

std::vector<std::string> tableRows(data::JSERVER& table, const std::string& fields) {
    EXPECT_TRUE(table.COMMIT());
    return dbfreadFields(table.FILESPEC(), fields);
}

std::map<std::string, std::string> folderFiles(const std::filesystem::path& folder) {
    dbf::DBSERVER::COMMITALL();
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

}  // namespace vyr::test
