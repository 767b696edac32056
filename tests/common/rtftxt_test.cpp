#include "common/rtftxt.h"

#include <gtest/gtest.h>

#include "runtime/codepage.h"

using vyr::common::RTFTXT;
using vyr::runtime::w1252;

TEST(Rtftxt, EscapesBracesBackslashesAndSpecialLetters) {
    const RTFTXT rtf;
    struct Case {
        const char* plain;  // UTF-8
        const char* escaped;
    } cases[] = {
        {"Año {1}", "A\\'f1o \\{1\\}"},
        {"sin cambios", "sin cambios"},
        {"C:\\datos", "C:\\\\datos"},
        {"¿Qué? ¡Sí!", "\\'bfQu\\'e9? \\'a1S\\'ed!"},
        {"Nº 1ª · Çç Üü", "N\\'ba 1\\'aa \\'b7 \\'c7\\'e7 \\'dc\\'fc"},
        {"ÑÁÉÍÓÚ", "\\'d1\\'c1\\'c9\\'cd\\'d3\\'da"},
        {"línea\r\notra €", "l\\'ednea\r\notra \x80"},
    };
    for (const Case& c : cases) {
        const std::string plain = w1252(c.plain);
        EXPECT_EQ(rtf.TXTENRTF(plain), c.escaped) << c.plain;
        EXPECT_EQ(rtf.RTFENTXT(c.escaped), plain) << c.plain;
    }
}

TEST(Rtftxt, ReadsLowerCaseCodesOnly) {
    const RTFTXT rtf;
    EXPECT_EQ(rtf.RTFENTXT("A\\'F1o"), "A\\'F1o");
    EXPECT_EQ(rtf.RTFENTXT("A\\'f1o"), "A\xF1o");
    // An escape that is not one of the special characters stays as written.
    EXPECT_EQ(rtf.RTFENTXT("\\'e8"), "\\'e8");
}

TEST(Rtftxt, EscapeTextInAPlainTextDoesNotSurviveTheRoundTrip) {
    const RTFTXT rtf;
    const std::string plain = "\\'f1";
    EXPECT_EQ(rtf.TXTENRTF(plain), "\\\\'f1");
    EXPECT_NE(rtf.RTFENTXT(rtf.TXTENRTF(plain)), plain);
}
