/*
 * Gives document editors their activities page through a maker installed at run time.
 */
#include "accounting/windows/activities_page.h"

#include "core/traduce.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

// A single shared object, empty until assigned.
ActivitiesPageMaker& activitiesPageMaker() {
    static ActivitiesPageMaker maker;
    return maker;
}

std::optional<ActivitiesPage> activitiesPage(QWidget* owner, std::string_view kind) {
    const ActivitiesPageMaker& make = activitiesPageMaker();
    // Tested before the call because calling an empty std::function throws.
    if (!settings::programSettings().SIANALITICA || !make) return std::nullopt;
    return make(owner, kind);
}

std::string activitiesCaption() { return core::TRADUCE_("Actividades"); }

}  // namespace vyr::accounting
