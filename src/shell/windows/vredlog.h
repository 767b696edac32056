#pragma once

#include "platform/windows/dialog_template.h"
#include "shell/access_log.h"

class QTreeWidget;

namespace vyr::shell {

// "Seguimiento de la actividad": the network access log, one row per entry
// (user, company, action, process, date, time, tables written), with the
// deletion of the entries up to a date or of all of them.
class VREDLOG : public platform::TemplateDialog {
public:
    VREDLOG(QWidget* owner, AccessLog& log);
    // 1: delete up to a date asked ("Borrar hasta"); 2: delete every entry,
    // after asking. The list is read again after either.
    void OTROS(int option);

private:
    void fill();

    AccessLog& log_;
    QTreeWidget* grid_;
};

// Menu 19113: shows the log modally over `owner`; the connection's log is
// reopened afterwards. Nothing when there is no log.
void EDICIONREDLOG(QWidget* owner);

}  // namespace vyr::shell
