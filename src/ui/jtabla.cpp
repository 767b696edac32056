#include "ui/jtabla.h"

#include <algorithm>

#include "runtime/date.h"
#include "runtime/expression.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::ui {

using runtime::Array;
using runtime::ArrayRef;
using runtime::Value;

namespace {

Value blankOf(char type) {
    switch (type) {
        case 'C':
        case 'M':
            return Value(std::string());
        case 'N':
            return Value(0.0);
        case 'D':
            return Value(runtime::Date());
        case 'L':
            return Value(false);
        default:
            return Value();
    }
}

// The ordinary equality of values used by searches: a text equals another
// that begins with it.
bool ordinaryEqual(const Value& rowValue, const Value& key) {
    if (key.isString())
        return rowValue.isString() &&
               rowValue.asString().compare(0, key.asString().size(), key.asString()) == 0;
    if (key.isNumber()) return rowValue.isNumber() && rowValue.asNumber() == key.asNumber();
    if (key.isDate()) return rowValue.isDate() && rowValue.asDate() == key.asDate();
    if (key.isLogical()) return rowValue.isLogical() && rowValue.asLogical() == key.asLogical();
    return rowValue == key;
}

bool valueLess(const Value& a, const Value& b) {
    if (a.isString() && b.isString()) return a.asString() < b.asString();
    if (a.isNumber() && b.isNumber()) return a.asNumber() < b.asNumber();
    if (a.isDate() && b.isDate()) return a.asDate() < b.asDate();
    if (a.isLogical() && b.isLogical()) return !a.asLogical() && b.asLogical();
    return int(a.kind()) < int(b.kind());
}

const Array& structureRow(const ArrayRef& structure, int position) {
    return *(*structure)[std::size_t(position - 1)].asArray();
}

}  // namespace

JTABLA::JTABLA() : rows_(std::make_shared<Array>()), structure_(std::make_shared<Array>()) {
    eof_ = bof_ = true;
}

JTABLA::JTABLA(ArrayRef structure, ArrayRef rows) {
    shape(std::move(structure));
    PONDATOS(rows ? std::move(rows) : std::make_shared<Array>());
}

void JTABLA::shape(ArrayRef structure) {
    structure_ = structure ? std::move(structure) : std::make_shared<Array>();
    fieldCount_ = int(structure_->size());
    symbols_.clear();
    blank_.clear();
    for (int i = 1; i <= fieldCount_; ++i) {
        const Array& f = structureRow(structure_, i);
        const std::string name = f.empty() ? std::string() : f[0].asString();
        symbols_.emplace_back(runtime::rtrim(name));
        blank_.push_back(blankOf(typeOf(i)));
    }
}

JTABLA& JTABLA::PONSTRU(ArrayRef structure) {
    shape(std::move(structure));
    return ZAP();
}

JTABLA& JTABLA::PONDATOS(ArrayRef rows) {
    rows_ = std::move(rows);
    count_ = long(rows_->size());
    position_ = 1;
    eof_ = bof_ = count_ == 0;
    return *this;
}

char JTABLA::typeOf(int position) const {
    const Array& f = structureRow(structure_, position);
    if (f.size() < 2 || !f[1].isString() || f[1].asString().empty()) return '?';
    return runtime::upperChar(f[1].asString()[0]);
}

Array& JTABLA::rowAt(long position) const { return *(*rows_)[std::size_t(position - 1)].asArray(); }

bool JTABLA::GOTOP() {
    position_ = 1;
    eof_ = bof_ = count_ == 0;
    return true;
}

bool JTABLA::GOBOTTOM() {
    if (count_ > 0) {
        position_ = count_;
        eof_ = bof_ = false;
    }
    return true;
}

bool JTABLA::GOTO(long n) {
    if (count_ == 0) return true;
    if (n < 1) {
        position_ = 1;
        bof_ = true;
    } else if (n > count_) {
        position_ = count_ + 1;
        eof_ = true;
    } else {
        position_ = n;
        eof_ = bof_ = false;
    }
    return true;
}

long JTABLA::RECNO(long n) {
    GOTO(n);
    return position_;
}

bool JTABLA::goTo(std::uint32_t record) {
    GOTO(long(record));
    return onRow();
}

bool JTABLA::goToKeyPosition(std::uint64_t position) {
    if (position < 1) return false;
    GOTO(long(std::min<std::uint64_t>(position, std::uint64_t(kMaxRows) + 1)));
    return onRow();
}

bool JTABLA::SKIP(long n) {
    if (count_ == 0) return !eof_;
    eof_ = bof_ = false;
    if (n > 0)
        GOFORWARD(n);
    else if (n < 0)
        GOBACKWARD(n);
    return !eof_;
}

void JTABLA::GOFORWARD(long n) {
    position_ += n;
    if (position_ > count_) {
        position_ = count_ + 1;
        eof_ = true;
    }
}

void JTABLA::GOBACKWARD(long n) {
    position_ += n;
    if (position_ <= 0) {
        position_ = 1;
        bof_ = true;
    }
}

// The rows have no index: a seek walks them for the first whose first field
// matches (a text by its beginning, as a partial key seek does), or for which
// a code block answers true. A miss leaves the table at its end.
bool JTABLA::SEEK(const Value& key) {
    if (count_ == 0) return !eof_;
    for (long i = 1; i <= count_; ++i) {
        const Array& row = rowAt(i);
        const bool match =
            key.isBlock() ? key.asBlock()->eval({Value((*rows_)[std::size_t(i - 1)])}).asLogical()
                          : !row.empty() && ordinaryEqual(row[0], key);
        if (match) {
            position_ = i;
            eof_ = bof_ = false;
            return true;
        }
    }
    position_ = count_ + 1;
    eof_ = true;
    return false;
}

int JTABLA::FIELDPOS(const Value& field) const {
    if (field.isNumber()) {
        const double n = field.asNumber();
        return n >= 1 && n <= fieldCount_ ? int(n) : 0;
    }
    if (field.isSymbol()) {
        const auto it = std::find(symbols_.begin(), symbols_.end(), field.asSymbol());
        return it == symbols_.end() ? 0 : int(it - symbols_.begin()) + 1;
    }
    if (field.isString()) {
        const std::string_view wanted = runtime::rtrim(field.asString());
        for (int i = 1; i <= fieldCount_; ++i) {
            const Array& f = structureRow(structure_, i);
            if (!f.empty() && f[0].isString() && f[0].asString() == wanted) return i;
        }
    }
    return 0;
}

Value JTABLA::FIELDGET(const Value& field) const {
    const int n = FIELDPOS(field);
    if (n == 0) return Value();
    if (!onRow()) return blank_[std::size_t(n - 1)];
    const Array& row = rowAt(position_);
    return std::size_t(n) <= row.size() ? row[std::size_t(n - 1)] : blank_[std::size_t(n - 1)];
}

Value JTABLA::SYMFIELDGET(const runtime::Symbol& field) const { return FIELDGET(Value(field)); }

Value JTABLA::FIELDPUT(const Value& field, const Value& value) {
    return XFIELDPUT(FIELDPOS(field), value);
}

Value JTABLA::SYMFIELDPUT(const runtime::Symbol& field, const Value& value) {
    return XFIELDPUT(FIELDPOS(Value(field)), value);
}

Value JTABLA::XFIELDPUT(int position, const Value& value) {
    if (position < 1 || position > fieldCount_) return Value();
    if (!onRow()) return blank_[std::size_t(position - 1)];
    Array& row = rowAt(position_);
    if (row.size() < std::size_t(fieldCount_)) row.resize(std::size_t(fieldCount_));
    row[std::size_t(position - 1)] = value;
    return value;
}

std::string JTABLA::FIELDNAME(const Value& field) const {
    const int n = FIELDPOS(field);
    return n == 0 ? std::string() : structureRow(structure_, n)[0].asString();
}

int JTABLA::FIELDLEN(const Value& field) const {
    const int n = FIELDPOS(field);
    if (n == 0) return 0;
    const Array& f = structureRow(structure_, n);
    return f.size() > 2 ? int(f[2].asNumber()) : 0;
}

Value JTABLA::DEFAULTVALUE(const Value& field) const {
    const int n = FIELDPOS(field);
    return n == 0 ? Value() : blank_[std::size_t(n - 1)];
}

// Character fields come blank-filled to their width, as a table's new record
// reads, so that a row compares and pads like a stored one.
ArrayRef JTABLA::EMPTYROW() const {
    auto row = std::make_shared<Array>(blank_);
    for (int i = 1; i <= fieldCount_; ++i)
        if (typeOf(i) == 'C') (*row)[std::size_t(i - 1)] = Value(runtime::space(FIELDLEN(i)));
    return row;
}

Value JTABLA::STRING2USUAL(std::string_view text, int position) const {
    if (position < 1 || position > fieldCount_) return Value();
    switch (typeOf(position)) {
        case 'C':
            return Value(runtime::padr(runtime::left(text, FIELDLEN(position)),
                                       std::size_t(FIELDLEN(position))));
        case 'N':
            return Value(runtime::val(text));
        case 'D':
            return Value(runtime::Date::fromText(text, runtime::Expression::settings().epoch));
        case 'L':
            return Value(!text.empty() && runtime::at(text, "Y:y:T:t") > 0);
        case 'M':
            return Value(std::string(text));
        default:
            return Value();
    }
}

Value JTABLA::USUAL2STRING(const Value& value, int position) const {
    if (position < 1 || position > fieldCount_) return value;
    const Array& f = structureRow(structure_, position);
    const int length = f.size() > 2 ? int(f[2].asNumber()) : 0;
    const int decimals = f.size() > 3 ? int(f[3].asNumber()) : 0;
    switch (typeOf(position)) {
        case 'C':
            return Value(
                runtime::padr(runtime::left(value.asString(), length), std::size_t(length)));
        case 'N':
            return Value(runtime::str(value.asNumber(), length, decimals));
        case 'D':
            return Value(value.asDate().dtos());
        case 'L':
            return Value(std::string(value.asLogical() ? "T" : "F"));
        case 'M':
            return Value(value.isString() ? value.asString() : std::string());
        default:
            return value;
    }
}

bool JTABLA::APPEND() {
    if (count_ >= kMaxRows) return false;
    rows_->push_back(Value(std::make_shared<Array>(blank_)));
    position_ = ++count_;
    eof_ = bof_ = false;
    return true;
}

bool JTABLA::INSERT() {
    if (count_ >= kMaxRows || position_ < 1) return false;
    const long at = std::min(position_, count_ + 1);
    rows_->insert(rows_->begin() + (at - 1), Value(std::make_shared<Array>(blank_)));
    ++count_;
    position_ = at;
    eof_ = bof_ = false;
    return true;
}

JTABLA& JTABLA::DELETE() {
    if (position_ < 1 || count_ == 0) {
        GOTOP();
        return *this;
    }
    // Past the last row there is no current row: nothing is removed.
    if (position_ > count_) return *this;
    rows_->erase(rows_->begin() + (position_ - 1));
    --count_;
    if (count_ == 0) {
        eof_ = bof_ = true;
        return *this;
    }
    GOTO(std::min(position_, count_));
    return *this;
}

JTABLA& JTABLA::ZAP() {
    rows_ = std::make_shared<Array>();
    count_ = 0;
    position_ = 1;
    eof_ = bof_ = true;
    return *this;
}

JTABLA& JTABLA::BORRADESDE(long n) {
    // A row number below 1 names no row to cut from: every row stays.
    const long keep = n < 1 ? count_ : std::min(n - 1, count_);
    rows_->resize(std::size_t(keep));
    count_ = keep;
    GOTOP();
    return *this;
}

bool JTABLA::SUBIR() {
    if (position_ <= 1 || position_ > count_) return false;
    Array upper = rowAt(position_ - 1);
    Array current = rowAt(position_);
    (*rows_)[std::size_t(position_ - 2)] = Value(std::make_shared<Array>(std::move(current)));
    (*rows_)[std::size_t(position_ - 1)] = Value(std::make_shared<Array>(std::move(upper)));
    GOTO(position_ - 1);
    return true;
}

bool JTABLA::BAJAR() {
    if (position_ < 1 || position_ >= count_) return false;
    Array lower = rowAt(position_ + 1);
    Array current = rowAt(position_);
    (*rows_)[std::size_t(position_)] = Value(std::make_shared<Array>(std::move(current)));
    (*rows_)[std::size_t(position_ - 1)] = Value(std::make_shared<Array>(std::move(lower)));
    GOTO(position_ + 1);
    return true;
}

bool JTABLA::SORT(const Value& field) {
    const int n = FIELDPOS(field);
    if (count_ == 0 || n == 0) return true;
    const std::size_t i = std::size_t(n - 1);
    auto at = [i](const Value& row) -> const Value& {
        static const Value nil;
        const Array& r = *row.asArray();
        return i < r.size() ? r[i] : nil;
    };
    // Stable, so that rows of one key keep the order they were entered in.
    std::stable_sort(rows_->begin(), rows_->end(),
                     [&](const Value& a, const Value& b) { return valueLess(at(a), at(b)); });
    position_ = 1;
    eof_ = bof_ = false;
    return true;
}

JTABLANUM::JTABLANUM(int length, int decimals)
    : JTABLA(std::make_shared<Array>(Array{Value(std::make_shared<Array>(
                 Array{Value("NUMERO"), Value("N"), Value(length), Value(decimals)}))}),
             nullptr) {}

JTABLANUM& JTABLANUM::NUEVO(double number) {
    if (APPEND()) XFIELDPUT(1, Value(number));
    return *this;
}

double JTABLANUM::NUMERO(long n) {
    GOTO(n);
    return FIELDGET(Value(1)).asNumber();
}

runtime::Value JTABLACAMPO(std::string name, std::string type, int length, int decimals) {
    return runtime::Value::array({runtime::Value(std::move(name)), runtime::Value(std::move(type)),
                                  runtime::Value(length), runtime::Value(decimals)});
}

}  // namespace vyr::ui
