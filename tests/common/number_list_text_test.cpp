#include "common/number_list_text.h"

#include <gtest/gtest.h>

#include "support/scripted_user_interface.h"

using namespace vyr::common;
using What = vyr::test::ScriptedUserInterface::What;
using Rules = std::vector<NumberRule>;

TEST(NumberListText, ReadsRulesOfAList) {
    struct Case {
        const char* text;
        std::optional<Rules> rules;
    } cases[] = {
        {"-3,5-7,9,12-", Rules{{NumberRule::UpTo, 3, 0},
                               {NumberRule::Range, 5, 7},
                               {NumberRule::Equal, 9, 0},
                               {NumberRule::From, 12, 0}}},
        {"5-", Rules{{NumberRule::From, 5, 0}}},
        {"-25", Rules{{NumberRule::UpTo, 25, 0}}},
        {"7-7", Rules{{NumberRule::Range, 7, 7}}},
        {"5,,6", std::nullopt},
        {"-", std::nullopt},
        {"1-2-3", std::nullopt},
        {"7-5", std::nullopt},
        {"5,", std::nullopt},
        {",5", std::nullopt},
        {"", Rules{}},
    };
    for (const Case& c : cases) EXPECT_EQ(CADENANUMEROSCAD2ARRAY(c.text), c.rules) << c.text;
}

TEST(NumberListText, TestsNumbersAgainstRules) {
    const Rules rules = *CADENANUMEROSCAD2ARRAY("-3,5-7,9,12-");
    for (int n : {1, 2, 3, 5, 6, 7, 9, 12, 13, 500})
        EXPECT_TRUE(CADENANUMEROSSIESTA(rules, n)) << n;
    for (int n : {4, 8, 10, 11}) EXPECT_FALSE(CADENANUMEROSSIESTA(rules, n)) << n;
    EXPECT_FALSE(CADENANUMEROSSIESTA({}, 1));
}

TEST(NumberListText, AsksUntilTheListIsValid) {
    vyr::test::ScriptedUserInterface ui;
    ui.answerText("12 - 27, 3x").answerText(" 12 - 27 , 3 ");
    const std::optional<NumberListAnswer> answer = CADENANUMEROSLEE("Dias de pago", "5");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->text, "12-27,3");
    EXPECT_EQ(answer->rules, (Rules{{NumberRule::Range, 12, 27}, {NumberRule::Equal, 3, 0}}));

    const std::vector<std::string> asked = ui.texts(What::AskText);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "Dias de pago (p.e. 5, 25, 12-27)");
    EXPECT_EQ(ui.events()[0].title, "Lista de dias de pago");
    const std::vector<std::string> help = ui.texts(What::Message);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].rfind("Escriba la lista de Dias de pago de la siguiente forma : ", 0), 0u);
    EXPECT_NE(help[0].find("\r\n          2. Se puede indicar un rango:\r\n"), std::string::npos);
    EXPECT_EQ(help[0].substr(help[0].size() - 2), "\r\n");
}

namespace {
// Also keeps the initial text and the field width of each text request.
class InitialsRecorder : public vyr::test::ScriptedUserInterface {
public:
    std::vector<std::string> initials;
    std::vector<unsigned> widths;
    std::optional<std::string> askTextOfWidth(const std::string& prompt, const std::string& title,
                                              const std::string& initial, unsigned width) override {
        initials.push_back(initial);
        widths.push_back(width);
        return ScriptedUserInterface::askText(prompt, title, initial);
    }
};
}  // namespace

TEST(NumberListText, OffersTheTypedTextAgainAfterAnErrorAndCancelGivesNothing) {
    InitialsRecorder ui;
    ui.answerText("7 - 5").answerText(std::nullopt);
    EXPECT_FALSE(CADENANUMEROSLEE("Paginas", "1").has_value());
    EXPECT_EQ(ui.initials, (std::vector<std::string>{"1", "7 - 5"}));
    EXPECT_EQ(ui.widths, (std::vector<unsigned>{40, 40}));
    EXPECT_EQ(ui.texts(What::Message).size(), 1u);
}

TEST(NumberListText, AnEmptyAnswerIsAnEmptyList) {
    vyr::test::ScriptedUserInterface ui;
    ui.answerText("   ");
    const std::optional<NumberListAnswer> answer = CADENANUMEROSLEE("Paginas", "");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->text, "");
    EXPECT_TRUE(answer->rules.empty());
}
