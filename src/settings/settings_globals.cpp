#include "settings/settings_globals.h"

#include "core/globals.h"
#include "core/inicio.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_context.h"
#include "platform/paths.h"
#include "settings/plantillas.h"

namespace vyr::settings {

RPARGEN& programSettings() {
    static RPARGEN settings;
    return settings;
}

RPARAMETROS& companySettings() {
    static RPARAMETROS settings;
    return settings;
}

namespace {

// What the table layer reads of the settings: the company settings once a
// company's settings are read, the table layer's own answers before.
class SettingsCompanyContext : public data::CompanyContext {
public:
    std::string PATH() const override {
        const std::string& path = companySettings().PATH;
        return path.empty() ? data::CompanyContext::PATH() : path;
    }
    std::string EMPRESA() const override {
        if (companySettings().PATH.empty()) return data::CompanyContext::EMPRESA();
        return companySettings().EMPRESA;
    }
    bool SOLOLECTURA() const override { return companySettings().SOLOLECTURA; }
    int DECIMALES() const override {
        if (companySettings().PATH.empty()) return data::CompanyContext::DECIMALES();
        return companySettings().DECIMALES;
    }
    bool SILOCKANTIGUO() const override { return programSettings().SILOCKANTIGUO; }
    void GRABARPERIODOSCONTABLES() override {
        if (!companySettings().PATH.empty()) companySettings().GRABARPERIODOSCONTABLES();
    }
};

void installContext() {
    static SettingsCompanyContext context;
    data::installCompanyContext(&context);
}

}  // namespace

RPARGEN& loadProgramSettings(const std::filesystem::path& root) {
    installContext();
    RPARGEN& settings = programSettings();
    auto shared = platform::resolvePath(root, "Comun");
    std::filesystem::path folder = shared ? *shared : root / "Comun";
    auto file = platform::resolvePath(folder, "Pargen.dbf");
    settings.setTableFile(file ? *file : folder / "Pargen.dbf");
    settings.LEER();
    INIGSPLANTILLAS();
    return settings;
}

RPARAMETROS& loadCompanySettings(const std::filesystem::path& companyFolder, int number,
                                 const std::string& name) {
    installContext();
    RPARAMETROS& settings = companySettings();
    settings.NUMEMPRESA = static_cast<std::uint32_t>(number);
    settings.PATH = companyFolder.string();
    if (!settings.PATH.empty() && settings.PATH.back() != '/') settings.PATH.push_back('/');
    settings.EMPRESA = name;
    settings.LEER();
    return settings;
}

void loadStartSettings() {
    loadProgramSettings(std::filesystem::path(core::CARPETARAIZ));
    const int company = core::openCompanyNumber();
    if (company > 0) {
        loadCompanySettings(std::filesystem::path(core::openCompanyFolder()), company,
                            core::companyListName(company).value_or(std::string()));
    }
}

bool NOSOLOLECTURA(const RPARAMETROS& company) {
    if (!company.SOLOLECTURA) return true;
    core::MUESTRAERROR(
        core::TRADUCE_("No se pueden hacer cambios en esta contabilidad.%nSe ha establecido como "
                       "de SOLO LECTURA en los Parámetros, apartado General."));
    return false;
}

}  // namespace vyr::settings
