/*
 * Turns passwords into their stored forms and checks them, with libsodium doing the hashing and
 * the comparisons. The form of a stored text decides its path: a hash goes to libsodium, other
 * text is compared directly, and an administrator's PASS may first pass through the reversible
 * cipher. That cipher takes its key from one process-wide string, which starts as the built-in key
 * and can be replaced by setCipherKey. Short fixed texts are assembled from a character table, and
 * askFirstPassword joins the prompts to the hashing.
 */
#include "core/password.h"

#include <sodium.h>

#include <cstdio>
#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "platform/user_interface.h"
#include "runtime/text.h"

namespace vyr::core {

namespace {

void ensureSodium() {
    // sodium_init answers 1 when the library was already initialised, so 0 and 1 both count as
    // ready. The static runs it once and keeps the result: after a failure, later calls throw as
    // well.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not be initialised");
}

// The prefix covers both the argon2i and argon2id text forms; the costs and the salt follow it
// inside the text.
bool isHash(const std::string& stored) { return stored.starts_with("$argon2"); }

// Argon2id over 12 MiB in three passes: the same work for a guesser as the
// common 19 MiB in two, while the program signing in stays under 64 MB in
// all (libsodium's interactive preset, 64 MiB, more than doubled the
// program's peak for the instant of the check).
constexpr unsigned long long kHashPasses = 3;
// In bytes, as libsodium expects: 12 * 1048576 = 12582912. Changing this or the passes makes
// passwordNeedsRehash answer true for hashes already stored.
constexpr std::size_t kHashMemory = 12u << 20;

std::string trimmed(const std::string& text) { return std::string(runtime::alltrim(text)); }

}  // namespace

std::string storePassword(const std::string& password) {
    // The empty password is not hashed: its stored form is "", which checkPassword opens with an
    // empty candidate.
    if (password.empty()) return {};
    ensureSodium();
    char hash[crypto_pwhash_STRBYTES];
    // A new random salt goes into each hash, so the same password gives a different text every
    // time; compare through checkPassword, not by equality. The result ends in a zero byte, which
    // lets it be returned as a string.
    if (crypto_pwhash_str(hash, password.data(), password.size(), kHashPasses, kHashMemory) != 0) {
        throw std::runtime_error("out of memory while hashing a password");
    }
    return hash;
}

bool checkPassword(const std::string& stored, const std::string& candidate) {
    if (isHash(stored)) {
        ensureSodium();
        return crypto_pwhash_str_verify(stored.c_str(), candidate.data(), candidate.size()) == 0;
    }
    // A password kept in clear ("" among them) is compared whole, whatever
    // the first difference.
    ensureSodium();
    // The sizes are compared first because sodium_memcmp reads the same number of bytes from both
    // sides.
    return stored.size() == candidate.size() &&
           sodium_memcmp(stored.data(), candidate.data(), stored.size()) == 0;
}

bool passwordNeedsRehash(const std::string& stored) {
    // Clear text is due for hashing; "" is not, since it stays the form of no password.
    if (!isHash(stored)) return !stored.empty();
    ensureSodium();
    // Any non-zero answer counts, including the -1 libsodium gives for a hash text it cannot read.
    return crypto_pwhash_str_needs_rehash(stored.c_str(), kHashPasses, kHashMemory) != 0;
}

bool administratorPasswordIsCipher(const std::string& PASS) {
    // ENCRIPTA writes three digits per character, so its output length is a multiple of 3.
    return !PASS.empty() && !isHash(PASS) && PASS.size() % 3 == 0;
}

std::string administratorPassword(const std::string& PASS) {
    if (isHash(PASS)) return PASS;
    // The five digits of noAdministratorPassword end here: 5 % 3 is 2, so the answer is "", no
    // password. An empty PASS passes this test and deciphers to "" as well.
    if (PASS.size() % 3 != 0) return {};
    return DESENCRIPTA(PASS, ROTULODLL());
}

std::string noAdministratorPassword() {
    ensureSodium();
    std::string digits = std::to_string(randombytes_uniform(10000));
    // Five characters keep the length off a multiple of 3, which is what marks the text as no
    // password: 42 becomes "42000". Another length such as 3 or 6 would be read as cipher text.
    digits.resize(5, '0');
    return digits;
}

PasswordChange checkPasswordChange(const std::string& stored, const std::string& oldPassword,
                                   const std::string& newPassword, const std::string& repeated,
                                   bool confirmEmpty, std::string& newStored) {
    // The old password is checked first, so a wrong one is reported whatever the new ones are.
    // newStored is written only on the way to Changed.
    if (!checkPassword(stored, trimmed(oldPassword))) return PasswordChange::WrongOld;
    std::string fresh = trimmed(newPassword);
    // Both sides are compared whole, whatever the first difference.
    std::string again = trimmed(repeated);
    if (fresh.size() != again.size() ||
        sodium_memcmp(fresh.data(), again.data(), fresh.size()) != 0) {
        return PasswordChange::Mismatch;
    }
    if (fresh.empty() && !confirmEmpty) return PasswordChange::EmptyRefused;
    newStored = storePassword(fresh);
    return PasswordChange::Changed;
}

std::string ENCRIPTA(const std::string& text, const std::string& key) {
    std::string cipher;
    if (key.empty()) return cipher;
    for (std::size_t p = 0; p < text.size(); ++p) {
        // Positions count from 1 and the key repeats: "AB" under "K" gives 65 + 1 + 75 = 141 and
        // 66 + 2 + 75 = 143, so "141143". Characters are taken as unsigned, so accented bytes add
        // 128 to 255 instead of a negative number.
        int v = static_cast<unsigned char>(text[p]) + static_cast<int>(p + 1) +
                static_cast<unsigned char>(key[p % key.size()]);
        char digits[8];
        std::snprintf(digits, sizeof digits, "%03d", v % 1000);
        cipher += digits;
    }
    return cipher;
}

std::string DESENCRIPTA(const std::string& cipher, const std::string& key) {
    std::string text;
    if (key.empty()) return text;
    // Works on whole groups of three: one or two characters left at the end are ignored, and a
    // character that is not a digit counts as 0. Undoing the sum for "141" under "K" gives 141 - 1
    // - 75 = 65, "A".
    for (std::size_t g = 0; g < cipher.size() / 3; ++g) {
        int v = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            char c = cipher[3 * g + i];
            v = v * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
        }
        int code = v - static_cast<int>(g + 1) - static_cast<unsigned char>(key[g % key.size()]);
        text.push_back(static_cast<char>(code));
    }
    return text;
}

std::vector<std::vector<std::string>> ROTULOARR() {
    // The places used below are positions in these groups. Reordering them changes the built texts
    // and the default key, and text enciphered under the former default key would no longer
    // decipher.
    static const char* const kGroups[] = {"VYRPDF", "yrfimapdz.", " -"};
    std::vector<std::vector<std::string>> table;
    for (const char* group : kGroups) {
        std::vector<std::string>& characters = table.emplace_back();
        for (const char* c = group; *c; ++c) characters.emplace_back(1, *c);
    }
    return table;
}

namespace {

// The text of the characters at {group, index} of the character table.
std::string fromTable(std::initializer_list<std::pair<int, int>> places) {
    const std::vector<std::vector<std::string>> table = ROTULOARR();
    std::string text;
    for (const auto& [group, index] : places) text += table[std::size_t(group)][std::size_t(index)];
    return text;
}

// The key the program builds for itself, "VyR".
std::string builtInKey() { return fromTable({{0, 0}, {1, 0}, {0, 2}}); }

// Built on first use, so the key is ready whichever caller comes first.
std::string& cipherKey() {
    static std::string key = builtInKey();
    return key;
}

}  // namespace

std::string ROTULODLL() { return cipherKey(); }

// Text already enciphered is not converted: it still needs the key it was written with.
void setCipherKey(std::string key) { cipherKey() = key.empty() ? builtInKey() : std::move(key); }

std::string ROTULOTIT() { return fromTable({{0, 0}, {0, 1}, {0, 2}}); }

std::string ROTULOCR(int year) {
    return ROTULOTIT() + fromTable({{2, 0}, {2, 1}, {2, 0}}) + std::to_string(year);
}

std::string ROTULOFD() {
    return fromTable({{1, 2},
                      {1, 3},
                      {1, 1},
                      {1, 4},
                      {1, 5},
                      {1, 6},
                      {1, 7},
                      {1, 2},
                      {1, 9},
                      {1, 8},
                      {1, 3},
                      {1, 6}});
}

std::optional<std::string> askFirstPassword() {
    auto& ui = platform::ui();
    std::string caption = TRADUCE_("Contraseña del administrador");
    for (;;) {
        auto fresh = ui.askSecret(
            TRADUCE_(
                "El administrador todavía no tiene contraseña.%nEscriba la nueva contraseña :"),
            caption);
        if (!fresh) return std::nullopt;
        auto again = ui.askSecret(TRADUCE_("Repita nueva contraseña :"), caption);
        if (!again) return std::nullopt;
        // Capitals and trimming match what the password dialogs do to typed text; without them, a
        // password set here in small letters would not match at sign-in.
        std::string freshText = runtime::upper(runtime::alltrim(*fresh));
        std::string againText = runtime::upper(runtime::alltrim(*again));
        // Tested before the comparison, because two empty entries are equal and would be stored as
        // no password.
        if (freshText.empty()) {
            MUESTRAERROR(TRADUCE_("La contraseña no puede quedar vacía"));
            continue;
        }
        if (freshText != againText) {
            MUESTRAERROR(TRADUCE_("No coinciden las nuevas contraseñas"));
            continue;
        }
        return storePassword(freshText);
    }
}

}  // namespace vyr::core
