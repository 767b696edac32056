#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "printing/clcolreport.h"

namespace vyr::invoicing {

// Additional information of records: up to 26 labelled values per record
// ("A" to "Z", the labels defined once per kind of record in "EtiCod"), a
// list of external document paths ("*") and the attached files ("?", see
// attachments.h), all in "EtiDat" keyed TIPO+STR(NUMERO,10)+CLAVE.

// CTIPOINFOADICIONAL: the kind letter of a table's records ("" for a table
// without additional information); SIINFOADICIONAL: whether the general
// settings show its page.
std::string CTIPOINFOADICIONAL(int table);
bool SIINFOADICIONAL(int table);

// The list stored under `key` ("*" or "?") of record `number` of `kind`:
// its rows' pieces joined as stored, the end trimmed, split at ";".
std::vector<std::string> readInfoList(std::string_view kind, double number, std::string_view key);
// Writes the list: the elements joined by ";", cut into pieces of 64
// characters that reuse the record's rows of that key in order, append the
// missing ones and blank the surplus (an empty list leaves none). False,
// the user told, at a row that could not be written or deleted.
[[nodiscard]] bool writeInfoList(std::string_view kind, double number, std::string_view key,
                                 const std::vector<std::string>& elements);

// CLINFOADICIONAL: the labels of one kind and the values and external
// references of one record.
class CLINFOADICIONAL {
public:
    using Letters = std::array<std::string, 26>;

    CLINFOADICIONAL(std::string_view kind, double number);

    // Reads the kind's labels from "EtiCod", which is closed afterwards
    // (data::BASESERVIDORES::closeAfterReading) and opened again on its next
    // use.
    void LEEETIQUETAS();
    void LEEDATOS(double number);

    const Letters& AETIQUETAS() const { return labels_; }
    const Letters& ADATOS() const { return values_; }
    const std::vector<std::string>& AEXTERNOS() const { return references_; }

    // GRABA: writes the labels and values that differ from those read (an
    // empty one deletes its row) and the references, then empties the values
    // and references and reads the labels again: the owner reads the record
    // again (LEEDATOS) before another GRABA. False, the user told, at the
    // first row that could not be written or deleted: the caller's save
    // fails.
    [[nodiscard]] bool GRABA(double number, const Letters& labels, const Letters& values,
                             const std::vector<std::string>& references);

    // LEECAMPO: the value of column "IA" + letter of record `number`.
    std::string LEECAMPO(double number, std::string_view name) const;
    // GRABADLV: writes one such cell (an empty value deletes its row). False,
    // the user told, when the row could not be written or deleted.
    [[nodiscard]] bool GRABADLV(double number, std::string_view name, std::string_view value) const;
    // FMVARIABLE: the value of a letter "A" to "Z", "" otherwise.
    std::string FMVARIABLE(std::string_view letter) const;

private:
    std::string kind_;
    double number_ = 0;
    Letters labels_;
    Letters values_;
    std::vector<std::string> references_;
};

// FRINFOADICIONAL: one printable column per defined label of the table's
// kind, keyed "IA" + the letter, not shown by default.
void FRINFOADICIONAL(int table, std::vector<printing::CLCOLREPORT>& columns);

}  // namespace vyr::invoicing
