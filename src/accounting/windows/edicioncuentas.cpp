/*
 * Shows the accounts list and carries the chosen account back to a field or a label. The result
 * travels through the shared array GR_DATOS: EDICIONCUENTAS empties it before the list opens, and
 * both choosers take the record out as soon as SHOW returns.
 */
#include "accounting/windows/edicioncuentas.h"

#include <QLabel>

#include "accounting/windows/slecuenta.h"
#include "accounting/windows/vcuentas.h"
#include "core/globals.h"
#include "platform/system_text.h"
#include "runtime/text.h"

namespace vyr::accounting {

namespace {

// The chosen account's record from the result array, emptied; nil when the
// list was closed without a choice.
runtime::Array takeChosenAccount() {
    if (!core::GR_CONDATOS()) return {};
    // The record is copied first, since GR_LIMPIA empties the shared array.
    runtime::Array record = *core::GR_DATOS.asArray();
    core::GR_LIMPIA();
    return record;
}

std::string element(const runtime::Array& record, std::size_t n) {
    // Elements count from 0: the callers read the code at 1 and the title at 2.
    return n < record.size() && record[n].isString() ? record[n].asString() : std::string();
}

}  // namespace

void EDICIONCUENTAS(QWidget* owner, bool ignored, bool maintenance, const std::string& code) {
    (void)ignored;
    core::GR_LIMPIA();
    AccountsList list(owner, maintenance, code);
    list.SHOW();
}

bool BUSCARCUENTASLEFT(SLECUENTA& field, QLabel* label) {
    EDICIONCUENTAS(field.window(), true, false, field.TEXTVALUE());
    const runtime::Array record = takeChosenAccount();
    if (record.empty()) return false;
    // The qualified call runs the base class's setter, whatever SLECUENTA itself defines.
    field.ui::KELDORSLE::TEXTVALUE(std::string(runtime::rtrim(element(record, 1))));
    if (label) label->setText(platform::toQString(std::string(runtime::rtrim(element(record, 2)))));
    return true;
}

void BUSCARCUENTAFT(QLabel& label, int mode, const std::string& defaultCode) {
    std::string code = platform::fromQString(label.text());
    if (code.empty()) code = defaultCode;
    // "4300 : Caja" is cut to "4300", so a caption written in mode 2 can serve as the next
    // starting code.
    if (const auto colon = code.find(':'); colon != std::string::npos)
        code = std::string(runtime::rtrim(code.substr(0, colon)));
    EDICIONCUENTAS(label.window(), true, false, code);
    const runtime::Array record = takeChosenAccount();
    if (record.empty()) return;
    std::string caption(runtime::rtrim(element(record, 1)));
    if (mode == 2) caption += " : " + element(record, 2);
    label.setText(platform::toQString(caption));
}

}  // namespace vyr::accounting
