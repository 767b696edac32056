/*
 * Checks how the program's extension scripts are offered and where their output goes.
 * PYEXTENSIONES is run against a folder of scripts whose ".ok" files restrict them to certain
 * windows, with scripted answers to the choice. DESTINOEXTENSIONES reads a descriptor, asks for a
 * file through a replaced picker and returns the name and mode; it also moves the global export
 * folder, so those tests save and restore it.
 */
#include "output/extensiones.h"

#include <gtest/gtest.h>

#include <fstream>

#include "output/file_choice.h"
#include "output_fixture.h"
#include "runtime/codepage.h"
#include "settings/rpargen.h"
#include "support/scripted_user_interface.h"

namespace vyr::output::test {
namespace {

namespace fs = std::filesystem;
using vyr::test::ScriptedUserInterface;

TEST(Pyextensiones, OffersTheScriptsAllowedForTheWindow) {
    ProgramFolder folder;
    const fs::path area = folder.bin() / "exten" / "internas" / "Clientes";
    fs::create_directories(area);
    for (const char* name : {"abierto.py", "vetado.py", "permitido.py", "nota.txt"}) {
        std::ofstream(area / name) << "#\n";
    }
    // The ".ok" file beside a script names the windows it is for. This one names another window,
    // so vetado.py is left out, while abierto.py has no such file and is open to each window.
    std::ofstream(area / "vetado.ok") << "VPROVEEDORES\n";
    // VCLIENTES stands last on the line, right before the carriage return, which must not spoil
    // the match. Names are separated by "·".
    std::ofstream(area / "permitido.ok") << runtime::w1252("VFACTURAS·VCLIENTES\r\nresto\n");
    ScriptedUserInterface ui;
    ui.answerChoice(1);
    // The window is given in lower case and still matches. Answer 1 picks permitido.py and, below,
    // answer 2 picks the caller's own entry, so the caller's entries follow the scripts.
    EXPECT_EQ(PYEXTENSIONES(nullptr, "vclientes", "Clientes", {"Hoja de cálculo"}), "permitido.py");
    ASSERT_EQ(ui.events().size(), 1u);
    ui.answerChoice(2);
    EXPECT_EQ(PYEXTENSIONES(nullptr, "VCLIENTES", "Clientes", {"Hoja"}), "Hoja");
    // A cancelled choice and an area without a folder both end in the empty string.
    ui.answerChoice(std::nullopt);
    EXPECT_EQ(PYEXTENSIONES(nullptr, "VCLIENTES", "Clientes"), "");
    EXPECT_EQ(PYEXTENSIONES(nullptr, "VCLIENTES", "NoHay"), "");
}

TEST(Destinoextensiones, AsksForTheFileWithTheDescriptorsExtension) {
    ProgramFolder folder;
    const fs::path descriptor = folder.bin() / "remesa.txt";
    // The fields after the keyword are extension, pattern and mode: "enero" becomes "enero.xml"
    // and the mode is "S". The line before it is passed over.
    std::ofstream(descriptor) << runtime::w1252("Otra línea\r\nEXTENSION·.xml·*.xml·S\r\n");
    const std::string savedFolder = settings::CARPETAEXPORTAR;
    settings::CARPETAEXPORTAR = "/exportados/";
    std::string startedIn;
    const auto previous =
        installFilePicker([&](bool save, const std::string&, const std::string& start,
                              const common::FileFilters& filters, const std::string&) {
            EXPECT_TRUE(save);
            EXPECT_EQ(filters.patterns, std::vector<std::string>{"*.xml"});
            startedIn = start;
            return std::string("/datos/remesas/enero");
        });
    const ScriptDestination d = DESTINOEXTENSIONES(nullptr, descriptor.string(), "remesa");
    installFilePicker(previous);
    EXPECT_EQ(d.file, "/datos/remesas/enero.xml");
    EXPECT_EQ(d.mode, "S");
    EXPECT_EQ(startedIn, "/exportados/");
    // The folder of the file picked becomes the next starting folder, kept with its closing "/".
    EXPECT_EQ(settings::CARPETAEXPORTAR, "/datos/remesas/");
    settings::CARPETAEXPORTAR = savedFolder;
}

// A report script's descriptor gives the pattern and the kind of file.
TEST(Destinoextensiones, TakesThePatternOfAReportScriptsDescriptor) {
    ProgramFolder folder;
    const fs::path descriptor = folder.bin() / "hoja.dat";
    // This form has no field for the extension, which is taken from the pattern: "*.xls" turns
    // "balance" into "balance.xls". The description and the mode follow the pattern.
    std::ofstream(descriptor) << runtime::w1252("Extension·*.xls·Fichero excel·w");
    const std::string savedFolder = settings::CARPETAEXPORTAR;
    common::FileFilters offered;
    const auto previous =
        installFilePicker([&](bool, const std::string&, const std::string&,
                              const common::FileFilters& filters, const std::string&) {
            offered = filters;
            return std::string("/datos/balance");
        });
    const ScriptDestination d = DESTINOEXTENSIONES(nullptr, descriptor.string(), "BALANCE 2025");
    installFilePicker(previous);
    settings::CARPETAEXPORTAR = savedFolder;
    EXPECT_EQ(d.file, "/datos/balance.xls");
    EXPECT_EQ(d.mode, "w");
    EXPECT_EQ(offered.patterns, std::vector<std::string>{"*.xls"});
    EXPECT_EQ(offered.descriptions, std::vector<std::string>{"Fichero excel"});
}

}  // namespace
}  // namespace vyr::output::test
