#include "maintenance/zip/qozzipfile.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "maintenance/zip/qozformatdialog.h"
#include "maintenance/zip/zip_bytes.h"
#include "platform/file_routines.h"
#include "platform/user_interface.h"
#include "platform/volumes.h"
#include "runtime/text.h"

namespace vyr::maintenance {

namespace {

constexpr int kFixed = int(platform::DriveType::Fixed);
constexpr int kRemote = int(platform::DriveType::Remote);

bool partFiles(int type) { return type == kFixed || type == kRemote; }

std::string threeDigits(long n) {
    char text[16];
    std::snprintf(text, sizeof text, "%03ld", n);
    return text;
}

std::string label(long disk) { return "PKBACK# " + threeDigits(disk); }

// The number in positions 9 to 11 of a volume label.
long labelNumber(const std::string& text) {
    return text.size() >= 9 ? STRTOINT_(text.substr(8, 3)) : 0;
}

// An error of the end-record search that the caller's recovery point
// receives without an error object of the archive service.
struct SearchFailed : std::runtime_error {
    SearchFailed() : std::runtime_error("end of central directory search failed") {}
};

}  // namespace

bool QOZZIPFILE::ISDISKPRESENT_() {
    if (driveRoot_.empty()) return false;
    volumeLabel_.clear();
    diskSize_ = 0;
    freeSpace_ = 0;
    diskSerial_ = 0;
    const char letter = runtime::upperChar(driveRoot_[0]);
    if (letter != '\\') {
        if (letter < 'A' || letter > 'Z')
            raise("QOZZIPFILE:__ISDISKPRESENT", 11003, ZipArg(driveRoot_));
        bool known = false;
        for (const platform::MountedVolume& volume : platform::mountedVolumes())
            if (!volume.root.empty() && runtime::upperChar(volume.root[0]) == letter) known = true;
        if (!known) raise("QOZZIPFILE:__ISDISKPRESENT", 11004, ZipArg(driveRoot_));
    }
    // Mounted file systems carry no label or serial number that can be read
    // from here: both stay empty.
    if (const auto space = platform::volumeSpace(volumeFolder_)) {
        diskSize_ = space->total;
        freeSpace_ = std::int64_t(space->free);
    }
    return true;
}

int QOZZIPFILE::CHECKFORDISK_() {
    const int type = int(platform::driveType(volumeFolder_));
    bool answer = true;
    while ((answer && !ISDISKPRESENT_()) || newDiskRequest_) {
        if (partFiles(type)) {
            newDiskRequest_ = false;
            break;
        }
        if (unattended_) raise("QOZZIPFILE:__CHECKFORDISK", 11025);
        std::string question;
        if (currentDisk_ < 0) {
            question = LOADZIPSTR_(11033, "Please insert last disk in set");
        } else if (zipBusy_) {
            std::uint64_t size = diskSize_;
            if (maxVolumeSize_ != 0 && maxVolumeSize_ < size) size = maxVolumeSize_;
            lastDisk_ = std::uint32_t(currentDisk_);
            if (size > 0) {
                const std::uint64_t estimate =
                    std::uint64_t(archiveSize_ + 4 + keepFreeOnDisk1_) / size;
                if (estimate > lastDisk_) lastDisk_ = std::uint32_t(estimate);
                question = FORMATMSG_(LOADZIPSTR_(11034, "Please insert disk volume %d of %d"),
                                      {(long long)currentDisk_ + 1, (long long)lastDisk_ + 1});
            } else {
                question = FORMATMSG_(LOADZIPSTR_(11046, "Please insert disk volume %d"),
                                      {(long long)currentDisk_ + 1});
            }
        } else {
            question = FORMATMSG_(LOADZIPSTR_(11034, "Please insert disk volume %d of %d"),
                                  {(long long)currentDisk_ + 1, (long long)lastDisk_ + 1});
        }
        const std::string text =
            question + "\r\n" + FORMATMSG_(LOADZIPSTR_(11035, "\\nin drive: %s"), {driveRoot_});
        answer = platform::ui().ask(text, caption_, true);
        newDiskRequest_ = false;
    }
    newDiskRequest_ = false;
    if (!answer) raise("QOZZIPFILE:__CHECKFORDISK", 11007, false);
    return type;
}

bool QOZZIPFILE::ISRIGHTDISK_(int type) {
    if (partFiles(type)) {
        const std::string ext = FILEEXT(archivePath_);
        const std::size_t keep =
            archivePath_.size() >= 3 + ext.size() ? archivePath_.size() - 3 - ext.size() : 0;
        archivePath_ = archivePath_.substr(0, keep) + threeDigits(currentDisk_ + 1) + ext;
        return true;
    }
    return volumeLabel_ == label(currentDisk_ + 1);
}

void QOZZIPFILE::GETNEWDISK_(int disk) {
    if (reader_) reader_->CLOSE();
    currentDisk_ = disk;
    for (;;) {
        int type = 0;
        do {
            newDiskRequest_ = true;
            type = CHECKFORDISK_();
        } while (!ISRIGHTDISK_(type));
        reader_ = std::make_unique<QOZFILEBIN>(archivePath_);
        if (reader_->OPEN(QOZFILEBIN::kRead | QOZFILEBIN::kDenyWrite) != -1) return;
        if (partFiles(type)) raise("QOZZIPFILE:__GETNEWDISK", 11001);
        SHOWZIPMESSAGE_(11001, {});
    }
}

void QOZZIPFILE::DISKFREEANDSIZE_(int what) {
    const auto space = platform::volumeSpace(volumeFolder_);
    if (what & 1) freeSpace_ = space ? std::int64_t(space->free) : 0;
    if (what & 2) diskSize_ = space ? space->total : 0;
}

std::int32_t QOZZIPFILE::ZIPFORMAT_() {
    QOZFORMATDIALOG dialog(owner_, std::string(1, char('A' + formatDrive_)));
    dialog.SHOW();
    return std::int32_t(dialog.LASTRETURNCODE());
}

bool QOZZIPFILE::CHECKIFLASTDISK_(EndRecord& end, bool report) {
    comment_.clear();
    bool first = false;
    long number = 0;
    reader_ = std::make_unique<QOZFILEBIN>(archivePath_);
    if (reader_->OPEN(QOZFILEBIN::kRead) == -1) {
        if (report) raise("QOZZIPFILE:__CHECKIFLASTDISK", 11001);
        SHOWZIPMESSAGE_(11002, {});
        return false;
    }
    if (volumeLabel_.starts_with("PKBACK# ")) number = labelNumber(volumeLabel_);
    unsigned char head[4];
    if (reader_->READBLOCK(head, 4) == 4 && zipbytes::dword(head) == zipbytes::kSpanMarker &&
        reader_->READBLOCK(head, 4) == 4 && zipbytes::dword(head) == zipbytes::kLocalHeader)
        first = true;
    const std::int64_t physical = reader_->SEEK(0, 2);
    archiveSize_ = physical;
    if (physical >= 22 && reader_->SEEK(-22, 2) != -1 && reader_->READBLOCK(end.data(), 22) == 22 &&
        zipbytes::dword(end.data()) == zipbytes::kEndOfCentral)
        return true;

    std::vector<unsigned char> buffer;
    std::int64_t tail = 0;
    try {
        tail = std::min<std::int64_t>(65557, archiveSize_);
        // A file shorter than an end record: the tail read falls short.
        if (tail < 22) raise("QOZZIPFILE:__CHECKIFLASTDISK", 11011);
        buffer.resize(std::size_t(tail) + 1);
        if (reader_->SEEK(-tail, 2) == -1) raise("QOZZIPFILE:__CHECKIFLASTDISK", 11008);
        if (reader_->READBLOCK(buffer.data(), tail) < tail)
            raise("QOZZIPFILE:__CHECKIFLASTDISK", 11011);
    } catch (const QOZZIPFILEERROR&) {
        if (report) throw SearchFailed();
        return false;
    }
    for (std::int64_t i = tail - 22; i >= 0; --i) {
        if (buffer[i] != 'P' || buffer[i + 1] != 'K' || buffer[i + 2] != 5 || buffer[i + 3] != 6)
            continue;
        std::copy_n(buffer.begin() + i, 22, end.begin());
        const std::int64_t stop = i + 22 + zipbytes::word(&end[20]);
        // A comment length reaching past the end also moves the logical end
        // (its garbage part, then negative, counts as none).
        if (stop != tail) {
            archiveSize_ = archiveSize_ - tail + stop;
            bool padding = physical % 512 == 0 && tail - stop < 512;
            for (std::int64_t k = stop; padding && k < tail; ++k) padding = buffer[k] == 0;
            if (!padding) SHOWZIPMESSAGE_(10204, {});
        }
        const std::int64_t shown = std::min(stop, tail);
        if (shown > i + 22)
            comment_.assign(reinterpret_cast<const char*>(buffer.data() + i + 22),
                            std::size_t(shown - i - 22));
        return true;
    }
    if (report) {
        if (!first && number != 0)
            raise("QOZZIPFILE:__CHECKIFLASTDISK", 11038, ZipArg((long long)number));
        if (!first) raise("QOZZIPFILE:__CHECKIFLASTDISK", 11036);
        if (number == 1) raise("QOZZIPFILE:__CHECKIFLASTDISK", 11037);
        raise("QOZZIPFILE:__CHECKIFLASTDISK", 11045);
    }
    return false;
}

void QOZZIPFILE::WRITESPLIT_(const unsigned char* data, std::uint32_t length,
                             std::uint32_t minimum) {
    if (cancelRequest_) raise("QOZZIPFILE:__WRITESPLIT", 11007, false);
    for (;;) {
        if (!lastWritten_ || !lastWritten_->ISOPEN()) {
            const int type = CHECKFORDISK_();
            std::string name = outputPath_;
            if (partFiles(type)) {
                name = FILEFOLDER(outputPath_) + FILEBASENAME(outputPath_) +
                       threeDigits(currentDisk_ + 1) + FILEEXT(outputPath_);
            } else if (addOptions_.DISKSPANERASE()) {
                formatDrive_ = runtime::upperChar(driveRoot_.empty() ? 'A' : driveRoot_[0]) - 'A';
                volumeLabel_ = label(currentDisk_ + 1);
                const std::int32_t result = ZIPFORMAT_();
                if (result == -1) raise("QOZZIPFILE:__WRITESPLIT", 11007);
                if (result == -2) raise("QOZZIPFILE:__WRITESPLIT", 11007, false);
            }
            if (platform::TAMFICHERO(name) >= 0) {
                const long previous = std::max(1L, labelNumber(volumeLabel_));
                if (unattended_) raise("QOZZIPFILE:__WRITESPLIT", 11025);
                const std::string question =
                    FILEDOSTIME(name) == dateStamp_ && previous - 1 < currentDisk_
                        ? FORMATMSG_(LOADZIPSTR_(11040, "Overwrite previous disk no %d"),
                                     {(long long)previous})
                        : FORMATMSG_(LOADZIPSTR_(11039, "Overwrite previous file %s"), {name});
                const auto answer = platform::ui().askYesNoCancel(question, caption_);
                if (answer == platform::UserInterface::Answer::Cancel)
                    raise("QOZZIPFILE:__WRITESPLIT", 11007, false);
                if (answer == platform::UserInterface::Answer::No) {
                    bytesOnDisk_ = 0;
                    newDiskRequest_ = true;
                    continue;
                }
            }
            lastWritten_ = std::make_unique<QOZFILEBIN>(name);
            if (lastWritten_->CREATE() == -1) raise("QOZZIPFILE:__WRITESPLIT", 11009);
            volumeFolder_ = FILEFOLDER(name);
            DISKFREEANDSIZE_(1);
            if (maxVolumeSize_ > 0 && std::int64_t(maxVolumeSize_) < freeSpace_)
                freeSpace_ = maxVolumeSize_;
            if (currentDisk_ == 0) freeSpace_ -= keepFreeOnDisk1_;
            if (freeSpace_ < std::int64_t(minFreeVolumeSize_)) {
                lastWritten_->CLOSE();
                platform::BORRAFICHERO(name);
                if (unattended_) raise("QOZZIPFILE:__WRITESPLIT", 11025);
                const bool retry = platform::ui().askRetryCancel(
                    LOADZIPSTR_(11032, "This disk has not enough free space available"), caption_,
                    platform::UserInterface::Icon::Question);
                if (!retry) raise("QOZZIPFILE:__WRITESPLIT", 11007, false);
                bytesOnDisk_ = 0;
                newDiskRequest_ = true;
                continue;
            }
            if (!partFiles(type)) {
                volumeLabel_ = label(currentDisk_ + 1);
                if (!WRITEVOLUMELABEL(driveRoot_, volumeLabel_))
                    raise("QOZZIPFILE:__WRITESPLIT", 11005);
            }
        }
        // A head goes whole onto one volume; on a volume still empty it is
        // written across, since no volume would take it whole.
        if (minimum > 0 && minimum > freeSpace_ && bytesOnDisk_ > 0) {
            lastWritten_->SETDATETIME_(dateStamp_);
            lastWritten_->CLOSE();
            bytesOnDisk_ = 0;
            newDiskRequest_ = true;
            ++currentDisk_;
            continue;
        }
        const std::uint32_t piece = std::int64_t(length) < freeSpace_
                                        ? length
                                        : std::uint32_t(std::max<std::int64_t>(freeSpace_, 0));
        const std::int64_t written = lastWritten_->WRITEBLOCK(data, piece);
        if (copying_) notifyOwnerProgress(ZipProgress::UPDATE, {}, piece);
        if (written != std::int64_t(piece)) raise("QOZZIPFILE:__WRITESPLIT", 11010);
        bytesOnDisk_ += std::uint32_t(written);
        freeSpace_ -= piece;
        if (piece == length) return;
        lastWritten_->SETDATETIME_(dateStamp_);
        lastWritten_->CLOSE();
        freeSpace_ = 0;
        bytesOnDisk_ = 0;
        ++currentDisk_;
        newDiskRequest_ = true;
        data += piece;
        length -= piece;
    }
}

}  // namespace vyr::maintenance
