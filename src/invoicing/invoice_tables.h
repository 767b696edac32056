#pragma once

namespace vyr::invoicing {

// VAT kinds: output VAT (issued invoices, customers) and input VAT
// (received invoices, suppliers).
inline constexpr char kIvaRepercutido = 'R';
inline constexpr char kIvaSoportado = 'S';

}  // namespace vyr::invoicing
