#pragma once

#include <filesystem>
#include <system_error>
#include <vector>

#include "core/globals.h"
#include "data/company_context.h"
#include "data/table_classes.h"
#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"
#include "settings/settings_globals.h"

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

// Builds the layout's orders on a table filled raw by rawTable, then closes
// and deletes it.
inline void withOrders(dbf::DBSERVER* table, const data::TableLayout& layout) {
    for (const data::OrderDecl& o : layout.orders) {
        table->SETORDERCONDITION(o.condition, !o.ascending);
        table->CREATEORDER(o.tag, "", o.key);
    }
    table->CLOSE();
    delete table;
}

// The open company of a benchmark: the folder `company` (with its "/").
class FolderContext : public data::CompanyContext {
public:
    explicit FolderContext(std::filesystem::path company) : company_(std::move(company)) {}
    std::string PATH() const override { return company_.string() + "/"; }

private:
    std::filesystem::path company_;
};

// Opens the company in `company` (temporary files in `root`) for a
// benchmark that works alone on it: `context` is installed, tables open
// exclusively by default in that folder, deleted records hidden.
inline void openAloneCompany(FolderContext& context, const std::filesystem::path& root,
                             const std::filesystem::path& company) {
    data::installCompanyContext(&context);
    dbf::setDefaultFolder(company);
    dbf::setExclusiveDefault(true);
    dbf::setDeletedHidden(true);
    core::CARPETATMP = root.string() + "/";
    settings::companySettings().PATH = company.string() + "/";
}

}  // namespace vyr::bench
