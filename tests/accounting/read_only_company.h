// The settings of a company opened read-only, for the tests of what must not
// write there.
#pragma once

#include "common/company_settings.h"

namespace vyr::test {

class ReadOnlyCompany : public common::CompanySettings {
public:
    bool SOLOLECTURA() const override { return true; }
};

}  // namespace vyr::test
