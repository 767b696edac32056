#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/window_handle.h"
#include "runtime/value.h"

namespace vyr::data {
class JSERVER;
}
namespace vyr::ui {
class JTABLA;
}

namespace vyr::commerce {

class CALCULAFACT;

// Positions (from 1) in a note row of "F_albEmi" or "F_albRec" (the record
// number first, then the fields in table order). A split row is a note row
// standing for one split of the note: its amount, line count and CPI are the
// split's, its ESTADOREP element holds the split key and its ORDEN the place
// of the split on the invoice.
struct NotePositions {
    int table, NUMERO, CNUMERO, TIPONUM, CNUMALT, FECHA, AGENTE, FACTURA, IMPORTE, APUNTES, CPI,
        ORDEN, ESTADOREP, NOTAS, PRALBARAN;
};

// Positions (from 1) in a row of "F_albRep" as LEEFACTURAS gives them.
namespace split_row {
inline constexpr int kRecord = 1;
inline constexpr int kTipo = 2;
inline constexpr int kAlbaran = 3;
inline constexpr int kFactura = 4;
inline constexpr int kImporte = 5;
inline constexpr int kApuntes = 6;
inline constexpr int kCpi = 7;
inline constexpr int kOrden = 8;
inline constexpr int kReparto = 9;
}  // namespace split_row

// A row already in an invoice's list of notes: the note and its split key
// (blank for a whole note).
using ListedNote = std::pair<double, std::string>;

// What choosing notes opens, installed by the windows library: the
// multiple-choice list "Elija albaranes" over display rows (the chosen
// positions from 1, none when cancelled) and the customers' or suppliers'
// list restricted to `parties` (the chosen party's number, 0 for none).
struct NoteChoosers {
    std::function<std::vector<long>(platform::WindowHandle owner,
                                    const std::vector<std::vector<std::string>>& rows, bool issued)>
        chooseNotes;
    std::function<double(platform::WindowHandle owner, bool issued,
                         const std::vector<double>& parties)>
        chooseParty;
};
NoteChoosers& noteChoosers();

// CLALBARANES: the invoicing of delivery notes of one side, "E" issued
// ("F_albEmi", customers) or "R" received ("F_albRec", suppliers). A note is
// invoiced whole through its FACTURA, or in splits (the distinct split keys
// of its lines, neither blank nor "X"), one "F_albRep" row per split on an
// invoice; ESTADOREP tells " " whole, "P" split and partly invoiced, "C"
// split and completely invoiced (FACTURA then the first split's invoice).
// Writers expect the caller to hold the company write lock; every search
// works on the table's orders, never through a filter.
class CLALBARANES {
public:
    explicit CLALBARANES(const std::string& kind);

    const std::string& kind() const { return kind_; }
    bool issued() const { return issued_; }
    const NotePositions& positions() const { return positions_; }
    // SALB: the note table of the registry.
    data::JSERVER& SALB();

    // MIRAAPUREPARTOS: the split keys of the note's stored lines, in the
    // order of their first line.
    std::vector<std::string> MIRAAPUREPARTOS(double note);
    // LEEFACTURAS: the invoices of the note on which the note table stands, as
    // "F_albRep" rows: the note's own FACTURA first (a whole note), then its
    // split rows.
    std::vector<runtime::Array> LEEFACTURAS(double note);
    // PONFACTURAYREPARTO: the note's FACTURA and ESTADOREP from its split keys
    // and split rows (those of a note without keys deleted); the note table
    // is left on the note in NUMERO order. True also for a note that does not
    // exist; false, the user told, when the note table is read-only or a
    // split row to delete is held by another user.
    [[nodiscard]] bool PONFACTURAYREPARTO(double note);
    // GRABAFACTURAREP: writes `rows` (the note's invoices, "F_albRep" rows) on
    // the note where the note table stands, reusing the records of
    // `previous` and deleting those left over (no invoice: FACTURA 0 and " ",
    // "P" when the lines have split keys); each split row gets the
    // totals of its key. False, the user told, when a table is read-only or
    // a row to delete is held by another user: the caller's save then fails
    // and is taken back.
    [[nodiscard]] bool GRABAFACTURAREP(std::vector<runtime::Array> previous,
                                       const std::vector<runtime::Array>& rows);
    // LEELISTA: the note rows and split rows of `invoice`, by ORDEN (0 last),
    // then date, then number.
    std::vector<runtime::Array> LEELISTA(double invoice);
    // GRABAFACTURA: writes the invoice's edited list back: places unchanged
    // at the end of both lists stay, every other row read is released, every
    // other row edited is assigned with its place. Removes elements of both.
    // False, the user told, when a table is read-only or a row to delete is
    // held by another user: the invoice's save then fails and is taken back.
    [[nodiscard]] bool GRABAFACTURA(double invoice, std::vector<runtime::Array>& read,
                                    std::vector<runtime::Array>& edited);
    // The notes of `party` that `invoice` (0: a new one) may take: whole notes
    // not invoiced (or on this invoice), and the splits of partly invoiced
    // notes that no invoice holds, totalled by key; rows of `listed` are left
    // out, and so is every other split of a note listed by a split.
    std::vector<runtime::Array> pendingNotes(double invoice, double party,
                                             const std::vector<ListedNote>& listed);
    // The display rows of the chooser for `rows` (date, number, lines,
    // amount, key, orders and, received, the supplier's note number).
    std::vector<std::vector<std::string>> chooserRows(const std::vector<runtime::Array>& rows);
    // ELIGELIBRES: the notes chosen among pendingNotes; a party of 0 is asked
    // first (ELIGEAGENTE). Two splits of one note chosen together are refused
    // and the list shown again.
    std::vector<runtime::Array> ELIGELIBRES(platform::WindowHandle owner, double invoice,
                                            double party, const std::vector<ListedNote>& listed);
    // ELIGEAGENTE: a party among those with notes pending; 0 when none.
    double ELIGEAGENTE(platform::WindowHandle owner);
    // CALCULATOTALESFACTURA: the total of the invoice's notes, each split by
    // its own key, rounded to the amount decimals.
    double CALCULATOTALESFACTURA(double invoice);
    // Loads the lines of `links` (note rows and split rows) into `engine`'s
    // table in list order and adds each note's lines for its own split key,
    // so the table holds every note's lines and a split link counts only its
    // own lines, whatever the other links' keys.
    void totalNotes(CALCULAFACT& engine, const std::vector<runtime::Array>& links);

private:
    runtime::Array noteRow();
    std::vector<runtime::Array> splitRows(double note);
    void writeSplitTotals(double note, const std::string& key);

    std::string kind_;
    bool issued_;
    std::string vatKind_;
    NotePositions positions_;
};

// LINEAALBARANEMITIDO: the trimmed text of the n-th line (from 1) with a
// text of the issued delivery notes of issued invoice `invoice`, the notes
// in their place on the invoice (a note on it by a split gives all its
// lines); empty when there are fewer.
std::string LINEAALBARANEMITIDO(double invoice, int n);

// TXTPEDIDOS: "Pedido <number> " for every order a note was made from.
std::string TXTPEDIDOS(bool issued, double note);

// PLANTFACTURA: the number text of invoice `invoice` of the issued (4) or
// received (14) invoice table in `order`; empty when not found or 0.
std::string PLANTFACTURA(int table, int order, double invoice);

// The invoices of one delivery note with the split key each takes, as the
// invoices panel of the document page edits them (AFACTURAS, rows in the
// shape of "F_albRep"), checks them and writes them with the note.
class DocumentInvoices {
public:
    explicit DocumentInvoices(const std::string& kind) : kind_(kind) {}

    // FACTURASLEE: the invoices of the note on which `notes` stands.
    void FACTURASLEE(CLALBARANES& invoicing);
    const std::vector<runtime::Array>& AFACTURAS() const { return invoices_; }
    // FACTURASCLAVESREPAPU: the split keys of the page's lines.
    static std::vector<std::string> FACTURASCLAVESREPAPU(ui::JTABLA& lines);
    // FACTURASESTADO: "Pendiente" or "Facturado".
    std::string FACTURASESTADO(ui::JTABLA& lines) const;
    // The key a new invoice takes (FACTURAMAS step 2): nothing after an error
    // message.
    std::optional<std::string> keyForNewInvoice(ui::JTABLA& lines) const;
    // Adds `invoice` with `key` unless the list has it; the new row's
    // position, 0 when nothing was added.
    int addInvoice(double invoice, const std::string& key);
    // FACTURAMENOS: removes row n (from 1).
    void FACTURAMENOS(int n);
    // FACTURAREPARTO: gives row n (0: the first) the next free key; false
    // after an error message.
    bool FACTURAREPARTO(int n, ui::JTABLA& lines);
    // FACTURASERRORES: true when the list can be saved; otherwise the error
    // message (the caller shows it and puts the focus on the list). Every
    // invoice is checked: a blank, repeated or unknown key is refused even
    // after every key of the lines found its invoice, so no line is invoiced
    // twice.
    std::optional<std::string> FACTURASERRORES(ui::JTABLA& lines) const;
    // FACTURASGRABA: writes the list to the note on which the note table
    // stands and to "F_albRep" (after the note's lines were written), reusing
    // the rows the note holds. False as GRABAFACTURAREP; the list then stays
    // as edited.
    [[nodiscard]] bool FACTURASGRABA(CLALBARANES& invoicing);

private:
    std::string kind_;
    std::vector<runtime::Array> invoices_, read_;
};

}  // namespace vyr::commerce
