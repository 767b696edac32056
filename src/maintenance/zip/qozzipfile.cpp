/*
 * Runs add, delete and extract on one archive. An operation zeroes the count, checks its
 * preconditions, marks the object busy, copies the settings into a request and passes it to
 * callLayer, which makes the call and cleans up. Callbacks arriving meanwhile go through dispatch,
 * which finds its object in the process-wide runningObject. Spanned archives pass through a
 * temporary single file: ADD splits it after the call, EXTRACT joins it before. ADD and DELETE
 * re-read the directory once the busy flag is down, because UPDATECONTENTS does nothing while it
 * is up.
 */
#include "maintenance/zip/qozzipfile.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "maintenance/zip/zip_bytes.h"
#include "platform/directory.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "platform/temp_file.h"
#include "platform/user_interface.h"
#include "runtime/error.h"
#include "runtime/text.h"

namespace vyr::maintenance {

namespace fs = std::filesystem;
using zipbytes::backslashes;

namespace {

// The system's temporary folder in stored form; "" when it has none.
std::string systemTempFolder() {
    std::error_code unknown;
    const fs::path folder = fs::temp_directory_path(unknown);
    return unknown ? std::string() : platform::storedPath(folder);
}

// The object whose archive operation is running: one at a time in the process.
QOZZIPFILE* runningObject = nullptr;

// Ties runningObject to a scope, so it is reset even when the operation throws. The destructor
// stores null, not the previous object, so slots must not be nested.
class RunningSlot {
public:
    explicit RunningSlot(QOZZIPFILE* object) { runningObject = object; }
    ~RunningSlot() { runningObject = nullptr; }
};

// An empty name stays empty instead of becoming the current folder, which lets ADD recognise that
// no archive was named.
std::string fullPath(const std::string& archive) {
    if (archive.empty() || archive[0] == '/' || archive[0] == '\\' ||
        platform::namesDriveOrNetwork(archive))
        return archive;
    std::error_code ignored;
    return platform::joinPath(platform::storedPath(fs::current_path(ignored)), archive);
}

// Because stat follows links, a link to a regular file counts; a folder does not.
bool existsAsFile(const std::string& path) {
    const std::string local = platform::nativePath(path);
    struct stat st {};
    return !local.empty() && ::stat(local.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

void wipeSecret(std::string& secret) {
    // Writing through volatile keeps the compiler from dropping stores to memory that is not read
    // again. The loop must run before clear, which sets the size to 0.
    volatile char* bytes = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i) bytes[i] = 0;
    secret.clear();
}

// While this constructor runs, virtual calls do not reach a derived class's handlers; the
// DeferRead form leaves the read to that class.
QOZZIPFILE::QOZZIPFILE(const std::string& archive, ZipOwner* owner) {
    init(archive, owner);
    UPDATECONTENTS();
}

// CONTENTS stays empty until the derived class calls UPDATECONTENTS.
QOZZIPFILE::QOZZIPFILE(const std::string& archive, ZipOwner* owner, DeferRead) {
    init(archive, owner);
}

void QOZZIPFILE::init(const std::string& archive, ZipOwner* owner) {
    fileName_ = fullPath(archive);
    COMPRESSIONLEVEL(9);
    codePage_ = CodePage::AUTO;
    owner_ = owner;
    minFreeVolumeSize_ = 65536;
    unattended_ = true;
    caption_ = "QozZipFile";
}

QOZZIPFILE::~QOZZIPFILE() { wipeSecret(password_); }

const std::string& QOZZIPFILE::FILENAME(const std::string& archive) {
    fileName_ = fullPath(archive);
    UPDATECONTENTS();
    return fileName_;
}

void QOZZIPFILE::PASSWORD(const std::string& password) {
    wipeSecret(password_);
    password_ = password;
}

// Out-of-range levels are clamped, not refused: 12 becomes 9 and -1 becomes 0. The answer is the
// level actually kept.
int QOZZIPFILE::COMPRESSIONLEVEL(long level) {
    level_ = level < 0 ? 0 : level > 9 ? 9 : int(level);
    return level_;
}

std::string QOZZIPFILE::LASTWRITTENFILE() const {
    if (!lastWritten_ || !lastWritten_->FILESPEC()) return {};
    return *lastWritten_->FILESPEC();
}

bool QOZZIPFILE::COPY(const std::string& target) const {
    return platform::COPIAFICHERO(fileName_, target);
}

std::string QOZZIPFILE::LOADZIPSTR_(int code, const std::string& fallback) const {
    const std::string text = ZIPERRORTEXT_(code);
    return text.empty() ? fallback : text;
}

void QOZZIPFILE::notifyOwnerMessage(const std::string& text) {
    if (owner_) owner_->ONQOZZIPMESSAGE(0, text);
}

void QOZZIPFILE::notifyOwnerProgress(ZipProgress kind, const std::string& text,
                                     std::int64_t number) {
    if (owner_) owner_->ONQOZZIPPROGRESS(kind, text, number);
}

// The box depends on UNATTENDED, but the owner is told either way. MESSAGE and ERRCODE are set
// first, so an owner reading them from its handler sees this message.
void QOZZIPFILE::SHOWZIPMESSAGE_(int code, const std::string& extra) {
    const std::string text =
        LOADZIPSTR_(code, "No String Table bound to executable\r\nMissing String ID is: " +
                              std::to_string(code)) +
        extra;
    message_ = text;
    errCode_ = code;
    if (!unattended_) platform::ui().message(text, caption_, platform::UserInterface::Icon::Error);
    notifyOwnerMessage(text);
}

void QOZZIPFILE::SHOWEXCEPTIONERROR_(const QOZZIPFILEERROR& error) {
    // The two characters backslash and n become a real line break for the box only; the owner and
    // MESSAGE get the description unchanged.
    if (error.LDISPLAYMSG() && !unattended_)
        platform::ui().message(runtime::strtran(error.DESCRIPTION(), "\\n", "\r\n"), caption_,
                               platform::UserInterface::Icon::Error);
    notifyOwnerMessage(error.DESCRIPTION());
    // ERRCODE becomes 1 whatever code the error carries, unlike SHOWZIPMESSAGE_, which keeps the
    // message's own code.
    errCode_ = 1;
    message_ = error.DESCRIPTION();
}

void QOZZIPFILE::raise(const char* operation, int code, bool display) const {
    throw QOZZIPFILEERROR(this, code, display, operation);
}

void QOZZIPFILE::raise(const char* operation, int code, const ZipArg& argument) const {
    throw QOZZIPFILEERROR(this, code, argument, operation);
}

bool QOZZIPFILE::dispatch(const ZipCallbackRecord& record) {
    // The slot decides which object hears the callback; this object serves only when the slot is
    // empty.
    QOZZIPFILE* self = runningObject ? runningObject : this;
    std::optional<bool> answer;
    const auto cleaned = [](const std::string& text) {
        const std::string turned = backslashes(text);
        return std::string(runtime::rtrim(turned));
    };
    switch (record.action) {
        case 1:
            answer = self->ONQOZZIPPROGRESS(ZipProgress::NEW, cleaned(record.text), record.size);
            break;
        case 2:
            answer = self->ONQOZZIPPROGRESS(ZipProgress::UPDATE, {}, record.size);
            break;
        case 3:
            answer = self->ONQOZZIPPROGRESS(ZipProgress::END, {}, 0);
            break;
        case 4: {
            std::string text = record.text;
            // At most two trailing line-end characters go, enough for one "\r\n", before
            // separators are turned and trailing blanks trimmed.
            for (int i = 0; i < 2 && !text.empty() && (text.back() == '\r' || text.back() == '\n');
                 ++i)
                text.pop_back();
            answer = self->ONQOZZIPMESSAGE(record.code, cleaned(text));
            break;
        }
        case 5:
            answer = self->ONQOZZIPPROGRESS(ZipProgress::TOTALFILES, {}, record.size);
            break;
        case 6:
            answer = self->ONQOZZIPPROGRESS(ZipProgress::TOTALSIZE, {}, record.size);
            break;
        default:
            break;
    }
    // An unknown action, or a handler that gives no answer, counts as false.
    return answer.value_or(false);
}

// The request holds its own copy of the password, which callLayer wipes after the call.
ZipRequest QOZZIPFILE::SETZIPPARAMS_(const std::string& archive) const {
    ZipRequest request;
    request.archive = archive;
    request.rootDir = rootDir_;
    request.password = password_;
    request.compressionLevel = level_;
    request.verbose = verbose_ || trace_;
    request.system = addOptions_.SYSTEM();
    request.separateDirs = addOptions_.SEPARATEDIRS();
    request.dirNames = addOptions_.DIRNAMES();
    request.recurse = addOptions_.RECURSEDIRS();
    request.forceDos = addOptions_.FORCEDOS();
    request.move = addOptions_.MOVE();
    request.update = addOptions_.UPDATE();
    // Update wins when both options are set, so a request never carries the two together;
    // SETUNZIPPARAMS_ does the same.
    request.freshen = addOptions_.FRESHEN() && !addOptions_.UPDATE();
    request.zipTime = addOptions_.ZIPTIME();
    for (const std::string& filePattern : *filesArg_.CONTENTS())
        request.patterns.push_back(filePattern);
    return request;
}

UnzipRequest QOZZIPFILE::SETUNZIPPARAMS_(const std::string& archive) const {
    UnzipRequest request;
    request.archive = archive;
    request.rootDir = rootDir_;
    request.verbose = verbose_ || trace_;
    request.dirNames = extractOptions_.DIRNAMES();
    request.overwrite = extractOptions_.OVERWRITE();
    request.update = extractOptions_.UPDATE();
    request.freshen = extractOptions_.FRESHEN() && !extractOptions_.UPDATE();
    // The parentheses keep a function-like macro named TEST from being expanded here.
    request.test = (extractOptions_.TEST)();
    request.password = password_;
    for (const std::string& filePattern : *filesArg_.CONTENTS())
        request.patterns.push_back(filePattern);
    return request;
}

std::string QOZZIPFILE::tempFolder() const {
    return tempDir_.empty() ? systemTempFolder() : tempDir_;
}

template <class Request>
void QOZZIPFILE::callLayer(Request& request, unsigned (*exec)(const Request&, const ZipCallback&),
                           int fatal, const std::string& joined) {
    try {
        // The slot lives only inside the try block, so it is already released when the catch
        // reports the failure. After an exception filesOperated_ keeps the 0 its caller set, and
        // SUCCESS is false.
        RunningSlot slot(this);
        filesOperated_ = exec(request, [this](const ZipCallbackRecord& r) { return dispatch(r); });
    } catch (const std::exception&) {
        SHOWZIPMESSAGE_(fatal, {});
    }
    // From here on the steps run after success and after a caught error alike. Lowering zipBusy_
    // last ends PROCESSING, which the callers rely on for their UPDATECONTENTS.
    wipeSecret(request.password);
    if (!joined.empty()) platform::BORRAFICHERO(joined);
    filesArg_.CLEAR();
    cancelRequest_ = false;
    zipBusy_ = false;
}

bool QOZZIPFILE::ADD() {
    filesOperated_ = 0;
    if (filesArg_.ISEMPTY()) {
        SHOWZIPMESSAGE_(10301, {});
        return false;
    }
    // Without an owner, or while another operation runs, the refusal is silent. Early refusals
    // leave FILESARG as it was, since only callLayer clears it.
    if (PROCESSING() || !owner_) return false;
    if (fileName_.empty()) {
        SHOWZIPMESSAGE_(10102, {});
        return false;
    }
    // An archive whose size comes back as 0 is deleted first, so the operation does not start from
    // an empty file.
    if (platform::TAMFICHERO(fileName_) == 0) platform::BORRAFICHERO(fileName_);
    const bool spanning = addOptions_.DISKSPAN() || addOptions_.DISKSPANERASE();
    std::string target = fileName_;
    // Spanning builds a whole new archive in a temporary file, so freshen and update are refused,
    // and so is a target ending in ".exe" in any case.
    if (spanning) {
        if (addOptions_.FRESHEN() || addOptions_.UPDATE()) {
            SHOWZIPMESSAGE_(10303, {});
            return false;
        }
        if (runtime::upper(FILEEXT(fileName_)) == ".EXE") {
            SHOWZIPMESSAGE_(11041, {});
            return false;
        }
        if (!TEMPFILENAME(target, "zip", tempDir_)) {
            SHOWZIPMESSAGE_(11027, {});
            return false;
        }
        // TEMPFILENAME has created an empty file; only its name is wanted, so the file goes before
        // the archive is built there.
        platform::BORRAFICHERO(target);
        if (verbose_) notifyOwnerMessage("Temporary ZipFile: " + target);
    }
    zipBusy_ = true;
    cancelRequest_ = false;
    ZipRequest request = SETZIPPARAMS_(target);
    callLayer(request, zipExec, 10101);
    if (filesOperated_ > 0 && spanning) {
        // A failed split zeroes the count, so SUCCESS turns false although ADD still answers true.
        // The temporary archive is deleted whether or not the split worked.
        if (WRITESPAN_(target, fileName_) != 0) filesOperated_ = 0;
        platform::BORRAFICHERO(target);
    }
    if (filesOperated_ > 0) UPDATECONTENTS();
    return true;
}

bool QOZZIPFILE::DELETE() {
    filesOperated_ = 0;
    if (filesArg_.ISEMPTY()) {
        SHOWZIPMESSAGE_(10401, {});
        return false;
    }
    if (PROCESSING() || !owner_) return false;
    // Unlike ADD, which accepts a name with no file behind it, deletion needs an existing regular
    // file.
    if (!existsAsFile(fileName_)) {
        SHOWZIPMESSAGE_(10102, {});
        return false;
    }
    zipBusy_ = true;
    cancelRequest_ = false;
    ZipRequest request = SETZIPPARAMS_(fileName_);
    request.deleteEntries = true;
    // SETZIPPARAMS_ copied the add options; those that do not belong to a deletion are switched
    // off here, and folder names are forced on whatever DIRNAMES says.
    request.recurse = request.move = request.update = request.freshen = false;
    request.dirNames = true;
    // A deletion travels without the password, so the copy is wiped before the call instead of
    // after it.
    wipeSecret(request.password);
    callLayer(request, zipExec, 10101);
    if (filesOperated_ > 0) UPDATECONTENTS();
    return true;
}

bool QOZZIPFILE::EXTRACT() {
    filesOperated_ = 0;
    if (filesArg_.ISEMPTY() || PROCESSING()) return false;
    if (!existsAsFile(fileName_)) {
        SHOWZIPMESSAGE_(10102, {});
        return false;
    }
    // Extraction uses zipBusy_ too, raised before the join so that PROCESSING already holds while
    // the volumes are read.
    zipBusy_ = true;
    cancelRequest_ = false;
    std::string target = fileName_;
    const bool spanned = lastDisk_ != 0;
    if (spanned) {
        std::string joined = backslashes(tempFolder());
        if (joined.back() != '\\') joined += '\\';
        // The string goes in as a folder ending in a separator and is used afterwards as the path
        // of the joined archive, so READSPAN_ must replace its content.
        if (READSPAN_(fileName_, joined) != 0) {
            // callLayer is not reached on this path, so the busy flag must be lowered here or
            // later operations would be refused. FILESARG keeps its patterns.
            zipBusy_ = false;
            return false;
        }
        target = joined;
    }
    UnzipRequest request = SETUNZIPPARAMS_(target);
    // The extraction folder, when it exists, takes the place the current
    // folder had for the outside libraries; the process's folder stays.
    if (!extractDir_.empty()) {
        // A relative folder hangs from rootDir_: "out" under "/data" gives "/data/out". If the
        // folder does not exist, the request keeps rootDir_ and nothing is reported.
        const std::string folder =
            extractDir_[0] == '/' || extractDir_[0] == '\\' || rootDir_.empty()
                ? extractDir_
                : platform::joinPath(rootDir_, extractDir_);
        if (platform::EXISTEDIRECTORIO(folder)) request.rootDir = folder;
    }
    // The joined archive goes once the operation is over.
    callLayer(request, unzipExec, 10501, spanned ? target : std::string());
    return true;
}

// Answers -1 when there is no such regular file, 0 when it was removed and 1 when removal failed.
int QOZZIPFILE::ERASEFILE_(const std::string& name, bool toRecycleBin) const {
    if (!existsAsFile(name)) return -1;
    const bool done = toRecycleBin ? platform::FERASEWIN(name) : platform::BORRAFICHERO(name);
    return done ? 0 : 1;
}

// Searching for separators and the dot together keeps a dot in a folder name from counting:
// "a.b/c" gives "", while "x/c.zip" gives ".zip".
std::string QOZZIPFILE::FILEEXT(const std::string& path) {
    const std::size_t at = path.find_last_of("\\/:.");
    if (at == std::string::npos || path[at] != '.') return {};
    return path.substr(at);
}

std::string QOZZIPFILE::FILEFOLDER(const std::string& path) {
    const std::size_t at = path.find_last_of("\\/:");
    return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

// Only the last extension is cut, so "datos.001.zip" gives "datos.001" and ".zip" gives an empty
// name.
std::string QOZZIPFILE::FILEBASENAME(const std::string& path) {
    const std::size_t at = path.find_last_of("\\/:");
    std::string name = at == std::string::npos ? path : path.substr(at + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    return name;
}

std::uint32_t QOZZIPFILE::FILEDOSTIME(const std::string& path) {
    const std::string local = platform::nativePath(path);
    struct stat st {};
    if (local.empty() || ::stat(local.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return dosDateTime(st.st_mtime);
}

bool QOZZIPFILE::WRITEVOLUMELABEL(const std::string& root, const std::string& label) {
    (void)root;
    (void)label;
    return false;
}

bool QOZZIPFILE::TEMPFILENAME(std::string& name, const std::string& prefix,
                              const std::string& folder) {
    const std::string where = folder.empty() ? systemTempFolder() : folder;
    const std::optional<fs::path> local = platform::localFolder(where);
    if (!local) return false;
    // `name` is assigned only on success, so a failure leaves the caller's string untouched.
    // Exceptions other than runtime::Error pass through.
    try {
        name = platform::storedPath(platform::createTempFile(*local, prefix, "zip", true));
        return true;
    } catch (const runtime::Error&) {
        return false;
    }
}

}  // namespace vyr::maintenance
