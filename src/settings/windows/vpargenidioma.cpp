/*
 * Lists the languages found for the program folder with a tick box each and keeps at most one
 * ticked by the user. LEER fills the list, a click or setActive moves the tick, and GRABAR hands
 * the rows to applyLanguages. The list itself holds the pending choice, and filling_ tells changes
 * made by the code from clicks.
 */
#include "settings/windows/vpargenidioma.h"

#include <QTreeWidget>

#include "core/traduce.h"
#include "platform/system_text.h"

namespace vyr::settings {

namespace {

platform::DialogTemplate idiomaResource() {
    return pageResource("vParGenIdioma", 437, 216,
                        {{100, platform::ControlKind::ListView, "ODCDLV", 134, 14, 167, 182}});
}

}  // namespace

VPARGENIDIOMA::VPARGENIDIOMA(QWidget* owner, std::filesystem::path binFolder)
    : SettingsPage(owner, idiomaResource(), "VPARGENIDIOMA"), binFolder_(std::move(binFolder)) {
    QTreeWidget* list = grid();
    // itemChanged also fires when code sets a tick, so filling_ must be up during such changes;
    // otherwise setActive would call itself through this handler.
    QObject::connect(list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        if (filling_) return;
        setActive(grid()->indexOfTopLevelItem(item), item->checkState(0) == Qt::Checked);
    });
    POSTINIT();
}

QTreeWidget* VPARGENIDIOMA::grid() const { return control<QTreeWidget>("ODCDLV"); }

void VPARGENIDIOMA::LEER() {
    QTreeWidget* list = grid();
    // Raised before clear() and lowered after the last row, because ticking the active language
    // would otherwise be taken for a click.
    filling_ = true;
    list->clear();
    setUpPageGrid(list, {{core::TRADUCE_("Sel"), 10}, {core::TRADUCE_("Traducción"), 30}}, {});
    for (const Language& language : languages(binFolder_)) {
        auto* item = new QTreeWidgetItem(list, {{}, platform::toQString(language.name)});
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        item->setCheckState(0, language.active ? Qt::Checked : Qt::Unchecked);
        // The row keeps its file's own name: a name with letters outside
        // ASCII would not come back from its caption byte for byte.
        item->setData(1, Qt::UserRole, QByteArray::fromStdString(language.name));
    }
    if (list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));
    filling_ = false;
}

// A row outside the list is ignored, which includes the -1 that indexOfTopLevelItem gives for an
// unknown item.
void VPARGENIDIOMA::setActive(int row, bool active) {
    QTreeWidget* list = grid();
    if (row < 0 || row >= list->topLevelItemCount()) return;
    filling_ = true;
    // The rows are cleared first and the chosen one ticked last: with row 0 ticked, setActive(2,
    // true) leaves row 2 alone. Unticking skips the loop and leaves the other rows alone.
    if (active) {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            list->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    }
    list->topLevelItem(row)->setCheckState(0, active ? Qt::Checked : Qt::Unchecked);
    filling_ = false;
}

std::vector<Language> VPARGENIDIOMA::rows() const {
    std::vector<Language> out;
    const QTreeWidget* list = grid();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        out.push_back({item->data(1, Qt::UserRole).toByteArray().toStdString(),
                       item->checkState(0) == Qt::Checked});
    }
    return out;
}

// Passes the whole list, unticked languages included, so that applyLanguages sees which ones are
// off.
void VPARGENIDIOMA::GRABAR() { applyLanguages(binFolder_, rows()); }

}  // namespace vyr::settings
