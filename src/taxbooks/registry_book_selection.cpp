/*
 * Picks the invoices that go into a VAT registry book, puts them in book order and can renumber
 * them. selectRegistryInvoices checks the dialog's choice and passes the right table to a
 * template, which collects record numbers by date, gives each a sort key, sorts them and only then
 * writes new numbers. The invoice table is shared, so the template marks its position before
 * moving it and recovers it on each way out.
 */
#include "taxbooks/registry_book_selection.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "common/bulk_write_guard.h"
#include "common/date_routines.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ffacturas.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "taxbooks/invoice_numbers.h"

namespace vyr::taxbooks {

namespace {

using core::TRADUCE_;

// The date that selects an invoice of each table.
runtime::Date registered(data::FEMITIDAS& t) { return t.FREGISTRO(); }
runtime::Date registered(data::FRECIBIDAS& t) { return t.REGFECHA(); }

template <class Table>
std::optional<std::vector<std::uint32_t>> select(Table& invoices,
                                                 const RegistryBookChoice& choice) {
    const auto chosenDate = [&] {
        return choice.accountingDate ? invoices.FECHA() : registered(invoices);
    };
    data::MARCAPOSICION position(&invoices);
    // Walking in record order is what lets the stable sort below leave invoices with equal keys in
    // record order.
    invoices.SETORDER(data::orders::kRecordOrder);
    std::vector<std::pair<std::string, std::uint32_t>> keys;
    for (invoices.GOTOP(); !invoices.EOF_(); invoices.SKIP(1)) {
        const runtime::Date date = chosenDate();
        // Both ends of the period count, and an invoice without the chosen date is left out. The
        // keys stay blank until the second pass.
        if (!date.empty() && date >= choice.from && date <= choice.to)
            keys.emplace_back(std::string(), invoices.RECNO());
    }
    if (keys.empty()) {
        position.RECUPERA();
        core::MUESTRAERROR(TRADUCE_("No hay registros entre las fechas de registro indicadas"));
        return std::nullopt;
    }
    // Declared at function level so that, once taken, the lock lasts until the function returns
    // and covers the renumbering.
    std::optional<common::CompanyWriteLock> lock;
    if (choice.renumber) {
        lock.emplace();
        if (!lock->held()) {
            position.RECUPERA();
            return std::nullopt;
        }
    }
    std::string failure;
    {
        core::MENSESPERA(TRADUCE_("Ordenando facturas para imprimir"));
        // Registry numbers already seen. Repeats are looked for only among the selected invoices,
        // not in the rest of the table.
        std::set<double> met;
        for (auto& [key, record] : keys) {
            invoices.GOTO(record);
            // When renumbering, the old number is about to be replaced, so it is neither checked
            // nor allowed to affect the order.
            const double number = choice.renumber ? 0 : invoices.REGISTRO();
            if (!choice.renumber) {
                if (number == 0) {
                    failure = TRADUCE_("No tiene asignado número de registro");
                    break;
                }
                if (!met.insert(number).second) {
                    failure = core::_1(TRADUCE_("El número de regitro %1 está repetido."),
                                       runtime::alltrim(runtime::str(number, 8)));
                    break;
                }
            }
            // The number is padded on the left to eight places so that text order equals numeric
            // order: on one date, 12 sorts before 100 because a blank comes before a digit.
            key = chosenDate().dtos() + runtime::str(number, 8);
        }
        if (failure.empty()) {
            std::stable_sort(keys.begin(), keys.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            if (choice.renumber) {
                // With a first number of 50, three invoices get 50, 51 and 52 in sorted order.
                double next = choice.firstNumber;
                for (const auto& entry : keys) {
                    invoices.GOTO(entry.second);
                    invoices.REGISTRO(next++);
                }
            }
        }
        // Reached after a failure too, since the breaks above leave just the loop; the wait window
        // is closed before any error is shown.
        core::FINMENSESPERA();
    }
    if (!failure.empty()) {
        // The table still stands on the invoice that failed, and the message takes its number from
        // there. The position can be recovered only afterwards.
        core::MUESTRAERROR(invoiceNumberText(invoices) + " : " + failure);
        position.RECUPERA();
        return std::nullopt;
    }
    position.RECUPERA();
    std::vector<std::uint32_t> records;
    records.reserve(keys.size());
    for (const auto& entry : keys) records.push_back(entry.second);
    return records;
}

}  // namespace

// Going back as many days as the day of the month lands on the last day of the month before: 15
// March 2024 less 15 days is 29 February, giving 1 to 29 February. In January it gives December of
// the previous year.
runtime::DateRange registryBookPeriod(runtime::Date today) {
    const runtime::Date lastMonth = today.addDays(-today.day());
    return {common::PRIMERDIAMES(lastMonth), common::ULTIMODIAMES(lastMonth)};
}

std::optional<std::vector<std::uint32_t>> selectRegistryInvoices(int table,
                                                                 const RegistryBookChoice& choice) {
    // A period of a single day, with both dates equal, is accepted.
    if (choice.from.empty() || choice.to.empty() || choice.from > choice.to) {
        core::MUESTRAERROR(TRADUCE_("El periodo de trabajo no es incorrecto"));
        return std::nullopt;
    }
    // The starting number matters only when renumbering; otherwise it is ignored.
    if (choice.renumber && choice.firstNumber < 1) {
        core::MUESTRAERROR(TRADUCE_("Falta el número inicial para renumerar"));
        return std::nullopt;
    }
    if (table == data::kEmitidas)
        return select(data::companyTable<data::FEMITIDAS>(data::kEmitidas), choice);
    return select(data::companyTable<data::FRECIBIDAS>(data::kRecibidas), choice);
}

}  // namespace vyr::taxbooks
