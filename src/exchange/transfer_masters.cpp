// The transfer of master tables: accounts, banks, customers, suppliers, VAT
// types, operation types, due-date types and references.

#include <algorithm>
#include <optional>

#include "common/record_numbering.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "exchange/trasvase.h"
#include "runtime/error.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "treasury/payment_terms.h"

namespace vyr::exchange {

using runtime::Value;
using namespace data;

namespace {

std::string kindKey(const std::string& kind, double number) {
    return kind + runtime::str(number, 3, 0);
}

std::string accountKey(const std::string& code) { return core::XCUENTA12(code); }

std::string partyKey(double number) { return std::to_string(static_cast<long long>(number)); }

bool sameValue(const Value& a, const Value& b) {
    if (a.isString() && b.isString())
        return runtime::rtrim(a.asString()) == runtime::rtrim(b.asString());
    if (a.isNumber() && b.isNumber()) return std::abs(a.asNumber() - b.asNumber()) < 0.0001;
    if (a.isLogical() && b.isLogical()) return a.asLogical() == b.asLogical();
    if (a.isDate() && b.isDate()) return a.asDate() == b.asDate();
    return a.isEmpty() && b.isEmpty();
}

// A master the target holds under number 0 stands for none: the transferred
// one is added.
std::optional<double> nonZero(double number) {
    if (number == 0) return std::nullopt;
    return number;
}

}  // namespace

// Export.

bool TRASVASE::exportedBefore(int table, const std::string& key) {
    return !exported_[table].insert(key).second;
}

void TRASVASE::EXPORTAUNACUENTA(const std::string& code) {
    if (!has(kCuentas)) return;
    const std::string normalised = core::XCUENTA(std::string(runtime::alltrim(code)));
    if (normalised.empty()) return;
    const Value key(accountKey(normalised));
    if (exportedBefore(kCuentas, key.asString())) return;
    JSERVER& accounts = T(kCuentas);
    // A code the company lacks is not written: the import would add an
    // account with a code and no name.
    if (!accounts.SEEK(key)) return;
    const TransferRow account = TransferRow::of(accounts);
    F(kCuentas).append(account);
    if (account.number("PTIPO") > 0) EXPORTAUNTIPOVTO(account.number("PTIPO"));
    exportBankNumbered(account.number("PENTIDAD"));
}

void TRASVASE::exportBankNumbered(double number) {
    if (number < 1 || !has(kBancos) || exportedBefore(kBancos, partyKey(number))) return;
    JSERVER& banks = T(kBancos);
    // The banks' list keeps its order, scope and place while the export
    // walks it; any other banks table is sought in its numbers' order.
    TransferRow bank;
    if (static_cast<int>(NTABLA) == kBancos) {
        const std::uint32_t at = banks.RECNO();
        for (bool more = banks.GOTOP(); more && !banks.EOF_(); more = banks.SKIP())
            if (banks.FIELDGET("NUMERO").asNumber() == number) {
                bank = TransferRow::of(banks);
                break;
            }
        banks.GOTO(at);
    } else {
        banks.SETORDER(data::orders::bancos::kNumero);
        if (banks.SEEK(Value(number))) bank = TransferRow::of(banks);
    }
    if (bank.empty()) return;
    F(kBancos).append(bank);
    EXPORTAUNACUENTA(bank.text("CUENTA"));
}

void TRASVASE::EXPORTAUNIVA(std::string kind, double number) {
    if (number == 0 || !has(kTiposIva)) return;
    if (number < 0) {
        kind = "S";
        number = -number;
    }
    const Value key(kindKey(kind, number));
    if (exportedBefore(kTiposIva, key.asString())) return;
    JSERVER& types = T(kTiposIva);
    if (!types.SEEK(key)) return;
    const TransferRow row = TransferRow::of(types);
    F(kTiposIva).append(row);
    EXPORTAUNACUENTA(row.text("CTA_IVA"));
    EXPORTAUNACUENTA(row.text("CTA_IVA_RE"));
}

void TRASVASE::EXPORTAUNAOPERACION(const std::string& kind, double number) {
    if (number == 0 || !has(kTiposOperacion)) return;
    const Value key(kindKey(kind, number));
    if (exportedBefore(kTiposOperacion, key.asString())) return;
    JSERVER& types = T(kTiposOperacion);
    if (!types.SEEK(key)) return;
    const TransferRow row = TransferRow::of(types);
    F(kTiposOperacion).append(row);
    EXPORTAUNACUENTA(row.text("CUENTA"));
}

void TRASVASE::EXPORTAUNTIPOVTO(double number) {
    if (number == 0 || !has(kTiposVencimiento)) return;
    if (exportedBefore(kTiposVencimiento, runtime::str(number, 10, 0))) return;
    JSERVER& types = T(kTiposVencimiento);
    if (!types.SEEK(Value(number))) return;
    F(kTiposVencimiento).append(TransferRow::of(types));
}

void TRASVASE::EXPORTAREFERENCIAS(const std::string& kind, double number) {
    if (!has(kReferenciasAsignadas) || !has(kTiposReferencia)) return;
    JSERVER& links = T(kReferenciasAsignadas);
    links.SETORDER(data::orders::referencias_asignadas::kTpnumero);
    for (bool more = links.SEEK(Value(kind + runtime::str(number, 8, 0))); more && !links.EOF_();
         more = links.SKIP()) {
        const TransferRow link = TransferRow::of(links);
        if (link.text("TIPO") != kind || link.number("TPNUMERO") != number) break;
        F(kReferenciasAsignadas).append(link);
        const Value key(kindKey(kind, link.number("NUMERO")));
        if (F(kTiposReferencia).table().SEEK(key)) continue;
        JSERVER& types = T(kTiposReferencia);
        types.SETORDER(data::orders::tipos_referencia::kNumero);
        if (types.SEEK(key)) F(kTiposReferencia).append(TransferRow::of(types));
    }
}

void TRASVASE::exportParty(int table, const char* operationKind, const char* vatKind,
                           const char* referenceKind) {
    if (!has(table)) return;
    JSERVER& parties = T(table);
    // A party several documents name is written once: the import would
    // match its later copies to the first anyway. The number alone tells,
    // before the whole record is read.
    if (static_cast<int>(NTABLA) != table &&
        exportedBefore(table, partyKey(parties.FIELDGET("NUMERO").asNumber())))
        return;
    const TransferRow party = TransferRow::of(parties);
    F(table).append(party);
    EXPORTAUNACUENTA(party.text("CUENTA"));
    EXPORTAUNAOPERACION(operationKind, party.number("OPERACION"));
    EXPORTAUNIVA(vatKind, party.number("IVA"));
    EXPORTAREFERENCIAS(referenceKind, party.number("NUMERO"));
}

void TRASVASE::exportPartyNumbered(int table, double number) {
    if (number < 1 || !has(table)) return;
    // The documents of one party follow one another: once it is in its
    // transfer file the company's table is not sought again.
    const auto met = exported_.find(table);
    if (met != exported_.end() && met->second.count(partyKey(number))) return;
    if (!T(table).SEEK(Value(number))) return;
    if (table == kClientes)
        EXPORTAUNCLIENTE();
    else
        EXPORTAUNPROVEEDOR();
}

void TRASVASE::EXPORTAUNCLIENTE() { exportParty(kClientes, "E", "R", "C"); }

void TRASVASE::EXPORTAUNPROVEEDOR() { exportParty(kProveedores, "R", "S", "P"); }

void TRASVASE::EXPORTAUNBANCO() {
    const TransferRow bank = TransferRow::of(T(kBancos));
    if (exportedBefore(kBancos, partyKey(bank.number("NUMERO")))) return;
    F(kBancos).append(bank);
    EXPORTAUNACUENTA(bank.text("CUENTA"));
}

// Import.

int TRASVASE::IMPORTACUENTAS() {
    if (!has(kCuentas)) return 0;
    // The accounts name their payment terms and banks by number: those go
    // first.
    IMPORTASOLOTIPOVTOS();
    importBanks();
    JSERVER& accounts = T(kCuentas);
    accounts.SETORDER(data::orders::cuentas::kCuenta);
    int count = 0;
    eachRow(kCuentas, core::TRADUCE_("Importando nuevas cuentas"), [&](TransferRow& row) {
        const std::string code = core::XCUENTA(std::string(runtime::alltrim(row.text("CUENTA"))));
        if (code.empty()) return;
        if (accounts.SEEK(Value(accountKey(code)))) return;
        // The totals of the account are the target's own journal's, which
        // has nothing on it yet.
        row.set("CUENTA", Value(accountKey(code)));
        row.set("DEBE", Value(0));
        row.set("HABER", Value(0));
        if (row.number("PTIPO") > 0)
            row.set("PTIPO", Value(IMPORTAMIRANUMERO(kTiposVencimiento, row["PTIPO"])));
        if (row.number("PENTIDAD") > 0)
            row.set("PENTIDAD", Value(IMPORTAMIRANUMERO(kBancos, row["PENTIDAD"])));
        appendTo(kCuentas, row);
        ++count;
    });
    return count;
}

int TRASVASE::IMPORTABANCOS() {
    const int count = importBanks();
    IMPORTACUENTAS();
    return count;
}

int TRASVASE::importBanks() {
    if (!has(kBancos) || banksImported_) return 0;
    banksImported_ = true;
    JSERVER& banks = T(kBancos);
    // The current bank is the one a bank movements' import writes into.
    const std::uint32_t current = banks.RECNO();
    const int count = importMatched(
        kBancos, core::TRADUCE_("Importando nuevos bancos"),
        [&](const TransferRow& row) -> std::optional<double> {
            const std::string account = accountKey(row.text("CUENTA"));
            // Bank number 0 is the cash pseudo-bank, which no transfer
            // matches.
            for (bool b = banks.GOTOP(); b && !banks.EOF_(); b = banks.SKIP()) {
                const double number = banks.FIELDGET("NUMERO").asNumber();
                if (number > 0 && accountKey(banks.FIELDGET("CUENTA").asString()) == account)
                    return number;
            }
            return std::nullopt;
        },
        [&](TransferRow& row) {
            if (LCONVERTIR) row.set("SALDOINI", Value(IMPORTACONVIERTE(row.number("SALDOINI"))));
            // The current balance is the sum of the target's movements of
            // the bank, which has none yet.
            row.set("SALDOACT", Value(0));
            const double number = common::NUEVONUMERO(banks);
            row.set("NUMERO", Value(number));
            return number;
        });
    banks.GOTO(current);
    return count;
}

int TRASVASE::importParties(int table, const std::string& text, const char* vatKind,
                            const char* operationKind) {
    if (!has(table)) return 0;
    JSERVER& parties = T(table);
    double last = common::NUEVONUMERO(parties) - 1;
    parties.SETORDER("CUENTA");
    const int count = importMatched(
        table, text,
        [&](const TransferRow& row) -> std::optional<double> {
            if (!parties.SEEK(Value(accountKey(row.text("CUENTA"))))) return std::nullopt;
            return parties.FIELDGET("NUMERO").asNumber();
        },
        [&](TransferRow& row) {
            row.set("NUMERO", Value(++last));
            // A negative VAT number of a party names the input VAT type of
            // that absolute number, as on the VAT lines.
            const double vat = row.number("IVA");
            row.set("IVA", Value(vat > 0   ? reKeyKind(kTiposIva, vatKind, vat)
                                 : vat < 0 ? -reKeyKind(kTiposIva, "S", -vat)
                                           : 0.0));
            row.set("OPERACION",
                    Value(reKeyKind(kTiposOperacion, operationKind, row.number("OPERACION"))));
            // Their figures are the target's own invoices' and due dates'.
            row.set("BRUTO", Value(0));
            row.set("NETO", Value(0));
            row.set("PENDIENTE", Value(0));
            return last;
        });
    parties.SETORDER("NUMERO");
    return count;
}

int TRASVASE::IMPORTASOLOCLIENTES() {
    return importParties(kClientes, core::TRADUCE_("Importando nuevos Clientes"), "R", "E");
}

int TRASVASE::IMPORTASOLOPROVEEDORES() {
    return importParties(kProveedores, core::TRADUCE_("Importando nuevos proveedores"), "S", "R");
}

// VAT and operation types are numbered within their kind and matched by
// their content: the first type of the target whose compared fields all
// equal the transferred one's stands for it; otherwise it is added as the
// next number of its kind, never as the default.
int TRASVASE::importKindTypes(int table, const std::string& text,
                              const std::vector<std::string>& compared) {
    if (!has(table)) return 0;
    JSERVER& types = T(table);
    return importMatched(
        table, text,
        [&](const TransferRow& row) -> std::optional<double> {
            types.SETORDER("NUMERO");
            for (bool t = types.GOTOP(); t && !types.EOF_(); t = types.SKIP()) {
                const bool equal = std::all_of(
                    compared.begin(), compared.end(),
                    [&](const auto& f) { return sameValue(types.FIELDGET(f), row[f]); });
                if (equal) return nonZero(types.FIELDGET("NUMERO").asNumber());
            }
            return std::nullopt;
        },
        [&](TransferRow& row) {
            const std::string kind = row.text("TIPO");
            double number = 1;
            if (types.SEEK(Value(kind), false, true))
                number = types.FIELDGET("NUMERO").asNumber() + 1;
            row.set("NUMERO", Value(number));
            row.set("PORDEFECTO", Value(false));
            return number;
        });
}

int TRASVASE::IMPORTASOLOIVA() {
    return importKindTypes(
        kTiposIva,
        core::_1(core::TRADUCE_("Importando nuevos tipos de %1"),
                 settings::companySettings().ETIIVA),
        {"TIPO", "TEXTO", "IVA", "CTA_IVA", "IVA_RE", "CTA_IVA_RE", "INACTIVO", "ABREVIA"});
}

int TRASVASE::IMPORTASOLOOPERACIONES() {
    return importKindTypes(kTiposOperacion,
                           core::TRADUCE_("Importando nuevos tipos de operaciones"),
                           {"TIPO", "TEXTO", "CUENTA", "IVA"});
}

int TRASVASE::IMPORTASOLOTIPOVTOS() {
    // The accounts' step runs it first; a driver's own later step finds the
    // terms in place.
    if (!has(kTiposVencimiento) || termsImported_) return 0;
    termsImported_ = true;
    JSERVER& types = T(kTiposVencimiento);
    return importMatched(
        kTiposVencimiento, core::TRADUCE_("Importando nuevos tipos de Vencimientos"),
        [&](const TransferRow& row) -> std::optional<double> {
            for (bool t = types.GOTOP(); t && !types.EOF_(); t = types.SKIP())
                if (types.FIELDGET("TEXTO").asString() == row.text("TEXTO"))
                    return nonZero(types.FIELDGET("NUMERO").asNumber());
            return std::nullopt;
        },
        [&](TransferRow& row) {
            // Above every number the target's due dates and accounts still
            // name, so that a term deleted there is not brought back to
            // life as this one.
            const double number = treasury::nextPaymentTermNumber();
            if (number == 0)
                throw runtime::Error::of(
                    runtime::GenCode::Write, "BASE", "TRASVASE",
                    core::TRADUCE_("No quedan números libres de tipos de vencimiento"),
                    types.NAME());
            row.set("NUMERO", Value(number));
            // The target's defaults are its own choice: a term that arrives
            // is neither the customers' nor the suppliers' default.
            row.set("CLIDEF", Value("N"));
            row.set("PROVDEF", Value("N"));
            return number;
        });
}

int TRASVASE::IMPORTASOLOREFERENCIAS() {
    if (!has(kTiposReferencia)) return 0;
    JSERVER& types = T(kTiposReferencia);
    const int count = importMatched(
        kTiposReferencia, core::TRADUCE_("Importando Referencias"),
        [&](const TransferRow& row) -> std::optional<double> {
            types.SETORDER(data::orders::tipos_referencia::kTexto);
            if (!types.SEEK(Value(row.text("TIPO") + row.text("TEXTO")))) return std::nullopt;
            return types.FIELDGET("NUMERO").asNumber();
        },
        [&](TransferRow& row) {
            types.SETORDER(data::orders::tipos_referencia::kNumero);
            const double number = types.SEEK(Value(row.text("TIPO")), false, true)
                                      ? types.FIELDGET("NUMERO").asNumber() + 1
                                      : 1;
            row.set("NUMERO", Value(number));
            return number;
        });
    types.SETORDER(data::orders::tipos_referencia::kTexto);
    IMPORTASOLOREFAPUNTES();
    return count;
}

int TRASVASE::IMPORTACLIENTES() {
    IMPORTACUENTAS();
    IMPORTASOLOIVA();
    IMPORTASOLOOPERACIONES();
    const int count = IMPORTASOLOCLIENTES();
    IMPORTASOLOREFERENCIAS();
    return count;
}

int TRASVASE::IMPORTAPROVEEDORES() {
    IMPORTACUENTAS();
    IMPORTASOLOIVA();
    IMPORTASOLOOPERACIONES();
    const int count = IMPORTASOLOPROVEEDORES();
    // The references exported with the suppliers are theirs as much as the
    // customers' are the customers'.
    if (NTABLA == kProveedores) IMPORTASOLOREFERENCIAS();
    return count;
}

}  // namespace vyr::exchange
