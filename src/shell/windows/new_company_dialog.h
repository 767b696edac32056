#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/windows/dialog_template.h"
#include "shell/company_list.h"

namespace vyr::shell {

// VNEMPRESAS: asks the number and the list name of a company about to be
// made. It proposes the lowest free number and tells beside the number
// whether it is free, used by a listed company (its name) or by the folder
// of a deleted company; it refuses numbers outside 1..950 and numbers in use.
class VNEMPRESAS : public platform::TemplateDialog {
public:
    explicit VNEMPRESAS(QWidget* owner);

    // SETUP2: the number table from the company list and the company
    // folders; the proposed number and `name`. The list is not packed here:
    // its deleted records are invisible to every reader, and the packing
    // waits for the exclusive use of the program (the "pack.dat" marker).
    void SETUP2(const std::string& name);
    // PONTEXTONUMERO.
    void PONTEXTONUMERO();
    // The accept check; the answer is kept when it passes.
    void ACEPTAR();

    // {number, name} once accepted.
    std::optional<std::pair<int, std::string>> answer;

private:
    double typedNumber() const;

    std::unique_ptr<NewCompanyNumbers> numbers_;
};

}  // namespace vyr::shell
