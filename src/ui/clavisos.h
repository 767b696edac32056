#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::ui {

// Who reads the reminders: the connection's user by name (user 0, the
// administrator, is "-\-", also while nobody has signed in) and whether the
// user may manage them (only a signed-in user with the right). Without a
// network connection: no name (only reminders for every user are seen) and
// no right.
struct ReminderReader {
    std::optional<std::string> name;
    bool mayManage = false;
};
// The reader the network connection's signed-in user makes.
ReminderReader currentReminderReader();

// One reminder as the store keeps it: FECHA, PREAVISO and the encoded
// MENSAJE (recipients included), with the record it came from (0 for one
// created here).
struct AvisoEntry {
    std::uint32_t record = 0;
    runtime::Date FECHA;
    int PREAVISO = 0;
    std::string MENSAJE;
    friend bool operator==(const AvisoEntry&, const AvisoEntry&) = default;
};

// The reminders of one installation, in the table "Avisos.dbf" (FECHA date,
// PREAVISO N(2), MENSAJE memo) of a folder shared by every copy of the
// program. The store reads the reminders addressed to its reader, keeps
// them in date order in memory for the reminder windows, and writes back
// only what changed.
//
// Writing goes record by record under record locks, so nothing another copy
// wrote is lost: a reminder changed here is written over its record only
// while that record still holds what was read; when another copy changed or
// deleted it meanwhile, this copy's version is added as a new record and
// both stay. A deletion removes the record only while it still holds what
// was read. New reminders are appended. Each record is written whole by the
// table driver (the memo first, then the record pointing at it), so a crash
// during a save leaves every reminder either as it was or as it was saved.
//
// A reminder is due on day T when FECHA <= T or FECHA - T <= PREAVISO.
class CLAVISOS {
public:
    // `folder` holds (or will hold) "Avisos.dbf". Reads the table.
    CLAVISOS(std::filesystem::path folder, ReminderReader reader);

    // Reads the reader's reminders (none when the table does not exist).
    void LEER();
    // Writes the changes made since LEER (creating the table when missing).
    // False when the table could not be written, after telling the user.
    bool GRABAR();

    // Due-reminder searches over the reader's list (positions from 1).
    int BUSCAR(int n) const;
    int SIGUIENTE(int n) const;
    int ANTERIOR(int n) const;
    bool due(int n) const;

    // Element k of entry n: 1 record, 2 FECHA, 3 PREAVISO, 4 encoded MENSAJE.
    runtime::Value DATO(int n, int k) const;
    void PONDATO(int n, int k, const runtime::Value& value);
    // The text of entry n without its recipients.
    std::string MENSAJE(int n) const;
    // Sets entry n (0: a new entry at the end; answers its position).
    int GRABAUNO(int n, const std::string& encoded, runtime::Date fecha, int preaviso);
    void ELIMINA(int n);
    int NLISTA() const { return static_cast<int>(list_.size()); }
    // Sorts by FECHA (stable) and answers where entry n went (0 for n 0).
    int ORDENAR(int n = 0);

    const AvisoEntry& entry(int n) const { return list_.at(static_cast<std::size_t>(n - 1)).now; }
    const ReminderReader& reader() const { return reader_; }
    std::filesystem::path file() const;
    // The day the due searches take as today (the system date by default).
    void setToday(runtime::Date today) { today_ = today; }
    runtime::Date today() const { return today_; }

private:
    struct Item {
        AvisoEntry now;
        std::optional<AvisoEntry> read;  // as read from its record
    };
    Item& item(int n) { return list_.at(static_cast<std::size_t>(n - 1)); }

    std::filesystem::path folder_;
    ReminderReader reader_;
    std::vector<Item> list_;
    std::vector<AvisoEntry> deleted_;  // read entries deleted here
    runtime::Date today_;
};

}  // namespace vyr::ui
