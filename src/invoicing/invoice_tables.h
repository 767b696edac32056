#pragma once

namespace vyr::invoicing {

// Registry numbers of the company tables of invoices and their VAT.
inline constexpr int kEmitidas = 4;    // "Emi", FEMITIDAS
inline constexpr int kTiposIva = 8;    // "Tipoiva", FIVA
inline constexpr int kRecibidas = 14;  // "Rec", FRECIBIDAS
inline constexpr int kLineasIva = 22;  // "Eriva", FERIVA
inline constexpr int kAjustes = 27;    // "Ajustes", FAJUSTES

// VAT kinds: output VAT (issued invoices, customers) and input VAT
// (received invoices, suppliers).
inline constexpr char kIvaRepercutido = 'R';
inline constexpr char kIvaSoportado = 'S';

}  // namespace vyr::invoicing
