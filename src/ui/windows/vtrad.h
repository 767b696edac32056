#pragma once

#include <QDialog>
#include <string>

#include "ui/grid_definition.h"
#include "ui/video_captions.h"

class QTableWidget;

namespace vyr::ui {

// "Edición de rótulos de las cabeceras": one row per list column with its
// caption now ("Cabecera", read only) and the new caption ("Cambiar a", up
// to 64 characters, the active column). "Grabar" (object name GRABAR)
// accepts, "Cancelar" (CANCELAR) leaves everything unchanged.
class VTRAD : public QDialog {
public:
    VTRAD(QWidget* owner, const std::vector<VideoCaptions::EditRow>& rows);
    // The rows with the new captions as the user left them.
    std::vector<VideoCaptions::EditRow> rows() const;
    QTableWidget* grid() const { return grid_; }

private:
    std::vector<VideoCaptions::EditRow> rows_;
    QTableWidget* grid_;
};

// Runs the caption editor over the columns of a list window under `code`;
// when the user saves, stores the captions and applies them to `columns`
// (true). Cancelling changes nothing (false).
bool TRADEDITA(QWidget* owner, VideoCaptions& store, GridDefinitions& columns,
               const std::string& code);

}  // namespace vyr::ui
