#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vyr::settings {

// One label of a store: its name and the key it lives under ("_E05").
struct Etiqueta {
    std::string nombre;
    std::string clave;
};

// The key/value store of the settings tables ("Param" of a company, "Pargen"
// of the data root). It loads the whole table into an in-memory list of
// {key, value} entries, answers reads and takes writes in memory, and writes
// the list back on request.
//
// The table has three fields: ETIQUETA C20 (the key, upper case, on every row
// of the key), TEXTO C64 (one piece of the value) and MAS L1 (the next row
// continues this value). A value is stored without its trailing blanks, cut
// into 64-character pieces; an empty value has no row. Keys are upper-cased
// and cut to the 20 characters the field holds whenever they are read or
// written, so a key behaves the same before and after a save.
//
// Saving (GRABARCOMANDOS) never loses settings: the table is opened
// exclusively (waiting a few seconds for readers), its current content is read
// again, the keys whose value this copy changed since it read (or last saved)
// are set on that content, with the values its reader gave (the defaults of
// keys the table lacks) where the table still holds what this copy read, and
// the result is written to a new table beside the old one, which is then
// swapped in by a rename. So keys saved meanwhile by other running copies
// survive (unless this copy changed the same key: the last saver wins that
// key), and a failure leaves the old table whole.
// A store whose table could not be read refuses to save over it.
//
// Subclasses name the table (tableFile) and may ask for the layout check
// of the program-wide table (checkLayout).
class BASEPARAMETROS {
public:
    // INIT: table number (0 or less: the program-wide table) and label prefix
    // ("_E" or "_G"); reads nothing.
    BASEPARAMETROS(int nfichero, std::string prefijoEtiquetas);
    virtual ~BASEPARAMETROS();
    BASEPARAMETROS(const BASEPARAMETROS&) = default;
    BASEPARAMETROS& operator=(const BASEPARAMETROS&) = default;

    // The table file this store reads and writes. By default the file given to
    // setTableFile.
    virtual std::filesystem::path tableFile() const;
    void setTableFile(std::filesystem::path file) { file_ = std::move(file); }

    // Replaces the list by the table's content, from its first row. A missing
    // table is an empty one. False (with an empty list) when the table cannot
    // be read, or when the layout check finds an old layout (see checkLayout).
    bool LEERCOMANDOS();
    // Writes the list back (see above). False when nothing was written; the
    // reason is then in errorText() (Windows-1252, translated).
    bool GRABARCOMANDOS();
    const std::string& errorText() const { return error_; }
    // Removes what saves of the table stopped by a crash or a killed program
    // left beside it (their private folders, hidden, that no save under way
    // holds); the next save would, but a backup or a copy of the folder made
    // meanwhile would take them along.
    void removeStoppedSaves() const;

    // The value of a key, "" when absent.
    std::string VALORCOMANDO(std::string_view key) const;
    // True only for the value "S".
    bool VALORCOMANDOS(std::string_view key) const;
    // False only for the value "N".
    bool VALORCOMANDON(std::string_view key) const;
    // Sets the value in memory, unchanged (not trimmed): replaces the key's
    // entry or appends one.
    void ESCRIBIRCOMANDO(std::string_view key, std::string_view value);
    void ESCRIBIRCOMANDOL(std::string_view key, bool value);

    // Labels: the keys prefix + "01" .. prefix + "99", each holding a name,
    // "·" and a text.
    // {name, key} of every label that has a value, in key order; a value
    // without "·" is named "Etiqueta " + its number.
    const std::vector<Etiqueta>& ETIQUETAS();
    // The 99 raw label values, "" where unset.
    std::vector<std::string> TODASETIQUETAS() const;
    // The text after the first "·" (the whole value without one).
    std::string LEERETIQUETA(std::string_view key) const;
    // The name before the first "·"; without one, "Etiqueta " + the key from
    // its third character on.
    std::string LEERCLAVEETIQUETA(std::string_view key) const;
    // Finds the first label whose value begins (upper-cased) with `name`;
    // sets GR_DATOS to {its text} and answers true; false when none does.
    bool BUSCARCLAVEETIQUETA(std::string_view name) const;

    // The list, in table order.
    std::vector<std::pair<std::string, std::string>> ACOMANDOS;
    std::vector<Etiqueta> ALISTAETIQUETAS;
    std::string CPREFIJOETIQUETAS;
    int NFICHERO = 0;

    // The key as stored: upper case, at most 20 characters.
    static std::string normalKey(std::string_view key);

protected:
    // When true, LEERCOMANDOS refuses a table whose first field is not
    // ETIQUETA: it writes "XX" into "actualiza.dat" beside the table (the
    // marker that asks for the data tables to be updated) and answers false.
    bool checkLayout = false;

    // Key prefixes of values spread over several keys (a value cut into
    // numbered pieces): when this copy changed any key of such a group, its
    // save writes the whole group as this copy holds it, and the table's other
    // keys of the group go, so that pieces of two copies are never mixed.
    std::vector<std::string> gruposEnteros;

    // Takes the list as it stands as the normalised form of what this copy
    // read: a subclass whose reader normalises values (defaults, padded
    // accounts) calls it after setting them back into the list, so that the
    // next save writes such a value (a default included) only where no other
    // copy changed the key meanwhile, while its own later changes are always
    // written.
    void markRead();

private:
    std::filesystem::path file_;
    std::map<std::string, std::string> raw_;   // key -> value as read or saved
    std::map<std::string, std::string> read_;  // the same as the reader normalised it
    std::filesystem::path baseline_;           // the table raw_ and read_ came from
    bool readFailed_ = false;
    std::string error_;
};

}  // namespace vyr::settings
