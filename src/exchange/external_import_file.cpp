#include "exchange/external_import_file.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "accounting/document_posting.h"
#include "common/bulk_write_guard.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "exchange/external_import_mark.h"
#include "platform/file_routines.h"
#include "platform/paths.h"

namespace vyr::exchange {

namespace {

constexpr const char* kCrLf = "\r\n";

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
    // A file that cannot be read is kept for a later attempt: read as a
    // file without blocks, it would be deleted with its contents unread.
    const auto file = platform::resolvePath(path_);
    std::ifstream in;
    if (file) in.open(*file, std::ios::binary);
    if (!in) return "Fichero : " + path_ + kCrLf + kCrLf + "Error : no se puede leer el fichero";
    content_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    common::CLLL_BASE reader;
    reader.SIDIFERENTES = false;
    reader.leeTexto(content_, false);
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
    ExternalImportMark mark;
    mark.begin(platform::CNOMFICHERO(path_, true), externalImportFingerprint(content_));
    const common::CLLL_BLOQUE* current = nullptr;
    try {
        accounting::REGENERAASIENTOS poster;
        auto& accounts =
            data::companyTable<data::FCUENTAS>(data::kCuentas, data::orders::cuentas::kCuenta);
        for (const auto& account : LICUENTAS) {
            current = &account->block();
            account->GRABA(accounts, mark);
        }
        auto& customers = data::companyTable<data::FCLIENTES>(data::kClientes);
        for (const auto& customer : LICLIENTES) {
            current = &customer->block();
            customer->GRABA(accounts, customers, mark);
        }
        auto& invoices = data::companyTable<data::FEMITIDAS>(data::kEmitidas);
        for (const auto& invoice : LIEMITIDAS) {
            current = &invoice->block();
            invoice->GRABA(invoices, customers, poster, mark);
        }
        accounts.COMMIT();
        customers.COMMIT();
        invoices.COMMIT();
        mark.written();
    } catch (const std::exception& error) {
        // Nothing of a file stays half written: what was written goes, and
        // the file waits for the next opening.
        const std::optional<ExternalImportMark::Left> left = mark.left();
        takeBackExternalImport(left ? left->entries : std::vector<ExternalImportMark::Entry>{});
        mark.remove();
        if (!current)
            throw std::runtime_error("Fichero : " + path_ + kCrLf + kCrLf +
                                     "Error : " + error.what());
        throw std::runtime_error(externalImportError(path_, error.what(), *current));
    }
    return true;
}

bool IEXT::BORRA() {
    if (!platform::BORRAFICHERO(path_)) return false;
    ExternalImportMark().remove();
    return true;
}

}  // namespace vyr::exchange
