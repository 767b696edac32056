#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::settings {

class RPARAMETROS;

// The values of the company settings dialog as its controls hold them, kept
// apart from the widgets so the load, the checks and the save can run (and be
// tested) without a window. Texts are Windows-1252.
struct ValoresParametros {
    // Identification: the thirteen identity texts, in the order of the page.
    std::array<std::string, 13> identidad;

    // General.
    int moneda = 1;  // 1: first currency, 2: second (ENEUROS)
    bool siIva = true;
    std::string nomSistema;
    bool siReduceApuntes = true;
    bool siControlFechas = false;
    std::string fechaInicio, fechaFinal;  // "dd/mm/yyyy" texts
    bool soloLectura = false;

    // Accounts.
    std::string pteAplic, ivaDebe, ivaHaber, pyg, difCambio;
    std::string clVarios, clOcasionales, prVarios, prOcasionales;
    std::string ingresos, gastos;
    std::string irpfCuenta, irpfPorc;
    std::string pgc;
    std::string digitosCuentas, posDigitosCuentas;

    // Account display.
    std::string formCuentas;

    // Treasury templates, in the order of plantillasTesoreria().
    std::array<std::string, 8> tesoreria;

    // Issued and received invoices.
    std::string recibidasCon, emitidasCon;
    bool cCaja = false;
    bool fcProv = true;  // else "registro"
    // The registration date's two radios: today's date, the last invoice's
    // date; a stored value that is neither presses neither.
    bool frHoy = false, frAsiento = true;
    bool roNum = true;  // else by date
    bool eoNum = true;  // else by date
    std::string textoVto, textoVtoIrpf;

    // Commercial documents.
    std::string decPrecios, decCantidades;
    bool siFijoDecPrecios = false, siFijoDecCantidades = false, siPreguntaNotas = false;
    std::string sangria;
    bool siActualizarEmitidos = true, siActualizarRecibidos = true;
    std::string impAlbaranes;
    std::string impAlbLineasAntes, impAlbLineasDespues, impAlbPlantilla;
    bool albFechaUltimo = true;
    // Warehouse names by number (row n is warehouse n + 1); "" is unused.
    std::array<std::string, 99> almacenes;

    // Mail and export.
    std::string inicialExp;
    // Subject and message of issued invoices, delivery notes, orders to
    // suppliers and quotes (the order of correoFilas()).
    std::array<std::string, 4> asuntos, mensajes;

    friend bool operator==(const ValoresParametros&, const ValoresParametros&) = default;
};

// One treasury template: its setting's key and its default text.
struct PlantillaTesoreria {
    const char* clave;
    const char* defecto;
};
const std::array<PlantillaTesoreria, 8>& plantillasTesoreria();

// One row of the mail page: title, key prefix and document name of the
// default subject (untranslated).
struct FilaCorreo {
    const char* titulo;
    const char* prefijo;
    const char* documento;
};
const std::array<FilaCorreo, 4>& correoFilas();

// The tabs of the dialog, in order (1-based numbers are the tab's position).
enum class PestanaParametros {
    Datos = 1,
    General,
    Cuentas,
    Impresion,
    Tesoreria,
    Facturas,
    Facturacion,
    Correo,
};

// A failed check: the message (translated) and the tab to bring to the
// front, if any.
struct ErrorParametros {
    std::string mensaje;
    std::optional<PestanaParametros> pestana;
    bool focoNomSistema = false;
};

// The load: the values of `empresa` as the controls show them. `moneda0` and
// `moneda2` are not needed here (the combo box holds them); `signoDecimal`
// is not used on load.
ValoresParametros cargarValores(const RPARAMETROS& empresa);

// The checks on accept, in order; the first failure, or nothing.
// `digitosActuales` is the company's current account-digit count.
std::optional<ErrorParametros> comprobarValores(const ValoresParametros& v, int digitosActuales);

// The save: the values copied into `empresa` (nothing is written).
// `signoDecimal` is the program's decimal sign, replaced by "." in the
// withholding percentage.
void copiarValores(const ValoresParametros& v, RPARAMETROS& empresa, std::string_view signoDecimal);

// The cleaned account-group list: blanks removed, pieces that are not digits
// only dropped, `defecto` when nothing is left.
std::string MIRAIG(std::string_view lista, std::string_view defecto);
// The typed treasury text without trailing blanks, or "" when that equals the
// default exactly.
std::string GRABADATOSTES_(std::string_view defecto, std::string_view texto);

// One account of the company's chart: code (cut to the current digit count)
// and name.
struct CuentaElegible {
    std::string codigo;
    std::string nombre;
};
// The accounts of the company's "Cuentas" table in code order; empty when the
// table is missing or cannot be read.
std::vector<CuentaElegible> cuentasEmpresa(const RPARAMETROS& empresa);

// The chart plans a company may be associated with: the folders "pgc*" under
// "modelos/estandar/pgcs/" of the data root, in name order, as their codes
// (the folder name upper-cased).
std::vector<std::string> planesContables(const std::filesystem::path& raiz);

// One item of the token menu of a template field: its label (untranslated,
// UTF-8) and the text it inserts (Windows-1252); an entry starting with "*"
// replaces the whole text with the rest.
struct EntradaToken {
    const char* etiqueta;
    std::string texto;
};
// The token menus of the entry-text fields ("EMITIDASCON", "RECIBIDASCON") and
// of the eight treasury fields ("EMITIDAS" ... "REMESAS"); empty for another.
std::vector<EntradaToken> menuTokens(std::string_view campo);

// A field's text after a menu entry was chosen, and the part to select.
struct TextoConToken {
    std::string texto;
    int seleccion = 0;  // first selected character, from 0
    int largo = 0;      // selected characters
};
// Inserts `entrada` into `texto` in place of the characters [desde, hasta)
// (the caret when equal); a "*" entry replaces the whole text. Positions are
// characters of the Windows-1252 text.
TextoConToken insertarToken(std::string_view texto, int desde, int hasta, std::string_view entrada);

// The whole accept after the checks: refuses (after saying why) for a user
// or a company that is read-only; otherwise copies the values, runs the
// account-digit change when the count changed (a declined change keeps the
// old count) and writes the whole settings table, also when nothing was
// changed (what the load showed by default is then stored). False when
// nothing could be saved and the dialog should stay open.
bool grabarParametros(const ValoresParametros& v, RPARAMETROS& empresa,
                      std::string_view signoDecimal);

}  // namespace vyr::settings
