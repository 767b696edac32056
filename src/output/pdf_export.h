#pragma once

#include <filesystem>
#include <string>

#include "platform/window_handle.h"

namespace vyr::data {
class JSERVER;
}

namespace vyr::printing {
class JPRINTEXTRA;
}

namespace vyr::output {

// Asks for the name of a PDF file to make ("Nombre del fichero PDF"),
// adding ".pdf" when the name has none; "" when cancelled.
std::string askPdfName(platform::WindowHandle owner, const std::string& title);

// Writes every page of a spool table as a PDF on the destination's paper,
// without preview: asks for the file and writes it (beside, then renamed
// into place). The owner, the document formats object and the page count of
// the callers are not needed here. False, after telling the user why, when
// it fails; false without a message when cancelled. Done, it names the
// file it wrote.
bool CREAPDFRAPIDO(platform::WindowHandle owner, printing::JPRINTEXTRA& destination,
                   data::JSERVER& spool, const std::string& title = {});

}  // namespace vyr::output
