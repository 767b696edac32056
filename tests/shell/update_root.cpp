/*
 * Sets up the root that update tests share: a new signing key pair, with the public key written
 * under bin/utils, and a fetcher that answers from the server map instead of the network. archive
 * packs given contents into a zip and can put a signature beside it, made by signatureOf with the
 * secret key kept in the object. The destructor puts the earlier fetcher back, as the installed
 * one captures this.
 */
#include "update_root.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/clred.h"
#include "platform/zip_archive.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace fs = std::filesystem;

namespace vyr::test {

std::string hex(const unsigned char* bytes, std::size_t size) {
    // sodium_bin2hex writes two digits per byte and a closing NUL, so 32 bytes need 65 characters;
    // pop_back then drops the NUL from the string.
    std::string text(size * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), bytes, size);
    text.pop_back();
    return text;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

UpdateRoot::UpdateRoot() {
    // Must precede the other sodium calls. It returns 1 when already initialised, as from a second
    // fixture in the same process, and a negative value only on failure.
    EXPECT_GE(sodium_init(), 0);
    crypto_sign_keypair(publicKey_, secretKey_);
    fs::create_directories(folder("bin") / "utils");
    std::ofstream(folder("bin") / "utils" / "actualizacion.pub")
        << hex(publicKey_, sizeof publicKey_) << "\n";
    core::INIRED(core::NetworkSettings{}).LEXCLUSIVOTOTAL = true;
    settings::loadProgramSettings(root());
    previousFetcher_ =
        shell::installUpdateFetcher([this](const std::string& url, const std::string& target) {
            // Noted before the lookup, so addresses that are not served appear in fetched as well.
            fetched.push_back(url);
            auto served = server.find(url);
            if (served == server.end()) return false;
            std::ofstream(target, std::ios::binary) << served->second;
            return true;
        });
    host.PONMENUINICIO = [this] { ++menus; };
}

UpdateRoot::~UpdateRoot() {
    shell::installUpdateFetcher(previousFetcher_);
    core::endNetwork();
}

fs::path UpdateRoot::archive(const std::string& name,
                             const std::map<std::string, std::string>& entries, bool sign) {
    const fs::path folder = root() / "descargas";
    fs::create_directories(folder / "contenido");
    const fs::path file = folder / name;
    auto zip = platform::ZipArchive::open(file, true);
    for (const auto& [entry, content] : entries) {
        const fs::path source = folder / "contenido" / entry;
        // The unnamed stream closes at the end of the statement, so the content is on disk before
        // add is given the path.
        std::ofstream(source, std::ios::binary) << content;
        zip->add(source, entry);
    }
    // The archive is committed and closed before signing, because signatureOf reads the finished
    // file back from disk.
    zip->commit();
    zip.reset();
    if (sign) std::ofstream(file.string() + ".sig", std::ios::binary) << signatureOf(file);
    return file;
}

std::string UpdateRoot::signatureOf(const fs::path& file) {
    const std::string bytes = readAll(file);
    unsigned char signature[crypto_sign_BYTES];
    // The length pointer may be null, as a detached signature has the fixed size
    // crypto_sign_BYTES.
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(bytes.data()),
                         bytes.size(), secretKey_);
    return hex(signature, sizeof signature);
}

}  // namespace vyr::test
