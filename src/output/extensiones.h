#pragma once

#include <string>
#include <vector>

#include "platform/window_handle.h"

namespace vyr::output {

// The scripts offered to a window: the "*.py" files of the program folder's
// "exten\internas\" + `area` + "\", by name. A script with a ".ok" companion
// (same name) is offered only when the first line of that file names
// `window` (names separated by blanks, commas, semicolons or "·", compared
// without regard to case). `extra` entries follow the scripts. The user picks
// one from a list; answers the chosen file name (with ".py" for a script, as
// given for an extra entry), "" when none is chosen or there is nothing to
// offer.
std::string PYEXTENSIONES(platform::WindowHandle owner, const std::string& window,
                          const std::string& area, const std::vector<std::string>& extra = {});

// The file a script is to write. The descriptor file holds a line of four
// "·"-separated fields: "EXTENSION", the extension with its point, the file
// dialog's pattern and a mode letter; or, as the report scripts write it,
// "Extension", the dialog's pattern ("*.xls", the extension taken from it),
// a description of the kind of file and the mode letter. Asks "Nombre del fichero a crear" in a
// save dialog that starts in the last export folder (CARPETAEXPORTAR, which
// then becomes the chosen file's folder), adding the extension when the
// name has none. Answers {chosen path or "", mode}.
struct ScriptDestination {
    std::string file;
    std::string mode;
};
ScriptDestination DESTINOEXTENSIONES(platform::WindowHandle owner, const std::string& descriptor,
                                     const std::string& name);

}  // namespace vyr::output
