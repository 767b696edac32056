/*
 * Moves the lines of a document between their stored table and the editor's in-memory rows.
 * lineRowStructure gives the rows the table's own field names, which is what lets ALBGRABAAPUNTES
 * copy by name. documentLineRecords yields the records whose leading record numbers
 * ALBGRABAAPUNTES later uses to overwrite or delete them. The other functions find or add blank
 * rows at the end and split variable names.
 */
#include "commerce/document_lines.h"

#include "core/table_writes.h"
#include "data/jserver.h"
#include "data/record_array.h"
#include "data/record_lock.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "ui/jtabla.h"

namespace vyr::commerce {

namespace {

// Logicals and dates are never blank here, whatever they hold; emptyValue adds the tests for them.
bool blank(const runtime::Value& v) {
    if (v.isNil()) return true;
    if (v.isString()) return runtime::alltrim(v.asString()).empty();
    if (v.isNumber()) return v.asNumber() == 0;
    return false;
}

// A false logical counts as empty, so a row with nothing but unset flags is not taken for a filled
// one.
bool emptyValue(const runtime::Value& v) {
    if (v.isLogical()) return !v.asLogical();
    if (v.isDate()) return v.asDate().empty();
    return blank(v);
}

}  // namespace

runtime::ArrayRef lineRowStructure(data::JSERVER& lines, const std::vector<ExtraField>& extra) {
    using runtime::Value;
    auto rows = std::make_shared<runtime::Array>();
    for (const data::FieldDecl& d : lines.LISTACAMPOS())
        rows->push_back(Value::array(
            {Value(d.name), Value(std::string(1, d.type)), Value(d.len), Value(d.dec)}));
    for (const ExtraField& f : extra)
        rows->push_back(
            Value::array({Value(f.name), Value(f.type), Value(f.length), Value(f.decimals)}));
    return rows;
}

std::vector<runtime::Array> documentLineRecords(data::JSERVER& lines, const std::string& kind,
                                                double number) {
    std::vector<runtime::Array> records;
    lines.SETORDER(data::orders::apuntes_documento::kAlbaran);
    // The key must have the width of the index: kind "E" and number 123 seek "E" followed by five
    // spaces and "123".
    lines.SEEK(runtime::Value(kind + runtime::str(number, 8)));
    // Testing both fields ends the walk at the first record of another document, and also gives an
    // empty result when the seek lands on a record that does not match.
    for (; !lines.EOF_() && lines.FIELDGET("ALBARAN").asNumber() == number &&
           lines.FIELDGET("TALBARAN").asString() == kind;
         lines.SKIP())
        records.push_back(data::ADBF2ARRAY(lines));
    return records;
}

std::optional<int> ALBGRABAAPUNTES(data::JSERVER& lines, ui::JTABLA& rows, const std::string& kind,
                                   double number, runtime::Date date,
                                   const std::vector<runtime::Array>& old) {
    // Blank rows between filled ones are kept: with TIPO set in rows 1 and 3, last is 3 and row 2
    // is written too.
    long last = 0;
    for (long r = 1; r <= rows.RECCOUNT(); ++r) {
        rows.GOTO(r);
        if (!blank(rows.FIELDGET(runtime::Value("TIPO")))) last = r;
    }
    // A read-only table takes no field: a reused record would keep its old
    // line.
    if ((last > 0 || !old.empty()) && !core::writableOrTell(lines)) return std::nullopt;
    // Only names found on both sides are copied. The editor's extra columns are thus left out, and
    // a table field the rows lack keeps its stored value in a reused record.
    std::vector<std::string> shared;
    for (int f = 1; f <= lines.FCOUNT(); ++f) {
        const std::string name = lines.FIELDNAME(f);
        if (rows.FIELDPOS(runtime::Value(name)) > 0) shared.push_back(name);
    }
    for (long r = 1; r <= last; ++r) {
        rows.GOTO(r);
        const std::size_t i = static_cast<std::size_t>(r - 1);
        // With 3 old records and 2 rows, the first two are overwritten and the third is deleted
        // below; with 4 rows, the fourth is appended.
        if (i < old.size()) {
            // Under its lock: a line another user holds is told, not thrown.
            lines.GOTO(static_cast<std::uint32_t>(old[i][0].asNumber()));
            if (!data::lockCurrentOrTell(lines)) return std::nullopt;
        } else if (!core::appendOrTell(lines)) {
            return std::nullopt;
        }
        for (const std::string& name : shared)
            lines.assignField(name, rows.FIELDGET(runtime::Value(name)));
        // Set after the copy, because the rows may hold these same fields with the values of
        // another document or none.
        lines.assignField("ALBARAN", runtime::Value(number));
        lines.assignField("TALBARAN", runtime::Value(kind));
        lines.assignField("FECHA", runtime::Value(date));
    }
    // Starts at the first old record not reused; when every TIPO is blank, last is 0 and all the
    // old records go.
    for (std::size_t i = static_cast<std::size_t>(last); i < old.size(); ++i) {
        lines.GOTO(static_cast<std::uint32_t>(old[i][0].asNumber()));
        if (!core::deleteOrTell(lines)) return std::nullopt;
    }
    return static_cast<int>(last);
}

long lastFilledRow(ui::JTABLA& rows) {
    long last = 0;
    // Searches from the end, and last doubles as the stop signal: once it is set, both loops
    // finish.
    for (long r = rows.RECCOUNT(); r >= 1 && last == 0; --r) {
        rows.GOTO(r);
        for (int f = 1; f <= rows.FCOUNT() && last == 0; ++f)
            if (!emptyValue(rows.FIELDGET(runtime::Value(rows.FIELDNAME(runtime::Value(f))))))
                last = r;
    }
    rows.GOTOP();
    return last;
}

VariableName splitVariableName(const std::string& name) {
    const std::string upper = runtime::upper(name);
    // Only the first "_" cuts: "alb_sum_x" gives "ALB_" and "SUM_X".
    const std::size_t cut = upper.find('_');
    if (cut == std::string::npos) return {upper, {}};
    return {upper.substr(0, cut + 1), upper.substr(cut + 1)};
}

void MASREGISTROS(ui::JTABLA& rows, const std::string& field, int least, int batch) {
    const long position = rows.RECNO();
    int empty = 0;
    // Counts back from the end and stops at the first filled row or once `least` empty ones are
    // found, so long tables are not read through.
    for (long r = rows.RECCOUNT(); r >= 1 && empty < least; --r) {
        rows.GOTO(r);
        if (!blank(rows.FIELDGET(runtime::Value(field)))) break;
        ++empty;
    }
    // The batch is added whole, not topped up: with least 3, batch 10 and 2 empty rows at the end,
    // 10 more are appended.
    if (empty < least) {
        for (int i = 0; i < batch; ++i) rows.APPEND();
    }
    rows.GOTO(position < 1 ? 1 : position);
}

}  // namespace vyr::commerce
