/*
 * Builds the attachments popup, each item carrying its command number as data, and turns a chosen
 * number back into a call on the attachment list. Filling and running share one arithmetic based
 * on the number of files, so the list must hold as many files when the command runs as when the
 * menu was filled. The menu lives just for the one call that shows it.
 */
#include "invoicing/windows/attachments_menu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include "core/traduce.h"
#include "invoicing/attachments.h"
#include "platform/system_text.h"

namespace vyr::invoicing {

void fillAttachmentsMenu(QMenu& menu, const std::vector<std::string>& shown) {
    const int n = static_cast<int>(shown.size());
    const auto item = [](QMenu& to, const std::string& text, int command) {
        to.addAction(platform::toQString(text))->setData(command);
    };
    for (int i = 0; i < n; ++i) item(menu, shown[std::size_t(i)], kJustificantes + 1 + i);
    if (n > 0) menu.addSeparator();
    item(menu, core::TRADUCE_("Añadir"), kJustificantes + 1 + n);
    if (n == 0) return;
    menu.addSeparator();
    QMenu* erase = menu.addMenu(platform::toQString(core::TRADUCE_("Borrar")));
    for (int i = 0; i < n; ++i) item(*erase, shown[std::size_t(i)], kJustificantes + 2 + n + i);
}

void runAttachmentsCommand(CLJUSTIFICANTES& attached, int command) {
    const int n = static_cast<int>(attached.names().size());
    // With 2 files, 1501 and 1502 open, 1503 adds and 1504 and 1505 take off files 1 and 2: for
    // 1505, d is 5 and 5 - 3 gives file 2.
    const int d = command - kJustificantes;
    if (d >= 1 && d <= n)
        attached.ABRE(d);
    else if (d == n + 1 && attached.NUEVO())
        attached.ABRE(n + 1);
    else if (d > n + 1)
        attached.BORRA(d - (n + 1));
}

void JUSTIFICANTESMENU(QWidget* parent, CLJUSTIFICANTES& attached) {
    QMenu menu(parent);
    menu.setObjectName(QStringLiteral("JUSTIFICANTES"));
    fillAttachmentsMenu(menu, attached.shownNames());
    // A dismissed menu gives null, and an action without data reads as 0; neither runs a command.
    if (const QAction* chosen = menu.exec(QCursor::pos()))
        if (const int command = chosen->data().toInt()) runAttachmentsCommand(attached, command);
}

}  // namespace vyr::invoicing
