#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/clred.h"
#include "core/clusuario.h"
#include "settings/baseparametros.h"

namespace vyr::settings {

// A colour number: red + 256 × green + 65536 × blue.
constexpr std::uint32_t RGB(int red, int green, int blue) {
    return static_cast<std::uint32_t>(red) + 256u * static_cast<std::uint32_t>(green) +
           65536u * static_cast<std::uint32_t>(blue);
}

// One coloured record mark: the key of its table ("BAN"), its letter ("A" to
// "X"), its name and the background colour of marked rows (0: none).
struct Marca {
    std::string tabla;
    std::string letra;
    std::string nombre;
    std::uint32_t color = 0;
    friend bool operator==(const Marca&, const Marca&) = default;
};

// One application offered by the main window: its name and the command that
// starts it (a program path followed by its arguments).
struct OtherApplication {
    std::string nombre;
    std::string comando;
    friend bool operator==(const OtherApplication&, const OtherApplication&) = default;
};

// What the warning box answers: whether the user cancelled, and whether the
// box that turns the warning off was ticked.
struct WarningAnswer {
    bool cancelled = true;
    bool dontShowAgain = false;
};
// Shows a warning (`withCancel`: with its cancel button). The program
// installs the window framework's warning box; by default the text is asked
// as a yes/no question (yes cancels) or shown as a message.
using WarningBox = std::function<WarningAnswer(const std::string& text, bool withCancel)>;
WarningBox installWarningBox(WarningBox box);

// The settings of every company of a data root, over the table "Pargen" of
// the shared folder with the label prefix "_G": one field per setting (the
// defaults of empty keys applied by LEER), the list-window look, the record
// marks, VAT payment days, other applications, declaration texts and users.
//
// LEER also applies the values that live outside the object: the number
// signs, the currencies, the century of dates, the export folder, the print
// adjustments, the refresh period and the list-window defaults.
//
// No password is built in: an empty or unreadable table gives an empty PASS
// (never set), and the password service decides how one is set.
class RPARGEN : public BASEPARAMETROS {
public:
    RPARGEN();

    // CARPETACOMUN + "Pargen.dbf" unless another file was set.
    std::filesystem::path tableFile() const override;

    RPARGEN& LEER();
    // Sets every key from the fields and saves the table. False (after
    // showing why) when it could not be saved.
    bool GRABAR();

    // The colour of a key, or `defecto` when its numeric value is 0.
    std::uint32_t LEERFONDO(std::string_view key, std::uint32_t defecto) const;

    // Lists.
    void LEERMARCAS();
    RPARGEN& LEERMARCASTIPO(std::string_view tabla);
    RPARGEN& GRABARMARCAS();
    RPARGEN& LEERDIASIVA();
    RPARGEN& LEEROTRASAPLICACIONES();
    RPARGEN& GRABAROTRASAPLICACIONES();
    RPARGEN& LEERDECLTERCEROS();
    RPARGEN& GRABARDECLTERCEROS();
    RPARGEN& LEEUSUARIOS();
    RPARGEN& GRABAUSUARIOS();

    // Warnings: true when the user chose to cancel. A warning whose switch is
    // off answers false at once; ticking the box turns it off and saves.
    bool ADVIERTEVTOSPAGADOS();
    bool ADVIERTEBANCOSENEXTRAS(const std::string& cuenta);
    bool ADVIERTESTOCKNEGATIVO(bool several, const std::string& articulos);
    bool ADVIERTEFECHAFACTURAS(const std::string& mensaje);
    // `etiIva`: the company's name of its VAT tax; without it, that of the
    // open company's settings.
    bool ADVIERTEIVAENEXTRASBANCOS(const std::string& cuenta, const std::string& etiIva);
    bool ADVIERTEIVAENEXTRASBANCOS(const std::string& cuenta);

    // Network control as it acts in this run: the saved setting unless this
    // run switched it off (the export does, for its own duration). The
    // switch-off is never saved.
    bool controlRedActivo() const { return SICONTROLRED && !controlRedApagado_; }
    void apagarControlRed(bool apagado) { controlRedApagado_ = apagado; }

    // What the network connection takes from these settings when it is
    // created.
    core::NetworkSettings ajustesRed() const;

    // Fields, in declared order.
    std::string PASS;
    bool SIGLO = false;
    // The backup destination as stored; empty when none was chosen (the
    // backups then go to the data root's "Copias", maintenance's
    // DESTINOCOPIAS).
    std::string DESTINOCS;
    std::string IMPEXPOR;
    std::vector<long> DIASIVA;
    long NTIPOIVA = 4;
    bool FACTNUEPAGOS = false;
    bool FACTNUEAPARTE = false;
    bool PREGENTSUCESIVAS = true;
    bool BUSQRAPCLPR = true;
    int FONDORED = 34, FONDOGREEN = 67, FONDOBLUE = 83;
    std::uint32_t FONDODEXTRAS = 0, FONDODEMITIDAS = 0, FONDODRECIBIDAS = 0, FONDODTESORERIA = 0,
                  FONDODCOMPENSACION = 0, FONDODREMESAS = 0, FONDOPUNTEADOS = 0, FONDOPTECOBRAR = 0,
                  FONDOPTEPAGAR = 0;
    std::vector<Marca> MARCAS;
    bool RECNUEFECHA = false;
    bool ERVENCIMIENTOS = false;
    std::string MONEDA0, MONEDA2;
    double CAMBIO02 = 0;
    std::string SIMBOLO0, SIMBOLO2;
    bool ADVVTOSPAGADOS = true, ADVBANCOSENEXTRAS = true, ADVSTOCKNEGATIVO = true,
         ADVFECHAFACTURAS = true, ADVIVAENEXTRASBANCOS = true;
    int CSDIARIAS = 7, CSSEMANALES = 4, CSMENSUALES = 12, CSANUALES = 5, RESRAPIDOS = 10;
    std::string PARAMCONTROL;
    std::string BANDAS;
    bool SIBANDAPRINCIPAL = true;
    bool SIFACTURACION = true;
    bool SIANALITICA = false;
    std::vector<OtherApplication> OTRASAPLICACIONES;
    std::vector<std::string> DECLTERCEROS;
    std::string SIGNODECIMAL;
    bool SITESPLANTINI = true, SIEXTPLANTINI = true;
    bool SINUMMOVBAN = false;
    bool SIMINUSCULAS = false;
    bool SIIAEMITIDAS = false, SIIARECIBIDAS = false, SIIAEXTRAS = false, SIIATESORERIA = false,
         SIIAALBEMI = false, SIIAALBREC = false, SIIAALBPRE = false, SIIAALBPED = false,
         SIIAALBPEDE = false;
    long NPREFORMATO = 0, NPREFORMATONV = 0;
    long NAJUSTEIMPRESIONANCHO = 100, NAJUSTEIMPRESIONALTO = 0;
    std::vector<core::CLUSUARIO> AUSUARIOS;
    bool SILOGRED = false;
    long NREFRESCORED = 5;
    bool SILOCKANTIGUO = false;
    bool SICONTROLRED = true;
    bool SIMENSCANCELAR = true;
    bool SIMAXALBARANES = true;
    long NUMLINEASALBARAN = 999;
    bool SIMENUSNUMERADOS = false;
    bool SICONTROLCLPR = false;
    bool SICODPOSTAL = false;
    std::string CALT9ADM;
    bool SIPASSUSUARIOTXT = false;

private:
    // Sets every key from the fields (writing steps 1 to 11).
    void ponerClaves();
    bool warnUnlessSwitchedOff(bool RPARGEN::*warningSwitch, const std::string& text,
                               bool withCancel);

    bool controlRedApagado_ = false;
};

// The list-window look (the defaults every list window starts from).
struct DLVCONFIGURACION {
    std::uint32_t COLORTEXTO = 0, COLORFONDO = 0, COLORFONDOPUNTEADOS = 0, COLORTEXTOCA = 0,
                  COLORFONDOCA = 0, COLORTEXTOH = 0, COLORFONDOH = 0, COLORRECUADROH = 0,
                  COLORNUMEROSNEGATIVOS = 0;
    std::string TIPOLETRA;
    long TAMLETRA = 0;
    bool SINEGRITA = false, SICURSIVA = false, SIBUSCAARRIBA = false, SIGRABARAUTOMATICO = false;
    long ALTURALINEA = 0;
    bool SIICOCONFIGURACION = false, SIIMPRIMIR = false, SINUEVO = false, SIEDITAR = false,
         SIBORRAR = false, SIOTROS = false;

    DLVCONFIGURACION() { PORDEFECTO(); }
    // The built-in look.
    DLVCONFIGURACION& PORDEFECTO();
    // The grid font: face, size in points, bold, italic.
    void PONTIPOLETRA(std::string face, long size, bool bold, bool italic);
};

// Values that reading the program-wide settings sets for the whole program.
// The list-window defaults, created by the first LEER.
inline std::optional<DLVCONFIGURACION> DLVCONFDEFECTO;
// The list-window defaults, created with the built-in look by whoever needs
// them first (a grid set up before the settings were read).
DLVCONFIGURACION& defaultListOptions();
// Last folder chosen for exports.
inline std::string CARPETAEXPORTAR;
// Print adjustments of page width and height (100 = 1 cm).
inline long AJUSTEANCHOIMPRESION = 0;
inline long AJUSTEALTOIMPRESION = 0;
// Seconds between refreshes of list windows over shared data.
inline long SEGUNDOSREFRESCO = 5;

}  // namespace vyr::settings
