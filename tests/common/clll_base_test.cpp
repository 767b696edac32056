/*
 * Checks reading and writing of text files made of [NAME] headers and KEY=value lines. Reading
 * fills LIBLOQUES with one block per header name, in file order, and V looks a key up in a block.
 * Writing goes the other way: CREABLOQUE_ makes a block, PONVALOR fills it and GRABAFICHERO_ saves
 * them all. Characters that have a meaning in the format are stored as a percent sign and a letter
 * or mark, so the round trip is tested with values chosen to clash with it.
 */
#include "common/clll_base.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/files.h"
#include "support/temp_dir.h"

namespace vyr::common {
namespace {

std::optional<std::string> valueOf(const CLLL_BASE& file, const std::string& block,
                                   const std::string& key) {
    // The first block with the name decides. No value comes back both for a missing block and for
    // a missing key, so a test cannot tell which it was.
    for (const CLLL_BLOQUE& b : file.LIBLOQUES)
        if (b.NOMBRE == block) return b.V(key);
    return std::nullopt;
}

TEST(KeyedBlockFile, ReadsHeadersKeysAndComments) {
    CLLL_BASE f;
    f.leeTexto(
        "# a comment\r\n"
        "ANTES=1\r\n"
        "[Cuenta]\r\n"
        "Codigo Postal = 50001\r\n"
        "A=1 # nota # otra\r\n"
        "NOTA=uno%ndos\r\n"
        "T=100%p\r\n"
        "VACIA=\r\n"
        "B=%b\r\n"
        "C=%n\r\n"
        "sin igual\r\n"
        "[ cuenta ]\r\n"
        "TEXTO=algo\r\n"
        "+TEXTO=mas\r\n"
        "+OTRO=mas\r\n"
        "[CUENTA\r\n"
        "X=y",
        false);
    ASSERT_EQ(f.LIBLOQUES.size(), 2u);
    // Names are put in capitals and lose their outer blanks, so "[ cuenta ]" continues the first
    // block and two blocks remain. The line kept is that of the first header.
    EXPECT_EQ(f.LIBLOQUES[0].NOMBRE, "CUENTA");
    EXPECT_EQ(f.LIBLOQUES[0].LINEA, 3);
    // The last character of a header line is taken for the closing bracket without being looked
    // at, so "[CUENTA" gives "CUENT".
    EXPECT_EQ(f.LIBLOQUES[1].NOMBRE, "CUENT");
    EXPECT_EQ(f.LIBLOQUES[1].LINEA, 16);
    const CLLL_BLOQUE& b = f.LIBLOQUES[0];
    // A key loses its inner blanks, while a value keeps the blank after the equals sign.
    EXPECT_EQ(b.V("CODIGOPOSTAL"), " 50001");
    // The last "#" opens the comment and earlier ones belong to the value; the blanks before the
    // comment go too.
    EXPECT_EQ(b.V("A"), "1 # nota");
    EXPECT_EQ(b.V("NOTA"), "uno\r\ndos");
    EXPECT_EQ(b.V("T"), "100%");
    // A value that is empty, or just %b or %n, counts as none.
    EXPECT_EQ(b.V("VACIA"), std::nullopt);
    EXPECT_EQ(b.V("B"), std::nullopt);
    EXPECT_EQ(b.V("C"), std::nullopt);
    // A key above the first header belongs to no block and is dropped.
    EXPECT_EQ(b.V("ANTES"), std::nullopt);
    // A plus sign before the key appends to its value with nothing in between, or sets it when the
    // key is new.
    EXPECT_EQ(b.V("TEXTO"), "algomas");
    EXPECT_EQ(b.V("OTRO"), "mas");
    EXPECT_EQ(f.LIBLOQUES[1].V("X"), "y");
}

// Only blanks are trimmed from lines, header names and the ends of values;
// a key loses its tabs too.
TEST(KeyedBlockFile, TabsAreTextWhereBlanksAreTrimmed) {
    CLLL_BASE f;
    f.leeTexto(
        "\t[NO]\r\n"
        "[\tX ]\r\n"
        "\tCLAVE\tUNO = a\t \r\n"
        "B=b\t# nota\r\n",
        false);
    ASSERT_EQ(f.LIBLOQUES.size(), 1u);  // a tab before "[" is no header
    const CLLL_BLOQUE& b = f.LIBLOQUES[0];
    EXPECT_EQ(b.NOMBRE, "\tX");
    EXPECT_EQ(b.V("CLAVEUNO"), " a\t");
    EXPECT_EQ(b.V("B"), "b\t");
    // The "\t[NO]" line adds no key either.
    EXPECT_EQ(b.LISTACLAVESVALORES().size(), 2u);
}

TEST(KeyedBlockFile, RepeatedHeadersMakeOneOrTwoBlocks) {
    const char* text = "[X]\nA=1\n[X]\nB=2\n";
    CLLL_BASE merged;
    merged.leeTexto(text, false);
    ASSERT_EQ(merged.LIBLOQUES.size(), 1u);
    EXPECT_EQ(merged.LIBLOQUES[0].V("B"), "2");
    CLLL_BASE apart;
    // This has to be set before reading, since it decides what a repeated header does: by default
    // its keys join the first block, and with false it starts a second one.
    apart.SIDIFERENTES = false;
    apart.leeTexto(text, false);
    ASSERT_EQ(apart.LIBLOQUES.size(), 2u);
    EXPECT_EQ(apart.LIBLOQUES[1].V("A"), std::nullopt);
}

TEST(KeyedBlockFile, LineEndsReadAlike) {
    for (const char* text : {"[B]\r\nK=v\r\n", "[B]\nK=v\n", "[B]\nK=v"}) {
        CLLL_BASE f;
        f.leeTexto(text, false);
        EXPECT_EQ(valueOf(f, "B", "K"), "v") << text;
    }
}

TEST(KeyedBlockFile, ReplaceableValuesKeepFixedOnes) {
    CLLL_BLOQUE b;
    b.PONVALOR("K", "fixed", false);
    // True marks a value as replaceable. Such a write does not displace a fixed value, but a fixed
    // write replaces what is there, and one replaceable value replaces another.
    b.PONVALOR("K", "other", true);
    EXPECT_EQ(b.V("K"), "fixed");
    b.PONVALOR("K", "new", false);
    EXPECT_EQ(b.V("K"), "new");
    b.PONVALOR("Z", "z", true);
    b.PONVALOR("Z", "zz", true);
    EXPECT_EQ(b.V("Z"), "zz");
    // Writing a key again changes its entry in place, so K keeps the first position and no
    // duplicate appears.
    ASSERT_EQ(b.LISTACLAVESVALORES().size(), 2u);
    EXPECT_EQ(b.LISTACLAVESVALORES()[1].first, "Z");
}

TEST(KeyedBlockFile, UnescapesInOnePass) {
    // The percent sign that "%p" produces is not joined to the character after it. A second pass
    // would turn "%-" into "#".
    EXPECT_EQ(unescapeKeyedValue("%p-"), "%-");
    EXPECT_EQ(unescapeKeyedValue("%p:"), "%:");
    EXPECT_EQ(unescapeKeyedValue("%pn"), "%n");
    // An unknown pair and a percent sign at the end stay as they are.
    EXPECT_EQ(unescapeKeyedValue("50%x%"), "50%x%");
    EXPECT_EQ(unescapeKeyedValue("a%:b%-c"), "a=b#c");
}

TEST(KeyedBlockFile, EveryValueReadsBackAsWritten) {
    // The literal with \xF1 is split because the "a" of "and" is a hexadecimal digit and would be
    // read as part of the escape.
    const std::vector<std::string> values = {"garcia",
                                             "#1 of 3",
                                             "50%",
                                             "%n literal",
                                             "%p-",
                                             "ends with blanks   ",
                                             "  leads with blanks",
                                             "line\r\nbreak",
                                             "lone\rcr",
                                             "lone\nlf",
                                             "tab\there\t",
                                             "a=b",
                                             "[not a header]",
                                             "x # y #",
                                             "\xF1"
                                             "and\xFA"
                                             " \x80",
                                             "%b"};
    test::TempDir dir;
    const auto& folder = dir.path();
    const std::string file = (folder / "Bus_X.dat").string();
    CLLL_BASE out;
    CLLL_BLOQUE* block = out.CREABLOQUE_("1");
    for (std::size_t i = 0; i < values.size(); ++i)
        block->PONVALOR("K" + std::to_string(i), values[i], false);
    // Block 1 is complete by now, so its pointer is not used after another block is added.
    out.CREABLOQUE_("2")->PONVALOR("Q", "#", false);
    ASSERT_TRUE(out.GRABAFICHERO_(file));

    const std::string raw = test::readFile(file);
    EXPECT_TRUE(raw.ends_with("Q=%-\r\n\r\n"));
    // A bare "#" in a saved value would be taken for a comment on reading, so it is stored as
    // "%-".
    EXPECT_EQ(raw.find('#'), std::string::npos);

    CLLL_BASE back;
    back.LEEFICHERO_(file, true);
    ASSERT_EQ(back.LIBLOQUES.size(), 2u);
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(back.LIBLOQUES[0].V("K" + std::to_string(i)), values[i]) << i;
    EXPECT_EQ(back.DAMEBLOQUE_("2")->V("Q"), "#");
    EXPECT_EQ(back.DAMEBLOQUE_("3"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.dat"));
    back.LEEFICHERO_((folder / "missing.dat").string(), true);
    // Reading a missing file raises no error and leaves the blocks already loaded.
    EXPECT_EQ(back.LIBLOQUES.size(), 2u);
}

TEST(KeyedBlockFile, WritesTheDocumentedLayout) {
    CLLL_BASE f;
    CLLL_BLOQUE* b = f.CREABLOQUE_("1");
    b->PONVALOR("QUEBUSCAR", "garcia", true);
    b->PONVALOR("COLUMNA", "2", true);
    // Keys come out in the order they were set, not sorted. The blank line that ends a block in a
    // saved file is not part of TEXTO.
    EXPECT_EQ(b->TEXTO(), "[1]\r\nQUEBUSCAR=garcia\r\nCOLUMNA=2\r\n");
}

}  // namespace
}  // namespace vyr::common
