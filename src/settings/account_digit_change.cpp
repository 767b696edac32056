/*
 * Converts the account codes in a company's tables and settings to another number of digits.
 * CAMBIADC() works on copies of the tables, swaps them in, then saves the settings with the new
 * count, and undoes the swap if that save fails. Table and settings codes go through the same
 * CAMBIADC1(), with one count and position for the whole run. The state recorded at the swap lets
 * RECUPERACAMBIODIGITOS() decide later which tables match the stored count.
 */
#include "settings/account_digit_change.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>

#include "common/company_file_swap.h"
#include "common/data_guards.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_registry.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "settings/settings_table.h"

namespace vyr::settings {

namespace fs = std::filesystem;

// Built on the first call and shared afterwards. A field listed here that its table lacks stops
// the whole change through fieldOrFail().
const std::vector<AccountTable>& accountTables() {
    static const std::vector<AccountTable> kTables = {
        {data::kAjustes, "Ajustes", {"CUENTA"}},
        {data::kBancos, "Bancos", {"CUENTA"}},
        {data::kClientes, "Clientes", {"CUENTA"}},
        {data::kDiario, "Diario", {"CUENTA"}},
        {data::kDiarioTxt, "Diatxt", {"CUENTA"}},
        {data::kDirectos, "Directos", {"CUENTA"}},
        {data::kEmitidas, "Emi", {"CLCUENTA", "TOCUENTA"}},
        {data::kLineasIva, "Eriva", {"IVA_CTA", "RE_CTA"}},
        {data::kExapun, "Exapun", {"CUENTA"}},
        {data::kBienesInversion, "Lbi", {"CUENBIEN", "CUENDOTA", "CUENAMORT"}},
        {data::kPagos, "Pagos", {"DIRSUBCTA"}},
        {data::kProveedores, "Proveed", {"CUENTA", "CTAIRPF", "ANTICIPO"}},
        {data::kRecibidas, "Rec", {"PRCUENTA", "TOCUENTA"}},
        {data::kTiposIva, "Tipoiva", {"CTA_IVA", "CTA_IVA_RE"}},
        {data::kVencimientos, "Vtos", {"CUENTA", "CUENTADEF"}},
        {data::kApuntesAlbaranes, "F_apu", {"CUENTA"}},
        {data::kAnalitica, "Analitica", {"CUENTA"}},
        {data::kTiposOperacion, "Tipoop", {"CUENTA"}},
    };
    return kTables;
}

namespace {

constexpr const char* kCuentas = "Cuentas";

// The marker of the change in the company folder (common::CompanyFileSwap),
// and the state it records between the swap and the saved count.
constexpr const char* kMarker = "digitos";
// Begins the recorded state: a change to 10 digits records GRABA 10. Recovery compares the whole
// text, so another word here would make it undo a swap recorded under the old one.
constexpr const char* kSaving = "GRABA";

// The state between the swap and the saved count names the new count, so
// that a recovery can tell whether the count reached the settings table.
std::string savingState(int digits) { return std::string(kSaving) + " " + std::to_string(digits); }

int fieldOrFail(dbf::DBSERVER& table, const char* name) {
    const int n = table.FIELDPOS(name);
    if (n == 0) {
        throw runtime::Error::of(runtime::GenCode::NoVar, "BASE", "CAMBIADCDBF",
                                 std::string("falta el campo ") + name, table.FILESPEC().string());
    }
    return n;
}

}  // namespace

// The old count is taken from the global once, so conversions keep using it after CAMBIADC() moves
// the global to the new count. The company is held by reference and must outlive this object.
AccountDigitChange::AccountDigitChange(RPARAMETROS& company, int newDigits, int position)
    : company_(company),
      oldDigits_(core::NDIGITOSCUENTA),
      newDigits_(newDigits),
      position_(position) {}

// With 8 digits, 43000001 taken to 10 gives 4300000100 at position 0 and 4300000001 at position 4.
// Taken to 6 it gives 430000 at position 0 and 430001 at position 4. An equal count takes the
// lengthening path with nothing to insert and gives back the normalised code.
std::string AccountDigitChange::CAMBIADC1(std::string_view code, int oldDigits, int newDigits,
                                          int position) {
    // Padding a blank code would turn an account field left unset into a code of zeros.
    if (runtime::isBlankText(code)) return {};
    const auto old = static_cast<std::size_t>(std::max(oldDigits, 0));
    const auto wanted = static_cast<std::size_t>(std::max(newDigits, 0));
    const std::string norm = runtime::padr(runtime::alltrim(code), old, '0');
    const auto p = static_cast<std::size_t>(std::max(position, 0));
    if (wanted < old) {
        const std::size_t d = old - wanted;
        if (p == 0) return norm.substr(0, wanted);
        // The last start that still has d characters to delete. From 8 to 6 digits, position 8
        // becomes 7 and the last two go; without the limit the second substr() would start past
        // the end and throw.
        const std::size_t from = std::min(p, old - d + 1);
        return norm.substr(0, from - 1) + norm.substr(from - 1 + d);
    }
    const std::size_t d = wanted - old;
    if (p == 0) return runtime::padr(norm, wanted, '0');
    const std::size_t at = std::min(p, old + 1);
    return norm.substr(0, at - 1) + std::string(d, '0') + norm.substr(at - 1);
}

std::string AccountDigitChange::CAMBIADC1(std::string_view code) const {
    return CAMBIADC1(code, oldDigits_, newDigits_, position_);
}

// Refusals and the question come first, then the conversion of the copies, the swap, and last the
// save of the settings. Until COMMIT neither the account settings nor the global count is touched,
// so an earlier exit leaves them as they were.
bool AccountDigitChange::CAMBIADC() {
    using core::TRADUCE_;
    if (company_.PATH.empty()) return false;
    // Account fields are 12 characters wide, and a position past the old code
    // would drop characters the user did not choose.
    if (newDigits_ < 1 || newDigits_ > 12 || position_ < 0 || position_ > oldDigits_) {
        core::MUESTRAERROR(core::_3(TRADUCE_("No se puede cambiar a %1 dígitos en la posición "
                                             "%2: el número de dígitos va de 1 a 12 y la "
                                             "posición de 0 a %3."),
                                    std::to_string(newDigits_), std::to_string(position_),
                                    std::to_string(oldDigits_)));
        return false;
    }
    if (!NOSOLOLECTURA(company_)) return false;
    if (core::CLRED* red = core::clred()) {
        if (!red->ELUNICO(true)) {
            core::MUESTRAERROR(
                TRADUCE_("Hay otros usuarios trabajando en esta empresa.%nEl cambio de dígitos de "
                         "cuentas necesita que nadie más la use."));
            return false;
        }
    }
    if (!common::MOVIMIENTOPELIGROSO(TRADUCE_("cambio de dígitos de cuentas"))) return false;

    std::string sample;
    // For 8 digits this builds 12345678, which the question shows beside its conversion,
    // 1234567800 for 10 digits at position 0.
    for (int i = 1; i <= oldDigits_; ++i) sample.push_back(static_cast<char>(48 + i));
    if (!core::PREGUNTA(
            core::_1(TRADUCE_("¿ Cambiamos todas las cuentas para ponerlas de %1 dígitos ?"),
                     std::to_string(newDigits_)) +
            "\r\n" +
            core::_2(TRADUCE_("Se convertirá una cuenta como %1 en %2"), sample,
                     CAMBIADC1(sample)))) {
        return false;
    }

    // Tables this process holds open through the registry would keep the old
    // files: they are closed first and reopen on their next use.
    if (core::TableRegistry* registry = core::SERVIDORES()) registry->CERRAR();

    core::MENSESPERA(TRADUCE_("Cambiando dígitos de cuentas"));
    const fs::path folder(company_.PATH);
    std::string current;
    try {
        // A change cut short earlier is put straight first.
        RECUPERACAMBIODIGITOS(company_);
        // Made after the recovery, which works on the same folder and marker and must settle an
        // earlier change before a new one begins.
        common::CompanyFileSwap swap(folder, kMarker);
        auto take = [&](const char* name) {
            // Set before the copy is made, so that a failure of the copy itself is reported under
            // this table's name.
            current = name;
            return swap.copyTable(name);
        };

        for (const AccountTable& table : accountTables()) {
            const std::optional<fs::path> file = take(table.file);
            if (!file) continue;
            core::MENSESPERATEXTO(table.file);
            dbf::DBSERVER copy(*file, false);
            std::vector<int> fields;
            for (const char* field : table.fields) fields.push_back(fieldOrFail(copy, field));
            // Field positions start at 1, so 0 marks a table without the operation type rule
            // below.
            const int typeField =
                table.number == data::kTiposOperacion ? fieldOrFail(copy, "TIPO") : 0;
            const std::uint32_t count = copy.RECCOUNT();
            // Goes by record number with no test for deletion, so deleted records are converted
            // too, while the rebuild of Cuentas drops them.
            for (std::uint32_t r = 1; r <= count; ++r) {
                copy.GOTO(r);
                for (int field : fields) {
                    const std::string code = copy.FIELDGET(field).asString();
                    std::string converted = CAMBIADC1(code);
                    if (typeField) {
                        // Operation types of customers and suppliers keep only
                        // the three-digit group of their account.
                        const std::string kind(runtime::rtrim(copy.FIELDGET(typeField).asString()));
                        // From 8 to 10 digits at position 0, a stored 430 is padded to 43000000,
                        // converted to 4300000000 and cut back to 430, so it needs no write.
                        if (kind == "C" || kind == "P") converted = converted.substr(0, 3);
                    }
                    if (converted != runtime::rtrim(code)) {
                        copy.FIELDPUT(field, runtime::Value(converted));
                    }
                }
            }
            if (!core::commitOrTell(copy)) return false;
            copy.CLOSE();
        }

        // Shortening can make two accounts equal, so this table is read whole into memory, merged
        // and written anew instead of edited record by record.
        if (const std::optional<fs::path> file = take(kCuentas)) {
            core::MENSESPERATEXTO(kCuentas);
            dbf::DBSERVER copy(*file, false);
            const int accountField = fieldOrFail(copy, "CUENTA");
            // The original code gives the order, the converted one the merge key, and fields the
            // values to write, with field f at index f - 1.
            struct Row {
                std::string original;
                std::string converted;
                std::vector<runtime::Value> fields;
            };
            std::vector<Row> rows;
            const std::uint32_t count = copy.RECCOUNT();
            for (std::uint32_t r = 1; r <= count; ++r) {
                copy.GOTO(r);
                if (copy.DELETED()) continue;
                Row row;
                for (int f = 1; f <= copy.FCOUNT(); ++f) row.fields.push_back(copy.FIELDGET(f));
                row.original = row.fields[static_cast<std::size_t>(accountField - 1)].asString();
                row.converted = CAMBIADC1(row.original);
                row.fields[static_cast<std::size_t>(accountField - 1)] =
                    runtime::Value(row.converted);
                rows.push_back(std::move(row));
            }
            // Code order, as the accounts are listed; equal codes keep record
            // order.
            std::stable_sort(rows.begin(), rows.end(),
                             [](const Row& a, const Row& b) { return a.original < b.original; });
            std::vector<Row> kept;
            // Finds the row in kept by index, since a pointer would dangle when kept grows.
            std::map<std::string, std::size_t> firstOf;
            for (Row& row : rows) {
                // kept.size() is the index the row takes if its code is new. From 8 to 6 digits at
                // position 0, 43000001 and 43000002 both become 430000, and the second is merged
                // into the first.
                auto [it, inserted] = firstOf.emplace(row.converted, kept.size());
                if (inserted) {
                    kept.push_back(std::move(row));
                    continue;
                }
                Row& target = kept[it->second];
                for (int f = 1; f <= copy.FCOUNT(); ++f) {
                    const dbf::DbfField& def = copy.fields()[static_cast<std::size_t>(f - 1)];
                    // Amounts of 100.50 and 20.25 leave 120.75, while texts, dates and whole
                    // numbers stay as the first account has them.
                    if ((def.type != 'N' && def.type != 'F') || def.dec == 0) continue;
                    runtime::Value& total = target.fields[static_cast<std::size_t>(f - 1)];
                    total = runtime::Value(total.asNumber() +
                                           row.fields[static_cast<std::size_t>(f - 1)].asNumber());
                }
            }
            copy.ZAP();
            for (const Row& row : kept) {
                if (!core::appendOrTell(copy)) return false;
                for (int f = 1; f <= copy.FCOUNT(); ++f) {
                    copy.FIELDPUT(f, row.fields[static_cast<std::size_t>(f - 1)]);
                }
            }
            if (!core::commitOrTell(copy)) return false;
            copy.CLOSE();
        }

        // Every copy is ready: swap them in, keeping the old files until the
        // new count is saved.
        current.clear();
        // The recorded state names the new count for a later recovery. The table name is empty by
        // now, so a failed swap is not blamed on the last table converted.
        swap.COMMIT(savingState(newDigits_));
    } catch (const std::exception& e) {
        core::FINMENSESPERA();
        const auto* error = dynamic_cast<const runtime::Error*>(&e);
        std::string detail = error ? error->description() : std::string(e.what());
        if (error && error->osCode() == runtime::kSharingViolation) {
            detail = TRADUCE_("la tabla está abierta en otro puesto");
        }
        core::MUESTRAERROR(core::_2(TRADUCE_("No se ha cambiado ninguna cuenta: falló la tabla "
                                             "%1.%n%2"),
                                    current, detail));
        return false;
    }

    // Account codes held in the settings themselves. One missing from this list would keep its old
    // length under the new count.
    const std::initializer_list<std::string*> accounts = {
        &company_.PTEAPLIC,  &company_.IVADEBE,      &company_.IVAHABER, &company_.PYG,
        &company_.DIFCAMBIO, &company_.IRPFCUENTA,   &company_.CLVARIOS, &company_.CLOCASIONALES,
        &company_.PRVARIOS,  &company_.PROCASIONALES};
    std::vector<std::string> previousValues;
    for (std::string* account : accounts) {
        previousValues.push_back(*account);
        *account = CAMBIADC1(*account);
    }
    // The count was checked to be 1 to 12, so the narrowing loses nothing.
    core::NDIGITOSCUENTA = static_cast<std::int16_t>(newDigits_);
    core::FINMENSESPERA();
    // Saving before FINISH matters to a recovery. Stopped before the count is stored, a recorded
    // GRABA 10 does not match a stored 8 and the old tables return; stopped between the save and
    // FINISH, it matches and the new ones stay.
    if (company_.GRABAR(false)) {
        common::CompanyFileSwap::FINISH(folder, kMarker);
        return true;
    }
    // The old count stays stored, so the tables go back to the old codes.
    auto previous = previousValues.begin();
    for (std::string* account : accounts) *account = *previous++;
    // Settings and count return to their old values together with the tables, so memory agrees
    // with what is stored.
    core::NDIGITOSCUENTA = static_cast<std::int16_t>(oldDigits_);
    common::CompanyFileSwap::UNDO(folder, kMarker);
    core::MUESTRAERROR(
        TRADUCE_("No se ha cambiado ninguna cuenta: no se pudo grabar el nuevo "
                 "número de dígitos en los parámetros de la empresa."));
    return false;
}

// CAMBIADC() also calls this, while the global still holds the old count. Called once the global
// has moved but before the save, it would take a pending change for a finished one.
void RECUPERACAMBIODIGITOS(const RPARAMETROS& company) {
    if (company.PATH.empty()) return;
    // A change stopped while it saved the new count leaves that save's
    // private folder beside the settings table.
    company.removeStoppedSaves();
    const fs::path folder(company.PATH);
    const std::string state = common::CompanyFileSwap::RECOVER(folder, kMarker).pendingState;
    if (state.empty()) return;
    // The new tables stay only with the count they were converted to: a
    // change killed before its count was stored would leave codes of one
    // length under a count of another. A state without a count (left by an
    // older program) cannot tell, and the old tables come back, as that
    // program did.
    if (state == savingState(core::NDIGITOSCUENTA))
        common::CompanyFileSwap::FINISH(folder, kMarker);
    else
        common::CompanyFileSwap::UNDO(folder, kMarker);
}

}  // namespace vyr::settings
