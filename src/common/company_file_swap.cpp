/*
 * Replaces a group of files in a company folder so that an interruption can be undone. Copies or
 * new files gather in a work folder and are listed in items_; COMMIT links each old file into
 * "previos" and renames the new one over it. The marker file is rewritten before and after the
 * renames, and its first line alone tells RECOVER and UNDO whether originals may have been
 * touched. These two and FINISH are static and work from the marker and the work folder, as the
 * object that began the change may be gone.
 */
#include "common/company_file_swap.h"

#include <stdlib.h>

#include <cerrno>

#include "common/text_routines.h"
#include "dbf/dbserver.h"
#include "platform/durable_file.h"
#include "platform/paths.h"
#include "runtime/error.h"

namespace vyr::common {

namespace fs = std::filesystem;

namespace {

// Marker lines: the state ("PREPARA", "CAMBIA" or the caller's), the work
// folder's name, then one "N <name>" per file the swap creates.
constexpr const char* kPreparing = "PREPARA";
constexpr const char* kSwapping = "CAMBIA";
constexpr const char* kPrevious = "previos";

fs::path markerPath(const fs::path& folder, std::string_view marker) {
    return folder / (std::string(marker) + ".cambio");
}

std::string readAll(const fs::path& file) {
    std::string text;
    if (FILE* f = std::fopen(file.c_str(), "rb")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

}  // namespace

CompanyFileSwap::CompanyFileSwap(const fs::path& companyFolder, std::string marker)
    : folder_(companyFolder), marker_(std::move(marker)) {
    // mkdtemp writes the name it chose over the six X's, so it needs a writable buffer. The prefix
    // before them is what readMarker later checks.
    std::string pattern = (folder_ / ("." + marker_ + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        throw runtime::Error::fromErrno(runtime::GenCode::Create, "BASE", "CAMBIO",
                                        folder_.string(), errno);
    }
    work_ = pattern;
    fs::create_directory(work_ / kPrevious);
    writeMarker(kPreparing);
}

CompanyFileSwap::~CompanyFileSwap() {
    held_.clear();
    if (committed_) return;
    // The marker goes last: if the removal is cut short, RECOVER can still read the work folder's
    // name from it.
    std::error_code ec;
    fs::remove_all(work_, ec);
    fs::remove(markerPath(folder_, marker_), ec);
}

void CompanyFileSwap::writeMarker(const std::string& state) const {
    std::string text = state + "\n" + work_.filename().string() + "\n";
    // Only files without an original are listed, since putBack must delete those; replaced ones
    // are found in "previos". The constructor's marker has no such lines, as items_ is still
    // empty.
    for (const Item& item : items_) {
        if (!item.existed) text += "N " + item.original.filename().string() + "\n";
    }
    platform::replaceFileDurably(markerPath(folder_, marker_), text, false);
}

std::optional<fs::path> CompanyFileSwap::copyTable(std::string_view name) {
    const auto table = platform::findPath(folder_, std::string(name) + ".dbf");
    if (!table) return std::nullopt;
    // Opened before the first byte is copied, so that nobody changes the table between the copy
    // and the swap.
    held_.push_back(std::make_unique<dbf::DBSERVER>(*table, false));
    std::optional<fs::path> copied;
    // The table comes first, so `copied` is its path, and COMMIT, which walks the list backwards,
    // swaps .cdx, .fpt and then .dbf.
    for (const char* ext : {".dbf", ".fpt", ".cdx"}) {
        const auto part = platform::findPath(folder_, std::string(name) + ext);
        if (!part) continue;
        // The copies share one spelling, so the driver finds the memo and
        // index files of the copied table.
        Item item{*part, work_ / (std::string(name) + ext), true};
        fs::copy_file(*part, item.copy);
        if (!copied) copied = item.copy;
        items_.push_back(std::move(item));
    }
    return copied;
}

fs::path CompanyFileSwap::newFile(std::string_view name, std::optional<fs::path>* original) {
    const auto found = platform::findPath(folder_, name);
    // An existing file keeps its spelling on disk as the rename target. Nothing is created here:
    // the caller must write the returned path before COMMIT, which refuses a missing one.
    Item item{found.value_or(folder_ / std::string(name)), work_ / std::string(name),
              found.has_value()};
    if (original) *original = found;
    items_.push_back(item);
    return item.copy;
}

void CompanyFileSwap::COMMIT(std::string_view nextState) {
    // Checked for every item before the marker changes, so a forgotten file is reported while all
    // the originals are still in place.
    for (const Item& item : items_) {
        if (!fs::exists(item.copy)) {
            throw runtime::Error::of(runtime::GenCode::Open, "BASE", "CAMBIO",
                                     "falta el fichero nuevo", item.copy.string());
        }
    }
    // The tables the caller may have left open on the copies are its own;
    // the originals are released only after the swap.
    writeMarker(kSwapping);
    std::vector<const Item*> swapped;
    try {
        // Index and memo before their table, as the table's open looks for
        // them.
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            // The hard link keeps the old content reachable after the rename takes over its name.
            // Linking first means the folder never lacks the file, even between the two steps.
            if (it->existed)
                fs::create_hard_link(it->original, work_ / kPrevious / it->original.filename());
            fs::rename(it->copy, it->original);
            swapped.push_back(&*it);
        }
        platform::syncFolder(folder_);
    } catch (...) {
        // An item whose own link or rename failed is not in `swapped`, and its original still
        // stands. The marker stays at CAMBIA during this, so a crash here is still undone by
        // RECOVER.
        for (auto it = swapped.rbegin(); it != swapped.rend(); ++it) {
            std::error_code ec;
            if ((*it)->existed) {
                fs::rename(work_ / kPrevious / (*it)->original.filename(), (*it)->original, ec);
            } else {
                fs::remove((*it)->original, ec);
            }
        }
        platform::syncFolder(folder_);
        throw;
    }
    // From here the destructor leaves the work folder and marker alone.
    committed_ = true;
    held_.clear();
    std::error_code ec;
    if (nextState.empty()) {
        // The marker must go before the old files. With CAMBIA still recorded and "previos"
        // already emptied, RECOVER would take a finished swap for a broken one. `nextState` must
        // therefore also differ from PREPARA and CAMBIA.
        fs::remove(markerPath(folder_, marker_), ec);
        fs::remove_all(work_, ec);
    } else {
        // The replaced files stay in the work folder until FINISH or UNDO.
        writeMarker(std::string(nextState));
    }
}

namespace {

// What a marker file records.
struct MarkerState {
    std::string state;
    std::vector<std::string> lines;
    fs::path work;
    bool ownWork = false;
};

MarkerState readMarker(const fs::path& companyFolder, std::string_view marker) {
    MarkerState m;
    m.lines = ADIVPALABRAS(readAll(markerPath(companyFolder, marker)), "\n");
    m.state = m.lines.empty() ? std::string() : m.lines[0];
    // Only a work folder of this change, right inside the company folder, is
    // ever touched, whatever the marker says.
    const std::string name = m.lines.size() > 1 ? m.lines[1] : std::string();
    // With no second line the name is empty and `work` is the company folder itself; ownWork is
    // then false, which keeps forget from deleting it.
    m.ownWork = name.starts_with("." + std::string(marker) + "-") &&
                name.find('/') == std::string::npos && name.find("..") == std::string::npos;
    m.work = companyFolder / name;
    return m;
}

// Puts the files the swap replaced back and removes those it created.
void putBack(const fs::path& companyFolder, const MarkerState& m) {
    std::error_code ec;
    if (m.ownWork) {
        // Can be run again after an interruption: files already moved back are no longer in
        // "previos". Where a link was made but its rename never happened, both names are the same
        // file and the rename changes nothing.
        for (const auto& entry : fs::directory_iterator(m.work / kPrevious, ec)) {
            fs::rename(entry.path(), companyFolder / entry.path().filename(), ec);
        }
    }
    for (std::size_t i = 2; i < m.lines.size(); ++i) {
        const std::string created = m.lines[i].size() > 2 ? m.lines[i].substr(2) : std::string();
        if (m.lines[i].starts_with("N ") && created.find('/') == std::string::npos &&
            created != "..") {
            fs::remove(companyFolder / created, ec);
        }
    }
    platform::syncFolder(companyFolder);
}

// Removes the work folder and the marker of a change that is over.
void forget(const fs::path& companyFolder, std::string_view marker, const MarkerState& m) {
    std::error_code ec;
    // The folder goes before the marker that names it, so a cut removal can be repeated.
    if (m.ownWork) fs::remove_all(m.work, ec);
    fs::remove(markerPath(companyFolder, marker), ec);
    platform::syncFolder(companyFolder);
}

}  // namespace

CompanyFileSwap::Recovery CompanyFileSwap::RECOVER(const fs::path& companyFolder,
                                                   std::string_view marker) {
    Recovery recovery;
    if (!fs::exists(markerPath(companyFolder, marker))) return recovery;
    const MarkerState m = readMarker(companyFolder, marker);
    if (m.state == kSwapping) {
        putBack(companyFolder, m);
        recovery.undone = true;
    } else if (m.state == kPreparing) {
        recovery.undone = true;
    } else {
        // Any other word is the caller's own state: the swap was complete, so files and marker
        // stay for FINISH or UNDO.
        recovery.pendingState = m.state;
        return recovery;
    }
    forget(companyFolder, marker, m);
    return recovery;
}

void CompanyFileSwap::FINISH(const fs::path& companyFolder, std::string_view marker) {
    // Without a marker the name read is empty, so no work folder is removed.
    forget(companyFolder, marker, readMarker(companyFolder, marker));
}

void CompanyFileSwap::UNDO(const fs::path& companyFolder, std::string_view marker) {
    if (!fs::exists(markerPath(companyFolder, marker))) return;
    const MarkerState m = readMarker(companyFolder, marker);
    if (m.state != kPreparing) putBack(companyFolder, m);
    forget(companyFolder, marker, m);
}

}  // namespace vyr::common
