#include "exchange/account_conversion.h"

#include <gtest/gtest.h>

#include <cstring>

#include "runtime/codepage.h"

namespace vyr::exchange {
namespace {

// One direction between two digit counts: what the dialog offers, and a code
// of the origin with what the default template makes of it.
struct SetupCase {
    Direction direction;
    int companyDigits;
    int contaPlusDigits;
    int originDigits;
    int destinationDigits;
    const char* originLabel;
    const char* destinationLabel;
    const char* defaultTemplate;
    const char* code;
    const char* converted;
};

const SetupCase kSetups[] = {
    {Direction::Import, 7, 8, 8, 7, "Origen Contaplus : ABCDEFGH", "Destino VYR :", "ABCEFGH",
     "43000012", "4300012"},
    {Direction::Export, 7, 10, 7, 10, "Origen VYR : ABCDEFG", "Destino Contaplus :", "ABC000DEFG",
     "4300012", "4300000012"},
    {Direction::Export, 7, 6, 7, 6, "Origen VYR : ABCDEFG", "Destino Contaplus :", "ABCEFG",
     "4300012", "430012"},
    {Direction::Import, 7, 6, 6, 7, "Origen Contaplus : ABCDEF", "Destino VYR :", "ABC0DEF",
     "430012", "4300012"},
    {Direction::Import, 7, 10, 10, 7, "Origen Contaplus : ABCDEFGHIJ", "Destino VYR :", "ABCGHIJ",
     "4300000012", "4300012"},
    {Direction::Export, 4, 12, 4, 12, "Origen VYR : ABCD", "Destino Contaplus :", "ABC00000000D",
     "5720", "572000000000"},
    {Direction::Export, 12, 4, 12, 4, "Origen VYR : ABCDEFGHIJKL", "Destino Contaplus :", "ABCL",
     "400000000007", "4007"},
    {Direction::Import, 5, 5, 5, 5, "Origen Contaplus : ABCDE", "Destino VYR :", "ABCDE", "43001",
     "43001"},
};

TEST(AccountConversion, SetupOfEachDirectionAndDigitCount) {
    for (const SetupCase& c : kSetups) {
        SCOPED_TRACE(c.defaultTemplate);
        const ConversionSetup s = conversionSetup(c.direction, c.companyDigits, c.contaPlusDigits);
        EXPECT_EQ(s.originDigits, c.originDigits);
        EXPECT_EQ(s.destinationDigits, c.destinationDigits);
        EXPECT_EQ(s.originLabel, c.originLabel);
        EXPECT_EQ(s.destinationLabel, c.destinationLabel);
        EXPECT_EQ(s.defaultTemplate, c.defaultTemplate);
        const TemplateCheck check = checkTemplate(s, s.defaultTemplate);
        ASSERT_TRUE(check.conversion) << check.message;
        EXPECT_EQ(check.conversion->convert(c.code), c.converted);
    }
}

TEST(AccountConversion, DefaultTemplatesOfOppositeDirectionsGiveTheCodeBack) {
    for (int company = 4; company <= 12; ++company) {
        for (int contaPlus = 4; contaPlus <= 12; ++contaPlus) {
            if (company > contaPlus) continue;  // a longer code cannot come back whole
            const std::string code = std::string("4") + std::string(company - 2, '0') + "9";
            const auto out = checkTemplate(conversionSetup(Direction::Export, company, contaPlus),
                                           defaultTemplate(company, contaPlus));
            const auto in = checkTemplate(conversionSetup(Direction::Import, company, contaPlus),
                                          defaultTemplate(contaPlus, company));
            ASSERT_TRUE(out.conversion && in.conversion);
            EXPECT_EQ(in.conversion->convert(out.conversion->convert(code)), code)
                << company << " -> " << contaPlus;
        }
    }
}

TEST(AccountConversion, ConvertsPositionByPosition) {
    const auto steps = [](const char* tpl, int origin) {
        const ConversionSetup s =
            conversionSetup(Direction::Export, origin, static_cast<int>(std::strlen(tpl)));
        return *checkTemplate(s, tpl).conversion;
    };
    struct Case {
        const char* tpl;
        int origin;
        const char* code;
        const char* expected;
    };
    const Case cases[] = {
        {"ABC0DEFG", 7, "4300012", "43000012"},
        {"ABC0DEFG", 7, "43 0012", "43 00012"},  // a blank inside is copied
        {"ABC0DEFG", 7, "4300", "43000"},        // positions past the code give nothing
        {"GFEDCBA", 7, "1234567", "7654321"},
        {"AAB9", 4, "4300", "4439"},  // a position used twice
        {"99999", 5, "43001", "99999"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(steps(c.tpl, c.origin).convert(c.code), c.expected) << c.tpl << " " << c.code;
    }
}

TEST(AccountConversion, WithoutTemplateCodesPassUnchanged) {
    CONVERSION_ACTUAL = AccountConversion();
    EXPECT_EQ(CONVIERTECTA("4300012     "), "4300012     ");
    EXPECT_EQ(CONVIERTECTA(""), "");
    CONVERSION_ACTUAL =
        *checkTemplate(conversionSetup(Direction::Export, 7, 8), "ABC0DEFG").conversion;
    EXPECT_EQ(CONVIERTECTA("4300012"), "43000012");
    CONVERSION_ACTUAL = AccountConversion();
}

TEST(AccountConversion, TemplateChecks) {
    const ConversionSetup import8to7 = conversionSetup(Direction::Import, 7, 8);
    const std::string lengthMessage =
        runtime::w1252("El tamaño de la plantilla de conversión ha de ser de 7 dígitos");
    const std::string charactersMessage =
        runtime::w1252("Sólamente se pueden incluir en la plantilla : ABCDEFGH0123456789");
    struct Case {
        const char* text;
        const std::string* message;  // nullptr: accepted
    };
    const Case cases[] = {
        {"ABCEFG", &lengthMessage},
        {"ABCEFGHH", &lengthMessage},
        {"", &lengthMessage},
        {"ABCEFGI", &charactersMessage},
        {"abcefgh", &charactersMessage},
        {"ABC-EFG", &charactersMessage},
        {"ABC EFG", &charactersMessage},
        {"  ABCEFGH ", nullptr},
        {"AACEFGH", nullptr},
        {"1234567", nullptr},
    };
    for (const Case& c : cases) {
        const TemplateCheck check = checkTemplate(import8to7, c.text);
        if (c.message) {
            EXPECT_FALSE(check.conversion) << c.text;
            EXPECT_EQ(check.message, *c.message) << c.text;
        } else {
            EXPECT_TRUE(check.conversion) << c.text << ": " << check.message;
        }
    }
    const auto steps = checkTemplate(import8to7, "AB9EFGH").conversion->steps();
    const std::vector<ConversionStep> expected = {{false, '0', 1}, {false, '0', 2}, {true, '9', 0},
                                                  {false, '0', 5}, {false, '0', 6}, {false, '0', 7},
                                                  {false, '0', 8}};
    EXPECT_EQ(steps, expected);
}

}  // namespace
}  // namespace vyr::exchange
