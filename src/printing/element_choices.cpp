/*
 * Supplies what the sheet designer's element dialogs start from: translated choice lists, new
 * elements with their first values filled in, and the conversions between a text as edited, as
 * stored and as shown in one line. The functions share no state. The makers of columns and
 * variables read the sheet for the owner's fields, and storedText and editedText rely on one break
 * marker, so both must change together.
 */
#include "printing/element_choices.h"

#include "common/amount_tests.h"
#include "core/traduce.h"
#include "runtime/text.h"

namespace vyr::printing {

namespace {

constexpr std::string_view kBreak = ">|>";

}  // namespace

std::vector<std::pair<std::string, int>> AHOJAORDEN() {
    const std::string background = core::TRADUCE_("Fondo");
    const std::string before = core::TRADUCE_("Antes");
    const std::string after = core::TRADUCE_("Después");
    std::vector<std::pair<std::string, int>> list;
    for (int v = -9; v <= -6; ++v) list.emplace_back(std::string(v + 9, '+') + background, v);
    // Counts up to the neutral entry 0: -5 gives "----Antes", -2 gives "-Antes" and -1 plain
    // "Antes", so more dashes mean a lower value.
    for (int v = -5; v <= -1; ++v)
        list.emplace_back(std::string(v == -1 ? 0 : -v - 1, '-') + before, v);
    list.emplace_back(core::TRADUCE_("Normal -----------------------------------------------"), 0);
    for (int v = 1; v <= 9; ++v) list.emplace_back(std::string(v - 1, '+') + after, v);
    return list;
}

std::vector<std::pair<std::string, int>> AFORMASGRAFICAS() {
    std::vector<std::pair<std::string, int>> list;
    for (const auto& [label, value] :
         std::initializer_list<std::pair<const char*, int>>{{"Linea", 1},
                                                            {"Caja", 2},
                                                            {"Caja sólida", 3},
                                                            {"Círculo", 5},
                                                            {"Círculo sólido", 4},
                                                            {"Caja redondeada", 6},
                                                            {"Caja sólida redondeada", 7}})
        list.emplace_back(core::TRADUCE_(label), value);
    return list;
}

namespace {

// What every new detail column, text and variable starts with.
void defaultStyle(ElementStyle& e, double column, double width) {
    e.DCOLUMNA = column;
    e.DANCHO = width;
    e.NALINEACION = 2;
    e.NFONT = 1;
    e.NNEGRITA = 1;
    e.NCURSIVA = 1;
    e.NFILASOCUPADAS = 1;
}

}  // namespace

CLFMAPUNTE newColumn(const FORMATOHOJA& sheet, double column, double width) {
    CLFMAPUNTE c;  // no extra rows, no record change
    // When the owner offers no detail fields, SCAMPO keeps its default.
    if (!sheet.ACAPUNTES().empty()) c.SCAMPO = sheet.ACAPUNTES().front().SCAMPO;
    // A last column at 20 with width 15 puts the new one at 35, even if another column in the list
    // ends further right.
    if (common::ESCERO3(column)) {
        column = sheet.AAPUNTES.empty()
                     ? 3.0
                     : sheet.AAPUNTES.back().DCOLUMNA + sheet.AAPUNTES.back().DANCHO;
    }
    defaultStyle(c, column, width);
    return c;
}

CLFMTEXTO newText(double row, double column, double width) {
    CLFMTEXTO t;
    t.DFILA = row;
    defaultStyle(t, column, width);
    return t;
}

CLFMVARIABLE newVariable(const FORMATOHOJA& sheet, double row, double column, double width) {
    CLFMVARIABLE v;
    v.DFILA = row;
    defaultStyle(v, column, width);
    if (!sheet.ACVARIABLES().empty()) v.CVARIABLE = sheet.ACVARIABLES().front().name;
    return v;
}

CLFMLINEA newLine(double row, double column, double width, double height) {
    CLFMLINEA l;
    l.NTIPOLINEA = 1;
    l.NGROSOR = 1;
    // Row 10 with height 2 spans rows 8 to 10; height 0 gives a horizontal line.
    l.DDESDEFILA = row - height;
    l.DDESDECOLUMNA = column;
    l.DHASTAFILA = row;
    l.DHASTACOLUMNA = column + width;
    l.NFORMA = 1;
    return l;
}

CLFMGRAFICO newPicture(double row, double column, double width, double height) {
    CLFMGRAFICO p;
    p.DFILA = row;
    p.DCOLUMNA = column;
    p.DANCHO = width;
    p.DALTO = height == 0 ? width : height;
    return p;
}

std::string MUESTRACOLOR(std::uint32_t colour) { return colour > 0 ? core::TRADUCE_("SI") : ""; }

char variableSource(std::string_view name) {
    const std::string_view prefix = name.substr(0, 2);
    // Tested first, so a name FMSIESVARIABLEID accepts answers 'E' even when it begins with "_G"
    // or "_X".
    if (prefix == "_E" || FMSIESVARIABLEID(name)) return 'E';
    if (prefix == "_G" || prefix == "_X") return 'G';
    return 'V';
}

std::string storedText(std::string_view text) {
    // CR LF must go first: replacing LF alone before it would leave a stray CR in front of each
    // marker.
    std::string s = runtime::strtran(text, "\r\n", kBreak);
    s = runtime::strtran(s, "\n", kBreak);
    // Line breaks are markers by now, so this trim keeps them: "abc" followed by CR LF is stored
    // as "abc>|>".
    s = std::string(runtime::rtrim(s));
    return runtime::strtran(s, "\xB7", ".");
}

// Restores line breaks only, as CR LF even where a lone LF was typed; a "·" stored as "." stays a
// point.
std::string editedText(std::string_view stored) { return runtime::strtran(stored, kBreak, "\r\n"); }

TextBox textBox(std::string_view text) {
    const auto lineEnd = text.find_first_of("\r\n");
    // A text of 64 characters still shows whole, while one of 65 is cut to 60. A first line ended
    // by a break is not cut, whatever its length.
    if (lineEnd == std::string_view::npos && text.size() <= 64) return {std::string(text), false};
    const std::string_view first =
        lineEnd == std::string_view::npos ? text.substr(0, 60) : text.substr(0, lineEnd);
    return {std::string(first) + " ....", true};
}

}  // namespace vyr::printing
