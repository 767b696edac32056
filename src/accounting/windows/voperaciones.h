#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "accounting/windows/kind_types_list.h"
#include "printing/clcolreport.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/table_list_window.h"

class QWidget;

namespace vyr::data {
class FOPERACIONES;
}

namespace vyr::accounting {

// VOPERACIONES: the list of the operation types of one kind ("C", "P",
// "E", "R") over the registry's table 10 in title order, scoped to the kind:
// quick search by title, new and edit through VEOPERACIONES, deletion with
// the use check, printing, and "Otros" item 1, the import of the kind's
// types from another company. It refreshes when another copy changed the
// company.
class VOPERACIONES : public KindTypesList {
public:
    VOPERACIONES(ui::ListSource& source, data::FOPERACIONES& types);

    // The grid's columns: "Descripción", "Cuenta" and "Por defecto".
    static std::shared_ptr<ui::GridDefinitions> columns();
    // FR_: the printed columns.
    static std::vector<printing::CLCOLREPORT> FR_();

    bool BUSCA(const std::string& text) override;
    runtime::Value EDITA(std::uint32_t record) override;
    runtime::Value BORRA() override;
    void IMPRIME() override;
    runtime::Value COLUMNA(runtime::Symbol key) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;

protected:
    std::string importTitle() const override;

private:
    data::FOPERACIONES& types_;
};

// The list of `kind` set up as EDICIONOPERACIONES shows it: caption
// "EDICION DE TIPOS DE <title>" (maintenance, "Terminar") or "ELECCION DE
// TIPOS DE <title>" (chooser, "Elegir" and "Cancelar"), layout key "010".
// The table's order and scopes are put back when it goes.
class OperationTypesList : public ui::TableListWindow<data::FOPERACIONES, VOPERACIONES> {
public:
    OperationTypesList(QWidget* owner, const std::string& kind, bool maintenance);
};

// EDICIONOPERACIONES: the list of the types of `kind`; as a chooser
// (`maintenance` false) the chosen type's record array is left in the result
// array (GR_DATOS), empty when cancelled. The second argument is not used.
void EDICIONOPERACIONES(QWidget* owner, bool unused, const std::string& kind, bool maintenance);

}  // namespace vyr::accounting
