#include "accounting/template_dialogs.h"

namespace vyr::accounting {

namespace {
TemplateDialogs* installed = nullptr;
}

TemplateDialogs* templateDialogs() { return installed; }

TemplateDialogs* installTemplateDialogs(TemplateDialogs* dialogs) {
    TemplateDialogs* previous = installed;
    installed = dialogs;
    return previous;
}

}  // namespace vyr::accounting
