#include "core/clred.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <thread>

#include "core/error_report.h"
#include "core/globals.h"
#include "core/inicio.h"
#include "core/table_registry.h"
#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "support/child.h"
#include "support/dbfread.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::core {
namespace {

namespace fs = std::filesystem;
using test::ScriptedUserInterface;
using What = ScriptedUserInterface::What;
using Clock = std::chrono::steady_clock;

// A registry that reports written tables, so releases stamp and log saves.
class WrittenRegistry : public TableRegistry {
public:
    void CERRAR() override {}
    void LOCK() override { ++locks; }
    void UNLOCK() override { ++unlocks; }
    bool SISEHAGRABADO() override { return true; }
    std::string L64() override { return "A        "; }
    int locks = 0;
    int unlocks = 0;
};

// Writes `text` into `file` all at once (the parent polls for it).
void signalFile(const fs::path& file, const std::string& text) {
    fs::path part = file.string() + ".part";
    std::ofstream(part) << text;
    fs::rename(part, file);
}

void waitForFile(const fs::path& file) {
    test::waitFor([&] { return fs::exists(file); }, std::chrono::seconds(30));
}

// The other instance: a run of this test program that does one thing on the
// data root of the environment and ends, driven by files in that root.
//   join            joins, says "ready", waits for "release", leaves
//   hold:N          joins, takes the write lock of company N, same
//   crash:N         joins, takes the write lock of company N, says "ready"
//                   and dies without leaving
//   save:N          joins, enters company N, saves once, same as join
//   control         holds the control lock of the existing table without a
//                   slot (an instance in the middle of joining), same
//   refuse          as join, answering No to every question it is asked
//   exclusive       as join, signed in as the administrator in exclusive mode
// VYR_CLRED_CONTROL "N" runs it with the control setting SICONTROLRED off.
int runChild(const std::string& action) {
    fs::path root = std::getenv("VYR_CLRED_ROOT");
    std::string name = std::getenv("VYR_CLRED_NAME") ? std::getenv("VYR_CLRED_NAME") : "Hijo";
    const char* control = std::getenv("VYR_CLRED_CONTROL");
    setFolders(root.string(), (root / "bin").string());
    NetworkSettings settings;
    settings.SILOGRED = true;
    settings.SICONTROLRED = !(control && std::string(control) == "N");
    CLRED& net = INIRED(settings);
    net.USUARIO.CNOMBRE = name;
    if (action == "exclusive") {
        net.USUARIO.PONADMINISTRADOR(true, AdministratorSettings{});
        net.LEXCLUSIVOTOTAL = true;
    }
    WrittenRegistry registry;
    installTableRegistry(&registry);
    std::string kind = action.substr(0, action.find(':'));
    std::optional<ScriptedUserInterface> refusing;
    if (kind == "refuse") refusing.emplace().allowUnusedAnswers().answerNo();
    if (kind == "control") {
        dbf::DBSERVER table(root / "Comun" / "ControlRed.dbf", true);
        table.CONCURRENCYCONTROL(0);
        if (!table.RLOCK(1)) return 4;
        signalFile(root / ("ready." + name), "0");
        waitForFile(root / ("release." + name));
        return 0;
    }
    net.ABRIR();
    int company =
        action.find(':') == std::string::npos ? 0 : std::atoi(action.c_str() + kind.size() + 1);
    if (kind == "hold" || kind == "crash") net.BLOQUEAR(company);
    if (kind == "save") {
        net.PONEMPRESA(company);
        net.BLOQUEAR(company);
        net.DESBLOQUEAR();
    }
    signalFile(root / ("ready." + name), std::to_string(net.slot()));
    if (kind == "crash") std::_Exit(0);
    waitForFile(root / ("release." + name));
    if (kind == "hold") net.DESBLOQUEAR();
    net.CERRAR();
    return 0;
}

class ChildMode : public ::testing::Environment {
public:
    void SetUp() override {
        const char* action = std::getenv("VYR_CLRED_CHILD");
        if (!action) return;
        // The child says why it ends early, for the parent's failure message.
        installProgramEnd([] { std::cerr << "program ended" << std::endl; });
        try {
            std::_Exit(runChild(action));
        } catch (const std::exception& error) {
            std::cerr << error.what() << std::endl;
            std::_Exit(3);
        }
    }
};
[[maybe_unused]] const auto* const kChildMode = ::testing::AddGlobalTestEnvironment(new ChildMode);

class NetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = dir_.path();
        fs::create_directories(root_ / "bin");
        fs::create_directories(root_ / "Comun");
        fs::create_directories(root_ / "VYR001");
        fs::path list = root_ / "Comun" / "Empresas.dbf";
        dbf::DBSERVER::DBCREATE(list, {{"NUMERO", 'N', 3, 0}, {"NOMBRE", 'C', 64, 0}});
        dbf::DBSERVER table(list, false);
        ASSERT_TRUE(table.APPEND());
        table.FIELDPUT("NUMERO", 1);
        table.FIELDPUT("NOMBRE", "PRIMERA");
        table.CLOSE();
        setFolders(root_.string(), (root_ / "bin").string());
        previousEnd_ = installProgramEnd([] { throw std::runtime_error("program ended"); });
    }
    void TearDown() override {
        endNetwork();
        children_.clear();
        installProgramEnd(previousEnd_);
        installTableRegistry(nullptr);
        setFolders("", "");
    }

    // Starts another instance (with the control setting off unless
    // `control`).
    void start(const std::string& action, const std::string& name, bool control = true) {
        children_.push_back(std::make_unique<test::Child>(
            "/proc/self/exe", std::vector<std::string>{},
            std::map<std::string, std::string>{{"VYR_CLRED_CHILD", action},
                                               {"VYR_CLRED_ROOT", root_.string()},
                                               {"VYR_CLRED_NAME", name},
                                               {"VYR_CLRED_CONTROL", control ? "S" : "N"}},
            root_ / ("stderr." + name)));
    }
    // Starts another instance and waits until it is ready; its slot.
    int other(const std::string& action, const std::string& name = "Hijo", bool control = true) {
        start(action, name, control);
        fs::path ready = root_ / ("ready." + name);
        EXPECT_TRUE(test::waitFor([&] { return fs::exists(ready); }, std::chrono::seconds(30)))
            << test::readFile(root_ / ("stderr." + name));
        return std::atoi(test::readFile(ready).c_str());
    }
    void release(const std::string& name = "Hijo") {
        signalFile(root_ / ("release." + name), "");
        for (auto& child : children_) child->wait();
    }
    CLRED& join(bool log = false) {
        NetworkSettings settings;
        settings.SILOGRED = log;
        CLRED& net = INIRED(settings);
        net.ABRIR();
        return net;
    }
    static double seconds(Clock::time_point since) {
        return std::chrono::duration<double>(Clock::now() - since).count();
    }

    test::TempDir dir_;
    fs::path root_;
    std::vector<std::unique_ptr<test::Child>> children_;
    ProgramEnd previousEnd_;
};

TEST_F(NetworkTest, ConflictingWriterWaitsThreeTimesThenAsks) {
    other("hold:1");
    CLRED& net = join();
    ScriptedUserInterface ui;
    ui.answerNo();
    auto start = Clock::now();
    EXPECT_FALSE(net.BLOQUEAR(1));
    EXPECT_GE(seconds(start), 0.6);
    ASSERT_EQ(ui.texts(What::Ask).size(), 1u);
    EXPECT_NE(ui.texts(What::Ask)[0].find("el usuario [Hijo] est\xE1 grabando"), std::string::npos);

    // Yes retries at once and asks again at the next conflict.
    ui.clear();
    ui.answerYes().answerNo();
    start = Clock::now();
    EXPECT_FALSE(net.BLOQUEAR(1));
    EXPECT_EQ(ui.texts(What::Ask).size(), 2u);

    release();
    ui.clear();
    EXPECT_TRUE(net.BLOQUEAR(1));
    EXPECT_TRUE(ui.events().empty());
    net.DESBLOQUEAR();
}

TEST_F(NetworkTest, WhichRequestsConflict) {
    struct Case {
        std::string held;  // the other instance's lock
        int wanted;
        bool conflict;
    };
    const Case cases[] = {
        {"hold:1", 2, false},  // other companies never block each other
        {"hold:1", 1, true},
        {"hold:0", 2, true},  // a lock of every company blocks every writer
        {"hold:0", 0, true},
        {"hold:1", 0, false},  // a request for every company waits only for those
    };
    int run = 0;
    for (const Case& c : cases) {
        std::string name = "Hijo" + std::to_string(run++);
        other(c.held, name);
        CLRED& net = join();
        ScriptedUserInterface ui;
        if (c.conflict) ui.answerNo();
        EXPECT_EQ(net.BLOQUEAR(c.wanted), !c.conflict) << c.held << " / " << c.wanted;
        if (!c.conflict) net.DESBLOQUEAR();
        endNetwork();
        release(name);
        children_.clear();
    }
}

TEST_F(NetworkTest, DeadHolderNeverBlocks) {
    int deadSlot = other("crash:1");
    children_.back()->wait();
    // Joining while the dead slot still names its user and its lock: the
    // table is kept by nobody alive, so it is made afresh.
    CLRED& net = join();
    EXPECT_EQ(net.slot(), 2u);
    ScriptedUserInterface ui;
    auto start = Clock::now();
    EXPECT_TRUE(net.BLOQUEAR(1));
    EXPECT_LT(seconds(start), 0.5);
    EXPECT_TRUE(ui.events().empty());
    net.DESBLOQUEAR();
    EXPECT_EQ(deadSlot, 2);
}

TEST_F(NetworkTest, DeadSlotInALiveTableIsSkippedAndNeverBlocks) {
    other("join", "Vivo");
    other("crash:1", "Muerto");
    children_.back()->wait();
    CLRED& net = join();
    EXPECT_EQ(net.slot(), 4u);  // the dead slot keeps its name and is not reused
    ScriptedUserInterface ui;
    EXPECT_TRUE(net.BLOQUEAR(1));
    EXPECT_TRUE(ui.events().empty());
    net.DESBLOQUEAR();
    EXPECT_EQ(net.otherInstances(), std::vector<std::string>{"Vivo : "});
    release("Vivo");
}

TEST_F(NetworkTest, InstancesJoiningTogetherGetTheirOwnSlots) {
    for (int i = 0; i < 4; ++i) {
        start("join", "N" + std::to_string(i));
    }
    std::set<int> slots;
    for (int i = 0; i < 4; ++i) {
        fs::path ready = root_ / ("ready.N" + std::to_string(i));
        ASSERT_TRUE(test::waitFor([&] { return fs::exists(ready); }, std::chrono::seconds(30)));
        slots.insert(std::atoi(test::readFile(ready).c_str()));
    }
    EXPECT_EQ(slots, (std::set<int>{2, 3, 4, 5}));
    for (int i = 0; i < 4; ++i) signalFile(root_ / ("release.N" + std::to_string(i)), "");
    for (auto& child : children_) EXPECT_EQ(child->wait(), 0);
}

TEST_F(NetworkTest, SavesOfOthersAreNoticedOnce) {
    ASSERT_TRUE(ABREEMPRESA(1));
    CLRED& net = join();
    EXPECT_FALSE(net.SICAMBIOS());  // only the own slot
    other("save:1");
    EXPECT_TRUE(net.SICAMBIOS());
    EXPECT_FALSE(net.SICAMBIOS());
    EXPECT_TRUE(net.ELUNICO(false) == false);
    EXPECT_FALSE(net.ELUNICO(true));
    EXPECT_EQ(net.otherInstances(), std::vector<std::string>{"Hijo :  - PRIMERA"});
    {
        // The other instances show as a pop-up list, none of it chosen.
        ScriptedUserInterface ui;
        net.MOSTRARESTADO();
        ASSERT_EQ(ui.events().size(), 1u);
        EXPECT_EQ(ui.events()[0].what, What::PopupList);
        EXPECT_EQ(ui.events()[0].text, "Hijo :  - PRIMERA");
        EXPECT_EQ(ui.events()[0].position, 0);
    }
    release();
    {
        ScriptedUserInterface ui;
        net.MOSTRARESTADO();
        EXPECT_EQ(ui.texts(What::Message), std::vector<std::string>{"No hay mas usuarios"});
    }
    EXPECT_TRUE(net.ELUNICO(false));
    EXPECT_TRUE(net.SICAMBIOS());  // it left the company
}

TEST_F(NetworkTest, NotJoinedLockIsGrantedAndReleaseStillCommitsAndLogs) {
    WrittenRegistry registry;
    installTableRegistry(&registry);
    NetworkSettings settings;
    settings.SILOGRED = true;
    CLRED& net = INIRED(settings);
    ScriptedUserInterface ui;
    EXPECT_TRUE(net.BLOQUEAR(1));
    net.DESBLOQUEAR();
    EXPECT_EQ(registry.locks, 1);
    EXPECT_EQ(registry.unlocks, 1);
    EXPECT_FALSE(fs::exists(root_ / "Comun" / "ControlRed.dbf"));
    dbf::DBSERVER log(root_ / "Comun" / "RedLog.dbf", true, true);
    ASSERT_EQ(log.RECCOUNT(), 1u);
    log.GOTO(1);
    EXPECT_EQ(log.FIELDGET("ACCION").asString(), "G");
    EXPECT_EQ(log.FIELDGET("FICHEROS").asString(), "A        ");
}

TEST_F(NetworkTest, AccessLogRecordsARun) {
    NetworkSettings settings;
    settings.SILOGRED = true;
    CLRED& net = INIRED(settings);
    net.ABRIR();
    net.PONRUTINA("");  // "Z" without "A": nothing
    net.PONEMPRESA(1);
    net.PONRUTINA("EXPORTAR");
    net.CERRAR();
    // Read back by an independent reader.
    const std::string log = test::readWithDbfread(
        root_ / "Comun" / "RedLog.dbf",
        "for r in table:\n"
        "    print(r['ACCION'], r['EMPRESA'], r['PROCESO'], r['USUARIO'], sep='|')\n");
    EXPECT_EQ(log,
              "E|0||Administrador\n"
              "I|1||Administrador\n"
              "A|1|EXPORTAR|Administrador\n"
              "Z|1|EXPORTAR|Administrador\n"
              "F|1|EXPORTAR|Administrador\n"
              "T|0|EXPORTAR|Administrador\n");
}

TEST_F(NetworkTest, LogOffWritesNothingAndControlOffGrantsAtOnce) {
    NetworkSettings settings;
    settings.SICONTROLRED = false;
    CLRED& net = INIRED(settings);
    net.ABRIR();
    net.PONEMPRESA(1);
    EXPECT_FALSE(fs::exists(root_ / "Comun" / "RedLog.dbf"));
    other("hold:1");
    ScriptedUserInterface ui;
    auto start = Clock::now();
    EXPECT_TRUE(net.BLOQUEARCONTROL());
    EXPECT_TRUE(net.BLOQUEAR(1));
    EXPECT_LT(seconds(start), 0.5);
    net.DESBLOQUEAR();
    EXPECT_TRUE(ui.events().empty());
    release();
}

TEST_F(NetworkTest, ControlSwitchedOffDuringTheRunActsAtOnce) {
    bool control = true;
    NetworkSettings settings;
    settings.controlRedNow = [&] { return control; };
    CLRED& net = INIRED(settings);
    net.ABRIR();
    auto ownMark = [&] {
        dbf::DBSERVER table(root_ / "Comun" / "ControlRed.dbf", true);
        table.GOTO(net.slot());
        return table.FIELDGET("BLOQUEADA").asLogical();
    };
    // Taken while on, released after the switch-off: the mark still goes.
    ASSERT_TRUE(net.BLOQUEAR(1));
    EXPECT_TRUE(ownMark());
    control = false;
    net.DESBLOQUEAR();
    EXPECT_FALSE(ownMark());

    other("hold:1");
    ScriptedUserInterface ui;
    EXPECT_TRUE(net.BLOQUEAR(1));
    EXPECT_FALSE(ownMark());
    net.DESBLOQUEAR();
    control = true;
    ui.answerNo();
    EXPECT_FALSE(net.BLOQUEAR(1));
    release();
}

TEST_F(NetworkTest, LeavingFreesTheSlotForTheNextInstance) {
    CLRED& net = join();
    EXPECT_EQ(net.slot(), 2u);
    EXPECT_TRUE(net.NO());
    other("join");
    EXPECT_FALSE(net.NO());
    release();
    net.CERRAR();
    CLRED& again = join();
    // The table was made afresh: nobody alive held it.
    EXPECT_EQ(again.slot(), 2u);
    dbf::DBSERVER table(root_ / "Comun" / "ControlRed.dbf", true, true);
    EXPECT_EQ(table.RECCOUNT(), 2u);
}

TEST_F(NetworkTest, AccessChecksListEveryUnmetRequirement) {
    CLRED& net = join();
    net.NUMUSUARIO = 3;
    net.USUARIO = CLUSUARIO();
    ScriptedUserInterface ui;
    EXPECT_FALSE(net.SIPERMISOS(true, true, true, true));
    ASSERT_EQ(ui.texts(What::Message).size(), 1u);
    std::string box = ui.texts(What::Message)[0];
    auto a = box.find("usuario Administrador");
    auto b = box.find("permiso de administrador");
    auto c = box.find("men\xFA completo");
    auto d = box.find("acceso exclusivo");
    EXPECT_TRUE(a < b && b < c && c < d && d != std::string::npos) << box;
    EXPECT_TRUE(box.starts_with("No puede acceder a esta opci\xF3n porque :\r\n     - "));
    ui.clear();
    EXPECT_TRUE(net.SIPERMISOS(false, false, false, false));
    EXPECT_FALSE(net.SIEXCLUSIVOTOTAL());
    EXPECT_EQ(ui.texts(What::Message).size(), 1u);
}

TEST_F(NetworkTest, OnlyInstanceOnTheCompanyIgnoresOtherCompanies) {
    ASSERT_TRUE(ABREEMPRESA(1));
    ScriptedUserInterface ui;
    other("save:2", "OtraEmpresa");
    CLRED& net = join();
    EXPECT_TRUE(net.SIEXCLUSIVOEMPRESA());
    EXPECT_FALSE(net.ELUNICO(false));
    other("save:1", "MismaEmpresa");
    EXPECT_FALSE(net.SIEXCLUSIVOEMPRESA());
    ASSERT_EQ(ui.texts(What::Message).size(), 1u);
    EXPECT_NE(ui.texts(What::Message)[0].find("el \xFAnico usuario en esta empresa"),
              std::string::npos);
    signalFile(root_ / "release.OtraEmpresa", "");
    release("MismaEmpresa");
}

TEST_F(NetworkTest, AdministratorMayBecomeExclusive) {
    CLRED& net = join(true);
    ScriptedUserInterface ui;
    ui.answerNo();
    EXPECT_FALSE(net.SIEXCLUSIVO());
    EXPECT_TRUE(ui.texts(What::Message).empty());
    ui.answerYes();
    EXPECT_TRUE(net.SIEXCLUSIVO());
    EXPECT_TRUE(net.LEXCLUSIVOTOTAL);
    EXPECT_EQ(net.slot(), 2u);
    // Becoming exclusive keeps the user's name, in the slot and the log.
    EXPECT_EQ(net.USUARIO.CNOMBRE, "Administrador");
    EXPECT_EQ(test::dbfreadFields(root_ / "Comun" / "ControlRed.dbf", "USUARIO"),
              (std::vector<std::string>{"", "Administrador"}));
    EXPECT_TRUE(net.SIEXCLUSIVOTOTAL());
    EXPECT_TRUE(net.SIEXCLUSIVOEMPRESA());
    net.CERRAR();
    EXPECT_FALSE(fs::exists(root_ / "Comun" / "ControlRed.dbf"));
    dbf::setExclusiveDefault(false);
}

// The exclusive administrator, as the sign-in makes it, holds the control
// lock while it works: another copy starting then waits, is asked, and on
// No ends without ever taking a slot.
TEST_F(NetworkTest, TheExclusiveAdministratorKeepsOtherCopiesOut) {
    NetworkSettings settings;
    CLRED& net = INIRED(settings);
    net.LEXCLUSIVOTOTAL = true;
    EXPECT_TRUE(net.ABRIR()) << "a table of its own";
    start("refuse", "Otro");
    EXPECT_EQ(children_.back()->wait(std::chrono::seconds(30)), 1);
    EXPECT_NE(test::readFile(root_ / "stderr.Otro").find("program ended"), std::string::npos)
        << test::readFile(root_ / "stderr.Otro");
    EXPECT_FALSE(fs::exists(root_ / "ready.Otro"));
    EXPECT_EQ(test::dbfreadFields(root_ / "Comun" / "ControlRed.dbf", "USUARIO"),
              (std::vector<std::string>{"", "Administrador"}));
    net.CERRAR();
    EXPECT_FALSE(fs::exists(root_ / "Comun" / "ControlRed.dbf"));
}

// Another copy of the program signed in as the exclusive administrator
// holds its slot, under the exclusive name, for its whole session and, with
// the control setting on, the control lock: a copy starting then is asked
// whether to retry and, on No, ends without a slot; once the exclusive
// session ends, the next copy joins a table of its own.
TEST_F(NetworkTest, AnExclusiveSessionInAnotherProcessKeepsTheNextCopyOut) {
    const fs::path file = root_ / "Comun" / "ControlRed.dbf";
    EXPECT_EQ(other("exclusive", "Exclusivo"), 2);
    EXPECT_EQ(test::dbfreadFields(file, "USUARIO"),
              (std::vector<std::string>{"", "Administrador EXCLUSIVO"}));
    {
        NetworkSettings settings;
        CLRED& net = INIRED(settings);
        ScriptedUserInterface ui;
        ui.answerNo();
        EXPECT_THROW(net.ABRIR(), std::runtime_error);
        EXPECT_EQ(
            ui.texts(What::Ask),
            std::vector<std::string>{"Hemos coincidido con alguien haciendo operaciones de red.\r\n"
                                     "\xbf Reintentamos ?"});
        EXPECT_EQ(net.slot(), 0u);
        endNetwork();
    }
    EXPECT_EQ(test::dbfreadFields(file, "USUARIO"),
              (std::vector<std::string>{"", "Administrador EXCLUSIVO"}));
    release("Exclusivo");
    children_.clear();
    EXPECT_FALSE(fs::exists(file)) << "the exclusive session removes its table";
    NetworkSettings settings;
    EXPECT_TRUE(INIRED(settings).ABRIR());
    endNetwork();
}

// With the control setting off nothing keeps a copy out: the exclusive
// session does not keep the control lock, and the next copy joins beside
// it in a slot of its own without a question. The exclusive session then
// leaves the table to it.
TEST_F(NetworkTest, WithTheControlOffACopyJoinsBesideAnExclusiveSession) {
    const fs::path file = root_ / "Comun" / "ControlRed.dbf";
    EXPECT_EQ(other("exclusive", "Exclusivo", false), 2);
    NetworkSettings settings;
    settings.SICONTROLRED = false;
    CLRED& net = INIRED(settings);
    net.USUARIO.CNOMBRE = "Otra";
    ScriptedUserInterface ui;
    const auto start = Clock::now();
    EXPECT_FALSE(net.ABRIR());
    EXPECT_LT(seconds(start), 2.0);
    EXPECT_EQ(net.slot(), 3u);
    EXPECT_TRUE(ui.events().empty());
    release("Exclusivo");
    EXPECT_EQ(test::dbfreadFields(file, "USUARIO"), (std::vector<std::string>{"", "", "Otra"}));
    endNetwork();
}

// Another instance works when it holds a slot (joined with the control
// setting on or off), or while it holds the control lock in the middle of
// joining (no slot yet).
TEST_F(NetworkTest, ExclusiveEntryRefusedWhileOthersWork) {
    for (const auto& [action, control] : std::vector<std::pair<std::string, bool>>{
             {"join", true}, {"join", false}, {"control", true}}) {
        SCOPED_TRACE(action + (control ? "" : ", control off"));
        CLRED::CREADB(root_ / "Comun" / "ControlRed.dbf");
        other(action, action, control);
        fs::remove(root_ / ("ready." + action));
        NetworkSettings settings;
        settings.SICONTROLRED = control;
        CLRED& net = INIRED(settings);
        net.LEXCLUSIVOTOTAL = true;
        ScriptedUserInterface ui;
        ui.answerYes();
        EXPECT_THROW(net.ABRIR(), std::runtime_error);
        EXPECT_EQ(ui.texts(What::Message),
                  std::vector<std::string>{"No es posible entrar en modo EXCLUSIVO."});
        EXPECT_TRUE(fs::exists(root_ / "Comun" / "ControlRed.dbf"));
        release(action);
        children_.clear();
        fs::remove(root_ / ("release." + action));
    }
}

// Another instance works when it holds a slot, or while it holds the control
// lock in the middle of joining: becoming exclusive then leaves the table
// only under that lock, so the table stays, and the entry is refused.
TEST_F(NetworkTest, BecomingExclusiveWhileOthersWorkKeepsTheirTable) {
    for (const char* action : {"join", "control"}) {
        SCOPED_TRACE(action);
        CLRED& net = join();
        const int otherSlot = other(action, action);
        ScriptedUserInterface ui;
        // Yes to becoming exclusive, Yes to going on: the program ends.
        ui.answerYes().answerYes();
        EXPECT_THROW(net.SIEXCLUSIVO(), std::runtime_error);
        EXPECT_EQ(ui.texts(What::Message),
                  std::vector<std::string>{"No es posible entrar en modo EXCLUSIVO."});
        ASSERT_TRUE(fs::exists(root_ / "Comun" / "ControlRed.dbf"));
        if (otherSlot != 0) {
            dbf::DBSERVER table(root_ / "Comun" / "ControlRed.dbf", true);
            table.GOTO(otherSlot);
            EXPECT_EQ(runtime::alltrim(table.FIELDGET("USUARIO").asString()), action);
            EXPECT_FALSE(table.RLOCK(otherSlot));  // still held by the other instance
            table.CLOSE();
        }
        dbf::setExclusiveDefault(false);
        endNetwork();
        release(action);
        children_.clear();
    }
}

// Makes every later write through this process's handle of the file
// `identity` fail and drops that handle's locks, as a lost network share
// does: the handle's descriptor is replaced by a read-only one of the same
// file.
void loseFile(const struct stat& identity) {
    int lost = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        const int fd = std::stoi(entry.path().filename().string());
        struct stat st {};
        if (::fstat(fd, &st) != 0 || st.st_dev != identity.st_dev || st.st_ino != identity.st_ino)
            continue;
        const int readOnly = ::open(entry.path().c_str(), O_RDONLY);
        ASSERT_GE(readOnly, 0);
        ASSERT_GE(::dup2(readOnly, fd), 0);
        ::close(readOnly);
        ++lost;
    }
    ASSERT_EQ(lost, 1);
}

// The release's commit of the slot fails after another instance replaced
// the table (the slot's lock was lost with the file): the instance joins the
// table the name now leads to in a slot of its own, and never takes the
// other's slot nor frees it when it leaves.
TEST_F(NetworkTest, FailedReleaseNeverTakesTheSlotOfAReplacingTable) {
    const fs::path control = root_ / "Comun" / "ControlRed.dbf";
    ASSERT_TRUE(ABREEMPRESA(1));
    CLRED& net = join();
    net.PONEMPRESA(1);
    ASSERT_TRUE(net.BLOQUEAR(1));
    struct stat joined {};
    ASSERT_EQ(::stat(control.c_str(), &joined), 0);
    fs::remove(control);
    CLRED replacing({});
    replacing.USUARIO.CNOMBRE = "Sustituta";
    replacing.ABRIR();
    ASSERT_EQ(replacing.slot(), net.slot());
    loseFile(joined);

    net.DESBLOQUEAR();
    EXPECT_NE(net.slot(), replacing.slot());
    auto slotUser = [&](std::uint32_t slot) {
        dbf::DBSERVER table(control, true);
        table.CONCURRENCYCONTROL(0);
        EXPECT_FALSE(table.RLOCK(slot)) << slot << " is held by nobody";
        table.GOTO(slot);
        return std::string(runtime::alltrim(table.FIELDGET("USUARIO").asString())) + "|" +
               std::to_string(static_cast<int>(table.FIELDGET("EMPRESA_TR").asNumber()));
    };
    EXPECT_EQ(slotUser(replacing.slot()), "Sustituta|0");
    EXPECT_EQ(slotUser(net.slot()), "Administrador|1");
    net.CERRAR();
    EXPECT_EQ(slotUser(replacing.slot()), "Sustituta|0");
    replacing.CERRAR();
}

// The release's commit of the slot fails and the table under the name cannot
// be opened again (it is damaged). The release runs on the way out of saves,
// destructors included: it lets no error out, still logs and unlocks the
// registry; the next write lock joins again, and raises while the table
// still cannot be opened.
TEST_F(NetworkTest, AReleaseThatCannotOpenTheTableAgainGoesOnAndTheNextLockRaises) {
    const fs::path control = root_ / "Comun" / "ControlRed.dbf";
    WrittenRegistry registry;
    installTableRegistry(&registry);
    CLRED& net = join();
    ASSERT_TRUE(net.BLOQUEAR(1));
    struct stat joined {};
    ASSERT_EQ(::stat(control.c_str(), &joined), 0);
    fs::remove(control);
    std::ofstream(control, std::ios::binary) << "esto no es una tabla";
    loseFile(joined);

    EXPECT_NO_THROW(net.DESBLOQUEAR());
    EXPECT_EQ(registry.unlocks, 1);
    EXPECT_THROW(net.BLOQUEAR(1), runtime::Error);
    EXPECT_EQ(registry.locks, 1) << "nothing is written without the table";
    EXPECT_EQ(test::readFile(control), "esto no es una tabla");

    fs::remove(control);
    ASSERT_TRUE(net.BLOQUEAR(1));
    EXPECT_EQ(net.slot(), 2u);
    net.DESBLOQUEAR();
    net.CERRAR();
}

TEST_F(NetworkTest, ErrorReportLeavesTheTableUnlessTheErrorCameFromIt) {
    CLRED& net = join();
    ScriptedUserInterface ui;
    ui.answerNo().answerNo();
    runtime::Error::Fields inside;
    inside.operation = "CLRED:BLOQUEAR";
    reportProgramError(runtime::Error(inside));
    EXPECT_EQ(net.slot(), 2u);
    runtime::Error::Fields elsewhere;
    elsewhere.operation = "DBUSEAREA";
    reportProgramError(runtime::Error(elsewhere));
    EXPECT_EQ(net.slot(), 0u);
    EXPECT_TRUE(fs::exists(root_ / "bin" / "error.1"));
    EXPECT_TRUE(fs::exists(root_ / "bin" / "error.2"));
}

// Instances that start together over a table left behind by a dead run: the
// first to look removes the stale table while the others may be creating or
// opening theirs. Each must end up in its own slot of the one table that the
// shared folder names, its slot locked there.
TEST_F(NetworkTest, InstancesStartingTogetherOverAStaleTableShareOneTable) {
    const fs::path control = root_ / "Comun" / "ControlRed.dbf";
    for (int round = 0; round < 4; ++round) {
        CLRED::CREADB(control);
        {
            dbf::DBSERVER stale(control, false);
            ASSERT_TRUE(stale.APPEND());
            stale.FIELDPUT("USUARIO", "Muerto");
            stale.CLOSE();
        }
        const int count = 6;
        for (int i = 0; i < count; ++i) {
            start("join", "R" + std::to_string(round) + "N" + std::to_string(i));
        }
        std::set<int> slots;
        for (int i = 0; i < count; ++i) {
            std::string name = "R" + std::to_string(round) + "N" + std::to_string(i);
            fs::path ready = root_ / ("ready." + name);
            ASSERT_TRUE(test::waitFor([&] { return fs::exists(ready); }, std::chrono::seconds(30)))
                << test::readFile(root_ / ("stderr." + name));
            int slot = std::atoi(test::readFile(ready).c_str());
            slots.insert(slot);
            dbf::DBSERVER table(control, true);
            table.CONCURRENCYCONTROL(0);
            ASSERT_TRUE(table.GOTO(slot));
            EXPECT_EQ(runtime::alltrim(table.FIELDGET("USUARIO").asString()), name);
            EXPECT_FALSE(table.RLOCK(slot)) << name << " does not hold its slot";
        }
        EXPECT_EQ(slots.size(), static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            signalFile(root_ / ("release.R" + std::to_string(round) + "N" + std::to_string(i)), "");
        }
        for (auto& child : children_) EXPECT_EQ(child->wait(), 0);
        children_.clear();
        fs::remove(control);
    }
}

// The same race made to happen: at one of its opens of the control table,
// before it takes the table's control lock, the starting instance is
// overtaken by another one that removes that table (nobody alive holds it)
// and joins a new one. Whether it was looking for a stale table, opening
// the table to join it or to enter exclusively, the starting instance must
// not remove the new table nor join the old one.
TEST_F(NetworkTest, TableReplacedBetweenTheOpenAndTheControlLockIsNeverLost) {
    struct Case {
        const char* what;
        bool liveHolder;  // the old table is held by an instance that leaves then
        bool exclusive;
        int open;  // the open of the starting instance overtaken (1 = first)
    };
    const Case cases[] = {
        {"looking for a stale table", false, false, 1},
        {"opening the table to join it", true, false, 2},
        {"opening the table to enter exclusively", true, true, 2},
    };
    const fs::path control = root_ / "Comun" / "ControlRed.dbf";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLRED::CREADB(control);
        {
            dbf::DBSERVER stale(control, false);
            ASSERT_TRUE(stale.APPEND());
            stale.FIELDPUT("USUARIO", "Muerto");
            stale.CLOSE();
        }
        CLRED holder({});
        holder.USUARIO.CNOMBRE = "Saliente";
        if (c.liveHolder) holder.ABRIR();
        CLRED overtaking({});
        overtaking.USUARIO.CNOMBRE = "Adelanta";
        CLRED starting({});
        starting.USUARIO.CNOMBRE = "Arranca";
        starting.LEXCLUSIVOTOTAL = c.exclusive;

        int opens = 0;
        bool acting = false;
        ControlTableOpened previous = installControlTableOpened([&] {
            if (acting || ++opens != c.open) return;
            acting = true;
            if (c.liveHolder) holder.CERRAR();
            overtaking.ABRIR();
            acting = false;
        });
        ScriptedUserInterface ui;
        if (c.exclusive) {
            ui.answerYes();  // to going on although others seem to work
            // The overtaking instance is live in the table the name leads to.
            EXPECT_THROW(starting.ABRIR(), std::runtime_error);
            EXPECT_EQ(ui.texts(What::Message),
                      std::vector<std::string>{"No es posible entrar en modo EXCLUSIVO."});
            EXPECT_EQ(ui.texts(What::Ask).size(), 1u);
        } else {
            starting.ABRIR();
        }
        installControlTableOpened(previous);
        EXPECT_GE(opens, c.open);  // the other instance did overtake

        std::vector<CLRED*> joined{&overtaking};
        if (!c.exclusive) joined.push_back(&starting);
        dbf::DBSERVER table(control, true);
        table.CONCURRENCYCONTROL(0);
        std::set<std::uint32_t> slots;
        for (CLRED* net : joined) {
            slots.insert(net->slot());
            ASSERT_TRUE(table.GOTO(net->slot()));
            EXPECT_EQ(runtime::alltrim(table.FIELDGET("USUARIO").asString()), net->USUARIO.CNOMBRE);
            EXPECT_FALSE(table.RLOCK(net->slot()))
                << net->USUARIO.CNOMBRE << " does not hold its slot";
        }
        EXPECT_EQ(slots.size(), joined.size());
        table.CLOSE();
        for (CLRED* net : joined) net->CERRAR();
        dbf::setExclusiveDefault(false);
        fs::remove(control);
    }
}

// A table left by copies that ended is removed unless its first slot of
// the exclusive administrator is dated today; a later such slot does not
// count.
TEST_F(NetworkTest, OnlyTheFirstExclusiveAdministratorSlotKeepsALeftTable) {
    const fs::path file = root_ / "Comun" / "ControlRed.dbf";
    const struct {
        const char* what;
        int firstDaysAgo, secondDaysAgo;
        bool kept;
    } cases[] = {
        {"the first dated today", 0, 3, true},
        {"only the second dated today", 3, 0, false},
        {"neither dated today", 1, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        join().CERRAR();
        endNetwork();
        {
            dbf::DBSERVER table(file, false);
            const auto administrator = [&](std::uint32_t slot, int daysAgo) {
                if (slot > table.RECCOUNT()) {
                    ASSERT_TRUE(table.APPEND());
                }
                ASSERT_TRUE(table.GOTO(slot));
                table.FIELDPUT("USUARIO", "Administrador EXCLUSIVO");
                table.FIELDPUT("FECHA", runtime::Date::today().addDays(-daysAgo));
            };
            administrator(3, c.firstDaysAgo);
            administrator(4, c.secondDaysAgo);
            ASSERT_TRUE(table.COMMIT());
        }
        CLRED({}).COMPROBARDB(file);
        EXPECT_EQ(fs::exists(file), c.kept);
        fs::remove(file);
    }
}

TEST_F(NetworkTest, SuiteOpenedTwiceShowsTheFirstTwoOnTopAndEnds) {
    CLRED net({});
    ScriptedUserInterface ui;
    ui.setWindowTitles({"Gesti\xF3n VYR - Empresa 1", "Trasvase VYR"});
    EXPECT_NO_THROW(net.MIRADOSVECES());
    EXPECT_TRUE(ui.events().empty());
    ui.setWindowTitles({"Gesti\xF3n VYR - Empresa 1", "Trasvase VYR", "Gesti\xF3n VYR - Empresa 2",
                        "Gesti\xF3n VYR - Empresa 3"});
    EXPECT_THROW(net.MIRADOSVECES(), std::runtime_error);
    ASSERT_EQ(ui.events().size(), 2u);
    EXPECT_EQ(ui.events()[0].position, 0);
    EXPECT_EQ(ui.events()[1].position, 2);
    EXPECT_EQ(ui.texts(What::WindowOnTop)[1], "Gesti\xF3n VYR - Empresa 2");
}

}  // namespace
}  // namespace vyr::core
