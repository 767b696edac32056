/*
 * Reads, saves and copies the lines of one extra movement, moving them between the line table and
 * a vector that holds each line with its due dates. Saving works by position: the vector read at
 * opening says which rows can be rewritten, and the new vector says what goes into them. Due dates
 * hang from line numbers, so a line's number is settled before its due dates are stored. The two
 * record listings put the table back after their walk, whereas reading and saving leave its order
 * and position changed.
 */
#include "accounting/extra_lines.h"

#include <cmath>

#include "common/record_numbering.h"
#include "core/table_writes.h"
#include "data/company_tables.h"
#include "data/fexapuntes.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/text.h"

namespace vyr::accounting {

namespace {

data::FEXAPUNTES& lineTable() { return data::companyTable<data::FEXAPUNTES>(data::kExapun); }

LineaExtra fromRow(data::FEXAPUNTES& rows) {
    LineaExtra line;
    line.numero = rows.NUMERO();
    line.extra = rows.EXTRA();
    line.cuenta = runtime::rtrim(rows.CUENTA());
    line.texto = runtime::rtrim(rows.AYUDA());
    line.dh = runtime::rtrim(rows.DH());
    line.importe = rows.IMPORTE();
    line.record = rows.RECNO();
    return line;
}

}  // namespace

double LineaExtra::signedAmount() const { return dh == "H" ? -importe : importe; }

// Debits count positive and credits negative: D 100.00 against H 60.00 and H 40.00 gives 0 and
// balances, while D 10.00 against H 9.99 leaves 0.01 and does not. The tolerance absorbs the
// rounding of binary sums. An empty vector balances.
bool LINEASCUADRAN(const std::vector<LineaExtra>& lines) {
    double sum = 0;
    for (const LineaExtra& line : lines) sum += line.signedAmount();
    return std::fabs(sum) < 0.001;
}

std::vector<LineaExtra> LEEAPUNTESEXTRA(double extra) {
    data::FEXAPUNTES& rows = lineTable();
    rows.SETORDER(data::orders::exapun::kExtra);
    std::vector<LineaExtra> lines;
    for (rows.SEEK(runtime::Value(extra)); !rows.EOF_() && rows.EXTRA() == extra; rows.SKIP(1)) {
        LineaExtra line = fromRow(rows);
        line.vencimientos = CLVTOS("X", line.numero);
        line.vencimientos.LEE();
        line.vencimientos.PONCUENTADEVENGODEFECTO(line.cuenta);
        lines.push_back(std::move(line));
    }
    return lines;
}

namespace {

// The lines of extra `extra`, each as `take` makes of its row.
template <class Take>
void eachExtraLine(double extra, Take take) {
    data::FEXAPUNTES& rows = lineTable();
    // Taken before SETORDER, so that RECUPERA brings back the caller's order as well as its row.
    data::MARCAPOSICION position(&rows);
    rows.SETORDER(data::orders::exapun::kExtra);
    for (rows.SEEK(runtime::Value(extra)); !rows.EOF_() && rows.EXTRA() == extra; rows.SKIP(1))
        take(rows);
    position.RECUPERA();
}

}  // namespace

std::vector<std::uint32_t> extraLineRecords(double extra) {
    std::vector<std::uint32_t> records;
    eachExtraLine(extra, [&](data::FEXAPUNTES& rows) { records.push_back(rows.RECNO()); });
    return records;
}

std::vector<std::uint32_t> extraDueDateRecords(double extra) {
    // The line numbers are collected first, so the walk is over and the table restored before due
    // dates are looked up.
    std::vector<double> lines;
    eachExtraLine(extra, [&](data::FEXAPUNTES& rows) { lines.push_back(rows.NUMERO()); });
    std::vector<std::uint32_t> records;
    for (double line : lines) {
        const std::vector<std::uint32_t> own = dueDateRecords("X", line);
        records.insert(records.end(), own.begin(), own.end());
    }
    return records;
}

bool GRABAAPUNTESEXTRA(double extra, std::vector<LineaExtra>& antiguas,
                       std::vector<LineaExtra>& nuevas) {
    data::FEXAPUNTES& rows = lineTable();
    rows.SETORDER(data::orders::exapun::kNumero);
    // One less than the next free number, because it is raised before use: with 51 free, the first
    // two new lines take 51 and 52.
    double last = common::NUEVONUMERO(rows) - 1;
    // One flag per old line, cleared when a new line carries its number. Old 7, 8, 9 saved as 9, 7
    // rewrites the first two rows, deletes the third, and removes just the due dates of 8.
    std::vector<bool> dropDueDates(antiguas.size(), true);
    for (std::size_t i = 0; i < nuevas.size(); ++i) {
        LineaExtra& line = nuevas[i];
        if (line.numero > 0) {
            for (std::size_t j = 0; j < antiguas.size(); ++j) {
                if (dropDueDates[j] && antiguas[j].numero == line.numero) {
                    dropDueDates[j] = false;
                    break;
                }
            }
        }
        if (i >= antiguas.size()) {
            if (!core::appendOrTell(rows)) return false;
        } else {
            rows.GOTO(antiguas[i].record);
            if (!core::recordFreeOrTell(rows)) return false;
        }
        if (line.numero <= 0) line.numero = ++last;
        rows.NUMERO(line.numero);
        rows.EXTRA(extra);
        rows.CUENTA(line.cuenta);
        rows.AYUDA(line.texto);
        rows.DH(line.dh);
        rows.IMPORTE(line.importe);
        line.extra = extra;
        line.record = rows.RECNO();
        line.vencimientos.PONCUENTADEVENGODEFECTO(line.cuenta);
        if (!line.vencimientos.GRABA(line.numero)) return false;
    }
    for (std::size_t j = nuevas.size(); j < antiguas.size(); ++j) {
        rows.GOTO(antiguas[j].record);
        core::deleteOrThrow(rows, "GRABAAPUNTESEXTRA");
    }
    for (std::size_t j = 0; j < antiguas.size(); ++j) {
        if (!dropDueDates[j]) continue;
        antiguas[j].vencimientos.BORRATODOS();
        if (!antiguas[j].vencimientos.GRABA(antiguas[j].numero)) return false;
    }
    return true;
}

std::vector<LineaExtra> COPIAAPUNTESEXTRA(double extra) {
    std::vector<LineaExtra> lines = LEEAPUNTESEXTRA(extra);
    for (LineaExtra& line : lines) {
        line.numero = 0;
        line.extra = 0;
        line.record = 0;
        line.vencimientos.VACIA();
    }
    return lines;
}

}  // namespace vyr::accounting
