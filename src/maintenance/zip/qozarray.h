#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace vyr::maintenance {

// A list with a cursor, moved as a table is: a position (1 to the count while
// there are elements, 0 on a new or emptied list), end-of-list and
// start-of-list flags, moves and reads and writes at the cursor. The elements
// live in a shared vector: a list adopts the vector it is given rather than
// copying it, so the giver and the list see the same elements. A list holds
// at most 65535 elements; adding beyond that, or adopting a longer vector,
// changes nothing. Nothing here fails: on an empty list every operation
// answers nothing, false or 0.
template <class T>
class QOZARRAY {
public:
    using Elements = std::vector<T>;
    static constexpr std::size_t kMaxSize = 65535;

    QOZARRAY() : items_(std::make_shared<Elements>()) {}
    explicit QOZARRAY(std::shared_ptr<Elements> init) : QOZARRAY() { CONTENTS(std::move(init)); }

    const std::shared_ptr<Elements>& CONTENTS() const { return items_; }
    // Adopts the vector (null changes nothing): POS 1, EOF false.
    void CONTENTS(std::shared_ptr<Elements> items) {
        if (!items || items->size() > kMaxSize) return;
        items_ = std::move(items);
        pos_ = 1;
        eof_ = false;
    }
    void CONTENTS(const QOZARRAY& other) { CONTENTS(other.items_); }
    // Adopts the vector like CONTENTS, leaving BOF as it was; answers the
    // vector held before (also when nothing changes).
    std::shared_ptr<Elements> FILLUSING(std::shared_ptr<Elements> items) {
        std::shared_ptr<Elements> before = items_;
        const bool bof = bof_;
        CONTENTS(std::move(items));
        bof_ = bof;
        return before;
    }
    bool ZAP() {
        items_ = std::make_shared<Elements>();
        pos_ = 0;
        eof_ = bof_ = true;
        return true;
    }
    bool CLEAR() { return ZAP(); }

    std::uint16_t SIZE() const { return static_cast<std::uint16_t>(items_->size()); }
    std::uint16_t COUNT() const { return SIZE(); }
    std::uint16_t POS() const { return pos_; }
    bool EOF_() const { return eof_; }
    bool BOF() const { return bof_; }
    bool ISEMPTY() const { return items_->empty(); }

    // The element at the cursor; nothing on an empty list.
    std::optional<T> CURRENT() const {
        if (!valid(pos_)) return std::nullopt;
        return (*items_)[pos_ - 1];
    }
    // Replaces the element at the cursor and answers the one replaced.
    std::optional<T> CURRENT(T value) {
        if (!valid(pos_)) return std::nullopt;
        std::optional<T> old = std::move((*items_)[pos_ - 1]);
        (*items_)[pos_ - 1] = std::move(value);
        return old;
    }

    // 1..SIZE moves there; 0 stays (and clears EOF); anything else refuses.
    bool GOTO(long n) {
        if (n == 0) {
            eof_ = false;
            return true;
        }
        if (n < 1 || n > long(SIZE())) return false;
        pos_ = std::uint16_t(n);
        eof_ = false;
        return true;
    }
    bool GOTOP() {
        if (!ISEMPTY()) {
            pos_ = 1;
            eof_ = false;
        }
        return pos_ == 1;
    }
    bool GOBOTTOM() {
        pos_ = SIZE();
        eof_ = false;
        return SIZE() != 0;
    }
    // Answers whether the target lies inside the list.
    bool SKIP(long n = 1) {
        const long target = long(pos_) + n;
        if (target <= 0) {
            bof_ = true;
            pos_ = 1;
            return false;
        }
        if (target > long(SIZE())) {
            eof_ = true;
            pos_ = SIZE();
            return false;
        }
        pos_ = std::uint16_t(target);
        eof_ = bof_ = false;
        return true;
    }
    bool SKIPNEXT() { return SKIP(1); }
    bool SKIPPREVIOUS() { return SKIP(-1); }

    QOZARRAY& ADD(T value) {
        if (items_->size() >= kMaxSize) return *this;
        items_->push_back(std::move(value));
        if (pos_ == 0) pos_ = 1;
        eof_ = bof_ = false;
        return *this;
    }
    QOZARRAY& APPEND() { return ADD(T{}); }

    // GOTO(pos), then writes at the cursor whatever GOTO answered.
    const T& PUT(long pos, const T& value) {
        GOTO(pos);
        if (valid(pos_)) (*items_)[pos_ - 1] = value;
        return value;
    }
    const T& PUTVALUE(const T& value, long pos) { return PUT(pos, value); }
    // Writes at `pos` (the cursor when omitted) and answers the element
    // replaced; nothing when `pos` is outside the list.
    std::optional<T> REPLACE(T value, std::optional<long> pos = std::nullopt) {
        if (pos && !GOTO(*pos)) return std::nullopt;
        return CURRENT(std::move(value));
    }
    // Inserts before `pos` (the cursor when omitted) and leaves the cursor
    // where it was (1 when it was 0).
    QOZARRAY& INS(T value, std::optional<long> pos = std::nullopt) {
        if (items_->size() >= kMaxSize) return *this;
        long at = pos ? *pos : long(pos_);
        if (at < 1) at = 1;
        const long size = long(items_->size()) + 1;
        if (at > size) at = size;
        items_->insert(items_->begin() + (at - 1), std::move(value));
        if (pos_ == 0) pos_ = 1;
        return *this;
    }
    QOZARRAY& INSERT(T value, std::optional<long> pos = std::nullopt) {
        return INS(std::move(value), pos);
    }

    std::optional<T> DELETECURRENT() {
        if (!valid(pos_)) return std::nullopt;
        std::optional<T> removed = std::move((*items_)[pos_ - 1]);
        items_->erase(items_->begin() + (pos_ - 1));
        if (items_->empty()) {
            eof_ = true;
            pos_ = 0;
        }
        pos_ = std::min(pos_, SIZE());
        eof_ = SIZE() == 0;
        return removed;
    }
    std::optional<T> DEL(std::optional<long> pos = std::nullopt) {
        const std::uint16_t before = pos_;
        if (pos && !GOTO(*pos)) return std::nullopt;
        std::optional<T> removed = DELETECURRENT();
        if (removed) pos_ = before > SIZE() ? SIZE() : before;
        return removed;
    }
    std::optional<T> DELETE(std::optional<long> pos = std::nullopt) { return DEL(pos); }
    // The element at `pos` (the cursor moves there), or at the cursor.
    std::optional<T> GET(std::optional<long> pos = std::nullopt) {
        if (pos && !GOTO(*pos)) return std::nullopt;
        return CURRENT();
    }

    // The position of the first element equal to `value` (a text also
    // matches an element that begins with it), 0 when none.
    std::uint16_t SEEK(const T& value) const { return find(value, 1, false); }
    std::uint16_t SCAN(const T& value, long start = 1) const { return find(value, start, false); }
    std::uint16_t SCANEXACT(const T& value) const { return find(value, 1, true); }
    QOZARRAY& SORT(long start = 1) {
        if (start < 1) start = 1;
        if (start <= long(items_->size())) std::sort(items_->begin() + (start - 1), items_->end());
        return *this;
    }

private:
    bool valid(long pos) const { return pos >= 1 && pos <= long(items_->size()); }
    std::uint16_t find(const T& value, long start, bool exact) const {
        for (long i = std::max(start, 1L); i <= long(items_->size()); ++i) {
            const T& item = (*items_)[i - 1];
            if constexpr (std::is_same_v<T, std::string>) {
                if (exact ? item == value : item.starts_with(value)) return std::uint16_t(i);
            } else {
                if (item == value) return std::uint16_t(i);
            }
        }
        return 0;
    }

    std::shared_ptr<Elements> items_;
    std::uint16_t pos_ = 0;
    bool eof_ = true;
    bool bof_ = true;
};

}  // namespace vyr::maintenance
