#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/directory.h"
#include "runtime/date.h"

namespace vyr::maintenance {

// One copy of the open company's "cseg\" as the internal copies window lists
// it: its file name, the kind's label, the data version it was made under
// (the name's first character), what it holds as text, size, date and time.
struct InternalCopy {
    std::string file;
    std::string type;
    std::string level;
    std::string content;
    long long bytes = 0;
    runtime::Date date;
    std::string time;
};

// The open company's folder of internal copies, created when missing.
std::string internalCopiesFolder();
// The listing row of a file of that folder; nothing for a name whose second
// character tells no kind.
std::optional<InternalCopy> describeInternalCopy(const platform::DirEntry& file);
// Every internal copy, newest first by date, then time.
std::vector<InternalCopy> listInternalCopies();
// " " + "%1 a las %2": the weekday and long date, and the time as hh:mm.
std::string internalCopyDateText(runtime::Date date, const std::string& time);
// A label as a personal copy's name keeps it: letters A-Z and a-z, digits
// and blanks, trimmed.
std::string personalLabel(const std::string& typed);
// A new personal copy of the open company with that label; its row, or
// nothing when the label is empty or the copy could not be made and stored
// (told, with what failed; any copy of that name stays as it was).
std::optional<InternalCopy> makePersonalCopy(const std::string& label);
// Gives a personal copy a new label by renaming its file; the new file name,
// or nothing (the error box shown when the rename failed).
std::optional<std::string> relabelPersonalCopy(const std::string& file, const std::string& label);
// Restores the copy `file` (a full path) into the open company; true when
// it was restored.
bool restoreInternalCopy(const std::string& file);

}  // namespace vyr::maintenance
