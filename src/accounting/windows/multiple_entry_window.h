#pragma once

#include <memory>
#include <string>

#include "accounting/multiple_entry.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/list_window_core.h"

class QWidget;

namespace vyr::accounting {

// VMULTIPLEEXTRA: the grid where many new extra movements are typed, header
// rows and line rows, then checked, saved and posted together ("Aceptar"),
// or dropped ("Cancelar" or Escape in the grid, after a question; the
// window's close box drops them without one). The
// rows live in an EntradaMultiple; this logic moves values between the grid
// and those rows and opens the choosers and dialogs.
class VMULTIPLEEXTRA : public ui::ListWindowCore {
public:
    VMULTIPLEEXTRA(ui::ListSource& source, EntradaMultiple& rows);

    // The nine columns T, Fecha, Referencia, Cuenta, Concepto, Debe, Haber,
    // Notas, Vtos.
    static std::shared_ptr<ui::GridDefinitions> columns();

    unsigned declaredListHooks() const override { return Busca | LaPrimeraVez | GridEscape; }
    unsigned declaredGridHooks() const override;

    void GRIDPREGUNTACOLOR(ui::GridCore& grid, bool currentRow) override;
    runtime::Value COLUMNA(runtime::Symbol column) override;
    bool GRIDSIEDITAMOS(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field) override;
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;
    runtime::Value GRIDOPERACION(runtime::Symbol operation, runtime::Symbol grid, int key) override;
    void GRIDBOTONDERECHO(runtime::Symbol grid) override;
    void GRIDDOBLECLICK(runtime::Symbol) override {}
    runtime::Value OTROS(int command) override;
    bool BUSCA(const std::string& text) override;
    void GRIDESCAPE() override;
    void LAPRIMERAVEZ() override;

    // The key pressed on the kind cell: "A" for a or A, "P" for p or P, a
    // blank for any other.
    static std::string EDITATIPO(int key);
    void PONTIPO(const std::string& kind);
    void INSERTAPLANTILLA();
    bool COMPROBAR();
    // Writes the grid (one save); false, the window kept open, when a record
    // was refused.
    bool GRABAR();
    bool GRIDPONVALORCUENTA(const std::string& text);
    int GRIDEDITA();
    bool EDITANUMERO();
    runtime::Value GRIDNOTAS();

    // The question of "Cancelar": true (and the window ending) when the user
    // agrees to drop the rows.
    bool preguntaCancelar();
    // The window ended through Aceptar (saved) or Cancelar (dropped).
    bool terminada() const { return terminada_; }
    bool grabada() const { return grabada_; }
    EntradaMultiple& rows() { return rows_; }

private:
    void redraw();
    bool advancing() const;
    void steer(const std::optional<EntradaMultiple::Destino>& next);

    EntradaMultiple& rows_;
    bool terminada_ = false;
    bool grabada_ = false;
};

// MULTIPLEEXTRA:LEE, the multiple entry of new extra movements that the
// extras list and the journal open (through the source-document operation
// MULTIPLEEXTRA, which installExtraMovementWindows fills): builds the rows
// and the window over `owner` and returns when the window has closed; the
// caller refreshes its own list afterwards.
void LEEMULTIPLEEXTRA(QWidget* owner);

}  // namespace vyr::accounting
