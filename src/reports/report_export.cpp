/*
 * Exports a calculated report either as a table the user keeps or as a temporary table handed to a
 * script. X4_EXPORTA chooses the route, writeExportTable writes the lines, and for scripts an
 * XFUSION file carries the parameters, headings and key amounts. Table fields and headings follow
 * the order of printedColumns, so both must be built from that same list. Key rows instead cover
 * every column under its own number.
 */
#include <algorithm>
#include <filesystem>
#include <optional>

#include "common/fichtemporal.h"
#include "common/file_pickers.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "dbf/dbserver.h"
#include "output/extensiones.h"
#include "output/xfusion.h"
#include "platform/directory.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "reports/clprograma.h"
#include "reports/impinformes.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::reports {

namespace {

using runtime::Value;

// Unnumbered lines, those with MODO_IMP 3 and the remaining line types get no record.
bool exported(const ReportLine& l) {
    return l.NUMERO > 0 && l.MODO_IMP != 3 &&
           (l.TIPO == kGroup || l.TIPO == kAccountList || l.TIPO == kCalculated ||
            l.TIPO == kHeaderText || l.TIPO == kGroupTotal);
}

// The export data table's line decimals: the company's for a line that
// takes its column's, none for 0.
int lineDecimals(const ReportLine& l) {
    // From 2 up the setting is the number of decimals plus two: 2 means none and 4 means two.
    if (l.DECIMALES == 1) return settings::companySettings().DECIMALES;
    return l.DECIMALES >= 2 ? l.DECIMALES - 2 : 0;
}

// Removes the temporary data table of a script run, whatever happens.
struct TableRemoval {
    std::string file;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    ~TableRemoval() {
        std::error_code ignored;
        if (!file.empty()) std::filesystem::remove(platform::nativePath(file), ignored);
    }
};

// A key's amounts take their column's decimals, unless the line set its own.
int keyDecimals(const KeyEntry& entry, const ReportColumn& column) {
    // Both 0 and 1 leave the choice to the column; 3 means one decimal.
    return entry.decimals <= 1 ? column.NDECIMALES : entry.decimals - 2;
}

}  // namespace

// The results are positions from 0 in ACOLUMNAS, in report order. They index both the columns and
// the amounts of a line.
std::vector<std::size_t> IMPINFORMES::printedColumns() const {
    std::vector<std::size_t> printed;
    for (std::size_t c = 0; c < ACOLUMNAS.size(); ++c)
        if (ACOLUMNAS[c].IMPRIMIRCOLUMNA) printed.push_back(c);
    return printed;
}

// Returns false as soon as a record cannot be appended or the table cannot be committed, so
// callers must not use the file then. `scripted` adds the layout fields a script needs.
bool IMPINFORMES::writeExportTable(const std::string& file, bool scripted) const {
    // Texts keep their indentation, and the width counts it: the longest
    // indented text is not cut.
    std::size_t width = 4;
    for (const WorkLine& w : OLINEAS) {
        const ReportLine& l = w.line;
        // Header texts are left out of the width, so a longer one is cut to it when its record is
        // written.
        if (l.NUMERO > 0 && (l.TIPO == kGroup || l.TIPO == kAccountList || l.TIPO == kCalculated ||
                             l.TIPO == kGroupTotal))
            width = std::max(width, runtime::rtrim(l.TEXTO).size());
    }
    const std::vector<std::size_t> printed = printedColumns();
    std::vector<dbf::DbfField> fields{{"TEXTO", 'C', static_cast<int>(width), 0}};
    // Fields are numbered by printed place, not by column: if only columns 1 and 3 print, column 3
    // goes into "C2".
    for (std::size_t k = 1; k <= printed.size(); ++k)
        fields.push_back({"C" + std::to_string(k), 'N', 20, 4});
    // These come after the amounts so that the amounts keep the same field positions in both forms
    // of the table.
    if (scripted) {
        for (const dbf::DbfField& f :
             std::initializer_list<dbf::DbfField>{{"ALIN_TXT", 'C', 1, 0},
                                                  {"MARGEN_TXT", 'N', 2, 0},
                                                  {"NEGRITA", 'L', 1, 0},
                                                  {"HABER", 'L', 1, 0},
                                                  {"DECIMALES", 'N', 1, 0},
                                                  {"CAMBIOCAB", 'L', 1, 0}})
            fields.push_back(f);
    }
    const auto path = dbf::DBSERVER::DBCREATE(platform::nativePath(file), std::move(fields));
    dbf::DBSERVER table(path, false);
    for (const WorkLine& w : OLINEAS) {
        const ReportLine& l = w.line;
        if (!exported(l)) continue;
        if (!core::appendOrTell(table)) return false;
        table.FIELDPUT("TEXTO", Value(std::string(runtime::rtrim(l.TEXTO)).substr(0, width)));
        // Field 1 is TEXTO, so printed column k (from 0) is field k + 2. A line with fewer amounts
        // than columns leaves the other fields as appended.
        for (std::size_t k = 0; k < printed.size(); ++k)
            if (printed[k] < w.amounts.size())
                table.FIELDPUT(static_cast<int>(k) + 2, Value(w.amounts[printed[k]]));
        if (!scripted) continue;
        // Any alignment other than 2 or 3 is written as "I".
        table.FIELDPUT("ALIN_TXT", Value(l.ALIN_TXT == 2 ? "D" : l.ALIN_TXT == 3 ? "C" : "I"));
        table.FIELDPUT("MARGEN_TXT", Value(static_cast<double>(l.MARGEN_TXT)));
        table.FIELDPUT("NEGRITA", Value(l.NEGRITA));
        table.FIELDPUT("HABER", Value(l.HABER));
        table.FIELDPUT("DECIMALES", Value(static_cast<double>(lineDecimals(l))));
        table.FIELDPUT("CAMBIOCAB", Value(l.TIPO == kHeaderText));
    }
    if (!core::commitOrTell(table)) return false;
    table.CLOSE();
    return true;
}

// Output 4 runs the script held in `scriptText`; otherwise a non-blank `scriptName` names a script
// in the program's own folder, and with neither the lines go to a table the user names. Cancelling
// a dialog or failing to write ends the export without a message from here.
void IMPINFORMES::X4_EXPORTA(int output, const std::string& scriptName,
                             const std::string& scriptText) {
    using core::TRADUCE_;
    const std::string caption(
        runtime::alltrim(INFORMESROTULO(OINFORMES.TITULO(), DULTIMAFECHA, CACTIVIDADES)));
    std::optional<CLPROGRAMA> own;
    std::string script, descriptor;
    if (output == 4) {
        own.emplace(scriptText);
        if (!own->CREAPYTHON()) return;
        script = own->CPYTHON;
        descriptor = own->CPYTHONDAT;
    } else if (!runtime::alltrim(scriptName).empty()) {
        const std::string folder = core::CARPETABIN + "exten\\internas\\Informes\\";
        script = folder + std::string(runtime::alltrim(scriptName));
        // Lower-casing lets ".PY" match too: "Balance.PY" gives a descriptor ending in
        // "balance.dat".
        descriptor = runtime::lower(script);
        if (descriptor.size() > 3 && descriptor.ends_with(".py"))
            descriptor = descriptor.substr(0, descriptor.size() - 3) + ".dat";
    }

    if (script.empty()) {
        const std::string file = common::CPIDEFICHERODBF(TRADUCE_("Nombre del fichero"),
                                                         settings::CARPETAEXPORTAR, caption, true);
        if (file.empty() || !common::LSOBREESCRIBIR(file)) return;
        const platform::PathParts parts = platform::splitPath(file);
        // Remembers the chosen folder, so the next export starts there.
        settings::CARPETAEXPORTAR = parts.drive + parts.folder;
        if (!writeExportTable(file, false)) return;
        core::MENSAJE(TRADUCE_("Creado :") + " " + file);
        return;
    }

    std::string destination;
    // A destination is asked for only when the script has a descriptor; without one the script is
    // launched with an empty destination.
    if (platform::findPath(descriptor)) {
        destination = output::DESTINOEXTENSIONES(OVENTANA, descriptor, caption).file;
        if (destination.empty()) return;
    }
    // Declared before the table is written, so every later return removes it, a partly written one
    // included. It also outlives the launch at the end, which needs the file.
    const TableRemoval data{common::DBFTEMPORAL()};
    // A script handed a table without all the lines would show a report
    // short of them.
    if (!writeExportTable(data.file, true)) return;

    const std::vector<std::size_t> printed = printedColumns();
    output::XFUSION runner(OVENTANA);
    if (!runner.CREAFICHERO()) return;
    const settings::RPARAMETROS& company = settings::companySettings();
    runner.GRABA("C", "ORIGEN", "C", Value(script));
    runner.GRABA("C", "DESTINO", "C", Value(destination));
    runner.GRABA("C", "DECIMALES", "N", Value(static_cast<double>(company.DECIMALES)), 0);
    runner.GRABA("C", "FDATOS", "C", Value(data.file));
    runner.GRABA("C", "TITULO", "C", Value(caption));
    runner.GRABA("C", "COLUMNAS", "N", Value(static_cast<double>(printed.size())), 0);
    runner.GRABA("C", "CONCEROS", "C", Value(LIMPRIMECEROS ? "S" : "N"));
    runner.GRABA("C", "BASE", "N", Value(static_cast<double>(NEJERCICIO)), 0);
    // Heading 1 belongs to the text column, so printed column j (from 0) has heading j + 2,
    // matching its field position in the data table.
    runner.GRABA("C", "CABECERA.1", "C", Value(OINFORMES.CABECERA()));
    for (std::size_t j = 0; j < printed.size(); ++j)
        runner.GRABA("C", "CABECERA." + std::to_string(j + 2), "C",
                     Value(ACOLUMNAS[printed[j]].TITULOCOLUMNA));
    writeKeyRows(runner, false);
    runner.GRABACOMUNES();
    // The parameter file has to be complete and closed before the launch reads it.
    runner.CIERRA();
    runner.LANZA(destination);
}

// Writes one value per key and column, named key, dot and column number: key "A1" in the third
// column is "A1.3". Unprinted columns are included, so hiding one does not renumber the others.
void IMPINFORMES::writeKeyRows(output::XFUSION& runner, bool merge) const {
    for (const KeyEntry& entry : ACLAVES) {
        for (std::size_t k = 0; k < ACOLUMNAS.size(); ++k) {
            const std::string name = entry.key + "." + std::to_string(k + 1);
            // A key with fewer amounts than columns counts as 0 in the rest.
            const double amount = k < entry.amounts.size() ? entry.amounts[k] : 0;
            if (ESIMPORTEERRONEO(amount)) {
                // A merge shows the error text in place of the amount, while a script receives a
                // numeric 0.
                if (merge)
                    runner.GRABA("E", name, "C", Value(CERROR));
                else
                    runner.GRABA("D", name, "N", Value(0.0), 0);
                continue;
            }
            // A credit key reverses the sign, so -1500 is written as 1500.
            runner.GRABA("D", name, "N", Value(entry.haber ? -amount : amount),
                         keyDecimals(entry, ACOLUMNAS[k]));
        }
    }
}

}  // namespace vyr::reports
