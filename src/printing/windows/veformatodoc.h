#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/windows/dialog_template.h"
#include "printing/clformatos.h"

class QWidget;

namespace vyr::printing {

// "Edición de un formato": the name, copies, sheet list (with each sheet's
// times and condition), the options before printing and the stored printer
// of one document format. It writes nothing: accepting leaves the record to
// save in RESULTADO. A standard format opens read only and cannot be
// accepted.
class VEFORMATODOC : public platform::TemplateDialog {
public:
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
    // Checks and, when the format is complete, accepts.
    void ACEPTAR();

    // The selected row, from 1; 0 when none.
    int selectedRow() const;
    // Redraws the list and selects `row`.
    void ESCRIBELV(int row);
    void PONNOMBREIMPRESORA();

    std::vector<SheetLine> AHOJAS;
    bool SIMODIFICABLE = true;
    std::optional<FormatRecord> RESULTADO;

private:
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
