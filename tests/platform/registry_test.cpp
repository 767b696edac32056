/*
 * Checks a registry of keys and typed values, modelled on the Windows one, that is kept in a text
 * file. Tests write through one Registry object and read back through it, through a second object
 * on the same path, or from the raw file text. Others put a hand-written file or a folder in place
 * first and look at how reading and writing cope. Results come back as status codes, with the data
 * in an output argument.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/files.h"
#include "support/temp_dir.h"

using namespace vyr::platform;
using Root = RegistryRoot;
using Type = RegistryValue::Type;
using Names = std::vector<std::string>;

class RegistryTest : public ::testing::Test {
protected:
    // Members are initialised in this order: the file path is built from the folder and the
    // registry from the path. The "cfg" folder is not made here, so the first write has to create
    // it.
    vyr::test::TempDir dir;
    std::filesystem::path file = dir / "cfg" / "registry.ini";
    Registry reg{file};

    std::string fileText() const { return vyr::test::readFile(file); }
};

TEST_F(RegistryTest, ValuesSurviveTheFileUnchanged) {
    // Texts that the file format could mistake for its own syntax or lose: separators, comment and
    // section marks, a literal %41, outer blanks, line breaks and bytes above 7F.
    const std::string texts[] = {
        "plain",
        "",
        "  blanks around  ",
        "a=b;c#d[e]%41",
        "line 1\r\nline 2\ttab",
        "C:\\Archivos\\Outlook.exe",
        "A\xD1O \x80 \xB7",  // Windows-1252 "AÑO € ·"
    };
    int i = 0;
    for (const std::string& t : texts)
        ASSERT_EQ(reg.writeString(Root::CurrentUser, "Software\\X", "v" + std::to_string(i++), t),
                  Registry::kSuccess);
    // The same risk for names: these look like a separator, a section, a comment or an escape, or
    // have blanks that trimming would drop. The empty name is a value of its own too.
    const std::string names[] = {"", "=", "[x]", " lead", "trail ", "@", ";c", "%"};
    for (const std::string& n : names)
        ASSERT_EQ(reg.writeDword(Root::CurrentUser, "Software\\X", n, 7), Registry::kSuccess);
    // The largest 32-bit number, 2^32 - 1, which a signed 32-bit type could not hold. It is stored
    // as "Big" and read below as "big".
    ASSERT_EQ(reg.writeDword(Root::LocalMachine, "Software\\X", "Big", 4294967295u),
              Registry::kSuccess);

    // Shares nothing with reg but the path, and flush was not called, so each write must already
    // have reached the file.
    Registry other(file);
    RegistryValue v;
    i = 0;
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        ASSERT_EQ(other.readValue(Root::CurrentUser, "Software\\X", "v" + std::to_string(i++), v),
                  Registry::kSuccess);
        EXPECT_EQ(v.type, Type::String);
        EXPECT_EQ(v.text, t);
    }
    for (const std::string& n : names) {
        SCOPED_TRACE(n);
        ASSERT_EQ(other.readValue(Root::CurrentUser, "Software\\X", n, v), Registry::kSuccess);
        EXPECT_EQ(v.type, Type::Dword);
        EXPECT_EQ(v.number, 7u);
    }
    ASSERT_EQ(other.readValue(Root::LocalMachine, "Software\\X", "big", v), Registry::kSuccess);
    EXPECT_EQ(v.number, 4294967295u);
    // The same key and name under another root are a different place.
    EXPECT_EQ(other.readValue(Root::Users, "Software\\X", "big", v), Registry::kNotFound);

    struct stat st {};
    ::stat(file.c_str(), &st);
    // The mask leaves the permission bits: the owner may read and write, nobody else anything.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_NE(fileText().find("[HKEY_CURRENT_USER\\Software\\X]\n"), std::string::npos);
}

TEST_F(RegistryTest, NamesIgnoreCaseAndKeepTheirSpelling) {
    reg.writeString(Root::CurrentUser, "Software\\Clients\\Mail", "", "Outlook");
    // Meets the key made above under another spelling. The first spelling of a key or value stays
    // while a later write replaces the data, so "Path" ends up holding "y".
    reg.writeString(Root::CurrentUser, "SOFTWARE\\clients\\MAIL", "Path", "x");
    reg.writeString(Root::CurrentUser, "software\\CLIENTS\\mail", "PATH", "y");
    Names names;
    // Backslashes at either end of the path make no difference.
    EXPECT_EQ(reg.subKeys(Root::CurrentUser, "\\Software\\", names), Registry::kSuccess);
    EXPECT_EQ(names, Names{"Clients"});
    EXPECT_EQ(reg.valueNames(Root::CurrentUser, "Software\\Clients\\Mail", names),
              Registry::kSuccess);
    EXPECT_EQ(names, (Names{"", "Path"}));
    RegistryValue v;
    reg.readValue(Root::CurrentUser, "software\\clients\\mail", "path", v);
    EXPECT_EQ(v.text, "y");
}

TEST_F(RegistryTest, KeysEnumerateCreateAndDelete) {
    EXPECT_EQ(reg.openKey(Root::CurrentUser, "Software"), Registry::kNotFound);
    // A root can be opened even while the registry is empty.
    EXPECT_EQ(reg.openKey(Root::CurrentUser, ""), Registry::kSuccess);
    EXPECT_EQ(reg.createKey(Root::CurrentUser, "Software\\b"), Registry::kSuccess);
    EXPECT_EQ(reg.createKey(Root::CurrentUser, "Software\\A"), Registry::kSuccess);
    // Creates "c" on the way to "d". Creating a key that exists, as in the next line, succeeds
    // too.
    EXPECT_EQ(reg.createKey(Root::CurrentUser, "Software\\c\\d"), Registry::kSuccess);
    EXPECT_EQ(reg.createKey(Root::CurrentUser, "Software\\A"), Registry::kSuccess);
    Names names;
    reg.subKeys(Root::CurrentUser, "Software", names);
    // Sorted by name, not in the order of creation, which was b, A, c.
    EXPECT_EQ(names, (Names{"A", "b", "c"}));
    reg.subKeys(Root::CurrentUser, "Software\\A", names);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(reg.subKeys(Root::CurrentUser, "Nothing", names), Registry::kNotFound);

    // A key that still has subkeys is refused; once "d" is gone, "c" can be deleted. A root cannot
    // be deleted at all.
    EXPECT_EQ(reg.deleteKey(Root::CurrentUser, "Software\\c"), Registry::kAccessDenied);
    EXPECT_EQ(reg.deleteKey(Root::CurrentUser, "Software\\c\\d"), Registry::kSuccess);
    EXPECT_EQ(reg.deleteKey(Root::CurrentUser, "Software\\C"), Registry::kSuccess);
    EXPECT_EQ(reg.deleteKey(Root::CurrentUser, "Software\\c"), Registry::kNotFound);
    EXPECT_EQ(reg.deleteKey(Root::CurrentUser, ""), Registry::kAccessDenied);
    reg.subKeys(Root::CurrentUser, "Software", names);
    EXPECT_EQ(names, (Names{"A", "b"}));
    EXPECT_EQ(reg.flush(Root::CurrentUser), Registry::kSuccess);
}

TEST_F(RegistryTest, DeleteValueAndValueTypes) {
    RegistryValue expand;
    expand.type = Type::ExpandString;
    // The variable must come back as written, not expanded.
    expand.text = "%SystemRoot%\\x";
    reg.writeValue(Root::LocalMachine, "K", "E", expand);
    reg.writeString(Root::LocalMachine, "K", "S", "s");
    RegistryValue v;
    ASSERT_EQ(reg.readValue(Root::LocalMachine, "K", "e", v), Registry::kSuccess);
    EXPECT_EQ(v.type, Type::ExpandString);
    EXPECT_EQ(v.text, "%SystemRoot%\\x");
    EXPECT_EQ(reg.deleteValue(Root::LocalMachine, "K", "e"), Registry::kSuccess);
    EXPECT_EQ(reg.deleteValue(Root::LocalMachine, "K", "e"), Registry::kNotFound);
    EXPECT_EQ(reg.deleteValue(Root::LocalMachine, "None", "e"), Registry::kNotFound);
    EXPECT_EQ(reg.readValue(Root::LocalMachine, "K", "E", v), Registry::kNotFound);
    EXPECT_EQ(reg.readValue(Root::LocalMachine, "K", "S", v), Registry::kSuccess);
}

TEST_F(RegistryTest, HandWrittenFileIsReadAndUnreadableLinesSkipped) {
    std::filesystem::create_directories(file.parent_path());
    // Written after reg was constructed, so the content has to be picked up at the first read.
    // Line ends are mixed on purpose. Skipped are the value before any section, the number that is
    // none, the line without a type and the section with an unknown root.
    std::ofstream(file) << "; comment\r\n"
                           "stray=sz:ignored\n"
                           "[HKEY_CURRENT_USER\\Software\\Y]\r\n"
                           "Name=sz:value\r\n"
                           "Count=dword:12\n"
                           "Bad=dword:x\n"
                           "NoType\n"
                           "[HKEY_NOWHERE\\Z]\n"
                           "Lost=sz:z\n";
    RegistryValue v;
    ASSERT_EQ(reg.readValue(Root::CurrentUser, "Software\\Y", "Name", v), Registry::kSuccess);
    EXPECT_EQ(v.text, "value");
    ASSERT_EQ(reg.readValue(Root::CurrentUser, "Software\\Y", "Count", v), Registry::kSuccess);
    // Numbers in the file are decimal: read as hexadecimal, 12 would give 18.
    EXPECT_EQ(v.number, 12u);
    Names names;
    reg.valueNames(Root::CurrentUser, "Software\\Y", names);
    // Values keep the order of the file; sorted, "Count" would come first.
    EXPECT_EQ(names, (Names{"Name", "Count"}));
}

TEST_F(RegistryTest, UnwritableFileIsReported) {
    // A folder in the file's place: nothing can be renamed over it.
    std::filesystem::create_directories(file / "sub");
    EXPECT_EQ(reg.writeString(Root::CurrentUser, "K", "V", "x"), Registry::kAccessDenied);
    RegistryValue v;
    // The failed write must not leave its value behind in memory.
    EXPECT_EQ(reg.readValue(Root::CurrentUser, "K", "V", v), Registry::kNotFound);
}
