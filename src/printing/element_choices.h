#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "printing/formatohoja.h"

namespace vyr::printing {

// The print-order choices of the element dialogs: {label, value} from -9
// ("Fondo") to 9 ("++++++++Después"), translated.
std::vector<std::pair<std::string, int>> AHOJAORDEN();

// The shapes of lines: {label, value}, translated; the list's order is not
// the values' (circle 5 before solid circle 4).
std::vector<std::pair<std::string, int>> AFORMASGRAFICAS();

// New elements as the designer proposes them at a grid position. A new
// detail column with column 0 starts where the last one (in list order)
// ends, or at column 3 on a sheet without columns; it takes the owner's
// first detail field. A new variable takes the owner's first variable.
CLFMAPUNTE newColumn(const FORMATOHOJA& sheet, double column, double width);
CLFMTEXTO newText(double row, double column, double width);
CLFMVARIABLE newVariable(const FORMATOHOJA& sheet, double row, double column, double width);
// A new line ends at the row and starts `height` rows above it.
CLFMLINEA newLine(double row, double column, double width, double height);
// A new picture without a file; a height of exactly 0 makes it square.
CLFMGRAFICO newPicture(double row, double column, double width, double height);

// The colour column of element lists: the translated "SI" for a colour
// above 0, else "" (black reads as no colour).
std::string MUESTRACOLOR(std::uint32_t colour);

// Where a variable is chosen from: "E" the company's labels and identity,
// "G" the program's labels and the page and print variables, "V" the
// owner's variables.
char variableSource(std::string_view name);

// A text's stored form ("·" separates the memo's fields, ">|>" marks a line
// break) and back: CR LF or LF become ">|>", trailing blanks go, "·" becomes
// ".".
std::string storedText(std::string_view text);
std::string editedText(std::string_view stored);
// The one-line text box of a text: the text itself, or for a text with a
// line break its first line, for one longer than 64 characters its first 60,
// followed by " ...." in a box shown disabled.
struct TextBox {
    std::string shown;
    bool multiLine = false;
};
TextBox textBox(std::string_view text);

}  // namespace vyr::printing
