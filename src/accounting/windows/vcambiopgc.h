#pragma once

#include <memory>
#include <string>

#include "accounting/plan_adaptation.h"
#include "ui/grid_definition.h"
#include "ui/grid_owner.h"
#include "ui/windows/jddw.h"

class QComboBox;

namespace vyr::ui {
class JGRIDE;
class JLISTVIEW;
}  // namespace vyr::ui

namespace vyr::accounting {

// The plan adaptation window: the adaptation's accounts and equivalences in
// two editable grids, the accounts of a chosen company following the source
// plan that would still have no equivalence, and the preview report of the
// change for that company. "Grabar" stores the adaptation in the general
// settings; "Cancelar" leaves them as they were. It runs without an open
// company and takes no company lock.
//
// Use: VCAMBIOPGC(owner), SETUP2 (which also sets the window up), SHOW.
class VCAMBIOPGC : public ui::JDDWSINRED, public ui::GridOwner {
public:
    explicit VCAMBIOPGC(QWidget* owner);
    ~VCAMBIOPGC() override;

    // Fills the window from the chosen plan and the plan object holding it
    // (read whole, its adaptation not merged).
    void SETUP2(const PlanConversionChoice& elegido, const CLPGC& plan);

    // Refreshes the list of accounts without equivalence.
    void RECALCULO();
    // The report button: writes and opens the preview of the chosen company.
    void INFORME();

    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;

    PlanAdaptation& adaptation() { return *adaptation_; }
    ui::JGRIDE& gridCuentas() { return *cuentas_; }
    ui::JGRIDE& gridEquivalencias() { return *equivalencias_; }
    ui::JLISTVIEW& listaSinEquivalencia() { return *sinEquivalencia_; }
    QComboBox& listaEmpresas() { return *empresas_; }

protected:
    void POSTINIT() override;
    bool GRABADATOS_() override;

private:
    void PONGRIDCUENTAS();
    void PONGRIDEQUIVALENCIAS();
    void LEEEMPRESAS();
    void setUpGrid(ui::JGRIDE& grid, ui::JTABLA& table, std::shared_ptr<ui::GridDefinitions> d);
    // The chosen company's position in the adaptation's list, or -1.
    int chosenCompany() const;

    std::unique_ptr<PlanAdaptation> adaptation_;
    ui::JGRIDE* cuentas_ = nullptr;
    ui::JGRIDE* equivalencias_ = nullptr;
    QComboBox* empresas_ = nullptr;
    std::unique_ptr<ui::JLISTVIEW> sinEquivalencia_;
};

// The main window's command "Adaptaciones del PGC": the user picks a plan
// that converts from another (the only one without asking) and adapts it in
// the window. Nothing happens when no plan has a conversion.
void ADAPTACIONPGC(QWidget* owner);

}  // namespace vyr::accounting
