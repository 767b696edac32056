#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/record_watch.h"
#include "platform/windows/dialog_template.h"
#include "runtime/value.h"

class QAction;
class QCloseEvent;
class QKeyEvent;
class QShowEvent;
class QWidget;

namespace vyr::ui {

class JTOOLBAR;

// Command numbers shared by every framework window: menu items, toolbar
// buttons and accelerators all reach a window's command routine as one of
// these (or as a number of the window's own).
namespace Cmd {
enum : int {
    Close = 4,
    Accept = 5,
    Cancel = 6,
    New = 7,
    Edit = 8,
    Delete = 9,
    Print = 10,
    First = 11,
    Last = 12,
    ScreenSetup = 14,
    OthersMenu = 15,
    FirstOther = 5001,  // "Otros" items; OTROS receives the number less 5000
    Help = 7200,
    HelpKey = 7201,  // Ctrl+Shift+F10
    Calculator = 7300,
    Reminders = 7301,
    NetworkUsers = 7302,
    Relaunch = 7303,
};
}

// A button a caller gives to SETUP instead of "Aceptar" and "Cancelar".
struct ToolButton {
    int command = 0;
    int image = 0;  // position in the toolbar strip (1-based)
    std::string caption;
    std::string tooltip;
};

// The layout code of a dialog number: "E" and two digits up to 99, the number
// in three digits from 100 on (5 -> "E05", 125 -> "125").
std::string dialogLayoutCode(int number);

// The process-wide help-handled flag shared by list windows, edit dialogs and
// plain dialogs: a window that handles F1 sets it; the suite's main window
// clears it. Clear at start.
bool& helpHandled();
// Adds F1, the help request, to `window`: `answer` runs unless the flag shows
// the request answered already. Answers the key's action.
QAction* addHelpRequestKey(QWidget* window, std::function<void()> answer);
// The help request `window` answers itself: its enabled F1 action, or null.
// F1 pressed in a window without one, and taken by none of its controls, goes
// on to the window's owner (for a window made without one, the window it
// opened over), and from there up the owners to the first window that
// answers it (the suite's main window last); this is installed once for the
// whole application. Pop-up menus keep their keys.
QAction* helpRequestKeyOf(QWidget* window);

// The command protocol of the record-edit dialog (JDDW) and the plain dialog
// (JDDL), on a dialog built from a control table. A subclass's constructor
// passes its table to this one, adds whatever it builds itself and calls
// POSTINIT last; the opening routine then calls SETUP, loads its values and
// calls SHOW, which returns when the dialog has ended.
//
// Commands arrive at COMANDO: the toolbar's buttons, the "Otros" menu, the
// accelerator table chosen by SETUP and F1. The accept sequence (command 5)
// is: a date field whose text names no date refuses it (datesReadable),
// then CONTROLERRORES, BLOQUEA, GRABADATOS_, DESBLOQUEA, then SIGUE_ decides
// whether the dialog stays for another record or ends. A command or a close
// that arrives while a command is being processed (a hook that lets window
// events run) is refused, so one accept never writes twice. A write that
// fails (GRABADATOS_ answers false or throws) releases the lock and keeps the
// dialog open with what the user typed; an exception then goes on to the
// caller after the lock is released.
//
// A dialog that edits stored records names them (watchStored) as it loads
// them, and its save never undoes what another user saved there since:
// under the company write lock the records are locked and read afresh
// before GRABADATOS_, and a write that sets back a field another user
// changed meanwhile, or a record another user deleted, or that leaves out a
// line another user added to the document, is taken back whole
// (data::RecordWatch). The user is told which record and fields, and is
// offered to load what was saved: the dialog then ends with reopenAsked()
// true and its opening routine shows the record again. Otherwise the dialog
// stays open with what the user typed and refuses every later accept the
// same way, saving nothing.
//
// The dialog pushes its layout code on the layout store (when one exists)
// in SETUP, moves to its saved position when it is first shown, and records
// its position and pops the code when it ends.
class CommandDialog : public platform::TemplateDialog {
public:
    CommandDialog(QWidget* owner, const platform::DialogTemplate& resource);
    ~CommandDialog() override;

    // number: the dialog number (layout code); menu: the "Otros" items in the
    // pop-up menu syntax (nullopt: no "Otros" button; an empty array still
    // adds it); buttons: nullopt or empty for "Aceptar" and "Cancelar", else
    // the caller's buttons in order; help: the help topic (empty keeps the
    // previous one).
    void SETUP(int number, std::optional<runtime::Array> menu = std::nullopt,
               std::optional<std::vector<ToolButton>> buttons = std::nullopt,
               const std::string& help = {});

    // The command routine (see the class comment).
    CommandDialog& COMANDO(int command);
    // Runs the dialog modally, then the pending window events; answers the
    // dialog's result code.
    int SHOW();

    // Ends the dialog. Overridable.
    virtual void TERMINAR_();
    // The company write lock (of the network connection when there is one).
    virtual bool BLOQUEA();
    virtual void DESBLOQUEA();
    // Cancelling or closing asks "¿ Cancelamos ?" first.
    void CONMENSCANCELAR() { SIPREGUNTACANCELAR = true; }
    const std::optional<runtime::Array>& SUBMENU() const { return AOTROS; }
    void SUBMENU(std::optional<runtime::Array> menu) { AOTROS = std::move(menu); }
    // A command is running or the dialog is ending.
    bool TRABAJANDO() const { return SIEJECUTANDO || CERRANDO; }
    bool ACTIVA() const { return !TRABAJANDO(); }
    // Appends a button (and a separator) to the toolbar, outside the
    // toolbar's own button list.
    void NUEVATOOL(int command, int image, const std::string& caption, const std::string& tooltip);
    void LANZACALCULADORA();
    void CONSULTARED();
    void CONSULTAALT9();
    // Ctrl+Shift+F10; does nothing unless a subclass declares it.
    virtual void AYUDA() {}
    // The end of the subclass's constructor.
    virtual void POSTINIT() {}

    // Record number written by GRABADATOS_ of a new-record dialog.
    std::int32_t NUEVORECNO = 0;

    // Record `record` of `table`, as stored now, is one the dialog shows and
    // its save writes back (see the class comment); the table is left on
    // it. Called by the dialog's loading (or its opening routine) before it
    // reads the record; record 0 adds nothing. `derived` names the fields
    // every save works out again from the whole table (data::RecordWatch).
    void watchStored(data::JSERVER& table, std::uint32_t record,
                     std::vector<std::string> derived = {});
    // The records `members` answers (the lines of the document shown, in
    // `table`) are watched as watchStored watches one, and so is their set:
    // a line another user added meanwhile stops the save too. Called before
    // the lines are read.
    void watchStoredLines(data::JSERVER& table,
                          std::function<std::vector<std::uint32_t>()> members);
    // The dialog moves on to a new record: nothing is watched any more.
    void watchNone();
    // The dialog ended because the user chose to load what another user
    // saved: its opening routine opens it again on the same record.
    bool reopenAsked() const { return reopen_; }

    int NDIALOGO() const { return NDIALOGO_; }
    const std::string& CLAVEVIDEO() const { return CLAVEVIDEO_; }
    const std::string& CAYUDA() const { return CAYUDA_; }
    bool preguntaCancelar() const { return SIPREGUNTACANCELAR; }
    // The toolbar built by SETUP; nullptr before.
    JTOOLBAR* toolbar() const { return toolbar_; }
    // The accelerator table in use: "MenuJDDW", "MenuJDDL", "LanzaUnaAyuda",
    // or empty before SETUP.
    const std::string& acceleratorTable() const { return acceleratorTable_; }

protected:
    // Hooks. The asked ones answer nullopt when the dialog does not declare
    // them.
    virtual void LAPRIMERAVEZ() {}
    // The first step of the accept: every date field whose text names no
    // date refuses it, with the reason and the focus on that field.
    virtual bool datesReadable();
    virtual std::optional<bool> CONTROLERRORES() { return std::nullopt; }
    // Writes the record or leaves the answer in the result array. False (or
    // an exception) when the write failed: the dialog stays open.
    virtual bool GRABADATOS_() { return true; }
    virtual std::optional<bool> SIGUE_() { return std::nullopt; }
    virtual std::optional<bool> CONTROLALCANCELAR() { return std::nullopt; }
    virtual void OTROS(int item) { (void)item; }
    virtual void TOOLS(int command) { (void)command; }
    // Alt+1, Alt+2, Alt+3 and Alt+9 open the calculator, the reminders, the
    // network's users and the relaunch (else they do nothing).
    virtual bool opensUtilities() const { return true; }

    // Differences between the record-edit and the plain dialog.
    virtual const char* ownAcceleratorTable() const = 0;
    // Closing by the frame (or Esc) asks and runs CONTROLALCANCELAR.
    virtual bool closeAsks() const = 0;
    // Minimising the dialog minimises the main window too.
    virtual bool followsMainWindow() const = 0;

    // The first-show actions: focus, LAPRIMERAVEZ, saved position.
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;
    void reject() override;

    // The accept's save without its ending: the dates, CONTROLERRORES, the
    // company write lock and GRABADATOS_ under the records' watch, the
    // dialog staying open. `kept` runs under the lock once the save is kept
    // (the dialog watching what it saved). True when it was kept; a change
    // another user saved meanwhile is told as the accept tells it.
    bool saveStaying(const std::function<void()>& kept = {});

    bool SIPRIMERAVEZ = false;
    bool SIEJECUTANDO = false;
    bool CERRANDO = false;
    bool SIPREGUNTACANCELAR = false;

private:
    bool QUERYCLOSE();
    void accept_();
    // Tells the user of `outdated_`; a user who chooses to load what was
    // saved ends the dialog, asking to reopen it.
    void tellOutdated();
    void cancel_();
    // Ends the dialog without saving, the result array emptied.
    void endUnsaved();
    void installAccelerators(bool full);
    void placeToolbar();
    void fitToolbar();

    std::optional<runtime::Array> AOTROS;
    std::string CAYUDA_;
    int NDIALOGO_ = 0;
    std::string CLAVEVIDEO_;
    std::string acceleratorTable_;
    JTOOLBAR* toolbar_ = nullptr;
    std::vector<QAction*> accelerators_;
    int toolbarHeight_ = 0;
    int result_ = 0;  // what SHOW answers: 1 after an accept
    bool pushed_ = false;
    bool ended_ = false;
    data::RecordWatch watch_;
    // What another user saved over since the dialog read it; the dialog
    // saves nothing more once set.
    std::optional<data::RecordChangedMeanwhile> outdated_;
    bool reopen_ = false;
};

// The record-edit dialog.
class JDDW : public CommandDialog {
public:
    using CommandDialog::CommandDialog;

protected:
    const char* ownAcceleratorTable() const override { return "MenuJDDW"; }
    bool closeAsks() const override { return true; }
    bool followsMainWindow() const override { return true; }
};

// A record-edit dialog without the company write lock.
class JDDWSINRED : public JDDW {
public:
    using JDDW::JDDW;
    bool BLOQUEA() override { return true; }
    void DESBLOQUEA() override {}
};

// The record-edit dialog of documents and parties: asks before cancelling
// when the general setting SIMENSCANCELAR is on.
class XDDW : public JDDW {
public:
    using JDDW::JDDW;
    void POSTINIT() override;
};

}  // namespace vyr::ui
