#pragma once

#include <cstddef>

#include "ui/windows/jddw.h"

class QTabWidget;

namespace vyr::accounting {
class VCUENTASFILTRO;
}

namespace vyr::reports {

class VEACTIVIDADES;
class VEINFORMES;
class VEUNACOLDATOS;

// VEUNACOLUMNA: the editor of one column of a report, on the pages "Datos",
// "Cuentas" (the column's account filter) and, with analytic accounting
// (SIANALITICA), "Actividades". It reads the column from its owner's ACOL
// and, once accepted and checked, writes it back there (appending a new
// column); it never touches a table, and in read-only mode (the owner's
// NOEDITAR) it writes nothing.
class VEUNACOLUMNA : public ui::JDDW {
public:
    explicit VEUNACOLUMNA(VEINFORMES& owner);

    // _ARRAY2VARIABLES: fills the lists and loads column n (from 1) of the
    // owner, or the values of a new column for 0.
    void ARRAY2VARIABLES_(std::size_t column);
    // _NUEVO: the values of a new column.
    void NUEVO_();
    // Enables the formula or the period for the chosen content kind, and
    // empties the one disabled; nothing while no kind is chosen.
    void PONCONTENIDO();

    bool NOEDITAR = false;
    QTabWidget* ODCTC = nullptr;
    VEUNACOLDATOS* ODATOS = nullptr;
    accounting::VCUENTASFILTRO* OCUENTAS = nullptr;
    VEACTIVIDADES* OACTIVIDADES = nullptr;  // only with analytic accounting
    // The column being edited: 0 for a new column until it is written.
    std::size_t NCOLUMNA = 0;

protected:
    void POSTINIT() override;
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    VEINFORMES& owner_;
};

}  // namespace vyr::reports
