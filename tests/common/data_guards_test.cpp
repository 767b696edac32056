#include "common/data_guards.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/bulk_write_guard.h"
#include "common/company_settings.h"
#include "core/clred.h"
#include "core/globals.h"
#include "dbf/dbserver.h"
#include "runtime/expression.h"
#include "support/run_program.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::common {
namespace {

namespace fs = std::filesystem;
using runtime::Date;
using UI = test::ScriptedUserInterface;

// The settings of one open company, changed by each test.
class OpenCompany : public CompanySettings {
public:
    int number = 1;
    std::string folder;
    bool readOnly = false;
    Date start, end;

    int NUMEMPRESA() const override { return number; }
    std::string PATH() const override { return folder; }
    bool SOLOLECTURA() const override { return readOnly; }
    Date FECHAINICIO() const override { return start; }
    Date FECHAFINAL() const override { return end; }
};

class Guards : public ::testing::Test {
protected:
    void SetUp() override {
        company_.folder = dir_.path().string() + "/";
        previous_ = installCompanySettings(&company_);
        core::setProgramVersion();
    }
    void TearDown() override { installCompanySettings(previous_); }

    // A backup file whose last write is `stamp` ("2024-03-10 10:00:00", local
    // time).
    void backup(const std::string& relative, const std::string& stamp) {
        const fs::path file = dir_ / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << "PK";
        std::string out;
        ASSERT_EQ(test::runProgram({"/usr/bin/touch", "-d", stamp, file.string()}, out), 0) << out;
    }

    test::TempDir dir_;
    OpenCompany company_;
    const CompanySettings* previous_ = nullptr;
};

TEST_F(Guards, ReadOnlyCompany) {
    UI ui;
    EXPECT_TRUE(NOSOLOLECTURA());
    EXPECT_TRUE(ui.events().empty());
    company_.readOnly = true;
    EXPECT_FALSE(NOSOLOLECTURA());
    ASSERT_EQ(ui.texts(UI::What::Message).size(), 1u);
    EXPECT_EQ(ui.texts(UI::What::Message)[0],
              "No se pueden hacer cambios en esta contabilidad.\r\nSe ha establecido como de SOLO "
              "LECTURA en los Par\xE1metros, apartado General.");
}

TEST_F(Guards, PostingDateWithinTheLimits) {
    const Date start = Date::fromYmd(2024, 1, 1), end = Date::fromYmd(2024, 12, 31);
    struct Case {
        Date start, end, date;
        bool accepted;
    };
    const Case cases[] = {
        {{}, {}, Date::fromYmd(1990, 5, 5), true},
        {start, end, start, true},
        {start, end, end, true},
        {start, end, Date::fromYmd(2023, 12, 31), false},
        {start, end, Date::fromYmd(2025, 1, 1), false},
        {start, {}, Date::fromYmd(2099, 1, 1), true},
        {{}, end, Date::fromYmd(1900, 1, 1), true},
        {{}, end, Date::fromYmd(2025, 1, 1), false},
    };
    for (const Case& c : cases) {
        company_.start = c.start;
        company_.end = c.end;
        UI ui;
        EXPECT_EQ(CONTROLFECHACONTABLE(c.date), c.accepted) << c.date.text(true);
        EXPECT_EQ(ui.texts(UI::What::Message).size(), c.accepted ? 0u : 1u);
    }
}

TEST_F(Guards, PostingDateMessageNamesTheLimits) {
    const runtime::ExpressionSettings saved = runtime::Expression::settings();
    runtime::ExpressionSettings fourDigits = saved;
    fourDigits.century = true;
    runtime::Expression::setSettings(fourDigits);
    company_.start = Date::fromYmd(2024, 1, 1);
    company_.end = Date::fromYmd(2024, 12, 31);
    UI ui;
    EXPECT_FALSE(CONTROLFECHACONTABLE(Date::fromYmd(2025, 2, 3)));
    EXPECT_EQ(ui.texts(UI::What::Message).at(0),
              "Error en la fecha de contabilizaci\xF3n : 03/02/2025\r\n\r\nQueda fuera de los "
              "l\xEDmites establecidos en los par\xE1metros de empresa :\r\n"
              "          Fecha de inicio : 01/01/2024\r\n"
              "          Fecha final : 31/12/2024");
    runtime::Expression::setSettings(saved);
}

TEST_F(Guards, NewestBackup) {
    EXPECT_FALSE(ULTIMACOPIASEGURIDAD()) << "no backup at all";

    backup("_vyrLunes.zip", "2024-03-10 10:00:00");
    backup("cseg/" + core::VERSIONDATOS + "ultcop.zip", "2024-03-10 11:30:00");
    backup("otro.zip", "2024-03-11 09:00:00");
    auto newest = ULTIMACOPIASEGURIDAD();
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->name, company_.folder + "cseg/" + core::VERSIONDATOS + "ultcop.zip");
    EXPECT_EQ(newest->time, "11:30:00");

    backup("_vyrMartes.zip", "2024-03-11 08:00:00");
    newest = ULTIMACOPIASEGURIDAD();
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->name, company_.folder + "_vyrMartes.zip") << "a later day beats a later hour";
    EXPECT_EQ(newest->date, Date::fromYmd(2024, 3, 11));
}

// The network connection of a test, with or without the administrator
// permission.
class Network {
public:
    explicit Network(bool administrator) {
        core::CLRED& net = core::INIRED(core::NetworkSettings{});
        net.USUARIO.LADMINISTRADOR = administrator;
    }
    ~Network() { core::endNetwork(); }
};

TEST_F(Guards, DangerousProcessNeedsTheAdministratorPermission) {
    Network net(false);
    UI ui;
    EXPECT_FALSE(MOVIMIENTOPELIGROSO("Borrar todos los registros activos"));
    ASSERT_EQ(ui.events().size(), 1u) << "the permission box and nothing else";
    EXPECT_EQ(ui.events()[0].what, UI::What::Message);
}

TEST_F(Guards, DangerousProcessWithoutACompanyAsksNothing) {
    Network net(true);
    company_.number = 0;
    UI ui;
    EXPECT_TRUE(MOVIMIENTOPELIGROSO("Renumerar"));
    EXPECT_TRUE(ui.events().empty());
}

TEST_F(Guards, DangerousProcessQuestions) {
    Network net(true);
    struct Case {
        const char* what;
        std::vector<bool> answers;
        bool goesOn;
        bool cancelledBox;
    };
    const Case cases[] = {
        {"yes to cancelling", {true}, false, true},
        {"no, then no", {false, false}, false, false},
        {"no, then yes", {false, true}, true, false},
    };
    for (const Case& c : cases) {
        UI ui;
        for (bool yes : c.answers) yes ? ui.answerYes() : ui.answerNo();
        EXPECT_EQ(MOVIMIENTOPELIGROSO("Borrar todos los registros activos"), c.goesOn) << c.what;
        const auto questions = ui.texts(UI::What::Ask);
        ASSERT_EQ(questions.size(), c.answers.size()) << c.what;
        const std::string& first = questions[0];
        EXPECT_EQ(
            first.rfind("PROCESO MUY PELIGROSO : BORRAR TODOS LOS REGISTROS ACTIVOS\r\n\r\n", 0),
            0u)
            << first;
        EXPECT_NE(first.find("\r\n\r\nUltima copia disponible : No se ha hecho\r\n\r\n"
                             "\xBF CANCELAMOS el proceso de Borrar todos los registros activos ?"),
                  std::string::npos)
            << first;
        if (c.answers.size() == 2) {
            EXPECT_EQ(questions[1], "\xBF Procedemos a Borrar todos los registros activos ?");
        }
        const auto messages = ui.texts(UI::What::Message);
        EXPECT_EQ(messages, c.cancelledBox ? std::vector<std::string>{"CANCELADO"}
                                           : std::vector<std::string>{})
            << c.what;
    }
}

TEST_F(Guards, DangerousProcessShowsTheNewestBackup) {
    Network net(true);
    backup("_vyr1.zip", "2024-03-10 10:00:00");
    backup("cseg/" + core::VERSIONDATOS + "ultcop.zip", "2024-03-10 11:30:00");
    UI ui;
    ui.answerYes();
    MOVIMIENTOPELIGROSO("Renumerar");
    const std::string question = ui.texts(UI::What::Ask).at(0);
    EXPECT_NE(question.find("Ultima copia disponible : Domingo, 10 de Marzo de 2024 (11:30:00) - "
                            "Copia de seguridad interna"),
              std::string::npos)
        << question;

    backup("_vyr2.zip", "2024-03-12 09:15:00");
    UI again;
    again.answerYes();
    MOVIMIENTOPELIGROSO("Renumerar");
    EXPECT_NE(again.texts(UI::What::Ask)
                  .at(0)
                  .find("Martes, 12 de Marzo de 2024 (09:15:00) - Resguardo r\xE1pido"),
              std::string::npos)
        << again.texts(UI::What::Ask).at(0);
}

// The connection's company write lock does not nest: a guard or lock taken
// inside another's scope must leave it to the outermost one.
TEST_F(Guards, NestedGuardsKeepTheCompanyLockUntilTheOutermostEnds) {
    const fs::path root = dir_.path() / "root";
    fs::create_directories(root / "bin");
    fs::create_directories(root / "Comun");
    core::setFolders(root.string(), (root / "bin").string());
    core::CLRED& net = core::INIRED(core::NetworkSettings{});
    net.ABRIR();
    net.USUARIO.LEDITAR = true;
    auto locked = [&] {
        dbf::DBSERVER table(root / "Comun" / "ControlRed.dbf", true);
        table.GOTO(net.slot());
        return table.FIELDGET("BLOQUEADA").asLogical();
    };
    {
        CompanyWriteLock outer;
        ASSERT_TRUE(outer.held());
        {
            CompanyWriteLock inner;
            EXPECT_TRUE(inner.held());
        }
        EXPECT_TRUE(locked()) << "an inner lock's end leaves the outer one's";
        {
            BulkWriteGuard bulk(BulkWriteGuard::Right::Edit);
            EXPECT_TRUE(bulk.admitted());
        }
        EXPECT_TRUE(locked()) << "an inner guard's end leaves the outer lock";
    }
    EXPECT_FALSE(locked());
    {
        BulkWriteGuard bulk(BulkWriteGuard::Right::Edit);
        ASSERT_TRUE(bulk.admitted());
        { CompanyWriteLock inner; }
        EXPECT_TRUE(locked());
    }
    EXPECT_FALSE(locked());
    core::endNetwork();
    core::setFolders("", "");
}

}  // namespace
}  // namespace vyr::common
