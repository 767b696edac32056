/*
 * Turns a field's value into its printed form by running it through a chain of one-letter codes. A
 * catalogue, built once, gives each code its label, description and group, and the group settles
 * the order in which chosen codes run. Stored text is read into CCODIGOS, either directly after a
 * "*" or through a table for the older one-letter form. PROCESA then feeds the result of each code
 * to the next, so the order of the letters matters. The label methods look the same codes up in
 * the catalogue.
 */
#include "printing/clmodificador.h"

#include <algorithm>
#include <utility>

#include "common/amount_words.h"
#include "common/company_settings.h"
#include "common/date_routines.h"
#include "common/number_format.h"
#include "common/number_signs.h"
#include "common/text_routines.h"
#include "core/traduce.h"
#include "runtime/date.h"
#include "runtime/expression.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::printing {

namespace {

// The pointer refers into the static catalogue, which is const once built, so it stays valid. Null
// means the letter is not in the catalogue, and callers have to test for it.
const Modificador* findCode(char code) {
    for (const Modificador& m : LISTAMODIFICADORES()) {
        if (m.code == code) return &m;
    }
    return nullptr;
}

// Drops the minus wherever it stands, so "12-" and "-12" both give "12".
std::string withoutMinus(std::string_view value) {
    std::string out;
    for (char c : value) {
        if (c != '-') out += c;
    }
    return out;
}

bool companyHasDecimals() { return common::companySettings().DECIMALES() >= 1; }

// The settings hold two symbols. Which one prints depends on whether the company works with
// decimals, the same test that decides whether amounts in words get decimals.
std::string currencySymbol() {
    const auto& general = settings::programSettings();
    return companyHasDecimals() ? general.SIMBOLO2 : general.SIMBOLO0;
}

// Keeps the first `kept` characters of the trimmed value and masks the rest.
std::string masked(std::string_view value, std::size_t kept) {
    // `kept` has to be counted on the trimmed text, as PROCESAUNO does. Anything larger than the
    // trimmed length would make the unsigned subtraction below wrap around to a huge count.
    const std::string trimmed(runtime::alltrim(value));
    return trimmed.substr(0, kept) + std::string(trimmed.size() - kept, '*');
}

// Cuts all-zero decimals ("12,00" gives "12"); other values stay.
std::string withoutZeroDecimals(std::string value) {
    const char sign = common::SEPARADORDECIMAL();
    // Without a decimal sign the zeros belong to the whole number, so "1200" must not be cut.
    if (value.find(sign) == std::string::npos) return value;
    std::string trimmed(runtime::rtrim(value));
    // Walks back over the zeros. With a comma as sign, "12,00" reaches the sign and gives "12",
    // while "12,50" stops at the 5 and is returned whole, trailing blanks included.
    for (std::size_t i = trimmed.size(); i-- > 0;) {
        if (trimmed[i] == '0') continue;
        if (trimmed[i] == sign) return trimmed.substr(0, i);
        break;
    }
    return value;
}

// The text is read with the epoch of the expression settings, which places two-digit years in a
// century. Code J, the full date, is the default branch.
std::string datePart(const std::string& value, char code) {
    const runtime::Date date =
        runtime::Date::fromText(runtime::alltrim(value), runtime::Expression::settings().epoch);
    // Text that gives no date is printed as it came instead of as a day or month of an empty date.
    if (date.empty()) return value;
    switch (code) {
        case 'E':
            return std::to_string(date.day());
        case 'F':
            return std::to_string(date.month());
        case 'G':
            return std::to_string(date.year());
        case 'H':
            return common::CDIA(date);
        case 'I':
            return common::CMES(date.month());
        default:
            return common::FULLDATE(date);
    }
}

std::string inWords(const std::string& value, char code) {
    // The sign is removed before the conversion, so a negative amount is worded like its positive
    // one. The Basque routine is the only one of the three that is not told whether the company
    // has decimals.
    const double amount = common::VALPUNTOS(withoutMinus(value));
    switch (code) {
        case 'D':
            return common::NUMEROENLETRAS(amount, companyHasDecimals());
        case 'K':
            return common::NUMEROENLETRASCATALAN(amount, companyHasDecimals());
        default:
            return common::NUMEROENLETRASEUSKERA(amount);
    }
}

}  // namespace

const std::vector<Modificador>& LISTAMODIFICADORES() {
    // Built on the first call and kept until the program ends, so the labels stay in the language
    // active at that moment.
    static const std::vector<Modificador> kList = [] {
        struct Row {
            char code;
            const char* label;
            const char* description;
            // Groups run in ascending order: dates and sign first, then wording and symbols,
            // masking (997), letter case (998) and last the # marks (999). A new row needs a group
            // that fits this sequence.
            int group;
            // False keeps the label literal, as for "%" and "# txt #". The description is
            // translated either way.
            bool translated;
        };
        static const Row kRows[] = {
            {'E', "número día", "Número de día (fechas)", 1, true},
            {'F', "número mes", "Número de mes (fechas)", 1, true},
            {'G', "año", "Año (fechas)", 1, true},
            {'H', "día semana", "Día de la semana (fechas)", 1, true},
            {'I', "nombre mes", "Nombre del mes (fechas)", 1, true},
            {'J', "fecha completa", "Día de mes de año (fechas)", 1, true},
            {'N', "positivo", "Importe siempre positivo", 1, true},
            {'D', "en letras", "Importe en letras", 2, true},
            {'K', "en letras(cat)", "Importe en letras en catalán", 2, true},
            {'Q', "en letras(eus)", "Importe en letras en euskera", 2, true},
            {'L', "moneda", "Añadir el símbolo de moneda", 2, true},
            {'T', "moneda izda", "Añadir el símbolo de moneda a la izda", 2, true},
            {'O', "red. decimales", "Elimina los ceros de los decimales", 2, true},
            {'P', "%", "Añadir % al final", 2, false},
            {'R', "Confidencial 1/2", "Confidencial la mitad final", 997, true},
            {'S', "Confidencial 1/4", "Confidencial la cuarta parte final", 997, true},
            {'M', "# txt #", "Añadir el símbolo # delante y detrás", 999, false},
            {'A', "MAYUSCULAS", "Mayúsculas", 998, true},
            {'B', "minúsculas", "Minúsculas", 998, true},
            {'C', "Primera mayúscula", "Primera letra mayúscula", 998, true},
        };
        std::vector<Modificador> list;
        for (const Row& r : kRows) {
            list.push_back({r.code, r.translated ? core::TRADUCE_(r.label) : std::string(r.label),
                            core::TRADUCE_(r.description), r.group});
        }
        return list;
    }();
    return kList;
}

void CLMODIFICADOR::LEE(std::string_view stored) {
    // The "*" tells the forms apart. "*DA" gives the codes D and A, whereas "E" without it goes
    // through the old table and gives the same two. The codes are not checked here, since unknown
    // ones are passed over later.
    if (!stored.empty() && stored.front() == '*') {
        CCODIGOS = std::string(stored.substr(1));
    } else {
        LEEANTIGUO(stored);
    }
}

void CLMODIFICADOR::LEEANTIGUO(std::string_view stored) {
    // One old letter could stand for a combination, so some entries give two codes in running
    // order: "E" becomes "DA", the amount in words and then in capitals. Old letters and current
    // codes overlap with different meanings, so they must not be mixed.
    static const std::pair<const char*, const char*> kOld[] = {
        {"B", "A"},  {"C", "B"},  {"D", "C"},  {"E", "DA"}, {"F", "DC"}, {"G", "DB"},
        {"H", "E"},  {"I", "F"},  {"J", "G"},  {"K", "HA"}, {"L", "HB"}, {"M", "HC"},
        {"N", "IA"}, {"O", "IB"}, {"P", "IC"}, {"Q", "JA"}, {"R", "JB"}, {"S", "L"},
        {"T", "M"},  {"U", "KA"}, {"V", "KC"}, {"W", "KB"},
    };
    // Cleared first so that text matching no entry, empty text included, leaves no codes from an
    // earlier read.
    CCODIGOS.clear();
    for (const auto& [old, codes] : kOld) {
        if (stored == old) CCODIGOS = codes;
    }
}

std::string CLMODIFICADOR::PROCESA(std::string value) const {
    // Keeps an empty field empty; otherwise code P would print a lone "%" and M its two marks. The
    // test is made once, on the incoming value, and not between codes.
    if (value.empty()) return value;
    // With a comma as decimal sign, "-12,00" and the codes "NOP" go to "12,00", then "12", then
    // "12%".
    for (char code : CCODIGOS) value = PROCESAUNO(std::move(value), code);
    return value;
}

std::string CLMODIFICADOR::PROCESAUNO(std::string value, char code) {
    switch (code) {
        case 'A':
            return runtime::upper(value);
        case 'B':
            return runtime::lower(value);
        case 'C':
            return common::PRIMERAMAYUSCULA(value);
        case 'N':
            return withoutMinus(value);
        case 'O':
            return withoutZeroDecimals(std::move(value));
        case 'P':
            // Trailing blanks go first so the sign sits right against the number.
            return std::string(runtime::rtrim(value)) + "%";
        case 'D':
        case 'K':
        case 'Q':
            return inWords(value, code);
        case 'L':
            return value + " " + currencySymbol();
        case 'T':
            return currencySymbol() + value;
        case 'M':
            return "# " + std::string(runtime::alltrim(value)) + " #";
        case 'R':
            // Integer division rounds the visible part down: seven characters keep three and show
            // four asterisks.
            return masked(value, runtime::alltrim(value).size() / 2);
        case 'S':
            // Multiplying before dividing keeps the precision: seven characters give 21 / 4 = 5
            // visible and two masked.
            return masked(value, 3 * runtime::alltrim(value).size() / 4);
        case 'E':
        case 'F':
        case 'G':
        case 'H':
        case 'I':
        case 'J':
            return datePart(value, code);
        default:
            return value;
    }
}

std::string CLMODIFICADOR::ETIQUETA() const {
    std::string out;
    for (char code : CCODIGOS) {
        // An unknown code adds neither a label nor a separator, in line with PROCESAUNO, which
        // leaves the value alone for it.
        const Modificador* m = findCode(code);
        if (!m) continue;
        if (!out.empty()) out += " + ";
        out += m->label;
    }
    return out;
}

std::string CLMODIFICADOR::ETIQUETABOTON() const {
    const std::string label = ETIQUETA();
    return label.empty() ? core::TRADUCE_("Sin modificación") : label;
}

std::string CLMODIFICADOR::MUESTRA(std::string_view text) const {
    if (CCODIGOS.empty()) return std::string(text);
    return std::string(text) + " -> " + ETIQUETA();
}

std::string CLMODIFICADOR::codesOfChoice(const std::vector<int>& chosen) {
    const auto& list = LISTAMODIFICADORES();
    std::vector<int> order;
    for (int i : chosen) {
        // Positions outside the catalogue are dropped here, which makes the indexing in the sort
        // and below valid. A repeated position stays and yields its code twice.
        if (i >= 0 && i < static_cast<int>(list.size())) order.push_back(i);
    }
    // The result depends on the catalogue and not on the order of choosing. Positions 16, 17 and 7
    // (M, A, D) have groups 999, 998 and 2, so they come out as "DAM": words, capitals, then the
    // marks.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return list[static_cast<std::size_t>(a)].group < list[static_cast<std::size_t>(b)].group ||
               (list[static_cast<std::size_t>(a)].group ==
                    list[static_cast<std::size_t>(b)].group &&
                a < b);
    });
    std::string codes;
    for (int i : order) codes += list[static_cast<std::size_t>(i)].code;
    return codes;
}

}  // namespace vyr::printing
