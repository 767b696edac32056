#pragma once

#include <optional>
#include <string>
#include <vector>

#include "accounting/entry_template.h"
#include "accounting/template_dialogs.h"

namespace vyr::test {

// The template dialogs while the object lives: every template run that has
// a line is accepted as it comes, and kept in `runs`; an edit, the order
// dialog and the import's pick list are cancelled.
class AcceptedTemplateRuns : public accounting::TemplateDialogs {
public:
    AcceptedTemplateRuns() : previous_(accounting::installTemplateDialogs(this)) {}
    ~AcceptedTemplateRuns() override { accounting::installTemplateDialogs(previous_); }
    AcceptedTemplateRuns(const AcceptedTemplateRuns&) = delete;
    AcceptedTemplateRuns& operator=(const AcceptedTemplateRuns&) = delete;

    bool editTemplate(platform::WindowHandle, accounting::CTAPLANTILLAS& run, bool running,
                      runtime::Date, bool) override {
        if (!running || run.AAPUNTES.empty()) return false;
        runs.push_back(run);
        return true;
    }
    std::optional<std::vector<long>> orderTemplates(platform::WindowHandle,
                                                    const std::vector<std::string>&) override {
        return std::nullopt;
    }
    std::vector<long> chooseTemplates(platform::WindowHandle,
                                      const std::vector<std::string>&) override {
        return {};
    }

    std::vector<accounting::CTAPLANTILLAS> runs;

private:
    accounting::TemplateDialogs* previous_;
};

}  // namespace vyr::test
