#pragma once

namespace vyr::parties {

// Installs XRECIBOSCLPR, the record filter of customers and suppliers by the
// dates of their recurring receipts ("Por fechas de los recibos..."): the
// user picks how (active on a date, ended by a date, started or ended within
// a period, or with no start date) and the dates, and each party's schedule
// (CLRECIBOS, read with LEER) decides. Calling again changes nothing.
void installPartyFilters();

}  // namespace vyr::parties
