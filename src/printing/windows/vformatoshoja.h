#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/windows/dialog_template.h"
#include "printing/format_store.h"
#include "printing/windows/vmodelo.h"

class QWidget;

namespace vyr::printing {

// "Almacén de hojas-formato": the sheets of one kind in one scope folder, as
// a chooser. New sheets are copies (of the current sheet, or of a sheet of
// this or another scope); a sheet is found by part of its name and deleted
// after a question that names the formats still printing it.
class VFORMATOSHOJA : public platform::TemplateDialog {
public:
    // `ownerFields`: what the owner of the kind offers the designer;
    // `printer` and `templateType` go to it (see EDITA1HOJA).
    VFORMATOSHOJA(QWidget* owner, std::string folder, std::string kind, bool canSave,
                  SheetOwnerFields ownerFields = {}, JPRINTEXTRA* printer = nullptr,
                  int templateType = 0);

    // The new-sheet menu's item (175 blank, 176 copy of the current sheet,
    // 177 copy of a sheet of the same kind, 178 of any kind).
    void OTROS(int item);
    void EDITANUEVA();
    void COPIAHOJAOTRA(bool sameKind);
    bool BORRA();
    bool BUSCA(const std::string& text);
    void ELEGIR();
    // Opens the current sheet in the designer.
    void EDITA();
    // Designs a new blank sheet.
    void EDITABLANCO();

    // The current row, from 1; 0 when none.
    int current() const;
    void refresh(int number = 0);
    const std::vector<SheetRecord>& sheets() const { return sheets_; }

    std::optional<SheetRecord> RESULTADO;

private:
    std::string folder_;
    std::string kind_;
    bool canSave_;
    SheetOwnerFields ownerFields_;
    JPRINTEXTRA* printer_;
    int templateType_;
    std::vector<SheetRecord> sheets_;
};

// Runs the sheet list of `kind` in `folder` as a chooser; answers the sheet
// chosen.
std::optional<SheetRecord> EDICIONFORMATOSHOJA(QWidget* owner, const std::string& folder,
                                               const std::string& kind, bool canSave,
                                               const SheetOwnerFields& ownerFields = {},
                                               JPRINTEXTRA* printer = nullptr,
                                               int templateType = 0);

}  // namespace vyr::printing
