/*
 * Declares four tables kept beside the main records, each with a layout built once on first use
 * and accessors that address fields by position, counted from 1. A change in a field list must
 * therefore be carried into the numbers below it. The order keys begin with TIPO, so records of
 * different kinds never mix in a key range even when their numbers are equal.
 */
#include "data/fadjuntos.h"

namespace vyr::data {

const TableLayout& FRECIBOS::layout() {
    // The key holds the kind and the party but not TIPOAP. The period record and the receipts of
    // customer 42 thus share one key, C followed by 42 padded to five places, and a reader has to
    // look at TIPOAP to tell them apart.
    static const TableLayout kLayout{
        "FRECIBOS",
        "Recibos",
        {{"TIPO", 'C', 1, 0},
         {"AGENTE", 'N', 5, 0},
         {"TIPOAP", 'C', 1, 0},
         {"DIA", 'N', 2, 0},
         {"MES", 'N', 2, 0},
         {"EJERCICIO", 'N', 4, 0},
         {"IMPORTE", 'C', 30, 0},
         {"CONCEPTO", 'C', 64, 0},
         {"RSEPARADO", 'L', 1, 0},
         {"VTO", 'C', 20, 0}},
        {{"AGENTE", true, true, "TIPO+STR(AGENTE,5)", ""}},
        true,
        {},
        TableFolder::Company,
    };
    return kLayout;
}

FRECIBOS::FRECIBOS() = default;

std::string FRECIBOS::TIPO() { return textField(1); }
void FRECIBOS::TIPO(std::string_view value) { assignText(1, value); }
double FRECIBOS::AGENTE() { return numberField(2); }
void FRECIBOS::AGENTE(double value) { assignNumber(2, value); }
std::string FRECIBOS::TIPOAP() { return textField(3); }
void FRECIBOS::TIPOAP(std::string_view value) { assignText(3, value); }
double FRECIBOS::DIA() { return numberField(4); }
void FRECIBOS::DIA(double value) { assignNumber(4, value); }
double FRECIBOS::MES() { return numberField(5); }
void FRECIBOS::MES(double value) { assignNumber(5, value); }
double FRECIBOS::EJERCICIO() { return numberField(6); }
void FRECIBOS::EJERCICIO(double value) { assignNumber(6, value); }
// Held as text of 30 characters, unlike the numeric IMPORTE of the adjustments and document
// headings, so a caller that needs a figure has to convert it.
std::string FRECIBOS::IMPORTE() { return textField(7); }
void FRECIBOS::IMPORTE(std::string_view value) { assignText(7, value); }
std::string FRECIBOS::CONCEPTO() { return textField(8); }
void FRECIBOS::CONCEPTO(std::string_view value) { assignText(8, value); }
bool FRECIBOS::RSEPARADO() { return logicalField(9); }
void FRECIBOS::RSEPARADO(bool value) { assignLogical(9, value); }
std::string FRECIBOS::VTO() { return textField(10); }
void FRECIBOS::VTO(std::string_view value) { assignText(10, value); }

const TableLayout& FREFAPUNTES::layout() {
    // The two orders allow a search from either number within a kind. Each STR width equals its
    // field's width, 3 and 8, and a search key must be padded the same way to match.
    static const TableLayout kLayout{
        "FREFAPUNTES",
        "Tiporefa",
        {{"TIPO", 'C', 1, 0}, {"NUMERO", 'N', 3, 0}, {"TPNUMERO", 'N', 8, 0}},
        {{"NUMERO", true, true, "TIPO+STR(NUMERO,3)", ""},
         {"TPNUMERO", true, true, "TIPO+STR(TPNUMERO,8)", ""}},
        true,
        {},
        TableFolder::Company,
    };
    return kLayout;
}

FREFAPUNTES::FREFAPUNTES() = default;

// TIPO and NUMERO fill positions 1 and 2, which makes this the third field.
double FREFAPUNTES::TPNUMERO() { return numberField(3); }
void FREFAPUNTES::TPNUMERO(double value) { assignNumber(3, value); }

const TableLayout& FFOTOS::layout() {
    // Item 12 and customer 12 have separate keys, A and C each followed by 12 padded to eight
    // places.
    static const TableLayout kLayout{
        "FFOTOS",
        "Fotos",
        {{"TIPO", 'C', 1, 0},
         {"NUMERO", 'N', 8, 0},
         {"NOMBRE", 'C', 64, 0},
         {"MOSTRAR", 'L', 1, 0},
         {"IZQ", 'N', 4, 0},
         {"ARR", 'N', 4, 0},
         {"ANCHO", 'N', 4, 0},
         {"ALTO", 'N', 4, 0}},
        {{"NUMERO", true, true, "TIPO+STR(NUMERO,8)", ""}},
        true,
        {},
        TableFolder::Company,
    };
    return kLayout;
}

FFOTOS::FFOTOS() = default;

std::string FFOTOS::NOMBRE() { return textField(3); }
void FFOTOS::NOMBRE(std::string_view value) { assignText(3, value); }
bool FFOTOS::MOSTRAR() { return logicalField(4); }
void FFOTOS::MOSTRAR(bool value) { assignLogical(4, value); }
double FFOTOS::IZQ() { return numberField(5); }
void FFOTOS::IZQ(double value) { assignNumber(5, value); }
double FFOTOS::ARR() { return numberField(6); }
void FFOTOS::ARR(double value) { assignNumber(6, value); }
double FFOTOS::ANCHO() { return numberField(7); }
void FFOTOS::ANCHO(double value) { assignNumber(7, value); }
double FFOTOS::ALTO() { return numberField(8); }
void FFOTOS::ALTO(double value) { assignNumber(8, value); }

const TableLayout& FREFERENCIAS::layout() {
    // The second order sorts by text within a kind. TEXTO enters the key at its full 30
    // characters, so a shorter search text has to be padded for an exact match.
    static const TableLayout kLayout{
        "FREFERENCIAS",
        "Tiporef",
        {{"TIPO", 'C', 1, 0}, {"NUMERO", 'N', 3, 0}, {"TEXTO", 'C', 30, 0}},
        {{"NUMERO", true, true, "TIPO+STR(NUMERO,3)", ""}, {"TEXTO", true, true, "TIPO+TEXTO", ""}},
        true,
        {},
        TableFolder::Company,
    };
    return kLayout;
}

FREFERENCIAS::FREFERENCIAS() = default;

}  // namespace vyr::data
