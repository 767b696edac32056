/*
 * Moves a report's header between its table record and the ReportHeader its editor works on, and
 * loads the script tied to it. An edit goes from readReportHeader or newReportHeader through
 * checkReportHeader to saveReportHeader, which does not run the check itself. Columns and entry
 * origins are converted by the report_definition routines on the way out, and columns on the way
 * in too.
 */
#include "reports/report_header.h"

#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/record_lock.h"
#include "data/table_orders.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "runtime/text.h"

namespace vyr::reports {

namespace {

std::string trimmed(std::string_view text) { return std::string(runtime::rtrim(text)); }

}  // namespace

ReportHeader newReportHeader() { return {}; }

ReportHeader readReportHeader(data::FINFORMES& reports) {
    ReportHeader h;
    h.NOMBRE = trimmed(reports.NOMBRE());
    h.TITULO = trimmed(reports.TITULO());
    h.ANCHO_TXT = reports.ANCHO_TXT();
    h.CABECERA = trimmed(reports.CABECERA());
    h.SI_MULTI = reports.SI_MULTI();
    const std::string kinds = reports.TIPOS();
    h.received = kinds.find('R') != std::string::npos;
    h.issued = kinds.find('E') != std::string::npos;
    h.treasury = kinds.find('B') != std::string::npos;
    h.extras = kinds.find('X') != std::string::npos;
    h.PGC = trimmed(reports.PGC());
    // The table stores a blank for an empty memo.
    h.COMPROBAR = std::string(runtime::alltrim(reports.COMPROBAR()));
    h.PROGRAMA = reports.PROGRAMA();
    // Only a wholly blank script is emptied; otherwise the text is kept untrimmed, since leading
    // blanks matter in Python.
    if (runtime::isBlankText(h.PROGRAMA)) h.PROGRAMA.clear();
    h.columns = readColumnRows(reports.COLUMNAS());
    return h;
}

std::optional<ReportHeaderError> checkReportHeader(const ReportHeader& h) {
    using core::TRADUCE_;
    if (runtime::alltrim(h.NOMBRE).empty())
        return ReportHeaderError{ReportHeaderError::Name, TRADUCE_("Falta el nombre del informe")};
    if (h.ANCHO_TXT <= 0)
        return ReportHeaderError{ReportHeaderError::Width,
                                 TRADUCE_("El ancho de la columna de texto ha de ser mayor que 0")};
    if (h.SI_MULTI) {
        for (const ColumnRow& row : h.columns) {
            // Field 9 of a row, index 8, is the column's content kind; the size test allows for
            // rows not padded by readColumnRows.
            if (row.size() > 8 && row[8] == "O")
                return ReportHeaderError{
                    ReportHeaderError::Columns,
                    TRADUCE_("Si es multiperiodo, no puede tener columnas que operen con otras")};
        }
    }
    return std::nullopt;
}

// Both branches lead to the same writes: a new record is appended first, an existing one must be
// locked first. A return of 0 comes before any header field is written.
std::uint32_t saveReportHeader(data::FINFORMES& reports, std::uint32_t record,
                               const ReportHeader& h) {
    if (record == 0) {
        // Taken before the append, so the new blank record plays no part in finding the highest
        // number, and because the search moves the record pointer.
        const int number = newReportNumber(reports);
        if (!reports.APPEND()) return 0;
        reports.NUMERO(number);
        record = reports.RECNO();
        // The properties write only changes, and a new record's blank fields
        // read as unchanged: an empty memo is stored as its single blank and
        // the logical as false here, as other xBase readers expect them.
        for (const char* memo : {"COMPROBAR", "COLUMNAS", "PROGRAMA"})
            reports.FIELDPUT(memo, runtime::Value(" "));
        reports.FIELDPUT("SI_MULTI", runtime::Value(false));
    } else {
        reports.GOTO(record);
        if (!data::waitRecordLock(reports, record)) {
            core::MUESTRAERROR(
                core::_2(core::TRADUCE_("El registro %1 del fichero %2 está en uso por otro "
                                        "usuario."),
                         std::to_string(record), reports.ALIAS()));
            return 0;
        }
    }
    // newReportNumber leaves the table in number order, so the name order is set here for both
    // branches and the record is selected again before writing.
    reports.SETORDER(data::orders::informes::kNombre);
    reports.GOTO(record);
    reports.NOMBRE(h.NOMBRE);
    reports.TITULO(h.TITULO);
    reports.ANCHO_TXT(h.ANCHO_TXT);
    reports.CABECERA(h.CABECERA);
    reports.SI_MULTI(h.SI_MULTI);
    reports.PGC(h.PGC);
    reports.COMPROBAR(h.COMPROBAR);
    reports.TIPOS(documentKindsText(h.received, h.issued, h.treasury, h.extras));
    reports.COLUMNAS(columnRowsText(h.columns));
    reports.PROGRAMA(h.PROGRAMA);
    // Committed before unlocking, so that another user who gets the lock finds the new values.
    reports.COMMIT();
    reports.UNLOCK(record);
    return record;
}

std::string accountsCaption(std::string_view filterText) {
    // Every "T" is replaced, not only a filter that consists of it; "430·431" is shown as "430,
    // 431".
    const std::string all = runtime::strtran(filterText, "T", core::TRADUCE_("Todas"));
    return runtime::strtran(all, "\xB7", ", ");
}

ReportScript readReportScript(const std::string& path) {
    using core::TRADUCE_;
    // Existence is tested before the extension, so a missing file is reported as missing whatever
    // its name.
    if (!platform::findPath(path))
        return {std::nullopt, core::_1(TRADUCE_("No existe el programa = %1"), path)};
    // The length test keeps the subtraction from wrapping round on names shorter than the
    // extension.
    if (path.size() < 3 || runtime::lower(path.substr(path.size() - 3)) != ".py")
        return {
            std::nullopt,
            core::_1(TRADUCE_("%1 : no es un programa python, debe tener la extensión py"), path)};
    std::optional<std::string> text = platform::readWholeFile(path);
    // A file that exists but cannot be read gets the same message as a missing one.
    if (!text) return {std::nullopt, core::_1(TRADUCE_("No existe el programa = %1"), path)};
    return {std::move(text), {}};
}

}  // namespace vyr::reports
