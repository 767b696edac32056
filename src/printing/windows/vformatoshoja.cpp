#include "printing/windows/vformatoshoja.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <utility>

#include "common/windows/lanzamenu.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "platform/system_text.h"
#include "platform/user_interface.h"
#include "runtime/text.h"

namespace vyr::printing {

namespace {

constexpr int kFirstNewItem = 5175;

platform::DialogTemplate listTemplate() {
    using platform::ControlKind;
    platform::DialogTemplate t;
    t.name = "VFORMATOSHOJA";
    t.caption = core::TRADUCE_("Almacén de hojas-formato");
    t.width = 300;
    t.height = 200;
    t.controls = {
        {100, ControlKind::ListView, "LV", 7, 26, 286, 148},
        {101, ControlKind::Edit, "BUSCAR", 7, 7, 120, 13},
        {102, ControlKind::Button, "BUSCA", 130, 6, 40, 15, "Buscar"},
        {103, ControlKind::Button, "NUEVO", 7, 179, 44, 15, "Nuevo"},
        {104, ControlKind::Button, "EDITAR", 55, 179, 44, 15, "Editar"},
        {105, ControlKind::Button, "BORRAR", 103, 179, 44, 15, "Borrar"},
        {106, ControlKind::DefaultButton, "ELEGIR", 197, 179, 46, 15, "Elegir"},
        {107, ControlKind::Button, "CANCELAR", 247, 179, 46, 15, "Cancelar"},
    };
    return t;
}

}  // namespace

VFORMATOSHOJA::VFORMATOSHOJA(QWidget* owner, std::string folder, std::string kind, bool canSave,
                             SheetOwnerFields ownerFields, JPRINTEXTRA* printer, int templateType)
    : TemplateDialog(listTemplate(), owner),
      folder_(std::move(folder)),
      kind_(std::move(kind)),
      canSave_(canSave),
      ownerFields_(std::move(ownerFields)),
      printer_(printer),
      templateType_(templateType) {
    setModal(true);
    core::W_(this);
    auto* list = control<QTreeWidget>(100);
    list->setColumnCount(1);
    list->setHeaderLabels({platform::toQString(core::TRADUCE_("Descripción"))});
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { ELEGIR(); });
    connect(control<QPushButton>(102), &QPushButton::clicked, this,
            [this] { BUSCA(platform::fromQString(control<QLineEdit>(101)->text())); });
    connect(control<QPushButton>(103), &QPushButton::clicked, this, [this] { EDITANUEVA(); });
    connect(control<QPushButton>(104), &QPushButton::clicked, this, [this] { EDITA(); });
    connect(control<QPushButton>(105), &QPushButton::clicked, this, [this] { BORRA(); });
    connect(control<QPushButton>(106), &QPushButton::clicked, this, [this] { ELEGIR(); });
    connect(control<QPushButton>(107), &QPushButton::clicked, this, &QDialog::reject);
    control(103)->setEnabled(canSave_);
    refresh();
}

int VFORMATOSHOJA::current() const {
    auto* list = control<QTreeWidget>(100);
    QTreeWidgetItem* item = list->currentItem();
    return item ? list->indexOfTopLevelItem(item) + 1 : 0;
}

void VFORMATOSHOJA::refresh(int number) {
    sheets_ = listSheets(folder_, kind_);
    std::stable_sort(sheets_.begin(), sheets_.end(),
                     [](const SheetRecord& a, const SheetRecord& b) { return a.name < b.name; });
    auto* list = control<QTreeWidget>(100);
    list->clear();
    for (const SheetRecord& s : sheets_) new QTreeWidgetItem(list, {platform::toQString(s.name)});
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        if (i == 0 || sheets_[i].number == number) {
            list->setCurrentItem(list->topLevelItem(static_cast<int>(i)));
        }
    }
}

void VFORMATOSHOJA::EDITANUEVA() {
    if (!canSave_) return;
    const runtime::Array items{
        runtime::Value(core::TRADUCE_("En blanco")),
        runtime::Value("%" + core::TRADUCE_("Copia de la hoja actual")),
        runtime::Value("%" + core::TRADUCE_("Copia de otra hoja del MISMO tipo")),
        runtime::Value("%" + core::TRADUCE_("Copia de otra hoja de CUALQUIER tipo"))};
    if (const int chosen = common::LANZAMENU(this, items, kFirstNewItem)) {
        OTROS(chosen - 5000);
    }
}

void VFORMATOSHOJA::OTROS(int item) {
    if (item == 175) {
        EDITABLANCO();
        return;
    } else if (item == 176) {
        if (const int r = current()) {
            refresh(copySheet(folder_, kind_, sheets_[static_cast<std::size_t>(r - 1)]));
            return;
        }
    } else if (item == 177 || item == 178) {
        COPIAHOJAOTRA(item == 177);
        return;
    }
    refresh();
}

void VFORMATOSHOJA::COPIAHOJAOTRA(bool sameKind) {
    const std::vector<SheetCandidate> candidates = sheetCandidates(folder_, kind_, sameKind);
    std::vector<std::string> rows;
    for (const SheetCandidate& c : candidates) {
        rows.push_back(runtime::padr(c.sheet.name, 40) + " " + runtime::padr(c.kind, 4) + " " +
                       c.label);
    }
    const auto chosen =
        platform::ui().askChoice("", core::TRADUCE_("Elija un formato de hoja"), rows, 0);
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(candidates.size())) return;
    refresh(copySheet(folder_, kind_, candidates[static_cast<std::size_t>(*chosen)].sheet));
}

bool VFORMATOSHOJA::BORRA() {
    const int r = current();
    if (r == 0) return false;
    const SheetRecord sheet = sheets_[static_cast<std::size_t>(r - 1)];
    std::string question = core::_1(core::TRADUCE_("¿ Borramos %1 ?"), sheet.name);
    const std::vector<std::string> users = formatsUsingSheet(folder_, kind_, sheet.number);
    if (!users.empty()) {
        std::string names;
        for (const std::string& n : users) names += (names.empty() ? "" : ", ") + n;
        question += "\r\n" + core::_1(core::TRADUCE_("La imprimen los formatos: %1"), names);
    }
    if (!core::PREGUNTA(question)) return false;
    const bool deleted = deleteSheet(folder_, kind_, sheet.number);
    refresh();
    return deleted;
}

bool VFORMATOSHOJA::BUSCA(const std::string& text) {
    const int r = current();
    const auto found = findSheet(sheets_, text, r == 0 ? 0 : static_cast<std::size_t>(r - 1));
    if (!found) return false;
    auto* list = control<QTreeWidget>(100);
    list->setCurrentItem(list->topLevelItem(static_cast<int>(*found)));
    return true;
}

void VFORMATOSHOJA::ELEGIR() {
    const int r = current();
    if (r == 0) return;
    RESULTADO = sheets_[static_cast<std::size_t>(r - 1)];
    accept();
}

void VFORMATOSHOJA::EDITA() {
    const int r = current();
    if (r == 0) return;
    const int number = sheets_[static_cast<std::size_t>(r - 1)].number;
    const auto saved =
        EDITA1HOJA(this, folder_, kind_, number, ownerFields_, canSave_, printer_, templateType_);
    refresh(saved.value_or(number));
}

void VFORMATOSHOJA::EDITABLANCO() {
    if (const auto saved =
            EDITA1HOJA(this, folder_, kind_, 0, ownerFields_, canSave_, printer_, templateType_)) {
        refresh(*saved);
    }
}

std::optional<SheetRecord> EDICIONFORMATOSHOJA(QWidget* owner, const std::string& folder,
                                               const std::string& kind, bool canSave,
                                               const SheetOwnerFields& ownerFields,
                                               JPRINTEXTRA* printer, int templateType) {
    VFORMATOSHOJA list(owner, folder, kind, canSave, ownerFields, printer, templateType);
    list.exec();
    return list.RESULTADO;
}

}  // namespace vyr::printing
