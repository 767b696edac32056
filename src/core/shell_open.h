#pragma once

#include <functional>
#include <string>

namespace vyr::core {

// Opens a document, page or link ("mailto:...", "https://...", a path) with
// the desktop's default program, through platform::shellOpen. Tests install
// a replacement that records what would be opened.
using DesktopOpener = std::function<bool(const std::string& target)>;

// Installs `opener` (an empty function restores the desktop's) and returns
// the previous one.
DesktopOpener installDesktopOpener(DesktopOpener opener);
// Opens `target` (Windows-1252); false when nothing could open it.
bool desktopOpen(const std::string& target);
// The same, waiting a moment for the desktop's handler, so that one that
// fails at once (nothing installed shows the kind of file) is a false answer
// too, not a silence.
bool desktopOpenWatched(const std::string& target);

}  // namespace vyr::core
