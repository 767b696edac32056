/*
 * Checks how a partly typed account code turns into a list of offered accounts and how one of them
 * is then taken. Each test gets a fresh five-digit company with the same six accounts, one of them
 * longer than the digit count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/account_chooser.h"
#include "accounting_company.h"
#include "runtime/text.h"

namespace vyr::accounting {
namespace {

// Short codes come padded with blanks, so they are trimmed to compare with plain literals.
std::vector<std::string> codes(const std::vector<AccountChoice>& choices) {
    std::vector<std::string> out;
    for (const AccountChoice& c : choices) out.push_back(std::string(runtime::rtrim(c.code)));
    return out;
}

class AccountChooser : public ::testing::Test {
protected:
    void SetUp() override {
        // 4300101 reads as 43001 at five digits, which is why that code is offered twice below.
        for (const char* code : {"43", "43001", "43002", "4300101", "57200", "70000"})
            company.addAccount(code, std::string("T") + code);
    }
    test::AccountingCompany company{5};
};

// The prefix shrinks one character at a time down to one; codes read cut
// to the digit count, group headings included, in account order.
TEST_F(AccountChooser, LongestMatchingPrefix) {
    const struct {
        const char* typed;
        std::vector<std::string> offered;
    } cases[] = {
        {"43", {"43", "43001", "43001", "43002"}},
        {"4 3 0", {"43001", "43001", "43002"}},
        {"439", {"43", "43001", "43001", "43002"}},
        {"5799", {"57200"}},
        {"7", {"70000"}},
        {"9", {}},
        {"", {}},
    };
    // "439" has no match and shrinks to "43", which finds four accounts; "5799" shrinks twice to
    // reach 57200. "430" leaves out the heading 43, which does not start with it.
    for (const auto& c : cases) EXPECT_EQ(codes(ACCOUNTSBYPREFIX(c.typed)), c.offered) << c.typed;
}

TEST_F(AccountChooser, OneMatchIsTakenSeveralArePicked) {
    int asked = 0;
    const AccountPicker second = [&](const std::vector<AccountChoice>& choices) {
        ++asked;
        EXPECT_EQ(choices.size(), 3u);
        return std::optional<std::size_t>(2);
    };
    // Only 57200 starts with 5, so the picker is not called. Element 2 is the code padded to
    // twelve characters, element 3 the title.
    EXPECT_EQ(ELIGECUENTA("5", 2, second).asString(), "57200       ");
    EXPECT_EQ(asked, 0);
    // The choices are 43001, 43001 and 43002, so index 2 takes the last.
    EXPECT_EQ(ELIGECUENTA("430", 2, second).asString(), "43002       ");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(runtime::rtrim(ELIGECUENTA("430", 3, second).asString()), "T43002");

    const AccountPicker none = [](const std::vector<AccountChoice>&) { return std::nullopt; };
    EXPECT_TRUE(ELIGECUENTA("430", 2, none).isNil());
    EXPECT_TRUE(ELIGECUENTA("9", 2, none).isNil());
    // A group heading chosen gives the empty record's element.
    const AccountPicker first = [](const std::vector<AccountChoice>&) {
        return std::optional<std::size_t>(0);
    };
    // An empty string, not nil, so this differs from a cancelled choice.
    EXPECT_EQ(ELIGECUENTA("43", 2, first).asString(), "");
}

}  // namespace
}  // namespace vyr::accounting
