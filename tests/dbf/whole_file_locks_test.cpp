#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "dbf/driver_settings.h"
#include "dbf/os_file.h"
#include "forked_child.h"
#include "runtime/error.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "table_fixture.h"

namespace {

// How the whole-file locks of this program behave: as the kernel keeps
// them, or as some file system would.
enum class FlockFault {
    None,
    Fails,         // every flock() fails with flockError
    NotSeen,       // flock() answers success and locks nothing
    AsByteRanges,  // flock() takes a byte-range lock on every byte, as shares do
};
FlockFault flockFault = FlockFault::None;
int flockError = 0;

}  // namespace

// Takes the place of the C library's flock for the whole test program.
extern "C" int flock(int fd, int operation) {
    switch (flockFault) {
        case FlockFault::None:
            break;
        case FlockFault::Fails:
            errno = flockError;
            return -1;
        case FlockFault::NotSeen:
            return 0;
        case FlockFault::AsByteRanges: {
            struct flock fl {};
            const int kind = operation & ~LOCK_NB;
            fl.l_type = kind == LOCK_SH ? F_RDLCK : kind == LOCK_EX ? F_WRLCK : F_UNLCK;
            fl.l_whence = SEEK_SET;
            if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return 0;
            if (errno == EAGAIN || errno == EACCES) errno = EWOULDBLOCK;
            return -1;
        }
    }
    return static_cast<int>(syscall(SYS_flock, fd, operation));
}

namespace vyr::dbf::test {
namespace {

namespace fs = std::filesystem;
using runtime::Error;
using runtime::GenCode;

// The share code of an open's failure, 0 when it opens.
int refusal(const fs::path& table, bool shared, bool readOnly = false) {
    try {
        DBSERVER t(table, shared, readOnly);
        return 0;
    } catch (const Error& e) {
        return e.osCode();
    }
}

// Whether a process of another engine gets the whole-file lock of `table`
// (LOCK_EX or LOCK_SH) on a descriptor of its own.
bool otherEngineLocks(const fs::path& table, int operation) {
    const std::string file = table.string();
    return succeeded(child([&] {
        const int fd = ::open(file.c_str(), O_RDONLY);
        return fd >= 0 && ::flock(fd, operation | LOCK_NB) == 0;
    }));
}

// The notices the driver gives while the object lives, and a file system
// behaving as `fault` says; what was found of file systems is forgotten at
// both ends, so that other tests find out afresh.
class FaultyFileSystem {
public:
    explicit FaultyFileSystem(FlockFault fault, int error = 0) {
        OsFile::forgetWholeLocks();
        flockFault = fault;
        flockError = error;
        setNoticeHandler(
            [this](Notice, const fs::path&, const std::string& text) { notices.push_back(text); });
    }
    ~FaultyFileSystem() {
        flockFault = FlockFault::None;
        setNoticeHandler({});
        OsFile::forgetWholeLocks();
    }
    FaultyFileSystem(const FaultyFileSystem&) = delete;
    FaultyFileSystem& operator=(const FaultyFileSystem&) = delete;

    std::vector<std::string> notices;
};

TEST(WholeFileLocks, AreTakenWhereTheFileSystemKeepsThemApart) {
    TableFixture fx;
    fx.open()->CLOSE();
    FaultyFileSystem fs(FlockFault::None);
    {
        DBSERVER exclusive(fx.path(), false);
        EXPECT_FALSE(otherEngineLocks(fx.path(), LOCK_SH));
    }
    {
        DBSERVER shared(fx.path(), true);
        EXPECT_TRUE(otherEngineLocks(fx.path(), LOCK_SH));
        EXPECT_FALSE(otherEngineLocks(fx.path(), LOCK_EX));
    }
    EXPECT_TRUE(fs.notices.empty());
}

// Where the file system keeps no whole-file lock (flock fails, or locks
// nothing another open sees) tables still open, shared and exclusively, with
// every record lock working; the user is told once that other engines'
// exclusive opens are not seen there. Where it keeps them as byte-range
// locks on every byte (as shares do) none is taken, so that record locks of
// several openers still work, and nothing is said: there the open lock's
// byte meets the other engines' locks.
TEST(WholeFileLocks, FileSystemsWithoutThemStillOpenEveryTable) {
    struct Case {
        const char* what;
        FlockFault fault;
        int error;
        bool told;
    };
    const Case cases[] = {
        {"no locks available", FlockFault::Fails, ENOLCK, true},
        {"not supported", FlockFault::Fails, EOPNOTSUPP, true},
        {"not implemented", FlockFault::Fails, ENOSYS, true},
        {"invalid", FlockFault::Fails, EINVAL, true},
        {"locking nothing", FlockFault::NotSeen, 0, true},
        {"as byte-range locks", FlockFault::AsByteRanges, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableFixture fx;
        {
            auto t = fx.open();
            TableFixture::fill(*t, {{"a", 1}, {"b", 2}});
        }
        FaultyFileSystem fs(c.fault, c.error);
        {
            DBSERVER a(fx.path(), true);
            DBSERVER b(fx.path(), true);
            EXPECT_TRUE(a.RLOCK(1));
            EXPECT_TRUE(b.RLOCK(2));
            EXPECT_FALSE(b.RLOCK(1));
            EXPECT_EQ(refusal(fx.path(), false), runtime::kSharingViolation);
        }
        {
            DBSERVER exclusive(fx.path(), false);
            EXPECT_EQ(refusal(fx.path(), true), runtime::kSharingViolation);
        }
        DBSERVER again(fx.path(), true, true);
        EXPECT_EQ(again.RECCOUNT(), 2u);
        EXPECT_EQ(fs.notices.size(), c.told ? 1u : 0u);
        if (c.told && !fs.notices.empty()) {
            EXPECT_NE(fs.notices[0].find(fx.dir_.path().string()), std::string::npos)
                << fs.notices[0];
        }
    }
}

// An exclusive open through a descriptor that can only read takes the
// whole-file lock exclusively: nobody else opens the table meanwhile, this
// engine's openers and others alike; and it is refused while anybody has
// the table open. Where no whole-file lock is taken it cannot be had.
TEST(WholeFileLocks, AnExclusiveOpenOfAFileThatCanOnlyBeReadKeepsOthersOut) {
    TableFixture fx;
    {
        auto t = fx.open();
        TableFixture::fill(*t, {{"a", 1}, {"b", 2}});
        t->CREATEORDER("NAME", "", "NAME");
    }
    // A file of another user: as root, the holder becomes nobody (files
    // 0644, folder opened to all); otherwise the files are made read-only.
    const bool root = ::geteuid() == 0;
    fs::permissions(fx.dir_.path(), fs::perms::owner_all | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
    if (!root)
        for (const auto& entry : fs::directory_iterator(fx.dir_.path()))
            fs::permissions(entry.path(), fs::perms::owner_read);
    const auto readerOnly = [&] {
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return false;
        return ::open(fx.path().c_str(), O_RDWR) < 0;
    };
    Signal held, done;
    const pid_t holder = child([&] {
        if (!readerOnly()) return false;
        DBSERVER t(fx.path(), false, true);
        if (t.SHARED() || t.RECCOUNT() != 2) return false;
        held.send();
        done.wait();
        return true;
    });
    ASSERT_TRUE(held.wait());
    EXPECT_EQ(refusal(fx.path(), true, true), runtime::kSharingViolation);
    if (root) {
        EXPECT_EQ(refusal(fx.path(), true), runtime::kSharingViolation);
    }
    EXPECT_FALSE(otherEngineLocks(fx.path(), LOCK_SH));
    done.send();
    EXPECT_TRUE(succeeded(holder));

    DBSERVER shared(fx.path(), true, true);
    EXPECT_TRUE(succeeded(child([&] {
        return readerOnly() && refusal(fx.path(), false, true) == runtime::kSharingViolation;
    })));
    shared.CLOSE();

    FaultyFileSystem noLocks(FlockFault::Fails, ENOLCK);
    EXPECT_TRUE(succeeded(child([&] {
        if (!readerOnly()) return false;
        try {
            DBSERVER t(fx.path(), false, true);
        } catch (const Error& e) {
            return e.genCode() == GenCode::Open && !e.canRetry();
        }
        return false;
    })));
}

// A FUSE mount (bindfs) keeps whole-file locks apart from byte-range ones:
// they are taken there, so another engine's exclusive open and this one's
// see each other.
TEST(WholeFileLocks, AreTakenOnAFuseMount) {
    vyr::test::TempDir dir;
    const fs::path under = dir / "under";
    const fs::path mount = dir / "mount";
    fs::create_directories(under);
    fs::create_directories(mount);
    std::string output;
    const char* bindfs = "/usr/bin/bindfs";
    if (!fs::exists("/dev/fuse") || !fs::exists(bindfs) ||
        vyr::test::runProgram({bindfs, under.string(), mount.string()}, output) != 0)
        GTEST_SKIP() << "no FUSE mount can be made here (/dev/fuse, " << bindfs << "): " << output;
    struct Unmount {
        fs::path at;
        ~Unmount() {
            std::string out;
            for (const char* tool :
                 {"/usr/bin/fusermount3", "/usr/bin/fusermount", "/bin/fusermount"})
                if (fs::exists(tool) && vyr::test::runProgram({tool, "-u", at.string()}, out) == 0)
                    return;
        }
    } unmount{mount};
    OsFile::forgetWholeLocks();
    const fs::path table = mount / "people.dbf";
    DBSERVER::DBCREATE(table, {{"NAME", 'C', 10, 0}});
    {
        DBSERVER exclusive(table, false);
        EXPECT_FALSE(otherEngineLocks(table, LOCK_SH)) << "an exclusive open here";
    }
    {
        DBSERVER a(table, true);
        DBSERVER b(table, true);
        ASSERT_TRUE(a.APPEND());
        a.UNLOCK();
        EXPECT_TRUE(a.RLOCK(1));
        EXPECT_FALSE(b.RLOCK(1));
        EXPECT_TRUE(otherEngineLocks(table, LOCK_SH));
        EXPECT_FALSE(otherEngineLocks(table, LOCK_EX)) << "shared opens here";
    }
    Signal held, done;
    const pid_t other = child([&] {
        const int fd = ::open(table.c_str(), O_RDONLY);
        if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
        held.send();
        done.wait();
        return true;
    });
    ASSERT_TRUE(held.wait());
    EXPECT_EQ(refusal(table, true), runtime::kSharingViolation);
    EXPECT_EQ(refusal(table, false), runtime::kSharingViolation);
    done.send();
    EXPECT_TRUE(succeeded(other));
    EXPECT_EQ(refusal(table, false), 0);
    OsFile::forgetWholeLocks();
}

}  // namespace
}  // namespace vyr::dbf::test
