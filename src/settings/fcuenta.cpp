/*
 * Turns stored codes and texts into what the user sees under one company's settings. FCUENTA walks
 * a parsed form of the display mask that is kept between calls, while the other functions work
 * from their arguments alone.
 */
#include "settings/fcuenta.h"

#include "core/traduce.h"
#include "runtime/text.h"
#include "settings/rparametros.h"

namespace vyr::settings {

namespace {

// One character of the mask: a position of the code (from 0) or a literal.
struct MaskEntry {
    bool position;
    std::size_t index;
    char literal;
};

struct MaskCache {
    std::string mask;
    std::vector<MaskEntry> entries;
};

const std::vector<MaskEntry>& maskEntries(const std::string& mask) {
    // One mask is remembered for the whole process, so alternating between two masks parses again
    // on each change. The returned reference holds only until a call with another mask.
    static MaskCache cache;
    if (cache.mask != mask) {
        cache.mask = mask;
        cache.entries.clear();
        std::size_t next = 0;
        for (char c : mask) {
            if (c == '9') {
                cache.entries.push_back({true, next++, 0});
            } else {
                cache.entries.push_back({false, 0, c});
            }
        }
    }
    return cache.entries;
}

}  // namespace

std::string FCUENTA(const RPARAMETROS& p, std::string_view code) {
    if (p.FORMCUENTAS.empty()) return std::string(runtime::rtrim(code));
    std::string shown;
    // Literals show even past the end of the code: with mask "999.99", "4300" gives "430.0" and
    // "43" gives "43.".
    for (const MaskEntry& e : maskEntries(p.FORMCUENTAS)) {
        if (!e.position) {
            shown.push_back(e.literal);
        } else if (e.index < code.size()) {
            shown.push_back(code[e.index]);
        }
    }
    return shown;
}

std::string PONETIIVA(const RPARAMETROS& p, std::string_view text) {
    if (p.ETIIVA == "IVA") return std::string(text);
    return runtime::strtran(text, "IVA", p.ETIIVA);
}

std::vector<std::pair<std::string, std::string>> ERCONTRAS(std::string_view side) {
    if (runtime::at(side, "CE") > 0) {
        return {{core::TRADUCE_("Cuenta Cliente"), "C"},
                {core::TRADUCE_("Cuenta de Ingreso"), "I"}};
    }
    return {{core::TRADUCE_("Cuenta de Gasto"), "G"}, {core::TRADUCE_("Cuenta Proveedor"), "P"}};
}

}  // namespace vyr::settings
