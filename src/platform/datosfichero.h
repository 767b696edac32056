#pragma once

#include <string>
#include <string_view>

#include "runtime/date.h"

namespace vyr::platform {

// The facts of one file, read when the object is made. A file exists when a
// plain-file listing of its name gives exactly one entry; otherwise every
// field keeps its empty value (empty date, 0, empty texts, false).
class DATOSFICHERO {
public:
    runtime::Date FECHA;  // last-write date
    long long SIZE = 0;   // size in bytes
    std::string HORA;     // last-write time hh:mm:ss
    bool EXISTE = false;
    std::string EXTENSION;   // text after the last "." of NOMBRE, upper case
    std::string NOMBRE;      // the name as listed, without folder
    std::string NOMBRESIN;   // NOMBRE without its last "." and what follows
    std::string DIRECTORIO;  // FILEPATH of the given path

    DATOSFICHERO() = default;
    explicit DATOSFICHERO(std::string_view file) { LEE(file); }
    // Reads the facts of `file` again, replacing the fields.
    void LEE(std::string_view file);
};

}  // namespace vyr::platform
