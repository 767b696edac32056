/*
 * Converts the options to and from a positional array of eleven values. The two functions must
 * keep the same order, since an element is known by its index alone.
 */
#include "ledger/journal_print_options.h"

namespace vyr::ledger {

runtime::Value JournalPrintOptions::toResult() const {
    return runtime::Value::array(
        {runtime::Value(desde), runtime::Value(hasta), runtime::Value(filtro),
         runtime::Value(formatoClasico), runtime::Value(renumerar),
         runtime::Value(controlDescuadre), runtime::Value(saltoHoja), runtime::Value(resumen),
         runtime::Value(tipoResumen), runtime::Value(nivel), runtime::Value(mismaLinea)});
}

std::optional<JournalPrintOptions> JournalPrintOptions::fromResult(const runtime::Value& result) {
    // The size is tested before any element is read, so the fixed indices 0 to 10 below stay
    // within the array.
    if (!result.isArray() || result.asArray()->size() != 11) return std::nullopt;
    const runtime::Array& a = *result.asArray();
    if (!a[0].isDate() || !a[1].isDate() || !a[2].isString()) return std::nullopt;
    JournalPrintOptions o;
    o.desde = a[0].asDate();
    o.hasta = a[1].asDate();
    o.filtro = a[2].asString();
    o.formatoClasico = a[3].asLogical();
    o.renumerar = a[4].asLogical();
    o.controlDescuadre = a[5].asLogical();
    o.saltoHoja = static_cast<int>(a[6].asNumber());
    o.resumen = a[7].asLogical();
    // Without a summary, elements 8 to 10 are not read and the defaults "T", 0 and false stand.
    if (o.resumen) {
        o.tipoResumen = a[8].asString();
        o.nivel = static_cast<int>(a[9].asNumber());
        o.mismaLinea = a[10].asLogical();
    }
    return o;
}

}  // namespace vyr::ledger
