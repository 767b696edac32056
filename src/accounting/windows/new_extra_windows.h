#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounting/concrete_template.h"
#include "ui/jtabla.h"
#include "ui/list_source.h"
#include "ui/windows/jddwumsle.h"
#include "ui/windows/list_window_core.h"

namespace vyr::ui {
class JLISTVIEW;
class UMSLE;
}  // namespace vyr::ui

namespace vyr::accounting {

// VNUEVOEXTRA: "Fecha y plantilla del nuevo Movimiento Extra", the date of a
// new extra movement and the template it starts from ("Sin plantilla" first),
// with buttons that create, change, delete and duplicate templates.
class VNUEVOEXTRA : public ui::JDDWUMSLE {
public:
    explicit VNUEVOEXTRA(QWidget* owner);
    ~VNUEVOEXTRA() override;

    void SETUP2(runtime::Date fecha);
    void LEEPLANTILLAS();
    void ESCRIBELV(long item = 1);
    void NUEVA();
    void CAMBIAR();
    void BORRAR();
    void DUPLICAR();
    void EDITA(long item);
    void ELIGEPLANTILLA(const std::string& action);

    // What the dialog answered when accepted; nothing otherwise.
    const std::optional<NewExtraDialogs::Eleccion>& eleccion() const { return eleccion_; }
    ui::JLISTVIEW& lista() { return *list_; }
    ui::UMSLE* fecha() const { return date_; }
    // The list's entries: {title, record}, "Sin plantilla" first.
    const std::vector<std::pair<std::string, std::uint32_t>>& plantillas() const {
        return templates_;
    }

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    long selected() const;

    ui::UMSLE* date_ = nullptr;
    std::unique_ptr<ui::JLISTVIEW> list_;
    std::vector<std::pair<std::string, std::uint32_t>> templates_;
    std::optional<NewExtraDialogs::Eleccion> eleccion_;
};

// VPLCONCRETA: the amounts grid of a chosen template, one row per line that
// is not the balancing one.
class VPLCONCRETA : public ui::ListWindowCore {
public:
    VPLCONCRETA(ui::ListSource& source, ui::JTABLA& rows);

    static std::shared_ptr<ui::GridDefinitions> columns();
    // The rows as typed.
    std::vector<FilaImporte> filas();

    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;
    runtime::Value GRIDOPERACION(runtime::Symbol operation, runtime::Symbol grid, int key) override;
    // The account chooser of the CUENTA cell: the chosen code, nil when none.
    runtime::Value BUSCACUENTA();

private:
    ui::JTABLA& rows_;
};

// The amounts table of the template lines: {IMPORTE N14.2, AYUDA C64, CUENTA
// C (account-digit count)}.
std::shared_ptr<ui::JTABLA> amountsTable(const std::vector<FilaImporte>& rows);

// The new-extra dialogs as windows, installed as the concrete template's
// dialogs.
class NewExtraWindows : public NewExtraDialogs {
public:
    std::optional<Eleccion> chooseDateAndTemplate(platform::WindowHandle owner,
                                                  runtime::Date fecha) override;
    std::optional<std::vector<LineaConcreta>> askAmounts(
        platform::WindowHandle owner, const std::string& caption,
        const std::vector<LineaPlantilla>& lines) override;
};

// Installs the windows of extra movements this library builds: the new-extra
// dialogs and the multiple entry (the source-document operation
// MULTIPLEEXTRA).
void installExtraMovementWindows();

}  // namespace vyr::accounting
