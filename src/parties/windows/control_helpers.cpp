#include "parties/windows/control_helpers.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

#include "accounting/windows/voperaciones.h"
#include "core/globals.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/windows/keldorsle.h"

namespace vyr::parties {

void onClick(platform::TemplateDialog& dialog, const char* name, std::function<void()> run) {
    if (auto* button = dialog.control<QPushButton>(name)) {
        QObject::connect(button, &QPushButton::clicked, button, std::move(run));
    }
}

ui::KELDORSLE* maskedField(platform::TemplateDialog& dialog, const char* name, int x, int y,
                           int width, const dbf::FIELDSPEC& spec) {
    auto* edit = new ui::KELDORSLE(&dialog);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(dialog.units().toPixels(x, y, width, 12));
    edit->FIELDSPEC(spec);
    return edit;
}

void showDeclarationKeys(QComboBox* combo, const std::string& key) {
    // Showing a key is no choice of the user's.
    const QSignalBlocker quiet(combo);
    combo->clear();
    const std::vector<std::string>& labels = settings::programSettings().DECLTERCEROS;
    for (std::size_t n = 0; n < labels.size() && n < 10; ++n) {
        if (runtime::alltrim(labels[n]).empty()) continue;
        combo->addItem(platform::toQString(labels[n]),
                       platform::toQString(std::string(1, static_cast<char>('A' + n))));
    }
    int at = combo->findData(platform::toQString(key));
    if (key.empty() || at < 0) at = combo->findData(QStringLiteral("B"));
    combo->setCurrentIndex(std::max(at, 0));
}

std::string chosenDeclarationKey(const QComboBox* combo) {
    return platform::fromQString(combo->currentData().toString());
}

std::optional<ChosenType> chooseOperationType(QWidget* owner, const std::string& kind) {
    accounting::EDICIONOPERACIONES(owner, false, kind, false);
    std::optional<ChosenType> chosen;
    if (core::GR_CONDATOS()) {
        const runtime::Array& type = *core::GR_DATOS.asArray();
        if (type.size() > 3) {
            chosen = ChosenType{static_cast<int>(type[2].asNumber()),
                                std::string(runtime::rtrim(type[3].asString()))};
        }
    }
    core::GR_LIMPIA();
    return chosen;
}

}  // namespace vyr::parties
