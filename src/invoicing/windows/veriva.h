#pragma once

#include <optional>

#include "invoicing/eriva.h"
#include "ui/windows/jddw.h"

class QCheckBox;
class QLabel;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::invoicing {

// VERIVA, the dialog of one VAT line: its type (another one chosen with
// "BUSCARIVA"), base, VAT and surcharge amounts (recomputed from the base
// when it changed and an amount field takes the focus) and the flags
// "DEDUCIBLE" and "BINVERSION". Accepting runs VatLineInput::check.
class VERIVA : public ui::JDDWSINRED {
public:
    VERIVA(QWidget* owner, std::string_view lineKind, const VatLineInput& line);
    ~VERIVA() override;

    void BUSCARIVA();
    // The line accepted, in the VAT-line row layout; nothing before an
    // accept or after a cancel.
    const std::optional<runtime::Array>& result() const { return result_; }
    VatLineInput current() const;

    ui::KELDORSLE* ODCBASE = nullptr;
    ui::KELDORSLE* ODCIVA_TOTAL = nullptr;
    ui::KELDORSLE* ODCRE_TOTAL = nullptr;
    QCheckBox* ODCDEDUCIBLE = nullptr;
    QCheckBox* ODCBINVERSION = nullptr;

protected:
    void LAPRIMERAVEZ() override;
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ESCRIBE(bool amounts);

    std::string kind_;
    VatLineInput line_;
    double lastBase_ = 0;
    std::optional<runtime::Array> result_;
};

// Opens the line dialog on `line`, its type searched among the types of
// `lineKind` ("R" output, "S" input); the accepted row or nothing.
std::optional<runtime::Array> editVatLine(QWidget* owner, const VatLineInput& line,
                                          std::string_view lineKind);

}  // namespace vyr::invoicing
