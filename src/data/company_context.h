#pragma once

#include <string>

#include "common/company_settings.h"

namespace vyr::data {

// What the table layer reads of the open company and of the program-wide
// settings: the company values every layer reads (its folder, read-only
// mark, decimals... of common::CompanySettings) and the few only the table
// layer needs. The settings layer, which sits above this one, installs its
// own implementation once the settings objects exist; until then the
// defaults answer: those of common::CompanySettings, the company's name in
// the company list, the old lock mode off, no accounting periods to
// recompute.
class CompanyContext : public common::CompanySettings {
public:
    // The company's name.
    virtual std::string EMPRESA() const;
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
