/*
 * Walks two sorted sequences as one: a tag's own entries, minus those held as removed, and the set
 * of held added entries. The placing functions put each side next to a boundary, then landForward
 * or landBackward picks the side that supplies the current entry. Both leave the other side
 * waiting past that entry, so next() moves one side and compares again, while prev() first takes
 * both sides back. With no held entries, calls go straight to the tag's cursor and the merge state
 * stays unused.
 */
#include "dbf/order_cursor.h"

#include <iterator>

namespace vyr::dbf {

namespace {

// The smallest text above every text that begins with prefix (empty: none).
std::string pastPrefix(std::string_view prefix) {
    std::string s(prefix);
    while (!s.empty() && static_cast<unsigned char>(s.back()) == 0xFF) s.pop_back();
    // "AB" gives "AC"; "A" followed by 0xFF loses that byte first and gives "B". The unsigned cast
    // matches the byte order that key comparison uses.
    if (!s.empty()) s.back() = static_cast<char>(static_cast<unsigned char>(s.back()) + 1);
    return s;
}

// Must order as HeldEntries::Less does, or the merge would leave sequence: ("A", 7), ("A", 9),
// ("B", 1).
bool before(std::string_view ka, std::uint32_t ra, std::string_view kb, std::uint32_t rb) {
    const int c = ka.compare(kb);
    return c < 0 || (c == 0 && ra < rb);
}

}  // namespace

void OrderCursor::skipRemoved(CdxTag::Cursor& c, bool forward) const {
    if (held_->removed.empty()) return;
    // A loop, since several removed entries may be adjacent; it can run off the end and leave c
    // invalid.
    while (c.valid() && held_->removed.count(HeldEntries::Probe{c.key(), c.recno()}) != 0)
        forward ? c.next() : c.prev();
}

CdxTag::Cursor OrderCursor::tagEdge(bool first) const {
    CdxTag::Cursor c = first ? table_->first() : table_->last();
    skipRemoved(c, first);
    return c;
}

void OrderCursor::landForward() {
    const bool t = tag_.valid();
    const bool h = it_ != held_->added.end();
    valid_ = t || h;
    onTag_ = t && (!h || before(tag_.key(), tag_.recno(), it_->first, it_->second));
}

void OrderCursor::landBackward(CdxTag::Cursor tagBefore, Held::const_iterator heldBefore) {
    const Held& added = held_->added;
    const bool t = tagBefore.valid();
    const bool h = heldBefore != added.end();
    valid_ = t || h;
    if (!valid_) return;
    // Going back, the tag wins when the held entry sorts before it, the mirror of landForward.
    onTag_ = t && (!h || before(heldBefore->first, heldBefore->second, tagBefore.key(),
                                tagBefore.recno()));
    if (onTag_) {
        tag_ = std::move(tagBefore);
        // With no held entry before the boundary, the whole set lies after it, so its first entry
        // is the next one.
        it_ = h ? std::next(heldBefore) : added.begin();
    } else {
        it_ = heldBefore;
        if (t) {
            tag_ = std::move(tagBefore);
            tag_.next();
            skipRemoved(tag_, true);
        } else {
            // Likewise, no kept tag entry lies before the boundary, so the first kept one is the
            // next.
            tag_ = tagEdge(true);
        }
    }
}

OrderCursor OrderCursor::first(CdxTag& tag, const HeldEntries* held) {
    if (!held) return OrderCursor(tag.first());
    OrderCursor c(tag, held);
    c.tag_ = c.tagEdge(true);
    c.it_ = held->added.begin();
    c.landForward();
    return c;
}

OrderCursor OrderCursor::last(CdxTag& tag, const HeldEntries* held) {
    if (!held) return OrderCursor(tag.last());
    OrderCursor c(tag, held);
    const Held& added = held->added;
    c.landBackward(c.tagEdge(false), added.empty() ? added.end() : std::prev(added.end()));
    return c;
}

OrderCursor OrderCursor::lowerBound(CdxTag& tag, const HeldEntries* held, std::string_view prefix) {
    if (!held) return OrderCursor(tag.lowerBound(prefix));
    OrderCursor c(tag, held);
    c.tag_ = tag.lowerBound(prefix);
    c.skipRemoved(c.tag_, true);
    // Record number 0 sorts lowest, so no entry whose key equals the prefix is passed over.
    c.it_ = held->added.lower_bound(HeldEntries::Probe{prefix, 0});
    c.landForward();
    return c;
}

OrderCursor OrderCursor::upperBound(CdxTag& tag, const HeldEntries* held, std::string_view prefix) {
    if (!held) return OrderCursor(tag.upperBound(prefix));
    OrderCursor c(tag, held);
    CdxTag::Cursor tagBefore = tag.upperBound(prefix);
    c.skipRemoved(tagBefore, false);
    const Held& added = held->added;
    const std::string past = pastPrefix(prefix);
    // For prefix "AB" and held keys "AB1", "AB9" and "AC", past is "AC", above stands on "AC" and
    // the entry before it is "AB9". An empty past means no key can lie above the prefix, so the
    // search starts from the end.
    const auto above = past.empty() ? added.end() : added.lower_bound(HeldEntries::Probe{past, 0});
    c.landBackward(std::move(tagBefore), above == added.begin() ? added.end() : std::prev(above));
    return c;
}

OrderCursor OrderCursor::find(CdxTag& tag, const HeldEntries* held, std::string_view key,
                              std::uint32_t recno) {
    if (!held) return OrderCursor(tag.find(key, recno));
    OrderCursor c(tag, held);
    const HeldEntries::Probe probe{key, recno};
    const auto it = held->added.find(probe);
    if (it != held->added.end()) {
        c.it_ = it;
        c.onTag_ = false;
        c.valid_ = true;
        c.tag_ = tag.atOrAfter(key, recno);
        // A stale entry of the tag equal to the held one counts once.
        if (c.tag_.valid() && c.tag_.key() == key && c.tag_.recno() == recno) c.tag_.next();
        c.skipRemoved(c.tag_, true);
        return c;
    }
    // The tag may still contain this entry, so it must be refused before the tag is asked; c is
    // still invalid here.
    if (held->removed.count(probe) != 0) return c;
    c.tag_ = tag.find(key, recno);
    if (!c.tag_.valid()) return c;
    c.onTag_ = true;
    c.valid_ = true;
    // The held side has to wait past the found entry for next() and prev() to work from here.
    c.it_ = held->added.upper_bound(probe);
    return c;
}

bool OrderCursor::next() {
    if (!held_) return tag_.next();
    if (!valid_) return false;
    if (onTag_) {
        tag_.next();
        skipRemoved(tag_, true);
    } else {
        ++it_;
    }
    landForward();
    return valid_;
}

bool OrderCursor::prev() {
    if (!held_) return tag_.prev();
    if (!valid_) return false;
    // Both sides step to their last entry before the current one: the side
    // standing on it steps back, the other is on its first entry past it.
    CdxTag::Cursor tagBefore;
    if (tag_.valid()) {
        tagBefore = tag_;
        tagBefore.prev();
        skipRemoved(tagBefore, false);
    } else {
        // The tag side has run out going forward, so its last kept entry is the one before the
        // current position.
        tagBefore = tagEdge(false);
    }
    const Held& added = held_->added;
    landBackward(std::move(tagBefore), it_ == added.begin() ? added.end() : std::prev(it_));
    return valid_;
}

}  // namespace vyr::dbf
