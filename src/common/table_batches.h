#pragma once

#include <deque>
#include <initializer_list>
#include <vector>

#include "dbf/dbserver.h"

namespace vyr::common {

// The batches (dbf::TableBatch) of a bulk writer that holds the company
// write lock (BulkWriteGuard, admitted), one for each table it fills, for the
// object's life: their records are published in large steps. finish() ends
// them in the order given, reporting errors; the batches an error left open
// are ended by the destructor, which cannot report. Everything the writer
// reads through these same table objects is published before the read; a
// table it also reads through another object must be finished first.
class TableBatches {
public:
    explicit TableBatches(std::initializer_list<dbf::DBSERVER*> tables);
    // The same for a list of tables chosen while the writer runs.
    explicit TableBatches(const std::vector<dbf::DBSERVER*>& tables);
    TableBatches(const TableBatches&) = delete;
    TableBatches& operator=(const TableBatches&) = delete;

    void finish();

private:
    std::deque<dbf::TableBatch> batches_;
};

}  // namespace vyr::common
