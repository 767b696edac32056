/*
 * Checks the HTML report writer byte by byte: each test builds a page in a temporary folder,
 * closes it and compares the whole file with text assembled by head() and footer(). The page goes
 * from the head through the elements to a dated footer, so every comparison that includes a footer
 * goes through pageOf(), which reads the program's date setting. Closing happens by CIERRA, by
 * CIERRAN or by the destructor, and the file is read only after one of them has run.
 */
#include "common/dochtm.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/date.h"
#include "runtime/expression.h"
#include "support/files.h"
#include "support/temp_dir.h"

using vyr::test::readFile;

namespace vyr::common {
namespace {

namespace fs = std::filesystem;

// Title and banner are separate parameters because the page treats them differently: the title
// keeps trailing blanks and the banner loses them. Both must arrive already escaped, since they
// are pasted in as they are.
std::string head(const std::string& title, const std::string& banner) {
    return "<html>\r\n<head>\r\n"
           "<meta http-equiv=\"Content-Type\" content=\"TEXT/html; charset=iso-8859-1\">\r\n"
           "<meta name=\"GENERATOR\" content=\"Gesti\xF3n VYR\">\r\n"
           "<title>" +
           title +
           "</title>\r\n"
           "<LINK REL=\"stylesheet\" HREF=\"estilo.css\" TYPE=\"TEXT/css\">\r\n"
           "</head>\r\n<body background=\"cuaderno.gif\">\r\n<font face=\"Arial\">\r\n"
           "<hr size=\"4\" noshade>\r\n"
           "<p ALIGN=\"center\"><font color=\"#800040\" size=\"6\" ><strong>\r\n" +
           banner + "</strong></font></p>\r\n<hr size=\"4\" noshade>\r\n<br><br>\r\n";
}

// The footer dated `day` in the program's date format (its century setting).
std::string footer(runtime::Date day) {
    // The century setting is read at the moment of the call, so the expected text must be built
    // while the same setting is in force as when the page was closed.
    return "<hr>\r\n<p align=\"right\"><font size=\"1\">Actualizado el " +
           day.text(runtime::Expression::settings().century) +
           "</p>\r\n</font></body>\r\n</html>\r\n\r\n";
}

// The page `body` closed with the footer of the day read before or after it
// was written (the two differ only across midnight).
testing::Matcher<std::string> pageOf(const std::string& body, runtime::Date before,
                                     runtime::Date after) {
    return testing::AnyOf(body + footer(before), body + footer(after));
}

// Sets the century of the program's dates for one test and puts it back.
class WithCentury {
public:
    // The whole settings record is copied and only the century changed, so the other settings stay
    // as they were during the test and after it.
    explicit WithCentury(bool century) : saved_(runtime::Expression::settings()) {
        runtime::ExpressionSettings s = saved_;
        s.century = century;
        runtime::Expression::setSettings(s);
    }
    ~WithCentury() { runtime::Expression::setSettings(saved_); }

private:
    runtime::ExpressionSettings saved_;
};

TEST(Dochtm, EmptyReportIsHeadAndDatedFooter) {
    test::TempDir dir;
    const fs::path file = dir / "r.htm";
    const runtime::Date before = runtime::Date::today();
    DOCHTM page(file.string(), "Control  ");
    page.CIERRA();
    const runtime::Date after = runtime::Date::today();
    EXPECT_FALSE(page.isOpen());
    const std::string written = readFile(file);
    // The title "Control  " keeps its two trailing blanks inside the title tag, while the visible
    // banner is trimmed to "Control".
    EXPECT_THAT(written, pageOf(head("Control  ", "Control"), before, after));
    // A closed page ignores both a second close and further elements. Comparing with the bytes
    // read earlier shows that no second footer and no paragraph was added.
    page.CIERRA();
    page.PARRAFO("after close");
    EXPECT_EQ(readFile(file), written) << "closing twice";
}

TEST(Dochtm, FooterDateFollowsTheProgramsDateFormat) {
    for (const bool century : {false, true}) {
        // Declared first in the loop body so that it lasts until the end of the round: closing the
        // page and building the expected footer both need this setting.
        WithCentury setting(century);
        test::TempDir dir;
        const fs::path file = dir / "r.htm";
        const runtime::Date before = runtime::Date::today();
        // The temporary is closed explicitly and then destroyed in the same statement, so its
        // destructor meets a page already closed and must not write a second footer.
        DOCHTM(file.string(), "C").CIERRA();
        const runtime::Date after = runtime::Date::today();
        // Guards the test itself: a date has 8 characters with a two-digit year and 10 with a
        // four-digit one, so the two rounds really expect different footers.
        EXPECT_EQ(before.text(century).size(), century ? 10u : 8u);
        EXPECT_THAT(readFile(file), pageOf(head("C", "C"), before, after)) << "century " << century;
    }
}

TEST(Dochtm, ElementsAreWrittenLineByLineWithTextEscaped) {
    test::TempDir dir;
    const fs::path file = dir / "r.htm";
    const runtime::Date before = runtime::Date::today();
    {
        // In title and banner "<" and "&" become entities, but the double quotes stay as they are.
        DOCHTM page(file.string(), "A<B & \"C\"");
        page.ENCABEZADO(2, "T\xEDtulo");
        page.PARRAFO("x < y > z & 'w'");
        page.LISTA(true);
        page.LISTAELEM("<b>");
        page.LISTA(false);
        page.IDENTAR(true);
        // Two levels of indentation are left open. The destructor has to close both, which gives
        // the two closing blockquote tags just before the footer.
        page.IDENTAR(true);
        page.TABLA(true, "border=\"1\"");
        page.FILA(true);
        page.CELDACABECERA("Cuenta", "");
        // The second argument goes unescaped into the opening tag as attributes, and when it is
        // empty the tag has no blank after its name. Only the cell's text is escaped.
        page.CELDA("1 & 2", "style=\"text-align: center;\"");
        page.FILA(false);
        page.TABLA(false, "border=\"1\"");
        page.TABLA(false);
        page.ROTULO("Aviso <1>");
        page.CRLF();
        // Without a count one break is written, so the two calls together give the four br lines
        // expected below.
        page.CRLF(3);
        // The one element here whose text is not escaped, so callers must pass finished markup.
        page.DIRECTO("<b>markup</b>");
        // Closed by the destructor, with the footer.
    }
    const std::string expected =
        head("A&lt;B &amp; \"C\"", "A&lt;B &amp; \"C\"") +
        "<h2>T\xEDtulo</h2>\r\n"
        "<p>x &lt; y &gt; z &amp; 'w'</p>\r\n"
        "<ul>\r\n<li>&lt;b&gt;</li>\r\n</ul>\r\n"
        "<blockquote>\r\n<blockquote>\r\n"
        "<table border=\"1\">\r\n<tr>\r\n<th>Cuenta</th>\r\n"
        "<td style=\"text-align: center;\">1 &amp; 2</td>\r\n</tr>\r\n"
        "</table border=\"1\">\r\n</table>\r\n"
        "<table border=\"0\" width=\"100%\">\r\n    <tr>\r\n"
        "        <td width=\"100%\" bgcolor=\"#4A4A95\">\r\n"
        "        <font color=\"#FFFFFF\" size=\"4\" face=\"Verdana\"><b>\r\n"
        "        Aviso &lt;1&gt;\r\n        </b></font></td>\r\n    </tr>\r\n</table>\r\n"
        "<br>\r\n<br>\r\n<br>\r\n<br>\r\n"
        "<b>markup</b>\r\n"
        "</blockquote>\r\n</blockquote>\r\n";
    EXPECT_THAT(readFile(file), pageOf(expected, before, runtime::Date::today()));
}

TEST(Dochtm, CierranLeavesThePageWithoutClosingTags) {
    test::TempDir dir;
    const fs::path file = dir / "r.htm";
    DOCHTM page(file.string(), "T");
    page.IDENTAR(true);
    page.IDENTAR(false);
    // This call has no open level to close and must write nothing: the expected text has a single
    // closing blockquote.
    page.IDENTAR(false);
    // Ends the page with a bare rule, with no date and no closing body or html tags. The file is
    // read while the object still exists, so the text must have reached the disk by the end of
    // this call.
    page.CIERRAN();
    EXPECT_EQ(readFile(file), head("T", "T") + "<blockquote>\r\n</blockquote>\r\n<hr>\r\n");
}

TEST(Dochtm, UncreatableFileWritesNothing) {
    test::TempDir dir;
    // The folder "no" does not exist and is not created, so opening fails. Later calls on the page
    // must then do nothing instead of failing.
    DOCHTM page((dir / "no" / "r.htm").string(), "T");
    EXPECT_FALSE(page.isOpen());
    page.PARRAFO("x");
    page.CIERRA();
    EXPECT_FALSE(fs::exists(dir / "no"));
}

}  // namespace
}  // namespace vyr::common
