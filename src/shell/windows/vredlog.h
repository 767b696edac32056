#pragma once

#include <memory>
#include <vector>

#include "printing/clcolreport.h"
#include "printing/report_provider.h"
#include "printing/windows/xdlv.h"
#include "shell/access_log.h"
#include "ui/grid_definition.h"

class QWidget;

namespace vyr::shell {

// "Seguimiento de la actividad": the network access log as a list window
// over the log table, one row per entry (user, company, action, process,
// date, time, tables written), records not editable, a "Terminar" button,
// printing, the record filters and the other actions "Borrar hasta una
// fecha" and "Borrar todos los registros activos".
class VREDLOG : public printing::XDLV, public printing::ReportProvider {
public:
    VREDLOG(ui::ListSource& source, AccessLog& log);

    unsigned declaredListHooks() const override { return Imprime | ConfFiltro; }

    // The computed columns: EMPRESA, ACCION and FICHEROS of the current
    // entry; "" for any other.
    runtime::Value COLUMNA(runtime::Symbol column) override;
    // 1: deletes the entries up to a date asked ("Borrar hasta"), then
    // refreshes the list; 2: deletes every entry after asking. Both under
    // the wait window "Borrando...", the table packed.
    runtime::Value OTROS(int option) override;
    // The printed columns: user, company, action, process, date, time and
    // the tables written.
    static std::vector<printing::CLCOLREPORT> FR_();
    // The report window over the log, in landscape.
    void IMPRIME() override;
    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;

    // The other actions and the grid's columns as the window sets them up.
    static runtime::Array otherItems();
    static std::shared_ptr<ui::GridDefinitions> columns();

private:
    void refresh();

    AccessLog& log_;
};

// Menu 19113: shows the log modally over `owner` (layout key "SEA", help
// topic "Seguimiento", at least 25 rows); the connection's log is closed and
// opened again afterwards, writing no entry. Nothing when there is no log.
void EDICIONREDLOG(QWidget* owner);

}  // namespace vyr::shell
