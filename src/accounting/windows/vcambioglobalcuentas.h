#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "accounting/global_account_change.h"
#include "ui/windows/jddw.h"
#include "ui/windows/vjlee.h"

class QCheckBox;

namespace vyr::ui {
class JLISTVIEW;
}

namespace vyr::accounting {

// The dialog of the global account-code change: the change list in a list
// view, buttons to add a change ("+"), a group of changes ("+ Grupo"),
// remove the selected one ("-") and set its destination's name, and the
// check box "Borrar cuentas cambiadas". Accepting runs the change through
// CambioGlobalCuentas::EJECUTA, which checks and locks on its own, so the
// dialog takes no lock around it.
class VCAMBIOGLOBALCUENTAS : public ui::JDDWSINRED, public ui::JLeeSearchOwner {
public:
    explicit VCAMBIOGLOBALCUENTAS(QWidget* owner);
    ~VCAMBIOGLOBALCUENTAS() override;

    // Ticks the check box, empties the change list and shows it.
    void SETUP2();

    void MAS();
    void MENOS();
    void MASGRUPO();
    void CAMBIAR();
    // The commands of CAMBIAR's menu (100 to 102).
    void TOOLS(int command) override;
    // Rewrites the list view, selecting the row at `position` (0: none).
    void ESCRIBELV(std::size_t position);

    std::pair<bool, std::string> JLEEBUSCAR(ui::VJLEE& dialog) override;

    // The account chosen in the accounts list opened over `owner` at
    // `code`: {code, name}, or nothing. Replaceable (tests).
    using AccountChooser = std::function<std::optional<std::pair<std::string, std::string>>(
        QWidget* owner, const std::string& code)>;
    void setAccountChooser(AccountChooser chooser) { chooser_ = std::move(chooser); }
    // One text asked in the input dialog: {title, prompt, length, picture,
    // initial, with search} to the answer, nothing when cancelled.
    // Replaceable (tests).
    struct Question {
        std::string title, prompt;
        unsigned length = 0;
        std::string picture, initial;
        bool search = false;
    };
    using Asker = std::function<std::optional<std::string>(QWidget* owner, const Question&)>;
    void setAsker(Asker asker) { asker_ = std::move(asker); }

    CambioGlobalCuentas& cambio() { return change_; }
    ui::JLISTVIEW& LV() { return *list_; }

protected:
    void POSTINIT() override;
    bool GRABADATOS_() override;

private:
    std::optional<std::string> ask(const Question& question);

    CambioGlobalCuentas change_;
    std::unique_ptr<ui::JLISTVIEW> list_;
    QCheckBox* borrar_ = nullptr;
    AccountChooser chooser_;
    Asker asker_;
    // The row whose name CAMBIAR's menu changes.
    std::size_t menuRow_ = 0;
};

// The main window's command: the dialog over `owner`, as record-edit dialog
// 147 with the help topic "CuentasCambioGlobal".
void CAMBIOGLOBALCUENTAS(QWidget* owner);

}  // namespace vyr::accounting
