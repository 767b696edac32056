/*
 * Resolves a typed text to one party's record array by running the tests named in codes_, and lets
 * the user change which tests those are. Both public searches hand their table and separator to
 * search, which tries a whole account first, then the index walks, then a single pass over the
 * table, gathering record arrays in found. The table comes from the common registry, so its
 * position is put back before a result is returned or a list is shown. CONFIGURA edits the same
 * codes_ through kCodes, whose order fixes the menu numbers.
 */
#include "parties/clbusquedacp.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/globals.h"
#include "core/traduce.h"
#include "data/marcaposicion.h"
#include "data/record_array.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "parties/party_tables.h"
#include "platform/user_interface.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::parties {

namespace {

// The eight codes in menu order with their group and item captions.
struct SearchCode {
    const char* code;
    const char* group;
    const char* item;
};
// Each group takes two neighbouring entries starting at an even index, and CONFIGURA both builds
// the menu and unticks by that pairing. Menu number 2 stands for entry 0 and 9 for entry 7, so
// adding, removing or moving an entry means revising the number ranges there as well.
constexpr std::array<SearchCode, 8> kCodes{{{"NI", "Nombre", "Parte inicial"},
                                            {"NP", "Nombre", "Cualquier posición"},
                                            {"MI", "Comercial", "Parte inicial"},
                                            {"MP", "Comercial", "Cualquier posición"},
                                            {"CT", "Número de cuenta", "Completo"},
                                            {"CF", "Número de cuenta", "Dígitos del final"},
                                            {"FT", "N.I.F.", "Completo"},
                                            {"FI", "N.I.F.", "Parte inicial"}}};

// The codes take numbers 2 to 9, so the accepting items follow as 10 and 11; group captions take
// no number.
constexpr int kMenuAccept = 10;
constexpr int kMenuAcceptSave = 11;

// False for an empty text, so neither CT nor CF applies when nothing was typed.
bool onlyDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The sizes are compared first because the subtraction is unsigned: a tail of 5 against a text of
// 3 would wrap to a huge start and make substr throw. An empty tail fits every text.
bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

std::string field(data::JSERVER& table, std::string_view name) {
    return table.FIELDGET(name).asString();
}

// An account stored short keeps trailing blanks after the padding. With 8 digits, "4300" is
// compared as "4300" and four blanks, so the tail "00" does not match it.
std::string account(data::JSERVER& table) {
    const std::string stored = field(table, "CUENTA");
    return runtime::padr(stored, static_cast<std::size_t>(core::NDIGITOSCUENTA))
        .substr(0, static_cast<std::size_t>(core::NDIGITOSCUENTA));
}

}  // namespace

PartySearchPopups& partySearchPopups() {
    static PartySearchPopups popups;
    return popups;
}

std::vector<std::string> searchCodes(std::string_view value) {
    if (value.empty()) value = "NICT";
    std::vector<std::string> codes;
    // "NICTX" gives "NI" at 0 and "CT" at 2, and stops at 4 because 5 < 5 is false. Testing i + 1
    // avoids size() - 1, which would wrap for an empty view. A lone character gives no codes at
    // all, not the default ones.
    for (std::size_t i = 0; i + 1 < value.size(); i += 2) codes.emplace_back(value.substr(i, 2));
    return codes;
}

CLBUSQUEDACP::CLBUSQUEDACP(platform::WindowHandle owner, std::string_view kind)
    : owner_(owner),
      customers_(kind == "C"),
      suppliers_(kind == "P"),
      key_(kind == "C" ? "BUSQCLIENTES" : "BUSQPROVEEDORES") {
    // Done in the body because codes_ is declared before key_: in the initialiser list it would be
    // built first, from a key_ that does not exist yet.
    codes_ = searchCodes(settings::companySettings().VALORCOMANDO(key_));
}

// An exact comparison, capitals included: a stored "ni" switches nothing on.
bool CLBUSQUEDACP::SICON(std::string_view code) const {
    return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

runtime::Array CLBUSQUEDACP::BUSCACLIENTES(platform::WindowHandle field, std::string_view text) {
    return search(data::kClientes, field, text, "  -  ");
}

runtime::Array CLBUSQUEDACP::BUSCAPROVEEDORES(platform::WindowHandle field, std::string_view text) {
    return search(data::kProveedores, field, text, " - ");
}

runtime::Array CLBUSQUEDACP::search(int registryNumber, platform::WindowHandle fieldControl,
                                    std::string_view text, std::string_view separator) {
    data::SERVIDORES* registry = data::OSERVIDORES();
    if (!registry) throw std::logic_error("no table registry for the party search");
    data::JSERVER& table = *registry->N(registryNumber);
    data::MARCAPOSICION position(&table);
    // The text is compared as typed: whether the field forces capitals is
    // the calling window's business.
    const std::size_t n = text.size();
    std::vector<runtime::Array> found;
    const auto add = [&found, &table] { found.push_back(data::ADBF2ARRAY(table)); };

    // The cheap tests run before the seek. An account that is not found does not end the search:
    // the text goes on to the other codes.
    if (SICON("CT") && onlyDigits(text) && n == static_cast<std::size_t>(core::NDIGITOSCUENTA) &&
        seekPartyAccount(table, text)) {
        runtime::Array party = data::ADBF2ARRAY(table);
        position.RECUPERA();
        return party;
    }
    // The text sought in the order of the upper-cased field, then the
    // parties walked while the field as stored begins with it.
    const auto prefixWalk = [&](int order, std::string_view name) {
        table.dbf::DBSERVER::SETORDER(order);
        table.ORDERSCOPE(0, {});
        table.ORDERSCOPE(1, {});
        // With no text the walk starts at the top, and since comparing 0 characters always
        // succeeds, it lists the order to its end. A failed seek leaves only this walk, not the
        // search.
        if (n == 0)
            table.GOTOP();
        else if (!table.SEEK(runtime::Value(std::string(text))))
            return;
        for (; !table.EOF_(); table.SKIP(1)) {
            if (field(table, name).compare(0, n, text) != 0) break;
            add();
        }
    };
    if (SICON("NI")) prefixWalk(data::orders::terceros::kNombre, "NOMBRE");
    if (SICON("MI")) prefixWalk(data::orders::terceros::kComercial, "COMERCIAL");

    const bool scanName = SICON("NP"), scanTrade = SICON("MP"), scanAccount = SICON("CF"),
               scanTaxId = SICON("FT"), scanTaxTail = SICON("FI");
    // Reading every party is only worth it when a code asks for it. The
    // parties are read in record order, which reads the file straight
    // through, and the matches then put in name order (record order among
    // equal names), as a walk of the name order would list them.
    if (scanName || scanTrade || scanAccount || scanTaxId || scanTaxTail) {
        const bool digits = onlyDigits(text);
        const int nameField = table.FIELDPOS("NOMBRE"), tradeField = table.FIELDPOS("COMERCIAL"),
                  taxField = table.FIELDPOS("NIF");
        const auto read = [&table](int n) { return table.FIELDGET(n).asString(); };
        // Only the stored side is upper-cased: "GARC" is found in a stored "Garcia", "garc" is
        // not.
        const auto holds = [text](const std::string& stored) {
            return runtime::upper(stored).find(text) != std::string::npos;
        };
        std::vector<std::pair<std::string, runtime::Array>> matches;
        table.dbf::DBSERVER::SETORDER(data::orders::kRecordOrder);
        for (table.GOTOP(); !table.EOF_(); table.SKIP(1)) {
            bool match = false;
            // The tests form a chain, so a party is added once however many codes it meets, and
            // the tax id is read only when the earlier tests have failed.
            if (scanName && holds(read(nameField)))
                match = true;
            else if (scanTrade && holds(read(tradeField)))
                match = true;
            else if (scanAccount && digits && endsWith(account(table), text))
                match = true;
            else if (scanTaxId || scanTaxTail) {
                const std::string nif = runtime::upper(runtime::alltrim(read(taxField)));
                match = (scanTaxId && nif == text) || (scanTaxTail && endsWith(nif, text));
            }
            if (match)
                matches.emplace_back(runtime::upper(read(nameField)), data::ADBF2ARRAY(table));
        }
        std::stable_sort(matches.begin(), matches.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [key, party] : matches) {
            const double record = party[0].asNumber();
            // Element 0 identifies the record. A party that a prefix walk already listed keeps its
            // earlier place and is not repeated from the scan.
            const bool listed = std::any_of(found.begin(), found.end(), [record](const auto& p) {
                return p[0].asNumber() == record;
            });
            if (!listed) found.push_back(std::move(party));
        }
    }
    // Restored before any list opens; from here on only the arrays in found are used.
    position.RECUPERA();
    if (found.empty()) return {};
    if (found.size() == 1) return found.front();

    std::vector<std::string> lines;
    for (const runtime::Array& party : found) {
        // Elements 2 and 3 make "NAME (TRADE)", without the brackets when the trade name is blank;
        // elements 9 and 10 follow, each after the separator. Lines keep the order of found,
        // because the index chosen is used directly on it.
        std::string line(runtime::alltrim(party[2].asString()));
        const std::string trade(runtime::alltrim(party[3].asString()));
        if (!trade.empty()) line += " (" + trade + ")";
        line += std::string(separator) + std::string(runtime::alltrim(party[9].asString()));
        const std::string code =
            runtime::padr(party[10].asString(), static_cast<std::size_t>(core::NDIGITOSCUENTA));
        line +=
            std::string(separator) + code.substr(0, static_cast<std::size_t>(core::NDIGITOSCUENTA));
        lines.push_back(std::move(line));
    }
    std::optional<int> chosen;
    if (partySearchPopups().pickList)
        chosen = partySearchPopups().pickList(owner_, fieldControl, lines);
    else
        chosen = platform::ui().askChoice({}, core::TRADUCE_("Elija"), lines, 0);
    // A dismissed list and an index outside found both answer as if no party matched.
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(found.size())) return {};
    return found[static_cast<std::size_t>(*chosen)];
}

void CLBUSQUEDACP::CONFIGURA(platform::WindowHandle fieldControl) {
    // The ticks are a working copy, so leaving the menu without accepting keeps codes_ as it was.
    // A code in codes_ that kCodes lacks has no tick, and is dropped on accepting.
    std::array<bool, kCodes.size()> marked{};
    for (std::size_t i = 0; i < kCodes.size(); ++i) marked[i] = SICON(kCodes[i].code);
    if (!partySearchPopups().menu) return;
    // The menu is built anew on each pass, since the "=" before a ticked item must follow the last
    // change.
    for (;;) {
        runtime::Array menu{runtime::Value(core::TRADUCE_("CONFIGURACION DE BUSQUEDA"))};
        for (std::size_t g = 0; g < kCodes.size(); g += 2) {
            runtime::Array group{runtime::Value(core::TRADUCE_(kCodes[g].group))};
            for (std::size_t i = g; i < g + 2; ++i)
                group.emplace_back((marked[i] ? "=" : "") + core::TRADUCE_(kCodes[i].item));
            // The separator goes before the first group.
            if (g == 0) group[0] = runtime::Value("%" + group[0].asString());
            menu.emplace_back(runtime::Value::array(group));
        }
        menu.emplace_back("%" + core::TRADUCE_("Aceptar"));
        menu.emplace_back(core::TRADUCE_("Aceptar y guardar"));
        menu.emplace_back("%" + core::TRADUCE_("Cancelar"));
        const int chosen = partySearchPopups().menu(owner_, fieldControl, menu, 1);
        if (chosen == 1) continue;
        if (chosen >= 2 && chosen <= 9) {
            const std::size_t i = static_cast<std::size_t>(chosen - 2);
            // Flipping the lowest bit gives the other entry of the pair: ticking 3 (MP) unticks 2
            // (MI). Entries 6 and 7 are exempt, so both tax id codes can be on together.
            marked[i] = !marked[i];
            // Name, trade name and account hold one code each at the most.
            if (marked[i] && i < 6) marked[i ^ 1] = false;
            continue;
        }
        if (chosen != kMenuAccept && chosen != kMenuAcceptSave) return;
        // The codes are rewritten in kCodes order, whatever order they were ticked in. Joined
        // without a separator, as in "NICT", they have the form searchCodes splits again.
        codes_.clear();
        std::string joined;
        for (std::size_t i = 0; i < kCodes.size(); ++i) {
            if (!marked[i]) continue;
            codes_.emplace_back(kCodes[i].code);
            joined += kCodes[i].code;
        }
        if (chosen == kMenuAcceptSave) {
            settings::companySettings().ESCRIBIRCOMANDO(key_, joined);
            settings::companySettings().GRABAR();
        }
        return;
    }
}

}  // namespace vyr::parties
