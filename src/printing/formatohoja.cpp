/*
 * Keeps a printed sheet's layout as a set of element lists, converts it to and from its memo text,
 * and turns it into drawing orders. LEE fills the lists and ESCRIBE writes them back; pageOrders
 * combines them with the owner's values for one printed page, while IMPRIMEORDENESTEST builds the
 * same kind of orders from sample texts. The editing methods reach an element by kind and a
 * position counted from 1. The font names are derived from AMASFUENTES, so RELEECADFUENTES has to
 * run after that list changes. Free functions at the end supply the page and company variables.
 */
#include "printing/formatohoja.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "common/company_settings.h"
#include "common/text_routines.h"
#include "common/win_fonts.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "printing/spool.h"
#include "runtime/date.h"
#include "runtime/expression.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::printing {

namespace {

// Splits the fields inside one memo value. It is a single byte, so the source spells it as an
// escape instead of a character that could be saved as two bytes.
constexpr std::string_view kSeparator = "\xB7";
constexpr std::string_view kCrLf = "\r\n";
constexpr int kStandardFonts = 16;
// Font numbers run in three ranges: 1 means the sheet's default, 2 to 17 are the standard fonts,
// and 18 onwards are the entries of AMASFUENTES. Changing kStandardFonts would shift the meaning
// of the extra font numbers held in the elements.
constexpr int kFirstExtraFont = 2 + kStandardFonts;

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::string fontSizeText(double points) { return CLFM::floatField(points); }

// Writes one "key=value" line per element in list order. LEE appends in the order it reads, so
// element positions survive a save and a load.
template <class Element>
void appendLines(std::string& out, std::string_view key, const std::vector<Element>& list) {
    for (const Element& e : list) {
        out += key;
        out += '=';
        out += e.ESCRIBE();
        out += kCrLf;
    }
}

// The text order of an element with its style and position.
CLDEFTEXTO textOrder(const ElementStyle& e, std::string text, CLDEFFUENTE font, double row,
                     double leftMargin) {
    // Only the left margin is added here. The row must arrive with the top margin already
    // included, because columns and texts compute their row differently.
    CLDEFTEXTO order;
    order.CTEXTO = std::move(text);
    order.OFONT = std::move(font);
    order.NALINEACION = e.NALINEACION;
    order.DANCHO = e.DANCHO;
    order.NCOLOR = e.NCOLOR;
    order.DCOLUMNA = e.DCOLUMNA + leftMargin;
    order.DFILA = row;
    order.NMAXFILAS = e.NFILASOCUPADAS;
    return order;
}

CLDEFLINEA lineOrder(const CLFMLINEA& e, double top, double left) {
    CLDEFLINEA order;
    order.DDESDEFILA = e.DDESDEFILA + top;
    order.DHASTAFILA = e.DHASTAFILA + top;
    order.DDESDECOLUMNA = e.DDESDECOLUMNA + left;
    order.DHASTACOLUMNA = e.DHASTACOLUMNA + left;
    order.NCOLOR = e.NCOLOR;
    order.NGROSOR = e.NGROSOR;
    order.NFORMA = e.NFORMA;
    // The sheet counts line types from 1 and the order from 0, so a stored 3 is sent as 2.
    // IMPRIMEMASLINEA adds the 1 that is taken off here.
    order.NTIPOLINEA = e.NTIPOLINEA - 1;
    return order;
}

// A template because the picture order and the digital signature order are separate types that
// share these four placement fields.
template <class Order>
void pictureFields(Order& order, const CLFMGRAFICO& e, double top, double left) {
    order.DFILA = e.DFILA + top;
    order.DCOLUMNA = e.DCOLUMNA + left;
    order.DANCHO = e.DANCHO;
    order.DALTO = e.DALTO;
}

template <class T>
OrderEntry entry(T order, int drawingOrder) {
    OrderEntry e = orderEntry(std::move(order));
    // The drawing order travels with the entry so that pageOrders and IMPRIMEORDENESTEST can sort
    // elements of different types together at the end.
    e.element = drawingOrder;
    return e;
}

std::string pageOf(const char* text, int page, int total) {
    return core::_2(core::TRADUCE_(text), std::to_string(page), std::to_string(total));
}

}  // namespace

// The order of the three calls matters: LEE hands fields_ to each column it reads, and
// RELEECADFUENTES needs the extra fonts that LEE has just loaded.
FORMATOHOJA::FORMATOHOJA(FormatPrintOwner* owner, std::string_view memo,
                         std::vector<CLAPUFORM> fields, std::vector<FormatVariable> variables)
    : owner_(owner) {
    PONACAPUNTESVARIABLES(std::move(fields), std::move(variables));
    LEE(memo);
    RELEECADFUENTES();
}

void FORMATOHOJA::PONACAPUNTESVARIABLES(std::vector<CLAPUFORM> fields,
                                        std::vector<FormatVariable> variables) {
    fields_ = std::move(fields);
    variables_ = std::move(variables);
}

// Starts from an empty sheet with default values, so a key absent from the memo keeps its default
// instead of the value of the sheet read before. Lines may come in any order: list keys append,
// while for single values and for FIRMA or PREFORMATO the last line wins. The font names are not
// rebuilt here; the constructor does that afterwards.
void FORMATOHOJA::LEE(std::string_view memo) {
    AAPUNTES.clear();
    AGRAFICOS.clear();
    ALINEAS.clear();
    AAPLINEAS.clear();
    ATEXTOS.clear();
    AAPTEXTOS.clear();
    AVARIABLES.clear();
    AMASFUENTES.clear();
    OFIRMA.reset();
    OPREFORMATO.reset();
    FILAS = COLUMNAS = 64;
    APFILA = 16.0;
    APSALTO = 1.0;
    APNUMERO = 32;
    FUENTE = 5;
    NEGRITA = CURSIVA = 3;
    MARGENSUPERIOR = MARGENIZQUIERDO = 0;

    for (const std::string& line : common::ADIVPALABRAS(memo, kCrLf)) {
        // Only the first '=' splits the line, so a value may itself contain that sign. Lines
        // without one are passed over.
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string_view key = std::string_view(line).substr(0, eq);
        const std::string_view value = std::string_view(line).substr(eq + 1);
        // A blank value counts as an absent key, which leaves the default in place.
        if (runtime::isBlankText(value)) continue;
        std::vector<std::string> fields = common::ADIVPALABRAS(value, kSeparator);
        const auto number = [&] { return memoValue(fields.front()); };
        // Negative numbers become 0 before the cast, since converting a negative double to an
        // unsigned type is undefined.
        const auto dword = [&] { return static_cast<std::uint32_t>(std::max(0.0, number())); };
        if (key == "APUNTE") {
            AAPUNTES.emplace_back().LEEAPUNTE(std::move(fields), fields_);
        } else if (key == "GRAFICO") {
            // A picture named by a path is copied into the sheets' pictures
            // folder and keeps only its name from then on. One whose copy
            // fails keeps its path: dropping it would lose the element at
            // the next save.
            const std::string file = CLFM::unescapeField(fields.front());
            if (file.find('\\') != std::string::npos || file.find('/') != std::string::npos) {
                if (const auto name = GRAFICOMUEVE(file)) fields.front() = CLFM::escapeField(*name);
            }
            AGRAFICOS.emplace_back().LEE(std::move(fields));
        } else if (key == "FIRMA") {
            OFIRMA.emplace().LEE(std::move(fields));
        } else if (key == "LINEA") {
            ALINEAS.emplace_back().LEE(std::move(fields));
        } else if (key == "APLINEA") {
            AAPLINEAS.emplace_back().LEE(std::move(fields));
        } else if (key == "TEXTO") {
            ATEXTOS.emplace_back().LEE(std::move(fields));
        } else if (key == "APTEXTO") {
            AAPTEXTOS.emplace_back().LEE(std::move(fields));
        } else if (key == "VARIABLE") {
            AVARIABLES.emplace_back().LEE(std::move(fields));
        } else if (key == "PREFORMATO") {
            OPREFORMATO.emplace().LEE(std::move(fields));
        } else if (key == "FILAS") {
            FILAS = dword();
        } else if (key == "COLUMNAS") {
            COLUMNAS = dword();
        } else if (key == "APNUMERO") {
            APNUMERO = dword();
        } else if (key == "NEGRITA") {
            NEGRITA = dword();
        } else if (key == "CURSIVA") {
            CURSIVA = dword();
        } else if (key == "FUENTE") {
            // The memo holds the font number less 2, and ESCRIBE takes the 2 off again. A stored 3
            // becomes 5, which is also the default.
            FUENTE = static_cast<std::uint32_t>(std::max(0.0, number() + 2));
        } else if (key == "APFILA") {
            APFILA = number();
        } else if (key == "APSALTO") {
            APSALTO = number();
        } else if (key == "MARGEN_SUPERIOR") {
            MARGENSUPERIOR = number();
        } else if (key == "MARGEN_IZQUIERDO") {
            MARGENIZQUIERDO = number();
        } else if (key == "MASFUENTE") {
            // A font line without a second field gets 0 points.
            AMASFUENTES.push_back(
                {CLFM::unescapeField(fields[0]), fields.size() > 1 ? memoValue(fields[1]) : 0.0});
        }
    }
}

// Writes the lines that LEE understands. Keys that LEE did not recognise were never stored, so
// they do not come back here.
std::string FORMATOHOJA::ESCRIBE() const {
    std::string out;
    appendLines(out, "APUNTE", AAPUNTES);
    appendLines(out, "GRAFICO", AGRAFICOS);
    appendLines(out, "LINEA", ALINEAS);
    appendLines(out, "TEXTO", ATEXTOS);
    appendLines(out, "APLINEA", AAPLINEAS);
    appendLines(out, "APTEXTO", AAPTEXTOS);
    appendLines(out, "VARIABLE", AVARIABLES);
    for (const SheetFont& f : AMASFUENTES) {
        out += "MASFUENTE=" + CLFM::escapeField(f.face) + std::string(kSeparator) +
               fontSizeText(f.points) + std::string(kCrLf);
    }
    if (OPREFORMATO) out += "PREFORMATO=" + OPREFORMATO->ESCRIBE() + std::string(kCrLf);
    if (OFIRMA) out += "FIRMA=" + OFIRMA->ESCRIBE() + std::string(kCrLf);
    out += GRABANUMERO("FILAS", FILAS);
    out += GRABANUMERO("COLUMNAS", COLUMNAS);
    out += GRABANUMERO("APFILA", APFILA);
    out += GRABANUMERO("APSALTO", APSALTO);
    out += GRABANUMERO("APNUMERO", APNUMERO);
    // The subtraction is done in double because FUENTE is unsigned: a value of 1 has to give -1,
    // not wrap round to a huge number.
    out += GRABANUMERO("FUENTE", static_cast<double>(FUENTE) - 2);
    out += GRABANUMERO("NEGRITA", NEGRITA);
    out += GRABANUMERO("CURSIVA", CURSIVA);
    out += GRABANUMERO("MARGEN_SUPERIOR", MARGENSUPERIOR);
    out += GRABANUMERO("MARGEN_IZQUIERDO", MARGENIZQUIERDO);
    return out;
}

std::string FORMATOHOJA::GRABANUMERO(std::string_view key, double number) {
    return std::string(key) + "=" + CLFM::floatField(number) + std::string(kCrLf);
}

// The count starts at 1, so it can serve as a divisor in pageOrders. Two columns marked "S" mean
// that each printed row takes three records.
int FORMATOHOJA::CAMBIOSREGISTRO() const {
    return 1 + static_cast<int>(std::count_if(AAPUNTES.begin(), AAPUNTES.end(), [](const auto& c) {
               return c.CCAMBIOREGISTRO == "S";
           }));
}

bool FORMATOHOJA::ESVARIABLE(std::string_view name) const {
    return std::any_of(AVARIABLES.begin(), AVARIABLES.end(),
                       [&](const CLFMVARIABLE& v) { return v.CVARIABLE == name; });
}

std::vector<std::string> FORMATOHOJA::variableNames() const {
    std::vector<std::string> names;
    for (const CLFMVARIABLE& v : AVARIABLES) names.push_back(v.CVARIABLE);
    return names;
}

// Rebuilds the list so that the entry at index n - 1 names font number n: the default first, then
// the standard fonts, then the extra ones. The constructor, addFont and removeFont call it after
// changing AMASFUENTES.
void FORMATOHOJA::RELEECADFUENTES() {
    fontNames_.clear();
    fontNames_.push_back(core::TRADUCE_("<Por defecto>"));
    for (const std::string& name : common::NOMBREFUENTESSTANDARD()) fontNames_.push_back(name);
    for (const SheetFont& f : AMASFUENTES) {
        fontNames_.push_back(f.face + " " + fontSizeText(f.points) + " Pts");
    }
    // A default font beyond the end of the list, for example after an extra font was removed, goes
    // back to number 5.
    if (FUENTE > fontNames_.size()) FUENTE = 5;
}

// Takes a font number counted from 1. Numbers outside the list give the name of the default entry.
std::string FORMATOHOJA::CADFUENTE(int n) const {
    if (n < 1 || n > static_cast<int>(fontNames_.size())) n = 1;
    return fontNames_[static_cast<std::size_t>(n - 1)];
}

// Describes a font choice by its number. Nothing is returned for the default (1 or less) or for a
// number past the extra fonts, so the caller can tell "no font of its own" from a real choice.
// Number 5 gives standard font 3; number 19 gives the second entry of AMASFUENTES.
std::optional<FontChoice> FORMATOHOJA::AFUENTE(int font, int bold, int italic) const {
    if (font <= 1) return std::nullopt;
    FontChoice choice;
    if (font < kFirstExtraFont) {
        choice.number = font - 2;
    } else if (font - kFirstExtraFont < static_cast<int>(AMASFUENTES.size())) {
        const SheetFont& f = AMASFUENTES[static_cast<std::size_t>(font - kFirstExtraFont)];
        choice.standard = false;
        choice.face = f.face;
        choice.points = f.points;
    } else {
        return std::nullopt;
    }
    // In the style fields only 2 means on; other values, such as the sheet's initial 3, leave the
    // style off.
    choice.bold = bold == 2;
    choice.italic = italic == 2;
    return choice;
}

// Reuses an extra font when the face matches, ignoring case and outer spaces, and the points are
// equal. Otherwise it appends one and returns its number, so adding the same font twice gives the
// same number.
int FORMATOHOJA::addFont(std::string_view face, double points) {
    const std::string wanted = runtime::upper(runtime::alltrim(face));
    for (std::size_t i = 0; i < AMASFUENTES.size(); ++i) {
        if (runtime::upper(runtime::alltrim(AMASFUENTES[i].face)) == wanted &&
            AMASFUENTES[i].points == points) {
            return kFirstExtraFont + static_cast<int>(i);
        }
    }
    AMASFUENTES.push_back({std::string(runtime::alltrim(face)), points});
    RELEECADFUENTES();
    // The new font is last in the list, so the list size is its number. This agrees with
    // kFirstExtraFont as long as NOMBREFUENTESSTANDARD gives exactly kStandardFonts names: 1 + 16
    // + 1 = 18 for the first extra font.
    return static_cast<int>(fontNames_.size());
}

void FORMATOHOJA::removeFont(int k) {
    // k counts the extra fonts from 1 and is not a font number: k = 1 removes font 18. The fonts
    // after it move down by one number.
    if (k < 1 || k > static_cast<int>(AMASFUENTES.size())) return;
    AMASFUENTES.erase(AMASFUENTES.begin() + (k - 1));
    RELEECADFUENTES();
}

// Shows an order as repeated signs: 2 gives "++", -3 gives "---" and 0 gives an empty text.
std::string FORMATOHOJA::MUESTRAORDEN(int n) {
    return std::string(static_cast<std::size_t>(std::abs(n)), n < 0 ? '-' : '+');
}

// Unlike AFUENTE, this always produces a font: a number below 2 or past the font list is replaced
// by the sheet's own FUENTE. The range check uses fontNames_ while the lookup uses AMASFUENTES, so
// both must be in step when it is called.
CLDEFFUENTE FORMATOHOJA::OFUENTE(int font, int bold, int italic, int underline, int degrees) const {
    if (font < 2 || font > static_cast<int>(fontNames_.size())) font = static_cast<int>(FUENTE);
    CLDEFFUENTE f;
    if (font < kFirstExtraFont) {
        f.LESTANDAR = true;
        f.NNUMERO = font - 2;
    } else {
        const SheetFont& extra = AMASFUENTES[static_cast<std::size_t>(font - kFirstExtraFont)];
        f.LESTANDAR = false;
        f.CNOMBRE = extra.face;
        // The order takes a whole height, rounded with halves going away from zero: 9.5 points
        // become 10.
        f.NALTURA = static_cast<int>(std::lround(extra.points));
    }
    f.LNEGRITA = bold == 2;
    f.LCURSIVA = italic == 2;
    f.LSUBRAYADO = underline == 2;
    f.NGRADOS = degrees;
    return f;
}

// The prefix of the name decides who supplies the value: company settings, program settings, the
// page counters, the company's identity data and, last, the owner. Names starting with "_X" depend
// on NHOJA and NTOTALHOJAS, so these must be set before the call. Without an owner the remaining
// names give an empty text.
std::string FORMATOHOJA::variableValue(const std::string& name) const {
    if (startsWith(name, "_E")) return settings::companySettings().LEERETIQUETA(name);
    if (startsWith(name, "_G")) return settings::programSettings().LEERETIQUETA(name);
    if (startsWith(name, "_X")) {
        return FMVALORX(name, static_cast<int>(NHOJA), static_cast<int>(NTOTALHOJAS));
    }
    if (FMSIESVARIABLEID(name)) return FMLEEVARIABLEID(name);
    return owner_ ? owner_->FMVARIABLE(name) : std::string();
}

CLDEFSETUP FORMATOHOJA::pageSetup() const {
    CLDEFSETUP setup;
    setup.NFILAS = static_cast<int>(FILAS);
    setup.NCOLUMNAS = static_cast<int>(COLUMNAS);
    setup.OFONT = OFUENTE(static_cast<int>(FUENTE), static_cast<int>(NEGRITA),
                          static_cast<int>(CURSIVA), 1, 0);
    // The order of this list is what NDIB refers to: picture i of AGRAFICOS is drawn with NDIB i +
    // 1. Skipping or reordering an entry here would make the elements show the wrong pictures.
    for (const CLFMGRAFICO& g : AGRAFICOS) setup.AGRAFICOS.push_back(picturePath(g.CFICHERO));
    return setup;
}

// Builds the orders of one page from the records the owner supplies. The page numbers are stored
// before any variable is read, and the columns are sorted before the request is built. Margins are
// added to each element here, so the stored positions stay free of them.
OrderArray FORMATOHOJA::pageOrders(int records, int blanks, int page, int total) {
    const int perRow = CAMBIOSREGISTRO();
    // Rounds up, so a partly filled last row is still printed. With 7 records, no blanks and 2
    // records per row this gives (7 + 0 + 1) / 2 = 4 rows; with no records and no blanks it gives
    // none.
    const int rows = (records + blanks + perRow - 1) / perRow;
    // The owner learns the number of blanks before the first FMAPUNTE call asks it for values.
    if (owner_) owner_->FMENBLANCO(blanks);
    NTOTALHOJAS = static_cast<std::uint32_t>(total);
    NHOJA = static_cast<std::uint32_t>(page);

    OrderArray orders;
    // The drawing order of -99 puts the setup ahead of the elements in the sort at the end, so the
    // page and its pictures are defined before something is drawn.
    orders.push_back(entry(pageSetup(), -99));

    const double top = MARGENSUPERIOR;
    const double left = MARGENIZQUIERDO;
    if (SIORDENARAPUNTES) {
        // By drawing order, then column: the order of the text keys
        // STR(NORDEN,3)+STR(DCOLUMNA,6,2) for the values a sheet holds.
        std::stable_sort(
            AAPUNTES.begin(), AAPUNTES.end(), [](const CLFMAPUNTE& a, const CLFMAPUNTE& b) {
                return a.NORDEN != b.NORDEN
                           ? a.NORDEN < b.NORDEN
                           : std::lround(a.DCOLUMNA * 100) < std::lround(b.DCOLUMNA * 100);
            });
    }
    std::vector<SheetColumn> request;
    // Built after the sort, so that values[i] belongs to AAPUNTES[i] in the loop below.
    for (const CLFMAPUNTE& c : AAPUNTES) request.push_back({c.SCAMPO, c.CCAMBIOREGISTRO});
    double rowPosition = APFILA;
    for (int row = 1; row <= rows; ++row) {
        const std::vector<std::string> values =
            owner_ ? owner_->FMAPUNTE(request, row) : std::vector<std::string>();
        for (std::size_t i = 0; i < AAPUNTES.size(); ++i) {
            const CLFMAPUNTE& c = AAPUNTES[i];
            // When the owner returns fewer values than there are columns, or there is no owner,
            // the column still goes through its modifier with an empty text.
            std::string value = i < values.size() ? values[i] : std::string();
            orders.push_back(
                entry(textOrder(c, c.OMODIFICADOR.PROCESA(std::move(value)),
                                OFUENTE(c.NFONT, c.NNEGRITA, c.NCURSIVA, c.NSUBRAYADO, 0),
                                rowPosition + c.DMASFILAS + top, left),
                      c.NORDEN));
        }
        // With the defaults APFILA 16 and APSALTO 1, the third row stands at 18, before the
        // column's DMASFILAS and the top margin are added.
        rowPosition += APSALTO;
    }

    for (std::size_t i = 0; i < AGRAFICOS.size(); ++i) {
        CLDEFGRAFICO picture;
        picture.NDIB = static_cast<int>(i) + 1;
        pictureFields(picture, AGRAFICOS[i], top, left);
        orders.push_back(entry(std::move(picture), AGRAFICOS[i].NORDEN));
    }
    if (OFIRMA) {
        CLDEFFIRMADIGITAL signature;
        pictureFields(signature, *OFIRMA, top, left);
        orders.push_back(entry(std::move(signature), OFIRMA->NORDEN));
    }
    for (const auto* list : {&ALINEAS, &AAPLINEAS}) {
        for (const CLFMLINEA& l : *list) orders.push_back(entry(lineOrder(l, top, left), l.NORDEN));
    }
    const auto textElement = [&](const CLFMTEXTO& t, std::string value) {
        orders.push_back(
            entry(textOrder(t, t.OMODIFICADOR.PROCESA(std::move(value)),
                            OFUENTE(t.NFONT, t.NNEGRITA, t.NCURSIVA, t.NSUBRAYADO, t.NGRADOS),
                            t.DFILA + top, left),
                  t.NORDEN));
    };
    for (const auto* list : {&ATEXTOS, &AAPTEXTOS}) {
        // Fixed texts hold their line breaks as ">|>", because a real one would end the memo line
        // when LEE splits it.
        for (const CLFMTEXTO& t : *list) textElement(t, runtime::strtran(t.CTEXTO, ">|>", "\r\n"));
    }
    for (const CLFMVARIABLE& v : AVARIABLES) textElement(v, variableValue(v.CVARIABLE));

    // The sort is stable: elements with the same drawing order keep the sequence in which they
    // were added, which is columns, pictures, signature, lines, texts and variables.
    std::stable_sort(orders.begin(), orders.end(), [](const OrderEntry& a, const OrderEntry& b) {
        return a.element.value_or(0) < b.element.value_or(0);
    });
    // Moves on to the next page only after the variables have read the current number. IMPRIMEV
    // returns this value.
    ++NHOJA;
    return orders;
}

namespace {

// Adds to an order what the editor needs to find the element again: its kind, its position in the
// list counted from 1, and a copy of the element itself.
PreviewEntry previewEntry(OrderEntry order, int kind, int position,
                          std::optional<SheetElement> element) {
    PreviewEntry e;
    e.type = order.type;
    e.order = std::move(order.order);
    e.drawingOrder = order.element.value_or(0);
    e.kind = kind;
    e.position = position;
    e.element = std::move(element);
    return e;
}

}  // namespace

// Shows how many lines an element takes up by adding a line of dots for each one after the first:
// 3 rows give the text and two "..." lines. With 1 row or fewer the text is unchanged.
std::string FORMATOHOJA::MULTILINEA(std::string text, int rows) {
    for (int r = 1; r < rows; ++r) text += "\r\n...";
    return text;
}

// Builds the preview without asking the owner for data: columns show the sample text of their
// field, variables show their title, and APNUMERO sets the number of rows. It is const and, unlike
// pageOrders, leaves the column order and the page number alone.
std::vector<PreviewEntry> FORMATOHOJA::IMPRIMEORDENESTEST() const {
    std::vector<PreviewEntry> entries;
    const double top = MARGENSUPERIOR;
    const double left = MARGENIZQUIERDO;
    CLDEFSETUP setup = pageSetup();
    // The signature's picture goes after those of AGRAFICOS, which is why its NDIB below is the
    // size of that list plus 1.
    if (OFIRMA) setup.AGRAFICOS.push_back(OFIRMA->CFICHERO);
    entries.push_back(previewEntry(entry(std::move(setup), -99), kKindSetup, 0, std::nullopt));

    const std::string error = core::TRADUCE_("Error");
    double rowPosition = APFILA;
    for (std::uint32_t row = 1; row <= APNUMERO; ++row) {
        for (std::size_t i = 0; i < AAPUNTES.size(); ++i) {
            const CLFMAPUNTE& c = AAPUNTES[i];
            const auto field =
                std::find_if(fields_.begin(), fields_.end(),
                             [&](const CLAPUFORM& f) { return f.SCAMPO == c.SCAMPO; });
            // A column whose field is not among fields_ shows the error word, so it stays visible
            // and can be picked or removed.
            const std::string text =
                field == fields_.end() ? error : c.OMODIFICADOR.MUESTRA(field->CTEXTO);
            entries.push_back(previewEntry(
                entry(textOrder(c, MULTILINEA(text, c.NFILASOCUPADAS),
                                OFUENTE(c.NFONT, c.NNEGRITA, c.NCURSIVA, c.NSUBRAYADO, 0),
                                rowPosition + c.DMASFILAS + top, left),
                      c.NORDEN),
                row == 1 ? static_cast<int>(ElementKind::Columna) : kKindRepeatedColumn,
                static_cast<int>(i) + 1, c));
        }
        rowPosition += APSALTO;
    }
    for (std::size_t i = 0; i < AGRAFICOS.size(); ++i) {
        CLDEFGRAFICO picture;
        picture.NDIB = static_cast<int>(i) + 1;
        pictureFields(picture, AGRAFICOS[i], top, left);
        entries.push_back(previewEntry(entry(std::move(picture), AGRAFICOS[i].NORDEN),
                                       static_cast<int>(ElementKind::Grafico),
                                       static_cast<int>(i) + 1, AGRAFICOS[i]));
    }
    if (OFIRMA) {
        CLDEFGRAFICO signature;
        signature.NDIB = static_cast<int>(AGRAFICOS.size()) + 1;
        pictureFields(signature, *OFIRMA, top, left);
        OrderEntry order = entry(std::move(signature), OFIRMA->NORDEN);
        // The signature is previewed as an ordinary picture order, and the type is then replaced
        // so that it can still be told apart from one.
        order.type = kOrderSignature;
        entries.push_back(previewEntry(std::move(order), kKindSignature, 0, *OFIRMA));
    }
    const std::pair<const std::vector<CLFMLINEA>*, ElementKind> lines[] = {
        {&ALINEAS, ElementKind::Linea}, {&AAPLINEAS, ElementKind::ApLinea}};
    for (const auto& [list, kind] : lines) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const CLFMLINEA& l = (*list)[i];
            entries.push_back(previewEntry(entry(lineOrder(l, top, left), l.NORDEN),
                                           static_cast<int>(kind), static_cast<int>(i) + 1, l));
        }
    }
    const auto textEntry = [&](const CLFMTEXTO& t, const std::string& shown, ElementKind kind,
                               std::size_t i, SheetElement element) {
        // A number past the font list becomes 1, which OFUENTE in turn replaces with the sheet's
        // font.
        const int font = t.NFONT > static_cast<int>(fontNames_.size()) ? 1 : t.NFONT;
        entries.push_back(previewEntry(
            entry(textOrder(t, MULTILINEA(t.OMODIFICADOR.MUESTRA(shown), t.NFILASOCUPADAS),
                            OFUENTE(font, t.NNEGRITA, t.NCURSIVA, t.NSUBRAYADO, t.NGRADOS),
                            t.DFILA + top, left),
                  t.NORDEN),
            static_cast<int>(kind), static_cast<int>(i) + 1, std::move(element)));
    };
    const std::pair<const std::vector<CLFMTEXTO>*, ElementKind> texts[] = {
        {&ATEXTOS, ElementKind::Texto}, {&AAPTEXTOS, ElementKind::ApTexto}};
    for (const auto& [list, kind] : texts) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const CLFMTEXTO& t = (*list)[i];
            textEntry(t, runtime::strtran(t.CTEXTO, ">|>", "\r\n"), kind, i, t);
        }
    }
    for (std::size_t i = 0; i < AVARIABLES.size(); ++i) {
        const CLFMVARIABLE& v = AVARIABLES[i];
        textEntry(v, variableTitle(v.CVARIABLE), ElementKind::Variable, i, v);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const PreviewEntry& a, const PreviewEntry& b) {
                         return a.drawingOrder < b.drawingOrder;
                     });
    return entries;
}

// Follows the same prefixes in the same order as variableValue, so a title and its value come from
// the same source. The owner's variables are compared without regard to case, and a name that
// matches none of them shows the error word.
std::string FORMATOHOJA::variableTitle(const std::string& name) const {
    if (startsWith(name, "_E")) return settings::companySettings().LEERCLAVEETIQUETA(name);
    if (startsWith(name, "_G")) return settings::programSettings().LEERCLAVEETIQUETA(name);
    if (startsWith(name, "_X")) return FMTITULOVARIABLEX(name);
    if (FMSIESVARIABLEID(name)) return FMTITULOVARIABLEID(name);
    const std::string wanted = runtime::upper(name);
    for (const FormatVariable& v : variables_) {
        if (runtime::upper(v.name) == wanted) return v.description;
    }
    return core::TRADUCE_("Error");
}

namespace {

// The list of a kind and the class it holds.
template <class Sheet, class Visit>
void withList(Sheet& sheet, int kind, Visit visit) {
    switch (static_cast<ElementKind>(kind)) {
        case ElementKind::Columna:
            return visit(sheet.AAPUNTES);
        case ElementKind::Grafico:
            return visit(sheet.AGRAFICOS);
        case ElementKind::Linea:
            return visit(sheet.ALINEAS);
        case ElementKind::Texto:
            return visit(sheet.ATEXTOS);
        case ElementKind::ApLinea:
            return visit(sheet.AAPLINEAS);
        case ElementKind::ApTexto:
            return visit(sheet.AAPTEXTOS);
        case ElementKind::Variable:
            return visit(sheet.AVARIABLES);
    }
}

}  // namespace

// Stores an element: position 0 appends, 1 up to the list size replaces, and other positions do
// nothing. An element whose type does not match the list of that kind is ignored, so a plain text
// cannot end up among the variables. There is a single signature, so its position plays no part.
void FORMATOHOJA::PONUNFM(int kind, int position, const SheetElement& element) {
    if (kind == kKindSignature) {
        if (const auto* picture = std::get_if<CLFMGRAFICO>(&element)) OFIRMA = *picture;
        return;
    }
    if (kind < 1 || kind > 7) return;
    withList(*this, kind, [&](auto& list) {
        using Element = typename std::decay_t<decltype(list)>::value_type;
        const auto* value = std::get_if<Element>(&element);
        if (!value) return;
        if (position == 0) {
            list.push_back(*value);
        } else if (position >= 1 && position <= static_cast<int>(list.size())) {
            list[static_cast<std::size_t>(position - 1)] = *value;
        }
    });
}

void FORMATOHOJA::BORRAUNO(int kind, int position) {
    if (kind == kKindSignature) {
        OFIRMA.reset();
        return;
    }
    if (kind < 1 || kind > 7) return;
    withList(*this, kind, [&](auto& list) {
        if (position >= 1 && position <= static_cast<int>(list.size())) {
            // The elements after the erased one move down by one, so positions the caller still
            // holds for them are out of date.
            list.erase(list.begin() + (position - 1));
        }
    });
}

// Returns a copy, so changes to it reach the sheet only through PONUNFM. An unknown kind, a
// position out of range or an absent signature gives nothing.
std::optional<SheetElement> FORMATOHOJA::element(int kind, int position) const {
    if (kind == kKindSignature) return OFIRMA ? std::optional<SheetElement>(*OFIRMA) : std::nullopt;
    std::optional<SheetElement> found;
    if (kind < 1 || kind > 7) return found;
    withList(*this, kind, [&](auto& list) {
        if (position >= 1 && position <= static_cast<int>(list.size())) {
            found = list[static_cast<std::size_t>(position - 1)];
        }
    });
    return found;
}

int FORMATOHOJA::elementCount(int kind) const {
    if (kind == kKindSignature) return OFIRMA ? 1 : 0;
    int count = 0;
    if (kind < 1 || kind > 7) return count;
    withList(*this, kind, [&](auto& list) { count = static_cast<int>(list.size()); });
    return count;
}

void FORMATOHOJA::PONFIRMA() {
    // An existing signature keeps its place and size; the box below is only a starting point.
    if (OFIRMA) return;
    CLFMGRAFICO box;
    box.CFICHERO = platform::joinPath(core::CARPETABIN, "exten/internas/pdf/FirmaDigital.bmp");
    // DFILA is the bottom edge, as PONRECTANGULO sets it, so with a height of 5 the box covers
    // rows 49 to 54 before the margin.
    box.DFILA = 54;
    box.DCOLUMNA = 4;
    box.DANCHO = 14;
    box.DALTO = 5;
    box.NORDEN = 99;
    OFIRMA = box;
}

std::vector<std::string> FORMATOHOJA::AALINEACION() {
    return {core::TRADUCE_("Derecha"), core::TRADUCE_("Izquierda"), core::TRADUCE_("Centro"),
            core::TRADUCE_("Justificado")};
}

// Places an element in a rectangle given in page coordinates, margins included; the margins are
// taken off before storing. The size flag controls only the width: a picture's height follows the
// rectangle either way. The returned row is the one finally used, which may differ from the r2
// passed in after clamping, for texts of several rows, or for lines drawn upwards.
double FORMATOHOJA::PONRECTANGULO(int kind, int position, double r1, double c1, double r2,
                                  double c2, bool size) {
    const auto clampTo = [](double v, double top) { return v < -0.00001 ? 0.0 : std::min(v, top); };
    r1 = clampTo(r1, FILAS);
    r2 = clampTo(r2, FILAS);
    c1 = clampTo(c1, COLUMNAS);
    c2 = clampTo(c2, COLUMNAS);
    // A rectangle with almost no width gets 10 columns, so the element does not vanish.
    const double width = c2 - c1 < 0.001 ? 10.0 : c2 - c1;
    const double top = MARGENSUPERIOR;
    const double left = MARGENIZQUIERDO;
    if (kind == kKindSignature) {
        if (!OFIRMA) return r2;
        OFIRMA->DFILA = r2 - top;
        OFIRMA->DCOLUMNA = c1 - left;
        if (size) OFIRMA->DANCHO = width;
        OFIRMA->DALTO = r2 - r1 < 0.001 ? 10.0 : r2 - r1;
        return r2;
    }
    if (kind < 1 || kind > 7 || position < 1) return r2;
    withList(*this, kind, [&](auto& list) {
        if (position > static_cast<int>(list.size())) return;
        auto& e = list[static_cast<std::size_t>(position - 1)];
        using Element = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<Element, CLFMLINEA>) {
            // A line keeps its direction: if it ran upwards or leftwards before, the corners are
            // exchanged so that it still does. The width was computed before this, and lines do
            // not use it.
            if (e.DDESDEFILA > e.DHASTAFILA) std::swap(r1, r2);
            if (e.DDESDECOLUMNA > e.DHASTACOLUMNA) std::swap(c1, c2);
            e.DDESDEFILA = r1 - top;
            e.DHASTAFILA = r2 - top;
            e.DDESDECOLUMNA = c1 - left;
            e.DHASTACOLUMNA = c2 - left;
        } else if constexpr (std::is_same_v<Element, CLFMGRAFICO>) {
            e.DFILA = r2 - top;
            e.DCOLUMNA = c1 - left;
            if (size) e.DANCHO = width;
            e.DALTO = r2 - r1 < 0.001 ? 10.0 : r2 - r1;
        } else if constexpr (std::is_same_v<Element, CLFMAPUNTE>) {
            // Only the column moves: a column's row comes from APFILA and DMASFILAS, which a
            // rectangle does not change.
            e.DCOLUMNA = c1 - left;
            if (size) e.DANCHO = width;
        } else {
            // Texts stand on the bottom of their first line.
            if (e.NFILASOCUPADAS > 1) r2 = r1 + (r2 - r1) / e.NFILASOCUPADAS;
            e.DFILA = r2 - top;
            e.DCOLUMNA = c1 - left;
            if (size) e.DANCHO = width;
        }
    });
    return r2;
}

// The copied text is one digit for the kind, one for the mark and then the element's own memo
// fields; a text element with mark 2 starts with "42". PEGAITEM relies on this layout, so the two
// must change together.
std::optional<std::string> FORMATOHOJA::COPIAITEM(int kind, int mark, const SheetElement& element) {
    if (kind < 1 || kind > 7) return std::nullopt;
    return std::to_string(kind) + (mark == 2 ? "2" : "1") +
           std::visit([](const auto& e) { return e.ESCRIBE(); }, element);
}

std::optional<FORMATOHOJA::Pasted> FORMATOHOJA::PEGAITEM(std::string_view item, double shift) {
    if (item.size() < 2 || item[0] < '1' || item[0] > '7') return std::nullopt;
    const int kind = item[0] - '0';
    const int mark = item[1] == '2' ? 2 : 1;
    const bool detailArea = kind == 1 || kind == 5 || kind == 6;
    // Columns and the lines and texts of the detail area are refused when the owner offers no
    // fields.
    if (detailArea && fields_.empty()) return std::nullopt;
    std::vector<std::string> fields = common::ADIVPALABRAS(item.substr(2), kSeparator);
    std::optional<SheetElement> element;
    if (kind == static_cast<int>(ElementKind::Columna)) {
        // The item names its field, so a field this owner does not offer
        // keeps its name (the sheet shows it as an error) and never becomes
        // the owner's first field.
        CLFMAPUNTE c;
        c.LEEAPUNTE(std::move(fields), fields_);
        // Only sideways, since the row of a column is shared by the whole detail area. The other
        // kinds move in both directions so that the copy does not cover the element it came from.
        c.DCOLUMNA += shift;
        element = c;
    } else if (kind == 4 || kind == 6) {
        CLFMTEXTO t;
        t.LEE(std::move(fields));
        t.DFILA += shift;
        t.DCOLUMNA += shift;
        element = t;
    } else if (kind == static_cast<int>(ElementKind::Variable)) {
        CLFMVARIABLE v;
        v.LEE(std::move(fields));
        v.DFILA += shift;
        v.DCOLUMNA += shift;
        element = v;
    } else if (kind == 3 || kind == 5) {
        CLFMLINEA l;
        l.LEE(std::move(fields));
        l.DDESDEFILA += shift;
        l.DDESDECOLUMNA += shift;
        l.DHASTAFILA += shift;
        l.DHASTACOLUMNA += shift;
        element = l;
    } else {
        CLFMGRAFICO g;
        g.LEE(std::move(fields));
        g.DFILA += shift;
        g.DCOLUMNA += shift;
        element = g;
    }
    PONUNFM(kind, 0, *element);
    // PONUNFM appended the element, so the count is also its position.
    return Pasted{kind, elementCount(kind), mark};
}

std::string FORMATOHOJA::IMPRIMEVDIF(int records, int blanks, int page, int total) {
    return ORDENES2MEMO(pageOrders(records, blanks, page, total));
}

int FORMATOHOJA::IMPRIMEV(data::JSERVER& spool, int records, int blanks, int page, int total) {
    // pageOrders runs inside this call and advances NHOJA, so the value returned below is page +
    // 1, ready for the next page.
    appendPage(spool, IMPRIMEVDIF(records, blanks, page, total));
    return static_cast<int>(NHOJA);
}

// Keeps the columns as memo text while printing may change them. Saving again replaces the earlier
// copy.
void FORMATOHOJA::IMPRIMEGUARDAAPUNTES() {
    std::vector<std::string> saved;
    for (const CLFMAPUNTE& c : AAPUNTES) saved.push_back(c.ESCRIBE());
    savedColumns_ = std::move(saved);
}

void FORMATOHOJA::IMPRIMERECUPERAAPUNTES() {
    if (!savedColumns_) return;
    // Restores by position, so columns added since the save, past the saved count, stay as they
    // are. The copy is then dropped, and a second call does nothing.
    for (std::size_t i = 0; i < savedColumns_->size() && i < AAPUNTES.size(); ++i) {
        AAPUNTES[i].LEEAPUNTE(common::ADIVPALABRAS((*savedColumns_)[i], kSeparator), fields_);
    }
    savedColumns_.reset();
}

// Adds a line at a given detail row. With APFILA 16 and APSALTO 1, row 3 starts from 18: "A" gives
// 17.1, "M" 17.5 and "D" 18.1. The top margin is left out because pageOrders adds it. The line
// joins AAPLINEAS, so it is drawn on later pages too until it is removed from that list.
void FORMATOHOJA::IMPRIMEMASLINEA(int row, int lineType, std::string_view position) {
    double y = APFILA + (row - 1) * APSALTO;
    int drawingOrder = 0;
    if (position == "A") {
        y -= APSALTO - 0.1;
        drawingOrder = 1;
    } else if (position == "D") {
        y += 0.1;
    } else if (position == "M") {
        y -= APSALTO / 2;
    }
    CLFMLINEA line;
    line.NTIPOLINEA = lineType + 1;
    line.NGROSOR = 1;
    line.DDESDEFILA = line.DHASTAFILA = y;
    line.DDESDECOLUMNA = DLINEADESDECOLUMNA;
    line.DHASTACOLUMNA = DLINEAHASTACOLUMNA;
    line.NFORMA = 1;
    line.NORDEN = drawingOrder;
    AAPLINEAS.push_back(line);
}

// A name with a slash of either kind is taken as a full path; a bare name is looked up in the
// sheets' picture folder, where LEE copies pictures to.
std::string FORMATOHOJA::picturePath(std::string_view file) {
    if (file.find('\\') != std::string_view::npos || file.find('/') != std::string_view::npos) {
        return std::string(file);
    }
    return platform::joinPath(sheetPictureFolder(), file);
}

std::string sheetPictureFolder() { return platform::joinPath(core::CARPETARAIZ, "fotos/form"); }

// Copies a picture into the sheets' folder and returns its bare name. Nothing is returned if the
// folder cannot be made, the path has no file name or the copy fails, so a returned name stands
// for a finished copy.
std::optional<std::string> GRAFICOMUEVE(std::string_view path) {
    const auto folder = platform::makeFolders(core::CARPETARAIZ, "fotos/form");
    if (!folder) return std::nullopt;
    const platform::PathParts parts = platform::splitPath(path);
    if (parts.name.empty()) return std::nullopt;
    const std::string name =
        parts.extension.empty() ? parts.name : parts.name + "." + parts.extension;
    if (!platform::COPIAFICHERO(path, platform::joinPath(platform::storedPath(*folder), name))) {
        return std::nullopt;
    }
    return name;
}

const std::vector<FormatVariable>& FMVARIABLESX() {
    // Built on the first call and kept, so the titles stay in the language in force at that
    // moment. Callers may hold the reference.
    static const std::vector<FormatVariable> kList = [] {
        std::vector<FormatVariable> list;
        for (const auto& [title, name] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"Número de hoja", "_XNHoja"},
                 {"Total de hojas", "_XTHojas"},
                 {"Nº hojas/Total", "_XNTHojas"},
                 {"Hoja <num> de <total>", "_XNDETHojas"},
                 {"Página <num> de <total>", "_XNDETPaginas"},
                 {"Fecha de impresión", "_XNFecha"},
                 {"Hora de impresión", "_XNHora"},
                 {"Si mas de 1: Hoja <num> de <total>", "_XNDETHojas1"},
                 {"Si mas de 1: Página <num> de <total>", "_XNDETPaginas1"}}) {
            list.push_back({core::TRADUCE_(title), name});
        }
        return list;
    }();
    return kList;
}

namespace {

using IdentityField = std::string settings::RPARAMETROS::*;

struct IdentityRow {
    const char* title;
    const char* name;
    // A pointer to member, so the row says which setting to read without holding its value.
    IdentityField field;
};

const std::vector<IdentityRow>& identityRows() {
    using R = settings::RPARAMETROS;
    static const std::vector<IdentityRow> kRows{
        {"Empresa", "_VEMP", &R::EMPRESA},
        {"Nombre de la empresa", "_IDnombre", &R::IDNOMBRE},
        {"Nombre comercial", "_IDcomercial", &R::IDCOMERCIAL},
        {"Domicilio", "_IDdomicilio", &R::IDDOMICILIO},
        {"Localidad", "_IDlocalidad", &R::IDLOCALIDAD},
        {"Provincia", "_IDprovincia", &R::IDPROVINCIA},
        {"Código postal", "_IDcod_postal", &R::IDCOD_POSTAL},
        {"Apartado de correos", "_IDap_correos", &R::IDAP_CORREOS},
        {"Correo electrónico", "_IDemail", &R::IDEMAIL},
        {"Teléfono", "_IDtelefono", &R::IDTELEFONO},
        {"Colonia", "_IDcolonia", &R::IDCOLONIA},
        {"Estado", "_IDestado", &R::IDESTADO},
        {"NIF", "_IDnif", &R::IDNIF},
        {"Administrador", "_IDadministrador", &R::IDADMINISTRADOR},
    };
    return kRows;
}

std::string titleIn(const std::vector<FormatVariable>& list, std::string_view name) {
    for (const FormatVariable& v : list) {
        if (v.name == name) return v.description;
    }
    return {};
}

}  // namespace

const std::vector<FormatVariable>& FMVARIABLESID() {
    static const std::vector<FormatVariable> kList = [] {
        std::vector<FormatVariable> list;
        // Derived from the same rows that FMLEEVARIABLEID reads, so a variable added to the table
        // gets both its title and its value.
        for (const IdentityRow& r : identityRows())
            list.push_back({core::TRADUCE_(r.title), r.name});
        return list;
    }();
    return kList;
}

std::string FMTITULOVARIABLEX(std::string_view name) { return titleIn(FMVARIABLESX(), name); }
std::string FMTITULOVARIABLEID(std::string_view name) { return titleIn(FMVARIABLESID(), name); }

// Gives the text of a page variable: for page 2 of 5, "_XNTHojas" yields "2/5". A name not handled
// here gives an empty text.
std::string FMVALORX(std::string_view name, int page, int total) {
    const std::string p = std::to_string(page);
    const std::string t = std::to_string(total);
    if (name == "_XNHoja") return p;
    if (name == "_XTHojas") return t;
    if (name == "_XNTHojas") return p + "/" + t;
    if (name == "_XNDETHojas") return pageOf("Hoja %1 de %2", page, total);
    if (name == "_XNDETPaginas") return pageOf("Página %1 de %2", page, total);
    if (name == "_XNFecha") {
        return runtime::Date::today().text(runtime::Expression::settings().century);
    }
    if (name == "_XNHora") {
        // The program's time texts stay on the 12-hour clock from here on.
        runtime::setTwelveHourClock(true);
        return runtime::timeText();
    }
    if (name == "_XNDETHojas1")
        return total < 2 ? std::string() : pageOf("Hoja %1 de %2", page, total);
    if (name == "_XNDETPaginas1") {
        return total < 2 ? std::string() : pageOf("Página %1 de %2", page, total);
    }
    return {};
}

// Decides by prefix alone, so a name starting with "_ID" that is not in the table is still handled
// as identity data and gives an empty title and value.
bool FMSIESVARIABLEID(std::string_view name) { return startsWith(name, "_ID") || name == "_VEMP"; }

std::string FMLEEVARIABLEID(std::string_view name) {
    for (const IdentityRow& r : identityRows()) {
        // Read from the company settings at each call, so a change there shows on the next page.
        if (r.name == name) return settings::companySettings().*(r.field);
    }
    return {};
}

}  // namespace vyr::printing
