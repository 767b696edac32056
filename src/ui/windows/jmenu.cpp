/*
 * Builds a menu item by item and, from a separate table, a matching toolbar. MASOPCION and MASMENU
 * both pass through beforeItem and OPCION, so separators and mnemonics follow the order of the
 * calls. MASTB and MASTBSEP only fill entries_, which DAMETB and DATOSID read later; adding a menu
 * item puts nothing there.
 */
#include "ui/windows/jmenu.h"

#include <QMenuBar>

#include "platform/system_text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/windows/jtoolbar.h"

namespace vyr::ui {

JMENU::JMENU(bool menuBar, QWidget* parent) : QMenu(parent), principal_(menuBar) {}

void JMENU::beforeItem() {
    if (start_)
        start_ = false;
    else if (!principal_)
        addSeparator();
}

void JMENU::MASMENU(JMENU* submenu, const std::string& text) {
    beforeItem();
    submenu->setTitle(platform::toQString(OPCION(text)));
    addMenu(submenu);
}

QAction* JMENU::MASOPCION(int command, const std::string& text) {
    beforeItem();
    QAction* a = addAction(platform::toQString(OPCION(text)));
    a->setData(command);
    return a;
}

std::string JMENU::OPCION(const std::string& text) {
    // A text with its own "&" uses up no number, so the numbered items stay consecutive.
    if (!settings::programSettings().SIMENUSNUMERADOS || text.find('&') != std::string::npos)
        return text;
    ++options_;
    // Items 1 to 9 get their digit and letters follow: 10 + 87 is 97, 'a', and 35 gives 122, 'z'.
    const char mark = static_cast<char>(options_ <= 9 ? '0' + options_ : options_ + 87);
    return std::string("&") + mark + ". " + text;
}

void JMENU::MASTB(int command, std::uint32_t base, std::uint32_t image, const std::string& caption,
                  const std::string& tooltip) {
    entries_.push_back({command, DATTB{base, image, caption, tooltip}});
}

void JMENU::MASTBSEP() { entries_.push_back({0, DATTB{}}); }

JTOOLBAR* JMENU::DAMETB() const {
    auto* bar = new JTOOLBAR(nullptr);
    for (const auto& [command, entry] : entries_) {
        if (command == 0) {
            bar->NUEVOSEPARADOR();
            continue;
        }
        bar->addCommandButton(static_cast<int>(entry.NICON), command, entry.CROTULO, entry.CTIP);
        bar->NUEVOSEPARADOR();
    }
    return bar;
}

std::optional<DATTB> JMENU::DATOSID(int command) const {
    for (const auto& [c, entry] : entries_)
        if (c == command && c != 0) return entry;
    return std::nullopt;
}

QMenuBar* JMENU::menuBar(QWidget* parent) const {
    auto* bar = new QMenuBar(parent);
    // The bar shares this menu's actions without owning them, so the menu must outlive it.
    bar->addActions(actions());
    return bar;
}

int JMENU::commandOf(const QAction* action) {
    if (!action || action->isSeparator() || action->menu()) return 0;
    return action->data().toInt();
}

}  // namespace vyr::ui
