#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/window_handle.h"
#include "runtime/date.h"

namespace vyr::accounting {

class CTAPLANTILLAS;

// The dialogs the template list opens. The windows layer installs them;
// rules never include them. `owner` is the window the dialog opens over.
class TemplateDialogs {
public:
    virtual ~TemplateDialogs() = default;
    // The template editor: edits `plantilla` (running false) or lets the user
    // fill the copy about to be run for `fecha` (running true); `pagos` is the
    // payment/collection mode. It writes into the template only when the user
    // accepts, and then leaves {true} in the result array (GR_DATOS).
    // Answers whether the user accepted.
    virtual bool editTemplate(platform::WindowHandle owner, CTAPLANTILLAS& plantilla, bool running,
                              runtime::Date fecha, bool pagos) = 0;
    // The row-ordering dialog over the concepts of the own templates: for
    // each new position the old one (1-based), or nothing when the user
    // cancelled or left the order as it was.
    virtual std::optional<std::vector<long>> orderTemplates(
        platform::WindowHandle owner, const std::vector<std::string>& conceptos) = 0;
    // The multiple-choice pick list of templates to import: the positions
    // chosen (1-based), in the order the list answers; none when cancelled.
    virtual std::vector<long> chooseTemplates(platform::WindowHandle owner,
                                              const std::vector<std::string>& conceptos) = 0;
};

// The installed dialogs, or nullptr: every dialog then counts as cancelled.
TemplateDialogs* templateDialogs();
// Installs `dialogs` (not owned; nullptr removes them) and answers the
// previous ones.
TemplateDialogs* installTemplateDialogs(TemplateDialogs* dialogs);

}  // namespace vyr::accounting
