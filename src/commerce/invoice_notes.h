#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commerce/document_invoicing.h"
#include "commerce/document_totals.h"
#include "platform/window_handle.h"
#include "runtime/value.h"

namespace vyr::commerce {

// PLANTALB: the number text of the note on which the note table of `notes`
// stands, trimmed.
std::string noteNumberText(CLALBARANES& notes);

// The totals an invoice editor shows for its notes.
struct InvoiceNotesTotals {
    double base = 0;        // BASE
    double vatBase = 0;     // BASEIVA
    double vat = 0;         // IVA
    double irpf = 0;        // IRPFIMPORTE
    double deductions = 0;  // IRPF + withholdings + increments - disbursements
    double finalTotal = 0;  // the engine's TOTAL at the amount decimals
};

// What "Rehacer factura" does after its two questions, besides taking the
// notes' total for the invoice (and its declared total), which it always does.
struct InvoiceRedo {
    bool redoVat = false;  // the VAT lines are worked out again from the total
    bool redoDueDates = false;
};

// The delivery notes of one issued ("E") or received ("R") invoice as its
// invoicing tab edits them: the links as read and as edited, their list
// rows, their totals through the invoice's engine, and the writing back of
// the links when the invoice is saved.
class InvoiceNotes {
public:
    explicit InvoiceNotes(const std::string& kind);

    CLALBARANES& notes() { return notes_; }
    CALCULAFACT& engine() { return *engine_; }
    const std::vector<runtime::Array>& AALBARANES() const { return links_; }
    // The note number of link n (from 1).
    double noteNumber(int n) const;

    // LEEALBARANES: the links of invoice `invoice` as stored.
    void LEEALBARANES(double invoice);
    // PONALBARANES: a new invoice made from `links`.
    void PONALBARANES(const std::vector<runtime::Array>& links);
    // REINICIA: no links.
    void REINICIA();

    // The list's rows: date, note number, amount, lines, CPI letters, split
    // key and observations (line breaks shown as " |+| ").
    std::vector<std::vector<std::string>> rows();

    // MAS: the notes chosen for invoice `invoice` of `party`; the number of
    // links added.
    int MAS(platform::WindowHandle owner, double invoice, double party);
    // Appends the whole note of record `record` of the note table (NUEVO).
    void addNote(std::uint32_t record);
    // MODIFICAR after the note's editor returned record `record` for link n
    // (from 1): the link follows the note, or is dropped when its split no
    // longer matches the note's keys. False when it was dropped.
    bool refresh(int n, std::uint32_t record);
    // MENOS: after "¿ Quitamos este albarán ?", link n goes.
    bool MENOS(int n);
    // ARRIBA, ABAJO: link n moves; its new position (n when it could not).
    int ARRIBA(int n);
    int ABAJO(int n);
    // ORDENARFECHAMAS / ORDENARFECHAMENOS.
    void sortByDate(bool oldestFirst);
    // ORDENARLIBRE's result: the old positions (from 1) in their new order;
    // a list that is not a reordering of every link changes nothing.
    void reorder(const std::vector<long>& oldPositions);

    // CALCULATOTALES.
    InvoiceNotesTotals CALCULATOTALES();
    // The warning when the notes' final total and the invoice's total differ
    // beyond 0.001; nothing when they agree or there is no link.
    std::optional<std::string> mismatch(const InvoiceNotesTotals& totals,
                                        const std::string& invoiceTotalText) const;
    // DAMECALCULAFACTTOTAL: nothing without links; otherwise the final total
    // (the engine then holds the notes' totals).
    std::optional<double> DAMECALCULAFACTTOTAL();
    // CAMBIARFACTURA's questions, after the caller has taken the notes' total
    // for the invoice: "¿ Rehacemos el %1 ?" runs `redoVat` on yes, then
    // "¿ Rehacemos los vencimientos ?" runs `redoDueDates` on yes. A total left
    // apart from its VAT lines is what the invoice's own save check asks about.
    InvoiceRedo CAMBIARFACTURA(const std::function<void()>& redoVat,
                               const std::function<void()>& redoDueDates);

    // _GRABAALBARANES: writes the differences between the links as read and
    // as edited. The caller holds the company write lock. False, the user
    // told, when a table refused its part (CLALBARANES::GRABAFACTURA): the
    // invoice's save then fails and is taken back, the links left as edited.
    [[nodiscard]] bool GRABAALBARANES(double invoice);

private:
    std::string kind_;
    CLALBARANES notes_;
    std::unique_ptr<CALCULAFACT> engine_;
    std::vector<runtime::Array> links_, read_;
};

}  // namespace vyr::commerce
