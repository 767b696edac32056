#pragma once

#include <optional>
#include <string>

#include "accounting/account_filter.h"
#include "accounting/account_filter_rows.h"
#include "platform/windows/dialog_template.h"
#include "ui/grid_owner.h"
#include "ui/windows/jddw.h"

class QCheckBox;

namespace vyr::ui {
class JGRIDE;
}

namespace vyr::accounting {

// VCUENTASFILTRO: the account-filter page: a grid of patterns with their
// action ("Añadir" or "Quitar"), the box that takes every account first, and
// buttons to remove a row ("-"), choose an account, and save, load or
// delete named filters. Other dialogs embed it as a page of their own. The
// rows and their rules are AccountFilterRows'. Controls carry the names
// "BORRAR", "BORRARGUARDADO", "RECUPERAR", "GUARDAR", "BUSCAR", "DLV" and
// "TODAS".
class VCUENTASFILTRO : public platform::TemplateDialog, public ui::GridOwner {
public:
    explicit VCUENTASFILTRO(QWidget* parent);
    ~VCUENTASFILTRO() override;

    AccountFilter AFILTRO() const { return rows_.AFILTRO(); }
    std::string CTEXTO() const { return rows_.CTEXTO(); }
    void PONTEXTO(const std::string& text);
    bool SITODAS() const { return rows_.SITODAS(); }
    // Ticks or clears the all-accounts box; hides it.
    void setAll(bool all);
    void hideAll();

    void BORRAR();
    // The accounts list as a chooser: the chosen code goes into the current
    // row, whose action becomes the opposite of the all-accounts box.
    void BUSCAR();
    void GUARDAR() { rows_.GUARDAR(); }
    void RECUPERAR();
    void BORRARGUARDADO() { rows_.BORRARGUARDADO(); }

    AccountFilterRows& rows() { return rows_; }
    ui::JGRIDE* grid() const { return grid_; }

    // GridOwner.
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;
    runtime::Value COLUMNA(runtime::Symbol field) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void repaint();

    AccountFilterRows rows_;
    ui::JGRIDE* grid_ = nullptr;
    QCheckBox* all_ = nullptr;
};

// VCUENTASFILTRODW: the dialog "Filtro de cuentas" that hosts the page, a
// record-edit dialog (its acceptance holds the company write lock).
// Accepting puts the filter's array form into the result array and sets
// ACEPTADO.
class VCUENTASFILTRODW : public ui::JDDW {
public:
    explicit VCUENTASFILTRODW(QWidget* owner);

    VCUENTASFILTRO& page() { return *OPAGINA; }
    std::string CTEXTO() const { return OPAGINA->CTEXTO(); }
    void CTEXTO(const std::string& text) { OPAGINA->PONTEXTO(text); }
    void SIINICIALTODAS(bool all) { OPAGINA->setAll(all); }
    void QUITARTODAS() { OPAGINA->hideAll(); }
    bool ACEPTADO = false;

protected:
    bool GRABADATOS_() override;

private:
    VCUENTASFILTRO* OPAGINA = nullptr;
};

// The result array's form of a filter: per entry {"T", 0}, or the sign, the
// pattern's length and its characters one by one.
runtime::Value filterArray(const AccountFilter& filter);

// EDICIONCUENTASFILTRO: runs the dialog with the box ticked or not, hidden or
// not, loaded from a text form when one is given; the text form when it was
// accepted (the array form then in the result array), else nothing.
std::optional<std::string> EDICIONCUENTASFILTRO(QWidget* owner, bool allAccounts,
                                                const std::string& text, bool hideAll);

}  // namespace vyr::accounting
