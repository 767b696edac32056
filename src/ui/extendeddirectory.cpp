/*
 * Lists the entries matching a pattern as rows of values. EXTENDEDDIRECTORY turns the attribute
 * request into one bit mask, then takes the found items one by one: attributeBits reduces an item
 * to bits, FILEATTRIBUTEOK holds them against the mask, and CONVERTFINDDATA builds the row. Filter
 * and row both get their bits from attributeBits, so a row's letters and number agree with what
 * the filter judged.
 */
#include "ui/extendeddirectory.h"

#include <cctype>

namespace vyr::ui {

namespace {

// Read-only and archive are left out on purpose of the test: an entry with just those bits passes
// whatever was asked.
constexpr std::uint32_t kRefusedUnlessWanted = FileBits::Folder | FileBits::System |
                                               FileBits::Hidden | FileBits::Compressed |
                                               FileBits::Offline | FileBits::Temporary;

}  // namespace

// Letters add up, so "dh" gives 0x10 | 0x2 = 0x12; repeated and unknown letters change nothing.
std::uint32_t wantedBits(const runtime::Value& attributes) {
    if (attributes.isNumber()) return static_cast<std::uint32_t>(attributes.asNumber());
    if (!attributes.isString()) return 0;
    std::uint32_t bits = 0;
    for (char c : attributes.asString()) {
        // toupper is undefined for negative values, which accented bytes give where char is
        // signed; hence the cast.
        switch (std::toupper(static_cast<unsigned char>(c))) {
            case 'D':
                bits |= FileBits::Folder;
                break;
            case 'S':
                bits |= FileBits::System;
                break;
            case 'H':
                bits |= FileBits::Hidden;
                break;
            case 'C':
                bits |= FileBits::Compressed;
                break;
            case 'O':
                bits |= FileBits::Offline;
                break;
            case 'T':
                bits |= FileBits::Temporary;
                break;
            default:
                break;
        }
    }
    return bits;
}

// A hidden folder has 0x12: with 0x10 wanted, 0x2 remains and it is refused; it needs both bits
// wanted.
bool FILEATTRIBUTEOK(std::uint32_t wanted, std::uint32_t bits) {
    return (bits & kRefusedUnlessWanted & ~wanted) == 0;
}

// The table's order decides the order of the letters, not the bit values: 0x13 gives "DHR".
std::string DWATTRIBUTE2STRING(std::uint32_t bits) {
    static constexpr std::pair<std::uint32_t, char> kLetters[] = {
        {FileBits::Compressed, 'C'}, {FileBits::Offline, 'O'}, {FileBits::Temporary, 'T'},
        {FileBits::Archive, 'A'},    {FileBits::Folder, 'D'},  {FileBits::System, 'S'},
        {FileBits::Hidden, 'H'},     {FileBits::ReadOnly, 'R'}};
    std::string letters;
    for (const auto& [bit, letter] : kLetters)
        if (bits & bit) letters += letter;
    return letters;
}

std::uint32_t attributeBits(const platform::FoundItem& item) {
    std::uint32_t bits = 0;
    if (item.folder) bits |= FileBits::Folder;
    if (item.hidden) bits |= FileBits::Hidden;
    if (item.readOnly) bits |= FileBits::ReadOnly;
    return bits;
}

runtime::Array UTC2DATETIME(std::int64_t secondsSinceEpoch) {
    platform::LocalDateTime local = platform::localDateTime(secondsSinceEpoch);
    return {runtime::Value(local.date), runtime::Value(std::move(local.time))};
}

runtime::Array CONVERTFINDDATA(const platform::FoundItem& item) {
    const std::uint32_t bits = attributeBits(item);
    runtime::Array written = UTC2DATETIME(item.written);
    runtime::Array accessed = UTC2DATETIME(item.accessed);
    // Tests whether a creation time is present, not whether it is zero. Both branches give two
    // elements, so created[0] and created[1] below exist either way.
    runtime::Array created = item.created ? UTC2DATETIME(*item.created)
                                          : runtime::Array{runtime::Value(runtime::Date()),
                                                           runtime::Value(std::string())};
    // The order must match the positions in DirRow, which count from 1: written[0] lands at
    // WriteDate, 3.
    return {runtime::Value(item.name),
            runtime::Value(static_cast<double>(item.size)),
            written[0],
            written[1],
            runtime::Value(DWATTRIBUTE2STRING(bits)),
            accessed[0],
            accessed[1],
            created[0],
            created[1],
            runtime::Value(item.name),
            runtime::Value(static_cast<double>(bits))};
}

runtime::Array EXTENDEDDIRECTORY(std::string_view pattern, const runtime::Value& attributes) {
    const std::uint32_t wanted = wantedBits(attributes);
    runtime::Array rows;
    for (const platform::FoundItem& item : platform::findItems(pattern))
        if (FILEATTRIBUTEOK(wanted, attributeBits(item)))
            rows.push_back(runtime::Value::array(CONVERTFINDDATA(item)));
    return rows;
}

}  // namespace vyr::ui
