#pragma once

#include <array>
#include <string_view>

namespace vyr::accounting {

// Document kinds (the journal's TIPO): which table the entry's document
// lives in, found there by its internal number NUMERO.
inline constexpr char kEmitida = 'E';   // issued invoice, company table 4
inline constexpr char kRecibida = 'R';  // received invoice, company table 14
inline constexpr char kExtra = 'X';     // extra movement, company table 7
inline constexpr char kMovBanco = 'B';  // bank movement, company table 9
inline constexpr std::string_view kDocumentKinds = "ERXB";

// Entry types (the journal's TPASIENTO) in the order the renumbering sorts
// them within one day, with their captions (source literals for TRADUCE_). An opening entry
// starts an accounting period; invoices and bank movements post as
// ordinary entries; an extra movement posts with its own type letter.
struct EntryType {
    char code;
    std::string_view caption;
};
inline constexpr char kApertura = 'A';
inline constexpr char kOrdinario = 'M';
inline constexpr std::array<EntryType, 6> kEntryTypes{{{'A', "Apertura"},
                                                       {'M', "Resto de asientos"},
                                                       {'P', "Regul. IVA"},
                                                       {'Q', "Amortización"},
                                                       {'R', "Regul. Ing/Gts"},
                                                       {'Z', "Cierre"}}};

// Bank numbers of the pseudo-banks of table 9.
inline constexpr int kBancoCompensacion = -1;
inline constexpr int kBancoRemesas = -3;

}  // namespace vyr::accounting
