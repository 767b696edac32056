#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vyr::common {

// A filter list for the file dialogs: patterns (several separated by ";")
// and their descriptions, entry i of both forming one line of the type list.
// An empty list means all files.
struct FileFilters {
    std::vector<std::string> patterns;
    std::vector<std::string> descriptions;
    bool empty() const { return patterns.empty(); }
};

// What a file dialog is set up with.
struct FileDialogSetup {
    std::vector<std::string> typeLines;  // "description (pattern pattern ...)"
    int selectedType = 0;                // index of the preselected line
    std::string initialName;             // shown in the name box
};
// The set-up of MDGETFILE: without filters one line, the translated "Todos
// los ficheros", for every file, and the name "*.*" when none is given; with
// filters one line per entry, the first preselected, and the name unchanged.
FileDialogSetup fileDialogSetup(const FileFilters& filters, std::string_view initialName);

// Asks the user for a file through the user interface with the title, the
// initial folder and name and the filters; the chosen path, or "" when
// cancelled. An open picker accepts only existing files.
std::string MDGETFILE(bool save, std::string_view title, std::string_view initialFolder,
                      std::string_view initialName, const FileFilters& filters);
// MDGETFILE with its arguments in the order the callers give them.
std::string CPIDEFICHERO(std::string_view title, std::string_view initialFolder,
                         const FileFilters& filters, std::string_view initialName, bool save);
// CPIDEFICHERO for DBF tables: one filter "*.dbf", "Fichero de datos".
std::string CPIDEFICHERODBF(std::string_view title, std::string_view initialFolder,
                            std::string_view initialName, bool save);
// The picture filters of CPIDEIMAGEN, in order.
FileFilters pictureFilters();
// An open dialog for pictures: the chosen path when the file opens as a
// picture; otherwise the error box "No se puede abrir el fichero %1" and "".
std::string CPIDEIMAGEN(std::string_view title, std::string_view initialFolder);
// True when the file does not exist or the user agrees to replace it
// ("El fichero %1 ya existe.%n¿ Lo sobreescribimos ?", %1 the bare name).
bool LSOBREESCRIBIR(std::string_view file);

}  // namespace vyr::common
