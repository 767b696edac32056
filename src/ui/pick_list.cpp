/*
 * Turns the caller's rows into an in-memory table with matching grid definitions, and computes
 * where the dialog goes. The constructor builds structure, definitions and records in the same
 * column order, then sets the starting marks. Toggling, marking all and the letter search work
 * through the table's current record, while reading marks leaves that position alone. The
 * placement function is separate arithmetic on its arguments.
 */
#include "ui/pick_list.h"

#include "runtime/text.h"

namespace vyr::ui {

using runtime::Array;
using runtime::Value;

namespace {

Value structureRow(const std::string& name, const char* type, int length) {
    return Value(std::make_shared<Array>(Array{Value(name), Value(type), Value(length), Value(0)}));
}

}  // namespace

PickList::PickList(const Array& rows, const Value& columns, bool multiple, const Value& marks)
    : definitions_(std::make_shared<GridDefinitions>()), multiple_(multiple) {
    const bool several = columns.isArray();
    const int offset = multiple ? 1 : 0;
    std::size_t count = 1;
    // The first row fixes the column count for the whole list; with no rows, or a first row that
    // is not an array, there is one column.
    if (several && !rows.empty() && rows.front().isArray()) count = rows.front().asArray()->size();

    auto structure = std::make_shared<Array>();
    if (multiple) {
        structure->push_back(structureRow("C1", "L", 1));
        GridDefinition mark;
        mark.DLV_SIMBOLO = runtime::Symbol("C1");
        mark.DLV_TIPO = 1;
        mark.DLV_LONGITUD = 3;
        mark.DLV_ALINEACION = GridAlign::CheckBox;
        mark.DLV_EDICION = GridEdit::Switch;
        mark.elements = 6;
        definitions_->push_back(mark);
    }
    for (std::size_t k = 0; k < count; ++k) {
        // These stand when a column has no pair or a short one: {20} gives width 20 and keeps
        // display 2.
        int width = 10;
        int display = 2;
        if (several) {
            const Array& pairs = *columns.asArray();
            if (k < pairs.size() && pairs[k].isArray()) {
                const Array& pair = *pairs[k].asArray();
                if (!pair.empty()) width = int(pair[0].asNumber());
                if (pair.size() > 1) display = int(pair[1].asNumber());
            }
        } else {
            width = int(columns.asNumber());
        }
        // A mark field shifts the data names by one, so k = 0 gives C2. The structure row and the
        // definition must carry the same name.
        const std::string name = "C" + std::to_string(k + 1 + std::size_t(offset));
        structure->push_back(structureRow(name, "C", width));
        GridDefinition d;
        d.DLV_SIMBOLO = runtime::Symbol(name);
        d.DLV_TIPO = GridKind::Text;
        d.DLV_LONGITUD = width;
        d.DLV_ALINEACION = display;
        d.elements = 5;
        definitions_->push_back(d);
    }
    auto records = std::make_shared<Array>();
    for (const Value& row : rows) {
        Array record;
        if (multiple) record.push_back(Value(false));
        if (several && row.isArray())
            record.insert(record.end(), row.asArray()->begin(), row.asArray()->end());
        else
            record.push_back(row);
        // Brings the record to the structure's length: with marks and three columns that is 4
        // fields, so a row of two texts gains one empty string and a row of five loses its last
        // two.
        record.resize(count + std::size_t(offset), Value(std::string()));
        records->push_back(Value(std::make_shared<Array>(std::move(record))));
    }
    table_ = std::make_shared<JTABLA>(structure, records);
    if (!multiple) return;
    if (marks.isArray()) {
        for (const Value& n : *marks.asArray()) {
            table_->GOTO(long(n.asNumber()));
            table_->XFIELDPUT(1, Value(true));
        }
        table_->GOTOP();
    } else if (marks.isLogical() && marks.asLogical()) {
        markAll();
    }
}

void PickList::toggleMark() {
    if (!multiple_ || !table_->ESTAENUNREGISTRO()) return;
    table_->XFIELDPUT(1, Value(!table_->FIELDGET(Value(1)).asLogical()));
}

void PickList::markAll() {
    if (!multiple_) return;
    for (table_->GOTOP(); !table_->EOF_(); table_->SKIP(1)) table_->XFIELDPUT(1, Value(true));
    table_->GOTOP();
}

bool PickList::isMarked(long row) const {
    if (!multiple_ || row < 1 || row > table_->COUNT()) return false;
    // Reads the stored array directly, so marked() can test the rows without moving the current
    // record.
    const Array& record = *(*table_->DATA())[std::size_t(row - 1)].asArray();
    return !record.empty() && record[0].asLogical();
}

std::vector<long> PickList::marked() const {
    std::vector<long> rows;
    for (long r = 1; r <= table_->COUNT(); ++r)
        if (isMarked(r)) rows.push_back(r);
    return rows;
}

bool PickList::searchLetter(int character) {
    const long count = table_->COUNT();
    if (count == 0) return false;
    const char wanted = runtime::upperChar(char(character));
    const int field = multiple_ ? 2 : 1;
    // Past the end the search counts as standing on the last row, so row 1 is tried first.
    const long start = table_->EOF_() ? count : table_->RECNO();
    for (long step = 1; step < count + 1; ++step) {
        // Wraps in 1-based numbers: with 5 rows and start 4, the rows tried are 5, 1, 2 and 3, and
        // step 5 gives 4 again, which ends the search.
        const long r = (start - 1 + step) % count + 1;
        if (r == start) return false;
        const Array& record = *(*table_->DATA())[std::size_t(r - 1)].asArray();
        const Value& v = record[std::size_t(field - 1)];
        if (v.isString() && !v.asString().empty() && v.asString()[0] == wanted) {
            table_->GOTO(r);
            return true;
        }
    }
    return false;
}

PickListPlacement pickListPlacement(int records, bool multiple, int gridWidth, int pointerX,
                                    int pointerY, const PickListMetrics& m) {
    PickListPlacement out;
    const int limit = m.MAXCLY - (multiple ? 24 : 0);
    const int fixed = 2 * m.BORDEY + m.CABECERAY + 8;
    int height = fixed + 20 * records;
    out.visibleRows = records;
    if (height > limit) {
        out.scrolls = true;
        // Rounds down to whole rows: with limit 600 and fixed 36, 50 records would need 1036, so
        // 564 / 20 gives 28 rows and a height of 596.
        out.visibleRows = (limit - fixed) / 20;
        height = out.visibleRows * 20 + fixed;
    }
    const int width = std::min(gridWidth + 2 * m.BORDEX + 6, m.MAXCLX);
    if (pointerX + width <= m.MAXX)
        out.x = pointerX;
    else if (pointerX - width >= m.MAXX - width)
        out.x = pointerX - width;
    else
        out.x = m.MAXX - width;
    // Centres the dialog on the pointer, or rests its bottom edge on the limit when the lower half
    // would pass it: height 596 at pointerY 400 with limit 600 gives y = 4.
    out.y = pointerY + height / 2 > limit ? limit - height : pointerY - (height >> 1);
    out.width = width;
    out.height = height;
    return out;
}

}  // namespace vyr::ui
