#pragma once

#include <memory>
#include <optional>
#include <string>

#include "accounting/template_editor_table.h"
#include "runtime/date.h"
#include "ui/grid_owner.h"
#include "ui/windows/jddw.h"

class QLabel;
class QLineEdit;

namespace vyr::ui {
class JGRIDE;
}

namespace vyr::accounting {

class CTAPLANTILLAS;

// The entry template editor: the concept, the lines in an editable grid
// (amount, side, account, account name) and, in the debit/credit mode, the
// balancing account. Editing, it shows a stored template or a new one;
// running, a copy about to be run for a date: the concept with its date
// words filled, a banner saying these are the values of the run and the
// running imbalance. It writes into the template only when the user accepts
// (and then leaves {true} in the result array), so a cancelled dialog leaves
// the template as it was. In the payment/collection mode of treasury the
// sides are "Pago" and "Cobro" and the balancing account is hidden.
//
// Use: VECTAPLANTILLAS(owner), SETUP(162, ..., help topic), SETUP2, SHOW.
class VECTAPLANTILLAS : public ui::JDDW, public ui::GridOwner {
public:
    explicit VECTAPLANTILLAS(QWidget* owner);
    ~VECTAPLANTILLAS() override;

    // `plantilla` must outlive the dialog.
    void SETUP2(CTAPLANTILLAS& plantilla, bool ejecutando, runtime::Date fecha, bool pagos);

    // Grid hooks.
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;
    runtime::Value COLUMNA(runtime::Symbol field) override;

    // Buttons.
    void APUNTEMENOS();
    void ABAJO();
    void ARRIBA();
    // Pick the current row's account, or the balancing account, from the
    // accounts list.
    void BUSCARCUENTA();
    void BUSCARCTACUADRE();
    void BORRARCTACUADRE();

    // Puts a typed account into the current row: an empty text is refused, a
    // short one completed by the partial-code chooser, a full one must
    // exist ("Esta cuenta no existe"). True when stored.
    bool PONCUENTA(const std::string& code);
    // Shows the balancing account as code " : " name ("" for none).
    void PONCUENTACUADRE(const std::string& code);
    // Shows the running imbalance.
    void PONIMPORTE();

    ui::JGRIDE& grid() { return *grid_; }
    TemplateEditorTable& lines() { return *lines_; }

protected:
    void POSTINIT() override;
    void LAPRIMERAVEZ() override;
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    void setUpGrid();
    void redraw();
    // The accounts list as a chooser started at `start`: the chosen
    // account's code, or nothing.
    std::optional<std::string> listAccount(const std::string& start);

    ui::JGRIDE* grid_ = nullptr;
    QLineEdit* concepto_ = nullptr;
    QLabel* cuadre_ = nullptr;
    QLabel* importe_ = nullptr;
    QLabel* banner_ = nullptr;
    CTAPLANTILLAS* plantilla_ = nullptr;
    std::unique_ptr<TemplateEditorTable> lines_;
    bool ejecutando_ = false;
    runtime::Date fecha_;
    bool pagos_ = false;
};

}  // namespace vyr::accounting
