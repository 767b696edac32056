#pragma once

#include <memory>
#include <string>

#include "dbf/dbserver.h"

namespace vyr::parties {

// The work table of one receipt generation run: one row per schedule line
// that applies to the month, in party order; consecutive rows with one
// RECIBO form one document. Fields: RECIBO N8, REGISTRO N8 (the party's
// record number), FINICIO D8, FFINAL D8 (the period covered), CIMPORTE C30
// and CCONCEPTO C64 (the line's amount and description texts), IMPORTE N14.2
// and CONCEPTO C64 (what the run works out of them).
class ReceiptWorkTable {
public:
    // Creates the table under a new name of the instance's temporary folder
    // and opens it for this run only (exclusively). The file is removed when
    // the object goes.
    ReceiptWorkTable();
    ~ReceiptWorkTable();
    ReceiptWorkTable(const ReceiptWorkTable&) = delete;
    ReceiptWorkTable& operator=(const ReceiptWorkTable&) = delete;

    dbf::DBSERVER& table() { return *table_; }
    void close();

private:
    std::string file_;
    std::unique_ptr<dbf::DBSERVER> table_;
};

}  // namespace vyr::parties
