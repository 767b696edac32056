#include "core/password.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/clred.h"
#include "core/clusuario.h"
#include "core/globals.h"
#include "core/password_forms.h"
#include "dbf/driver_settings.h"
#include "support/scripted_user_interface.h"

namespace vyr::core {
namespace {

using test::ScriptedUserInterface;
using What = ScriptedUserInterface::What;

TEST(PasswordTest, StoredAsSaltedHashAndChecked) {
    std::string a = storePassword("SECRETO");
    std::string b = storePassword("SECRETO");
    EXPECT_TRUE(a.starts_with("$argon2id$")) << a;
    EXPECT_NE(a, b);  // salted
    EXPECT_EQ(a.find("SECRETO"), std::string::npos);
    EXPECT_TRUE(checkPassword(a, "SECRETO"));
    EXPECT_TRUE(checkPassword(b, "SECRETO"));
    EXPECT_FALSE(checkPassword(a, "SECRET"));
    EXPECT_FALSE(checkPassword(a, ""));
}

TEST(PasswordTest, HashesCarryTheirCostsAndOlderOnesAreToBeRedone) {
    const std::string stored = storePassword("SECRETO");
    // 12 MiB in three passes, written in the hash itself.
    EXPECT_NE(stored.find("$m=12288,t=3,p=1$"), std::string::npos) << stored;
    EXPECT_FALSE(passwordNeedsRehash(stored));
    // The interactive preset's costs, as an older setting stored them.
    const std::string older =
        "$argon2id$v=19$m=65536,t=2,p=1$c29tZXNhbHRzb21lc2FsdA$"
        "RdescudvJCsgt3ub+b+dWRWJTmaaJObG";
    EXPECT_TRUE(passwordNeedsRehash(older));
    EXPECT_FALSE(passwordNeedsRehash("")) << "no password has nothing to hash";
    EXPECT_TRUE(passwordNeedsRehash("SECRETO")) << "a password kept in clear";
}

// The stored forms: "" is no password, a hash its password, and any other
// text a password an older installation kept in clear.
TEST(PasswordTest, StoredFormsOpenWithTheirPassword) {
    struct Case {
        std::string stored, candidate;
        bool ok;
    };
    const Case cases[] = {
        {"", "", true},  // no password: enter without one
        {"", "ADMIN", false},
        {"CLAVE", "CLAVE", true},  // kept in clear
        {"CLAVE", "CLAVEX", false},
        {"CLAVE", "clave", false},
        {"CLAVE", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkPassword(c.stored, c.candidate), c.ok) << c.stored << "/" << c.candidate;
    }
    EXPECT_EQ(storePassword(""), "");
}

// The administrator's PASS: a hash as it is, a length that is not a multiple
// of 3 for no password, and an older installation's cipher text read back as
// its password; "" (never set) is no password to compare with.
TEST(PasswordTest, TheAdministratorsPassReadsAsItsPassword) {
    const std::string hash = storePassword("CLAVE");
    const std::string cipher = ENCRIPTA("CLAVE", ROTULODLL());
    struct Case {
        std::string PASS, password;
        bool cipher;
    };
    const Case cases[] = {
        {hash, hash, false},
        {cipher, "CLAVE", true},
        {"12340", "", false},
        {"-", "", false},
        {"1234", "", false},
        {"", "", false},
        {"071", DESENCRIPTA("071", ROTULODLL()), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(administratorPassword(c.PASS), c.password) << c.PASS;
        EXPECT_EQ(administratorPasswordIsCipher(c.PASS), c.cipher) << c.PASS;
    }
    // No password is stored as five digits, read back as none.
    for (int i = 0; i < 20; ++i) {
        const std::string none = noAdministratorPassword();
        ASSERT_EQ(none.size(), 5u) << none;
        EXPECT_EQ(none.find_first_not_of("0123456789"), std::string::npos) << none;
        EXPECT_EQ(administratorPassword(none), "") << none;
    }
}

TEST(PasswordTest, ChangeChecksInOrder) {
    std::string stored = storePassword("VIEJA");
    std::string out;
    EXPECT_EQ(checkPasswordChange(stored, "MALA", "N", "N", false, out), PasswordChange::WrongOld);
    EXPECT_EQ(checkPasswordChange(stored, " VIEJA ", "N1", "N2", false, out),
              PasswordChange::Mismatch);
    EXPECT_EQ(checkPasswordChange(stored, "VIEJA", "", " ", false, out),
              PasswordChange::EmptyRefused);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(checkPasswordChange(stored, "VIEJA", "", "", true, out), PasswordChange::Changed);
    EXPECT_EQ(out, "");
    EXPECT_EQ(checkPasswordChange(stored, "VIEJA", "NUEVA ", "NUEVA", false, out),
              PasswordChange::Changed);
    EXPECT_TRUE(checkPassword(out, "NUEVA"));
    // No password accepts only an empty old one.
    EXPECT_EQ(checkPasswordChange("", "X", "A", "A", false, out), PasswordChange::WrongOld);
    EXPECT_EQ(checkPasswordChange("", "", "A", "A", false, out), PasswordChange::Changed);
    // One kept in clear accepts itself.
    EXPECT_EQ(checkPasswordChange("ANTES", "", "A", "A", false, out), PasswordChange::WrongOld);
    EXPECT_EQ(checkPasswordChange("ANTES", "ANTES", "A", "A", false, out), PasswordChange::Changed);
    EXPECT_TRUE(checkPassword(out, "A"));
}

TEST(PasswordTest, CipherRoundTripsAndKeepsItsShape) {
    EXPECT_EQ(ENCRIPTA("", ROTULODLL()), "");
    EXPECT_EQ(DESENCRIPTA("12", ROTULODLL()), "");
    std::string text;
    for (int i = 0; i < 400; ++i) text.push_back(static_cast<char>(32 + (i * 37) % 224));
    std::string cipher = ENCRIPTA(text, ROTULODLL());
    EXPECT_EQ(cipher.size(), 1200u);
    EXPECT_EQ(cipher.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(DESENCRIPTA(cipher, ROTULODLL()), text);
    // code('A') 65 + position 1 + code('V') 86 = 152.
    EXPECT_EQ(ENCRIPTA("A", "VyR").substr(0, 3), "152");
}

// The built-in key and the hidden texts are built from the character table.
TEST(PasswordTest, HiddenTextsComeFromTheCharacterTable) {
    const std::vector<std::vector<std::string>> table = ROTULOARR();
    ASSERT_FALSE(table.empty());
    for (const auto& group : table)
        for (const std::string& character : group) EXPECT_EQ(character.size(), 1u);
    EXPECT_EQ(ROTULODLL(), "VyR");
    EXPECT_EQ(ROTULOTIT(), "VYR");
    EXPECT_EQ(ROTULOCR(2026), "VYR - 2026");
    EXPECT_EQ(ROTULOFD(), "firmapdf.zip");
}

TEST(PasswordTest, ChangeDialogFlow) {
    std::string stored = storePassword("VIEJA");
    ScriptedUserInterface ui;
    ui.answerText("mala").answerText("x").answerText("x");       // wrong old
    ui.answerText("vieja").answerText("uno").answerText("dos");  // mismatch
    ui.answerText("vieja").answerText("").answerText("");        // empty: refused
    ui.answerNo();
    ui.answerText("vieja").answerText("nueva").answerText("NUEVA");
    auto result = ACAMBIAPASSWORD(stored, "VYR");
    ASSERT_TRUE(result);
    EXPECT_TRUE(checkPassword(*result, "NUEVA"));
    EXPECT_EQ(ui.texts(What::Message),
              (std::vector<std::string>{"La contrase\xF1"
                                        "a antigua no es correcta",
                                        "No coinciden las nuevas contrase\xF1"
                                        "as"}));
    ASSERT_TRUE(GR_RESPUESTA.isArray());
    EXPECT_EQ(GR_RESPUESTA.asArray()->at(0).asNumber(), 1);
    EXPECT_EQ(GR_RESPUESTA.asArray()->at(1).asString(), *result);
    EXPECT_EQ(ui.events()[0].title,
              "VYR : Cambio de contrase\xF1"
              "a");
}

TEST(PasswordTest, CancelledChangeLeavesNoAnswer) {
    ScriptedUserInterface ui;
    ui.answerText("a").answerText(std::nullopt);
    EXPECT_FALSE(ACAMBIAPASSWORD("", "VYR"));
    EXPECT_EQ(GR_RESPUESTA.asArray()->size(), 1u);
    EXPECT_EQ(GR_RESPUESTA.asArray()->at(0).asNumber(), 0);
}

TEST(PasswordTest, FirstPasswordMustBeGivenTwice) {
    ScriptedUserInterface ui;
    ui.answerText("").answerText("");
    ui.answerText("clave").answerText("otra");
    ui.answerText("clave").answerText("CLAVE");
    auto stored = askFirstPassword();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(checkPassword(*stored, "CLAVE"));
    EXPECT_EQ(ui.texts(What::Message).size(), 2u);
}

TEST(UserProfileTest, TextRoundTripsCleanedFields) {
    CLUSUARIO u;
    u.CNOMBRE = "  Ana\xB7|Pi ";
    u.LEXCLUSIVO = true;
    u.LSOLOLECTURA = true;
    u.CBANDAS = "B1";
    u.LIEMPRESAS = {3, 5};
    u.CCLAVE = storePassword("X");
    u.LAVISOS = true;
    u.CALT9 = "Ventas";
    std::string text = u.TEXTO();
    EXPECT_TRUE(text.starts_with("AnaPi\xB7S\xB7N\xB7")) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\xB7'), 19);
    CLUSUARIO back;
    back.LEE(text);
    EXPECT_EQ(back.CNOMBRE, "AnaPi");
    EXPECT_TRUE(back.LEXCLUSIVO);
    EXPECT_TRUE(back.LSOLOLECTURA);
    EXPECT_FALSE(back.LADMINISTRADOR);
    EXPECT_EQ(back.LIEMPRESAS, (std::vector<int>{3, 5}));
    EXPECT_TRUE(checkPassword(back.CCLAVE, "X"));
    EXPECT_FALSE(back.LALT3);
    EXPECT_TRUE(back.LAVISOS);
    EXPECT_EQ(back.CALT9, "Ventas");
}

// A text field is trimmed, loses its separators, is trimmed again and then
// loses its bars.
TEST(UserProfileTest, TextFieldsLoseSeparatorsAndBars) {
    struct Case {
        const char* value;
        const char* text;
    };
    for (const Case c : {Case{"Ana \xB7", "Ana\xB7"}, Case{"\xB7 Ana \xB7 ", "Ana\xB7"},
                         Case{" Ana\xB7|Pi ", "AnaPi\xB7"}, Case{"Ana |", "Ana \xB7"},
                         Case{"| Ana", " Ana\xB7"}, Case{"\xB7\xB7", "\xB7"}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CLUSUARIO::TEXTOC(c.value), c.text);
    }
}

TEST(UserProfileTest, ShortTextsAndDefaults) {
    CLUSUARIO u;
    u.CNOMBRE = "keep";
    u.LEE(
        "a\xB7"
        "b\xB7"
        "c");
    EXPECT_EQ(u.CNOMBRE, "keep");
    std::string thirteen;
    for (int i = 0; i < 13; ++i) thirteen += std::string(i == 0 ? "Luis" : "N") + "\xB7";
    u.LEE(thirteen);
    EXPECT_EQ(u.CNOMBRE, "Luis");
    EXPECT_EQ(u.CCLAVE, "");
    EXPECT_TRUE(u.LALT3);
    EXPECT_TRUE(u.LAVISOS);
    EXPECT_TRUE(u.LARTICULOS);
    EXPECT_EQ(u.CALT9, "");
    EXPECT_TRUE(u.LCAMBIARCLAVE);
}

TEST(UserProfileTest, CompanyAccess) {
    struct Case {
        std::vector<int> list;
        bool limited;
        bool may7;
    };
    const Case cases[] = {
        {{0}, false, true}, {{3, 0}, false, true}, {{3, 5}, true, false},
        {{}, true, false},  {{7}, true, true},
    };
    for (const Case& c : cases) {
        CLUSUARIO u;
        u.LIEMPRESAS = c.list;
        EXPECT_EQ(u.ACCESOLIMITADOEMPRESAS(), c.limited);
        EXPECT_EQ(u.mayOpenCompany(7), c.may7);
        // The list survives its text form, an empty one included.
        EXPECT_EQ(CLUSUARIO::LEEA(
                      CLUSUARIO::TEXTOA(c.list).substr(0, CLUSUARIO::TEXTOA(c.list).size() - 1)),
                  c.list);
    }
}

TEST(UserProfileTest, AdministratorProfile) {
    AdministratorSettings s;
    s.PASS = "12340";
    s.BANDAS = "X";
    s.CALT9ADM = "Band";
    CLUSUARIO admin;
    admin.PONADMINISTRADOR(true, s);
    EXPECT_EQ(admin.CNOMBRE, "Administrador EXCLUSIVO");
    EXPECT_TRUE(admin.LEXCLUSIVO);
    EXPECT_TRUE(admin.LADMINISTRADOR);
    EXPECT_FALSE(admin.ACCESOLIMITADOEMPRESAS());
    EXPECT_EQ(admin.CCLAVE, "") << "a PASS of five digits is no password";
    EXPECT_EQ(admin.CALT9, "Band");
    s.PASS = ENCRIPTA("CLAVE", ROTULODLL());
    EXPECT_EQ(CLUSUARIO().PONADMINISTRADOR(false, s).CCLAVE, "CLAVE");
    EXPECT_EQ(CLUSUARIO().PONADMINISTRADOR(false, s).CNOMBRE, "Administrador");
}

TEST(UserProfileTest, Alt9BandIsOfferedOnlyWhenEverythingHolds) {
    CLUSUARIO u;
    u.CALT9 = "Ventas";
    EXPECT_FALSE(u.SIALT9());  // no network connection
    CLRED& net = INIRED({});
    net.NEMPRESA = 1;
    EXPECT_FALSE(u.SIALT9());  // no bands known
    BandCaption previous = installBandCaption(
        [](const std::string& band) { return band == "Ventas" ? std::string("Ventas") : ""; });
    EXPECT_TRUE(u.SIALT9());
    net.NEMPRESA = 0;
    EXPECT_FALSE(u.SIALT9());
    net.NEMPRESA = 1;
    dbf::setExclusiveDefault(true);
    EXPECT_FALSE(u.SIALT9());
    dbf::setExclusiveDefault(false);
    u.CALT9 = "Otra";
    EXPECT_FALSE(u.SIALT9());
    installBandCaption(previous);
    endNetwork();
}

TEST(UserProfileTest, UserListIsStoredInEncipheredPieces) {
    std::vector<CLUSUARIO> users(6);
    for (std::size_t i = 0; i < users.size(); ++i) {
        users[i].CNOMBRE = "Usuario " + std::to_string(i);
        users[i].CCLAVE = storePassword("P" + std::to_string(i));
        users[i].LIEMPRESAS = {static_cast<int>(i)};
    }
    std::vector<std::string> pieces = userListPieces(users);
    ASSERT_GT(pieces.size(), 1u);
    std::map<std::string, std::string> settings;
    for (std::size_t i = 0; i < pieces.size(); ++i) settings[userListKey(i)] = pieces[i];
    EXPECT_TRUE(settings.count("SEGCOPDATOS1"));
    auto back = readUserList([&](const std::string& key) {
        auto it = settings.find(key);
        return it == settings.end() ? std::string() : it->second;
    });
    ASSERT_EQ(back.size(), users.size());
    for (std::size_t i = 0; i < users.size(); ++i) {
        EXPECT_EQ(back[i].CNOMBRE, users[i].CNOMBRE);
        EXPECT_TRUE(checkPassword(back[i].CCLAVE, "P" + std::to_string(i)));
    }
    EXPECT_EQ(userListPieces({}), std::vector<std::string>{""});
    EXPECT_TRUE(readUserList([](const std::string&) { return std::string(); }).empty());
}

}  // namespace
}  // namespace vyr::core
