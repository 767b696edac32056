/*
 * Runs CLIMPEXTERNA against a temporary program folder whose runner echoes the parameter table
 * back as text, so what the importer passes out can be checked through what it reads in. A run
 * sets the public fields, adds extra variables with GRABAVARIABLE, calls IMPORTA and then reads
 * the result between LEEINICIO and LEEFINAL. The other tests cover which scripts are offered and
 * two refusals, where IMPORTA returns false and one message is shown.
 */
#include "exchange/converter_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "output_fixture.h"
#include "platform/directory.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/scripted_user_interface.h"

namespace vyr::exchange {
namespace {

namespace fs = std::filesystem;
using What = test::ScriptedUserInterface::What;

// A program folder with the runner: it reads its parameter table with
// dbfread and writes, into the DESTINO it names, one line per row (name and
// value) and a line of five fields whose last one is empty.
class ConverterImport : public ::testing::Test {
protected:
    // The echoed rows end in CR LF and the closing line in LF alone, so the reader has to accept
    // both endings. Numbers are written with %g, which turns a stored 2.00 into "2".
    ConverterImport() {
        folder.installRunner(R"(/usr/bin/python3 - "$1" <<'PY'
import sys, dbfread
rows = list(dbfread.DBF(sys.argv[1], encoding='cp1252'))
values = {r['NOMBRE'].strip(): r for r in rows}
with open(values['DESTINO']['TEXTO'].strip(), 'w', encoding='cp1252', newline='') as out:
    for r in rows:
        v = r['TEXTO'].strip() if r['TIPO'] == 'C' else '%g' % r['NUMERO']
        out.write(r['NOMBRE'].strip() + '\xb7' + v + '\r\n')
    out.write('01/03/2025\xb71760,00\xb7x' + 'y' * 300 + '\xb71\xb7\n')
PY)");
        scripts = folder.bin() / "exten" / "internas" / "Importar";
        fs::create_directories(scripts);
        previousDecimals_ = settings::companySettings().DECIMALES;
        // The company settings are shared by the whole process; the fixed 2 is what the DECIMALES
        // row is compared with, and the destructor puts the earlier value back.
        settings::companySettings().DECIMALES = 2;
    }
    ~ConverterImport() override { settings::companySettings().DECIMALES = previousDecimals_; }

    // The runner never executes the script it is given, so the body is irrelevant: only the file
    // name and its place on the allow list matter.
    fs::path script(const std::string& name, bool allowed) {
        const fs::path file = scripts / name;
        output::test::ProgramFolder::writeScript(file, "exit 0");
        if (allowed) output::test::ProgramFolder::allow(file);
        return file;
    }

    output::test::ProgramFolder folder;
    test::ScriptedUserInterface ui;
    fs::path scripts;

private:
    int previousDecimals_ = 0;
};

TEST_F(ConverterImport, TheKindsScriptsAreOffered) {
    script("B_uno.py", true);
    script("B_dos.py", true);
    script("C_otro.py", true);
    // The kind prefix and the extension are dropped, C_otro.py is left out, and the names come
    // sorted, although uno was written first.
    EXPECT_EQ(CLIMPEXTERNA({}, "B").scripts(), (std::vector<std::string>{"dos", "uno"}));
}

TEST_F(ConverterImport, TheScriptGetsItsParametersAndItsOutputIsReadWhole) {
    script("B_banco.py", true);
    CLIMPEXTERNA import({}, "B");
    import.CFICHDATOSBASE = "/datos/extracto.n43";
    import.CPROGCONVERSOR = import.scriptPath("banco");
    import.DINICIO = runtime::Date::fromYmd(2025, 3, 1);
    import.GRABAVARIABLE("CUENTACON", "5720001");
    import.GRABAVARIABLE("CUENTACTE", "ES91 2100 0418 4502 0005 1332");
    ASSERT_TRUE(import.IMPORTA());
    import.LEEINICIO();
    std::vector<std::vector<std::string>> lines;
    while (!import.EOF_()) lines.push_back(import.LEE());
    import.LEEFINAL();
    // Eight parameter rows plus the runner's closing line; the assertion also guards the indexing
    // up to lines[8] below.
    ASSERT_EQ(lines.size(), 9u);
    const std::vector<std::vector<std::string>> expected{
        {"ORIGEN", platform::nativePath(import.CPROGCONVERSOR)},
        {"DESTINO", platform::nativePath(import.CFICHDATOSDEST)},
        {"FDATOS", "/datos/extracto.n43"},
        {"DECIMALES", "2"},
        {"FECHAINICIO", "01/03/2025"},
        {"FECHAFINAL", ""},
        {"CUENTACON", "5720001"},
        {"CUENTACTE", "ES91 2100 0418 4502 0005 1332"}};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]);
    // A line longer than 256 characters arrives whole; an empty last field
    // is kept.
    EXPECT_EQ(lines[8], (std::vector<std::string>{"01/03/2025", "1760,00",
                                                  "x" + std::string(300, 'y'), "1", ""}));
}

TEST_F(ConverterImport, AScriptOffTheAllowListIsRefused) {
    script("B_nuevo.py", false);
    CLIMPEXTERNA import({}, "B");
    import.CFICHDATOSBASE = "/datos/extracto.n43";
    import.CPROGCONVERSOR = import.scriptPath("nuevo");
    EXPECT_FALSE(import.IMPORTA());
    const auto shown = ui.texts(What::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("B_nuevo.py"), std::string::npos) << shown[0];
    // A refusal leaves the destination name unset.
    EXPECT_TRUE(import.CFICHDATOSDEST.empty());
}

TEST_F(ConverterImport, AParameterTooLongIsRefusedNotCut) {
    // The script is allowed here, so the refusal can only come from the data path: 7 + 140 + 4 =
    // 151 characters.
    script("B_banco.py", true);
    CLIMPEXTERNA import({}, "B");
    import.CFICHDATOSBASE = "/datos/" + std::string(140, 'a') + ".n43";
    import.CPROGCONVERSOR = import.scriptPath("banco");
    EXPECT_FALSE(import.IMPORTA());
    const auto shown = ui.texts(What::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("FDATOS"), std::string::npos) << shown[0];
}

}  // namespace
}  // namespace vyr::exchange
