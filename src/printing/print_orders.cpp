/*
 * Converts the print orders of a page to memo text and back. ORDENES2MEMO asks each order for its
 * line through the virtual TEXTO; MEMO2ORDENES reads the type number of a line, creates the
 * matching class and lets it read the rest. Writers and readers of a class have to agree on field
 * positions, since fields are known by number alone. Numbers pass through memoNumber or plain
 * integer text on the way out and through memoValue on the way in.
 */
#include "printing/print_orders.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/text_routines.h"
#include "common/win_fonts.h"
#include "platform/fonts.h"

namespace vyr::printing {

namespace {

constexpr char kDot = '\xB7';
constexpr std::string_view kFieldSep = "\xB7";
constexpr std::string_view kCrLf = "\r\n";

std::string logical(bool v) { return v ? "S" : "N"; }

// The fields of a memo line, split at every middle dot; a missing field
// reads as the empty text.
struct Fields {
    std::vector<std::string> parts;
    explicit Fields(std::string_view line) {
        std::size_t start = 0;
        for (;;) {
            const auto at = line.find(kDot, start);
            // Adjacent dots keep an empty field, so the later ones hold their numbers: "1·a··"
            // gives "1", "a", "" and "".
            parts.emplace_back(
                line.substr(start, at == std::string_view::npos ? line.npos : at - start));
            if (at == std::string_view::npos) break;
            start = at + 1;
        }
    }
    // Field n, from 1.
    std::string_view operator[](std::size_t n) const {
        return n >= 1 && n <= parts.size() ? std::string_view(parts[n - 1]) : std::string_view();
    }
    double real(std::size_t n) const { return memoValue((*this)[n]); }
    int integer(std::size_t n) const { return static_cast<int>(memoValue((*this)[n])); }
    unsigned colour(std::size_t n) const {
        // Going through long long keeps values above INT_MAX and makes a negative one wrap: -1
        // becomes 4294967295. Converting a negative double straight to unsigned is undefined.
        return static_cast<unsigned>(static_cast<long long>(memoValue((*this)[n])));
    }
};

std::string join(const std::vector<std::string>& fields, std::string_view separator = kFieldSep) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) line += separator;
        line += fields[i];
    }
    return line;
}

std::string whole(long long n) { return std::to_string(n); }

}  // namespace

std::string memoNumber(double value) {
    // Below 1e15 a whole double converts to long long exactly, so 3.0 is written as 3 and -0.0 as
    // 0.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return whole(static_cast<long long>(value));
    char buffer[64];
    // The shortest text that reads back as the same double; never locale
    // dependent, never in exponent form for the magnitudes of a page.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // Fixed form spells out the digits, so a value such as 1e100 outgrows the buffer and becomes
    // 0.
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

double memoValue(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    field.remove_prefix(i);
    // std::from_chars does not accept a leading plus sign.
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    double value = 0;
    auto [end, ec] =
        std::from_chars(field.data(), field.data() + field.size(), value, std::chars_format::fixed);
    (void)end;
    // Reading stops at the first character that does not fit: "2.5x" gives 2.5, and "1e3" gives 1
    // because fixed form takes no exponent. A number outside the range of double gives 0.
    return ec == std::errc() ? value : 0.0;
}

std::string CLDEFFUENTE::TEXTO() const {
    // Standard font 1 without effects is written N|1|0|N|N|N|0 when NALTURA is 0. NALTURA goes
    // into the text even for a standard font, though ALTURA ignores it there.
    return join({LESTANDAR ? "N" : "C", LESTANDAR ? whole(NNUMERO) : CNOMBRE, whole(NALTURA),
                 logical(LNEGRITA), logical(LCURSIVA), logical(LSUBRAYADO), whole(NGRADOS)},
                "|");
}

void CLDEFFUENTE::TEXTO(std::string_view text) {
    const auto parts = common::ADIVPALABRAS(text, "|");
    auto field = [&](std::size_t n) -> std::string_view {
        return n >= 1 && n <= parts.size() ? std::string_view(parts[n - 1]) : std::string_view();
    };
    LESTANDAR = field(1) == "N";
    if (LESTANDAR) {
        NNUMERO = static_cast<int>(memoValue(field(2)));
        // The member of the other kind is cleared, so an object read a second time keeps nothing
        // of its former font.
        CNOMBRE.clear();
    } else {
        CNOMBRE = std::string(field(2));
        NNUMERO = 0;
    }
    NALTURA = static_cast<int>(memoValue(field(3)));
    LNEGRITA = field(4) == "S";
    LCURSIVA = field(5) == "S";
    LSUBRAYADO = field(6) == "S";
    NGRADOS = parts.size() > 6 ? static_cast<int>(memoValue(field(7))) : 0;
}

int CLDEFFUENTE::ALTURAESTANDAR(int number) {
    static constexpr int heights[16] = {8, 10, 12, 8, 10, 12, 14, 18, 24, 8, 10, 12, 14, 18, 24, 8};
    return number >= 0 && number < 16 ? heights[number] : 8;
}

int CLDEFFUENTE::ALTURA() const { return LESTANDAR ? ALTURAESTANDAR(NNUMERO) : NALTURA; }

bool CLDEFFUENTE::IGUALQUE(const CLDEFFUENTE& other) const {
    if (LESTANDAR != other.LESTANDAR) return false;
    if (LESTANDAR ? NNUMERO != other.NNUMERO : CNOMBRE != other.CNOMBRE) return false;
    // Heights are compared through ALTURA, so two standard fonts of number 7 match at 18 points
    // even when their NALTURA differs.
    return ALTURA() == other.ALTURA() && LCURSIVA == other.LCURSIVA && LNEGRITA == other.LNEGRITA &&
           LSUBRAYADO == other.LSUBRAYADO && NGRADOS == other.NGRADOS;
}

// The caller's height decides the size; ALTURA is not consulted. Replacing a face changes CNOMBRE
// itself, so a later TEXTO or IGUALQUE sees the substitute.
QFont CLDEFFUENTE::LOAD(int height) {
    if (LESTANDAR)
        return common::LOADWINFONTSTD(std::clamp(NNUMERO, 0, 255), height, LNEGRITA, LCURSIVA,
                                      LSUBRAYADO);
    // A face that is not installed becomes the installed face drawn in its
    // place: a Windows face its substitute of the same metrics.
    if (!common::SIEXISTEFUENTE(CNOMBRE)) CNOMBRE = platform::substituteFontFamily(CNOMBRE);
    return common::LOADWINFONT(CNOMBRE, height, LNEGRITA, LCURSIVA, LSUBRAYADO);
}

std::string CLDEFSETUP::TEXTO() const {
    return join({"0", whole(NFILAS), whole(NCOLUMNAS), OFONT.TEXTO(), CODGRAFICOS()});
}

void CLDEFSETUP::TEXTO(std::string_view line) {
    const Fields f(line);
    NFILAS = f.integer(2);
    NCOLUMNAS = f.integer(3);
    // The font and the picture list use "|" inside their own field, so the split at middle dots
    // leaves them whole.
    OFONT.TEXTO(f[4]);
    DECODGRAFICOS(f[5]);
}

void CLDEFSETUP::MASGRAFICOS(std::string_view prefix, const std::vector<std::string>& files) {
    AGRAFICOS.clear();
    for (const auto& file : files) AGRAFICOS.push_back(std::string(prefix) + file);
}

std::string CLDEFSETUP::CODGRAFICOS() const { return join(AGRAFICOS, "|"); }

void CLDEFSETUP::DECODGRAFICOS(std::string_view list) {
    AGRAFICOS.clear();
    // Without this return an empty list would be split into one empty name.
    if (list.empty()) return;
    std::size_t start = 0;
    for (;;) {
        const auto at = list.find('|', start);
        // "a||b" gives three entries; the empty one keeps b at picture number 3.
        AGRAFICOS.emplace_back(list.substr(start, at == list.npos ? list.npos : at - start));
        if (at == list.npos) break;
        start = at + 1;
    }
}

std::string CLDEFTEXTO::escapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || c == kDot || c == '#') {
            // CR LF becomes "#-#*" and "#" becomes "#C". An escaped text therefore holds no middle
            // dot and no line break, which lets MEMO2ORDENES and Fields split before anything is
            // unescaped.
            out += '#';
            out += static_cast<char>(code + 32);
        } else {
            out += c;
        }
    }
    return out;
}

std::string CLDEFTEXTO::unescapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone "#" at the end, which no writer produces, stands for itself.
        if (text[i] == '#' && i + 1 < text.size()) {
            // The increment takes the second character of the pair as well: "#C" gives 67 - 32 =
            // 35, a "#" that is not read as the start of another pair.
            out += static_cast<char>(static_cast<unsigned char>(text[++i]) - 32);
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string CLDEFTEXTO::TEXTO() const {
    // An order without a font leaves field 7 empty. A written font text always holds separators,
    // so the reader can take an empty field to mean the page font.
    return join({"1", CODTEXTO(), memoNumber(DFILA), memoNumber(DCOLUMNA), memoNumber(DANCHO),
                 whole(NALINEACION), OFONT ? OFONT->TEXTO() : std::string(), whole(NMAXFILAS),
                 whole(NCOLOR)});
}

void CLDEFTEXTO::TEXTO(std::string_view line) {
    const Fields f(line);
    CTEXTO = DECODTEXTO(f[2]);
    DFILA = f.real(3);
    DCOLUMNA = f.real(4);
    DANCHO = f.real(5);
    NALINEACION = f.integer(6);
    if (f[7].empty()) {
        OFONT.reset();
    } else {
        OFONT.emplace();
        OFONT->TEXTO(f[7]);
    }
    NMAXFILAS = f.integer(8);
    NCOLOR = f.colour(9);
}

std::string CLDEFGRAFICO::TEXTO() const {
    // type() is virtual, so the same body writes 2 for a picture and 6 for a signature.
    return join({whole(type()), whole(NDIB), memoNumber(DFILA), memoNumber(DCOLUMNA),
                 memoNumber(DANCHO), memoNumber(DALTO)});
}

void CLDEFGRAFICO::TEXTO(std::string_view line) {
    const Fields f(line);
    NDIB = f.integer(2);
    DFILA = f.real(3);
    DCOLUMNA = f.real(4);
    DANCHO = f.real(5);
    DALTO = f.real(6);
}

std::string CLDEFFIRMADIGITAL::TEXTO() const { return CLDEFGRAFICO::TEXTO(); }

std::string CLDEFLINEA::TEXTO() const {
    // Rows come before columns: "3·1·2·1·40·0·0·1·1" is a solid line along row 1 from column 2 to
    // column 40, with colour 0, thickness 1 and shape 1.
    return join({"3", memoNumber(DDESDEFILA), memoNumber(DDESDECOLUMNA), memoNumber(DHASTAFILA),
                 memoNumber(DHASTACOLUMNA), whole(NCOLOR), whole(NTIPOLINEA), whole(NGROSOR),
                 whole(NFORMA)});
}

void CLDEFLINEA::TEXTO(std::string_view line) {
    const Fields f(line);
    DDESDEFILA = f.real(2);
    DDESDECOLUMNA = f.real(3);
    DHASTAFILA = f.real(4);
    DHASTACOLUMNA = f.real(5);
    NCOLOR = f.colour(6);
    NTIPOLINEA = f.integer(7);
    NGROSOR = f.integer(8);
    NFORMA = f.integer(9);
}

std::string ORDENES2MEMO(const OrderArray& orders) {
    std::string memo;
    for (std::size_t i = 0; i < orders.size(); ++i) {
        if (i) memo += kCrLf;
        memo += orders[i].order->TEXTO();
    }
    return memo;
}

OrderArray MEMO2ORDENES(std::string_view memo) {
    OrderArray orders;
    // An empty memo would otherwise give one entry, since memoValue reads 0 from an empty line and
    // 0 is kOrderSetup. A CR LF after the last line would add such an entry too, so ORDENES2MEMO
    // puts the separator between lines only.
    if (memo.empty()) return orders;
    std::size_t start = 0;
    for (;;) {
        const auto at = memo.find(kCrLf, start);
        const std::string_view line = memo.substr(start, at == memo.npos ? memo.npos : at - start);
        const int type = static_cast<int>(memoValue(line.substr(0, line.find(kDot))));
        std::shared_ptr<PrintOrder> order;
        switch (type) {
            case kOrderSetup:
                order = std::make_shared<CLDEFSETUP>();
                break;
            case kOrderText:
                order = std::make_shared<CLDEFTEXTO>();
                break;
            case kOrderPicture:
                order = std::make_shared<CLDEFGRAFICO>();
                break;
            case kOrderShape:
                order = std::make_shared<CLDEFLINEA>();
                break;
            case kOrderSignature:
                order = std::make_shared<CLDEFFIRMADIGITAL>();
                break;
            default:
                break;
        }
        if (order) order->TEXTO(line);
        // A type without a class keeps its place in the array, with a null order that consumers
        // have to test for.
        orders.push_back({type, std::move(order), std::nullopt});
        if (at == memo.npos) break;
        start = at + kCrLf.size();
    }
    return orders;
}

}  // namespace vyr::printing
