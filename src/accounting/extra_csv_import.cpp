/*
 * Imports accounting entries from a CSV file as extra movements, in two passes. The first reads
 * and checks the whole file into memory, grouping consecutive lines into balanced entries, and
 * writes nothing; the second runs inside one all-or-nothing save and posts each entry through
 * ExtraMovementWriter. Only after an entry is posted are its journal rows renumbered and its
 * document texts stored, since both steps need the number the writer returns. The columns found in
 * the file, held in Columns, steer both passes.
 */
#include "accounting/extra_csv_import.h"

#include <algorithm>
#include <optional>

#include "accounting/account_code.h"
#include "accounting/extra_writer.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/bulk_write_guard.h"
#include "common/csv.h"
#include "common/table_batches.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/symbol.h"
#include "runtime/text.h"

namespace vyr::accounting {

namespace {

using runtime::Symbol;

// One data line of the file as the import uses it.
struct CsvLine {
    // The value of the Asiento or Registro cell; 0 on a line after the first means that it
    // continues the entry above.
    double group = 0;
    // Kept as the cell's text: only the first line of an entry has its date parsed.
    std::string fecha;
    std::string concepto;
    std::string cuenta;  // converted to the company's digit count
    std::string nombre;  // the "NombreCuenta" cell
    std::string apunte;
    std::string documento;
    double importe = 0;  // signed
};

// Consecutive lines of one group, with the date and concept of the first of them. A number that
// returns after another one opens a new entry: groups 1, 0, 2, 1 give three entries, the first
// with two lines.
struct CsvEntry {
    double group = 0;
    runtime::Date fecha;
    std::string concepto;
    std::vector<CsvLine> lines;
};

// Which optional columns the file has.
struct Columns {
    bool nombre = false;
    // Decides two things: which column groups the lines, and whether the file's number replaces
    // the one given to the journal rows.
    bool asiento = false;
    bool importe = false;
    bool documento = false;
    bool apunte = false;
};

// Names the columns the file may have. Those with alternatives (Asiento or Registro, Importe or
// Debe with Haber) are declared without the final true, and IMPORTAASIENTOSCSV checks their
// combinations once the file has been read.
void declareColumns(common::CSV& csv) {
    using core::TRADUCE_;
    csv.COLUMNA(TRADUCE_("Fecha"), {}, true);
    csv.COLUMNA(TRADUCE_("Asiento"));
    csv.COLUMNA(TRADUCE_("Registro"));
    csv.COLUMNA(TRADUCE_("Concepto"), "Descripcion", true);
    csv.COLUMNA(TRADUCE_("Cuenta"), "Subcuenta | Cta", true);
    csv.COLUMNA(TRADUCE_("Importe"));
    csv.COLUMNA(TRADUCE_("Debe"));
    csv.COLUMNA(TRADUCE_("Haber"));
    csv.COLUMNA(TRADUCE_("Documento"));
    csv.COLUMNA(TRADUCE_("Apunte"));
    csv.COLUMNA(TRADUCE_("NombreCuenta"), "TituloSubcuenta | TituloCuenta | TituloDeSubcuenta");
}

// The decimals of the amounts of the extra's lines.
int amountDecimals() {
    // Taken from the table's own layout, so the limit on the cells follows the stored field. The
    // result of the search is used unchecked: the layout must keep a field named IMPORTE.
    const auto& fields = data::FEXAPUNTES::layout().fields;
    return std::find_if(fields.begin(), fields.end(),
                        [](const auto& f) { return f.name == "IMPORTE"; })
        ->dec;
}

std::string unbalanced(double group, double sum) {
    return core::TRADUCE_("Asiento") + " " +
           std::string(runtime::alltrim(runtime::str(group, 10))) + " " +
           core::TRADUCE_("descuadrado en") + " " + common::PNUMERO(sum);
}

// Reads every data line, checking as it goes; the first failure is shown
// with its line and ends the reading with nothing.
std::optional<std::vector<CsvEntry>> readEntries(common::CSV& csv, const Columns& has) {
    // With both columns present, Asiento groups the lines and Registro is not read.
    const Symbol kAsiento(has.asiento ? "ASIENTO" : "REGISTRO");
    std::vector<CsvEntry> entries;
    // Running total of the entry being read, set back to 0 when the next one starts.
    double sum = 0;
    long fileLine = 0;
    const auto fail = [&](const std::string& text) {
        core::MUESTRAERROR(core::_1(core::TRADUCE_("Error en línea %1"), std::to_string(fileLine)) +
                           " : " + text);
        return std::nullopt;
    };
    // Tested through NOCERO3 instead of against 0, because a sum of doubles such as 0.1 + 0.2 -
    // 0.3 does not come out as exactly 0. Before the first entry there is nothing to balance.
    const auto balanced = [&] { return entries.empty() || !common::NOCERO3(sum); };
    csv.PONTEINICIO();
    while (csv.LEEREGISTRO()) {
        fileLine = csv.LINEA();
        CsvLine line;
        line.group = common::VALENTERO(csv.VALOR(kAsiento));
        line.fecha = csv.VALOR(Symbol("FECHA"));
        line.concepto = csv.VALOR(Symbol("CONCEPTO"));
        if (has.apunte) line.apunte = csv.VALOR(Symbol("APUNTE"));
        if (has.documento) line.documento = csv.VALOR(Symbol("DOCUMENTO"));
        if (has.nombre) line.nombre = csv.VALOR(Symbol("NOMBRECUENTA"));
        // An amount with more decimals than the lines store is refused, not
        // read as another number.
        std::optional<std::string> tooPrecise;
        // Answers 0 for a refused cell and remembers the first such cell, so Debe and Haber can
        // both be read in one expression and the refusal is reported afterwards.
        const auto amount = [&](const char* column) {
            const std::string cell = csv.VALOR(Symbol(column));
            const std::optional<double> read = common::amountWithDecimals(cell, amountDecimals());
            if (!read && !tooPrecise) tooPrecise = cell;
            return read.value_or(0);
        };
        // Debits are positive and credits negative: Debe 0 and Haber 50 give -50.
        line.importe = has.importe ? amount("IMPORTE") : amount("DEBE") - amount("HABER");
        if (tooPrecise) {
            return fail(core::TRADUCE_("Importe con más decimales de los admitidos :") + " " +
                        *tooPrecise);
        }

        const bool first = entries.empty();
        if (first && line.group == 0) return fail(core::TRADUCE_("Falta el número de asiento"));
        if (first || (line.group != 0 && line.group != entries.back().group)) {
            // The previous entry is known to be complete only when another one starts, so its
            // imbalance is shown with the line number of the new entry's first line. This must
            // come before the sum is cleared.
            if (!balanced()) return fail(unbalanced(entries.back().group, sum));
            sum = 0;
            if (line.concepto.empty()) return fail(core::TRADUCE_("Falta el concepto del asiento"));
            const runtime::Date date = runtime::Date::fromText(line.fecha);
            if (date.empty()) return fail(core::TRADUCE_("Falta la fecha del asiento"));
            entries.push_back(CsvEntry{line.group, date, line.concepto, {}});
        }
        const std::string cell = csv.VALOR(Symbol("CUENTA"));
        line.cuenta = core::XCUENTA(cell);
        const std::string missing = core::TRADUCE_("Cuenta inexistente :") + " " + cell;
        if (line.cuenta.empty()) return fail(missing);
        // With a name column the cell itself supplies the name, so an account not yet in the chart
        // can pass here and is created by writeEntries. Without that column the name has to come
        // from the chart.
        const std::string name = has.nombre ? line.nombre : NOMBRECUENTA(line.cuenta);
        if (runtime::alltrim(name).empty()) return fail(missing);
        sum += line.importe;
        entries.back().lines.push_back(std::move(line));
    }
    // An unbalanced last entry is reported at its last line.
    if (!balanced()) return fail(unbalanced(entries.back().group, sum));
    return entries;
}

// Gives the journal rows of extra `extra` the file's entry number.
void numberJournalRows(double extra, double asiento) {
    auto& journal = data::companyTable<data::FDIARIO>(data::kDiario, data::orders::diario::kNumero);
    const std::string key = "X" + runtime::str(extra, 10);
    // An entry whose lines cancel out or round to nothing leaves no journal rows, so there may be
    // nothing to number.
    if (!journal.SEEK(runtime::Value(key))) return;
    for (; !journal.EOF_() && journal.TIPO() == "X" && journal.NUMERO() == extra; journal.SKIP(1))
        journal.ASIENTO(asiento);
}

// False, the user told, when a record could not be added (a new account,
// an extra or its lines): the caller's save takes back what was written.
bool writeEntries(const std::vector<CsvEntry>& entries, const Columns& has) {
    auto& chart = data::companyTable<data::FCUENTAS>(data::kCuentas);
    auto& texts = data::companyTable<data::FDIARIOTXT>(data::kDiarioTxt);
    // The account lookups, the numbering and the posting read these tables
    // through these same objects.
    common::TableBatches batches{&chart, &texts, &data::companyTable<data::FEXTRAS>(data::kExtras),
                                 &data::companyTable<data::FEXAPUNTES>(data::kExapun),
                                 &data::companyTable<data::FDIARIO>(data::kDiario)};
    ExtraMovementWriter writer;
    core::MENSESPERA(core::TRADUCE_("Importando registros...."), false,
                     static_cast<std::int64_t>(entries.size()));
    std::int64_t done = 0;
    for (const CsvEntry& entry : entries) {
        ExtraGenerado extra;
        extra.fecha = entry.fecha;
        extra.tipo = "M";
        extra.texto = runtime::upper(entry.concepto);
        extra.serie = "0";
        std::vector<std::pair<std::string, std::string>> documents;
        for (const CsvLine& line : entry.lines) {
            // Accounts are created just before the entry that uses them. A later line on the same
            // account finds it through the same table object, so it is added once.
            if (!EXISTECUENTA(line.cuenta)) {
                if (!core::appendOrTell(chart)) {
                    // The progress message is closed on each early exit too, as it would otherwise
                    // stay open after the failure.
                    core::FINMENSESPERA();
                    return false;
                }
                chart.CUENTA(line.cuenta);
                chart.TEXTO(line.nombre);
            }
            // The line's own Apunte text wins; a blank cell or a file without that column falls
            // back to the line's concept.
            const std::string& text =
                has.apunte && !line.apunte.empty() ? line.apunte : line.concepto;
            extra.lineas.push_back(LineaGenerada{line.cuenta, runtime::upper(text), line.importe});
            if (has.documento) documents.emplace_back(line.cuenta, line.documento);
        }
        const double numero = writer.GRABA(extra);
        // The writer answers 0 when the extra could not be saved, so no valid extra has that
        // number.
        if (numero == 0) {
            core::FINMENSESPERA();
            return false;
        }
        // Only an Asiento column sets the number in the journal; Registro just groups the lines,
        // and the entry keeps the number it got when posted.
        if (has.asiento) numberJournalRows(numero, entry.group);
        if (has.documento) CSVPONDOCUMENTO(texts, numero, documents);
        core::MENSESPERAPOSICION(++done);
    }
    batches.finish();
    core::FINMENSESPERA();
    return true;
}

}  // namespace

bool IMPORTAASIENTOSCSV(const std::string& file) {
    common::CSV csv;
    declareColumns(csv);
    const std::string columns = core::TRADUCE_(
        "%nPuede haber una columna de Asiento o una de Registro, si están las dos se "
        "considera sólo la de Asiento.%nSi se indica una columna de Asiento, se graba en "
        "contabilidad con ese número.%nPuede haber una columna de Importe o las dos de "
        "Debe y Haber.");
    if (!csv.askAndRead(file, columns)) return false;

    // Either grouping column will do, while amounts need Importe alone or Debe and Haber together:
    // a file with only Debe is refused.
    const bool grouped = csv.SICLAVE(Symbol("ASIENTO")) || csv.SICLAVE(Symbol("REGISTRO"));
    const bool amounts = csv.SICLAVE(Symbol("IMPORTE")) ||
                         (csv.SICLAVE(Symbol("DEBE")) && csv.SICLAVE(Symbol("HABER")));
    if (!grouped || !amounts) {
        core::MUESTRAERROR(core::TRADUCE_(
            "Compruebe que existan todas las columnas en el fichero, Fecha, Asiento/Registro, "
            "Cuenta, Concepto, Importe/Debe y Haber."));
        return false;
    }
    const Columns has{csv.SICLAVE(Symbol("NOMBRECUENTA")), csv.SICLAVE(Symbol("ASIENTO")),
                      csv.SICLAVE(Symbol("IMPORTE")), csv.SICLAVE(Symbol("DOCUMENTO")),
                      csv.SICLAVE(Symbol("APUNTE"))};

    csv.MENSIMPORTANDO();
    const auto entries = readEntries(csv, has);
    // Closed whether or not the reading succeeded; from here on the import works from the entries
    // in memory.
    csv.CERRAR();
    if (!entries) return false;

    // Requested only once the file has passed its checks, so a faulty file never asks for it. As a
    // local it stays in force until the save has returned.
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    // The whole file or nothing of it: a refused record, an error or a
    // killed program takes back every entry written before.
    return data::wholeSave(core::TRADUCE_("la importación de asientos"),
                           [&] { return writeEntries(*entries, has); });
}

// Stores the document texts of an extra just posted, in one of two ways. If every line has one, a
// single text is kept on the entry's own row; if only some do, each of those gets a row under its
// account. With "A", "A", "A" one row is written or updated; with "A", "", "B" two rows are added.
void CSVPONDOCUMENTO(data::FDIARIOTXT& texts, double extra,
                     const std::vector<std::pair<std::string, std::string>>& documents) {
    std::size_t filled = 0;
    for (const auto& document : documents)
        if (!document.second.empty()) ++filled;
    if (filled == 0) return;
    // The row with the blank account may already exist for this extra, so it is looked up first
    // and added only when missing; either way the table then stands on it for the write of DOCU.
    if (filled == documents.size()) {
        texts.SETORDER(data::orders::diario_txt::kNumero);
        // The entry's own row: no suffix, blank account.
        if (!texts.SEEK(
                runtime::Value("X" + runtime::str(extra, 10) + " " + std::string(12, ' ')))) {
            if (!core::appendOrTell(texts)) return;
            texts.TIPO("X");
            texts.NUMERO(extra);
        }
        texts.DOCU(documents.front().second);
        return;
    }
    for (const auto& [account, text] : documents) {
        if (text.empty()) continue;
        if (!core::appendOrTell(texts)) return;
        texts.TIPO("X");
        texts.NUMERO(extra);
        texts.DOCU(text);
        texts.CUENTA(account);
    }
}

}  // namespace vyr::accounting
