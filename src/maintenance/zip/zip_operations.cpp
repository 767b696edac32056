/*
 * Carries out add, delete, test and extract requests on a zip archive and reports through a
 * callback. zipExec and unzipExec build a Reporter for the run and pass it to one worker, which
 * selects what the patterns name, announces the count, does the work and returns how many entries
 * it handled. Adding and deleting end in one commit(), whose failure makes the result 0.
 * Extracting unpacks into a staging folder under the root and starts moving files to their places
 * only when all of them came out. Problems reach the caller as numbered messages, not as return
 * values.
 */
#include "maintenance/zip/zip_operations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <system_error>

#include "maintenance/zip/qozzipfileerror.h"
#include "platform/directory.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "platform/zip_archive.h"
#include "runtime/text.h"

namespace vyr::maintenance {

namespace fs = std::filesystem;

namespace {

// The folder keeps its last "/", so folder + name gives the whole path back without adding a
// separator.
struct Split {
    std::string folder;  // with its last "/", "" for none
    std::string name;
};

// Backslashes are made "/" first, so both styles split alike: "a\b/c.txt" gives "a/b/" and
// "c.txt". A text ending in a separator gives an empty name, which is how folder entries show
// themselves to entryMatchesPattern.
Split splitAtLast(std::string text) {
    for (char& c : text)
        if (c == '\\') c = '/';
    const std::size_t cut = text.rfind('/');
    if (cut == std::string::npos) return {"", text};
    return {text.substr(0, cut + 1), text.substr(cut + 1)};
}

bool absolute(const std::string& path) {
    return !path.empty() && (path[0] == '/' || path[0] == '\\');
}

std::string rootOf(const std::string& rootDir) {
    if (!rootDir.empty()) return rootDir;
    // With an error code, current_path returns an empty path on failure and does not throw.
    std::error_code ignored;
    return platform::storedPath(fs::current_path(ignored));
}

// One component in the 8.3 form: capitals, 8 letters of name, 3 of extension.
std::string dosComponent(const std::string& name) {
    // The last dot separates the extension: "Presupuesto.html" becomes "PRESUPUE.HTM". Without an
    // extension no dot is added.
    const std::size_t dot = name.rfind('.');
    std::string base = dot == std::string::npos ? name : name.substr(0, dot);
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    base = runtime::upper(base.substr(0, 8));
    ext = runtime::upper(ext.substr(0, 3));
    return ext.empty() ? base : base + "." + ext;
}

// Shortens each component by itself: "datos2024/Presupuesto.html" becomes "DATOS202/PRESUPUE.HTM".
// For a folder entry the part after the last "/" is empty and stays so, which keeps the closing
// "/".
std::string dosName(const std::string& entry) {
    std::string out, part;
    for (char c : entry) {
        if (c == '/') {
            out += dosComponent(part) + "/";
            part.clear();
        } else {
            part += c;
        }
    }
    return out + dosComponent(part);
}

// Wraps the caller's callback for one run and remembers whether it asked to stop.
class Reporter {
public:
    explicit Reporter(const ZipCallback& callback) : callback_(callback) {}
    // Returns true once the callback has asked to stop, and keeps doing so on later calls even if
    // the callback then returns false. With no callback set it returns false and the run goes on
    // unreported.
    bool tell(int action, std::int64_t size = 0, const std::string& text = {}, int code = 0) {
        if (!callback_) return false;
        ZipCallbackRecord record;
        record.action = action;
        record.code = code;
        record.size = size;
        record.text = text;
        if (callback_(record)) stop_ = true;
        return stop_;
    }
    void message(int code, const std::string& detail) {
        tell(4, 0, detail.empty() ? ZIPERRORTEXT_(code) : ZIPERRORTEXT_(code) + " : " + detail,
             code);
    }
    void notice(const std::string& text) { tell(4, 0, text, 0); }
    bool stopped() const { return stop_; }

private:
    // A reference, so the callback has to outlive the Reporter; zipExec and unzipExec ensure this
    // by making the Reporter a local of the call.
    const ZipCallback& callback_;
    bool stop_ = false;
};

// Something to be added: where it is on disk and the name it gets in the archive, which differ
// when folder names are left out or shortened.
struct Source {
    std::string local;  // stored path of the file, or of the folder
    std::string entry;  // entry name, "/" separators
    std::int64_t size = 0;
    bool folder = false;
};

// The files (and, with separateDirs, the folders) a pattern names.
void collect(const ZipRequest& request, const std::string& root, const std::string& filePattern,
             std::vector<Source>& out) {
    const Split parts = splitAtLast(filePattern);
    // A relative pattern is taken from the root; an absolute one ignores it.
    std::string folder =
        absolute(filePattern) ? parts.folder : platform::joinPath(root, parts.folder);
    std::string entryFolder = parts.folder;
    while (!entryFolder.empty() && entryFolder[0] == '/') entryFolder.erase(0, 1);
    const std::string attributes = request.system ? "H" : "";
    // A work list in place of recursion: subfolders are appended while the loop runs, so it has to
    // go by index, as growing the vector invalidates iterators.
    std::vector<std::pair<std::string, std::string>> folders{{folder, entryFolder}};
    for (std::size_t i = 0; i < folders.size(); ++i) {
        // Copies, not references: the emplace_back below may move the vector's storage while both
        // values are still in use.
        const auto [here, entryHere] = folders[i];
        // A pattern without a folder part has an empty entry name at its starting level, so no
        // entry is made for the root itself.
        if (request.separateDirs && !entryHere.empty()) out.push_back({here, entryHere, 0, true});
        for (const platform::DirEntry& file :
             platform::listDirectory(platform::joinPath(here, parts.name), attributes)) {
            Source source;
            source.local = platform::joinPath(here, file.name);
            // With dirNames a file found in "datos/viejo/" keeps that prefix; without it only the
            // bare file name is stored.
            source.entry = request.dirNames ? entryHere + file.name : file.name;
            source.size = file.size;
            out.push_back(std::move(source));
        }
        if (!request.recurse) continue;
        // Subfolders are listed with "*" because the file pattern applies to files: "*.txt" would
        // miss a folder named "viejo".
        for (const platform::DirEntry& sub :
             platform::listDirectory(platform::joinPath(here, "*"), request.system ? "DH" : "D")) {
            // Entries without the D attribute are passed over. Following "." or ".." would add the
            // same folders again without end.
            if (sub.attributes.find('D') == std::string::npos || sub.name == "." ||
                sub.name == "..")
                continue;
            folders.emplace_back(platform::joinPath(here, sub.name), entryHere + sub.name + "/");
        }
    }
}

bool readable(const std::string& stored) {
    const std::string local = platform::nativePath(stored);
    return !local.empty() && ::access(local.c_str(), R_OK) == 0;
}

// A file that cannot be examined gives 0, the oldest time, so an entry with a normal date counts
// as newer.
std::int64_t modifiedOf(const fs::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? std::int64_t(st.st_mtime) : 0;
}

// Reports its own failure, so callers only test for null and return 0. The reason given by the
// library is added in brackets when there is one.
std::unique_ptr<platform::ZipArchive> openArchive(const std::string& archive, bool create,
                                                  const std::string& password, Reporter& report) {
    std::string why;
    const std::string local = platform::nativePath(archive);
    std::unique_ptr<platform::ZipArchive> zip =
        local.empty() ? nullptr : platform::ZipArchive::open(local, create, &why);
    if (!zip) {
        report.message(11002, why.empty() ? archive : archive + " (" + why + ")");
        return nullptr;
    }
    zip->setPassword(password);
    return zip;
}

void stampArchive(const std::string& archive, const platform::ZipArchive& zip) {
    std::time_t newest = 0;
    // Folder entries carry the time they were made, not a file's.
    for (const platform::ZipEntry& entry : zip.entries())
        if (!entry.directory) newest = std::max(newest, entry.modified);
    const std::string local = platform::nativePath(archive);
    // With no dated file entry the archive keeps the time it has.
    if (newest == 0 || local.empty()) return;
    // The first slot is the access time, left alone by UTIME_OMIT; the second is the modification
    // time.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {newest, 0}};
    ::utimensat(AT_FDCWD, local.c_str(), times, 0);
}

unsigned addFiles(const ZipRequest& request, Reporter& report) {
    const std::string root = rootOf(request.rootDir);
    std::vector<Source> sources;
    for (const std::string& filePattern : request.patterns)
        if (!filePattern.empty()) collect(request, root, filePattern, sources);
    std::set<std::string> seen;
    std::vector<Source> chosen;
    std::int64_t total = 0;
    for (Source& source : sources) {
        if (request.forceDos) source.entry = dosName(source.entry);
        // Shortening to 8.3 comes first, so names that become equal count as duplicates too. The
        // comparison is in capitals: "Datos/A.txt" and "datos/a.TXT" make one entry, and the first
        // one found wins. Dropped duplicates stay out of the total.
        if (!seen.insert(runtime::upper(source.entry)).second) continue;
        total += source.size;
        chosen.push_back(std::move(source));
    }
    report.tell(5, std::int64_t(chosen.size()));
    report.tell(6, total);
    if (chosen.empty()) return 0;

    std::unique_ptr<platform::ZipArchive> zip =
        openArchive(request.archive, true, request.password, report);
    if (!zip) return 0;
    zip->setCompressionLevel(std::clamp(request.compressionLevel, 0, 9));
    // Update wins when both update and freshen are set.
    const platform::ZipAddMode mode = request.update    ? platform::ZipAddMode::Update
                                      : request.freshen ? platform::ZipAddMode::Freshen
                                                        : platform::ZipAddMode::Add;
    unsigned added = 0;
    std::vector<std::string> moved;
    for (const Source& source : chosen) {
        if (report.stopped()) break;
        if (source.folder) {
            // Folder entries are made only in plain Add mode.
            if (mode == platform::ZipAddMode::Add && zip->addFolder(source.entry)) ++added;
            continue;
        }
        report.tell(1, source.size, source.entry);
        if (!readable(source.local)) {
            report.message(11001, source.local);
            continue;
        }
        if (!zip->add(platform::nativePath(source.local), source.entry, mode)) continue;
        if (request.verbose) report.notice(ZIPERRORTEXT_(10105) + " " + source.entry);
        ++added;
        // Only files the archive accepted are listed, so a move leaves unreadable and skipped
        // files on disk.
        moved.push_back(source.local);
    }
    if (added == 0) return 0;
    // Progress arrives as a fraction and is scaled to bytes: 0.5 of a total of 2000 reports 1000.
    // The result turns false once a stop was asked. The lambda holds references to total and
    // report, both of which outlive zip.
    zip->setProgress(
        [&](double done) { return !report.tell(2, std::int64_t(done * double(total))); });
    if (!zip->commit()) {
        report.message(11010, zip->lastError());
        return 0;
    }
    report.tell(3);
    // Originals are deleted only after a successful commit; any earlier, a failed write would lose
    // them.
    if (request.move)
        for (const std::string& file : moved) platform::BORRAFICHERO(file);
    // Comes after commit(), since writing the archive would change its time again.
    if (request.zipTime) stampArchive(request.archive, *zip);
    return added;
}

unsigned deleteEntries(const ZipRequest& request, Reporter& report) {
    std::unique_ptr<platform::ZipArchive> zip = openArchive(request.archive, false, {}, report);
    if (!zip) return 0;
    // The names are copied out before anything is removed, so the entry list is not walked while
    // it changes.
    std::vector<std::string> names;
    for (const platform::ZipEntry& entry : zip->entries())
        for (const std::string& filePattern : request.patterns)
            if (!filePattern.empty() && entryMatchesPattern(entry.name, filePattern)) {
                names.push_back(entry.name);
                // One matching pattern is enough; without the break an entry matched by two
                // patterns would be listed twice.
                break;
            }
    report.tell(5, std::int64_t(names.size()));
    unsigned removed = 0;
    for (const std::string& name : names) {
        report.tell(1, 0, name);
        if (zip->remove(name)) ++removed;
    }
    // Nothing removed means nothing to write, so the archive is not committed.
    if (removed == 0) return 0;
    if (!zip->commit()) {
        report.message(11010, zip->lastError());
        return 0;
    }
    report.tell(3);
    return removed;
}

// Moves a file unpacked beside its place over that place.
bool putInPlace(const fs::path& staged, const fs::path& target) {
    // The staging folder lies under the root, so this rename normally succeeds; a folder below the
    // root that is a mount point leads to the copy.
    std::error_code failed;
    fs::rename(staged, target, failed);
    if (!failed) return true;
    // Another file system: copy beside, then rename over the place.
    const fs::path beside = target.string() + ".vyr-nuevo";
    // The copy lies in the target's own folder, so the second rename stays within one file system
    // and the target name does not show a half-copied file. A leftover copy of the same name is
    // overwritten.
    fs::copy_file(staged, beside, fs::copy_options::overwrite_existing, failed);
    if (!failed) fs::rename(beside, target, failed);
    if (failed) fs::remove(beside, failed);
    return !failed;
}

unsigned extractEntries(const UnzipRequest& request, Reporter& report) {
    std::unique_ptr<platform::ZipArchive> zip =
        openArchive(request.archive, false, request.password, report);
    if (!zip) return 0;
    std::vector<platform::ZipEntry> chosen;
    std::int64_t total = 0;
    for (const platform::ZipEntry& entry : zip->entries())
        for (const std::string& filePattern : request.patterns)
            if (!filePattern.empty() && entryMatchesPattern(entry.name, filePattern)) {
                if (!entry.directory) total += std::int64_t(entry.size);
                chosen.push_back(entry);
                break;
            }
    std::int64_t files = 0;
    // Folders are chosen too, but they count neither as files nor in the total size.
    for (const platform::ZipEntry& entry : chosen) files += entry.directory ? 0 : 1;
    report.tell(5, files);
    report.tell(6, total);

    // Testing returns before the root is looked up, so it needs no valid destination folder.
    if (request.test) {
        zip->test();
        const std::set<std::string> failed(zip->failed().begin(), zip->failed().end());
        // Counts the chosen files that are not among the failed ones. A failed encrypted entry
        // with no password given is reported as a missing password, not as damaged data.
        unsigned sound = 0;
        for (const platform::ZipEntry& entry : chosen) {
            if (entry.directory) continue;
            report.tell(1, std::int64_t(entry.size), entry.name);
            if (!failed.count(entry.name))
                ++sound;
            else if (entry.encrypted && request.password.empty())
                report.message(10151, entry.name);
            else
                report.message(11021, entry.name);
        }
        report.tell(3);
        return sound;
    }

    const std::optional<fs::path> root = platform::localFolder(rootOf(request.rootDir));
    if (!root) {
        report.message(11009, request.rootDir);
        return 0;
    }
    // Folders are made before the files are unpacked: a name that would
    // lead out of the root stops the extraction before anything is made.
    for (const platform::ZipEntry& entry : chosen)
        if (!platform::isSafeEntryName(entry.name)) {
            report.message(11009, entry.name);
            return 0;
        }
    // A file to be unpacked. The full entry name finds it in the staging folder; folder and name
    // say where it goes under the root.
    struct Job {
        platform::ZipEntry entry;
        std::string folder;  // under the root, "/" separators
        std::string name;
    };
    std::vector<Job> jobs;
    for (const platform::ZipEntry& entry : chosen) {
        const Split parts = splitAtLast(entry.name);
        if (entry.directory) {
            if (request.dirNames) platform::makeFolders(*root, entry.name);
            continue;
        }
        // Left out before unpacking, because one failed entry there discards the whole batch.
        if (entry.encrypted && request.password.empty()) {
            report.message(10151, entry.name);
            continue;
        }
        // Without dirNames files go straight into the root: "docs/a.txt" is looked for and written
        // as "a.txt".
        const std::string folder = request.dirNames ? parts.folder : std::string();
        const std::optional<fs::path> present = platform::findPath(*root, folder + parts.name);
        if (present) {
            // One second of difference is tolerated: against a file time of 1000 an entry of 1001
            // is not newer, one of 1002 is.
            const bool newer = entry.modified > modifiedOf(*present) + 1;
            // With freshen or update the time alone decides and overwrite is not consulted;
            // otherwise a present file is kept unless overwrite is set.
            if ((request.freshen || request.update) ? !newer : !request.overwrite) continue;
        } else if (request.freshen) {
            // Freshen renews files that are there and does not create missing ones; update goes on
            // and creates them.
            continue;
        }
        jobs.push_back({entry, folder, parts.name});
    }
    if (jobs.empty()) return 0;

    std::string pattern = (*root / ".vyr-unzip-XXXXXX").string();
    // mkdtemp writes the generated name over the X characters in place, hence the modifiable
    // string, which is read only afterwards.
    if (!::mkdtemp(pattern.data())) {
        report.message(11009, platform::storedPath(*root));
        return 0;
    }
    const fs::path staging(pattern);
    std::vector<std::string> names;
    for (const Job& job : jobs) names.push_back(job.entry.name);
    const int unpacked = zip->extract(staging, names);
    std::error_code ignored;
    // All or nothing up to here: any shortfall throws the staging folder away before a file is
    // moved. Folders made above for directory entries stay.
    if (unpacked < int(names.size()) || !zip->failed().empty() || !zip->refused().empty()) {
        for (const std::string& name : zip->failed()) report.message(11021, name);
        for (const std::string& name : zip->refused()) report.message(11009, name);
        if (zip->failed().empty() && zip->refused().empty())
            report.message(11021, zip->lastError());
        fs::remove_all(staging, ignored);
        return 0;
    }
    unsigned written = 0;
    for (const Job& job : jobs) {
        report.tell(1, std::int64_t(job.entry.size), job.entry.name);
        // The folder is made for each file, as an archive may hold "a/b.txt" without an entry for
        // "a/".
        const std::optional<fs::path> folder = platform::makeFolders(*root, job.folder);
        const std::optional<fs::path> staged = platform::findPath(staging, job.entry.name);
        const std::optional<fs::path> target =
            folder ? platform::resolvePath(*folder, job.name) : std::nullopt;
        if (staged && target && putInPlace(*staged, *target)) {
            ++written;
            if (request.verbose) report.notice(job.entry.name);
        } else {
            report.message(11009, job.folder + job.name);
        }
    }
    // The error code keeps a failed cleanup from throwing after the files are in place.
    fs::remove_all(staging, ignored);
    report.tell(3);
    return written;
}

}  // namespace

bool entryMatchesPattern(const std::string& entry, const std::string& filePattern) {
    const Split name = splitAtLast(entry);
    Split wanted = splitAtLast(filePattern);
    while (!wanted.folder.empty() && wanted.folder[0] == '/') wanted.folder.erase(0, 1);
    if (!wanted.folder.empty() && !runtime::equalsIgnoreCase(wanted.folder, name.folder))
        return false;
    // A folder entry ends in "/" and has no name to compare, so only the patterns for everything
    // select it.
    if (name.name.empty()) return wanted.name == "*" || wanted.name == "*.*";
    return platform::wildcardMatch(wanted.name, name.name);
}

// deleteEntries decides first; the options for adding are then not read. A result of 0 covers both
// failure and nothing to do, and only the callback messages tell them apart.
unsigned zipExec(const ZipRequest& request, const ZipCallback& callback) {
    Reporter report(callback);
    return request.deleteEntries ? deleteEntries(request, report) : addFiles(request, report);
}

unsigned unzipExec(const UnzipRequest& request, const ZipCallback& callback) {
    Reporter report(callback);
    return extractEntries(request, report);
}

}  // namespace vyr::maintenance
