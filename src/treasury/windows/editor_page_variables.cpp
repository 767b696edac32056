#include "treasury/windows/movement_information_page.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "accounting/windows/entry_print_protocol.h"
#include "accounting/windows/vcontabilidad.h"
#include "core/traduce.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "treasury/movement_information.h"

namespace vyr::treasury {

namespace {

constexpr int kValueWidth = 64;  // the stored piece of a value

}  // namespace

MovementInformationPage::MovementInformationPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("VEINFOADICIONAL"));
    auto* form = new QFormLayout(this);
    const MovementInformation& information = movementInformation();
    if (!information.labels) return;
    for (const auto& [key, label] : information.labels()) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(platform::toQString(key));
        edit->setMaxLength(kValueWidth);
        form->addRow(new QLabel(platform::toQString(label + " :"), this), edit);
        fields_.emplace_back(key, edit);
    }
}

std::string MovementInformationPage::tabCaption() { return core::TRADUCE_("+ Datos"); }

void MovementInformationPage::SETUP(double number) {
    const MovementInformation& information = movementInformation();
    read_.clear();
    for (const auto& [key, edit] : fields_) {
        read_.push_back(number > 0 && information.read ? information.read(number, key)
                                                       : std::string());
        edit->setText(platform::toQString(read_.back()));
    }
}

bool MovementInformationPage::GRABA(double number) {
    const MovementInformation& information = movementInformation();
    if (!information.write) return true;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const std::string value(runtime::alltrim(platform::fromQString(fields_[i].second->text())));
        if (i < read_.size() && value == read_[i]) continue;
        if (!information.write(number, fields_[i].first, value)) return false;
    }
    return true;
}

void MovementInformationPage::FMLISTAVARIABLES(std::vector<printing::FormatVariable>& list) const {
    const MovementInformation& information = movementInformation();
    if (!information.labels) return;
    for (const auto& [key, label] : information.labels())
        if (field(key)) list.push_back({label, "IA_" + key.substr(2)});
}

std::string MovementInformationPage::FMVARIABLE(const std::string& letter) const {
    const QLineEdit* edit = field("IA" + letter);
    return edit ? std::string(runtime::alltrim(platform::fromQString(edit->text())))
                : std::string();
}

QLineEdit* MovementInformationPage::field(const std::string& key) const {
    for (const auto& [name, edit] : fields_)
        if (name == key) return edit;
    return nullptr;
}

MovementPrintProtocol::PageVariables editorPageVariables(const MovementInformationPage* information,
                                                         accounting::VCONTABILIDAD& entryPage,
                                                         std::function<void()> showEntry) {
    MovementPrintProtocol::PageVariables pages;
    if (information) {
        pages.listInformation = [information](std::vector<printing::FormatVariable>& list) {
            information->FMLISTAVARIABLES(list);
        };
        pages.information = [information](const std::string& letter) {
            return information->FMVARIABLE(letter);
        };
    }
    pages.listAccounts = accounting::FMLISTAVARIABLESCUENTAS;
    pages.account = [&entryPage, showEntry = std::move(showEntry)](const std::string& name) {
        showEntry();
        return entryPage.printProtocol().FMVARIABLECUENTA(name);
    };
    return pages;
}

}  // namespace vyr::treasury
