#pragma once

#include <cstdint>
#include <string>

#include "runtime/symbol.h"
#include "runtime/value.h"

namespace vyr::ui {

class GridCore;

// What a grid asks the window that owns it. Operations the grid calls only
// when the owner declares them are listed in declaredGridHooks(); the others
// are called whenever the owner uses the feature that needs them (row
// colours, calculated columns, editing). Record numbers are the source's;
// `grid` is the grid's name, so one owner can tell several grids apart.
class GridOwner {
public:
    enum Hook : unsigned {
        TeclaPulsada = 1u << 0,
        TeclaControl = 1u << 1,
        ControlB = 1u << 2,
        PulsadoDelete = 1u << 3,
        PulsadoInsert = 1u << 4,
        BotonDerecho = 1u << 5,
        ColBotonDerecho = 1u << 6,
        CambiaOrden = 1u << 7,
        DobleClick = 1u << 8,
        SiEditamos = 1u << 9,
        TomaValor = 1u << 10,
        Configuracion = 1u << 11,
        RehacerAncho = 1u << 12,
    };
    virtual ~GridOwner() = default;
    virtual unsigned declaredGridHooks() const { return 0; }
    bool declares(Hook hook) const { return (declaredGridHooks() & hook) != 0; }

    // While SIPREGUNTACOLOR: the source stands on the row's record; the owner
    // may set the grid's TMPCOLOR* for this row.
    virtual void GRIDPREGUNTACOLOR(GridCore& grid, bool currentRow);
    // Value of a calculated column (kind 8) for the source's current record.
    virtual runtime::Value COLUMNA(runtime::Symbol field);
    virtual void GRIDTECLAPULSADA(runtime::Symbol grid, int character, std::uint32_t record,
                                  runtime::Symbol field);
    virtual void GRIDTECLACONTROL(runtime::Symbol grid, int key);
    virtual void CONTROLB();
    virtual void PULSADODELETE();
    virtual void PULSADOINSERT();
    virtual void GRIDBOTONDERECHO(runtime::Symbol grid);
    virtual void GRIDCOLBOTONDERECHO(int column);
    virtual void GRIDCAMBIAORDEN(runtime::Symbol grid, runtime::Symbol field);
    virtual void GRIDDOBLECLICK(runtime::Symbol grid);
    virtual bool GRIDSIEDITAMOS(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field);
    virtual std::string GRIDTOMAVALOR(runtime::Symbol grid, std::uint32_t record,
                                      runtime::Symbol field);
    virtual void GRIDBUSCAR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field);
    // The owner operation a definition of edit kind 4 names; a non-nil
    // answer is the cell's new value.
    virtual runtime::Value GRIDOPERACION(runtime::Symbol operation, runtime::Symbol grid, int key);
    // Stores an edited value (the grid never writes to its source). Answers
    // false when the owner refuses the value; the owner has then told the
    // user why. The grid closes the editor and moves on either way (an owner
    // that wants the cursor to stay sets DIREDICION 0); only commitEdit
    // hands the answer on.
    virtual bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                              const runtime::Value& value);
    virtual void GRIDCONFIGURACION();
    virtual void PANTALLAREHACERANCHO();
};

}  // namespace vyr::ui
