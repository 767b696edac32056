/*
 * Finds a party's advance invoices and turns the current row of a delivery note's lines into an
 * advance line. `ANTICIPO` reads the party's advance account, then either fills the row for a new
 * advance or gets the open invoices from `advanceOffers`, passes them to the installed chooser and
 * writes one row per choice. The current row of the lines table is shared state: writes go to it,
 * so a scan of that table has to put it back before returning.
 */
#include "commerce/document_advances.h"

#include <algorithm>

#include "accounting/entry_services.h"
#include "commerce/document_amounts.h"
#include "common/table_view.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/falbaranes.h"
#include "data/fapuntes.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "invoicing/vat_lines.h"
#include "invoicing/vat_types.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/jtabla.h"

namespace vyr::commerce {

using runtime::Value;

// One chooser for the whole program, built on the first call and returned by reference so that it
// can be assigned. While it is empty, `ANTICIPO` acts as if the user had chosen nothing.
AdvanceChooser& advanceChooser() {
    static AdvanceChooser chooser;
    return chooser;
}

namespace {

// The invoices' order by party (NUMERO, CNUMERO, then the party).
constexpr int kByParty = 3;

// A template because issued and received invoices are different table classes. It seeks the
// party's first invoice and walks on until the party changes, which finds them all only while the
// table is in the order by party.
template <class Invoices>
std::vector<AdvanceOffer> invoicesOn(Invoices& invoices, double party, const std::string& account,
                                     bool issued) {
    std::vector<AdvanceOffer> offers;
    common::TableView view(invoices);
    view.select(kByParty);
    view.clearFilter();
    const std::string partyField = issued ? "CLIENTE" : "PROVEEDOR";
    for (bool found = invoices.SEEK(Value(party));
         found && !invoices.EOF_() && invoices.FIELDGET(partyField).asNumber() == party;
         invoices.SKIP()) {
        // The stored account is expanded first, because `account` arrives expanded and the two are
        // compared as text.
        if (core::XCUENTA(invoices.TOCUENTA()) != account) continue;
        // These fields feed the numbering template. The resulting text is more than a label:
        // `ANTICIPO` stores it in TEXTO2, and `advanceOffers` later compares it with the stored
        // references, so both must come from the same formatting.
        settings::DocumentoNumerado d;
        d.TIPONUM = invoices.TIPONUM();
        d.CNUMERO = static_cast<long long>(invoices.CNUMERO());
        d.FECHA = invoices.FECHA();
        d.CNUMALT = invoices.CNUMALT();
        const settings::RPARAMETROS& company = settings::companySettings();
        offers.push_back({invoices.FECHA(), invoices.NUMERO(),
                          std::string(runtime::alltrim(issued ? settings::PLANTEMI(company, d)
                                                              : settings::PLANTREC(company, d))),
                          invoices.TOTAL()});
    }
    return offers;
}

// The references of the "G" lines on `account` among `rows` (every row of the
// in-memory table but the current one) and in the stored delivery notes.
std::vector<std::string> offsetReferences(const std::string& account, ui::JTABLA& rows,
                                          const std::string& kind) {
    std::vector<std::string> references;
    const long current = rows.RECNO();
    for (long r = 1; r <= rows.RECCOUNT(); ++r) {
        // The current row is about to be filled again, so the reference it still holds must not
        // hide an invoice from the list.
        if (r == current) continue;
        rows.GOTO(r);
        if (storedText(rows.FIELDGET(Value("TIPO"))) == "G" &&
            core::XCUENTA(storedText(rows.FIELDGET(Value("CUENTA")))) == account)
            references.push_back(storedText(rows.FIELDGET(Value("TEXTO2"))));
    }
    // `ANTICIPO` writes to the current row straight after this scan; without the return it would
    // overwrite another line.
    rows.GOTO(current);
    data::FAPUNTES& lines = data::companyTable<data::FAPUNTES>(data::kApuntesAlbaranes);
    common::TableView view(lines);
    view.select(data::orders::kRecordOrder);
    view.clearFilter();
    for (lines.GOTOP(); !lines.EOF_(); lines.SKIP()) {
        // The kind is checked because issued and received invoices can share a number text: a
        // received note offsetting "15" must not hide issued invoice "15".
        if (lines.TIPO() == "G" && lines.TALBARAN() == kind &&
            core::XCUENTA(std::string(runtime::rtrim(lines.CUENTA()))) == account)
            references.push_back(std::string(runtime::rtrim(lines.TEXTO2())));
    }
    return references;
}

void put(ui::JTABLA& rows, const char* field, Value v) { rows.FIELDPUT(Value(field), v); }

// TEXTO2 is among the cleared fields, so call this before writing a reference. IMPORTE is not, and
// keeps its value.
void clearItemFields(ui::JTABLA& rows) {
    put(rows, "TEXTO2", Value(""));
    put(rows, "TEXTO3", Value(""));
    put(rows, "ARTICULO", Value(0.0));
    put(rows, "CANTIDAD", Value(0.0));
    put(rows, "PRECIO", Value(0.0));
    put(rows, "DCTO2", Value(0.0));
    put(rows, "DCTO3", Value(0.0));
    put(rows, "TIPOOP", Value(0.0));
}

}  // namespace

std::vector<AdvanceOffer> advanceOffers(bool issued, double party, const std::string& account,
                                        ui::JTABLA& lines) {
    std::vector<AdvanceOffer> offers =
        issued
            ? invoicesOn(data::companyTable<data::FEMITIDAS>(data::kEmitidas), party, account, true)
            : invoicesOn(data::companyTable<data::FRECIBIDAS>(data::kRecibidas), party, account,
                         false);
    const std::vector<std::string> offset = offsetReferences(account, lines, issued ? "E" : "R");
    // The match is on the number text alone. One offset line removes the invoice from the offers,
    // whatever amount that line carries.
    std::erase_if(offers, [&](const AdvanceOffer& o) {
        return std::find(offset.begin(), offset.end(), o.number) != offset.end();
    });
    // Stable, so invoices of the same day keep the order in which the table gave them: days 3, 5,
    // 3 become 5, then the two 3s as they were.
    std::stable_sort(offers.begin(), offers.end(),
                     [](const AdvanceOffer& a, const AdvanceOffer& b) { return a.date > b.date; });
    return offers;
}

void ANTICIPO(platform::WindowHandle owner, ui::JTABLA& lines, const std::string& documentKind,
              double party, char lineType) {
    const bool issued = documentKind == "E";
    std::string account;
    double partyVat = 0;
    if (party > 0) {
        // Generic because customers and suppliers are different classes. If the party is not
        // found, `account` stays empty and the row ends as a free line.
        auto read = [&](auto& parties) {
            common::TableView view(parties);
            view.select(data::orders::terceros::kNumero);
            if (!parties.SEEK(Value(party))) return;
            account = std::string(runtime::rtrim(parties.ANTICIPO()));
            partyVat = parties.IVA();
        };
        if (issued) {
            read(data::companyTable<data::FCLIENTES>(data::kClientes));
        } else {
            read(data::companyTable<data::FPROVEEDORES>(data::kProveedores));
        }
    }
    // Changes only the type; whatever else the row holds stays in it.
    const auto freeLine = [&] { put(lines, "TIPO", Value("1")); };
    if (account.empty()) return freeLine();
    account = core::XCUENTA(account);
    const std::string advance = core::TRADUCE_("Anticipo");

    if (lineType == 'F') {
        put(lines, "TEXTO", Value(advance));
        clearItemFields(lines);
        // A VAT type of 0 on the party counts as none, and the default type is used instead. If
        // the default comes back with fewer than two elements, 0 is written.
        double vat = partyVat;
        if (vat == 0) {
            const runtime::Array type = invoicing::IVAPORDEFECTO(issued ? "R" : "S");
            core::GR_LIMPIA();
            if (type.size() > 1) vat = type[invoicing::vat_type::kNumero - 1].asNumber();
        }
        put(lines, "TIVA", Value(vat));
        put(lines, "CUENTA", Value(account));
        return;
    }

    const std::vector<AdvanceOffer> offers = advanceOffers(issued, party, account, lines);
    if (offers.empty()) return freeLine();
    const AdvanceChooser& choose = advanceChooser();
    const std::vector<long> chosen = choose ? choose(owner, offers) : std::vector<long>{};
    bool first = true;
    for (long position : chosen) {
        // Positions count from 1, so with 3 offers both 0 and 4 are skipped. If every position is
        // skipped, `first` stays true and the row becomes a free line.
        if (position < 1 || position > static_cast<long>(offers.size())) continue;
        const AdvanceOffer& offer = offers[static_cast<std::size_t>(position - 1)];
        // The first choice reuses the current row. Each later one moves down a row and inserts
        // there, so existing lines are pushed down and not overwritten: with the cursor on row 2
        // of 4, the second choice becomes row 3 and the old row 3 becomes row 4. Past the last row
        // there is nothing to push, so a row is appended.
        if (!first) {
            lines.GOTO(lines.RECNO() + 1);
            if (lines.EOF_()) {
                lines.APPEND();
            } else {
                lines.INSERT();
            }
        }
        first = false;
        const std::string invoiceKind = issued ? "E" : "R";
        put(lines, "TIPO", Value("G"));
        put(lines, "TEXTO", Value(advance + " " + offer.date.text(true) + " " + offer.number));
        clearItemFields(lines);
        put(lines, "TEXTO2", Value(offer.number));
        const std::vector<runtime::Array> vat =
            invoicing::LEEIVAFACTURA(invoiceKind, offer.invoice, true);
        // Only the invoice's first VAT line is used, since a row holds a single type. An invoice
        // without VAT lines leaves TIVA as it was.
        if (!vat.empty())
            put(lines, "TIVA", invoicing::rowElement(vat.front(), invoicing::vat_line::kNumero));
        put(lines, "CUENTA", Value(account));
        // `offer.total` is only for the chooser's list; the amount offset is what the invoice's
        // entry carries on this account, which can differ from the total.
        put(lines, "IMPORTE",
            Value(accounting::IMPORTECTAASIENTO(account, invoiceKind, offer.invoice)));
    }
    // Nothing chosen: no offset line is left behind.
    if (first) freeLine();
}

}  // namespace vyr::commerce
