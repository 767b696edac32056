/*
 * Stands in for a second copy of the program by keeping one locked record in the network control
 * table, whose BLOQUEADA field can be switched while the lock stays held.
 */
#include "other_copy_writing.h"

#include <gtest/gtest.h>

#include <string>

#include "dbf/dbserver.h"
#include "runtime/value.h"

namespace vyr::test {

OtherCopyWriting::OtherCopyWriting(const std::filesystem::path& controlTable, int company)
    : table_(std::make_unique<dbf::DBSERVER>(controlTable, true)) {
    // The appended record stays current, so the field writes and RECNO below refer to it.
    EXPECT_TRUE(table_->APPEND());
    table_->FIELDPUT("USUARIO", runtime::Value(std::string("OTRO")));
    table_->FIELDPUT("EMPRESA_BL", runtime::Value(double(company)));
    table_->FIELDPUT("BLOQUEADA", runtime::Value(true));
    EXPECT_TRUE(table_->COMMIT());
    EXPECT_TRUE(table_->RLOCK(table_->RECNO()));
}

OtherCopyWriting::~OtherCopyWriting() { table_->UNLOCK(); }

void OtherCopyWriting::writing(bool on) {
    table_->FIELDPUT("BLOQUEADA", runtime::Value(on));
    EXPECT_TRUE(table_->COMMIT());
}

}  // namespace vyr::test
