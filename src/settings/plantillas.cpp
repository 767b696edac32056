#include "settings/plantillas.h"

#include "common/company_routines.h"
#include "common/transforma.h"
#include "core/traduce.h"
#include "dbf/dbserver.h"
#include "platform/paths.h"
#include "runtime/codepage.h"
#include "runtime/error.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"

namespace vyr::settings {

namespace {

std::vector<std::string> tokenList(std::initializer_list<const char*> tokens) {
    std::vector<std::string> out;
    for (const char* t : tokens) out.push_back(runtime::w1252(t));
    return out;
}

TokensPlantillas& tokens() {
    static TokensPlantillas t;
    return t;
}

std::string numberText(long long n) { return std::to_string(n); }
std::string twoDigitYear(runtime::Date d) { return runtime::strZero(d.year() % 100, 2, 0); }
std::string fourDigitYear(runtime::Date d) { return runtime::str(d.year(), 4, 0); }
std::string monthText(runtime::Date d) { return runtime::strZero(d.month(), 2, 0); }

std::string fill(std::string_view plantilla, const std::vector<std::string>& names,
                 const std::vector<std::string>& values) {
    return std::string(runtime::rtrim(common::TRANSFORMA(plantilla, names, values)));
}

std::string bankName(const RPARAMETROS& p, int banco) {
    if (banco == -3) return core::TRADUCE_("Remesas de vencimientos");
    if (banco == -1) return core::TRADUCE_("Compensación de vencimientos");
    if (p.PATH.empty()) return {};
    auto file = platform::findPath(std::filesystem::path(p.PATH), "Bancos.dbf");
    if (!file) return {};
    dbf::DBSERVER banks(*file, true, true);
    return common::NOMBREBANCO(banco, banks);
}

}  // namespace

void INIGSPLANTILLAS() {
    TokensPlantillas& t = tokens();
    t.facturas = tokenList({"FACTURA", "2AÑO", "AÑO", "2AÑOR", "AÑOR", "MES", "MESR"});
    t.asientos = tokenList(
        {"FACTURA", "2AÑO", "AÑO", "NOMBRE", "COMERCIAL", "?COMERCIAL", "PLANTILLA", "FPROV"});
    t.extras = tokenList({"EXTRA", "2AÑO", "AÑO", "MES"});
    t.movbancos = tokenList({"NUMERO", "2AÑO", "AÑO", "MES", "BANCO"});
    t.albaranes = tokenList({"ALBARAN", "2AÑO", "AÑO", "MES"});
    t.inventarios = tokenList({"INVENTARIO", "2AÑO", "AÑO", "MES"});
    t.presupuestos = tokenList({"PRESUPUESTO", "2AÑO", "AÑO", "MES"});
    t.pedidos = tokenList({"PEDIDO", "2AÑO", "AÑO", "MES"});
    t.pedidosE = tokenList({"PEDIDO", "2AÑO", "AÑO", "MES"});
}

const TokensPlantillas& tokensPlantillas() {
    if (tokens().facturas.empty()) INIGSPLANTILLAS();
    return tokens();
}

std::string PLANTILLAFACT(const RPARAMETROS& p, int tabla, std::string_view tipo, long long n,
                          runtime::Date fecha, runtime::Date registro) {
    const std::string plantilla = tabla == 4 ? p.PLEMITIDAS(tipo) : p.PLRECIBIDAS(tipo);
    return std::string(runtime::ltrim(
        fill(plantilla, tokensPlantillas().facturas,
             {numberText(n), twoDigitYear(fecha), fourDigitYear(fecha), twoDigitYear(registro),
              fourDigitYear(registro), monthText(fecha), monthText(registro)})));
}

std::string PLANTILLAEXTRA(const RPARAMETROS& p, std::string_view tipo, long long n,
                           runtime::Date fecha) {
    return fill(p.PLEXTRAS(tipo), tokensPlantillas().extras,
                {numberText(n), twoDigitYear(fecha), fourDigitYear(fecha), monthText(fecha)});
}

std::string PLANTILLAMOVBAN(const RPARAMETROS& p, std::string_view tipo, long long n,
                            runtime::Date fecha, int banco) {
    return fill(p.PLMOVBAN(tipo), tokensPlantillas().movbancos,
                {numberText(n), twoDigitYear(fecha), fourDigitYear(fecha), monthText(fecha),
                 bankName(p, banco)});
}

std::string PLANTILLAALB(const RPARAMETROS& p, int tabla, std::string_view tipo, long long n,
                         runtime::Date fecha) {
    const TokensPlantillas& t = tokensPlantillas();
    std::string plantilla;
    const std::vector<std::string>* names = nullptr;
    switch (tabla) {
        case 30:
            plantilla = p.PLALBEMITIDAS(tipo);
            names = &t.albaranes;
            break;
        case 31:
            plantilla = p.PLALBRECIBIDAS(tipo);
            names = &t.albaranes;
            break;
        case 34:
            plantilla = p.PLALBINVENTARIOS(tipo);
            names = &t.inventarios;
            break;
        case 33:
            plantilla = p.PLALBPRESUPUESTOS(tipo);
            names = &t.presupuestos;
            break;
        case 40:
            plantilla = p.PLALBPEDIDOS(tipo);
            names = &t.pedidos;
            break;
        case 47:
            plantilla = p.PLALBPEDIDOSE(tipo);
            names = &t.pedidosE;
            break;
        default:
            return {};
    }
    return fill(plantilla, *names,
                {numberText(n), twoDigitYear(fecha), fourDigitYear(fecha), monthText(fecha)});
}

std::string PLANTILLACON(std::string_view plantilla, long long n, int anio, std::string_view nombre,
                         std::string_view comercial, std::string_view numeroDocumento,
                         std::string_view facturaProveedor) {
    const std::string name(runtime::rtrim(nombre));
    const std::string trade(runtime::rtrim(comercial));
    return fill(plantilla, tokensPlantillas().asientos,
                {numberText(n), runtime::strZero(anio % 100, 2, 0), runtime::str(anio, 4, 0), name,
                 trade, trade.empty() ? name : trade, std::string(numeroDocumento),
                 std::string(facturaProveedor)});
}

namespace {
bool freeNumbering(const DocumentoNumerado& d) { return d.TIPONUM == "9"; }
std::string alternativeNumber(const DocumentoNumerado& d) {
    return std::string(runtime::rtrim(d.CNUMALT));
}
}  // namespace

std::string PLANTEMI(const RPARAMETROS& p, const DocumentoNumerado& d) {
    if (freeNumbering(d)) return alternativeNumber(d);
    return PLANTILLAFACT(p, 4, d.TIPONUM, d.CNUMERO, d.FECHA, d.FREGISTRO);
}

std::string PLANTREC(const RPARAMETROS& p, const DocumentoNumerado& d) {
    if (freeNumbering(d)) return alternativeNumber(d);
    return PLANTILLAFACT(p, 14, d.TIPONUM, d.CNUMERO, d.FECHA, d.FREGISTRO);
}

std::string PLANTEXTRA(const RPARAMETROS& p, const DocumentoNumerado& d) {
    if (freeNumbering(d)) return alternativeNumber(d);
    return PLANTILLAEXTRA(p, d.TIPONUM, d.CNUMERO, d.FECHA);
}

std::string PLANTMOVBAN(const RPARAMETROS& p, const DocumentoNumerado& d) {
    if (freeNumbering(d)) return alternativeNumber(d);
    return PLANTILLAMOVBAN(p, d.TIPONUM, d.CNUMERO, d.FECHA, d.BANCO);
}

std::string PLANTALB(const RPARAMETROS& p, const DocumentoNumerado& d, int tabla) {
    if (freeNumbering(d)) return alternativeNumber(d);
    return PLANTILLAALB(p, tabla, d.TIPONUM, d.CNUMERO, d.FECHA);
}

}  // namespace vyr::settings
