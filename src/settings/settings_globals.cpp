/*
 * Owns the program-wide and the company settings objects and lets the lower layers read them
 * through one adapter. The adapter keeps no values of its own: each question looks at the live
 * objects, so a changed setting shows in the next answer. Loading installs the adapter first and
 * then reads the tables, program-wide settings before company settings at the start. Closing
 * empties the company object, which alone is enough to bring back the lower layers' answers.
 */
#include "settings/settings_globals.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"

#include "common/company_settings.h"
#include "common/csv.h"
#include "core/globals.h"
#include "core/inicio.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_context.h"
#include "platform/paths.h"
#include "settings/plantillas.h"

namespace vyr::settings {

// Built on the first call and never replaced, so a reference to it stays valid for the rest of the
// run.
RPARGEN& programSettings() {
    static RPARGEN settings;
    return settings;
}

RPARAMETROS& companySettings() {
    static RPARAMETROS settings;
    return settings;
}

namespace {

// What every layer below reads of the settings: the company settings once a
// company's settings are read (their folder is set), the lower layers' own
// answers before and after; the lock mode from the program-wide settings.
class SettingsCompanyContext : public data::CompanyContext {
public:
    int NUMEMPRESA() const override {
        // The base class is named explicitly to get its own answer; an unqualified call would come
        // back to this override and recurse.
        if (!loaded()) return data::CompanyContext::NUMEMPRESA();
        return static_cast<int>(companySettings().NUMEMPRESA);
    }
    std::string PATH() const override {
        return loaded() ? companySettings().PATH : data::CompanyContext::PATH();
    }
    std::string EMPRESA() const override {
        return loaded() ? companySettings().EMPRESA : data::CompanyContext::EMPRESA();
    }
    bool SOLOLECTURA() const override {
        return loaded() ? companySettings().SOLOLECTURA : data::CompanyContext::SOLOLECTURA();
    }
    runtime::Date FECHAINICIO() const override {
        return loaded() ? companySettings().FECHAINICIO : data::CompanyContext::FECHAINICIO();
    }
    runtime::Date FECHAFINAL() const override {
        return loaded() ? companySettings().FECHAFINAL : data::CompanyContext::FECHAFINAL();
    }
    std::string TIPONUMDEFECTO(int registryNumber) const override {
        if (!loaded()) return data::CompanyContext::TIPONUMDEFECTO(registryNumber);
        return companySettings().TIPONUMDEFECTO(registryNumber);
    }
    int DECIMALES() const override {
        return loaded() ? companySettings().DECIMALES : data::CompanyContext::DECIMALES();
    }
    bool ENEUROS() const override {
        return loaded() ? companySettings().ENEUROS : data::CompanyContext::ENEUROS();
    }
    bool SILOCKANTIGUO() const override { return programSettings().SILOCKANTIGUO; }
    void GRABARPERIODOSCONTABLES() override {
        // With no company loaded the request is dropped, without passing it to the base class.
        if (loaded()) companySettings().GRABARPERIODOSCONTABLES();
    }

private:
    // The folder is the sole sign of a loaded company. loadCompanySettings sets it before LEER, so
    // the adapter already answers from the company object while the table is being read.
    static bool loaded() { return !companySettings().PATH.empty(); }
};

SettingsCompanyContext& adapter() {
    static SettingsCompanyContext context;
    return context;
}

void installAdapter() {
    data::installCompanyContext(&adapter());
    common::installCompanySettings(&adapter());
}

// Whether the adapter answers the lock mode of loaded program-wide settings,
// which outlive the company.
bool& programLoaded() {
    // Nothing sets this back to false: after one loadProgramSettings, closing a company no longer
    // removes the adapter from the data layer.
    static bool loaded = false;
    return loaded;
}

}  // namespace

RPARGEN& loadProgramSettings(const std::filesystem::path& root) {
    installAdapter();
    programLoaded() = true;
    RPARGEN& settings = programSettings();
    // When resolvePath finds nothing, the path is built from the name as spelled here, so LEER has
    // a table file set in either case.
    auto shared = platform::resolvePath(root, "Comun");
    std::filesystem::path folder = shared ? *shared : root / "Comun";
    auto file = platform::resolvePath(folder, "Pargen.dbf");
    settings.setTableFile(file ? *file : folder / "Pargen.dbf");
    settings.LEER();
    INIGSPLANTILLAS();
    // The file choosers open where the user last took a file of each kind,
    // also in the next run.
    common::installRememberedFolders(
        {[](const std::string& key) { return programSettings().VALORCOMANDO(key); },
         [](const std::string& key, const std::string& folder) {
             // Saved at once, not at the end of the run. Both functions look up programSettings()
             // when called and capture nothing, so they can outlive this call.
             programSettings().ESCRIBIRCOMANDO(key, folder);
             programSettings().GRABAR();
         }});
    return settings;
}

RPARAMETROS& loadCompanySettings(const std::filesystem::path& companyFolder, int number,
                                 const std::string& name) {
    installAdapter();
    RPARAMETROS& settings = companySettings();
    settings.NUMEMPRESA = static_cast<std::uint32_t>(number);
    settings.PATH = companyFolder.string();
    // Gives the folder a closing slash: "/data/e1" becomes "/data/e1/". An empty folder stays
    // empty, since a lone "/" would make the adapter take the company as loaded.
    if (!settings.PATH.empty() && settings.PATH.back() != '/') settings.PATH.push_back('/');
    settings.EMPRESA = name;
    settings.LEER();
    return settings;
}

void loadStartSettings() {
    loadProgramSettings(std::filesystem::path(core::CARPETARAIZ));
    // A number of 0 or less means that no company is open. An open company that the company list
    // doesn't name is loaded with an empty name.
    const int company = core::openCompanyNumber();
    if (company > 0) {
        loadCompanySettings(std::filesystem::path(core::openCompanyFolder()), company,
                            core::companyListName(company).value_or(std::string()));
    }
}

void closeCompanySettings() {
    // Assigns over the object instead of replacing it: references handed out by companySettings()
    // stay valid but now see the values of a new, empty object.
    companySettings() = RPARAMETROS();
    if (&common::companySettings() == &adapter()) common::installCompanySettings(nullptr);
    // Once program-wide settings are loaded, the adapter has to stay, as it is what passes their
    // lock mode on. Its company answers already fall back, because PATH was emptied above.
    if (&data::companyContext() == &adapter() && !programLoaded())
        data::installCompanyContext(nullptr);
}

bool NOSOLOLECTURA(const RPARAMETROS& company) {
    // A false answer has already been explained to the user, so the caller just gives up its
    // change.
    if (!company.SOLOLECTURA) return true;
    core::MUESTRAERROR(
        core::TRADUCE_("No se pueden hacer cambios en esta contabilidad.%nSe ha establecido como "
                       "de SOLO LECTURA en los Parámetros, apartado General."));
    return false;
}

}  // namespace vyr::settings
