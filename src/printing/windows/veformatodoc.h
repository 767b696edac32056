#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing/clformatos.h"
#include "ui/windows/jddw.h"

class QWidget;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::printing {

// "Edición de un formato": the name, copies, sheet list (with each sheet's
// times and condition), the options before printing and the stored printer
// of one document format: a record-edit dialog (window number 103, help
// topic "FormatosDocEdicion", "Aceptar" and "Cancelar" on its toolbar), set
// up and loaded with the format at `position` (0: a new one of `scope`) by
// its constructor. It writes nothing: accepting leaves the record to save
// in RESULTADO. A standard format opens read only, without "Aceptar", and
// cannot be accepted.
class VEFORMATODOC : public ui::JDDW {
public:
    static constexpr int kDialogNumber = 103;
    VEFORMATODOC(QWidget* owner, DocumentFormats& formats, int position, int scope);
    ~VEFORMATODOC() override;

    void MAS();
    void MENOS();
    void ARRIBA();
    void ABAJO();
    void EDITAHOJAACTUAL();
    void CAMBIACUANTASVECES();
    void CAMBIACONDICION();
    void IMPRESORA();
    void IMPRESORAPDF();

    // The selected row, from 1; 0 when none.
    int selectedRow() const;
    // Redraws the list and selects `row`.
    void ESCRIBELV(int row);
    void PONNOMBREIMPRESORA();

    std::vector<SheetLine> AHOJAS;
    bool SIMODIFICABLE = true;
    std::optional<FormatRecord> RESULTADO;
    ui::KELDORSLE* COPIAS = nullptr;

protected:
    // Sheets and a name are needed; copies below 1 become 1.
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    void DBF2VARIABLES_(int position);
    void ESCONDECONTROLES();
    void listDoubleClicked(int column);

    DocumentFormats& formats_;
    std::string folder_;
    int number_ = 0;
    std::unique_ptr<JPRINTEXTRA> printer_;
};

// Installs the document formats and the windows they print and edit with:
// the pop-up menus, the printer set-up, the preview, the PDF and the format
// editor.
void installDocumentFormatWindows();

}  // namespace vyr::printing
