#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/window_handle.h"
#include "runtime/date.h"
#include "settings/company_records.h"

namespace vyr::closing {

// The steps the closing window runs from its buttons, each with the closing
// date typed at that moment (an empty date when the text names none). The
// window only moves the date in and ends itself when a closing case
// answers true. Every step that writes does so all or nothing under the
// company write lock, which refuses a read-only company.

// MIRAPERIODOSCONTABLES: the accounting periods rebuilt from the journal and
// the one holding `fecha` (else the last). "Falta indicar la fecha de
// cierre" without a date, "No hay datos contables" when the journal has no
// row (its made-up period of the current year is not data): nothing then.
std::optional<settings::PeriodoContable> MIRAPERIODOSCONTABLES(runtime::Date fecha);

// The closing date the window proposes: the last day of the month in which
// the accounting period of today ends; nothing when the journal has no row.
std::optional<runtime::Date> proposedClosingDate();

// "Realizar la regularización de Ingresos y Gastos": asks, checks the period
// and writes the regularisation at the closing date.
void REGULARIZACION(platform::WindowHandle owner, runtime::Date fecha);

// "Amortizar los bienes de inversión": with investment goods, asks, checks
// the period and posts every good's depreciation from the period's start
// up to the closing date, dated at the closing date.
void AMORTTODOS(platform::WindowHandle owner, runtime::Date fecha);

// The first case, "Realizar el asiento de cierre y apertura en este mismo
// apartado de empresa": checks the period and the read-only setting, asks,
// adds up the period, and when the journal balances writes the closing and
// the opening entries and tells what was written. True when both were
// written (the window then ends).
bool CIERREMISMA(platform::WindowHandle owner, runtime::Date fecha);

// The second case, "Realizar el asiento de cierre y apertura en un NUEVO
// apartado de empresa": checks the period and the read-only setting, asks,
// offers the new-company dialog with the company's name and the next year
// and runs CIERREOTRANUEVA. True when the run completed (the window ends).
// `starting` is called once the question is answered yes, before the
// dialog: the window stands disabled from there on, never while it asks.
bool CIERRENUEVA(platform::WindowHandle owner, runtime::Date fecha,
                 const std::function<void()>& starting = {});
// The third case, into another existing company chosen from the company
// list (refused, before anything else, when its folder holds the pending
// reindex mark "reindex.dat"). `starting` as CIERREOTRANUEVA calls it.
bool CIERREOTRA(platform::WindowHandle owner, runtime::Date fecha,
                const std::function<void()>& starting = {});
// The common run of the second and third cases: the closing entry here,
// then the target section opened with the balances, pending due dates,
// investment goods and stock carried and its opening entry written. Needs
// exclusive access. True when completed. A part the target or the new
// section refuses stops the run there and is told, with the entries already
// written and that the closing run again finishes it (it rewrites them).
// `starting` is called once the question about earlier closing entries is
// answered, before the first write.
bool CIERREOTRANUEVA(platform::WindowHandle owner, const settings::PeriodoContable& periodo,
                     runtime::Date fecha, bool nueva, int numero, const std::string& nombre,
                     const std::function<void()>& starting = {});

// The message of a journal out of balance by `descuadre` in the first case.
std::string unbalancedJournalMessage(double descuadre);

}  // namespace vyr::closing
