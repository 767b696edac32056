/*
 * Creates a temporary DBF table with a fixed set of fields, keeps it open for the life of one
 * object and deletes the file at the end. The name chosen in the constructor serves both the
 * creation and the removal.
 */
#include "parties/receipt_work_table.h"

#include <filesystem>
#include <system_error>

#include "common/fichtemporal.h"
#include "platform/directory.h"

namespace vyr::parties {

ReceiptWorkTable::ReceiptWorkTable() : file_(common::DBFTEMPORAL()) {
    const auto path =
        dbf::DBSERVER::DBCREATE(platform::nativePath(file_), {{"RECIBO", 'N', 8, 0},
                                                              {"REGISTRO", 'N', 8, 0},
                                                              {"FINICIO", 'D', 8, 0},
                                                              {"FFINAL", 'D', 8, 0},
                                                              {"CIMPORTE", 'C', 30, 0},
                                                              {"CCONCEPTO", 'C', 64, 0},
                                                              {"IMPORTE", 'N', 14, 2},
                                                              {"CONCEPTO", 'C', 64, 0}});
    table_ = std::make_unique<dbf::DBSERVER>(path, false);
}

ReceiptWorkTable::~ReceiptWorkTable() {
    // The table is closed first because some platforms refuse to delete an open file.
    close();
    std::error_code ignored;
    // The error_code overload reports failure without throwing, so a file that cannot be removed
    // raises no filesystem exception from the destructor.
    std::filesystem::remove(platform::nativePath(file_), ignored);
}

void ReceiptWorkTable::close() {
    if (table_ && table_->USED()) table_->CLOSE();
}

}  // namespace vyr::parties
