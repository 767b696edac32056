#pragma once

#include <optional>
#include <string>
#include <vector>

#include "accounting/extra_lines.h"
#include "accounting/extra_templates.h"
#include "platform/window_handle.h"
#include "runtime/date.h"

namespace vyr::accounting {

// One row of the amounts grid of a chosen template: the amount, the help
// text and the account of a template line that is not the balancing one.
struct FilaImporte {
    double importe = 0;
    std::string ayuda;
    std::string cuenta;
};

// A template line once its amount is known.
struct LineaConcreta {
    std::string cuenta;
    std::string ayuda;
    std::string dh;
    double importe = 0;
    std::string vencimientos;
};

// The rows of the amounts grid: one per line whose side is not "C", in
// template order, the amount read from its text (VALCOMA).
std::vector<FilaImporte> FILASIMPORTES(const std::vector<LineaPlantilla>& lines);

// The lines with the grid's rows applied: each line that is not "C" takes
// the amount, help text and account of its row in order; the balancing line
// ("C") takes the side and amount that balance the others (debits less
// credits d: "D" and -d when d is negative, else "H" and d).
std::vector<LineaConcreta> CUADRAPLANTILLA(const std::vector<LineaPlantilla>& lines,
                                           const std::vector<FilaImporte>& rows);

// `amount` split in `parts` shares rounded to `decimals`, the last share
// taking what the rounding left (100 in three at two decimals: 33.33, 33.33,
// 33.34). Empty for no parts.
std::vector<double> REPARTEIMPORTE(double amount, int parts, int decimals);

// The line entries of a new extra movement dated `fecha` from the concrete
// lines: a line whose amount is zero (within 0.001) is dropped; each other
// line gets a due-date set of kind "X", number 0, with one due date per rule
// (the amount shared out with REPARTEIMPORTE at the company's amount
// decimals, negative for an "H" line; the date the rule gives for `fecha`;
// the account's payment entity and type); a negative amount becomes positive
// with the side flipped ("D" to "H", anything else to "D").
std::vector<LineaExtra> APUNTESPLANTILLA(const std::vector<LineaConcreta>& lines,
                                         runtime::Date fecha);

// The dialogs a concrete template opens, installed by the windows library.
class NewExtraDialogs {
public:
    virtual ~NewExtraDialogs() = default;
    // What the date-and-template dialog answers: the date and the chosen
    // template, none for "Sin plantilla".
    struct Eleccion {
        runtime::Date fecha;
        std::optional<PlantillaExtra> plantilla;
    };
    // The date-and-template dialog proposing `fecha`; nothing when cancelled.
    virtual std::optional<Eleccion> chooseDateAndTemplate(platform::WindowHandle owner,
                                                          runtime::Date fecha) = 0;
    // The amounts grid of the template's lines under `caption`; the lines
    // with their amounts (CUADRAPLANTILLA), nothing when cancelled.
    virtual std::optional<std::vector<LineaConcreta>> askAmounts(
        platform::WindowHandle owner, const std::string& caption,
        const std::vector<LineaPlantilla>& lines) = 0;
};

// The installed dialogs, or nullptr: then every dialog counts as cancelled.
NewExtraDialogs* newExtraDialogs();
// Installs `dialogs` (not owned; nullptr removes them); answers the previous.
NewExtraDialogs* installNewExtraDialogs(NewExtraDialogs* dialogs);

// The concrete template of a new extra movement (PLCONCRETA): the date, text
// and lines the user gives through the date-and-template dialog and, when a
// template is chosen, its amounts grid.
class PLCONCRETA {
public:
    PLCONCRETA(platform::WindowHandle owner, runtime::Date fecha) : FECHA(fecha), owner_(owner) {}

    // True when the caller may create the movement (with or without a
    // template); false when the user cancelled. With the general setting
    // SIEXTPLANTINI off it answers true at once, leaving the proposed date,
    // no text and no lines. A template that names an account missing from
    // the chart is refused with a message and the dialog opens again.
    bool LEE();

    runtime::Date FECHA;
    std::string TITULO;
    std::vector<LineaExtra> APUNTES;

private:
    platform::WindowHandle owner_ = nullptr;
};

}  // namespace vyr::accounting
