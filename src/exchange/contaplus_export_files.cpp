/*
 * Builds the exchange files of one export in a work folder and swaps them into the export folder
 * together. The constructor locks the folder, deals with the remains of an interrupted swap,
 * creates the three tables and opens the two that take rows. APPENDDIARIO or GODIARIO then picks
 * the current journal row, on which the PON methods and DIARIO act. Subaccount rows are found by
 * converted code through an index, which keeps each code to one row. COMMIT closes both tables
 * before the renames and has to be the last call that touches them.
 */
#include "exchange/contaplus_export_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "common/company_file_swap.h"
#include "core/table_writes.h"
#include "dbf/dbserver.h"
#include "runtime/codepage.h"
#include "runtime/error.h"

namespace vyr::exchange {

namespace fs = std::filesystem;

namespace {

// The marker and work-folder name of the swap inside the export folder.
constexpr const char* kSwapMarker = "contaplus";

// Keys are padded or cut to this width both when stored and when sought, so the two sides of a
// comparison have equal length: "43000001" gets 4 blanks.
constexpr std::size_t kCodWidth = 12;

}  // namespace

// An exclusive lock on the export folder itself, so no second file appears
// in it; the lock goes with the descriptor, also when the process dies.
class ContaPlusExportFiles::FolderLock {
public:
    // A read-only descriptor is enough for flock. O_CLOEXEC keeps a program started meanwhile from
    // inheriting it and holding the lock after this object is gone.
    explicit FolderLock(const fs::path& folder) {
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) {
            throw runtime::Error::fromErrno(runtime::GenCode::Open, "BASE", "CREAFICHEROS",
                                            folder.string(), errno);
        }
        int result;
        // LOCK_NB answers at once instead of waiting for the other export; a call interrupted by a
        // signal is no refusal and is repeated.
        while ((result = ::flock(fd_, LOCK_EX | LOCK_NB)) < 0 && errno == EINTR) {
        }
        // Only a lock held by someone else refuses: a folder whose file
        // system cannot lock folders (some network shares) is written
        // without one, as one export at a time is the normal case there too.
        if (result < 0 && errno == EWOULDBLOCK) {
            ::close(fd_);
            // The descriptor is closed by hand above because the destructor does not run when the
            // constructor throws.
            runtime::Error::Fields f;
            f.genCode = runtime::GenCode::Shared;
            f.subsystem = "BASE";
            f.operation = "CREAFICHEROS";
            f.description = runtime::w1252("otra exportación está escribiendo en la carpeta");
            f.fileName = folder.string();
            f.osCode = runtime::kSharingViolation;
            f.canRetry = true;
            throw runtime::Error(std::move(f));
        }
    }
    ~FolderLock() { ::close(fd_); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

// The lock comes before RECOVER, which could otherwise take the work of a running export for the
// remains of a crashed one. If a later step throws, the members already built are destroyed, so
// the lock is released too.
ContaPlusExportFiles::ContaPlusExportFiles(const fs::path& folder, AccountConversion conversion)
    : conversion_(std::move(conversion)) {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) {
        throw runtime::Error::of(runtime::GenCode::Create, "BASE", "CREAFICHEROS",
                                 runtime::w1252("la carpeta de exportación no existe"),
                                 folder.string());
    }
    lock_ = std::make_unique<FolderLock>(folder);
    common::CompanyFileSwap::RECOVER(folder, kSwapMarker);
    swap_ = std::make_unique<common::CompanyFileSwap>(folder, kSwapMarker);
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
    // GRABASUBCTA and TIENESUBCTA seek on this order, so it has to exist before the first of them
    // is called.
    subcta_->CREATEORDER(kXSubctaOrder, "", kXSubctaKey);
}

// Defaulted here and not in the header, where the types held by the unique_ptr members are still
// incomplete.
ContaPlusExportFiles::~ContaPlusExportFiles() = default;

// Answers 0 when the append fails, which no row can have since record numbers start at 1; the row
// count then stays as it was.
std::uint32_t ContaPlusExportFiles::APPENDDIARIO() {
    if (!core::appendOrTell(*diario_)) return 0;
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

// The first call for a converted code wins: a later one leaves the stored name and party data
// alone. False also covers a failed append, so it does not prove that the row exists; TIENESUBCTA
// tells that.
bool ContaPlusExportFiles::GRABASUBCTA(std::string_view account, std::string_view titulo,
                                       const SubaccountParty* party) {
    const std::string key = subctaKey(account);
    if (subcta_->SEEK(runtime::Value(key))) return false;
    if (!core::appendOrTell(*subcta_)) return false;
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

// The tables are closed first so that the files renamed are complete. If the swap throws, the
// reset is not reached and the folder stays locked until the object is destroyed.
void ContaPlusExportFiles::COMMIT() {
    subcta_->CLOSE();
    diario_->CLOSE();
    swap_->COMMIT();
    lock_.reset();
}

}  // namespace vyr::exchange
