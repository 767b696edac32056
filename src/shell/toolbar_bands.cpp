/*
 * Keeps the toolbar bands in two band tables, decodes a profile's string of used bands against
 * them, and converts a band's stored text to buttons and back. CLBANDAS loads both lists first and
 * then turns the four-character codes into positions in them, so its naming, choosing and lookup
 * methods need lists that have not changed since the decoding. The free functions share no state:
 * they edit the code string, map menu positions or open and close the created-bands table
 * themselves. Stored content holds option numbers and overrides; the option catalogue supplies the
 * rest at reading time.
 */
#include "shell/toolbar_bands.h"

#include <array>
#include <system_error>

#include "common/text_routines.h"
#include "core/globals.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/jserver.h"
#include "runtime/text.h"

namespace vyr::shell {

namespace {

constexpr char kDot = '\xB7';  // "·" in Windows-1252

// Reads an optional sign and the leading digits after trimming, so "12x" gives 12 and text without
// digits gives 0, which optionOf answers with null.
int numberOf(std::string_view text) {
    const std::string_view digits = runtime::alltrim(text);
    int value = 0;
    bool negative = false;
    std::size_t i = 0;
    if (i < digits.size() && (digits[i] == '-' || digits[i] == '+')) negative = digits[i++] == '-';
    for (; i < digits.size() && runtime::isDigitChar(digits[i]); ++i) {
        value = value * 10 + (digits[i] - '0');
        // Stops well before an int could overflow: the largest result is 10000009, from 1000000
        // followed by a 9.
        if (value > 1000000) break;
    }
    return negative ? -value : value;
}

// Drops the space character alone; tabs stay. LEEBANDASTIPO forms its translation keys this way,
// so "Libros de IVA" is looked up as "LibrosdeIVA".
std::string withoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

// Searches by number because the catalogue's option numbers have gaps and cannot serve as an
// index. The result points into `options` and lasts only while that vector is unchanged.
const ToolbarOption* optionOf(int number, const std::vector<ToolbarOption>& options) {
    if (number <= 0) return nullptr;
    for (const ToolbarOption& option : options)
        if (int(option.NBASE) == number) return &option;
    return nullptr;
}

}  // namespace

// Padding keeps the code at four characters for 0 to 999, which the fixed steps of LEEBANDASUSADAS
// and changeUsedBands depend on: standard band 7 gives "B007".
std::string bandCode(bool standard, int number) {
    return std::string(standard ? "B" : "C") + runtime::padl(std::to_string(number), 3, '0');
}

std::filesystem::path standardBandsFile() {
    return std::filesystem::path(core::CARPETABIN) / "utils" / "bandas.dbf";
}

std::filesystem::path createdBandsFile() {
    return std::filesystem::path(core::CARPETACOMUN) / "bandas.dbf";
}

void ensureCreatedBands() {
    const std::filesystem::path created = createdBandsFile();
    std::error_code error;
    if (std::filesystem::exists(created, error)) return;
    const std::filesystem::path standard = standardBandsFile();
    std::filesystem::path memo = standard;
    memo.replace_extension(".fpt");
    // The .fpt file holds the text of the memo field CONTENIDO, so the table is copied only when
    // both files are there.
    if (std::filesystem::exists(standard, error) && std::filesystem::exists(memo, error)) {
        std::filesystem::path createdMemo = created;
        createdMemo.replace_extension(".fpt");
        std::filesystem::copy_file(standard, created, error);
        std::filesystem::copy_file(memo, createdMemo, error);
        if (!error) {
            // The copy brings the standard bands along; zapping them keeps them from being listed
            // as created bands too.
            data::JSERVER table(created, false);
            (void)core::zapOrTell(table);
            table.CLOSE();
            return;
        }
        // The copies go before DBCREATE runs, because the existence test at the top would take a
        // leftover .dbf for a finished table.
        std::filesystem::remove(created, error);
        std::filesystem::remove(createdMemo, error);
    }
    // No standard table to copy the layout from: the same layout, written here.
    dbf::DBSERVER::DBCREATE(
        created,
        {{"NOMBRE", 'C', 40, 0, 0}, {"NUMERO", 'N', 3, 0, 0}, {"CONTENIDO", 'M', 10, 0, 0}});
}

std::vector<BandEntry> CLBANDAS::LEEBANDASTIPO(const std::filesystem::path& file, bool translate) {
    std::vector<BandEntry> bands;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return bands;
    data::JSERVER table(file);
    for (table.GOTOP(); !table.EOF_(); table.SKIP(1)) {
        BandEntry band;
        band.NOMBRE = std::string(runtime::alltrim(table.FIELDGET("NOMBRE").asString()));
        if (translate) band.NOMBRE = core::TRADUCE_(withoutBlanks(band.NOMBRE));
        band.NUMERO = int(table.FIELDGET("NUMERO").asNumber());
        band.CONTENIDO = table.FIELDGET("CONTENIDO").asString();
        bands.push_back(std::move(band));
    }
    table.CLOSE();
    return bands;
}

// Both lists must be filled before the codes are decoded, since decoding stores positions in them.
// Calling this again replaces the lists and the references together.
CLBANDAS& CLBANDAS::LEEBANDAS(const std::string& used) {
    ensureCreatedBands();
    ABANDASCREADAS = LEEBANDASTIPO(createdBandsFile(), false);
    ABANDASESTANDAR = LEEBANDASTIPO(standardBandsFile(), true);
    return LEEBANDASUSADAS(used);
}

// With created bands numbered 1 and 3, "C003B001" gives created position 2, then standard band 1's
// position: the code carries NUMERO, the reference carries the place in the list. A letter other
// than "B" selects the created list.
CLBANDAS& CLBANDAS::LEEBANDASUSADAS(const std::string& used) {
    ABANDASUSADAS.clear();
    // An incomplete code at the end is ignored.
    for (std::size_t at = 0; at + 4 <= used.size(); at += 4) {
        const bool standard = used[at] == 'B';
        const int number = numberOf(std::string_view(used).substr(at + 1, 3));
        const std::vector<BandEntry>& list = standard ? ABANDASESTANDAR : ABANDASCREADAS;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].NUMERO != number) continue;
            ABANDASUSADAS.push_back({standard, i + 1});
            break;
        }
    }
    return *this;
}

// Position 0, the default of a BandRef, gives null. The pointer leads into a member list, so
// reloading that list invalidates it.
const BandEntry* CLBANDAS::band(const BandRef& ref) const {
    const std::vector<BandEntry>& list = ref.standard ? ABANDASESTANDAR : ABANDASCREADAS;
    if (ref.position < 1 || ref.position > list.size()) return nullptr;
    return &list[ref.position - 1];
}

std::string CLBANDAS::ROTULOBANDASUSADAS() const {
    std::string names;
    for (const BandRef& ref : ABANDASUSADAS) {
        if (!names.empty()) names += ",";
        // There is no null test here: the references must come from LEEBANDASUSADAS run on the
        // lists as they are now.
        names += band(ref)->NOMBRE;
    }
    return names;
}

std::vector<std::string> CLBANDAS::choiceNames() const {
    std::vector<std::string> names;
    for (const BandEntry& b : ABANDASCREADAS) names.push_back(b.NOMBRE);
    for (const BandEntry& b : ABANDASESTANDAR) names.push_back(b.NOMBRE);
    return names;
}

// Standard bands follow the created ones in the offered list, so their positions are shifted by
// the number of created bands: with 3 created, standard position 2 becomes 5.
std::vector<long> CLBANDAS::choicePreselection() const {
    std::vector<long> positions;
    for (const BandRef& ref : ABANDASUSADAS)
        positions.push_back(long(ref.position + (ref.standard ? ABANDASCREADAS.size() : 0)));
    return positions;
}

// Reverses the shift of choicePreselection: with 3 created bands, position 5 reads the standard
// list at index 5 - 3 - 1 = 1. Positions outside the offered list are dropped, and the order of
// `positions` becomes the order of the codes.
std::string CLBANDAS::choiceCodes(const std::vector<long>& positions,
                                  const std::string& used) const {
    std::string codes;
    const long created = long(ABANDASCREADAS.size());
    const long all = created + long(ABANDASESTANDAR.size());
    for (long p : positions) {
        if (p < 1 || p > all) continue;
        codes += p > created ? bandCode(true, ABANDASESTANDAR[std::size_t(p - created - 1)].NUMERO)
                             : bandCode(false, ABANDASCREADAS[std::size_t(p - 1)].NUMERO);
    }
    return codes.empty() ? used : codes;
}

// Looks in the lists already loaded, so LEEBANDAS has to come first or nothing is found. The band
// is returned as a copy and outlives a later reload.
std::optional<BandEntry> CLBANDAS::DAMEBANDA(const std::string& code) {
    if (code.empty()) return std::nullopt;
    LEEBANDASUSADAS(code);
    if (ABANDASUSADAS.size() != 1) return std::nullopt;
    return *band(ABANDASUSADAS.front());
}

std::string CLBANDAS::ROTULOBANDA(const std::string& code) {
    const auto found = DAMEBANDA(code);
    return found ? found->NOMBRE : std::string();
}

std::string CLBANDAS::CONTENIDOBANDA(const std::string& code) {
    const auto found = DAMEBANDA(code);
    return found ? found->CONTENIDO : std::string();
}

std::vector<BandItem> CONTENIDO2LISTA(const std::string& content,
                                      const std::vector<ToolbarOption>& options) {
    std::vector<BandItem> items;
    for (const std::string& line : common::ADIVPALABRAS(content, "\r\n")) {
        if (line.empty()) continue;
        const std::vector<std::string> fields = common::ADIVPALABRAS(line, std::string(1, kDot));
        if (fields.empty() || fields.size() > 3) continue;
        const ToolbarOption* option = optionOf(numberOf(fields[0]), options);
        if (!option) continue;
        // Starts from a copy of the catalogue option, which gives the item its command and
        // tooltip; the content can override only caption and image.
        BandItem item = *option;
        if (fields.size() > 1 && !runtime::isBlankText(fields[1])) item.CROTULO = fields[1];
        if (fields.size() > 2 && numberOf(fields[2]) != 0)
            item.NICON = std::uint32_t(numberOf(fields[2]));
        items.push_back(std::move(item));
    }
    return items;
}

// Defaults are left empty so that a later reading takes them from the catalogue, in the language
// it is then translated to. An item whose option is missing has no default to compare with, so its
// caption and image are written out.
std::string LISTA2CONTENIDO(const std::vector<BandItem>& items,
                            const std::vector<ToolbarOption>& options) {
    std::string content;
    for (const BandItem& item : items) {
        const ToolbarOption* option = optionOf(int(item.NBASE), options);
        const bool defaultCaption = option && option->CROTULO == item.CROTULO;
        const bool defaultImage = option && option->NICON == item.NICON;
        content += std::to_string(item.NBASE) + kDot + (defaultCaption ? "" : item.CROTULO) + kDot +
                   (defaultImage ? "" : std::to_string(item.NICON)) + "\r\n";
    }
    return content;
}

std::vector<int> CONTENIDO2LISTAID(const std::string& content,
                                   const std::vector<ToolbarOption>& options) {
    std::vector<int> commands;
    for (const BandItem& item : CONTENIDO2LISTA(content, options)) commands.push_back(item.command);
    return commands;
}

// Compares whole four-character pieces, so digits that straddle two codes cannot match. Removing
// C003 from "C003B001" leaves "B001"; adding C003 to it changes nothing.
std::string changeUsedBands(const std::string& used, bool add, bool standard, int number) {
    const std::string code = bandCode(standard, number);
    std::string kept;
    bool present = false;
    for (std::size_t at = 0; at + 4 <= used.size(); at += 4) {
        const std::string piece = used.substr(at, 4);
        if (piece == code) {
            present = true;
            if (!add) continue;
        }
        kept += piece;
    }
    if (add && !present) kept += code;
    return kept;
}

// Each block of entries is subtracted in turn, so the order here must match the menu's. With 2
// created and 3 standard bands, 1-2 and 3-5 toggle, 6 is New, 7-8 edit and 9-10 delete; entry 9
// comes down to 9 - 2 - 3 - 1 - 2 = 1, the first band to delete. Other positions give None.
BandMenuAction bandMenuAction(int p, std::size_t created, std::size_t standard) {
    const long c = long(created);
    const long s = long(standard);
    long q = p;
    if (q >= 1 && q <= c) return {BandMenuAction::ToggleCreated, std::size_t(q)};
    q -= c;
    if (q >= 1 && q <= s) return {BandMenuAction::ToggleStandard, std::size_t(q)};
    q -= s;
    if (q == 1) return {BandMenuAction::New, 0};
    q -= 1;
    if (q >= 1 && q <= c) return {BandMenuAction::Edit, std::size_t(q)};
    q -= c;
    if (q >= 1 && q <= c) return {BandMenuAction::Delete, std::size_t(q)};
    return {};
}

int saveCreatedBand(int number, const std::string& name, const std::string& content) {
    ensureCreatedBands();
    data::JSERVER table(createdBandsFile());
    // The file lock keeps two copies of the program from taking one number.
    if (!table.FLOCK()) {
        table.CLOSE();
        return 0;
    }
    int saved = 0;
    if (number == 0) {
        // Indexed by band number, with slot 0 unused. Numbers 1, 2 and 4 in the table make 3 the
        // one chosen.
        std::array<bool, 1000> taken{};
        for (table.GOTOP(); !table.EOF_(); table.SKIP(1)) {
            const int n = int(table.FIELDGET("NUMERO").asNumber());
            if (n >= 1 && n <= 999) taken[std::size_t(n)] = true;
        }
        for (int n = 1; n <= 999 && !saved; ++n) {
            if (taken[std::size_t(n)]) continue;
            if (!core::appendOrTell(table)) return 0;
            table.FIELDPUT("NUMERO", runtime::Value(double(n)));
            saved = n;
        }
    } else {
        for (table.GOTOP(); !table.EOF_(); table.SKIP(1)) {
            if (int(table.FIELDGET("NUMERO").asNumber()) != number) continue;
            saved = number;
            // Leaving before the SKIP keeps the matching record current for the writes below.
            break;
        }
    }
    if (saved) {
        table.FIELDPUT("NOMBRE", runtime::Value(name));
        table.FIELDPUT("CONTENIDO", runtime::Value(content));
    }
    table.UNLOCK();
    table.CLOSE();
    return saved;
}

bool deleteCreatedBand(int number) {
    std::error_code error;
    if (!std::filesystem::exists(createdBandsFile(), error)) return false;
    data::JSERVER table(createdBandsFile(), false);
    bool found = false;
    for (table.GOTOP(); !table.EOF_() && !found; table.SKIP(1)) {
        if (int(table.FIELDGET("NUMERO").asNumber()) != number) continue;
        table.DELETE();
        found = true;
    }
    // DELETE only marks the record; packing removes it, so a failed pack is answered as not
    // deleted.
    if (found && !core::packOrTell(table)) found = false;
    table.CLOSE();
    return found;
}

}  // namespace vyr::shell
