#pragma once

#include <ostream>
#include <string>

#include "data/jserver.h"
#include "platform/window_handle.h"

namespace vyr::exchange {

// The column a declared field becomes in the database file: N with decimals
// FLOAT; N without decimals INTEGER, "INTEGER PRIMARY KEY" when it is the
// first field and is named NUMERO; D and L INTEGER; C of length n
// "TEXT(n)"; M MEMO.
std::string databaseColumnType(const data::FieldDecl& field, bool first);

// CLACCESS: the export of every company table, with all its records, into
// one database file that other programs open, an SQLite file (".db") or an
// Access file (".mdb"). The program writes the tables into a data file
// (text, lines ending in CR LF, Windows-1252), fills the script template
// "utils\mdb.pyt" of the program folder with the file names and lets the
// external runner run the script, which builds the database file and
// writes its result file ("S" for success, else the reason). The data,
// script and result files stay in the temporary folder.
//
// The data file holds, per registered table in the registry's order:
//   TB=<file name>
//   CT="""CREATE TABLE <file name> (       then one line per field,
//           <field> <column type>,          eight blanks before it, "," but
//   )                                       after the last one
//   """
//   NC=<field count>:<field>,<field>,...
//   NR=<record count>
// and per record one line per field, "D" + kind + "=" + value, then "CR=".
// Kinds: N (integers, dates yyyymmdd or 0, logicals 1 or 0), F (numbers
// with decimals, "." as decimal sign), T (a blank text, no value) and B
// (a text without its trailing blanks; one with a carriage return runs as
// """ + text + CR LF up to a line """).
class CLACCESS {
public:
    // True: an Access file; false: an SQLite file.
    explicit CLACCESS(bool access = false) : sqlite_(!access) {}
    virtual ~CLACCESS() = default;
    CLACCESS(const CLACCESS&) = delete;
    CLACCESS& operator=(const CLACCESS&) = delete;

    // The whole export: the file asked for (FICHEROMDB), the data file
    // written (GENERADAT), the database file made (CREAMDB) and opened with
    // the desktop's opener (or its path told when none opens it). False
    // when no file was chosen or the user cancelled while the data were
    // prepared, or (after telling why) when the data could not be
    // prepared; a failure of the later steps is told to the user.
    bool TRABAJA(platform::WindowHandle owner);
    // Asks for the database file in the folder of the target's company
    // setting (DIREXPSQLITE or DIREXPACCESS), proposing the company's folder
    // name + the target's extension; keeps the chosen folder in that
    // setting. "" when cancelled.
    std::string FICHEROMDB(platform::WindowHandle owner);
    // Writes every registered company table into the data file `dataFile`
    // (a stored path), inside the wait box with its Cancel button and the
    // progress per table. False when the user cancelled (what was written
    // stays). Throws std::runtime_error naming the table or the file when a
    // table cannot be read or the file cannot be written.
    bool GENERADAT(platform::WindowHandle owner, const std::string& dataFile);
    // Writes company table `table` (a registry number), opened exclusively
    // and closed after, into `out`.
    virtual void GENERAUNO(std::ostream& out, int table);
    // Fills the template with `file` (the database file) and `dataFile`,
    // writes the script into the temporary folder and runs it through the
    // runner inside the wait box "Generando fichero <file>". True when the
    // script says it made the file; a template that fails its integrity
    // check gives false without a message, a failing script shows its
    // reason after "Se ha producido un error generando el fichero MDB :".
    bool CREAMDB(platform::WindowHandle owner, const std::string& file,
                 const std::string& dataFile);

private:
    bool sqlite_;
};

}  // namespace vyr::exchange
