#include "common/spanish_number.h"

#include <gtest/gtest.h>

#include "runtime/codepage.h"

namespace vyr::common {
namespace {

TEST(SpanishNumber, TheNamesOfRecordsTakeTheirSingular) {
    struct Case {
        const char* plural;
        const char* singular;
    };
    const Case cases[] = {
        {"albaranes", "albarán"},
        {"Albaranes emitidos", "Albarán emitido"},
        {"ALBARANES", "ALBARÁN"},
        {"almacenes", "almacén"},
        {"bienes de inversión", "bien de inversión"},
        {"artículos", "artículo"},
        {"bancos", "banco"},
        {"clientes", "cliente"},
        {"proveedores", "proveedor"},
        {"facturas recibidas", "factura recibida"},
        {"emitidas", "emitida"},
        {"movimientos extras", "movimiento extra"},
        {"apuntes del diario", "apunte del diario"},
        {"movimientos de tesorería", "movimiento de tesorería"},
        {"actividades", "actividad"},
        {"luces", "luz"},
        {"remesas", "remesa"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plural);
        EXPECT_EQ(runtime::toUtf8(singularName(runtime::w1252(c.plural))), c.singular);
    }
}

TEST(SpanishNumber, OnlyACountOfOneTakesTheSingular) {
    EXPECT_EQ(nameForCount(1, "bancos"), "banco");
    for (double n : {0.0, 2.0, 1.5, -1.0}) EXPECT_EQ(nameForCount(n, "bancos"), "bancos") << n;
}

TEST(SpanishNumber, ACountIsWrittenWithItsName) {
    EXPECT_EQ(countedName(1, "apuntes"), "1 apunte");
    EXPECT_EQ(countedName(1, "albaranes"), runtime::w1252("1 albarán"));
    EXPECT_EQ(countedName(0, "registros"), "0 registros");
    EXPECT_EQ(countedName(21, "asientos"), "21 asientos");
}

}  // namespace
}  // namespace vyr::common
