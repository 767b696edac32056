#pragma once

#include <string>

class QWidget;

namespace vyr::shell {

// ELIGE: the bands of a used-bands string chosen in "Elige bandas" (created
// bands first, then the standard ones, those of `used` ticked); `used`
// unchanged when cancelled or when nothing is ticked.
std::string ELIGEBANDAS(QWidget* owner, const std::string& used);
// ELIGE1: one band's code chosen from "<Ninguna>" and the bands; empty for
// "<Ninguna>" and when the choice is dismissed.
std::string ELIGEBANDA(QWidget* owner);

// The names of the bands of a used-bands string joined by ",", bands no
// longer defined left out.
std::string ROTULOBANDASUSADAS(const std::string& used);

// Gives the user settings' band cells and Alt+9 button these choosers and
// the band names.
void installBandChoosers();

}  // namespace vyr::shell
