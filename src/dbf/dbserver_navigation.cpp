#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "dbf/dbserver.h"
#include "dbf/dbserver_private.h"

namespace vyr::dbf {

using Cursor = OrderCursor;

bool DBSERVER::Impl::GOTO(std::uint32_t recno) {
    ensureOpen("GOTO");
    writeBack();
    followTagList();
    found_ = false;
    bof_ = false;
    if (recno > header_.recCount) refreshCount();
    if (recno < 1 || recno > header_.recCount) {
        goEof();
        return false;
    }
    load(recno);
    return true;
}

bool DBSERVER::Impl::GOTOP() {
    ensureOpen("GOTOP");
    writeBack();
    found_ = false;
    bool ok = moveEdge(true);
    bof_ = !ok;
    return ok;
}

bool DBSERVER::Impl::GOBOTTOM() {
    ensureOpen("GOBOTTOM");
    writeBack();
    found_ = false;
    bool ok = moveEdge(false);
    bof_ = !ok;
    return ok;
}

bool DBSERVER::Impl::SKIP(long n) {
    ensureOpen("SKIP");
    writeBack();
    found_ = false;
    if (n == 0) {
        // Reread the record: another user may have changed it.
        if (!eof_) load(recno_);
        return !eof_;
    }
    unsigned long steps = static_cast<unsigned long>(std::labs(n));
    if (n > 0) {
        bof_ = false;
        if (eof_) return false;
        for (unsigned long i = 0; i < steps; ++i) {
            if (!moveBy(true)) {
                goEof();
                return false;
            }
        }
        return true;
    }
    if (eof_) {
        if (!moveEdge(false)) {
            bof_ = true;
            return false;
        }
        --steps;
    }
    for (unsigned long i = 0; i < steps; ++i) {
        if (!moveBy(false)) {
            moveEdge(true);
            bof_ = true;
            return false;
        }
    }
    bof_ = false;
    return true;
}

// Goes to the first (top) or last visible record of the active order, or to
// end of file when there is none.
bool DBSERVER::Impl::moveEdge(bool top) {
    if (active_ == 0) {
        refreshCount();
        const std::uint32_t count = header_.recCount;
        for (std::uint32_t i = 0; i < count; ++i) {
            load(top ? i + 1 : count - i);
            if (visible()) return true;
        }
        goEof();
        return false;
    }
    return readingIndex(
        [&] {
            Order& o = activeOrder();
            Cursor c = orderStart(o, top);
            if (settle(o, c, top)) {
                keepLanding(std::move(c));
                return true;
            }
            goEof();
            return false;
        },
        true);
}

// One step to the next (or previous) visible record of the active order.
// False when there is none (the position is then undefined).
bool DBSERVER::Impl::moveBy(bool forward) {
    if (active_ == 0) {
        std::uint32_t r = recno_;
        while (true) {
            if (forward) {
                if (r >= header_.recCount) refreshCount();
                if (r >= header_.recCount) return false;
                ++r;
            } else {
                if (r <= 1) return false;
                --r;
            }
            load(r);
            if (visible()) return true;
        }
    }
    return readingIndex(
        [&] {
            Order& o = activeOrder();
            Cursor c;
            const bool exact = placeCursor(o, c);
            const bool up = forward != o.spec.descending;
            bool ok;
            if (exact) {
                ok = up ? c.next() : c.prev();
            } else if (up) {
                ok = c.valid();
            } else if (c.valid()) {
                ok = c.prev();
            } else {
                c = Cursor::last(tagOf(o), heldEntries(o));
                ok = c.valid();
            }
            // Entries of the record we leave are passed over: a stale one
            // (or one left by a record that now fails the FOR condition)
            // would bring the move back to where it started.
            if (!ok || !settle(o, c, forward, recno_)) return false;
            keepLanding(std::move(c));
            return true;
        },
        true);
}

bool DBSERVER::Impl::orderStep(const Order& o, Cursor& c, bool forward) {
    return forward != o.spec.descending ? c.next() : c.prev();
}

// The first entry of the order in the direction of travel, inside the scopes.
Cursor DBSERVER::Impl::orderStart(Order& o, bool top) {
    CdxTag& t = tagOf(o);
    const HeldEntries* held = heldEntries(o);
    const std::string& low = o.spec.descending ? o.bottomKey : o.topKey;
    const std::string& high = o.spec.descending ? o.topKey : o.bottomKey;
    if (top != o.spec.descending)
        return low.empty() ? Cursor::first(t, held) : Cursor::lowerBound(t, held, low);
    return high.empty() ? Cursor::last(t, held) : Cursor::upperBound(t, held, high);
}

// Walks from c in the direction of travel to the first entry inside the
// scopes whose record is visible (and is not record `passOver`), and goes to
// that record.
bool DBSERVER::Impl::settle(Order& o, Cursor& c, bool forward, std::uint32_t passOver) {
    while (c.valid()) {
        if (!inScope(o, c.key())) return false;
        std::uint32_t r = c.recno();
        if (r > header_.recCount) refreshCount();
        if (r >= 1 && r <= header_.recCount && r != passOver) {
            // A walk in an order unlike record order waits on memory for
            // each record: the next one is asked for while this one is read.
            recordCache_.prefetch(c.nextRecno(forward));
            load(r);
            if (visible()) return true;
        }
        if (!orderStep(o, c, forward)) return false;
    }
    return false;
}

void DBSERVER::Impl::keepLanding(Cursor c) {
    nav_.cursor = std::move(c);
    nav_.order = active_;
    nav_.recno = recno_;
    nav_.stamp = indexStamp_;
}

// Places c on the current record's entry (true): the one it was reached
// through, or the one of its key. When the record has no entry (its FOR
// condition is false, or a unique order keeps another record of its key),
// places c on the first entry after where it would be (false).
bool DBSERVER::Impl::placeCursor(Order& o, Cursor& c) {
    // First: making the held entries places the cursors on them again.
    const HeldEntries* held = heldEntries(o);
    const bool arrived = nav_.order == active_ && nav_.recno == recno_ && nav_.cursor.valid();
    // The stamp moves with every index change, ours or (shared) another
    // process's, so an unchanged one means the cursor still stands there.
    if (arrived && nav_.stamp == indexStamp_) {
        // Taken, not copied: the move lands it back (keepLanding), and a
        // lock-free read made again starts from the saved one.
        c = std::move(nav_.cursor);
        nav_.cursor = {};
        return true;
    }
    CdxTag& t = tagOf(o);
    // The entry the record was reached through, while it is still there:
    // moving on from it always makes progress, even when the record's own
    // key is missing from the order or another entry of it is stale.
    if (arrived) {
        c = Cursor::find(t, held, nav_.cursor.key(), recno_);
        if (c.valid()) return true;
    }
    bool include = false;
    std::string key = keyOf(o, rec_, recno_, include);
    if (include) {
        c = Cursor::find(t, held, key, recno_);
        if (c.valid()) return true;
    }
    c = Cursor::lowerBound(t, held, key);
    while (c.valid() && c.key() == key && c.recno() < recno_)
        if (!c.next()) break;
    return false;
}

bool DBSERVER::Impl::inScope(const Order& o, std::string_view key) const {
    const std::string& low = o.spec.descending ? o.bottomKey : o.topKey;
    const std::string& high = o.spec.descending ? o.topKey : o.bottomKey;
    if (!low.empty() && key.substr(0, low.size()) < low) return false;
    if (!high.empty() && key.substr(0, high.size()) > high) return false;
    return true;
}

// Counting and positions over the visible keys of the active order.
std::uint64_t DBSERVER::Impl::walkOrder(std::uint64_t stopAt, std::uint64_t* positionOfCurrent) {
    const std::uint32_t here = eof_ ? 0 : recno_;
    std::uint64_t n = 0;
    if (positionOfCurrent) *positionOfCurrent = 0;
    if (active_ == 0) {
        refreshCount();
        if (!needRecords()) {
            if (positionOfCurrent) *positionOfCurrent = here;
            if (stopAt && stopAt <= header_.recCount) {
                load(static_cast<std::uint32_t>(stopAt));
                return stopAt;
            }
            return header_.recCount;
        }
        for (std::uint32_t r = 1; r <= header_.recCount; ++r) {
            load(r);
            if (!visible()) continue;
            ++n;
            if (r == here && positionOfCurrent) *positionOfCurrent = n;
            if (n == stopAt) return n;
        }
        return n;
    }
    return readingIndex(
        [&]() -> std::uint64_t {
            n = 0;
            if (positionOfCurrent) *positionOfCurrent = 0;
            Order& o = activeOrder();
            const bool scoped = !o.topKey.empty() || !o.bottomKey.empty();
            if (!scoped && !needRecords() && !positionOfCurrent && !stopAt && !heldEntries(o))
                return tagOf(o).keyCount();
            Cursor c = orderStart(o, true);
            while (c.valid() && inScope(o, c.key())) {
                bool counts = true;
                if (needRecords() || stopAt) {
                    std::uint32_t r = c.recno();
                    if (r > header_.recCount) refreshCount();
                    counts = r >= 1 && r <= header_.recCount;
                    if (counts) {
                        load(r);
                        counts = visible();
                    }
                }
                if (counts) {
                    ++n;
                    if (c.recno() == here && positionOfCurrent) *positionOfCurrent = n;
                    if (n == stopAt) return n;
                }
                if (!orderStep(o, c, true)) break;
            }
            return n;
        },
        true);
}

std::uint64_t DBSERVER::Impl::ORDERKEYCOUNT() {
    ensureOpen("ORDERKEYCOUNT");
    writeBack();
    const std::uint32_t here = recno_;
    const bool wasEof = eof_, wasBof = bof_, wasFound = found_;
    std::uint64_t n = walkOrder(0, nullptr);
    if (wasEof)
        goEof();
    else
        load(here);
    bof_ = wasBof;
    found_ = wasFound;
    return n;
}

std::uint64_t DBSERVER::Impl::ORDERKEYNO() {
    ensureOpen("ORDERKEYNO");
    writeBack();
    if (eof_) return 0;
    const std::uint32_t here = recno_;
    const bool wasBof = bof_, wasFound = found_;
    std::uint64_t position = 0;
    walkOrder(0, &position);
    load(here);
    bof_ = wasBof;
    found_ = wasFound;
    return position;
}

bool DBSERVER::Impl::ORDERKEYGOTO(std::uint64_t position) {
    ensureOpen("ORDERKEYGOTO");
    writeBack();
    found_ = false;
    bof_ = false;
    if (position == 0 || walkOrder(position, nullptr) != position) {
        goEof();
        return false;
    }
    return true;
}

std::pair<double, double> DBSERVER::Impl::scopeRanks(Order& o) {
    CdxTag& t = tagOf(o);
    const std::string& low = o.spec.descending ? o.bottomKey : o.topKey;
    const std::string& high = o.spec.descending ? o.topKey : o.bottomKey;
    const double from = low.empty() ? 0.0 : t.rank(low, 0);
    double to = 1.0;
    if (!high.empty()) {
        std::string above = high;
        above.resize(std::size_t(o.spec.keyLength), '\xff');
        to = t.rank(above, UINT32_MAX);
    }
    return {from, std::max(from, to)};
}

std::uint64_t DBSERVER::Impl::estimatedKeyCount() {
    ensureOpen("estimatedKeyCount");
    if (active_ == 0) {
        refreshCount();
        return header_.recCount;
    }
    return readingIndex([&] {
        Order& o = activeOrder();
        const auto [from, to] = scopeRanks(o);
        return std::uint64_t(std::llround(double(tagOf(o).estimatedKeyCount()) * (to - from)));
    });
}

double DBSERVER::Impl::keyFraction() {
    ensureOpen("keyFraction");
    writeBack();
    if (eof_) return 1.0;
    if (active_ == 0) {
        refreshCount();
        return header_.recCount > 0 ? double(recno_ - 1) / double(header_.recCount) : 0.0;
    }
    return readingIndex([&] {
        Order& o = activeOrder();
        bool include = false;
        const std::string key = keyOf(o, rec_, recno_, include);
        const auto [from, to] = scopeRanks(o);
        const double span = to - from;
        if (span <= 0) return 0.0;
        // The keys before the record in the direction of travel: in a
        // descending order, those after its entry in the tag.
        const double f = o.spec.descending ? (to - tagOf(o).rank(key, recno_ + 1)) / span
                                           : (tagOf(o).rank(key, recno_) - from) / span;
        return std::clamp(f, 0.0, 1.0);
    });
}

bool DBSERVER::Impl::goKeyFraction(double fraction) {
    ensureOpen("goKeyFraction");
    writeBack();
    found_ = false;
    bof_ = false;
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (active_ == 0) {
        refreshCount();
        if (header_.recCount == 0) {
            goEof();
            return false;
        }
        const auto target =
            std::min(std::uint32_t(fraction * double(header_.recCount)) + 1, header_.recCount);
        for (std::uint32_t r = target; r <= header_.recCount; ++r) {
            load(r);
            if (visible()) return true;
        }
        return moveEdge(false);
    }
    const bool landed = readingIndex([&] {
        Order& o = activeOrder();
        const auto [from, to] = scopeRanks(o);
        // A descending order counts from the end of the tag; the landing is
        // the entry that fraction of keys precedes in the direction of travel.
        const double span = to - from;
        const double rank = o.spec.descending ? std::max(from, to - fraction * span - 1e-12)
                                              : from + fraction * span;
        Cursor c(tagOf(o).atRank(rank));
        // Landing on the near side of the scopes starts at the first key
        // inside them; the far side ends at the last one (below).
        if (c.valid() && !inScope(o, c.key())) {
            const std::string& low = o.spec.descending ? o.bottomKey : o.topKey;
            const bool belowLow = !low.empty() && c.key().substr(0, low.size()) < low;
            if (belowLow != o.spec.descending) c = orderStart(o, true);
        }
        if (!settle(o, c, true)) return false;
        keepLanding(std::move(c));
        return true;
    });
    return landed || moveEdge(false);
}

}  // namespace vyr::dbf
