/*
 * Finds customers and suppliers by account, reads single fields of a party by its number and reads
 * due-date types. The account lookups share one template that seeks in the party table and copies
 * the record into an array; the ones by number go through data::LEECLIENTE and data::LEEPROVEEDOR.
 * Callers holding just an account get a made-up party of the same array size, so they can index it
 * like a stored one.
 */
#include "parties/party_lookups.h"

#include "accounting/account_code.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ftipovtos.h"
#include "data/marcaposicion.h"
#include "data/party_lookup.h"
#include "data/record_array.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "parties/contact_memo.h"
#include "parties/party_tables.h"
#include "runtime/text.h"

namespace vyr::parties {

namespace {

// Element positions in the record arrays (1-based, as callers count them).
constexpr std::size_t kCustomerElements = 29;
constexpr std::size_t kSupplierElements = 24;
// These positions count from 1 and go as they are to LEECLIENTE and LEEPROVEEDOR; placeholder
// subtracts 1 before indexing, so the supplier's 16 is index 15.
constexpr int kCustomerContacts = 28;
constexpr int kSupplierContacts = 23;
constexpr int kSupplierIva = 16;
constexpr int kSupplierIrpf = 17;
constexpr int kCustomerIva = 22;

// Party and registryNumber must name the same table, since the number picks the table and the
// class its type.
template <class Party>
runtime::Array byAccount(int registryNumber, std::string_view account) {
    Party& table = data::companyTable<Party>(registryNumber);
    if (!seekPartyAccount(table, account)) return {};
    return data::ADBF2ARRAY(table);
}

// Size must exceed 14 and be at least iva, as elements are written without a bounds check.
// Elements not set here stay empty texts.
runtime::Array placeholder(std::size_t size, std::string_view account, int iva) {
    runtime::Array party(size, runtime::Value(""));
    party[0] = runtime::Value(-1);
    party[1] = runtime::Value(0);
    party[2] = runtime::Value(accounting::LEECUENTA(account)[2]);
    party[10] = runtime::Value(std::string(account));
    party[11] = runtime::Value(0);
    for (std::size_t i = 12; i <= 14; ++i) party[i] = runtime::Value(0.0);
    party[static_cast<std::size_t>(iva - 1)] = runtime::Value(0);
    return party;
}

// A value that is not text gives "" and never reaches MAILCONTACTO.
std::string mailOf(const runtime::Value& memo) {
    return memo.isString() ? MAILCONTACTO(memo.asString()) : std::string();
}

}  // namespace

runtime::Array CLIENTESEGUNCUENTA(std::string_view account) {
    return byAccount<data::FCLIENTES>(data::kClientes, account);
}

runtime::Array PROVEEDORSEGUNCUENTA(std::string_view account) {
    return byAccount<data::FPROVEEDORES>(data::kProveedores, account);
}

runtime::Array LEECLIENTECUENTA(double number, std::string_view account) {
    // A positive number that is not found gets whatever LEECLIENTE answers, not the placeholder.
    if (number > 0) return data::LEECLIENTE(number);
    return placeholder(kCustomerElements, account, kCustomerIva);
}

runtime::Array LEEPROVEEDORCUENTA(double number, std::string_view account) {
    if (number > 0) return data::LEEPROVEEDOR(number);
    return placeholder(kSupplierElements, account, kSupplierIva);
}

std::string IRPFPROVEEDOR(double number) {
    const std::string stored = data::LEEPROVEEDOR(number, kSupplierIrpf).asString();
    // Tested before XCUENTA, whose padding would turn a blank account into a code.
    if (runtime::alltrim(stored).empty()) return {};
    return core::XCUENTA(stored);
}

std::string MAILCLIENTE(double number) {
    return mailOf(data::LEECLIENTE(number, kCustomerContacts));
}

std::string MAILPROVEEDOR(double number) {
    return mailOf(data::LEEPROVEEDOR(number, kSupplierContacts));
}

std::string FORM24DIGITOS(std::string_view text) {
    const std::string_view trimmed = runtime::alltrim(text);
    // Blanks inside the text count as characters: "12345678" gives "1234 5678", while ten
    // characters come back ungrouped.
    if (trimmed.empty() || trimmed.size() % 4 != 0) return std::string(trimmed);
    std::string grouped;
    for (std::size_t i = 0; i < trimmed.size(); i += 4) {
        if (i > 0) grouped += ' ';
        grouped += trimmed.substr(i, 4);
    }
    return grouped;
}

runtime::Array LEETIPOVTO(double number) {
    using runtime::Value;
    if (number > 0) {
        auto& types = data::companyTable<data::FTIPOVTOS>(data::kTiposVencimiento);
        data::MARCAPOSICION position(&types);
        types.SETORDER(data::orders::tipos_vencimiento::kNumero);
        if (types.SEEK(Value(number))) {
            // The fields are copied before RECUPERA, which moves the table off the record found.
            runtime::Array record{Value(double(types.RECNO())), Value(types.NUMERO()),
                                  Value(types.TEXTO()),         Value(types.CLIDEF()),
                                  Value(types.PROVDEF()),       Value(types.ESTADO())};
            position.RECUPERA();
            return record;
        }
        position.RECUPERA();
    }
    return {Value(0.0), Value(0.0), Value(core::TRADUCE_("Sin determinar")),
            Value("N"), Value("N"), Value("")};
}

}  // namespace vyr::parties
