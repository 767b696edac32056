#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vyr::core {

// The translation of every user-visible text. Texts are written in Spanish in
// the code; TRADUCE_ returns the active language's text from the catalogue
// loaded by LEEGT_ or REHAZPO_, or the text itself when no language is active
// or the text is not in the catalogue.
//
// The argument may be a source literal (UTF-8, as C++ sources are) or a
// Windows-1252 text: a text that is well-formed UTF-8 with at least one
// multi-byte sequence, all of whose characters exist in Windows-1252, is taken
// as a literal and converted first (no Spanish, Catalan or Basque text in
// Windows-1252 forms such a sequence). The result is always Windows-1252.
//
// After the lookup, "\n" (backslash, n) and "%n" become CR LF and "\t" and "%t"
// become a tab, whether or not a catalogue is loaded.
std::string TRADUCE_(std::string_view text);

// Placeholder filling on a text already translated: every "%1" is replaced by
// v1; `_2` then replaces every "%2" by v2, `_3` then every "%3" by v3. The
// replacements run one after the other, so a "%2" brought in by v1 is
// replaced too. Values are Windows-1252 texts.
std::string _1(std::string_view text, std::string_view v1);
std::string _2(std::string_view text, std::string_view v1, std::string_view v2);
std::string _3(std::string_view text, std::string_view v1, std::string_view v2,
               std::string_view v3);

// Byte order of texts (codes 0..255): true when `a` does not sort after `b`.
bool XNUM(std::string_view a, std::string_view b);
// True when the catalogue text `a` sorts strictly before `key` (a shorter
// prefix of the key counts as before).
bool XNUM1(std::string_view a, std::string_view key);

// One catalogue entry: {msgid, msgstr}, both Windows-1252.
using Translation = std::pair<std::string, std::string>;

// The loaded catalogue in the order of the compiled file; empty when no
// language is active.
const std::vector<Translation>& TRADUCCIONES();

// Loads the active catalogue from `binFolder`/traduccion/activos (the first
// ".vyro" file found). When its ".po" source in `binFolder`/traduccion is
// newer, recompiles it first. No compiled file: no language is active.
void LEEGT_(const std::filesystem::path& binFolder);
// As above with the data root's "bin/" (CARPETARAIZ + "bin/").
void LEEGT_();

// Compiles the ".po" source `source` into `binFolder`/traduccion/activos/<base
// name>.vyro (byte-sorted lines "msgid·msgstr", CR LF) and loads it. A source
// without a translated entry deletes the compiled file and leaves no language
// active. Shows the wait box while it runs.
void REHAZPO_(const std::filesystem::path& source, const std::filesystem::path& binFolder);
// As above with the data root's "bin/" (CARPETARAIZ + "bin/").
void REHAZPO_(const std::filesystem::path& source);

// Parses the text of a ".po" source (Windows-1252 bytes) into its translated
// entries, in file order.
std::vector<Translation> parsePo(std::string_view content);

// Replaces the loaded catalogue (the compiled order is trusted to be sorted).
void setTranslations(std::vector<Translation> entries);

}  // namespace vyr::core
