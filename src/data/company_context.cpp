/*
 * Answers what the table layer asks of the open company, from an installed context or from a
 * built-in default object. The hook is read on each call of companyContext.
 */
#include "data/company_context.h"

#include <utility>

#include "core/inicio.h"
#include "runtime/service_hook.h"

namespace vyr::data {

std::string CompanyContext::EMPRESA() const {
    // Number 0 stands for no open company; that and a number without a listed name both give an
    // empty string.
    const int company = core::openCompanyNumber();
    if (company == 0) return {};
    return core::companyListName(company).value_or(std::string());
}

bool CompanyContext::SILOCKANTIGUO() const { return false; }

void CompanyContext::GRABARPERIODOSCONTABLES() {}

namespace {

runtime::ServiceHook<CompanyContext*> installed;

}  // namespace

CompanyContext& companyContext() {
    static CompanyContext defaults;
    CompanyContext* context = installed.get();
    return context ? *context : defaults;
}

CompanyContext* installCompanyContext(CompanyContext* context) {
    return installed.install(context);
}

}  // namespace vyr::data
