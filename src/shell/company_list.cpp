/*
 * Reads the company table into plain records, compares them with the company folders on disk and
 * writes a changed list back as a whole. Records from companyRecords can be reordered by
 * sortedCompanies and handed to rewriteCompanyList, which replaces the table. scanCompanyFolders
 * supplies the disk side: a folder whose number no record carries belongs to a deleted company,
 * and NewCompanyNumbers joins both sources to judge a number for a new one. List and folders are
 * changed by separate functions, so a caller that changes one must see to the other.
 */
#include "shell/company_list.h"

#include <algorithm>
#include <system_error>

#include "common/bulk_write_guard.h"
#include "common/company_file_swap.h"
#include "common/company_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/fempresas.h"
#include "data/jserver.h"
#include "data/record_array.h"
#include "data/table_orders.h"
#include "platform/paths.h"
#include "runtime/error.h"
#include "runtime/text.h"

namespace vyr::shell {

namespace fs = std::filesystem;

std::vector<CompanyRecord> companyRecords() {
    data::FEMPRESAS list{data::FEMPRESAS::ForReading{}};
    std::vector<CompanyRecord> records = companyRecords(list);
    list.CLOSE();
    return records;
}

// Works on the caller's open table, so filter, index order and record number are saved first and
// put back at the end. The record number goes back last, so that restoring the filter or the order
// cannot move the position afterwards.
std::vector<CompanyRecord> companyRecords(data::FEMPRESAS& list) {
    dbf::DBSERVER::FilterState filter = list.filterState();
    const int order = list.INDEXORD();
    const std::uint32_t record = list.RECNO();
    list.CLEARFILTER();
    list.SETORDER(data::orders::kRecordOrder);
    std::vector<CompanyRecord> records;
    for (list.GOTOP(); !list.EOF_(); list.SKIP(1))
        if (!list.DELETED())
            records.push_back(
                {list.RECNO(), int(list.NUMERO()), list.NOMBRE(), list.MONEDA(), list.HISTORICO()});
    list.restoreFilter(std::move(filter));
    list.SETORDER(order);
    list.GOTO(record);
    return records;
}

bool DAMEEMPRESA(int number) {
    // Emptied before the search, so a number that is not found cannot leave the previous company's
    // data in the global.
    core::GR_DATOS = runtime::Value::array();
    data::FEMPRESAS list{data::FEMPRESAS::ForReading{}};
    bool found = false;
    for (list.GOTOP(); !list.EOF_() && !found; list.SKIP(1)) {
        if (list.DELETED() || int(list.NUMERO()) != number) continue;
        // The values are taken here because the loop still skips one record before it tests
        // `found`, and the table then no longer stands on the match.
        core::GR_DATOS = runtime::Value::array(data::ADBF2ARRAY(list));
        found = true;
    }
    list.CLOSE();
    return found;
}

std::vector<int> scanCompanyFolders(const std::filesystem::path& root) {
    std::vector<int> numbers;
    std::error_code error;
    // With the error code given, a root that cannot be opened yields no entries instead of an
    // exception, and the answer is an empty vector.
    for (const auto& entry : std::filesystem::directory_iterator(root, error)) {
        if (!entry.is_directory(error)) continue;
        const std::string name = runtime::upper(entry.path().filename().string());
        if (name.size() != 6 || name.compare(0, 3, "VYR") != 0) continue;
        int value = 0;
        // Reading stops at the first character that is not a digit: "VYR012" gives 12 and "VYR01A"
        // gives 1, while "VYR000" and "VYRABC" give 0 and are left out below.
        for (std::size_t i = 3; i < 6 && runtime::isDigitChar(name[i]); ++i)
            value = value * 10 + (name[i] - '0');
        if (value >= 1) numbers.push_back(value);
    }
    return numbers;
}

std::vector<int> deletedCompanies(const std::filesystem::path& root,
                                  const std::vector<CompanyRecord>& list) {
    std::vector<int> deleted;
    for (int number : scanCompanyFolders(root)) {
        const bool listed = std::any_of(list.begin(), list.end(), [number](const CompanyRecord& c) {
            return c.NUMERO == number;
        });
        if (!listed) deleted.push_back(number);
    }
    return deleted;
}

// The order of the three steps matters: names first, then the proposal, then the folder marks, so
// a deleted company's number can still be proposed. With companies 1 and 2 listed and folders 1, 2
// and 3 on disk, the proposal is 3 and slot 3 becomes "\n" afterwards.
NewCompanyNumbers::NewCompanyNumbers(const std::vector<CompanyRecord>& list,
                                     const std::vector<int>& folders) {
    for (const CompanyRecord& company : list)
        if (company.NUMERO >= 1 && company.NUMERO <= 950)
            slots_[std::size_t(company.NUMERO)] = company.NOMBRE;
    for (int n = 1; n <= 950 && !proposal_; ++n)
        if (slots_[std::size_t(n)].empty()) proposal_ = n;
    // Only an empty slot takes the "\n" mark, so a listed company's own folder does not overwrite
    // its name.
    for (int n : folders)
        if (n >= 1 && n <= 950 && slots_[std::size_t(n)].empty()) slots_[std::size_t(n)] = "\n";
}

std::string NewCompanyNumbers::stateText(double number) const {
    std::string text;
    if (number < 1 || number > 950) {
        text = core::TRADUCE_("Error: El número ha de estar entre 1 y 950");
    } else {
        // The range test above keeps the index inside the 951 slots, of which slot 0 is unused. A
        // fraction is cut off: 12.7 looks at slot 12.
        const std::string& slot = slots_[std::size_t(number)];
        if (slot == "\n") {
            text = core::TRADUCE_("Número de empresa borrada anteriormente");
        } else if (slot.empty()) {
            text = core::TRADUCE_("Número de empresa libre");
        } else {
            text = slot;
        }
    }
    return std::string(runtime::alltrim(text));
}

NewCompanyNumbers::Refusal NewCompanyNumbers::check(double number, const std::string& name) const {
    if (number < 1 || number > 950)
        return {core::TRADUCE_("Error: El número ha de estar entre 1 y 950"), "NUMERO"};
    const std::string& slot = slots_[std::size_t(number)];
    // An empty slot and the "\n" mark both count as free, so the number of a deleted company is
    // accepted here although stateText tells the user about it.
    const bool free =
        std::all_of(slot.begin(), slot.end(), [](char c) { return c == ' ' || c == '\n'; });
    if (!free) return {core::TRADUCE_("Esta número de empresa ya está ocupado"), "NUMERO"};
    if (runtime::isBlankText(name))
        return {core::TRADUCE_("No se ha indicado el nombre de la empresa"), "NOMBRE"};
    return {};
}

std::vector<CompanyRecord> sortedCompanies(std::vector<CompanyRecord> companies, int order) {
    // Any order other than 1 or 2 sorts by name, comparing the stored characters one by one, so
    // capitals come before small letters.
    std::stable_sort(companies.begin(), companies.end(),
                     [order](const CompanyRecord& a, const CompanyRecord& b) {
                         if (order == 1) return a.NUMERO < b.NUMERO;
                         if (order == 2) return a.NUMERO > b.NUMERO;
                         return a.NOMBRE < b.NOMBRE;
                     });
    return companies;
}

namespace {
// Recovery finds an interrupted swap by this name, so recoverCompanyList and rewriteCompanyList
// must use the same one.
constexpr const char* kListMarker = "empresas";
}

void recoverCompanyList() {
    common::CompanyFileSwap::RECOVER(core::CARPETACOMUN, kListMarker);
    common::CompanyFileSwap::FINISH(core::CARPETACOMUN, kListMarker);
}

bool rewriteCompanyList(const std::vector<CompanyRecord>& companies) {
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit,
                                 common::BulkWriteGuard::Target::CommonFiles);
    if (!guard.admitted()) return false;
    try {
        // Leftovers of an interrupted rewrite are settled before a new swap starts under the same
        // marker, and inside the lock so that no other bulk writer is at work on them.
        recoverCompanyList();
        common::CompanyFileSwap swap(core::CARPETACOMUN, kListMarker);
        const auto copy = swap.copyTable("Empresas");
        if (!copy) return false;
        {
            // The copy is emptied and filled again in a block of its own, so the table is closed
            // before the swap is committed. A return from here leaves the swap uncommitted.
            data::JSERVER table(*copy, false);
            if (!core::zapOrTell(table)) return false;
            // The `record` member is not written: rows are numbered anew in vector order, so
            // record numbers read before the rewrite no longer hold.
            for (const CompanyRecord& c : companies) {
                if (!core::appendOrTell(table)) return false;
                table.FIELDPUT("NUMERO", runtime::Value(double(c.NUMERO)));
                table.FIELDPUT("NOMBRE", runtime::Value(c.NOMBRE));
                table.FIELDPUT("MONEDA", runtime::Value(c.MONEDA));
                table.FIELDPUT("HISTORICO", runtime::Value(c.HISTORICO));
            }
            table.CLOSE();
        }
        swap.COMMIT();
    } catch (const runtime::Error& error) {
        core::MUESTRAERROR(
            core::_2(core::TRADUCE_("No se ha podido reescribir la lista de empresas %1:%n%2"),
                     platform::storedPath(fs::path(core::CARPETACOMUN) / "Empresas.dbf"),
                     error.description()));
        return false;
    }
    return true;
}

std::optional<std::string> recoverableCurrency(int number) {
    const auto file = platform::findPath(fs::path(companyFolderOf(number)), "param.dbf");
    if (!file) return std::nullopt;
    // Stands when the layout differs or the key is missing; only a row with the key replaces it.
    std::string currency = "E";
    data::JSERVER table(*file);
    if (table.FCOUNT() > 0 && table.FIELDPOS("ETIQUETA") == 1) {
        for (table.GOTOP(); !table.EOF_(); table.SKIP(1)) {
            // Only the first eight characters are compared, so a label padded with spaces still
            // matches. The first matching row decides.
            if (table.FIELDGET("ETIQUETA").asString().compare(0, 8, "EN_EUROS") != 0) continue;
            const std::string text = table.FIELDGET("TEXTO").asString();
            // An empty value gives a single space rather than an empty string, so the answer has
            // one character whenever there is a settings table.
            currency = text.empty() ? std::string(" ") : text.substr(0, 1);
            break;
        }
    }
    table.CLOSE();
    return currency;
}

bool renumberCompanyFolder(int from, int to) {
    std::error_code error;
    // Only the folder changes its name; the number stored in the company list is left to the
    // caller.
    fs::rename(fs::path(core::CARPETARAIZ) / common::DIREMPRESA(from),
               fs::path(core::CARPETARAIZ) / common::DIREMPRESA(to), error);
    return !error;
}

std::string companyFolderOf(int number) {
    // The root is joined as plain text, so CARPETARAIZ must already end in a separator.
    return core::CARPETARAIZ + common::DIREMPRESA(number) + "/";
}

}  // namespace vyr::shell
