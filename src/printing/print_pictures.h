#pragma once

#include <QImage>
#include <string>
#include <string_view>

namespace vyr::printing {

class Surface;

// The pictures a page's set-up order names, turned into bitmaps for the
// renderers. Nothing here reports to the user: a picture that cannot be had
// is drawn as its outline by the renderers.

// The name of a Windows bitmap file holding the picture of `file`: the file
// itself for a BMP; for PNG, JPG, TIF, PCT, DIB, TGA and PCX a new BMP file in
// the temporary folder, decoded through QImageReader (left in the folder);
// "" for a missing or empty file, a picture that cannot be decoded or any
// other extension.
std::string CONVIERTEIMG2BMP(std::string_view file);

// The picture of a Windows bitmap file (name trimmed), or a null image when
// the file is missing, unreadable, shorter than its header, not marked "BM",
// or its header's offsets do not fit it.
QImage MDRGLOADBMP(std::string_view file);

// Draws the picture into the box (device pixels): a 0 x 0 box takes the
// picture's own size; with `stretch` and another size the picture fills the
// box, else it is copied from its top-left corner and cut to the box.
void MDRGPAINTBMP(Surface& surface, const QImage& picture, int x, int y, int width, int height,
                  bool stretch);

}  // namespace vyr::printing
