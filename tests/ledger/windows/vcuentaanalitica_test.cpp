/*
 * Types amounts into the dialog that shares an account's 500.00 among two activities, and checks
 * its caption, its answer and the amounts left in the table. The helper `run` sets a handler for
 * the modal window, opens the dialog and returns its answer. The amounts table belongs to the
 * fixture, so successive runs within a test write over the same two rows.
 */
#include "ledger/windows/vcuentaanalitica.h"

#include <gtest/gtest.h>

#include "ledger/document_allocations.h"
#include "support/scripted_user_interface.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jdlv.h"

namespace vyr::ledger {
namespace {

using runtime::Symbol;
using runtime::Value;

class AccountAllocationDialog : public ::testing::Test {
protected:
    void SetUp() override { test::ensureQtApplication(); }

    // Types the amounts into the dialog's rows, reads its caption and ends it
    // with `command` (5 accept, 6 cancel).
    bool run(std::vector<double> typed, int command = 5) {
        test::whenModalShows([&](QWidget* w) {
            auto* window = dynamic_cast<ui::JDLV*>(w);
            ASSERT_NE(window, nullptr);
            auto& logic = window->logic();
            // Grid rows count from 1, while the vector counts from 0.
            for (std::size_t i = 0; i < typed.size(); ++i)
                logic.GRIDPONVALOR(Symbol("DLV"), static_cast<std::uint32_t>(i + 1),
                                   Symbol("IMPORTE"), Value(typed[i]));
            caption = logic.surface().caption();
            logic.COMANDO(command);
        });
        return REPARTECUENTADIALOGO(nullptr, *amounts, "4300001", 500.00);
    }

    test::ScriptedUserInterface ui;
    DocumentAllocations none;
    std::vector<PageActivity> activities{{1, "TIENDA", true}, {2, "OBRAS", false}};
    // Has to stay below `none` and `activities`: members are initialised in the order they are
    // declared, and this one reads both.
    std::unique_ptr<ui::JTABLA> amounts = accountAmounts(none, {"4300001", -500.00}, activities);
    std::string caption;
};

TEST_F(AccountAllocationDialog, TheCaptionTellsWhatIsLeftToAllocate) {
    struct Case {
        std::vector<double> typed;
        std::string caption;
    };
    // What is left is 500 less the sum: 200 + 0 leaves 300,00 and 600 leaves -100,00. With 200 +
    // 299.9995 the remaining 0.0005 is too small to be shown as pending.
    for (const Case& c :
         {Case{{200, 300}, "4300001"}, Case{{200, 0}, "4300001 - Pendiente : 300,00"},
          Case{{600, 0}, "4300001 - Pendiente : -100,00"}, Case{{200, 299.9995}, "4300001"}}) {
        EXPECT_TRUE(run(c.typed));
        EXPECT_EQ(caption, c.caption);
    }
    // These are the amounts of the last case; the table keeps 299.9995 as typed, without rounding
    // it to cents.
    EXPECT_EQ(typedAmounts(*amounts, activities),
              (std::vector<std::pair<double, double>>{{1, 200}, {2, 299.9995}}));
}

TEST_F(AccountAllocationDialog, CancellingAnswersFalse) { EXPECT_FALSE(run({100, 0}, 6)); }

}  // namespace
}  // namespace vyr::ledger
