#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "exchange/account_conversion.h"
#include "exchange/contaplus_layouts.h"
#include "runtime/value.h"

namespace vyr::common {
class CompanyFileSwap;
}
namespace vyr::dbf {
class DBSERVER;
}

namespace vyr::exchange {

// One party's data for a subaccount row of xsubcta.dbf (Windows-1252; each
// text is cut to its field when stored).
struct SubaccountParty {
    std::string nif;
    std::string domicilio;
    std::string poblacion;
    std::string provincia;
    std::string codPostal;
};

// The three ContaPlus exchange files of one export, written beside the
// folder's own and put in place only when the export is complete.
//
// The constructor creates xdiario.dbf, xsubcta.dbf (with its structural
// index holding the order "subcta" on "cod") and the empty xdatasi.dbf in a
// work folder inside the export folder; the caller appends its rows; COMMIT
// closes them and renames all of them over the folder's files of the same
// names (found without regard to case). Until COMMIT the folder's own files
// are untouched: an export that fails or is cancelled drops the object and
// leaves the folder as it was, and a completed one leaves only its own rows.
// A swap interrupted by a crash is put straight by the next export. The
// folder is locked while the object lives: a second export into the same
// folder at the same time (another copy of the program) is refused with
// runtime::Error (Shared, canRetry) and touches nothing.
//
// Every account code written (SUBCTA and CONTRA of xdiario.dbf, COD of
// xsubcta.dbf) passes through the one conversion given to the constructor,
// so the journal names only subaccounts that xsubcta.dbf holds; the fixed
// counterpart text "REGULARIZACI" is written as it is.
//
// Errors (a folder that is missing or refuses the work folder, a number too
// wide for its field, a failed write or rename) are runtime::Error; nothing
// is left in the folder then.
class ContaPlusExportFiles {
public:
    ContaPlusExportFiles(const std::filesystem::path& folder, AccountConversion conversion);
    // Without COMMIT the work is thrown away.
    ~ContaPlusExportFiles();
    ContaPlusExportFiles(const ContaPlusExportFiles&) = delete;
    ContaPlusExportFiles& operator=(const ContaPlusExportFiles&) = delete;

    const AccountConversion& conversion() const { return conversion_; }

    // xdiario.dbf. APPENDDIARIO adds a blank row, makes it current and answers
    // its record number; GODIARIO goes back to a row written before.
    std::uint32_t APPENDDIARIO();
    void GODIARIO(std::uint32_t recno);
    std::uint32_t diarioRows() const { return diarioRows_; }
    // Sets a field of the current row. SUBCTA and CONTRA are refused
    // (runtime::Error, Arg): accounts go through PONSUBCTA and PONCONTRA.
    void PONDIARIO(xdiario::Field field, const runtime::Value& value);
    // SUBCTA: the account converted.
    void PONSUBCTA(std::string_view account);
    // CONTRA: the account converted, or kContraRegularizacion as it is.
    void PONCONTRA(std::string_view accountOrFixedText);
    // A field of the current row as stored (SUBCTA and CONTRA converted).
    runtime::Value DIARIO(xdiario::Field field);

    // xsubcta.dbf. Adds the account (converted into COD) with its name and,
    // when given, the party's data, unless a row with that converted code is
    // there already; answers whether it added the row.
    bool GRABASUBCTA(std::string_view account, std::string_view titulo,
                     const SubaccountParty* party = nullptr);
    // Whether xsubcta.dbf holds the account (compared converted).
    bool TIENESUBCTA(std::string_view account);

    // Closes the tables, renames them into the export folder and frees the
    // folder for the next export. Throws
    // runtime::Error when the swap fails (the folder's files are then put
    // back as they were).
    void COMMIT();

private:
    // The converted code as COD's index key: blanks to the field's width.
    std::string subctaKey(std::string_view account) const;

    AccountConversion conversion_;
    // Destroyed in reverse: the tables close, the swap clears its work
    // folder, then the folder's lock goes.
    class FolderLock;
    std::unique_ptr<FolderLock> lock_;
    std::unique_ptr<common::CompanyFileSwap> swap_;
    std::unique_ptr<dbf::DBSERVER> diario_;
    std::unique_ptr<dbf::DBSERVER> subcta_;
    std::uint32_t diarioRows_ = 0;
};

}  // namespace vyr::exchange
