#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commerce/document_invoicing.h"
#include "commerce/document_kinds.h"
#include "commerce/document_links.h"
#include "commerce/document_totals.h"
#include "commerce/inventory.h"
#include "data/record_watch.h"
#include "platform/window_handle.h"
#include "runtime/date.h"
#include "runtime/value.h"
#include "ui/jtabla.h"

namespace vyr::data {
class JSERVER;
}

namespace vyr::commerce {

// Which of the lines grid's columns are shown: a hidden quantity or price
// column is filled with 1 when the other is typed; hidden discount columns
// are neither filled from an item nor written back into it.
struct LineColumns {
    bool quantity = true;
    bool price = true;
    DiscountColumns discounts;
};

// The line types of a document as {caption, code} (ATIPOSAPUNTE): the
// fourteen basic ones, "IRPF" when the party is a supplier or the company
// has an IRPF account, and the two advance types on delivery notes.
std::vector<std::pair<std::string, std::string>> documentLineTypes(const std::string& kind);

// GRIDESEDITABLE: whether the cell `field` of a line of `type` may be
// edited. `itemsRight`: the user may change items; `issued`: the party is a
// customer.
bool GRIDESEDITABLE(const std::string& type, const std::string& field, bool itemsRight, bool issued,
                    const LineColumns& shown);

// The commercial document open in the editor (TALB_DATOS without its
// widgets): its header values, its party, its lines in an in-memory table
// with the fields of the kind's lines table plus CODIGO, EAN13, BASECALC,
// ACTUALIZAR and FAMILIA, and the stored lines they were loaded from.
// Nothing reaches the tables before GRABADATOS.
class CommercialDocument {
public:
    // Loads document `record` of the kind's table (0: prepares a new one,
    // dated by FECHANUEVOSALB). A delivery note keeps its invoices
    // (SICAMBIOFACT) unless `invoicing` is false.
    CommercialDocument(std::string kind, std::uint32_t record, bool invoicing = true);

    // The window the document is edited in: it owns the dialogs its line
    // rules open (the advances to offset).
    void setOwner(platform::WindowHandle owner) { owner_ = owner; }

    const DocumentKind& kind() const { return *kind_; }
    const std::string& kindLetter() const { return letter_; }
    std::uint32_t record() const { return record_; }
    double number() const { return number_; }
    bool isNew() const { return record_ == 0; }

    // The header as typed.
    runtime::Date date;
    std::string notes;
    std::string supplierNote;  // PRALBARAN, kind R
    runtime::Date supplierDate;

    // The party (AAGENTE): its record array, empty while there is none.
    const runtime::Array& party() const { return party_; }
    bool hasParty() const { return !party_.empty(); }
    // PONAGENTE: party `number` of the kind's side becomes the document's;
    // false (party left as it was) when there is none with that number.
    bool PONAGENTE(double number);
    std::string partyName() const;
    // The defaults of new lines: the party's VAT type and operation, else
    // the engine's.
    int defaultVat() const { return engine_->NIVADEF(); }
    int defaultOperation() const { return engine_->NOPDEF(); }

    // OCALCULO: the totals engine over the lines.
    CALCULAFACT& engine() { return *engine_; }
    // CALCULATOTALES: the totals of the lines up to lastAmountRow().
    struct Totals {
        double base = 0;
        double vat = 0;
        double irpf = 0;
        // The total after IRPF, increments, withholdings and disbursements;
        // shown only when one of them is there.
        double final = 0;
        bool hasFinal = false;
    };
    Totals CALCULATOTALES();

    ui::JTABLA& lines() { return lines_; }
    const std::vector<runtime::Array>& oldLines() const { return old_; }
    runtime::Date oldDate() const { return oldDate_; }
    // NULTIMOIMPORTE: the rows the totals cover.
    long lastAmountRow() const { return lastAmountRow_; }
    // A row inserted, copied or moved down within them: they cover one
    // more, so that the row pushed past the last counted one stays counted.
    void coverOneMoreRow() { ++lastAmountRow_; }
    // SIACTUALIZAR: the update mark of new item lines.
    bool updateDefault() const { return updateDefault_; }
    const std::vector<std::pair<std::string, std::string>>& lineTypes() const { return types_; }
    // The caption of line type `code`; empty for a code not in the list.
    std::string lineTypeCaption(const std::string& code) const;

    // MASREGISTROS: at least 5 blank rows at the end, appended 50 at a time
    // (25 after a type change). False when the grid cannot hold more rows.
    bool ensureBlankRows(int batch = 50);

    // GRIDPONVALOR on the current row: stores `value` in `field` with the
    // rules of each column, then gives a row without a type the free-line
    // type (or applies the row's type again). An empty value (a blank text,
    // 0, false, no date) on a row without a type is no value: the row stays
    // blank, as a cell the grid leaves without anything typed in it. The
    // answer: whether an item look-up by code or bar code found its item
    // (the grid's jump flag).
    bool GRIDPONVALOR(const std::string& field, const runtime::Value& value,
                      const LineColumns& shown);
    // GRIDPONVALORTIPO: `type` for the current row, resetting the fields it
    // does not use. An advance type ("F", "G") fills the row from the
    // party's advance account (ANTICIPO): the offset advances chosen take
    // the row and rows inserted after it, the row staying current; a row
    // that cannot be an advance becomes a free line.
    void GRIDPONVALORTIPO(const std::string& type);
    // CAMBIAIMPORTE: the current row's amount from price, quantity and
    // discounts (advance and disbursement lines keep theirs).
    void CAMBIAIMPORTE();
    // CAMBIACEART: the current row takes the item of `item` (an item array):
    // its name through PONTEXTO with `update`, its price, types and the
    // discounts of the columns `shown`.
    void CAMBIACEART(const runtime::Array& item, const LineColumns& shown, bool update = false);
    // PONTEXTO: `text` into the current row's TEXTO and continuation rows
    // ("B") inserted below it: its first piece in the row, then every
    // paragraph (CR LF) in pieces of the kind's text width less the indent
    // SANGRIAMASTEXTO, each after that many blanks; the "B" rows that
    // followed the old text go. With `update`, the row and the first
    // continuation row take the item-update default. The row stays current.
    void PONTEXTO(const std::string& text, bool update = false);
    // CAMBIACODIGO / CAMBIAEAN13: the item of that code or bar code into the
    // current row; true when one was found. A code no item has leaves an
    // item line with that code; typing the row's own code again over a
    // text changes nothing but the code; an empty one (with no bar code
    // left) makes a free line.
    bool CAMBIACODIGO(const std::string& code, const LineColumns& shown);
    bool CAMBIAEAN13(const std::string& barCode, const LineColumns& shown);
    // BUSQNOM: on an item line or a row without a type, the item whose name
    // begins with `text` (trimmed, in upper case; when several do, the one
    // the user picks by name), else the item of that code, else of that
    // bar code, fills the row. False (the row as it was) when none was
    // found or picked.
    bool BUSQNOM(const std::string& text, const LineColumns& shown);
    // COPIA (COPIAEMITIDO ... COPIAPEDIDOE): takes document `number` of
    // `source` kind over: its party when copyTakesParty says so, the party is
    // not `partyFixed` and no invoice is attached; its notes in place of
    // these; its lines (copyDocumentLines), priced again from their items
    // when copyReprices(source, `direct`). False, nothing changed, when the
    // source is not there.
    bool COPIA(const std::string& source, double number, bool direct, bool partyFixed,
               const LineColumns& shown);
    // ALMACEN: every item line takes the warehouse code.
    void setWarehouse(const std::string& code);
    // ACTUALIZARPRECIOS: prices and shown discounts of every item line from
    // its item, after asking; false when the user said no.
    bool ACTUALIZARPRECIOS(const LineColumns& shown);

    // The rows that are lines: up to the last one with a type.
    long lineCount();
    // The stored document has more lines than the grid can hold: it is
    // neither shown whole nor saved.
    bool tooLong() const;

    // The invoices of a delivery note with their split keys (AFACTURAS);
    // null when they cannot be changed here.
    DocumentInvoices* invoices() { return invoices_ ? &*invoices_ : nullptr; }
    // The quotes and orders a delivery note or customer order was made from
    // (AVINCULOS); null for the kinds that keep none.
    DocumentLinks* links() { return links_ ? &*links_ : nullptr; }

    // CONTROLERRORES: the party, the date, the number of lines and the
    // invoices; the first fault is told to the user (with the field to
    // focus) and answered.
    enum class Fault { None, Party, Date, Lines, Invoices };
    Fault CONTROLERRORES();

    // GRABADATOS: writes the document all or nothing (document_save.h):
    // the header (number for a new one; `writeHeader` then writes what the
    // window owns on the header record: numbering and mark), the items of
    // the lines marked for update, the lines, the line count and total, and
    // for delivery notes the stock counters. The caller holds the company
    // write lock. Answers the header's record number; the document is then
    // the stored one (a later save rewrites the same records). 0 when a
    // table refused its part (told): nothing is kept.
    std::uint32_t GRABADATOS(const std::function<void(data::JSERVER&)>& writeHeader,
                             const LineColumns& shown);

    // The stored document's header and lines as they were when it was
    // loaded, named before they were read: what its save may not undo of
    // another user's (data::RecordWatch). Nothing for a new document.
    data::RecordWatch& watch() { return watch_; }

private:
    friend class DocumentSave;
    void load();
    void prepareNew();
    // The party's own type `field` ("IVA" or "OPERACION"); 0 without a party.
    int partyType(const char* field) const;
    // _ACTUALIZAARTICULOS; false as ACTUALIZAARTICULOS.
    [[nodiscard]] bool updateItems(const LineColumns& shown);
    // CAMBIACODIGO and CAMBIAEAN13: `field` is the one typed, `other` the
    // other key of the item.
    bool fillFromItem(int order, const char* field, const char* other, const std::string& value,
                      const LineColumns& shown);
    runtime::Value get(const char* field);
    void put(const char* field, const runtime::Value& value);

    const DocumentKind* kind_;
    std::string letter_;
    std::uint32_t record_;
    double number_ = 0;
    runtime::Array party_;
    std::unique_ptr<CALCULAFACT> engine_;
    std::optional<DocumentInvoices> invoices_;
    std::optional<DocumentLinks> links_;
    bool updateDefault_ = false;
    std::vector<std::pair<std::string, std::string>> types_;
    ui::JTABLA lines_;
    std::vector<runtime::Array> old_;
    runtime::Date oldDate_;
    long lastAmountRow_ = 0;
    data::RecordWatch watch_;
    platform::WindowHandle owner_;
};

// Tells the user that a document of `lines` lines does not fit the grid.
void DOCUMENTODEMASIADOLARGO(std::size_t lines);

// The notes of item array `item` go after its name, on a line of their own,
// so that they become the item's continuation lines: at once while the
// company setting SIPREGUNTANOTAS is on, otherwise as the user answers the
// question put at the first item with notes of one choice from the items
// list (`answer` keeps that answer for the rest of the choice).
void itemNotesAsLines(runtime::Array& item, std::optional<bool>& answer);

}  // namespace vyr::commerce
