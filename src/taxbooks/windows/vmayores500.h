#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/value.h"
#include "taxbooks/third_party_declaration.h"
#include "ui/grid_owner.h"
#include "ui/jtabla.h"
#include "ui/windows/jddw.h"

class QCheckBox;

namespace vyr::ui {
class JGRIDE;
class KELDORSLE;
}  // namespace vyr::ui

namespace vyr::taxbooks {

// VMAYORES500: the options of the declaration of operations with third
// parties: the period, the threshold, the declaration keys to take (a grid
// of the keys in use with a mark each, "Todos" and "Ninguno"), whether
// parties of one NIF are added together and, for suppliers, whether the
// supplier's invoice date decides the period. Accepting checks the period
// and that a key is marked, and leaves the choice in result().
class VMAYORES500 : public ui::JDDW, public ui::GridOwner {
public:
    explicit VMAYORES500(QWidget* owner);
    ~VMAYORES500() override;

    // The defaults (last year, the currency's threshold, by NIF, every key
    // marked); the supplier-date box is hidden when `hideSupplierDate`.
    void SETUP2(bool hideSupplierDate);

    // The letters of the marked keys, the key table left on its first row.
    std::string LEELISTA();
    // Marks or unmarks every key.
    void MARCA(bool value);
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;

    const std::optional<ThirdPartyChoice>& result() const { return result_; }
    ui::JTABLA& keyTable() { return keys_; }

    ui::KELDORSLE* ODCDESDE = nullptr;
    ui::KELDORSLE* ODCHASTA = nullptr;
    ui::KELDORSLE* ODCIMPORTE = nullptr;
    QCheckBox* ODCSIMIRARNIF = nullptr;
    QCheckBox* ODCSIREFFPROV = nullptr;
    ui::JGRIDE* DLV = nullptr;

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    ui::JTABLA keys_;
    std::string valid_;
    std::optional<ThirdPartyChoice> result_;
};

}  // namespace vyr::taxbooks
