/*
 * Keeps the links between a document (the holder, FACTURA) and the documents it refers to (the
 * origins, ALBARAN), with TIPO telling which tables the two numbers belong to. DocumentLinks edits
 * a list in memory: VINCULOSLEE loads it, VINCULOSMAS and VINCULOSMENOS change it, and nothing
 * reaches the table until VINCULOSGRABA. VINCULOHIJO and VINCULOPADRE read the table directly and
 * so do not see unsaved changes. The functions set the order and move the current record of the
 * tables they use, so positions do not survive a call.
 */
#include "commerce/document_links.h"

#include <algorithm>

#include "commerce/document_amounts.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/falbaranes.h"
#include "data/falbrep.h"
#include "data/record_array.h"
#include "data/record_lock.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::commerce {

using runtime::Value;

namespace {

// Positions counted from 1 in a link row, whose first element is the record number; hence the "-
// 1" wherever a row is indexed.
constexpr int kRecord = 1, kTipo = 2, kAlbaran = 3;

data::FALBREP& linkTable() { return data::companyTable<data::FALBREP>(data::kRepartoAlbaranes); }

// The table of the documents of a registry number, by NUMERO.
data::JSERVER& documents(int table) {
    data::JSERVER* t = nullptr;
    switch (table) {
        case data::kAlbaranesEmitidos:
            t = &data::companyTable<data::FALBEMI>(table);
            break;
        case data::kAlbaranesRecibidos:
            t = &data::companyTable<data::FALBREC>(table);
            break;
        case data::kPresupuestos:
            t = &data::companyTable<data::FALBPRE>(table);
            break;
        case data::kPedidosProveedores:
            t = &data::companyTable<data::FALBPED>(table);
            break;
        default:
            t = &data::companyTable<data::FALBPEDE>(data::kPedidosClientes);
    }
    // Set on each request because callers go on to SEEK by document number, which finds nothing
    // useful under another order.
    t->SETORDER(data::orders::documentos::kNumero);
    return *t;
}

// Both "P" and "Q" have a quote as their origin; they differ in the holder, which holderTable
// tells apart.
int originTable(const std::string& kind) {
    if (kind == "C") return data::kPedidosProveedores;
    if (kind == "F") return data::kPedidosClientes;
    return data::kPresupuestos;
}

// A "Q" link is held by a customer order, whereas "P" and "F" links are held by an issued delivery
// note.
int holderTable(const std::string& kind) {
    if (kind == "C") return data::kAlbaranesRecibidos;
    if (kind == "Q") return data::kPedidosClientes;
    return data::kAlbaranesEmitidos;
}

// The number is padded to 8 places to match the index: "F" and 57 give "F", six spaces and "57".
std::string key(const std::string& kind, double number) { return kind + runtime::str(number, 8); }

// The other ends of the links of `kind` at `number`: in order 2 the origins
// of a holder, in order 1 the holders of an origin.
std::vector<double> linked(const std::string& kind, double number, bool ofHolder) {
    data::FALBREP& t = linkTable();
    // The order, the field compared in the loop and the field collected must change together. For
    // a link of kind "F" with ALBARAN 12 and FACTURA 40, asking for holder 40 gives 12, and asking
    // for origin 12 gives 40.
    t.SETORDER(ofHolder ? 2 : 1);
    std::vector<double> found;
    for (t.SEEK(Value(key(kind, number)));
         !t.EOF_() && t.TIPO() == kind && (ofHolder ? t.FACTURA() : t.ALBARAN()) == number;
         t.SKIP())
        found.push_back(ofHolder ? t.ALBARAN() : t.FACTURA());
    return found;
}

std::string numbers(int table, const std::vector<double>& list) {
    data::JSERVER& t = documents(table);
    std::string out;
    for (double n : list) {
        // A linked document that is not found is left out of the text. Each number is followed by
        // a space, so a text with numbers ends in one.
        if (t.SEEK(Value(n)))
            out += settings::PLANTALB(settings::companySettings(), numbered(t), table) + " ";
    }
    return out;
}

}  // namespace

// These are the kinds for which heldLinks has link kinds to read; the two lists must stay in step.
bool DocumentLinks::SIVINCULOS() const { return kind_ == "E" || kind_ == "R" || kind_ == "F"; }

std::string DocumentLinks::orderLinkKind() const { return kind_ == "R" ? "C" : "F"; }

std::string DocumentLinks::quoteLinkKind() const { return kind_ == "F" ? "Q" : "P"; }

std::vector<runtime::Array> DocumentLinks::heldLinks(double number) const {
    std::vector<runtime::Array> rows;
    std::vector<std::string> kinds;
    // A delivery note "E" can hold two kinds of link, and their order here is the order of the
    // rows: quotes first, then orders.
    if (kind_ == "E") kinds = {"P", "F"};
    if (kind_ == "R") kinds = {"C"};
    if (kind_ == "F") kinds = {"Q"};
    data::FALBREP& t = linkTable();
    t.SETORDER(data::orders::reparto_albaranes::kFactura);
    for (const std::string& k : kinds) {
        for (t.SEEK(Value(key(k, number))); !t.EOF_() && t.TIPO() == k && t.FACTURA() == number;
             t.SKIP())
            rows.push_back(data::ADBF2ARRAY(t));
    }
    return rows;
}

void DocumentLinks::VINCULOSLEE(double number) { links_ = heldLinks(number); }

bool DocumentLinks::VINCULOSMAS(const std::string& kind, double origin) {
    // A document is linked once per kind: a second request for the same kind and number changes
    // nothing and returns false.
    for (const runtime::Array& link : links_) {
        if (storedText(link[kTipo - 1]) == kind && link[kAlbaran - 1].asNumber() == origin)
            return false;
    }
    // Record number 0 means not stored yet. The holder's number is also 0, since VINCULOSGRABA
    // writes it from its own argument.
    links_.push_back({Value(0.0), Value(kind), Value(origin), Value(0.0), Value(0.0), Value(0.0),
                      Value(""), Value(0.0), Value("")});
    return true;
}

void DocumentLinks::VINCULOSMENOS(int n) {
    // `n` counts from 1, as in the rows VINCULOSPON returns; a number outside the list is ignored.
    if (n >= 1 && n <= static_cast<int>(links_.size())) links_.erase(links_.begin() + (n - 1));
}

std::vector<std::string> DocumentLinks::VINCULOSPON() {
    std::vector<std::string> rows;
    // Links whose origin no longer exists are dropped from the list as well as from the text. That
    // keeps the n-th text on the n-th link, which VINCULOSMENOS relies on, and makes the next
    // VINCULOSGRABA remove them from the table.
    std::vector<runtime::Array> kept;
    for (const runtime::Array& link : links_) {
        const std::string kind = storedText(link[kTipo - 1]);
        const int table = originTable(kind);
        data::JSERVER& origins = documents(table);
        if (!origins.SEEK(link[kAlbaran - 1])) continue;
        const settings::DocumentoNumerado d = numbered(origins);
        const std::string label =
            kind == "C" || kind == "F" ? core::TRADUCE_("Pedido") : core::TRADUCE_("Presupuesto");
        rows.push_back(label + " " +
                       settings::PLANTILLAALB(settings::companySettings(), table, d.TIPONUM,
                                              d.CNUMERO, d.FECHA));
        kept.push_back(link);
    }
    links_ = std::move(kept);
    return rows;
}

bool DocumentLinks::VINCULOSGRABA(double number) {
    // The rows the document holds now, not those read at loading: a save
    // taken back after this one ran has put the table back, and a second
    // save must reuse what is there.
    std::vector<runtime::Array> stored = heldLinks(number);
    // Comes before the read-only test, so a document without links can be saved even when the
    // table cannot be written.
    if (links_.empty() && stored.empty()) return true;
    data::FALBREP& t = linkTable();
    // A read-only table takes no field: a reused row would keep its old link.
    if (!core::writableOrTell(t)) return false;
    for (const runtime::Array& link : links_) {
        double record = 0;
        // Stored rows are reused from the front, whichever link they held before: with 2 stored
        // and 3 links, two are overwritten and one is appended.
        if (!stored.empty()) {
            record = stored.front()[kRecord - 1].asNumber();
            stored.erase(stored.begin());
        }
        if (record > 0) {
            // Under its lock: a row another user holds is told, not thrown.
            t.GOTO(static_cast<std::uint32_t>(record));
            if (!data::lockCurrentOrTell(t)) return false;
        } else if (!core::appendOrTell(t)) {
            return false;
        }
        t.TIPO(storedText(link[kTipo - 1]));
        t.ALBARAN(link[kAlbaran - 1].asNumber());
        t.FACTURA(number);
    }
    // What remains in `stored` was not reused; with an empty list that is every link the document
    // had.
    for (const runtime::Array& link : stored) {
        t.GOTO(static_cast<std::uint32_t>(link[kRecord - 1].asNumber()));
        if (!core::deleteOrTell(t)) return false;
    }
    // Reads the list again so that it carries the real record numbers and the order of the table.
    VINCULOSLEE(number);
    return true;
}

// From a holder's number to the numbers of its origins, as text; VINCULOPADRE goes the other way.
std::string VINCULOHIJO(double number, const std::string& kind) {
    return numbers(originTable(kind), linked(kind, number, true));
}

std::string VINCULOPADRE(double number, const std::string& kind) {
    return numbers(holderTable(kind), linked(kind, number, false));
}

// Reads the current record, so `t` must already stand on the document. A FECHA that is not a date
// becomes a default-constructed Date.
settings::DocumentoNumerado numbered(data::JSERVER& t) {
    settings::DocumentoNumerado d;
    d.TIPONUM = storedText(t.FIELDGET("TIPONUM"));
    d.CNUMERO = static_cast<long long>(t.FIELDGET("CNUMERO").asNumber());
    const Value date = t.FIELDGET("FECHA");
    d.FECHA = date.isDate() ? date.asDate() : runtime::Date();
    d.CNUMALT = storedText(t.FIELDGET("CNUMALT"));
    return d;
}

}  // namespace vyr::commerce
