#include "core/account_store.h"

#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/clred.h"
#include "core/globals.h"
#include "core/password.h"
#include "core/password_forms.h"
#include "runtime/codepage.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::core {
namespace {

using test::ScriptedUserInterface;
using What = ScriptedUserInterface::What;

// The program-wide settings as far as accounts go, kept in memory; `fail`
// makes writing them fail.
class MemoryAccounts : public AccountStore {
public:
    AdministratorSettings admin;
    std::vector<CLUSUARIO> list;
    int saves = 0;
    bool fail = false;

    AdministratorSettings administrator() override { return admin; }
    std::vector<CLUSUARIO> users() override { return list; }
    bool save(const std::string& PASS, const std::vector<CLUSUARIO>& users) override {
        if (fail) return false;
        ++saves;
        admin.PASS = PASS;
        list = users;
        return true;
    }
};

CLUSUARIO user(const std::string& name, const std::string& password, bool mayChange = true) {
    CLUSUARIO u;
    u.CNOMBRE = name;
    u.CCLAVE = password.empty() ? std::string() : storePassword(password);
    u.LIEMPRESAS = {1};
    u.LCAMBIARCLAVE = mayChange;
    return u;
}

// A signed-out network connection over an account store with two users.
class AccountTest : public ::testing::Test {
protected:
    void SetUp() override {
        accounts_.list = {user("Ana", "ROJO"), user("Luis", "", false)};
        previous_ = installAccountStore(&accounts_);
        previousPause_ = installSignInPause(
            [this](std::chrono::milliseconds wait) { waits_.push_back(wait.count()); });
        forgetFailedSignIns();
        INIRED({});
    }
    void TearDown() override {
        endNetwork();
        forgetFailedSignIns();
        installSignInPause(previousPause_);
        installAccountStore(previous_);
    }

    MemoryAccounts accounts_;
    AccountStore* previous_ = nullptr;
    SignInPause previousPause_;
    std::vector<long long> waits_;  // the sign-in pauses, in milliseconds
};

TEST(PasswordUserFormTest, ExclusiveBoxFollowsTheFirstName) {
    PasswordUserForm form({"Administrador", "Ana", "Luis"}, true, true, false);
    EXPECT_TRUE(form.listVisible());
    EXPECT_FALSE(form.typedNameVisible());
    EXPECT_TRUE(form.exclusiveVisible());
    EXPECT_TRUE(form.exclusiveChecked());
    form.LISTBOXSELECT(2);
    EXPECT_FALSE(form.exclusiveVisible());
    EXPECT_FALSE(form.exclusiveChecked());
    form.setExclusive(true);  // hidden: no effect
    EXPECT_FALSE(form.exclusiveChecked());
    form.LISTBOXSELECT(7);  // outside the list
    EXPECT_EQ(form.selected(), 2);
    form.LISTBOXSELECT(0);
    EXPECT_TRUE(form.exclusiveVisible());
    EXPECT_FALSE(form.exclusiveChecked());

    PasswordUserForm hidden({"Administrador"}, false, true, true);
    EXPECT_FALSE(hidden.exclusiveVisible());
    EXPECT_FALSE(hidden.exclusiveChecked());
    EXPECT_TRUE(hidden.typedNameVisible());
}

TEST(PasswordUserFormTest, AnswerIsTrimmedInCapitalsAndInTheResultArray) {
    PasswordUserForm form({"Administrador", "Ana"}, true, false, true);
    form.setExclusive(true);
    UserPasswordAnswer answer = form.GRABADATOS_("  clave\xF1 ", " ana ");
    EXPECT_EQ(answer.item, 1);
    EXPECT_EQ(answer.password, "CLAVE\xD1");
    EXPECT_TRUE(answer.exclusive);
    EXPECT_EQ(answer.typedName, "ANA");
    ASSERT_TRUE(GR_CONDATOS());
    const auto& data = *GR_DATOS.asArray();
    ASSERT_EQ(data.size(), 4u);
    EXPECT_EQ(data[0].asNumber(), 1);
    EXPECT_EQ(data[1].asString(), "CLAVE\xD1");
    EXPECT_TRUE(data[2].asLogical());
    EXPECT_EQ(data[3].asString(), "ANA");
}

TEST(PasswordChangeFormTest, ChecksInOrderAndNamesTheField) {
    using Field = PasswordChangeForm::Field;
    ScriptedUserInterface ui;
    PasswordChangeForm form(storePassword("VIEJA"));
    EXPECT_EQ(GR_RESPUESTA.asArray()->at(0).asNumber(), 0);
    // A wrong old password is told first, even when the new ones differ too.
    EXPECT_EQ(form.CONTROLERRORES("mala", "a", "b"), Field::ANTIGUA);
    EXPECT_EQ(form.CONTROLERRORES("vieja", "a", "b"), Field::NUEVA);
    ui.answerNo();
    EXPECT_EQ(form.CONTROLERRORES("vieja", "", ""), Field::None);
    EXPECT_EQ(ui.texts(What::Message).size(), 2u);
    EXPECT_EQ(form.CONTROLERRORES(" vieja", "nueva", "NUEVA "), std::nullopt);
    std::string stored = form.GRABADATOS_();
    EXPECT_TRUE(checkPassword(stored, "NUEVA"));
    EXPECT_EQ(GR_RESPUESTA.asArray()->at(1).asString(), stored);
}

TEST(PasswordDialogsTest, InstalledWindowsAreUsed) {
    PasswordDialogs dialogs;
    std::string caption;
    dialogs.changePassword = [&](const std::string& c, PasswordChangeForm& form) {
        caption = c;
        EXPECT_FALSE(form.CONTROLERRORES("", "X", "X"));
        return std::optional<std::string>(form.GRABADATOS_());
    };
    dialogs.userPassword = [](const std::string&, PasswordUserForm& form) {
        form.LISTBOXSELECT(1);
        return std::optional<UserPasswordAnswer>(form.GRABADATOS_("pw", ""));
    };
    PasswordDialogs previous = installPasswordDialogs(dialogs);
    auto stored = ACAMBIAPASSWORD("", "VYR");
    auto answer = LEEPASSWORDUSUARIO("VYR", {"A", "B"}, true, false, false);
    installPasswordDialogs(previous);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(checkPassword(*stored, "X"));
    EXPECT_EQ(caption,
              "VYR : Cambio de contrase\xF1"
              "a");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->item, 2);
    EXPECT_EQ(answer->password, "PW");
}

TEST(PasswordDialogsTest, FieldByFieldUserAndPassword) {
    ScriptedUserInterface ui;
    ui.answerChoice(0).answerYes().answerText("secreto");
    auto answer = LEEPASSWORDUSUARIO("VYR", {"Administrador", "Ana"}, true, false, false);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->item, 1);
    EXPECT_TRUE(answer->exclusive);
    EXPECT_EQ(answer->password, "SECRETO");

    // Another user: no exclusive question.
    ui.answerChoice(1).answerText("x");
    answer = LEEPASSWORDUSUARIO("VYR", {"Administrador", "Ana"}, true, false, false);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->item, 2);
    EXPECT_FALSE(answer->exclusive);

    ui.answerChoice(std::nullopt);
    EXPECT_FALSE(LEEPASSWORDUSUARIO("VYR", {"Administrador"}, false, false, false));
    EXPECT_FALSE(GR_CONDATOS());
}

TEST_F(AccountTest, FreshInstallationSetsTheAdministratorPasswordFirst) {
    ScriptedUserInterface ui;
    ui.answerText("primera").answerText("PRIMERA");
    ASSERT_TRUE(signIn({1, "", false, ""}));
    EXPECT_EQ(accounts_.saves, 1);
    EXPECT_TRUE(checkPassword(accounts_.admin.PASS, "PRIMERA"));
    EXPECT_EQ(clred()->NUMUSUARIO, 0);
    EXPECT_EQ(clred()->USUARIO.CNOMBRE, "Administrador");
    EXPECT_FALSE(clred()->LEXCLUSIVOTOTAL);
    // From now on the password is asked for, not set again.
    EXPECT_FALSE(signIn({1, "OTRA", false, ""}));
    EXPECT_TRUE(signIn({1, "PRIMERA", true, ""}));
    EXPECT_EQ(clred()->USUARIO.CNOMBRE, "Administrador EXCLUSIVO");
    EXPECT_TRUE(clred()->USUARIO.LEXCLUSIVO);
    EXPECT_TRUE(clred()->LEXCLUSIVOTOTAL) << "the exclusive administrator";
    EXPECT_EQ(accounts_.saves, 1);
}

// At the first start the program says first that the administrator's
// password is to be set, asks it twice and lets the administrator in with it:
// it is not asked a third time.
TEST_F(AccountTest, TheFirstStartSaysFirstThatAPasswordIsToBeSet) {
    accounts_.list.clear();
    ScriptedUserInterface ui;
    ui.answerText("primera").answerText("primera");
    EXPECT_TRUE(ENTRADAUSUARIO());
    ASSERT_EQ(ui.events().size(), 2u) << "the new password and its repetition, nothing more";
    EXPECT_NE(ui.events()[0].text.find("todav\xED"
                                       "a no tiene contrase\xF1"
                                       "a"),
              std::string::npos)
        << ui.events()[0].text;
    EXPECT_EQ(ui.events()[1].text,
              "Repita nueva contrase\xF1"
              "a :");
    EXPECT_TRUE(checkPassword(accounts_.admin.PASS, "PRIMERA"));
    EXPECT_EQ(clred()->USUARIO.CNOMBRE, "Administrador");
    EXPECT_EQ(clred()->NUMUSUARIO, 0);
    EXPECT_FALSE(clred()->LEXCLUSIVOTOTAL);
    // Typed wrong at the sign-in, the password just set refuses it.
    endNetwork();
    INIRED({});
    ui.answerChoice(0).answerNo().answerText("OTRA");
    EXPECT_FALSE(ENTRADAUSUARIO());
}

TEST_F(AccountTest, CancelledFirstPasswordSignsNobodyIn) {
    ScriptedUserInterface ui;
    ui.answerText(std::nullopt);
    EXPECT_FALSE(signIn({1, "", false, ""}));
    EXPECT_EQ(accounts_.saves, 0);
    EXPECT_TRUE(accounts_.admin.PASS.empty());
}

// A PASS whose length is not a multiple of 3 (as the five digits an older
// installation stored for it) is no password: the administrator enters with
// an empty one, without being asked to set one, and nothing is written.
TEST_F(AccountTest, APassOfAnotherLengthIsNoPassword) {
    for (const char* none : {"12340", "-", "x", "1234", "$2y$10$abc"}) {
        SCOPED_TRACE(none);
        // No answer is queued: being asked for a new password fails the test.
        ScriptedUserInterface ui;
        accounts_.admin.PASS = none;
        EXPECT_FALSE(signIn({1, "X", false, ""}));
        EXPECT_TRUE(signIn({1, "", false, ""}));
        EXPECT_EQ(clred()->USUARIO.CCLAVE, "");
        EXPECT_TRUE(ensureAdministratorPassword());
        EXPECT_EQ(accounts_.saves, 0);
        EXPECT_EQ(accounts_.admin.PASS, none);
        forgetFailedSignIns();
    }
}

// An older installation's stored forms still open: the administrator's
// cipher text in PASS and a listed user's password kept in clear. Once
// opened they are stored as hashes; while the settings cannot be written the
// old form stays and still opens.
TEST_F(AccountTest, AnOlderInstallationsPasswordsOpenAndAreStoredAsHashes) {
    ScriptedUserInterface ui;
    const std::string cipher = ENCRIPTA("CLAVE", ROTULODLL());
    accounts_.admin.PASS = cipher;
    accounts_.list[0].CCLAVE = "ROJO";
    EXPECT_FALSE(signIn({1, "OTRA", false, ""}));
    EXPECT_FALSE(signIn({2, "AZUL", false, ""}));
    accounts_.fail = true;
    ASSERT_TRUE(signIn({1, "CLAVE", false, ""}));
    ASSERT_TRUE(signIn({2, "ROJO", false, ""}));
    EXPECT_EQ(accounts_.admin.PASS, cipher);
    EXPECT_EQ(accounts_.list[0].CCLAVE, "ROJO");

    accounts_.fail = false;
    ASSERT_TRUE(signIn({1, "CLAVE", false, ""}));
    EXPECT_EQ(accounts_.saves, 1);
    EXPECT_TRUE(accounts_.admin.PASS.starts_with("$argon2id$")) << accounts_.admin.PASS;
    EXPECT_TRUE(checkPassword(accounts_.admin.PASS, "CLAVE"));
    EXPECT_EQ(clred()->USUARIO.CCLAVE, accounts_.admin.PASS);
    ASSERT_TRUE(signIn({2, "ROJO", false, ""}));
    EXPECT_EQ(accounts_.saves, 2);
    EXPECT_TRUE(accounts_.list[0].CCLAVE.starts_with("$argon2id$"));
    EXPECT_TRUE(checkPassword(accounts_.list[0].CCLAVE, "ROJO"));
    EXPECT_EQ(accounts_.list[0].CCLAVE.find("ROJO"), std::string::npos);
    EXPECT_TRUE(ui.texts(What::Message).size() == 2u) << "the two wrong ones";
    // From then on the hashes open, and nothing is written again.
    ASSERT_TRUE(signIn({1, "CLAVE", false, ""}));
    ASSERT_TRUE(signIn({2, "ROJO", false, ""}));
    EXPECT_EQ(accounts_.saves, 2);
}

TEST_F(AccountTest, ListedUsersSignInByItemOrTypedName) {
    ScriptedUserInterface ui;
    struct Case {
        UserPasswordAnswer answer;
        bool ok;
        int number;
    };
    const Case cases[] = {
        {{2, "ROJO", false, ""}, true, 1},    {{2, "AZUL", false, ""}, false, 0},
        {{1, "ROJO", false, "ANA"}, true, 1},  // the typed name decides
        {{3, "", false, ""}, true, 2},         // no password given yet: enters empty
        {{3, "X", false, ""}, false, 0},      {{4, "", false, ""}, false, 0},
        {{1, "", false, "PEDRO"}, false, 0},
    };
    for (const Case& c : cases) {
        endNetwork();
        INIRED({});
        EXPECT_EQ(signIn(c.answer), c.ok) << c.answer.item << c.answer.typedName;
        EXPECT_EQ(clred()->NUMUSUARIO, c.number);
        if (c.ok) {
            EXPECT_EQ(clred()->USUARIO.CNOMBRE, c.number == 1 ? "Ana" : "Luis");
        }
    }
    EXPECT_EQ(ui.texts(What::Message).size(), 4u);
    EXPECT_EQ(signInNames(), (std::vector<std::string>{"Administrador", "Ana", "Luis"}));
}

TEST_F(AccountTest, SignInAsksAndLeavesNoPasswordBehind) {
    ScriptedUserInterface ui;
    ui.answerChoice(1).answerText("rojo");
    EXPECT_TRUE(ENTRADAUSUARIO());
    EXPECT_EQ(clred()->USUARIO.CNOMBRE, "Ana");
    EXPECT_FALSE(GR_CONDATOS());
    EXPECT_EQ(ui.events()[0].title, ROTULOTIT());
    ui.answerChoice(std::nullopt);
    EXPECT_FALSE(ENTRADAUSUARIO());
}

TEST_F(AccountTest, UserChangesOwnPasswordInTheList) {
    ScriptedUserInterface ui;
    ASSERT_TRUE(signIn({2, "ROJO", false, ""}));
    ui.answerText("rojo").answerText("verde").answerText("verde");
    ASSERT_TRUE(VYRCAMBIAPASSWORD());
    EXPECT_EQ(accounts_.saves, 1);
    EXPECT_TRUE(checkPassword(accounts_.list[0].CCLAVE, "VERDE"));
    EXPECT_FALSE(checkPassword(accounts_.list[0].CCLAVE, "ROJO"));
    EXPECT_TRUE(accounts_.list[1].CCLAVE.empty());
    EXPECT_TRUE(accounts_.admin.PASS.empty());
    // The new password is in force at once and at the next sign-in.
    EXPECT_TRUE(checkPassword(clred()->USUARIO.CCLAVE, "VERDE"));
    EXPECT_TRUE(signIn({2, "VERDE", false, ""}));
}

TEST_F(AccountTest, AdministratorChangesPass) {
    accounts_.admin.PASS = storePassword("UNO");
    ScriptedUserInterface ui;
    ASSERT_TRUE(signIn({1, "UNO", false, ""}));
    ui.answerText("uno").answerText("").answerText("").answerYes();
    ASSERT_TRUE(VYRCAMBIAPASSWORD());
    // No password is stored as five digits.
    EXPECT_EQ(accounts_.admin.PASS.size(), 5u);
    EXPECT_EQ(accounts_.admin.PASS.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(clred()->USUARIO.CCLAVE, "");
    EXPECT_TRUE(signIn({1, "", false, ""}));
    EXPECT_FALSE(signIn({1, "UNO", false, ""}));
}

TEST_F(AccountTest, ChangeRefusals) {
    ScriptedUserInterface ui;
    // A profile without the right to change its password.
    ASSERT_TRUE(signIn({3, "", false, ""}));
    EXPECT_FALSE(VYRCAMBIAPASSWORD());
    // Settings that cannot be written: nothing changes in memory either.
    ASSERT_TRUE(signIn({2, "ROJO", false, ""}));
    accounts_.fail = true;
    ui.answerText("rojo").answerText("verde").answerText("verde");
    EXPECT_FALSE(VYRCAMBIAPASSWORD());
    EXPECT_TRUE(checkPassword(clred()->USUARIO.CCLAVE, "ROJO"));
    // Cancelled dialog.
    ui.answerText(std::nullopt);
    EXPECT_FALSE(VYRCAMBIAPASSWORD());
    EXPECT_EQ(ui.texts(What::Message).size(), 2u);
}

TEST_F(AccountTest, EachFailedSignInPastTheFreeOnesWaitsLonger) {
    ScriptedUserInterface ui;
    for (int attempt = 1; attempt <= 9; ++attempt)
        EXPECT_FALSE(signIn({2, "AZUL", false, ""})) << attempt;
    EXPECT_EQ(waits_, (std::vector<long long>{1000, 2000, 4000, 8000, 16000, 30000}));
    // An unknown name is told as such, counted by itself.
    EXPECT_FALSE(signIn({9, "AZUL", false, ""}));
    const std::vector<std::string> told = ui.texts(What::Message);
    ASSERT_EQ(told.size(), 10u);
    EXPECT_EQ(told[0], runtime::w1252("La contraseña no es correcta"));
    EXPECT_EQ(told[9], "El usuario no existe");
    EXPECT_NE(told[2].find("Van 3 intentos fallidos: tras 3, cada nuevo intento fallido espera "),
              std::string::npos)
        << told[2];
    EXPECT_NE(told[2].find(runtime::w1252("(el próximo, 1 s)")), std::string::npos) << told[2];

    // The right password while failures stand waits as long as a wrong one
    // would; then the count starts again.
    waits_.clear();
    ASSERT_TRUE(signIn({2, "ROJO", false, ""}));
    EXPECT_EQ(waits_, std::vector<long long>{30000});
    waits_.clear();
    for (int attempt = 1; attempt <= 4; ++attempt) signIn({2, "AZUL", false, ""});
    EXPECT_EQ(waits_, std::vector<long long>{1000});
}

// The failures stand for every copy of the program on the data root: those
// of another process slow this one down, for that name only.
TEST_F(AccountTest, FailuresInAnotherProcessCountHere) {
    test::TempDir root;
    const std::string previous = CARPETACOMUN;
    CARPETACOMUN = root.path().string() + "/";
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        ScriptedUserInterface ui;
        for (int attempt = 1; attempt <= 4; ++attempt) signIn({2, "AZUL", false, ""});
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ScriptedUserInterface ui;
    EXPECT_FALSE(signIn({2, "AZUL", false, ""}));
    EXPECT_EQ(waits_, std::vector<long long>{2000});
    EXPECT_TRUE(signIn({3, "", false, ""}));
    EXPECT_EQ(waits_, std::vector<long long>{2000}) << "another name waits for nothing";
    forgetFailedSignIns();
    CARPETACOMUN = previous;
}

// A hash as an older setting made it: libsodium's interactive costs.
std::string olderHash(const std::string& password) {
    char hash[crypto_pwhash_STRBYTES];
    if (sodium_init() < 0 || crypto_pwhash_str(hash, password.data(), password.size(),
                                               crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                               crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        ADD_FAILURE() << "no hash";
    return hash;
}

TEST_F(AccountTest, AnOlderHashIsStoredAgainAtTheNextSignIn) {
    ScriptedUserInterface ui;
    const std::string oldAdmin = olderHash("UNO"), oldAna = olderHash("ROJO");
    // Settings that cannot be written: the sign-in goes on and the old hash
    // stays, still opening.
    accounts_.admin.PASS = oldAdmin;
    accounts_.list[0].CCLAVE = oldAna;
    accounts_.fail = true;
    ASSERT_TRUE(signIn({1, "UNO", false, ""}));
    ASSERT_TRUE(signIn({2, "ROJO", false, ""}));
    EXPECT_EQ(accounts_.admin.PASS, oldAdmin);
    EXPECT_EQ(accounts_.list[0].CCLAVE, oldAna);
    EXPECT_EQ(clred()->USUARIO.CCLAVE, oldAna);

    accounts_.fail = false;
    ASSERT_TRUE(signIn({1, "UNO", false, ""}));
    EXPECT_EQ(accounts_.saves, 1);
    EXPECT_FALSE(passwordNeedsRehash(accounts_.admin.PASS)) << accounts_.admin.PASS;
    EXPECT_TRUE(checkPassword(accounts_.admin.PASS, "UNO"));
    EXPECT_EQ(accounts_.list[0].CCLAVE, oldAna);  // only the one signing in

    ASSERT_TRUE(signIn({2, "ROJO", false, ""}));
    EXPECT_EQ(accounts_.saves, 2);
    EXPECT_FALSE(passwordNeedsRehash(accounts_.list[0].CCLAVE));
    EXPECT_TRUE(checkPassword(accounts_.list[0].CCLAVE, "ROJO"));
    EXPECT_EQ(clred()->USUARIO.CCLAVE, accounts_.list[0].CCLAVE);
    EXPECT_TRUE(checkPassword(accounts_.admin.PASS, "UNO"));

    // Hashes of the current costs are left as they are.
    ASSERT_TRUE(signIn({1, "UNO", false, ""}));
    ASSERT_TRUE(signIn({2, "ROJO", false, ""}));
    EXPECT_EQ(accounts_.saves, 2);
    EXPECT_TRUE(ui.texts(What::Message).empty());
}

}  // namespace
}  // namespace vyr::core
