/*
 * Holds the one shared factory and gives each page its entry before the caller sees it.
 */
#include "accounting/windows/vanalitica.h"

#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

AnalyticPageFactory& analyticPageFactory() {
    static AnalyticPageFactory factory;
    return factory;
}

VANALITICA* makeAnalyticPage(QWidget* owner, DocumentEntry entry) {
    // Calling an empty std::function would throw, so an uninstalled factory answers null.
    if (!settings::programSettings().SIANALITICA || !analyticPageFactory()) return nullptr;
    VANALITICA* page = analyticPageFactory()(owner);
    page->setObjectName(QStringLiteral("VANALITICA"));
    page->CONTABILIDAD = std::move(entry);
    return page;
}

}  // namespace vyr::accounting
