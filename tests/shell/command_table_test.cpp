/*
 * Pins down how a menu command number becomes an action: through the fixed table to a method name,
 * through number ranges to an action with an index, and through the guards that a method must pass
 * first. The three lookups are called independently here and need no set-up.
 */
#include "shell/command_table.h"

#include <gtest/gtest.h>

#include <set>

namespace vyr::shell {
namespace {

TEST(CommandTable, HoldsTheMenusCommandsOnceEach) {
    const auto& rows = ACOMANDOS();
    EXPECT_EQ(rows.size(), 124u);
    std::set<int> numbers;
    for (const CommandRow& row : rows) {
        // insert() reports false in second for a number already seen, which names the duplicate.
        EXPECT_TRUE(numbers.insert(row.number).second) << row.number;
        EXPECT_STRNE(row.method, "") << row.number;
    }
}

// Several numbers may share one method, as 19000 and 19010 do. A number without a row gives an
// empty name, including 7300, which is handled as a range command instead.
TEST(CommandTable, TurnsNumbersIntoMethods) {
    const struct {
        int number;
        const char* method;
    } cases[] = {
        {19000, "AYUDA"},
        {19010, "AYUDA"},
        {19101, "EMPRESA"},
        {19321, "EMPRESA"},
        {19150, "TERMINAR"},
        {19322, "TERMINAR"},
        {19128, "CALCULADORA"},
        {19311, "CALCULADORA"},
        {19248, "CUENTAS"},
        {19315, "XSQLITE"},
        {19310, "BANDAS"},
        {19342, "TESORERIAMOVIMIENTOS"},
        {19009, ""},
        {19242, ""},
        {19500, ""},
        {7300, ""},
        {0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DAMERUTINA(c.number), c.method) << c.number;
}

// Indexes start at 1, so a range's base number selects nothing for banks and applications: with
// three banks 19503 is bank 3 and 19504 is nothing. Bands and samples start on the base itself, so
// 19400 gives 1 and 19650 gives 51.
TEST(CommandTable, RangesActOnlyWithinTheirLists) {
    const struct {
        int number;
        std::size_t banks;
        std::size_t applications;
        RangeAction action;
        int index;
    } cases[] = {
        {19500, 3, 3, RangeAction::None, 0},
        {19501, 3, 0, RangeAction::Bank, 1},
        {19503, 3, 0, RangeAction::Bank, 3},
        {19504, 3, 0, RangeAction::None, 0},
        {19900, 3, 3, RangeAction::None, 0},
        {19903, 0, 3, RangeAction::Application, 3},
        {19904, 0, 3, RangeAction::None, 0},
        // Above 19900 nothing else is tried, whatever the lists hold.
        {19950, 100, 0, RangeAction::None, 0},
        {19400, 0, 0, RangeAction::Band, 1},
        {19499, 0, 0, RangeAction::Band, 100},
        {19600, 0, 0, RangeAction::Sample, 1},
        {19650, 0, 0, RangeAction::Sample, 51},
        {19651, 0, 0, RangeAction::None, 0},
        {7300, 0, 0, RangeAction::Calculator, 0},
        {7301, 0, 0, RangeAction::Reminders, 0},
        {7302, 0, 0, RangeAction::NetworkStatus, 0},
        {7303, 0, 0, RangeAction::Relaunch, 0},
        {7200, 0, 0, RangeAction::None, 0},
    };
    for (const auto& c : cases) {
        const RangeCommand range = rangeCommand(c.number, c.banks, c.applications);
        EXPECT_EQ(range.action, c.action) << c.number;
        EXPECT_EQ(range.index, c.index) << c.number;
    }
}

TEST(CommandTable, GuardsComeBeforeTheDangerousAccountingCommands) {
    EXPECT_TRUE(guardOf("CONTAASIENTOSORDENAR").notReadOnly);
    EXPECT_STREQ(guardOf("CONTARENUMERARTODOS").question, "¿ Renumeramos todos los asientos ?");
    EXPECT_TRUE(guardOf("CUENTASCAMBIOGLOBAL").exclusive);
    EXPECT_TRUE(guardOf("CONTACIERRE").exclusiveTotal);
    // A method without guards still gets a result, with all flags false and a null question.
    const CommandGuard none = guardOf("CUENTAS");
    EXPECT_FALSE(none.notReadOnly || none.question || none.exclusive || none.exclusiveTotal);
}

}  // namespace
}  // namespace vyr::shell
