#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/jserver.h"
#include "platform/window_handle.h"

namespace vyr::exchange {

class SqliteFile;

// The column a declared field becomes in the database file: N with decimals
// FLOAT; N without decimals INTEGER, "INTEGER PRIMARY KEY" when it is the
// first field and is named NUMERO; D and L INTEGER; C of length n
// "TEXT(n)"; M TEXT (a memo keeps its text: a column typed MEMO would turn
// a memo that looks like a number into that number).
std::string databaseColumnType(const data::FieldDecl& field, bool first);
// The CREATE TABLE statement of a table of those fields.
std::string databaseCreateTable(const std::string& table,
                                const std::vector<data::FieldDecl>& fields);

// CLACCESS: the export of every company table, with all its records, into
// one database file that other programs open. The file is an SQLite
// database written here through libsqlite3; an Access (.mdb) file cannot be
// written by this program, so the Access export says so and offers the
// SQLite file instead.
//
// Values: N without decimals as integers, with decimals as reals; dates as
// the integer yyyymmdd (0 when empty); logicals 1 or 0; texts and memos
// without their trailing blanks, in UTF-8 (an empty one as the empty text),
// memo lines keeping their CR LF. Each table is written in one transaction,
// its records in the table's order; the file is built beside the chosen
// one and renamed over it only once every table is in, so a cancelled or
// failed export leaves no half-written file (and an earlier file of that
// name as it was).
class CLACCESS {
public:
    explicit CLACCESS(bool access = false) : sqlite_(!access) {}

    // The whole export: the file asked for, the tables prepared (GENERADAT),
    // the file made (CREAMDB) and opened with the desktop's opener (or its
    // path shown when none opens it). False when no file was chosen, the
    // user cancelled or it failed (the failure shown, after "Se ha producido
    // un error generando el fichero MDB :").
    bool TRABAJA(platform::WindowHandle owner);
    // Asks for the database file in the folder of the company setting
    // DIREXPSQLITE, proposing the company's folder name + ".db"; keeps the
    // chosen folder in that setting. "" when cancelled.
    std::string FICHEROMDB(platform::WindowHandle owner);
    // Writes every registered company table into the new database file
    // `file` (which must not hold other tables), each table opened
    // exclusively and closed after, inside the wait box with its Cancel
    // button, the progress per table. False when the user cancelled. Throws
    // std::runtime_error naming the table when a table cannot be written.
    bool GENERADAT(const std::filesystem::path& file);
    // Writes company table `table` (a registry number) into `db`.
    void GENERAUNO(SqliteFile& db, int table);
    // Makes the database file `file` of the prepared work file `work` (beside
    // it), inside the wait box "Generando fichero <file>": SQLite's check of
    // the whole work file, then the work file synced and renamed over `file`.
    // True when the file was made; else the reason is shown in an error box
    // and the work file removed.
    bool CREAMDB(platform::WindowHandle owner, const std::string& file,
                 const std::filesystem::path& work);

private:
    bool sqlite_;
};

}  // namespace vyr::exchange
