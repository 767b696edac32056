/*
 * Runs a dialog that lists records from a chosen source with check boxes and copies the ticked
 * ones into the open company. installMasterImport fills a hook that leads to IMPORTATIPOS, which
 * builds the dialog and calls SETUP, SETUP2 and SHOW in that order. SETUP2 creates import_, which
 * the source buttons and GRABADATOS_ dereference, so it has to come before them. Each source
 * button ends in choose, which reloads entries_ and has ESCRIBELV rebuild the tree. Tree row i
 * stands for entries_[i], and GRABADATOS_ relies on that match to find the records to copy.
 */
#include "exchange/windows/vimporta.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "accounting/company_choice.h"
#include "accounting/inter_company_transfer.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "platform/system_text.h"
#include "platform/windows/window_handles.h"
#include "runtime/text.h"

namespace vyr::exchange {

namespace {

// These ids tie the rows of the template's control table to the control<T>(id) lookups, so each
// must stay unique within the dialog.
enum : int {
    kOtraEmpresa = 100,
    kEmpresaBase = 101,
    kModelos = 102,
    kMarcarTodo = 103,
    kDesmarcar = 104,
    kOrigen = 105,
    kMarco = 106,
    kLista = 107,
    kBase = 108,
    kComun = 109,
};

// The key handed to SETUP. It equals kLista in number only: that one is a control id.
constexpr int kWindowKey = 107;

platform::DialogTemplate importTemplate() {
    using platform::ControlKind;
    const platform::ControlFont bold{"MS Sans Serif", 8, true};
    const platform::ControlFont sourceFont{"Microsoft Sans Serif", 8, true};
    platform::DialogTemplate t;
    t.name = "vImporta";
    t.caption = "Importación de datos de otras empresas";
    t.width = 280;
    t.height = 214;
    // BASE spans x 74 to 158, the same strip that MODBASE (74 to 114) and MODCOMUN (118 to 158)
    // share. The two sets overlap, so SETUP2 must show one and hide the other.
    t.controls = {
        {kMarco, ControlKind::GroupBox, "MARCO", 4, 4, 272, 34, "Importar desde :"},
        {kOtraEmpresa, ControlKind::Button, "EMPRESA", 10, 16, 60, 14, "Otra empresa",
         platform::ControlStyle::None, bold},
        {kEmpresaBase, ControlKind::Button, "BASE", 74, 16, 84, 14, "Empresa base",
         platform::ControlStyle::None, bold},
        {kBase, ControlKind::Button, "MODBASE", 74, 16, 40, 14, "Base",
         platform::ControlStyle::None, bold},
        {kComun, ControlKind::Button, "MODCOMUN", 118, 16, 40, 14, "Común",
         platform::ControlStyle::None, bold},
        {kModelos, ControlKind::Button, "MODELOS", 162, 16, 70, 14, "Modelos estandar",
         platform::ControlStyle::None, bold},
        {kOrigen, ControlKind::StaticText, "ORIGEN", 6, 42, 268, 10, "",
         platform::ControlStyle::None, sourceFont},
        {kLista, ControlKind::ListView, "LISTA", 4, 54, 272, 136},
        {kMarcarTodo, ControlKind::Button, "TODO", 4, 194, 60, 14, "Marcar todo",
         platform::ControlStyle::None, bold},
        {kDesmarcar, ControlKind::Button, "NADA", 68, 194, 60, 14, "Desmarcar",
         platform::ControlStyle::None, bold},
    };
    // The table's texts are source literals; the dialog shows them in the
    // program's code page.
    t.caption = core::TRADUCE_(t.caption);
    for (auto& c : t.controls) c.text = core::TRADUCE_(c.text);
    return t;
}

}  // namespace

VIMPORTA::VIMPORTA(QWidget* owner) : JDDW(owner, importTemplate()) {
    // Ties a button to a member function without parameters, which drops the "checked" argument of
    // the clicked signal. kEmpresaBase and kBase both lead to BASE, as they are two looks of the
    // same source.
    const auto onClick = [this](int id, void (VIMPORTA::*method)()) {
        connect(control<QPushButton>(id), &QPushButton::clicked, this,
                [this, method] { (this->*method)(); });
    };
    onClick(kOtraEmpresa, &VIMPORTA::EMPRESA);
    onClick(kEmpresaBase, &VIMPORTA::BASE);
    onClick(kBase, &VIMPORTA::BASE);
    onClick(kComun, &VIMPORTA::MODCOMUN);
    onClick(kModelos, &VIMPORTA::MODELOS);
    onClick(kMarcarTodo, &VIMPORTA::TODO);
    onClick(kDesmarcar, &VIMPORTA::NADA);
    list()->setRootIsDecorated(false);
    // A virtual call inside a constructor runs this class's version, so an override in a derived
    // class would not be reached from here.
    POSTINIT();
}

void VIMPORTA::POSTINIT() { core::W_(this); }

QTreeWidget* VIMPORTA::list() const { return control<QTreeWidget>(kLista); }

// Starts the dialog afresh for one table: the new MasterImport replaces any earlier one, and the
// entries read through the earlier one are dropped with it.
void VIMPORTA::SETUP2(const std::string& title, int kind, const std::string& type) {
    setWindowTitle(platform::toQString(core::_1(core::TRADUCE_("Importación de %1"), title)));
    import_ = std::make_unique<MasterImport>(kind, type);
    entries_.clear();
    // Only kinds 19 and 24 can offer the separate base and common sources, and only while
    // DAMEGSITUACION() is empty.
    const bool ownFormats = (kind == 19 || kind == 24) && core::DAMEGSITUACION().empty();
    control<QPushButton>(kEmpresaBase)->setVisible(!ownFormats);
    control<QPushButton>(kBase)->setVisible(ownFormats);
    control<QPushButton>(kComun)->setVisible(ownFormats);
    // Draws the column header over an empty list before a source is chosen.
    ESCRIBELV();
}

void VIMPORTA::EMPRESA() {
    const std::optional<accounting::EmpresaElegida> chosen =
        accounting::ELIGEEMPRESA(this, false, false, true);
    // A cancelled choice, or a number of zero or less, leaves the current source, list and ticks
    // as they were.
    if (!chosen || chosen->numero <= 0) return;
    choose(chosen->numero, std::string(runtime::alltrim(chosen->nombre)));
}

void VIMPORTA::BASE() { choose(kSourceBase, core::TRADUCE_("Empresa base")); }
void VIMPORTA::MODELOS() { choose(kSourceModels, core::TRADUCE_("Modelos estándar")); }
void VIMPORTA::MODCOMUN() { choose(kSourceCommon, core::TRADUCE_("Datos comunes")); }

void VIMPORTA::choose(int source, const std::string& name) {
    control<QLabel>(kOrigen)->setText(platform::toQString(name));
    // When the source gives no result the list becomes empty, so entries of the previous source
    // never stay under the new source's name.
    entries_ = import_->LEEREGISTROS(source).value_or(std::vector<MasterImportEntry>{});
    ESCRIBELV();
}

// Rebuilds the whole tree from entries_, so any ticks the user had set are lost.
void VIMPORTA::ESCRIBELV() {
    QTreeWidget* view = list();
    view->clear();
    view->setColumnCount(1);
    view->setHeaderLabels({platform::toQString(core::TRADUCE_("Texto"))});
    // The column is 47 characters wide.
    view->header()->setStretchLastSection(false);
    view->setColumnWidth(0, 47 * view->fontMetrics().averageCharWidth());
    // Rows are added in the order of entries_. Sorting or filtering the view would break the index
    // match GRABADATOS_ needs.
    for (const MasterImportEntry& entry : entries_) {
        // Passing the view as parent appends the item and gives the tree its ownership; clear()
        // deletes it later.
        auto* item = new QTreeWidgetItem(view, {platform::toQString(entry.text)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
}

void VIMPORTA::TODO() {
    for (int i = 0; i < list()->topLevelItemCount(); ++i)
        list()->topLevelItem(i)->setCheckState(0, Qt::Checked);
}

void VIMPORTA::NADA() {
    for (int i = 0; i < list()->topLevelItemCount(); ++i)
        list()->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
}

// Copies the ticked records and tells the result. The tree holds only texts, so the record number
// is taken from the entry with the same index.
bool VIMPORTA::GRABADATOS_() {
    std::vector<std::uint32_t> ticked;
    for (int i = 0; i < list()->topLevelItemCount(); ++i)
        if (list()->topLevelItem(i)->checkState(0) == Qt::Checked)
            ticked.push_back(entries_[std::size_t(i)].record);
    // Nothing ticked counts as accepted: no copy, no message, and report_ keeps its earlier
    // content.
    if (ticked.empty()) return true;
    report_ = import_->GRABADATOS(ticked);
    std::string text =
        core::_1(core::TRADUCE_("Registros importados: %1"), std::to_string(report_.copied));
    // The second paragraph appears only if some names were left without a matching VAT type; each
    // goes on its own line, indented by four spaces.
    if (!report_.withoutVatType.empty()) {
        text += "\r\n\r\n" + core::TRADUCE_(
                                 "Sin un tipo de IVA igual en esta empresa (toman el de por "
                                 "defecto):");
        for (const std::string& name : report_.withoutVatType) text += "\r\n    " + name;
    }
    core::MENSAJE(text);
    return true;
}

void IMPORTATIPOS(QWidget* owner, const std::string& title, int kind, const std::string& type) {
    VIMPORTA dialog(owner);
    dialog.SETUP(kWindowKey);
    dialog.SETUP2(title, kind, type);
    dialog.SHOW();
}

void installMasterImport() {
    // The hook carries a window handle rather than a widget, so the lambda converts it first.
    // Installing again merely replaces the function.
    accounting::interCompanyTransfer().IMPORTATIPOS = [](platform::WindowHandle owner,
                                                         const std::string& title, int table,
                                                         const std::string& type) {
        IMPORTATIPOS(platform::widgetOf(owner), title, table, type);
    };
}

}  // namespace vyr::exchange
