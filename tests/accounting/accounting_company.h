#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "data/fcuentas.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/servidores.h"
#include "runtime/date.h"
#include "support/company_at.h"
#include "support/program_state.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::test {

// A company of its own for accounting tests: a data root with the company
// folder "VYR001/" holding the empty model of every company table, the
// company's table registry installed, the account-digit count set, and a
// scripted user interface. Everything global it or its test touches (digit
// count, driver folder, company context, the open company, both settings
// objects and the network connection) is put back when it goes.
class AccountingCompany {
    // First, so that it is put back last, after the registry has closed.
    ProgramState state_;

public:
    explicit AccountingCompany(int digits = 5);
    ~AccountingCompany();
    AccountingCompany(const AccountingCompany&) = delete;
    AccountingCompany& operator=(const AccountingCompany&) = delete;

    std::filesystem::path folder() const { return root.path() / "VYR001"; }

    data::FCUENTAS& accounts();
    data::FDIARIO& journal();
    data::FDIARIOTXT& texts();

    // Appends a chart record (account or group heading) stored as given.
    std::uint32_t addAccount(const std::string& code, const std::string& title);
    // Appends party `number` to table `table` (customers, suppliers or
    // another of their layout), left current; answers its record number.
    std::uint32_t addParty(int table, double number, const std::string& name,
                           const std::string& nif, const std::string& account = "");
    // Appends a journal row; an empty account makes it a head row.
    std::uint32_t addRow(char kind, double number, const std::string& account, double amount,
                         runtime::Date date, double entry = 1, const std::string& multi = " ",
                         char type = 'M');
    // What journal entry `kind` `number` moves on each account (its head
    // row, without an account, left out), the journal's filter cleared.
    std::map<std::string, double> entryByAccount(const std::string& kind, double number);
    // Appends a texts row.
    std::uint32_t addText(char kind, double number, const std::string& multi,
                          const std::string& account, const std::string& text,
                          const std::string& reference = "", const std::string& notes = "",
                          const std::string& negative = "");

    TempDir root;
    ScriptedUserInterface ui;
    data::SERVIDORES registry;

private:
    CompanyAt context_;
};

}  // namespace vyr::test
