#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/fformatos.h"
#include "printing/format_store.h"
#include "printing/windows/vmodelo.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/list_window_core.h"

class QWidget;

namespace vyr::printing {

// VFORMATOSHOJA: "Almacén de hojas-formato", the sheets of one kind in one
// scope folder by name, as a chooser ("Elegir" leaves the sheet's record
// array {record, TIPO, NUMERO, TEXTO, DATOS} in GR_DATOS). "Nuevo" offers a
// blank sheet or a copy (of the current sheet, or of a sheet of this or
// another scope or company); "Editar" opens the designer; a sheet is found
// by part of its name and deleted after a question that names the formats
// still printing it. Without saving allowed no sheet is made or saved.
class VFORMATOSHOJA : public ui::ListWindowCore {
public:
    // `ownerFields`: what the owner of the kind offers the designer;
    // `printer` and `templateType` go to it (see EDITA1HOJA).
    VFORMATOSHOJA(ui::ListSource& source, data::FFORMHOJA& table, std::string folder,
                  std::string kind, bool canSave, SheetOwnerFields ownerFields,
                  JPRINTEXTRA* printer, int templateType);

    unsigned declaredListHooks() const override { return Busca; }
    // "Descripción".
    static std::shared_ptr<ui::GridDefinitions> columns();

    // From the sheet after the current one, wrapping round; the current
    // sheet itself is not tested. Leaves the table on the sheet found.
    bool BUSCA(const std::string& text) override;
    // 0: the new-sheet menu; else the designer on that record's sheet.
    // Answers the record of the sheet saved.
    runtime::Value EDITA(std::uint32_t record) override;
    runtime::Value BORRA() override;
    // The new-sheet menu's items: 175 blank, 176 copy of the current sheet,
    // 177 copy of a sheet of the same kind, 178 of any kind.
    runtime::Value OTROS(int item) override;
    void EDITANUEVA();
    void COPIAHOJAOTRA(bool sameKind);

    // The sheet the table stands on.
    std::optional<SheetRecord> currentSheet() const;
    // Puts the table on sheet `number`; answers its record (0 when none).
    std::uint32_t goToSheet(int number);

private:
    void refreshGrid();

    data::FFORMHOJA& table_;
    std::string folder_;
    std::string kind_;
    bool canSave_;
    SheetOwnerFields ownerFields_;
    JPRINTEXTRA* printer_;
    int templateType_;
};

// The sheet list of `kind` in `folder`, over the folder's sheet table
// (made when missing), filtered on the kind and ordered by name.
class SheetList {
public:
    SheetList(QWidget* owner, const std::string& folder, const std::string& kind, bool canSave,
              const SheetOwnerFields& ownerFields = {}, JPRINTEXTRA* printer = nullptr,
              int templateType = 0);
    VFORMATOSHOJA& logic() { return *logic_; }
    ui::JDLV& window() { return *window_; }
    data::FFORMHOJA& table() { return *table_; }
    // Runs the list modally; the sheet chosen.
    std::optional<SheetRecord> SHOW();

private:
    std::unique_ptr<data::FFORMHOJA> table_;
    std::unique_ptr<ui::TableListSource> source_;
    std::unique_ptr<VFORMATOSHOJA> logic_;
    std::unique_ptr<ui::JDLV> window_;
};

// Runs the sheet list of `kind` in `folder` as a chooser; answers the sheet
// chosen (nothing when the folder's table cannot be had).
std::optional<SheetRecord> EDICIONFORMATOSHOJA(QWidget* owner, const std::string& folder,
                                               const std::string& kind, bool canSave,
                                               const SheetOwnerFields& ownerFields = {},
                                               JPRINTEXTRA* printer = nullptr,
                                               int templateType = 0);

}  // namespace vyr::printing
