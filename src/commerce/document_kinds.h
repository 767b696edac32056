#pragma once

#include <string>

namespace vyr::commerce {

// What sets the five kinds of commercial documents apart: "E" issued
// delivery note, "R" received delivery note, "P" quote, "C" order to a
// supplier, "F" order from a customer.
struct DocumentKind {
    char letter;
    int headerTable;         // F_albEmi 30, F_albRec 31, F_albPre 33, F_albPed 40, F_albPedE 47
    int linesTable;          // F_apu 35 for delivery notes, f_ApuPre 36 otherwise
    bool issued;             // the party is a customer (sale prices, output VAT)
    const char* partyField;  // CLIENTE or PROVEEDOR
    const char* noun;        // the document's word in the editor's caption
    const char* side;        // "VENTAS" / "COMPRAS" before a delivery note's caption, or ""
    const char* printPrefix;
    const char* helpKey;
    const char* listCaption;    // "Edición de ..." of the list window
    const char* chooseCaption;  // "Elija un ..." of the list as a chooser
    const char* layoutKey;      // the list window's layout key
    const char* entryName;      // the main window's command name of its list
    const char* savedText;      // what a save tells: %1 the number, %2 the party
};

// The kind of letter `kind`; nullptr for any other text.
const DocumentKind* findDocumentKind(const std::string& kind);
// The same for a kind the caller knows to be one of the five (throws
// std::invalid_argument otherwise: a fault of the program).
const DocumentKind& documentKind(const std::string& kind);

// Delivery notes move stock and go into invoices.
bool isDeliveryNote(const std::string& kind);

// The editor's caption: side + " : " for delivery notes, then "Nuevo" or
// "Edición de un" and the kind's noun, each word translated.
std::string documentEditorCaption(const std::string& kind, bool isNew);
// The list window's caption: side + " : " (when the kind has one) and the
// editing or choosing caption.
std::string documentListCaption(const std::string& kind, bool choosing);

}  // namespace vyr::commerce
