#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/cursor.h"
#include "runtime/value.h"

namespace vyr::ui {

// A table held wholly in memory, driven like a DBF table: rows of field
// values described by a DBF-like structure {name, type, length, decimals},
// with top, bottom, go to, skip, EOF and BOF, record number (the row's
// position), field reads and writes by position, name or symbol, row
// inserts, moves, deletes and a sort. No input or output, no orders,
// filters or deleted records; it shows no messages and raises nothing.
//
// The rows array given to the constructor or PONDATOS and the structure are
// adopted, not copied: every change made through the table is made in the
// caller's array in place (until ZAP or PONSTRU give the table a new one).
// Each row must be an array of FCOUNT values in structure order. The count is
// kept by the table's own operations; a caller that changes the length of
// the shared array itself calls PONDATOS again.
//
// Positions run 1..count for rows, count + 1 past the last row (EOF set);
// the position never falls below 1. An empty table has EOF and BOF set.
class JTABLA : public data::Cursor {
public:
    static constexpr long kMaxRows = 65535;

    // An empty table without fields (PONSTRU shapes it).
    JTABLA();
    // INIT: adopts the structure and the rows (a new empty array when rows
    // is null); position 1.
    JTABLA(runtime::ArrayRef structure, runtime::ArrayRef rows);

    JTABLA& PONSTRU(runtime::ArrayRef structure);
    JTABLA& PONDATOS(runtime::ArrayRef rows);
    const runtime::ArrayRef& DBSTRUCT() const { return structure_; }
    const runtime::ArrayRef& DATA() const { return rows_; }
    int FCOUNT() const { return fieldCount_; }

    bool GOTOP();
    bool GOBOTTOM();
    bool GOTO(long n);
    // RECNO assign: GOTO, answering the resulting position.
    long RECNO(long n);
    bool ORDERKEYGOTO(long n) { return GOTO(n); }
    // Answers not EOF.
    bool SKIP(long n = 1);
    // The first row (from row 1) whose first value equals the key by the
    // ordinary equality (a text matches a row text that begins with it;
    // numbers, dates and logicals by value), or for which a code-block key
    // answers true given the row; not found leaves the table at EOF.
    bool SEEK(const runtime::Value& key);

    bool EOF_() const { return eof_; }
    bool BOF() const { return bof_; }
    long RECNO() const { return position_; }
    long ORDERKEYNO() const { return position_; }
    long RECCOUNT() const { return count_; }
    long LASTREC() const { return count_; }
    long ORDERKEYCOUNT() const { return count_; }
    long COUNT() const { return count_; }
    bool ESTAENUNREGISTRO() const { return !eof_ && !bof_; }
    bool DELETED() const { return false; }
    int INDEXORD() const { return 1; }
    int SETORDER(const runtime::Value&) { return 1; }
    bool COMMIT() { return true; }
    bool CLOSE() { return COMMIT(); }

    // Fields by number (1..FCOUNT), name (trailing blanks ignored, compared
    // exactly with the stored name) or symbol; 0 for none.
    int FIELDPOS(const runtime::Value& field) const;
    // The current row's value; the field's blank value at EOF or past the
    // last row; nil for a field that does not exist.
    runtime::Value FIELDGET(const runtime::Value& field) const;
    runtime::Value SYMFIELDGET(const runtime::Symbol& field) const;
    // Stores and answers the value; stores nothing and answers the blank
    // value at EOF, past the last row or for no field.
    runtime::Value FIELDPUT(const runtime::Value& field, const runtime::Value& value);
    runtime::Value SYMFIELDPUT(const runtime::Symbol& field, const runtime::Value& value);
    runtime::Value XFIELDPUT(int position, const runtime::Value& value);
    std::string FIELDNAME(const runtime::Value& field) const;
    int FIELDLEN(const runtime::Value& field) const;
    // "" for C and M, 0, the empty date, false; nil for other types and for
    // no field.
    runtime::Value DEFAULTVALUE(const runtime::Value& field) const;
    // A new row of blank values, C fields as blanks to their length.
    runtime::ArrayRef EMPTYROW() const;
    // Text to value and back by the type of field `position` (1..FCOUNT).
    runtime::Value STRING2USUAL(std::string_view text, int position) const;
    runtime::Value USUAL2STRING(const runtime::Value& value, int position) const;

    // A blank row at the end (position on it) / at the position; false at
    // kMaxRows rows.
    bool APPEND();
    bool INSERT();
    // Removes the current row and stays at the same position (the last row
    // when it was the last; EOF and BOF when none is left).
    JTABLA& DELETE();
    JTABLA& ZAP();
    // Keeps rows 1..n-1 (all of them for n below 1 or past the end); then as
    // GOTOP.
    JTABLA& BORRADESDE(long n);
    // Swap the current row with the one above / below and follow it. The
    // two rows are stored back as copies, so references a caller held to
    // the old row arrays no longer point into the table.
    bool SUBIR();
    bool BAJAR();
    // Sorts ascending by the field (rows of equal values in no set order);
    // then position 1. Always true.
    bool SORT(const runtime::Value& field);

    bool SOLOLECTURA = false;

    // Cursor.
    bool goTop() override { return GOTOP() && !eof_; }
    bool goBottom() override { return GOBOTTOM() && !eof_; }
    bool goTo(std::uint32_t record) override;
    bool skip(long n) override { return SKIP(n); }
    std::uint32_t recordNumber() override { return std::uint32_t(position_); }
    bool atEnd() override { return eof_; }
    bool atBeginning() override { return bof_; }
    bool isDeleted() override { return false; }
    std::uint32_t lastRecord() override { return std::uint32_t(count_); }
    runtime::Value field(const runtime::Symbol& name) override { return SYMFIELDGET(name); }
    std::uint64_t keyCount() override { return std::uint64_t(count_); }
    std::uint64_t keyPosition() override { return std::uint64_t(eof_ ? count_ : position_); }
    bool goToKeyPosition(std::uint64_t position) override;

protected:
    void GOFORWARD(long n);
    void GOBACKWARD(long n);

private:
    void shape(runtime::ArrayRef structure);
    runtime::Array& rowAt(long position) const;
    char typeOf(int position) const;
    bool onRow() const { return !eof_ && position_ >= 1 && position_ <= count_; }

    runtime::ArrayRef rows_;
    long position_ = 1;
    long count_ = 0;
    bool eof_ = false;
    bool bof_ = false;
    runtime::Array blank_;
    runtime::ArrayRef structure_;
    std::vector<runtime::Symbol> symbols_;
    int fieldCount_ = 0;
};

// One element of a structure array: {name, type, length, decimals}.
runtime::Value JTABLACAMPO(std::string name, std::string type, int length, int decimals);

// A one-column list of numbers: the field NUMERO.
class JTABLANUM : public JTABLA {
public:
    JTABLANUM(int length, int decimals);
    // APPEND, then NUMERO := number.
    JTABLANUM& NUEVO(double number);
    // GOTO n, then the field NUMERO (0 past the end).
    double NUMERO(long n);
    long ELEMENTOS() const { return COUNT(); }
};

}  // namespace vyr::ui
