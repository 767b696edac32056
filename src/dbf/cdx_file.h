#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/os_file.h"

namespace vyr::dbf {

class CdxFile;
class CdxPager;
class CdxTree;
struct CdxNode;

// What a tag is: its name (up to 10 characters, kept upper case), its key and
// FOR expression texts (stored, not evaluated here), flags and key shape.
// keyType is 'C', 'N' or 'D'; keyLength is the key's byte count (8 for 'N'
// and 'D').
struct TagSpec {
    std::string name;
    std::string keyExpr;
    std::string forExpr;
    bool unique = false;
    bool descending = false;
    char keyType = 'C';
    int keyLength = 0;
};

// One index entry: the encoded key (see index_key.h) and its record number.
struct KeyEntry {
    std::string key;
    std::uint32_t recno;
};

// Hands out index entries one at a time, false at the end. The key stays
// valid until the next call.
using KeySource = std::function<bool(std::string_view& key, std::uint32_t& recno)>;

class KeySorter;

// One tag of a compound index file. Entries are always stored ascending by
// (key bytes, recno), whatever the descending flag says; the caller walks a
// descending tag backwards. Keys given to insert/remove/find are exactly
// keyLength bytes (longer ones are cut, shorter ones padded with blanks for
// 'C' keys). Every call may throw runtime::Error (Corruption) when a page of
// the file is damaged. The tag belongs to its CdxFile and is valid until the
// tag is dropped (here, or by another process as beginRead/beginWrite find)
// or the file is closed; replacing a tag keeps the object.
class CdxTag {
public:
    const TagSpec& spec() const { return spec_; }

    // Adds the entry (the caller holds the write lock, between beginWrite and
    // endWrite). Adding an entry that is already there changes nothing. While
    // the file holds inserts back (CdxFile::holdInserts) the entry waits in
    // memory until the tag is next read or changed otherwise, or the file
    // flushed: the held entries then go in sorted, together.
    void insert(std::string_view key, std::uint32_t recno);
    // Removes the entry; no-op when absent.
    void remove(std::string_view key, std::uint32_t recno);

    // A position on one entry. A cursor sees the tag as it was when it was
    // placed: after any change to the tag (or a beginRead that found another
    // process's changes) place it again (find() with its key and recno).
    // next()/prev() return false and leave the cursor invalid at the ends.
    class Cursor {
    public:
        Cursor() = default;
        bool valid() const { return leaf_ != nullptr; }
        std::string_view key() const;
        std::uint32_t recno() const;
        // The record number of the entry a step would reach when it lies
        // in the same page, else 0: a walk can ask for that record early.
        std::uint32_t nextRecno(bool forward) const;
        bool next();
        bool prev();

    private:
        friend class CdxTag;
        CdxTag* tag_ = nullptr;
        std::shared_ptr<const CdxNode> leaf_;
        int pos_ = 0;
    };

    Cursor first();
    Cursor last();
    // The first entry whose key, cut to the prefix's length, is >= prefix.
    Cursor lowerBound(std::string_view keyPrefix);
    // The last entry whose key, cut to the prefix's length, is <= prefix
    // (invalid if there is none).
    Cursor upperBound(std::string_view keyPrefix);
    // Exactly that entry, or an invalid cursor.
    Cursor find(std::string_view key, std::uint32_t recno);
    // The first entry at or after (key, recno), or an invalid cursor.
    Cursor atOrAfter(std::string_view key, std::uint32_t recno);
    // The number of entries in the tag.
    std::uint64_t keyCount();
    // Estimates for scroll bars, one page per tree level (CdxTree::rank,
    // atRank, estimatedCount): the fraction of the entries before (key,
    // recno), the entry at a fraction, the number of entries.
    double rank(std::string_view key, std::uint32_t recno);
    Cursor atRank(double fraction);
    std::uint64_t estimatedKeyCount();

    // Files written elsewhere may not record a tag's key type (this one
    // guesses 'C' then, and keyTypeRecorded() is false); the caller, which
    // knows the key expression's type, sets it here before reading the tag.
    // Changes nothing when it is the same.
    bool keyTypeRecorded() const { return keyTypeRecorded_; }
    void setKeyType(char keyType);

    CdxTag(const CdxTag&) = delete;
    CdxTag& operator=(const CdxTag&) = delete;
    ~CdxTag();

private:
    friend class CdxFile;
    CdxTag(CdxFile& file, TagSpec spec, std::uint32_t headerOffset, std::uint32_t root,
           bool keyTypeRecorded);

    std::string normalise(std::string_view key) const;
    void requireWritable(const char* operation) const;
    // Puts the held inserts into the tree, in (key, recno) order. A failure
    // drops every change of the file not written yet (changesLost()).
    void applyHeld();

    CdxFile& file_;
    TagSpec spec_;
    std::uint32_t headerOffset_;
    bool keyTypeRecorded_;
    std::unique_ptr<CdxTree> tree_;
    // Inserts held back: the key's bytes then the record number big-endian,
    // so that comparing entries bytewise orders them as the tree does.
    std::string held_;
};

// A compound index file (.cdx): a directory of tags, each a B-tree of 512-byte
// pages. Pages are read through a bounded cache; changes stay in the
// cache until endWrite()/flush() write them.
//
// Multi-process use: the caller takes its locks on the table file. Around
// every index read it calls beginRead() (which forgets the cached pages
// another process changed, as the change counter and the change log in the
// file's header tell), and around every change beginWrite()/endWrite() (endWrite
// writes the dirty pages and bumps the change counter).
class CdxFile {
public:
    // Opens an existing file. Throws runtime::Error (Open, with errno) when it
    // cannot be opened and (Corruption, naming the file and the fault) when
    // its header or tag directory is damaged.
    // cachePages bounds the number of decoded pages kept in memory and
    // cacheBytes the memory they take: a decoded page's size depends on its
    // keys' length and on how many of them it packs, so the same memory holds
    // more pages of a tag with short keys.
    static constexpr std::size_t kDefaultCachePages = 65536;
    static constexpr std::size_t kDefaultCacheBytes = std::size_t(32) << 20;
    static std::unique_ptr<CdxFile> open(const std::filesystem::path& path, bool readOnly,
                                         std::size_t cachePages = kDefaultCachePages,
                                         std::size_t cacheBytes = kDefaultCacheBytes);
    // Creates a new empty compound file, replacing any file of that name.
    static std::unique_ptr<CdxFile> create(const std::filesystem::path& path,
                                           std::size_t cachePages = kDefaultCachePages,
                                           std::size_t cacheBytes = kDefaultCacheBytes);
    // The same in `file` (new and empty, open for writing), which the
    // index keeps open.
    static std::unique_ptr<CdxFile> create(OsFile file, std::size_t cachePages = kDefaultCachePages,
                                           std::size_t cacheBytes = kDefaultCacheBytes);

    ~CdxFile();
    CdxFile(const CdxFile&) = delete;
    CdxFile& operator=(const CdxFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    bool readOnly() const { return readOnly_; }
    // For a file open shared for writing: its pages are written through a
    // shared mapping where the disk is local (see CdxPager::mapPages).
    void mapPages();

    // Tags in creation order (ascending tag-header offset): tag(i) is the
    // order numbered i + 1.
    std::size_t tagCount() const { return tags_.size(); }
    CdxTag& tag(std::size_t i) { return *tags_.at(i); }
    // The tag of that name (case-insensitive), or nullptr.
    CdxTag* findTag(std::string_view name);

    // Creates a tag, or replaces the tag of that name keeping its order
    // number, and builds it bottom-up from entries sorted by (key, recno);
    // for a unique tag only the first entry of each key is kept (entries out
    // of order are sorted first). Name: up to 10 characters, stored upper
    // case; keyLength 1..240 ('N' and 'D' keys are always 8). Cursors on a
    // replaced tag must be placed again.
    CdxTag& buildTag(const TagSpec& spec, std::vector<KeyEntry> sortedEntries);
    // The same from the entries of a sorter (keys of spec.keyLength bytes),
    // holding no more of them in memory than the sorter does.
    CdxTag& buildTag(const TagSpec& spec, KeySorter& sorted);
    // Removes the tag of that name (case-insensitive); no-op when absent.
    void dropTag(std::string_view name);

    void beginRead();
    void beginWrite();
    void endWrite();
    // A read without the caller's lock, on a local disk while the file shows
    // no change since it was last read here and no writer at work (false:
    // take the lock and beginRead). Pages read meanwhile throw CdxStaleRead
    // when a writer came; stillQuiet() checks the same for the caller's own
    // reads (records of the table).
    bool beginLockFreeRead();
    void endLockFreeRead();
    // Whether beginLockFreeRead can ever answer true for this file.
    bool lockFreePossible() const;
    bool stillQuiet() const;
    // Changes that must reach the file together (records of the table
    // included) are bracketed by these: beginChanges() writes the unfinished
    // mark before anything else, finishChanges() writes what is left and
    // clears it. A mark found set (unfinished(), as of the last open,
    // beginRead or beginWrite) by someone holding the table's index lock
    // means a writer stopped half-way and the index cannot be trusted.
    void beginChanges();
    void finishChanges();
    bool unfinished() const;
    // Drops every change not written yet; used after a failed change, whose
    // mark then stays on disk.
    void abandonChanges();
    // Takes the tags and pages of `built` (a new index of the same table,
    // finished) in place of its own, for a repair while other processes keep
    // the file open (the caller holds the table's index write lock): they
    // find another process's change at their next beginRead. A crash half-way
    // leaves the unfinished mark set.
    void takeContentsOf(CdxFile& built);
    // Bumped whenever the tags read from the file (their number, names,
    // expressions or flags) differ from those known before, as when another
    // process created, replaced or dropped a tag.
    std::uint64_t tagGeneration() const { return tagGeneration_; }
    // Bumped whenever beginRead/beginWrite found another process's changes
    // (and forgot the cached pages they wrote): while it stays, nothing in the index
    // nor, for callers that write records only inside their index changes,
    // in the records changed under the caller.
    std::uint64_t foreignChanges() const { return foreignChanges_; }
    // Writes the dirty pages and the header; sync() also makes them durable.
    void flush();
    void sync();

    // For a file nobody else reads meanwhile (an exclusive table): inserts
    // wait in memory, up to about `budgetBytes` of them for the whole file,
    // and go into their trees sorted (CdxTag::insert), which spares a
    // descent of the tree for most of them and visits each leaf once for
    // all its new keys. 0 inserts at once again (after putting in those
    // held). Flushes and every read of a tag put them in first; abandoning
    // changes drops them and ends the holding.
    void holdInserts(std::size_t budgetBytes);
    // Putting in held inserts failed: what the file had not written was
    // dropped, and the index must be rebuilt before it is used again (a new
    // file, or takeContentsOf).
    bool changesLost() const { return changesLost_; }

private:
    friend class CdxTag;
    CdxFile(std::filesystem::path path, bool readOnly, std::unique_ptr<CdxPager> pager);

    struct TagHeader {
        TagSpec spec;
        std::uint32_t root;
        bool keyTypeRecorded;
    };
    TagSpec checkedSpec(const TagSpec& given) const;
    CdxTag& buildFrom(const TagSpec& spec, const KeySource& entries);
    TagHeader readTagHeader(std::string_view name, std::uint32_t offset);
    void writeTagHeader(std::uint32_t offset, const TagSpec& spec, std::uint32_t root);
    void loadTags();
    void refresh();
    void requireWritable(const char* operation) const;
    std::string directoryKey(std::string_view name) const;
    std::size_t heldBytes() const;
    void applyHeld();
    void dropHeld();

    std::filesystem::path path_;
    bool readOnly_;
    std::unique_ptr<CdxPager> pager_;
    std::unique_ptr<CdxTree> directory_;
    std::vector<std::unique_ptr<CdxTag>> tags_;  // ascending header offset
    std::uint64_t tagGeneration_ = 0;
    std::uint64_t foreignChanges_ = 0;
    std::size_t heldBudget_ = 0;  // holdInserts; 0: inserts go in at once
    bool changesLost_ = false;
};

}  // namespace vyr::dbf
