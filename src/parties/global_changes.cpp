/*
 * Rewrites one property of many parties in a single pass over the caller's table: the VAT or
 * invoice type code, the adjustment lines of the contact memo, or the bank entity on the parties'
 * accounts. The routines share one order: questions, write guard, a check that the records to be
 * changed are free, the writing pass, and the return to the starting record. Because the check is
 * complete before the first write, a record found in use there stops the change with nothing
 * altered. The two type changes run through one function, and the memo work is a pure string
 * function that the table loop calls per party.
 */
#include "parties/global_changes.h"

#include "accounting/bank_choice.h"
#include "common/bulk_write_guard.h"
#include "common/data_guards.h"
#include "common/table_batches.h"
#include "common/text_routines.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/jserver.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "parties/contact_memo.h"
#include "parties/party_editing.h"
#include "parties/party_tables.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::parties {

namespace {

constexpr const char* kCrLf = "\r\n";
// Separates the fields of an adjustment line. It is written as a one-byte escape because the same
// character typed in a UTF-8 source would be two bytes and would no longer match the stored memos.
constexpr const char* kDot = "\xB7";

std::string vatLabel() { return settings::companySettings().ETIIVA; }

// The customer text is translated sentence by sentence, the supplier text as one string with %n
// between the sentences. Rewording one side therefore leaves the other untouched.
std::string introduction(bool customer, bool vat) {
    if (customer) {
        const char* first = vat ? "El cambio de tipos de IVA se lleva a cabo en tres partes :"
                                : "El cambio de tipo de factura se lleva a cabo en tres partes :";
        const char* now =
            vat ? "Primero : elegimos el tipo de IVA que tienen ahora los clientes"
                : "Primero : elegimos el tipo de factura que tienen ahora los clientes";
        const char* then = vat ? "Segundo : elegimos el tipo de IVA que queremos que tengan"
                               : "Segundo : elegimos el tipo de factura que queremos que tengan";
        return core::TRADUCE_(first) + " " + kCrLf + core::TRADUCE_(now) + kCrLf +
               core::TRADUCE_(then) + kCrLf + core::TRADUCE_("Tercero : se realiza el cambio") +
               kCrLf + core::TRADUCE_("¿ Comenzamos ?");
    }
    return core::TRADUCE_(
        vat ? "El cambio de tipos de IVA se lleva a cabo en tres partes%nPrimero : elegimos el "
              "tipo "
              "de IVA que tienen ahora los proveedores%nSegundo : elegimos el tipo de IVA que "
              "queremos que tengan%nTercero : se realiza el cambio%n¿ Comenzamos ?"
            : "El cambio de tipo de factura se lleva a cabo en tres partes :%nPrimero : elegimos "
              "el "
              "tipo de factura que tienen ahora los proveedores%nSegundo : elegimos el tipo de "
              "factura que queremos que tengan%nTercero : se realiza el cambio%n¿ Comenzamos ?");
}

// Calls the chooser with false and then with true, and stops at the first refusal without asking
// the rest. A result of 0 means the change ran and no party had the old type, while an empty
// result means it did not run.
std::optional<int> changeTypes(data::JSERVER& table, std::string_view kind, bool vat,
                               const TypeChooser& choose) {
    const bool customer = isCustomerKind(kind);
    if (!core::PREGUNTA(introduction(customer, vat))) return std::nullopt;
    const std::optional<ChosenType> before = choose(false);
    if (!before) return std::nullopt;
    const std::optional<ChosenType> after = choose(true);
    if (!after) return std::nullopt;
    // The codes are compared, not the texts, so two entries with different wording but one code
    // also count as equal.
    if (before->code == after->code) {
        core::MUESTRAERROR(
            vat ? core::_1(core::TRADUCE_("Los dos tipos de %1 indicados son iguales"), vatLabel())
                : core::TRADUCE_("Los dos tipos de factura indicados son iguales"));
        return std::nullopt;
    }
    std::string previous, next;
    if (vat) {
        previous = core::_1(
            core::TRADUCE_(customer ? "Tipo de %1 anterior" : "Tipo de %1 anterior :"), vatLabel());
        next = core::_1(core::TRADUCE_("Tipo de %1 nuevo"), vatLabel());
    } else {
        previous = core::TRADUCE_("Tipo de factura anterior");
        next = core::TRADUCE_("Tipo de factura nuevo");
    }
    const std::string confirm = core::TRADUCE_("Se va a cambiar") + " :" + kCrLf + previous +
                                " : " + before->text + kCrLf + next + " : " + after->text + kCrLf +
                                core::TRADUCE_("¿ Procedemos al cambio ?");
    if (!core::PREGUNTA(confirm)) return std::nullopt;

    // Declared outside the block below so that it outlives the write guard: the position can then
    // be restored after the lock has gone.
    data::MARCAPOSICION mark;
    int count = 0;
    {
        // Taken after the last question, so the company's write lock is not held while the user is
        // still deciding.
        common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
        if (!guard.admitted()) return std::nullopt;
        const char* field = vat ? "IVA" : "OPERACION";
        // Stands in for 0 when the default type record has no third element; a party on 0 is then
        // compared as -1 instead of as a real type.
        int defaultCode = -1;
        if (vat) {
            const runtime::Array type = typeRecord(customer ? "R" : "S", 0, true);
            if (type.size() > 2) defaultCode = static_cast<int>(type[2].asNumber());
        }
        mark.MARCA(&table);
        // Tests the table's current record, and serves both the check and the writing loop so that
        // the two agree on which parties change. With default VAT type 3 and a change from 3 to 5,
        // a party on 0 is read as 3 and gets 5, while a party on 1 stays. For the invoice type the
        // stored code is compared as it is.
        const auto changes = [&] {
            int code = static_cast<int>(table.FIELDGET(field).asNumber());
            if (vat && code == 0) code = defaultCode;
            return code == before->code;
        };
        // Every party of the type changes, or none (told).
        if (!core::recordsFreeOrTell(table, changes)) {
            mark.RECUPERA();
            return std::nullopt;
        }
        common::TableBatches batches{&table};
        for (table.GOTOP(); !table.EOF_(); table.SKIP()) {
            if (changes()) {
                table.FIELDPUT(field, runtime::Value(after->code));
                ++count;
            }
        }
        // Finished inside the block, while the guard still holds the right to write.
        batches.finish();
    }
    // The lock is let go before the user reads the count, so that other
    // copies may write meanwhile.
    mark.RECUPERA();
    core::MENSAJE(core::_1(core::TRADUCE_(customer ? "Se han modificado %1 clientes"
                                                   : "Se han modificado %1 proveedores"),
                           std::to_string(count)));
    return count;
}

}  // namespace

std::optional<int> CAMBIOGENERALIVA(data::JSERVER& table, std::string_view kind,
                                    const TypeChooser& choose) {
    return changeTypes(table, kind, true, choose);
}

std::optional<int> CAMBIOGENERALOPERACION(data::JSERVER& table, std::string_view kind,
                                          const TypeChooser& choose) {
    return changeTypes(table, kind, false, choose);
}

// Take a memo with T555, I4300·a and I4400·b, and one chosen line I4300·c. Without replace the
// result is T555, I4300·c, I4400·b; with it, T555, I4300·c. Without replace, a chosen line whose
// account the memo lacks is not added.
std::string copyAdjustmentLines(std::string_view memo, const std::vector<ChosenLine>& chosen,
                                bool replace) {
    std::vector<std::string> kept;
    for (std::string& line : contactLines(memo)) {
        // Reading the first character needs a line that is not empty, so this relies on
        // contactLines giving no empty ones.
        if (line.front() != 'I') {
            kept.push_back(std::move(line));
            continue;
        }
        if (replace) continue;
        // The kind letter is cut off before splitting, so that the first field is the bare
        // account, in the same form as ChosenLine::account.
        const std::vector<std::string> fields = common::ADIVPALABRAS(line.substr(1), kDot);
        const std::string account = fields.empty() ? std::string() : fields[0];
        for (const ChosenLine& c : chosen) {
            if (c.account == account) {
                line = c.text;
                break;
            }
        }
        kept.push_back(std::move(line));
    }
    std::string out;
    for (const std::string& line : kept) out += (out.empty() ? "" : kCrLf) + line;
    if (replace) {
        std::string block;
        for (const ChosenLine& c : chosen) block += (block.empty() ? "" : kCrLf) + c.text;
        // Depends on the other lines alone, not on the chosen ones: clearing the adjustment lines
        // of a memo that also has T555 leaves T555 followed by CR LF.
        if (!out.empty()) out += kCrLf;
        out += block;
    }
    return out;
}

// The party to copy from is the table's current record, so its memo is read before the table
// moves. The picker is not called when that party has no adjustment lines.
bool CAMBIOGLOBALCNF(data::JSERVER& table, const LinePicker& pick) {
    if (!common::MOVIMIENTOPELIGROSO(core::TRADUCE_("Cambio global de cuentas de ajuste")))
        return false;
    const std::string memo = table.FIELDGET("CONTACTOS").asString();
    std::vector<std::string> sourceLines;
    std::vector<std::string> descriptions;
    for (const std::string& line : contactLines(memo)) {
        if (line.front() != 'I') continue;
        const std::vector<std::string> fields = common::ADIVPALABRAS(line, kDot);
        // Both lists grow together, so position n of the picker leads back to sourceLines[n - 1].
        sourceLines.push_back(line);
        descriptions.push_back(fields.size() > 1 ? fields[1] : std::string());
    }
    std::vector<ChosenLine> chosen;
    if (!sourceLines.empty()) {
        for (long n : pick(descriptions)) {
            // Positions outside the list are ignored: with two lines, 0 and 3 are skipped. A
            // position given twice is taken twice.
            if (n < 1 || n > static_cast<long>(sourceLines.size())) continue;
            const std::string& line = sourceLines[static_cast<std::size_t>(n - 1)];
            const std::vector<std::string> fields = common::ADIVPALABRAS(line.substr(1), kDot);
            chosen.push_back({fields.empty() ? std::string() : fields[0], line});
        }
    }
    // Stays true when nothing was chosen, which turns the copy below into a plain removal. With
    // chosen lines, answering no does not cancel; it selects the refresh of matching accounts.
    bool replace = true;
    if (!chosen.empty()) {
        replace = core::PREGUNTA(core::TRADUCE_(
            "Antes de copiar, ¿ borramos previamente las cuentas de ajuste actuales ?"));
    } else if (!core::PREGUNTA(core::TRADUCE_("No hay cuentas de ajuste automáticas") + kCrLf +
                               core::TRADUCE_("Si seguimos se borrarán las de todos los activos") +
                               kCrLf + core::TRADUCE_("¿ Seguimos ?"))) {
        return false;
    }
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    const std::uint32_t source = table.RECNO();
    // Every party but the source is written, or none (told).
    const auto written = [&] { return table.RECNO() != source; };
    if (!core::recordsFreeOrTell(table, written)) {
        table.GOTO(source);
        return false;
    }
    core::MENSESPERA(core::TRADUCE_("Cambiando las cuentas de ajuste..."));
    common::TableBatches batches{&table};
    for (table.GOTOP(); !table.EOF_(); table.SKIP()) {
        // The source must keep its own lines: replacing would strip it of those the user did not
        // pick.
        if (table.RECNO() == source) continue;
        const std::string before = table.FIELDGET("CONTACTOS").asString();
        table.FIELDPUT("CONTACTOS", runtime::Value(copyAdjustmentLines(before, chosen, replace)));
    }
    batches.finish();
    table.GOTO(source);
    core::FINMENSESPERA();
    return true;
}

// The party table is just walked here; the entity is written to the chart of accounts, on the
// record whose code equals the party's account.
bool CAMBIOGLOBALEP(platform::WindowHandle owner, data::JSERVER& table, int tableNumber) {
    const std::string text = core::TRADUCE_(
        tableNumber == data::kClientes ? "Asignar todos los clientes a una entidad de cobro"
                                       : "Asignar todos los proveedores a una entidad de pago");
    if (!common::MOVIMIENTOPELIGROSO(text)) return false;
    const double bank = accounting::ELIGEBANCO(owner, {});
    // Zero or a negative number counts as no choice and ends the operation before the guard is
    // taken.
    if (bank <= 0) return false;
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    auto& accounts =
        data::companyTable<data::FCUENTAS>(data::kCuentas, data::orders::cuentas::kCuenta);
    const std::uint32_t record = table.RECNO();
    // The account of the current party, when the chart holds it: the seek
    // finds codes that begin with the account, and only the account itself
    // takes the entity.
    const auto onAccount = [&] {
        // A true answer leaves the accounts table on the matching record, and the callers check or
        // write that record straight away, so nothing may move it in between. For account 4300, a
        // seek that lands on 43000001 is rejected by the comparison. An empty account is refused
        // before the seek, since it would be a prefix of any code.
        const std::string account =
            std::string(runtime::alltrim(table.FIELDGET("CUENTA").asString()));
        return !account.empty() && accounts.SEEK(runtime::Value(account)) &&
               runtime::alltrim(accounts.FIELDGET("CUENTA").asString()) == account;
    };
    // Every account changes, or none (told).
    bool free = core::writableOrTell(accounts);
    // Ends at the first account that is not free, before any entity has been written.
    for (table.GOTOP(); free && !table.EOF_(); table.SKIP())
        if (onAccount()) free = core::recordFreeOrTell(accounts);
    if (!free) {
        table.GOTO(record);
        return false;
    }
    core::MENSESPERA(text);
    common::TableBatches batches{&accounts};
    // Two parties sharing an account write the same entity to it twice, which does no harm.
    for (table.GOTOP(); !table.EOF_(); table.SKIP())
        if (onAccount()) accounts.PENTIDAD(bank);
    batches.finish();
    table.GOTO(record);
    core::FINMENSESPERA();
    return true;
}

}  // namespace vyr::parties
