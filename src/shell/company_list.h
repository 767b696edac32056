#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vyr::data {
class FEMPRESAS;
}

namespace vyr::shell {

// The company list "Comun/Empresas.dbf": one record per company, in physical
// order, deleted records invisible.

// One company of the list.
struct CompanyRecord {
    std::uint32_t record = 0;
    int NUMERO = 0;
    std::string NOMBRE;  // as stored (padded)
    std::string MONEDA;
    bool HISTORICO = false;
};

// Every company of the list, archived ones included, in physical order.
// Deleted records are left out whatever the driver's switch for them says.
// The list is opened for reading only, so a list the user may not write is
// read all the same (its writers refuse it, each in its turn).
std::vector<CompanyRecord> companyRecords();
// The same from a list already open (a window's own, which another open of
// the list might clash with): every record whatever its filter, the list
// left on its filter, order and record as it was.
std::vector<CompanyRecord> companyRecords(data::FEMPRESAS& list);

// DAMEEMPRESA: empties GR_DATOS, then puts the first company numbered
// `number` into it as {record number, NUMERO, NOMBRE, MONEDA, HISTORICO}.
// False (GR_DATOS left empty) when no company has that number. Reads as
// companyRecords does.
bool DAMEEMPRESA(int number);

// The company numbers of the folders of the data root `root` whose upper-cased
// name is exactly "VYR" and three characters of value 1 or more ("VYR12" and
// "VYRABC" are not company folders), in listing order.
std::vector<int> scanCompanyFolders(const std::filesystem::path& root);

// The numbers whose folder exists under `root` but which no company of the
// list carries: the deleted companies.
std::vector<int> deletedCompanies(const std::filesystem::path& root,
                                  const std::vector<CompanyRecord>& list);

// The number table of the new-company dialog: what uses each number 1..950.
class NewCompanyNumbers {
public:
    // `list` fills the names of the numbers 1..950 it uses; the proposal is
    // then taken; `folders` (company folder numbers) mark the free numbers
    // that a deleted company's folder still uses.
    NewCompanyNumbers(const std::vector<CompanyRecord>& list, const std::vector<int>& folders);

    // The lowest number no company of the list uses (a deleted company's
    // folder may still use it); 0 when all 950 are used.
    int proposal() const { return proposal_; }
    // PONTEXTONUMERO: the state of a typed number, trimmed.
    std::string stateText(double number) const;
    // CONTROLERRORES: the first refusal of an answer, with the field it
    // names ("NUMERO" or "NOMBRE"); an empty message when it is accepted.
    struct Refusal {
        std::string message;
        std::string field;
    };
    Refusal check(double number, const std::string& name) const;

private:
    std::array<std::string, 951> slots_{};
    int proposal_ = 0;
};

// ORDENAR's orders 1 (number ascending), 2 (number descending) and 3
// (name); equal keys keep their physical order.
std::vector<CompanyRecord> sortedCompanies(std::vector<CompanyRecord> companies, int order);

// Rewrites the company list with `companies` in that order: the new table is
// written beside the old one and swapped in, so an interruption leaves the
// old list or the new one whole (recoverCompanyList puts a half-done swap
// straight). Under the company write lock for bulk writers; the caller has
// closed its own instance of the list. False (after telling why, the list
// named: one held open elsewhere, for one) when the list could not be
// rewritten.
bool rewriteCompanyList(const std::vector<CompanyRecord>& companies);
// Finishes or undoes a rewrite that an earlier run left half done.
void recoverCompanyList();

// The currency a deleted company is brought back with: the first letter of
// the value of its settings key "EN_EUROS" ("P" peseta), "E" when its
// settings table has no such key or another layout. Nothing when the folder
// has no settings table ("param.dbf"): the company cannot be brought back.
std::optional<std::string> recoverableCurrency(int number);

// Gives company `from` the number `to`: its folder is renamed to that of
// `to`. A folder already there (a deleted company's) must have been moved
// aside by the caller. False when the folder could not be renamed.
bool renumberCompanyFolder(int from, int to);

// The folder of company `number` under the data root: "VYR" and the number in
// three digits, followed by "/".
std::string companyFolderOf(int number);

// The shared folder's marker asking for the company list to be packed.
inline constexpr const char* kPackMarker = "pack.dat";

}  // namespace vyr::shell
