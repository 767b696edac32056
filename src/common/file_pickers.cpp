/*
 * Asks the user for files through the platform's dialog and checks the answers. The CPIDE
 * functions end in MDGETFILE, which turns Windows-style filters into dialog lines through
 * fileDialogSetup and gives the empty text when the user cancels. CPIDEIMAGEN also tries to load
 * the chosen picture, and LSOBREESCRIBIR asks before an existing file is replaced.
 */
#include "common/file_pickers.h"

#include "core/mensaje.h"
#include "core/traduce.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "platform/picture.h"
#include "platform/user_interface.h"

namespace vyr::common {

namespace {

// A Windows pattern list "*.bmp;*.jpg" as Qt writes it: "*.bmp *.jpg", and
// "*.*" as "*" (on Linux "*.*" would leave out names without a dot).
std::string qtPatterns(std::string_view patterns) {
    std::string out;
    std::size_t start = 0;
    // The last piece has no ";", so end becomes the length and start passes it, which ends the
    // loop. Empty pieces are dropped: "*.bmp;;*.*" gives "*.bmp *".
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(';', start);
        if (end == std::string_view::npos) end = patterns.size();
        std::string p(patterns.substr(start, end - start));
        if (p == "*.*") p = "*";
        if (!p.empty()) out += (out.empty() ? "" : " ") + p;
        start = end + 1;
    }
    return out;
}

// Loads the whole picture into a temporary object just to learn whether it can be read.
bool opensAsPicture(std::string_view path) {
    const auto local = platform::findPath(path);
    if (!local) return false;
    return platform::Picture().load(*local);
}

}  // namespace

FileDialogSetup fileDialogSetup(const FileFilters& filters, std::string_view initialName) {
    FileDialogSetup s;
    s.initialName = initialName;
    if (filters.empty()) {
        // "*.*" is filled in only when there are neither filters nor a name; with filters an empty
        // name stays empty.
        if (s.initialName.empty()) s.initialName = "*.*";
        s.typeLines.push_back(core::TRADUCE_("Todos los ficheros") + " (*)");
        return s;
    }
    for (std::size_t i = 0; i < filters.patterns.size(); ++i) {
        // Patterns lead and descriptions follow by index; a pattern without a description still
        // gets its line, with nothing before the brackets.
        const std::string description =
            i < filters.descriptions.size() ? filters.descriptions[i] : std::string();
        s.typeLines.push_back(description + " (" + qtPatterns(filters.patterns[i]) + ")");
    }
    return s;
}

std::string MDGETFILE(bool save, std::string_view title, std::string_view initialFolder,
                      std::string_view initialName, const FileFilters& filters) {
    const FileDialogSetup setup = fileDialogSetup(filters, initialName);
    platform::UserInterface::FileRequest request;
    request.title = title;
    request.folder = initialFolder;
    request.name = setup.initialName;
    request.typeLines = setup.typeLines;
    request.selectedType = setup.selectedType;
    request.save = save;
    // Cancelling gives no value, which becomes the empty text, so callers test for empty and need
    // no second flag.
    return platform::ui().askFile(request).value_or("");
}

// MDGETFILE with its arguments in another order: here the filters come before the name and `save`
// is last.
std::string CPIDEFICHERO(std::string_view title, std::string_view initialFolder,
                         const FileFilters& filters, std::string_view initialName, bool save) {
    return MDGETFILE(save, title, initialFolder, initialName, filters);
}

std::string CPIDEFICHERODBF(std::string_view title, std::string_view initialFolder,
                            std::string_view initialName, bool save) {
    const FileFilters filters{{"*.dbf"}, {core::TRADUCE_("Fichero de datos")}};
    return CPIDEFICHERO(title, initialFolder, filters, initialName, save);
}

// Both lists must keep the same order and length, since they are paired by index. The first entry
// joins all the formats; a new one has to be added there and as an entry of its own.
FileFilters pictureFilters() {
    return {{"*.bmp;*.jpg;*.pcx;*.tga;*.tif;*.png;*.pct;*.dib", "*.bmp", "*.jpg", "*.pcx", "*.tga",
             "*.tif", "*.png", "*.pct", "*.dib"},
            {core::TRADUCE_("Ficheros de imagen"), "BMP - OS/2 or Windows Bitmap",
             "JPG - JPEG - JFIF Compliant", "PCX - Zsoft Paintbrush", "TGA - Truevision Targa",
             "TIF - Tagged Image File Format", "PNG - Portable Network Graphics",
             "PCT - Macintosh PICT", "DIB - OS/2 or Windows DIB"}};
}

std::string CPIDEIMAGEN(std::string_view title, std::string_view initialFolder) {
    std::string path = CPIDEFICHERO(title, initialFolder, pictureFilters(), {}, false);
    // The extension proves nothing about the content, so the file is really loaded. A cancelled
    // dialog skips the test and its error box; the caller gets the empty text in both cases.
    if (!path.empty() && !opensAsPicture(path)) {
        core::MUESTRAERROR(core::_1(core::TRADUCE_("No se puede abrir el fichero %1"), path));
        path.clear();
    }
    return path;
}

// True means the caller may write: at once when the file does not exist, otherwise as the user
// answers. Nothing is deleted or created here.
bool LSOBREESCRIBIR(std::string_view file) {
    if (!platform::findPath(file)) return true;
    return core::PREGUNTA(
        core::_1(core::TRADUCE_("El fichero %1 ya existe.%n¿ Lo sobreescribimos ?"),
                 platform::CNOMFICHERO(file)));
}

}  // namespace vyr::common
