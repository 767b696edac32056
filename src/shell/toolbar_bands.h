#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shell/toolbar_options.h"

namespace vyr::shell {

// Toolbar bands: named rows of toolbar buttons, each button one option of the
// main window's option catalogue. The standard bands ship with the program
// ("utils/bandas.dbf" of the program folder, never written); the created
// bands are the users' ("Comun/bandas.dbf"). A user profile lists the bands
// it shows in a used-bands string of band codes ("C003B001": created band 3,
// then standard band 1).

// One band of a band table.
struct BandEntry {
    std::string NOMBRE;  // trimmed (translated for standard bands)
    int NUMERO = 0;
    std::string CONTENIDO;
};

// A used band: its kind and its 1-based position in the list of that kind.
struct BandRef {
    bool standard = false;
    std::size_t position = 0;
    bool operator==(const BandRef&) const = default;
};

// A band code: "B" (standard) or "C" (created) and the number in 3 digits.
std::string bandCode(bool standard, int number);

// The band model; one object serves one operation and caches nothing.
class CLBANDAS {
public:
    // LEEBANDAS: reads both tables (creating an empty created-bands table
    // when the shared folder has none), then decodes `used`.
    CLBANDAS& LEEBANDAS(const std::string& used);
    // LEEBANDASTIPO: the bands of `file` in record order, deleted ones
    // skipped; with `translate`, each name is the translation of the trimmed
    // name with every blank removed. Empty when the file does not exist.
    static std::vector<BandEntry> LEEBANDASTIPO(const std::filesystem::path& file, bool translate);
    // LEEBANDASUSADAS: the references of the whole 4-character codes of
    // `used`; codes whose band is missing are skipped.
    CLBANDAS& LEEBANDASUSADAS(const std::string& used);
    // The names of the used bands joined by ",".
    std::string ROTULOBANDASUSADAS() const;

    // The list ELIGE and ELIGE1 offer: the created bands' names, then the
    // standard bands' names.
    std::vector<std::string> choiceNames() const;
    // The positions of the used bands in choiceNames().
    std::vector<long> choicePreselection() const;
    // ELIGE's result for the positions the user ticked (1-based, in the order
    // returned): the codes of the chosen bands; `used` unchanged when none.
    std::string choiceCodes(const std::vector<long>& positions, const std::string& used) const;

    // DAMEBANDA: the band of one code; nothing for an empty code or one that
    // does not decode to exactly one band. Replaces the used references.
    std::optional<BandEntry> DAMEBANDA(const std::string& code);
    std::string ROTULOBANDA(const std::string& code);
    std::string CONTENIDOBANDA(const std::string& code);

    // The band of a reference, or null.
    const BandEntry* band(const BandRef& ref) const;

    std::vector<BandEntry> ABANDASESTANDAR;
    std::vector<BandEntry> ABANDASCREADAS;
    std::vector<BandRef> ABANDASUSADAS;
};

// The two band tables of the running installation.
std::filesystem::path standardBandsFile();
std::filesystem::path createdBandsFile();
// Makes sure the created-bands table exists: a copy of the standard table
// emptied, or, without a standard table, an empty table of the same layout.
void ensureCreatedBands();

// One button of a band: an option of the catalogue with its own caption and
// image.
using BandItem = ToolbarOption;

// CONTENIDO2LISTA: the items of a band content. Lines are split at CR LF and
// fields at "·"; a line of more than three fields, an option number of 0 or
// less and an option the catalogue lacks give no item; a blank caption and
// an image of 0 take the option's defaults.
std::vector<BandItem> CONTENIDO2LISTA(const std::string& content,
                                      const std::vector<ToolbarOption>& options);
// LISTA2CONTENIDO: one line per item, "option·caption·image" CR LF, the
// caption left empty when it is the default and the image when it is the
// default.
std::string LISTA2CONTENIDO(const std::vector<BandItem>& items,
                            const std::vector<ToolbarOption>& options);
// CONTENIDO2LISTAID: the command numbers of CONTENIDO2LISTA's items.
std::vector<int> CONTENIDO2LISTAID(const std::string& content,
                                   const std::vector<ToolbarOption>& options);

// CAMBIOBANDA on a used-bands string: adding appends the code unless it
// occurs already; removing drops every occurrence at a code boundary.
std::string changeUsedBands(const std::string& used, bool add, bool standard, int number);

// The band pop-up menu's entry at position p (1-based) for `created` and
// `standard` bands.
struct BandMenuAction {
    enum Kind { None, ToggleCreated, ToggleStandard, New, Edit, Delete } kind = None;
    std::size_t position = 0;
};
BandMenuAction bandMenuAction(int p, std::size_t created, std::size_t standard);

// Stores a created band: `number` 0 appends a new band with the lowest free
// number 1..999 (chosen under the table's file lock; 0 answered when all are
// taken), any other number replaces the name and content of the band with
// that number (0 answered when it is gone). Answers the band's number.
int saveCreatedBand(int number, const std::string& name, const std::string& content);
// Deletes the created band numbered `number` (by its key, never by position)
// and packs the table. False when it is gone or the table is in use.
bool deleteCreatedBand(int number);

}  // namespace vyr::shell
