#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing/clcolreport.h"
#include "printing/report_provider.h"
#include "settings/rparametros.h"
#include "shell/company_list.h"
#include "ui/list_source.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/list_window_core.h"

class QWidget;

namespace vyr::data {
class FEMPRESAS;
}

namespace vyr::shell {

// VEMPRESAS: the company list, as the chooser of the company to open and,
// for administrators, the place where companies are made, renamed, deleted,
// archived and maintained ("Otros"). Archived companies stay hidden until
// "Mostrar todas las empresas".
class VEMPRESAS : public ui::ListWindowCore, public printing::ReportProvider {
public:
    VEMPRESAS(ui::ListSource& source, data::FEMPRESAS& list, bool administrator);

    unsigned declaredListHooks() const override { return Busca | Imprime; }
    static std::shared_ptr<ui::GridDefinitions> columns();
    static std::vector<printing::CLCOLREPORT> FR_();
    // The "Otros" menu of an administrator.
    static runtime::Array otherItems();

    bool BUSCA(const std::string& text) override;
    runtime::Value EDITA(std::uint32_t record) override;
    runtime::Value BORRA() override;
    void IMPRIME() override;
    runtime::Value OTROS(int item) override;
    runtime::Value COLUMNA(runtime::Symbol key) override;
    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;
    // The "Histórico" cell: the exclusive administrator archives or brings
    // back that company.
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;

    std::string LEENOMBRE(const std::string& initial);
    void EDITANUEVA();
    bool SIADMINISTRADORUNICO();
    void CAMBIOHISTORICO();
    std::string LEEPARAMETROS(const std::string& symbol);
    // Every company of the window's own list, archived ones included, in
    // physical order: read from the table the window holds, which the
    // maintenance below works on (the list the window has open may not be
    // opened again beside it).
    std::vector<CompanyRecord> LISTAEMPRESAS();
    // The list maintenance of "Otros": reordering (1 by number, 2 by number
    // descending, 3 by name, 4 as the user arranges it), bringing a deleted
    // company back, purging deleted companies' folders, renumbering.
    void ORDENAR(int order);
    void RECUPERAR();
    void BORRADODEFINITIVO();
    void CAMBIONUMERO();

private:
    // The leaf `item` of "Otros", once OTROS has let it run.
    void otherCommand(int item);
    // Archives the current company or brings it back (the exclusive
    // administrator, under the company write lock); true when it changed.
    bool switchArchived();

    void refresh();

    data::FEMPRESAS& list_;
    bool administrator_;
    // The settings of each company by its number; nothing for a company
    // without a settings table.
    std::map<int, std::optional<settings::RPARAMETROS>> cache_;
};

// EDICIONEMPRESAS: the company list window, modal. A chosen company is left
// in GR_DATOS as {record number, NUMERO, NOMBRE, MONEDA, HISTORICO}. True when
// the program must end: a company was brought back ("Recuperar") and the next
// start updates its data.
bool EDICIONEMPRESAS(QWidget* owner, bool administrator, bool editMode);

}  // namespace vyr::shell
