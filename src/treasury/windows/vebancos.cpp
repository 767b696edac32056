#include "treasury/windows/vebancos.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "accounting/windows/edicioncuentas.h"
#include "common/amount_texts.h"
#include "common/windows/bitmap_resources.h"
#include "common/windows/window_utilities.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/field_formats.h"
#include "data/table_numbers.h"
#include "parties/windows/control_helpers.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "treasury/banks.h"
#include "ui/windows/keldorsle.h"

namespace vyr::treasury {

namespace {

using platform::ControlKind;
using platform::ControlStyle::Right;

platform::DialogTemplate vEBancos() {
    platform::DialogTemplate t;
    t.name = "VEBANCOS";
    t.width = 265;
    t.height = 174;
    t.controls = {
        {200, ControlKind::StaticText, "FIXEDTEXT1", 4, 24, 70, 12, "Banco/Caja :", Right},
        {201, ControlKind::StaticText, "FIXEDTEXT2", 4, 44, 70, 12, "Sucursal :", Right},
        {202, ControlKind::StaticText, "FIXEDTEXT3", 4, 64, 70, 12, "Numero de cuenta :", Right},
        {203, ControlKind::StaticText, "FIXEDTEXT4", 4, 84, 70, 12, "Código BIC :", Right},
        {204, ControlKind::StaticText, "FIXEDTEXT5", 4, 104, 70, 12, "Cuenta :", Right},
        {112, ControlKind::StaticText, "CUENTA", 78, 104, 60, 12, "",
         platform::ControlStyle::Border},
        {104, ControlKind::Button, "BUSCARCUENTA", 142, 104, 13, 12},
        {205, ControlKind::StaticText, "FIXEDTEXT6", 4, 124, 70, 12, "Saldo inicial :", Right},
        {206, ControlKind::StaticText, "FIXEDTEXT7", 4, 144, 70, 12, "Saldo actual :", Right},
        {106, ControlKind::StaticText, "SALDOACT", 78, 144, 70, 12, "",
         platform::ControlStyle::Border | Right},
    };
    return platform::withW1252Texts(t);
}

data::FBANCOS& banksTable() { return data::companyTable<data::FBANCOS>(data::kBancos); }

std::string fieldText(ui::KELDORSLE* field) {
    return std::string(runtime::rtrim(field->TEXTVALUE()));
}

}  // namespace

VEBANCOS::VEBANCOS(QWidget* owner) : ui::JDDW(owner, vEBancos()) {
    setObjectName(QStringLiteral("VEBANCOS"));
    POSTINIT();
}

void VEBANCOS::POSTINIT() {
    name_ = parties::maskedField(*this, "NOMBRE", 78, 24, 180, data::C64M());
    branch_ = parties::maskedField(*this, "SUCURSAL", 78, 44, 180, data::C64M());
    accountNumber_ = parties::bankAccountField(*this, "NUMCTA", 78, 64, 110);
    bic_ = parties::maskedField(*this, "BIC", 78, 84, 60, data::C11M());
    initial_ = parties::maskedField(*this, "SALDOINI", 78, 124, 70, data::FEIMPORTES());
    account_ = control<QLabel>(112);
    balance_ = control<QLabel>(106);
    auto* search = control<QPushButton>(104);
    search->setIcon(QIcon(common::BMPBUSCAR{}));
    QObject::connect(search, &QPushButton::clicked, this, [this] { BUSCARCUENTA(); });
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        if (old == initial_) EDITFOCUSCHANGE();
    });
    core::W_(this);
}

void VEBANCOS::DBF2VARIABLES_(std::uint32_t record) {
    setEnabled(false);
    record_ = record;
    movements_ = 0;
    if (record == 0) {
        for (ui::KELDORSLE* field : {name_, branch_, accountNumber_, bic_, initial_})
            field->TEXTVALUE(std::string());
        account_->clear();
        balance_->clear();
    } else {
        data::FBANCOS& banks = banksTable();
        watchStored(banks, record);
        const BankRecord bank = bankRecord(banks);
        name_->TEXTVALUE(bank.NOMBRE);
        branch_->TEXTVALUE(bank.SUCURSAL);
        accountNumber_->TEXTVALUE(bank.NUMCTA);
        bic_->TEXTVALUE(bank.BIC);
        account_->setText(platform::toQString(bank.CUENTA));
        initial_->VALUE__(bank.SALDOINI);
        movements_ = bank.SALDOACT;
        balance_->setText(platform::toQString(common::PNUMERO(bank.balance())));
    }
    setEnabled(true);
}

void VEBANCOS::EDITFOCUSCHANGE() {
    if (!ACTIVA()) return;
    const double typed = initial_->VALUE().asNumber();
    balance_->setText(platform::toQString(common::PNUMERO(typed + movements_)));
}

void VEBANCOS::BUSCARCUENTA() {
    setEnabled(false);
    accounting::BUSCARCUENTAFT(*account_, 1, "57");
    if (runtime::alltrim(name_->TEXTVALUE()).empty())
        name_->TEXTVALUE(platform::fromQString(account_->text()));
    setEnabled(true);
}

std::optional<bool> VEBANCOS::CONTROLERRORES() {
    BankForm form;
    form.NOMBRE = name_->TEXTVALUE();
    form.CUENTA = platform::fromQString(account_->text());
    const std::optional<BankFormError> error = checkBank(form);
    if (!error) return true;
    QWidget* focus = error->field == BankFormError::Name ? static_cast<QWidget*>(name_) : account_;
    core::MUESTRAERRORF(error->message, focus);
    return false;
}

bool VEBANCOS::GRABADATOS_() {
    BankForm form;
    form.record = record_;
    form.NOMBRE = fieldText(name_);
    form.SUCURSAL = fieldText(branch_);
    form.NUMCTA = fieldText(accountNumber_);
    form.BIC = fieldText(bic_);
    form.CUENTA = platform::fromQString(account_->text());
    form.SALDOINI = initial_->VALUE().asNumber();
    const std::uint32_t written = saveBank(form);
    if (written == 0) return false;
    record_ = written;
    NUEVORECNO = static_cast<std::int32_t>(written);
    data::FBANCOS& banks = banksTable();
    banks.GOTO(written);
    const BankRecord bank = bankRecord(banks);
    saved_ = core::_2(core::TRADUCE_("Grabado el banco %1, cuenta %2"), bank.NOMBRE, bank.CUENTA);
    return true;
}

std::optional<bool> VEBANCOS::SIGUE_() {
    core::MENSAJE(saved_);
    return std::nullopt;
}

std::uint32_t editBank(QWidget* owner, std::uint32_t record) {
    using core::TRADUCE_;
    for (;;) {
        VEBANCOS dialog(owner);
        dialog.DBF2VARIABLES_(record);
        dialog.setWindowTitle(platform::toQString(
            record == 0 ? TRADUCE_("Nueva entidad") : TRADUCE_("Modificación de una entidad")));
        dialog.SETUP(1, std::nullopt, std::nullopt, "BancosEdita");
        dialog.SHOW();
        // The user chose to see what another user saved meanwhile.
        if (!dialog.reopenAsked()) return static_cast<std::uint32_t>(dialog.NUEVORECNO);
    }
}

}  // namespace vyr::treasury
