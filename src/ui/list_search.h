#pragma once

#include <optional>
#include <string>

#include "runtime/value.h"

namespace vyr::ui {

// A column search as the column search dialog answers it in the result
// array: {definition number, value as typed, backwards, type "T"/"F"/"N"/"D",
// condition ">", "<", "=", "#" or "C", distinguish case}.
struct ColumnSearchRun {
    int column = 0;
    std::string value;
    bool backwards = false;
    char type = 'T';
    char condition = '=';
    bool matchCase = false;

    // nullopt for an answer that is not a search (nothing chosen, too short).
    static std::optional<ColumnSearchRun> fromResult(const runtime::Value& result);
    // The value converted by the search's type: text (upper case unless the
    // case counts), a date or a number.
    runtime::Value key() const;
    // Whether the text a cell shows meets the condition. Text "=" is the
    // ordinary equality (the cell begins with the value); decimals are equal
    // when they differ by less than 0.001 and different when by more.
    // Returns nullopt when the condition stops the scan where it is ("C" on
    // a type other than text).
    std::optional<bool> matches(const std::string& cell) const;
};

// The tooltip of a search line: "Tipos de búsqueda :", then each search
// kind of the ";"-separated hint on its own line after five blanks.
std::string searchHintText(const std::string& hint);

}  // namespace vyr::ui
