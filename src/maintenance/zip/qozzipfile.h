#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "maintenance/zip/qozaddoptions.h"
#include "maintenance/zip/qozarray.h"
#include "maintenance/zip/qozextractoptions.h"
#include "maintenance/zip/qozfilebin.h"
#include "maintenance/zip/qozzipdirentry.h"
#include "maintenance/zip/qozzipfileerror.h"
#include "maintenance/zip/zip_operations.h"
#include "maintenance/zip/zipowner.h"

namespace vyr::maintenance {

// One entry of a split or a join: where its local header lies.
struct ZipSpanRecord {
    std::uint16_t volume = 0;
    std::uint32_t headerOffset = 0;
    std::string name;  // as stored
    std::uint32_t compressedSize = 0;
};

// The program's handle on one ZIP archive: names the archive file, keeps its
// central directory as entries (read here, not by a library), holds the
// settings of the next operation and runs ADD (add, freshen, update, move,
// optionally spanning the archive over volumes), DELETE and EXTRACT (extract
// or test) through the archive operations. Their callbacks become the
// notifications ONQOZZIPPROGRESS and ONQOZZIPMESSAGE of the object itself
// (a derived class declares them); the owner gets ONQOZZIPDIRUPDATE and the
// object's messages. Every message sets ERRCODE and MESSAGE, which are never
// cleared, and shows a box unless UNATTENDED (the default). Failures inside
// an operation are raised as QOZZIPFILEERROR to the operation's own recovery
// point. The password is a secret: it only reaches the archive operations,
// is never shown or written elsewhere, and is wiped from memory when it
// changes and when the object goes.
//
// Spanned archives: on this system every volume is a part file beside the
// named one, "datos001.zip", "datos002.zip" ..., on whatever file system
// holds it; there are no disk labels and no disks to ask for (see
// platform/volumes.h). A volume that runs out of room asks the user
// (unless UNATTENDED) whether to go on once room has been made.
class QOZZIPFILE : public ZipOwner {
public:
    enum class CodePage { AUTO, NONE, OEM };

    // `archive` is a stored path (relative ones start at the process's
    // current folder); the directory is read at once.
    explicit QOZZIPFILE(const std::string& archive = {}, ZipOwner* owner = nullptr);
    ~QOZZIPFILE() override;
    QOZZIPFILE(const QOZZIPFILE&) = delete;
    QOZZIPFILE& operator=(const QOZZIPFILE&) = delete;

    const std::string& FILENAME() const { return fileName_; }
    // Names another archive and reads its directory; answers the full path.
    const std::string& FILENAME(const std::string& archive);
    int FILESCOUNT() const { return CONTENTS().COUNT(); }
    bool PROCESSING() const { return zipBusy_ || unzBusy_; }
    bool TRACE() const { return trace_; }
    void TRACE(bool on) { trace_ = on; }
    bool VERBOSE() const { return verbose_; }
    void VERBOSE(bool on) { verbose_ = on; }
    bool UNATTENDED() const { return unattended_; }
    void UNATTENDED(bool on) { unattended_ = on; }
    ZipOwner* OWNER() const { return owner_; }
    void OWNER(ZipOwner* owner) { owner_ = owner; }
    QOZARRAY<std::string>& FILESARG() { return filesArg_; }
    void FILESARG(const QOZARRAY<std::string>& list) { filesArg_ = list; }
    std::uint32_t FILESOPERATED() const { return filesOperated_; }
    bool SUCCESS() const { return filesOperated_ > 0; }
    const std::string& EXTRACTDIR() const { return extractDir_; }
    void EXTRACTDIR(const std::string& folder) { extractDir_ = folder; }
    CodePage CODEPAGE() const { return codePage_; }
    void CODEPAGE(CodePage page) { codePage_ = page; }
    std::string ZIPCOMMENT() const { return CONVERTCODEPAGE_(comment_); }
    int ERRCODE() const { return errCode_; }
    const std::string& MESSAGE() const { return message_; }
    bool ZIPBUSY() const { return zipBusy_; }
    bool UNZBUSY() const { return unzBusy_; }
    int MADEBYVERSION() const { return madeBy_; }
    int HOSTVERSIONNO() const { return host_; }
    const std::string& PASSWORD() const { return password_; }
    void PASSWORD(const std::string& password);
    bool DELETECANUNDO() const { return deleteCanUndo_; }
    void DELETECANUNDO(bool on) { deleteCanUndo_ = on; }
    int COMPRESSIONLEVEL() const { return level_; }
    int COMPRESSIONLEVEL(long level);
    const QOZARRAY<QOZZIPDIRENTRY>& CONTENTS() const { return contents_; }
    std::uint32_t MAXVOLUMESIZE() const { return maxVolumeSize_; }
    void MAXVOLUMESIZE(std::uint32_t size) { maxVolumeSize_ = size; }
    std::uint32_t MINFREEVOLUMESIZE() const { return minFreeVolumeSize_; }
    void MINFREEVOLUMESIZE(std::uint32_t size) { minFreeVolumeSize_ = size; }
    std::int32_t KEEPFREEONDISK1() const { return keepFreeOnDisk1_; }
    void KEEPFREEONDISK1(std::int32_t size) { keepFreeOnDisk1_ = size; }
    const std::string& TEMPDIR() const { return tempDir_; }
    void TEMPDIR(const std::string& folder) { tempDir_ = folder; }
    std::string LASTWRITTENFILE() const;
    unsigned ZIPDLLVERSION() const { return kZipLayerVersion; }
    unsigned UNZIPDLLVERSION() const { return kUnzipLayerVersion; }
    QOZADDOPTIONS& ADDOPTIONS() { return addOptions_; }
    QOZEXTRACTOPTIONS& EXTRACTOPTIONS() { return extractOptions_; }
    // The folder relative file patterns and extractions start at, in
    // place of the process's current folder (empty: that folder).
    const std::string& rootDir() const { return rootDir_; }
    void setRootDir(const std::string& folder) { rootDir_ = folder; }

    // The three operations work on FILESARG, FILENAME and the settings. They
    // answer false when refused before reaching the archive operations,
    // true once they reached them (SUCCESS and FILESOPERATED tell the
    // outcome); FILESARG is then empty.
    bool ADD();
    bool DELETE();
    bool EXTRACT();
    // Re-reads the directory (nothing while PROCESSING).
    QOZZIPFILE& UPDATECONTENTS();
    // Copies the archive file to `target`.
    bool COPY(const std::string& target) const;

    // Volume file names: the extension with its dot, the folder with its last
    // separator ("\", "/" or ":"), the name without folder and extension.
    static std::string FILEEXT(const std::string& path);
    static std::string FILEFOLDER(const std::string& path);
    static std::string FILEBASENAME(const std::string& path);
    // MS-DOS date and time of a file's last write; 0 when it is missing.
    static std::uint32_t FILEDOSTIME(const std::string& path);
    // Volume labels cannot be set here: false.
    static bool WRITEVOLUMELABEL(const std::string& root, const std::string& label);
    // A new empty file `prefix` + random + ".zip" in `folder` (the program's
    // system's temporary folder when empty), created exclusively, so no other
    // run of the program gets the same name; false when it cannot.
    static bool TEMPFILENAME(std::string& name, const std::string& prefix,
                             const std::string& folder);

protected:
    struct DeferRead {};
    // For a derived class that reads the directory once it is built, so that
    // its own handlers receive the notifications of that read.
    QOZZIPFILE(const std::string& archive, ZipOwner* owner, DeferRead);

    using EndRecord = std::array<unsigned char, 22>;

    // Messages and errors.
    void SHOWZIPMESSAGE_(int code, const std::string& extra);
    std::string LOADZIPSTR_(int code, const std::string& fallback) const;
    void SHOWEXCEPTIONERROR_(const QOZZIPFILEERROR& error);
    // Raises error `code` as failed in `operation` ("QOZZIPFILE:ROUTINE").
    [[noreturn]] void raise(const char* operation, int code, bool display = true) const;
    [[noreturn]] void raise(const char* operation, int code, const ZipArg& argument) const;
    // The answer of a declared handler to the archive operations.
    bool dispatch(const ZipCallbackRecord& record);
    std::string CONVERTCODEPAGE_(const std::string& text) const;
    int RWCENTRALDIR_(QOZFILEBIN& output, EndRecord& end, std::int32_t shift);
    int ERASEFILE_(const std::string& name, bool toRecycleBin) const;
    ZipRequest SETZIPPARAMS_(const std::string& archive) const;
    UnzipRequest SETUNZIPPARAMS_(const std::string& archive) const;

    // The volume layer.
    bool ISDISKPRESENT_();
    int CHECKFORDISK_();
    bool ISRIGHTDISK_(int type);
    void GETNEWDISK_(int disk);
    void DISKFREEANDSIZE_(int what);
    std::int32_t ZIPFORMAT_();
    bool CHECKIFLASTDISK_(EndRecord& end, bool report);
    void WRITESPLIT_(const unsigned char* data, std::uint32_t length, std::uint32_t minimum);

    // The split and the join: 0, -7 (an error of this object) or -9.
    int WRITESPAN_(const std::string& source, const std::string& target);
    int READSPAN_(const std::string& source, std::string& target);
    void ALLOCSPANMEM_(std::uint32_t count);
    void DELETESPANMEM_();
    std::size_t FINDZIPENTRY_(std::uint32_t count, const std::string& name) const;
    void RWSPLITDATA_(unsigned char* buffer, std::uint32_t length, int code);
    void WRITEJOIN_(const unsigned char* buffer, std::uint32_t length, int code);
    void RWJOINDATA_(unsigned char* buffer, std::uint32_t length, int code);

    // Calls the archive operations with the request under this object's
    // recovery point (`fatal` is the message of an error caught there), then
    // wipes the request's password, deletes `joined` when given and ends the
    // busy state.
    template <class Request>
    void callLayer(Request& request, unsigned (*exec)(const Request&, const ZipCallback&),
                   int fatal, const std::string& joined = {});
    // Reads a local or central header and its name from the volumes of a
    // join, going on on the next volume when one ends before the header;
    // raises the codes of a short header, a wrong signature and a short name.
    struct HeaderCodes {
        int shortHeader, signature, shortName;
    };
    std::string readJoinHeader(unsigned char* header, std::uint32_t size, std::uint32_t signature,
                               const HeaderCodes& codes, std::vector<unsigned char>& buffer);
    // Reads the name that follows a local or central header from the
    // archive being read into `buffer`; raises `code` as failed in
    // `operation` when it is short.
    std::string readEntryName(const char* operation, const unsigned char* header,
                              std::uint32_t signature, int code,
                              std::vector<unsigned char>& buffer);
    // Runs the body of a split or a join inside its recovery point and cleans
    // up after it however it ended; answers 0, -7 or -9.
    int spanScope(const std::function<void()>& body);

    // The drive root of a path: "C:\", "\\server\share\", or "\".
    static std::string driveRootOf(const std::string& path);
    void notifyOwnerMessage(const std::string& text);
    void notifyOwnerProgress(ZipProgress kind, const std::string& text, std::int64_t number);
    // TEMPDIR, else the system's temporary folder.
    std::string tempFolder() const;

    // The state of the volume layer, the split and the join.
    std::string driveRoot_;
    std::string volumeFolder_;  // the folder the drive queries look at
    std::int32_t currentDisk_ = 0;
    std::uint32_t lastDisk_ = 0;
    std::int64_t archiveSize_ = 0;
    std::unique_ptr<QOZFILEBIN> reader_;
    std::string archivePath_;
    std::unique_ptr<QOZFILEBIN> lastWritten_;
    std::string comment_;
    std::string volumeLabel_;
    std::uint64_t diskSize_ = 0;
    std::uint32_t diskSerial_ = 0;
    std::int64_t freeSpace_ = 0;
    std::uint32_t bytesOnDisk_ = 0;
    bool newDiskRequest_ = false;
    std::string outputPath_;
    std::uint32_t dateStamp_ = 0;
    bool copying_ = false;
    int formatDrive_ = 0;
    bool cancelRequest_ = false;
    std::unique_ptr<QOZARRAY<std::shared_ptr<ZipSpanRecord>>> spanList_;
    bool zipBusy_ = false;
    bool unzBusy_ = false;
    bool unattended_ = true;
    std::string caption_ = "QozZipFile";

private:
    void init(const std::string& archive, ZipOwner* owner);
    void readDirectory();

    ZipOwner* owner_ = nullptr;
    std::string fileName_;
    QOZARRAY<QOZZIPDIRENTRY> contents_;
    QOZARRAY<std::string> filesArg_;
    std::uint32_t filesOperated_ = 0;
    int level_ = 9;
    std::string extractDir_;
    bool trace_ = false;
    bool verbose_ = false;
    std::string password_;
    CodePage codePage_ = CodePage::AUTO;
    int madeBy_ = 0;
    int host_ = 0;
    bool deleteCanUndo_ = false;
    int errCode_ = 0;
    std::string message_;
    std::string tempDir_;
    std::int32_t keepFreeOnDisk1_ = 0;
    std::uint32_t maxVolumeSize_ = 0;
    std::uint32_t minFreeVolumeSize_ = 65536;
    QOZADDOPTIONS addOptions_;
    QOZEXTRACTOPTIONS extractOptions_;
    std::string rootDir_;
};

// Overwrites a secret's bytes before it is released.
void wipeSecret(std::string& secret);

}  // namespace vyr::maintenance
