#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vyr::common {

// One block of a keyed-block text file: a name and its keys with values, each
// key held once, in the order in which it was first set. Keys compare exactly
// (case matters); the file reader upper-cases them.
class CLLL_BLOQUE {
public:
    std::string NOMBRE;
    // 1-based number of the file line that opened the block; 0 when made in code.
    int LINEA = 0;

    void PONNOMBRE(std::string_view name) { NOMBRE = std::string(name); }
    // Sets a value. A value made only of blanks, tabs and line ends changes
    // nothing. A key beginning with "+" appends to the existing value (the
    // "+" is dropped). An existing entry created not replaceable is kept when
    // this call is replaceable; otherwise the value is replaced and the entry
    // keeps its first flag. A new key goes to the end.
    void PONVALOR(std::string_view key, std::string_view value, bool replaceable);
    // The same store, but only an empty value changes nothing: a value made of
    // blanks, tabs or line ends is kept as it stands.
    void PONVALORCONBLANCOS(std::string_view key, std::string_view value, bool replaceable);
    // The value of the key; nothing when the block has no such key.
    std::optional<std::string> V(std::string_view key) const;
    // The block as written to the file: "[NAME]" CR LF, then KEY=value CR LF
    // for each key, values escaped so that the reader gives them back exactly.
    std::string TEXTO() const;
    std::vector<std::pair<std::string, std::string>> LISTACLAVESVALORES() const;

private:
    struct Key {
        std::string name;
        std::size_t position;
        bool replaceable;
    };
    std::vector<std::string> AVALORES;
    std::vector<Key> ACLAVES;
};

// A keyed-block text file: "[NAME]" headers followed by KEY=value lines, read
// into an ordered list of blocks and written back. Bytes are Windows-1252.
//
// Values are escaped on writing ("%" as "%p", "#" as "%-", CR LF as "%n", a
// lone CR as "%r", a lone LF as "%l", a tab as "%t", trailing blanks as "%b")
// and the reader replaces escapes in one left-to-right pass, so every value
// reads back exactly as written. Names and keys are written as they stand.
class CLLL_BASE {
public:
    std::vector<CLLL_BLOQUE> LIBLOQUES;
    // True: a header naming an existing block continues it; false: every
    // header starts a new block.
    bool SIDIFERENTES = true;

    void INIT() { LIBLOQUES.clear(); }
    // Reads `file` (a stored path), adding to the blocks already held; every
    // pair is set with PONVALOR(key, value, replaceable). A file that cannot
    // be opened adds nothing.
    void LEEFICHERO_(std::string_view file, bool replaceable);
    // The same reading over text already in memory.
    void leeTexto(std::string_view text, bool replaceable);
    // Writes all blocks, each followed by an empty line. The text goes to a
    // file beside the target that then replaces it, so an interrupted write
    // leaves the old file whole. False when the file could not be written.
    bool GRABAFICHERO_(std::string_view file) const;
    // Appends a new block of that name (an existing one is not looked for).
    // The pointer stays valid until LIBLOQUES changes.
    CLLL_BLOQUE* CREABLOQUE_(std::string_view name);
    // The first block whose name equals `name` exactly; nullptr when none.
    CLLL_BLOQUE* DAMEBLOQUE_(std::string_view name);
};

// The escaped text of a value, and the value of an escaped text.
std::string escapeKeyedValue(std::string_view value);
std::string unescapeKeyedValue(std::string_view text);

}  // namespace vyr::common
