/*
 * Feeds damaged compound indexes to the reader and checks that each one ends in an error naming
 * the file, not in a wrong answer or an endless walk. For every case a sound index of 2000 keys is
 * built, used once to show that it reads, then patched in one or two places and used again. The
 * patches go to fixed offsets, so they hold only while the writer lays out a new file as the
 * constants say; the root's place alone is read back from the tag header.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>

#include "dbf/cdx_file.h"
#include "runtime/error.h"
#include "support/files.h"
#include "support/temp_dir.h"

using vyr::dbf::CdxFile;
using vyr::dbf::KeyEntry;
using vyr::dbf::TagSpec;
using vyr::runtime::GenCode;
using vyr::test::TempDir;

namespace {

// Layout of the fixture: file header at 0, directory leaf at 1024, the tag's
// header at 1536, its leaves from 2560 on and its root after them.
constexpr std::uint32_t kDirectoryLeaf = 1024;
// Pages are 512 bytes and a header takes two of them, hence 1536 + 1024 = 2560 for the first leaf
// and 2560 + 512 = 3072 for the second.
constexpr std::uint32_t kTagHeader = 1536;
constexpr std::uint32_t kFirstLeaf = 2560;
constexpr std::uint32_t kSecondLeaf = 3072;

// Low byte first: le(0x7FFFFE00, 4) gives 00 FE FF 7F.
std::string le(std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xFF);
    return s;
}

// Interior nodes store their child pointers high byte first, unlike the headers and sibling links.
std::string be32(std::uint32_t v) {
    std::string s = le(v, 4);
    return {s.rbegin(), s.rend()};
}

// The bytes are unsigned so that values above 0x7F don't extend their sign, and bytes past the
// file's end read as 0.
std::uint32_t readLe32(const std::filesystem::path& p, std::uint64_t offset) {
    std::ifstream f(p, std::ios::binary);
    f.seekg(std::streamoff(offset));
    unsigned char b[4] = {};
    f.read(reinterpret_cast<char*>(b), 4);
    return b[0] | b[1] << 8 | b[2] << 16 | std::uint32_t(b[3]) << 24;
}

// Opens the file and uses every tag every way; answers the error it raised.
std::optional<vyr::runtime::Error> useAll(const std::filesystem::path& p) {
    try {
        auto f = CdxFile::open(p, false);
        for (std::size_t i = 0; i < f->tagCount(); ++i) {
            auto& tag = f->tag(i);
            for (auto c = tag.first(); c.valid(); c.next()) {
            }
            for (auto c = tag.last(); c.valid(); c.prev()) {
            }
            // The results are dropped here, since only a raised error counts.
            tag.keyCount();
            tag.lowerBound("K01");
            // The key goes in between K00500 and K00501 and comes out again, so the sound file
            // keeps its 2000 entries for the damage that follows.
            f->beginWrite();
            tag.insert("K00500X", 7);
            tag.remove("K00500X", 7);
            f->endWrite();
        }
    } catch (const vyr::runtime::Error& e) {
        return e;
    }
    return std::nullopt;
}

}  // namespace

TEST(CdxDamage, DamagedFilesGiveCorruptionErrors) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&, std::uint32_t rootPage)> damage;
    };
    // Most bad pointers are 0x7FFFFE00, a multiple of 512, so they fail for lying outside the file
    // and not for their alignment. An interior node has 12 bytes of header, then entries of key
    // (10), record number (4) and child (4), which puts the first child at root + 26. At 18 bytes
    // an entry a page holds 27, so a count of 200 can't be true.
    const Case cases[] = {
        {"bad signature", [](auto& p, auto) { vyr::test::patchFile(p, 14, std::string(1, '\0')); }},
        {"file cut short", [](auto& p, auto) { std::filesystem::resize_file(p, 1100); }},
        {"directory root outside the file",
         [](auto& p, auto) { vyr::test::patchFile(p, 0, le(0x7FFFFE00, 4)); }},
        {"tag root outside the file",
         [](auto& p, auto) { vyr::test::patchFile(p, kTagHeader, le(0x7FFFFE00, 4)); }},
        {"tag root not on a page",
         [](auto& p, auto) { vyr::test::patchFile(p, kTagHeader, le(kFirstLeaf + 3, 4)); }},
        {"impossible key length",
         [](auto& p, auto) { vyr::test::patchFile(p, kTagHeader + 12, le(0, 2)); }},
        {"tag header outside the file",
         [](auto& p, auto) { vyr::test::patchFile(p, kDirectoryLeaf + 24, le(0xFFFF, 2)); }},
        {"child pointer outside the file",
         [](auto& p, auto root) { vyr::test::patchFile(p, root + 12 + 10 + 4, be32(0x7FFFFE00)); }},
        {"child pointing to its parent",
         [](auto& p, auto root) { vyr::test::patchFile(p, root + 12 + 10 + 4, be32(root)); }},
        {"impossible key count in a leaf",
         [](auto& p, auto) { vyr::test::patchFile(p, kFirstLeaf + 2, le(0xFFFF, 2)); }},
        {"impossible key count in an interior node",
         [](auto& p, auto root) { vyr::test::patchFile(p, root + 2, le(200, 2)); }},
        {"bad bit layout",
         [](auto& p, auto) { vyr::test::patchFile(p, kFirstLeaf + 23, std::string(1, '\0')); }},
        {"impossible byte counts",
         [](auto& p, auto) { vyr::test::patchFile(p, kFirstLeaf + 24, "\xFF\xFF\xFF"); }},
        // The second key's one stored byte ("2" of K00002, after the five it
        // shares and the first key's six at the page's end) made "0".
        {"keys out of order in a leaf",
         [](auto& p, auto) { vyr::test::patchFile(p, kFirstLeaf + 512 - 7, "0"); }},
        {"bad node attributes",
         [](auto& p, auto) { vyr::test::patchFile(p, kFirstLeaf, le(0x55, 2)); }},
        {"sibling pointing back",
         [](auto& p, auto) { vyr::test::patchFile(p, kSecondLeaf + 8, le(kFirstLeaf, 4)); }},
        {"sibling loop with matching back links",
         [](auto& p, auto) {
             // The first two leaves become a ring in which each one's left link agrees with the
             // other's right link, so comparing neighbours doesn't reveal it.
             vyr::test::patchFile(p, kSecondLeaf + 8, le(kFirstLeaf, 4));
             vyr::test::patchFile(p, kFirstLeaf + 4, le(kSecondLeaf, 4));
         }},
        {"sibling outside the file",
         [](auto& p, auto) { vyr::test::patchFile(p, kFirstLeaf + 8, le(0x7FFFFE00, 4)); }},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir / "damaged.cdx";
        {
            auto f = CdxFile::create(path);
            TagSpec spec;
            spec.name = "CODIGO";
            spec.keyExpr = "CODIGO";
            spec.keyLength = 10;
            std::vector<KeyEntry> entries;
            char key[16];
            for (std::uint32_t r = 1; r <= 2000; ++r) {
                // Zero padding makes byte order equal numeric order, so the entries are already
                // sorted when the tag is built.
                std::snprintf(key, sizeof key, "K%05u", r);
                entries.push_back({key, r});
            }
            f->buildTag(spec, entries);
            f->flush();
        }
        ASSERT_FALSE(useAll(path).has_value()) << "the sound file must read";
        // Read after the first use, whose insert may have moved the root.
        const std::uint32_t root = readLe32(path, kTagHeader);
        // A root in the first leaf's place would mean a tag without interior nodes, and the root
        // patches would hit a leaf.
        ASSERT_GE(root, kSecondLeaf);
        c.damage(path, root);
        auto error = useAll(path);
        ASSERT_TRUE(error.has_value()) << "damage not noticed";
        EXPECT_TRUE(error->genCode() == GenCode::Corruption || error->genCode() == GenCode::Read)
            << error->what();
        EXPECT_EQ(error->fileName(), path.string());
    }
}
