#include "settings/windows/vpargenotras.h"

#include <QTreeWidget>

#include "common/csv.h"
#include "common/windows/bitmap_resources.h"
#include "core/traduce.h"
#include "platform/system_text.h"
#include "settings/program_settings_form.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::settings {

namespace {

platform::DialogTemplate otrasResource() {
    platform::DialogControl grid{100, platform::ControlKind::ListView, "ODCDLV", 0, 16, 405, 182};
    platform::DialogControl minus = pageButton(101, "OCCMENOS", "-", 409, 21, 13, 12);
    return pageResource("vParGenOtras", 437, 216, {grid, minus});
}

}  // namespace

VPARGENOTRAS::VPARGENOTRAS(QWidget* owner) : SettingsPage(owner, otrasResource(), "VPARGENOTRAS") {
    control("OCCMENOS")->setToolTip(QStringLiteral("Elimina el seleccionado"));
    showPicture("OCCMENOS", common::BMPMENOS{});
    chooser_ = [this] {
        return common::CPIDEFICHERODIR(core::TRADUCE_("Elija una aplicación"), "DIRPARGENOTRAS",
                                       {{"*.*"}, {core::TRADUCE_("Todos los ficheros")}}, "",
                                       false);
    };
    QTreeWidget* list = grid();
    // The command column changes only through the file chooser.
    QObject::connect(list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem*, int column) {
        if (column == 1) GRIDCOMANDO();
    });
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, this,
                     [this](QTreeWidgetItem*, int column) {
                         if (column == 1) GRIDCOMANDO();
                     });
    operation("OCCMENOS", [this] { MENOS(); });
}

QTreeWidget* VPARGENOTRAS::grid() const { return control<QTreeWidget>("ODCDLV"); }

void VPARGENOTRAS::LEER() {
    QTreeWidget* list = grid();
    list->clear();
    PageGrid look;
    look.editable = 0;
    look.maxLength = 30;
    setUpPageGrid(list,
                  {{core::TRADUCE_("Nombre de la aplicación"), 30},
                   {core::TRADUCE_("Comando a ejecutar"), 64}},
                  look);
    const auto& entries = programSettings().OTRASAPLICACIONES;
    for (std::size_t n = 0; n < kOtherApplications; ++n) {
        auto* item = new QTreeWidgetItem(list);
        if (n < entries.size()) {
            item->setText(0, platform::toQString(entries[n].nombre));
            item->setText(1, platform::toQString(entries[n].comando));
        }
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    list->setCurrentItem(list->topLevelItem(0), 0);
}

void VPARGENOTRAS::GRIDCOMANDO() {
    QTreeWidgetItem* item = grid()->currentItem();
    if (!item) return;
    const std::string chosen = chooser_();
    if (!chosen.empty()) item->setText(1, platform::toQString(chosen));
}

void VPARGENOTRAS::MENOS() {
    if (QTreeWidgetItem* item = grid()->currentItem()) {
        item->setText(0, {});
        item->setText(1, {});
    }
}

void VPARGENOTRAS::GRABAR() {
    QTreeWidget* list = grid();
    endPageGridEdit(list);
    std::vector<std::pair<std::string, std::string>> rows;
    for (int n = 0; n < list->topLevelItemCount(); ++n) {
        const QTreeWidgetItem* item = list->topLevelItem(n);
        rows.emplace_back(platform::fromQString(item->text(0)),
                          platform::fromQString(item->text(1)));
    }
    programSettings().OTRASAPLICACIONES = otherApplicationsOfRows(rows);
}

}  // namespace vyr::settings
