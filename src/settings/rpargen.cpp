/*
 * Moves the program-wide settings between the key/value rows of their table and typed fields,
 * filling in a default where a key is empty. LEER loads the rows, converts them field by field and
 * pushes some values out to program-wide state such as number signs, currencies, print adjustments
 * and list-window defaults. It then writes the fields back to the keys through ponerClaves, which
 * GRABAR also uses before saving the table. Reading and writing therefore have to agree on key
 * names and text formats. Several steps of LEER depend on earlier ones, notably the cipher key
 * before the user list and markRead at the end.
 */
#include "settings/rpargen.h"

#include <optional>

#include "common/number_format.h"
#include "common/number_signs.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/password.h"
#include "core/traduce.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "runtime/expression.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/settings_table.h"

namespace vyr::settings {

namespace {

std::string numberText(double n) { return common::NTRIMINTERNO(n); }

// The decimal and thousands signs for the program's number routines and for
// expressions; the century of dates too when given.
void applySigns(const std::string& decimalSign, std::optional<bool> century) {
    // Just the first character of the stored sign counts, and an empty one means a comma. This
    // call has to come before numberSigns() below, which hands the resulting signs to the
    // expression settings.
    common::setDecimalSign(decimalSign.empty() ? ',' : decimalSign[0]);
    // The current settings are fetched, changed and put back so that those not touched here
    // survive. The century stays as it was when the caller passes none.
    runtime::ExpressionSettings settings = runtime::Expression::settings();
    settings.signs = common::numberSigns();
    if (century) settings.century = *century;
    runtime::Expression::setSettings(settings);
}

}  // namespace

DLVCONFIGURACION& defaultListOptions() {
    if (!DLVCONFDEFECTO) DLVCONFDEFECTO.emplace();
    return *DLVCONFDEFECTO;
}

void DLVCONFIGURACION::PONTIPOLETRA(std::string face, long size, bool bold, bool italic) {
    TIPOLETRA = std::move(face);
    TAMLETRA = size;
    SINEGRITA = bold;
    SICURSIVA = italic;
}

// Serves the constructor and also LEER, which calls it before applying stored keys. Colours are
// single numbers with red in the lowest byte: the text colour 30, 38, 62 is 30 + 256 × 38 + 65536
// × 62 = 4072990, which is also the form the DLV colour keys hold.
DLVCONFIGURACION& DLVCONFIGURACION::PORDEFECTO() {
    COLORTEXTO = RGB(30, 38, 62);
    COLORFONDO = RGB(255, 255, 255);
    COLORFONDOPUNTEADOS = RGB(241, 245, 241);
    COLORTEXTOCA = RGB(255, 255, 255);
    COLORFONDOCA = RGB(0, 75, 150);
    COLORTEXTOH = RGB(0, 0, 0);
    COLORFONDOH = RGB(203, 205, 217);
    COLORRECUADROH = RGB(255, 255, 255);
    COLORNUMEROSNEGATIVOS = RGB(255, 0, 0);
    TIPOLETRA = "MS Sans Serif";
    TAMLETRA = 8;
    SINEGRITA = false;
    SICURSIVA = false;
    SIBUSCAARRIBA = false;
    SIGRABARAUTOMATICO = true;
    ALTURALINEA = 18;
    SIICOCONFIGURACION = SIIMPRIMIR = SINUEVO = SIEDITAR = SIBORRAR = SIOTROS = true;
    return *this;
}

RPARGEN::RPARGEN() : BASEPARAMETROS(0, "_G") {
    checkLayout = true;
    gruposEnteros = {core::userListKey(0)};
}

// A file already set on the base class wins. Otherwise the shared folder is searched, and if
// nothing is found the plain joined path is returned, so the caller still gets a name for a table
// that does not exist yet.
std::filesystem::path RPARGEN::tableFile() const {
    std::filesystem::path file = BASEPARAMETROS::tableFile();
    if (!file.empty()) return file;
    auto found = platform::resolvePath(std::filesystem::path(core::CARPETACOMUN), "Pargen.dbf");
    return found ? *found : std::filesystem::path(core::CARPETACOMUN) / "Pargen.dbf";
}

// Zero stands for "not set", so an empty key and a stored "0" both give the default. Black is also
// 0 and cannot be told apart from an unset colour here.
std::uint32_t RPARGEN::LEERFONDO(std::string_view key, std::uint32_t defecto) const {
    const auto colour = static_cast<std::uint32_t>(runtime::val(VALORCOMANDO(key)));
    return colour == 0 ? defecto : colour;
}

RPARGEN& RPARGEN::LEER() {
    // A read-only settings table means a data root copied from a read-only
    // medium: every file under the root gets its owner's write permission
    // back, so that the saves that follow can write.
    const std::filesystem::path file = tableFile();
    // The error_code overload keeps a missing or unreachable file from throwing; it counts as not
    // regular and the permission step is skipped.
    if (std::error_code ec;
        std::filesystem::is_regular_file(file, ec) && platform::ESSOLOLECTURA(file.string())) {
        // Adding the separator and then removing it gives the root without a final separator,
        // however it was stored. A root that consists of the separator alone ends up empty and is
        // skipped.
        std::string root = platform::withTrailingSeparator(core::CARPETARAIZ);
        root.pop_back();
        if (!root.empty()) platform::QUITAPROTECCIONDIR(root);
    }
    // An unreadable table leaves the list empty: every key takes its default,
    // and no password is made up for it.
    LEERCOMANDOS();
    PASS = VALORCOMANDO("PASS");
    SIGLO = VALORCOMANDOS("SIGLO");
    // No destination stored is no diskette drive here: the backups then go to
    // a folder of the data root (maintenance's DESTINOCOPIAS).
    DESTINOCS = VALORCOMANDO("DESTINO_CS");

    // FONDO_RED decides for all three components. When it is empty the built-in 34, 67, 83 is used
    // as a whole, even if green or blue has a stored value, so a colour is not mixed from stored
    // and built-in parts.
    if (VALORCOMANDO("FONDO_RED").empty()) {
        FONDORED = 34;
        FONDOGREEN = 67;
        FONDOBLUE = 83;
    } else {
        FONDORED = static_cast<int>(valueNumber(VALORCOMANDO("FONDO_RED")));
        FONDOGREEN = static_cast<int>(valueNumber(VALORCOMANDO("FONDO_GREEN")));
        FONDOBLUE = static_cast<int>(valueNumber(VALORCOMANDO("FONDO_BLUE")));
    }
    IMPEXPOR = VALORCOMANDO("IMP_EXPOR");
    // From here on the program-wide folder is the one that counts: ponerClaves saves
    // CARPETAEXPORTAR, not IMPEXPOR, so a folder chosen during the run is kept by the next save.
    CARPETAEXPORTAR = IMPEXPOR;

    FONDOPUNTEADOS = LEERFONDO("FONDO_PUNTEADOS", RGB(241, 245, 241));
    FONDODEXTRAS = LEERFONDO("FONDO_DEXTRAS", RGB(244, 255, 255));
    FONDODEMITIDAS = LEERFONDO("FONDO_DEMITIDAS", RGB(255, 255, 223));
    FONDODRECIBIDAS = LEERFONDO("FONDO_DRECIBIDAS", RGB(255, 230, 230));
    FONDODTESORERIA = LEERFONDO("FONDO_DTESORERIA", RGB(217, 235, 255));
    FONDODCOMPENSACION = LEERFONDO("FONDO_DCOMPENSACION", RGB(194, 196, 228));
    FONDODREMESAS = LEERFONDO("FONDO_DREMESAS", RGB(255, 200, 145));
    // These two have no built-in colour: with 0 as the default, an unset key simply stays 0.
    FONDOPTECOBRAR = LEERFONDO("FONDO_PTECOBRAR", 0);
    FONDOPTEPAGAR = LEERFONDO("FONDO_PTEPAGAR", 0);

    // More than a read: LEERMARCAS may also empty the old FONDO_ERRORES key while it builds the
    // list.
    LEERMARCAS();
    LEERDIASIVA();

    // The two readers differ in what an empty key means. VALORCOMANDON is used for switches that
    // start on and VALORCOMANDOS for those that start off, matching the initial values of the
    // fields. Swapping one for the other would flip the setting for every data root that has no
    // row for it.
    SIFACTURACION = VALORCOMANDON("SIFACTURACION");
    SIANALITICA = VALORCOMANDOS("SIANALITICA");
    FACTNUEAPARTE = VALORCOMANDOS("FACTNUEAPARTE");
    FACTNUEPAGOS = VALORCOMANDOS("FACTNUEPAGOS");
    PREGENTSUCESIVAS = VALORCOMANDON("PREGENTSUCESIVAS");
    BUSQRAPCLPR = VALORCOMANDON("BUSQRAPCLPR");
    SITESPLANTINI = VALORCOMANDON("SITESPLANTINI");
    SIEXTPLANTINI = VALORCOMANDON("SIEXTPLANTINI");
    SINUMMOVBAN = VALORCOMANDOS("SINUMMOVBAN");
    SIIAEMITIDAS = VALORCOMANDOS("SIIAEMITIDAS");
    SIIARECIBIDAS = VALORCOMANDOS("SIIARECIBIDAS");
    SIIAEXTRAS = VALORCOMANDOS("SIIAEXTRAS");
    SIIATESORERIA = VALORCOMANDOS("SIIATESORERIA");
    SIIAALBEMI = VALORCOMANDOS("SIIAALBEMI");
    SIIAALBREC = VALORCOMANDOS("SIIAALBREC");
    SIIAALBPRE = VALORCOMANDOS("SIIAALBPRE");
    SIIAALBPED = VALORCOMANDOS("SIIAALBPED");
    SIIAALBPEDE = VALORCOMANDOS("SIIAALBPEDE");
    SIMINUSCULAS = VALORCOMANDOS("SIMINUSCULAS");
    RECNUEFECHA = VALORCOMANDOS("RECNUEFECHA");
    ERVENCIMIENTOS = VALORCOMANDOS("ERVENCIMIENTOS");

    MONEDA0 = orDefault(VALORCOMANDO("MONEDA0"), core::TRADUCE_("Pesetas"));
    MONEDA2 = orDefault(VALORCOMANDO("MONEDA2"), core::TRADUCE_("Euros"));
    const std::string cambio = VALORCOMANDO("CAMBIO02");
    // The rate may be stored with either decimal sign: "166,386" becomes "166.386" before val
    // reads it. An empty key gives 166.386.
    CAMBIO02 = cambio.empty() ? 166.386 : runtime::val(runtime::strtran(cambio, ",", "."));
    common::MONEDAS(MONEDA0, MONEDA2, CAMBIO02);
    SIMBOLO0 = orDefault(VALORCOMANDO("SIMBOLO0"), "Pts");
    SIMBOLO2 = orDefault(VALORCOMANDO("SIMBOLO2"), "\x80");

    SIGNODECIMAL = orDefault(VALORCOMANDO("SIGNODECIMAL"), ",");

    ADVVTOSPAGADOS = VALORCOMANDON("ADVVTOSPAGADOS");
    ADVBANCOSENEXTRAS = VALORCOMANDON("ADVBANCOSENEXTRAS");
    ADVSTOCKNEGATIVO = VALORCOMANDON("ADVSTOCKNEGATIVO");
    ADVFECHAFACTURAS = VALORCOMANDON("ADVFECHAFACTURAS");
    // The key is ADVIVAEXTRASBANCOS, without the EN of the field name. ponerClaves writes the same
    // spelling, and the two have to stay alike or the switch would not be read back.
    ADVIVAENEXTRASBANCOS = VALORCOMANDON("ADVIVAEXTRASBANCOS");
    // The fallback replaces an empty key, not a zero: CSDIARIAS stored as "0" stays 0, while an
    // empty one becomes 7.
    auto count = [this](const char* key, int fallback) {
        const std::string text = VALORCOMANDO(key);
        return text.empty() ? fallback : static_cast<int>(valueNumber(text));
    };
    CSDIARIAS = count("CSDIARIAS", 7);
    CSSEMANALES = count("CSSEMANALES", 4);
    CSMENSUALES = count("CSMENSUALES", 12);
    CSANUALES = count("CSANUALES", 5);
    RESRAPIDOS = count("RESRAPIDOS", 10);
    PARAMCONTROL = VALORCOMANDO("PARAMCONTROL");
    BANDAS = VALORCOMANDO("BANDAS");
    SIBANDAPRINCIPAL = VALORCOMANDON("SIBANDAPRINCIPAL");

    DLVCONFIGURACION& dlv = defaultListOptions();
    // The shared object may already hold values from an earlier LEER or from a window. Resetting
    // it first makes every empty DLV key below mean the built-in look, not whatever was there
    // before.
    dlv.PORDEFECTO();
    // Unlike LEERFONDO, this tests the text and not the number, so a stored "0" is accepted as
    // black.
    auto colour = [this](const char* key, std::uint32_t& field) {
        const std::string text = VALORCOMANDO(key);
        if (!text.empty()) field = static_cast<std::uint32_t>(runtime::val(text));
    };
    // An empty key keeps the built-in value, which may be true, as for SIGRABARAUTOMATICO. Text
    // other than "S" turns the option off.
    auto yes = [this](const char* key, bool& field) {
        const std::string text = VALORCOMANDO(key);
        if (!text.empty()) field = text == "S";
    };
    auto num = [this](const char* key, long& field) {
        const std::string text = VALORCOMANDO(key);
        if (!text.empty()) field = valueNumber(text);
    };
    colour("DLVCOLORTEXTO", dlv.COLORTEXTO);
    colour("DLVCOLORFONDO", dlv.COLORFONDO);
    colour("DLVCOLORNUMNEGAT", dlv.COLORNUMEROSNEGATIVOS);
    colour("DLVCOLORTEXTOCA", dlv.COLORTEXTOCA);
    colour("DLVCOLORFONDOCA", dlv.COLORFONDOCA);
    colour("DLVCOLORTEXTOH", dlv.COLORTEXTOH);
    colour("DLVCOLORFONDOH", dlv.COLORFONDOH);
    colour("DLVCOLORRECUADROH", dlv.COLORRECUADROH);
    if (const std::string font = VALORCOMANDO("DLVTIPOLETRA"); !font.empty()) dlv.TIPOLETRA = font;
    num("DLVTAMLETRA", dlv.TAMLETRA);
    yes("DLVNEGRITA", dlv.SINEGRITA);
    yes("DLVCURSIVA", dlv.SICURSIVA);
    yes("DLVBUSCAARRIBA", dlv.SIBUSCAARRIBA);
    yes("DLVGRABARAUTOMATICO", dlv.SIGRABARAUTOMATICO);
    num("DLVALTURALINEA", dlv.ALTURALINEA);
    yes("DLVSIICOCONF", dlv.SIICOCONFIGURACION);

    applySigns(SIGNODECIMAL, SIGLO);

    NPREFORMATO = valueNumber(VALORCOMANDO("PREFORMATO"));
    NPREFORMATONV = valueNumber(VALORCOMANDO("PREFORMATONV"));
    const std::string ancho = VALORCOMANDO("AJIMPANCHO");
    // An empty width means 100. The height has no such substitute. Both are copied to the
    // program-wide adjustments, and later saves take the fields, not those copies.
    NAJUSTEIMPRESIONANCHO = ancho.empty() ? 100 : valueNumber(ancho);
    AJUSTEANCHOIMPRESION = NAJUSTEIMPRESIONANCHO;
    NAJUSTEIMPRESIONALTO = valueNumber(VALORCOMANDO("AJIMPALTO"));
    AJUSTEALTOIMPRESION = NAJUSTEIMPRESIONALTO;

    LEEROTRASAPLICACIONES();
    LEERDECLTERCEROS();
    // The user list and the integrity records are read with the key the
    // data root's settings give.
    core::setCipherKey(VALORCOMANDO("CLAVECIFRADO"));
    LEEUSUARIOS();

    SILOGRED = VALORCOMANDOS("SILOGRED");
    NREFRESCORED = valueNumber(orDefault(VALORCOMANDO("REFRESCORED"), "5"));
    SEGUNDOSREFRESCO = NREFRESCORED;
    SILOCKANTIGUO = VALORCOMANDOS("SILOCKANTIGUO");
    SICONTROLRED = VALORCOMANDON("SICONTROLRED");
    SIMENSCANCELAR = VALORCOMANDON("SIMENSCANCELAR");
    SIMAXALBARANES = VALORCOMANDON("SIMAXALBARANES");
    // With SIMAXALBARANES on, the stored line count is ignored and 999 is used. With it off, "25"
    // gives 25, while a value of 0 gives 11.
    if (SIMAXALBARANES) {
        NUMLINEASALBARAN = 999;
    } else {
        NUMLINEASALBARAN = valueNumber(VALORCOMANDO("NUMLINEASALBARAN"));
        if (NUMLINEASALBARAN == 0) NUMLINEASALBARAN = 11;
    }
    SIMENUSNUMERADOS = VALORCOMANDOS("SIMENUSNUMERADOS");
    SICONTROLCLPR = VALORCOMANDOS("SICONTROLCLPR");
    SICODPOSTAL = VALORCOMANDOS("SICODPOSTAL");
    CALT9ADM = VALORCOMANDO("ALT9ADM");
    SIPASSUSUARIOTXT = VALORCOMANDOS("SIPASSUSUARIOTXT");

    // The values as read, normalised, are not changes of this copy.
    ponerClaves();
    // Has to come after ponerClaves, which turns an empty CSDIARIAS into "7", for example. Marking
    // earlier would make such filled-in defaults look like edits.
    markRead();
    return *this;
}

// Changes the keys in memory; the table itself is written by GRABARCOMANDOS. A new setting needs a
// line here as well as in LEER, otherwise edits to its field would not reach the table. Since LEER
// runs this too, each value must be written in a form that LEER reads back as the same value.
void RPARGEN::ponerClaves() {
    ESCRIBIRCOMANDO("PASS", PASS);
    ESCRIBIRCOMANDOL("SIGLO", SIGLO);
    ESCRIBIRCOMANDO("DESTINO_CS", DESTINOCS);
    ESCRIBIRCOMANDO("FONDO_GREEN", numberText(FONDOGREEN));
    ESCRIBIRCOMANDO("FONDO_RED", numberText(FONDORED));
    ESCRIBIRCOMANDO("FONDO_BLUE", numberText(FONDOBLUE));
    // Takes the program-wide folder, which may have changed since LEER, and drops trailing blanks.
    ESCRIBIRCOMANDO("IMP_EXPOR", std::string(runtime::rtrim(CARPETAEXPORTAR)));
    ESCRIBIRCOMANDO("FONDO_PUNTEADOS", numberText(FONDOPUNTEADOS));
    ESCRIBIRCOMANDO("FONDO_DEXTRAS", numberText(FONDODEXTRAS));
    ESCRIBIRCOMANDO("FONDO_DEMITIDAS", numberText(FONDODEMITIDAS));
    ESCRIBIRCOMANDO("FONDO_DRECIBIDAS", numberText(FONDODRECIBIDAS));
    ESCRIBIRCOMANDO("FONDO_DTESORERIA", numberText(FONDODTESORERIA));
    ESCRIBIRCOMANDO("FONDO_DCOMPENSACION", numberText(FONDODCOMPENSACION));
    ESCRIBIRCOMANDO("FONDO_DREMESAS", numberText(FONDODREMESAS));
    ESCRIBIRCOMANDO("FONDO_PTECOBRAR", numberText(FONDOPTECOBRAR));
    ESCRIBIRCOMANDO("FONDO_PTEPAGAR", numberText(FONDOPTEPAGAR));

    GRABARMARCAS();
    std::string dias;
    // Two digits per day are essential, because LEERDIASIVA works out the number of days from the
    // length of the text. Days 5, 25, 5 and 20 are stored as "05250520".
    for (long d : DIASIVA) dias += runtime::strZero(static_cast<double>(d), 2, 0);
    ESCRIBIRCOMANDO("DIASIVA", dias);

    ESCRIBIRCOMANDOL("FACTNUEAPARTE", FACTNUEAPARTE);
    ESCRIBIRCOMANDOL("FACTNUEPAGOS", FACTNUEPAGOS);
    ESCRIBIRCOMANDOL("PREGENTSUCESIVAS", PREGENTSUCESIVAS);
    ESCRIBIRCOMANDOL("BUSQRAPCLPR", BUSQRAPCLPR);
    ESCRIBIRCOMANDOL("SITESPLANTINI", SITESPLANTINI);
    ESCRIBIRCOMANDOL("SIEXTPLANTINI", SIEXTPLANTINI);
    ESCRIBIRCOMANDOL("SIIAEMITIDAS", SIIAEMITIDAS);
    ESCRIBIRCOMANDOL("SIIARECIBIDAS", SIIARECIBIDAS);
    ESCRIBIRCOMANDOL("SIIAEXTRAS", SIIAEXTRAS);
    ESCRIBIRCOMANDOL("SIIATESORERIA", SIIATESORERIA);
    ESCRIBIRCOMANDOL("SIIAALBEMI", SIIAALBEMI);
    ESCRIBIRCOMANDOL("SIIAALBREC", SIIAALBREC);
    ESCRIBIRCOMANDOL("SIIAALBPRE", SIIAALBPRE);
    ESCRIBIRCOMANDOL("SIIAALBPED", SIIAALBPED);
    ESCRIBIRCOMANDOL("SIIAALBPEDE", SIIAALBPEDE);
    ESCRIBIRCOMANDOL("RECNUEFECHA", RECNUEFECHA);
    ESCRIBIRCOMANDOL("ERVENCIMIENTOS", ERVENCIMIENTOS);

    ESCRIBIRCOMANDO("MONEDA0", MONEDA0);
    ESCRIBIRCOMANDO("MONEDA2", MONEDA2);
    ESCRIBIRCOMANDO("CAMBIO02", numberText(CAMBIO02));
    ESCRIBIRCOMANDO("SIMBOLO0", SIMBOLO0);
    ESCRIBIRCOMANDO("SIMBOLO2", SIMBOLO2);
    // Repeated from LEER so that currencies or a rate edited in the fields take effect with the
    // save, without reading the settings again.
    common::MONEDAS(MONEDA0, MONEDA2, CAMBIO02);

    ESCRIBIRCOMANDO("SIGNODECIMAL", SIGNODECIMAL);
    // No century is passed, so a changed SIGLO is stored by a save but reaches the expressions
    // with the next LEER. The decimal sign applies at once.
    applySigns(SIGNODECIMAL, std::nullopt);

    // A warning that is on leaves no row.
    ESCRIBIRCOMANDO("ADVVTOSPAGADOS", ADVVTOSPAGADOS ? "" : "N");
    ESCRIBIRCOMANDO("ADVBANCOSENEXTRAS", ADVBANCOSENEXTRAS ? "" : "N");
    ESCRIBIRCOMANDO("ADVSTOCKNEGATIVO", ADVSTOCKNEGATIVO ? "" : "N");
    ESCRIBIRCOMANDO("ADVFECHAFACTURAS", ADVFECHAFACTURAS ? "" : "N");
    ESCRIBIRCOMANDO("ADVIVAEXTRASBANCOS", ADVIVAENEXTRASBANCOS ? "" : "N");

    ESCRIBIRCOMANDO("CSDIARIAS", numberText(CSDIARIAS));
    ESCRIBIRCOMANDO("CSSEMANALES", numberText(CSSEMANALES));
    ESCRIBIRCOMANDO("CSMENSUALES", numberText(CSMENSUALES));
    ESCRIBIRCOMANDO("CSANUALES", numberText(CSANUALES));
    ESCRIBIRCOMANDO("RESRAPIDOS", numberText(RESRAPIDOS));
    ESCRIBIRCOMANDO("PARAMCONTROL", PARAMCONTROL);
    ESCRIBIRCOMANDOL("SIFACTURACION", SIFACTURACION);
    ESCRIBIRCOMANDOL("SIANALITICA", SIANALITICA);
    ESCRIBIRCOMANDO("BANDAS", BANDAS);
    ESCRIBIRCOMANDOL("SIBANDAPRINCIPAL", SIBANDAPRINCIPAL);
    ESCRIBIRCOMANDOL("SINUMMOVBAN", SINUMMOVBAN);
    ESCRIBIRCOMANDOL("SIMINUSCULAS", SIMINUSCULAS);

    // The look is taken from the shared defaults, not from a member of this class, so a change
    // made to them anywhere in the program is stored by the next save. COLORFONDOPUNTEADOS and the
    // switches SIIMPRIMIR, SINUEVO, SIEDITAR, SIBORRAR and SIOTROS have no DLV key and return to
    // their built-in values at each LEER.
    const DLVCONFIGURACION& dlv = defaultListOptions();
    ESCRIBIRCOMANDO("DLVCOLORTEXTO", numberText(dlv.COLORTEXTO));
    ESCRIBIRCOMANDO("DLVCOLORFONDO", numberText(dlv.COLORFONDO));
    ESCRIBIRCOMANDO("DLVCOLORNUMNEGAT", numberText(dlv.COLORNUMEROSNEGATIVOS));
    ESCRIBIRCOMANDO("DLVCOLORTEXTOCA", numberText(dlv.COLORTEXTOCA));
    ESCRIBIRCOMANDO("DLVCOLORFONDOCA", numberText(dlv.COLORFONDOCA));
    ESCRIBIRCOMANDO("DLVCOLORTEXTOH", numberText(dlv.COLORTEXTOH));
    ESCRIBIRCOMANDO("DLVCOLORFONDOH", numberText(dlv.COLORFONDOH));
    ESCRIBIRCOMANDO("DLVCOLORRECUADROH", numberText(dlv.COLORRECUADROH));
    ESCRIBIRCOMANDO("DLVTIPOLETRA", dlv.TIPOLETRA);
    ESCRIBIRCOMANDO("DLVTAMLETRA", numberText(dlv.TAMLETRA));
    ESCRIBIRCOMANDOL("DLVNEGRITA", dlv.SINEGRITA);
    ESCRIBIRCOMANDOL("DLVCURSIVA", dlv.SICURSIVA);
    ESCRIBIRCOMANDOL("DLVBUSCAARRIBA", dlv.SIBUSCAARRIBA);
    ESCRIBIRCOMANDOL("DLVGRABARAUTOMATICO", dlv.SIGRABARAUTOMATICO);
    ESCRIBIRCOMANDO("DLVALTURALINEA", numberText(dlv.ALTURALINEA));
    ESCRIBIRCOMANDOL("DLVSIICOCONF", dlv.SIICOCONFIGURACION);

    ESCRIBIRCOMANDO("PREFORMATO", numberText(NPREFORMATO));
    ESCRIBIRCOMANDO("PREFORMATONV", numberText(NPREFORMATONV));
    ESCRIBIRCOMANDO("AJIMPANCHO", numberText(NAJUSTEIMPRESIONANCHO));
    ESCRIBIRCOMANDO("AJIMPALTO", numberText(NAJUSTEIMPRESIONALTO));

    GRABAROTRASAPLICACIONES();
    GRABARDECLTERCEROS();
    GRABAUSUARIOS();

    ESCRIBIRCOMANDOL("SILOGRED", SILOGRED);
    ESCRIBIRCOMANDO("REFRESCORED", numberText(NREFRESCORED));
    ESCRIBIRCOMANDOL("SILOCKANTIGUO", SILOCKANTIGUO);
    // The saved setting, never this run's switch-off.
    ESCRIBIRCOMANDOL("SICONTROLRED", SICONTROLRED);
    ESCRIBIRCOMANDOL("SIMENSCANCELAR", SIMENSCANCELAR);
    ESCRIBIRCOMANDOL("SIMAXALBARANES", SIMAXALBARANES);
    ESCRIBIRCOMANDO("NUMLINEASALBARAN", numberText(NUMLINEASALBARAN));
    ESCRIBIRCOMANDOL("SIMENUSNUMERADOS", SIMENUSNUMERADOS);
    ESCRIBIRCOMANDOL("SICONTROLCLPR", SICONTROLCLPR);
    ESCRIBIRCOMANDOL("SICODPOSTAL", SICODPOSTAL);
    ESCRIBIRCOMANDO("ALT9ADM", CALT9ADM);
    ESCRIBIRCOMANDOL("SIPASSUSUARIOTXT", SIPASSUSUARIOTXT);
}

// A failed save does not undo ponerClaves: the keys keep their new values in memory, and the signs
// and currencies it applied stay in force.
bool RPARGEN::GRABAR() {
    ponerClaves();
    if (!GRABARCOMANDOS()) {
        core::MUESTRAERROR(errorText());
        return false;
    }
    return true;
}

core::NetworkSettings RPARGEN::ajustesRed() const {
    core::NetworkSettings network;
    // Uses the effective state, so a temporary switch-off counts here, whereas ponerClaves stores
    // the plain field.
    network.SICONTROLRED = controlRedActivo();
    network.SILOGRED = SILOGRED;
    network.AUSUARIOS = AUSUARIOS;
    // The administrator's entry is filled from the separate PASS, BANDAS, SIBANDAPRINCIPAL and
    // CALT9ADM settings, apart from the AUSUARIOS list.
    network.administrator.PASS = PASS;
    network.administrator.BANDAS = BANDAS;
    network.administrator.SIBANDAPRINCIPAL = SIBANDAPRINCIPAL;
    network.administrator.CALT9ADM = CALT9ADM;
    return network;
}

}  // namespace vyr::settings
