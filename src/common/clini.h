#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vyr::common {

// One named block of a keyed-block INI file: KEY=value pairs in insertion
// order. Keys compare exactly (case counts).
class CLINI_BLOQUE {
public:
    std::string NOMBRE;

    void PONNOMBRE(std::string_view name) { NOMBRE = name; }
    // 1-based position of the pair with this key, 0 when none.
    std::size_t POSCLAVE(std::string_view key) const;
    // An empty value (nothing or spaces only) removes the pair; otherwise
    // the value (tabs too) replaces the pair's value or a new pair is
    // appended.
    void PONVALOR(std::string_view key, std::string_view value);
    // The value, or "" when the key is missing.
    std::string DAMEVALOR(std::string_view key) const;
    // "[" + name + "]" CR LF, then key "=" value CR LF for each pair.
    std::string TEXTO() const;

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
};

// A text file of named blocks of KEY=value lines, held in memory as a list of
// blocks in file order. Lines are read trimmed of blanks at both ends: "[x]"
// opens block x (the first and last characters are dropped), "k=v" adds a
// pair to the block opened last (key before the first "=", value after it,
// neither trimmed further). Pairs before the first block header and other
// lines are ignored. Changes stay in memory until GRABAFICHERO.
class CLINI {
public:
    // Reads the file when it exists.
    explicit CLINI(std::string fileName);

    // Replaces the blocks by the file's content; a file that cannot be read
    // gives no blocks.
    void LEEFICHERO();
    // Writes every block's TEXTO, in order, as the file's whole content; a
    // file that cannot be created is left alone. True when written.
    bool GRABAFICHERO() const;
    // Appends a new empty block with that name (names may repeat). The block
    // lives as long as this object.
    CLINI_BLOQUE& CREABLOQUE(std::string_view name);
    // The first block with that name, or null.
    CLINI_BLOQUE* DAMEBLOQUE(std::string_view name);
    // The value of the key in the first block of that name; "" when missing.
    std::string LEECLAVE(std::string_view block, std::string_view key);

    std::size_t blockCount() const { return blocks_.size(); }
    const CLINI_BLOQUE& block(std::size_t i) const { return *blocks_[i]; }

private:
    std::vector<std::unique_ptr<CLINI_BLOQUE>> blocks_;
    std::string fileName_;
};

}  // namespace vyr::common
