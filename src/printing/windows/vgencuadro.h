#pragma once

#include <memory>
#include <optional>

#include "printing/box_generator.h"
#include "ui/grid_owner.h"
#include "ui/windows/jddw.h"

class QWidget;

namespace vyr::ui {
class JGRIDE;
class JTABLA;
class KELDORSLE;
}  // namespace vyr::ui

namespace vyr::printing {

// "Configuración recuadro": the parameters of the frame of a sheet's detail
// area, chosen by hand: the titles' row, alignment, font and style, the style
// and width of every line of the header and of the detail rows, and one
// title per detail column, edited in place in a grid over an in-memory
// table of the columns (COLUMNA, TITULO). A record-edit dialog (window
// number 115) whose accept leaves the parameters in accepted().
class VGENCUADRO : public ui::JDDW, public ui::GridOwner {
public:
    static constexpr int kDialogNumber = 115;
    VGENCUADRO(QWidget* owner, const FORMATOHOJA& sheet);
    ~VGENCUADRO() override;

    // PREPARAGRID: the title table, one record per detail column of the
    // sheet with its owner's label as column and title, and the grid over
    // it ("Columna" read only, "Título" edited in place).
    void PREPARAGRID();
    // Stores an edited title in its record; the table stays where it was.
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;

    // The "Todas igual" buttons: the first row's style and width to the
    // other four of the header lines or of the detail lines.
    void LCTODASIGUAL();
    void LATODASIGUAL();
    // The parameters as the dialog shows them, the titles trimmed.
    CLGENCUADRO parameters() const;
    // The parameters the dialog was accepted with; nothing before or when
    // cancelled.
    const std::optional<CLGENCUADRO>& accepted() const { return accepted_; }

    ui::KELDORSLE* FILA = nullptr;
    ui::JGRIDE* GRID = nullptr;
    // The titles' table while the dialog is open; closed on accept.
    ui::JTABLA* OTABLATITULOS() const { return titles_.get(); }

protected:
    bool GRABADATOS_() override;

private:
    void copyFirstRow(int firstId);

    const FORMATOHOJA& sheet_;
    std::unique_ptr<ui::JTABLA> titles_;
    std::optional<CLGENCUADRO> accepted_;
};

// Runs the dialog for the sheet and generates the frame over all its detail
// columns when accepted. False for a sheet without detail columns and when
// cancelled.
bool GENERARCUADRO(QWidget* owner, FORMATOHOJA& sheet);

}  // namespace vyr::printing
