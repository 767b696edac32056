#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "bench_scratch.h"
#include "bench_tables.h"
#include "core/globals.h"
#include "data/company_context.h"
#include "data/models.h"
#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::bench {

// The company "VYR001" of a bench whose tables are written raw: a new
// scratch folder named after `prefix` holding the empty model of every
// company table, each table the bench fills rebuilt by table() and closed
// with its orders by finish(); open() then makes it the current company
// (tables exclusive, deleted records hidden), which it stays until the
// object goes, taking the scratch folder with it.
class RawCompany {
public:
    explicit RawCompany(std::string_view prefix)
        : root_(makeScratchFolder(prefix)), folder_(root_ / "VYR001") {
        data::makeModels(folder_);
        context_.path = folder_.string() + "/";
    }
    ~RawCompany() {
        if (open_) data::installCompanyContext(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    RawCompany(const RawCompany&) = delete;
    RawCompany& operator=(const RawCompany&) = delete;

    const std::filesystem::path& root() const { return root_; }
    const std::filesystem::path& folder() const { return folder_; }

    // The layout's table emptied and open exclusively, without orders.
    dbf::DBSERVER* table(const data::TableLayout& layout) const {
        return rawTable(folder_, layout);
    }
    // Builds the orders of a table filled through table() and frees it.
    static void finish(dbf::DBSERVER* table, const data::TableLayout& layout) {
        finishRawTable(table, layout);
    }

    void open() {
        data::installCompanyContext(&context_);
        open_ = true;
        dbf::setDefaultFolder(folder_);
        dbf::setExclusiveDefault(true);
        dbf::setDeletedHidden(true);
        core::CARPETATMP = root_.string() + "/";
        settings::companySettings().PATH = context_.path;
    }

private:
    class Context : public data::CompanyContext {
    public:
        std::string path;
        std::string PATH() const override { return path; }
    };
    std::filesystem::path root_;
    std::filesystem::path folder_;
    Context context_;
    bool open_ = false;
};

}  // namespace vyr::bench
