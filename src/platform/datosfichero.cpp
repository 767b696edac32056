/*
 * Fills the facts of one file from a directory listing, clearing every field first so that an
 * early return leaves them empty.
 */
#include "platform/datosfichero.h"

#include "platform/directory.h"
#include "platform/file_routines.h"
#include "runtime/text.h"

namespace vyr::platform {

void DATOSFICHERO::LEE(std::string_view file) {
    *this = DATOSFICHERO();
    if (file.empty()) return;
    const auto list = listDirectory(file);
    // A wildcard matching two files gives no facts, just like a missing file.
    if (list.size() != 1) return;
    const auto& e = list.front();
    EXISTE = true;
    FECHA = e.date;
    SIZE = e.size;
    HORA = e.time;
    NOMBRE = e.name;
    DIRECTORIO = FILEPATH(file);
    const std::size_t dot = NOMBRE.rfind('.');
    if (dot == std::string::npos) {
        NOMBRESIN = NOMBRE;
    } else {
        EXTENSION = runtime::upper(NOMBRE.substr(dot + 1));
        NOMBRESIN = NOMBRE.substr(0, dot);
    }
}

}  // namespace vyr::platform
