/*
 * Edits a record filter in a table whose cells hold live widgets, so the widgets themselves are
 * the state until result() reads them back in row order. Stored conditions and new ones both enter
 * through addCondition. A change of field runs fieldPicked, which overwrites the value, and then
 * enableChoice, which keeps the choose button in step with the current row. DialogFilterEditor
 * runs the dialog modally and reads the result after acceptance.
 */
#include "printing/windows/vfiltro.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/traduce.h"
#include "platform/system_text.h"

namespace vyr::printing {

namespace {

// The order must match the header labels and the four columns created in the constructor.
enum Column { JoinColumn, FieldColumn, ComparisonColumn, ValueColumn };

QString label(std::string_view spanish) { return platform::toQString(core::TRADUCE_(spanish)); }

}  // namespace

// The request is copied because its fields and callbacks are used for as long as the dialog is
// open, not just during construction.
VFILTRO::VFILTRO(QWidget* owner, const FilterEditRequest& request)
    : QDialog(owner), request_(request) {
    setWindowTitle(platform::toQString(request.title));
    auto* layout = new QVBoxLayout(this);

    auto* nameLine = new QHBoxLayout;
    nameLine->addWidget(new QLabel(label("Nombre del filtro :")));
    name_ = new QLineEdit(platform::toQString(request.start.name));
    name_->setObjectName("NOMBRE");
    nameLine->addWidget(name_, 1);
    save_ = new QCheckBox(label("Guardar el filtro con este nombre"));
    save_->setObjectName("GUARDAR");
    nameLine->addWidget(save_);
    layout->addLayout(nameLine);

    rows_ = new QTableWidget(0, 4);
    rows_->setObjectName("CONDICIONES");
    rows_->setHorizontalHeaderLabels(
        {label("Unión"), label("Campo"), label("Condición"), label("Valor")});
    rows_->horizontalHeader()->setSectionResizeMode(ValueColumn, QHeaderView::Stretch);
    rows_->verticalHeader()->hide();
    rows_->setSelectionBehavior(QAbstractItemView::SelectRows);
    rows_->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(rows_, 1);

    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(label("Añadir condición"));
    add->setObjectName("ANADIR");
    auto* remove = new QPushButton(label("Quitar condición"));
    remove->setObjectName("QUITAR");
    choose_ = new QPushButton(label("Elegir valores"));
    choose_->setObjectName("ELEGIR");
    auto* accept = new QPushButton(label("Aceptar"));
    accept->setObjectName("ACEPTAR");
    accept->setDefault(true);
    auto* cancel = new QPushButton(label("Cancelar"));
    cancel->setObjectName("CANCELAR");
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addWidget(choose_);
    buttons->addStretch(1);
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // addCondition selects the field before connecting its signal, so the value of a new row has
    // to be filled by an explicit call.
    connect(add, &QPushButton::clicked, this, [this] {
        addCondition({});
        fieldPicked(rows_->rowCount() - 1);
    });
    connect(remove, &QPushButton::clicked, this, &VFILTRO::removeCondition);
    connect(choose_, &QPushButton::clicked, this, &VFILTRO::chooseValues);
    // choose_ must already exist here: adding a row moves the current cell, which runs
    // enableChoice.
    connect(rows_, &QTableWidget::currentCellChanged, this, &VFILTRO::enableChoice);
    connect(accept, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Stored conditions keep their own values, so fieldPicked is not called for them; the single
    // starter row of an empty filter does get the current line's value.
    for (const FilterCondition& c : request.start.conditions) addCondition(c);
    if (request.start.conditions.empty()) {
        addCondition({});
        fieldPicked(0);
    }
    enableChoice();
    resize(620, 280);
}

void VFILTRO::addCondition(const FilterCondition& condition) {
    const int row = rows_->rowCount();
    rows_->insertRow(row);

    // setCellWidget hands each widget to the table, which deletes it when its row is removed.
    auto* join = new QComboBox;
    join->addItem(label("y"));
    join->addItem(label("o"));
    join->setCurrentIndex(condition.orWithPrevious ? 1 : 0);
    rows_->setCellWidget(row, JoinColumn, join);

    auto* field = new QComboBox;
    // A name that is not among the offered fields, such as the empty one of a new row, leaves the
    // first field selected.
    int fieldIndex = 0;
    for (std::size_t i = 0; i < request_.fields.size(); ++i) {
        field->addItem(platform::toQString(request_.fields[i].caption),
                       platform::toQString(request_.fields[i].name));
        if (request_.fields[i].name == condition.field) fieldIndex = static_cast<int>(i);
    }
    field->setCurrentIndex(fieldIndex);
    rows_->setCellWidget(row, FieldColumn, field);

    auto* comparison = new QComboBox;
    // Items are added in the order of allComparisons(), so a combo index is also an index into
    // that list; chooseValues and result() rely on this.
    const auto& all = allComparisons();
    for (std::size_t i = 0; i < all.size(); ++i) {
        comparison->addItem(platform::toQString(comparisonText(all[i])));
        if (all[i] == condition.comparison) comparison->setCurrentIndex(static_cast<int>(i));
    }
    rows_->setCellWidget(row, ComparisonColumn, comparison);

    auto* value = new QLineEdit(platform::toQString(condition.value));
    rows_->setCellWidget(row, ValueColumn, value);
    // Only a second or later condition is joined to another.
    join->setEnabled(row > 0);

    // The row is looked up by widget at the time of the change, because removals shift rows: after
    // row 0 of three goes, the last field sits in row 1, and a captured number would be stale.
    connect(field, &QComboBox::currentIndexChanged, this, [this, field] {
        for (int r = 0; r < rows_->rowCount(); ++r)
            if (rows_->cellWidget(r, FieldColumn) == field) fieldPicked(r);
        enableChoice();
    });
    rows_->setCurrentCell(row, ValueColumn);
}

// Without a currentValue callback the text already in the row stays as it is.
void VFILTRO::fieldPicked(int row) {
    if (row < 0 || !request_.currentValue) return;
    auto* field = static_cast<QComboBox*>(rows_->cellWidget(row, FieldColumn));
    auto* value = static_cast<QLineEdit*>(rows_->cellWidget(row, ValueColumn));
    if (!field || !value || field->currentIndex() < 0) return;
    value->setText(platform::toQString(
        request_.currentValue(platform::fromQString(field->currentData().toString()))));
}

// The pointer refers into request_.fields, which does not change after construction, so it holds
// while the dialog lives. Row -1, meaning no current row, gives null.
const FilterField* VFILTRO::rowField(int row) const {
    const auto* field =
        row < 0 ? nullptr : static_cast<QComboBox*>(rows_->cellWidget(row, FieldColumn));
    if (!field || field->currentIndex() < 0) return nullptr;
    const std::string name = platform::fromQString(field->currentData().toString());
    for (const FilterField& f : request_.fields)
        if (f.name == name) return &f;
    return nullptr;
}

void VFILTRO::enableChoice() {
    const FilterField* field = rowField(rows_->currentRow());
    choose_->setEnabled(field && field->choose);
}

// An empty optional from the field's list leaves the row untouched; otherwise the comparison is
// switched to OneOf along with the value, since the text now stands for a list of values.
void VFILTRO::chooseValues() {
    const int row = rows_->currentRow();
    const FilterField* field = rowField(row);
    if (!field || !field->choose) return;
    const std::optional<std::string> values = field->choose();
    if (!values) return;
    const auto& all = allComparisons();
    const auto oneOf = std::find(all.begin(), all.end(), Comparison::OneOf);
    static_cast<QComboBox*>(rows_->cellWidget(row, ComparisonColumn))
        ->setCurrentIndex(static_cast<int>(oneOf - all.begin()));
    static_cast<QLineEdit*>(rows_->cellWidget(row, ValueColumn))
        ->setText(platform::toQString(*values));
}

void VFILTRO::removeCondition() {
    const int row = rows_->currentRow();
    if (row < 0) return;
    rows_->removeRow(row);
    // The row that moved up to the top has nothing before it to join.
    if (rows_->rowCount() > 0) rows_->cellWidget(0, JoinColumn)->setEnabled(false);
}

FilterEditResult VFILTRO::result() const {
    FilterEditResult out;
    out.filter.name = platform::fromQString(name_->text());
    out.save = save_->isChecked();
    for (int r = 0; r < rows_->rowCount(); ++r) {
        const auto* field = static_cast<QComboBox*>(rows_->cellWidget(r, FieldColumn));
        // The index is -1 when the request offers no fields, so such a row has no name to store.
        if (field->currentIndex() < 0) continue;
        FilterCondition c;
        c.field = platform::fromQString(field->currentData().toString());
        const int comparison =
            static_cast<QComboBox*>(rows_->cellWidget(r, ComparisonColumn))->currentIndex();
        c.comparison = allComparisons()[static_cast<std::size_t>(std::max(comparison, 0))];
        c.value = platform::fromQString(
            static_cast<QLineEdit*>(rows_->cellWidget(r, ValueColumn))->text());
        // The first condition kept is not joined to anything, whatever its combo shows. If "o" was
        // chosen in row 1 and row 0 is then removed, the combo still says "o" but false is stored.
        c.orWithPrevious =
            !out.filter.conditions.empty() &&
            static_cast<QComboBox*>(rows_->cellWidget(r, JoinColumn))->currentIndex() == 1;
        out.filter.conditions.push_back(std::move(c));
    }
    return out;
}

// No value means the user cancelled, which differs from an accepted filter that has no conditions.
std::optional<FilterEditResult> DialogFilterEditor::editFilter(const FilterEditRequest& request) {
    VFILTRO dialog(owner_, request);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.result();
}

}  // namespace vyr::printing
