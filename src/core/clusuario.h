#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vyr::core {

// The program-wide settings a profile reads for the administrator.
struct AdministratorSettings {
    std::string PASS;    // the administrator's password as PASS holds it (see password.h)
    std::string BANDAS;  // the toolbar bands
    bool SIBANDAPRINCIPAL = false;
    std::string CALT9ADM;  // the band offered with Alt+9 ("ALT9ADM")
};

// A user profile: name, stored password, rights, companies and options.
//
// A profile travels as one text: the 19 fields in order, each followed by
// "·"; logicals as "S"/"N"; texts trimmed and without "·" and "|"; the
// company list as numbers joined by ",". CCLAVE holds the stored form of the
// password (a salted slow hash, "" for none, password.h); only a profile an
// older installation stored holds it in clear, until its first sign-in.
class CLUSUARIO {
public:
    std::string CNOMBRE;
    bool LEXCLUSIVO = false;
    bool LADMINISTRADOR = false;
    bool LMENUCOMPLETO = false;
    bool LBANDAPRINCIPAL = false;
    std::string CBANDAS;
    bool LSOLOLECTURA = false;
    bool LNUEVO = false;
    bool LEDITAR = false;
    bool LBORRAR = false;
    bool LIMPRIMIR = false;
    bool LOTROS = false;
    std::vector<int> LIEMPRESAS;  // a 0 anywhere means every company
    std::string CCLAVE;
    bool LALT3 = false;
    bool LAVISOS = false;
    bool LARTICULOS = false;
    std::string CALT9;
    bool LCAMBIARCLAVE = false;

    // Reads a profile text. A text of 13 parts or fewer (split at "·") leaves
    // the profile unchanged; the last five fields, when missing, take their
    // defaults (granted options, no Alt+9 band).
    void LEE(const std::string& text);
    std::string TEXTO() const;

    static std::string TEXTOL(bool value);
    static std::string TEXTOC(const std::string& value);
    static std::string TEXTOA(const std::vector<int>& values);
    static std::string TEXTON(double value);
    static std::vector<int> LEEA(const std::string& text);

    // Makes this the administrator's profile ("Administrador", followed by
    // " EXCLUSIVO" when exclusive), with every right and every company; its
    // CCLAVE is administratorPassword(PASS).
    CLUSUARIO& PONADMINISTRADOR(bool exclusive, const AdministratorSettings& settings);
    // False when LIEMPRESAS holds a 0; true otherwise (an empty list too).
    bool ACCESOLIMITADOEMPRESAS() const;
    // True when the profile may open company `company`.
    bool mayOpenCompany(int company) const;
    // True when the Alt+9 band is offered: not while tables open exclusively,
    // not while the network connection has no company (NEMPRESA 0), not
    // without a band name in CALT9, and only when the toolbar bands know that
    // band (its caption is not empty).
    bool SIALT9() const;
};

// The caption of a toolbar band by its name ("" when there is no such band).
// The toolbar bands install it; without it no band is known.
using BandCaption = std::function<std::string(const std::string& band)>;
BandCaption installBandCaption(BandCaption caption);

// The stored user list: the profile texts joined by "|", cut into pieces of
// 400 characters, each enciphered with ENCRIPTA. Piece 1 is stored under
// "SEGCOPDATOS", piece k under "SEGCOPDATOS" + (k - 1); an empty list stores
// one empty value.
std::vector<std::string> userListPieces(const std::vector<CLUSUARIO>& users);
// Reads the list back: `value(key)` answers the stored value of a key ("" when
// absent); keys are read in order until one is empty.
std::vector<CLUSUARIO> readUserList(const std::function<std::string(const std::string&)>& value);
// The settings key of piece `index` (0-based).
std::string userListKey(std::size_t index);

}  // namespace vyr::core
