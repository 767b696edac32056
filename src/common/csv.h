#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/file_pickers.h"
#include "dbf/dbserver.h"
#include "runtime/symbol.h"

namespace vyr::common {

// Import of records from a spreadsheet's CSV export. The importing window
// declares the columns it understands; the importer explains the expected
// file, lets the user pick it, reads it into a scratch table of uniform lines
// ("·"-joined fields, one line per CSV record, the header first), maps the
// header names to the declared columns and hands the rows out one by one.
//
// Calling order: COLUMNA for each column; PREGUNTA; ELIGEFICHERO (or
// setFile); LEEFICHERO; MENSIMPORTANDO; PONTEINICIO; LEEREGISTRO in a loop
// reading VALOR / VALORDECIMAL (optional columns tested with SICLAVE); again
// from PONTEINICIO when a second pass is needed; CERRAR (the destructor
// closes too).
class CSV {
public:
    CSV();
    ~CSV();
    CSV(const CSV&) = delete;
    CSV& operator=(const CSV&) = delete;

    // Declares a column: its name (shown to the user), alternative names
    // separated by "|" (blanks around them allowed), whether the file must
    // have it, and whether line breaks inside its values are kept (otherwise
    // they become ",").
    void COLUMNA(std::string_view name, std::string_view alternatives = {}, bool required = false,
                 bool keepLineBreaks = false);
    // Explains the expected file (with the extra text when given) and asks
    // whether to import.
    bool PREGUNTA(std::string_view extra = {});
    // Asks for the file; true when one was chosen and exists.
    bool ELIGEFICHERO();
    void setFile(std::string path) { file_ = std::move(path); }
    // Reads and maps the file under the wait box; false after showing why
    // when the import cannot go on.
    bool LEEFICHERO();
    // PREGUNTA, then the given file (ELIGEFICHERO when empty), then
    // LEEFICHERO: false when the user stops or the file cannot be read.
    bool askAndRead(const std::string& file, std::string_view extra = {});
    // Converts the chosen file into the data table: "" on success, else the
    // error text. (The file is read here; no external converter runs.)
    std::string LANZAPYTHON();
    // Opens the progress box "Importando registros...." over the record count.
    void MENSIMPORTANDO();
    // Back to the header line; the next LEEREGISTRO gives the first data line.
    void PONTEINICIO();
    // Moves to the next line and splits it; false at the end.
    bool LEEREGISTRO();
    // The trimmed value of the column in the current row; "" for a column
    // not declared or not in the file.
    std::string VALOR(runtime::Symbol key) const;
    // VALCOMA of VALOR.
    double VALORDECIMAL(runtime::Symbol key) const;
    // True when the column is declared and was found in the header.
    bool SICLAVE(runtime::Symbol key) const;
    // The current line's number in the uniform text (for error messages).
    long LINEA();
    bool EOF_() const;
    // Closes the data table and the progress box.
    void CERRAR();
    // The name without blanks and "_", upper case.
    static std::string COMOCLAVE(std::string_view name);

    const std::string& file() const { return file_; }
    dbf::DBSERVER* table() { return table_.get(); }

private:
    struct Column {
        runtime::Symbol key;
        std::size_t position = 0;
        bool required = false;
        std::string name;
        std::string alternatives;
        bool keepLineBreaks = false;
    };
    const Column* column(runtime::Symbol key) const;
    std::string separatorMarker_ = "[)";
    std::string lineBreakMarker_ = "{]";
    std::vector<Column> columns_;
    std::vector<std::pair<std::string, std::size_t>> names_;
    std::string file_;
    std::unique_ptr<dbf::DBSERVER> table_;
    std::vector<std::string> row_;
    bool progress_ = false;
};

// Where CPIDEFICHERODIR remembers folders: read and write a text under a key
// of the program-wide settings. The settings install theirs; until then the
// folders are remembered in memory for the run.
struct RememberedFolders {
    std::function<std::string(const std::string& key)> read;
    std::function<void(const std::string& key, const std::string& folder)> write;
};
void installRememberedFolders(RememberedFolders store);

// The file dialog starting in the folder remembered under `key` ("C:\" when
// none: the user's home folder here); the folder of the chosen file is
// remembered for the next time. The chosen path, or "".
std::string CPIDEFICHERODIR(std::string_view title, const std::string& key,
                            const FileFilters& filters, std::string_view defaultName, bool save);
// CPIDEIMAGEN from the folder remembered under `key`, remembering the folder
// of the picture chosen.
std::string CPIDEIMAGENDIR(std::string_view title, const std::string& key);

}  // namespace vyr::common
