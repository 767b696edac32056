#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "accounting_company.h"
#include "common/company_settings.h"
#include "core/globals.h"
#include "dbf/dbserver.h"
#include "runtime/value.h"

namespace vyr::test {

// The company of an AccountingCompany as the common routines see it open
// (number 1, its folder, the amount decimals) and its data root as the
// program's (CARPETARAIZ, CARPETACOMUN "Comun/"); put back when it goes.
class OpenCompany : public common::CompanySettings {
public:
    explicit OpenCompany(const AccountingCompany& company)
        : root_(company.root.path()),
          path_(company.folder().string() + "/"),
          savedRoot_(core::CARPETARAIZ),
          savedCommon_(core::CARPETACOMUN) {
        core::CARPETARAIZ = root_.string() + "/";
        core::CARPETACOMUN = core::CARPETARAIZ + "Comun/";
        previous_ = common::installCompanySettings(this);
    }
    ~OpenCompany() override {
        common::installCompanySettings(previous_);
        core::CARPETARAIZ = savedRoot_;
        core::CARPETACOMUN = savedCommon_;
    }
    OpenCompany(const OpenCompany&) = delete;
    OpenCompany& operator=(const OpenCompany&) = delete;

    int NUMEMPRESA() const override { return 1; }
    std::string PATH() const override { return path_; }
    int DECIMALES() const override { return 2; }

    // Writes the company list "Comun/Empresas.dbf": {number, name} records
    // in order.
    void companyList(const std::vector<std::pair<int, std::string>>& companies) const {
        const std::filesystem::path list = root_ / "Comun" / "Empresas.dbf";
        std::filesystem::create_directories(list.parent_path());
        dbf::DBSERVER::DBCREATE(list, {{"NUMERO", 'N', 3, 0, 0}, {"NOMBRE", 'C', 64, 0, 0}});
        dbf::DBSERVER table(list, false);
        for (const auto& [number, name] : companies) {
            ASSERT_TRUE(table.APPEND());
            table.FIELDPUT(1, runtime::Value(number));
            table.FIELDPUT(2, runtime::Value(name));
        }
    }

    // Writes another company's folder "VYR00n/" with its settings
    // "PARAM.dbf" {ETIQUETA, TEXTO} and, when given, its chart "Cuentas.dbf"
    // {CUENTA, TEXTO}, records in order.
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    void otherCompany(int number, const Pairs& settings, const Pairs& accounts = {}) const {
        const std::filesystem::path folder = root_ / ("VYR00" + std::to_string(number));
        std::filesystem::create_directories(folder);
        twoFields(folder / "PARAM.dbf", "ETIQUETA", "TEXTO", 60, settings);
        if (!accounts.empty()) twoFields(folder / "Cuentas.dbf", "CUENTA", "TEXTO", 128, accounts);
    }

private:
    static void twoFields(const std::filesystem::path& file, const char* first, const char* second,
                          int width, const Pairs& rows) {
        dbf::DBSERVER::DBCREATE(file, {{first, 'C', 20, 0, 0}, {second, 'C', width, 0, 0}});
        dbf::DBSERVER table(file, false);
        for (const auto& [a, b] : rows) {
            ASSERT_TRUE(table.APPEND());
            table.FIELDPUT(1, runtime::Value(a));
            table.FIELDPUT(2, runtime::Value(b));
        }
    }

    std::filesystem::path root_;
    std::string path_;
    std::string savedRoot_;
    std::string savedCommon_;
    const common::CompanySettings* previous_ = nullptr;
};

}  // namespace vyr::test
