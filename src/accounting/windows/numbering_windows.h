#pragma once

namespace vyr::accounting {

// Installs the windows of the numbering objects and of the numbering
// series: the series pop-up of ELEGIRPLANTILLA (LANZAMENU at the pointer
// over the owner), the number dialog VENUMERACION of BOTON, the series list
// of a kind (EDICIONPLANTILLAS) for the numbering objects and for the
// settings pages (settings::DocumentEditors; its other editors stay with
// whatever was installed before). Calling it again changes nothing.
void installNumberingWindows();

}  // namespace vyr::accounting
