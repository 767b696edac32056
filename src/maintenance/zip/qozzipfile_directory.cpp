#include "maintenance/zip/qozzipfile.h"

#include <vector>

#include "maintenance/zip/zip_bytes.h"
#include "platform/file_routines.h"
#include "platform/user_interface.h"
#include "runtime/codepage.h"

namespace vyr::maintenance {

using zipbytes::backslashes;

std::string QOZZIPFILE::driveRootOf(const std::string& path) {
    if (path.size() >= 3 && path[1] == ':') return path.substr(0, 2) + "\\";
    if (path.starts_with("\\\\")) {
        // A path that ends before the share's backslash still gets it.
        const std::size_t server = path.find('\\', 2);
        if (server == std::string::npos) return path + "\\";
        const std::size_t share = path.find('\\', server + 1);
        if (share == std::string::npos) return path + "\\";
        return path.substr(0, share + 1);
    }
    return "\\";
}

std::string QOZZIPFILE::CONVERTCODEPAGE_(const std::string& text) const {
    const bool convert = (codePage_ == CodePage::AUTO && (host_ == 0 || host_ == 6)) ||
                         (codePage_ == CodePage::OEM && (host_ == 11 || madeBy_ == 50));
    if (!convert) return text;
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 128)
            out += runtime::oem850ToW1252(std::string(1, c));
        else
            out += c;
    }
    return out;
}

QOZZIPFILE& QOZZIPFILE::UPDATECONTENTS() {
    if (PROCESSING()) return *this;
    contents_ = QOZARRAY<QOZZIPDIRENTRY>();
    comment_.clear();
    archivePath_ = fileName_;
    if (fileName_.empty() || platform::TAMFICHERO(fileName_) <= 0) {
        if (owner_) owner_->ONQOZZIPDIRUPDATE();
        return *this;
    }
    readDirectory();
    if (owner_) owner_->ONQOZZIPDIRUPDATE();
    return *this;
}

void QOZZIPFILE::readDirectory() {
    bool failed = false;
    std::optional<platform::BusyCursor> busy(std::in_place);
    try {
        driveRoot_ = driveRootOf(archivePath_);
        volumeFolder_ = FILEFOLDER(archivePath_);
        if (!ISDISKPRESENT_()) raise("QOZZIPFILE:UPDATECONTENTS", 11004, ZipArg(driveRoot_));
        EndRecord end{};
        CHECKIFLASTDISK_(end, true);
        const std::uint16_t thisDisk = zipbytes::word(&end[4]);
        const std::uint16_t centralDisk = zipbytes::word(&end[6]);
        const std::uint16_t total = zipbytes::word(&end[10]);
        const std::uint32_t centralSize = zipbytes::dword(&end[12]);
        const std::uint32_t centralOffset = zipbytes::dword(&end[16]);
        const std::uint16_t commentLength = zipbytes::word(&end[20]);
        lastDisk_ = thisDisk;
        currentDisk_ = thisDisk;
        std::int64_t position = 0;
        if (thisDisk != centralDisk) {
            GETNEWDISK_(centralDisk);
            archiveSize_ = reader_->SEEK(0, 2);
            position = centralOffset;
        } else {
            position = archiveSize_ - std::int64_t(centralSize) - 22 - commentLength;
        }
        if (std::int64_t(centralOffset) != position) SHOWZIPMESSAGE_(10203, {});
        if (position < 0 || reader_->SEEK(position, 0) == -1)
            raise("QOZZIPFILE:UPDATECONTENTS", 10201);
        std::vector<unsigned char> name(260);
        std::vector<unsigned char> comment(65535);
        std::array<unsigned char, 46> header{};
        for (unsigned i = 0; i < total; ++i) {
            header.fill(0);
            while (reader_->READBLOCK(header.data(), 46) < 46) {
                if (currentDisk_ >= std::int32_t(lastDisk_))
                    raise("QOZZIPFILE:UPDATECONTENTS", 11013);
                GETNEWDISK_(currentDisk_ + 1);
            }
            if (zipbytes::dword(header.data()) != zipbytes::kCentralHeader)
                raise("QOZZIPFILE:UPDATECONTENTS", 11015);
            const std::uint16_t nameLength = zipbytes::word(&header[28]);
            const std::uint16_t extraLength = zipbytes::word(&header[30]);
            const std::uint16_t commentSize = zipbytes::word(&header[32]);
            // Names longer than the buffer are read whole all the same.
            if (name.size() < nameLength) name.resize(nameLength);
            if (reader_->READBLOCK(name.data(), nameLength) < nameLength)
                raise("QOZZIPFILE:UPDATECONTENTS", 11017);
            madeBy_ = header[4];
            host_ = header[5];
            const std::string entryName = backslashes(CONVERTCODEPAGE_(
                std::string(reinterpret_cast<const char*>(name.data()), nameLength)));
            if (reader_->SEEK(extraLength, 1) == -1) raise("QOZZIPFILE:UPDATECONTENTS", 10201);
            std::string entryComment;
            if (commentSize > 0) {
                if (reader_->READBLOCK(comment.data(), commentSize) < commentSize)
                    raise("QOZZIPFILE:UPDATECONTENTS", 11022);
                entryComment = CONVERTCODEPAGE_(
                    std::string(reinterpret_cast<const char*>(comment.data()), commentSize));
            }
            contents_.ADD(QOZZIPDIRENTRY(&header[4], entryName, entryComment));
        }
        lastDisk_ = thisDisk;
    } catch (const QOZZIPFILEERROR& error) {
        SHOWEXCEPTIONERROR_(error);
        failed = true;
    } catch (const std::exception&) {
        SHOWZIPMESSAGE_(10202, {});
        failed = true;
    }
    busy.reset();
    if (reader_) reader_->CLOSE();
    if (failed) fileName_.clear();
}

int QOZZIPFILE::RWCENTRALDIR_(QOZFILEBIN& output, EndRecord& end, std::int32_t shift) {
    try {
        std::array<unsigned char, 46> header{};
        const std::uint16_t total = zipbytes::word(&end[10]);
        for (unsigned i = 0; i < total; ++i) {
            if (reader_->READBLOCK(header.data(), 46) < 46)
                raise("QOZZIPFILE:__RWCENTRALDIR", 11013);
            if (zipbytes::dword(header.data()) != zipbytes::kCentralHeader)
                raise("QOZZIPFILE:__RWCENTRALDIR", 11015);
            zipbytes::putDword(&header[42],
                               std::uint32_t(std::int64_t(zipbytes::dword(&header[42])) + shift));
            if (output.WRITEBLOCK(header.data(), 46) < 46)
                raise("QOZZIPFILE:__RWCENTRALDIR", 11029);
            const std::uint32_t rest = std::uint32_t(zipbytes::word(&header[28])) +
                                       zipbytes::word(&header[30]) + zipbytes::word(&header[32]);
            if (rest > 65535) return -2;
            if (output.COPYFROM(*reader_, rest) < rest) raise("QOZZIPFILE:__RWCENTRALDIR", 11042);
        }
        if (reader_->SEEK(22, 1) == -1) raise("QOZZIPFILE:__RWCENTRALDIR", 11043);
        zipbytes::putDword(&end[16],
                           std::uint32_t(std::int64_t(zipbytes::dword(&end[16])) + shift));
        if (output.WRITEBLOCK(end.data(), 22) < 22) raise("QOZZIPFILE:__RWCENTRALDIR", 11030);
        const std::uint16_t commentLength = zipbytes::word(&end[20]);
        if (output.COPYFROM(*reader_, commentLength) < commentLength)
            raise("QOZZIPFILE:__RWCENTRALDIR", 11044);
        return 0;
    } catch (const std::exception&) {
        return -2;
    }
}

}  // namespace vyr::maintenance
