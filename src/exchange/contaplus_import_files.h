#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dbf/dbf_field.h"
#include "exchange/contaplus_code_page.h"
#include "runtime/date.h"

namespace vyr::dbf {
class DBSERVER;
}

namespace vyr::exchange {

// What the exchange layout asks of one field an import reads: its type (C
// characters, N numbers, written N or F, D dates), whether the file must
// have it, and the widths and decimals it may take.
struct FieldRule {
    const char* name;
    char type;
    bool required = false;
    int minWidth = 1;
    int maxWidth = 254;
    int maxDecimals = 0;
};

// A ContaPlus table read by an import (subcta.dbf, Diario.dbf): opened
// shared and read-only, without its indexes, and read in record order.
//
// The file is checked whole when it is opened, before a record is read: its
// size must agree with its header (a file cut inside a record, a header that
// counts more records than the file holds, or records past those it counts
// are refused, where the table driver would save what it can), and every
// field of the rules given must be there when required, with the type and
// widths the rule allows. A refusal, or a file that cannot be opened, is a
// runtime::Error whose description is the message for the user: in Spanish,
// naming the file and what is wrong.
//
// Visual FoxPro tables are read as well: the fields no rule names are never
// read, whatever their type; a field a rule names may be declared in the
// types that hold what the rule wants (characters of variable length,
// integers, currency and doubles for numbers, date-times for dates, of which
// the date is read) and a field marked null in the record reads as not
// given. A number field with more decimals than the rule takes, or in a
// binary type, is read when each value fits the rule: a value that would
// lose a digit, or that needs more positions, refuses the file when it is
// read (number(), a runtime::Error as above naming the record and value).
//
// The code page of its texts is decided once, at the open: by the header's
// language byte when it names one, else by the fallback given (the company
// setting, companyEncodingSetting()). Every text it answers is Windows-1252.
//
// Fields are found by name (without case, names trimmed); a field the file
// lacks is not given: its readers answer nothing, never an error.
class ContaPlusTable {
public:
    // Throws runtime::Error (see above) when the file is refused.
    ContaPlusTable(const std::filesystem::path& file, TextEncoding fallback,
                   const std::vector<FieldRule>& rules);
    virtual ~ContaPlusTable();
    ContaPlusTable(const ContaPlusTable&) = delete;
    ContaPlusTable& operator=(const ContaPlusTable&) = delete;

    TextEncoding encoding() const { return encoding_; }
    // The header names no code page: the texts follow the fallback.
    bool unmarked() const { return unmarked_; }
    // The file as messages name it: its full path.
    const std::string& name() const { return name_; }
    dbf::DBSERVER& table() { return *table_; }

    // The field's number (1-based), 0 when the file has no such field.
    int field(std::string_view name) const;
    bool hasField(std::string_view name) const { return field(name) != 0; }

    // Values of the current record's field number n (as field() answers);
    // nothing for 0. Texts keep their trailing blanks.
    std::optional<std::string> text(int n);
    std::optional<double> number(int n);
    std::optional<runtime::Date> date(int n);

    // The length of the longest value of text field n, blanks around it
    // left out, over every record; 0 for field 0. The current record stays.
    std::size_t longestText(int n);

private:
    // Whether field n's null mark (or, with `length`, its mark of a value
    // shorter than the field) is set in the current record.
    bool flagged(int n, bool length);

    std::string name_;
    std::unique_ptr<dbf::DBSERVER> table_;
    TextEncoding encoding_;
    bool unmarked_;
    // The driver itself converts the texts of tables marked DOS 437 or 850.
    bool driverConverts_ = false;
    // The rule each number field read value by value is checked against.
    std::vector<std::optional<FieldRule>> checked_;
    // Visual FoxPro's _NullFlags field (0 when none) and where each field's
    // marks stand in it.
    int nullFlags_ = 0;
    std::vector<dbf::NullFlagBits> nullBits_;
};

// One subaccount of subcta.dbf; the fields the file lacks are not given.
struct SubctaRecord {
    std::string cod;  // as read, trailing blanks kept
    std::optional<std::string> titulo;
    std::optional<std::string> nif;
    std::optional<std::string> domicilio;
    std::optional<std::string> poblacion;
    std::optional<std::string> provincia;
    std::optional<std::string> codPostal;
};

// ContaPlus's subaccount table: COD and TITULO are required, every field
// read is one of characters and COD at least 4 wide (ContaPlus's shortest
// codes).
class SubctaFile : public ContaPlusTable {
public:
    SubctaFile(const std::filesystem::path& file, TextEncoding fallback);
    // The digits of the file's subaccounts: its longest COD.
    std::size_t codeLength() { return longestText(cod_); }
    // The current record.
    SubctaRecord record();
    // TITULO of the first record whose COD equals the code, both compared
    // without trailing blanks (a lookup in code, built on the first call
    // from one pass over the file; the current record stays). Nothing when
    // no record has the code.
    std::optional<std::string> titleOf(std::string_view code);

private:
    int cod_, titulo_, nif_, domicilio_, poblacion_, provincia_, codPostal_;
    std::optional<std::unordered_map<std::string, std::string>> titles_;
};

// One row of ContaPlus's journal, with the amounts of one currency pair
// (EURODEBE/EUROHABER or PTADEBE/PTAHABER). CONCEPTO, when the file lacks
// it, reads as an empty text.
struct DiarioRow {
    std::uint32_t recno = 0;
    long asien = 0;
    runtime::Date fecha;
    std::string concepto;  // Windows-1252, trailing blanks kept
    std::string subcta;    // as read, trailing blanks kept
    double debe = 0;
    double haber = 0;
    // Debit minus credit of the other currency's pair, 0 when the file
    // lacks it: a file whose amounts stand only there was written for a
    // company that keeps the other currency.
    double otherAmount = 0;
    // The signed amount: debit minus credit.
    double amount() const { return debe - haber; }
};

// ContaPlus's journal table: ASIEN (a whole number of at most 9 digits),
// FECHA (a date), SUBCTA (characters, at least 4 wide) and the debit and
// credit of the currency read (numbers read with 2 decimals) are required;
// CONCEPTO, when there, is of characters. The other currency's pair is read
// when the file has it, unchecked (otherAmount).
class DiarioFile : public ContaPlusTable {
public:
    enum class Currency { Euros, Pesetas };
    DiarioFile(const std::filesystem::path& file, TextEncoding fallback, Currency currency);

    // Limits the visible rows to entry dates, or entry numbers, inside the
    // bounds (both included): compared in code on each row, no filter text.
    // CLEARLIMITS shows every row again. Each leaves the position where it
    // was; the caller moves (GOTOP) afterwards.
    void LIMITDATES(runtime::Date from, runtime::Date to);
    void LIMITNUMBERS(long first, long last);
    void CLEARLIMITS();

    // The current row.
    DiarioRow row();
    // The digits of the accounts of the journal: its longest SUBCTA.
    std::size_t codeLength() { return longestText(subcta_); }

private:
    int asien_, fecha_, concepto_, subcta_, debe_, haber_, otherDebe_, otherHaber_;
};

}  // namespace vyr::exchange
