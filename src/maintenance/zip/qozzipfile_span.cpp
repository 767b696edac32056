#include "maintenance/zip/qozzipfile.h"

#include <vector>

#include "maintenance/zip/zip_bytes.h"
#include "platform/file_routines.h"
#include "platform/user_interface.h"
#include "runtime/text.h"

namespace vyr::maintenance {

using zipbytes::backslashes;

namespace {

constexpr std::uint32_t kBuffer = 8192;

// Whether the reader stands at the end of its volume (it is left there).
bool atEnd(QOZFILEBIN& reader) {
    const std::int64_t here = reader.TELL();
    return reader.SEEK(0, 2) == here;
}

}  // namespace

void QOZZIPFILE::ALLOCSPANMEM_(std::uint32_t count) {
    spanList_ = std::make_unique<QOZARRAY<std::shared_ptr<ZipSpanRecord>>>();
    for (std::uint32_t i = 0; i < count; ++i) spanList_->ADD(std::make_shared<ZipSpanRecord>());
}

void QOZZIPFILE::DELETESPANMEM_() { spanList_.reset(); }

std::size_t QOZZIPFILE::FINDZIPENTRY_(std::uint32_t count, const std::string& name) const {
    const std::string wanted = runtime::upper(name);
    const auto& records = *spanList_->CONTENTS();
    for (std::uint32_t i = 1; i <= count && i <= records.size(); ++i)
        if (runtime::upper(records[i - 1]->name) == wanted) return i;
    raise("QOZZIPFILE:__FINDZIPENTRY", 11026);
}

void QOZZIPFILE::RWSPLITDATA_(unsigned char* buffer, std::uint32_t length, int code) {
    while (length >= 1) {
        const std::uint32_t piece = std::min(kBuffer, length);
        if (reader_->READBLOCK(buffer, piece) < piece) raise("QOZZIPFILE:__RWSPLITDATA", code);
        WRITESPLIT_(buffer, piece, 0);
        length -= piece;
    }
}

void QOZZIPFILE::WRITEJOIN_(const unsigned char* buffer, std::uint32_t length, int code) {
    if (lastWritten_->WRITEBLOCK(buffer, length) < std::int64_t(length))
        raise("QOZZIPFILE:__WRITEJOIN", code);
    if (copying_) notifyOwnerProgress(ZipProgress::UPDATE, {}, length);
}

void QOZZIPFILE::RWJOINDATA_(unsigned char* buffer, std::uint32_t length, int code) {
    while (length > 0) {
        const std::uint32_t piece = std::min(kBuffer, length);
        const std::int64_t got = reader_->READBLOCK(buffer, piece);
        if (got < std::int64_t(piece)) {
            if (!atEnd(*reader_)) raise("QOZZIPFILE:__RWJOINDATA", code);
            // The rest of the piece comes from the start of the next volume.
            if (got > 0) WRITEJOIN_(buffer, std::uint32_t(got), code);
            length -= std::uint32_t(std::max<std::int64_t>(got, 0));
            GETNEWDISK_(currentDisk_ + 1);
            continue;
        }
        WRITEJOIN_(buffer, std::uint32_t(got), code);
        length -= std::uint32_t(got);
    }
}

std::string QOZZIPFILE::readJoinHeader(unsigned char* header, std::uint32_t size,
                                       std::uint32_t signature, const HeaderCodes& codes,
                                       std::vector<unsigned char>& buffer) {
    while (reader_->READBLOCK(header, size) < std::int64_t(size)) {
        if (!atEnd(*reader_)) raise("QOZZIPFILE:__READSPAN", codes.shortHeader);
        GETNEWDISK_(currentDisk_ + 1);
    }
    if (zipbytes::dword(header) != signature) raise("QOZZIPFILE:__READSPAN", codes.signature);
    return readEntryName("QOZZIPFILE:__READSPAN", header, signature, codes.shortName, buffer);
}

std::string QOZZIPFILE::readEntryName(const char* operation, const unsigned char* header,
                                      std::uint32_t signature, int code,
                                      std::vector<unsigned char>& buffer) {
    // The name length stands 18 bytes before the end of a central header and
    // 4 before the end of a local one.
    const std::uint16_t nameLength =
        zipbytes::word(header + (signature == zipbytes::kCentralHeader ? 28 : 26));
    if (buffer.size() < nameLength) buffer.resize(nameLength);
    if (reader_->READBLOCK(buffer.data(), nameLength) < nameLength) raise(operation, code);
    return std::string(reinterpret_cast<const char*>(buffer.data()), nameLength);
}

int QOZZIPFILE::spanScope(const std::function<void()>& body) {
    int result = 0;
    try {
        body();
    } catch (const QOZZIPFILEERROR& error) {
        SHOWEXCEPTIONERROR_(error);
        result = -7;
    } catch (const std::exception&) {
        SHOWZIPMESSAGE_(11024, {});
        result = -9;
    }
    copying_ = false;
    notifyOwnerProgress(ZipProgress::END, {}, 0);
    DELETESPANMEM_();
    if (reader_ && reader_->ISOPEN()) reader_->CLOSE();
    if (lastWritten_ && lastWritten_->ISOPEN()) {
        lastWritten_->SETDATETIME_(dateStamp_);
        lastWritten_->CLOSE();
    }
    return result;
}

int QOZZIPFILE::WRITESPAN_(const std::string& source, const std::string& target) {
    const platform::BusyCursor busy;
    std::vector<unsigned char> buffer(kBuffer);
    zipBusy_ = true;
    driveRoot_ = driveRootOf(target);
    volumeFolder_ = FILEFOLDER(target);
    currentDisk_ = 0;
    freeSpace_ = 0;
    newDiskRequest_ = true;
    bytesOnDisk_ = 0;
    archivePath_ = source;
    reader_ = std::make_unique<QOZFILEBIN>(source);
    lastWritten_ = std::make_unique<QOZFILEBIN>(target);
    outputPath_ = target;
    copying_ = false;
    if (verbose_)
        notifyOwnerMessage("Now creating spanning chunks from " + source + " to " + target);
    const int result = spanScope([&] {
        if (!reader_->EXIST()) raise("QOZZIPFILE:__WRITESPAN", 11001);
        EndRecord end{};
        CHECKIFLASTDISK_(end, true);
        const std::int64_t sourceSize = archiveSize_;
        dateStamp_ = reader_->GETDATETIME_();
        if (reader_->GOTOP() == -1) raise("QOZZIPFILE:__WRITESPAN", 11008);
        const std::uint16_t total = zipbytes::word(&end[10]);
        ALLOCSPANMEM_(total);
        unsigned char marker[4];
        zipbytes::putDword(marker, zipbytes::kSpanMarker);
        WRITESPLIT_(marker, 4, 0);
        copying_ = true;
        notifyOwnerProgress(ZipProgress::TOTALFILES, {}, total);
        notifyOwnerProgress(ZipProgress::TOTALSIZE, {}, sourceSize);
        const std::string copyingWord = LOADZIPSTR_(10105, "Copying: ");
        for (unsigned i = 1; i <= total; ++i) {
            unsigned char local[30];
            if (reader_->READBLOCK(local, 30) < 30) raise("QOZZIPFILE:__WRITESPAN", 11012);
            if (zipbytes::dword(local) != zipbytes::kLocalHeader)
                raise("QOZZIPFILE:__WRITESPAN", 11014);
            const std::uint16_t nameLength = zipbytes::word(&local[26]);
            const std::uint16_t extraLength = zipbytes::word(&local[28]);
            const std::uint32_t compressed = zipbytes::dword(&local[18]);
            const bool descriptor = (zipbytes::word(&local[6]) & 8) != 0;
            const std::string name = readEntryName("QOZZIPFILE:__WRITESPAN", local,
                                                   zipbytes::kLocalHeader, 11016, buffer);
            ZipSpanRecord& record = **spanList_->GET(long(i));
            record.name = name;
            notifyOwnerMessage(copyingWord + backslashes(name));
            notifyOwnerProgress(ZipProgress::NEW, backslashes(name),
                                30 + nameLength + extraLength + compressed + (descriptor ? 16 : 0));
            WRITESPLIT_(local, 30, 30u + nameLength + extraLength);
            record.volume = std::uint16_t(currentDisk_);
            record.headerOffset = bytesOnDisk_ - 30;
            WRITESPLIT_(buffer.data(), nameLength, 0);
            RWSPLITDATA_(buffer.data(), extraLength, 11018);
            RWSPLITDATA_(buffer.data(), compressed, 11021);
            if (descriptor) {
                unsigned char data[16];
                RWSPLITDATA_(data, 16, 11020);
            }
        }
        const std::uint32_t centralSize = zipbytes::dword(&end[12]);
        const std::uint16_t commentLength = zipbytes::word(&end[20]);
        notifyOwnerMessage(copyingWord + "Central directory");
        notifyOwnerProgress(ZipProgress::NEW, "Central directory",
                            centralSize + 22 + commentLength);
        std::uint16_t centralDisk = 0;
        std::uint32_t centralOffset = 0;
        for (unsigned i = 1; i <= total; ++i) {
            unsigned char header[46];
            if (reader_->READBLOCK(header, 46) < 46) raise("QOZZIPFILE:__WRITESPAN", 11013);
            if (zipbytes::dword(header) != zipbytes::kCentralHeader)
                raise("QOZZIPFILE:__WRITESPAN", 11015);
            const std::uint16_t nameLength = zipbytes::word(&header[28]);
            const std::uint16_t extraLength = zipbytes::word(&header[30]);
            const std::uint16_t commentSize = zipbytes::word(&header[32]);
            const std::string name = readEntryName("QOZZIPFILE:__WRITESPAN", header,
                                                   zipbytes::kCentralHeader, 11017, buffer);
            const ZipSpanRecord& record = **spanList_->GET(long(FINDZIPENTRY_(total, name)));
            zipbytes::putWord(&header[34], record.volume);
            zipbytes::putDword(&header[42], record.headerOffset);
            WRITESPLIT_(header, 46, 46u + nameLength + extraLength + commentSize);
            if (i == 1) {
                centralDisk = std::uint16_t(currentDisk_);
                centralOffset = bytesOnDisk_ - 46;
            }
            WRITESPLIT_(buffer.data(), nameLength, 0);
            RWSPLITDATA_(buffer.data(), extraLength, 11019);
            RWSPLITDATA_(buffer.data(), commentSize, 11022);
        }
        zipbytes::putWord(&end[6], centralDisk);
        zipbytes::putDword(&end[16], centralOffset);
        zipbytes::putWord(&end[4], std::uint16_t(currentDisk_));
        WRITESPLIT_(end.data(), 22, 22u + commentLength);
        if (reader_->SEEK(22, 1) == -1) raise("QOZZIPFILE:__WRITESPAN", 11008);
        RWSPLITDATA_(buffer.data(), commentLength, 11023);
    });
    zipBusy_ = false;
    return result;
}

int QOZZIPFILE::READSPAN_(const std::string& source, std::string& target) {
    const platform::BusyCursor busy;
    std::vector<unsigned char> buffer(kBuffer);
    unzBusy_ = true;
    driveRoot_ = driveRootOf(source);
    volumeFolder_ = FILEFOLDER(source);
    currentDisk_ = -1;
    newDiskRequest_ = false;
    copying_ = false;
    archivePath_ = source;
    reader_ = std::make_unique<QOZFILEBIN>(source);
    const int result = spanScope([&] {
        if (!FILEBASENAME(target).empty()) {
            ERASEFILE_(target, deleteCanUndo_);
        } else {
            std::string name;
            if (!TEMPFILENAME(name, "zip", target)) raise("QOZZIPFILE:__READSPAN", 11027);
            target = name;
            platform::BORRAFICHERO(name);
        }
        std::string joined = target;
        if (runtime::upper(FILEEXT(joined)) != ".ZIP")
            joined = FILEFOLDER(joined) + FILEBASENAME(joined) + ".zip";
        lastWritten_ = std::make_unique<QOZFILEBIN>(joined);
        target = joined;
        if (lastWritten_->CREATE() == -1) raise("QOZZIPFILE:__READSPAN", 11009);

        EndRecord end{};
        int type = 2;
        do {
            if (type == 3 || type == 4) {
                const std::string ext = FILEEXT(archivePath_);
                const long n =
                    archivePath_.size() >= 3 + ext.size()
                        ? STRTOINT_(archivePath_.substr(archivePath_.size() - 3 - ext.size(), 3))
                        : 0;
                if (n == 1) raise("QOZZIPFILE:__READSPAN", 11037);
                raise("QOZZIPFILE:__READSPAN", 11038, ZipArg((long long)n));
            }
            type = CHECKFORDISK_();
            newDiskRequest_ = true;
        } while (!CHECKIFLASTDISK_(end, false));
        newDiskRequest_ = false;

        dateStamp_ = reader_->GETDATETIME_();
        // The current disk stays before the first volume until a volume is
        // asked for: a directory running short on the last volume goes on
        // with the first.
        lastDisk_ = zipbytes::word(&end[4]);
        const std::uint16_t centralDisk = zipbytes::word(&end[6]);
        if (lastDisk_ != centralDisk) GETNEWDISK_(centralDisk);
        if (reader_->SEEK(zipbytes::dword(&end[16]), 0) == -1)
            raise("QOZZIPFILE:__READSPAN", 11008);
        const std::uint16_t total = zipbytes::word(&end[10]);
        ALLOCSPANMEM_(total);
        std::int64_t sum = 0;
        for (unsigned i = 1; i <= total; ++i) {
            unsigned char header[46];
            while (reader_->READBLOCK(header, 46) < 46) {
                if (currentDisk_ >= std::int32_t(lastDisk_)) raise("QOZZIPFILE:__READSPAN", 11013);
                GETNEWDISK_(currentDisk_ + 1);
            }
            if (zipbytes::dword(header) != zipbytes::kCentralHeader)
                raise("QOZZIPFILE:__READSPAN", 11015);
            const std::uint16_t nameLength = zipbytes::word(&header[28]);
            const std::uint16_t extraLength = zipbytes::word(&header[30]);
            const std::uint16_t commentSize = zipbytes::word(&header[32]);
            if (buffer.size() < nameLength) buffer.resize(nameLength);
            if (reader_->READBLOCK(buffer.data(), nameLength) < nameLength)
                raise("QOZZIPFILE:__READSPAN", 11017);
            ZipSpanRecord& record = **spanList_->GET(long(i));
            record.name.assign(reinterpret_cast<const char*>(buffer.data()), nameLength);
            record.compressedSize = zipbytes::dword(&header[20]);
            sum += record.compressedSize + nameLength + extraLength + commentSize;
            if (reader_->SEEK(extraLength + commentSize, 1) == -1)
                raise("QOZZIPFILE:__READSPAN", 11008);
        }
        GETNEWDISK_(0);
        copying_ = true;
        notifyOwnerProgress(ZipProgress::TOTALFILES, {}, total);
        notifyOwnerProgress(ZipProgress::TOTALSIZE, {}, sum);
        unsigned char marker[4];
        if (reader_->READBLOCK(marker, 4) < 4 || zipbytes::dword(marker) != zipbytes::kSpanMarker)
            raise("QOZZIPFILE:__READSPAN", 11031);
        const std::string copyingWord = LOADZIPSTR_(10105, "Copying: ");
        for (unsigned i = 1; i <= total; ++i) {
            unsigned char local[30];
            const std::string name =
                readJoinHeader(local, 30, zipbytes::kLocalHeader, {11012, 11014, 11016}, buffer);
            const std::uint16_t nameLength = zipbytes::word(&local[26]);
            const std::uint16_t extraLength = zipbytes::word(&local[28]);
            const bool descriptor = (zipbytes::word(&local[6]) & 8) != 0;
            ZipSpanRecord& record = **spanList_->GET(long(FINDZIPENTRY_(total, name)));
            record.volume = 0;
            record.headerOffset = std::uint32_t(lastWritten_->TELL());
            std::uint32_t compressed = zipbytes::dword(&local[18]);
            notifyOwnerMessage(copyingWord + backslashes(name));
            notifyOwnerProgress(ZipProgress::NEW, backslashes(name),
                                30 + nameLength + extraLength + compressed + (descriptor ? 16 : 0));
            WRITEJOIN_(local, 30, 11028);
            WRITEJOIN_(buffer.data(), nameLength, 11028);
            RWJOINDATA_(buffer.data(), extraLength, 11018);
            if (compressed == 0) compressed = record.compressedSize;
            RWJOINDATA_(buffer.data(), compressed, 11021);
            if (descriptor) {
                unsigned char data[16];
                RWJOINDATA_(data, 16, 11020);
            }
        }
        copying_ = false;
        for (unsigned i = 1; i <= total; ++i) {
            unsigned char header[46];
            const std::string name =
                readJoinHeader(header, 46, zipbytes::kCentralHeader, {11013, 11015, 11017}, buffer);
            const std::uint16_t nameLength = zipbytes::word(&header[28]);
            const std::uint16_t extraLength = zipbytes::word(&header[30]);
            const std::uint16_t commentSize = zipbytes::word(&header[32]);
            if (i == 1) zipbytes::putDword(&end[16], std::uint32_t(lastWritten_->TELL()));
            const ZipSpanRecord& record = **spanList_->GET(long(FINDZIPENTRY_(total, name)));
            zipbytes::putDword(&header[42], record.headerOffset);
            zipbytes::putWord(&header[34], 0);
            WRITEJOIN_(header, 46, 11029);
            WRITEJOIN_(buffer.data(), nameLength, 11029);
            RWJOINDATA_(buffer.data(), extraLength, 11019);
            RWJOINDATA_(buffer.data(), commentSize, 11022);
        }
        zipbytes::putWord(&end[4], 0);
        zipbytes::putWord(&end[6], 0);
        WRITEJOIN_(end.data(), 22, 11030);
        // The comment follows the last volume's own end record.
        unsigned char skipped[22];
        if (reader_->READBLOCK(skipped, 22) < 22) raise("QOZZIPFILE:__READSPAN", 11023);
        RWJOINDATA_(buffer.data(), zipbytes::word(&end[20]), 11023);
    });
    if (result != 0) {
        if (!target.empty()) platform::BORRAFICHERO(target);
        target.clear();
    }
    unzBusy_ = false;
    return result;
}

}  // namespace vyr::maintenance
