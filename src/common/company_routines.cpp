/*
 * Holds small helpers for company folders, table keys, banks, memos and marking, and CORRIGEFD,
 * which rebuilds a table file. The bank routines work on a table the caller has opened and put its
 * order back after seeking. CORRIGEFD does its work through CompanyFileSwap: it fills a new table
 * in the work folder and only then lets it take the old one's place.
 */
#include "common/company_routines.h"

#include "common/company_file_swap.h"
#include "common/miramemo.h"
#include "common/table_view.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/table_registry.h"
#include "core/traduce.h"
#include "platform/directory.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "platform/user_interface.h"
#include "runtime/error.h"
#include "runtime/text.h"

namespace vyr::common {

std::string DIREMPRESA(int company) {
    return "VYR" + runtime::padl(std::to_string(company), 3, '0');
}

void PONVERSIONDIR(std::string_view folder) {
    const std::string marker = platform::withTrailingSeparator(core::CARPETARAIZ) +
                               std::string(folder) + "\\__VERSION.dat";
    const std::string version = core::VERSIONDATOS + core::REVISIONDATOS;
    // rfind from position 0 tests only the beginning, so a marker with more text after the version
    // is left alone. A missing file reads as "" and gets written.
    if (platform::readWholeFile(marker).value_or("").rfind(version, 0) != 0) {
        JMEMOWRITE(marker, version);
    }
}

bool SITIENEMARCA(int registryNumber) {
    // Each of these numbers also has a letter key in CLAVESEGUNDBF, which knows six more (17, 21,
    // 26, 35, 45 and -1).
    static constexpr int kMarked[] = {2, 3, 4, 7, 9, 13, 14, 28, 30, 31, 33, 40, 47};
    for (int table : kMarked) {
        if (table == registryNumber) return true;
    }
    return false;
}

std::string CLAVESEGUNDBF(int registryNumber) {
    switch (registryNumber) {
        case 2:
            return "CLI";
        case 3:
            return "CUE";
        case 4:
            return "EMI";
        case 7:
            return "EXT";
        case 9:
            return "BAN";
        case 13:
            return "PRO";
        case 14:
            return "REC";
        case 17:
            return "DIA";
        case 21:
            return "VTO";
        case 26:
            return "LBI";
        case 28:
            return "ART";
        case 30:
            return "AEM";
        case 31:
            return "AREC";
        case 33:
            return "APR";
        case 35:
            return "APU";
        case 40:
            return "APP";
        case 45:
            return "ACT";
        case 47:
            return "APC";
        case -1:
            return "SEG";
        default:
            return {};
    }
}

std::string NOMBREBANCO(int bank, dbf::DBSERVER& banks) {
    // The two special numbers are answered before the table is touched.
    if (bank == -3) return core::TRADUCE_("Remesas de vencimientos");
    if (bank == -1) return core::TRADUCE_("Compensación de vencimientos");
    TableView keep(banks);
    banks.SETORDER("NUMERO");
    if (!banks.SEEK(runtime::Value(bank))) return {};
    return std::string(runtime::rtrim(banks.FIELDGET("NOMBRE").asString()));
}

runtime::Value LEEBANCO(int bank, dbf::DBSERVER& banks, int element) {
    // A table already standing on the bank is read without a seek, so reading several elements of
    // one bank in a row searches once.
    if (banks.EOF_() || banks.FIELDGET("NUMERO").asNumber() != bank) {
        const int previous = banks.INDEXORD();
        banks.SETORDER("NUMERO");
        banks.SEEK(runtime::Value(bank));
        banks.SETORDER(previous);
    }
    runtime::Array record{runtime::Value(static_cast<double>(banks.RECNO()))};
    for (int f = 1; f <= banks.FCOUNT(); ++f) record.push_back(banks.FIELDGET(f));
    // The record number shifts the fields by one: element 3 is record[2], the table's second
    // field. An element past the last field gives an empty value; 0 or less gives the whole array.
    if (element > 0) {
        return static_cast<std::size_t>(element) <= record.size()
                   ? record[static_cast<std::size_t>(element) - 1]
                   : runtime::Value();
    }
    return runtime::Value::array(std::move(record));
}

std::string REDUCEMEMO(std::string_view text) {
    const MIRAMEMO lines{std::string(text)};
    std::string result;
    // Elements count from 1. The text "a  ", an empty line and "b" come back as "a" CR LF "b" CR
    // LF.
    for (unsigned i = 1; i <= lines.ELEMENTOS; ++i) {
        const std::string line(runtime::rtrim(lines.ELEMENTO(i)));
        if (!line.empty()) result += line + "\r\n";
    }
    return result;
}

int NELIGEGLOBAL() {
    const std::vector<std::string> items = {core::TRADUCE_("Marcar todos"),
                                            core::TRADUCE_("Desmarcar todos"),
                                            core::TRADUCE_("Invertir marcas")};
    const long chosen = platform::ui().popupList(items, 0);
    // The position in the list is the answer, so the order of the items above must not change.
    // Anything outside 1 to 3 counts as no choice.
    return chosen >= 1 && chosen <= 3 ? static_cast<int>(chosen) : 0;
}

namespace {
// The marker of a table rewrite in its company folder.
constexpr const char* kRestructureMarker = "estructura";
}  // namespace

// The order of the steps matters: recover, create, drop the old index, copy, close, swap. Errors
// of the two caught kinds become false, and by then the destructor of `swap` has removed the
// unfinished work. The old index may already be gone at that point, so the caller should expect to
// rebuild the orders after a failure too.
bool CORRIGEFD(std::string_view file, const runtime::Value& structure) {
    const std::filesystem::path path = platform::nativePath(std::string(file));
    const std::filesystem::path folder = path.parent_path();
    const std::string name = path.stem().string();
    const auto table = platform::findPath(folder, name + ".dbf");
    if (!table) return false;
    try {
        // A rewrite cut short by a crash is put straight before this one.
        CompanyFileSwap::RECOVER(folder, kRestructureMarker);
        CompanyFileSwap swap(folder, kRestructureMarker);
        // Only the path comes from newFile; DBCREATE then writes the file, and the memo beside it
        // if there is one.
        const std::filesystem::path created = swap.newFile(table->stem().string() + ".dbf");
        dbf::DBSERVER::DBCREATE(created, structure);
        // The memo goes in before its table, so the table never points into
        // the old memo file.
        std::filesystem::path memo = created;
        memo.replace_extension(".fpt");
        // Registered only when it exists, because COMMIT throws for a listed file that is missing.
        if (std::filesystem::exists(memo)) swap.newFile(memo.filename().string());
        // The old index goes first, so that the old records are read without
        // it (a damaged index does not stop the rebuild) and no state leaves
        // the old orders beside the new table.
        if (const auto index = platform::findPath(folder, name + ".cdx"))
            std::filesystem::remove(*index);
        {
            const auto copy = core::openSharedTable(created, false);
            // Reads the old table from its own place, which stays unchanged until the swap.
            copy->APPENDDB(*table);
            copy->CLOSE();
        }
        // The new table is closed and pending writes are flushed before the renames, so that the
        // files swapped in are complete.
        dbf::DBSERVER::COMMITALL();
        swap.COMMIT();
        return true;
    } catch (const runtime::Error&) {
        return false;
    } catch (const std::filesystem::filesystem_error&) {
        return false;
    }
}

}  // namespace vyr::common
