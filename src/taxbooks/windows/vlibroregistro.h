#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/date.h"
#include "ui/windows/jddw.h"

class QCheckBox;
class QComboBox;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::taxbooks {

// What the registry book dialog hands back: the period and the invoices'
// record numbers in book order.
struct RegistryBookSelection {
    runtime::Date from;
    runtime::Date to;
    std::vector<std::uint32_t> records;
};

// VLIBROREGISTRO: the period of a VAT registry book, the date that selects
// and orders its invoices ("TIPOFECHA": registration or accounting date) and
// the optional renumbering of their registry numbers ("SIRENUMERAR" from
// "NUMERO"). Accepting selects the invoices (selectRegistryInvoices); a
// failure keeps the dialog open.
class VLIBROREGISTRO : public ui::JDDW {
public:
    explicit VLIBROREGISTRO(QWidget* owner);
    ~VLIBROREGISTRO() override;

    // The invoices' table (4 issued, 14 received), the previous month as
    // period and the registration date chosen.
    void SETUP2(int table);

    const std::optional<RegistryBookSelection>& result() const { return result_; }

    ui::KELDORSLE* ODCDESDE = nullptr;
    ui::KELDORSLE* ODCHASTA = nullptr;
    ui::KELDORSLE* ODCNUMERO = nullptr;
    QCheckBox* ODCSIRENUMERAR = nullptr;
    QComboBox* ODCTIPOFECHA = nullptr;

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    int table_ = 0;
    std::vector<std::uint32_t> records_;
    std::optional<RegistryBookSelection> result_;
};

}  // namespace vyr::taxbooks
