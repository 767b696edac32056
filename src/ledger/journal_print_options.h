#pragma once

#include <optional>
#include <string>

#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::ledger {

// What the journal print dialog hands to the journal print job, in the
// order of its result array (GR_DATOS): the dates and the journal filter of
// the period page, the layout, renumbering, balance check and page-break
// choices, and the summary journal's choices.
struct JournalPrintOptions {
    runtime::Date desde;
    runtime::Date hasta;
    std::string filtro;
    bool formatoClasico = true;
    bool renumerar = false;
    bool controlDescuadre = true;
    // The item number of "Saltar hoja :" (1 "No saltar").
    int saltoHoja = 1;
    bool resumen = false;
    // The summary's type ("T", "M" or "D"), account level and whether an
    // account's debit and credit share one row; only with `resumen`.
    std::string tipoResumen = "T";
    int nivel = 0;
    bool mismaLinea = false;

    // The eleven-element result array.
    runtime::Value toResult() const;
    // The options of such an array; nothing for a value of another shape.
    static std::optional<JournalPrintOptions> fromResult(const runtime::Value& result);
};

}  // namespace vyr::ledger
