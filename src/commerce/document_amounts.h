#pragma once

#include <string>
#include <utility>
#include <vector>

#include "runtime/value.h"
#include "ui/grid_definition.h"

namespace vyr::commerce {

// The line types of commercial documents and the small amount routines every
// document, invoice made from documents and printed document rests on.
// DESCUENTA, DESCUENTAPRECIO, PONDECP and PONDECQ live with the item prices
// (item_prices.h).

// Line type codes (TIPO of a document line).
namespace line_type {
inline constexpr char kItem = '0';
inline constexpr char kFree = '1';
inline constexpr char kCommercialDiscount = '2';
inline constexpr char kPromptPayment = '3';
inline constexpr char kGroupDiscountEnd = '4';
inline constexpr char kGroupDiscountStart = '5';
inline constexpr char kIrpf = '6';
inline constexpr char kGroupTotal = '7';
inline constexpr char kGroupExtraText = '8';
inline constexpr char kExtraText = '9';
inline constexpr char kNoteText = 'A';
inline constexpr char kItemText = 'B';
inline constexpr char kIncrement = 'C';
inline constexpr char kWithholding = 'D';
inline constexpr char kDisbursement = 'E';
inline constexpr char kAdvanceCreate = 'F';
inline constexpr char kAdvanceOffset = 'G';
inline constexpr char kRounding = 'H';
}  // namespace line_type

// One entry of a line-type list: the text shown and the code stored.
using LineTypeChoice = std::pair<std::string, std::string>;

// TIPOSAPUNTE: the 14 line types offered to the user, texts translated, in
// their fixed order (IRPF and the advances are added by the document window).
std::vector<LineTypeChoice> TIPOSAPUNTE();

// ALBCOLDLV: the 24 column definitions of the document-lines grid. `types`
// becomes the choices of the TIPO column; `kind` (the document kind letter)
// names the company setting of the text column's width ("E_ANCHOTEXTO" for
// issued delivery notes; absent or 0 gives 128).
ui::GridDefinitions ALBCOLDLV(const std::vector<LineTypeChoice>& types, const std::string& kind);

// The width of the text of a line of documents of `kind`: the setting named
// by the kind letter and "_ANCHOTEXTO", 128 when absent or 0.
int documentTextWidth(const std::string& kind);

// ALBTEXTOIMPRIMIR: the text a line of type `type` prints in the text
// variable `variable`: type "9" in TEXTOEXTRA, "8" in TEXTOGRUPOEXTRA, "A" in
// TEXTOALBARAN, every other type in TEXTO; empty anywhere else.
std::string ALBTEXTOIMPRIMIR(const std::string& variable, const std::string& type,
                             const std::string& text);

// A stored text without its trailing blanks; empty for a value that is not
// a text.
std::string storedText(const runtime::Value& value);

// REDONDEA: `amount` rounded to the company's amount decimals, halves away
// from zero.
double REDONDEA(double amount);

}  // namespace vyr::commerce
