// The links between transferred documents: the invoice of a delivery note,
// the order a received note came from, and the quotes and orders the rows
// of "F_albRep" name as the origins of notes and customer orders. A document names another by its
// internal number, which differs between companies, so the named document
// travels beside it as a lookup row and is found in the target by what a
// person reads on it: its series, visible numbers, date and party account.
// Each side carries the other: a note brings its invoice's row, and an
// invoice the rows of its notes, so that the link is made whichever of the
// two arrives second.

#include <map>
#include <set>

#include "core/globals.h"
#include "core/traduce.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "exchange/transfer_file_set.h"
#include "exchange/transfer_mark.h"
#include "exchange/trasvase.h"
#include "runtime/error.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::exchange {

using runtime::Value;
using namespace data;

namespace {

const std::vector<DocumentLink>& links() { return documentLinks(); }

// The party table a document names by number (0: it names its account).
int partyTable(int document) {
    // Invoices reach the default: CLCUENTA and PRCUENTA already hold the party's account, so
    // nothing has to be looked up. The other documents hold a party number that is only valid
    // within its own company and must be turned into an account before two companies' documents
    // can be compared.
    switch (document) {
        case kAlbaranesEmitidos:
        case kPresupuestos:
        case kPedidosClientes:
            return kClientes;
        case kAlbaranesRecibidos:
        case kPedidosProveedores:
            return kProveedores;
        default:
            return 0;
    }
}

// Must agree with partyTable: where that answers 0 the field named here holds an account,
// otherwise a party number. Received notes and supplier orders reach the default.
const char* partyField(int document) {
    switch (document) {
        case kEmitidas:
            return "CLCUENTA";
        case kRecibidas:
            return "PRCUENTA";
        case kAlbaranesEmitidos:
        case kPresupuestos:
        case kPedidosClientes:
            return "CLIENTE";
        default:
            return "PROVEEDOR";
    }
}

// Builds the text by which two documents count as the same one. Trailing blanks are cut and the
// account is normalised, so padding makes no difference. A document of series A, number 12, dated
// 31 January 2025 gives "A", the padded 12, the alternative number, "20250131" and the account,
// joined by bars. A missing date leaves its part empty rather than failing.
std::string identity(const TransferRow& row, const std::string& partyAccount) {
    const Value& date = row["FECHA"];
    return row.text("TIPONUM") + "|" + runtime::str(row.number("CNUMERO"), 9, 0) + "|" +
           std::string(runtime::rtrim(row.text("CNUMALT"))) + "|" +
           (date.isDate() ? date.asDate().dtos() : std::string()) + "|" +
           core::XCUENTA12(std::string(runtime::rtrim(partyAccount)));
}

// A document's number as its list shows it without a template: "1/2025".
std::string visibleNumber(const TransferRow& row) {
    const Value& date = row["FECHA"];
    return std::to_string(static_cast<long long>(row.number("CNUMERO"))) +
           (date.isDate() ? "/" + std::to_string(date.asDate().year()) : std::string());
}

// The account of the party numbered `number` in `parties` (a company table
// or a transfer file in its numbers' order); "" when none has it.
std::string accountOf(dbf::DBSERVER& parties, double number) {
    // The seek uses whatever order is in force, so the table must already be in its numbers'
    // order; importParties puts that order back for this reason. The seek also moves the table's
    // current record.
    if (number < 1 || !parties.SEEK(Value(number))) return {};
    return parties.FIELDGET("CUENTA").asString();
}

// The kind of a link row whose one end is `main`; null for another kind.
const LinkRowKind* linkRowKindOf(const std::string& kind, int main) {
    // Either end may be the document being transferred, so both the invoice's and the note's
    // import recognise the same link row.
    for (const LinkRowKind& link : linkRowKinds())
        if (kind == link.kind && (link.holder == main || link.origin == main)) return &link;
    return nullptr;
}

// The kind comes first and the number is padded to eight places, so the rows of one kind and one
// document stand together in the order sought. Whether the number is an invoice's or a note's
// depends on the order the caller has set.
std::string linkKey(const char* kind, double number) { return kind + runtime::str(number, 8, 0); }

}  // namespace

// The party number in a transferred row belongs to the source company, so it is resolved in the
// party file that travelled with it, not in the target's table. Without that file the account
// stays empty, and the identity can then equal only that of a document with no account.
std::string TRASVASE::sourceIdentity(int document, const TransferRow& row) {
    const int parties = partyTable(document);
    std::string account = row.text(partyField(document));
    if (parties != 0)
        account = has(parties) ? accountOf(F(parties).table(), row.number(partyField(document)))
                               : std::string();
    return identity(row, account);
}

// The counterpart of sourceIdentity for a row of this company: the number is resolved in the
// company's own party table. Customer 5 there and customer 9 here give equal identities when both
// have the same account and the other parts agree.
std::string TRASVASE::targetIdentity(int document, const TransferRow& row) {
    const int parties = partyTable(document);
    std::string account = row.text(partyField(document));
    if (parties != 0) account = accountOf(T(parties), row.number(partyField(document)));
    return identity(row, account);
}

// Export.

void TRASVASE::exportLinkedDocuments(int holder, const TransferRow& row) {
    // Follows the links forward, from the document that holds the number to the one it names. A
    // field below 1 means no link.
    for (const DocumentLink& link : links()) {
        if (link.holder != holder || !has(link.named)) continue;
        const double number = row.number(link.field);
        if (number < 1) continue;
        JSERVER& named = T(link.named);
        named.SETORDER("NUMERO");
        // The seek does more than test existence: exportLookupDocument copies the record the table
        // stands on, so it must be called right after a successful seek.
        if (named.SEEK(Value(number))) exportLookupDocument(link.named, number);
    }
}

void TRASVASE::exportLookupDocument(int table, double number) {
    // Asking also records the key, so the first call for a document goes on and later ones stop
    // here. The number is written ten wide, as in exportLinkingDocuments, so that both recognise
    // each other's documents.
    if (exportedBefore(table, runtime::str(number, 10, 0))) return;
    const TransferRow document = TransferRow::of(T(table));
    F(table).append(document);
    // The party goes along because sourceIdentity needs its account to find this document in the
    // target.
    if (const int parties = partyTable(table))
        exportPartyNumbered(parties, document.number(partyField(table)));
}

void TRASVASE::exportLinkRows(int main, double number) {
    JSERVER& rows = T(kRepartoAlbaranes);
    for (const LinkRowKind& link : linkRowKinds()) {
        // Says which end of the row the transferred document occupies. For an invoice, FACTURA is
        // the fixed end and ALBARAN leads to each note; for a note the two swap, and so does the
        // order the rows are sought in.
        const bool holds = link.holder == main;
        if (!holds && link.origin != main) continue;
        const char* ownEnd = holds ? "FACTURA" : "ALBARAN";
        rows.SETORDER(holds ? orders::reparto_albaranes::kFactura
                            : orders::reparto_albaranes::kAlbaran);
        std::vector<TransferRow> found;
        for (bool more = rows.SEEK(Value(linkKey(link.kind, number))); more && !rows.EOF_();
             more = rows.SKIP()) {
            const TransferRow row = TransferRow::of(rows);
            // The seek lands on the first row of the run, and the first row of another kind or
            // number ends it.
            if (row.text("TIPO") != link.kind || row.number(ownEnd) != number) break;
            found.push_back(row);
        }
        const int other = holds ? link.origin : link.holder;
        JSERVER& documents = T(other);
        documents.SETORDER("NUMERO");
        for (const TransferRow& row : found) {
            const double end = row.number(holds ? "ALBARAN" : "FACTURA");
            // A link to a document deleted since names nothing.
            if (!documents.SEEK(Value(end))) continue;
            F(kRepartoAlbaranes).append(row);
            exportLookupDocument(other, end);
        }
    }
}

// The reverse of exportLinkedDocuments: starting from the named document, it finds those that hold
// its number, such as the notes gathered in one invoice.
void TRASVASE::exportLinkingDocuments(int named, double number) {
    for (const DocumentLink& link : links()) {
        if (link.named != named || !has(link.holder)) continue;
        JSERVER& holders = T(link.holder);
        std::vector<TransferRow> holding;
        // The invoice field has an order of its own; the order field is
        // sought through the whole table.
        const bool indexed = std::string(link.field) == "FACTURA";
        if (indexed) holders.SETORDER("FACTURA");
        for (bool more = indexed ? holders.SEEK(Value(number)) : holders.GOTOP();
             more && !holders.EOF_(); more = holders.SKIP()) {
            const double names = holders.FIELDGET(link.field).asNumber();
            // In the FACTURA order equal numbers are adjacent, so the first different one ends the
            // search. In the whole-table walk a match may come after any number of others, so that
            // walk goes on to the end.
            if (indexed && names != number) break;
            if (names == number) holding.push_back(TransferRow::of(holders));
        }
        for (const TransferRow& document : holding) {
            if (exportedBefore(link.holder, runtime::str(document.number("NUMERO"), 10, 0)))
                continue;
            F(link.holder).append(document);
            if (const int parties = partyTable(link.holder))
                exportPartyNumbered(parties, document.number(partyField(link.holder)));
        }
    }
}

// Import.

std::string TRASVASE::unlinkableDocument() {
    // Answers the message for the first refused note, or an empty text when nothing stands in the
    // way. The visit of the records goes on after a refusal, and the test for an empty message
    // keeps the first one.
    const int main = static_cast<int>(NTABLA);
    for (const DocumentLink& link : links()) {
        if (link.holder != main || std::string(link.field) != "FACTURA" || !has(main)) continue;
        std::string refused;
        F(main).eachRecord([&](const TransferRow& note) {
            if (refused.empty() && !runtime::alltrim(note.text("ESTADOREP")).empty())
                refused = core::_1(core::TRADUCE_("El albarán %1 está facturado por partes en "
                                                  "varias facturas, y ese reparto no se "
                                                  "trasvasa: quítelo de la lista exportada"),
                                   visibleNumber(note));
        });
        if (!refused.empty()) return refused;
    }
    return {};
}

void TRASVASE::findLinkedDocuments() {
    // The lookup tables are the documents the imported ones name and, for link rows, whichever end
    // the imported document is not.
    const int main = static_cast<int>(NTABLA);
    std::vector<int> lookups;
    for (const DocumentLink& link : links())
        if (link.holder == main) lookups.push_back(link.named);
    for (const LinkRowKind& link : linkRowKinds()) {
        if (link.holder == main) lookups.push_back(link.origin);
        if (link.origin == main) lookups.push_back(link.holder);
    }
    // Several links may lead to the same table; it is matched once.
    std::set<int> done;
    for (int table : lookups) {
        if (!has(table) || !done.insert(table).second) continue;
        // The target's documents are indexed once by identity, so each lookup row needs one search
        // instead of a walk of the table. If two documents share an identity, emplace keeps the
        // first met.
        std::map<std::string, double> target;
        JSERVER& named = T(table);
        for (bool more = named.GOTOP(); more && !named.EOF_(); more = named.SKIP()) {
            const TransferRow document = TransferRow::of(named);
            target.emplace(targetIdentity(table, document), document.number("NUMERO"));
        }
        TransferFile& file = F(table);
        file.eachRecord([&](const TransferRow& document) {
            const auto found = target.find(sourceIdentity(table, document));
            // An unmatched document is associated with 0, which importLinkRows and reKeyLinks take
            // as having no counterpart yet.
            file.associate(found == target.end() ? 0 : found->second);
        });
    }
}

int TRASVASE::importLinkRows() {
    const int main = static_cast<int>(NTABLA);
    if (!has(kRepartoAlbaranes)) return 0;
    JSERVER& rows = T(kRepartoAlbaranes);
    int linked = 0;
    eachRow(kRepartoAlbaranes, core::TRADUCE_("Enlazando documentos"), [&](TransferRow& source) {
        const LinkRowKind* link = linkRowKindOf(source.text("TIPO"), main);
        if (!link) return;
        // Both ends are changed from source numbers to target numbers before anything is compared.
        // If invoice 12 became 40 and note 7 became 31, the row looked for, and added if absent,
        // is 40 with 31.
        const double holder = IMPORTAMIRANUMERO(link->holder, source["FACTURA"]);
        const double origin = IMPORTAMIRANUMERO(link->origin, source["ALBARAN"]);
        // The end the target lacks yet makes the link when it arrives.
        if (holder == 0 || origin == 0) return;
        rows.SETORDER(orders::reparto_albaranes::kFactura);
        bool present = false;
        // Walks all the links of this invoice in the target, so importing the same link again, or
        // from its other end, adds no second row and does not raise the count.
        for (bool at = rows.SEEK(Value(linkKey(link->kind, holder))); at && !rows.EOF_();
             at = rows.SKIP()) {
            const TransferRow held = TransferRow::of(rows);
            if (held.text("TIPO") != link->kind || held.number("FACTURA") != holder) break;
            if (held.number("ALBARAN") == origin) present = true;
        }
        if (present) return;
        // Starts from a blank row, so the three fields set here are all that is taken over from
        // the link.
        TransferRow row = TransferRow::blank(rows);
        row.set("TIPO", Value(std::string(link->kind)));
        row.set("ALBARAN", Value(origin));
        row.set("FACTURA", Value(holder));
        appendTo(kRepartoAlbaranes, row);
        ++linked;
    });
    return linked;
}

void TRASVASE::reKeyLinks(TransferRow& document) {
    const int main = static_cast<int>(NTABLA);
    for (const DocumentLink& link : links()) {
        if (link.holder != main || !document.hasField(link.field)) continue;
        const double number = document.number(link.field);
        // A document the target lacks yet is linked when it arrives.
        const double linked = number > 0 ? IMPORTAMIRANUMERO(link.named, Value(number)) : 0;
        document.set(link.field, Value(linked));
        // ORDEN goes with the invoice link, so it is cleared when the link is.
        // linkWaitingDocuments later writes both together from the transferred row.
        if (std::string(link.field) == "FACTURA" && linked == 0 && document.hasField("ORDEN"))
            document.set("ORDEN", Value(0));
    }
}

// Completes links that reKeyLinks left at 0: the holder came in an earlier run, and the document
// it names is in the target now. Answers how many holders were changed.
int TRASVASE::linkWaitingDocuments() {
    const int main = static_cast<int>(NTABLA);
    int linked = 0;
    for (const DocumentLink& link : links()) {
        if (link.named != main || !has(link.holder)) continue;
        // Keeps record numbers rather than document numbers, because the holder found is then
        // reached with GOTO and changed in place.
        std::map<std::string, std::uint32_t> target;
        JSERVER& holders = T(link.holder);
        for (bool more = holders.GOTOP(); more && !holders.EOF_(); more = holders.SKIP())
            target.emplace(targetIdentity(link.holder, TransferRow::of(holders)), holders.RECNO());
        eachRow(link.holder, core::TRADUCE_("Enlazando documentos"), [&](TransferRow& source) {
            const auto found = target.find(sourceIdentity(link.holder, source));
            const double number = IMPORTAMIRANUMERO(main, source[link.field]);
            if (found == target.end() || number == 0) return;
            holders.GOTO(found->second);
            const int field = holders.FIELDPOS(link.field);
            const double holds = holders.FIELDGET(field).asNumber();
            // A holder already linked to this document is left as it is, which makes a repeated
            // import harmless. One linked to a different document stops the run with an error
            // instead of losing its existing link.
            if (holds == number) return;
            if (holds != 0)
                throw runtime::Error::of(
                    runtime::GenCode::Write, "BASE", "TRASVASE",
                    core::_1(std::string(link.field) == "FACTURA"
                                 ? core::TRADUCE_("El albarán %1 de esta empresa ya está "
                                                  "facturado en otra factura")
                                 : core::TRADUCE_("El albarán %1 de esta empresa ya viene de "
                                                  "otro pedido"),
                             visibleNumber(source)),
                    holders.NAME());
            std::vector<std::pair<int, Value>> fields = {{field, Value(number)}};
            if (std::string(link.field) == "FACTURA")
                fields.emplace_back(holders.FIELDPOS("ORDEN"), source["ORDEN"]);
            for (const auto& [position, value] : fields) holders.FIELDPUT(position, value);
            ++linked;
        });
    }
    return linked;
}

}  // namespace vyr::exchange
