#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "invoicing/eriva.h"
#include "ui/list_source.h"
#include "ui/windows/list_window_core.h"

class QWidget;

namespace vyr::ui {
class JTABLA;
}

namespace vyr::invoicing {

// VMULTIIVA, the several-bases dialog: a list window over an in-memory
// table {TEXTO C 30, BASE N 14.2, IVA N 14.2, NODEDU L, BINVERSION L}, one
// row per VAT type given, in which the user types a base per type; the VAT
// it gives follows the base as it is typed.
class VMULTIIVA : public ui::ListWindowCore {
public:
    VMULTIIVA(ui::ListSource& source, ui::JTABLA& bases);

    // The empty table the dialog edits.
    static std::unique_ptr<ui::JTABLA> table();
    // One row per type (its description, no flags), the five columns, at
    // least two lines, the base column active; the list was set up as a
    // dialog with accept and cancel (SETUPALT) and its toolbar built.
    void SETUP2(const std::vector<runtime::Array>& types);
    // Stores the typed value; a base also stores the VAT of its row's type,
    // rounded to the company's amount decimals.
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;
    // The rows as the caller takes them, in the order of the types.
    std::vector<MultiVatBase> bases() const;

private:
    ui::JTABLA& bases_;
    std::vector<runtime::Array> types_;
};

// Shows the dialog for `types` modally over `owner`: the bases typed, or
// nothing when the user cancelled.
std::optional<std::vector<MultiVatBase>> MULTIIVADIALOGO(QWidget* owner,
                                                         const std::vector<runtime::Array>& types);

}  // namespace vyr::invoicing
