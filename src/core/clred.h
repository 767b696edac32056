#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/clusuario.h"

namespace vyr::dbf {
class DBSERVER;
}

namespace vyr::core {

// What the network connection reads from the program-wide settings when it is
// created (and not again).
struct NetworkSettings {
    bool SICONTROLRED = true;  // the company write lock is active
    bool SILOGRED = false;     // the access log is written
    std::vector<CLUSUARIO> AUSUARIOS;
    AdministratorSettings administrator;
    // Whether the write lock acts now, asked at every lock: the setting as
    // this run has it (the export switches it off for its own duration).
    // Empty: SICONTROLRED as given here, for the whole run.
    std::function<bool()> controlRedNow;
};

// The instance's side of the network control table "ControlRed.dbf" in the
// shared folder, through which running copies of the program (instances, on
// one machine or on several sharing the data folder) coordinate.
//
// Record 1 is the control record: its record lock (the control lock)
// serialises the short operations that read or change several slots. Every
// other record is a slot: a joined instance keeps its slot's record locked
// while it runs, so a slot whose record can be locked belongs to no live
// instance (a crashed instance loses its locks with its process and never
// blocks anyone). Locks are the table driver's OFD record locks.
//
// The instance's slot carries the company write lock (BLOQUEAR/DESBLOQUEAR):
// the marks EMPRESA_BL and BLOQUEADA, tested by other instances under the
// control lock before they write. An instance that has not joined the table
// (this program's start never joins it) is granted the write lock at once,
// and its release still commits the written tables and writes the access log.
//
// The access log "RedLog.dbf" in the shared folder records entering and
// leaving the program and companies, routines and saves, when SILOGRED is on.
// Becoming the exclusive administrator (PONTEEXCLUSIVOTOTAL) keeps the
// user's name; only a sign-in in exclusive mode gives "Administrador
// EXCLUSIVO".
class CLRED {
public:
    // The signed-in user. No sign-in exists yet: the instance works as the
    // administrator (user 0), whose profile comes from the settings, so its
    // slot always carries a name (an empty name marks a free slot).
    CLUSUARIO USUARIO;
    int NUMUSUARIO = 0;
    // A user signed in (signIn): until then USUARIO is only the
    // administrator's profile the connection starts with, which grants no
    // rights of its own (the reminders, for one, are read as the
    // administrator's but not managed).
    bool signedIn = false;
    int NEMPRESA = 0;
    bool LEXCLUSIVOTOTAL = false;
    std::vector<CLUSUARIO> AUSUARIOS;

    explicit CLRED(NetworkSettings settings);
    ~CLRED();
    CLRED(const CLRED&) = delete;
    CLRED& operator=(const CLRED&) = delete;

    // Joins the control table (creating it when missing): takes a free slot
    // under the control lock (while SICONTROLRED is off, only when it comes
    // within a short wait, without a question), locks it and writes the user
    // into it; opens the access log ("E"). True when this instance created the
    // table. Ends the program when the control lock is refused or an
    // exclusive entry is refused or impossible.
    bool ABRIR();
    // Deletes a control table that no live instance holds (tested with
    // locks), unless the slot of an exclusive administrator is live or dated
    // today.
    void COMPROBARDB(const std::filesystem::path& file);
    static void CREADB(const std::filesystem::path& file);
    // The control lock: three seconds of retries 200 ms apart, then the user
    // is asked after every failed attempt. True at once while SICONTROLRED
    // is off. The exclusive administrator keeps it for its whole session
    // once taken (joining takes it only while the setting is on), which
    // keeps other copies from joining.
    bool BLOQUEARCONTROL();
    void DESBLOQUEARCONTROL();
    // Leaves the table: frees the slot, closes it and the log ("T"), commits
    // every table; the exclusive administrator deletes the table. Never
    // fails: a slot that cannot be written or closed is left without a word
    // and the rest still runs.
    void CERRAR();

    // The company write lock. `company` absent means the open company; 0
    // means every company. Waits three pauses of 200 ms for a live writer of
    // the same company or of every company (a request for every company
    // waits only for writers of every company), then asks the user, again
    // at each further conflict. False when the user gives up, and when the
    // slot's marks cannot be committed (told to the user; the marks, the
    // registry's lock and the control lock are let go again).
    bool BLOQUEAR(std::optional<int> company = std::nullopt);
    // BLOQUEAR for bulk writers (renumbering, imports): the run's switch-off
    // of the lock (controlRedNow) does not apply, only the saved setting
    // SICONTROLRED, so no caller can get a bulk write without the lock by
    // switching it off; and an instance that never joined the control table
    // still waits for a copy that holds the lock, and asks, as BLOQUEAR does
    // (it has no slot to mark its own writing). Released with DESBLOQUEAR.
    bool lockForBulkWrite(std::optional<int> company = std::nullopt);
    // The lock for every company, only when no other live instance exists.
    bool BLOQUEAR_SIUNICO();
    // Releases the lock, stamps the save time when tables were written,
    // writes the "G" log record and commits the written tables. A commit of
    // the slot that fails (answers false or throws) opens the table again
    // (reopenControl), without a message, and the release goes on.
    void DESBLOQUEAR();

    // Records the company in use (takes and releases its write lock; the
    // program ends when it is refused) and logs "I" or "F"; a slot that
    // cannot be committed here does not stop the release nor the log.
    void PONEMPRESA(int company);
    // Records the routine in progress ("" for none) and logs "A" or "Z".
    void PONRUTINA(const std::string& routine);
    // True when another instance on the open company saved since the last
    // call (or was first seen, or left the company).
    bool SICAMBIOS();
    // True when no other live instance exists (on the open company only,
    // with `sameCompany`).
    bool ELUNICO(bool sameCompany);
    // True when the user is exclusive or no slot besides the first one was
    // ever used.
    bool NO();
    // The lines "user : routine - company" of the other live instances.
    std::vector<std::string> otherInstances();
    // Shows those lines as a pop-up list, or "No hay mas usuarios".
    void MOSTRARESTADO();
    // Ends the program when two main windows of the suite (titles beginning
    // "Gestión VYR") are open, after showing the first two maximised and on
    // top; otherwise nothing.
    void MIRADOSVECES();

    // The access log. LOGABRIR creates "RedLog.dbf" when missing and opens it
    // through the table registry's openTable (openSharedTable): while another
    // program holds it the user is asked whether to retry, any other failure
    // gets three attempts, and the last failure is raised (runtime::Error).
    // A record that finds the log closed opens it again the same way, but a
    // failure then only loses the record. A record that cannot be appended
    // or committed is lost without a message; its lock is let go all the
    // same.
    void LOGABRIR(bool writeEntry);
    void LOGCERRAR();
    // Closes the log table without writing an entry, for a window that works
    // on the whole table (it deletes and packs); LOGABRIR(false) reopens it.
    void LOGSOLTAR();
    void LOGGRABAR(char code);

    // Access checks: every unmet requirement is listed in one error box.
    bool SIPERMISOS(bool administratorUser, bool administratorPermission, bool fullMenu,
                    bool exclusive);
    bool SIEXCLUSIVO() { return SIPERMISOS(false, false, false, true); }
    bool SIADMINISTRADOR() { return SIPERMISOS(false, true, false, false); }
    bool SIEXCLUSIVOTOTAL();
    bool SIEXCLUSIVOEMPRESA();
    void PONTEEXCLUSIVOTOTAL();

    // The own slot's record number (0 while not joined).
    std::uint32_t slot() const { return NREGISTRO; }
    bool controlRed() const {
        if (bulkWrite_) return SICONTROLRED_;
        return controlRedNow_ ? controlRedNow_() : SICONTROLRED_;
    }
    bool logRed() const { return LSILOGRED; }
    // True once a run-time error left one of the operations: the error report
    // then does not run into the connection again.
    bool failed() const { return failed_; }

private:
    class FailureGuard;

    bool liveSlot(std::uint32_t record);
    bool ownsControlLock() const;
    std::string slotUser();
    void openControl(const std::filesystem::path& file);
    // Locks the control record, retrying 200 ms apart for three seconds,
    // whatever SICONTROLRED says; false when it stays held.
    bool waitForControlRecord();
    // The control lock as BLOQUEARCONTROL takes it (retries, then the
    // question), whatever SICONTROLRED says; true at once while held.
    bool takeControlLock();
    // Opens the control table (creating it when missing), takes a slot under
    // its control lock and writes the user into it, as ABRIR does; true when
    // this instance created the table.
    bool joinTable();
    void claimSlot();
    // After a failed commit of the own slot, opens the table by its name
    // again. When the name still leads to the slot's table, the slot is
    // locked again there; when another table took the name (the failure lost
    // the slot's locks and another instance found the table held by nobody),
    // the slot number means nothing there: the instance joins that table
    // afresh, with its company and routine, and never takes another's slot.
    // A failure to open the table again is raised (runtime::Error) with the
    // old handle given up.
    void reopenControl();
    // Joins the table afresh in a slot of its own, recording the company and
    // the routine in it.
    void rejoin();
    // Under the control lock, waits for the live slots holding the write
    // lock of `wanted` (0: any), three pauses, then asks the user at each
    // further conflict. True with the control lock held; false when the user
    // gives up or the control lock is refused.
    bool waitForOtherWriters(int wanted);
    void writeLogRecord(char code, const std::string& tables);

    std::unique_ptr<dbf::DBSERVER> DBCONTROL;
    std::unique_ptr<dbf::DBSERVER> DBLOG;
    std::uint32_t NREGISTRO = 0;
    std::string CRUTINA;
    std::vector<std::pair<std::uint32_t, std::string>> AHORAS;
    bool LSILOGRED = false;
    bool SICONTROLRED_ = true;
    std::function<bool()> controlRedNow_;
    bool marksSet_ = false;
    bool routineOpen_ = false;
    bool companyOpen_ = false;
    bool controlHeld_ = false;
    bool failed_ = false;
    bool bulkWrite_ = false;
    bool rejoinPending_ = false;
};

// The instance's connection, or null before INIRED.
CLRED* clred();
// Creates the instance's connection (replacing any earlier one).
CLRED& INIRED(NetworkSettings settings);
// Forgets the instance's connection (leaving the table first when joined).
void endNetwork();

// Ends the program where the network connection must (a refused control lock
// or company lock, a refused exclusive entry). Tests install a replacement
// that throws; without one the process exits with status 1.
using ProgramEnd = std::function<void()>;
ProgramEnd installProgramEnd(ProgramEnd end);
[[noreturn]] void endProgram();

// Called by the start (ABRIR) each time it has opened the control table and
// is about to take the table's control lock: the moment at which another
// instance may remove the table, or replace it, under it. None is installed
// by the program; tests install one that lets another instance act there.
// Answers the one installed before.
using ControlTableOpened = std::function<void()>;
ControlTableOpened installControlTableOpened(ControlTableOpened hook);

// Today's time of day as the 8-character "hh:mm:ss".
std::string timeOfDay();

}  // namespace vyr::core
