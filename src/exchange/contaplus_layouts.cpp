/*
 * Holds the field layouts of three tables as lists of descriptors (name, type, width, decimals),
 * in record order. Each function builds its list on its first call and then hands out the same
 * constant list, so callers share it and none can change it.
 */
#include "exchange/contaplus_layouts.h"

namespace vyr::exchange {

// Carries both PTADEBE/PTAHABER and EURODEBE/EUROHABER, so a table of this layout meets
// DiarioFile's rules in either currency and also gives it the other pair for otherAmount.
const std::vector<dbf::DbfField>& xdiarioFields() {
    // A numeric width counts the point and any minus sign: 16 with 2 decimals leaves 13 whole
    // digits, or 12 when negative, and 5 with 2 stops at 99.99. DBF field names hold at most 10
    // characters, which BASEIMP_RT already fills.
    static const std::vector<dbf::DbfField> fields = {
        {"ASIEN", 'N', 6, 0},       {"FECHA", 'D', 8, 0},       {"SUBCTA", 'C', 12, 0},
        {"CONTRA", 'C', 12, 0},     {"PTADEBE", 'N', 16, 2},    {"CONCEPTO", 'C', 25, 0},
        {"PTAHABER", 'N', 16, 2},   {"FACTURA", 'N', 8, 0},     {"BASEIMPO", 'N', 16, 2},
        {"IVA", 'N', 5, 2},         {"RECEQUIV", 'N', 5, 2},    {"DOCUMENTO", 'C', 10, 0},
        {"DEPARTA", 'C', 3, 0},     {"CLAVE", 'C', 6, 0},       {"ESTADO", 'C', 1, 0},
        {"NCASADO", 'N', 6, 0},     {"TCASADO", 'N', 1, 0},     {"TRANS", 'N', 6, 0},
        {"CAMBIO", 'N', 16, 6},     {"DEBEME", 'N', 16, 2},     {"HABERME", 'N', 16, 2},
        {"AUXILIAR", 'C', 1, 0},    {"SERIE", 'C', 1, 0},       {"SUCURSAL", 'C', 4, 0},
        {"CODDIVISA", 'C', 5, 0},   {"IMPAUXME", 'N', 16, 2},   {"MONEDAUSO", 'C', 1, 0},
        {"EURODEBE", 'N', 16, 2},   {"EUROHABER", 'N', 16, 2},  {"BASEEURO", 'N', 16, 2},
        {"NOCONV", 'L', 1, 0},      {"NUMEROINV", 'C', 10, 0},  {"SERIE_RT", 'C', 1, 0},
        {"FACTU_RT", 'N', 8, 0},    {"BASEIMP_RT", 'N', 16, 2}, {"BASEIMP_RF", 'N', 16, 2},
        {"RECTIFICA", 'L', 1, 0},   {"FECHA_RT", 'D', 8, 0},    {"NIC", 'C', 1, 0},
        {"LPERIODICO", 'L', 1, 0},  {"CODMOVPER", 'N', 6, 0},   {"LINTERRUMP", 'L', 1, 0},
        {"SEGACTIV", 'C', 6, 0},    {"SEGGEOGR", 'C', 6, 0},    {"LRECT349", 'L', 1, 0},
        {"FECHA_OP", 'D', 8, 0},    {"FECHA_EX", 'D', 8, 0},    {"DEPARTA5", 'C', 5, 0},
        {"FACTURA10", 'C', 10, 0},  {"PORCEN_ANA", 'N', 5, 2},  {"PORCEN_SEG", 'N', 5, 2},
        {"NUMAPUNTE", 'N', 6, 0},   {"EUROTOTAL", 'N', 16, 2},  {"RAZONSOC", 'C', 100, 0},
        {"APELLIDO1", 'C', 50, 0},  {"APELLIDO2", 'C', 50, 0},  {"TIPOOPE", 'C', 1, 0},
        {"NFACTICK", 'N', 8, 0},    {"NUMACUINI", 'C', 40, 0},  {"NUMACUFIN", 'C', 40, 0},
        {"TERIDNIF", 'N', 1, 0},    {"TERNIF", 'C', 15, 0},     {"TERNOM", 'C', 40, 0},
        {"TERNIF14", 'C', 9, 0},    {"TBIENTRAN", 'L', 1, 0},   {"TBIENCOD", 'C', 10, 0},
        {"TRANSINM", 'L', 1, 0},    {"METAL", 'L', 1, 0},       {"METALIMP", 'N', 16, 2},
        {"CLIENTE", 'C', 12, 0},    {"OPBIENES", 'N', 1, 0},    {"FACTURAEX", 'C', 40, 0},
        {"TIPOFAC", 'C', 1, 0},     {"TIPOIVA", 'C', 1, 0},     {"GUID", 'C', 40, 0},
        {"L340", 'L', 1, 0},        {"METALEJE", 'N', 4, 0},    {"DOCUMENT15", 'C', 15, 0},
        {"CLIENTESUP", 'C', 12, 0}, {"FECHASUP", 'D', 8, 0},    {"IMPORTESUP", 'N', 16, 2},
        {"DOCSUP", 'C', 40, 0},     {"CLIENTEPRO", 'C', 12, 0}, {"FECHAPRO", 'D', 8, 0},
        {"IMPORTEPRO", 'N', 16, 2}, {"DOCPRO", 'C', 40, 0},     {"NCLAVEIRPF", 'N', 2, 0},
        {"LARREND347", 'L', 1, 0},  {"NSITINMUEB", 'N', 1, 0},  {"CREFCATAST", 'C', 25, 0},
        {"CONCIL347", 'N', 1, 0},   {"TIPOREGULA", 'N', 2, 0},  {"NCRITCAJA", 'N', 2, 0},
        {"LCRITCAJA", 'L', 1, 0},   {"DMAXLIQUI", 'D', 8, 0},   {"NTOTALFAC", 'N', 16, 2},
        {"IDFACTURA", 'C', 32, 0},  {"NCOBRPAGO", 'N', 16, 2},  {"NTIPOIG", 'N', 2, 0},
        {"DEVOIVAID", 'C', 50, 0},  {"LDEVOLUIVA", 'L', 1, 0},
    };
    // The reference stays valid after the return because the list is static.
    return fields;
}

// The seven names are those SubctaFile looks up, all of characters, with COD well over its minimum
// width of 4.
const std::vector<dbf::DbfField>& xsubctaFields() {
    // A DBF record finds its fields by the widths before them, after one deletion byte: COD starts
    // at offset 1, TITULO at 13, NIF at 53. Reordering or resizing an entry moves those after it.
    static const std::vector<dbf::DbfField> fields = {
        {"COD", 'C', 12, 0},       {"TITULO", 'C', 40, 0},    {"NIF", 'C', 15, 0},
        {"DOMICILIO", 'C', 35, 0}, {"POBLACION", 'C', 25, 0}, {"PROVINCIA", 'C', 20, 0},
        {"CODPOSTAL", 'C', 5, 0},
    };
    return fields;
}

const std::vector<dbf::DbfField>& xdatasiFields() {
    // ASIEN has the same 6 digits as in the journal layout, so both hold entry numbers up to
    // 999999; widening one alone would let them differ.
    static const std::vector<dbf::DbfField> fields = {
        {"ASIEN", 'N', 6, 0},
        {"CCOMENT", 'C', 40, 0},
    };
    return fields;
}

}  // namespace vyr::exchange
