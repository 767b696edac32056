#include "invoicing/windows/vervarios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "accounting/windows/edicioncuentas.h"
#include "common/amount_texts.h"
#include "common/windows/bitmap_resources.h"
#include "common/windows/window_utilities.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "parties/windows/control_helpers.h"
#include "platform/system_text.h"
#include "platform/windows/window_handles.h"
#include "runtime/text.h"
#include "settings/fcuenta.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"
#include "ui/windows/keldorsle.h"

namespace vyr::invoicing {

namespace {

using platform::ControlKind;
namespace ControlStyle = platform::ControlStyle;
using platform::DialogTemplate;
using platform::toQString;

constexpr int kRow = 16;

std::string rowName(const char* field, std::size_t row) { return field + std::to_string(row + 1); }

std::vector<std::size_t> offered(const std::vector<AutomaticLine>& lines) {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].NOEDITAR == "N") rows.push_back(i);
    return rows;
}

DialogTemplate vErVarios(const std::vector<AutomaticLine>& lines,
                         const std::vector<std::size_t>& rows) {
    using core::TRADUCE_;
    DialogTemplate t;
    t.name = "VERVARIOS";
    t.width = 656;
    t.height = 30 + kRow * static_cast<int>(rows.size());
    const std::pair<int, const char*> titles[] = {
        {4, "Concepto"}, {132, "Importe"},       {196, "Vencimiento"},   {256, "D/H"},
        {304, "Cuenta"}, {378, "Contrapartida"}, {468, "Cambio asiento"}};
    int id = 100;
    for (const auto& [x, title] : titles)
        t.controls.push_back({id++, ControlKind::StaticText, std::string("T") + title, x, 4, 80, 10,
                              TRADUCE_(title)});
    t.controls.push_back({id++, ControlKind::StaticText, "TIVA", 556, 4, 40, 10,
                          settings::companySettings().ETIIVA});
    t.controls.push_back(
        {id++, ControlKind::StaticText, "TDECLTERC", 602, 4, 50, 10, TRADUCE_("Decl Terc")});
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int y = 18 + kRow * static_cast<int>(r);
        const int base = 200 + 10 * static_cast<int>(r);
        t.controls.push_back({base, ControlKind::StaticText, rowName("TEXTO", r), 4, y + 2, 124, 10,
                              std::string(runtime::rtrim(lines[rows[r]].TEXTO))});
        t.controls.back().textColor = 0xFFFFFF;
        t.controls.back().backgroundColor = 0x0057A6;
        t.controls.push_back({base + 1, ControlKind::ComboBox, rowName("DH", r), 256, y, 44, 40});
        t.controls.push_back(
            {base + 6, ControlKind::Button, rowName("BUSCACUENTA", r), 360, y - 1, 14, 14});
        t.controls.push_back(
            {base + 2, ControlKind::ComboBox, rowName("CONTRA", r), 378, y, 86, 40});
        t.controls.push_back(
            {base + 3, ControlKind::ComboBox, rowName("CAMBIOAS", r), 468, y, 80, 40});
        t.controls.push_back({base + 4, ControlKind::CheckBox, rowName("IVA", r), 568, y, 14, 12});
        t.controls.push_back(
            {base + 5, ControlKind::CheckBox, rowName("DECLTERC", r), 620, y, 14, 12});
    }
    return t;
}

void fill(QComboBox* box, const std::vector<std::pair<std::string, std::string>>& choices,
          const std::string& current) {
    for (const auto& [caption, code] : choices) {
        box->addItem(toQString(caption), toQString(code));
        if (code == current) box->setCurrentIndex(box->count() - 1);
    }
}

std::string code(const QComboBox* box) {
    return platform::fromQString(box->currentData().toString());
}

}  // namespace

VERVARIOS::VERVARIOS(QWidget* owner, std::string_view kind, std::vector<AutomaticLine>& lines)
    : ui::JDDWSINRED(owner, vErVarios(lines, offered(lines))),
      lines_(lines),
      shown_(offered(lines)) {
    using core::TRADUCE_;
    setObjectName(QStringLiteral("VERVARIOS"));
    setWindowTitle(toQString(TRADUCE_("Ajustes en la factura")));
    const std::vector<std::pair<std::string, std::string>> sidesChoice = {{TRADUCE_("Debe"), "D"},
                                                                          {TRADUCE_("Haber"), "H"}};
    const auto counterpartChoice = settings::ERCONTRAS(kind == "E" ? "E" : "R");
    for (std::size_t r = 0; r < shown_.size(); ++r) {
        const AutomaticLine& line = lines_[shown_[r]];
        const int y = 18 + kRow * static_cast<int>(r);
        amounts.push_back(parties::maskedField(*this, rowName("IMPORTE", r).c_str(), 132, y, 60,
                                               data::FEIMPORTES()));
        amounts.back()->VALUE__(line.IMPORTE);
        dueDates.push_back(
            parties::maskedField(*this, rowName("VTO", r).c_str(), 196, y, 56, data::D8()));
        dueDates.back()->TEXTVALUE(ui::dateText(line.VTO));
        accounts.push_back(parties::maskedField(*this, rowName("CUENTA", r).c_str(), 304, y, 54,
                                                data::FSCUENTAX()));
        accounts.back()->TEXTVALUE(line.CUENTA);
        auto* search = control<QPushButton>(rowName("BUSCACUENTA", r));
        search->setIcon(QIcon(common::BMPBUSCAR{}));
        search->setAutoDefault(false);
        search->setFocusPolicy(Qt::NoFocus);
        QObject::connect(search, &QPushButton::clicked, this, [this, r] { BUSCACUENTA(r); });
        sides.push_back(control<QComboBox>(rowName("DH", r)));
        fill(sides.back(), sidesChoice, line.DH);
        counterparts.push_back(control<QComboBox>(rowName("CONTRA", r)));
        fill(counterparts.back(), counterpartChoice, line.CONTRA);
        changes.push_back(control<QComboBox>(rowName("CAMBIOAS", r)));
        fill(changes.back(), ACAMBIOASIENTO(), line.CAMBIOAS);
        insideVat.push_back(control<QCheckBox>(rowName("IVA", r)));
        insideVat.back()->setChecked(line.IVA);
        declared.push_back(control<QCheckBox>(rowName("DECLTERC", r)));
        declared.back()->setChecked(line.DECLTERC);
    }
    core::W_(this);
}

VERVARIOS::~VERVARIOS() = default;

void VERVARIOS::LAPRIMERAVEZ() {
    if (!amounts.empty()) common::SLEPRIMERO(amounts.front());
}

void VERVARIOS::BUSCACUENTA(std::size_t row) {
    core::GR_LIMPIA();
    accounting::EDICIONCUENTAS(this, true, false,
                               std::string(runtime::alltrim(accounts[row]->TEXTVALUE())));
    if (core::GR_CONDATOS()) {
        const runtime::Array chosen = *core::GR_DATOS.asArray();
        accounts[row]->TEXTVALUE(std::string(runtime::rtrim(chosen.at(1).asString())));
    }
    core::GR_LIMPIA();
}

bool VERVARIOS::GRABADATOS_() {
    for (std::size_t r = 0; r < shown_.size(); ++r) {
        AutomaticLine& line = lines_[shown_[r]];
        line.IMPORTE = amounts[r]->VALUE().asNumber();
        line.VTO = ui::textDate(dueDates[r]->TEXTVALUE());
        line.DH = code(sides[r]);
        line.CUENTA = std::string(runtime::alltrim(accounts[r]->TEXTVALUE()));
        line.CONTRA = code(counterparts[r]);
        line.CAMBIOAS = code(changes[r]);
        line.IVA = insideVat[r]->isChecked();
        line.DECLTERC = declared[r]->isChecked();
    }
    return true;
}

void installAutomaticLinesGrid() {
    automaticLinesGrid() = [](platform::WindowHandle owner, std::string_view kind,
                              std::vector<AutomaticLine>& lines) {
        VERVARIOS dialog(platform::widgetOf(owner), kind, lines);
        dialog.SETUP(144, std::nullopt, std::nullopt, "AjustesVarios");
        return dialog.SHOW() == 1;
    };
}

}  // namespace vyr::invoicing
