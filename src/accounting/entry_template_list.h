#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/entry_template.h"
#include "platform/window_handle.h"
#include "runtime/date.h"

namespace vyr::accounting {

// What a list view of templates shows (ESCRIBELV): the columns {caption,
// width in characters, alignment (2 centred) when set}, one row of texts
// per template, and the row to select (1-based, 0 none).
struct TemplateListView {
    struct Column {
        std::string caption;
        int width = 0;
        std::optional<int> alignment;
    };
    std::vector<Column> columns;
    std::vector<std::vector<std::string>> rows;
    long selected = 0;
};

// The entry templates of a company kept in one file of its folder
// ("PLA_BAN.DAT" for treasury, "PlCierre.dat" for the year-end closing),
// optionally followed by the read-only model templates of a chart plan's
// file. Templates are addressed by their 1-based position; after every
// change made through the list its own templates precede the models, each
// group in its previous order. Model templates are never written, edited or
// deleted; they can be run and duplicated (a duplicate is an own template).
// The file is rewritten whole after every change (written beside and
// swapped in); no lock is taken, so of two users changing templates at
// once the last write wins.
//
// File format: Windows-1252 lines ended by CR LF, each KEY=value with a
// one-letter key: D starts a template (its concept), U its balancing account,
// C starts a line (its account), I the line's amount ("." decimals), P its
// side ("SI" credit, "NO" debit). Other keys and lines without "=" are
// ignored; a C, I, P or U line with no template to go to, or an I or P line
// before its template's first C line, is ignored and reported in one message
// naming the file and the first such line.
class CTAPLANTILLASCONTROL {
public:
    // `fichero`: a file name (then taken inside the open company's folder)
    // or a path. `modelos`: the full path of a models file, or empty. Reads
    // the company's file, then the models file; missing files add nothing.
    CTAPLANTILLASCONTROL(std::string_view fichero, std::string_view modelos);

    // Reads CFICHERO as own templates, appending them.
    void LEER();
    // Appends the templates of `fichero` with the model flag; a missing file
    // adds nothing.
    void AGREGAR(std::string_view fichero, bool modelo);
    // Rewrites CFICHERO with the text of every own template in list order.
    // Whether the file was written (failures are not reported to the user).
    bool GRABAR() const;
    // Appends the template, saves and reorders.
    void NUEVA(CTAPLANTILLAS plantilla);
    // The template at the position (not a copy); nullptr outside the list.
    CTAPLANTILLAS* PLANTILLA(long posicion) const;
    bool SIMODELO(long posicion) const;
    // A new, independent own template equal to the one at the position.
    CTAPLANTILLAS REPLICA(long posicion) const;
    // The concepts of the templates before the first model template.
    std::vector<std::string> ANOMBRES() const;
    long size() const { return long(plantillas_.size()); }

    // Deletes an own template once the user confirms ("¿ Borramos esta
    // plantilla ?") and saves; a model template is left alone, unasked.
    void BORRAR(platform::WindowHandle owner, long posicion);
    // Appends a copy of the template at the position as an own template.
    void DUPLICAR(long posicion);
    // Edits the template at the position, or a new one for 0, in the
    // template editor; on acceptance saves. True when the user accepted;
    // false at once for a model template.
    bool EDITAR(platform::WindowHandle owner, long posicion);
    // Runs the template: a copy, its only line set from a non-zero `importe`
    // (credit for a negative amount, debit otherwise, the absolute value),
    // filled in by the user in the editor for `fecha`. The filled copy, or
    // nothing when the user cancelled. The stored template never changes.
    std::optional<CTAPLANTILLAS> EJECUTAR(platform::WindowHandle owner, long posicion,
                                          runtime::Date fecha, double importe);
    // Lets the user reorder the own templates; true when the order changed
    // (then saved). False without a dialog with fewer than two.
    bool ORDENAR(platform::WindowHandle owner);
    // Copies templates the user picks from the file of the same name of
    // another company; "La empresa elegida no tiene plantillas" when it has
    // none. Templates already present are copied again.
    void IMPORTAR(platform::WindowHandle owner);
    // What a list view of the templates shows; `seleccion` -1 selects the
    // last row. Texts translated.
    TemplateListView ESCRIBELV(long seleccion) const;
    // Own templates first, then models, each group in its order.
    void REORDENAR();

    bool SIBANCOS = false;
    std::string CFICHERO;
    bool SIMODELOS = false;

private:
    bool inRange(long posicion) const { return posicion >= 1 && posicion <= size(); }

    std::vector<std::shared_ptr<CTAPLANTILLAS>> plantillas_;
};

}  // namespace vyr::accounting
