/*
 * Runs the life of a record-edit dialog. Toolbar buttons and accelerators arrive as numbers in
 * COMANDO, which lets one command run at a time. Accepting passes the date and error checks, takes
 * the lock and writes through a watched save; cancelling and closing by the frame ask first where
 * the dialog wants it. These ways out meet in done, which stores the window's place and takes its
 * code off the window sequence once. SIEJECUTANDO, CERRANDO and ended_ are the shared state that
 * keeps a second command or close from cutting in. Apart from the dialogs, a filter on the whole
 * application hands unanswered F1 presses to the owner windows.
 */
#include "ui/windows/jddw.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <algorithm>
#include <map>

#include "common/windows/bitmap_resources.h"
#include "common/windows/lanzamenu.h"
#include "common/windows/window_utilities.h"
#include "core/ayuda.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/save_mark.h"
#include "platform/system_text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/framework.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/keldorsle.h"

namespace vyr::ui {

// Numbers up to 99 get an E and at least two digits, larger ones stand alone: 7 gives "E07", 42
// gives "E42" and 123 gives "123".
std::string dialogLayoutCode(int number) {
    std::string digits = std::to_string(number);
    if (number <= 99)
        return "E" + std::string(digits.size() < 2 ? 2 - digits.size() : 0, '0') + digits;
    return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

bool& helpHandled() {
    static bool handled = false;
    return handled;
}

// The window owns the action and is also the context of the connection, so `answer` is not called
// once the window is gone and may hold a plain pointer to it.
QAction* addHelpRequestKey(QWidget* window, std::function<void()> answer) {
    auto* f1 = new QAction(window);
    f1->setShortcut(QKeySequence(Qt::Key_F1));
    f1->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(f1, &QAction::triggered, window, [answer = std::move(answer)] {
        // The flag keeps one request from being answered twice by windows
        // that nest; no request travels on to a main window here, so it is
        // cleared again once this one is answered.
        if (helpHandled()) return;
        helpHandled() = true;
        answer();
        helpHandled() = false;
    });
    window->addAction(f1);
    return f1;
}

// A disabled F1 action does not count as help, so a caller that walks the owners goes on to the
// next one.
QAction* helpRequestKeyOf(QWidget* window) {
    const QKeySequence f1(Qt::Key_F1);
    for (QAction* action : window->actions())
        if (action->isEnabled() && action->shortcuts().contains(f1)) return action;
    return nullptr;
}

namespace {

// F1 that reached a window without being answered there: the shortcut of a
// window with help of its own takes the key before any control sees it, so
// a key press arriving at the window itself found no answer on the way. A
// window made without an owner (the message boxes and small input dialogs
// of the user interface) counts the window it opened over as its owner.
class HelpToOwners : public QObject {
public:
    using QObject::QObject;

protected:
    // Sits on the application and so sees the events of all its widgets. Show and Hide are only
    // noted and travel on; the one event it swallows is an F1 that an owner has answered.
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!receiver->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(receiver);
        switch (event->type()) {
            case QEvent::Show:
                // A window with a parent needs no entry, because ownerOf asks the parent first.
                if (window->isWindow() && !window->parentWidget()) {
                    QWidget* below = QApplication::activeWindow();
                    // The window that is active at this moment is taken as the one below. If the
                    // new window is active already, nothing is known about what it covers and null
                    // is stored.
                    openedOver_[window] = below == window ? nullptr : below;
                }
                return false;
            case QEvent::Hide:
                // The keys are plain pointers, so the entry goes when the window hides and a later
                // widget at the same address cannot inherit it. Child controls come here as well;
                // erasing a key that is not there does nothing.
                openedOver_.erase(window);
                return false;
            case QEvent::KeyPress:
                break;
            default:
                return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is ignored, but F1 with Shift, Ctrl or Alt is another key and is left
        // alone.
        if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (!window->isWindow() || window->windowType() == Qt::Popup) return false;
        // Windows opened over each other in turn could name each other.
        std::vector<QWidget*> seen{window};
        // Goes up owner by owner until one has help. If A was opened over B and B over A, the walk
        // from A visits B, meets A again in `seen` and stops.
        for (QWidget* owner = ownerOf(window);
             owner && std::find(seen.begin(), seen.end(), owner) == seen.end();
             owner = ownerOf(owner)) {
            if (QAction* help = helpRequestKeyOf(owner)) {
                // The nearest owner with help answers as if F1 had been pressed there; returning
                // true keeps the key from being handled again.
                help->trigger();
                return true;
            }
            seen.push_back(owner);
        }
        return false;
    }

private:
    // The parent may be a control inside a window, hence window(). For a window without a parent
    // the noted one counts, and its QPointer reads null once that window is destroyed.
    QWidget* ownerOf(QWidget* window) const {
        if (QWidget* owner = window->parentWidget()) return owner->window();
        const auto found = openedOver_.find(window);
        return found == openedOver_.end() ? nullptr : found->second.data();
    }

    std::map<QWidget*, QPointer<QWidget>> openedOver_;
};

void installHelpToOwners() {
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new HelpToOwners(application));
}

}  // namespace

// Qt calls the function while the application object is being constructed, so the filter is there
// before the windows and no window has to install it.
Q_COREAPP_STARTUP_FUNCTION(installHelpToOwners)

CommandDialog::CommandDialog(QWidget* owner, const platform::DialogTemplate& resource)
    : platform::TemplateDialog(resource, owner) {}

// A dialog that did end has had its code popped by done; testing ended_ keeps it from being popped
// twice.
CommandDialog::~CommandDialog() {
    // A dialog that goes without having ended (never shown, or destroyed
    // while open) still leaves the window sequence as it found it.
    if (DATOSVIDEO* store = datosVideo(); store && pushed_ && !ended_)
        store->POPSECUENCIA(CLAVEVIDEO_);
}

void CommandDialog::SETUP(int number, std::optional<runtime::Array> menu,
                          std::optional<std::vector<ToolButton>> buttons, const std::string& help) {
    CLAVEVIDEO_ = dialogLayoutCode(number);
    if (DATOSVIDEO* store = datosVideo()) {
        store->PUSHSECUENCIA(CLAVEVIDEO_);
        // Remembers that the code really went onto the sequence. The pops test it, so a store that
        // appears only later is not asked to take off a code it never got.
        pushed_ = true;
    }
    NDIALOGO_ = number;
    SIPRIMERAVEZ = true;
    if (!help.empty()) CAYUDA_ = help;
    core::GR_LIMPIA();

    // An empty list counts the same as none: the dialog gets Aceptar and Cancelar and the full key
    // table. With buttons of the caller's own, Alt+A and Alt+C are not installed.
    const bool ownButtons = !buttons || buttons->empty();
    installAccelerators(ownButtons);
    // Without a menu argument, an AOTROS set beforehand stays and still gets its button below.
    if (menu) AOTROS = std::move(menu);

    if (followsMainWindow()) {
        setWindowFlag(Qt::WindowMaximizeButtonHint, false);
        setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    }
    setWindowIcon(common::ICOLIBRETA());

    // Deleting the old bar also takes it out of children(), so a repeated SETUP leaves one
    // toolbar.
    delete toolbar_;
    toolbar_ = new JTOOLBAR(this);
    toolbar_->NUEVOSEPARADOR();
    if (ownButtons) {
        toolbar_->NUEVO(9, Cmd::Accept, "&" + core::TRADUCE_("Aceptar"), {}, true);
        toolbar_->NUEVO(10, Cmd::Cancel, "&" + core::TRADUCE_("Cancelar"), {}, true);
    } else {
        for (const ToolButton& b : *buttons)
            toolbar_->NUEVO(b.image, b.command, b.caption, b.tooltip, true);
    }
    if (AOTROS) toolbar_->NUEVO(58, Cmd::OthersMenu, core::TRADUCE_("Otros"), {}, true);
    toolbar_->setCommandTarget([this](int command) { COMANDO(command); });
    placeToolbar();
}

void CommandDialog::placeToolbar() {
    // The toolbar takes a band above the controls of the table; the dialog
    // grows by its height.
    const int height = toolbar_->sizeHint().height();
    // Only the difference is applied: with 40 reserved already and a new bar of 46, the controls
    // move down by 6 and the dialog grows by 6.
    const int shift = height - toolbarHeight_;
    toolbarHeight_ = height;
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Windows owned by the dialog are among its children too, but their position is on the
        // screen, so they stay where they are.
        if (w && w != toolbar_ && !w->isWindow()) w->move(w->x(), w->y() + shift);
    }
    setFixedSize(width(), this->height() + shift);
    fitToolbar();
    toolbar_->show();
}

void CommandDialog::fitToolbar() {
    // A dialog narrower than its buttons widens so that none hides behind
    // the toolbar's overflow arrow.
    const int wide = std::max(width(), toolbar_->sizeHint().width());
    // The dialog only widens: 300 with a bar of 340 becomes 340, while with a bar of 250 it stays
    // at 300.
    if (wide != width()) setFixedSize(wide, height());
    toolbar_->setGeometry(0, 0, wide, toolbarHeight_);
}

void CommandDialog::installAccelerators(bool full) {
    // The old actions have to go first. Two actions with the same keys in one window are ambiguous
    // to Qt, and neither would be triggered.
    for (QAction* a : accelerators_) {
        removeAction(a);
        delete a;
    }
    accelerators_.clear();
    acceleratorTable_ = full ? ownAcceleratorTable() : "LanzaUnaAyuda";

    auto add = [this](const QKeySequence& keys, int command) {
        auto* a = new QAction(this);
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, [this, command] { COMANDO(command); });
        addAction(a);
        accelerators_.push_back(a);
    };
    add(QKeySequence(Qt::ALT | Qt::Key_1), Cmd::Calculator);
    add(QKeySequence(Qt::ALT | Qt::Key_2), Cmd::Reminders);
    add(QKeySequence(Qt::ALT | Qt::Key_3), Cmd::NetworkUsers);
    add(QKeySequence(Qt::ALT | Qt::Key_9), Cmd::Relaunch);
    add(QKeySequence(Qt::ALT | Qt::Key_H), Cmd::Help);
    if (full) {
        add(QKeySequence(Qt::ALT | Qt::Key_A), Cmd::Accept);
        add(QKeySequence(Qt::ALT | Qt::Key_C), Cmd::Cancel);
        add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F10), Cmd::HelpKey);
    }

    // F1 is the help request, whatever the table.
    accelerators_.push_back(addHelpRequestKey(this, [this] { COMANDO(Cmd::Help); }));
}

CommandDialog& CommandDialog::COMANDO(int command) {
    // One command at a time: a command or close arriving while a hook lets
    // window events run is refused (a second accept would write twice).
    if (SIEJECUTANDO || ended_) return *this;
    // From here closeEvent refuses a close as well, until the command is over.
    SIEJECUTANDO = true;
    int pending = 0;
    try {
        switch (command) {
            case Cmd::Cancel:
                cancel_();
                break;
            case Cmd::Accept:
                accept_();
                break;
            case Cmd::Help:
                if (CAYUDA_.empty())
                    core::SINAYUDA();
                else
                    core::LANZAAYUDA(CAYUDA_);
                break;
            case Cmd::HelpKey:
                AYUDA();
                break;
            case Cmd::Calculator:
                if (opensUtilities()) LANZACALCULADORA();
                break;
            case Cmd::Reminders:
                if (opensUtilities() && frameworkServices().reminders)
                    frameworkServices().reminders(this);
                break;
            case Cmd::NetworkUsers:
                if (opensUtilities()) CONSULTARED();
                break;
            case Cmd::Relaunch:
                if (opensUtilities()) CONSULTAALT9();
                break;
            case Cmd::OthersMenu:
                // The chosen item runs once this command has ended.
                if (AOTROS) pending = common::LANZAMENU(this, *AOTROS, Cmd::FirstOther);
                break;
            default:
                // Numbers above 5000 are entries of the Otros menu, counted from 1: 5003 reaches
                // OTROS as 3. 5000 itself and any other number without a case go to TOOLS.
                if (command > 5000)
                    OTROS(command - 5000);
                else
                    TOOLS(command);
                break;
        }
    } catch (...) {
        SIEJECUTANDO = false;
        // After a failed command the dialog can be used again, so a close must ask again; in a
        // dialog that has ended CERRANDO stays up.
        if (!ended_) CERRANDO = false;
        throw;
    }
    // If the command ended the dialog, ended_ goes on refusing commands although this flag is
    // cleared.
    SIEJECUTANDO = false;
    // Has to wait until SIEJECUTANDO is down, or the nested call would be refused at once.
    if (pending > 0) COMANDO(pending);
    return *this;
}

// Looks through the date fields at any depth and stops at the first that fails, leaving the ones
// after it unchecked.
bool CommandDialog::datesReadable() {
    for (KELDORSLE* field : findChildren<KELDORSLE*>())
        if (!field->checkDate()) return false;
    return true;
}

void CommandDialog::accept_() {
    CERRANDO = true;
    bool saved = false;
    try {
        saved = saveStaying();
    } catch (...) {
        CERRANDO = false;
        throw;
    }
    if (!saved) {
        // With reopen_ set, tellOutdated has already ended the dialog through endUnsaved, so
        // CERRANDO must stay up.
        if (!reopen_) CERRANDO = false;
        return;
    }
    // The data is written by now. Only an explicit true keeps the dialog open; false or no answer
    // ends it.
    if (const auto again = SIGUE_(); again && *again) {
        CERRANDO = false;
        return;
    }
    result_ = QDialog::Accepted;
    TERMINAR_();
}

// True only when the data has been written. The checks come before the lock, so the lock is not
// held while the user is told of a mistake, and the early returns have nothing to release. `kept`
// runs after a successful write with the lock still held.
bool CommandDialog::saveStaying(const std::function<void()>& kept) {
    // Once another user's change has been found, no later accept writes from this dialog; the user
    // is just told again.
    if (outdated_) {
        tellOutdated();
        return false;
    }
    if (!datesReadable()) return false;
    // No answer from CONTROLERRORES counts as passed; only an explicit false stops the save.
    if (const auto ok = CONTROLERRORES(); ok && !*ok) return false;
    if (!BLOQUEA()) return false;
    std::optional<data::RecordChangedMeanwhile> changed;
    // GRABADATOS_ may change NUEVORECNO; the old value is put back when its writing is taken back
    // because of another user's change.
    const std::int32_t recordBefore = NUEVORECNO;
    bool written = false;
    try {
        // Whatever a dialog writes is one save: kept whole when it succeeds,
        // taken back when it fails, throws or is killed, or when it would
        // undo what another user saved since the dialog read its records.
        written = data::watchedSave(
            watch_,
            core::_1(core::TRADUCE_("la ventana «%1»"), platform::fromQString(windowTitle())),
            [this] { return GRABADATOS_(); }, changed);
        if (written && kept) kept();
    } catch (...) {
        DESBLOQUEA();
        throw;
    }
    // Released before tellOutdated, so other users do not wait for the lock while the message is
    // open.
    DESBLOQUEA();
    if (changed) {
        NUEVORECNO = recordBefore;
        outdated_ = std::move(changed);
        tellOutdated();
        return false;
    }
    return written;
}

// Needs outdated_ to be set. When tellChangedMeanwhile answers false the dialog stays open with
// its input; otherwise it ends as rejected, with reopen_ raised first because accept_ reads it
// afterwards.
void CommandDialog::tellOutdated() {
    if (!data::tellChangedMeanwhile(*outdated_)) return;
    reopen_ = true;
    endUnsaved();
}

// Feeds watch_, which saveStaying hands to the save, so a record has to be registered before the
// user accepts.
void CommandDialog::watchStored(data::JSERVER& table, std::uint32_t record,
                                std::vector<std::string> derived) {
    watch_.add(table, record, std::move(derived));
}

void CommandDialog::watchStoredLines(data::JSERVER& table,
                                     std::function<std::vector<std::uint32_t>()> members) {
    watch_.addMembers(table, std::move(members));
}

void CommandDialog::watchNone() { watch_.clear(); }

// The question comes first and the hook after it: a no to the question means that
// CONTROLALCANCELAR is not called. A hook without an answer agrees.
void CommandDialog::cancel_() {
    bool ok = true;
    if (SIPREGUNTACANCELAR) ok = core::MENSCANCELAR();
    if (ok)
        if (const auto answer = CONTROLALCANCELAR()) ok = *answer;
    if (!ok) return;
    endUnsaved();
}

// Asks nothing, as its callers have settled that already.
void CommandDialog::endUnsaved() {
    core::GR_LIMPIA();
    CERRANDO = true;
    result_ = QDialog::Rejected;
    TERMINAR_();
}

int CommandDialog::SHOW() {
    const int answer = exec();
    // Events still queued when the dialog's loop ends are handled before the caller goes on.
    QCoreApplication::processEvents();
    return answer;
}

void CommandDialog::TERMINAR_() { done(result_); }

bool CommandDialog::BLOQUEA() {
    core::CLRED* red = core::clred();
    // Without a CLRED object there is no lock to take, and the save goes ahead.
    return red ? red->BLOQUEAR() : true;
}

void CommandDialog::DESBLOQUEA() {
    if (core::CLRED* red = core::clred()) red->DESBLOQUEAR();
}

void CommandDialog::NUEVATOOL(int command, int image, const std::string& caption,
                              const std::string& tooltip) {
    // The toolbar is made by SETUP; without one the button is dropped silently.
    if (!toolbar_) return;
    toolbar_->addCommandButton(image, command, caption, tooltip);
    toolbar_->NUEVOSEPARADOR();
    fitToolbar();
}

void CommandDialog::LANZACALCULADORA() {
    const FrameworkServices& s = frameworkServices();
    if (!s.calculator) return;
    QWidget* field = focusWidget();
    // A focused control of another kind is not passed on, so the calculator opens without a field
    // to fill.
    s.calculator(this, isNumericMaskedField(field) ? field : nullptr);
}

void CommandDialog::CONSULTARED() {
    core::CLRED* red = core::clred();
    if (red && red->USUARIO.LALT3) red->MOSTRARESTADO();
}

void CommandDialog::CONSULTAALT9() {
    const FrameworkServices& s = frameworkServices();
    // Both hooks must be installed and the user allowed; a missing relaunchAllowed counts as a no.
    if (s.relaunch && s.relaunchAllowed && s.relaunchAllowed()) s.relaunch(this);
}

bool CommandDialog::QUERYCLOSE() {
    // CERRANDO up means that the end is already agreed, so the user is not asked a second time.
    if (CERRANDO || !closeAsks()) return true;
    // The question lets window events run: meanwhile the dialog is busy.
    SIEJECUTANDO = true;
    bool ok = true;
    try {
        if (SIPREGUNTACANCELAR) ok = core::MENSCANCELAR();
        if (ok)
            if (const auto answer = CONTROLALCANCELAR()) ok = *answer;
    } catch (...) {
        SIEJECUTANDO = false;
        throw;
    }
    SIEJECUTANDO = false;
    // A refused close leaves CERRANDO down, and the next attempt asks again.
    if (ok) CERRANDO = true;
    return ok;
}

void CommandDialog::showEvent(QShowEvent* event) {
    platform::TemplateDialog::showEvent(event);
    // A dialog shown again after being hidden skips the rest, so LAPRIMERAVEZ runs once for each
    // SETUP.
    if (!SIPRIMERAVEZ) return;
    SIPRIMERAVEZ = false;
    activateWindow();
    LAPRIMERAVEZ();
    // Placed after LAPRIMERAVEZ, so whatever that hook changes in the dialog is already in effect.
    if (DATOSVIDEO* store = datosVideo(); store && pushed_) store->SITUAORIGEN(this);
}

void CommandDialog::closeEvent(QCloseEvent* event) {
    // A close that arrives after done has nothing left to ask or store.
    if (ended_) {
        event->accept();
        return;
    }
    if (SIEJECUTANDO || !QUERYCLOSE()) {
        event->ignore();
        return;
    }
    event->accept();
    done(QDialog::Rejected);
}

// QDialog's own reject would call done directly and skip the question in QUERYCLOSE.
void CommandDialog::reject() {
    // Esc and the window manager's close come here: both are a close by the
    // frame.
    close();
}

void CommandDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    platform::TemplateDialog::keyPressEvent(event);
}

void CommandDialog::changeEvent(QEvent* event) {
    if (followsMainWindow()) common::followWindowState(*this, *event);
    platform::TemplateDialog::changeEvent(event);
}

void CommandDialog::done(int result) {
    // Only the first call does the closing work; a repeated one just reaches the base class.
    if (!ended_) {
        ended_ = true;
        CERRANDO = true;
        SIEJECUTANDO = true;
        if (DATOSVIDEO* store = datosVideo(); store && pushed_) {
            // The window is recorded while its code is still on the sequence; the pop comes after.
            store->AGREGAVENTANA(this);
            store->POPSECUENCIA(CLAVEVIDEO_);
        }
    }
    platform::TemplateDialog::done(result);
}

// Only ever switches the question on: with the setting off, a dialog that asked for it on its own
// keeps it.
void XDDW::POSTINIT() {
    if (settings::programSettings().SIMENSCANCELAR) CONMENSCANCELAR();
}

}  // namespace vyr::ui
