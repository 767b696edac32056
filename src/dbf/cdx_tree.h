#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/cdx_file.h"
#include "dbf/cdx_node.h"
#include "dbf/cdx_pager.h"

namespace vyr::dbf {

// The B-tree of one tag (or of the tag directory): searches, leaf-to-leaf
// steps, inserts with page splits, removes with merges, and the bottom-up
// build. Keys handed to it are exactly keyLen bytes, except search prefixes,
// which may be shorter. A root change is written to the root pointer at
// rootOffset (the tag header, or the file header for the directory).
class CdxTree {
public:
    CdxTree(CdxPager& pager, std::uint32_t rootOffset, std::uint32_t root, int keyLen, char fill);

    std::uint32_t root() const { return root_; }
    // Takes the root read again from disk (another process changed it).
    void reload(std::uint32_t root);
    int keyLength() const { return keyLen_; }
    char fill() const { return fill_; }

    // A leaf and an entry in it; an empty leaf pointer is "no entry".
    struct Position {
        std::shared_ptr<const CdxNode> leaf;
        int pos = 0;
    };
    Position first();
    Position last();
    // The first entry whose key, cut to the prefix's length, is >= prefix
    // (orAbove false) or > prefix (orAbove true).
    Position seekPrefix(std::string_view prefix, bool above);
    // The first entry >= (key, recno).
    Position seekEntry(std::string_view key, std::uint32_t recno);
    // Moves one entry on; false (and no entry) at the end.
    bool step(Position& p, bool forward);

    // False when the entry was already there (insert) or absent (remove).
    bool insert(std::string_view key, std::uint32_t recno);
    // Inserts entries handed out in ascending (key, recno) order, skipping
    // those already there: one descent serves every entry that falls in the
    // leaf it reaches, and the parents are set once, when the entries move
    // on to another leaf (or the leaf must split).
    void insertAscending(const KeySource& entries);
    bool remove(std::string_view key, std::uint32_t recno);
    std::uint64_t count();
    // Estimates for scroll bars over large tags, from the node sizes along
    // a middle and the rightmost path (full subtrees except along the
    // rightmost path, as a bottom-up build leaves them), reading three pages
    // per level: the fraction of the entries that come before (key, recno)
    // (0 at the first entry), the entry at such a fraction, and the number
    // of entries (exact once count() has run).
    double rank(std::string_view key, std::uint32_t recno);
    Position atRank(double fraction);
    std::uint64_t estimatedCount();

    // Every page of the tree, for releasing it.
    std::vector<std::uint32_t> pages();

    // Writes a tree holding the entries (keyLen bytes each, strictly
    // ascending) on free pages, then new pages at the end of the file, leaves
    // packed full, and answers its root. Only the node being filled on each level is held in
    // memory, whatever the number of entries.
    static std::uint32_t build(CdxPager& pager, const KeySource& entries, int keyLen, char fill);

private:
    struct Step {
        std::uint32_t offset;
        int index;
    };
    using Path = std::vector<Step>;
    struct Shape {
        std::vector<std::uint64_t> full;   // a full subtree under each depth
        std::vector<std::uint64_t> right;  // the rightmost subtree under each depth
    };
    Shape shape();
    // The leaf holding the first entry not before the target; the steps
    // down to it go to `path` when one is given.
    template <class Before>
    std::uint32_t descend(Before before, Path* path);
    template <class Before>
    Position seek(Before before);
    std::uint32_t edgeLeaf(bool last);
    std::shared_ptr<const CdxNode> nextLeaf(const CdxNode& from, bool forward);
    void normalise(Position& p);
    void fixUp(Path& path, std::shared_ptr<CdxNode> node, bool atEnd);
    void fixRoot(std::shared_ptr<CdxNode> node, bool atEnd);
    std::shared_ptr<CdxNode> split(const std::shared_ptr<CdxNode>& node, bool atEnd);
    // Splits an overfull node until every piece fits (a leaf written
    // elsewhere may need more than two of our pages): the parent's entry
    // `at` is set to the node and one entry follows it for each new piece.
    // Answers the index of the last piece's entry.
    int splitInto(const std::shared_ptr<CdxNode>& node, bool atEnd, CdxNode& parent, int at);
    bool merge(CdxNode& parent, int index, const std::shared_ptr<CdxNode>& node);
    void absorb(const std::shared_ptr<CdxNode>& into, const std::shared_ptr<CdxNode>& from);
    void unlink(const CdxNode& node);
    void setRoot(std::uint32_t root);
    std::shared_ptr<CdxNode> writable(std::uint32_t offset) {
        return pager_.mutableNode(offset, keyLen_, fill_);
    }
    [[noreturn]] void corrupt(const std::string& what) const;

    CdxPager& pager_;
    std::uint32_t rootOffset_;
    std::uint32_t root_;
    int keyLen_;
    char fill_;
    std::int64_t count_ = -1;  // cached entry count, -1 when unknown
};

}  // namespace vyr::dbf
