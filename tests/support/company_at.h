#pragma once

#include <string>
#include <utility>

#include "data/company_context.h"

namespace vyr::test {

// A company context that answers only the folder of the company's tables
// (`path`, ending in "/"; empty for no company), installed while it lives:
// the context installed before it is put back when it goes. Header only, for
// the test programs that link the data library.
class CompanyAt : public data::CompanyContext {
public:
    explicit CompanyAt(std::string folder = {})
        : path(std::move(folder)), previous_(data::installCompanyContext(this)) {}
    ~CompanyAt() override { data::installCompanyContext(previous_); }
    CompanyAt(const CompanyAt&) = delete;
    CompanyAt& operator=(const CompanyAt&) = delete;

    std::string PATH() const override { return path; }

    std::string path;

private:
    data::CompanyContext* previous_;
};

}  // namespace vyr::test
