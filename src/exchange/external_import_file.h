#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange/external_import_blocks.h"
#include "exchange/taken_file.h"

namespace vyr::exchange {

// An external import file (".vyr" in the company folder): blocks "[CUENTA]",
// "[CLIENTE]" and "[EMITIDA]" of KEY=value lines that another program left
// for the company (the format is docs/formats/external_import.md).
//
// LEE reads the whole file and checks every block and key; GRABA then
// writes it whole (accounts first, then customers, then invoices, whatever
// their order in the file) under the company write lock as one save
// (data::SaveMark), which removes the file once kept. Only the file read is
// ever removed: one that another program changed or replaced since it was
// read stays, whole, with nothing of it written (TakenFile).
class IEXT {
public:
    // `path`: the file, as a stored path.
    explicit IEXT(std::string path);

    // Reads and checks the file; the first fault as the text shown to the
    // user (the file, the fault, the line of its block and the block's
    // keys), "" when every block passes. A file that cannot be read, a link
    // or anything but a regular file, bytes that are no text (control
    // characters), a key before the first block and a file without blocks
    // are faults too: such a file is kept, never deleted unread.
    std::string LEE();
    // Writes every block and removes the file, as one save. False when the
    // write lock is refused. When the file is no longer the one read (same
    // file, size, time of last write and bytes), another program has it
    // open for writing, or a write fails, nothing stays written, the file
    // stays (put back under its name, or beside a new file another program
    // left under it meanwhile), and std::runtime_error carries the text
    // shown to the user.
    bool GRABA();
    // Makes sure the file read is gone, never another one left under its
    // name since: false when it could not be deleted (after GRABA the save's
    // mark names it, so it is not imported again) or is no longer the file
    // read (it stays).
    bool BORRA();
    // True when some [CLIENTE] block of the file has the account `code`.
    bool SINUEVOCLIENTE(const std::string& code) const;

    const std::string& path() const { return path_; }
    // The bytes read by LEE.
    const std::string& content() const { return read_.bytes; }

    std::vector<std::unique_ptr<IECUENTA>> LICUENTAS;
    std::vector<std::unique_ptr<IECLIENTE>> LICLIENTES;
    std::vector<std::unique_ptr<IEEMITIDA>> LIEMITIDAS;

private:
    std::string changedFault() const;

    std::string path_;
    FileRead read_;
    std::optional<TakenFile> taken_;  // aside while GRABA writes it
    std::filesystem::path kept_;      // aside, its save kept: removed with it
};

// The text shown for a fault `error` of block `block` of file `path`.
std::string externalImportError(const std::string& path, const std::string& error,
                                const common::CLLL_BLOQUE& block);

}  // namespace vyr::exchange
