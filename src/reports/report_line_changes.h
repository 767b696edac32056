#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/report_line_list.h"

namespace vyr::reports {

// Why a renumbered list may not be saved: the translated message and the
// position of the line to open for editing (0: none).
struct LineKeyFault {
    std::string message;
    std::size_t line = 0;
};

// The key checks before saving: a non-blank key (CLAVE trimmed) met twice
// stops at the second line with "La clave %1 está repetida ..." naming both
// lines' texts; otherwise the first key operation (concept 7) of a
// calculated line that names a key no line has stops at that line. Nothing
// when the keys are sound.
std::optional<LineKeyFault> checkLineKeys(const LineList& lines);

// The margin field a global change sets.
enum class MarginField { Text, Amount };

// Every line whose level (lineLevels) is at least `startLevel` gets in
// `field` `first` plus (its level - `startLevel`) times `increment`, kept
// within 0 to 99; lines above the start level keep theirs. The list must be
// renumbered.
void changeMargins(LineList& lines, MarginField field, int startLevel, int first, int increment);

// Every line whose CONDICION is `from` gets `to`.
void switchCondition(LineList& lines, int from, int to);

// Every account list's text loses the "{...}" template at its end and gets
// `entry` as its new one: TEXTO becomes the text before the template,
// trimmed, a blank and "{" + `entry` + "}", with the entry trimmed and
// without any brace; an empty entry leaves the text and a blank.
void replaceListTemplates(LineList& lines, std::string_view entry);

// The searches of the editor: lines using an account, lines with a key,
// lines whose text holds a text.
enum class LineSearch { Accounts = 1, Keys = 2, Text = 3 };
struct LineMatch {
    std::size_t line = 0;  // position in the list
    std::string shown;     // what the pick list shows for it
};
// The matches in list order. Accounts: account lists and calculated lines
// with an account operation (concepts 1 to 5, and 6 on an account list)
// whose trimmed content and `text` agree over the shorter of the two (a
// blank content agrees with every text); shown TEXTO. Keys: lines with a
// key, shown key trimmed, "-" and TEXTO. Text: lines whose upper-cased TEXTO
// holds `text` (already upper-cased by the caller); shown TEXTO.
std::vector<LineMatch> searchLines(const LineList& lines, LineSearch kind, std::string_view text);

}  // namespace vyr::reports
