#include "shell/program_update.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/clred.h"
#include "platform/zip_archive.h"
#include "runtime/date.h"
#include "settings/settings_globals.h"
#include "shell/update_checker.h"
#include "shell_root.h"

namespace fs = std::filesystem;

namespace vyr::shell {
namespace {

using What = test::ScriptedUserInterface::What;

std::string hex(const unsigned char* bytes, std::size_t size) {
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

// An installation holding an update key, an exclusive administrator signed in
// and a fake server: archives are made, signed with the key (or not) and
// served from a folder; no real server is asked.
class ProgramUpdate : public ::testing::Test, protected test::ShellRoot {
protected:
    ProgramUpdate() {
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(publicKey_, secretKey_);
        fs::create_directories(folder("bin") / "utils");
        std::ofstream(folder("bin") / "utils" / "actualizacion.pub")
            << hex(publicKey_, sizeof publicKey_) << "\n";
        core::INIRED(core::NetworkSettings{}).LEXCLUSIVOTOTAL = true;
        settings::loadProgramSettings(root());
        previousFetcher_ =
            installUpdateFetcher([this](const std::string& url, const std::string& target) {
                fetched.push_back(url);
                auto served = server.find(url);
                if (served == server.end()) return false;
                std::ofstream(target, std::ios::binary) << served->second;
                return true;
            });
        host.PONMENUINICIO = [this] { ++menus; };
    }
    ~ProgramUpdate() {
        installUpdateFetcher(previousFetcher_);
        core::endNetwork();
    }

    // An archive of {entry name, content} in the root's "descargas/", signed
    // when `sign`.
    fs::path archive(const std::string& name, const std::map<std::string, std::string>& entries,
                     bool sign = true) {
        const fs::path folder = root() / "descargas";
        fs::create_directories(folder / "contenido");
        const fs::path file = folder / name;
        auto zip = platform::ZipArchive::open(file, true);
        for (const auto& [entry, content] : entries) {
            const fs::path source = folder / "contenido" / entry;
            std::ofstream(source, std::ios::binary) << content;
            zip->add(source, entry);
        }
        zip->commit();
        zip.reset();
        if (sign) std::ofstream(file.string() + ".sig", std::ios::binary) << signatureOf(file);
        return file;
    }
    std::string signatureOf(const fs::path& file) {
        const std::string bytes = readAll(file);
        unsigned char signature[crypto_sign_BYTES];
        crypto_sign_detached(signature, nullptr,
                             reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                             secretKey_);
        return hex(signature, sizeof signature);
    }

    ShellHost host;
    int menus = 0;
    std::map<std::string, std::string> server;
    std::vector<std::string> fetched;

private:
    unsigned char publicKey_[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey_[crypto_sign_SECRETKEYBYTES];
    UpdateFetcher previousFetcher_;
};

TEST_F(ProgramUpdate, ASignedExtensionsArchiveIsInstalledInPlace) {
    const fs::path file = archive(
        "ext.zip", {{"exten.ins", "ACTUALIZACION=2\r\nSICOMPROBAR=1"}, {"informe.py", "print(1)"}});
    ACTUALIZAR(file.string());
    EXPECT_TRUE(ui.texts(What::Message).empty());
    EXPECT_EQ(readAll(folder("bin") / "exten" / "bin" / "informe.py"), "print(1)");
    EXPECT_EQ(readAll(folder("bin") / "ins" / "exten.ins"), "ACTUALIZACION=2\r\nSICOMPROBAR=1");
}

TEST_F(ProgramUpdate, ArchivesWithoutAValidSignatureAreNeverUnpacked) {
    const fs::path unsigned_ = archive("sin.zip", {{"exten.ins", "x"}}, false);
    const fs::path forged = archive("falsa.zip", {{"exten.ins", "x"}});
    std::ofstream(forged.string() + ".sig") << std::string(128, '0');
    const fs::path changed = archive("cambiada.zip", {{"exten.ins", "x"}});
    std::ofstream(changed, std::ios::app) << "tail";
    for (const fs::path& file : {unsigned_, forged, changed}) {
        ui.clear();
        ACTUALIZAR(file.string());
        EXPECT_EQ(ui.texts(What::Message).size(), 1u) << file;
        EXPECT_FALSE(fs::exists(folder("actualizar") / "exten.ins")) << file;
    }
    EXPECT_FALSE(fs::exists(folder("bin") / "ins" / "exten.ins"));

    // Without a key of its own the program installs nothing.
    const fs::path good = archive("buena.zip", {{"exten.ins", "x"}});
    fs::remove(folder("bin") / "utils" / "actualizacion.pub");
    ui.clear();
    ACTUALIZAR(good.string());
    EXPECT_EQ(ui.texts(What::Message).size(), 1u);
    EXPECT_FALSE(fs::exists(folder("bin") / "ins" / "exten.ins"));
}

TEST_F(ProgramUpdate, WhatTheArchiveCarriesDecidesTheRoad) {
    struct Case {
        std::map<std::string, std::string> entries;
        bool extensions;
        const char* message;  // the start of the one message shown
    } cases[] = {
        {{{"exten.ins", "x"}, {"actualizar.py", "x"}}, true, nullptr},
        {{{"actualizar.exe", "x"}, {"actualizar.txt", "x"}}, false, "El paquete"},
        {{{"actualizar.exe", "x"}}, false, "No se trata"},
        {{{"otro.txt", "x"}}, false, "No se trata"},
    };
    int n = 0;
    for (const Case& c : cases) {
        ui.clear();
        fs::remove_all(folder("bin") / "ins");
        ACTUALIZAR(archive("a" + std::to_string(++n) + ".zip", c.entries).string());
        EXPECT_EQ(fs::exists(folder("bin") / "ins" / "exten.ins"), c.extensions) << n;
        const auto shown = ui.texts(What::Message);
        if (!c.message) {
            EXPECT_TRUE(shown.empty()) << n;
        } else {
            ASSERT_EQ(shown.size(), 1u) << n;
            EXPECT_EQ(shown[0].rfind(c.message, 0), 0u) << shown[0];
        }
        EXPECT_FALSE(fs::exists(folder("bin") / "actualizar.exe")) << "no program is copied";
    }
}

TEST_F(ProgramUpdate, TheMenuAsksAndRemembersTheFolder) {
    const fs::path file = archive("ext.zip", {{"exten.ins", "x"}});
    ui.answerYes().answerFile(file.string());
    ACTUALIZAR();
    EXPECT_TRUE(fs::exists(folder("bin") / "ins" / "exten.ins"));
    EXPECT_EQ(settings::loadProgramSettings(root()).VALORCOMANDO("ACTUALIZACION"),
              file.parent_path().string() + "/");
}

TEST_F(ProgramUpdate, TheAutomaticCheckIsDueAfterItsPeriod) {
    settings::RPARGEN& general = settings::programSettings();
    const runtime::Date today = runtime::Date::today();
    struct Case {
        const char* period;
        int daysAgo;  // -1: never checked
        bool due;
    } cases[] = {
        {"7", 6, false}, {"7", 7, true}, {"0", 100, false}, {"1", -1, true}, {"30", 29, false}};
    for (const Case& c : cases) {
        general.ESCRIBIRCOMANDO("ACTUAL_AUTO", c.period);
        general.ESCRIBIRCOMANDO("ACTUAL_FECHA",
                                c.daysAgo < 0 ? "" : today.addDays(-c.daysAgo).text(true));
        EXPECT_EQ(ACTUALIZARVYRAHORA(), c.due) << c.period << " " << c.daysAgo;
    }
    EXPECT_TRUE(ui.events().empty());

    general.ESCRIBIRCOMANDO("ACTUAL_AUTO", "");
    EXPECT_FALSE(ACTUALIZARVYRAHORA());
    EXPECT_EQ(ui.texts(What::Message).size(), 1u);
    EXPECT_EQ(settings::loadProgramSettings(root()).VALORCOMANDO("ACTUAL_AUTO"), "1");
}

TEST_F(ProgramUpdate, ThePeriodCommandsStoreTheirDaysAndRebuildTheMenu) {
    ACTUALIZARSEMANA(host);
    EXPECT_EQ(settings::loadProgramSettings(root()).VALORCOMANDO("ACTUAL_AUTO"), "7");
    ACTUALIZARNUNCA(host);
    EXPECT_EQ(settings::loadProgramSettings(root()).VALORCOMANDO("ACTUAL_AUTO"), "0");
    EXPECT_EQ(menus, 2);
}

}  // namespace
}  // namespace vyr::shell
