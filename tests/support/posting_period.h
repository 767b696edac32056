// The company's accounting limits for a stretch of a test.
#pragma once

#include <string>

#include "common/company_settings.h"
#include "runtime/date.h"

namespace vyr::test {

// While it lives, the open company posts only from `start` to `end` (an
// empty date is an open limit); every other setting answers as the settings
// installed before it, which come back when it goes.
class PostingPeriod : public common::CompanySettings {
public:
    PostingPeriod(runtime::Date start, runtime::Date end)
        : start_(start),
          end_(end),
          before_(common::companySettings()),
          previous_(common::installCompanySettings(this)) {}
    ~PostingPeriod() override { common::installCompanySettings(previous_); }
    PostingPeriod(const PostingPeriod&) = delete;
    PostingPeriod& operator=(const PostingPeriod&) = delete;

    runtime::Date FECHAINICIO() const override { return start_; }
    runtime::Date FECHAFINAL() const override { return end_; }
    int NUMEMPRESA() const override { return before_.NUMEMPRESA(); }
    std::string PATH() const override { return before_.PATH(); }
    bool SOLOLECTURA() const override { return before_.SOLOLECTURA(); }
    std::string TIPONUMDEFECTO(int registryNumber) const override {
        return before_.TIPONUMDEFECTO(registryNumber);
    }
    int DECIMALES() const override { return before_.DECIMALES(); }
    bool ENEUROS() const override { return before_.ENEUROS(); }

private:
    runtime::Date start_, end_;
    const common::CompanySettings& before_;
    const common::CompanySettings* previous_;
};

}  // namespace vyr::test
