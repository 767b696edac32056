#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ui/grid_definition.h"

namespace vyr::ui {

// One caption entry: a window code (three characters) and its captions text,
// one line per renamed column, "FIELD·Caption" ("·" is the byte 0xB7), lines
// joined by CR LF.
struct CaptionEntry {
    std::string code;
    std::string text;
    // The table record it was read from (0: not read from the table).
    std::uint32_t record = 0;
};

// The captions the user gave to the column headers of list windows, per
// window code, kept in the shared table "VideoTrad.dbf" (SECUENCIA C3,
// CAMPOS M). A missing table is created empty; an unreadable one is ignored.
//
// Several copies of the program share the table: a save writes only the
// record of the code that changed, under the table's file lock (taken with a
// bounded retry), after reading the table again, so what another copy saved
// for other codes is kept and an interrupted save touches one record at most.
// A code whose text became empty has its record deleted.
//
// A table may hold a second record of a code (written by an older copy):
// the first wins, and for the whole run the second is never found, never
// written and never deleted, even once a save has deleted the first; a later
// save of that code in the same run takes the deleted first record back.
class VideoCaptions {
public:
    // `file`: the caption table's path (DATOSVIDEO::FICHEROROTULOS).
    explicit VideoCaptions(std::string file);

    // Loads the table (creating it when missing): the first record of a code
    // wins, deleted records are skipped. Every record of the table is an
    // entry of ROTULOS, in table order.
    void TRADLEE();
    const std::vector<CaptionEntry>& ROTULOS() const { return entries_; }
    // The caption pairs {field symbol, caption} of the code: lines split at
    // "·", kept when they have exactly two parts, both trimmed and not blank.
    std::vector<std::pair<std::string, std::string>> TRADLISTA(const std::string& code) const;
    // Sets DLV_CABECERA of the first column whose symbol each pair names.
    void TRADDLV(GridDefinitions& columns, const std::string& code) const;
    // Stores the code's new text and writes its record (see above); false
    // when the table could not be opened, locked or written (memory keeps
    // the new text).
    bool TRADGRABA(const std::string& code, const std::string& text);

    // The editor's rows: for each column its caption now and the new caption
    // stored for it ("" when none).
    struct EditRow {
        std::string caption;
        std::string newCaption;
        bool hadNewCaption = false;
    };
    std::vector<EditRow> editRows(const GridDefinitions& columns, const std::string& code) const;
    // Applies the editor's rows (same order as the columns): builds the new
    // text, saves it, sets the renamed columns' captions and gives the columns
    // whose new caption was blanked their DLV_ROTULO back.
    bool applyEdit(GridDefinitions& columns, const std::string& code,
                   const std::vector<EditRow>& rows);

private:
    // Whether the entry is a later record of its code, never found this run.
    bool hidden(const CaptionEntry& entry) const;
    // The position of the code's entry that is found (the entry count for
    // none).
    std::size_t foundAt(const std::string& code) const;

    std::string file_;
    std::vector<CaptionEntry> entries_;
    // {record, code} of the records that came after a first record of their
    // code when the table was read.
    std::set<std::pair<std::uint32_t, std::string>> hidden_;
    // The record of each code whose save this run deleted it.
    std::map<std::string, std::uint32_t> blanked_;
};

}  // namespace vyr::ui
