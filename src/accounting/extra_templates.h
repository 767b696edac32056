#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printing/jrepform.h"

namespace vyr::accounting {

// One line of an entry template of extra movements, as its memo stores it:
// the account, the help text, the side ("D" debit, "H" credit, "C" the
// balancing line), the amount as text and the due-date rules joined by ",".
struct LineaPlantilla {
    std::string cuenta;
    std::string ayuda;
    std::string dh;
    std::string importe;
    std::string vencimientos;

    bool operator==(const LineaPlantilla&) const = default;
};

// The lines of a CONTENIDO memo: split at every CR LF; empty or blank pieces
// are skipped; each remaining piece is split at "|" and its first five pieces
// are the fields (a missing piece reads as an empty text).
std::vector<LineaPlantilla> CONTENIDO2APUNTES(std::string_view contenido);
// The memo of `lines`: per line its five fields each followed by "|", then
// CR LF. No lines give an empty text.
std::string APUNTES2CONTENIDO(const std::vector<LineaPlantilla>& lines);

// A template as the table holds it: its record, title and memo.
struct PlantillaExtra {
    std::uint32_t record = 0;
    std::string texto;
    std::string contenido;
};

// Every template in title order (the table's order 1).
std::vector<PlantillaExtra> LEEPLANTILLASEXTRA();
// The template at `record`, nothing when there is no such live record.
std::optional<PlantillaExtra> LEEPLANTILLAEXTRA(std::uint32_t record);

// The quick search of the templates list: the text upper-cased is looked for
// inside the stored titles, from the template after the current one in title
// order, wrapping at the end, until the walk comes back to the starting
// template (which is not examined). True with the table on the match; false
// with the table where it was.
bool BUSCAPLANTILLAEXTRA(std::string_view text);

// Appends a copy of the template at `record` titled `texto` (trailing blanks
// removed; the field cuts what does not fit) with the same lines, and leaves
// the table on it. Answers the new record, 0 when `record` is no template.
// The caller holds the company write lock.
std::uint32_t DUPLICAPLANTILLAEXTRA(std::uint32_t record, std::string_view texto);

// The "Otros" copy of the list: the current template copied as its title
// followed by "- " and the translated "Nueva". Checks the edit right and takes
// the company write lock (refusals told); 0 when nothing was copied.
std::uint32_t COPIAPLANTILLAEXTRA();

// Deletes the template at `record` after the caller's question: checks the
// edit right and takes the company write lock (refusals told, false), deletes
// the record and packs the table when this program holds it alone (a shared
// table keeps the deleted record for reuse). True when deleted.
bool BORRAPLANTILLAEXTRA(std::uint32_t record);

// The printed list of the templates: rows {report form, rule mark, text}.
// Per template a form-1 row with its title and the rule; per line a form-2
// row of ten blanks and the fields cut or padded to the account-digit count,
// 30, 1, 14 and 30; a closing form-1 row with the rule and no text.
std::vector<printing::FormLine> LISTADOPLANTILLASEXTRA();

// What the template editor keeps while it is open: the title and the lines.
// Lines change only in memory; GRABA writes them.
class PlantillaEnEdicion {
public:
    // A new template (record 0) or the stored one at `record`.
    explicit PlantillaEnEdicion(std::uint32_t record = 0);

    std::uint32_t record() const { return record_; }
    std::string texto;
    std::vector<LineaPlantilla> AAPUNTES;

    // Remove line i (from 1); nothing out of range. Answers the row to
    // select (the same number).
    long quita(long i);
    // Swap line i with the next / previous one; answers the row to select
    // (the moved line), i itself when nothing moved.
    long baja(long i);
    long sube(long i);

    // The checks before saving: the message and whether it concerns the
    // title field; nothing when the template may be saved.
    struct Fallo {
        std::string mensaje;
        bool enTitulo = false;
    };
    std::optional<Fallo> CONTROLERRORES() const;

    // Writes title and lines into the template's record (a new template
    // appends one). The caller holds the company write lock. False, the user
    // told, when the table cannot be written or the template was deleted
    // meanwhile.
    [[nodiscard]] bool GRABA();

private:
    std::uint32_t record_ = 0;
};

// The checks of one line before it is stored in the editor, in order: an
// empty account, an account that is not in the chart with the company's
// length, an empty help text, a help text holding "|" (which the memo cannot
// keep). The message and the field it concerns (1 account, 2 help text).
struct FalloLinea {
    std::string mensaje;
    int campo = 1;
};
std::optional<FalloLinea> CONTROLLINEAPLANTILLA(std::string_view cuenta, std::string_view ayuda);

}  // namespace vyr::accounting
