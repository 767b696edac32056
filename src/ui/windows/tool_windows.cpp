#include "ui/windows/tool_windows.h"

#include <QLineEdit>

#include "ui/windows/framework.h"
#include "ui/windows/procesando.h"
#include "ui/windows/vadvierte.h"
#include "ui/windows/vavisos.h"
#include "ui/windows/vcalcudw.h"

namespace vyr::ui {

void installToolWindows() {
    FrameworkServices& services = frameworkServices();
    services.calculator = [](QWidget* owner, QWidget* field) {
        LANZACALCULADORA(owner, qobject_cast<QLineEdit*>(field));
    };
    services.reminders = [](QWidget* owner) { MIRARAVISOS(owner); };
    installTaskWaitWindow();
    installWarningDialog();
}

}  // namespace vyr::ui
