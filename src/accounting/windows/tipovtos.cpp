#include "accounting/windows/tipovtos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "accounting/account_code.h"
#include "accounting/account_payment_terms.h"
#include "accounting/bank_choice.h"
#include "accounting/due_date_services.h"
#include "common/company_routines.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/fcuentas.h"
#include "data/ftipovtos.h"
#include "data/table_numbers.h"
#include "platform/system_text.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/fcuenta.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

namespace {

std::string numberText(double n) { return std::string(runtime::alltrim(runtime::str(n, 10))); }

}  // namespace

TIPOVTOS::TIPOVTOS(QComboBox* types, QLabel* entity, QCheckBox* immediate, std::string_view kind)
    : types_(types), entityLabel_(entity), immediate_(immediate), kind_(kind) {}

void TIPOVTOS::fillTypes(const std::string& selected) {
    types_->clear();
    types_->addItem(platform::toQString(core::TRADUCE_("Sin determinar")), QString());
    auto& table = data::companyTable<data::FTIPOVTOS>(data::kTiposVencimiento);
    const std::uint32_t record = table.RECNO();
    for (table.GOTOP(); !table.EOF_(); table.SKIP(1)) {
        types_->addItem(platform::toQString(std::string(runtime::rtrim(table.TEXTO()))),
                        platform::toQString(numberText(table.NUMERO())));
    }
    table.GOTO(record);
    const int at = types_->findData(platform::toQString(selected));
    types_->setCurrentIndex(at < 0 ? 0 : at);
}

void TIPOVTOS::showEntity() {
    std::string name;
    if (entity_ != 0) {
        name = common::NOMBREBANCO(static_cast<int>(entity_),
                                   data::companyTable<data::FBANCOS>(data::kBancos));
    }
    entityLabel_->setText(
        platform::toQString(name.empty() ? core::TRADUCE_("Sin determinar") : name));
}

void TIPOVTOS::PON(double entity, bool immediate, double type) {
    entity_ = entity;
    showEntity();
    immediate_->setChecked(immediate);
    fillTypes(type > 0 ? numberText(type) : std::string());
}

void TIPOVTOS::PONNUEVO() {
    double term = 0;
    if (kind_ == "C" || kind_ == "P") {
        auto& table = data::companyTable<data::FTIPOVTOS>(data::kTiposVencimiento);
        const std::uint32_t record = table.RECNO();
        for (table.GOTOP(); !table.EOF_() && term == 0; table.SKIP(1)) {
            const std::string mark(
                runtime::alltrim(kind_ == "C" ? table.CLIDEF() : table.PROVDEF()));
            if (mark == "S") term = table.NUMERO();
        }
        table.GOTO(record);
    }
    PON(0, false, term);
}

bool TIPOVTOS::immediate() const { return immediate_->isChecked(); }

double TIPOVTOS::type() const {
    const std::string value = platform::fromQString(types_->currentData().toString());
    return value.empty() ? 0.0 : std::stod(value);
}

void TIPOVTOS::GRABA(data::FCUENTAS& accounts) const {
    accounts.PENTIDAD(entity_);
    accounts.PDIRECTO(immediate());
    accounts.PTIPO(type());
}

void TIPOVTOS::BUSCAREP(QWidget* owner) {
    const double chosen = ELIGEBANCO(owner, {});
    if (chosen <= 0) return;
    entity_ = chosen;
    showEntity();
}

void TIPOVTOS::BORRAREP() {
    entity_ = 0;
    showEntity();
}

void TIPOVTOS::MASTIPOS(QWidget* owner) {
    const double chosen = EDICIONTIPOVTOS(owner);
    const std::string previous = platform::fromQString(types_->currentData().toString());
    fillTypes(chosen > 0 ? numberText(chosen) : previous);
    types_->setFocus();
}

bool TIPOVTOS::PORDEFECTO(const std::string& account, std::optional<bool> payment) {
    return offerAccountPaymentTerms(account, payment, {entity_, immediate(), type()},
                                    platform::fromQString(types_->currentText()));
}

}  // namespace vyr::accounting
