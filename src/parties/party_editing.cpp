/*
 * Moves one customer or supplier between its table record and a PartyForm, and supplies the checks
 * and questions an editor needs around a save. Both kinds share the same templates: withParty
 * picks the table class, and constexpr branches hold the fields that only one class has. The
 * functions work on shared tables and their current record, so what a read returns depends on
 * where the table stands. The checks only report what they find; GRABAPARTE does not repeat them,
 * so they have to come before it.
 */
#include "parties/party_editing.h"

#include <type_traits>

#include "accounting/account_code.h"
#include "accounting/account_maintenance.h"
#include "accounting/document_posting.h"
#include "accounting/due_date_set.h"
#include "accounting/journal_print_services.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "parties/party_tables.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace vyr::parties {

namespace {

using data::companyTable;
using runtime::alltrim;
using runtime::rtrim;

std::string trimmed(std::string_view s) { return std::string(alltrim(s)); }
std::string rtrimmed(std::string_view s) { return std::string(rtrim(s)); }

std::size_t digits() { return static_cast<std::size_t>(core::NDIGITOSCUENTA); }

// Calls `run` with the kind's table class.
template <class Run>
decltype(auto) withParty(std::string_view kind, Run&& run) {
    // The result is decltype(auto), so a reference returned by `run` stays a reference. Both
    // branches must give exactly the same type, which each lambda passed in has to see to.
    if (isCustomerKind(kind)) return run(companyTable<data::FCLIENTES>(data::kClientes));
    return run(companyTable<data::FPROVEEDORES>(data::kProveedores));
}

// Reads whatever record is current and does not move the party table itself. Fields that exist in
// one class only sit behind if constexpr, because the other class would not compile with them.
template <class Party>
PartyForm readParty(Party& t) {
    constexpr bool customer = std::is_same_v<Party, data::FCLIENTES>;
    PartyForm f;
    f.NOMBRE = rtrimmed(t.NOMBRE());
    f.COMERCIAL = rtrimmed(t.COMERCIAL());
    f.DOMICILIO = rtrimmed(t.DOMICILIO());
    f.LOCALIDAD = rtrimmed(t.LOCALIDAD());
    f.PROVINCIA = rtrimmed(t.PROVINCIA());
    f.COD_POSTAL = rtrimmed(t.COD_POSTAL());
    f.AP_CORREOS = rtrimmed(t.AP_CORREOS());
    f.NOTAS = t.NOTAS();
    f.NIF = rtrimmed(t.NIF());
    const std::string account = rtrimmed(t.CUENTA());
    f.CUENTA = customer ? core::XCUENTA(account) : account;
    const std::string advance = trimmed(t.ANTICIPO());
    // The blank test comes first so that a missing advance account stays empty instead of being
    // padded into an account.
    f.ANTICIPO = advance.empty() ? std::string() : core::XCUENTA(advance);
    if constexpr (customer) {
        f.BANCO_TIT = rtrimmed(t.BANCO_TIT());
        f.BANCO_NOM = rtrimmed(t.BANCO_NOM());
        f.BANCO_SUC = rtrimmed(t.BANCO_SUC());
        f.BANCO_DIG = rtrimmed(t.BANCO_DIG());
        f.MANDATO = rtrimmed(t.MANDATO());
        f.F_MANDATO = t.F_MANDATO();
        f.BIC = rtrimmed(t.BIC());
    } else {
        f.CTAIRPF = rtrimmed(t.CTAIRPF());
        // Anything but "S", a blank included, reads as false, and the next save then stores "N".
        f.CCAJA = trimmed(t.CCAJA()) == "S";
    }
    f.OPERACION = t.OPERACION();
    f.IVA = t.IVA();
    f.DECLTERC = trimmed(t.DECLTERC());
    f.CONTACTOS = t.CONTACTOS();
    const runtime::Array chart = accounting::LEECUENTA(trimmed(account));
    // Element 0 is the chart record and is 0 when the account is not found; the size test covers
    // the highest index read, 7. Without a chart account the form keeps its own defaults of 0,
    // false and 0.
    if (chart.size() > 7 && chart[0].asNumber() > 0) {
        f.PENTIDAD = chart[5].asNumber();
        f.PDIRECTO = chart[6].asLogical();
        f.PTIPO = chart[7].asNumber();
    }
    return f;
}

// The chart's record of `code`, 0 when the chart lacks it.
std::uint32_t chartRecord(const std::string& code) {
    const runtime::Array chart = accounting::LEECUENTA(code);
    return chart.empty() ? 0u : static_cast<std::uint32_t>(chart[0].asNumber());
}

// Works in a fixed order: find or append the record, store the fields, bring the chart up to date,
// then move the invoices if the account changed. A result with record and number 0 means that the
// party was not saved.
template <class Party>
PartySaved writeParty(Party& t, std::uint32_t record, const PartyForm& f,
                      std::string_view account) {
    constexpr bool customer = std::is_same_v<Party, data::FCLIENTES>;
    std::string oldAccount;
    PartySaved saved;
    const std::string newAccount = core::XCUENTA(trimmed(account));
    if (record > 0) {
        t.GOTO(record);
        // Read before CUENTA is overwritten, or the change could no longer be seen further down.
        // Both accounts go through XCUENTA, so missing end zeros are no change: with 8 digits, a
        // stored "4300001" equals a new "43000010".
        oldAccount = core::XCUENTA(trimmed(t.CUENTA()));
        saved.number = static_cast<int>(t.NUMERO());
        t.CUENTA(core::XCUENTA12(newAccount));
    } else {
        saved.number = appendParty(t, newAccount);
        // Without a number there is no new record, so leaving here keeps the field writes below
        // off whichever record happens to be current.
        if (saved.number == 0) return saved;
    }
    // Both branches leave the table on the party's record, and every write below goes to that
    // current record. Nothing in between may move this table.
    saved.record = t.RECNO();
    t.NOMBRE(f.NOMBRE);
    t.COMERCIAL(f.COMERCIAL);
    t.DOMICILIO(f.DOMICILIO);
    t.LOCALIDAD(f.LOCALIDAD);
    t.PROVINCIA(f.PROVINCIA);
    t.COD_POSTAL(f.COD_POSTAL);
    t.AP_CORREOS(customer ? std::string_view(f.AP_CORREOS) : runtime::left(f.AP_CORREOS, 4));
    t.NOTAS(f.NOTAS);
    t.NIF(f.NIF);
    if constexpr (customer) {
        t.BANCO_TIT(f.BANCO_TIT);
        t.BANCO_NOM(f.BANCO_NOM);
        t.BANCO_SUC(f.BANCO_SUC);
        t.BANCO_DIG(f.BANCO_DIG);
        t.MANDATO(f.MANDATO);
        t.F_MANDATO(f.F_MANDATO);
        t.BIC(f.BIC);
    } else {
        t.CTAIRPF(f.CTAIRPF);
        t.CCAJA(f.CCAJA ? "S" : "N");
    }
    t.OPERACION(f.OPERACION);
    t.IVA(f.IVA);
    t.CONTACTOS(f.CONTACTOS);
    t.DECLTERC(f.DECLTERC);

    const std::string name = trimmed(f.NOMBRE);
    const std::string advance = trimmed(f.ANTICIPO);
    // An emptied field leaves the stored advance account as it was.
    if (!advance.empty()) {
        const std::string code = core::XCUENTA(advance);
        t.ANTICIPO(code);
        // Only a missing advance account is written. One already in the chart keeps its title,
        // unlike the party's own account, which is written on every save.
        if (chartRecord(code) == 0) {
            accounting::GRABACUENTA(
                0, {code, runtime::upper(core::_1(core::TRADUCE_("Anticipo %1"), name))});
        }
    }
    // Record 0 adds the account, any other updates it, so renaming a party also retitles its
    // account. This comes before the invoices, so that the chart has the new account when their
    // entries are written again.
    accounting::GRABACUENTA(chartRecord(newAccount),
                            {newAccount, runtime::upper(name), f.PENTIDAD, f.PDIRECTO, f.PTIPO});

    // The record test is needed because a new party has an empty oldAccount, which would otherwise
    // always count as a change.
    if (record > 0 && oldAccount != newAccount) {
        core::MENSESPERA(core::TRADUCE_(
            customer ? "Cambiando la cuenta en las facturas emitidas de este cliente"
                     : "Cambiando la cuenta en las facturas recibidas de este proveedor"));
        accounting::REGENERAASIENTOS posting;
        // Invoices are found by the party's number, which a change of account leaves alone.
        const runtime::Value key(static_cast<double>(saved.number));
        if constexpr (customer) {
            // The customer order keeps one party's invoices together, so the loop starts at the
            // first match and stops at the first invoice of another customer.
            auto& invoices =
                companyTable<data::FEMITIDAS>(data::kEmitidas, data::orders::emitidas::kCliente);
            for (bool more = invoices.SEEK(key);
                 more && !invoices.EOF_() && invoices.CLIENTE() == saved.number;
                 more = invoices.SKIP()) {
                // Has to run before CLCUENTA is overwritten, since it is given both the old
                // account and the new one.
                accounting::ANALITICACAMBIACUENTA("E", invoices.NUMERO(), invoices.CLCUENTA(),
                                                  newAccount);
                invoices.CLCUENTA(core::XCUENTA12(newAccount));
                if (!accounting::VTOS_COMPRUEBACONTAPAGOS("E", invoices.NUMERO(), newAccount)) {
                    // The party's save is taken back whole.
                    core::FINMENSESPERA();
                    // By now the party's fields, the chart and perhaps earlier invoices are
                    // written. The empty result is the only sign the caller gets that the save
                    // must not stand.
                    return PartySaved{};
                }
                // Takes no invoice number, so it is called with the invoice still current and its
                // new account already stored.
                posting.UNAEMITIDA();
            }
        } else {
            // Mirrors the customer branch on the received invoices, with kind "R", PROVEEDOR and
            // PRCUENTA; a change to the steps of one loop usually belongs in the other too.
            auto& invoices = companyTable<data::FRECIBIDAS>(data::kRecibidas,
                                                            data::orders::recibidas::kProveedor);
            for (bool more = invoices.SEEK(key);
                 more && !invoices.EOF_() && invoices.PROVEEDOR() == saved.number;
                 more = invoices.SKIP()) {
                accounting::ANALITICACAMBIACUENTA("R", invoices.NUMERO(), invoices.PRCUENTA(),
                                                  newAccount);
                invoices.PRCUENTA(core::XCUENTA12(newAccount));
                if (!accounting::VTOS_COMPRUEBACONTAPAGOS("R", invoices.NUMERO(), newAccount)) {
                    // The party's save is taken back whole.
                    core::FINMENSESPERA();
                    return PartySaved{};
                }
                posting.UNARECIBIDA();
            }
        }
        core::FINMENSESPERA();
    }
    return saved;
}

}  // namespace

bool isCustomerKind(std::string_view kind) { return kind == "C"; }

int partyTableNumber(std::string_view kind) {
    return isCustomerKind(kind) ? data::kClientes : data::kProveedores;
}

data::JSERVER& partyTable(std::string_view kind) {
    // The lambda names the base class as its result. Left to deduce it, the two table classes
    // would give different types and withParty would not compile.
    return withParty(kind, [](auto& t) -> data::JSERVER& { return t; });
}

std::uint32_t partyChartRecord(std::string_view kind) {
    // Looks up the account stored in the record, not one being typed in the editor.
    return withParty(kind, [](auto& t) { return chartRecord(trimmed(t.CUENTA())); });
}

PartyForm LEEPARTE(std::string_view kind) {
    return withParty(kind, [](auto& t) { return readParty(t); });
}

// Keeps only plain ASCII letters and digits, so "x-12 34.z" becomes "X1234Z" and an accented
// letter is dropped.
std::string NIFNORMALIZADO(std::string_view text) {
    std::string out;
    for (char c : runtime::upper(text)) {
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) out += c;
    }
    return out;
}

std::optional<PartyCheckFailure> partyFieldErrors(std::string_view kind, const PartyForm& form) {
    if (alltrim(form.NOMBRE).empty())
        return PartyCheckFailure{"NOMBRE", core::TRADUCE_("Falta el nombre")};
    // Only a lower limit: with 8 digits, 7 characters fail while 9 pass and are brought to length
    // by XCUENTA on saving. The advance account below must have exactly 8.
    if (alltrim(form.CUENTA).size() < digits()) {
        return PartyCheckFailure{"CUENTA", core::TRADUCE_("La cuenta es incorrecta")};
    }
    const std::string_view advance = alltrim(form.ANTICIPO);
    if (!advance.empty() && advance.size() != digits()) {
        return PartyCheckFailure{"ANTICIPO", core::TRADUCE_("La cuenta de anticipo es incorrecta")};
    }
    if (!isCustomerKind(kind)) {
        const std::string withholding = trimmed(form.CTAIRPF);
        // The chart has to give back the very text that was entered. Nothing is padded here, so a
        // shortened withholding account fails.
        if (!withholding.empty() &&
            trimmed(accounting::LEECUENTA(withholding, 2).asString()) != withholding) {
            return PartyCheckFailure{"CTAIRPF", core::TRADUCE_("La cuenta IRPF es incorrecta")};
        }
    }
    return std::nullopt;
}

std::optional<std::string> duplicateTaxIdName(std::string_view kind, std::string_view taxId,
                                              std::uint32_t record) {
    data::JSERVER& t = partyTable(kind);
    // The walk moves the shared table, which may be standing on the party being edited, so the
    // position is marked first.
    data::MARCAPOSICION mark(&t);
    std::optional<std::string> found;
    for (t.GOTOP(); !t.EOF_(); t.SKIP()) {
        // Without this an existing party would be reported as a duplicate of itself.
        if (t.RECNO() == record) continue;
        if (trimmed(t.FIELDGET("NIF").asString()) == taxId) {
            found = trimmed(t.FIELDGET("NOMBRE").asString());
            break;
        }
    }
    mark.RECUPERA();
    return found;
}

std::optional<std::string> occasionalTaxIdOwner(data::JSERVER& table, std::string_view taxId) {
    const std::string wanted = trimmed(taxId);
    data::MARCAPOSICION mark(&table);
    // The qualified name runs the base class's SETORDER directly, past any override. Clearing the
    // filter then lets rows hidden from the list count as well, and both changes come after the
    // mark is taken.
    table.dbf::DBSERVER::SETORDER(data::orders::kRecordOrder);
    table.CLEARFILTER();
    std::optional<std::string> found;
    for (table.GOTOP(); !table.EOF_(); table.SKIP()) {
        if (trimmed(table.FIELDGET("NIF").asString()) == wanted) {
            found = trimmed(table.FIELDGET("NOMBRE").asString());
            break;
        }
    }
    mark.RECUPERA();
    return found;
}

std::optional<std::pair<std::string, std::string>> postalCodeReply(std::string_view reply) {
    // A script that ends its reply with a line end does not make it part of
    // the province.
    while (!reply.empty() && (reply.back() == '\n' || reply.back() == '\r')) reply.remove_suffix(1);
    // The separator is the single byte B7, the middle dot in Latin-1. One piece, or three, is
    // refused rather than guessed at.
    const std::vector<std::string> pieces = common::ADIVPALABRAS(reply, "\xB7");
    if (pieces.size() != 2) return std::nullopt;
    return std::pair{pieces[0], pieces[1]};
}

std::string duplicateTaxIdQuestion(std::string_view kind, std::string_view name) {
    // The added colon belongs to the supplier branch alone, as + binds tighter than ?:, because
    // the customer text already contains its own.
    const std::string head =
        isCustomerKind(kind)
            ? core::TRADUCE_("Este NIF está duplicado con el del cliente :")
            : core::TRADUCE_("Este NIF está duplicado con el del proveedor") + " :";
    return head + "\r\n" + std::string(name) + "\r\n" + core::TRADUCE_("¿ Es correcto ?");
}

bool partyAccountChanged(std::string_view kind, std::uint32_t record, std::string_view account) {
    return withParty(kind, [&](auto& t) {
        t.GOTO(record);
        return trimmed(account) != trimmed(t.CUENTA());
    });
}

// Only builds the text. GRABAPARTE changes the invoices without asking, so the caller must act on
// the answer before saving.
std::string accountChangeQuestion(std::string_view kind) {
    const bool customer = isCustomerKind(kind);
    return core::TRADUCE_(customer ? "Se ha producido un cambio de cuenta del cliente"
                                   : "Se ha producido un cambio de cuenta del proveedor") +
           "\r\n" +
           core::TRADUCE_(customer ? "Se cambiarán todas sus facturas emitidas"
                                   : "Se cambiarán todas sus facturas recibidas") +
           "\r\n" + core::TRADUCE_("¿ Es correcto ?");
}

// The account saved is `account`; form.CUENTA is not looked at. A caller that settles on another
// account has to pass it here, as changing the form alone does nothing.
PartySaved GRABAPARTE(std::string_view kind, std::uint32_t record, const PartyForm& form,
                      std::string_view account) {
    return withParty(kind, [&](auto& t) { return writeParty(t, record, form, account); });
}

}  // namespace vyr::parties
