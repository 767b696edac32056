#include "data/company_context.h"

#include <utility>

#include "core/inicio.h"

namespace vyr::data {

std::string CompanyContext::EMPRESA() const {
    const int company = core::openCompanyNumber();
    if (company == 0) return {};
    return core::companyListName(company).value_or(std::string());
}

bool CompanyContext::SILOCKANTIGUO() const { return false; }

void CompanyContext::GRABARPERIODOSCONTABLES() {}

namespace {

CompanyContext*& installed() {
    static CompanyContext* context = nullptr;
    return context;
}

}  // namespace

CompanyContext& companyContext() {
    static CompanyContext defaults;
    CompanyContext* context = installed();
    return context ? *context : defaults;
}

CompanyContext* installCompanyContext(CompanyContext* context) {
    return std::exchange(installed(), context);
}

}  // namespace vyr::data
