#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "accounting/accounting_periods.h"
#include "core/globals.h"
#include "data/company_context.h"
#include "data/models.h"
#include "data/servidores.h"
#include "dbf/driver_settings.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::bench {

// A company of the posting benchmarks: the folder "VYR001" of `root` with
// the empty model of every company table, opened exclusively (no other copy
// shares it), or shared as a company of several users runs, with seven
// account digits, no accounting periods, amounts in
// euros and the journal's period computation installed, its table registry
// installed until the object goes (which closes every table).
class BenchCompany {
public:
    explicit BenchCompany(const std::filesystem::path& root, bool shared = false) {
        const std::filesystem::path folder = root / "VYR001";
        data::makeModels(folder);
        context_.path = folder.string() + "/";
        data::installCompanyContext(&context_);
        dbf::setDefaultFolder(folder);
        dbf::setExclusiveDefault(!shared);
        dbf::setDeletedHidden(true);
        core::NDIGITOSCUENTA = 7;
        core::CARPETATMP = root.string() + "/";
        registry_ = std::make_unique<data::SERVIDORES>();
        accounting::installJournalPeriodComputation();
        settings::companySettings().PATH = context_.path;
        settings::companySettings().APERIODOSCONTABLES.clear();
        settings::companySettings().ENEUROS = true;
    }
    ~BenchCompany() {
        registry_->CERRAR();
        registry_.reset();
        data::installCompanyContext(nullptr);
    }
    BenchCompany(const BenchCompany&) = delete;
    BenchCompany& operator=(const BenchCompany&) = delete;

    data::SERVIDORES& registry() { return *registry_; }

private:
    class Context : public data::CompanyContext {
    public:
        std::string path;
        std::string PATH() const override { return path; }
    };
    Context context_;
    std::unique_ptr<data::SERVIDORES> registry_;
};

}  // namespace vyr::bench
