/*
 * Keeps the current dialogs pointer in one hook private to this source, reached only through the
 * two functions below.
 */
#include "accounting/template_dialogs.h"

#include "runtime/service_hook.h"

namespace vyr::accounting {

namespace {
runtime::ServiceHook<TemplateDialogs*> installed;
}

TemplateDialogs* templateDialogs() { return installed.get(); }

TemplateDialogs* installTemplateDialogs(TemplateDialogs* dialogs) {
    return installed.install(dialogs);
}

}  // namespace vyr::accounting
