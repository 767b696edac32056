#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "accounting/extra_lines.h"

namespace vyr::accounting {

// The entry types of an extra movement in the order the editor lists them:
// position 1 "M" "Normal", 2 "A" "Asiento de apertura", 3 "R"
// "Asiento regularización Ing/Gsts", 4 "Z" "Asiento de cierre", 5 "P"
// "Asiento regularización IVA", 6 "Q" "Asiento de amortización".

// The position of a letter; any letter outside the list (a blank too) is 1.
int TIPO2NUM(std::string_view letter);
// The letter of a position; any position outside 2 to 6 is "M".
std::string NUM2TIPO(int position);
// The six captions, translated, in list order.
std::vector<std::string> entryTypeCaptions();

// Reordering of an extra's lines as its data page does it. `selected`
// counts lines from 1; each answers the line selected afterwards (0 when
// nothing changed and nothing was selected).

// Swaps the selected line with the one above (from the second line on).
int moveLineUp(std::vector<LineaExtra>& lines, int selected);
// Swaps the selected line with the one below (not from the last line).
int moveLineDown(std::vector<LineaExtra>& lines, int selected);
// Removes the selected line; the same row number stays selected.
int removeLine(std::vector<LineaExtra>& lines, int selected);
// "Debe-Haber": the debit lines first, each side in its present order.
void DEBEHABER(std::vector<LineaExtra>& lines);
// "DH+Cta": by side letter and then account; equal keys keep their order.
void ORDENARPORCUENTA(std::vector<LineaExtra>& lines);
// "Cuenta": by account only; equal keys keep their order.
void ORDENARSOLOPORCUENTA(std::vector<LineaExtra>& lines);
// "Modo libre": the lines in the order of `positions`, the former positions
// (from 1) as the reordering dialog answers them. A list that is not a
// permutation of the lines' positions changes nothing and answers false.
bool reorderLines(std::vector<LineaExtra>& lines, const std::vector<int>& positions);

}  // namespace vyr::accounting
