/*
 * Keeps a dialog's payment defaults partly in its controls and partly in members: the due-date
 * type and the immediate flag are read back from the combo and the check box, while the entity
 * lives in entity_ and its label only shows the name. Construction just reads the terms; PON or
 * one of its variants must run before the controls show anything. GRABA, PORDEFECTO and
 * CONTROLERRORES then work from that joint state.
 */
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
#include "ui/desformatea.h"

namespace vyr::accounting {

namespace {

// Makes both the values stored in the list and the number searched for, so findData compares texts
// built the same way; 3 becomes "3" without the padding.
std::string numberText(double n) { return std::string(runtime::alltrim(runtime::str(n, 10))); }

}  // namespace

TIPOVTOS::TIPOVTOS(QComboBox* types, QLabel* entity, QCheckBox* immediate, std::string_view kind)
    : types_(types), entityLabel_(entity), immediate_(immediate), kind_(kind) {
    LEE();
}

void TIPOVTOS::LEE() {
    terms_.clear();
    defaultTerm_ = "0";
    bool found = false;
    auto& table = data::companyTable<data::FTIPOVTOS>(data::kTiposVencimiento);
    // The table's position is remembered and restored at the end, because the loop walks it to the
    // end and other code may be standing on a record.
    const std::uint32_t record = table.RECNO();
    for (table.GOTOP(); !table.EOF_(); table.SKIP(1)) {
        const std::string number = numberText(table.NUMERO());
        terms_.emplace_back(number, std::string(runtime::rtrim(table.TEXTO())));
        // After the first marked term the rest are still added to the list but no longer tested,
        // so with terms 2 and 5 both marked "S" the default is "2".
        if (found || (kind_ != "C" && kind_ != "P")) continue;
        if (runtime::alltrim(kind_ == "C" ? table.CLIDEF() : table.PROVDEF()) == "S") {
            defaultTerm_ = number;
            found = true;
        }
    }
    table.GOTO(record);
}

void TIPOVTOS::fillTypes(const std::string& selected) {
    types_->clear();
    types_->addItem(platform::toQString(core::TRADUCE_("Sin determinar")), QString());
    for (const auto& [number, text] : terms_)
        types_->addItem(platform::toQString(text), platform::toQString(number));
    // An empty selection or a number that no longer exists ends at index 0, the undetermined
    // entry.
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
    // A bank deleted since it was chosen is no entity at all: keeping its
    // number would pay through nothing.
    const bool known =
        entity != 0 && !common::NOMBREBANCO(static_cast<int>(entity),
                                            data::companyTable<data::FBANCOS>(data::kBancos))
                            .empty();
    entity_ = known ? entity : 0;
    showEntity();
    immediate_->setChecked(immediate);
    // Zero or a negative type is turned into the empty text, which selects the first entry.
    fillTypes(type > 0 ? numberText(type) : std::string());
}

void TIPOVTOS::PONSEGUNCUENTA(std::string_view account) {
    // {record, CUENTA, TEXTO, DEBE, HABER, PENTIDAD, PDIRECTO, PTIPO, ...}
    const runtime::Array chart = LEECUENTA(account);
    // Index 7 is the last one read, hence the size test; a record number of 0 means the account
    // was not found.
    if (chart.size() > 7 && chart[0].asNumber() > 0)
        PON(chart[5].asNumber(), chart[6].asLogical(), chart[7].asNumber());
    else
        PON(0, false, 0);
}

void TIPOVTOS::PONNUEVO() { PON(0, false, std::stod(defaultTerm_)); }

bool TIPOVTOS::immediate() const { return immediate_->isChecked(); }

double TIPOVTOS::type() const {
    const std::string value = platform::fromQString(types_->currentData().toString());
    // The undetermined entry carries an empty value, which std::stod would throw on, so it is
    // answered as 0 first.
    return value.empty() ? 0.0 : std::stod(value);
}

void TIPOVTOS::GRABA(data::FCUENTAS& accounts) const {
    accounts.PENTIDAD(entity_);
    accounts.PDIRECTO(immediate());
    accounts.PTIPO(type());
}

void TIPOVTOS::BUSCAREP(QWidget* owner) {
    const double chosen = ELIGEBANCO(owner, {});
    // Without a choice the entity already shown stays.
    if (chosen <= 0) return;
    entity_ = chosen;
    showEntity();
    immediate_->setEnabled(true);
}

// The check box keeps its state, so an immediate payment may be left without an entity;
// CONTROLERRORES then rejects it.
void TIPOVTOS::BORRAREP() {
    entity_ = 0;
    showEntity();
}

bool TIPOVTOS::CONTROLERRORES(const std::string& dueDate, double amount) const {
    using core::TRADUCE_;
    // Only amounts below zero are payments: -50 speaks of "pago", while 0 and 50 speak of "cobro".
    const std::string word = TRADUCE_(amount < 0 ? "pago" : "cobro");
    const std::string lead =
        core::_1(TRADUCE_("Para poder indicar un %1 inmediato se ha de indicar"), word);
    if (immediate() && entity_ == 0) {
        core::MUESTRAERROR(lead + " " + core::_1(TRADUCE_("la entidad de %1"), word));
        return false;
    }
    if (immediate() && ui::textDate(dueDate).empty()) {
        core::MUESTRAERROR(lead + " " + TRADUCE_("fecha de vencimiento"));
        return false;
    }
    // Applies whether or not the payment is immediate. A negative entity gets past the first test,
    // which looks only for 0.
    if (entity_ < 0) {
        core::MUESTRAERROR(TRADUCE_("Entidad de pago errónea"));
        return false;
    }
    return true;
}

void TIPOVTOS::MASTIPOS(QWidget* owner) {
    // Taken before fillTypes clears the list. If nothing is chosen this value is selected again,
    // or the undetermined entry when its term was deleted meanwhile.
    const std::string previous = platform::fromQString(types_->currentData().toString());
    const double chosen = EDICIONTIPOVTOS(owner);
    // Terms may have been added, changed or deleted in the list.
    LEE();
    fillTypes(chosen > 0 ? numberText(chosen) : previous);
    types_->setFocus();
}

bool TIPOVTOS::PORDEFECTO(const std::string& account, std::optional<bool> payment) {
    return offerAccountPaymentTerms(account, payment, {entity_, immediate(), type()},
                                    platform::fromQString(types_->currentText()));
}

}  // namespace vyr::accounting
