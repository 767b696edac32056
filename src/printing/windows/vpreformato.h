#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "printing/clfm.h"
#include "ui/windows/jddw.h"

namespace vyr::printing {

class FORMATOHOJA;

// "Preformato": the report block of a report page template and the sheet's
// detail area, which together say where and how the report window prints a
// list's columns on the template. Use: VPREFORMATO(owner), SETUP(168,
// nullopt, nullopt, "FormatosHojaPreformato"), SETUP2(sheet), SHOW. On
// "Aceptar" the block (made when the sheet had none) and APFILA, APSALTO and
// APNUMERO are written into the sheet and GR_DATOS is {1}; a detail area
// without rows or with a step of 0 is refused with a message. Cancelled,
// the sheet is untouched and GR_DATOS {0}.
class VPREFORMATO : public ui::JDDW {
public:
    explicit VPREFORMATO(QWidget* owner);

    // Shows the sheet's block (a new block's values when it has none), its
    // detail area and its font list.
    void SETUP2(FORMATOHOJA& sheet);

    // Picks the colour of style `style` (0 headers, 1 detail lines, 2
    // carried lines, 3 totals, 4 the box's shading) with the colour dialog.
    void COLOR(int style);
    // The colour dialog (the platform's by default; tests replace it).
    std::function<std::uint32_t(QWidget*, std::uint32_t)> chooseColour;

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    void showColour(int style);

    FORMATOHOJA* sheet_ = nullptr;
    std::array<std::uint32_t, 5> colours_{};
};

}  // namespace vyr::printing
