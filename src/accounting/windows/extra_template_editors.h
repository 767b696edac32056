#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounting/extra_templates.h"
#include "accounting/windows/slecuenta.h"
#include "common/bulk_write_guard.h"
#include "ui/windows/jddw.h"

class QComboBox;
class QLabel;

namespace vyr::ui {
class JLISTVIEW;
class KELDORSLE;
}  // namespace vyr::ui

namespace vyr::accounting {

// VEEXPLANTILLAS: the editor of one entry template of extra movements, its
// title and its lines in a list with buttons to add, change, remove and
// move them. Lines change in memory; accepting the dialog writes the
// template (under the framework's company write lock).
class VEEXPLANTILLAS : public ui::JDDW {
public:
    explicit VEEXPLANTILLAS(QWidget* owner);
    ~VEEXPLANTILLAS() override;

    // Loads the template at `record` (0: a new one).
    void DBF2VARIABLES_(std::uint32_t record);
    void ENBLANCO_();
    void ESCRIBELV(long select = 1);
    void APUNTEMAS();
    void APUNTECAMBIAR();
    void APUNTEMENOS();
    void ABAJO();
    void ARRIBA();

    PlantillaEnEdicion& plantilla() { return *plantilla_; }
    ui::JLISTVIEW& lista() { return *ODCLV; }
    ui::KELDORSLE* titulo() const { return ODCTEXTO; }

    // Saving checks the edit right and takes the company write lock (a
    // refusal told, nothing written) and releases it afterwards.
    bool BLOQUEA() override;
    void DESBLOQUEA() override;

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    long selected() const;

    std::optional<common::BulkWriteGuard> guard_;

    ui::KELDORSLE* ODCTEXTO = nullptr;
    std::unique_ptr<ui::JLISTVIEW> ODCLV;
    std::unique_ptr<PlantillaEnEdicion> plantilla_;
};

// VEAPUNEXPLANTILLAS: the dialog of one template line: account, help text,
// side, amount and due-date rules; accepting stores the line in the owner
// editor's memory.
class VEAPUNEXPLANTILLAS : public ui::JDDW, public AccountFieldOwner {
public:
    explicit VEAPUNEXPLANTILLAS(VEEXPLANTILLAS& owner);
    ~VEAPUNEXPLANTILLAS() override;

    // Loads line `line` of the owner (0: a new line).
    void APUNTE2VARIABLES_(long line);
    void ENBLANCO_();
    void VTOSESCRIBELV(long select = 0);
    void VTOMAS();
    void VTOCAMBIAR();
    void VTOBORRAR();
    void BUSCARCUENTA();
    void CUENTACAMBIADA(const std::string& field, const std::string& text) override;
    // The line the controls describe.
    LineaPlantilla VARIABLES2APUNTE_() const;

    SLECUENTA* cuenta() const { return ODCCUENTA; }
    ui::KELDORSLE* ayuda() const { return ODCAYUDA; }
    ui::KELDORSLE* importe() const { return ODCIMPORTE; }
    QComboBox* lado() const { return ODCDH; }
    QLabel* nombre() const { return ODCNOMBRE; }
    std::vector<std::string> AVTOS;

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    VEEXPLANTILLAS& owner_;
    long line_ = 0;
    SLECUENTA* ODCCUENTA = nullptr;
    ui::KELDORSLE* ODCAYUDA = nullptr;
    ui::KELDORSLE* ODCIMPORTE = nullptr;
    QComboBox* ODCDH = nullptr;
    QLabel* ODCNOMBRE = nullptr;
    std::unique_ptr<ui::JLISTVIEW> ODCLV;
};

// Opens the template editor over `owner` on the template at `record` (0: a
// new one), captioned "Nueva" or "Modificación de una" plus "plantilla de
// Movimientos Extra"; returns when it closes.
void EDITAPLANTILLAEXTRA(QWidget* owner, std::uint32_t record, int number);

}  // namespace vyr::accounting
