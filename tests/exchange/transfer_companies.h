#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/jserver.h"
#include "data/servidores.h"
#include "runtime/value.h"
#include "support/company_at.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::test {

// Two companies of one data root for the transfer between companies:
// "VYR001/" and "VYR002/" with the empty model of every table, the data
// root's "exp/" folder, a network connection whose user is administrator,
// the posting of invoices and bank movements installed, and a scripted user
// interface. open() switches the registry, the driver's folder, the company
// context and the company settings (number, name, currency) to a company.
// Everything global it touches is put back when it goes.
class TransferCompanies {
public:
    TransferCompanies();
    ~TransferCompanies();
    TransferCompanies(const TransferCompanies&) = delete;
    TransferCompanies& operator=(const TransferCompanies&) = delete;

    // Opens company 1 or 2, in euros unless `euros` is false.
    void open(int company, bool euros = true);
    std::filesystem::path folder(int company) const;
    std::filesystem::path exp() const { return root.path() / "exp"; }

    data::JSERVER& table(int number);
    // Appends a record to a table of the open company, fields by name.
    std::uint32_t add(int number,
                      const std::vector<std::pair<std::string, runtime::Value>>& fields);
    // Commits every open table and closes the registry's tables, so that an
    // outside reader sees them.
    void flush();
    // The live records of a table of a company, as dbfread reads them.
    std::vector<std::string> rows(int company, const std::string& file, const std::string& fields);

    // The answer of an import that goes on: "yes" to its question (the
    // dangerous-process warning asks nothing where no company is listed).
    void answerImport();

    TempDir root;
    ScriptedUserInterface ui;
    std::unique_ptr<data::SERVIDORES> registry;

private:
    CompanyAt context_;
    std::int16_t previousDigits_;
};

}  // namespace vyr::test
