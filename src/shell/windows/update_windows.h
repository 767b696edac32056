#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/clll_base.h"
#include "platform/windows/dialog_template.h"
#include "shell/update_checker.h"
#include "ui/jtabla.h"
#include "ui/windows/list_window_core.h"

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

// The update list (a list window over the rows in an in-memory table):
// every update of the control file with its levels; "Instalar" (command
// 1000), Enter or a double click asks and accepts the current row, the
// "Eliminar" cell removes the current installed optional update's files
// (ELIMINARACTUALIZACION), "Terminar" closes.
class VACTCONSULTA : public ui::ListWindowCore {
public:
    static constexpr int kInstalar = 1000;
    VACTCONSULTA(ui::ListSource& source, ui::JTABLA& table, std::vector<UpdateRow>& rows);
    // Fills the table from the rows and sets up the toolbar, help topic and
    // column layout.
    void SETUP2();
    void INSTALAR();
    // The removal of the current row's update; the cell's new text.
    std::string ELIMINAR();
    // The key of the accepted row.
    std::optional<std::string> chosen() const { return chosen_; }

    runtime::Value GRIDOPERACION(runtime::Symbol operation, runtime::Symbol grid, int key) override;
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;

protected:
    runtime::Value EDITA(std::uint32_t record) override;
    void OTROCOMANDO(int command) override;

private:
    // The row of the table's current record; -1 past the end.
    int current() const;

    ui::JTABLA& table_;
    std::vector<UpdateRow>& rows_;
    std::optional<std::string> chosen_;
};

// Opens the update list over `rows`, modal; the key of the accepted row.
std::optional<std::string> EDICIONACTUALIZACIONES(QWidget* owner, std::vector<UpdateRow>& rows);

// Installs both windows as the update checker's dialogs.
void installUpdateWindows();

}  // namespace vyr::shell
