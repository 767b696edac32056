#include "ui/windows/vtrad.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/traduce.h"
#include "platform/system_text.h"

namespace vyr::ui {

namespace {

constexpr int kCaptionWidth = 64;

QString label(std::string_view spanish) { return platform::toQString(core::TRADUCE_(spanish)); }

}  // namespace

VTRAD::VTRAD(QWidget* owner, const std::vector<VideoCaptions::EditRow>& rows)
    : QDialog(owner), rows_(rows) {
    setWindowTitle(label("Edición de rótulos de las cabeceras"));
    auto* layout = new QVBoxLayout(this);
    grid_ = new QTableWidget(static_cast<int>(rows.size()), 2);
    grid_->setObjectName("GRID");
    grid_->setHorizontalHeaderLabels({label("Cabecera"), label("Cambiar a")});
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid_->verticalHeader()->hide();
    grid_->setColumnWidth(0, 180);
    for (int r = 0; r < grid_->rowCount(); ++r) {
        auto* caption =
            new QTableWidgetItem(platform::toQString(rows[static_cast<std::size_t>(r)].caption));
        caption->setFlags(caption->flags() & ~Qt::ItemIsEditable);
        grid_->setItem(r, 0, caption);
        grid_->setItem(r, 1,
                       new QTableWidgetItem(
                           platform::toQString(rows[static_cast<std::size_t>(r)].newCaption)));
    }
    // Each finished edit moves one row down, as the grid of the list does.
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() != 1) return;
        if (item->text().size() > kCaptionWidth) item->setText(item->text().left(kCaptionWidth));
        if (item->row() + 1 < grid_->rowCount()) grid_->setCurrentCell(item->row() + 1, 1);
    });
    if (grid_->rowCount() > 0) grid_->setCurrentCell(0, 1);
    layout->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(label("Grabar"));
    save->setObjectName("GRABAR");
    save->setToolTip(label("Guarda los cambios realizados"));
    auto* cancel = new QPushButton(label("Cancelar"));
    cancel->setObjectName("CANCELAR");
    cancel->setToolTip(label("Cancelar elección"));
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 320);
}

std::vector<VideoCaptions::EditRow> VTRAD::rows() const {
    std::vector<VideoCaptions::EditRow> out = rows_;
    for (int r = 0; r < grid_->rowCount() && r < static_cast<int>(out.size()); ++r)
        out[static_cast<std::size_t>(r)].newCaption =
            platform::fromQString(grid_->item(r, 1)->text());
    return out;
}

bool TRADEDITA(QWidget* owner, VideoCaptions& store, GridDefinitions& columns,
               const std::string& code) {
    VTRAD editor(owner, store.editRows(columns, code));
    if (editor.exec() != QDialog::Accepted) return false;
    store.applyEdit(columns, code, editor.rows());
    return true;
}

}  // namespace vyr::ui
