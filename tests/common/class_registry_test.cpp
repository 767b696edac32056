/*
 * Exercises the registry classes on a registry file in a temporary folder, so the tests do not
 * depend on the machine's own settings. An object holds a root, a working sub-key and a last
 * status; the sub-key given to a call is joined to the working one. Writes and deletes return
 * their status, while reads return the value and leave the status in LASTERROR, which is how an
 * empty result is told from a failed one. A second object opened on the same file shares its
 * contents, and the tests use one to plant values of other types.
 */
#include "common/class_registry.h"

#include <gtest/gtest.h>

#include <tuple>

#include "support/temp_dir.h"

namespace vyr::common {
namespace {

TEST(ClassRegistry, NewObjectsAndRoots) {
    test::TempDir dir;
    const CLASS_HKCU hkcu(dir / "reg.ini");
    EXPECT_EQ(hkcu.HKEY(), HKEY_CURRENT_USER);
    EXPECT_EQ(hkcu.WORKING_SUBKEY(), "");
    EXPECT_EQ(hkcu.LASTERROR(), 0);
    EXPECT_EQ(CLASS_HKCR(dir / "reg.ini").HKEY(), HKEY_CLASSES_ROOT);
    EXPECT_EQ(CLASS_HKLM(dir / "reg.ini").HKEY(), HKEY_LOCAL_MACHINE);
    CLASS_REGISTRY_ r(dir / "reg.ini");
    EXPECT_EQ(r.HKEY(), HKEY_LOCAL_MACHINE);
    // Each pair is the root set and the root read back. One that is not accepted becomes
    // HKEY_LOCAL_MACHINE; it does not leave the former root, which would be HKEY_DYN_DATA for the
    // fourth pair.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {HKEY_USERS, HKEY_USERS},       {HKEY_CURRENT_CONFIG, HKEY_CURRENT_CONFIG},
        {HKEY_DYN_DATA, HKEY_DYN_DATA}, {HKEY_PERFORMANCE_DATA, HKEY_LOCAL_MACHINE},
        {12345, HKEY_LOCAL_MACHINE},
    };
    for (auto [in, out] : cases) {
        r.HKEY(in);
        EXPECT_EQ(r.HKEY(), out) << in;
    }
}

TEST(ClassRegistry, SubkeysAreCleanedAndJoined) {
    test::TempDir dir;
    CLASS_HKCU r(dir / "reg.ini");
    r.WORKING_SUBKEY("\\Software\\X\\ ");
    EXPECT_EQ(r.WORKING_SUBKEY(), "Software\\X");
    // Blanks and backslashes go from both ends, however many there are, and inner ones stay. When
    // nothing is left, the result is the working sub-key without a closing backslash.
    const std::pair<const char*, const char*> cases[] = {
        {"\\", "Software\\X"},
        {"Mail\\", "Software\\X\\Mail"},
        {"  \\\\Mail\\Sub\\\\ ", "Software\\X\\Mail\\Sub"},
        {"", "Software\\X"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(r.BUILD_FULL_SUBKEY(in), out) << in;
    // With no working sub-key the given one stands alone, with no backslash in front.
    r.WORKING_SUBKEY("");
    EXPECT_EQ(r.BUILD_FULL_SUBKEY(" Clients\\Mail "), "Clients\\Mail");
    EXPECT_EQ(r.BUILD_FULL_SUBKEY("\\"), "");
}

TEST(ClassRegistry, TypedValuesRoundTrip) {
    test::TempDir dir;
    CLASS_HKLM r(dir / "reg.ini");
    r.WORKING_SUBKEY("Software\\Clients");
    // An empty value name means the key's default value.
    EXPECT_EQ(r.WRITESTRING("Mail", "", "Correo  "), 0);
    EXPECT_EQ(r.GETSTRING("Mail", ""), "Correo") << "trailing blanks go";
    EXPECT_EQ(r.WRITEINT("Mail", "Veces", 42), 0);
    EXPECT_EQ(r.GETINT("Mail", "Veces"), 42u);
    // The number's 4 bytes fit the text buffer, so the mismatch of types just gives an empty text.
    // Reading "Correo" as a number below fails on size before the type counts.
    EXPECT_EQ(r.GETSTRING("Mail", "Veces"), "");
    EXPECT_EQ(r.LASTERROR(), 0) << "a value of another type is not an error";
    EXPECT_EQ(r.GETINT("Mail", ""), 0u);
    EXPECT_EQ(r.LASTERROR(), ERROR_MORE_DATA) << "\"Correo\" does not fit in 4 bytes";

    platform::Registry raw(dir / "reg.ini");
    // The raw registry knows nothing of r's working sub-key, so the path is written in full.
    raw.writeValue(platform::RegistryRoot::LocalMachine, "Software\\Clients\\Mail", "Exp",
                   {platform::RegistryValue::Type::ExpandString, "%PATH%", 0});
    EXPECT_EQ(r.GETSTRING("Mail", "Exp"), "");
    EXPECT_EQ(r.LASTERROR(), 0);

    EXPECT_EQ(r.GETINT("Nada", "x"), 0u);
    EXPECT_EQ(r.LASTERROR(), 2) << "missing key";
    EXPECT_EQ(r.GETSTRING("Mail", "nada"), "");
    EXPECT_EQ(r.LASTERROR(), 2) << "missing value";

    const std::string longText(3000, 'a');
    EXPECT_EQ(r.WRITESTRING("Mail", "Largo", longText), 0);
    // The text was cut when it was written: a longer stored value would come back with 2047
    // characters, as the next test shows.
    EXPECT_EQ(r.GETSTRING("Mail", "Largo"), std::string(2046, 'a'));

    EXPECT_EQ(r.DELETEVALUE("Mail", "Veces"), 0);
    EXPECT_EQ(r.GETINT("Mail", "Veces"), 0u);
    EXPECT_EQ(r.LASTERROR(), 2);
    EXPECT_EQ(r.DELETEVALUENAME("Nada", "x"), 2);
    EXPECT_EQ(r.FLUSH(), 0);
}

// Values written by other programs may be longer than the read buffer, 2048
// bytes for a text and 4 for a number: the read then reports more data (234),
// whatever the type.
TEST(ClassRegistry, ValuesLongerThanTheReadBufferReportMoreData) {
    using Type = platform::RegistryValue::Type;
    test::TempDir dir;
    platform::Registry raw(dir / "reg.ini");
    CLASS_HKCU r(dir / "reg.ini");
    struct TextCase {
        Type type;
        std::size_t length;
        std::string read;
        long status;
    };
    // A text takes one more byte for its closing zero: 2047 characters fill the 2048 bytes
    // exactly, and 2048 are one too many, so the first 2047 are returned. Binary data has no such
    // zero, so its limit is 2048 itself.
    const TextCase texts[] = {
        {Type::String, 2047, std::string(2047, 'a'), 0},
        {Type::String, 2048, std::string(2047, 'a'), ERROR_MORE_DATA},
        {Type::String, 5000, std::string(2047, 'a'), ERROR_MORE_DATA},
        {Type::ExpandString, 2047, "", 0},
        {Type::ExpandString, 2048, "", ERROR_MORE_DATA},
        {Type::Binary, 2048, "", 0},
        {Type::Binary, 2049, "", ERROR_MORE_DATA},
    };
    for (const TextCase& c : texts) {
        raw.writeValue(platform::RegistryRoot::CurrentUser, "Software\\X", "v",
                       {c.type, std::string(c.length, 'a'), 0});
        // Clearing the status keeps an error from the row before from passing for the result of
        // this read.
        r.LASTERROR(0);
        EXPECT_EQ(r.GETSTRING("Software\\X", "v"), c.read) << c.length;
        EXPECT_EQ(r.LASTERROR(), c.status) << static_cast<int>(c.type) << " " << c.length;
    }
    // The next read that fits reports success again.
    EXPECT_EQ(r.WRITESTRING("Software\\X", "v", "corto"), 0);
    EXPECT_EQ(r.GETSTRING("Software\\X", "v"), "corto");
    EXPECT_EQ(r.LASTERROR(), 0);

    // The same count applies with 4 bytes: "abc" and its zero fit and give 0 for the wrong type,
    // while "abcd" needs 5. 4000000000 is beyond a signed 32-bit number, so it also checks that
    // the value stays unsigned.
    const std::tuple<platform::RegistryValue, std::uint32_t, long> numbers[] = {
        {{Type::Dword, "", 4000000000u}, 4000000000u, 0},
        {{Type::String, "abc", 0}, 0, 0},
        {{Type::String, "abcd", 0}, 0, ERROR_MORE_DATA},
        {{Type::String, "Outlook Express", 0}, 0, ERROR_MORE_DATA},
        {{Type::ExpandString, "%A%", 0}, 0, 0},
        {{Type::ExpandString, "%AB%", 0}, 0, ERROR_MORE_DATA},
        {{Type::Binary, "1234", 0}, 0, 0},
        {{Type::Binary, "12345", 0}, 0, ERROR_MORE_DATA},
    };
    for (const auto& [value, read, status] : numbers) {
        raw.writeValue(platform::RegistryRoot::CurrentUser, "Software\\X", "v", value);
        r.LASTERROR(0);
        EXPECT_EQ(r.GETINT("Software\\X", "v"), read) << value.text;
        EXPECT_EQ(r.LASTERROR(), status) << static_cast<int>(value.type) << " " << value.text;
    }
}

TEST(ClassRegistry, KeysAreCreatedListedAndDeleted) {
    test::TempDir dir;
    CLASS_HKCU r(dir / "reg.ini");
    // The missing parent A is created along with B, as the listing below relies on.
    EXPECT_EQ(r.CREATEKEY("A\\B"), 0);
    EXPECT_EQ(r.CREATESUBKEY("A\\C"), 0);
    // The names are those of the direct sub-keys, without their path.
    EXPECT_EQ(r.GET_SUBKEY_VALUENAMES("A"), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(r.LASTERROR(), 0);
    EXPECT_TRUE(r.GET_SUBKEY_VALUENAMES("A\\B").empty());
    EXPECT_EQ(r.LASTERROR(), 0) << "a key without sub-keys";
    // A missing key and a key without sub-keys both give an empty list; the status tells them
    // apart.
    EXPECT_TRUE(r.GET_SUBKEY_VALUENAMES("Z").empty());
    EXPECT_EQ(r.LASTERROR(), 2);
    // The sub-keys have to be deleted first, one by one; the refused call leaves B and C in place.
    EXPECT_EQ(r.DELETESUBKEY("A"), 5) << "a key with sub-keys is refused";
    EXPECT_EQ(r.DELETESUBKEY("A\\B"), 0);
    EXPECT_EQ(r.GET_SUBKEY_VALUENAMES("A"), (std::vector<std::string>{"C"}));
    CLASS_HKLM other(dir / "reg.ini");
    EXPECT_TRUE(other.GET_SUBKEY_VALUENAMES("A").empty()) << "roots are apart";
}

}  // namespace
}  // namespace vyr::common
