/*
 * Drives the account filter dialog through its commands, where 5 accepts and 6 cancels. An
 * accepted dialog gives its result twice, as the returned text and as an array in the global
 * GR_DATOS, which the tests clear afterwards. The last test runs the dialog on a real network
 * control table to see when the company lock is held.
 */
#include "accounting/windows/account_filter_page.h"

#include <gtest/gtest.h>

#include <QCheckBox>

#include "core/clred.h"
#include "core/globals.h"
#include "dbf/dbserver.h"
#include "support/marks.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/grid_core.h"
#include "ui/windows/jgride.h"

namespace vyr::accounting {
namespace {

using runtime::Symbol;
using runtime::Value;

using vyr::test::kDot;

// Sets the global number of account digits to 7 for each test and puts the previous value back,
// since other tests in the same program share it.
class AccountFilterPage : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        digits_ = core::NDIGITOSCUENTA;
        core::NDIGITOSCUENTA = 7;
    }
    void TearDown() override { core::NDIGITOSCUENTA = digits_; }
    test::ScriptedUserInterface ui;

private:
    std::int16_t digits_ = 7;
};

// Numbers are cut to whole ones, so that entries mixing strings and numbers can be compared as one
// line of text.
std::string text(const Value& v) {
    return v.isString() ? v.asString() : std::to_string(int(v.asNumber()));
}

// The result array's entries, each as its elements joined by blanks.
std::vector<std::string> entriesOf(const Value& array) {
    std::vector<std::string> out;
    // Without an array the list is empty, so a missing result shows up as a failed comparison.
    if (!array.isArray()) return out;
    for (const Value& entry : *array.asArray()) {
        std::string line;
        for (const Value& element : *entry.asArray())
            line += (line.empty() ? "" : " ") + text(element);
        out.push_back(line);
    }
    return out;
}

TEST_F(AccountFilterPage, AnAcceptedDialogAnswersTheTextAndLeavesTheArray) {
    // The callback has to be registered first, because EDICIONCUENTASFILTRO returns only after the
    // dialog has closed, and it is the callback that closes it.
    test::whenModalShows([&](QWidget* w) {
        auto* dialog = dynamic_cast<VCUENTASFILTRODW*>(w);
        ASSERT_NE(dialog, nullptr);
        VCUENTASFILTRO& page = dialog->page();
        EXPECT_TRUE(page.SITODAS());
        // A new row excludes while the box is ticked.
        EXPECT_TRUE(page.GRIDPONVALOR(Symbol("DLV"), 2, AccountFilterRows::kCuenta, Value("57")));
        // Row 1 already holds the 43 taken from the starting text, so the new account is typed
        // into row 2.
        page.rows().table().GOTO(2);
        EXPECT_EQ(page.COLUMNA(AccountFilterRows::kIncluir).asString(), "Quitar");
        EXPECT_TRUE(test::grabToArtifact(w, QStringLiteral("account_filter")));
        dialog->COMANDO(5);
    });
    const auto answer = EDICIONCUENTASFILTRO(nullptr, false, "T" + kDot + "-43", false);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, "T" + kDot + "-43" + kDot + "-57");
    EXPECT_EQ(entriesOf(core::GR_DATOS), (std::vector<std::string>{"T 0", "- 2 4 3", "- 2 5 7"}));
    core::GR_LIMPIA();
}

TEST_F(AccountFilterPage, HiddenBoxAndCancel) {
    test::whenModalShows([&](QWidget* w) {
        auto* dialog = dynamic_cast<VCUENTASFILTRODW*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->page().SITODAS());
        // Visibility is asked relative to the dialog, so the answer depends on the box being
        // hidden and not on whether the dialog is on screen yet.
        EXPECT_FALSE(dialog->page().findChild<QCheckBox*>(QStringLiteral("TODAS"))->isVisibleTo(w));
        EXPECT_EQ(dialog->CTEXTO(), "+43");
        dialog->COMANDO(6);
    });
    // Cancelling may or may not ask for confirmation; either way the test goes on.
    ui.allowUnusedAnswers().answerYes();
    EXPECT_FALSE(EDICIONCUENTASFILTRO(nullptr, true, "+43", true));
}

// Accepting runs the save step under the company write lock, as every
// record-edit dialog does.
TEST_F(AccountFilterPage, AcceptingHoldsTheCompanyWriteLock) {
    test::TempDir root;
    std::filesystem::create_directories(root.path() / "bin");
    std::filesystem::create_directories(root.path() / "Comun");
    core::setFolders(root.path().string(), (root.path() / "bin").string());
    core::CLRED& network = core::INIRED(core::NetworkSettings{});
    network.ABRIR();
    // Opens the control table afresh on every call and reads this station's own record, so it sees
    // what has reached the file and not a value kept in memory.
    auto locked = [&] {
        dbf::DBSERVER table(root.path() / "Comun" / "ControlRed.dbf", true);
        table.GOTO(network.slot());
        return table.FIELDGET("BLOQUEADA").asLogical();
    };
    struct Dialog : VCUENTASFILTRODW {
        using VCUENTASFILTRODW::VCUENTASFILTRODW;
        std::function<bool()> locked;
        // Stays empty if the save step never runs, which tells that case apart from a save made
        // without the lock.
        std::optional<bool> lockedWhileSaving;
        bool GRABADATOS_() override {
            lockedWhileSaving = locked();
            return VCUENTASFILTRODW::GRABADATOS_();
        }
    } dialog(nullptr);
    // Must be set before the accept command: the save step calls it, and calling an empty
    // std::function throws.
    dialog.locked = locked;
    dialog.SETUP(159);
    dialog.CTEXTO("+43");
    dialog.COMANDO(5);
    EXPECT_TRUE(dialog.ACEPTADO);
    EXPECT_EQ(dialog.lockedWhileSaving, std::optional<bool>(true));
    EXPECT_FALSE(locked());
    core::GR_LIMPIA();
    core::endNetwork();
    core::setFolders("", "");
}

}  // namespace
}  // namespace vyr::accounting
