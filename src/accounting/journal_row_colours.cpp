/*
 * Links journal document kinds to the six background colours held in the settings object: by enum
 * value for code that reads or changes a setting, and by short kind text for a row being drawn.
 * The enum lookup returns a reference into the settings passed in, so assigning through it changes
 * them at once, while the row lookup only reads them.
 */
#include "accounting/journal_row_colours.h"

#include "settings/rpargen.h"
#include "ui/grid_definition.h"

namespace vyr::accounting {

std::uint32_t& journalColour(settings::RPARGEN& settings, JournalColour which) {
    switch (which) {
        case JournalColour::Emitidas:
            return settings.FONDODEMITIDAS;
        case JournalColour::Recibidas:
            return settings.FONDODRECIBIDAS;
        case JournalColour::Tesoreria:
            return settings.FONDODTESORERIA;
        case JournalColour::Compensacion:
            return settings.FONDODCOMPENSACION;
        case JournalColour::Remesas:
            return settings.FONDODREMESAS;
        // Extras shares the last return with values outside the enum, so a reference comes back in
        // every case.
        case JournalColour::Extras:
            break;
    }
    return settings.FONDODEXTRAS;
}

void PONCOLORESDIARIODEFECTO(settings::RPARGEN& settings) {
    settings.FONDODEXTRAS = settings::RGB(244, 255, 255);
    settings.FONDODRECIBIDAS = settings::RGB(255, 230, 230);
    settings.FONDODEMITIDAS = settings::RGB(255, 255, 223);
    settings.FONDODCOMPENSACION = settings::RGB(194, 196, 228);
    settings.FONDODREMESAS = settings::RGB(255, 200, 145);
    settings.FONDODTESORERIA = settings::RGB(217, 235, 255);
}

std::optional<std::uint32_t> journalRowColour(const settings::RPARGEN& settings,
                                              const std::string& kind, bool headRow) {
    std::optional<std::uint32_t> colour;
    // The first five kinds are compared whole and by case; the treasury test looks at the first
    // letter alone.
    if (kind == "Ext")
        colour = settings.FONDODEXTRAS;
    else if (kind == "Rec")
        colour = settings.FONDODRECIBIDAS;
    else if (kind == "Emi")
        colour = settings.FONDODEMITIDAS;
    else if (kind == "Com")
        colour = settings.FONDODCOMPENSACION;
    else if (kind == "Rem")
        colour = settings.FONDODREMESAS;
    else if (!kind.empty() && kind[0] == 'B')
        colour = settings.FONDODTESORERIA;
    // A kind without a colour stays without one even on a head row.
    if (colour && headRow) colour = ui::VTDARKCOLOR(*colour, 15);
    return colour;
}

}  // namespace vyr::accounting
