#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "shell/company_list.h"
#include "ui/windows/jddwumsle.h"

class QLabel;

namespace vyr::data {
class FEMPRESAS;
}

namespace vyr::ui {
class UMSLE;
}

namespace vyr::shell {

// VNEMPRESAS ("EmpresaNueva"): asks the number and the list name of a
// company about to be made. It proposes the lowest free number and tells
// beside the number, whenever the focus moves, whether it is free, used by
// a listed company (its name) or by the folder of a deleted company; it
// refuses numbers outside 1..950 and numbers in use. A record-edit dialog
// without the company write lock whose fields move on with Enter and Tab;
// it writes nothing itself.
//
// The caller runs SETUP (layout 101, which also empties the result array),
// then SETUP2, then SHOW; on accept the result array holds {number, name},
// on cancel it holds no data.
class VNEMPRESAS : public ui::JDDWUMSLE {
public:
    explicit VNEMPRESAS(QWidget* owner);
    ~VNEMPRESAS() override;

    // SETUP2: packs `list` (which needs it alone: a list others have open
    // is left as it is), fills the number table from its companies, filter
    // aside, and from the company folders of the data root, proposes the
    // lowest number no listed company uses and shows `name` when given.
    // The list's position and filter are put back.
    void SETUP2(data::FEMPRESAS& list, const std::string& name);
    // PONTEXTONUMERO: the state of the typed number beside it.
    void PONTEXTONUMERO();

    ui::UMSLE* NUMERO() const { return number_; }
    ui::UMSLE* NOMBRE() const { return name_; }
    QLabel* TEXTONUMERO() const { return state_; }

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;
    void POSTINIT() override;

private:
    double typedNumber() const;

    ui::UMSLE* number_ = nullptr;
    ui::UMSLE* name_ = nullptr;
    QLabel* state_ = nullptr;
    std::unique_ptr<NewCompanyNumbers> numbers_;
};

// The company list opened to be written when the user may, else to be read.
std::unique_ptr<data::FEMPRESAS> openCompanyList();

// Runs the dialog over `list` (nullptr: the list opened here for the time
// of the dialog) with the proposed `name`; the accepted {number, name}
// (the name trimmed), nothing when cancelled. The result array is left
// empty.
std::optional<std::pair<int, std::string>> askNewCompany(QWidget* owner, const std::string& name,
                                                         data::FEMPRESAS* list = nullptr);

}  // namespace vyr::shell
