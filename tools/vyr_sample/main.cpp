// Writes the sample books of a data root laid out by scripts/sample_root.sh:
//   vyr_sample ROOT CONTAPLUS_FOLDER CHARTS_FOLDER
// The chart plans come first, made from the official charts' data in
// CHARTS_FOLDER (chart_source.h), and the model company of new companies
// takes the plan of small and medium companies with its chart and types.
// Company 001 gets its chart, types, parties and a quarter of posted
// documents (once: a company whose chart has accounts is left alone);
// company 002 gets only the VAT and operation types the import of parties
// needs and the accounts they name, with the ContaPlus folder as its import
// folder; the program-wide export folder becomes ROOT/contaplus-exportacion;
// the standard scope gets the document formats of issued and received
// invoices (with and without delivery notes), delivery notes and remittances, and the companies
// without a chart plan their standard trial balance and balance sheet; every data folder is marked
// with the program's data version; the export's script template in the
// program folder gets its control file.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "accounting/accounting_periods.h"
#include "base_company.h"
#include "chart_plans.h"
#include "common/company_routines.h"
#include "common/controlfichero.h"
#include "core/globals.h"
#include "data/models.h"
#include "data/servidores.h"
#include "dbf/driver_settings.h"
#include "platform/paths.h"
#include "printing/format_store.h"
#include "printing/standard_formats.h"
#include "sample_books.h"
#include "sample_invoices.h"
#include "sample_reports.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace {

namespace fs = std::filesystem;
using namespace vyr;

// Opens the company's settings and tables as the program's start does, runs
// `work` and closes them again.
template <class Work>
void inCompany(const fs::path& folder, int number, const std::string& name, Work work) {
    if (!fs::exists(folder / "Diario.dbf")) data::makeModels(folder);
    dbf::setDefaultFolder(folder);
    settings::loadCompanySettings(folder, number, name);
    {
        data::SERVIDORES registry;
        work(settings::companySettings());
        registry.CERRAR();
    }
    settings::closeCompanySettings();
    dbf::setDefaultFolder({});
}

int run(const fs::path& root, const fs::path& contaplus, const fs::path& charts) {
    core::setFolders(root.string() + "/", (root / "bin").string() + "/");
    core::setProgramVersion();
    accounting::installJournalPeriodComputation();
    // The official charts first: without them nothing is written.
    const std::vector<sample::ChartPlan> plans = sample::chartPlans(charts);
    settings::loadProgramSettings(root);
    // The standard document formats an installation ships: every company
    // prints its invoices through them from the first day.
    if (!printing::writeStandardFormats(printing::scopeFolder(printing::kScopeEstandar)))
        throw std::runtime_error("the standard document formats cannot be written");
    // The script template of the database-file export, installed into the
    // program folder by the layout script, gets its control file.
    const fs::path exportTemplate = root / "bin" / "utils" / "mdb.pyt";
    if (fs::exists(exportTemplate) && !common::writeControlFile(exportTemplate.string()))
        throw std::runtime_error("the control file of " + exportTemplate.string() +
                                 " cannot be written");
    const fs::path exportFolder = root / "contaplus-exportacion";
    fs::create_directories(exportFolder);
    sample::writeProgramSettings(exportFolder);

    // The official plans, and the model company on the plan of small and
    // medium companies: a new company starts from it with its chart, types
    // and terms. Its settings keep no company name of their own.
    inCompany(root / "base", 0, "", [&](settings::RPARAMETROS& company) {
        for (const sample::ChartPlan& plan : plans) sample::writeChartPlan(plan, root);
        sample::writeBaseCompany(plans.back(), company);
    });

    // Both companies keep euros: amounts and prices with two decimals, as the
    // settings dialog leaves a company in euros, prices always shown with both
    // ("450,50", "85,00"). The sample root ships no chart plans: the companies
    // say they have none, so opening them asks for none.
    inCompany(root / "VYR001", 1, "EMPRESA DE EJEMPLO", [&](settings::RPARAMETROS& company) {
        company.ENEUROS = true;
        company.DECPRECIOS = 2;
        company.SIFIJODECPRECIOS = true;
        company.PGC = "SINPLAN";
        sample::setSettingAccounts(company);
        company.GRABAR(false);
        sample::writeSampleBooks();
        sample::writeStandardReports(root);
    });
    inCompany(root / "VYR002", 2, "EMPRESA PARA IMPORTAR", [&](settings::RPARAMETROS& company) {
        company.ENEUROS = true;
        company.DECPRECIOS = 2;
        company.SIFIJODECPRECIOS = true;
        company.PGC = "SINPLAN";
        company.ESCRIBIRCOMANDO("CONTAPLUS_DIRIMPORT", platform::storedPath(contaplus) + "\\");
        company.GRABAR(false);
        sample::writeSampleTypesAndAccounts();
    });
    // The folders hold data of this version, reindexed by this program: the
    // opening of a company takes an unmarked folder for one to be upgraded.
    for (const char* folder : {"Comun", "base", "VYR001", "VYR002"}) common::PONVERSIONDIR(folder);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ROOT CONTAPLUS_FOLDER CHARTS_FOLDER\n", argv[0]);
        return 2;
    }
    try {
        return run(fs::absolute(argv[1]), fs::absolute(argv[2]), fs::absolute(argv[3]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    }
    return 1;
}
