#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounting/windows/kind_types_list.h"
#include "printing/clcolreport.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/jddw.h"
#include "ui/windows/jdlv.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace vyr::data {
class FIVA;
}
namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::invoicing {

// VIVA: the list of the VAT types of one kind ("R" or "S") over the
// registry's table 8 in description order, scoped to the kind: quick search
// by description, new and edit through VEIVA, deletion with the use check,
// printing, and "Otros" item 1, the import of the kind's types from another
// company.
class VIVA : public accounting::KindTypesList {
public:
    VIVA(ui::ListSource& source, data::FIVA& types);

    static std::shared_ptr<ui::GridDefinitions> columns();
    static std::vector<printing::CLCOLREPORT> FR_();

    bool BUSCA(const std::string& text) override;
    runtime::Value EDITA(std::uint32_t record) override;
    runtime::Value BORRA() override;
    void IMPRIME() override;
    runtime::Value COLUMNA(runtime::Symbol key) override;
    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;

protected:
    std::string importTitle() const override;

private:
    void rescope();

    data::FIVA& types_;
};

// VEIVA: the record-edit dialog of one VAT type: description ("TEXTO"),
// abbreviation ("ABREVIATURA"), rate ("IVA") and surcharge rate
// ("IVA_RE") with their accounts ("SLECTA_IVA", "SLECTA_RE", chosen with
// "BUSCARCTAIVA" and "BUSCARCTARE"), "PORDEFECTO" and "ACTIVO". Accepting
// checks, takes the company write lock and writes through the VAT-type
// rules; NUEVORECNO is the record saved.
class VEIVA : public ui::JDDW {
public:
    explicit VEIVA(QWidget* owner);
    // Loads the table's current record (record > 0) or an empty type.
    void DBF2VARIABLES_(std::uint32_t record, const std::string& kind);
    void BUSCARCTAIVA();
    void BUSCARCTARE();

    ui::KELDORSLE* ODCTEXTO = nullptr;
    ui::KELDORSLE* ODCABREVIATURA = nullptr;
    ui::KELDORSLE* ODCIVA = nullptr;
    ui::KELDORSLE* ODCIVA_RE = nullptr;
    QLineEdit* ODCSLECTA_IVA = nullptr;
    QLineEdit* ODCSLECTA_RE = nullptr;
    QCheckBox* ODCPORDEFECTO = nullptr;
    QCheckBox* ODCACTIVO = nullptr;

protected:
    void LAPRIMERAVEZ() override;
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseAccount(QLineEdit* field, const char* nameLabel);

    std::uint32_t record_ = 0;
    std::string kind_;
};

// VIVA:EDITA's editor over `owner` for VAT type `record` of `kind` (0: a
// new one): "Nuevo" or "Modificación de" the tax name and the kind's word.
// The record saved (NUEVORECNO), 0 when nothing was saved. Opened again on
// the type as stored when the user chose to load what another user saved
// meanwhile.
std::uint32_t editVatType(QWidget* owner, std::uint32_t record, const std::string& kind);

// EDICIONIVA: the list of the VAT types of `kind`; as a chooser
// (`maintenance` false) the chosen type's record array is left in the result
// array (GR_DATOS), empty when cancelled. `editing` offers new, edit and
// delete.
void EDICIONIVA(QWidget* owner, bool editing, const std::string& kind, bool maintenance);

}  // namespace vyr::invoicing
