#pragma once

#include "runtime/date.h"
#include "settings/plantillas.h"

namespace vyr::accounting {

// What the number templates (PLANTEMI, PLANTREC, PLANTEXTRA, PLANTMOVBAN)
// read of a document heading standing on its record: its series, counter,
// date and hand-typed number, with the registration date of invoices and
// the bank of bank movements given apart, since each table keeps them under
// its own field.
template <class Heading>
settings::DocumentoNumerado numbering(Heading& heading, runtime::Date registered = {},
                                      int bank = 0) {
    settings::DocumentoNumerado d;
    d.TIPONUM = heading.TIPONUM();
    d.CNUMERO = static_cast<long long>(heading.CNUMERO());
    d.FECHA = heading.FECHA();
    d.CNUMALT = heading.CNUMALT();
    d.FREGISTRO = registered;
    d.BANCO = bank;
    return d;
}

}  // namespace vyr::accounting
