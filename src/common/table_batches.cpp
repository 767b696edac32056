#include "common/table_batches.h"

namespace vyr::common {

TableBatches::TableBatches(std::initializer_list<dbf::DBSERVER*> tables)
    : TableBatches(std::vector<dbf::DBSERVER*>(tables)) {}

TableBatches::TableBatches(const std::vector<dbf::DBSERVER*>& tables) {
    for (dbf::DBSERVER* table : tables) batches_.emplace_back(*table);
}

void TableBatches::finish() {
    for (dbf::TableBatch& batch : batches_) batch.finish();
}

}  // namespace vyr::common
