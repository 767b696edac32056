#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing/clcolreport.h"
#include "printing/windows/printed_table_list.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/table_list_window.h"

class QWidget;

namespace vyr::data {
class FBANCOS;
}

namespace vyr::treasury {

// VBANCOS: the bank and cash entities of company table 1 (numbers above 0)
// by name: search by name, new and edit through VEBANCOS, deletion of an
// entity nothing uses, printing, and the "Otros" menu (every balance again,
// the inter-company transfer of the table). It refreshes when another copy
// changed the company.
class VBANCOS : public printing::PrintedTableList {
public:
    VBANCOS(ui::ListSource& source, data::FBANCOS& banks);

    // "Saldo actual", "Nombre", "Cuenta", "Número".
    static std::shared_ptr<ui::GridDefinitions> columns();
    static std::vector<printing::CLCOLREPORT> FR_();
    // {"Recalcular todos los saldos", "Trasvase entre empresas" {"Exportar",
    // "Importar"}}.
    static runtime::Array othersMenu();

    bool BUSCA(const std::string& text) override;
    runtime::Value EDITA(std::uint32_t record) override;
    runtime::Value BORRA() override;
    void IMPRIME() override;
    runtime::Value OTROS(int item) override;
    runtime::Value COLUMNA(runtime::Symbol key) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;

private:
    data::FBANCOS& banks_;
};

// The list as EDICIONBANCOS shows it, over the banks table in its order by
// name filtered to the entities above 0 other than `excluded`: "Edición de
// bancos" (`editMode`: "Terminar") or "Elija un banco" ("Elegir" and
// "Cancelar"), maintenance buttons when `maintenance`. The table's order and
// filter are put back when it goes.
class BankList : public ui::TableListWindow<data::FBANCOS, VBANCOS> {
public:
    BankList(QWidget* owner, bool maintenance, bool editMode, int excluded);
    ~BankList();
};

// EDICIONBANCOS: the list; as a chooser the chosen entity's record array
// {record, NUMERO, NOMBRE, ...} is left in the result array (GR_DATOS),
// nothing when cancelled. With an entity excluded and at most one other, no
// window opens: that entity (or an empty record array) is the result at once.
void EDICIONBANCOS(QWidget* owner, bool maintenance, bool editMode, int excluded);

// The chooser of the treasury commands: the number of the entity chosen,
// nothing when none was. With `maintenance` it also offers new, edit and
// delete (the main window's treasury command); the reference window's
// chooser does not.
std::optional<int> chooseBank(QWidget* owner, bool maintenance = true);

}  // namespace vyr::treasury
