#pragma once

#include "platform/window_handle.h"
#include "runtime/date.h"

namespace vyr::closing {

// REGULINGRESOSGASTOS: the regularisation entry (kind "R", "REGUL. DE
// INGRESOS Y GASTOS") at `fecha`: every income and expense account (the
// company's patterns G_GASTOS and G_INGRESOS) gets the line that cancels its
// balance from the start of the date's accounting period up to the date,
// and the profit-and-loss account (PYG) the net result; debit lines first,
// each group in account order. Rows of closing and regularisation entries
// are not counted, nor rows of accounts the chart lacks. Earlier
// regularisations of the date are deleted when the user agrees. The
// balances stay in the chart's scratch DEBE. A missing profit-and-loss
// account is told and nothing is written. The entry is written all or
// nothing under the company write lock and the user is told what was
// written. True when it was written.
bool REGULINGRESOSGASTOS(platform::WindowHandle owner, runtime::Date fecha);

}  // namespace vyr::closing
