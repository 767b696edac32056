#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace vyr::output {

// Merge of keyed values into a text document. A token is "[" + key + "]"
// written anywhere in the document's text; every token whose key the lookup
// knows is replaced by its value, other bracketed texts stay as they are.
//
// Kinds, chosen by the template's extension (without regard to case):
//  - "odt" and "docx": ZIP packages; the XML parts that hold the text
//    (content.xml and styles.xml; word/document.xml, headers, footers,
//    footnotes and endnotes) are merged, every other entry is copied as it is.
//    A token may be split across the word processor's markup (the tags
//    between its letters stay, its letters go); values are XML-escaped UTF-8.
//  - "htm" and "html": tags skipped as in XML, values HTML-escaped; the page
//    keeps its encoding (UTF-8 when the file is valid UTF-8, else
//    Windows-1252).
//  - "rtf": values written with RTF escapes (\\, \{, \}, \'hh for bytes
//    above 127, \par for line breaks).
//  - "txt": plain text, encoding as for HTML.
//
// The keys and values the lookup gives are Windows-1252; it answers nothing
// for an unknown key.
using MergeLookup = std::function<std::optional<std::string>(const std::string& key)>;

enum class MergeKind { Odt, Docx, Html, Rtf, Text };

// The kind of a template by its extension; nothing for another one.
std::optional<MergeKind> mergeKindOf(const std::filesystem::path& file);

// Replaces the tokens of one text in the way `kind` marks its text (markup
// skipped for ODT, DOCX and HTML). `utf8` says how the text is encoded.
std::string mergeText(const std::string& text, MergeKind kind, bool utf8,
                      const MergeLookup& lookup);

// Writes `output` from `templateFile`. The document is made beside `output`
// and renamed over it at the end, so a failure never leaves a half document.
// Answers the empty text on success, else why it failed (Windows-1252).
std::string mergeDocument(const std::filesystem::path& templateFile,
                          const std::filesystem::path& output, const MergeLookup& lookup);

}  // namespace vyr::output
