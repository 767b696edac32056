/*
 * Reads, changes, tests and extracts a ZIP archive through one libzip handle. Additions and
 * removals stay pending in that handle until the commit closes it, which writes the file, and
 * opens a fresh one; if that opening fails the handle is null and later calls do nothing.
 * Extraction first chooses and checks entries by name, type and declared size, then writes them
 * one by one while counting the bytes that really come out. Entry names are converted to
 * Windows-1252 on reading and back to the system's encoding before they reach libzip or the file
 * system.
 */
#include "platform/zip_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <map>

#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "runtime/text.h"

namespace vyr::platform {

namespace fs = std::filesystem;

// Owns the libzip archive. Destroying it discards changes that were not committed, and `za` is
// null between a close and the next successful opening. `cancel` carries the answer of the
// progress function to libzip's separate cancel callback.
struct ZipArchive::Handle {
    zip_t* za = nullptr;
    bool cancel = false;
    ~Handle() {
        if (za) zip_discard(za);
    }
};

namespace {

// Splits at either separator and drops empty components: "a//b\c/" gives "a", "b", "c". A trailing
// separator therefore leaves no trace, and callers that must tell a folder from a file look at the
// entry itself.
std::vector<std::string> nameComponents(std::string_view name) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : name) {
        if (c == '/' || c == '\\') {
            if (!current.empty()) parts.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) parts.push_back(std::move(current));
    return parts;
}

std::string entryName(zip_t* za, zip_uint64_t i) {
    const char* raw = zip_get_name(za, i, ZIP_FL_ENC_RAW);
    if (!raw) return {};
    const std::string rawName(raw);
    const char* guessed = zip_get_name(za, i, ZIP_FL_ENC_GUESS);
    // libzip only changes a name it takes for DOS code page 437; those come
    // from Windows tools that write the OEM page, 850 on Spanish systems.
    if (guessed && rawName != guessed) return runtime::oem850ToW1252(rawName);
    return fromSystem(rawName);
}

// For entries made on Unix the high 16 bits of the attributes hold the file mode: 0xA1FF0000
// shifted gives 0xA1FF, whose type bits 0xA000 mean a symbolic link. An entry whose attributes
// cannot be read counts as no link.
bool isSymlink(zip_t* za, zip_uint64_t i) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, i, 0, &system, &attributes) != 0) return false;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// The file an entry name leads to, as the program looks files up: folders
// and name compared without regard to case, either separator, empty and "."
// components dropped.
std::string fileKey(std::string_view name) {
    // "Docs\.\a.txt" and "docs/A.TXT" both give "DOCS/A.TXT/". The key serves only for comparison,
    // never as a path.
    std::string key;
    for (const std::string& part : nameComponents(name)) {
        if (part == ".") continue;
        key += runtime::upper(part);
        key += '/';
    }
    return key;
}

// Why extracting `size` bytes kept in `packed` bytes of the archive passes
// the limits, or "" when it does not.
std::string limitPassed(const ZipLimits& limits, std::uint64_t size, std::uint64_t packed) {
    if (size > limits.maxTotalSize)
        return "the archive would expand to " + std::to_string(size) + " bytes, more than the " +
               std::to_string(limits.maxTotalSize) + " allowed; nothing was extracted";
    // The division drops the fraction, and the lower bound of 1 avoids dividing by zero. With the
    // default limits, 100 MiB kept in 256 KiB is a ratio of 400 and is refused, while 50 MiB kept
    // in 128 KiB has the same ratio but stays under the 64 MiB floor and passes.
    const std::uint64_t ratio = size / std::max<std::uint64_t>(packed, 1);
    if (size > limits.ratioFloor && ratio > limits.maxRatio)
        return "the archive would expand " + std::to_string(ratio) +
               " times its compressed size, more than the " + std::to_string(limits.maxRatio) +
               " allowed; nothing was extracted";
    return {};
}

std::string errorOf(zip_t* za) { return zip_error_strerror(zip_get_error(za)); }

}  // namespace

bool isSafeEntryName(std::string_view name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    // Refuses drive names, both "C:\x" and the drive-relative "C:x".
    if (name.size() >= 2 && name[1] == ':') return false;
    const auto parts = nameComponents(name);
    if (parts.empty()) return false;
    // Only a whole component counts, so "a..b" is accepted while "a/../b" and "a\..\b" are not.
    for (const std::string& p : parts)
        if (p == "..") return false;
    return true;
}

ZipArchive::ZipArchive(fs::path file, std::unique_ptr<Handle> handle)
    : file_(std::move(file)), handle_(std::move(handle)) {}

ZipArchive::~ZipArchive() = default;

std::unique_ptr<ZipArchive> ZipArchive::open(const fs::path& file, bool create,
                                             std::string* error) {
    int code = 0;
    zip_t* za = zip_open(file.c_str(), create ? ZIP_CREATE : 0, &code);
    if (!za) {
        if (error) {
            zip_error_t e;
            zip_error_init_with_code(&e, code);
            *error = zip_error_strerror(&e);
            zip_error_fini(&e);
        }
        return nullptr;
    }
    // From here the handle owns the archive, so it is released on every path.
    auto handle = std::make_unique<Handle>();
    handle->za = za;
    return std::unique_ptr<ZipArchive>(new ZipArchive(file, std::move(handle)));
}

// Opens the file again after a commit has ended the previous handle. The create flag is needed
// because libzip removes an archive left without entries, and the object must go on working with
// an empty one. The default password belongs to the libzip handle, so it has to be set again on
// each new one.
bool ZipArchive::reopen() {
    int code = 0;
    handle_->za = zip_open(file_.c_str(), ZIP_CREATE, &code);
    if (!handle_->za) return false;
    if (!password_.empty()) zip_set_default_password(handle_->za, password_.c_str());
    return true;
}

void ZipArchive::setPassword(std::string password) {
    password_ = std::move(password);
    if (handle_->za)
        zip_set_default_password(handle_->za, password_.empty() ? nullptr : password_.c_str());
}

// An entry libzip gives no data for, such as one marked for removal, is skipped. A position in the
// result is therefore not always the archive index; extract() and test() repeat the same skip to
// pair the two.
std::vector<ZipEntry> ZipArchive::entries() const {
    std::vector<ZipEntry> r;
    zip_t* za = handle_->za;
    if (!za) return r;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0) continue;
        ZipEntry e;
        e.name = entryName(za, zip_uint64_t(i));
        // libzip flags which fields it filled in; the others are undefined, so they are replaced
        // by 0.
        e.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        e.compressedSize = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
        e.modified = (st.valid & ZIP_STAT_MTIME) ? st.mtime : 0;
        e.crc = (st.valid & ZIP_STAT_CRC) ? st.crc : 0;
        e.directory = !e.name.empty() && e.name.back() == '/';
        e.encrypted =
            (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        r.push_back(std::move(e));
    }
    return r;
}

// Gives the archive index of the first entry with this name, or -1 when there is none or no
// archive is open. Only case is ignored: "a\b" does not find "a/b".
long long ZipArchive::indexOf(std::string_view name) const {
    zip_t* za = handle_->za;
    if (!za) return -1;
    const std::string wanted = runtime::upper(name);
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0) continue;
        if (runtime::upper(entryName(za, zip_uint64_t(i))) == wanted) return i;
    }
    return -1;
}

bool ZipArchive::add(const fs::path& file, std::string_view name, ZipAddMode mode) {
    zip_t* za = handle_->za;
    if (!za) return false;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        lastError_ = "not a readable file: " + file.string();
        return false;
    }
    const long long existing = indexOf(name);
    if (mode != ZipAddMode::Add) {
        if (existing < 0 && mode == ZipAddMode::Freshen) return false;
        if (existing >= 0) {
            zip_stat_t zs;
            zip_stat_index(za, zip_uint64_t(existing), 0, &zs);
            // The file must be at least 2 seconds newer: against an entry stamped 100, a file
            // stamped 101 is skipped and one stamped 102 replaces it. A skip leaves lastError() as
            // it was.
            if (st.st_mtime <= zs.mtime + 1) return false;
        }
    }
    // The source only names the file, from its start to its end; libzip reads the data when the
    // archive is closed.
    zip_source_t* source = zip_source_file(za, file.c_str(), 0, -1);
    if (!source) {
        lastError_ = errorOf(za);
        return false;
    }
    zip_int64_t index = existing;
    if (existing >= 0) {
        if (zip_file_replace(za, zip_uint64_t(existing), source, 0) != 0) index = -1;
    } else {
        index = zip_file_add(za, toSystem(name).c_str(), source, ZIP_FL_ENC_UTF_8);
    }
    if (index < 0) {
        lastError_ = errorOf(za);
        // libzip takes over the source only when the add or replace succeeds; after a failure it
        // is still ours to free.
        zip_source_free(source);
        return false;
    }
    const auto i = zip_uint64_t(index);
    // Setting the time stamp also gives the entry its changed directory
    // record; without one, libzip 1.7 crashes in zip_stat_index() on an entry
    // whose data was replaced.
    zip_file_set_mtime(za, i, st.st_mtime, 0);
    if (level_ == 0)
        zip_set_file_compression(za, i, ZIP_CM_STORE, 0);
    else
        zip_set_file_compression(za, i, ZIP_CM_DEFLATE, level_ < 0 ? 0 : zip_uint32_t(level_));
    if (!password_.empty() &&
        zip_file_set_encryption(za, i, ZIP_EM_AES_256, password_.c_str()) != 0) {
        lastError_ = errorOf(za);
        return false;
    }
    return true;
}

bool ZipArchive::addFolder(std::string_view name) {
    zip_t* za = handle_->za;
    if (!za) return false;
    std::string folder(name);
    if (folder.empty()) return false;
    // The slash goes on before the lookup, so that a file entry "a" is not mistaken for the folder
    // "a/".
    if (folder.back() != '/') folder += '/';
    if (indexOf(folder) >= 0) return true;
    if (zip_dir_add(za, toSystem(folder).c_str(), ZIP_FL_ENC_UTF_8) < 0) {
        lastError_ = errorOf(za);
        return false;
    }
    return true;
}

bool ZipArchive::remove(std::string_view name) {
    // A closed archive also answers -1 here, so the null handle never reaches libzip. The indexes
    // of the other entries do not move until the commit.
    const long long i = indexOf(name);
    if (i < 0) return false;
    return zip_delete(handle_->za, zip_uint64_t(i)) == 0;
}

bool ZipArchive::commit() {
    zip_t* za = handle_->za;
    if (!za) return false;
    // A cancelled commit leaves the flag set, which would stop the next one at once.
    handle_->cancel = false;
    if (progress_) {
        // The callbacks are tied to the libzip handle and each commit ends with a new one, so they
        // are registered every time. 0.01 asks for a call about every hundredth of the work. The
        // progress callback cannot stop libzip by itself, so it only records the answer that the
        // cancel callback returns.
        zip_register_progress_callback_with_state(
            za, 0.01,
            [](zip_t*, double done, void* self) {
                auto* a = static_cast<ZipArchive*>(self);
                if (!a->progress_(done)) a->handle_->cancel = true;
            },
            nullptr, this);
        zip_register_cancel_callback_with_state(
            za,
            [](zip_t*, void* self) {
                return static_cast<ZipArchive*>(self)->handle_->cancel ? 1 : 0;
            },
            nullptr, this);
    }
    // On success libzip frees the handle; on failure or cancellation it stays open and must be
    // discarded, after its error text has been copied. The file is then opened again unchanged,
    // and the pending changes are lost.
    if (zip_close(za) != 0) {
        lastError_ = errorOf(za);
        zip_discard(za);
        handle_->za = nullptr;
        reopen();
        return false;
    }
    handle_->za = nullptr;
    return reopen();
}

// Writes one entry below `target` and lowers `budget` by the bytes written out. The name must
// already have passed isSafeEntryName(), which also ensures at least one component, so the
// subtraction below cannot wrap.
bool ZipArchive::extractOne(zip_uint64_t index, const ZipEntry& entry, const fs::path& target,
                            std::uint64_t& budget) {
    const auto parts = nameComponents(entry.name);
    // For the file "a/b/c.txt" the folders are "a" and "b"; for the folder entry "a/b/" they are
    // both components, and nothing more is left to do.
    const std::size_t folders = entry.directory ? parts.size() : parts.size() - 1;
    fs::path p = target;
    for (std::size_t k = 0; k < folders; ++k) {
        p /= toSystem(parts[k]);
        struct stat st {};
        // lstat() looks at the link itself, where stat() would report the folder it points to.
        if (::lstat(p.c_str(), &st) == 0) {
            // An existing link could lead anywhere: only real folders are entered.
            if (!S_ISDIR(st.st_mode)) return false;
        } else if (::mkdir(p.c_str(), 0755) != 0) {
            return false;
        }
    }
    if (entry.directory) return true;
    p /= toSystem(parts.back());

    zip_file_t* in = zip_fopen_index(handle_->za, index, 0);
    if (!in) {
        lastError_ = errorOf(handle_->za);
        return false;
    }
    // O_NOFOLLOW makes the opening fail when the last component is a symbolic link, which the
    // folder loop has not looked at. An existing regular file is emptied and overwritten.
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    std::array<char, 65536> buffer;
    // The sizes checked beforehand are the archive's word: data that expands
    // beyond its entry's size or the total allowed is cut off.
    std::uint64_t room = std::min(entry.size, budget);
    while (ok) {
        const zip_int64_t n = zip_fread(in, buffer.data(), buffer.size());
        if (n < 0) {
            lastError_ = zip_error_strerror(zip_file_get_error(in));
            ok = false;
        }
        if (n <= 0) break;
        // Checked before the write, so no byte beyond the limit reaches the disk: with 10 bytes of
        // room, a block of 12 fails the entry.
        if (std::uint64_t(n) > room) {
            lastError_ = "the entry " + entry.name + " expands beyond the size the archive gives";
            ok = false;
            break;
        }
        room -= std::uint64_t(n);
        // The budget is shared by the whole extraction, and bytes of an entry that fails later
        // stay counted.
        budget -= std::uint64_t(n);
        zip_int64_t written = 0;
        // write() may take only part of the block or be interrupted by a signal, so it goes on
        // from where it stopped.
        while (ok && written < n) {
            const ssize_t w = ::write(fd, buffer.data() + written, size_t(n - written));
            if (w < 0 && errno == EINTR) continue;
            ok = w > 0;
            written += w > 0 ? w : 0;
        }
    }
    zip_fclose(in);
    if (fd >= 0) {
        // The time is set after the last write, which would otherwise change it again. A stamp of
        // 0 stands for none and keeps the current time.
        if (ok && entry.modified) {
            const struct timespec times[2] = {{entry.modified, 0}, {entry.modified, 0}};
            ::futimens(fd, times);
        }
        // Closing can report a late write error, so its result counts too; it comes first in the
        // expression so that the file is closed even after a failure. An incomplete file is then
        // removed.
        ok = ::close(fd) == 0 && ok;
        if (!ok) ::unlink(p.c_str());
    }
    return ok;
}

int ZipArchive::extract(const fs::path& target, const std::vector<std::string>& names) {
    refused_.clear();
    failed_.clear();
    lastError_.clear();
    if (!handle_->za) return 0;
    std::vector<std::string> wanted;
    for (const std::string& n : names) wanted.push_back(runtime::upper(n));
    std::error_code ec;
    fs::create_directories(target, ec);
    const auto all = entries();
    const zip_int64_t n = zip_get_num_entries(handle_->za, 0);
    std::map<std::string, int> filesPerKey;
    // Counts over the whole archive and not just the names asked for, so an entry that shares its
    // file with another is refused even when it is requested alone.
    for (const ZipEntry& entry : all)
        if (!entry.directory) ++filesPerKey[fileKey(entry.name)];

    struct Chosen {
        zip_uint64_t index;
        ZipEntry entry;
    };
    std::vector<Chosen> chosen;
    std::size_t e = 0;
    // `i` is the archive index and `e` the position in `all`. If entry 1 of 0..2 is marked for
    // removal, index 2 pairs with all[1].
    for (zip_int64_t i = 0; i < n && e < all.size(); ++i) {
        zip_stat_t st;
        if (zip_stat_index(handle_->za, zip_uint64_t(i), 0, &st) != 0) continue;
        const ZipEntry& entry = all[e++];
        if (!wanted.empty() &&
            std::find(wanted.begin(), wanted.end(), runtime::upper(entry.name)) == wanted.end())
            continue;
        if (!isSafeEntryName(entry.name) || isSymlink(handle_->za, zip_uint64_t(i)) ||
            (!entry.directory && filesPerKey[fileKey(entry.name)] > 1)) {
            refused_.push_back(entry.name);
            continue;
        }
        chosen.push_back({zip_uint64_t(i), entry});
    }

    std::uint64_t size = 0, packed = 0;
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    for (const Chosen& c : chosen) {
        // The sum stops at the largest value instead of wrapping round to a small total that would
        // pass the limits.
        size = c.entry.size > most - size ? most : size + c.entry.size;
        packed = c.entry.compressedSize > most - packed ? most : packed + c.entry.compressedSize;
    }
    if (std::string passed = limitPassed(limits_, size, packed); !passed.empty()) {
        lastError_ = std::move(passed);
        return 0;
    }

    int done = 0;
    // The check above used the declared sizes; this counts the bytes really expanded, across all
    // entries.
    std::uint64_t budget = limits_.maxTotalSize;
    for (const Chosen& c : chosen) {
        if (extractOne(c.index, c.entry, target, budget))
            ++done;
        else
            failed_.push_back(c.entry.name);
    }
    return done;
}

// Decompresses each file entry and throws the data away. Folder entries count as sound without
// being read, and the list of refused entries is not touched.
int ZipArchive::test() {
    failed_.clear();
    lastError_.clear();
    if (!handle_->za) return 0;
    int sound = 0;
    const auto all = entries();
    const zip_int64_t n = zip_get_num_entries(handle_->za, 0);
    std::size_t e = 0;
    std::array<char, 65536> buffer;
    for (zip_int64_t i = 0; i < n && e < all.size(); ++i) {
        zip_stat_t st;
        if (zip_stat_index(handle_->za, zip_uint64_t(i), 0, &st) != 0) continue;
        const ZipEntry& entry = all[e++];
        if (entry.directory) {
            ++sound;
            continue;
        }
        zip_file_t* in = zip_fopen_index(handle_->za, zip_uint64_t(i), 0);
        bool ok = in != nullptr;
        // The extraction's rule: data that expands beyond its entry's size
        // is a damaged entry, though the library reads it all.
        std::uint64_t room = entry.size;
        while (ok) {
            // libzip compares the CRC when it reaches the end of the data, so the entry must be
            // read until 0 or an error comes back.
            const zip_int64_t got = zip_fread(in, buffer.data(), buffer.size());
            if (got < 0) ok = false;
            if (got <= 0) break;
            if (std::uint64_t(got) > room) {
                lastError_ =
                    "the entry " + entry.name + " expands beyond the size the archive gives";
                ok = false;
                break;
            }
            room -= std::uint64_t(got);
        }
        if (in) zip_fclose(in);
        if (ok)
            ++sound;
        else
            failed_.push_back(entry.name);
    }
    return sound;
}

}  // namespace vyr::platform
