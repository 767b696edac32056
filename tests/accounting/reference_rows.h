#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "data/fadjuntos.h"
#include "data/servidores.h"
#include "data/table_numbers.h"

namespace vyr::test {

// Appends reference type `number` of `kind` to table 15; its record number.
inline std::uint32_t addReferenceType(data::SERVIDORES& registry, const std::string& kind,
                                      int number, const std::string& text) {
    data::FREFERENCIAS& t = *registry.N<data::FREFERENCIAS>(data::kTiposReferencia);
    EXPECT_TRUE(t.APPEND());
    t.TIPO(kind);
    t.NUMERO(number);
    t.TEXTO(text);
    return t.RECNO();
}

// Appends to table 16 the row by which record `carrier` carries type `number`.
inline std::uint32_t addReferenceRow(data::SERVIDORES& registry, const std::string& kind,
                                     int number, double carrier) {
    data::FREFAPUNTES& t = *registry.N<data::FREFAPUNTES>(data::kReferenciasAsignadas);
    EXPECT_TRUE(t.APPEND());
    t.TIPO(kind);
    t.NUMERO(number);
    t.TPNUMERO(carrier);
    return t.RECNO();
}

}  // namespace vyr::test
