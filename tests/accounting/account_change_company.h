#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "accounting_company.h"
#include "core/clred.h"
#include "core/inicio.h"

namespace vyr::test {

// An accounting company for the account-code changes: the chart, journal,
// issued invoices, operation types, customers with a contacts memo, the
// investment-goods book and the company settings hold a few codes; the company is open with this
// instance's network connection (an administrator's), the journal is left
// open in its order on CUENTA.
class AccountChangeCompany : public AccountingCompany {
public:
    AccountChangeCompany();
    ~AccountChangeCompany();

    // Every table the changes touch as dbfread reads it, one line a record:
    // "<table> <fields joined by |>" with trailing blanks removed.
    std::string snapshot() const;
    // The names of the company folder's entries.
    std::vector<std::string> entries() const;
    // Answers the two questions of the dangerous-operation warning so that
    // the operation goes on.
    void confirmDangerous();

private:
    core::ProgramEnd previousEnd_;
};

}  // namespace vyr::test
