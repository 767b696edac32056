#pragma once

#include <optional>
#include <vector>

#include "invoicing/eriva.h"
#include "ui/windows/jddw.h"

class QCheckBox;
class QLabel;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::invoicing {

// VMULTIIVA, the several-bases dialog: one row per VAT type given, with
// its description, the base typed ("BASE<n>"), the VAT it gives ("IVA<n>",
// recomputed as the base changes) and the flags "NODEDU<n>" and
// "BINVERSION<n>" (rows from 1). Accepting hands the rows back.
class VMULTIIVA : public ui::JDDWSINRED {
public:
    VMULTIIVA(QWidget* owner, const std::vector<runtime::Array>& types);
    ~VMULTIIVA() override;

    const std::optional<std::vector<MultiVatBase>>& result() const { return result_; }

    std::vector<ui::KELDORSLE*> bases;
    std::vector<QLabel*> amounts;
    std::vector<QCheckBox*> nonDeductible;
    std::vector<QCheckBox*> investment;

protected:
    // The first base is where typing starts.
    void LAPRIMERAVEZ() override;
    bool GRABADATOS_() override;

private:
    void GRIDPONVALOR(std::size_t row);

    std::vector<runtime::Array> types_;
    std::optional<std::vector<MultiVatBase>> result_;
};

}  // namespace vyr::invoicing
