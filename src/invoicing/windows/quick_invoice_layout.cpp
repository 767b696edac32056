/*
 * Builds the dialog template for either book from two tables, one with the controls' places and
 * styles and one with their texts. quickInvoiceLayout picks the template's name and size, passes
 * both tables to bookControls with the book, then colours the found party's name. The texts are
 * keyed by control name, so a control renamed in one table has to be renamed in the other.
 */
#include "invoicing/windows/quick_invoice_layout.h"

#include <span>

namespace vyr::invoicing {

namespace {

// An empty place, such as FAREG has on the issued side, marks a control only the other book uses.
// A name inside the received place replaces the row's name there, so GBCLIENTE becomes
// GBPROVEEDOR; rows without one keep the same name in both books.
std::span<const BookControl> quickControls() {
    using enum platform::ControlKind;
    namespace ControlStyle = platform::ControlStyle;
    const auto none = ControlStyle::None;
    const auto right = ControlStyle::Right;
    const platform::ControlFont bold8{"MS Sans Serif", 8, true};
    const auto framed = ControlStyle::Centered | ControlStyle::Border;
    const platform::ControlFont boldName{"Microsoft Sans Serif", 8, true};
    // The "+" of the payment forms, larger.
    const platform::ControlFont issuedPlus{"Microsoft Sans Serif", 12, true};
    // The two books use different faces for the "+" and a row holds one font, so MASTIPOSVTO takes
    // two rows, each with the other book's place left empty.
    const platform::ControlFont receivedPlus{"MS Sans Serif", 12, true};
    // Static because the returned span only points at the array, which has to outlive the call.
    static const BookControl controls[] = {
        {GroupBox,
         "GBCLIENTE",
         {119, 4, 4, 310, 30},
         {126, 4, 4, 311, 30, "GBPROVEEDOR"},
         none,
         bold8},
        {Button, "CONFIGBUSQUEDA", {120, 6, 15, 9, 12}, {127, 6, 15, 9, 12}},
        {Button, "BUSCACLIENTE", {101, 72, 14, 16, 15}, {101, 72, 14, 16, 15, "BUSCAPROVEEDOR"}},
        {StaticText,
         "FTCLIENTE",
         {118, 90, 16, 220, 12},
         {125, 90, 16, 221, 12, "FTPROVEEDOR"},
         framed,
         boldName},
        {StaticText, "FT1", {108, 4, 46, 90, 10}, {112, 40, 56, 96, 10}, right, bold8},
        {StaticText, "FAREG", {}, {121, 189, 56, 101, 12}},
        {StaticText, "FT2", {110, 4, 64, 90, 10}, {113, 40, 74, 96, 10}, right, bold8},
        {GroupBox, "GBPROV", {}, {117, 30, 96, 260, 46}, none, bold8},
        {StaticText, "FT115", {}, {115, 40, 110, 96, 10}, right, bold8},
        {StaticText, "FAPROV", {}, {122, 190, 110, 84, 12}},
        {StaticText, "FT116", {}, {116, 40, 126, 96, 10}, right, bold8},
        {StaticText, "FT3", {111, 4, 82, 90, 10}, {114, 40, 162, 96, 10}, right, bold8},
        {GroupBox, "GBDP1", {116, 4, 100, 310, 94}, {123, 4, 196, 311, 78}, none, bold8},
        {GroupBox, "GBDP2", {115, 10, 112, 160, 64}, {120, 10, 206, 160, 64}},
        {Button, "BUSCAREP", {105, 30, 120, 13, 12}, {107, 30, 214, 13, 12}},
        {Button, "BORRAREP", {106, 30, 135, 13, 9}, {108, 30, 229, 13, 9}},
        {StaticText, "EP", {114, 49, 126, 116, 13}, {119, 49, 220, 116, 13}, ControlStyle::Border},
        {CheckBox, "PAGOINMEDIATO", {107, 32, 148, 133, 11}, {109, 32, 240, 133, 11}},
        {GroupBox, "GBDP3", {113, 174, 112, 134, 40}, {118, 174, 206, 116, 40}},
        {ComboBox, "FORMASPAGO", {109, 178, 122, 110, 59}, {110, 178, 214, 97, 59}},
        {Button, "MASTIPOSVTO", {117, 292, 123, 10, 10}, {}, none, issuedPlus},
        {Button, "MASTIPOSVTO", {}, {124, 276, 215, 10, 10}, none, receivedPlus},
        {Button, "PORDEFECTO", {112, 174, 160, 134, 12}, {111, 174, 250, 111, 11}},
    };
    return controls;
}

// A null text stands where the book has no control of that name. Accented letters are single-byte
// hex escapes, and such an escape takes in any hex digit after it, so a literal must be split when
// a letter from a to f follows one.
std::span<const BookText> quickTexts() {
    static const BookText texts[] = {
        {"GBCLIENTE", "Cliente", nullptr},
        {"GBPROVEEDOR", nullptr, "Proveedor"},
        {"CONFIGBUSQUEDA", "c", "c"},
        {"FT1", "Fecha :", "Fecha  de registro :"},
        {"FAREG", nullptr, "=> Fecha asiento"},
        {"FT2", "Importe a cobrar :", "Importe a pagar :"},
        {"GBPROV", nullptr, "Datos de la factura del proveedor"},
        {"FT115", nullptr, "Fecha :"},
        {"FAPROV", nullptr, "=> Fecha asiento"},
        {"FT116", nullptr, "N\xFAmero :"},
        {"FT3", "Vencimiento :", "Vencimiento :"},
        {"GBDP1", "Datos del cobro (opcionales)", "Datos del pago (opcionales)"},
        {"GBDP2", "Se cobra a trav\xE9s de", "Se paga a trav\xE9s de"},
        {"PAGOINMEDIATO", "Se efectua el cobro al grabar el alta",
         "Se efectua el pago al grabar este alta"},
        {"GBDP3", "Forma de cobro", "Forma de pago"},
        {"MASTIPOSVTO", "+", "+"},
        {"PORDEFECTO", "Por defecto para este cliente", "Por defecto para este proveedor"},
    };
    return texts;
}

}  // namespace

platform::DialogTemplate quickInvoiceLayout(InvoiceBook book) {
    const bool issued = book == InvoiceBook::Issued;
    platform::DialogTemplate t;
    t.name = issued ? "vNEmitidasC" : "vNRecibidasP";
    t.width = issued ? 318 : 319;
    // GBDP1, the lowest box, has to fit: it ends at 100 + 94 = 194 of 198 for issued and at 196 +
    // 78 = 274 of 277 for received.
    t.height = issued ? 198 : 277;
    // Built before the loop, which looks for the name the control ends up with in this book.
    t.controls = bookControls(book, quickControls(), quickTexts());
    // The found party's name on its own grey.
    for (platform::DialogControl& c : t.controls)
        if (c.name == (issued ? "FTCLIENTE" : "FTPROVEEDOR"))
            c.backgroundColor = issued ? 0xC0C0C0 : 0x808080;
    return t;
}

}  // namespace vyr::invoicing
