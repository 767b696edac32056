#include "exchange/contaplus_subaccount_import.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "accounting/operation_types.h"
#include "common/bulk_write_guard.h"
#include "common/table_batches.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/fterceros.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "exchange/contaplus_code_page.h"
#include "exchange/contaplus_import.h"
#include "exchange/contaplus_import_files.h"
#include "exchange/contaplus_layouts.h"
#include "exchange/transfer_lock.h"
#include "exchange/transfer_texts.h"
#include "invoicing/vat_types.h"
#include "parties/party_tables.h"
#include "platform/paths.h"
#include "runtime/error.h"
#include "runtime/text.h"

namespace vyr::exchange {

namespace {

namespace fs = std::filesystem;

// A subaccount as the imports use it: its company code and the fields it
// gives, blank ones counted as not given; and the widths of the name,
// address and town fields in the file (0 when it lacks them).
struct Subaccount {
    std::uint32_t record = 0;
    std::string code;
    SubctaRecord fields;
    std::size_t titleWidth = 0, addressWidth = 0, townWidth = 0;
};

// The width of a character field as read: the driver pads it with blanks.
std::size_t widthOf(const std::optional<std::string>& read) { return read ? read->size() : 0; }

std::optional<std::string> given(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const std::string_view trimmed = runtime::rtrim(*text);
    if (runtime::alltrim(trimmed).empty()) return std::nullopt;
    return std::string(trimmed);
}

// subcta.dbf whole, in record order, once its digits are checked; nothing
// when it is refused (the user has been told). `codePage`, when given, takes
// the closing line that says how the texts of a file without a code-page
// mark were read (unmarkedFilesText).
std::optional<std::vector<Subaccount>> readSubaccounts(const fs::path& path,
                                                       std::string* codePage = nullptr) {
    try {
        const TextEncoding fallback = companyEncodingSetting();
        SubctaFile file(path, fallback);
        if (codePage && file.unmarked()) *codePage = unmarkedFilesText({file.name()}, fallback);
        std::vector<Subaccount> all;
        for (bool more = file.table().GOTOP(); more && !file.table().EOF_();
             more = file.table().SKIP()) {
            SubctaRecord r = file.record();
            // A subaccount without a code, or with one that is not an
            // account code, would become an account nobody made.
            const std::uint32_t record = file.table().RECNO();
            std::string refusal = codeRefusal(file.name(), record, "COD", r.cod);
            if (refusal.empty() && runtime::isBlankText(r.cod))
                refusal = core::_2(core::TRADUCE_("El registro %1 de %2 no tiene código de "
                                                  "subcuenta (COD). Corríjalo en ContaPlus y "
                                                  "vuelva a importar"),
                                   std::to_string(record), file.name());
            if (!refusal.empty()) {
                core::MUESTRAERROR(refusal);
                return std::nullopt;
            }
            Subaccount s;
            s.record = record;
            s.code = importedCode(r.cod);
            s.fields.cod = r.cod;
            s.titleWidth = widthOf(r.titulo);
            s.addressWidth = widthOf(r.domicilio);
            s.townWidth = widthOf(r.poblacion);
            s.fields.titulo = given(r.titulo);
            s.fields.nif = given(r.nif);
            s.fields.domicilio = given(r.domicilio);
            s.fields.poblacion = given(r.poblacion);
            s.fields.provincia = given(r.provincia);
            s.fields.codPostal = given(r.codPostal);
            all.push_back(std::move(s));
        }
        if (!codesFitDigits(file.name(), file.codeLength())) return std::nullopt;
        return all;
    } catch (const runtime::Error& e) {
        core::MUESTRAERROR(e.description());
        return std::nullopt;
    }
}

// The subaccounts a run writes, checked to stay apart (codesStayApart), or
// nothing when they do not.
std::optional<std::vector<Subaccount>> apart(const fs::path& path,
                                             std::vector<Subaccount> subaccounts) {
    std::vector<std::string> codes;
    codes.reserve(subaccounts.size());
    for (const Subaccount& s : subaccounts) codes.push_back(s.fields.cod);
    if (!codesStayApart(platform::storedPath(path), codes)) return std::nullopt;
    return subaccounts;
}

// What every run checks once the file is read: the company's read-only
// setting, the user's right and the tables the run writes (`tables`).
bool writable(const std::vector<int>& tables) {
    return common::BulkWriteGuard::mayWrite(common::BulkWriteGuard::Right::Edit) &&
           tablesWritableOrTell(tables);
}

// The records a run created and those it rewrote that were there before,
// each counted once however often the file names it.
class Tally {
public:
    void created(std::uint32_t recno) { created_.insert(recno); }
    void updated(std::uint32_t recno) {
        if (!created_.contains(recno)) updated_.insert(recno);
    }
    // A record created without a name, known by its account.
    void unnamed(const std::string& code) {
        if (std::find(unnamed_.begin(), unnamed_.end(), code) == unnamed_.end())
            unnamed_.push_back(code);
    }
    // A subaccount of the run; the codes that come more than once are told
    // (the last one's fields stand, the earlier ones' are lost).
    void read(const Subaccount& s) {
        const std::string code(runtime::rtrim(s.fields.cod));
        if (!seen_.insert(code).second &&
            std::find(repeated_.begin(), repeated_.end(), code) == repeated_.end())
            repeated_.push_back(code);
    }
    // "Se han creado ..." with both counts, the records named by their
    // singular and plural nouns, and `last` (a closing line) at the end.
    void tell(const char* one, const char* many, const std::string& last) const {
        const std::size_t created = created_.size();
        core::MENSAJE(core::_2(core::TRADUCE_(created == 1 ? "Se ha creado %1 y actualizado %2"
                                                           : "Se han creado %1 y actualizado %2"),
                               counted(created, one, many),
                               groupedNumber(static_cast<double>(updated_.size()))) +
                      unnamedText(unnamed_) + repeatedText() + last);
    }

private:
    std::string repeatedText() const {
        if (repeated_.empty()) return {};
        std::string list;
        for (const std::string& code : repeated_) list += (list.empty() ? "" : ", ") + code;
        return "\r\n" + core::_2(core::TRADUCE_("Códigos que %1 tiene más de una vez (queda lo "
                                                "que da el último): %2"),
                                 std::string(kSubctaFile), list);
    }

    std::set<std::uint32_t> created_, updated_;
    std::vector<std::string> unnamed_;
    std::set<std::string> seen_;
    std::vector<std::string> repeated_;
};

// What a text field of a stored record is given when the file gives
// `given` in a field `width` wide. ContaPlus keeps shorter fields than the
// company (a name in 40 characters, an address in 35): a value that is the
// stored one cut to the field's width, case aside (as this program's own
// export writes it), leaves the stored one whole.
std::optional<std::string> uncut(std::string_view stored, const std::optional<std::string>& given,
                                 std::size_t width) {
    if (!given) return given;
    const std::string whole(runtime::rtrim(stored));
    if (whole.size() > width && runtime::upper(runtime::rtrim(std::string_view(whole).substr(
                                    0, width))) == runtime::upper(*given))
        return whole;
    return given;
}

// Adds the subaccount's account when the chart lacks it; names it TITULO
// when given (an existing name that TITULO is cut from stays whole), in
// capitals with `capitals`. Counts in `tally` the accounts it adds or
// renames. False, the user told, when the chart refused the account.
bool putAccount(data::FCUENTAS& chart, const Subaccount& s, Tally* tally = nullptr,
                bool capitals = false) {
    const std::string& code = s.code;
    const bool found = chart.SEEK(runtime::Value(core::XCUENTA12(code)));
    std::optional<std::string> name =
        found ? uncut(chart.TEXTO(), s.fields.titulo, s.titleWidth) : s.fields.titulo;
    if (name && capitals) name = runtime::upper(*name);
    if (!found) {
        if (!core::appendOrTell(chart)) return false;
        chart.CUENTA(code);
        if (tally) {
            tally->created(chart.RECNO());
            if (!name) tally->unnamed(code);
        }
    } else if (name && tally) {
        tally->updated(chart.RECNO());
    }
    if (name) chart.TEXTO(*name);
    return true;
}

// The number after the highest of a party table (1 for an empty one).
int nextPartyNumber(data::JSERVER& parties) {
    const int active = parties.INDEXORD();
    parties.dbf::DBSERVER::SETORDER(data::orders::terceros::kNumero);
    const int next =
        parties.GOBOTTOM() ? static_cast<int>(parties.FIELDGET("NUMERO").asNumber()) + 1 : 1;
    parties.dbf::DBSERVER::SETORDER(active);
    return next;
}

// False, the user told, when a party or an account was refused. `records`
// is the file's record count, the wait box's total: the box moves on by
// the record number of each subaccount written.
template <class Party>
bool importParties(int table, std::string_view kind, const std::vector<Subaccount>& subaccounts,
                   std::uint32_t records, double operation, double vat,
                   const std::string& codePage) {
    auto& parties = data::companyTable<Party>(table, data::orders::terceros::kNumero);
    auto& chart =
        data::companyTable<data::FCUENTAS>(data::kCuentas, data::orders::cuentas::kCuenta);
    common::TableBatches batches{&parties, &chart};
    int next = nextPartyNumber(parties);
    // The parties by account, those created by this run included, so a code
    // that comes twice updates the party its first occurrence made.
    std::map<std::string, std::uint32_t> byAccount;
    for (parties.GOTOP(); !parties.EOF_(); parties.SKIP())
        byAccount.emplace(std::string(runtime::rtrim(parties.CUENTA())), parties.RECNO());
    core::MENSESPERA(
        core::TRADUCE_(kind == "C" ? "Importando clientes ..." : "Importando proveedores ..."),
        false, static_cast<std::int64_t>(records));
    Tally tally;
    for (const Subaccount& s : subaccounts) {
        core::MENSESPERAPOSICION(s.record);
        tally.read(s);
        parties::PartyData data;
        data.NOMBRE = s.fields.titulo;
        data.NIF = s.fields.nif;
        data.DOMICILIO = s.fields.domicilio;
        data.LOCALIDAD = s.fields.poblacion;
        data.PROVINCIA = s.fields.provincia;
        data.COD_POSTAL = s.fields.codPostal;
        // Every party the file gives takes the company's default operation
        // and VAT type, a party already there too.
        data.OPERACION = operation;
        data.IVA = vat;
        const auto found = byAccount.find(s.code);
        if (found != byAccount.end()) {
            parties.GOTO(found->second);
            tally.updated(found->second);
            data.NOMBRE = uncut(parties.NOMBRE(), data.NOMBRE, s.titleWidth);
            data.DOMICILIO = uncut(parties.DOMICILIO(), data.DOMICILIO, s.addressWidth);
            data.LOCALIDAD = uncut(parties.LOCALIDAD(), data.LOCALIDAD, s.townWidth);
        } else {
            if (!core::writableOrTell(parties) || !core::appendOrTell(parties)) {
                core::FINMENSESPERA();
                return false;
            }
            parties.FIELDPUT("NUMERO", runtime::Value(next++));
            parties.CUENTA(core::XCUENTA12(s.code));
            byAccount.emplace(s.code, parties.RECNO());
            tally.created(parties.RECNO());
            if (!s.fields.titulo) tally.unnamed(s.code);
        }
        parties::writePartyData(parties, data);
        if (!putAccount(chart, s)) {
            core::FINMENSESPERA();
            return false;
        }
    }
    batches.finish();
    core::FINMENSESPERA();
    if (kind == "C")
        tally.tell("cliente", "clientes", codePage);
    else
        tally.tell("proveedor", "proveedores", codePage);
    return true;
}

}  // namespace

fs::path FICHEROSUBCTA() {
    if (!core::PREGUNTA(core::TRADUCE_("¿ Seguro que quieres importar desde CONTAPLUS ?")))
        return {};
    const std::string folder = importFolder();
    if (folder.empty()) {
        tellNoFolder();
        return {};
    }
    const std::optional<fs::path> path = importFile(folder, kSubctaFile);
    std::error_code error;
    if (!path || !fs::exists(*path, error)) {
        core::MUESTRAERROR(core::TRADUCE_("No existe el fichero de trasvase : ") +
                           importFileName(folder, kSubctaFile));
        return {};
    }
    return *path;
}

void IMPORTARCUENTASCONTAPLUS() {
    const fs::path path = FICHEROSUBCTA();
    if (path.empty()) return;
    std::string codePage;
    auto read = readSubaccounts(path, &codePage);
    if (!read) return;
    const auto records = static_cast<std::int64_t>(read->empty() ? 0 : read->back().record);
    const auto subaccounts = apart(path, std::move(*read));
    if (!subaccounts || !writable({data::kCuentas})) return;
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return tellNothingImported();
    const RunLock running(importLockFile());
    if (!running.held()) return tellImportRefused(running);
    // The whole file or nothing of it (a refused account told).
    const bool done = data::wholeSave(core::TRADUCE_("la importación de ContaPlus"), [&] {
        auto& chart =
            data::companyTable<data::FCUENTAS>(data::kCuentas, data::orders::cuentas::kCuenta);
        common::TableBatches batches{&chart};
        core::MENSESPERA(core::TRADUCE_("Importando cuentas ..."), false, records);
        Tally tally;
        for (const Subaccount& s : *subaccounts) {
            core::MENSESPERAPOSICION(s.record);
            tally.read(s);
            if (!putAccount(chart, s, &tally, true)) {
                core::FINMENSESPERA();
                return false;
            }
        }
        batches.finish();
        core::FINMENSESPERA();
        tally.tell("cuenta", "cuentas", codePage);
        return true;
    });
    if (!done) tellNothingImported();
}

void IMPORTARCLIPROVCONTAPLUS(std::string_view kind) {
    const bool customers = kind == "C";
    const fs::path path = FICHEROSUBCTA();
    if (path.empty()) return;
    std::string codePage;
    auto read = readSubaccounts(path, &codePage);
    if (!read) return;
    const std::uint32_t records = read->empty() ? 0 : read->back().record;
    const runtime::Array vat = invoicing::IVAPORDEFECTO(customers ? "R" : "S");
    if (vat.size() < 3) {
        core::MUESTRAERROR(core::TRADUCE_("Es necesario crear el IVA por defecto de las facturas"));
        return;
    }
    const runtime::Array operation = accounting::OPERACIONPORDEFECTO(customers ? "E" : "R");
    if (operation.size() < 3) {
        core::MUESTRAERROR(
            core::TRADUCE_("Es necesario crear la operación por defecto de las facturas"));
        return;
    }
    core::GR_LIMPIA();
    const std::vector<std::string> prefixes = accounting::accountPrefixes(customers ? "C" : "P");
    if (prefixes.empty()) {
        core::MUESTRAERROR(core::TRADUCE_("Hay que definir primero las operaciones"));
        return;
    }
    // Only the subaccounts of the kind's prefixes are written.
    std::erase_if(*read, [&](const Subaccount& s) {
        return std::none_of(prefixes.begin(), prefixes.end(),
                            [&](const std::string& prefix) { return s.code.starts_with(prefix); });
    });
    const auto subaccounts = apart(path, std::move(*read));
    if (!subaccounts ||
        !writable({customers ? data::kClientes : data::kProveedores, data::kCuentas}))
        return;
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return tellNothingImported();
    const RunLock running(importLockFile());
    if (!running.held()) return tellImportRefused(running);
    // The whole file or nothing of it (a refused party or account told).
    const bool done = data::wholeSave(core::TRADUCE_("la importación de ContaPlus"), [&] {
        if (customers)
            return importParties<data::FCLIENTES>(
                data::kClientes, "C", *subaccounts, records, operation[2].asNumber(),
                vat[invoicing::vat_type::kNumero - 1].asNumber(), codePage);
        else
            return importParties<data::FPROVEEDORES>(
                data::kProveedores, "P", *subaccounts, records, operation[2].asNumber(),
                vat[invoicing::vat_type::kNumero - 1].asNumber(), codePage);
    });
    if (!done) tellNothingImported();
}

}  // namespace vyr::exchange
