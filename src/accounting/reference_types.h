#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "printing/jrepform.h"
#include "runtime/date.h"

namespace vyr::accounting {

// The maintenance of the reference types of one kind (table 15) and of the
// records that carry each one (table 16), as the reference list and its
// editor run it. See references.h for the tables and the kinds.

// The number a new type of `kind` takes: one more than the highest number of
// the kind, 1 when the kind has none (so a deleted type's number comes back
// only when no higher one exists). Past 999, the width of NUMERO, the user
// is told and the answer is 0: no number is ever given twice.
int NUEVONUMEROREFERENCIA(std::string_view kind);

// Deletes the type on which table 15 stands: refused with a message while
// any record carries it; otherwise after the question "¿ Borramos esta
// referencia ?" and under the company write lock. True when deleted.
bool BORRAREFERENCIA();

// One record that carries a type: its row in table 16 (0 for one added in
// the editor and not yet saved) and its NUMERO.
struct ReferenceCarrier {
    std::uint32_t row = 0;
    double number = 0;
    bool operator==(const ReferenceCarrier&) const = default;
};

// The carriers of type `number` of `kind`, in the order of table 16.
std::vector<ReferenceCarrier> referenceCarriers(std::string_view kind, int number);

// What the editor of one type holds between loading and saving: its text and
// its carriers as read and as the user leaves them. Nothing is written
// before save().
class ReferenceTypeEdit {
public:
    explicit ReferenceTypeEdit(std::string_view kind);

    // Loads type record `record` of table 15 (0: a new type, empty text and
    // no carriers).
    void load(std::uint32_t record);
    // Adds a carrier by its NUMERO; false, adding nothing, when present.
    bool add(double number);
    // Removes the carrier at `index` of carriers(); nothing when out of range.
    void remove(std::size_t index);
    void removeAll() { carriers_.clear(); }

    // Saves the type with `text` and its carriers (the caller holds the
    // company write lock): a new type takes NUEVONUMEROREFERENCIA; rows are
    // appended for added carriers and deleted for removed ones, and a
    // carrier removed and added again keeps its row. False, writing
    // nothing, when a new type gets no number. Table 15 is left on the type.
    bool save(std::string_view text);

    const std::string& kind() const { return kind_; }
    std::uint32_t record() const { return record_; }
    int number() const { return number_; }
    const std::string& text() const { return text_; }
    const std::vector<ReferenceCarrier>& carriers() const { return carriers_; }

private:
    std::string kind_;
    std::uint32_t record_ = 0;
    int number_ = 0;
    std::string text_;
    std::vector<ReferenceCarrier> read_;
    std::vector<ReferenceCarrier> carriers_;
};

// How a carrier shows in the editor's list and in the print: the kind's
// word, its displayed number, its description, its account and its date,
// as the description of documents (CPERX) tells them; a carrier of kind
// "X" is an extra movement itself, not one of its lines.
struct CarrierDescription {
    std::string kindWord;
    std::string number;
    std::string description;
    std::string account;
    runtime::Date date;
};
// The describer of carriers, which the invoices install with their
// description of documents; until then a carrier shows its kind's word and
// its number alone.
using CarrierDescriber = std::function<CarrierDescription(std::string_view kind, double number)>;
CarrierDescriber& carrierDescriber();
CarrierDescription describeCarrier(std::string_view kind, double number);

// The lines of the print of a kind's types, walking table 15 from its first
// record as its order and scopes show it: layout 1, the type's text; then
// layout 2 per carrier: 10 blanks, the description padded to 30, the number
// to 15, the account to the company's account-digit count and the date as
// text to 10.
std::vector<printing::FormLine> referencePrintLines(std::string_view kind);

}  // namespace vyr::accounting
