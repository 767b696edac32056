/*
 * Gives the rest of the program one CompanySettings object: the installed one, or a default whose
 * number and folder come from the open company and whose other answers are fixed.
 */
#include "common/company_settings.h"

#include <utility>

#include "core/inicio.h"
#include "runtime/service_hook.h"

namespace vyr::common {

namespace {

runtime::ServiceHook<const CompanySettings*> installed;

}  // namespace

int CompanySettings::NUMEMPRESA() const { return core::openCompanyNumber(); }

std::string CompanySettings::PATH() const { return core::openCompanyFolder(); }

bool CompanySettings::SOLOLECTURA() const { return false; }

runtime::Date CompanySettings::FECHAINICIO() const { return {}; }

runtime::Date CompanySettings::FECHAFINAL() const { return {}; }

std::string CompanySettings::TIPONUMDEFECTO(int) const { return "0"; }

int CompanySettings::DECIMALES() const { return 2; }

bool CompanySettings::ENEUROS() const { return true; }

const CompanySettings& companySettings() {
    // Built at the first call and kept until the program ends, so the reference stays valid. The
    // hook is asked each time, so a later installation takes effect at the next call.
    static const CompanySettings defaults;
    return installed.get() ? *installed.get() : defaults;
}

const CompanySettings* installCompanySettings(const CompanySettings* settings) {
    return installed.install(settings);
}

}  // namespace vyr::common
