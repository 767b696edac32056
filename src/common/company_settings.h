#pragma once

#include <string>

#include "runtime/date.h"

namespace vyr::common {

// What the common routines read of the open company's settings (the table
// layer's company context extends it). The settings layer, which sits above
// this one, installs its own implementation when it loads the settings and
// takes it out when the company closes; until then the defaults answer: the
// company the start opened (number and folder), writable, no accounting
// limits, "0" as every table's default numbering series, amounts with 2
// decimals and books kept in euros.
class CompanySettings {
public:
    virtual ~CompanySettings() = default;
    // Number of the open company, 0 when none is open.
    virtual int NUMEMPRESA() const;
    // The open company's folder ending in "/", "" when none is open.
    virtual std::string PATH() const;
    // The company is set read-only.
    virtual bool SOLOLECTURA() const;
    // The accounting limits; an empty date is an open limit.
    virtual runtime::Date FECHAINICIO() const;
    virtual runtime::Date FECHAFINAL() const;
    // The code of the numbering series marked as default for the table of
    // that registry number, "0" when none is marked.
    virtual std::string TIPONUMDEFECTO(int registryNumber) const;
    // Decimals of the company's amounts (normally 2 or 0).
    virtual int DECIMALES() const;
    // The company keeps its books in euros (amounts shown with cents).
    virtual bool ENEUROS() const;
};

// The installed settings (the defaults when none is installed).
const CompanySettings& companySettings();
// Installs `settings` (not owned; null restores the defaults) and returns the
// previous one (null for the defaults).
const CompanySettings* installCompanySettings(const CompanySettings* settings);

}  // namespace vyr::common
