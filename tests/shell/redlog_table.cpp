#include "redlog_table.h"

#include "dbf/dbserver.h"

namespace vyr::test {

void createAccessLog(const std::filesystem::path& folder) {
    dbf::DBSERVER::DBCREATE(folder / "RedLog.dbf", {{"USUARIO", 'C', 30, 0},
                                                    {"EMPRESA", 'N', 3, 0},
                                                    {"ACCION", 'C', 1, 0},
                                                    {"PROCESO", 'C', 32, 0},
                                                    {"FECHA", 'D', 8, 0},
                                                    {"HORA", 'C', 8, 0},
                                                    {"FICHEROS", 'C', 9, 0}});
}

}  // namespace vyr::test
