// Tables written by another xBase engine (data/xbase-peer, see its README),
// each with what that engine itself read back: the walk of every tag and a
// thousand seeks. What we read must agree with it, and our changes to its
// files must leave every tag as a fresh rebuild would make it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"
#include "runtime/date.h"
#include "support/perl_xbase.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"

namespace vyr::dbf::test {
namespace {

namespace fs = std::filesystem;
using runtime::Date;
using runtime::Value;
using Recnos = std::vector<std::uint32_t>;

const fs::path kPeerData = vyr::test::sourceDir() / "tests/dbf/data/xbase-peer";
const std::vector<std::string> kTags = {"ASIENTO", "CTAFEC", "TIPNUM", "TEXTOD",
                                        "IMPD",    "CTAU",   "FECHA"};

// A writable copy of one of the peer's folders.
class PeerCopy {
public:
    explicit PeerCopy(const std::string& folder) {
        for (const auto& e : fs::directory_iterator(kPeerData / folder))
            if (e.path().stem() == "journal") {
                fs::copy_file(e.path(), dir_ / e.path().filename().string());
                fs::permissions(dir_ / e.path().filename().string(), fs::perms::owner_write,
                                fs::perm_options::add);
            }
    }
    fs::path table() const { return dir_ / "journal.dbf"; }

private:
    vyr::test::TempDir dir_;
};

Recnos walk(DBSERVER& t) {
    Recnos seen;
    // A walk that never ends is a fault of its own: bound it.
    const std::uint64_t limit = 2 * std::uint64_t(t.RECCOUNT()) + 2;
    for (t.GOTOP(); !t.EOF_() && seen.size() < limit; t.SKIP(1)) seen.push_back(t.RECNO());
    return seen;
}

Recnos readWalk(const fs::path& file) {
    std::ifstream in(file);
    Recnos out;
    for (std::uint32_t r; in >> r;) out.push_back(r);
    return out;
}

struct Seek {
    Value key;
    bool soft, last, found;
    std::uint32_t recno;
    bool eof;
    std::string line;
};

std::vector<Seek> readSeeks(const fs::path& file) {
    std::ifstream in(file);
    std::vector<Seek> out;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string part; std::getline(ss, part, '|');) f.push_back(part);
        if (f.size() != 7) continue;
        Seek s;
        if (f[0] == "C") {
            std::string bytes;
            for (std::size_t i = 0; i + 1 < f[1].size(); i += 2)
                bytes += char(std::stoi(f[1].substr(i, 2), nullptr, 16));
            s.key = bytes;
        } else if (f[0] == "N") {
            s.key = std::stod(f[1]);
        } else {
            s.key = Date::stod(f[1]);
        }
        s.soft = f[2] == "1";
        s.last = f[3] == "1";
        s.found = f[4] == "1";
        s.recno = std::uint32_t(std::stoul(f[5]));
        s.eof = f[6] == "1";
        s.line = line;
        out.push_back(std::move(s));
    }
    return out;
}

class PeerTables : public ::testing::TestWithParam<std::tuple<std::string, bool>> {
protected:
    void SetUp() override { setDeletedHidden(false); }
};

TEST_P(PeerTables, EveryWalkAndSeekAgreesWithTheWritingEngine) {
    const auto& [folder, shared] = GetParam();
    PeerCopy copy(folder);
    DBSERVER t(copy.table(), shared);
    ASSERT_EQ(t.orderCount(), int(kTags.size()));
    for (const auto& tag : kTags) {
        SCOPED_TRACE(tag);
        ASSERT_TRUE(t.SETORDER(tag));
        const Recnos expected = readWalk(kPeerData / folder / ("walk_" + tag + ".txt"));
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(walk(t), expected);
        int wrong = 0;
        for (const Seek& s : readSeeks(kPeerData / folder / ("seek_" + tag + ".txt"))) {
            t.SEEK(s.key, s.soft, s.last);
            if (t.FOUND() != s.found || t.RECNO() != s.recno || t.EOF_() != s.eof) {
                if (++wrong <= 5)
                    ADD_FAILURE() << s.line << " gave found " << t.FOUND() << " recno " << t.RECNO()
                                  << " eof " << t.EOF_();
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// Changes every kind of key field on records spread over the table: tags
// kept up while appending, built afterwards and packed all hold the other
// engine's leaves, which our changes split, merge and rewrite.
void editJournal(DBSERVER& t) {
    const std::uint32_t count = t.RECCOUNT();
    for (std::uint32_t r = 5; r <= count; r += 37) {
        t.GOTO(r);
        switch (r % 5) {
            case 0:
                t.FIELDPUT("CUENTA", "");
                t.FIELDPUT("IMPORTE", -double(r) / 4);
                break;
            case 1:
                t.FIELDPUT("CUENTA", "5720" + std::to_string(r));
                t.FIELDPUT("FECHA", Date::fromYmd(2031, 1 + r % 12, 1 + r % 28));
                break;
            case 2:
                t.FIELDPUT("TIPO", "Z");
                t.FIELDPUT("NUMERO", double(r * 3));
                t.FIELDPUT("TEXTO", "Texto cambiado " + std::to_string(r));
                break;
            case 3:
                t.DELETE();
                t.FIELDPUT("ASIENTO", double(900000 + r));
                break;
            default:
                t.FIELDPUT("FECHA", Date());
                t.FIELDPUT("IMPORTE", 0.0);
                break;
        }
    }
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(t.APPEND());
        t.FIELDPUT("ASIENTO", double(i * 77 % 3000));
        t.FIELDPUT("FECHA", Date::fromYmd(2020, 1 + i % 12, 1 + i));
        t.FIELDPUT("TIPO", std::string(1, "ABZ"[i % 3]));
        t.FIELDPUT("NUMERO", double(i));
        if (i % 4) t.FIELDPUT("CUENTA", "4300" + std::to_string(i % 9));
        t.FIELDPUT("IMPORTE", (i - 20) * 10.25);
        t.FIELDPUT("TEXTO", "Nuevo " + std::to_string(i));
    }
    ASSERT_TRUE(t.COMMIT());
}

TEST_P(PeerTables, EditsKeepEveryTagAsARebuildWouldMakeIt) {
    const auto& [folder, shared] = GetParam();
    PeerCopy copy(folder);
    std::map<std::string, Recnos> kept;
    {
        DBSERVER t(copy.table(), shared);
        editJournal(t);
        for (const auto& tag : kTags) {
            t.SETORDER(tag);
            kept[tag] = walk(t);
        }
    }
    // Read again from the files, then rebuilt from the records.
    DBSERVER t(copy.table(), false);
    for (const auto& tag : kTags) {
        t.SETORDER(tag);
        EXPECT_EQ(walk(t), kept[tag]) << tag << " read again";
    }
    t.REINDEX();
    for (const auto& tag : kTags) {
        // A unique tag keeps the first record of a key it already holds: a
        // record leaving a key does not hand its place to another one, as
        // in the other engines, so only a rebuild makes it whole.
        if (tag == "CTAU") continue;
        t.SETORDER(tag);
        EXPECT_EQ(walk(t), kept[tag]) << tag << " rebuilt";
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, PeerTables,
                         ::testing::Combine(::testing::Values("incr", "bulk", "pack"),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return std::get<0>(info.param) +
                                    (std::get<1>(info.param) ? "_shared" : "_exclusive");
                         });

TEST(PeerPrefixTable, LeavesSharingTheFillOfThePreviousKeyOpenWalkAndTakeChanges) {
    setDeletedHidden(false);
    PeerCopy copy("prefix");
    {
        DBSERVER t(copy.table(), false);
        ASSERT_TRUE(t.SETORDER("NAME"));
        Recnos all(20000);
        for (std::uint32_t i = 0; i < all.size(); ++i) all[i] = i + 1;
        EXPECT_EQ(walk(t), all);
        EXPECT_TRUE(t.SEEK(Value("K00001 A")));
        EXPECT_EQ(t.RECNO(), 2u);
        EXPECT_TRUE(t.SEEK(Value("K10000")));
        EXPECT_EQ(t.RECNO(), 19999u);

        // New keys inside their full leaves: the leaves we write back must
        // fit under our own compression.
        for (int i = 1; i <= 20000; i += 97) {
            ASSERT_TRUE(t.APPEND());
            t.FIELDPUT("NAME", "K" + std::string(5 - std::to_string(i).size(), '0') +
                                   std::to_string(i) + " B");
        }
        t.GOTO(3);
        t.FIELDPUT("NAME", "K00001 AA");
        ASSERT_TRUE(t.COMMIT());
    }
    DBSERVER t(copy.table(), false);
    t.SETORDER("NAME");
    const Recnos changed = walk(t);
    EXPECT_EQ(changed.size(), t.RECCOUNT());
    t.REINDEX();
    EXPECT_EQ(walk(t), changed);
}

}  // namespace
}  // namespace vyr::dbf::test
