/*
 * Runs the commands of a list window without drawing anything itself. Toolbar buttons, grid keys
 * and clicks are turned into command numbers for COMANDO, which moves the cursor of source_, calls
 * the window's hooks and tells surface_ and grid_ what to show. TRABAJANDO_ (busy) and CERRANDO_
 * (closing) guard it: while either is set, only COMANDODIRECTO can act on a command. SETUPA sets
 * the busy flag and SHOWN clears it, so nothing runs before the window is visible. TERMINAR leaves
 * the chosen record in core::GR_DATOS and asks the surface to end; CLOSE does the last work and
 * may refuse.
 */
#include "ui/windows/list_window_core.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

#include "core/ayuda.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "data/jserver.h"
#include "data/marcaposicion.h"
#include "dbf/dbserver.h"
#include "runtime/text.h"
#include "ui/grid_core.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/framework.h"

namespace vyr::ui {

namespace {

// Keys of the search line.
enum Key : int { Enter = 13, Escape = 27, PageUp = 33, PageDown = 34, Up = 38, Down = 40 };

std::string trimmed(const std::string& text) { return std::string(runtime::alltrim(text)); }

}  // namespace

settings::DLVCONFIGURACION& ListWindowCore::defaults() { return settings::defaultListOptions(); }

// A reference to the one shared setting, so a change applies to later list windows too. Zero or
// less starts no timer.
long& ListWindowCore::refreshSeconds() { return settings::SEGUNDOSREFRESCO; }

ListWindowCore::ListWindowCore(ListSource& source) : source_(source) {}
ListWindowCore::~ListWindowCore() = default;

void ListWindowCore::setSurface(ListWindowSurface* surface) {
    // Null goes back to the built-in surface, which lets the other methods use surface_ without
    // testing it.
    surface_ = surface ? surface : &ownSurface_;
}

void ListWindowCore::SETUP(bool standAlone, std::optional<runtime::Array> others,
                           const std::string& help, bool edit, bool print,
                           std::vector<ListToolButton> extraButtons,
                           std::optional<bool> standardButtons, const std::string& accelerators) {
    // SETUP resets the gender of the captions. For "Nueva" instead of "Nuevo", set SIFEMENINO
    // first and call SETUPA directly.
    SIFEMENINO = false;
    SETUPA(standAlone, std::move(others), help, edit, print, std::move(extraButtons),
           standardButtons, accelerators);
}

void ListWindowCore::SETUPA(bool standAlone, std::optional<runtime::Array> others,
                            const std::string& help, bool edit, bool print,
                            std::vector<ListToolButton> extraButtons,
                            std::optional<bool> standardButtons, const std::string& accelerators) {
    SIAPPFINAL_ = standAlone;
    SIEDITAR_ = edit;
    // Asking for printing is not enough: the window must also declare the Imprime hook, or the
    // button would have nothing to run.
    SIIMPRIMIR_ = print && declaresList(Imprime);
    CERRANDO_ = false;
    // An empty topic keeps the one set earlier.
    if (!help.empty()) CAYUDA_ = help;
    TRABAJANDO_ = true;  // until the window is shown
    core::GR_LIMPIA();
    accelerators_ = accelerators.empty() ? "AyudaDLV" : accelerators;
    AOTROS_ = std::move(others);
    buildToolbar(SIFEMENINO, standAlone, edit, SIIMPRIMIR_, extraButtons, standardButtons);
    // The setting is in seconds and the timer in milliseconds: 30 becomes 30000.
    if (refreshSeconds() > 0) surface_->setTimer(int(refreshSeconds() * 1000));
}

// Sets up a window with its own buttons. Accept and Cancel carry commands 5 and 6, the same that
// choose and cancel in COMANDO, so they need no handling of their own. A given accelerator table
// wins over "MenuJDDW".
void ListWindowCore::SETUPALT(const std::string& help, bool acceptCancel,
                              std::vector<ListToolButton> extraButtons,
                              const std::string& accelerators,
                              std::optional<runtime::Array> others) {
    std::vector<ListToolButton> buttons;
    std::string table = accelerators;
    if (acceptCancel) {
        buttons.push_back({9, 5, " " + core::TRADUCE_("Aceptar"), {}, true});
        buttons.push_back({10, 6, core::TRADUCE_("Cancelar"), {}, true});
        if (table.empty()) table = "MenuJDDW";
    }
    buttons.insert(buttons.end(), extraButtons.begin(), extraButtons.end());
    // With nullopt, buildToolbar adds the standard buttons only if the list is empty. Without
    // Accept and Cancel and without extra buttons, the window therefore still gets the standard
    // Elegir and Cancelar.
    SETUPA(false, std::move(others), help, false, false, std::move(buttons), std::nullopt, table);
}

// Fills buttons_ in the order they appear. The list also decides what the grid's Insert and Delete
// keys may do, through hasButton.
void ListWindowCore::buildToolbar(bool feminine, bool standAlone, bool edit, bool print,
                                  const std::vector<ListToolButton>& extra,
                                  std::optional<bool> standard) {
    buttons_.clear();
    const settings::DLVCONFIGURACION& d = defaults();
    auto add = [this](int image, int command, const char* caption, const char* tooltip,
                      bool separator) {
        buttons_.push_back(
            {image, command, core::TRADUCE_(caption), core::TRADUCE_(tooltip), separator});
    };
    // An explicit choice wins; otherwise extra buttons replace the standard ones.
    const bool withStandard = standard.value_or(extra.empty());
    if (withStandard) {
        if (standAlone) {
            add(52, 4, "Terminar", "Terminar", true);
        } else {
            add(9, 5, "Elegir", "Elegir el registro actual", false);
            add(10, 6, "Cancelar", "Cancelar elecci\xF3n", true);
        }
        if (edit) {
            const bool writable = !source_.readOnly();
            if (writable && d.SINUEVO)
                add(6, 7, feminine ? "Nueva" : "Nuevo", "Crear un registro nuevo", false);
            // The separator belongs after the last button of the editing group: after Borrar when
            // it is there, else after Editar. Editar is offered for a read-only source too, unlike
            // Nuevo and Borrar.
            const bool deleteFollows = writable && d.SIBORRAR;
            if (d.SIEDITAR) add(7, 8, "Editar", "Modificar el registro actual", !deleteFollows);
            if (deleteFollows) add(8, 9, "Borrar", "Borrar el registro actual", true);
        }
        if (print && d.SIIMPRIMIR) add(12, 10, "Imprimir", "Imprimir", true);
        add(2, 11, "Inicio", "Ir al primer registro", false);
        add(5, 12, "Final", "Ir al \xFAltimo registro", true);
    }
    // From here on the buttons do not depend on the standard set, so filter, configuration and
    // other options also follow a window's own buttons.
    for (const ListToolButton& b : extra) buttons_.push_back(b);
    if (declaresList(ConfFiltro))
        add(107, 500, "Filtrar", "Mostrar s\xF3lo los registros que cumplen unas condiciones",
            true);
    if (d.SIICOCONFIGURACION) add(75, 14, "Config", "Configuraci\xF3n de la pantalla", true);
    if (AOTROS_ && d.SIOTROS) add(58, 15, "Otros", "Otras opciones", true);
}

bool ListWindowCore::hasButton(int command) const {
    return std::any_of(buttons_.begin(), buttons_.end(),
                       [command](const ListToolButton& b) { return b.command == command; });
}

void ListWindowCore::SHOWN() {
    // Ends the busy state that SETUPA began; this happens on every showing, the rest only on the
    // first.
    TRABAJANDO_ = false;
    if (!SIPRIMERAVEZ_) return;
    // Cleared before the hook runs, so a second showing caused by LAPRIMERAVEZ does not repeat it.
    SIPRIMERAVEZ_ = false;
    surface_->focusGrid();
    if (declaresList(LaPrimeraVez)) LAPRIMERAVEZ();
    // The window's first control is its search line: typing starts a search.
    if (FOCOINICIALBUSQUEDA) surface_->focusSearch();
}

// Callers here pass 3 after moving the cursor, 2 when records may have come, gone or changed
// elsewhere, and 1 after an edit that names no record. Without a grid nothing happens.
void ListWindowCore::refresh(int mode) {
    if (grid_) grid_->REFRESH(mode);
}

// No grid means nothing is pending, which counts as success.
bool ListWindowCore::commitEdit() { return !grid_ || grid_->commitEdit(); }

void ListWindowCore::TAREA(std::function<void()> task) {
    QObject* context = QCoreApplication::instance();
    if (!context) return;
    // Runs the task from the event loop, after the current handler has returned. The weak pointer
    // expires with this object, so a task still waiting when the window is destroyed is dropped
    // instead of touching freed members.
    QTimer::singleShot(0, context, [alive = std::weak_ptr<bool>(alive_), task = std::move(task)] {
        if (alive.lock()) task();
    });
}

// COMANDODIRECTO is asked first and so can act even while the window is busy or closing. After
// that a command is silently dropped in either state.
void ListWindowCore::COMANDO(int command) {
    if (COMANDODIRECTO(command)) return;
    if (TRABAJANDO_ || CERRANDO_) return;
    // A value the owner refused keeps its editor open and the command waits.
    if (!commitEdit()) return;
    TRABAJANDO_ = true;
    // A hook that throws must not leave the window refusing every command.
    struct Busy {
        // Clears the flag on every way out, early returns included. Branches that release it
        // sooner just have it cleared once more.
        bool& flag;
        ~Busy() { flag = false; }
    } busy{TRABAJANDO_};
    data::Cursor& cursor = source_.cursor();
    switch (command) {
        case 11:
        case 12:
            command == 11 ? cursor.goTop() : cursor.goBottom();
            refresh(3);
            return;
        case 7:
            newRecord();
            break;
        case 8:
            edit();
            surface_->focusGrid();
            break;
        case 9:
            erase();
            surface_->focusGrid();
            refresh(2);
            break;
        case 10:
            printList();
            break;
        case 4:
        case 6:
            TERMINAR(false);
            return;
        case 5:
            TERMINAR(true);
            return;
        case 15:
            if (AOTROS_) {
                // Released first, or the nested COMANDO would refuse the item as busy. Answers up
                // to 5000, such as a menu closed without a choice, are dropped.
                TRABAJANDO_ = false;
                if (const int item = surface_->popupMenu(*AOTROS_); item > 5000) COMANDO(item);
            }
            return;
        case 14:
            // The configuration does not count as busy; the disabled window keeps the user's input
            // away meanwhile.
            TRABAJANDO_ = false;
            surface_->enableWindow(false);
            GRIDCONFIGURACION(0);
            surface_->enableWindow(true);
            return;
        case 7200:
            if (!CAYUDA_.empty())
                LANZAAYUDA(CAYUDA_);
            else
                SINAYUDA();
            break;
        case 7300:
            LANZACALCULADORA();
            break;
        case 7301:
            MIRARAVISOS();
            break;
        case 7302:
            if (hasNetwork() || declaresList(ConsultaRed)) CONSULTARED();
            break;
        case 7303:
            if (hasNetwork() || declaresList(ConsultaAlt9)) CONSULTAALT9();
            break;
        default:
            // Commands 4951 to 4999 become arguments 1 to 49: 4953 calls GRIDCONFIGURACION(3).
            // 5000 itself belongs to neither range and goes to OTROCOMANDO.
            if (command >= 4951 && command <= 4999) {
                surface_->enableWindow(false);
                GRIDCONFIGURACION(command - 4950);
                surface_->enableWindow(true);
            } else if (command > 5000) {
                others(command);
                // The hook may have ended the window; commonEnding would then move the cursor and
                // call GR_LIMPIA after the fact.
                if (CERRANDO_) return;
            } else {
                OTROCOMANDO(command);
            }
    }
    commonEnding();
}

void ListWindowCore::commonEnding() {
    // A command may leave the cursor off any record; the next one should start from a row, so it
    // goes to the last.
    if (!source_.onRecord()) source_.cursor().goBottom();
    core::GR_LIMPIA();
}

void ListWindowCore::newRecord() {
    surface_->enableWindow(false);
    // The answer steers what follows. A number above 0 is the record to go to, a logical value
    // means neither redraw nor focus change, and anything else just redraws.
    const runtime::Value result = EDITANUEVO();
    // Enabled again before focusGrid, since a disabled window cannot take the focus.
    surface_->enableWindow(true);
    if (result.isNumber() && result.asNumber() > 0)
        source_.cursor().goTo(std::uint32_t(result.asNumber()));
    if (!result.isLogical()) {
        refresh(2);
        surface_->focusGrid();
    }
}

void ListWindowCore::edit() {
    if (!SIEDITAR_ || !source_.onRecord()) return;
    // EDITA may move the cursor, so the place is marked here and restored by RECUPERA before the
    // result is looked at.
    data::MARCAPOSICION mark(source_.table());
    surface_->enableWindow(false);
    const runtime::Value result = EDITA(source_.cursor().recordNumber());
    surface_->enableWindow(true);
    mark.RECUPERA();
    if (result.isNumber() && result.asNumber() > 0) {
        // A returned record overrides the restored place: 57 goes to record 57 and refreshes with
        // 2, while 0 or another type stays and refreshes with 1.
        source_.cursor().goTo(std::uint32_t(result.asNumber()));
        refresh(2);
    } else {
        refresh(1);
    }
    core::GR_LIMPIA();
    dbf::DBSERVER::COMMITALL();
}

void ListWindowCore::erase() {
    if (!source_.onRecord()) return;
    data::Cursor& cursor = source_.cursor();
    const std::uint32_t current = cursor.recordNumber();
    const int order = source_.order();
    // Finds where to land before anything is deleted: the next record, or the previous one at the
    // end. In the order 4, 7, 9, erasing 7 leads to 9 and erasing 9 leads to 7. The cursor returns
    // to the current record first, because the failed step has left it.
    if (!cursor.skip(1) || cursor.atEnd()) {
        cursor.goTo(current);
        cursor.skip(-1);
    }
    const std::uint32_t neighbour = cursor.recordNumber();
    cursor.goTo(current);
    surface_->enableWindow(false);
    const runtime::Value result = BORRA();
    surface_->enableWindow(true);
    // True from BORRA means erased and lands on the neighbour, false stays, a number names the
    // record, and any other answer stays as well.
    std::uint32_t target = current;
    if (result.isLogical())
        target = result.asLogical() ? neighbour : current;
    else if (result.isNumber())
        target = std::uint32_t(result.asNumber());
    cursor.goTo(target);
    // The target may itself be marked deleted; then the next record is taken, or the last when
    // there is none.
    if (cursor.isDeleted()) {
        if (!cursor.skip(1) || cursor.atEnd()) cursor.goBottom();
    }
    // BORRA may have switched the order, so the one noted at the start is put back.
    source_.setOrder(order);
}

void ListWindowCore::printList() {
    data::Cursor& cursor = source_.cursor();
    // 0 stands for no current record; the cursor is then left wherever IMPRIME put it.
    const std::uint32_t record = source_.onRecord() ? cursor.recordNumber() : 0;
    const int order = source_.order();
    surface_->enableWindow(false);
    IMPRIME();
    surface_->enableWindow(true);
    core::GR_LIMPIA();
    if (record > 0) cursor.goTo(record);
    source_.setOrder(order);
    surface_->focusGrid();
}

void ListWindowCore::others(int command) {
    // Cleared so that the hook can itself run commands, which COMANDO would otherwise refuse.
    TRABAJANDO_ = false;
    surface_->enableWindow(false);
    // The hook gets the item's own number: command 5003 calls OTROS(3).
    const runtime::Value result = OTROS(command - 5000);
    surface_->enableWindow(true);
    // The text "TERMINAR" ends the window without going through the method of that name, so
    // whatever the hook left in GR_DATOS stays there for the caller.
    if (result.isString() && result.asString() == "TERMINAR") {
        CERRANDO_ = true;
        surface_->endWindow();
        return;
    }
    surface_->focusGrid();
}

void ListWindowCore::TERMINAR(bool choose) {
    if (choose) {
        // With no record to choose the window stays open and the cursor goes to the last one.
        if (!source_.onRecord()) {
            source_.cursor().goBottom();
            return;
        }
        core::GR_DATOS = runtime::Value::array(source_.currentRecord());
    } else {
        core::GR_LIMPIA();
    }
    // Both flags must be set before endWindow: CLOSE refuses while TRABAJANDO_ is on, as it is
    // during a command, and CERRANDO_ tells it to keep the chosen data.
    CERRANDO_ = true;
    TRABAJANDO_ = false;
    surface_->endWindow();
}

bool ListWindowCore::CLOSE() {
    // False keeps the window open, either because a command is running or because the open
    // editor's value was refused.
    if (TRABAJANDO_ || !commitEdit()) return false;
    surface_->setTimer(0);
    // Closed without TERMINAR, for example from the window frame: this counts as cancelling.
    if (!CERRANDO_) {
        CERRANDO_ = true;
        core::GR_LIMPIA();
    }
    if (defaults().SIGRABARAUTOMATICO) saveLayout();
    if (!CLAVEVIDEO_.empty())
        if (DATOSVIDEO* store = datosVideo()) store->POPSECUENCIA(CLAVEVIDEO_);
    return true;
}

void ListWindowCore::MIRARED(std::optional<bool> force) {
    bool run = false;
    // A given value decides alone, even when the window is busy or there is no network. Otherwise
    // SICAMBIOS is asked only while the window is idle.
    if (force) {
        run = *force;
    } else {
        if (!hasNetwork()) return;
        run = !TRABAJANDO_ && !CERRANDO_ && SICAMBIOS();
    }
    if (!run) return;
    refresh(2);
    // The turning sign at the end of the caption shows that a refresh took place.
    surface_->setCaption(turnSpinner(surface_->caption()));
}

void ListWindowCore::CONSULTAALT9() {
    const FrameworkServices& s = frameworkServices();
    // All three must hold: a relaunch service, a test for it, and a yes from that test.
    if (s.relaunch && s.relaunchAllowed && s.relaunchAllowed()) s.relaunch(surface_->widget());
}

void ListWindowCore::CONSULTARED() {
    core::CLRED* network = core::clred();
    if (network && network->USUARIO.LALT3) network->MOSTRARESTADO();
}

void ListWindowCore::LANZAAYUDA(const std::string& topic) { core::LANZAAYUDA(topic); }
void ListWindowCore::SINAYUDA() { core::SINAYUDA(); }

void ListWindowCore::LANZACALCULADORA() {
    const FrameworkServices& s = frameworkServices();
    // No field is passed, unlike a numeric field's own right click, so the result has no field to
    // go to.
    if (s.calculator) s.calculator(surface_->widget(), nullptr);
}

void ListWindowCore::MIRARAVISOS() {
    const FrameworkServices& s = frameworkServices();
    if (s.reminders) s.reminders(surface_->widget());
}

// Moves the sign at the end of the caption one step on, or adds the first. "Clientes" becomes
// "Clientes-"; from '/', at index 3, (3 + 1) % 4 returns to '-'. A title that itself ends in one
// of the four signs has it replaced.
std::string turnSpinner(const std::string& caption) {
    static const std::string kSpinner = "-\\|/";
    std::string text = trimmed(caption);
    std::size_t next = 0;
    if (!text.empty()) {
        const auto at = kSpinner.find(text.back());
        if (at != std::string::npos) {
            text.pop_back();
            next = (at + 1) % kSpinner.size();
        }
    }
    return text + kSpinner[next];
}

// Search line.

std::optional<bool> ListWindowCore::seekText(const std::string& text) {
    return source_.seek(runtime::Value(text));
}

void ListWindowCore::PBBUSCAR(int key) {
    data::Cursor& cursor = source_.cursor();
    // A page is the grid's row count, but at least 1, so the page keys still move without a grid
    // or with one showing no rows.
    const int rows = grid_ ? std::max(1, grid_->ROWCOUNT()) : 1;
    switch (key) {
        case PageDown:
            if (!cursor.skip(rows) || cursor.atEnd()) cursor.goBottom();
            refresh(3);
            return;
        case PageUp:
            cursor.skip(-rows);
            if (cursor.atBeginning()) cursor.goTop();
            refresh(3);
            return;
        case Escape:
            TERMINAR(false);
            return;
        default:
            break;
    }
    // Ctrl+Enter acts on the current record even with text in the line; plain Enter would search.
    if (key == Enter && surface_->controlHeld()) {
        GRIDDOBLECLICK({});
        return;
    }
    const std::string text = trimmed(surface_->searchText());
    if (text.empty()) {
        // With nothing to search for, the arrows move the list one row while the focus stays in
        // the line.
        if (key == Down) {
            if (!cursor.skip(1) || cursor.atEnd()) cursor.goBottom();
            refresh(3);
        } else if (key == Up) {
            cursor.skip(-1);
            if (cursor.atBeginning()) cursor.goTop();
            refresh(3);
        } else if (key == Enter && !(grid_ && grid_->SICOLEDITABLE())) {
            GRIDDOBLECLICK({});
        }
        return;
    }
    if (key == Enter || key == Down) {
        if (declaresList(Busca) && BUSCA(text)) refresh(3);
        // The focus returns to the line whether or not anything was found, so the user can go on
        // typing.
        surface_->focusSearch();
    } else if (key == Up) {
        surface_->focusGrid();
    }
}

unsigned ListWindowCore::declaredGridHooks() const {
    return TeclaPulsada | TeclaControl | ControlB | DobleClick | BotonDerecho | PulsadoInsert |
           PulsadoDelete | Configuracion | RehacerAncho;
}

bool ListWindowCore::editsOnClick() const {
    // Holds only in a stand-alone window set up for editing, with editing also enabled in the
    // shared options. Elsewhere a double click chooses.
    return SIAPPFINAL_ && SIEDITAR_ && defaults().SIEDITAR;
}

void ListWindowCore::GRIDTECLACONTROL(runtime::Symbol grid, int key) {
    if (key == Enter) {
        if (grid_ && grid_->SIEDITABLE()) {
            // RETURNELIGESNE lets Enter act as a double click on a column that cannot be edited;
            // in other cases Enter walks to the next cell.
            if (RETURNELIGESNE && !grid_->SICOLEDITABLE())
                GRIDDOBLECLICK(grid);
            else
                grid_->VETESIGUIENTE();
        } else {
            GRIDDOBLECLICK(grid);
        }
    } else if (key == Escape) {
        if (declaresList(GridEscape))
            GRIDESCAPE();
        else
            TERMINAR(false);
    }
}

void ListWindowCore::GRIDBOTONDERECHO(runtime::Symbol) {
    if (declaresList(BotonDerechoHook))
        BOTONDERECHO();
    else if (editsOnClick())
        COMANDO(8);
}

void ListWindowCore::PULSADOINSERT() {
    // The key offers no more than the toolbar: without the button, because of a read-only source
    // or an option, it does nothing.
    if (hasButton(7)) COMANDO(7);
}

void ListWindowCore::PULSADODELETE() {
    if (hasButton(9)) COMANDO(9);
}

bool ListWindowCore::GRIDPONVALOR(runtime::Symbol, std::uint32_t record, runtime::Symbol field,
                                  const runtime::Value& value) {
    return source_.putField(record, field, value);
}

bool ListWindowCore::CREAPROCESO() {
    // Claims the window for a longer process. After true, COMANDO and CLOSE refuse until the flag
    // is cleared, which this method leaves to others.
    if (TRABAJANDO_) return false;
    TRABAJANDO_ = true;
    return true;
}

void ListWindowCore::GRIDTECLAPULSADA(runtime::Symbol, int character, std::uint32_t,
                                      runtime::Symbol) {
    if (character == Enter) {
        GRIDDOBLECLICK({});
        return;
    }
    // Only codes 32 to 255 start a search, as they fit the single byte made from them below.
    if (!declaresList(Busca) || character <= 31 || character > 255) return;
    const std::string text = runtime::upper(std::string(1, char(character)));
    // The character replaces the old search text: typing m in the grid leaves "M" in the line and
    // the focus behind it.
    surface_->setSearchText(text);
    if (declaresList(BuscaAZ)) BUSCAAZ(text);
    surface_->focusSearch();
}

void ListWindowCore::GRIDDOBLECLICK(runtime::Symbol) {
    // In a window opened to choose, the double click chooses; in a stand-alone one it edits, or
    // does nothing when editing is off.
    if (!SIAPPFINAL_)
        COMANDO(5);
    else if (editsOnClick())
        COMANDO(8);
}

bool ListWindowCore::changedElsewhere() const {
    core::CLRED* network = core::clred();
    // The network is asked last, so a busy or closing window reports no change.
    return network && !TRABAJANDO() && !CERRANDO() && network->SICAMBIOS();
}

// Walks the source's own cursor, so a caller who needs the current record must note it first.
// Three rows answer true three times and then false; an empty source answers false at once.
runtime::Value ListWindowCore::nextSourceRow(bool first) {
    data::Cursor& rows = source().cursor();
    if (first) {
        rows.goTop();
    } else {
        rows.skip(1);
    }
    return runtime::Value(!rows.atEnd());
}

}  // namespace vyr::ui
