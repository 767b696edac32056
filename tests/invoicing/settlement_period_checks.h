// The posting-period checks of an invoice's due dates, shared by both books.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "support/dates.h"
#include "support/scripted_user_interface.h"

namespace vyr::test {

// A due date of an invoice of 29/12/2026 in a company that posts only in
// 2026, settled at once on its own date or left to fall due.
struct DecemberDue {
    const char* name;
    runtime::Date due;
    bool settledAtOnce;
    bool accepted;
};

// Each case's due date given to a new invoice and the editor's checks run
// (`check` does both and answers the checks): a due date left to fall due
// in January passes, as does one settled at once in December; one settled
// at once in January is refused with one message naming it and the period's
// end.
inline void expectOnlySettlementsOutsideThePeriodRefused(
    ScriptedUserInterface& ui, const std::function<bool(const DecemberDue&)>& check) {
    const DecemberDue cases[] = {
        {"left to fall due in January", ymd(2027, 1, 28), false, true},
        {"settled at once in January", ymd(2027, 1, 28), true, false},
        {"settled at once in December", ymd(2026, 12, 31), true, true},
    };
    for (const DecemberDue& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        EXPECT_EQ(check(c), c.accepted);
        const std::vector<std::string> shown = ui.texts(ScriptedUserInterface::What::Message);
        if (c.accepted) {
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_NE(shown[0].find("28/01/"), std::string::npos) << shown[0];
            EXPECT_NE(shown[0].find("Fecha final : 31/12/"), std::string::npos) << shown[0];
        }
    }
    ui.clear();
}

}  // namespace vyr::test
