#pragma once

#include <string>

namespace vyr::data {

// What the table layer reads of the open company and of the program-wide
// settings. The settings layer, which sits above this one, installs its own
// implementation once the settings objects exist; until then the defaults
// below answer: the folder of the company the start opened, its name in the
// company list, not read-only, two amount decimals, the old lock mode off,
// no accounting periods to recompute.
class CompanyContext {
public:
    virtual ~CompanyContext() = default;
    // The company folder, ending in "/", or "" when no company is open.
    virtual std::string PATH() const;
    // The company's name.
    virtual std::string EMPRESA() const;
    // The company is marked read-only.
    virtual bool SOLOLECTURA() const;
    // Decimals of amounts in the company's currency.
    virtual int DECIMALES() const;
    // Tables keep the record under the cursor locked while the company
    // write lock is held (general setting SILOCKANTIGUO).
    virtual bool SILOCKANTIGUO() const;
    // Recomputes the company's accounting periods from the journal.
    virtual void GRABARPERIODOSCONTABLES();
};

// The installed context (the defaults when none is installed).
CompanyContext& companyContext();
// Installs `context` (not owned; null restores the defaults) and returns the
// previous one (null for the defaults).
CompanyContext* installCompanyContext(CompanyContext* context);

}  // namespace vyr::data
