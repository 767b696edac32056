/*
 * Shows the items of a full backup or a restore as a checklist and runs the chosen job on the
 * engine. SETUP2 picks the mode and fills the list, TOOLS handles the buttons, and accepting leads
 * to GRABADATOS_, which hands the ticked rows to the engine. COPIA and RECUPERA own the engine,
 * show the window and turn its outcome into their result.
 */
#include "maintenance/windows/vseguridad.h"

#include <QHeaderView>
#include <QTimer>
#include <QTreeWidget>

#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "platform/system_text.h"
#include "platform/windows/window_handles.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::maintenance {

using platform::toQString;

namespace {

// The list fills the window and is looked up by its name "LISTA" in list(), so the two must agree.
platform::DialogTemplate selectionTable() {
    platform::DialogTemplate t;
    t.name = "vSeguridad";
    t.width = 273;
    t.height = 222;
    t.font = {"MS Shell Dlg", 8};
    t.controls = {{100, platform::ControlKind::ListView, "LISTA", 0, 4, 273, 217}};
    return t;
}

// Only the run button depends on the mode. The place button is not here: SETUP2 adds it for a
// copy.
std::vector<ui::ToolButton> buttons(bool copy) {
    return {{VSEGURIDAD::Run, copy ? 61 : 62, core::TRADUCE_(copy ? "Copiar" : "Recuperar"), {}},
            {VSEGURIDAD::Cancel, 10, core::TRADUCE_("Cancelar"), {}},
            {VSEGURIDAD::All, 13, core::TRADUCE_("Todo"), {}},
            {VSEGURIDAD::None, 15, core::TRADUCE_("Nada"), {}}};
}

}  // namespace

VSEGURIDAD::VSEGURIDAD(QWidget* owner, COPSEGURIDAD& engine)
    : ui::JDDWSINRED(owner, selectionTable()), engine_(engine) {
    QTreeWidget* view = list();
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // rows() pairs list items with data_ by position, so the header must not offer a way to
    // reorder them.
    view->header()->setSectionsClickable(false);
    core::W_(this);
}

QTreeWidget* VSEGURIDAD::list() const { return control<QTreeWidget>("LISTA"); }

// Items are added to the list without clearing it, so this is meant to be called once per window.
// The size matters only in mode 2, where GRABADATOS_ passes it on to the restore.
void VSEGURIDAD::SETUP2(int mode, long long size) {
    SETUP(154, std::nullopt, buttons(mode == 1),
          mode == 1 ? "SeguridadCopia" : "SeguridadRecupera");
    mode_ = mode;
    size_ = size;
    if (mode == 1) {
        NUEVATOOL(Place, 43, core::TRADUCE_("Ubicación"),
                  core::TRADUCE_("Cambiar el lugar donde se graba la copia"));
        setWindowTitle(toQString(core::TRADUCE_("Copia de seguridad") + " >>> " +
                                 platform::shownFolder(engine_.DESTINOCS())));
        data_ = engine_.copyRows();
    } else {
        setWindowTitle(toQString(core::TRADUCE_("Recuperación") + " (" +
                                 engine_.FECHACONTROL().text(true) + ") <<< " +
                                 platform::shownFolder(engine_.DESTINOCS())));
        // The items come from the control data the engine has already read, so LEECONTROL must
        // have succeeded before this.
        data_ = COPSEGURIDAD::restoreRows(engine_.controlItems());
    }
    QTreeWidget* view = list();
    view->setHeaderLabels({toQString(core::TRADUCE_("Datos a incluir"))});
    // The column is 42 characters wide.
    view->header()->setStretchLastSection(false);
    view->setColumnWidth(0, 42 * view->fontMetrics().averageCharWidth());
    for (const BackupRow& row : data_) {
        auto* item = new QTreeWidgetItem(view, {toQString(row.label)});
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        item->setCheckState(0, row.ticked ? Qt::Checked : Qt::Unchecked);
    }
    if (view->topLevelItemCount() > 0) view->setCurrentItem(view->topLevelItem(0));
}

// Returns a copy of data_ with the ticks now on screen; data_ itself keeps the initial ones. It
// relies on SETUP2 having made one item per row, in the same order.
std::vector<BackupRow> VSEGURIDAD::rows() const {
    std::vector<BackupRow> out = data_;
    const QTreeWidget* view = list();
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i].ticked = view->topLevelItem(int(i))->checkState(0) == Qt::Checked;
    return out;
}

void VSEGURIDAD::tickAll(bool ticked) {
    QTreeWidget* view = list();
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        view->topLevelItem(i)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

// The framework refuses a command while another one runs.
void VSEGURIDAD::runOnceThisCommandEnds(int command) {
    // A zero timer fires once control is back in the event loop, after the current command has
    // ended. Passing this as context drops the call if the window is destroyed first.
    QTimer::singleShot(0, this, [this, command] { COMANDO(command); });
}

void VSEGURIDAD::TOOLS(int command) {
    switch (command) {
        case Run:
            // The folder is checked before accepting, so when it is missing the window stays open
            // and, for a copy, another place can be chosen.
            if (platform::EXISTEDIRECTORIO(engine_.DESTINOCS()))
                runOnceThisCommandEnds(ui::Cmd::Accept);
            else
                core::MUESTRAERROR(core::_1(core::TRADUCE_("Error : no existe la carpeta %n%1"),
                                            platform::shownFolder(engine_.DESTINOCS())));
            break;
        case Cancel:
            runOnceThisCommandEnds(ui::Cmd::Cancel);
            break;
        case All:
            tickAll(true);
            break;
        case None:
            tickAll(false);
            break;
        case Place:
            CAMBIADESTINOCS();
            // CAMBIADESTINOCS does not receive the engine, so the engine has to refresh its
            // destination before the title shows it.
            engine_.refreshDestination();
            setWindowTitle(toQString(core::_1(core::TRADUCE_("Copia de seguridad >>> %1"),
                                              platform::shownFolder(engine_.DESTINOCS()))));
            break;
        default:
            break;
    }
}

// Returns true even when the job fails, so the window closes either way; cancelled_ alone carries
// the outcome.
bool VSEGURIDAD::GRABADATOS_() {
    if (mode_ == 1 ? engine_.COPIADATOS(rows()) : engine_.RECUPERADATOS(rows(), size_))
        cancelled_ = false;
    return true;
}

bool COPIA(platform::WindowHandle owner) {
    COPSEGURIDAD engine;
    VSEGURIDAD window(platform::widgetOf(owner), engine);
    window.SETUP2(1);
    window.SHOW();
    return !window.SICANCELADO();
}

bool RECUPERA(platform::WindowHandle owner, bool useDestination) {
    COPSEGURIDAD engine;
    // Without readable control data no window opens. This also has to come first because SETUP2
    // uses the size and items it loads.
    if (!engine.LEECONTROL(2, useDestination)) return false;
    VSEGURIDAD window(platform::widgetOf(owner), engine);
    window.SETUP2(2, engine.controlSize());
    window.SHOW();
    return !window.SICANCELADO();
}

}  // namespace vyr::maintenance
