#include "exchange/contaplus_export_files.h"

#include "accounting/company_file_swap.h"
#include "dbf/dbserver.h"
#include "runtime/error.h"

namespace vyr::exchange {

namespace fs = std::filesystem;

namespace {

// The marker and work-folder name of the swap inside the export folder.
constexpr const char* kSwapMarker = "contaplus";

constexpr std::size_t kCodWidth = 12;

}  // namespace

ContaPlusExportFiles::ContaPlusExportFiles(const fs::path& folder, AccountConversion conversion)
    : conversion_(std::move(conversion)) {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) {
        throw runtime::Error::of(runtime::GenCode::Create, "BASE", "CREAFICHEROS",
                                 "la carpeta de exportación no existe", folder.string());
    }
    accounting::CompanyFileSwap::RECOVER(folder, kSwapMarker);
    swap_ = std::make_unique<accounting::CompanyFileSwap>(folder, kSwapMarker);
    // Registered table first, index after: the swap renames in reverse, so
    // each index is in place before its table.
    const fs::path diario = swap_->newFile(kXDiarioFile);
    const fs::path subcta = swap_->newFile(kXSubctaFile);
    swap_->newFile(kXSubctaIndexFile);
    const fs::path datasi = swap_->newFile(kXDatasiFile);

    dbf::DBSERVER::DBCREATE(diario, xdiarioFields());
    dbf::DBSERVER::DBCREATE(subcta, xsubctaFields());
    dbf::DBSERVER::DBCREATE(datasi, xdatasiFields());
    diario_ = std::make_unique<dbf::DBSERVER>(diario, false);
    subcta_ = std::make_unique<dbf::DBSERVER>(subcta, false);
    subcta_->CREATEORDER(kXSubctaOrder, "", kXSubctaKey);
}

ContaPlusExportFiles::~ContaPlusExportFiles() {
    // The tables close before the swap removes their work folder.
    diario_.reset();
    subcta_.reset();
}

std::uint32_t ContaPlusExportFiles::APPENDDIARIO() {
    diario_->APPEND();
    ++diarioRows_;
    return diario_->RECNO();
}

void ContaPlusExportFiles::GODIARIO(std::uint32_t recno) { diario_->GOTO(recno); }

void ContaPlusExportFiles::PONDIARIO(xdiario::Field field, const runtime::Value& value) {
    if (field == xdiario::SUBCTA || field == xdiario::CONTRA) {
        throw runtime::Error::argument("PONDIARIO", "las cuentas se graban convertidas",
                                       {runtime::Value(static_cast<int>(field))});
    }
    diario_->FIELDPUT(field, value);
}

void ContaPlusExportFiles::PONSUBCTA(std::string_view account) {
    diario_->FIELDPUT(xdiario::SUBCTA, runtime::Value(conversion_.convert(account)));
}

void ContaPlusExportFiles::PONCONTRA(std::string_view accountOrFixedText) {
    const std::string text = accountOrFixedText == kContraRegularizacion
                                 ? std::string(accountOrFixedText)
                                 : conversion_.convert(accountOrFixedText);
    diario_->FIELDPUT(xdiario::CONTRA, runtime::Value(text));
}

runtime::Value ContaPlusExportFiles::DIARIO(xdiario::Field field) {
    return diario_->FIELDGET(field);
}

std::string ContaPlusExportFiles::subctaKey(std::string_view account) const {
    std::string key = conversion_.convert(account);
    key.resize(kCodWidth, ' ');
    return key;
}

bool ContaPlusExportFiles::TIENESUBCTA(std::string_view account) {
    return subcta_->SEEK(runtime::Value(subctaKey(account)));
}

bool ContaPlusExportFiles::GRABASUBCTA(std::string_view account, std::string_view titulo,
                                       const SubaccountParty* party) {
    const std::string key = subctaKey(account);
    if (subcta_->SEEK(runtime::Value(key))) return false;
    subcta_->APPEND();
    subcta_->FIELDPUT(xsubcta::COD, runtime::Value(key));
    subcta_->FIELDPUT(xsubcta::TITULO, runtime::Value(titulo));
    if (party) {
        subcta_->FIELDPUT(xsubcta::NIF, runtime::Value(party->nif));
        subcta_->FIELDPUT(xsubcta::DOMICILIO, runtime::Value(party->domicilio));
        subcta_->FIELDPUT(xsubcta::POBLACION, runtime::Value(party->poblacion));
        subcta_->FIELDPUT(xsubcta::PROVINCIA, runtime::Value(party->provincia));
        subcta_->FIELDPUT(xsubcta::CODPOSTAL, runtime::Value(party->codPostal));
    }
    return true;
}

void ContaPlusExportFiles::COMMIT() {
    subcta_->CLOSE();
    diario_->CLOSE();
    swap_->COMMIT();
}

}  // namespace vyr::exchange
