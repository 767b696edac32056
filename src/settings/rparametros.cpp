/*
 * Moves one company's settings between the key list that BASEPARAMETROS holds and typed fields, in
 * both directions. LEER reads the table, turns each text into a field with its fallback, then
 * passes the result back through ponerClaves so that the list holds the normalised values before
 * it is marked as read. GRABAR runs the same ponerClaves before the table is saved, so the two
 * directions must agree key by key. The account digit count lives in a global, not in the object,
 * and the registry's handle on the table is released before reading and before saving.
 */
#include "settings/rparametros.h"

#include "common/number_format.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/table_registry.h"
#include "core/traduce.h"
#include "data/baseservidores.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "platform/paths.h"
#include "runtime/error.h"
#include "runtime/expression.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/settings_table.h"

namespace vyr::settings {

namespace {

// Width 1 and no decimals, so a single digit is stored without padding: 2 becomes "2". The decimal
// counts and FECHANUEVOSALB are written through here.
std::string digitText(long n) { return runtime::str(static_cast<double>(n), 1, 0); }

// Dates are kept with four-digit years so that no century is guessed when
// they are read back.
std::string dateText(runtime::Date date) { return date.empty() ? std::string() : date.text(true); }

// Blank text gives the empty date, the counterpart of dateText, so an unset date stays unset
// through a load and a save. The epoch matters only for texts with a two-digit year.
runtime::Date readDate(const std::string& text) {
    if (runtime::isBlankText(text)) return {};
    return runtime::Date::fromText(text, runtime::Expression::settings().epoch);
}

}  // namespace

// LEER puts this and the next default into the fields themselves, so they are stored at the next
// save, unlike the treasury defaults below.
std::string plantillaEmiconDefecto() { return "Emi. {PLANTILLA} {?COMERCIAL}"; }
std::string plantillaRecconDefecto() { return "Rec. {PLANTILLA} {?COMERCIAL}"; }

// The key is compared exactly and in full. LEER does not call this: an empty treasury template
// stays empty in its field, and a caller that wants the default text asks for it by key.
std::string plantillaTesoreriaDefecto(std::string_view clave) {
    static const std::pair<const char*, const char*> kDefaults[] = {
        {"PLANTILLA_EMIBAN", "{COBROPAGO} EMI {PLANTILLA} {?COMERCIAL}"},
        {"PLANTILLA_RECBAN", "{COBROPAGO} REC {PLANTILLA} {FPROV}-{?COMERCIAL}"},
        {"PLANTILLA_EXTBAN", "{COBROPAGO} EXT {FECHA}[{EXTRA}] {TEXTO}"},
        {"PLANTILLA_TRABAN", "TRANSFERENCIA {ADESDE} {BANCO} {DESDEA} {OTROBANCO}"},
        {"PLANTILLA_PTEBAN", "{COBROPAGO} PENDIENTE DE APLICACION"},
        {"PLANTILLA_DIRBAN", "{COBROPAGO} {CUENTA}-{DIRECTO}"},
        {"PLANTILLA_CTABAN", "{COBROPAGO} {CUENTA}-{NOMBRECUENTA}"},
        {"PLANTILLA_REMBAN", "{COBROPAGO} REMESA {TEXTO}"},
    };
    for (const auto& [key, value] : kDefaults) {
        if (clave == key) return value;
    }
    return {};
}

RPARAMETROS::RPARAMETROS() : BASEPARAMETROS(data::kParametros, "_E") {}

// Without a company folder the base class decides. Otherwise the spelling found on disk wins, and
// when nothing is found the plain path is still returned, so that LEER can name the file in its
// message.
std::filesystem::path RPARAMETROS::tableFile() const {
    if (PATH.empty()) return BASEPARAMETROS::tableFile();
    auto file = platform::resolvePath(std::filesystem::path(PATH), "Param.dbf");
    return file ? *file : std::filesystem::path(PATH) / "Param.dbf";
}

// The order of the steps matters: the table is released, restored if missing and read before any
// key is asked for, and several fields further down fall back on fields set above them.
// NUMEMPRESA, PATH and EMPRESA are used here but not loaded.
RPARAMETROS& RPARAMETROS::LEER() {
    soltarTablaRegistro();
    // A company without its settings table gets the empty model, as the
    // registry gives it any other missing table, and is told so.
    if (auto* registry = dynamic_cast<data::BASESERVIDORES*>(core::SERVIDORES()))
        registry->restoreMissingFile(NFICHERO, PATH);
    // The company table has no layout check: whatever it holds is read. A
    // table that cannot be read leaves the defaults, which may not fit the
    // company's data (its account digits), so the user is told.
    if (!LEERCOMANDOS()) {
        core::MUESTRAERROR(core::_1(core::TRADUCE_("No se han podido leer los parámetros de la "
                                                   "empresa %1.%nSe usan los valores por defecto, "
                                                   "y la tabla no se sobrescribirá."),
                                    platform::storedPath(tableFile())));
    }
    // The series are taken from the keys just read, so this cannot move above LEERCOMANDOS. The
    // periods of an earlier load are dropped and get computed again when next asked for.
    LEERNUMERACIONES();
    APERIODOSCONTABLES.clear();

    PLEMIBAN = VALORCOMANDO("PLANTILLA_EMIBAN");
    PLRECBAN = VALORCOMANDO("PLANTILLA_RECBAN");
    PLEXTBAN = VALORCOMANDO("PLANTILLA_EXTBAN");
    PLTRABAN = VALORCOMANDO("PLANTILLA_TRABAN");
    PLPTEBAN = VALORCOMANDO("PLANTILLA_PTEBAN");
    PLDIRBAN = VALORCOMANDO("PLANTILLA_DIRBAN");
    PLCTABAN = VALORCOMANDO("PLANTILLA_CTABAN");
    PLREMBAN = VALORCOMANDO("PLANTILLA_REMBAN");
    PLEMICON = VALORCOMANDO("PLANTILLA_EMICON");
    PLRECCON = VALORCOMANDO("PLANTILLA_RECCON");

    // The digit count comes before any account is brought to it. Account
    // fields are 12 wide, so a count outside 1 to 12 is taken as the default.
    long digits = valueNumber(VALORCOMANDO("DIGITOS_CUENTA"));
    // A stored 9 is kept, while 15 becomes 7.
    if (digits < 1 || digits > 12) digits = 7;
    // This is program-wide state: loading another company replaces the count for all code that
    // uses it.
    core::NDIGITOSCUENTA = static_cast<std::int16_t>(digits);

    // Only "E" means euros; an empty or other value leaves the flag false, and ponerClaves then
    // writes "P".
    ENEUROS = VALORCOMANDO("EN_EUROS") == "E";
    PTEAPLIC = VALORCOMANDO("PTE_APLIC");
    IVADEBE = VALORCOMANDO("IVA_DEBE");
    IVAHABER = VALORCOMANDO("IVA_HABER");
    PYG = VALORCOMANDO("PYG");
    DIFCAMBIO = VALORCOMANDO("DIF_CAMBIO");
    // Tested against "R" so that an empty key gives true, the same as the field's initial value.
    SIFCONTRECPROV = VALORCOMANDO("FEC_CON_REC") != "R";
    // The field holds 4 for "F" and 2 for anything else. ponerClaves tests for 4 and writes the 2
    // as an empty value, so both directions must change together.
    NORDENEMITIDAS = VALORCOMANDO("EMI_ORDEN") == "F" ? 4 : 2;
    NORDENRECIBIDAS = VALORCOMANDO("REC_ORDEN") == "F" ? 4 : 2;
    NOIVA = VALORCOMANDO("SI_IVA") == "N";
    // The stored label counts only when NOIVA is set. Otherwise the label is "IVA" and the key is
    // emptied by ponerClaves.
    ETIIVA = NOIVA ? VALORCOMANDO("ETI_IVA") : "IVA";
    IRPFCUENTA = VALORCOMANDO("IRPF_CUENTA");
    // A decimal comma is accepted and held as a point: "1,5" becomes "1.5".
    IRPFPORC = runtime::strtran(VALORCOMANDO("IRPF_PORCENTAJE"), ",", ".");
    GINGRESOS = orDefault(VALORCOMANDO("G_INGRESOS"), "7");
    GGASTOS = orDefault(VALORCOMANDO("G_GASTOS"), "6");
    CLVARIOS = VALORCOMANDO("CL_VARIOS");
    CLOCASIONALES = VALORCOMANDO("CL_OCASIONALES");
    PRVARIOS = VALORCOMANDO("PR_VARIOS");
    PROCASIONALES = VALORCOMANDO("PR_OCASIONALES");
    FORMCUENTAS = VALORCOMANDO("FORMCUENTAS");
    NOREDUCEAPUNTES = VALORCOMANDOS("NO_REDUCE_APUNTES");

    IDNOMBRE = VALORCOMANDO("ID_NOMBRE");
    IDCOMERCIAL = VALORCOMANDO("ID_COMERCIAL");
    IDDOMICILIO = VALORCOMANDO("ID_DOMICILIO");
    IDLOCALIDAD = VALORCOMANDO("ID_LOCALIDAD");
    IDPROVINCIA = VALORCOMANDO("ID_PROVINCIA");
    IDCOD_POSTAL = VALORCOMANDO("ID_COD_POSTAL");
    IDAP_CORREOS = VALORCOMANDO("ID_AP_CORREOS");
    IDEMAIL = VALORCOMANDO("ID_EMAIL");
    IDTELEFONO = VALORCOMANDO("ID_TELEFONO");
    IDCOLONIA = VALORCOMANDO("ID_COLONIA");
    IDESTADO = VALORCOMANDO("ID_ESTADO");
    IDNIF = VALORCOMANDO("ID_NIF");
    IDADMINISTRADOR = VALORCOMANDO("ID_ADMINISTRADOR");
    // The fallback needs EMPRESA to be set before LEER. Since ponerClaves follows, the borrowed
    // name also enters the key list and is stored by a later save.
    if (IDNOMBRE.empty()) IDNOMBRE = EMPRESA;

    IMPALBARANES = VALORCOMANDO("IMPALBARANES");
    IMPALBLINEASANTES = valueNumber(VALORCOMANDO("IMPALBLINEASANTES"));
    IMPALBLINEASDESPUES = valueNumber(VALORCOMANDO("IMPALBLINEASDESPUES"));
    IMPALBPLANTILLA = VALORCOMANDO("IMPALBPLANTILLA");
    LEERALMACENES();
    INFNEGPARENTESIS = VALORCOMANDOS("INF_PARENTESIS");
    INFERROR = orDefault(VALORCOMANDO("INF_ERROR"), "ERROR");
    INFIMPRIMECEROS = VALORCOMANDOS("INF_IMPRIMECEROS");
    VTOAUTOMATICO = VALORCOMANDO("VTO_AUTOMATICO");
    VTOIRPFRECIBIDAS = orDefault(VALORCOMANDO("VTO_IRPF_REC"), "D=20 M+1 A=");
    FECREGRECIBIDAS = orDefault(VALORCOMANDO("FECHAREGRECIBIDAS"), "A");
    SIACTUALIZAREMITIDOS = VALORCOMANDON("SIACTEMITIDOS");
    SIACTUALIZARRECIBIDOS = VALORCOMANDON("SIACTRECIBIDOS");
    FECHAINICIO = readDate(VALORCOMANDO("FECHA_INICIO"));
    FECHAFINAL = readDate(VALORCOMANDO("FECHA_FINAL"));
    SOLOLECTURA = VALORCOMANDOS("SOLO_LECTURA");
    SICCAJAEMITIDAS = VALORCOMANDOS("SICCAJAEMITIDAS");

    // Follows from the currency alone, 2 for euros and 0 otherwise. It must be set before the
    // price decimals below, which fall back on it.
    DECIMALES = ENEUROS ? 2 : 0;
    // Not a stored setting: it is 1 January of the year in which the company is loaded.
    FINIEJE = runtime::Date::fromYmd(runtime::Date::today().year(), 1, 1);
    NDECIMALESGRID = DECIMALES;

    const std::string decPrecios = VALORCOMANDO("DEC_PRECIOS");
    // An empty key takes the currency's decimals, so a euro company gets 2, while a stored "4"
    // gives 4. An explicit "0" is not empty and stays 0. ponerClaves writes the outcome as a
    // digit, so after a save the price decimals no longer follow the currency.
    DECPRECIOS = decPrecios.empty() ? DECIMALES : valueNumber(decPrecios);
    DECCANTIDADES = valueNumber(VALORCOMANDO("DEC_CANTIDADES"));
    SIPREGUNTANOTAS = VALORCOMANDOS("PREGUNTA_NOTAS");
    SIFIJODECCANTIDADES = VALORCOMANDOS("SIFIJARDECCANT");
    const std::string fijoPrecios = VALORCOMANDO("SIFIJARDECPREC");
    // An empty key copies the choice made for quantities, which is why that one is read first.
    // With a value present, only "S" means yes.
    SIFIJODECPRECIOS = fijoPrecios.empty() ? SIFIJODECCANTIDADES : fijoPrecios == "S";
    FECHANUEVOSALB = valueNumber(VALORCOMANDO("FECHANUEVOSALB"));
    INICIALEXP = VALORCOMANDO("INICIALEXP");

    // XCUENTA works on the account texts once NDIGITOSCUENTA is known. The fields are rewritten in
    // place, before ponerClaves copies them into the key list. A new field that holds an account
    // belongs in this list.
    for (std::string* account : {&PTEAPLIC, &IVADEBE, &IVAHABER, &PYG, &DIFCAMBIO, &IRPFCUENTA,
                                 &CLVARIOS, &CLOCASIONALES, &PRVARIOS, &PROCASIONALES}) {
        *account = core::XCUENTA(*account);
    }

    PGC = VALORCOMANDO("PGC");
    CARPETAINFOADICIONAL = VALORCOMANDO("CARPETAINFOADICIONAL");
    // PLEMICON decides for the pair: when it is empty both journal templates take their defaults,
    // otherwise both stay as read.
    if (PLEMICON.empty()) {
        PLEMICON = plantillaEmiconDefecto();
        PLRECCON = plantillaRecconDefecto();
    }

    // The values as read, normalised, are not changes of this copy.
    ponerClaves();
    markRead();
    return *this;
}

// The mirror of LEER: a key added there needs its line here, with the same coding, or edits to its
// field are not saved. It changes only the key list; the table is written by GRABARCOMANDOS. LEER
// calls it too, so it must give the same texts for unchanged fields.
void RPARAMETROS::ponerClaves() {
    GRABARNUMERACIONES();
    ESCRIBIRCOMANDO("PLANTILLA_EMIBAN", PLEMIBAN);
    ESCRIBIRCOMANDO("PLANTILLA_RECBAN", PLRECBAN);
    ESCRIBIRCOMANDO("PLANTILLA_EXTBAN", PLEXTBAN);
    ESCRIBIRCOMANDO("PLANTILLA_TRABAN", PLTRABAN);
    ESCRIBIRCOMANDO("PLANTILLA_PTEBAN", PLPTEBAN);
    ESCRIBIRCOMANDO("PLANTILLA_DIRBAN", PLDIRBAN);
    ESCRIBIRCOMANDO("PLANTILLA_CTABAN", PLCTABAN);
    ESCRIBIRCOMANDO("PLANTILLA_REMBAN", PLREMBAN);
    ESCRIBIRCOMANDO("PLANTILLA_EMICON", PLEMICON);
    ESCRIBIRCOMANDO("PLANTILLA_RECCON", PLRECCON);

    ESCRIBIRCOMANDO("EN_EUROS", ENEUROS ? "E" : "P");
    ESCRIBIRCOMANDO("PTE_APLIC", PTEAPLIC);
    ESCRIBIRCOMANDO("IVA_DEBE", IVADEBE);
    ESCRIBIRCOMANDO("IVA_HABER", IVAHABER);
    ESCRIBIRCOMANDO("PYG", PYG);
    ESCRIBIRCOMANDO("DIF_CAMBIO", DIFCAMBIO);
    ESCRIBIRCOMANDO("FEC_CON_REC", SIFCONTRECPROV ? "P" : "R");
    ESCRIBIRCOMANDO("EMI_ORDEN", NORDENEMITIDAS == 4 ? "F" : "");
    ESCRIBIRCOMANDO("REC_ORDEN", NORDENRECIBIDAS == 4 ? "F" : "");
    ESCRIBIRCOMANDO("SI_IVA", NOIVA ? "N" : "S");
    ESCRIBIRCOMANDO("ETI_IVA", NOIVA ? ETIIVA : "");
    ESCRIBIRCOMANDO("IRPF_CUENTA", IRPFCUENTA);
    // The percentage is kept only together with its account; clearing the account empties both
    // keys.
    ESCRIBIRCOMANDO("IRPF_PORCENTAJE", IRPFCUENTA.empty() ? "" : IRPFPORC);
    ESCRIBIRCOMANDO("G_INGRESOS", GINGRESOS);
    ESCRIBIRCOMANDO("G_GASTOS", GGASTOS);
    ESCRIBIRCOMANDO("CL_VARIOS", CLVARIOS);
    ESCRIBIRCOMANDO("CL_OCASIONALES", CLOCASIONALES);
    ESCRIBIRCOMANDO("PR_VARIOS", PRVARIOS);
    ESCRIBIRCOMANDO("PR_OCASIONALES", PROCASIONALES);
    ESCRIBIRCOMANDO("FORMCUENTAS", FORMCUENTAS);
    ESCRIBIRCOMANDOL("NO_REDUCE_APUNTES", NOREDUCEAPUNTES);

    ESCRIBIRCOMANDO("ID_NOMBRE", IDNOMBRE);
    ESCRIBIRCOMANDO("ID_COMERCIAL", IDCOMERCIAL);
    ESCRIBIRCOMANDO("ID_DOMICILIO", IDDOMICILIO);
    ESCRIBIRCOMANDO("ID_LOCALIDAD", IDLOCALIDAD);
    ESCRIBIRCOMANDO("ID_PROVINCIA", IDPROVINCIA);
    ESCRIBIRCOMANDO("ID_COD_POSTAL", IDCOD_POSTAL);
    ESCRIBIRCOMANDO("ID_AP_CORREOS", IDAP_CORREOS);
    ESCRIBIRCOMANDO("ID_EMAIL", IDEMAIL);
    ESCRIBIRCOMANDO("ID_TELEFONO", IDTELEFONO);
    ESCRIBIRCOMANDO("ID_COLONIA", IDCOLONIA);
    ESCRIBIRCOMANDO("ID_ESTADO", IDESTADO);
    ESCRIBIRCOMANDO("ID_NIF", IDNIF);
    ESCRIBIRCOMANDO("ID_ADMINISTRADOR", IDADMINISTRADOR);

    ESCRIBIRCOMANDO("IMPALBARANES", IMPALBARANES);
    ESCRIBIRCOMANDO("IMPALBLINEASANTES", common::CNTRIM(IMPALBLINEASANTES));
    ESCRIBIRCOMANDO("IMPALBLINEASDESPUES", common::CNTRIM(IMPALBLINEASDESPUES));
    ESCRIBIRCOMANDO("IMPALBPLANTILLA", IMPALBPLANTILLA);
    GRABARALMACENES();
    ESCRIBIRCOMANDOL("INF_PARENTESIS", INFNEGPARENTESIS);
    ESCRIBIRCOMANDO("INF_ERROR", INFERROR);
    ESCRIBIRCOMANDOL("INF_IMPRIMECEROS", INFIMPRIMECEROS);
    ESCRIBIRCOMANDO("VTO_AUTOMATICO", VTOAUTOMATICO);
    ESCRIBIRCOMANDO("VTO_IRPF_REC", VTOIRPFRECIBIDAS);
    ESCRIBIRCOMANDO("FECHAREGRECIBIDAS", FECREGRECIBIDAS);
    ESCRIBIRCOMANDOL("SIACTEMITIDOS", SIACTUALIZAREMITIDOS);
    ESCRIBIRCOMANDOL("SIACTRECIBIDOS", SIACTUALIZARRECIBIDOS);
    ESCRIBIRCOMANDO("FECHA_INICIO", dateText(FECHAINICIO));
    ESCRIBIRCOMANDO("FECHA_FINAL", dateText(FECHAFINAL));
    ESCRIBIRCOMANDOL("SOLO_LECTURA", SOLOLECTURA);
    ESCRIBIRCOMANDOL("SICCAJAEMITIDAS", SICCAJAEMITIDAS);
    ESCRIBIRCOMANDO("DEC_PRECIOS", digitText(DECPRECIOS));
    ESCRIBIRCOMANDO("DEC_CANTIDADES", digitText(DECCANTIDADES));
    ESCRIBIRCOMANDOL("PREGUNTA_NOTAS", SIPREGUNTANOTAS);
    ESCRIBIRCOMANDOL("SIFIJARDECCANT", SIFIJODECCANTIDADES);
    ESCRIBIRCOMANDOL("SIFIJARDECPREC", SIFIJODECPRECIOS);
    ESCRIBIRCOMANDO("FECHANUEVOSALB", digitText(FECHANUEVOSALB));
    ESCRIBIRCOMANDO("INICIALEXP", INICIALEXP);
    ESCRIBIRCOMANDO("PGC", PGC);
    ESCRIBIRCOMANDO("CARPETAINFOADICIONAL", CARPETAINFOADICIONAL);

    // The global can be changed by other code after LEER, so its range is checked again before it
    // is stored. The default 7 is written as an empty value, which LEER turns back into 7; a count
    // of 9 is written as "9".
    if (core::NDIGITOSCUENTA <= 0 || core::NDIGITOSCUENTA > 12) core::NDIGITOSCUENTA = 7;
    ESCRIBIRCOMANDO("DIGITOS_CUENTA",
                    core::NDIGITOSCUENTA == 7 ? "" : common::CNTRIM(core::NDIGITOSCUENTA));
}

// Does nothing when there is no registry, when it is of another type or when it does not have this
// table open, so it can be called at any time before the table is used.
void RPARAMETROS::soltarTablaRegistro() {
    // The registry's own handle on the table would hold off the save's
    // exclusive open, and a read while it holds the table exclusively; the
    // registry reopens the table on its next use.
    if (auto* registry = dynamic_cast<data::BASESERVIDORES*>(core::SERVIDORES());
        registry && registry->SIABIERTO(NFICHERO)) {
        registry->DBFCIERRA(NFICHERO);
    }
}

// The fields go into the key list first and the handle is released next, because GRABARCOMANDOS
// saves the list and needs the table to itself. The company list is touched only after a
// successful save, and trouble there does not change the result.
bool RPARAMETROS::GRABAR(bool actualizar) {
    ponerClaves();
    soltarTablaRegistro();
    const bool saved = GRABARCOMANDOS();
    // ENEUROS may have been edited since LEER, so the derived decimals are brought into line,
    // whether or not the save succeeded.
    DECIMALES = ENEUROS ? 2 : 0;
    if (!saved) {
        core::MUESTRAERROR(errorText());
        return false;
    }
    if (actualizar) actualizarEmpresas();
    return true;
}

// Copies the currency and name into the row of the shared company list whose NUMERO equals
// NUMEMPRESA. No list in the common folder means nothing to do, without a message. A runtime error
// is shown and not passed on, since the company's own settings are already saved by then.
void RPARAMETROS::actualizarEmpresas() {
    auto list = platform::findPath(std::filesystem::path(core::CARPETACOMUN), "Empresas.dbf");
    if (!list) return;
    try {
        dbf::DBSERVER table(*list, true);
        for (bool more = table.GOTOP(); more; more = table.SKIP()) {
            if (table.FIELDGET("NUMERO").asNumber() == NUMEMPRESA) {
                table.FIELDPUT("MONEDA", runtime::Value(ENEUROS ? "E" : "P"));
                // A company opened without its name keeps the listed one.
                if (!EMPRESA.empty()) table.FIELDPUT("NOMBRE", runtime::Value(EMPRESA));
                // The first row with the number is the one updated; when no row has it, the loop
                // ends with the list unchanged.
                break;
            }
        }
        // Closed inside the try block, so that a runtime error raised on closing is reported like
        // one raised on writing.
        table.CLOSE();
    } catch (const runtime::Error& e) {
        core::MUESTRAERROR(core::_2(core::TRADUCE_("No se ha podido anotar la empresa en la "
                                                   "lista de empresas %1:%n%2"),
                                    platform::storedPath(*list), e.description()));
    }
}

}  // namespace vyr::settings
