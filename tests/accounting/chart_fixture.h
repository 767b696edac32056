#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/company_settings.h"
#include "core/globals.h"
#include "data/company_context.h"
#include "data/models.h"
#include "data/servidores.h"
#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"
#include "runtime/value.h"
#include "support/temp_dir.h"

namespace vyr::test {

// A data root with the company "VYR001" made from the models, its table
// registry open and its context installed (for the table layer and the
// common routines), with a given account-digit count. Everything is put
// back when the fixture goes. Header-only so that the windows tests use it
// too.
class ChartFixture {
public:
    class Company : public data::CompanyContext {
    public:
        std::string path;
        int decimals = 2;
        int number = 1;
        std::string PATH() const override { return path; }
        int NUMEMPRESA() const override { return number; }
        int DECIMALES() const override { return decimals; }
    };

    explicit ChartFixture(int digits = 5) {
        std::filesystem::create_directories(company());
        data::makeModels(root() / "Modelos");
        savedRoot_ = core::CARPETARAIZ;
        savedCommon_ = core::CARPETACOMUN;
        savedFolder_ = dbf::defaultFolder();
        savedDigits_ = core::NDIGITOSCUENTA;
        core::CARPETARAIZ = root().string() + "/";
        core::CARPETACOMUN = core::CARPETARAIZ + "Comun/";
        core::NDIGITOSCUENTA = std::int16_t(digits);
        dbf::setDefaultFolder(company());
        context.path = company().string() + "/";
        previousContext_ = data::installCompanyContext(&context);
        previousSettings_ = common::installCompanySettings(&context);
        registry = std::make_unique<data::SERVIDORES>();
    }
    ~ChartFixture() {
        registry->CERRAR();
        registry.reset();
        common::installCompanySettings(previousSettings_);
        data::installCompanyContext(previousContext_);
        dbf::setDefaultFolder(savedFolder_);
        core::NDIGITOSCUENTA = savedDigits_;
        core::CARPETARAIZ = savedRoot_;
        core::CARPETACOMUN = savedCommon_;
    }
    ChartFixture(const ChartFixture&) = delete;
    ChartFixture& operator=(const ChartFixture&) = delete;

    std::filesystem::path root() const { return dir.path(); }
    std::filesystem::path company() const { return dir.path() / "VYR001"; }

    // Appends records {code, title} to the chart (table 3).
    void addAccounts(const std::vector<std::pair<std::string, std::string>>& accounts) {
        data::JSERVER* chart = registry->N(3);
        for (const auto& [code, title] : accounts) {
            chart->APPEND();
            chart->FIELDPUT("CUENTA", runtime::Value(code));
            chart->FIELDPUT("TEXTO", runtime::Value(title));
        }
        chart->COMMIT();
    }

    // Writes the company list "Comun/Empresas.dbf" with {number, name}
    // records, in order.
    void companyList(const std::vector<std::pair<int, std::string>>& companies) {
        const std::filesystem::path list = root() / "Comun" / "Empresas.dbf";
        std::filesystem::create_directories(list.parent_path());
        dbf::DBSERVER::DBCREATE(list, {{"NUMERO", 'N', 3, 0, 0}, {"NOMBRE", 'C', 64, 0, 0}});
        dbf::DBSERVER table(list, false);
        for (const auto& [number, name] : companies) {
            table.APPEND();
            table.FIELDPUT(1, runtime::Value(number));
            table.FIELDPUT(2, runtime::Value(name));
        }
    }

    TempDir dir;
    Company context;
    std::unique_ptr<data::SERVIDORES> registry;

private:
    data::CompanyContext* previousContext_ = nullptr;
    const common::CompanySettings* previousSettings_ = nullptr;
    std::string savedRoot_;
    std::string savedCommon_;
    std::filesystem::path savedFolder_;
    std::int16_t savedDigits_ = 7;
};

}  // namespace vyr::test
