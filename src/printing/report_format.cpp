/*
 * Keeps the saved column choices of reports: turns them into the text of a table record and back,
 * maps column keys to indexes, and lists, saves, marks and deletes the records. Each table
 * operation opens its own table through ABREREPFORM, so nothing depends on a record position left
 * by an earlier call. Record numbers link the operations: the listing and saving functions hand
 * them out, and the others take them.
 */
#include "printing/report_format.h"

#include <algorithm>
#include <filesystem>

#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/fformatos.h"
#include "dbf/dbserver.h"
#include "platform/paths.h"
#include "runtime/codepage.h"
#include "runtime/text.h"

namespace vyr::printing {

namespace {

// Converted once, on the first call, and used for both writing and reading, so that the two sides
// agree on the separator's bytes.
const std::string& dot() {
    static const std::string kDot = runtime::w1252("·");
    return kDot;
}

// Writes the fields of one format record under the record's lock.
bool writeRecord(data::FREPFORM& table, int job, const std::string& name,
                 const ReportFormat& format) {
    // The lock comes before the first field is set, so a refused one leaves the record's fields as
    // they were.
    if (!table.RLOCK()) {
        core::MUESTRAERROR(core::TRADUCE_("El formato está siendo modificado por otro usuario"));
        return false;
    }
    table.TRABAJO(job);
    table.NOMBRE(name);
    table.DATOS(formatText(format));
    table.UNLOCK();
    return true;
}

}  // namespace

// Columns A and B, orientation 2 and no totals give the lines COLUMNAS=A·B, ORIENTACION=2 and
// TOTALES=N, followed by one NUEVACOL line per formula.
std::string formatText(const ReportFormat& format) {
    std::string formulas;
    for (const auto& [caption, formula] : format.formulas) {
        formulas += "NUEVACOL=" + caption + dot() + formula + "\r\n";
    }
    std::string keys;
    for (const auto& key : format.columns) keys += (keys.empty() ? "" : dot()) + key;
    return "COLUMNAS=" + keys + "\r\nORIENTACION=" + std::to_string(format.orientation) +
           "\r\nTOTALES=" + (format.totals ? "S" : "N") + "\r\n" + formulas;
}

ReportFormat readFormatText(const std::string& text) {
    ReportFormat format;
    for (const std::string& line : common::ADIVPALABRAS(text, "\r\n")) {
        // The line is cut at its first "=", so a formula may hold further ones. Lines without "="
        // and unknown keys are passed over.
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key(runtime::alltrim(line.substr(0, eq)));
        const std::string value(runtime::alltrim(line.substr(eq + 1)));
        if (key == "COLUMNAS") {
            // A second COLUMNAS line replaces the first, whereas NUEVACOL lines add up.
            format.columns.clear();
            for (const auto& k : common::ADIVPALABRAS(value, dot())) {
                if (!k.empty()) format.columns.push_back(k);
            }
        } else if (key == "ORIENTACION") {
            format.orientation = value == "2" ? 2 : 1;
        } else if (key == "NUEVACOL") {
            // The first separator ends the caption, and any later one stays in the formula; a line
            // without a separator adds nothing.
            const auto at = value.find(dot());
            if (at != std::string::npos) {
                format.formulas.emplace_back(value.substr(0, at), value.substr(at + dot().size()));
            }
        } else if (key == "TOTALES") {
            format.totals = value != "N" && value != "NO";
        }
    }
    return format;
}

std::vector<std::size_t> chosenColumns(const ReportFormat& format,
                                       const std::vector<CLCOLREPORT>& columns) {
    std::vector<std::size_t> chosen;
    for (const auto& key : format.columns) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // An index already chosen is passed over, so a repeated key moves on to the next
            // column of that name: with two columns named A, the keys A, A, A give the first, the
            // second and then nothing.
            if (columns[i].SCLAVE.name() == key &&
                std::find(chosen.begin(), chosen.end(), i) == chosen.end()) {
                chosen.push_back(i);
                break;
            }
        }
    }
    // The result can still be empty, when no column is marked SIPORDEFECTO.
    if (chosen.empty()) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].SIPORDEFECTO) chosen.push_back(i);
        }
    }
    return chosen;
}

// The formulas are left empty, so a caller with calculated columns to save must add them to the
// result.
ReportFormat formatOf(const std::vector<std::size_t>& chosen,
                      const std::vector<CLCOLREPORT>& columns, int orientation, bool totals) {
    ReportFormat format;
    for (const std::size_t i : chosen) format.columns.push_back(columns.at(i).SCLAVE.name());
    format.orientation = orientation;
    format.totals = totals;
    return format;
}

std::unique_ptr<data::FREPFORM> ABREREPFORM() {
    const std::string stored = platform::joinPath(core::CARPETACOMUN, "RepForm.dbf");
    if (!platform::findPath(stored)) {
        std::vector<dbf::DbfField> fields;
        // The fields come from the table class's own layout, so a newly created file matches what
        // that class expects.
        for (const auto& f : data::FREPFORM::layout().fields) {
            fields.push_back({f.name, f.type, f.len, f.dec});
        }
        dbf::DBSERVER::DBCREATE(*platform::resolvePath(stored), std::move(fields));
    }
    return std::make_unique<data::FREPFORM>();
}

std::vector<SavedFormat> FORMATOSLEER(int job) {
    std::vector<SavedFormat> out;
    auto table = ABREREPFORM();
    for (table->GOTOP(); !table->EOF_(); table->SKIP()) {
        if (static_cast<int>(table->TRABAJO()) != job) continue;
        // The name is trimmed on the right because a DBF text field is padded with blanks to its
        // full width.
        out.push_back({table->RECNO(), std::string(runtime::rtrim(table->NOMBRE())),
                       table->PORDEFECTO(), readFormatText(table->DATOS())});
    }
    return out;
}

std::optional<std::uint32_t> FORMATOSGRABAR(int job, const std::string& name,
                                            const ReportFormat& format,
                                            std::optional<std::uint32_t> record) {
    auto table = ABREREPFORM();
    if (record) {
        // A record number that cannot be reached ends the call before anything is written.
        if (!table->GOTO(*record) || table->EOF_()) return std::nullopt;
    } else {
        if (!table->APPEND()) return std::nullopt;
        table->FIELDPUT("PORDEFECTO", false);  // written, not left blank
    }
    if (!writeRecord(*table, job, name, format)) return std::nullopt;
    const std::uint32_t written = table->RECNO();
    // Setting the fields is not enough for success: a failed commit also answers nothing.
    if (!core::commitOrTell(*table)) return std::nullopt;
    return written;
}

bool FORMATOPORDEFECTO(int job, std::uint32_t record) {
    auto table = ABREREPFORM();
    bool found = false;
    for (table->GOTOP(); !table->EOF_(); table->SKIP()) {
        if (static_cast<int>(table->TRABAJO()) != job) continue;
        const bool mine = table->RECNO() == record;
        found = found || mine;
        // Records whose mark is already right are neither locked nor written. If the job has
        // records 3, 5 and 8 with 3 marked, choosing 5 writes only 3 and 5.
        if (table->PORDEFECTO() == mine) continue;
        if (!table->RLOCK()) return false;
        table->PORDEFECTO(mine);
        table->UNLOCK();
    }
    if (!core::commitOrTell(*table)) return false;
    // False when no record of this job has the given number.
    return found;
}

bool FORMATOBORRAR(std::uint32_t record) {
    auto table = ABREREPFORM();
    if (!table->GOTO(record) || table->EOF_()) return false;
    // UNLOCK is reached only after a successful deletion, and the answer is true only when both
    // succeed.
    return table->BORRAREGISTRO() && table->UNLOCK();
}

}  // namespace vyr::printing
