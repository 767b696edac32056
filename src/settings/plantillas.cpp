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

std::vector<std::string> lista(std::initializer_list<const char*> tokens) {
    std::vector<std::string> out;
    for (const char* t : tokens) out.push_back(runtime::w1252(t));
    return out;
}

TokensPlantillas& tokens() {
    static TokensPlantillas t;
    return t;
}

std::string numero(long long n) { return std::to_string(n); }
std::string anio2(runtime::Date d) { return runtime::strZero(d.year() % 100, 2, 0); }
std::string anio4(runtime::Date d) { return runtime::str(d.year(), 4, 0); }
std::string mes(runtime::Date d) { return runtime::strZero(d.month(), 2, 0); }

std::string fill(std::string_view plantilla, const std::vector<std::string>& names,
                 const std::vector<std::string>& values) {
    return std::string(runtime::rtrim(common::TRANSFORMA(plantilla, names, values)));
}

std::string nombreBanco(const RPARAMETROS& p, int banco) {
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
    t.facturas = lista({"FACTURA", "2AÑO", "AÑO", "2AÑOR", "AÑOR", "MES", "MESR"});
    t.asientos = lista(
        {"FACTURA", "2AÑO", "AÑO", "NOMBRE", "COMERCIAL", "?COMERCIAL", "PLANTILLA", "FPROV"});
    t.extras = lista({"EXTRA", "2AÑO", "AÑO", "MES"});
    t.movbancos = lista({"NUMERO", "2AÑO", "AÑO", "MES", "BANCO"});
    t.albaranes = lista({"ALBARAN", "2AÑO", "AÑO", "MES"});
    t.inventarios = lista({"INVENTARIO", "2AÑO", "AÑO", "MES"});
    t.presupuestos = lista({"PRESUPUESTO", "2AÑO", "AÑO", "MES"});
    t.pedidos = lista({"PEDIDO", "2AÑO", "AÑO", "MES"});
    t.pedidosE = lista({"PEDIDO", "2AÑO", "AÑO", "MES"});
}

const TokensPlantillas& tokensPlantillas() {
    if (tokens().facturas.empty()) INIGSPLANTILLAS();
    return tokens();
}

std::string PLANTILLAFACT(const RPARAMETROS& p, int tabla, std::string_view tipo, long long n,
                          runtime::Date fecha, runtime::Date registro) {
    const std::string plantilla = tabla == 4 ? p.PLEMITIDAS(tipo) : p.PLRECIBIDAS(tipo);
    return std::string(runtime::ltrim(fill(plantilla, tokensPlantillas().facturas,
                                           {numero(n), anio2(fecha), anio4(fecha), anio2(registro),
                                            anio4(registro), mes(fecha), mes(registro)})));
}

std::string PLANTILLAEXTRA(const RPARAMETROS& p, std::string_view tipo, long long n,
                           runtime::Date fecha) {
    return fill(p.PLEXTRAS(tipo), tokensPlantillas().extras,
                {numero(n), anio2(fecha), anio4(fecha), mes(fecha)});
}

std::string PLANTILLAMOVBAN(const RPARAMETROS& p, std::string_view tipo, long long n,
                            runtime::Date fecha, int banco) {
    return fill(p.PLMOVBAN(tipo), tokensPlantillas().movbancos,
                {numero(n), anio2(fecha), anio4(fecha), mes(fecha), nombreBanco(p, banco)});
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
    return fill(plantilla, *names, {numero(n), anio2(fecha), anio4(fecha), mes(fecha)});
}

std::string PLANTILLACON(std::string_view plantilla, long long n, int anio, std::string_view nombre,
                         std::string_view comercial, std::string_view numeroDocumento,
                         std::string_view facturaProveedor) {
    const std::string name(runtime::rtrim(nombre));
    const std::string trade(runtime::rtrim(comercial));
    return fill(plantilla, tokensPlantillas().asientos,
                {numero(n), runtime::strZero(anio % 100, 2, 0), runtime::str(anio, 4, 0), name,
                 trade, trade.empty() ? name : trade, std::string(numeroDocumento),
                 std::string(facturaProveedor)});
}

namespace {
bool libre(const DocumentoNumerado& d) { return d.TIPONUM == "9"; }
std::string alternativo(const DocumentoNumerado& d) {
    return std::string(runtime::rtrim(d.CNUMALT));
}
}  // namespace

std::string PLANTEMI(const RPARAMETROS& p, const DocumentoNumerado& d) {
    if (libre(d)) return alternativo(d);
    return PLANTILLAFACT(p, 4, d.TIPONUM, d.CNUMERO, d.FECHA, d.FREGISTRO);
}

std::string PLANTREC(const RPARAMETROS& p, const DocumentoNumerado& d) {
    if (libre(d)) return alternativo(d);
    return PLANTILLAFACT(p, 14, d.TIPONUM, d.CNUMERO, d.FECHA, d.FREGISTRO);
}

std::string PLANTEXTRA(const RPARAMETROS& p, const DocumentoNumerado& d) {
    if (libre(d)) return alternativo(d);
    return PLANTILLAEXTRA(p, d.TIPONUM, d.CNUMERO, d.FECHA);
}

std::string PLANTMOVBAN(const RPARAMETROS& p, const DocumentoNumerado& d) {
    if (libre(d)) return alternativo(d);
    return PLANTILLAMOVBAN(p, d.TIPONUM, d.CNUMERO, d.FECHA, d.BANCO);
}

std::string PLANTALB(const RPARAMETROS& p, const DocumentoNumerado& d, int tabla) {
    if (libre(d)) return alternativo(d);
    return PLANTILLAALB(p, tabla, d.TIPONUM, d.CNUMERO, d.FECHA);
}

}  // namespace vyr::settings
