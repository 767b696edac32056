#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/clll_base.h"
#include "platform/windows/dialog_template.h"
#include "shell/update_checker.h"

class QTreeWidget;

namespace vyr::shell {

// The update notice: one update newer than the installed level, with its
// name, date, size and message; "Actualizar" installs it now, "Siguiente"
// goes on with the next update, "Cancelar" ends the check, and the tick box
// (hidden for the program update) stops the automatic checks from offering
// this update again. The caller reads the three fields after exec().
class VACTUALIZAR : public platform::TemplateDialog {
public:
    explicit VACTUALIZAR(QWidget* owner);
    // Fills the controls from the block; `followed`: the user follows it.
    void SETUP2(const common::CLLL_BLOQUE& block, bool followed);
    void ACTUALIZAR();
    void SIGUIENTE();
    void CANCELAR();

    UpdateNoticeAnswer answer;

private:
    bool ticked() const;
};

// The update list: every update of the control file with its levels;
// "Instalar" (or a double click) asks and accepts the current row,
// "Eliminar" removes the current installed optional update's files
// (ELIMINARACTUALIZACION), "Terminar" closes.
class VACTCONSULTA : public platform::TemplateDialog {
public:
    VACTCONSULTA(QWidget* owner, std::vector<UpdateRow>& rows);
    void INSTALAR();
    void ELIMINAR();
    // The key of the accepted row.
    std::optional<std::string> chosen() const { return chosen_; }

private:
    void fill();
    int current() const;

    std::vector<UpdateRow>& rows_;
    QTreeWidget* grid_;
    std::optional<std::string> chosen_;
};

// Installs both windows as the update checker's dialogs.
void installUpdateWindows();

}  // namespace vyr::shell
