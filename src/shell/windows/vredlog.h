#pragma once

#include <vector>

#include "platform/windows/dialog_template.h"
#include "printing/clcolreport.h"
#include "printing/report_provider.h"
#include "shell/access_log.h"

class QTreeWidget;

namespace vyr::shell {

// "Seguimiento de la actividad": the network access log, one row per entry
// (user, company, action, process, date, time, tables written), with the
// deletion of the entries up to a date or of all of them, and its printing.
class VREDLOG : public platform::TemplateDialog, public printing::ReportProvider {
public:
    VREDLOG(QWidget* owner, AccessLog& log);
    // 1: delete up to a date asked ("Borrar hasta"); 2: delete every entry,
    // after asking. The list is read again after either.
    void OTROS(int option);

    // The printed columns: user, company, action, process, date, time and
    // the tables written.
    static std::vector<printing::CLCOLREPORT> FR_();
    // The report window over the log, in landscape.
    void IMPRIME();
    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;

private:
    void fill();

    AccessLog& log_;
    QTreeWidget* grid_;
};

// Menu 19113: shows the log modally over `owner`; the connection's log is
// reopened afterwards. Nothing when there is no log.
void EDICIONREDLOG(QWidget* owner);

}  // namespace vyr::shell
