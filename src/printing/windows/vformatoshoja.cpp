/*
 * Lists the stored sheets of one kind and lets the user edit, add, copy, delete or pick one.
 * SheetList opens and narrows the table, then builds the list source, the logic and the window on
 * top of it; VFORMATOSHOJA carries out the actions. They all share the table's current record,
 * which goToSheet repositions after a change. A picked sheet comes back as a record number in
 * GR_DATOS, which SHOW turns into a sheet record and EDICIONFORMATOSHOJA then clears.
 */
#include "printing/windows/vformatoshoja.h"

#include <utility>

#include "common/windows/lanzamenu.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "runtime/text.h"
#include "ui/grid_core.h"
#include "ui/windows/valtlista.h"

namespace vyr::printing {

namespace {

// Menu entries are numbered on from here, and EDITANUEVA takes 5000 off the choice: the third
// entry, 5177, reaches OTROS as 177.
constexpr int kFirstNewItem = 5175;
// Order 2 of the sheet table: kind and name.
constexpr int kByName = 2;

}  // namespace

VFORMATOSHOJA::VFORMATOSHOJA(ui::ListSource& source, data::FFORMHOJA& table, std::string folder,
                             std::string kind, bool canSave, SheetOwnerFields ownerFields,
                             JPRINTEXTRA* printer, int templateType)
    : ui::ListWindowCore(source),
      table_(table),
      folder_(std::move(folder)),
      kind_(std::move(kind)),
      canSave_(canSave),
      ownerFields_(std::move(ownerFields)),
      printer_(printer),
      templateType_(templateType) {}

std::shared_ptr<ui::GridDefinitions> VFORMATOSHOJA::columns() {
    return std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("TEXTO", ui::GridKind::Text, 85, core::TRADUCE_("Descripción"), 2)});
}

void VFORMATOSHOJA::refreshGrid() {
    if (grid()) grid()->REFRESH();
}

// The table stands at its end when the list is empty, so callers must allow for no sheet.
std::optional<SheetRecord> VFORMATOSHOJA::currentSheet() const {
    if (table_.EOF_()) return std::nullopt;
    return sheetRecordOf(table_);
}

// Walks the visible records one by one, because the active order is by kind and name, not by
// number. It returns the record number, or 0 with the table at the top when the sheet is not in
// the list.
std::uint32_t VFORMATOSHOJA::goToSheet(int number) {
    for (table_.GOTOP(); !table_.EOF_(); table_.SKIP()) {
        if (static_cast<int>(table_.NUMERO()) == number) return table_.RECNO();
    }
    table_.GOTOP();
    return 0;
}

bool VFORMATOSHOJA::BUSCA(const std::string& text) { return findSheet(table_, text); }

// Record 0 asks for a new sheet; that path repositions and redraws through OTROS, so it returns an
// empty value.
runtime::Value VFORMATOSHOJA::EDITA(std::uint32_t record) {
    if (record == 0) {
        EDITANUEVA();
        return {};
    }
    table_.GOTO(record);
    const auto sheet = currentSheet();
    if (!sheet) return {};
    const auto saved = EDITA1HOJA(surface().widget(), folder_, kind_, sheet->number, ownerFields_,
                                  canSave_, printer_, templateType_);
    // Without a saved number the list goes back to the sheet that was opened. The number has to be
    // turned into a record again, as the two are different things.
    const std::uint32_t at = goToSheet(saved.value_or(sheet->number));
    return at ? runtime::Value(static_cast<double>(at)) : runtime::Value();
}

void VFORMATOSHOJA::EDITANUEVA() {
    if (!canSave_) return;
    const runtime::Array items{
        runtime::Value(core::TRADUCE_("En blanco")),
        runtime::Value("%" + core::TRADUCE_("Copia de la hoja actual")),
        runtime::Value("%" + core::TRADUCE_("Copia de otra hoja del MISMO tipo")),
        runtime::Value("%" + core::TRADUCE_("Copia de otra hoja de CUALQUIER tipo"))};
    // A result of 0 means nothing was chosen.
    if (const int chosen = common::LANZAMENU(surface().widget(), items, kFirstNewItem)) {
        OTROS(chosen - 5000);
    }
}

// Item 175 edits sheet number 0, a blank one; 176 copies the current sheet with a number after the
// highest; 177 and 178 copy one picked from a list, of the same kind or of any. The grid is
// redrawn even when the user backs out.
runtime::Value VFORMATOSHOJA::OTROS(int item) {
    if (item == 175) {
        if (const auto saved = EDITA1HOJA(surface().widget(), folder_, kind_, 0, ownerFields_,
                                          canSave_, printer_, templateType_))
            goToSheet(*saved);
    } else if (item == 176) {
        if (const auto sheet = currentSheet())
            goToSheet(copySheet(folder_, kind_, *sheet, SheetNumbering::AfterHighest));
    } else if (item == 177 || item == 178) {
        COPIAHOJAOTRA(item == 177);
    }
    refreshGrid();
    return {};
}

void VFORMATOSHOJA::COPIAHOJAOTRA(bool sameKind) {
    const std::vector<SheetCandidate> candidates = sheetCandidates(folder_, kind_, sameKind);
    // Rows keep the order of the candidates, so the position picked also identifies the sheet to
    // copy.
    runtime::Array rows;
    for (const SheetCandidate& c : candidates) {
        rows.push_back(runtime::Value::array(
            {runtime::Value(c.sheet.name), runtime::Value(c.kind), runtime::Value(c.label)}));
    }
    runtime::Array columns;
    for (const auto& [width, alignment] : {std::pair{40, 2}, std::pair{4, 1}, std::pair{30, 2}}) {
        columns.push_back(runtime::Value::array({runtime::Value(static_cast<double>(width)),
                                                 runtime::Value(static_cast<double>(alignment))}));
    }
    const runtime::Value chosen =
        ui::ALTLISTA(surface().widget(), rows, runtime::Value::array(std::move(columns)),
                     core::TRADUCE_("Elija un formato de hoja"));
    // Positions count from 1: answer 3 takes candidates[2]. An answer that is not a number becomes
    // 0 and ends here without copying.
    const auto row = static_cast<long>(chosen.isNumber() ? chosen.asNumber() : 0);
    if (row < 1 || row > static_cast<long>(candidates.size())) return;
    goToSheet(copySheet(folder_, kind_, candidates[static_cast<std::size_t>(row - 1)].sheet,
                        SheetNumbering::FirstFree));
}

// Returns false when there is no sheet or the user declines, and otherwise whatever deleteSheet
// reports.
runtime::Value VFORMATOSHOJA::BORRA() {
    const auto sheet = currentSheet();
    if (!sheet) return runtime::Value(false);
    if (!core::PREGUNTA(core::_1(core::TRADUCE_("¿ Borramos %1 ?"), sheet->name)))
        return runtime::Value(false);
    return runtime::Value(deleteSheet(folder_, kind_, sheet->number));
}

SheetList::SheetList(QWidget* owner, const std::string& folder, const std::string& kind,
                     bool canSave, const SheetOwnerFields& ownerFields, JPRINTEXTRA* printer,
                     int templateType)
    : table_(openSheetTable(folder, true)) {
    // If the table did not open, window_ stays null and SHOW returns no sheet.
    if (!table_) return;
    // Padded to two characters to match the key and the TIPO field: "A" becomes "A ".
    const std::string key = runtime::padr(kind, 2);
    // The order comes first because a scope applies to the active order. Equal lower and upper
    // limits leave just the sheets of this kind.
    table_->SETORDER(kByName);
    table_->ORDERSCOPE(0, runtime::Value(key));
    table_->ORDERSCOPE(1, runtime::Value(key));
    // Deleted sheets stay out whatever the run-time switch says.
    table_->SETFILTER(
        [key](dbf::DBSERVER& t) { return !t.DELETED() && t.FIELDGET("TIPO").asString() == key; },
        "TIPO");
    // Moves onto the first record that passes the scope and filter just set.
    table_->GOTOP();
    source_ = std::make_unique<ui::TableListSource>(*table_);
    logic_ = std::make_unique<VFORMATOSHOJA>(*source_, *table_, folder, kind, canSave, ownerFields,
                                             printer, templateType);
    window_ = std::make_unique<ui::JDLV>(owner, *logic_);
    window_->setCaption(core::TRADUCE_("Almacén de hojas-formato"));
    logic_->SETUPA(false, std::nullopt, "FormatosHoja", true, false);
    window_->buildToolbar();
    logic_->SETUPVIDEO("24", VFORMATOSHOJA::columns(), 1);
}

std::optional<SheetRecord> SheetList::SHOW() {
    if (!window_) return std::nullopt;
    window_->SHOW();
    if (!core::GR_CONDATOS()) return std::nullopt;
    const runtime::Array& chosen = *core::GR_DATOS.asArray();
    // The first element is the record number; an empty array or a failed GOTO counts as no choice.
    if (chosen.empty() || !table_->GOTO(static_cast<std::uint32_t>(chosen[0].asNumber())))
        return std::nullopt;
    return sheetRecordOf(*table_);
}

std::optional<SheetRecord> EDICIONFORMATOSHOJA(QWidget* owner, const std::string& folder,
                                               const std::string& kind, bool canSave,
                                               const SheetOwnerFields& ownerFields,
                                               JPRINTEXTRA* printer, int templateType) {
    SheetList list(owner, folder, kind, canSave, ownerFields, printer, templateType);
    const auto chosen = list.SHOW();
    // Emptied once the choice has been read, so that the record number is not taken for the result
    // of a later window.
    core::GR_LIMPIA();
    return chosen;
}

}  // namespace vyr::printing
