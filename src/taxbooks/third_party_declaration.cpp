/*
 * Adds up a period's invoices per customer or supplier and stores the totals in the party records.
 * accumulateThirdParties builds one Accumulation for the run: it loads the party table into
 * memory, walks the invoices, optionally merges parties by NIF, and then writes the totals under
 * locks. Everything before the write works on list_ and quarters_, so a run broken off there
 * leaves the table's amounts untouched. The quarter rows go back to the caller, while the party
 * table itself is left ordered and filtered for display. The remaining functions prepare the
 * choice and convert the results.
 */
#include "taxbooks/third_party_declaration.h"

#include <map>
#include <unordered_map>

#include "common/number_format.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ffacturas.h"
#include "data/jserver.h"
#include "data/record_lock.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "invoicing/vat_lines.h"
#include "parties/declaration_keys.h"
#include "parties/party_tables.h"
#include "runtime/text.h"
#include "taxbooks/invoice_numbers.h"
#include "treasury/due_date_functions.h"

namespace vyr::taxbooks {

namespace {

using core::TRADUCE_;

// Sums for one party, starting at zero. As every party read is written back, one without invoices
// in the period gets 0 in place of the amounts of an earlier run.
struct Totals {
    double gross = 0;
    double net = 0;
    double pending = 0;
};

// One party record as the run sees it.
struct Party {
    // The record number serves for locking and writing, while number is what the invoices refer
    // to.
    std::uint32_t record = 0;
    double number = 0;
    std::string nif;
    Totals totals;
};

// Serves a single run. It keeps a reference to the choice, which must therefore outlive it, and
// list_ positions tie byNumber_ to the parties, so list_ must not be reordered after readParties.
class Accumulation {
public:
    Accumulation(bool customers, const ThirdPartyChoice& choice)
        : customers_(customers),
          choice_(choice),
          parties_(data::companyTable<data::JSERVER>(
              customers ? data::kClientes : data::kProveedores, data::orders::terceros::kNumero)) {}

    // Merging has to come after all invoices are added and before the write, since it moves totals
    // between entries of list_.
    std::optional<std::vector<QuarterRow>> run() {
        readParties();
        const bool completed = customers_ ? addInvoices(issued()) : addInvoices(received());
        if (!completed) return std::nullopt;
        if (choice_.byNif) mergeByNif();
        if (!write()) return std::nullopt;
        showOverThreshold();
        // Moves the rows out of the member, so the object is spent after one run.
        return std::move(quarters_);
    }

private:
    data::FEMITIDAS& issued() {
        return data::companyTable<data::FEMITIDAS>(data::kEmitidas, data::orders::emitidas::kFecha);
    }
    data::FRECIBIDAS& received() {
        return data::companyTable<data::FRECIBIDAS>(data::kRecibidas,
                                                    data::orders::recibidas::kFecha);
    }

    // Clears the filter first because showOverThreshold leaves one on this same table; with it
    // still set, parties under the last threshold would be missed.
    void readParties() {
        parties_.CLEARFILTER();
        parties_.SETORDER(data::orders::terceros::kNumero);
        for (parties_.GOTOP(); !parties_.EOF_(); parties_.SKIP(1)) {
            Party p;
            p.record = parties_.RECNO();
            p.number = parties_.FIELDGET("NUMERO").asNumber();
            p.nif = parties_.FIELDGET("NIF").asString();
            // With two records of the same number the first keeps the entry, since emplace does
            // not replace. A position is stored, not a pointer, because list_ may reallocate while
            // it grows.
            byNumber_.emplace(p.number, list_.size());
            list_.push_back(std::move(p));
        }
    }

    // Returns false when the user declines to go on after a wrong key, true when the invoices have
    // been gone through.
    template <class Table>
    bool addInvoices(Table& invoices) {
        if (customers_) {
            invoices.SEEK(runtime::Value(choice_.from.dtos()), true);
        } else {
            // Received invoices are read from the top: the period may go by the supplier's date,
            // which the table's FECHA order does not follow. For the same reason the loop has no
            // early end for them.
            invoices.GOTOP();
        }
        for (; !invoices.EOF_(); invoices.SKIP(1)) {
            const runtime::Date date = periodDate(invoices);
            if (customers_ && date > choice_.to) break;
            // Both ends of the period are included; an invoice without a date is passed over.
            if (date.empty() || date < choice_.from || date > choice_.to) continue;
            std::string key(runtime::alltrim(invoices.DECLTERC()));
            // A blank key counts as B, so it is taken or skipped as B would be.
            if (key.empty()) key = "B";
            const double party = partyNumber(invoices);
            // With chosen keys AB and valid keys ABC, an invoice with key C is skipped silently,
            // while key X brings up the question. Answering yes leaves that invoice out and
            // carries on with the next.
            if (party > 0 && choice_.chosenKeys.find(key) != std::string::npos) {
                add(invoices, party);
            } else if (choice_.validKeys.find(key) == std::string::npos &&
                       !core::PREGUNTA(
                           core::_1(TRADUCE_(customers_ ? "La factura emitida %1 tiene un "
                                                          "tipo de declaración erróneo."
                                                        : "La factura recibida %1 tiene un "
                                                          "tipo de declaración erróneo."),
                                    invoiceNumberText(invoices)) +
                           "\r\n" + TRADUCE_("¿ Seguimos a pesar de este error ?"))) {
                return false;
            }
        }
        return true;
    }

    runtime::Date periodDate(data::FEMITIDAS& t) { return t.FECHA(); }
    runtime::Date periodDate(data::FRECIBIDAS& t) {
        return choice_.supplierDate ? t.PRFECHA() : t.FECHA();
    }
    static double partyNumber(data::FEMITIDAS& t) { return t.CLIENTE(); }
    static double partyNumber(data::FRECIBIDAS& t) { return t.PROVEEDOR(); }

    template <class Table>
    void add(Table& invoice, double party) {
        // An invoice of a party that has no record reaches no record.
        const auto found = byNumber_.find(party);
        if (found == byNumber_.end()) return;
        const char* kind = customers_ ? "E" : "R";
        // For a declared total of 1210 with 210 of VAT and surcharge, gross grows by 1210 and net
        // by 1000.
        const double declared = invoice.TOTALDECL();
        double taxes = 0;
        for (const runtime::Array& line : invoicing::LEEIVAFACTURA(kind, invoice.NUMERO(), true))
            taxes += invoicing::rowElement(line, invoicing::vat_line::kIvaTotal).asNumber() +
                     invoicing::rowElement(line, invoicing::vat_line::kReTotal).asNumber();
        Totals& totals = list_[found->second].totals;
        totals.gross += declared;
        totals.net += declared - taxes;
        totals.pending += treasury::VTOS_PENDIENTE(kind, invoice.NUMERO());
        // Months 1 to 3 give 0 and months 10 to 12 give 3; May gives (5 - 1) / 3 = 1, the second
        // quarter. FECHA is used here even when the supplier's date decided the period.
        const int quarter = (invoice.FECHA().month() - 1) / 3;
        if (quarter >= 0 && quarter < 4)
            quarters_[quarterIndex(party)].amounts[std::size_t(quarter)] += declared;
    }

    // Finds the party's row or appends a zeroed one. It returns a position because an append may
    // reallocate quarters_ and leave references dangling.
    std::size_t quarterIndex(double party) {
        for (std::size_t i = 0; i < quarters_.size(); ++i)
            if (quarters_[i].party == party) return i;
        quarters_.push_back({party, {}});
        return quarters_.size() - 1;
    }

    // The list is in number order, so the party with the lowest number of each NIF collects the
    // totals of the others.
    void mergeByNif() {
        std::unordered_map<std::string, std::size_t> first;
        for (std::size_t i = 0; i < list_.size(); ++i) {
            Party& p = list_[i];
            // Parties with a blank NIF stay separate; otherwise they would all be merged into one.
            if (runtime::alltrim(p.nif).empty()) continue;
            const auto [at, isNew] = first.emplace(p.nif, i);
            if (isNew) continue;
            Party& into = list_[at->second];
            into.totals.gross += p.totals.gross;
            into.totals.net += p.totals.net;
            into.totals.pending += p.totals.pending;
            // Emptied so that the merged party is written with zeros and its amounts are not
            // counted twice.
            p.totals = {};
            // Both positions are fetched before any amount is touched, as either call may append a
            // row.
            const std::size_t own = quarterIndex(p.number);
            const std::size_t target = quarterIndex(into.number);
            for (std::size_t q = 0; q < 4; ++q)
                quarters_[target].amounts[q] += quarters_[own].amounts[q];
            // The amounts stay in the row, so whoever adds up the rows must pass over party 0.
            quarters_[own].party = 0;
        }
    }

    // Every party record is locked before any is written, so that a record
    // another user holds leaves the table as it was rather than half
    // updated.
    bool write() {
        std::vector<std::uint32_t> records;
        records.reserve(list_.size());
        for (const Party& p : list_) records.push_back(p.record);
        if (!data::lockRecordsOrTell(parties_, records)) return false;
        for (const Party& p : list_) {
            // Goes by record number, so changing BRUTO cannot disturb the walk through the
            // parties.
            parties_.GOTO(p.record);
            parties_.FIELDPUT("BRUTO", runtime::Value(p.totals.gross));
            parties_.FIELDPUT("NETO", runtime::Value(p.totals.net));
            parties_.FIELDPUT("PENDIENTE", runtime::Value(p.totals.pending));
        }
        for (const std::uint32_t record : records) parties_.UNLOCK(record);
        return true;
    }

    void showOverThreshold() {
        const double threshold = choice_.threshold;
        parties_.SETORDER(data::orders::terceros::kBruto);
        // The comparison is strict: a party at exactly the threshold is not shown. The lambda
        // holds its own copy of the threshold because the filter stays on the table after this
        // object is gone.
        parties_.SETFILTER(
            [threshold](dbf::DBSERVER& t) { return t.FIELDGET("BRUTO").asNumber() > threshold; },
            "bruto>" + thresholdText(threshold));
        parties_.GOTOP();
    }

    bool customers_;
    const ThirdPartyChoice& choice_;
    data::JSERVER& parties_;
    std::vector<Party> list_;
    std::map<double, std::size_t> byNumber_;
    std::vector<QuarterRow> quarters_;
};

}  // namespace

ThirdPartyChoice defaultThirdPartyChoice(runtime::Date today, bool euros) {
    ThirdPartyChoice choice;
    // Run on any day of 2024, this gives 1 January to 31 December 2023.
    const int year = today.year() - 1;
    choice.from = runtime::Date::fromYmd(year, 1, 1);
    choice.to = runtime::Date::fromYmd(year, 12, 31);
    choice.threshold = euros ? 3005.06 : 500000;
    const std::vector<DeclarationKeyRow> keys = offeredDeclarationKeys();
    choice.chosenKeys = choice.validKeys = keyLetters(keys, false);
    return choice;
}

std::vector<DeclarationKeyRow> offeredDeclarationKeys() {
    std::vector<DeclarationKeyRow> rows;
    for (const parties::DeclarationKeys::Key& key : parties::DeclarationKeys(2).inUse())
        rows.push_back({true, key.letter, key.description});
    return rows;
}

// The letters are joined without a separator, which suits the search for an invoice's key in
// addInvoices.
std::string keyLetters(const std::vector<DeclarationKeyRow>& rows, bool markedOnly) {
    std::string letters;
    for (const DeclarationKeyRow& row : rows)
        if (row.marked || !markedOnly) letters += row.letter;
    return letters;
}

std::optional<std::vector<QuarterRow>> accumulateThirdParties(bool customers,
                                                              const ThirdPartyChoice& choice) {
    core::VMENSESPERA wait;
    wait.TEXTO(TRADUCE_("Leyendo datos ..."));
    wait.PRINCIPAL(TRADUCE_(customers ? "Clientes" : "Proveedores"));
    // The wait box is declared first and so lives until the run has returned its result.
    return Accumulation(customers, choice).run();
}

// Rows merged into another are passed on too, with party 0.
runtime::Array quarterArray(const std::vector<QuarterRow>& rows) {
    runtime::Array array;
    for (const QuarterRow& row : rows)
        array.push_back(
            runtime::Value::array({runtime::Value(row.party), runtime::Value(row.amounts[0]),
                                   runtime::Value(row.amounts[1]), runtime::Value(row.amounts[2]),
                                   runtime::Value(row.amounts[3])}));
    return array;
}

std::string thresholdText(double threshold) { return common::NTRIMINTERNO(threshold); }

}  // namespace vyr::taxbooks
