#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/fadjuntos.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "support/dbfread.h"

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

// The live rows of table 16 as an independent reader sees them once the
// table's buffers are written, "TIPO|TPNUMERO|NUMERO" in file order.
inline std::vector<std::string> storedReferenceRows(data::SERVIDORES& registry) {
    data::FREFAPUNTES& t = *registry.N<data::FREFAPUNTES>(data::kReferenciasAsignadas);
    EXPECT_TRUE(t.COMMIT());
    return dbfreadFields(t.FILESPEC(), "TIPO,TPNUMERO,NUMERO");
}

}  // namespace vyr::test
