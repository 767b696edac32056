/*
 * Holds the single installed factory of the "+ Datos" page, makes pages through it and fits a page
 * into an editor's tabs.
 */
#include "accounting/windows/info_page.h"

#include <QTabWidget>

#include "core/traduce.h"
#include "platform/system_text.h"

namespace vyr::accounting {

InfoPageFactory& infoPageFactory() {
    static InfoPageFactory factory;
    return factory;
}

std::unique_ptr<InfoPage> makeInfoPage(QWidget* owner, int table) {
    // Calling an empty std::function throws, so a factory not yet installed is answered with null.
    if (!infoPageFactory()) return nullptr;
    return infoPageFactory()(owner, table);
}

void insertInfoPage(QWidget& dialog, QTabWidget& tabs, InfoPage& page, const QWidget& drawnFor) {
    tabs.insertTab(1, page.widget(), platform::toQString(core::TRADUCE_("+ Datos")));
    // A page 300 high in a dialog drawn for 260 adds 40 to both heights; one no taller changes
    // neither.
    if (const int taller = page.widget()->height() - drawnFor.height(); taller > 0) {
        tabs.resize(tabs.width(), tabs.height() + taller);
        dialog.setFixedSize(dialog.width(), dialog.height() + taller);
    }
}

}  // namespace vyr::accounting
