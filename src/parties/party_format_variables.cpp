/*
 * Answers document-format variables about a party by name, from its record held as an array. The
 * rules common to both kinds are tried first; customers then go on to their bank fields and the
 * parts of the bank digits. A name that no rule knows, or an empty record, gives an empty text.
 * installPartyFormatVariables hooks both lookups into the printing services.
 */
#include "parties/party_format_variables.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "accounting/account_code.h"
#include "parties/contact_memo.h"
#include "parties/party_lookups.h"
#include "printing/document_formats.h"
#include "runtime/text.h"

namespace vyr::parties {

namespace {

// 1-based positions of the fields in the record arrays; both tables share
// the first ten fields.
struct Field {
    std::string_view name;
    int position;
};
constexpr std::array<Field, 9> kSharedFields{{{"NOMBRE", 3},
                                              {"COMERCIAL", 4},
                                              {"DOMICILIO", 5},
                                              {"LOCALIDAD", 6},
                                              {"PROVINCIA", 7},
                                              {"COD_POSTAL", 8},
                                              {"AP_CORREOS", 9},
                                              {"NIF", 10},
                                              {"CUENTA", 11}}};
constexpr std::array<Field, 3> kCustomerBankFields{
    {{"BANCO_NOM", 16}, {"BANCO_SUC", 17}, {"BANCO_DIG", 18}}};
constexpr int kAccount = 11;
constexpr int kBankDigits = 18;
// The contacts sit at a different place in each table, so sharedVariable is told the position.
constexpr int kCustomerContacts = 28;
constexpr int kSupplierContacts = 23;

std::string text(const runtime::Array& record, int position) {
    // Turns the 1-based position into an index, so NOMBRE at 3 is element 2. An index past the
    // end, or an element that is not text, gives an empty string.
    const auto at = static_cast<std::size_t>(position - 1);
    return at < record.size() && record[at].isString() ? record[at].asString() : std::string();
}

std::optional<int> find(std::string_view name, const auto& fields) {
    const auto it =
        std::find_if(fields.begin(), fields.end(), [&](const Field& f) { return f.name == name; });
    return it == fields.end() ? std::nullopt : std::optional<int>(it->position);
}

bool isContactItem(const std::string& name) {
    // A name of exactly one digit counts as a contact item; "12" does not.
    return name == "TELEFONOS" || name == "PCONTACTO" || name == "FAX" || name == "CORREO" ||
           (name.size() == 1 && name[0] >= '0' && name[0] <= '9');
}

// The name of the default due-date type of the party's account.
std::string dueDateTypeName(const runtime::Array& record) {
    const runtime::Array account = accounting::LEECUENTA(runtime::alltrim(text(record, kAccount)));
    const double type = account[7].asNumber();
    // 0 means that the account has no default type, so none is looked up.
    if (type == 0) return {};
    return std::string(runtime::rtrim(LEETIPOVTO(type)[2].asString()));
}

// The rules both kinds of party share; nothing for a name they do not know.
std::optional<std::string> sharedVariable(const std::string& name, const runtime::Array& record,
                                          int contacts) {
    // Must come before the table search: CUENTA is listed there too and would be returned with its
    // trailing spaces.
    if (name == "CUENTA") return std::string(runtime::rtrim(text(record, kAccount)));
    if (const auto position = find(name, kSharedFields)) return text(record, *position);
    if (isContactItem(name)) return LEECONTACTO(text(record, contacts), name);
    if (name == "TIPOVTO") return dueDateTypeName(record);
    // Differs from an empty text, which means a known but blank field. Only this result lets
    // customerVariable try its further rules.
    return std::nullopt;
}

}  // namespace

std::string customerVariable(const std::string& name, const runtime::Array& customer) {
    if (customer.empty()) return {};
    if (auto value = sharedVariable(name, customer, kCustomerContacts)) return *value;
    if (const auto position = find(name, kCustomerBankFields)) return text(customer, *position);
    const std::string bank = text(customer, kBankDigits);
    // Cuts the digits 4, 4, 2 and the rest: "12345678901234567890" gives "1234", "5678", "90" and
    // "1234567890". The bound test keeps substr from throwing when the text is too short.
    auto part = [&](std::size_t from, std::size_t count = std::string::npos) {
        return from < bank.size() ? bank.substr(from, count) : std::string();
    };
    if (name == "BANCO_DIG_SEP") return FORM24DIGITOS(bank);
    if (name == "BANCO_DIG_BCO") return part(0, 4);
    if (name == "BANCO_DIG_SUC") return part(4, 4);
    if (name == "BANCO_DIG_DC") return part(8, 2);
    if (name == "BANCO_DIG_CTA") return part(10);
    return {};
}

std::string supplierVariable(const std::string& name, const runtime::Array& supplier) {
    if (supplier.empty()) return {};
    return sharedVariable(name, supplier, kSupplierContacts).value_or(std::string());
}

void installPartyFormatVariables() {
    // Installing an empty set hands back the one in force. Two members are replaced in it and the
    // whole is installed again, so services set by others survive; between the two calls none are
    // installed.
    printing::DocumentVariableServices services = printing::installDocumentVariableServices({});
    services.customer = customerVariable;
    services.supplier = supplierVariable;
    printing::installDocumentVariableServices(std::move(services));
}

}  // namespace vyr::parties
