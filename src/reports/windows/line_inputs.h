#pragma once

#include <QPoint>
#include <optional>
#include <string>
#include <utility>

#include "runtime/value.h"

class QWidget;

namespace vyr::ui {
class VJLEE;
}

namespace vyr::reports {

// One value asked in the input dialog (VJLEE) by the report line editors.
struct LineInput {
    std::string caption;
    std::string prompt;
    char type = 'C';
    unsigned length = 0;
    std::string picture;  // none when empty
    runtime::Value initial;
    bool search = false;  // the "Buscar" button calls the owner's JLEEBUSCAR
    std::optional<QPoint> position;
};

// What the dialog answered: accepted, accepted with a value that is not
// empty, the text (trailing blanks removed) and the number entered.
struct LineAnswer {
    bool accepted = false;
    bool valid = false;
    std::string text;
    double number = 0;
};
LineAnswer askLineInput(QWidget* owner, const LineInput& input);

// The search of an account field: the accounts list as a chooser over the
// input dialog, on its first account whatever the field holds (the start
// code is the dialog's answer, CADENA, which stays empty while the dialog is
// open); {true, the code trimmed} when an account was chosen, else
// {false, ""}. The result array is cleared.
std::pair<bool, std::string> chooseAccountCode(ui::VJLEE& dialog);

}  // namespace vyr::reports
