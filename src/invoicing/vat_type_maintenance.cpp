/*
 * Keeps the VAT types consistent while they are created, edited and deleted. Other tables refer to
 * a type by its number, so BORRAIVA refuses to delete one that vatTypeInUse still finds somewhere,
 * and GRABAIVA gives a number to new types only. An editor is expected to run CONTROLERRORESIVA
 * first and then GRABAIVA under the company write lock, whereas BORRAIVA takes that lock itself.
 * Table walks go through a TableView, which keeps the caller's view of the table from being
 * disturbed.
 */
#include "invoicing/vat_type_maintenance.h"

#include <cmath>
#include <set>

#include "accounting/document_numbering.h"
#include "common/bulk_write_guard.h"
#include "common/table_view.h"
#include "common/title_search.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/farticulos.h"
#include "data/feriva.h"
#include "data/ffacturas.h"
#include "data/fiva.h"
#include "data/foperaciones.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "invoicing/vat_types.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::invoicing {

namespace {

// Column keys hold the number in exactly three characters, so FR_MIRAIVA could not match a type
// numbered above this.
constexpr int kNumeroMaximo = 999;

// The first record of `table` for which `uses` is true, described, walking
// every record (no filter, no scope) in record order, or in the table's
// current order when `currentOrder`; the table is left as found.
template <class Table, class Uses, class Describe>
std::optional<std::string> firstUse(Table& table, Uses uses, Describe describe,
                                    bool currentOrder = false) {
    // The view lasts until the function returns, so describe still runs on the matching record and
    // its text is built before the table is put back.
    common::TableView view(table);
    view.clearFilter();
    view.select(currentOrder ? table.INDEXORD() : data::orders::kRecordOrder);
    for (table.GOTOP(); !table.EOF_(); table.SKIP(1))
        if (uses(table)) return describe(table);
    return std::nullopt;
}

std::string inUse(const std::string& who) {
    return who + "\r\n " +
           core::TRADUCE_(" tiene este tipo de IVA por defecto por lo que no se puede borrar.");
}

// The number text of the invoice a VAT line of line kind `lineKind` belongs to.
std::string invoiceOf(const std::string& lineKind, double invoice) {
    const settings::RPARAMETROS& company = settings::companySettings();
    if (lineKind == "R") {
        auto& issued = data::companyTable<data::FEMITIDAS>(data::kEmitidas);
        common::TableView view(issued);
        view.select(data::orders::emitidas::kNumero);
        // An invoice that is not found gives an empty text. lineUse still returns its message
        // then, just without a number, so a VAT line whose invoice is gone keeps blocking the
        // deletion.
        if (!issued.SEEK(runtime::Value(invoice))) return {};
        return settings::PLANTEMI(company, accounting::numbering(issued, issued.FREGISTRO()));
    }
    auto& received = data::companyTable<data::FRECIBIDAS>(data::kRecibidas);
    common::TableView view(received);
    view.select(data::orders::recibidas::kNumero);
    if (!received.SEEK(runtime::Value(invoice))) return {};
    return settings::PLANTREC(company, accounting::numbering(received, received.REGFECHA()));
}

// A VAT line of `lineKind` whose type number is `number`.
std::optional<std::string> lineUse(const std::string& lineKind, double number) {
    auto& lines = data::companyTable<data::FERIVA>(data::kLineasIva);
    common::TableView view(lines);
    // Lines hidden by a filter count as uses too.
    view.clearFilter();
    view.select(data::orders::tipos_iva::kNumero);
    for (lines.SEEK(runtime::Value(lineKind)); !lines.EOF_() && lines.TIPO() == lineKind;
         lines.SKIP(1)) {
        if (lines.NUMERO() != number) continue;
        const double invoice = lines.FACTURA();
        return core::_1(core::TRADUCE_("La factura nº %1 tiene este tipo de IVA por lo que no se "
                                       "puede borrar."),
                        runtime::rtrim(invoiceOf(lineKind, invoice)));
    }
    return std::nullopt;
}

}  // namespace

std::string vatKindWord(std::string_view kind, bool upper) {
    if (kind == "S") return core::TRADUCE_(upper ? "SOPORTADO" : "soportado");
    return core::TRADUCE_(upper ? "REPERCUTIDO" : "repercutido");
}

bool BUSCAIVA(data::FIVA& types, const std::string& text) {
    return common::BUSCATITULO(types, "TEXTO", text);
}

std::optional<std::string> vatTypeInUse(std::string_view kind, double number) {
    // Any kind other than "S" is handled as output VAT, as in vatKindWord and GRABAIVA.
    const std::string own(kind == "S" ? "S" : "R");
    // The lines of the other kind name this type with the number negated.
    if (auto use = lineUse(own, number)) return use;
    // For input type 4 the first search looks for "S" lines numbered 4 and this one for "R" lines
    // numbered -4. Such negated lines come from self-invoices, which store the input type's line
    // that way.
    if (auto use = lineUse(OTROTIPOIVA(own), -number)) return use;
    // Generic, so that the customer and the supplier search can share it.
    const auto partyName = [](auto& t) { return std::string(runtime::rtrim(t.NOMBRE())); };
    if (own == "R") {
        if (auto use = firstUse(
                data::companyTable<data::FCLIENTES>(data::kClientes),
                [&](data::FCLIENTES& t) { return t.IVA() == number; }, partyName, true))
            return inUse(*use);
    } else if (auto use = firstUse(
                   data::companyTable<data::FPROVEEDORES>(data::kProveedores),
                   [&](data::FPROVEEDORES& t) { return t.IVA() == number; }, partyName, true)) {
        return inUse(*use);
    }
    if (auto use = firstUse(
            data::companyTable<data::FARTICULOS>(data::kArticulos),
            [&](data::FARTICULOS& t) {
                // An item carries two types, one for sales and one for purchases, and just the one
                // on the side being checked is compared.
                return (own == "R" ? t.TIPOIVAV() : t.TIPOIVAC()) == number;
            },
            [](data::FARTICULOS& t) { return std::string(runtime::rtrim(t.NOMBRE())); }))
        return inUse(*use);
    // Issued invoices and customers take output VAT; the other kinds input.
    if (auto use = firstUse(
            data::companyTable<data::FOPERACIONES>(data::kTiposOperacion),
            [&](data::FOPERACIONES& t) {
                const std::string side = t.TIPO() == "E" || t.TIPO() == "C" ? "R" : "S";
                return side == own && t.IVA() == number;
            },
            [](data::FOPERACIONES& t) { return std::string(runtime::rtrim(t.TEXTO())); }))
        return inUse(*use);
    return std::nullopt;
}

bool BORRAIVA(data::FIVA& types, std::string_view kind) {
    // Without a current record there is nothing to delete, so the user is not asked.
    if (types.EOF_() || types.RECNO() == 0) return false;
    if (!core::PREGUNTA(core::TRADUCE_("¿ Borramos este tipo de IVA ?"))) return false;
    // The record is remembered before the lock is requested and sought again afterwards, so the
    // number checked is read from the chosen type while the lock is held.
    const std::uint32_t record = types.RECNO();
    // Checked under the lock: no other copy can start using the type
    // between the check and the deletion.
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    types.GOTO(record);
    if (const std::optional<std::string> use = vatTypeInUse(kind, types.NUMERO())) {
        core::MUESTRAERROR(*use);
        return false;
    }
    // BORRAREGISTRO acts on the current record, so the position is set again after the check
    // instead of being assumed unchanged.
    types.GOTO(record);
    return types.BORRAREGISTRO();
}

int NUEVONUMEROIVA(std::string_view kind) {
    std::set<int> used;
    // Numbers are held from 1 while array elements start at 0, hence the minus one.
    for (const runtime::Array& type : VATTYPES(kind))
        used.insert(static_cast<int>(type[vat_type::kNumero - 1].asNumber()));
    // Gaps are filled first: with 1, 2 and 4 taken the answer is 3. A deleted type's number can
    // thus be given out again, and a line still naming it would then point to the new type, which
    // is what the use check in BORRAIVA prevents.
    for (int n = 1; n <= kNumeroMaximo; ++n)
        if (!used.contains(n)) return n;
    core::MUESTRAERROR(core::_1(core::TRADUCE_("No quedan números libres para un nuevo tipo de "
                                               "%1.%nEl número máximo es el 999."),
                                settings::companySettings().ETIIVA));
    return 0;
}

std::optional<VatTypeCheckFailure> CONTROLERRORESIVA(const VatTypeValues& v) {
    const auto empty = [](const std::string& text) { return runtime::alltrim(text).empty(); };
    if (empty(v.title))
        return VatTypeCheckFailure{"TEXTO", core::TRADUCE_("Es necesario ponerle un título")};
    // Rates up to 0.001 in either direction count as zero, the same limit GRABAIVA uses. A zero
    // rate with an account is accepted here, and GRABAIVA then stores the account empty.
    if (std::abs(v.rate) > 0.001 && empty(v.account))
        return VatTypeCheckFailure{"BUSCARCTAIVA", core::TRADUCE_("Falta la cuenta del IVA")};
    // Surcharge rate and account go together. An account with a zero rate sends the user to
    // "IVA_RE", and a rate of 5.2 without an account to "BUSCARCTARE".
    if (std::abs(v.surchargeRate) <= 0.001 && !empty(v.surchargeAccount))
        return VatTypeCheckFailure{"IVA_RE", core::TRADUCE_("Falta el tipo de Recargo Equiv.")};
    if (std::abs(v.surchargeRate) > 0.001 && empty(v.surchargeAccount))
        return VatTypeCheckFailure{"BUSCARCTARE",
                                   core::TRADUCE_("Falta la cuenta de Rec. Equivalencia")};
    return std::nullopt;
}

std::uint32_t GRABAIVA(data::FIVA& types, std::string_view kind, std::uint32_t record,
                       const VatTypeValues& v) {
    const std::string letter = kind == "S" ? "S" : "R";
    if (record != 0) {
        types.GOTO(record);
    } else {
        const int number = NUEVONUMEROIVA(letter);
        // The number is settled before APPEND, so running out of numbers leaves no blank record
        // behind. A failed APPEND also answers 0.
        if (number == 0 || !types.APPEND()) return 0;
        // Set for new types only: an existing type keeps its number, because VAT lines, customers,
        // suppliers, items and operation types refer to it.
        types.NUMERO(number);
        record = types.RECNO();
    }
    types.TIPO(letter);
    types.TEXTO(v.title);
    types.ABREVIA(v.abbreviation);
    types.IVA(v.rate);
    // The account is dropped together with the rate, so a type changed to zero does not keep its
    // former account.
    types.CTA_IVA(std::abs(v.rate) <= 0.001 ? std::string() : v.account);
    types.IVA_RE(v.surchargeRate);
    types.CTA_IVA_RE(std::abs(v.surchargeRate) <= 0.001 ? std::string() : v.surchargeAccount);
    types.PORDEFECTO(v.byDefault);
    types.INACTIVO(!v.active);
    if (v.byDefault) {
        common::TableView view(types);
        // The filter is lifted so that a default type hidden from the list also loses its mark;
        // otherwise the kind could end up with two defaults.
        view.clearFilter();
        view.select(data::orders::tipos_iva::kNumero);
        // The record just saved is passed over by its record number, which leaves its own mark in
        // place. Changing the mark does not move a record in this order by kind and number, so the
        // walk misses none.
        for (types.SEEK(runtime::Value(letter)); !types.EOF_() && types.TIPO() == letter;
             types.SKIP(1))
            if (types.RECNO() != record && types.PORDEFECTO()) types.PORDEFECTO(false);
    }
    // The walk above ends beyond the kind's last type, so the table is put back on the saved
    // record for the caller.
    types.GOTO(record);
    return record;
}

}  // namespace vyr::invoicing
