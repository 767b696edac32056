#pragma once

namespace vyr::parties {

// Installs the windows of this library where the rules reach them: the
// values dialog of receipt generation and the pop-ups of the party search
// (a pick list and the configuration menu at the field's centre). Call once
// at start-up; calling again changes nothing.
void installPartyWindows();

}  // namespace vyr::parties
