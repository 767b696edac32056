/*
 * Checks how MIRADIGITOS turns the typed digit count of the other program into one of three
 * outcomes: equal to the company's own count, out of range, or a conversion template to be asked
 * for. The template question is passed in as a callback that records its calls, so the tests see
 * whether it was asked and in which direction. The digit count and the current template are
 * globals, set for each case and put back at the end.
 */
#include "exchange/transfer_digits.h"

#include <gtest/gtest.h>

#include "core/globals.h"
#include "exchange/account_conversion.h"
#include "runtime/codepage.h"
#include "support/scripted_user_interface.h"

namespace vyr::exchange {
namespace {

using What = test::ScriptedUserInterface::What;

const std::string kRange =
    runtime::w1252("El número de dígitos en Contaplus ha de estar entre 4 y 12");

TEST(TransferDigitsTest, TheFieldDecidesBetweenNoConversionTheRangeMessageAndATemplate) {
    // `stored` is what DIGITOSCONTAPLUS_ACTUAL must hold afterwards, also for a refused count:
    // "13" leaves 13 and "ab" leaves 0. The bounds 4 and 12 are tried from both sides with 3, 4,
    // 12 and 13, and "07" counts as 7. "8" is in range, but the template question is answered no,
    // so the call returns false without a message.
    struct Case {
        const char* field;
        int stored;
        bool templateAnswer;
        bool goesOn;
        const char* outcome;  // "same", "range" or "template"
    };
    // The company keeps 7 digits.
    const Case cases[] = {
        {"7", 7, false, true, "same"},      {"07", 7, false, true, "same"},
        {"", 0, false, false, "range"},     {"0", 0, false, false, "range"},
        {"3", 3, false, false, "range"},    {"13", 13, false, false, "range"},
        {"ab", 0, false, false, "range"},   {"4", 4, true, true, "template"},
        {"12", 12, true, true, "template"}, {"8", 8, false, false, "template"},
    };
    const std::int16_t previous = core::NDIGITOSCUENTA;
    core::NDIGITOSCUENTA = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        test::ScriptedUserInterface ui;
        // A template left by an earlier press.
        const AccountConversion earlier({{true, '1', 0}});
        // A template with one entry is put in place so that clearing it and leaving it can be told
        // apart below.
        CONVERSION_ACTUAL = earlier;
        std::vector<bool> asked;
        auto askTemplate = [&](bool isImport) {
            asked.push_back(isImport);
            return c.templateAnswer;
        };
        EXPECT_EQ(MIRADIGITOS(c.field, true, askTemplate), c.goesOn);
        EXPECT_EQ(DIGITOSCONTAPLUS_ACTUAL, c.stored);
        const std::string outcome = c.outcome;
        // Only a refused count leaves the earlier template; the template is
        // the dialog's to fill.
        EXPECT_EQ(CONVERSION_ACTUAL.empty(), outcome != "range");
        // The vector holds one flag per call, so {true} means asked exactly once, for an import,
        // and an empty vector means not asked.
        EXPECT_EQ(asked, outcome == "template" ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_EQ(ui.texts(What::Message), outcome == "range" ? std::vector<std::string>{kRange}
                                                              : std::vector<std::string>{});
    }
    core::NDIGITOSCUENTA = previous;
    CONVERSION_ACTUAL = AccountConversion();
}

TEST(TransferDigitsTest, TheTemplateIsAskedInTheDirectionOfTheButton) {
    const std::int16_t previous = core::NDIGITOSCUENTA;
    core::NDIGITOSCUENTA = 5;
    test::ScriptedUserInterface ui;
    std::vector<bool> asked;
    auto askTemplate = [&](bool isImport) {
        asked.push_back(isImport);
        return true;
    };
    // 10 differs from the 5 digits set above, so both calls reach the template question, each
    // passing on its own direction.
    EXPECT_TRUE(MIRADIGITOS("10", false, askTemplate));
    EXPECT_TRUE(MIRADIGITOS("10", true, askTemplate));
    EXPECT_EQ(asked, (std::vector<bool>{false, true}));
    core::NDIGITOSCUENTA = previous;
}

}  // namespace
}  // namespace vyr::exchange
