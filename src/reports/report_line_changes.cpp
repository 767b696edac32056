/*
 * Checks, bulk-edits and searches the lines of a report while they are held in a LineList. The
 * bulk edits change the list in place and save nothing, whereas the check and the search only read
 * it. Line numbers handed back count from 1, with 0 standing for no single line.
 */
#include "reports/report_line_changes.h"

#include <algorithm>
#include <map>

#include "core/traduce.h"
#include "runtime/text.h"

namespace vyr::reports {

namespace {

std::string trimmed(std::string_view text) { return std::string(runtime::alltrim(text)); }

constexpr int kKeyConcept = 7;

}  // namespace

// Works in two passes, because a calculated line may refer to a key defined further down. Repeated
// keys are therefore reported before missing ones.
std::optional<LineKeyFault> checkLineKeys(const LineList& lines) {
    std::map<std::string, std::size_t> keys;  // key -> first line holding it
    struct Reference {
        std::size_t line;
        std::string key;
    };
    std::vector<Reference> references;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ReportLine& l = lines[i].line;
        const std::string key = trimmed(l.CLAVE);
        // References are gathered before the empty-key test, since a calculated line without a key
        // of its own can still use others.
        if (l.TIPO == kCalculated) {
            for (const LineOperation& o : INFLEEOP(l.DATOS))
                if (o.operand == kKeyConcept) references.push_back({i + 1, trimmed(o.content)});
        }
        if (key.empty()) continue;
        const auto [at, added] = keys.emplace(key, i + 1);
        if (added) continue;
        const std::string indent = "\n      ";
        return LineKeyFault{
            core::_1(core::TRADUCE_("La clave %1 está repetida en los siguientes apuntes:"), key) +
                indent + trimmed(lines[at->second - 1].line.TEXTO) + indent + trimmed(l.TEXTO),
            0};
    }
    for (const Reference& r : references) {
        // Empty keys are never stored, so a reference with blank content is also reported as
        // missing.
        if (keys.count(r.key)) continue;
        return LineKeyFault{
            core::_2(core::TRADUCE_("En el apunte %1 se utiliza la clave %2 que no existe."),
                     trimmed(lines[r.line - 1].line.TEXTO), r.key),
            r.line};
    }
    return std::nullopt;
}

// Lines above `startLevel` keep their margin. With start level 2, first margin 5 and increment 3,
// a line of level 4 gets 5 + 2 * 3 = 11.
void changeMargins(LineList& lines, MarginField field, int startLevel, int first, int increment) {
    const std::vector<int> levels = lineLevels(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (levels[i] < startLevel) continue;
        // The bounds keep the margin within two digits, the width of MARGEN_TXT in the export
        // table.
        const int margin = std::clamp(first + (levels[i] - startLevel) * increment, 0, 99);
        (field == MarginField::Text ? lines[i].line.MARGEN_TXT : lines[i].line.MARGEN_IMP) = margin;
    }
}

void switchCondition(LineList& lines, int from, int to) {
    for (LineRecord& r : lines)
        if (r.line.CONDICION == from) r.line.CONDICION = to;
}

// Replaces the "{...}" at the end of each account list's text: "Clientes {a}" with entry "b"
// becomes "Clientes {b}". Braces in the entry are dropped first, so "b" and "{b}" do the same, and
// an empty entry just removes the template.
void replaceListTemplates(LineList& lines, std::string_view entry) {
    std::string pattern = trimmed(entry);
    std::erase(pattern, '{');
    std::erase(pattern, '}');
    const std::string suffix = pattern.empty() ? std::string() : "{" + pattern + "}";
    for (LineRecord& r : lines) {
        if (r.line.TIPO != kAccountList) continue;
        std::string text = trimmed(r.line.TEXTO);
        if (text.size() > 1 && text.back() == '}') {
            // The search starts before the closing brace; the length test above keeps size() - 2
            // from wrapping round.
            const std::size_t open = text.rfind('{', text.size() - 2);
            if (open != std::string::npos) text.resize(open);
        }
        r.line.TEXTO = trimmed(text) + " " + suffix;
    }
}

// A line appears at most once, however many of its operations match. For a text search the caller
// must pass `text` in upper case, as only the line's text is converted.
std::vector<LineMatch> searchLines(const LineList& lines, LineSearch kind, std::string_view text) {
    std::vector<LineMatch> matches;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ReportLine& l = lines[i].line;
        bool found = false;
        std::string shown = l.TEXTO;
        switch (kind) {
            case LineSearch::Accounts:
                if (l.TIPO != kAccountList && l.TIPO != kCalculated) break;
                for (const LineOperation& o : INFLEEOP(l.DATOS)) {
                    // Operand 6 counts as an account only in account lists; calculated lines stop
                    // at 5.
                    const int last = l.TIPO == kAccountList ? 6 : 5;
                    if (o.operand < 1 || o.operand > last) continue;
                    const std::string content = trimmed(o.content);
                    // Only the shorter length is compared, so either may be a prefix of the other:
                    // searching "4300" finds "43", and "43" finds "4300". Empty content matches
                    // any search.
                    const std::size_t n = std::min(content.size(), text.size());
                    if (content.compare(0, n, text.substr(0, n)) == 0) found = true;
                }
                break;
            case LineSearch::Keys:
                found = !trimmed(l.CLAVE).empty();
                shown = trimmed(l.CLAVE) + "-" + l.TEXTO;
                break;
            case LineSearch::Text:
                found = runtime::upper(l.TEXTO).find(text) != std::string::npos;
                break;
        }
        if (found) matches.push_back({i + 1, shown});
    }
    return matches;
}

}  // namespace vyr::reports
