#pragma once

#include <QImage>
#include <string_view>

namespace vyr::platform {

// Decodes a ZSoft Paintbrush (PCX) picture held in `bytes`: run-length
// encoded or plain; 1, 2, 4 or 8 bits per pixel in one plane (indexed, the
// 16 colours of the header or the 256 colours appended after 0x0C),
// 1 bit in 2 to 4 planes (EGA colours of the header), 8 bits in 3 planes
// (24-bit colour) or 4 planes (colour with alpha). Anything else, and a file
// whose pixel data ends early, gives a null image; nothing throws.
QImage readPcx(std::string_view bytes);

// Decodes a Truevision Targa (TGA) picture held in `bytes`, with or without
// the footer of its later version: colour-mapped (8 or 16-bit indexes into
// 15, 16, 24 or 32-bit colours), true colour (15, 16, 24 or 32 bits, the
// alpha kept when the header gives 8 bits of it) or 8-bit grey, each plain
// or run-length encoded, stored from either corner. Anything else, and a
// file whose pixel data ends early, gives a null image; nothing throws.
QImage readTga(std::string_view bytes);

// Decodes a Macintosh PICT picture held in `bytes`, with or without the
// 512-byte header of a PICT file, of the first version or the second
// (extended or not): the pixels it holds (bitmaps, indexed pixel maps of 1,
// 2, 4 or 8 bits with their colours, direct pixel maps of 16 or 32 bits,
// plain or packed) drawn where the picture puts them on a white frame; the
// other drawing commands (lines, shapes, text, patterns, QuickTime data) are
// stepped over and not drawn. A picture holding no pixels, one cut short or
// damaged, and one larger than 2^26 pixels give a null image; nothing throws.
QImage readPict(std::string_view bytes);

}  // namespace vyr::platform
