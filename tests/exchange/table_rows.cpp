#include "table_rows.h"

#include "support/dbfread.h"

namespace vyr::test {

std::vector<std::string> tableRows(data::JSERVER& table, const std::string& fields) {
    table.COMMIT();
    return dbfreadFields(table.FILESPEC(), fields);
}

}  // namespace vyr::test
