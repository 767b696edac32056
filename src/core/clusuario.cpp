/*
 * Turns user profiles into stored text and back, and answers which companies and which band a
 * profile may use. Saving runs from userListPieces through TEXTO and its field writers to
 * ENCRIPTA; loading runs from readUserList through DESENCRIPTA to LEE, which fills the fields by
 * position. TEXTO and LEE therefore have to agree on the field order, and both list functions have
 * to use the same keys and cipher key.
 */
#include "core/clusuario.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/clred.h"
#include "core/password.h"
#include "core/traduce.h"
#include "core/value_text.h"
#include "dbf/driver_settings.h"
#include "runtime/numbers.h"
#include "runtime/service_hook.h"
#include "runtime/text.h"

namespace vyr::core {

namespace {

constexpr char kSeparator = '\xB7';
constexpr std::size_t kPieceSize = 400;

// Keeps empty parts, so positions hold: "A··B" gives "A", "", "B". A closing separator adds one
// empty part, which is why a text from TEXTO with its 19 fields splits into 20.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

runtime::ServiceHook<BandCaption> bandCaption;

}  // namespace

BandCaption installBandCaption(BandCaption caption) {
    return bandCaption.install(std::move(caption));
}

bool CLUSUARIO::SIALT9() const {
    // The cheap tests come first; the caption is asked for only once a connection with a company
    // and an installed function are known to exist.
    if (dbf::exclusiveDefault() || CALT9.empty()) return false;
    CLRED* net = clred();
    if (!net || net->NEMPRESA == 0 || !bandCaption.get()) return false;
    return !bandCaption.get()(CALT9).empty();
}

void CLUSUARIO::LEE(const std::string& text) {
    std::vector<std::string> parts = split(text, kSeparator);
    // parts[13] is the highest index read without a check below, so at least 14 parts are needed.
    // Returning before the first assignment avoids a half-filled profile.
    if (parts.size() <= 13) return;
    // Both helpers count fields from 1, while direct uses of parts count from 0: yes(5) reads
    // parts[4], and the next field is parts[5]. Anything but an exact "S" denies the right.
    auto yes = [&](std::size_t i) { return parts[i - 1] == "S"; };
    // The opposite default to yes: a missing or empty field grants the option, and only "N"
    // withdraws it.
    auto notNo = [&](std::size_t i) { return i > parts.size() || parts[i - 1] != "N"; };
    CNOMBRE = parts[0];
    LEXCLUSIVO = yes(2);
    LADMINISTRADOR = yes(3);
    LMENUCOMPLETO = yes(4);
    LBANDAPRINCIPAL = yes(5);
    CBANDAS = parts[5];
    LSOLOLECTURA = yes(7);
    LNUEVO = yes(8);
    LEDITAR = yes(9);
    LBORRAR = yes(10);
    LIMPRIMIR = yes(11);
    LOTROS = yes(12);
    LIEMPRESAS = LEEA(parts[12]);
    CCLAVE = parts[13];
    LALT3 = notNo(15);
    LAVISOS = notNo(16);
    LARTICULOS = notNo(17);
    CALT9 = parts.size() >= 18 ? parts[17] : std::string();
    LCAMBIARCLAVE = notNo(19);
}

std::string CLUSUARIO::TEXTO() const {
    return TEXTOC(CNOMBRE) + TEXTOL(LEXCLUSIVO) + TEXTOL(LADMINISTRADOR) + TEXTOL(LMENUCOMPLETO) +
           TEXTOL(LBANDAPRINCIPAL) + TEXTOC(CBANDAS) + TEXTOL(LSOLOLECTURA) + TEXTOL(LNUEVO) +
           TEXTOL(LEDITAR) + TEXTOL(LBORRAR) + TEXTOL(LIMPRIMIR) + TEXTOL(LOTROS) +
           TEXTOA(LIEMPRESAS) + TEXTOC(CCLAVE) + TEXTOL(LALT3) + TEXTOL(LAVISOS) +
           TEXTOL(LARTICULOS) + TEXTOC(CALT9) + TEXTOL(LCAMBIARCLAVE);
}

std::string CLUSUARIO::TEXTOL(bool value) { return std::string(value ? "S" : "N") + kSeparator; }

std::string CLUSUARIO::TEXTOC(const std::string& value) {
    // The blanks around a separator go with it; those around a "|" stay.
    std::string clean(runtime::alltrim(value));
    // The order of these steps decides which blanks survive: "Ana ·" is stored as "Ana", but "Ana
    // |" keeps its trailing blank because no trim follows the second erase.
    std::erase(clean, kSeparator);
    clean = runtime::alltrim(clean);
    std::erase(clean, '|');
    return clean + kSeparator;
}

std::string CLUSUARIO::TEXTOA(const std::vector<int>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ",";
        text += std::to_string(values[i]);
    }
    return text + kSeparator;
}

std::string CLUSUARIO::TEXTON(double value) { return valueText(value) + kSeparator; }

std::vector<int> CLUSUARIO::LEEA(const std::string& text) {
    // An empty list stays empty: read as {0} it would grant every company.
    std::vector<int> values;
    if (runtime::isBlankText(text)) return values;
    for (const std::string& part : split(text, ',')) {
        values.push_back(static_cast<int>(std::trunc(runtime::val(runtime::alltrim(part)))));
    }
    return values;
}

CLUSUARIO& CLUSUARIO::PONADMINISTRADOR(bool exclusive, const AdministratorSettings& settings) {
    CNOMBRE = TRADUCE_("Administrador");
    if (exclusive) CNOMBRE += " " + TRADUCE_("EXCLUSIVO");
    LEXCLUSIVO = exclusive;
    LADMINISTRADOR = LMENUCOMPLETO = true;
    LBANDAPRINCIPAL = settings.SIBANDAPRINCIPAL;
    LSOLOLECTURA = false;
    LNUEVO = LEDITAR = LBORRAR = LIMPRIMIR = LOTROS = true;
    // The single 0 is what makes ACCESOLIMITADOEMPRESAS false and opens every company.
    LIEMPRESAS = {0};
    CCLAVE = administratorPassword(settings.PASS);
    CBANDAS = settings.BANDAS;
    LALT3 = LAVISOS = LARTICULOS = true;
    CALT9 = settings.CALT9ADM;
    LCAMBIARCLAVE = true;
    return *this;
}

bool CLUSUARIO::ACCESOLIMITADOEMPRESAS() const {
    return std::find(LIEMPRESAS.begin(), LIEMPRESAS.end(), 0) == LIEMPRESAS.end();
}

// With {3, 5} company 5 opens and 4 does not; with {0, 3} both do; an empty list opens none.
bool CLUSUARIO::mayOpenCompany(int company) const {
    return !ACCESOLIMITADOEMPRESAS() ||
           std::find(LIEMPRESAS.begin(), LIEMPRESAS.end(), company) != LIEMPRESAS.end();
}

std::string userListKey(std::size_t index) {
    return index == 0 ? std::string("SEGCOPDATOS") : "SEGCOPDATOS" + std::to_string(index);
}

std::vector<std::string> userListPieces(const std::vector<CLUSUARIO>& users) {
    std::string text;
    for (std::size_t i = 0; i < users.size(); ++i) {
        if (i > 0) text += "|";
        text += users[i].TEXTO();
    }
    std::vector<std::string> pieces;
    // Cuts by position, ignoring profile limits: 900 characters give pieces of 400, 400 and 100.
    // Each piece is enciphered on its own, so the reader must decipher each one before joining
    // them.
    for (std::size_t start = 0; start < text.size(); start += kPieceSize) {
        pieces.push_back(ENCRIPTA(text.substr(start, kPieceSize), ROTULODLL()));
    }
    // The empty first value makes readUserList stop at once and return no users.
    if (pieces.empty()) pieces.emplace_back();
    return pieces;
}

std::vector<CLUSUARIO> readUserList(const std::function<std::string(const std::string&)>& value) {
    std::string text;
    for (std::size_t i = 0;; ++i) {
        std::string piece = value(userListKey(i));
        if (piece.empty()) break;
        text += DESENCRIPTA(piece, ROTULODLL());
    }
    std::vector<CLUSUARIO> users;
    // Without this test, split would return one empty part and the list would gain a blank user.
    if (text.empty()) return users;
    for (const std::string& part : split(text, '|')) {
        // A part that LEE rejects still adds a user, with the default values: no name, no rights
        // and no companies.
        CLUSUARIO user;
        user.LEE(part);
        users.push_back(std::move(user));
    }
    return users;
}

}  // namespace vyr::core
