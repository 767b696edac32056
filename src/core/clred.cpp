#include "core/clred.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <thread>

#include "core/globals.h"
#include "core/inicio.h"
#include "core/mensaje.h"
#include "core/table_registry.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"
#include "platform/paths.h"
#include "platform/user_interface.h"
#include "runtime/codepage.h"
#include "runtime/date.h"
#include "runtime/service_hook.h"
#include "runtime/text.h"

namespace vyr::core {

namespace {

namespace fs = std::filesystem;
using dbf::DBSERVER;
using runtime::Value;

constexpr std::uint32_t kControlRecord = 1;
constexpr auto kPause = std::chrono::milliseconds(200);
constexpr auto kControlPatience = std::chrono::seconds(3);
constexpr int kLockRetries = 3;
constexpr int kJoinAttempts = 5;

std::unique_ptr<CLRED>& connection() {
    static std::unique_ptr<CLRED> instance;
    return instance;
}

runtime::ServiceHook<ProgramEnd> programEnd;

runtime::ServiceHook<ControlTableOpened> controlTableOpened;

void noteControlTableOpened() {
    if (controlTableOpened.get()) controlTableOpened.get()();
}

fs::path sharedFile(const char* name) {
    std::optional<fs::path> found = platform::findPath(fs::path(CARPETACOMUN), name);
    return found ? *found : fs::path(CARPETACOMUN) / name;
}

std::string trimmed(const Value& v) { return std::string(runtime::alltrim(v.asString())); }

fs::path besideOf(const fs::path& file) {
    return file.parent_path() /
           (".new." + std::to_string(::getpid()) + "." + file.filename().string());
}

void createTable(const fs::path& file, const std::vector<dbf::DbfField>& fields, int records) {
    DBSERVER::DBCREATE(file, fields);
    if (records > 0) {
        DBSERVER table(file, false);
        for (int i = 0; i < records; ++i)
            if (!table.APPEND())
                throw runtime::Error::of(runtime::GenCode::AppendLock, "CLRED", "append",
                                         "the control table could not be filled", file.string());
        table.CLOSE();
    }
}

// Creates a table with `fields` and `records` blank records under `file`
// only when no table of that name exists: it is built beside and linked in,
// so two instances that create it at once end with one table.
void createOnce(const fs::path& file, const std::vector<dbf::DbfField>& fields, int records) {
    fs::path beside = besideOf(file);
    createTable(beside, fields, records);
    ::link(beside.c_str(), file.c_str());
    std::error_code ec;
    fs::remove(beside, ec);
}

const std::vector<dbf::DbfField>& controlFields() {
    static const std::vector<dbf::DbfField> fields{
        {"USUARIO", 'C', 30, 0},  {"EMPRESA_TR", 'N', 3, 0}, {"EMPRESA_BL", 'N', 3, 0},
        {"BLOQUEADA", 'L', 1, 0}, {"HORA", 'C', 8, 0},       {"RUTINA", 'C', 32, 0},
        {"FECHA", 'D', 8, 0}};
    return fields;
}

// Creates the control table open, with its control record locked before its
// name appears in the folder: until the creator has claimed its slot, another
// instance starting then would otherwise find a table that no live instance
// holds and remove it. Null when another instance's table took the name
// first.
std::unique_ptr<DBSERVER> createControlLocked(const fs::path& file) {
    fs::path beside = besideOf(file);
    createTable(beside, controlFields(), 1);
    auto table = std::make_unique<DBSERVER>(beside, true);
    table->CONCURRENCYCONTROL(0);
    bool linked = table->RLOCK(kControlRecord) && ::link(beside.c_str(), file.c_str()) == 0;
    std::error_code ec;
    fs::remove(beside, ec);
    if (!linked) table.reset();
    return table;
}

std::string exclusiveAdministratorName() {
    return TRADUCE_("Administrador") + " " + TRADUCE_("EXCLUSIVO");
}

}  // namespace

// Marks the connection as failed when a run-time error leaves the operation
// it guards.
class CLRED::FailureGuard {
public:
    explicit FailureGuard(CLRED& net) : net_(net), pending_(std::uncaught_exceptions()) {}
    ~FailureGuard() {
        if (std::uncaught_exceptions() > pending_) net_.failed_ = true;
    }
    FailureGuard(const FailureGuard&) = delete;
    FailureGuard& operator=(const FailureGuard&) = delete;

private:
    CLRED& net_;
    int pending_;
};

ProgramEnd installProgramEnd(ProgramEnd end) { return programEnd.install(std::move(end)); }

ControlTableOpened installControlTableOpened(ControlTableOpened hook) {
    return controlTableOpened.install(std::move(hook));
}

void endProgram() {
    if (programEnd.get()) programEnd.get()();
    std::exit(1);
}

CLRED::CLRED(NetworkSettings settings)
    : AUSUARIOS(std::move(settings.AUSUARIOS)),
      LSILOGRED(settings.SILOGRED),
      SICONTROLRED_(settings.SICONTROLRED),
      controlRedNow_(std::move(settings.controlRedNow)) {
    USUARIO.PONADMINISTRADOR(false, settings.administrator);
}

CLRED::~CLRED() = default;

void CLRED::CREADB(const fs::path& file) { createOnce(file, controlFields(), 1); }

bool CLRED::liveSlot(std::uint32_t record) {
    if (record == NREGISTRO) return false;
    if (DBCONTROL->RLOCK(record)) {
        DBCONTROL->UNLOCK(record);
        return false;
    }
    return true;
}

void CLRED::COMPROBARDB(const fs::path& file) {
    if (!fs::exists(file)) return;
    std::unique_ptr<DBSERVER> opened;
    try {
        opened = openSharedTable(file, true);
    } catch (const runtime::Error&) {
        // Removed by another instance between the look and the open.
        if (!fs::exists(file)) return;
        throw;
    }
    DBSERVER& table = *opened;
    bool remove = true;
    try {
        table.CONCURRENCYCONTROL(0);
        noteControlTableOpened();
        // Someone holding the control lock is working on the table now.
        if (!table.RLOCK(kControlRecord)) return;
        std::uint32_t n = table.RECCOUNT();
        // Only the first exclusive administrator's slot tells by its date
        // whether the table stays; any live slot keeps it.
        bool administratorSeen = false;
        for (std::uint32_t i = 2; i <= n && remove; ++i) {
            if (!table.RLOCK(i)) {
                remove = false;
                break;
            }
            table.UNLOCK(i);
            table.GOTO(i);
            if (!administratorSeen &&
                trimmed(table.FIELDGET("USUARIO")) == exclusiveAdministratorName()) {
                administratorSeen = true;
                if (table.FIELDGET("FECHA").asDate() == runtime::Date::today()) remove = false;
            }
        }
        // Removed while the control lock is held: an instance that opened
        // the old file finds, once it gets the lock, that the name now leads
        // elsewhere, and opens again. The table examined may itself be such
        // an old file, removed by another instance between this open and
        // the lock: the name then leads to that instance's new table, which
        // must stay.
        if (remove && table.stillNamed()) fs::remove(file);
    } catch (const std::exception&) {
        // A table that cannot be examined is left as it is.
    }
}

bool CLRED::waitForControlRecord() {
    auto start = std::chrono::steady_clock::now();
    while (!DBCONTROL->RLOCK(kControlRecord)) {
        if (std::chrono::steady_clock::now() - start > kControlPatience) return false;
        std::this_thread::sleep_for(kPause);
    }
    return true;
}

void CLRED::openControl(const fs::path& file) {
    DBCONTROL = openSharedTable(file, true);
    DBCONTROL->CONCURRENCYCONTROL(0);
}

bool CLRED::ABRIR() {
    FailureGuard guard(*this);
    const bool created = joinTable();
    if (USUARIO.LEXCLUSIVO) dbf::setExclusiveDefault(true);
    LOGABRIR(true);
    return created;
}

bool CLRED::joinTable() {
    fs::path file = sharedFile("ControlRed.dbf");
    bool created = false;
    bool goOnAsked = false;
    for (int attempt = 0;; ++attempt) {
        COMPROBARDB(file);
        created = !fs::exists(file);
        if (!created && LEXCLUSIVOTOTAL) {
            MIRADOSVECES();
            if (!goOnAsked &&
                !PREGUNTA(TRADUCE_(
                    "Se está intentado entrar en la aplicación en modo EXCLUSIVO y parece que hay "
                    "mas usuarios trabajando.%nSi realmente no hay mas usuarios, pulse el botón SI "
                    "para seguir ( si hay mas usuarios pueden provocarse errores )."))) {
                endProgram();
            }
            goOnAsked = true;
            // Whether others work is told by their slot locks, not by a
            // failed delete (an open file can always be deleted here).
            openControl(file);
            noteControlTableOpened();
            // A holder of the control lock is joining or changing slots now.
            bool others = !waitForControlRecord();
            // A table removed (and maybe replaced) between the open and the
            // lock tells nothing of the instances in the one named now.
            if (!others && !DBCONTROL->stillNamed()) {
                DBCONTROL.reset();
                if (attempt + 1 >= kJoinAttempts) endProgram();
                continue;
            }
            for (std::uint32_t i = 2; i <= DBCONTROL->RECCOUNT() && !others; ++i) {
                others = liveSlot(i);
            }
            // Removed while the control lock is held, as in COMPROBARDB.
            if (!others) fs::remove(file);
            DBCONTROL.reset();
            if (others) {
                MUESTRAERROR(TRADUCE_("No es posible entrar en modo EXCLUSIVO."));
                endProgram();
            }
        }
        if (created || !fs::exists(file)) {
            DBCONTROL = createControlLocked(file);
            created = DBCONTROL != nullptr;
            if (created) {
                controlHeld_ = true;
                break;
            }
        }
        try {
            if (fs::exists(file)) openControl(file);
        } catch (const runtime::Error&) {
            // Removed by another instance between the look and the open.
            if (fs::exists(file)) throw;
        }
        if (!DBCONTROL) {
            if (attempt + 1 >= kJoinAttempts) endProgram();
            continue;
        }
        noteControlTableOpened();
        if (controlRed()) {
            // Under SICONTROLRED joining waits for the control lock, asking
            // once the wait grows long: the exclusive administrator keeps
            // other copies out by holding it.
            if (!takeControlLock()) {
                DBCONTROL.reset();
                endProgram();
            }
        } else {
            // Without it nothing keeps a copy out. The lock is still taken
            // if it comes within the short wait, without a question: held
            // while the slot is claimed, it keeps another instance from
            // removing the table as one nobody holds in the meantime.
            controlHeld_ = waitForControlRecord();
        }
        if (DBCONTROL->stillNamed()) break;
        // The table was removed (and maybe replaced) between the open and
        // the lock.
        DESBLOQUEARCONTROL();
        controlHeld_ = false;
        DBCONTROL.reset();
        if (attempt + 1 >= kJoinAttempts) endProgram();
    }
    claimSlot();
    if (!controlRed() && controlHeld_) {
        // Taken only for the joining: while SICONTROLRED is off nobody keeps
        // it, the exclusive administrator neither.
        DBCONTROL->UNLOCK(kControlRecord);
        controlHeld_ = false;
    }
    DESBLOQUEARCONTROL();
    return created;
}

// Under the control lock: the first free slot (no user, lockable), else a new
// one; locked, written and committed before the control lock goes, so no two
// instances can take one slot.
void CLRED::claimSlot() {
    std::uint32_t n = DBCONTROL->RECCOUNT();
    NREGISTRO = 0;
    for (std::uint32_t i = 2; i <= n; ++i) {
        DBCONTROL->GOTO(i);
        if (!trimmed(DBCONTROL->FIELDGET("USUARIO")).empty()) continue;
        if (DBCONTROL->RLOCK(i)) {
            NREGISTRO = i;
            break;
        }
    }
    if (NREGISTRO == 0) {
        if (!core::appendOrTell(*DBCONTROL)) return;
        NREGISTRO = DBCONTROL->RECNO();
        // The append locks the new record unless another instance listing
        // the live slots is probing it at that instant; the probe lets go
        // at once.
        for (int i = 0; i < kJoinAttempts && !DBCONTROL->RLOCK(NREGISTRO); ++i) {
            std::this_thread::sleep_for(kPause / 10);
        }
    }
    DBCONTROL->GOTO(NREGISTRO);
    DBCONTROL->FIELDPUT("USUARIO", USUARIO.CNOMBRE);
    DBCONTROL->FIELDPUT("EMPRESA_TR", 0);
    DBCONTROL->FIELDPUT("EMPRESA_BL", 0);
    DBCONTROL->FIELDPUT("BLOQUEADA", false);
    DBCONTROL->FIELDPUT("HORA", "");
    DBCONTROL->FIELDPUT("FECHA", runtime::Date::today());
    if (!core::commitOrTell(*DBCONTROL)) return;
}

bool CLRED::BLOQUEARCONTROL() {
    FailureGuard guard(*this);
    if (!controlRed() || !DBCONTROL) return true;
    return takeControlLock();
}

bool CLRED::takeControlLock() {
    if (controlHeld_) return true;
    if (DBCONTROL->RLOCK(kControlRecord)) {
        controlHeld_ = true;
        return true;
    }
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        if (DBCONTROL->RLOCK(kControlRecord)) {
            controlHeld_ = true;
            return true;
        }
        if (std::chrono::steady_clock::now() - start > kControlPatience &&
            !PREGUNTA(TRADUCE_(
                "Hemos coincidido con alguien haciendo operaciones de red.%n¿ Reintentamos ?"))) {
            return false;
        }
        std::this_thread::sleep_for(kPause);
    }
}

void CLRED::DESBLOQUEARCONTROL() {
    FailureGuard guard(*this);
    // A lock taken is released even when the setting went off meanwhile;
    // the exclusive administrator keeps it once taken.
    if (LEXCLUSIVOTOTAL || !controlHeld_ || !DBCONTROL) return;
    DBCONTROL->UNLOCK(kControlRecord);
    controlHeld_ = false;
}

void CLRED::CERRAR() {
    if (NREGISTRO == 0) return;
    // The exclusive administrator deletes the table it leaves, but only when
    // no other instance holds a slot in it: deleting an open file succeeds
    // here, and would leave the others working on a table nobody else sees.
    // The slots are looked at, and the table removed, under the control
    // lock: an exclusive entry held it all along, an instance that became
    // exclusive during its run takes it now, and one that a joining instance
    // holds keeps the table.
    bool othersLive = !DBCONTROL || !DBCONTROL->USED();
    if (LEXCLUSIVOTOTAL && !othersLive) {
        try {
            if (!controlHeld_) controlHeld_ = waitForControlRecord();
            othersLive = !controlHeld_;
            for (std::uint32_t i = 2; i <= DBCONTROL->RECCOUNT() && !othersLive; ++i) {
                othersLive = liveSlot(i);
            }
        } catch (const std::exception&) {
            othersLive = true;
        }
    }
    const bool removeTable = LEXCLUSIVOTOTAL && !othersLive;
    if (DBCONTROL && DBCONTROL->USED()) {
        // Removed while the control lock is still held: an instance waiting
        // to join then finds, once it gets the lock, that the name leads
        // elsewhere, and never joins the table being left.
        if (removeTable) {
            std::error_code ec;
            fs::remove(sharedFile("ControlRed.dbf"), ec);
        }
        try {
            DBCONTROL->GOTO(NREGISTRO);
            DBCONTROL->FIELDPUT("USUARIO", "");
            DBCONTROL->FIELDPUT("EMPRESA_TR", 0);
            DBCONTROL->FIELDPUT("EMPRESA_BL", 0);
            DBCONTROL->FIELDPUT("BLOQUEADA", false);
            DBCONTROL->FIELDPUT("HORA", "");
            // A slot that cannot be written is freed by the end of its lock
            // all the same: leaving goes on without a word.
            static_cast<void>(DBCONTROL->COMMIT());
            DBCONTROL->UNLOCK();
        } catch (const std::exception&) {
            // Leaving never fails: the slot is freed by the lock's end anyway.
        }
        try {
            DBCONTROL->CLOSE();
        } catch (const std::exception&) {
            // As above.
        }
    }
    DBCONTROL.reset();
    controlHeld_ = false;
    NREGISTRO = 0;
    LOGCERRAR();
    DBSERVER::COMMITALL();
}

bool CLRED::waitForOtherWriters(int wanted) {
    int attempts = 0;
    for (bool again = true; again;) {
        if (!BLOQUEARCONTROL()) return false;
        again = false;
        std::uint32_t n = DBCONTROL->RECCOUNT();
        for (std::uint32_t i = 2; i <= n; ++i) {
            if (!liveSlot(i)) continue;
            DBCONTROL->GOTO(i);
            if (!DBCONTROL->FIELDGET("BLOQUEADA").asLogical()) continue;
            int held = static_cast<int>(DBCONTROL->FIELDGET("EMPRESA_BL").asNumber());
            // A request for every company (0) meets only holders of every
            // company; a company's request, that company's and those.
            if (held != wanted && held != 0) continue;
            std::string user = trimmed(DBCONTROL->FIELDGET("USUARIO"));
            DESBLOQUEARCONTROL();
            if (attempts < kLockRetries) {
                ++attempts;
                std::this_thread::sleep_for(kPause);
                again = true;
            } else {
                again = PREGUNTA(
                    _1(TRADUCE_("No es posible grabar datos porque el usuario [%1] está grabando "
                                "en este momento.%n%n          ¿ Volvemos a intentarlo ?"),
                       user));
                if (!again) return false;
            }
            break;
        }
    }
    return true;
}

bool CLRED::BLOQUEAR(std::optional<int> company) {
    FailureGuard guard(*this);
    if (!controlRed()) return true;
    // The slot was lost by a release that could not open the table again:
    // it is taken again before anything is written, and a table that still
    // cannot be opened is raised here.
    if (rejoinPending_) rejoin();
    int wanted = company.value_or(openCompanyNumber());
    if (NREGISTRO == 0 || !DBCONTROL) {
        if (TableRegistry* registry = SERVIDORES()) registry->LOCK();
        return true;
    }
    if (!waitForOtherWriters(wanted)) return false;
    if (TableRegistry* registry = SERVIDORES()) registry->LOCK();
    DBCONTROL->GOTO(NREGISTRO);
    DBCONTROL->FIELDPUT("EMPRESA_BL", wanted);
    DBCONTROL->FIELDPUT("BLOQUEADA", true);
    DBCONTROL->FIELDPUT("FECHA", runtime::Date::today());
    marksSet_ = true;
    // Committed before the control lock goes: the next holder of the control
    // lock must see the marks. Marks the others cannot see hold nobody off,
    // so the lock is refused then (after the message); the marks, the
    // registry's lock and the control lock go again all the same.
    if (!core::commitOrTell(*DBCONTROL)) {
        DBCONTROL->FIELDPUT("EMPRESA_BL", 0);
        DBCONTROL->FIELDPUT("BLOQUEADA", false);
        static_cast<void>(DBCONTROL->COMMIT());
        marksSet_ = false;
        if (TableRegistry* registry = SERVIDORES()) registry->UNLOCK();
        DESBLOQUEARCONTROL();
        return false;
    }
    DESBLOQUEARCONTROL();
    return true;
}

bool CLRED::lockForBulkWrite(std::optional<int> company) {
    FailureGuard guard(*this);
    bulkWrite_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{bulkWrite_};
    const fs::path file = sharedFile("ControlRed.dbf");
    if (!controlRed() || NREGISTRO != 0 || DBCONTROL || !fs::exists(file)) {
        return BLOQUEAR(company);
    }
    // An instance that never joined the control table has no slot to mark,
    // but it still waits for (or is refused by) a copy that holds the lock.
    openControl(file);
    struct Close {
        CLRED& net;
        ~Close() {
            net.DESBLOQUEARCONTROL();
            net.DBCONTROL.reset();
        }
    } close{*this};
    if (!waitForOtherWriters(company.value_or(openCompanyNumber()))) return false;
    if (TableRegistry* registry = SERVIDORES()) registry->LOCK();
    return true;
}

bool CLRED::BLOQUEAR_SIUNICO() { return ELUNICO(false) && BLOQUEAR(0); }

void CLRED::DESBLOQUEAR() {
    FailureGuard guard(*this);
    TableRegistry* registry = SERVIDORES();
    // Marks set while the setting was on are cleared even when it went off
    // meanwhile, or they would block every other writer.
    if ((controlRed() || marksSet_) && !USUARIO.LEXCLUSIVO && NREGISTRO > 0 && DBCONTROL) {
        DBCONTROL->GOTO(NREGISTRO);
        DBCONTROL->FIELDPUT("EMPRESA_BL", 0);
        DBCONTROL->FIELDPUT("BLOQUEADA", false);
        marksSet_ = false;
        if (registry && registry->SISEHAGRABADO())
            DBCONTROL->FIELDPUT("HORA", runtime::timeOfDay());
        // A slot that cannot be committed is the sign of a control table
        // lost (a network share gone): it is opened again and the slot
        // locked again, without a message, and the release goes on.
        bool committed = false;
        try {
            committed = DBCONTROL->COMMIT();
        } catch (const runtime::Error&) {
            committed = false;
        }
        if (!committed) {
            // The release runs on the way out of every save, destructors
            // included, where an error would end the program without its
            // report: a table that cannot be opened again (the user said No
            // to retrying, or three attempts failed) leaves the instance
            // without its table until the next write lock joins it again,
            // and the release goes on.
            try {
                reopenControl();
            } catch (const runtime::Error&) {
                DBCONTROL.reset();
                controlHeld_ = false;
                rejoinPending_ = true;
            }
        }
    }
    if (registry) {
        LOGGRABAR('G');
        registry->UNLOCK();
    }
}

void CLRED::reopenControl() {
    const fs::path file = sharedFile("ControlRed.dbf");
    std::unique_ptr<DBSERVER> old = std::move(DBCONTROL);
    bool sameTable = false;
    std::exception_ptr failure;
    try {
        openControl(file);
        // Asked once the name is open again: the old file still named then
        // is the one just opened.
        sameTable = old->stillNamed();
    } catch (const std::exception&) {
        DBCONTROL.reset();
        // A table that is there and still cannot be opened is raised once
        // the old handle is given up; one that is gone is joined afresh.
        if (fs::exists(file)) failure = std::current_exception();
    }
    try {
        old->UNLOCK(NREGISTRO);
        old->CLOSE();
    } catch (const std::exception&) {
        // The old handle is given up whatever state it is in.
    }
    old.reset();
    if (failure) std::rethrow_exception(failure);
    if (sameTable) {
        DBCONTROL->GOTO(NREGISTRO);
        // Another instance listing the live slots may be probing the record
        // at this instant; the probe lets go at once.
        for (int i = 0; i < kJoinAttempts; ++i) {
            if (DBCONTROL->RLOCK(NREGISTRO)) return;
            std::this_thread::sleep_for(kPause / 10);
        }
        // Still refused: an unlocked slot counts as free, so a slot is taken
        // again as after a change of file.
    }
    rejoin();
}

void CLRED::rejoin() {
    DBCONTROL.reset();
    NREGISTRO = 0;
    joinTable();
    rejoinPending_ = false;
    DBCONTROL->GOTO(NREGISTRO);
    DBCONTROL->FIELDPUT("EMPRESA_TR", NEMPRESA);
    DBCONTROL->FIELDPUT("RUTINA", CRUTINA);
    if (!core::commitOrTell(*DBCONTROL)) return;
}

void CLRED::PONEMPRESA(int company) {
    FailureGuard guard(*this);
    NEMPRESA = company;
    if (!BLOQUEAR(company)) endProgram();
    if (NREGISTRO > 0 && DBCONTROL) {
        DBCONTROL->GOTO(NREGISTRO);
        DBCONTROL->FIELDPUT("EMPRESA_TR", company);
        if (USUARIO.LEXCLUSIVO) {
            DBCONTROL->FIELDPUT("EMPRESA_BL", company);
            DBCONTROL->FIELDPUT("BLOQUEADA", company > 0);
        }
        // A company that cannot be recorded does not stop the entry: the
        // release that follows commits the slot again, or opens the table
        // again when it cannot.
        static_cast<void>(DBCONTROL->COMMIT());
    }
    DESBLOQUEAR();
    LOGGRABAR(company != 0 ? 'I' : 'F');
}

void CLRED::PONRUTINA(const std::string& routine) {
    FailureGuard guard(*this);
    if (!DBCONTROL || NREGISTRO == 0) return;
    CRUTINA = routine;
    DBCONTROL->GOTO(NREGISTRO);
    DBCONTROL->FIELDPUT("RUTINA", CRUTINA);
    // A routine that could not be recorded in the slot is told; the access
    // log records it all the same.
    static_cast<void>(core::commitOrTell(*DBCONTROL));
    LOGGRABAR(CRUTINA.empty() ? 'Z' : 'A');
}

bool CLRED::SICAMBIOS() {
    FailureGuard guard(*this);
    if (!DBCONTROL) return false;
    std::uint32_t n = DBCONTROL->RECCOUNT();
    if (n < 3) return false;
    bool changed = false;
    for (std::uint32_t i = 2; i <= n; ++i) {
        if (i == NREGISTRO) continue;
        DBCONTROL->GOTO(i);
        auto pos = std::find_if(AHORAS.begin(), AHORAS.end(),
                                [&](const auto& pair) { return pair.first == i; });
        int company = static_cast<int>(DBCONTROL->FIELDGET("EMPRESA_TR").asNumber());
        if (company == openCompanyNumber()) {
            std::string hour = DBCONTROL->FIELDGET("HORA").asString();
            if (pos != AHORAS.end()) {
                if (pos->second != hour) {
                    pos->second = hour;
                    changed = true;
                }
            } else if (!runtime::isBlankText(hour)) {
                AHORAS.emplace_back(i, hour);
                changed = true;
            }
        } else if (pos != AHORAS.end()) {
            AHORAS.erase(pos);
            changed = true;
        }
    }
    return changed;
}

bool CLRED::ELUNICO(bool sameCompany) {
    FailureGuard guard(*this);
    if (!DBCONTROL) return true;
    if (!BLOQUEARCONTROL()) return false;
    bool unique = true;
    std::uint32_t n = DBCONTROL->RECCOUNT();
    for (std::uint32_t i = 2; i <= n && n > 2; ++i) {
        if (!liveSlot(i)) continue;
        DBCONTROL->GOTO(i);
        if (sameCompany &&
            static_cast<int>(DBCONTROL->FIELDGET("EMPRESA_TR").asNumber()) != openCompanyNumber()) {
            continue;
        }
        unique = false;
        break;
    }
    DESBLOQUEARCONTROL();
    return unique;
}

bool CLRED::NO() { return USUARIO.LEXCLUSIVO || !DBCONTROL || DBCONTROL->RECCOUNT() <= 2; }

std::vector<std::string> CLRED::otherInstances() {
    FailureGuard guard(*this);
    std::vector<std::string> lines;
    if (!DBCONTROL) return lines;
    std::uint32_t n = DBCONTROL->RECCOUNT();
    for (std::uint32_t i = 2; i <= n; ++i) {
        if (!liveSlot(i)) continue;
        DBCONTROL->GOTO(i);
        std::string line = trimmed(DBCONTROL->FIELDGET("USUARIO")) + " : " +
                           trimmed(DBCONTROL->FIELDGET("RUTINA"));
        int company = static_cast<int>(DBCONTROL->FIELDGET("EMPRESA_TR").asNumber());
        if (company != 0) {
            if (std::optional<std::string> name = companyListName(company)) line += " - " + *name;
        }
        lines.push_back(line);
    }
    return lines;
}

void CLRED::MOSTRARESTADO() {
    std::vector<std::string> lines = otherInstances();
    if (lines.empty()) {
        MENSAJE(TRADUCE_("No hay mas usuarios"));
        return;
    }
    platform::ui().popupList(lines, 0);
}

void CLRED::MIRADOSVECES() {
    // The titles are compared untranslated.
    const std::string suite = runtime::w1252("Gestión VYR");
    platform::UserInterface& ui = platform::ui();
    const std::vector<std::string> titles = ui.windowTitles();
    std::vector<std::size_t> suiteWindows;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (titles[i].compare(0, suite.size(), suite) == 0) suiteWindows.push_back(i);
    }
    if (suiteWindows.size() < 2) return;
    for (std::size_t i = 0; i < 2; ++i) ui.showWindowOnTop(suiteWindows[i]);
    endProgram();
}

void CLRED::LOGABRIR(bool writeEntry) {
    if (!LSILOGRED) return;
    DBLOG.reset();
    fs::path file = sharedFile("RedLog.dbf");
    if (!fs::exists(file)) {
        createOnce(file,
                   {{"USUARIO", 'C', 30, 0},
                    {"EMPRESA", 'N', 3, 0},
                    {"ACCION", 'C', 1, 0},
                    {"PROCESO", 'C', 32, 0},
                    {"FECHA", 'D', 8, 0},
                    {"HORA", 'C', 8, 0},
                    {"FICHEROS", 'C', 9, 0}},
                   0);
    }
    // Opened as every table is: a log another program holds asks whether to
    // retry, and a log that cannot be opened is raised to the error report.
    DBLOG = openSharedTable(file, !LEXCLUSIVOTOTAL);
    if (writeEntry) LOGGRABAR('E');
}

void CLRED::LOGCERRAR() {
    if (!LSILOGRED) return;
    LOGGRABAR('T');
    LOGSOLTAR();
}

void CLRED::LOGSOLTAR() {
    if (DBLOG) {
        try {
            DBLOG->CLOSE();
        } catch (const std::exception&) {
            // Closing the log never stops the program.
        }
        DBLOG.reset();
    }
}

void CLRED::LOGGRABAR(char code) {
    if (!LSILOGRED) return;
    std::string tables;
    switch (code) {
        case 'A':
            routineOpen_ = true;
            break;
        case 'Z':
            if (!routineOpen_) return;
            routineOpen_ = false;
            break;
        case 'I':
            companyOpen_ = true;
            break;
        case 'F':
            if (routineOpen_) LOGGRABAR('Z');
            if (!companyOpen_) return;
            companyOpen_ = false;
            break;
        case 'T':
            if (routineOpen_) LOGGRABAR('Z');
            if (companyOpen_) LOGGRABAR('F');
            break;
        case 'G': {
            TableRegistry* registry = SERVIDORES();
            tables = registry ? registry->L64() : std::string();
            if (runtime::isBlankText(tables)) return;
            break;
        }
        default:
            break;
    }
    writeLogRecord(code, tables);
}

void CLRED::writeLogRecord(char code, const std::string& tables) {
    if (DBLOG && !DBLOG->USED()) DBLOG.reset();
    if (!DBLOG) {
        // The user has been asked, or the open tried three times, already.
        // Records are written from the release of the company write lock,
        // which runs on the way out of every save (destructors included),
        // where an error would end the program without its report: the
        // record is lost and the next one opens the log again.
        try {
            LOGABRIR(false);
        } catch (const std::exception&) {
            DBLOG.reset();
        }
    }
    if (!DBLOG) return;
    // A record that cannot be appended or committed is lost without a
    // message; the record's lock goes all the same.
    try {
        if (!DBLOG->APPEND()) return;
        const std::uint32_t record = DBLOG->RECNO();
        try {
            DBLOG->FIELDPUT("USUARIO", USUARIO.CNOMBRE);
            DBLOG->FIELDPUT("EMPRESA", code == 'T' ? 0 : NEMPRESA);
            DBLOG->FIELDPUT("ACCION", std::string(1, code));
            DBLOG->FIELDPUT("PROCESO", CRUTINA);
            DBLOG->FIELDPUT("FECHA", runtime::Date::today());
            DBLOG->FIELDPUT("HORA", runtime::timeOfDay());
            DBLOG->FIELDPUT("FICHEROS", tables);
            static_cast<void>(DBLOG->COMMIT());
        } catch (const std::exception&) {
            // As above.
        }
        DBLOG->UNLOCK(record);
    } catch (const std::exception&) {
        // The log never stops the work.
    }
}

bool CLRED::SIPERMISOS(bool administratorUser, bool administratorPermission, bool fullMenu,
                       bool exclusive) {
    bool ok = true;
    std::string reasons;
    auto reason = [&](const char* text) {
        reasons += "     " + TRADUCE_(text) + "\r\n";
        ok = false;
    };
    if (administratorUser && NUMUSUARIO != 0) {
        reason("- necesita haber entrado como usuario Administrador.");
    }
    if (administratorPermission && !USUARIO.LADMINISTRADOR) {
        reason("- tiene que tener permiso de administrador en su configuración de usuario.");
    }
    if (fullMenu && !USUARIO.LMENUCOMPLETO) {
        reason("- tiene que tener activado el menú completo en su configuración de usuario.");
    }
    if (exclusive && !USUARIO.LEXCLUSIVO) {
        if (NUMUSUARIO == 0) {
            if (!PREGUNTA(TRADUCE_("Para acceder a esta opción se precisa ser Administrador "
                                   "Exclusivo.") +
                          "\r\n\r\n" + TRADUCE_("¿ Pasamos a ser Administrador Exclusivo ?"))) {
                return false;
            }
            PONTEEXCLUSIVOTOTAL();
            return true;
        }
        reason("- tiene que haber entrado con acceso exclusivo al programa.");
    }
    if (!ok) MUESTRAERROR(TRADUCE_("No puede acceder a esta opción porque :") + "\r\n" + reasons);
    return ok;
}

bool CLRED::SIEXCLUSIVOTOTAL() {
    if (LEXCLUSIVOTOTAL) return true;
    if (NUMUSUARIO == 0) {
        if (!PREGUNTA(TRADUCE_("Para acceder a esta opción se precisa ser Administrador "
                               "Exclusivo.") +
                      "\r\n\r\n" + TRADUCE_("¿ Pasamos a ser Administrador Exclusivo ?"))) {
            return false;
        }
        PONTEEXCLUSIVOTOTAL();
        return true;
    }
    MUESTRAERROR(
        TRADUCE_("No puede acceder a esta opción porque se necesita que se haya entrado "
                 "como Administrador Exclusivo"));
    return false;
}

bool CLRED::SIEXCLUSIVOEMPRESA() {
    if (LEXCLUSIVOTOTAL || ELUNICO(true)) return true;
    MUESTRAERROR(
        TRADUCE_("No puede acceder a esta opción porque se necesita que sea el único "
                 "usuario en esta empresa."));
    return false;
}

void CLRED::PONTEEXCLUSIVOTOTAL() {
    if (LEXCLUSIVOTOTAL || NUMUSUARIO != 0) return;
    LEXCLUSIVOTOTAL = true;
    USUARIO.LEXCLUSIVO = true;
    CERRAR();
    ABRIR();
    dbf::setExclusiveDefault(true);
}

CLRED* clred() { return connection().get(); }

CLRED& INIRED(NetworkSettings settings) {
    connection() = std::make_unique<CLRED>(std::move(settings));
    return *connection();
}

void endNetwork() {
    if (connection()) connection()->CERRAR();
    connection().reset();
}

}  // namespace vyr::core
