#pragma once

namespace vyr::accounting {

// Installs the windows part of the numbering objects this library builds:
// the series list of ELEGIRPLANTILLA as a pop-up menu at the pointer over
// the owner window (LANZAMENU). The number dialog and the series editor are
// installed by the library that builds them.
void installNumberingWindows();

}  // namespace vyr::accounting
