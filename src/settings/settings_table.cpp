/*
 * Converts between a list of keys and values and a three-field table. A value too long for one row
 * is cut into pieces on consecutive rows, with MAS true on each row that has another piece after
 * it. Physical row order is therefore part of the data: the reader walks record numbers and joins
 * the pieces again.
 */
#include "settings/settings_table.h"

#include <algorithm>

#include "core/traduce.h"
#include "dbf/dbserver.h"
#include "runtime/error.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace vyr::settings {

namespace {
// Equal to the width of TEXTO in settingsFields; change the two together.
constexpr std::size_t kPiece = 64;
}  // namespace

// The cast drops a fraction: "18.9" gives 18.
long valueNumber(const std::string& text) { return static_cast<long>(runtime::val(text)); }

std::string orDefault(const std::string& value, const std::string& fallback) {
    return value.empty() ? fallback : value;
}

std::vector<dbf::DbfField> settingsFields() {
    // The order matters to writeSettingsTable, which fills the fields by position 1, 2 and 3;
    // readSettingsRows finds them by name.
    return {{"ETIQUETA", 'C', 20, 0, 0}, {"TEXTO", 'C', 64, 0, 0}, {"MAS", 'L', 1, 0, 0}};
}

CommandList readSettingsRows(dbf::DBSERVER& table) {
    CommandList list;
    const int keyField = table.FIELDPOS("ETIQUETA");
    const int textField = table.FIELDPOS("TEXTO");
    const int moreField = table.FIELDPOS("MAS");
    // Position 0 means the field is absent. A table of another layout reads as an empty list, not
    // as an error.
    if (keyField == 0 || textField == 0 || moreField == 0) return list;
    // Record order from the first record: the rows carry their own order, and
    // no index, filter or deleted-records switch may hide one of them.
    const std::uint32_t count = table.RECCOUNT();
    std::uint32_t recno = 1;
    // Gives the first undeleted record at or after `from`, or count + 1 when none is left, which
    // ends both loops below.
    auto nextLive = [&](std::uint32_t from) {
        while (from <= count) {
            table.GOTO(from);
            if (!table.DELETED()) return from;
            ++from;
        }
        return from;
    };
    for (recno = nextLive(1); recno <= count; recno = nextLive(recno + 1)) {
        std::string key = table.FIELDGET(keyField).asString();
        std::string value = table.FIELDGET(textField).asString();
        // A value of 150 characters lies in rows of 64, 64 and 22 with MAS true, true, false. Only
        // the first row's key is used. Moving `recno` here makes the outer loop go on after the
        // last piece; if the table ends too early, the text joined so far is kept.
        while (table.FIELDGET(moreField).asLogical()) {
            recno = nextLive(recno + 1);
            if (recno > count) break;
            value += table.FIELDGET(textField).asString();
        }
        key = runtime::upper(runtime::rtrim(key));
        // Trimmed only after joining: a blank at the end of a middle piece belongs to the value,
        // and trimming piece by piece would run two words together.
        value = std::string(runtime::rtrim(value));
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const auto& entry) { return entry.first == key; });
        if (it != list.end()) {
            it->second = std::move(value);
        } else {
            list.emplace_back(std::move(key), std::move(value));
        }
    }
    return list;
}

void writeSettingsTable(const std::filesystem::path& file, const CommandList& list) {
    dbf::DBSERVER::DBCREATE(file, settingsFields());
    dbf::DBSERVER table(file, false);
    // A row or a commit refused leaves a partial table: thrown, so that the
    // caller never swaps it in for the whole one.
    auto refused = [&](const char* what) {
        return runtime::Error::of(runtime::GenCode::Write, "BASE", "save", core::TRADUCE_(what),
                                  file.string());
    };
    for (const auto& [key, rawValue] : list) {
        // A value of blanks alone becomes empty here and writes no row, so its key is absent at
        // the next reading.
        const std::string value(runtime::rtrim(rawValue));
        for (std::size_t at = 0; at < value.size(); at += kPiece) {
            if (!table.APPEND()) throw refused("no se ha podido añadir una fila");
            table.FIELDPUT(1, runtime::Value(key));
            table.FIELDPUT(2, runtime::Value(value.substr(at, kPiece)));
            // True while text remains: 64 characters give one row with false, 65 give a row with
            // true and a second one with false.
            table.FIELDPUT(3, runtime::Value(at + kPiece < value.size()));
        }
    }
    if (!table.COMMIT()) throw refused("no se ha podido grabar en el disco");
    table.CLOSE();
}

}  // namespace vyr::settings
