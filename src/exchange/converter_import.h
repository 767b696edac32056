#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/window_handle.h"
#include "runtime/date.h"

namespace vyr::exchange {

// CLIMPEXTERNA: one conversion of an outside file (a bank statement in its
// bank's format, for example) by a converter script of kind `CTIPO`: the
// scripts "exten/internas/Importar/" + kind + "_" + name + ".py" of the
// program folder. The script runs through the external runner with the
// parameter rows ORIGEN (the script), DESTINO (its output file), FDATOS (the
// file to convert), DECIMALES, FECHAINICIO, FECHAFINAL and the caller's
// variables; it writes a text file of one record a line, fields separated
// by "·", which the caller reads back whole.
//
// A script runs only when it passes the program's allow-list
// (permitidos.sha256 of its folder), as the runner itself does; a parameter
// too long for the runner's table is refused, never cut; the output is read
// whole, lines of any length, before the caller looks at any of it.
//
// Calling order: constructor, the dates, EDITA (the dialog, windows
// library); when accepted, GRABAVARIABLE as needed, IMPORTA; when true,
// LEEINICIO, LEE until EOF_, LEEFINAL.
class CLIMPEXTERNA {
public:
    CLIMPEXTERNA(platform::WindowHandle owner, std::string kind);

    // The names of the kind's scripts, in folder order.
    std::vector<std::string> scripts() const;
    // The path of script `name` of the kind.
    std::string scriptPath(const std::string& name) const;
    // The program-wide setting that keeps the folder of the last file chosen.
    std::string folderKey() const { return "__DIRIMPORT_" + CTIPO; }

    void GRABAVARIABLE(const std::string& name, const std::string& value);
    // Runs the chosen script on the chosen file: true when it ran and
    // succeeded. A refused script, a parameter too long or a failed run is
    // told to the user.
    bool IMPORTA();

    // Reads the output whole; a missing file reads as no lines.
    void LEEINICIO();
    bool EOF_() const { return next_ >= lines_.size(); }
    // The next line split at "·", empty fields kept.
    std::vector<std::string> LEE();
    void LEEFINAL();
    // The whole output as read by LEEINICIO.
    const std::string& content() const { return content_; }

    platform::WindowHandle owner() const { return owner_; }

    std::string CTIPO;
    std::string CFICHDATOSBASE;
    std::string CPROGCONVERSOR;
    std::string CFICHDATOSDEST;
    runtime::Date DINICIO;
    runtime::Date DFINAL;

private:
    platform::WindowHandle owner_;
    std::vector<std::pair<std::string, std::string>> variables_;
    std::string content_;
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

}  // namespace vyr::exchange
