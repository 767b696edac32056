#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "dbf/cdx_file.h"

namespace vyr::dbf {

// The entries of one tag that a batch holds back (DBSERVER::beginBatch):
// those its records will add when it publishes, and the tag's entries they
// will remove, each as (key, recno) in the tag's order (key bytes, then
// record number).
struct HeldEntries {
    using Entry = std::pair<std::string, std::uint32_t>;
    using Probe = std::pair<std::string_view, std::uint32_t>;
    struct Less {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const int c = std::string_view(a.first).compare(std::string_view(b.first));
            return c < 0 || (c == 0 && a.second < b.second);
        }
    };
    std::set<Entry, Less> added, removed;
    bool empty() const { return added.empty() && removed.empty(); }
    void clear() {
        added.clear();
        removed.clear();
    }
};

// A position on an order's entries as the tag will hold them once a batch
// has published: the tag's entries less `held->removed`, with `held->added`
// merged in. Without held entries (held null) it is the tag's own cursor
// and costs nothing more. Like the tag's cursor it sees the tag and the held
// entries as they were when it was placed: after a change to either, place
// it again. The held entries must outlive it.
class OrderCursor {
public:
    OrderCursor() = default;
    explicit OrderCursor(CdxTag::Cursor c) : tag_(std::move(c)) {}

    static OrderCursor first(CdxTag& tag, const HeldEntries* held);
    static OrderCursor last(CdxTag& tag, const HeldEntries* held);
    // The first entry whose key, cut to the prefix's length, is >= prefix.
    static OrderCursor lowerBound(CdxTag& tag, const HeldEntries* held, std::string_view prefix);
    // The last entry whose key, cut to the prefix's length, is <= prefix.
    static OrderCursor upperBound(CdxTag& tag, const HeldEntries* held, std::string_view prefix);
    // Exactly that entry (key of the tag's length), or an invalid cursor.
    static OrderCursor find(CdxTag& tag, const HeldEntries* held, std::string_view key,
                            std::uint32_t recno);

    bool valid() const { return held_ ? valid_ : tag_.valid(); }
    std::string_view key() const { return onTag() ? tag_.key() : std::string_view(it_->first); }
    std::uint32_t recno() const { return onTag() ? tag_.recno() : it_->second; }
    // The record a step is likely to reach, when cheap to tell (0 when not).
    std::uint32_t nextRecno(bool forward) const { return held_ ? 0 : tag_.nextRecno(forward); }
    // Step to the next (previous) entry; false, leaving the cursor invalid,
    // at the ends.
    bool next();
    bool prev();

private:
    using Held = std::set<HeldEntries::Entry, HeldEntries::Less>;
    OrderCursor(CdxTag& tag, const HeldEntries* held) : table_(&tag), held_(held) {}
    bool onTag() const { return !held_ || onTag_; }
    // Steps c over the tag's entries the batch removes.
    void skipRemoved(CdxTag::Cursor& c, bool forward) const;
    // The tag's first (last) entry the batch keeps.
    CdxTag::Cursor tagEdge(bool first) const;
    // With tag_ and it_ on the first entry of each at or after a boundary:
    // lands on the lower of the two.
    void landForward();
    // With tagBefore and before (end(): none) on the last entry of each
    // before a boundary: lands on the higher of the two, and puts the other
    // on its first entry past it.
    void landBackward(CdxTag::Cursor tagBefore, Held::const_iterator before);

    CdxTag* table_ = nullptr;
    const HeldEntries* held_ = nullptr;
    // The entry of the tag, and of the held ones, the cursor stands on
    // (onTag_ tells which); the other of the two is on its first entry past
    // that one (invalid, end(): none).
    CdxTag::Cursor tag_;
    Held::const_iterator it_;
    bool onTag_ = true;
    bool valid_ = false;
};

}  // namespace vyr::dbf
