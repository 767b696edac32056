/*
 * Carries out the chart of accounts' commands: delete, clean up, search, import, check and save.
 * They work on the company's registered accounts table, most of them fetching it themselves, so
 * they share its order and current record with the windows that show it. The commands that write
 * first run their checks and questions, then take the lock or write permission, and only then
 * touch records. Saving from the editor takes two calls, the check and then the write, since the
 * write does not validate.
 */
#include "accounting/account_maintenance.h"

#include <algorithm>

#include "accounting/account_code.h"
#include "accounting/account_use.h"
#include "accounting/journal_codes.h"
#include "common/bulk_write_guard.h"
#include "common/csv.h"
#include "common/data_guards.h"
#include "common/table_batches.h"
#include "common/text_routines.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/fdiario.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/text.h"

namespace vyr::accounting {

namespace {

std::string trimmed(std::string_view text) { return std::string(runtime::alltrim(text)); }

// The lock lives until the function returns, so it covers the deletion. False means either that
// the lock was not obtained or that the record was not deleted.
bool deleteCurrent(data::FCUENTAS& accounts) {
    common::CompanyWriteLock lock;
    return lock.held() && accounts.BORRAREGISTRO();
}

// The first row's fault of the CSV import, or "".
std::string csvRowFault(const std::string& code, const std::string& name) {
    // Missing fields are tested before the format, so an empty code gets its own message and not
    // the one about digits.
    if (code.empty()) return core::TRADUCE_("Falta la cuenta");
    if (name.empty()) return core::TRADUCE_("Falta el nombre");
    // Both conditions must hold: with accounts of 8 digits, "4300001" fails for its length and
    // "4300000A" for its letter.
    if (!common::ESSOLONUMEROS(code) || code.size() != std::size_t(core::NDIGITOSCUENTA)) {
        return core::_1(core::TRADUCE_("error en la cuenta %1"), code) + " " +
               core::_1(core::TRADUCE_("tiene que tener %1 dígitos"),
                        std::to_string(core::NDIGITOSCUENTA));
    }
    return {};
}

const runtime::Symbol& accountColumn() {
    static const runtime::Symbol s("CUENTA");
    return s;
}
const runtime::Symbol& nameColumn() {
    static const runtime::Symbol s("NOMBRE");
    return s;
}

// Calls `row` with the code and name of every row of the file that has
// either, under the reader's progress box, until it answers false; false
// then.
template <class Row>
bool forEachAccountRow(common::CSV& csv, Row row) {
    csv.MENSIMPORTANDO();
    // Back to the first row, since the import walks the same file twice.
    csv.PONTEINICIO();
    while (csv.LEEREGISTRO()) {
        const std::string code = csv.VALOR(accountColumn());
        const std::string name = csv.VALOR(nameColumn());
        if (code.empty() && name.empty()) continue;
        if (!row(code, name)) return false;
    }
    return true;
}

}  // namespace

bool BORRACUENTA() {
    auto& accounts = data::companyTable<data::FCUENTAS>(data::kCuentas);
    const std::string code = trimmed(accounts.CUENTA());
    // A blank record has no code to look up, so it skips the use check and the question.
    if (code.empty()) return deleteCurrent(accounts);
    const std::uint32_t record = accounts.RECNO();
    const std::optional<std::string> reason = accountUseReason(code);
    // The use check may move the accounts table, so the record is set again; the deletion acts on
    // whichever record is current.
    accounts.GOTO(record);
    if (reason) {
        core::MENSAJE(core::TRADUCE_("Esta cuenta está siendo utilizada") + " " + *reason +
                      core::TRADUCE_(", y no se puede borrar"));
        return false;
    }
    if (!core::PREGUNTA(core::TRADUCE_("¿ Borramos esta cuenta ?"))) return false;
    return deleteCurrent(accounts);
}

// The list holds record numbers, not codes, so BORRANOUSADAS can compare them directly with the
// records it walks. It need not be sorted here.
void BNUAPUNTA(std::vector<std::uint32_t>& used, const std::string& code) {
    const std::string wanted = trimmed(code);
    if (wanted.empty()) return;
    auto& accounts =
        data::companyTable<data::FCUENTAS>(data::kCuentas, data::orders::cuentas::kCuenta);
    // A code with no account in the chart is passed over.
    if (!accounts.SEEK(runtime::Value(wanted))) return;
    const std::uint32_t record = accounts.RECNO();
    if (std::find(used.begin(), used.end(), record) == used.end()) used.push_back(record);
}

bool BORRANOUSADAS() {
    core::CLRED* network = core::clred();
    // Without a network object the exclusive-use test and the network lock are both skipped.
    if (network && !network->SIEXCLUSIVOTOTAL()) return false;
    if (!common::MOVIMIENTOPELIGROSO(core::TRADUCE_("borrado de cuentas no utilizadas"))) {
        return false;
    }
    if (!core::PREGUNTA(core::TRADUCE_("¿ Borramos las cuentas no utilizadas en esta empresa ?"))) {
        return false;
    }
    if (!common::NOSOLOLECTURA()) return false;
    // The lock is taken after the questions, so it is not held while the user decides.
    if (network && !network->BLOQUEAR_SIUNICO()) return false;
    // Closes the wait box and releases the lock on every way out from here. It is declared only
    // once the lock is held, so the earlier returns release nothing.
    struct Release {
        core::CLRED* network;
        ~Release() {
            core::FINMENSESPERA();
            if (network) network->DESBLOQUEAR();
        }
    } release{network};

    core::MENSESPERA(core::TRADUCE_("Borrando cuentas no usadas..."));
    auto& accounts = data::companyTable<data::FCUENTAS>(data::kCuentas);
    const int order = accounts.INDEXORD();
    // The search for used accounts depends on the index: an account missing from it would not be
    // found, would count as unused and would be deleted.
    accounts.REINDEXA();
    accounts.SETORDER(data::orders::cuentas::kCuenta);
    std::vector<std::uint32_t> used;
    forEachUsedAccount([&](const std::string& code, const std::function<std::string()>&) {
        BNUAPUNTA(used, code);
    });
    // binary_search below needs the list in ascending order.
    std::sort(used.begin(), used.end());
    const std::uint32_t count = accounts.RECCOUNT();
    bool done = true;
    // Walks by record number, so blank records are reached as well. With 6 records and 2 and 5 in
    // use, it deletes 1, 3, 4 and 6. The first deletion that fails ends the loop and also prevents
    // the pack.
    for (std::uint32_t r = 1; done && r <= count; ++r) {
        if (std::binary_search(used.begin(), used.end(), r)) continue;
        accounts.GOTO(r);
        if (!accounts.DELETED()) done = core::deleteOrTell(accounts);
    }
    // The list and the other windows keep this table object, so it is the
    // one opened exclusively for the pack (no other copy is connected), and
    // shared again afterwards.
    if (done) {
        const bool shared = accounts.SHARED();
        // If the table cannot be opened exclusively the pack is left out, and the result stays
        // true because the deletions were made.
        if (!shared || accounts.reopen(false)) {
            done = core::packOrTell(accounts);
            if (shared) accounts.reopen(true);
        }
    }
    accounts.SETORDER(order);
    // Packing renumbers the records, so a number saved beforehand could point to another account;
    // the table goes to the top instead.
    accounts.GOTOP();
    return done;
}

// Follows the table's current order. The text is not trimmed, so its spaces count, and an empty
// text matches the next record.
bool BUSCACUENTA(data::FCUENTAS& accounts, const std::string& text) {
    const std::string wanted = runtime::upper(text);
    const std::uint32_t start = accounts.RECNO();
    auto matches = [&] {
        const std::string code = accounts.CUENTA();
        // The code is compared as stored, while the title is put in upper case first.
        if (code.compare(0, wanted.size(), wanted) == 0) return true;
        return runtime::upper(trimmed(accounts.TEXTO())).find(wanted) != std::string::npos;
    };
    // Starts after the current record, so repeating the same search goes on to the next match.
    // From the third of five records it tests the fourth, fifth, first and second, then stops.
    accounts.SKIP(1);
    if (accounts.EOF_()) accounts.GOTOP();
    while (!accounts.EOF_() && accounts.RECNO() != start) {
        if (matches()) return true;
        accounts.SKIP(1);
        if (accounts.EOF_()) accounts.GOTOP();
    }
    accounts.GOTO(start);
    return false;
}

bool CSVIMPORTAR(const std::string& file) {
    common::CSV csv;
    csv.COLUMNA(core::TRADUCE_("Cuenta"), {}, true);
    csv.COLUMNA(core::TRADUCE_("Nombre"), "Descripcion | Concepto", true);
    if (!csv.askAndRead(file)) return false;

    // The whole file is checked before the guard is asked for, so a faulty row ends the import
    // with the table untouched and no lock taken.
    const bool valid =
        forEachAccountRow(csv, [&](const std::string& code, const std::string& name) {
            const std::string fault = csvRowFault(code, name);
            if (fault.empty()) return true;
            core::MUESTRAERROR(
                core::_1(core::TRADUCE_("Error en línea %1"), std::to_string(csv.LINEA())) + " : " +
                fault);
            return false;
        });
    if (!valid) return false;

    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    auto& accounts = data::companyTable<data::FCUENTAS>(data::kCuentas);
    const std::uint32_t record = accounts.RECNO();
    const int order = accounts.INDEXORD();
    accounts.SETORDER(data::orders::cuentas::kCuenta);
    // The accounts go out in large steps; the seeks read what the batch
    // holds back.
    common::TableBatches batches{&accounts};
    forEachAccountRow(csv, [&](const std::string& code, const std::string& name) {
        // The seek uses the padded 12-character form, so it matches the whole code and not just
        // its beginning. A code repeated in the file finds the record added for its first row, and
        // the last name wins.
        if (!accounts.SEEK(runtime::Value(core::XCUENTA12(code)))) {
            if (!core::appendOrTell(accounts)) return false;
            // Only a new record gets its code written; an account already there changes just its
            // name.
            accounts.CUENTA(core::XCUENTA(code));
        }
        accounts.TEXTO(runtime::upper(name));
        return true;
    });
    // Ends the batch before the order and position are put back.
    batches.finish();
    accounts.SETORDER(order);
    accounts.GOTO(record);
    accounts.GOTOP();
    return true;
}

// Moves the journal and sets its account order; neither is put back.
bool CUENTACONAPUNTES(const std::string& code) {
    const std::string wanted = trimmed(code);
    if (wanted.empty()) return false;
    return data::companyTable<data::FDIARIO>(data::kDiario, data::orders::diario::kCuenta)
        .SEEK(runtime::Value(wanted));
}

std::optional<AccountCheckFailure> CONTROLERRORESCUENTA(const std::string& loaded,
                                                        const std::string& code,
                                                        const std::string& title) {
    if (trimmed(title).empty()) {
        return AccountCheckFailure{"TEXTO",
                                   core::TRADUCE_("Es necesario que la cuenta tenga un nombre")};
    }
    // The length is measured on the expanded code, the same form that GRABACUENTA stores.
    const std::string wanted = trimmed(CUENTAEXPANDEPUNTOS(code));
    if (wanted.size() != std::size_t(core::NDIGITOSCUENTA)) {
        return AccountCheckFailure{"CUENTA", core::TRADUCE_("La cuenta ha de tener") + " " +
                                                 std::to_string(core::NDIGITOSCUENTA) + " " +
                                                 core::TRADUCE_("dígitos")};
    }
    // An unchanged code is not looked up, because it would find its own record and be reported as
    // a duplicate. The loaded code must come trimmed, or the comparison sees a change.
    if (loaded.empty() || wanted != loaded) {
        auto& accounts = data::companyTable<data::FCUENTAS>(data::kCuentas);
        const std::uint32_t record = accounts.RECNO();
        const int order = accounts.INDEXORD();
        accounts.SETORDER(data::orders::cuentas::kCuenta);
        const bool exists = accounts.SEEK(runtime::Value(wanted));
        // The order and then the record are put back before answering, because the table is shared
        // with the list.
        accounts.SETORDER(order);
        accounts.GOTO(record);
        if (exists) return AccountCheckFailure{"CUENTA", core::TRADUCE_("La cuenta ya existe")};
    }
    return std::nullopt;
}

// 0 means a new record on the way in and a failure on the way out; no real record has that number.
std::uint32_t GRABACUENTA(std::uint32_t record, const AccountValues& values) {
    auto& accounts = data::companyTable<data::FCUENTAS>(data::kCuentas);
    // Tested before appending, so a refusal does not leave an empty record behind.
    if (!core::writableOrTell(accounts)) return 0;
    if (record == 0) {
        if (!core::appendOrTell(accounts)) return 0;
    } else {
        accounts.GOTO(record);
    }
    // Run CONTROLERRORESCUENTA first: neither the length nor a duplicate code is checked here.
    accounts.CUENTA(trimmed(CUENTAEXPANDEPUNTOS(values.code)));
    accounts.TEXTO(values.title);
    accounts.PENTIDAD(values.entity);
    accounts.PDIRECTO(values.direct);
    accounts.PTIPO(values.type);
    return accounts.RECNO();
}

}  // namespace vyr::accounting
