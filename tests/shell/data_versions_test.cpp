/*
 * Checks how the version marker of a data folder, __VERSION.dat, decides whether the folder needs
 * a reindex or an upgrade. The tests write markers with mark, call one function and compare its
 * answer, the messages and the files left. A reindex depends on the full marker and on a probe
 * index being there, while an upgrade depends on the leading number alone. Starting the update kit
 * shows as a single message, so silence means that it was not started.
 */
#include "shell/data_versions.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "shell_root.h"

namespace fs = std::filesystem;

namespace vyr::shell {
namespace {

using What = test::ScriptedUserInterface::What;

class DataVersions : public ::testing::Test, protected test::ShellRoot {};

TEST_F(DataVersions, ReindexIsDueForAStaleMarkerOrAMissingProbe) {
    const std::string folder = company(1).string() + "/";
    addCompany(1, "UNO");
    struct Case {
        const char* marker;  // nullptr: no marker file
        // Blanks and line breaks inside the marker are ignored, so "3 \r\nA" equals "3A". A marker
        // without its letter, an empty one and a missing one all make the reindex due.
        bool due;
    } cases[] = {{"3A", false}, {"3 \r\nA", false}, {"3B", true},   {"2A", true},
                 {"3", true},   {"", true},         {nullptr, true}};
    for (const Case& c : cases) {
        // Clears the previous case's marker, so that the nullptr case really runs without a file;
        // removing a missing file is no error.
        fs::remove(company(1) / "__VERSION.dat");
        if (c.marker) mark("VYR001", c.marker);
        EXPECT_EQ(SINECESITAORDENARDIR(folder, "emi.cdx"), c.due) << (c.marker ? c.marker : "none");
    }
    mark("VYR001", "3A");
    // The file is Emi.cdx on disk but is asked for as emi.cdx, so the "3A" case above passes only
    // if the lookup ignores case.
    fs::remove(company(1) / "Emi.cdx");
    EXPECT_TRUE(SINECESITAORDENARDIR(folder, "emi.cdx")) << "the probe index is missing";
}

TEST_F(DataVersions, OnlyTheDataVersionDecidesTheUpgrade) {
    addCompany(1, "UNO");
    // Only the bare folder is made, so company 2 has a marker but no param.dbf.
    fs::create_directories(company(2));
    struct Case {
        const char* folder;
        const char* marker;
        bool need;
    } cases[] = {
        {"VYR001", "3B", false},                           // the revision does not count
        {"VYR001", "2A", true},  {"VYR002", "2A", false},  // no param.dbf: no data
        {"Comun", "2A", true},                             // the shared folder needs no param.dbf
        {"Comun", "3A", false},
    };
    for (const Case& c : cases) {
        mark(c.folder, c.marker);
        EXPECT_EQ(SINECESITAACTUALIZARDIR(c.folder, false), c.need) << c.folder << c.marker;
    }
    EXPECT_FALSE(SINECESITAACTUALIZARDIR("comun", false))
        << "folders are found whatever their case";
    {}
    EXPECT_TRUE(ui.events().empty());
}

TEST_F(DataVersions, TheUpdateFlagStartsTheKitOnlyForAFolderWithData) {
    addCompany(1, "UNO");
    mark("Comun", "2A");
    // With the flag false the shared folder and this marker report a need, as the test before
    // shows; with the flag true the answer is false and nothing is said.
    EXPECT_FALSE(SINECESITAACTUALIZARDIR("comun", true));
    EXPECT_TRUE(ui.events().empty());

    mark("VYR001", "2A");
    EXPECT_TRUE(SINECESITAACTUALIZARDIR("VYR001", true));
    ASSERT_EQ(ui.texts(What::Message).size(), 1u) << "the update kit tells what it did";
    EXPECT_TRUE(fs::exists(folder("actualizar")));
}

TEST_F(DataVersions, TheWholeInstallationSkipsCompanyZeroAndStartsTheKitOnce) {
    for (const char* name : {"Comun", "base"}) mark(name, "3A");
    addCompany(1, "UNO");
    mark("VYR001", "3A");
    addCompany(0, "CERO");
    // This marker is older than the others and would ask for an upgrade if company 0 were looked
    // at.
    mark("VYR000", "1A");
    EXPECT_FALSE(SINECESITAACTUALIZAR());
    EXPECT_TRUE(ui.events().empty());

    addCompany(7, "SIETE");
    mark("VYR007", "2A");
    EXPECT_TRUE(SINECESITAACTUALIZAR());
    EXPECT_EQ(ui.texts(What::Message).size(), 1u);
}

TEST_F(DataVersions, ForcingTheUpgradeDeletesEveryMarkerFirst) {
    addCompany(1, "UNO");
    addCompany(2, "DOS");
    for (const char* name : {"Comun", "base", "VYR001", "VYR002"}) mark(name, "3A");
    // False skips the administrator check that the menu's true makes. Four folders lose their
    // markers, yet the kit reports once.
    ACTUALIZARDATOS(false);
    for (const char* name : {"Comun", "base", "VYR001", "VYR002"})
        EXPECT_FALSE(fs::exists(folder(name) / "__VERSION.dat")) << name;
    EXPECT_EQ(ui.texts(What::Message).size(), 1u);
}

TEST_F(DataVersions, ForcingTheUpgradeFromTheMenuNeedsAnAdministrator) {
    mark("Comun", "3A");
    ACTUALIZARDATOS(true);
    EXPECT_TRUE(fs::exists(folder("Comun") / "__VERSION.dat"));
    EXPECT_EQ(ui.texts(What::Message).size(), 1u) << "refused without a connection";
}

}  // namespace
}  // namespace vyr::shell
