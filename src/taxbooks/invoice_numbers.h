#pragma once

#include <string>

namespace vyr::data {
class FEMITIDAS;
class FRECIBIDAS;
}  // namespace vyr::data

namespace vyr::taxbooks {

// The number text of the invoice on which the table stands, from the
// company's numbering template (PLANTEMI, PLANTREC) with the invoice's
// registration date.
std::string invoiceNumberText(data::FEMITIDAS& invoices);
std::string invoiceNumberText(data::FRECIBIDAS& invoices);

}  // namespace vyr::taxbooks
