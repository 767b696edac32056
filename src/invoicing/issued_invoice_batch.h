#pragma once

#include <optional>
#include <string>
#include <vector>

#include "printing/jrepform.h"
#include "runtime/date.h"

namespace vyr::data {
class FEMITIDAS;
class FRECIBIDAS;
}  // namespace vyr::data

namespace vyr::invoicing {

// The batch commands of the issued-invoice list over every invoice of the
// list: the records of the table given that pass its filter, in its order.
// Each walk collects the record numbers first and works on them after, and
// puts the table back on the record it stood on (the accumulation of totals
// leaves it at its end); none sets a filter or an order on it.

// ACUMULAIMPORTESCLIENTES: sets BRUTO, NETO and PENDIENTE of every customer
// (table 2) to the totals of the listed invoices dated within `range` (all
// of them without one): the invoice totals, the totals less VAT and
// surcharge, and the pending amounts owed on the invoices' own accounts.
// Invoices of no customer record add nothing; customers without invoices
// end at 0. Runs as a bulk writer under the company write lock; false when
// refused.
bool ACUMULAIMPORTESCLIENTES(data::FEMITIDAS& invoices,
                             const std::optional<runtime::DateRange>& range);
// ACUMULAIMPORTESPROVEEDORES: the same over the suppliers (table 13) and the
// listed received invoices; PENDIENTE holds what is still owed, positive.
bool ACUMULAIMPORTESPROVEEDORES(data::FRECIBIDAS& invoices,
                                const std::optional<runtime::DateRange>& range);

// The text lines of "Listado de Facturas por cliente": the listed invoices
// sorted by the customer's name (`byName`) or by the invoice's account,
// whole, then by the invoice's number text right-aligned in 15, whole (the
// invoices of two customers of one name or account interleave by number);
// a group (a header line with the customer's account and name and, after
// column 55, the group's total; the column titles) at every change of
// customer, so such a customer can head several groups, and one line per
// invoice (number, date, total, pending). Invoices of no customer at the
// very start form no group; a closing line ends the last group. No
// invoices: no lines.
std::vector<printing::FormLine> LINEASLISTADOPORCLIENTES(data::FEMITIDAS& invoices, bool byName);
// The lines of "Listado de Facturas por Proveedor" made the same way over
// the listed received invoices: by the supplier's name or the invoice's
// account; every supplier opens its group, invoices of no supplier (or of
// one not in the table) under a blank header, the first ones too; a detail
// line holds the number, the supplier's date and number, the total and what
// is still owed. The invoices of two suppliers of one name or account
// interleave by number, as the customers' do.
std::vector<printing::FormLine> LINEASLISTADOPORPROVEEDORES(data::FRECIBIDAS& invoices,
                                                            bool byName);

// A change of the dates of every listed invoice: the date fields named in
// `fields` (FECHA and the registration date FREGISTRO or REGFECHA, and the
// supplier's PRFECHA of a received invoice) set to `date`, or each moved by
// `days` from its own value when no date is given. Moving leaves an empty
// date empty.
struct InvoiceDateChange {
    std::vector<std::string> fields;
    std::optional<runtime::Date> date;
    int days = 0;
};

// CAMBIAFECHASEMITIDAS, CAMBIAFECHASRECIBIDAS: apply the change, as a bulk
// writer, to every listed invoice whose new accounting and registration
// dates stay inside the company's accounting dates and within the year of
// the dates they replace (an invoice's number runs within its year); each
// changed invoice's entry is posted again once. The refused invoices keep
// their dates and are listed to the user at the end. A received invoice's
// entry follows its accounting date alone: it is posted again (and counted
// for the closed years) only when FECHA moved. When the entries of
// some invoices leave or enter years already closed, the user is asked
// once before anything is written (No the default), naming each year with
// its count; on a No those invoices keep their dates, listed at the end,
// and the rest change. False when the lock was refused.
bool CAMBIAFECHASEMITIDAS(data::FEMITIDAS& invoices, const InvoiceDateChange& change);
bool CAMBIAFECHASRECIBIDAS(data::FRECIBIDAS& invoices, const InvoiceDateChange& change);

// COPIAFECHAREGISTRO: the registration date of every listed invoice set to
// its invoice date, as a bulk writer; no entry is posted again.
bool COPIAFECHAREGISTRO(data::FEMITIDAS& invoices);

}  // namespace vyr::invoicing
