#include "core/traduce.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/files.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

using vyr::test::readFile;
using vyr::test::writeFile;

namespace vyr::core {
namespace {

namespace fs = std::filesystem;

class TraduceTest : public ::testing::Test {
protected:
    void TearDown() override { setTranslations({}); }
    fs::path bin() const { return dir_.path() / "bin"; }
    fs::path source(const std::string& name) const { return bin() / "traduccion" / name; }
    fs::path compiled(const std::string& name) const {
        return bin() / "traduccion" / "activos" / name;
    }

    test::TempDir dir_;
    test::ScriptedUserInterface ui_;
};

TEST_F(TraduceTest, WithoutCatalogueTextsComeBackWithTheirCodesExpanded) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"", ""},
        {"Aceptar", "Aceptar"},
        {"uno%ndos", "uno\r\ndos"},
        {"uno\\ndos", "uno\r\ndos"},
        {"a\\tb%tc", "a\tb\tc"},
        {"100 %", "100 %"},
        // A UTF-8 literal comes back in Windows-1252.
        {"Año €", "A\xF1o \x80"},
        // A Windows-1252 text is left as it is.
        {"A\xF1o", "A\xF1o"},
    };
    for (const Case& c : cases) EXPECT_EQ(TRADUCE_(c.in), c.out) << c.in;
}

TEST_F(TraduceTest, PlaceholdersAreFilledInOrder) {
    EXPECT_EQ(_1("No existe %1 (%1)", "X"), "No existe X (X)");
    EXPECT_EQ(_2("%1 de %2", "3", "7"), "3 de 7");
    // The first value's own "%2" is replaced too: the fills run one after
    // the other.
    EXPECT_EQ(_2("[%1]", "a%2b", "Z"), "[aZb]");
    EXPECT_EQ(_3("%3-%2-%1", "d", "m", "a"), "a-m-d");
    EXPECT_EQ(_1(TRADUCE_("Línea %1%ndos"), "7"), "L\xEDnea 7\r\ndos");
}

TEST_F(TraduceTest, ByteOrderComparesUnsignedCodesAndPrefixesFirst) {
    EXPECT_TRUE(XNUM("abc", "abc"));
    EXPECT_TRUE(XNUM("ab", "abc"));
    EXPECT_FALSE(XNUM("abc", "ab"));
    EXPECT_TRUE(XNUM("z", "\xE1"));  // 'z' (0x7A) before 'á' (0xE1)
    EXPECT_FALSE(XNUM1("abc", "abc"));
    EXPECT_TRUE(XNUM1("ab", "abc"));
    EXPECT_FALSE(XNUM1("\xB7", "~"));
}

TEST_F(TraduceTest, PoParsingKeepsOnlyTranslatedEntries) {
    std::string po =
        "# comment\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Content-Type: text/plain\\n\"\n"
        "\n"
        "#: file.prg\n"
        "msgid \"Aceptar\"\n"
        "msgstr \"OK\"\n"
        "\n"
        "msgid \"Largo\"\n"
        "msgstr \"\"\n"
        "\"one \"\n"
        "\"two \"   \n"
        "\"three\"\n"
        "\n"
        "msgid \"Sin traducir\"\n"
        "msgstr \"\"\n"
        "\n"
        "msgid \"Dice \\\"hola\\\"\"\n"
        "msgstr \"Says \\\"hi\\\"\"\n"
        "\n"
        "msgid \"Uno\"\n"
        "msgid_plural \"Unos\"\n"
        "msgstr[0] \"One\"\n"
        "msgstr \"Single\"\r\n";
    std::vector<Translation> expected = {
        {"Aceptar", "OK"},
        {"Largo", "one two three"},
        {"Dice \\\"hola\\\"", "Says \\\"hi\\\""},
        {"Uno", "Single"},
    };
    EXPECT_EQ(parsePo(po), expected);
}

TEST_F(TraduceTest, CompiledCatalogueIsSortedAndLookupsAreExact) {
    writeFile(source("English.po"),
              "msgid \"Aceptar los cambios\"\nmsgstr \"Apply changes\"\n\n"
              "msgid \"Aceptar\"\nmsgstr \"OK\"\n\n"
              "msgid \"Z\xEDndex\"\nmsgstr \"Index\xB7one\"\n\n"
              "msgid \"Borrar\"\nmsgstr \"Delete\"\n");
    REHAZPO_(source("English.po"), bin());

    EXPECT_EQ(readFile(compiled("English.vyro")),
              "Aceptar\xB7OK\r\n"
              "Aceptar los cambios\xB7"
              "Apply changes\r\n"
              "Borrar\xB7"
              "Delete\r\n"
              "Z\xEDndex\xB7Index\xB7one\r\n");
    EXPECT_EQ(TRADUCE_("Aceptar"), "OK");
    EXPECT_EQ(TRADUCE_("Aceptar los cambios"), "Apply changes");
    EXPECT_EQ(TRADUCE_("Borrar"), "Delete");
    EXPECT_EQ(TRADUCE_("Zíndex"), "Index\xB7one");
    EXPECT_EQ(TRADUCE_("Aceptar "), "Aceptar ");
    EXPECT_EQ(TRADUCE_(""), "");
    // The wait box was shown while compiling.
    EXPECT_EQ(ui_.texts(test::ScriptedUserInterface::What::WaitOpen).size(), 1u);
    EXPECT_FALSE(ui_.waitIsOpen());

    // Loading the compiled file again gives the same catalogue; a msgstr with
    // a further separator survives whole.
    std::vector<Translation> loaded = TRADUCCIONES();
    setTranslations({});
    fs::last_write_time(source("English.po"),
                        fs::last_write_time(compiled("English.vyro")) - std::chrono::hours(1));
    LEEGT_(bin());
    EXPECT_EQ(TRADUCCIONES(), loaded);
}

TEST_F(TraduceTest, NewerSourceIsRecompiledAtLoad) {
    writeFile(compiled("Catala.vyro"),
              "Aceptar\xB7"
              "Acceptar\r\nsin separador\r\n");
    writeFile(source("Catala.po"), "msgid \"Aceptar\"\nmsgstr \"D'acord\"\n");
    fs::last_write_time(source("Catala.po"),
                        fs::last_write_time(compiled("Catala.vyro")) + std::chrono::hours(1));
    LEEGT_(bin());
    EXPECT_EQ(TRADUCE_("Aceptar"), "D'acord");
    EXPECT_EQ(readFile(compiled("Catala.vyro")),
              "Aceptar\xB7"
              "D'acord\r\n");
}

TEST_F(TraduceTest, OlderSourceLeavesCompiledFileInForce) {
    writeFile(compiled("Catala.vyro"),
              "Aceptar\xB7"
              "Acceptar\r\nsin separador\r\n");
    writeFile(source("Catala.po"), "msgid \"Aceptar\"\nmsgstr \"D'acord\"\n");
    fs::last_write_time(source("Catala.po"),
                        fs::last_write_time(compiled("Catala.vyro")) - std::chrono::hours(1));
    LEEGT_(bin());
    ASSERT_EQ(TRADUCCIONES().size(), 1u);
    EXPECT_EQ(TRADUCE_("Aceptar"), "Acceptar");
}

TEST_F(TraduceTest, SourceWithoutTranslationsRemovesTheActiveCatalogue) {
    writeFile(compiled("English.vyro"), "Aceptar\xB7OK\r\n");
    writeFile(source("English.po"), "msgid \"Aceptar\"\nmsgstr \"\"\n");
    setTranslations({{"Aceptar", "OK"}});
    REHAZPO_(source("English.po"), bin());
    EXPECT_FALSE(fs::exists(compiled("English.vyro")));
    EXPECT_TRUE(TRADUCCIONES().empty());
    EXPECT_EQ(TRADUCE_("Aceptar"), "Aceptar");
}

TEST_F(TraduceTest, NoActiveCatalogueMeansNoLanguage) {
    setTranslations({{"Aceptar", "OK"}});
    LEEGT_(bin());
    EXPECT_TRUE(TRADUCCIONES().empty());
}

TEST_F(TraduceTest, DuplicateMsgidsAreBothKept) {
    writeFile(source("English.po"),
              "msgid \"Aceptar\"\nmsgstr \"OK\"\n\nmsgid \"Aceptar\"\nmsgstr \"Accept\"\n");
    REHAZPO_(source("English.po"), bin());
    EXPECT_EQ(TRADUCCIONES().size(), 2u);
    std::string t = TRADUCE_("Aceptar");
    EXPECT_TRUE(t == "OK" || t == "Accept") << t;
}

TEST_F(TraduceTest, LookupFindsEveryEntryOfALargeCatalogue) {
    std::vector<Translation> entries;
    for (int i = 0; i < 500; ++i) {
        std::string id = "texto " + std::to_string(i * 7919 % 1000);
        entries.emplace_back(id, "text " + id);
    }
    std::sort(entries.begin(), entries.end());
    setTranslations(entries);
    for (const auto& [id, str] : entries) EXPECT_EQ(TRADUCE_(id), str);
    EXPECT_EQ(TRADUCE_("texto"), "texto");
}

}  // namespace
}  // namespace vyr::core
