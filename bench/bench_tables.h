#pragma once

#include <filesystem>
#include <system_error>
#include <vector>

#include "data/table_classes.h"
#include "dbf/dbserver.h"

namespace vyr::bench {

// A table of the layout's fields in `folder`, written raw: created empty
// without an index (an old index removed), open exclusively. The caller
// owns it and builds the layout's orders once it is filled.
inline dbf::DBSERVER* rawTable(const std::filesystem::path& folder,
                               const data::TableLayout& layout) {
    std::error_code ec;
    std::filesystem::remove(folder / (layout.fileName + ".cdx"), ec);
    std::vector<dbf::DbfField> fields;
    for (const data::FieldDecl& f : layout.fields) fields.push_back({f.name, f.type, f.len, f.dec});
    dbf::DBSERVER::DBCREATE(folder / (layout.fileName + ".dbf"), fields);
    return new dbf::DBSERVER(folder / (layout.fileName + ".dbf"), false);
}

}  // namespace vyr::bench
