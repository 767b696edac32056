#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vyr::settings {
class RPARGEN;
}

namespace vyr::accounting {

// The background colours of journal rows by document kind, kept in the
// program-wide settings (keys "FONDO_D..."), Windows RGB values.
enum class JournalColour { Emitidas, Recibidas, Tesoreria, Compensacion, Remesas, Extras };

// The setting that holds the colour of a kind.
std::uint32_t& journalColour(settings::RPARGEN& settings, JournalColour which);
// Puts the six colours back to the program's defaults (in memory).
void PONCOLORESDIARIODEFECTO(settings::RPARGEN& settings);

// The background of a journal row from its short kind (BTIPO): "Ext",
// "Rec", "Emi", "Com", "Rem" or one beginning with "B"; a head row's colour
// darkened by 15 per cent. Nothing for another kind (the grid's own
// background stays).
std::optional<std::uint32_t> journalRowColour(const settings::RPARGEN& settings,
                                              const std::string& kind, bool headRow);

}  // namespace vyr::accounting
