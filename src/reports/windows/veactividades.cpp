/*
 * Builds the page that turns a text of activity numbers into ticked rows and reads the ticks back.
 * PONACTIVIDADES loads activities_ and adds one row per element; DAMEACTIVIDADES later maps marked
 * rows to numbers through that same vector, so the two must keep the same order. The check box
 * overrides the list in both directions.
 */
#include "reports/windows/veactividades.h"

#include <QCheckBox>
#include <QTreeWidget>
#include <algorithm>

#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/company_tables.h"
#include "data/factividad.h"
#include "data/table_numbers.h"
#include "platform/windows/page_templates.h"
#include "reports/report_activities.h"
#include "runtime/text.h"
#include "ui/windows/jlistview.h"

namespace vyr::reports {

namespace {

using platform::ControlKind;

platform::DialogTemplate vEActividades() {
    platform::DialogTemplate t = platform::pageTemplate("vEActividades", 283, 184);
    t.controls = {
        {100, ControlKind::ListView, "LV", 4, 4, 275, 158},
        {101, ControlKind::CheckBox, "INCLUIRTODAS", 4, 168, 275, 12, "No considerar actividades",
         platform::ControlStyle::None, platform::ControlFont{"MS Sans Serif", 10, true}},
    };
    return platform::withW1252Texts(std::move(t));
}

}  // namespace

VEACTIVIDADES::VEACTIVIDADES(QWidget* parent) : platform::TemplateDialog(vEActividades(), parent) {
    setObjectName(QStringLiteral("VEACTIVIDADES"));
    list_ = new ui::JLISTVIEW(control<QTreeWidget>(100));
    all_ = control<QCheckBox>(101);
    // clicked fires on user action, not on setChecked, so filling the page does not run
    // BUTTONCLICK.
    QObject::connect(all_, &QCheckBox::clicked, this, [this] { BUTTONCLICK(); });
    POSTINIT();
}

VEACTIVIDADES::~VEACTIVIDADES() = default;

void VEACTIVIDADES::POSTINIT() { core::W_(this); }

void VEACTIVIDADES::PONACTIVIDADES(const std::string& text) {
    const std::vector<int> chosen = activityNumbers(text);
    activities_ = reportActivities(data::companyTable<data::FACTIVIDAD>(data::kActividades));
    // Numbers that match no listed activity still count as chosen: the list is then enabled with
    // no row ticked.
    const bool none = activities_.empty() || chosen.empty();
    all_->setChecked(none);
    const int width = 32 * list_->control()->fontMetrics().averageCharWidth();
    list_->CABECERAS({ui::ListViewHeader(core::TRADUCE_("Actividades"), width)});
    list_->CHECKBOXES(true);
    for (const ledger::Activity& a : activities_) {
        const int number = static_cast<int>(a.numero);
        const bool ticked =
            !none && std::find(chosen.begin(), chosen.end(), number) != chosen.end();
        // Appended in activities_ order, with no entry skipped, which keeps row n on activities_[n
        // - 1].
        list_->NUEVOREGISTRO({runtime::Value(std::string(runtime::alltrim(a.nombre)))},
                             std::nullopt, ticked);
    }
    list_->control()->setEnabled(!none);
}

std::string VEACTIVIDADES::DAMEACTIVIDADES() const {
    if (all_->isChecked()) return {};
    std::vector<int> numbers;
    for (const int row : list_->AMARCADOS()) {
        // Rows count from 1: with 5 activities, row 3 reads activities_[2], and row 0 or 6 is
        // ignored.
        if (row >= 1 && row <= static_cast<int>(activities_.size()))
            numbers.push_back(
                static_cast<int>(activities_[static_cast<std::size_t>(row - 1)].numero));
    }
    return activitiesText(numbers);
}

void VEACTIVIDADES::MARCAR(int state) {
    // Any state other than 2 unticks.
    for (int row = 1; row <= list_->rowCount(); ++row) list_->setMarked(row, state == 2);
}

void VEACTIVIDADES::BUTTONCLICK() {
    if (all_->isChecked()) {
        // The ticks are dropped here, so unticking the box later enables a list with nothing
        // marked.
        NINGUNA();
        list_->control()->setEnabled(false);
    } else {
        list_->control()->setEnabled(true);
    }
}

}  // namespace vyr::reports
