/*
 * Checks the settings store against independent dBase tools by running short Python scripts. Rows
 * go out through writeRowsWithPython as a command argument and come back through dbfreadRows on
 * the script's output, with hexadecimal words as the carrier both ways. prepareCompanyFolders also
 * sets process-wide globals, which keep their values after the test that called it.
 */
#include "settings_fixture.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/globals.h"
#include "runtime/codepage.h"
#include "support/run_program.h"

namespace vyr::test {

namespace {

// Texts cross to Python as hexadecimal Windows-1252 bytes, so no encoding
// stands between the two sides.
std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// Takes two digits at a time, "41" giving "A". An odd last digit is dropped, because i + 1 must
// stay below the size, and a pair such as "zz" makes std::stoi throw.
std::string unhex(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        out.push_back(static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16)));
    }
    return out;
}

}  // namespace

std::vector<SettingsRow> dbfreadRows(const std::filesystem::path& file) {
    std::string output;
    const int status = runPython(
        "import sys, dbfread\n"
        "t = dbfread.DBF(sys.argv[1], encoding='latin-1', char_decode_errors='strict',\n"
        "                raw=True)\n"
        "print(','.join(f.name + f.type + str(f.length) for f in t.fields))\n"
        "for r in t:\n"
        "    print(r['ETIQUETA'].hex(), r['TEXTO'].hex(), r['MAS'].decode())\n",
        {file.string()}, output);
    EXPECT_EQ(status, 0) << output;
    std::istringstream lines(output);
    std::string header;
    std::getline(lines, header);
    // A different header is only reported; the rows are still parsed after it.
    EXPECT_EQ(header, "ETIQUETAC20,TEXTOC64,MASL1");
    std::vector<SettingsRow> rows;
    std::string key, text, more;
    // With raw=True a character field arrives at its full width, blanks included, so its
    // hexadecimal word is never empty and three words make one row.
    while (lines >> key >> text >> more) {
        std::string k = unhex(key);
        while (!k.empty() && k.back() == ' ') k.pop_back();
        rows.push_back({k, unhex(text), more == "T", false});
    }
    return rows;
}

void writeRowsWithPython(const std::filesystem::path& file, const std::vector<SettingsRow>& rows) {
    std::string lines;
    for (const SettingsRow& r : rows) {
        // An empty text travels as "-", which is no hexadecimal digit, and the script turns it
        // back into ''.
        lines += hex(r.key) + " " + (r.text.empty() ? "-" : hex(r.text)) + " " +
                 (r.more ? "T" : "F") + " " + (r.deleted ? "D" : "K") + "\n";
    }
    std::string output;
    const int status = runPython(
        "import sys, dbf\n"
        "t = dbf.Table(sys.argv[1], 'ETIQUETA C(20); TEXTO C(64); MAS L',\n"
        "              codepage='cp1252', dbf_type='db3')\n"
        "t.open(dbf.READ_WRITE)\n"
        "for line in sys.argv[2].splitlines():\n"
        "    k, x, m, d = line.split(' ')\n"
        "    x = '' if x == '-' else bytes.fromhex(x).decode('cp1252')\n"
        "    t.append((bytes.fromhex(k).decode('cp1252'), x, m == 'T'))\n"
        "    if d == 'D':\n"
        "        dbf.delete(t[-1])\n"
        "t.close()\n",
        {file.string(), lines}, output);
    // A fatal assertion leaves only this function; the calling test goes on unless it checks for
    // the failure itself.
    ASSERT_EQ(status, 0) << output;
}

std::vector<std::string> rowLines(const std::vector<SettingsRow>& rows) {
    std::vector<std::string> lines;
    for (const SettingsRow& r : rows) {
        lines.push_back(r.key + "|" + r.text + "|" + (r.more ? "T" : "F"));
    }
    return lines;
}

std::filesystem::path prepareCompanyFolders(const std::filesystem::path& root) {
    core::NDIGITOSCUENTA = 7;
    core::CARPETACOMUN = (root / "Comun").string() + "/";
    std::filesystem::create_directories(root / "Comun");
    std::filesystem::create_directories(root / "VYR001");
    return root / "VYR001";
}

}  // namespace vyr::test
