/*
 * Forwards the cursor calls to the uppercase table methods, and turns an order's fractional key
 * position into a 1-based key number and back.
 */
#include <algorithm>
#include <cmath>

#include "data/jserver.h"

namespace vyr::data {

bool JSERVER::goTop() { return GOTOP(); }
bool JSERVER::goBottom() { return GOBOTTOM(); }
bool JSERVER::goTo(std::uint32_t record) { return GOTO(record); }
bool JSERVER::skip(long n) { return SKIP(n); }
std::uint32_t JSERVER::recordNumber() { return RECNO(); }
bool JSERVER::atEnd() { return EOF_(); }
bool JSERVER::atBeginning() { return BOF(); }
bool JSERVER::isDeleted() { return DELETED(); }
std::uint32_t JSERVER::lastRecord() { return LASTREC(); }

runtime::Value JSERVER::field(const runtime::Symbol& name) {
    const int n = FIELDPOS(name.name());
    return n > 0 ? FIELDGET(n) : runtime::Value();
}

std::uint64_t JSERVER::keyCount() { return estimatedKeyCount(); }

std::uint64_t JSERVER::keyPosition() {
    const std::uint64_t count = keyCount();
    if (count == 0) return 0;
    // With 200 keys, fraction 0.5 gives 1 + 100 = 101; fraction 1 would give 201, so the count
    // caps it.
    return std::min(count, 1 + std::uint64_t(std::llround(keyFraction() * double(count))));
}

bool JSERVER::goToKeyPosition(std::uint64_t position) {
    const std::uint64_t count = keyCount();
    if (position == 0 || count == 0) return false;
    // The inverse step: position 101 of 200 goes to fraction 0.5, and a position past the count is
    // taken as the last, 199/200.
    return goKeyFraction(double(std::min(position, count) - 1) / double(count));
}

}  // namespace vyr::data
