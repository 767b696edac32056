/*
 * Runs the common routines that need a scratch table while another handle holds the new file, and
 * checks that the open goes through the installed registry, asks the user and succeeds once the
 * file is free. The fixture installs its own registry in SetUp and puts the previous one back in
 * TearDown. A test arms holdNext and scripts the answers in ui; the routine then reaches
 * openTable, which notes the path, takes the file in holder and passes the open on to meet it
 * held. The No answer is covered too: a list constructor raises and a rebuild answers false.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/company_routines.h"
#include "common/ficherotxt.h"
#include "common/listaordenada.h"
#include "common/number_lists.h"
#include "core/table_registry.h"
#include "data/jserver.h"
#include "dbf/dbserver.h"
#include "registry_fixture.h"
#include "runtime/error.h"
#include "support/dbfread.h"
#include "support/files.h"
#include "support/scratch_tmp.h"

namespace vyr {
namespace {

namespace fs = std::filesystem;
using runtime::Value;
using What = test::ScriptedUserInterface::What;

// A registry that lets another program hold the next table it opens, the way
// a second program that opened the file first would.
class HeldOpenRegistry : public test::TestRegistry {
public:
    // Works once: openTable clears it before taking the file, so later opens pass straight through
    // until a test arms it again.
    bool holdNext = false;
    // Owns the handle that blocks the file; a test frees the file by resetting it.
    std::unique_ptr<dbf::DBSERVER> holder;
    // Filled before the open is tried. The retries after a question happen below openTable, so a
    // table asked for twice still appears here once.
    std::vector<fs::path> opened;

    std::unique_ptr<dbf::DBSERVER> openTable(const fs::path& file, bool shared) override {
        opened.push_back(file);
        if (holdNext) {
            holdNext = false;
            // The holder must come before the base call; the other way round the routine would get
            // the file first and no question would be asked.
            holder = std::make_unique<dbf::DBSERVER>(file, false);
        }
        return BASESERVIDORES::openTable(file, shared);
    }
};

// The scratch tables of the common routines are opened as every table is:
// through the registry, with its question while another program holds the
// file.
class ScratchTableOpen : public ::testing::Test, public test::CompanyFixture {
public:
    void SetUp() override {
        test::useScratchTmp();
        // The pause is static, shared by the whole process, so TearDown has to set it again for
        // later tests.
        data::JSERVER::setRetryPause(std::chrono::milliseconds(20));
        previous_ = core::installTableRegistry(&registry);
    }
    void TearDown() override {
        // The registry is a member of the fixture, so the global pointer must stop naming it
        // before the fixture is destroyed.
        core::installTableRegistry(previous_);
        data::JSERVER::setRetryPause(std::chrono::milliseconds(1000));
    }

    // A table "cuentas.dbf" in the company folder with two accounts.
    fs::path accounts() {
        const fs::path file = company() / "cuentas.dbf";
        dbf::DBSERVER t(
            dbf::DBSERVER::DBCREATE(file, Value::array({Value::array({"CUENTA", "C", 12, 0})})),
            false);
        for (const char* c : {"4300001", "5720000"}) {
            EXPECT_TRUE(t.APPEND());
            t.FIELDPUT("CUENTA", c);
        }
        t.CLOSE();
        return file;
    }

    std::vector<std::string> questions() const { return ui.texts(What::Ask); }

    HeldOpenRegistry registry;

private:
    core::TableRegistry* previous_ = nullptr;
};

struct Opener {
    const char* name;
    // Makes the scratch table; answers whether it was made.
    std::function<bool(ScratchTableOpen&)> make;
};

// The first Yes retries against a file still held; the second question frees it before its Yes is
// taken, so that retry succeeds. Hence two questions but one recorded open.
TEST_F(ScratchTableOpen, AScratchTableAnotherProgramHoldsIsAskedForUntilItIsFree) {
    const std::vector<Opener> openers = {
        {"sorted list",
         [](ScratchTableOpen&) {
             common::LISTAORDENADA list(Value::array({Value::array({"CLAVE", "C", 10, 0})}));
             list.NUEVO({Value("A")});
             return list.ELEMENTOS() == 1;
         }},
        {"number list",
         [](ScratchTableOpen&) {
             common::LISTANUMEROS list(8, 0);
             list.NUEVO(7);
             return list.NUMERO(1) == 7;
         }},
        {"text file's lines",
         [](ScratchTableOpen& t) {
             const fs::path text = t.root() / "lineas.txt";
             // The unnamed stream closes at the end of the statement, so the text is on disk
             // before it is read. The last line has no line end and still counts: two records.
             std::ofstream(text, std::ios::binary) << "uno\r\ndos";
             common::FICHEROTXT file(text.string());
             file.LEER();
             const auto table = file.CREADBMEMO();
             return table && table->RECCOUNT() == 2;
         }},
        {"table rebuild",
         [](ScratchTableOpen& t) {
             // accounts() opens its table directly, not through the registry, so the armed hold
             // falls on the table the rebuild makes.
             return common::CORRIGEFD(t.accounts().string(),
                                      Value::array({Value::array({"CUENTA", "C", 12, 0}),
                                                    Value::array({"NOMBRE", "C", 40, 0})}));
         }},
    };
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.name);
        ui.clear();
        registry.opened.clear();
        registry.holdNext = true;
        int asked = 0;
        ui.onAsk([&](const std::string&) {
            if (++asked == 2) registry.holder.reset();
        });
        ui.answerYes().answerYes();
        EXPECT_TRUE(opener.make(*this));
        ASSERT_EQ(registry.opened.size(), 1u) << "the scratch table opens through the registry";
        ASSERT_EQ(questions().size(), 2u);
        EXPECT_NE(questions()[0].find(registry.opened[0].string()), std::string::npos);
        EXPECT_NE(questions()[0].find("\r\n\r\n          \xBF REINTENTAMOS ?"), std::string::npos);
        // The callback refers to asked, which ends with this round, so it is removed here.
        ui.onAsk({});
    }
}

TEST_F(ScratchTableOpen, NoToTheQuestionRaisesTheOpen) {
    registry.holdNext = true;
    ui.answerNo();
    try {
        common::LISTANUMEROS list(8, 0);
        FAIL() << "the open should be raised";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.osCode(), runtime::kSharingViolation);
    }
    EXPECT_EQ(questions().size(), 1u);
    registry.holder.reset();
}

// A rebuild whose new table cannot be opened answers false and leaves the
// old table as it was.
TEST_F(ScratchTableOpen, NoToTheQuestionLeavesTheRebuiltTableAsItWas) {
    const fs::path file = accounts();
    const std::string before = test::readFile(file);
    registry.holdNext = true;
    ui.answerNo();
    EXPECT_FALSE(
        common::CORRIGEFD(file.string(), Value::array({Value::array({"CUENTA", "C", 12, 0}),
                                                       Value::array({"NOMBRE", "C", 40, 0})})));
    registry.holder.reset();
    EXPECT_EQ(questions().size(), 1u);
    // Comparing the bytes also catches a change in the header that reading the records would not
    // show.
    EXPECT_EQ(test::readFile(file), before);
    EXPECT_EQ(test::dbfreadFields(file, "CUENTA"),
              (std::vector<std::string>{"4300001", "5720000"}));
}

}  // namespace
}  // namespace vyr
