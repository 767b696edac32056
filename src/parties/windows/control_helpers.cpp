/*
 * Holds small building blocks for the party editors: wiring buttons, creating masked fields,
 * driving the declaration-key combo and running two type choosers. The combo class remembers the
 * last key it showed, because a stored key may have no entry to select. Both choosers reduce a
 * record array to a number and a text, and clear the shared result globals before returning.
 */
#include "parties/windows/control_helpers.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "accounting/windows/voperaciones.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/field_formats.h"
#include "parties/windows/party_window_services.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "ui/windows/keldorsle.h"

namespace vyr::parties {

void onClick(platform::TemplateDialog& dialog, const char* name, std::function<void()> run) {
    // A name that matches no push button is passed over silently. The button is also the
    // connection's context object, so the handler goes when the button does.
    if (auto* button = dialog.control<QPushButton>(name)) {
        QObject::connect(button, &QPushButton::clicked, button, std::move(run));
    }
}

ui::KELDORSLE* maskedField(platform::TemplateDialog& dialog, const char* name, int x, int y,
                           int width, const dbf::FIELDSPEC& spec, int height) {
    // The dialog is the Qt parent and deletes the field, so callers must not delete the pointer
    // they receive.
    auto* edit = new ui::KELDORSLE(&dialog);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(dialog.units().toPixels(x, y, width, height));
    edit->FIELDSPEC(spec);
    return edit;
}

ui::KELDORSLE* bankAccountField(platform::TemplateDialog& dialog, const char* name, int x, int y,
                                int width) {
    ui::KELDORSLE* edit = maskedField(dialog, name, x, y, width, data::C24());
    edit->engine().setCharacterFilter([](char c) { return c != ' '; });
    return edit;
}

DECLTERCEROS::DECLTERCEROS(int defaultNumber, QComboBox* combo)
    : keys_(defaultNumber), combo_(combo) {
    // Qt selects the first item added to an empty combo and would signal it as a change. The
    // blocker lasts until the constructor ends.
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const DeclarationKeys::Key& key : keys_.inUse())
        combo->addItem(platform::toQString(key.description), platform::toQString(key.letter));
}

void DECLTERCEROS::CBPONVALOR(const std::string& key) {
    // Showing a key is no choice of the user's.
    const QSignalBlocker quiet(combo_);
    value_ = keys_.shown(key);
    // findData answers -1 for a key without an entry, and that index clears the selection. value_
    // still holds the key, so CBLEEVALOR can return it and saving the record does not lose it.
    combo_->setCurrentIndex(combo_->findData(platform::toQString(value_)));
}

void DECLTERCEROS::CBPONDEFECTO() { CBPONVALOR(keys_.defaultKey()); }

std::string DECLTERCEROS::CBLEEVALOR() const {
    // The user can only choose an entry, so with none selected the value is
    // still the one shown.
    if (combo_->currentIndex() < 0) return keys_.read(value_);
    return keys_.read(platform::fromQString(combo_->currentData().toString()));
}

std::optional<ChosenType> chooseOperationType(QWidget* owner, const std::string& kind) {
    accounting::EDICIONOPERACIONES(owner, false, kind, false);
    std::optional<ChosenType> chosen;
    if (core::GR_CONDATOS()) {
        const runtime::Array& type = *core::GR_DATOS.asArray();
        // Elements 2 and 3 become the number and the text, so fewer than four elements count as no
        // choice.
        if (type.size() > 3) {
            chosen = ChosenType{static_cast<int>(type[2].asNumber()),
                                std::string(runtime::rtrim(type[3].asString()))};
        }
    }
    // The clearing has to follow the copy into `chosen`, because `type` is a reference into
    // GR_DATOS.
    core::GR_LIMPIA();
    return chosen;
}

std::optional<ChosenType> chooseVatTypeFromList(QWidget* owner, const std::string& kind,
                                                bool editing) {
    const auto& choose = partyWindowServices().chooseVatType;
    if (!choose) {
        core::NODISPONIBLE(core::TRADUCE_("Tipos de IVA"));
        return std::nullopt;
    }
    const std::optional<runtime::Array> type = choose(owner, kind, editing);
    // The choice arrives as the return value here, yet the globals are cleared too, so nothing the
    // chooser may have left there is taken for a later result.
    core::GR_LIMPIA();
    if (!type || type->size() < 4) return std::nullopt;
    return ChosenType{static_cast<int>((*type)[2].asNumber()),
                      std::string(runtime::rtrim((*type)[3].asString()))};
}

}  // namespace vyr::parties
