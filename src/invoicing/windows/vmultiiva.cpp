#include "invoicing/windows/vmultiiva.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "common/amount_texts.h"
#include "common/windows/window_utilities.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "invoicing/vat_types.h"
#include "parties/windows/control_helpers.h"
#include "platform/system_text.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/windows/keldorsle.h"

namespace vyr::invoicing {

namespace {

using platform::ControlKind;
namespace ControlStyle = platform::ControlStyle;
using platform::DialogTemplate;
using platform::toQString;

constexpr int kRow = 16;

std::string rowName(const char* field, std::size_t row) { return field + std::to_string(row + 1); }

DialogTemplate vMultiIva(const std::vector<runtime::Array>& types) {
    using core::TRADUCE_;
    const std::string label = settings::companySettings().ETIIVA;
    DialogTemplate t;
    t.name = "VMULTIIVA";
    t.width = 380;
    t.height = 30 + kRow * static_cast<int>(types.size());
    t.controls = {
        {100, ControlKind::StaticText, "TBASE", 130, 4, 70, 10, TRADUCE_("Base imponible"),
         ControlStyle::Right},
        {101, ControlKind::StaticText, "TIVA", 204, 4, 60, 10,
         core::_1(TRADUCE_("Importe %1"), label), ControlStyle::Right},
        {102, ControlKind::StaticText, "TNODEDU", 270, 4, 50, 10, TRADUCE_("No deducible")},
        {103, ControlKind::StaticText, "TBINVERSION", 324, 4, 54, 10, TRADUCE_("Bien Inversión")},
    };
    for (std::size_t i = 0; i < types.size(); ++i) {
        const int y = 18 + kRow * static_cast<int>(i);
        const int id = 200 + 10 * static_cast<int>(i);
        t.controls.push_back(
            {id, ControlKind::StaticText, rowName("TEXTO", i), 4, y + 2, 124, 10,
             std::string(runtime::rtrim(types[i][vat_type::kTexto - 1].asString()))});
        t.controls.push_back({id + 1, ControlKind::StaticText, rowName("IVA", i), 204, y + 2, 60,
                              10, "", ControlStyle::Right});
        t.controls.push_back({id + 2, ControlKind::CheckBox, rowName("NODEDU", i), 286, y, 14, 12});
        t.controls.push_back(
            {id + 3, ControlKind::CheckBox, rowName("BINVERSION", i), 344, y, 14, 12});
        // The description and the VAT, which are shown and not typed,
        // white on dark red.
        for (std::size_t shown : {t.controls.size() - 4, t.controls.size() - 3}) {
            t.controls[shown].textColor = 0xFFFFFF;
            t.controls[shown].backgroundColor = 0x800000;
        }
    }
    return t;
}

}  // namespace

VMULTIIVA::VMULTIIVA(QWidget* owner, const std::vector<runtime::Array>& types)
    : ui::JDDWSINRED(owner, vMultiIva(types)), types_(types) {
    setObjectName(QStringLiteral("VMULTIIVA"));
    setWindowTitle(toQString(
        core::_1(core::TRADUCE_("Bases imponibles de %1"), settings::companySettings().ETIIVA)));
    for (std::size_t i = 0; i < types.size(); ++i) {
        const int y = 18 + kRow * static_cast<int>(i);
        ui::KELDORSLE* base =
            parties::maskedField(*this, rowName("BASE", i).c_str(), 132, y, 68, data::FEIMPORTES());
        QObject::connect(base, &QLineEdit::editingFinished, this, [this, i] { GRIDPONVALOR(i); });
        bases.push_back(base);
        amounts.push_back(control<QLabel>(rowName("IVA", i)));
        nonDeductible.push_back(control<QCheckBox>(rowName("NODEDU", i)));
        investment.push_back(control<QCheckBox>(rowName("BINVERSION", i)));
    }
    core::W_(this);
}

VMULTIIVA::~VMULTIIVA() = default;

void VMULTIIVA::LAPRIMERAVEZ() {
    if (!bases.empty()) common::SLEPRIMERO(bases.front());
}

void VMULTIIVA::GRIDPONVALOR(std::size_t row) {
    VatLineInput line;
    line.takeType(types_[row]);
    line.base = bases[row]->VALUE().asNumber();
    amounts[row]->setText(toQString(common::PNUMERO(line.expectedVat())));
}

bool VMULTIIVA::GRABADATOS_() {
    std::vector<MultiVatBase> rows;
    for (std::size_t i = 0; i < types_.size(); ++i)
        rows.push_back({bases[i]->VALUE().asNumber(), nonDeductible[i]->isChecked(),
                        investment[i]->isChecked()});
    result_ = std::move(rows);
    return true;
}

}  // namespace vyr::invoicing
