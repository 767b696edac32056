#include "shell/windows/update_windows.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "core/mensaje.h"
#include "core/traduce.h"
#include "platform/system_text.h"
#include "platform/windows/window_handles.h"
#include "runtime/codepage.h"
#include "runtime/text.h"

namespace vyr::shell {

namespace {

using platform::ControlKind;
using platform::DialogControl;

constexpr std::uint32_t kBackground = 0x92B7BD;  // 146, 183, 189

platform::ControlFont arial(int points, bool bold) { return {"Arial", points, bold}; }

DialogControl coloured(DialogControl control, std::uint32_t background,
                       std::optional<std::uint32_t> text = std::nullopt) {
    control.backgroundColor = background;
    control.textColor = text;
    return control;
}

platform::DialogTemplate noticeTable() {
    platform::DialogTemplate t;
    t.name = "vActualizar";
    t.width = 300;
    t.height = 196;
    t.font = arial(8, false);
    t.backgroundColor = kBackground;
    t.controls = {
        coloured({102, ControlKind::StaticText, "FIXEDTEXT4", 8, 6, 284, 20,
                  core::TRADUCE_("Nueva actualización disponible en la web"),
                  platform::ControlStyle::Centered, arial(16, true)},
                 0xFFFFEA, 0x000000),
        coloured({108, ControlKind::StaticText, "NOMBRE", 8, 32, 284, 14, "",
                  platform::ControlStyle::None, arial(12, true)},
                 kBackground),
        coloured({100, ControlKind::StaticText, "FIXEDTEXT2", 8, 52, 40, 10,
                  core::TRADUCE_("Fecha :"), platform::ControlStyle::None, arial(8, true)},
                 kBackground),
        coloured({109, ControlKind::StaticText, "FECHA", 50, 51, 90, 11, "",
                  platform::ControlStyle::None, arial(10, true)},
                 kBackground),
        coloured({101, ControlKind::StaticText, "FIXEDTEXT3", 150, 52, 40, 10,
                  core::TRADUCE_("Tamaño :"), platform::ControlStyle::None, arial(8, true)},
                 kBackground),
        coloured({110, ControlKind::StaticText, "BYTES", 192, 51, 100, 11, "",
                  platform::ControlStyle::None, arial(10, true)},
                 kBackground),
        coloured({106, ControlKind::StaticText, "FIXEDTEXT5", 8, 66, 60, 10,
                  core::TRADUCE_("Mensaje :"), platform::ControlStyle::None, arial(8, true)},
                 kBackground),
        coloured({107, ControlKind::MultiLineEdit, "MENSAJE", 8, 77, 284, 68, "",
                  platform::ControlStyle::ReadOnly, arial(8, false)},
                 0xE8EDF0),
        coloured({105, ControlKind::CheckBox, "NOAVISAR", 8, 150, 284, 12,
                  core::TRADUCE_("No avisar de este tipo de actualización en las comprobaciones "
                                 "automáticas"),
                  platform::ControlStyle::None, arial(8, true)},
                 kBackground),
        {103, ControlKind::DefaultButton, "ACTUALIZAR", 8, 170, 110, 20,
         core::TRADUCE_("Actualizar"), platform::ControlStyle::None, arial(12, true)},
        {104, ControlKind::Button, "SIGUIENTE", 126, 170, 80, 20, core::TRADUCE_("Siguiente"),
         platform::ControlStyle::None, arial(10, false)},
        {111, ControlKind::Button, "CANCELAR", 212, 170, 80, 20, core::TRADUCE_("Cancelar"),
         platform::ControlStyle::None, arial(10, false)},
    };
    return t;
}

platform::DialogTemplate listTable() {
    platform::DialogTemplate t;
    t.name = "vActConsulta";
    t.caption = core::TRADUCE_("Actualizaciones disponibles");
    t.width = 420;
    t.height = 200;
    t.controls = {
        {1000, ControlKind::Button, "INSTALAR", 4, 4, 60, 14, core::TRADUCE_("Instalar")},
        {1001, ControlKind::Button, "ELIMINAR", 68, 4, 60, 14, core::TRADUCE_("Eliminar")},
        {4, ControlKind::Button, "TERMINAR", 356, 4, 60, 14, core::TRADUCE_("Terminar")},
        {100, ControlKind::ListView, "LISTA", 4, 22, 412, 174},
    };
    return t;
}

void setText(platform::TemplateDialog& dialog, const char* name, const std::string& text) {
    if (auto* label = dialog.control<QLabel>(name)) label->setText(platform::toQString(text));
}

}  // namespace

VACTUALIZAR::VACTUALIZAR(QWidget* owner) : platform::TemplateDialog(noticeTable(), owner) {
    setModal(true);
    connect(control<QPushButton>("ACTUALIZAR"), &QPushButton::clicked, this,
            [this] { ACTUALIZAR(); });
    connect(control<QPushButton>("SIGUIENTE"), &QPushButton::clicked, this,
            [this] { SIGUIENTE(); });
    connect(control<QPushButton>("CANCELAR"), &QPushButton::clicked, this, [this] { CANCELAR(); });
}

void VACTUALIZAR::SETUP2(const common::CLLL_BLOQUE& block, bool followed) {
    setText(*this, "NOMBRE", block.V("NOMBRE").value_or(""));
    setText(*this, "FECHA", block.V("FECHA").value_or(""));
    setText(*this, "BYTES", block.V(runtime::w1252("TAMAÑO")).value_or("") + " bytes");
    control<QPlainTextEdit>("MENSAJE")->setPlainText(
        platform::toQString(block.V("MENSAJE").value_or("")));
    control<QCheckBox>("NOAVISAR")->setChecked(!followed);
    answer = UpdateNoticeAnswer{false, followed, false};
    // The program update is always offered.
    if (runtime::upper(block.NOMBRE).rfind("VYR", 0) == 0) control("NOAVISAR")->hide();
}

bool VACTUALIZAR::ticked() const {
    const auto* box = control<QCheckBox>("NOAVISAR");
    return !box->isHidden() && box->isChecked();
}

void VACTUALIZAR::ACTUALIZAR() {
    answer = {true, !ticked(), false};
    accept();
}

void VACTUALIZAR::SIGUIENTE() {
    answer = {false, !ticked(), true};
    accept();
}

void VACTUALIZAR::CANCELAR() {
    answer = {false, !ticked(), false};
    reject();
}

VACTCONSULTA::VACTCONSULTA(QWidget* owner, std::vector<UpdateRow>& rows)
    : platform::TemplateDialog(listTable(), owner),
      rows_(rows),
      grid_(control<QTreeWidget>("LISTA")) {
    setModal(true);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setHeaderLabels({platform::toQString(core::TRADUCE_("Instalado")),
                            platform::toQString(core::TRADUCE_("Nombre")),
                            platform::toQString(core::TRADUCE_("Nivel")),
                            platform::toQString(core::TRADUCE_("Nivel local")),
                            platform::toQString(core::TRADUCE_("Fecha")),
                            platform::toQString(core::TRADUCE_("Tamaño")),
                            platform::toQString(core::TRADUCE_("Eliminar")),
                            platform::toQString(core::TRADUCE_("Clave"))});
    fill();
    connect(control<QPushButton>("INSTALAR"), &QPushButton::clicked, this, [this] { INSTALAR(); });
    connect(control<QPushButton>("ELIMINAR"), &QPushButton::clicked, this, [this] { ELIMINAR(); });
    connect(control<QPushButton>("TERMINAR"), &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &QTreeWidget::itemDoubleClicked, this, [this] { INSTALAR(); });
}

void VACTCONSULTA::fill() {
    const int keep = current();
    grid_->clear();
    for (const UpdateRow& row : rows_) {
        auto* item = new QTreeWidgetItem(grid_);
        item->setCheckState(0, row.INSTALADO ? Qt::Checked : Qt::Unchecked);
        const std::string texts[] = {row.NOMBRE, row.ACTUALIZ0, row.ACTUALIZ1, row.FECHA,
                                     row.BYTES,  row.ELIMINAR,  row.CLAVE};
        for (int column = 1; column <= 7; ++column)
            item->setText(column, platform::toQString(texts[column - 1]));
    }
    if (!rows_.empty()) grid_->setCurrentItem(grid_->topLevelItem(keep >= 0 ? keep : 0));
}

int VACTCONSULTA::current() const {
    return grid_->currentItem() ? grid_->indexOfTopLevelItem(grid_->currentItem()) : -1;
}

void VACTCONSULTA::INSTALAR() {
    const int row = current();
    if (row < 0) return;
    if (!core::PREGUNTA(core::_1(core::TRADUCE_("¿ Instalamos %1 ?"),
                                 std::string(runtime::alltrim(rows_[row].NOMBRE)))))
        return;
    chosen_ = rows_[row].CLAVE;
    accept();
}

void VACTCONSULTA::ELIMINAR() {
    const int row = current();
    if (row < 0) return;
    rows_[row].ELIMINAR = ELIMINARACTUALIZACION(rows_[row]);
    fill();
}

void installUpdateWindows() {
    UpdateDialogs& dialogs = updateDialogs();
    dialogs.notice = [](platform::WindowHandle owner, const common::CLLL_BLOQUE& block,
                        bool followed) {
        VACTUALIZAR notice(platform::widgetOf(owner));
        notice.SETUP2(block, followed);
        notice.exec();
        return notice.answer;
    };
    dialogs.list = [](platform::WindowHandle owner, std::vector<UpdateRow>& rows) {
        VACTCONSULTA list(platform::widgetOf(owner), rows);
        list.exec();
        return list.chosen();
    };
}

}  // namespace vyr::shell
