#pragma once

#include <vector>

#include "accounting/account_groups.h"
#include "printing/clcolreport.h"
#include "printing/report_provider.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/list_window_core.h"

class QWidget;

namespace vyr::accounting {

// VAPCUENTAS: the editor of the company's account groups, a list window used
// as a dialog over the in-memory rows of AccountGroupRows, with accept and
// cancel and the commands "Borrar", "Imprimir", "Ordenar" and "Importar"
// (items 1 to 4 of OTROS), refreshed from the network as the lists are.
class VAPCUENTAS : public ui::ListWindowCore, public printing::ReportProvider {
public:
    VAPCUENTAS(ui::ListSource& source, AccountGroupRows& rows);

    // SETUP2: the groups object the window edits.
    void SETUP2(CLAPCUENTAS& groups) { OAPCUENTAS = &groups; }
    CLAPCUENTAS* OAPCUENTAS = nullptr;

    // The two editable columns: "Grupo" (digits only, as many as the account
    // digits) and "Descripción" (128 characters).
    static std::shared_ptr<ui::GridDefinitions> columns();
    // FR_APCUENTAS: the printed columns, read from the window's rows.
    static std::vector<printing::CLCOLREPORT> FR_APCUENTAS();

    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;
    runtime::Value OTROS(int item) override;
    void BORRAR();
    void ORDENAR();
    // The groups of a company or of the company's chart plan (a choice of
    // the models folder) added to the rows, then sorted.
    void IMPORTAR();
    void IMPRIMIR();

    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;

protected:
    // Another copy's changes repaint the rows; Alt+3 and Alt+9 are answered.
    bool hasNetwork() const override { return true; }

private:
    void repaint();

    AccountGroupRows& rows_;
};

// EDITAR of CLAPCUENTAS: runs the editor over the groups and, when it is
// accepted, writes the edited groups sorted. True when they were written.
bool EDITARAPCUENTAS(QWidget* owner, CLAPCUENTAS& groups);

}  // namespace vyr::accounting
