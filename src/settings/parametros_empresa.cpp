/*
 * Carries the company settings between RPARAMETROS and the plain values that a dialog edits.
 * cargarValores fills them, comprobarValores reports the first problem, and grabarParametros
 * copies them back, converts the account length if it changed and saves. The saving step does not
 * repeat the checks, so they have to be run before it. Loading and copying mirror each other field
 * by field, and a setting added to one needs its counterpart in the other. The rest supplies
 * template tokens, accounts and chart names for the dialog to offer.
 */
#include "settings/parametros_empresa.h"

#include <algorithm>
#include <cctype>

#include "common/text_routines.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "dbf/dbserver.h"
#include "platform/paths.h"
#include "runtime/error.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/account_digit_change.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::settings {

using core::TRADUCE_;

// The position of an entry is its link to the settings: treasuryFields() lists the fields in this
// same order and ValoresParametros::tesoreria is indexed alike. An entry added or moved here must
// be added or moved there too.
const std::array<PlantillaTesoreria, 8>& plantillasTesoreria() {
    static const std::array<PlantillaTesoreria, 8> lista{{
        {"PLRECBAN", "{COBROPAGO} REC {PLANTILLA} {FPROV}-{?COMERCIAL}"},
        {"PLEMIBAN", "{COBROPAGO} EMI {PLANTILLA} {?COMERCIAL}"},
        {"PLEXTBAN", "{COBROPAGO} EXT {FECHA}[{EXTRA}] {TEXTO}"},
        {"PLTRABAN", "TRANSFERENCIA {ADESDE} {BANCO} {DESDEA} {OTROBANCO}"},
        {"PLDIRBAN", "{COBROPAGO} {CUENTA}-{DIRECTO}"},
        {"PLCTABAN", "{COBROPAGO} {CUENTA}-{NOMBRECUENTA}"},
        {"PLPTEBAN", "{COBROPAGO} PENDIENTE DE APLICACION"},
        {"PLREMBAN", "{COBROPAGO} REMESA {TEXTO}"},
    }};
    return lista;
}

// The prefix builds the command keys of each document's mail, so "EMI" gives "EMI_ASUNTO" and
// "EMI_MENSAJE". The position is also the index into asuntos and mensajes.
const std::array<FilaCorreo, 4>& correoFilas() {
    static const std::array<FilaCorreo, 4> filas{{
        {"Facturas Emitidas", "EMI", "Factura"},
        {"Albaranes emitidos", "ALBE", "Albarán"},
        {"Pedidos a proveedores", "PEDE", "Pedido"},
        {"Presupuestos emitidos", "PREE", "Presupuesto"},
    }};
    return filas;
}

namespace {

// The treasury fields in the order of plantillasTesoreria().
std::array<std::string RPARAMETROS::*, 8> treasuryFields() {
    return {&RPARAMETROS::PLRECBAN, &RPARAMETROS::PLEMIBAN, &RPARAMETROS::PLEXTBAN,
            &RPARAMETROS::PLTRABAN, &RPARAMETROS::PLDIRBAN, &RPARAMETROS::PLCTABAN,
            &RPARAMETROS::PLPTEBAN, &RPARAMETROS::PLREMBAN};
}

// The position here is the index into ValoresParametros::identidad, for loading and copying alike,
// so whatever addresses that array by number depends on this order.
std::array<std::string RPARAMETROS::*, 13> identityFields() {
    return {&RPARAMETROS::IDNOMBRE,       &RPARAMETROS::IDCOMERCIAL, &RPARAMETROS::IDDOMICILIO,
            &RPARAMETROS::IDLOCALIDAD,    &RPARAMETROS::IDPROVINCIA, &RPARAMETROS::IDCOD_POSTAL,
            &RPARAMETROS::IDAP_CORREOS,   &RPARAMETROS::IDEMAIL,     &RPARAMETROS::IDTELEFONO,
            &RPARAMETROS::IDCOLONIA,      &RPARAMETROS::IDESTADO,    &RPARAMETROS::IDNIF,
            &RPARAMETROS::IDADMINISTRADOR};
}

std::string rtrim(std::string_view s) { return std::string(runtime::rtrim(s)); }
std::string alltrim(std::string_view s) { return std::string(runtime::alltrim(s)); }
bool isBlank(std::string_view s) { return runtime::alltrim(s).empty(); }
int toInt(std::string_view s) { return static_cast<int>(runtime::val(s)); }
std::string numberText(long n) { return std::to_string(n); }
// An empty stored value is loaded as "x", which is neither of these, so copiarValores turns it
// back into an empty one.
bool deliveryNotePrintingOn(std::string_view v) { return v == "1" || v == "A"; }

}  // namespace

// The income and expense groups are account prefixes: anything that is not a
// number is dropped, and an empty list falls back to the chart's own group.
std::string MIRAIG(std::string_view lista, std::string_view defecto) {
    // Blanks go before the split, so "70, 7a,,75" becomes "70,7a,,75" and ends as "70,75": the
    // piece with a letter and the empty one are dropped.
    std::string texto;
    for (char c : lista) {
        if (c != ' ') texto.push_back(c);
    }
    std::string resultado;
    std::size_t desde = 0;
    while (!texto.empty() && desde <= texto.size()) {
        // Without a further comma the search result is cut down to the text length; the last piece
        // then runs to the end, and the step past it ends the loop.
        const std::size_t coma = std::min(texto.find(',', desde), texto.size());
        const std::string trozo = texto.substr(desde, coma - desde);
        if (!trozo.empty() && common::ESSOLONUMEROS(trozo)) {
            if (!resultado.empty()) resultado += ",";
            resultado += trozo;
        }
        desde = coma + 1;
    }
    return resultado.empty() ? std::string(defecto) : resultado;
}

// A template left at its default is stored empty, so that it follows the
// default wherever that is read.
std::string GRABADATOSTES_(std::string_view defecto, std::string_view texto) {
    // Trailing blanks do not make a template differ from its default. As cargarValores shows the
    // default for an empty field, a template the user clears also comes back as the default.
    std::string t = rtrim(texto);
    return t == defecto ? std::string() : t;
}

// Reads everything from the given company except the account length, which is program-wide. NOIVA
// and NOREDUCEAPUNTES are stored as negatives and shown as positives; copiarValores inverts them
// again.
ValoresParametros cargarValores(const RPARAMETROS& e) {
    ValoresParametros v;
    const auto identidad = identityFields();
    for (std::size_t i = 0; i < identidad.size(); ++i) v.identidad[i] = e.*identidad[i];

    v.moneda = e.ENEUROS ? 2 : 1;
    v.siIva = !e.NOIVA;
    // The tax name is offered only when the company does not use IVA, because copiarValores writes
    // "IVA" itself in the other case.
    v.nomSistema = e.NOIVA ? e.ETIIVA : std::string();
    v.siReduceApuntes = !e.NOREDUCEAPUNTES;
    // The date control has no stored flag of its own: one date being set is enough to show it as
    // on.
    v.siControlFechas = !e.FECHAINICIO.empty() || !e.FECHAFINAL.empty();
    if (v.siControlFechas) {
        v.fechaInicio = e.FECHAINICIO.empty() ? std::string() : e.FECHAINICIO.text(true);
        v.fechaFinal = e.FECHAFINAL.empty() ? std::string() : e.FECHAFINAL.text(true);
    }
    v.soloLectura = e.SOLOLECTURA;

    v.pteAplic = e.PTEAPLIC;
    v.ivaDebe = e.IVADEBE;
    v.ivaHaber = e.IVAHABER;
    v.pyg = e.PYG;
    v.difCambio = e.DIFCAMBIO;
    v.clVarios = e.CLVARIOS;
    v.clOcasionales = e.CLOCASIONALES;
    v.prVarios = e.PRVARIOS;
    v.prOcasionales = e.PROCASIONALES;
    v.ingresos = e.GINGRESOS;
    v.gastos = e.GGASTOS;
    // The percentage belongs to the account and is left empty without one, just as copiarValores
    // clears it.
    if (!e.IRPFCUENTA.empty()) {
        v.irpfCuenta = e.IRPFCUENTA;
        v.irpfPorc = e.IRPFPORC;
    }
    v.pgc = e.PGC;
    v.digitosCuentas = std::to_string(core::NDIGITOSCUENTA);
    // This starting position has an effect only when the number of digits is changed before
    // saving.
    v.posDigitosCuentas = "4";

    v.formCuentas = e.FORMCUENTAS;

    const auto tes = treasuryFields();
    for (std::size_t i = 0; i < tes.size(); ++i) {
        const std::string& valor = e.*tes[i];
        v.tesoreria[i] = valor.empty() ? plantillasTesoreria()[i].defecto : valor;
    }

    v.recibidasCon = e.PLRECCON;
    v.emitidasCon = e.PLEMICON;
    v.cCaja = e.SICCAJAEMITIDAS;
    v.fcProv = e.SIFCONTRECPROV;
    v.frHoy = e.FECREGRECIBIDAS == "H";
    v.frAsiento = e.FECREGRECIBIDAS == "A";
    // Any order but 4 counts as by number, so a company with 0 stored shows the box ticked and is
    // saved with 2.
    v.roNum = e.NORDENRECIBIDAS != 4;
    v.eoNum = e.NORDENEMITIDAS != 4;
    v.textoVto = e.VTOAUTOMATICO;
    v.textoVtoIrpf = e.VTOIRPFRECIBIDAS;

    v.decPrecios = numberText(e.DECPRECIOS);
    v.decCantidades = numberText(e.DECCANTIDADES);
    v.siFijoDecPrecios = e.SIFIJODECPRECIOS;
    v.siFijoDecCantidades = e.SIFIJODECCANTIDADES;
    v.siPreguntaNotas = e.SIPREGUNTANOTAS;
    v.sangria = e.VALORCOMANDO("SANGRIAMASTEXTO");
    v.siActualizarEmitidos = e.SIACTUALIZAREMITIDOS;
    v.siActualizarRecibidos = e.SIACTUALIZARRECIBIDOS;
    v.impAlbaranes = e.IMPALBARANES.empty() ? "x" : e.IMPALBARANES;
    v.impAlbLineasAntes = numberText(e.IMPALBLINEASANTES);
    v.impAlbLineasDespues = numberText(e.IMPALBLINEASDESPUES);
    v.impAlbPlantilla = e.IMPALBPLANTILLA;
    v.albFechaUltimo = e.FECHANUEVOSALB == 1;
    // Warehouse n is coded by the one character 31 + n, from the blank on:
    // the code the document lines store in their one-character field.
    for (std::size_t n = 1; n <= v.almacenes.size(); ++n) {
        const std::string codigo(1, static_cast<char>(31 + n));
        // The first entry with the code wins, and a warehouse without an entry keeps an empty
        // name.
        for (const Almacen& a : e.AALMACENES) {
            if (a.codigo == codigo) {
                v.almacenes[n - 1] = a.nombre;
                break;
            }
        }
    }

    v.inicialExp = e.INICIALEXP;
    for (std::size_t i = 0; i < correoFilas().size(); ++i) {
        const FilaCorreo& f = correoFilas()[i];
        const std::string prefijo = f.prefijo;
        v.asuntos[i] = e.VALORCOMANDO(prefijo + "_ASUNTO");
        // Unlike a treasury template, this default is not emptied again on saving: copiarValores
        // stores the subject as shown, in the language it was translated to here.
        if (v.asuntos[i].empty()) v.asuntos[i] = TRADUCE_(f.documento) + " {NUMERO} de {FECHA}";
        v.mensajes[i] = e.VALORCOMANDO(prefijo + "_MENSAJE");
    }
    return v;
}

// Stops at the first failure, so the order of the tests is the order in which the user meets the
// messages. The page in the result tells the caller where the value is; some errors carry none.
// digitosActuales is the length in force now, not the one typed.
std::optional<ErrorParametros> comprobarValores(const ValoresParametros& v, int digitosActuales) {
    using P = PestanaParametros;
    const auto error = [](const char* texto, std::optional<P> pestana) {
        return ErrorParametros{TRADUCE_(texto), pestana};
    };
    if (isBlank(v.pteAplic)) {
        return error("Falta la cuenta que recoge los movimientos no asignados en bancos",
                     P::Cuentas);
    }
    if (isBlank(v.ivaDebe)) return error("Falta la cuenta de IVA a devolver", P::Cuentas);
    if (isBlank(v.ivaHaber)) return error("Falta la cuenta de IVA a pagar", P::Cuentas);
    if (isBlank(v.pyg)) return error("Falta la cuenta de Pérdidas y Ganancias", P::Cuentas);
    if (isBlank(v.difCambio)) {
        return error("Falta la cuenta a asignar las diferencias de cambio", P::Cuentas);
    }
    // The percentage as typed, with the program's decimal sign, whichever it is.
    if (!isBlank(v.irpfCuenta) &&
        std::abs(runtime::val(runtime::strtran(v.irpfPorc, ",", "."))) < 0.001) {
        // Reached with an account but a percentage below 0.001 in size: "0,5" is read as 0.5 and
        // passes, "0" does not. A negative percentage passes too, as the sign is ignored.
        return error("Falta el porcentaje de IRPF", P::Cuentas);
    }
    if (!v.siIva && isBlank(v.nomSistema)) {
        ErrorParametros e = error(
            "Se ha de indicar un nombre al sistema impositivo si no es el de IVA", P::General);
        e.focoNomSistema = true;
        return e;
    }
    // Equal dates pass, giving a period of one day. With the control off the texts are not looked
    // at, since copiarValores discards them.
    if (v.siControlFechas &&
        runtime::Date::fromText(v.fechaInicio) > runtime::Date::fromText(v.fechaFinal)) {
        return error("Error al indicar las fechas de control en el apartado General", std::nullopt);
    }
    const int digitos = toInt(v.digitosCuentas);
    if (digitos < 1 || digitos > 12) {
        return error("Los dígitos de las cuentas han de estar entre 1 y 12", P::Cuentas);
    }
    const int posicion = toInt(v.posDigitosCuentas);
    // The position refers to the codes as they are now: going from 8 digits to 10, it may be 0 to
    // 8.
    if (posicion < 0 || posicion > digitosActuales) {
        return ErrorParametros{
            TRADUCE_("La posición de inserción o borrado ha de estar entre 0 y") + " " +
                std::to_string(digitosActuales),
            P::Cuentas};
    }
    const std::string formato = alltrim(v.formCuentas);
    // FCUENTA shows one character of the code for each nine, so the mask must have as many as the
    // new length. For 8 digits "999.99999" passes and "999.9999", with seven, does not. A change
    // of length therefore needs a matching change of mask, or an empty one.
    if (!formato.empty() && std::count(formato.begin(), formato.end(), '9') != digitos) {
        return ErrorParametros{
            core::_2(TRADUCE_("El formato de visualización de cuentas (%1) es incorrecto, ha de "
                              "contener %2 nueves."),
                     formato, std::to_string(digitos)),
            std::nullopt};
    }
    return std::nullopt;
}

// Changes the settings object in memory only; storing it is left to GRABAR. The account length and
// the insertion position are not copied, because grabarParametros handles them through the
// conversion.
void copiarValores(const ValoresParametros& v, RPARAMETROS& e, std::string_view signoDecimal) {
    const auto tes = treasuryFields();
    for (std::size_t i = 0; i < tes.size(); ++i) {
        e.*tes[i] = GRABADATOSTES_(plantillasTesoreria()[i].defecto, v.tesoreria[i]);
    }
    e.PLRECCON = rtrim(v.recibidasCon);
    e.PLEMICON = rtrim(v.emitidasCon);
    e.SICCAJAEMITIDAS = v.cCaja;
    e.SIFCONTRECPROV = v.fcProv;
    // Only frHoy is read: everything that is not "H" is stored as "A".
    e.FECREGRECIBIDAS = v.frHoy ? "H" : "A";
    // The invoice lists open in order 2 (by number) or 4 (by date).
    e.NORDENRECIBIDAS = v.roNum ? 2 : 4;
    e.NORDENEMITIDAS = v.eoNum ? 2 : 4;
    e.VTOAUTOMATICO = v.textoVto;
    e.VTOIRPFRECIBIDAS = v.textoVtoIrpf;

    // ENEUROS and NOIVA are read back from the object just below, so each must be set before
    // DECIMALES and ETIIVA are worked out from it.
    e.ENEUROS = v.moneda == 2;
    // Pesetas have no cents.
    e.DECIMALES = e.ENEUROS ? 2 : 0;
    e.NOIVA = !v.siIva;
    e.ETIIVA = e.NOIVA ? rtrim(v.nomSistema) : std::string("IVA");
    e.NOREDUCEAPUNTES = !v.siReduceApuntes;

    e.INICIALEXP = v.inicialExp;
    for (std::size_t i = 0; i < correoFilas().size(); ++i) {
        const std::string prefijo = correoFilas()[i].prefijo;
        e.ESCRIBIRCOMANDO(prefijo + "_ASUNTO", v.asuntos[i]);
        e.ESCRIBIRCOMANDO(prefijo + "_MENSAJE", v.mensajes[i]);
    }

    if (v.siControlFechas) {
        e.FECHAINICIO = runtime::Date::fromText(v.fechaInicio);
        e.FECHAFINAL = runtime::Date::fromText(v.fechaFinal);
    } else {
        // Emptying both dates is what records the control as off, since cargarValores derives the
        // switch from them.
        e.FECHAINICIO = runtime::Date();
        e.FECHAFINAL = runtime::Date();
    }
    e.SOLOLECTURA = v.soloLectura;

    e.PTEAPLIC = v.pteAplic;
    e.IVADEBE = v.ivaDebe;
    e.IVAHABER = v.ivaHaber;
    e.PYG = v.pyg;
    e.DIFCAMBIO = v.difCambio;
    e.CLVARIOS = v.clVarios;
    e.CLOCASIONALES = v.clOcasionales;
    e.PRVARIOS = v.prVarios;
    e.PROCASIONALES = v.prOcasionales;
    // The last argument is the group used when nothing valid was typed: 7 for income, 6 for
    // expenses.
    e.GINGRESOS = MIRAIG(v.ingresos, "7");
    e.GGASTOS = MIRAIG(v.gastos, "6");
    e.IRPFCUENTA = v.irpfCuenta;
    if (v.irpfCuenta.empty()) {
        e.IRPFPORC.clear();
    } else {
        // Stored with a point whatever the user's decimal sign, so that
        // every machine reads the same percentage.
        std::string porc = alltrim(v.irpfPorc);
        // An empty sign would match at every position, so it is left out. With "," as the sign
        // "15,5" becomes "15.5"; searching on from the next character also lets the loop end when
        // the sign already is a point.
        if (!signoDecimal.empty()) {
            for (std::size_t p = porc.find(signoDecimal); p != std::string::npos;
                 p = porc.find(signoDecimal, p + 1)) {
                porc.replace(p, signoDecimal.size(), ".");
            }
        }
        e.IRPFPORC = porc;
    }
    e.PGC = v.pgc;

    const auto identidad = identityFields();
    for (std::size_t i = 0; i < identidad.size(); ++i) e.*identidad[i] = v.identidad[i];

    e.FORMCUENTAS = alltrim(v.formCuentas);

    e.DECPRECIOS = toInt(v.decPrecios);
    e.DECCANTIDADES = toInt(v.decCantidades);
    e.SIFIJODECPRECIOS = v.siFijoDecPrecios;
    e.SIFIJODECCANTIDADES = v.siFijoDecCantidades;
    e.SIPREGUNTANOTAS = v.siPreguntaNotas;
    e.SIACTUALIZAREMITIDOS = v.siActualizarEmitidos;
    e.SIACTUALIZARRECIBIDOS = v.siActualizarRecibidos;
    e.IMPALBARANES = v.impAlbaranes;
    // The line counts and template of the delivery-note print mean nothing
    // with that print off: they are cleared so as not to linger.
    if (deliveryNotePrintingOn(v.impAlbaranes)) {
        e.IMPALBLINEASANTES = toInt(v.impAlbLineasAntes);
        e.IMPALBLINEASDESPUES = toInt(v.impAlbLineasDespues);
        e.IMPALBPLANTILLA = rtrim(v.impAlbPlantilla);
    } else {
        e.IMPALBARANES.clear();
        e.IMPALBLINEASANTES = 0;
        e.IMPALBLINEASDESPUES = 0;
        e.IMPALBPLANTILLA.clear();
    }
    e.FECHANUEVOSALB = v.albFechaUltimo ? 1 : 0;
    // The list is rebuilt from nothing, so a name the user cleared disappears from it.
    e.AALMACENES.clear();
    for (std::size_t n = 1; n <= v.almacenes.size(); ++n) {
        // Unnamed warehouses are skipped but the others keep their code: names in places 1 and 3
        // are stored under characters 32 and 34, and load back into the same places.
        if (!v.almacenes[n - 1].empty()) {
            e.AALMACENES.push_back({v.almacenes[n - 1], std::string(1, static_cast<char>(31 + n))});
        }
    }
    e.ESCRIBIRCOMANDO("SANGRIAMASTEXTO", alltrim(v.sangria));
}

// Builds the menu for one template box: a caption and the text that insertarToken receives when it
// is chosen. Each known field begins with its default, marked by a leading "*"; an unknown field
// gets an empty menu.
std::vector<EntradaToken> menuTokens(std::string_view campo) {
    // The byte D1, Ñ in Windows-1252, is written as an escape so that the token does not depend on
    // the encoding of this source. The escape ends there because O is not a hexadecimal digit.
    const std::string anio2 = "{2A\xD1O}", anio4 = "{A\xD1O}";
    const EntradaToken dos{"Año con dos dígitos", anio2}, cuatro{"Año con 4 dígitos", anio4};
    const EntradaToken factura{"Número de factura", "{FACTURA}"};
    const EntradaToken siComercial{"Nombre comercial sólo si tiene", "{?COMERCIAL}"};
    const EntradaToken plantilla{"Plantilla de número de factura", "{PLANTILLA}"};
    const EntradaToken cobroPago{"Si cobro o pago", "{COBROPAGO}"};
    const EntradaToken cuenta{"Número de Cuenta :", "{CUENTA}"};
    const EntradaToken nombreCuenta{"Nombre de la Cuenta :", "{NOMBRECUENTA}"};
    const EntradaToken fecha{"Fecha", "{FECHA}"};
    // Taking the text from plantillasTesoreria() keeps the menu in step with the default that
    // loading and saving use. A key not in that list gives a bare "*", which would empty the box.
    const auto defecto = [](std::string_view clave) {
        for (const PlantillaTesoreria& p : plantillasTesoreria()) {
            if (clave == p.clave)
                return EntradaToken{"Valor por defecto", "*" + std::string(p.defecto)};
        }
        return EntradaToken{"Valor por defecto", "*"};
    };
    if (campo == "EMITIDASCON" || campo == "RECIBIDASCON") {
        const bool emitidas = campo == "EMITIDASCON";
        // These two templates are not in plantillasTesoreria(), so their defaults are written out
        // here.
        std::vector<EntradaToken> menu{
            {"Valor por defecto",
             emitidas ? "*Emi. {PLANTILLA} {?COMERCIAL}" : "*Rec. {PLANTILLA} {?COMERCIAL}"},
            dos,
            cuatro,
            factura,
            {emitidas ? "Nombre del cliente" : "Nombre del proveedor", "{NOMBRE}"},
            {emitidas ? "Nombre comercial del cliente" : "Nombre comercial del proveedor",
             "{COMERCIAL}"},
            siComercial,
            plantilla};
        if (!emitidas) menu.push_back({"Número de factura del proveedor", "{FPROV}"});
        return menu;
    }
    if (campo == "EMITIDAS" || campo == "RECIBIDAS") {
        const bool emitidas = campo == "EMITIDAS";
        std::vector<EntradaToken> menu{
            defecto(emitidas ? "PLEMIBAN" : "PLRECBAN"),
            dos,
            cuatro,
            factura,
            {emitidas ? "Nombre del cliente" : "Nombre del proveedor", "{NOMBRE}"},
            {emitidas ? "Nombre comercial del cliente" : "Nombre comercial del proveedor",
             "{COMERCIAL}"},
            siComercial,
            plantilla};
        if (!emitidas) menu.push_back({"Número de factura del proveedor", "{FPROV}"});
        menu.push_back(cobroPago);
        return menu;
    }
    if (campo == "EXTRAS") {
        return {defecto("PLEXTBAN"),
                fecha,
                dos,
                cuatro,
                {"Número de extra", "{EXTRA}"},
                {"Plantilla de extra", "{PLANTILLA}"},
                {"Texto del extra", "{TEXTO}"},
                cobroPago};
    }
    // Field names are compared exactly, so callers must pass this very spelling.
    if (campo == "TRASFERENCIAS") {
        return {defecto("PLTRABAN"),
                {"Nombre del banco", "{BANCO}"},
                {"Desde ó A según", "{DESDEA}"},
                {"Nombre del otro banco", "{OTROBANCO}"}};
    }
    if (campo == "DIRECTOS") {
        return {defecto("PLDIRBAN"),
                {"Texto del directo {DIRECTO}", "{DIRECTO}"},
                cuenta,
                nombreCuenta,
                cobroPago};
    }
    if (campo == "CUENTAS") return {defecto("PLCTABAN"), cuenta, nombreCuenta, cobroPago};
    if (campo == "PENDIENTES") return {defecto("PLPTEBAN"), cuenta, nombreCuenta, cobroPago};
    if (campo == "REMESAS") {
        return {
            defecto("PLREMBAN"), fecha, dos, cuatro, {"Texto de la remesa", "{TEXTO}"}, cobroPago};
    }
    return {};
}

// An entry marked with "*" is a whole default that replaces the text; any
// other replaces the selection and stays selected.
TextoConToken insertarToken(std::string_view texto, int desde, int hasta,
                            std::string_view entrada) {
    // The result is the new text, the start of the selection and its length; here the whole
    // default ends up selected.
    if (!entrada.empty() && entrada.front() == '*') {
        const std::string todo(entrada.substr(1));
        return {todo, 0, static_cast<int>(todo.size())};
    }
    const int largo = static_cast<int>(texto.size());
    // The ends may come in either order or lie outside the text. In "AB CD", 5 and 3 become 3 and
    // 5, and the entry "{X}" gives "AB {X}" with start 3 and length 3. Equal ends insert without
    // removing anything.
    const int a = std::clamp(std::min(desde, hasta), 0, largo);
    const int b = std::clamp(std::max(desde, hasta), 0, largo);
    std::string nuevo(texto.substr(0, static_cast<std::size_t>(a)));
    nuevo += entrada;
    nuevo += texto.substr(static_cast<std::size_t>(b));
    return {nuevo, a, static_cast<int>(entrada.size())};
}

// Offers the company's accounts as code and name, ordered by code. A missing chart file gives an
// empty list, the same answer as an unreadable one.
std::vector<CuentaElegible> cuentasEmpresa(const RPARAMETROS& empresa) {
    std::vector<CuentaElegible> cuentas;
    const auto fichero = platform::findPath(std::filesystem::path(empresa.PATH), "Cuentas.dbf");
    if (!fichero) return cuentas;
    // The chart is opened on its own, shared and read-only: the company need
    // not be the open one, and no table open elsewhere moves. A chart that
    // cannot be read offers no accounts rather than stopping the dialog.
    try {
        dbf::DBSERVER tabla(*fichero, true, true);
        for (bool hay = tabla.GOTOP() && !tabla.EOF_(); hay && !tabla.EOF_(); tabla.SKIP()) {
            std::string codigo = rtrim(tabla.FIELDGET("CUENTA").asString());
            if (codigo.empty()) continue;
            // Codes are cut to the program-wide length, so one longer than that shows only its
            // first digits; shorter ones stay whole.
            codigo = codigo.substr(0, static_cast<std::size_t>(core::NDIGITOSCUENTA));
            cuentas.push_back({codigo, rtrim(tabla.FIELDGET("TEXTO").asString())});
        }
    } catch (const runtime::Error&) {
        // A failure halfway drops the rows already read, so the caller gets the full chart or
        // nothing, not a part that looks complete.
        cuentas.clear();
    }
    // Cutting the codes can make two of them equal, and the stable sort keeps such rows in table
    // order.
    std::stable_sort(cuentas.begin(), cuentas.end(),
                     [](const auto& a, const auto& b) { return a.codigo < b.codigo; });
    return cuentas;
}

// Names come back in upper case however the folder is spelt, so "pgc07" is listed as "PGC07". A
// path built from one needs a lookup that ignores case where the file system tells cases apart.
std::vector<std::string> planesContables(const std::filesystem::path& raiz) {
    std::vector<std::string> planes;
    const auto carpeta = platform::findPath(raiz, "modelos/estandar/pgcs");
    if (!carpeta) return planes;
    std::error_code error;
    // A folder that cannot be opened gives an empty range here, and so an empty list.
    for (const auto& entrada : std::filesystem::directory_iterator(*carpeta, error)) {
        if (!entrada.is_directory()) continue;
        std::string nombre = entrada.path().filename().string();
        std::transform(nombre.begin(), nombre.end(), nombre.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (nombre.rfind("PGC", 0) == 0) planes.push_back(nombre);
    }
    std::sort(planes.begin(), planes.end());
    return planes;
}

// False covers both a refusal and a failed save. The refusals come before anything is copied, so
// they leave the company's settings as they were.
bool grabarParametros(const ValoresParametros& v, RPARAMETROS& empresa,
                      std::string_view signoDecimal) {
    // The user's own restriction is tested first and applies even to lifting the company's
    // read-only mark. Without a network object there is no user record to ask, and the test is
    // passed over.
    if (const core::CLRED* red = core::clred(); red && red->USUARIO.LSOLOLECTURA) {
        core::MUESTRAERROR(
            TRADUCE_("Su usuario sólo puede consultar: no se pueden grabar los "
                     "parámetros de la empresa."));
        return false;
    }
    // A read-only company may only be saved to lift that mark, which is what
    // this dialog is for; every other save is refused.
    if (empresa.SOLOLECTURA && v.soloLectura && !NOSOLOLECTURA(empresa)) return false;

    // A new account length rewrites every table that holds account codes:
    // it runs through its own conversion before the settings are saved.
    copiarValores(v, empresa, signoDecimal);
    const int nuevos = toInt(v.digitosCuentas);
    // The comparison is with the length in force, so an unchanged value skips the conversion. When
    // it does run, the company object already carries the newly typed values, and it is saved only
    // after the conversion returns.
    if (nuevos != core::NDIGITOSCUENTA) {
        AccountDigitChange cambio(empresa, nuevos, toInt(v.posDigitosCuentas));
        cambio.CAMBIADC();
    }
    return empresa.GRABAR();
}

}  // namespace vyr::settings
