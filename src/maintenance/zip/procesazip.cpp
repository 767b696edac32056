/*
 * Runs one compress, extract or test job over a ZIP archive through the archive class it derives
 * from. The caller sets the mode, the file patterns and perhaps an extra folder, then calls
 * EJECUTA, which checks the directory before an extraction or a test and picks the operation.
 * Progress and failures come back through the ONQOZZIP callbacks, which feed the wait box and
 * jobError_. Extraction and test also compare the number of files handled with the number
 * expected, so a job that stops short without a message still counts as failed.
 */
#include "maintenance/zip/procesazip.h"

#include <algorithm>
#include <set>
#include <vector>

#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "dbf/dbserver.h"
#include "maintenance/zip/zip_bytes.h"
#include "platform/directory.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "platform/zip_archive.h"
#include "runtime/text.h"

namespace vyr::maintenance {

using zipbytes::backslashes;

namespace {

// The open wait box as the owner of a job that has none.
class WaitBoxOwner : public ZipOwner {
public:
    // Gives a non-null handle, unlike the job's own HANDLE. It serves only as an identity.
    const void* HANDLE() const override { return this; }
};

WaitBoxOwner waitBox;

}  // namespace

// The directory is read in the body and not by the base constructor, because virtual calls made
// there would not reach this class's callbacks and jobError_ would not exist yet. The caller's
// owner is set only after that read.
PROCESAZIP::PROCESAZIP(ZipOwner* owner, const std::string& archive)
    : QOZZIPFILE(archive, this, DeferRead{}) {
    UPDATECONTENTS();
    OWNER(owner);
    UNATTENDED(true);
    setRootDir(core::CARPETARAIZ);
}

void PROCESAZIP::EXTRA(const std::string& folder) {
    if (folder.empty()) return;
    paths_ = false;
    extraFolder_ = folder;
}

// Deleting the file on success keeps a report from an earlier run from being taken for a new
// error. Failures kept in jobError_ do not reach this report.
void PROCESAZIP::INFORME(const std::string& file) const {
    if (ERRCODE() != 0)
        common::JMEMOWRITE(file, MESSAGE());
    else
        platform::BORRAFICHERO(file);
}

void PROCESAZIP::LEEFICHEROCONTROL(const std::string& file) {
    files_.clear();
    dbf::DBSERVER table(platform::nativePath(file), false);
    // Record 1 is skipped: the patterns start at the second. "A.DBF", two blanks and "B.DBF" give
    // three pieces, the middle one empty.
    table.GOTO(2);
    while (!table.EOF_()) {
        const std::string text(runtime::rtrim(table.FIELDGET("FICHEROS").asString()));
        for (std::string& piece : common::ADIVPALABRAS(text, " "))
            files_.push_back(std::move(piece));
        table.SKIP();
    }
    table.CLOSE();
}

// Works from the directory alone and returns the first problem found, so nothing is unpacked to
// reach the verdict.
std::string PROCESAZIP::unsafeReason() const {
    // Places count within a disk of a spanned archive.
    struct Span {
        int disk;
        std::uint64_t start;
        std::uint64_t end;
        const std::string* name;
    };
    constexpr std::uint32_t kDeferred = 0xFFFFFFFF;
    std::vector<Span> spans;
    std::set<std::string> names;
    for (const QOZZIPDIRENTRY& entry : *CONTENTS().CONTENTS()) {
        const std::string& name = entry.FILENAME();
        std::string stored = name;
        // Both kinds of slash are made one, so the name check and the duplicate check see the same
        // path however it was written.
        for (char& c : stored)
            if (c == '\\') c = '/';
        if (!platform::isSafeEntryName(stored))
            return core::_1(core::TRADUCE_("la entrada %1 lleva fuera de su carpeta"), name);
        // A symbolic link (the Unix mode in the high half of the external
        // attributes) would make a later entry write wherever it points.
        constexpr std::uint32_t kTypeBits = 0xF000, kLink = 0xA000;
        if (((entry.EXTFILEATTRIB() >> 16) & kTypeBits) == kLink)
            return core::_1(core::TRADUCE_("la entrada %1 es un enlace simbólico"), name);
        // Windows ignores case in file names, and a folder entry may end in a slash, so "Datos/"
        // and "DATOS" must count as the same name.
        std::string key = runtime::upper(stored);
        while (!key.empty() && key.back() == '/') key.pop_back();
        if (!names.insert(key).second)
            return core::_1(core::TRADUCE_("la entrada %1 está repetida"), name);
        // As unsigned 32-bit values, sizes above 2 GB do not turn negative and the ZIP64 mark
        // compares equal. That mark is tested before the size limit, which it would also exceed.
        const std::uint32_t size = std::uint32_t(entry.UNCOMPRESSEDSIZE());
        const std::uint32_t packed = std::uint32_t(entry.COMPRESSEDSIZE());
        if (size == kDeferred || packed == kDeferred || entry.LOCALHEADEROFFSET() == kDeferred)
            return core::_1(core::TRADUCE_("la entrada %1 pasa de 4 GB"), name);
        if (size > kLargestEntry)
            return core::_2(core::TRADUCE_("la entrada %1 dice ocupar %2 bytes, mucho más que "
                                           "cualquier fichero de una empresa"),
                            name, std::to_string(size));
        // Small files may compress extremely well, so the ratio counts only above 64 MB. The
        // division drops decimals: 104857600 bytes stored in 300000 give 349 and are refused,
        // while in 350000 they give 299 and pass. The minimum of 1 avoids dividing by zero.
        if (size > kRatioFloor && size / std::max<std::uint32_t>(packed, 1) > kLargestRatio)
            return core::_2(core::TRADUCE_("la entrada %1 se expande %2 veces su tamaño"), name,
                            std::to_string(size / std::max<std::uint32_t>(packed, 1)));
        // The local header (30 bytes and the name) and the stored data.
        spans.push_back({entry.STARTONDISK(), entry.LOCALHEADEROFFSET(),
                         std::uint64_t(entry.LOCALHEADEROFFSET()) + 30 +
                             std::uint64_t(entry.FILENAMELENGTH()) + packed,
                         &name});
    }
    // Once sorted by disk and start, comparing neighbours is enough to find an overlap. An entry
    // at 0 with an 8-byte name and 100 stored bytes ends at 138: the next may start at 138, but
    // not at 120.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
        return a.disk != b.disk ? a.disk < b.disk : a.start < b.start;
    });
    for (std::size_t i = 1; i < spans.size(); ++i)
        if (spans[i].disk == spans[i - 1].disk && spans[i].start < spans[i - 1].end)
            return core::_2(core::TRADUCE_("las entradas %1 y %2 comparten sus datos"),
                            *spans[i - 1].name, *spans[i].name);
    return {};
}

PROCESAZIP& PROCESAZIP::EJECUTA() {
    // Compressing skips the check, since it extracts nothing from the archive. A refusal returns
    // before any operation starts, and a mode that is not listed does nothing.
    if (mode_ == 'D' || mode_ == 'T') {
        if (const std::string why = unsafeReason(); !why.empty()) {
            jobError_ = core::_1(core::TRADUCE_("El fichero comprimido no es seguro (%1); no se "
                                                "ha tocado ningún fichero."),
                                 why);
            return *this;
        }
    }
    switch (mode_) {
        case 'C':
            COMPRIME();
            break;
        case 'D':
            EXTRAE();
            break;
        case 'T':
            TESTEA();
            break;
        default:
            break;
    }
    return *this;
}

std::optional<bool> PROCESAZIP::ONQOZZIPPROGRESS(ZipProgress kind, const std::string& text,
                                                 std::int64_t number) {
    (void)number;
    // A compression without an owner opens no wait box, so the text is set only when one is
    // showing. The empty result leaves the decision to the archive object.
    if (kind == ZipProgress::NEW && core::MENSESPERA_ACTUAL())
        core::MENSESPERATEXTO(backslashes(text));
    return std::nullopt;
}

std::optional<bool> PROCESAZIP::ONQOZZIPMESSAGE(int code, const std::string& text) {
    // Notices (code 0) are no failure; the first failure is the one told.
    if (code != 0) jobError_ += (jobError_.empty() ? "" : "\r\n") + text;
    return std::nullopt;
}

// A message already recorded says more than the general one, so it is kept.
void PROCESAZIP::failIfShort(unsigned expected) {
    if (FILESOPERATED() < expected && jobError_.empty()) jobError_ = ZIPERRORTEXT_(11021);
}

void PROCESAZIP::COMPRIME() {
    // Remembered now because OWNER(this) below makes the owner non-null; testing it again at the
    // end would close a box that was never opened.
    const bool box = OWNER() != nullptr;
    if (box) {
        core::MENSESPERA("");
        core::MENSESPERAPRINCIPAL(core::TRADUCE_("Comprimiendo..."));
    } else {
        // The job packs as its own owner, as while it read the directory.
        OWNER(this);
    }
    COMPRESSIONLEVEL(7);
    ADDOPTIONS().DIRNAMES(paths_);
    for (const std::string& filePattern : files_) FILESARG().ADD(filePattern);
    ADD();
    if (box) core::FINMENSESPERA();
}

void PROCESAZIP::EXTRAE() {
    core::MENSESPERA("");
    core::MENSESPERAPRINCIPAL(core::TRADUCE_("Descomprimiendo..."));
    // The owner has to be set before EXTRACT runs. The wait box owner is static, so the pointer
    // stays valid after this call.
    if (!OWNER()) OWNER(&waitBox);
    for (const std::string& filePattern : files_) FILESARG().ADD(filePattern);
    if (!paths_) {
        // Trailing separators are removed so that exactly one is added back: "TMP\\" and "TMP"
        // both extract into "TMP\".
        std::string folder = extraFolder_;
        while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
            folder.pop_back();
        // A flattened extraction never falls back to the data root itself.
        platform::makeFolders(platform::nativePath(core::CARPETARAIZ), folder);
        EXTRACTDIR(folder + "\\");
    }
    EXTRACTOPTIONS().OVERWRITE(true);
    EXTRACTOPTIONS().DIRNAMES(paths_);
    // Counts entries, not matches: the break stops an entry that fits two patterns from counting
    // twice, which would make a good extraction look short. Folder entries and empty patterns are
    // left out.
    unsigned wanted = 0;
    for (const QOZZIPDIRENTRY& entry : *CONTENTS().CONTENTS()) {
        const std::string& name = entry.FILENAME();
        if (name.empty() || name.back() == '\\') continue;
        for (const std::string& filePattern : files_)
            if (!filePattern.empty() && entryMatchesPattern(name, filePattern)) {
                ++wanted;
                break;
            }
    }
    EXTRACT();
    failIfShort(wanted);
    core::FINMENSESPERA();
}

void PROCESAZIP::TESTEA() {
    core::MENSESPERA("");
    core::MENSESPERAPRINCIPAL(core::TRADUCE_("Comprobando..."));
    // A test covers the whole archive, whatever patterns were read into files_.
    FILESARG().ADD("*.*");
    EXTRACTOPTIONS().OVERWRITE(true);
    EXTRACTOPTIONS().DIRNAMES(true);
    (EXTRACTOPTIONS().TEST)(true);
    // Every entry that is not a folder is expected to be tested, so one file skipped in silence is
    // enough for failIfShort to record a failure.
    unsigned files = 0;
    for (const QOZZIPDIRENTRY& entry : *CONTENTS().CONTENTS())
        if (!entry.FILENAME().empty() && entry.FILENAME().back() != '\\') ++files;
    EXTRACT();
    failIfShort(files);
    core::FINMENSESPERA();
}

}  // namespace vyr::maintenance
