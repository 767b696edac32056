#pragma once

#include <chrono>
#include <string_view>

namespace vyr::platform {

// Opens a file or a URL with the desktop's handler (xdg-open), as the Windows
// shell's "open" does, without waiting for it. `target` is a Windows-1252
// text: a URL ("https://...", "mailto:...", "file:...") passes unchanged; any
// other text is a stored path, looked up without regard to case and handed
// over as an absolute path (so it can never be read as an option). Answers
// false for a missing file, a drive-letter path or when xdg-open cannot be
// started.
bool shellOpen(std::string_view target);

// As shellOpen, then waits up to `watch` for the handler: one that ends
// failing within it (no program for the kind of file, no desktop to show it
// on) makes the answer false too. A handler that ends well, or still runs
// when the watch is over (it may wait for the program it started), counts as
// opened.
bool shellOpenWatched(std::string_view target, std::chrono::milliseconds watch);

// True when `text` begins with a URL scheme of two or more letters followed
// by ":" ("http:", "mailto:"); a drive letter ("C:") is not one.
bool looksLikeUrl(std::string_view text);

}  // namespace vyr::platform
