#include "exchange/external_import_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include "accounting/document_posting.h"
#include "common/bulk_write_guard.h"
#include "core/table_writes.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "runtime/codepage.h"
#include "runtime/text.h"

namespace vyr::exchange {

namespace {

constexpr const char* kCrLf = "\r\n";

std::string fileFault(const std::string& path, const std::string& error, int line = 0) {
    std::string text = "Fichero : " + path + kCrLf + kCrLf + "Error : " + error;
    if (line > 0) text += std::string(kCrLf) + kCrLf + "L\xEDnea : " + std::to_string(line);
    return text;
}

// The bytes of `file` when it is a regular file of its folder, with which
// file it was and its size and time of last write once read: a link is not
// followed (it could hand the company a file from anywhere), and neither a
// folder nor a device is read. The fault as its text otherwise.
std::string readRegular(const std::filesystem::path& file, FileRead& read) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    struct stat status {};
    if (fd < 0 && errno == ELOOP)
        return "es un enlace a otro fichero, no un fichero de la carpeta de la empresa";
    if (fd < 0) return "no se puede leer el fichero";
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return "no es un fichero de datos (es una carpeta o un dispositivo)";
    }
    char buffer[65536];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        read.bytes.append(buffer, std::size_t(got));
    const bool stated = got == 0 && ::fstat(fd, &status) == 0;
    ::close(fd);
    if (!stated) return "no se puede leer el fichero";
    read.device = status.st_dev;
    read.inode = status.st_ino;
    read.size = status.st_size;
    read.written = status.st_mtim;
    return "";
}

// The text the reader takes from the bytes of a file: a UTF-8 file (one
// that starts with its byte-order mark) turned into the Windows code page,
// CR-only line ends read as line ends, a DOS end-of-file sign at the end
// dropped. The fault as its text when the bytes are no text of the format:
// a control character (binary data), or a UTF-8 letter the code page lacks.
std::string textOf(std::string_view bytes, std::string& text, int& line) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (bytes.substr(0, kBom.size()) == kBom) {
        const std::string_view utf8 = bytes.substr(kBom.size());
        text = runtime::w1252(utf8);
        if (runtime::toUtf8(text) != utf8)
            return "el fichero est\xE1 en UTF-8 y tiene caracteres que no existen en la p\xE1gina "
                   "de c\xF3"
                   "digos de Windows (o bytes que no son UTF-8)";
    } else {
        text.assign(bytes);
    }
    if (!text.empty() && text.back() == '\x1A') text.pop_back();
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) text[i] = '\n';
    line = 1;
    for (unsigned char c : text) {
        if (c == '\n') ++line;
        if ((c < 0x20 && c != '\n' && c != '\r' && c != '\t') || c == 0x7F)
            return "el fichero tiene caracteres de control (c\xF3"
                   "digo " +
                   std::to_string(c) + "): no es un fichero de texto de importaci\xF3n";
    }
    line = 0;
    return {};
}

// Whether the text holds a line the reader reads: one that is neither blank
// nor a comment.
bool holdsLines(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view l = runtime::alltrim(text.substr(start, end - start));
        start = end + 1;
        if (!l.empty() && l.front() != '#') return true;
    }
    return false;
}

}  // namespace

std::string externalImportError(const std::string& path, const std::string& error,
                                const common::CLLL_BLOQUE& block) {
    std::string text = "Fichero : " + path + kCrLf + kCrLf + "Error : " + error + kCrLf + kCrLf +
                       "L\xEDnea : " + std::to_string(block.LINEA) + kCrLf + kCrLf +
                       "Datos :" + kCrLf;
    for (const auto& [key, value] : block.LISTACLAVESVALORES())
        text += std::string(10, ' ') + key + " = " + value + kCrLf;
    return text;
}

IEXT::IEXT(std::string path) : path_(std::move(path)) {}

std::string IEXT::LEE() {
    LICUENTAS.clear();
    LICLIENTES.clear();
    LIEMITIDAS.clear();
    read_ = FileRead();
    // A file the import does not take is kept and named with its fault:
    // one that cannot be read, one that is no text of the format, one
    // without any block that holds lines (read as empty, it would be
    // deleted with whatever it holds unread). One of blanks and comments
    // alone imports nothing.
    const auto file = platform::resolvePath(path_);
    if (!file) return fileFault(path_, "no se puede leer el fichero");
    if (std::string error = readRegular(*file, read_); !error.empty())
        return fileFault(path_, error);
    std::string text;
    int line = 0;
    if (std::string error = textOf(read_.bytes, text, line); !error.empty())
        return fileFault(path_, error, line);
    // Lines before the first block header belong to no block: the reader
    // leaves them out.
    common::CLLL_BASE reader;
    reader.SIDIFERENTES = false;
    reader.leeTexto(text, false);
    if (reader.LIBLOQUES.empty() && holdsLines(text))
        return fileFault(path_, "el fichero no tiene ning\xFAn bloque de importaci\xF3n");
    // The blocks are made first, so that an invoice may name a customer that
    // a later block of the file creates.
    std::vector<std::pair<IE_*, const common::CLLL_BLOQUE*>> blocks;
    for (const common::CLLL_BLOQUE& block : reader.LIBLOQUES) {
        if (block.NOMBRE == "CUENTA") {
            blocks.emplace_back(LICUENTAS.emplace_back(std::make_unique<IECUENTA>()).get(), &block);
        } else if (block.NOMBRE == "CLIENTE") {
            blocks.emplace_back(LICLIENTES.emplace_back(std::make_unique<IECLIENTE>()).get(),
                                &block);
        } else if (block.NOMBRE == "EMITIDA") {
            blocks.emplace_back(LIEMITIDAS.emplace_back(std::make_unique<IEEMITIDA>()).get(),
                                &block);
        } else {
            return block.NOMBRE + "  no es un tipo correcto de importaci\xF3n";
        }
    }
    for (auto& [object, block] : blocks) object->PONBLOQUE(*block);
    for (auto& [object, block] : blocks) {
        if (const std::string error = object->LEEBLOQUE(*block, *this); !error.empty())
            return externalImportError(path_, error, *block);
    }
    return {};
}

bool IEXT::SINUEVOCLIENTE(const std::string& code) const {
    for (const auto& customer : LICLIENTES)
        if (customer->SICUENTA(code)) return true;
    return false;
}

bool IEXT::GRABA() {
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    // The save mark takes back first what an earlier write left: a file
    // that an earlier write imported whole is gone by then.
    data::SaveMark save("la importaci\xF3n del fichero " + path_);
    const common::CLLL_BLOQUE* current = nullptr;
    try {
        // Out of the way of any program that still writes to it before
        // anything is written: what it adds from now on goes to a new file,
        // and what is imported is the file read, or nothing is.
        const std::optional<std::filesystem::path> file = platform::resolvePath(path_);
        std::string fault = "el fichero ya no est\xE1 en la carpeta";
        taken_.reset();
        kept_.clear();
        if (file) taken_ = TakenFile::take(*file, &save, fault);
        if (!taken_) throw std::runtime_error(fileFault(path_, fault));
        if (!taken_->sameAs(read_)) throw std::runtime_error(changedFault());
        save.consumes(taken_->aside(), data::contentFingerprint(read_.bytes));
        save.tellWhenTakenBack("La importaci\xF3n del fichero " + path_ +
                               " no termin\xF3: se ha deshecho lo que lleg\xF3 a grabarse.");
        accounting::REGENERAASIENTOS poster;
        auto& accounts =
            data::companyTable<data::FCUENTAS>(data::kCuentas, data::orders::cuentas::kCuenta);
        for (const auto& account : LICUENTAS) {
            current = &account->block();
            account->GRABA(accounts);
        }
        auto& customers = data::companyTable<data::FCLIENTES>(data::kClientes);
        for (const auto& customer : LICLIENTES) {
            current = &customer->block();
            customer->GRABA(accounts, customers);
        }
        auto& invoices = data::companyTable<data::FEMITIDAS>(data::kEmitidas);
        for (const auto& invoice : LIEMITIDAS) {
            current = &invoice->block();
            invoice->GRABA(invoices, customers, poster);
        }
        if (!core::commitOrTell(accounts) || !core::commitOrTell(customers) ||
            !core::commitOrTell(invoices)) {
            taken_.reset();
            return false;
        }
        current = nullptr;
        // Where no lease kept other writers out, the file may have changed
        // while the blocks were written.
        if (!taken_->sameAs(read_)) throw std::runtime_error(changedFault());
        save.commit();
        // The file is the kept save's: its commit removes it, or, when this
        // save joined another, the commit of that one (whose take-back puts
        // it back instead). One that could not be removed stays aside, named
        // in the save's mark (BORRA says so).
        kept_ = taken_->aside();
        taken_->leaveToSave();
        taken_.reset();
        data::whenSaveKept([aside = kept_] { removeAside(aside); });
    } catch (const std::exception& error) {
        // Nothing of a file stays half written: the save mark takes back
        // what was written, and the file, put back, waits for the next
        // opening.
        const std::string shown = taken_ ? taken_->putBack() : std::string();
        taken_.reset();
        std::string text = error.what();
        if (current)
            text = externalImportError(path_, text, *current);
        else if (!text.starts_with("Fichero : "))
            text = fileFault(path_, text);
        if (!shown.empty() && shown != std::filesystem::path(path_).filename().string())
            text += std::string(kCrLf) + kCrLf + "El fichero queda como " + shown +
                    ", junto al que otro programa ha dejado despu\xE9s con su nombre.";
        throw std::runtime_error(text);
    }
    return true;
}

std::string IEXT::changedFault() const {
    return fileFault(path_,
                     "otro programa ha cambiado el fichero despu\xE9s de leerlo: no se ha "
                     "importado nada de \xE9l y queda para la pr\xF3xima apertura de la empresa");
}

bool IEXT::BORRA() {
    // The kept save removed the file it took aside; one it could not remove
    // stays named in its mark, so that it is never imported again. Without
    // a write, only the file read goes, never another one left under its
    // name since.
    if (!kept_.empty()) {
        std::error_code error;
        return !std::filesystem::exists(std::filesystem::symlink_status(kept_, error));
    }
    const std::optional<std::filesystem::path> file = platform::resolvePath(path_);
    std::string fault;
    std::optional<TakenFile> taken = file ? TakenFile::take(*file, nullptr, fault) : std::nullopt;
    return taken && taken->sameAs(read_) && taken->remove();
}

}  // namespace vyr::exchange
