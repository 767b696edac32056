#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace vyr::commerce {

// CLFOTO without its window: the picture attached to an item ("A"), a
// customer ("C") or a supplier ("P"), kept in the data root's "Fotos\art\",
// "Fotos\cli\" or "Fotos\prov\" folder (shared by every company) and named
// in the company's "Fotos" table with the place of its window.
//
// A picked file is stored under a name of its own company, kind and record
// ("001_A00000012_foto.jpg"), so records never replace or delete each
// other's pictures; a name read from the table is used only when it names a
// plain file inside the folder. Picking and deleting change nothing until
// the record is saved (GRABAR): a dialog cancelled after them leaves the
// stored picture as it was.
class PictureAttachment {
public:
    using Rect = std::array<int, 4>;  // left, top, width, height

    // Reads the record's picture (`number` 0: none yet).
    PictureAttachment(std::string kind, double number);

    // "C" customer, "P" supplier, "A" item.
    const std::string& kind() const { return kind_; }

    // DIRECTORIO, created with its sibling folders when missing.
    std::filesystem::path folder() const;
    // The file to show: a picked file not saved yet, else the stored one;
    // empty when there is none.
    std::filesystem::path file() const;
    bool hasPicture() const { return !file().empty(); }
    const std::optional<Rect>& rect() const { return rect_; }
    void setRect(const Rect& rect) { rect_ = rect; }
    // The window was open when the record was last saved.
    bool showAtOpen() const { return showAtOpen_; }

    // NUEVA: takes `source` as the new picture (copied at the save).
    void pick(const std::filesystem::path& source);
    // BORRA: the picture goes at the save.
    void remove();

    // GRABAR: copies a picked file in (false after "No se ha podido copiar
    // el fichero de imagen en VYR", nothing stored), deletes a replaced or
    // removed one, and writes the table's record for `number` with the
    // window's rectangle (clamped) and whether it is on screen. Nothing for
    // `number` 0 or less.
    bool GRABAR(double number, bool onScreen);

private:
    std::string kind_;
    std::string stored_;
    std::filesystem::path picked_;
    bool removed_ = false;
    std::optional<Rect> rect_;
    bool showAtOpen_ = false;
};

}  // namespace vyr::commerce
