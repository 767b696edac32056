#include "parties/windows/control_helpers.h"

#include <QPushButton>

#include "ui/windows/keldorsle.h"

namespace vyr::parties {

void onClick(platform::TemplateDialog& dialog, const char* name, std::function<void()> run) {
    if (auto* button = dialog.control<QPushButton>(name)) {
        QObject::connect(button, &QPushButton::clicked, button, std::move(run));
    }
}

ui::KELDORSLE* maskedField(platform::TemplateDialog& dialog, const char* name, int x, int y, int width,
                           const dbf::FIELDSPEC& spec) {
    auto* edit = new ui::KELDORSLE(&dialog);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(dialog.units().toPixels(x, y, width, 12));
    edit->FIELDSPEC(spec);
    return edit;
}

}  // namespace vyr::parties
