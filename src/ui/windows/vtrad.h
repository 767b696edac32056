#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "dbf/fieldspec.h"
#include "ui/grid_definition.h"
#include "ui/video_captions.h"
#include "ui/windows/list_window_core.h"

namespace vyr::ui {

// The field of the editor's "Cambiar a" column: 64 characters, any character.
struct FSTRAD : dbf::FIELDSPEC {
    FSTRAD();
};

// "Edición de rótulos de las cabeceras": a list window over an in-memory
// table with one row per list column, its caption now ("Cabecera", shown
// only) and the new caption ("Cambiar a", the active column: typing edits
// it and each finished edit moves one row down). Its toolbar holds only
// "Grabar" (command 5) and "Cancelar" (6); it edits nothing else and has no
// configuration menu, so neither it nor its grid can open it on itself.
class VTRAD : public ListWindowCore {
public:
    using ListWindowCore::ListWindowCore;

    // The two column definitions of the editor.
    static std::shared_ptr<GridDefinitions> columns();

    // The grid has no configuration button.
    unsigned declaredGridHooks() const override {
        return ListWindowCore::declaredGridHooks() & ~Configuracion;
    }
};

// Runs the caption editor over the columns of a list window under `code`
// (laid out under "TRA", help topic "Trad"); when the user saves, stores the
// captions and applies them to `columns` (true). Cancelling changes nothing
// (false).
bool TRADEDITA(QWidget* owner, VideoCaptions& store, GridDefinitions& columns,
               const std::string& code);

}  // namespace vyr::ui
