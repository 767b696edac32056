/*
 * Keeps window captions as text per code, loaded from a table into memory, turned into field and
 * caption pairs on request, and written back one record at a time. TRADLEE fills the entries and
 * marks later records of a code as hidden; every search by code then passes over those. TRADGRABA
 * changes memory first, then the table under its file lock, and ends a successful save by reading
 * everything again. An edit goes from editRows through the rows back to applyEdit, which relies on
 * rows and columns having the same order.
 */
#include "ui/video_captions.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/table_writes.h"
#include "dbf/dbserver.h"
#include "platform/paths.h"
#include "runtime/error.h"
#include "runtime/text.h"

namespace vyr::ui {

namespace {

constexpr char kSeparator = '\xB7';

// Another copy holds the file lock only for the write of one record: a
// bounded number of short waits is enough.
constexpr int kLockAttempts = 100;
// With 100 attempts the sleeps add up to about two seconds before a save gives up.
constexpr auto kLockWait = std::chrono::milliseconds(20);

std::vector<dbf::DbfField> captionFields() {
    return {{"SECUENCIA", 'C', 3, 0}, {"CAMPOS", 'M', 10, 0}};
}

// Drops the blanks that fill up a fixed-width field, so that a stored "A  " equals the code "A". A
// value that is not a string counts as an empty code.
std::string trimmedCode(const runtime::Value& v) {
    return v.isString() ? std::string(runtime::rtrim(v.asString())) : std::string();
}

// Empty parts are kept: "a", separator, separator, "b" gives three parts, and an empty text gives
// one empty part. The separator must not be empty, or the start would never move on.
std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        out.emplace_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + separator.size();
    }
}

}  // namespace

VideoCaptions::VideoCaptions(std::string file) : file_(std::move(file)) {}

// Rebuilds the entries but only adds to the hidden set, which has to outlast each re-read.
void VideoCaptions::TRADLEE() {
    entries_.clear();
    const auto path = platform::resolvePath(file_);
    if (!path) return;
    try {
        if (!std::filesystem::exists(*path)) {
            dbf::DBSERVER::DBCREATE(*path, captionFields());
            return;
        }
        dbf::DBSERVER table(*path, true, true);
        for (std::uint32_t r = 1; r <= table.RECCOUNT(); ++r) {
            table.GOTO(r);
            if (table.DELETED()) continue;
            const runtime::Value text = table.FIELDGET("CAMPOS");
            entries_.push_back({trimmedCode(table.FIELDGET("SECUENCIA")),
                                text.isString() ? text.asString() : "", r});
        }
    } catch (const runtime::Error&) {
        // An unreadable table gives no captions.
        entries_.clear();
        return;
    }
    // Once a code has its record, any later one of that code stays unseen
    // for the run, also when a re-read after a save no longer finds the
    // first (a save that blanked the code deleted it).
    std::set<std::string> seen;
    // With records 2 and 5 both of code "ABC", 2 enters the seen set and 5 becomes hidden. After a
    // save deletes 2, the re-read meets only 5, which stays hidden because its mark was kept;
    // otherwise its old captions would appear in place of the blanked ones.
    for (const CaptionEntry& e : entries_) {
        if (hidden(e)) continue;
        if (!seen.insert(e.code).second) hidden_.insert({e.record, e.code});
    }
}

bool VideoCaptions::hidden(const CaptionEntry& entry) const {
    // The code is part of the key, so a record number that later carries another code is not
    // hidden. Record 0 marks an entry that exists only in memory so far.
    return entry.record != 0 && hidden_.count({entry.record, entry.code}) != 0;
}

std::size_t VideoCaptions::foundAt(const std::string& code) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].code == code && !hidden(entries_[i])) return i;
    return entries_.size();
}

std::vector<std::pair<std::string, std::string>> VideoCaptions::TRADLISTA(
    const std::string& code) const {
    std::vector<std::pair<std::string, std::string>> out;
    const std::size_t at = foundAt(code);
    if (at == entries_.size()) return out;
    for (const std::string& line : split(entries_[at].text, "\r\n")) {
        if (runtime::isBlankText(line)) continue;
        const std::vector<std::string> parts = split(line, std::string_view(&kSeparator, 1));
        // A caption that itself contains the separator makes three parts, so its line is dropped.
        if (parts.size() != 2) continue;
        const std::string field = runtime::upper(runtime::alltrim(parts[0]));
        const std::string caption(runtime::alltrim(parts[1]));
        if (!field.empty() && !caption.empty()) out.emplace_back(field, caption);
    }
    return out;
}

void VideoCaptions::TRADDLV(GridDefinitions& columns, const std::string& code) const {
    // If two pairs name the same field, the later caption stands.
    for (const auto& [field, caption] : TRADLISTA(code))
        for (GridDefinition& d : columns)
            if (d.DLV_SIMBOLO.name() == field) {
                d.DLV_CABECERA = caption;
                break;
            }
}

// Memory takes the new text before anything can fail, so the captions hold for this run even when
// the answer is false. The table must already exist, as only TRADLEE creates it. After a
// successful save the re-read gives a newly added entry its real record number.
bool VideoCaptions::TRADGRABA(const std::string& code, const std::string& text) {
    if (const std::size_t at = foundAt(code); at < entries_.size())
        entries_[at].text = text;
    else
        entries_.push_back({code, text});

    const auto path = platform::resolvePath(file_);
    if (!path || !std::filesystem::exists(*path)) return false;
    try {
        dbf::DBSERVER table(*path, true);
        bool locked = false;
        for (int i = 0; i < kLockAttempts && !(locked = table.FLOCK()); ++i)
            std::this_thread::sleep_for(kLockWait);
        if (!locked) return false;
        // Read under the lock: the record of the code as it is now (another
        // copy may have written it), never one unseen this run.
        std::uint32_t record = 0;
        // Stops at the first live record of the code that is not hidden, the same choice foundAt
        // makes in memory.
        for (std::uint32_t r = 1; r <= table.RECCOUNT() && record == 0; ++r) {
            table.GOTO(r);
            if (table.DELETED()) continue;
            if (trimmedCode(table.FIELDGET("SECUENCIA")) == code && !hidden({code, {}, r}))
                record = r;
        }
        // A code this run blanked gets its record back, so that it still
        // comes before a later record of the code at the next start.
        bool recall = false;
        // The remembered number is used only while the table still has that many records. The
        // record must also still be deleted and carry the code, since another copy may have
        // changed it meanwhile.
        if (const auto b = blanked_.find(code);
            record == 0 && !text.empty() && b != blanked_.end() && b->second <= table.RECCOUNT()) {
            table.GOTO(b->second);
            if (table.DELETED() && trimmedCode(table.FIELDGET("SECUENCIA")) == code) {
                record = b->second;
                recall = true;
            }
        }
        // An empty text deletes the record found, any other text overwrites it. Without a record,
        // a text is appended and an empty text leaves nothing to write, which still counts as
        // saved.
        if (record != 0) {
            table.GOTO(record);
            if (text.empty()) {
                table.DELETE();
                blanked_[code] = record;
            } else {
                if (recall) table.RECALL();
                table.FIELDPUT("CAMPOS", runtime::Value(text));
            }
        } else if (!text.empty()) {
            if (!core::appendOrTell(table)) return false;
            table.FIELDPUT("SECUENCIA", runtime::Value(code));
            table.FIELDPUT("CAMPOS", runtime::Value(text));
        }
        if (!core::commitOrTell(table)) return false;
        table.UNLOCK();
    } catch (const runtime::Error&) {
        return false;
    }
    // What other copies saved for other codes comes in with the re-read;
    // this code's text is the one just written.
    TRADLEE();
    return true;
}

std::vector<VideoCaptions::EditRow> VideoCaptions::editRows(const GridDefinitions& columns,
                                                            const std::string& code) const {
    const auto pairs = TRADLISTA(code);
    std::vector<EditRow> rows;
    for (const GridDefinition& d : columns) {
        // One row per column, renamed or not, because applyEdit matches them by position. The flag
        // remembers that a caption was stored, so that blanking it can be told from never having
        // had one.
        EditRow row{d.DLV_CABECERA, {}, false};
        for (const auto& [field, caption] : pairs)
            if (d.DLV_SIMBOLO.name() == field) {
                row.newCaption = caption;
                row.hadNewCaption = true;
                break;
            }
        rows.push_back(std::move(row));
    }
    return rows;
}

bool VideoCaptions::applyEdit(GridDefinitions& columns, const std::string& code,
                              const std::vector<EditRow>& rows) {
    std::string text;
    for (std::size_t i = 0; i < rows.size() && i < columns.size(); ++i) {
        const std::string_view caption = runtime::rtrim(rows[i].newCaption);
        if (!runtime::isBlankText(caption)) {
            // The line break goes before each line but the first: captions for the first and third
            // of three columns give two lines, with no empty one between them.
            if (!text.empty()) text += "\r\n";
            text += columns[i].DLV_SIMBOLO.name() + kSeparator + std::string(caption);
        } else if (rows[i].hadNewCaption) {
            // TRADDLV sets only columns that have a stored caption, so a blanked one must get its
            // heading back here.
            columns[i].DLV_CABECERA = columns[i].DLV_ROTULO;
        }
    }
    // When every new caption is blank the text is empty, and the save deletes the code's record.
    const bool saved = TRADGRABA(code, text);
    // Runs after a failed save too, since memory holds the new text.
    TRADDLV(columns, code);
    return saved;
}

}  // namespace vyr::ui
