#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "printing/clcolreport.h"
#include "printing/windows/printed_table_list.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/table_list_window.h"

class QWidget;

namespace vyr::data {
class FTIPOVTOS;
}

namespace vyr::treasury {

// VTIPOVTOS: the list of the payment terms of company table 25 in number
// order: search by name, new and edit through VETIPOVTOS, deletion (the
// accounts paying by the term lose it), printing. It refreshes when another
// copy changed the company.
class VTIPOVTOS : public printing::PrintedTableList {
public:
    VTIPOVTOS(ui::ListSource& source, data::FTIPOVTOS& terms);

    // "Tipo de Vencimientos", "Clientes", "Proveedores", "Vencimiento asociado".
    static std::shared_ptr<ui::GridDefinitions> columns();
    static std::vector<printing::CLCOLREPORT> FR_();

    bool BUSCA(const std::string& text) override;
    runtime::Value EDITA(std::uint32_t record) override;
    runtime::Value BORRA() override;
    void IMPRIME() override;
    runtime::Value COLUMNA(runtime::Symbol key) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;

private:
    data::FTIPOVTOS& terms_;
};

// The list as EDICIONTIPOVTOS shows it: "Edición de tipos de vencimientos"
// (`manage`, a "Terminar" button) or "Elija un tipo de vencimiento" (a
// chooser), editing as `editable` says, layout key "025".
class PaymentTermsList : public ui::TableListWindow<data::FTIPOVTOS, VTIPOVTOS> {
public:
    PaymentTermsList(QWidget* owner, bool editable, bool manage);
};

// EDICIONTIPOVTOS: the list; as a chooser the chosen term's record array
// {record, NUMERO, TEXTO, CLIDEF, PROVDEF, ESTADO} is left in the result
// array (GR_DATOS), nothing when cancelled.
void EDICIONTIPOVTOS(QWidget* owner, bool editable, bool manage);

}  // namespace vyr::treasury
