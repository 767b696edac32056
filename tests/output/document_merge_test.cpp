/*
 * Checks the replacement of [KEY] tokens at two levels: mergeText on single strings, with one
 * table row per format and quirk, and mergeDocument on whole packages. Values enter through a
 * lookup in Windows-1252 and have to leave in the document's own encoding and escaping. The
 * package tests build their input with Python's zipfile and read the result back with it, so a
 * package is judged by a second zip implementation. The ODT test takes the longer road through
 * XFUSION, with the file picker and the desktop opener replaced for the length of the run.
 */
#include "output/document_merge.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "core/shell_open.h"
#include "output/file_choice.h"
#include "output/xfusion.h"
#include "output_fixture.h"
#include "runtime/codepage.h"
#include "support/run_program.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::output::test {
namespace {

namespace fs = std::filesystem;

// The returned function owns the map, so it outlives this call. An unknown key gives nullopt
// instead of an empty string, and the difference matters: nullopt leaves "[OTRA]" standing in the
// text, while an empty value would wipe the token out.
MergeLookup lookupIn(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const std::string& key) -> std::optional<std::string> {
        const auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

// `text` and `expected` are compared as raw bytes. `utf8` tells mergeText the encoding of the
// document, not that of the values, which stay Windows-1252 in each case.
struct TextCase {
    const char* name;
    MergeKind kind;
    bool utf8;
    std::string text;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TextCase. Without it a failing case would be printed as a dump of the struct's bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// Values: NOMBRE "Peña & Cía <S.L.>", IMPORTE "1.234,50", NOTA two lines.
const TextCase kTexts[] = {
    {"PlainUtf8", MergeKind::Text, true, "Sr. [NOMBRE]: [IMPORTE] [OTRA] [",
     "Sr. Peña & Cía <S.L.>: 1.234,50 [OTRA] ["},
    {"Plain1252", MergeKind::Text, false, "[NOMBRE]", runtime::w1252("Peña & Cía <S.L.>")},
    {"HtmlEscapes", MergeKind::Html, true, "<p>[NOMBRE]</p>", "<p>Peña &amp; Cía &lt;S.L.&gt;</p>"},
    {"HtmlTokenSplitByTags", MergeKind::Html, true, "<b>[NOM</b><i>BRE]</i>",
     "<b>Peña &amp; Cía &lt;S.L.&gt;</b><i></i>"},
    {"HtmlLineBreak", MergeKind::Html, true, "[NOTA]", "uno<br>dos"},
    {"RtfEscapes", MergeKind::Rtf, false, "{\\rtf1 {\\b [NOMBRE]}\\par}",
     "{\\rtf1 {\\b Pe\\'f1a & C\\'eda <S.L.>}\\par}"},
    {"RtfTokenSplitByControlWords", MergeKind::Rtf, false, "{[IMP}{\\b ORTE]}", "{1.234,50}{\\b }"},
    {"RtfLineBreak", MergeKind::Rtf, false, "[NOTA]", "uno\\par dos"},
    {"OdtSpan", MergeKind::Odt, true, "<text:p>[IMP<text:span>ORTE]</text:span> x</text:p>",
     "<text:p>1.234,50<text:span></text:span> x</text:p>"},
    {"OdtLineBreak", MergeKind::Odt, true, "<text:p>[NOTA]</text:p>",
     "<text:p>uno<text:line-break/>dos</text:p>"},
    {"DocxRuns", MergeKind::Docx, true, "<w:t>[NOM</w:t></w:r><w:r><w:t>BRE]</w:t>",
     "<w:t>Peña &amp; Cía &lt;S.L.&gt;</w:t></w:r><w:r><w:t></w:t>"},
};

class MergeText : public ::testing::TestWithParam<TextCase> {};

// A token cut by markup puts its whole value where its first piece stood and leaves the markup
// after it in place: "[IMP<text:span>ORTE]</text:span> x" becomes "1.234,50<text:span></text:span>
// x". Dropping the emptied span would be harmless here, but dropping one half of a tag pair would
// break the document.
TEST_P(MergeText, ReplacesKnownTokensInTheDocumentsOwnWay) {
    // NOTA holds "\r\n", which has to count as one line break: "uno<br>dos", not two breaks in a
    // row.
    const auto lookup = lookupIn({{"NOMBRE", runtime::w1252("Peña & Cía <S.L.>")},
                                  {"IMPORTE", "1.234,50"},
                                  {"NOTA", "uno\r\ndos"}});
    const TextCase& c = GetParam();
    EXPECT_EQ(mergeText(c.text, c.kind, c.utf8, lookup), c.expected);
}

// The row's name becomes the end of the test's name, so names in kTexts must be unique and made of
// letters, digits and underscores, or GoogleTest rejects the suite.
INSTANTIATE_TEST_SUITE_P(Cases, MergeText, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// Writes an ODT package with Python's zipfile, as an office program lays it
// out: "mimetype" first and stored.
const char* kMakeOdt = R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1], 'w')
z.writestr(zipfile.ZipInfo('mimetype'), 'application/vnd.oasis.opendocument.text', compress_type=zipfile.ZIP_STORED)
z.writestr('content.xml', '<?xml version="1.0" encoding="UTF-8"?><office:document-content><office:body><text:p>Estimado [NOMBRE]:</text:p><text:p>Total [IMP<text:span text:style-name="T1">ORTE</text:span>] euros, año [AÑO]. [SIN_VALOR]</text:p></office:body></office:document-content>', compress_type=zipfile.ZIP_DEFLATED)
z.writestr('styles.xml', '<office:document-styles><style:footer><text:p>[EMPRESA]</text:p></style:footer></office:document-styles>', compress_type=zipfile.ZIP_DEFLATED)
z.writestr('Pictures/logo.png', b'\x89PNG fake', compress_type=zipfile.ZIP_DEFLATED)
z.close()
)";

// Prints the first entry's name and whether it is stored uncompressed, which gives "mimetype True"
// for a well-formed ODT. The picture is printed as a Python bytes literal, hence the b'\x89PNG
// fake' looked for later.
const char* kReadOdt = R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
infos = z.infolist()
print(infos[0].filename, infos[0].compress_type == zipfile.ZIP_STORED)
print(z.read('content.xml').decode('utf-8'))
print(z.read('styles.xml').decode('utf-8'))
print(z.read('Pictures/logo.png'))
)";

TEST(MergeDocument, OdtTemplateGetsItsKeysReplaced) {
    ProgramFolder folder;
    vyr::test::ScriptedUserInterface ui;
    vyr::test::TempDir docs;
    const fs::path templ = docs / "carta.odt";
    std::string out;
    ASSERT_EQ(vyr::test::runPython(kMakeOdt, {templ.string()}, out), 0) << out;

    std::vector<std::string> opened;
    // Records the target and reports success without starting a program. The call hands back the
    // opener it replaces, which is needed to restore it.
    const auto previousOpener = core::installDesktopOpener([&](const std::string& t) {
        opened.push_back(t);
        return true;
    });
    std::vector<std::string> asked;
    // The save answer has no extension on purpose: the result is expected as "carta-enviada.odt",
    // so the extension has to be added to the name picked.
    const auto previousPicker =
        installFilePicker([&](bool save, const std::string& title, const std::string&,
                              const common::FileFilters&, const std::string&) {
            asked.push_back(title);
            return save ? (docs / "carta-enviada").string() : templ.string();
        });

    XFUSION x;
    ASSERT_TRUE(x.PROCESOINICIO());
    x.GRABA("D", "NOMBRE", "C", runtime::w1252("José Peña"));
    // The last argument is the number of decimals: 1234.5 with 2 shows up as "1.234,50", and
    // 2025.0 with 0 as "2025".
    x.GRABA("D", "IMPORTE", "N", 1234.5, 2);
    // The key is given in Windows-1252 while content.xml spells [AÑO] in UTF-8, so this row is
    // found only if both are brought to one encoding before they are compared.
    x.GRABA("C", runtime::w1252("AÑO"), "N", 2025.0, 0);
    EXPECT_TRUE(x.PROCESOFINAL());
    // Both hooks go back before the checks, since a failed ASSERT below leaves the test at once
    // and the lambdas hold references to its local variables.
    core::installDesktopOpener(previousOpener);
    installFilePicker(previousPicker);

    EXPECT_EQ(asked, (std::vector<std::string>{"Indica el fichero modelo",
                                               "Indica el fichero a generar"}));
    const fs::path made = docs / "carta-enviada.odt";
    // The finished document is opened exactly once, under the name with its extension.
    ASSERT_EQ(opened, std::vector<std::string>{made.string()});
    ASSERT_EQ(vyr::test::runPython(kReadOdt, {made.string()}, out), 0) << out;
    EXPECT_NE(out.find("mimetype True"), std::string::npos) << out;
    EXPECT_NE(out.find("<text:p>Estimado José Peña:</text:p>"), std::string::npos) << out;
    // IMPORTE's value stands before the span that cut its token, and SIN_VALOR, which no row
    // defines, stays as written.
    EXPECT_NE(out.find("Total 1.234,50<text:span text:style-name=\"T1\"></text:span> euros, año "
                       "2025. [SIN_VALOR]"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("b'\\x89PNG fake'"), std::string::npos) << out;
    // The footer's common key takes the open company's value (none here).
    EXPECT_NE(out.find("<style:footer><text:p></text:p>"), std::string::npos) << out;
    // table() is the path of the parameter table, and PROCESOFINAL has to leave it empty.
    EXPECT_TRUE(x.table().empty());
}

// The token is cut between two runs of the body. word/styles.xml carries a token with a known key,
// to show that a part outside the body and headers is left alone.
const char* kMakeDocx = R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)
z.writestr('[Content_Types].xml', '<Types/>')
z.writestr('word/document.xml', '<w:document><w:body><w:p><w:r><w:t>Hola [NOM</w:t></w:r><w:r><w:t>BRE]</w:t></w:r></w:p></w:body></w:document>')
z.writestr('word/header1.xml', '<w:hdr><w:p><w:r><w:t>[EMPRESA]</w:t></w:r></w:p></w:hdr>')
z.writestr('word/styles.xml', '<w:styles>[NOMBRE]</w:styles>')
z.close()
)";

// print ends each part with a newline, which is why the expected text has "\n" between the parts
// and at its end.
const char* kReadDocx = R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
for name in ('word/document.xml', 'word/header1.xml', 'word/styles.xml'):
    print(z.read(name).decode('utf-8'))
)";

TEST(MergeDocument, DocxBodyAndHeadersAreMergedAndOtherPartsKept) {
    vyr::test::TempDir docs;
    std::string out;
    ASSERT_EQ(vyr::test::runPython(kMakeDocx, {(docs / "carta.docx").string()}, out), 0) << out;
    // mergeDocument returns the error's text, so the empty string means success.
    ASSERT_EQ(mergeDocument(docs / "carta.docx", docs / "salida.docx",
                            lookupIn({{"NOMBRE", runtime::w1252("Peña")}, {"EMPRESA", "ACME"}})),
              "");
    ASSERT_EQ(vyr::test::runPython(kReadDocx, {(docs / "salida.docx").string()}, out), 0) << out;
    EXPECT_EQ(out,
              "<w:document><w:body><w:p><w:r><w:t>Hola Peña</w:t></w:r><w:r><w:t></w:t></w:r></w:p>"
              "</w:body></w:document>\n<w:hdr><w:p><w:r><w:t>ACME</w:t></w:r></w:p></w:hdr>\n"
              "<w:styles>[NOMBRE]</w:styles>\n");
}

TEST(MergeDocument, FailureLeavesNoDocument) {
    vyr::test::TempDir docs;
    // The unnamed stream is closed at the end of the statement, so the bytes are on disk before
    // the merge reads them.
    std::ofstream(docs / "roto.odt") << "not a zip";
    const std::string error = mergeDocument(docs / "roto.odt", docs / "salida.odt", lookupIn({}));
    EXPECT_NE(error.find("roto.odt"), std::string::npos) << error;
    // Looking through the whole folder also catches a half-written or temporary file under another
    // name, which a check for "salida.odt" alone would miss.
    for (const auto& e : fs::directory_iterator(docs.path())) {
        EXPECT_EQ(e.path().filename(), "roto.odt");
    }
}

TEST(MergeDocument, OtherKindsAreRefusedByName) {
    vyr::test::TempDir docs;
    std::ofstream(docs / "hoja.xls") << "x";
    const std::string error = mergeDocument(docs / "hoja.xls", docs / "s.xls", lookupIn({}));
    EXPECT_NE(error.find("hoja.xls"), std::string::npos);
}

}  // namespace
}  // namespace vyr::output::test
