#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::parties {

// What the receipt generation dialog answers when accepted: the month and
// year to generate, the documents' emission and registration dates, the
// default amount and concept (trimmed), and what to make.
struct ReceiptRun {
    int month = 0;
    int year = 0;
    runtime::Date emission;
    runtime::Date registration;
    double defaultAmount = 0;
    std::string defaultConcept;
    bool deliveryNotes = false;
    bool invoices = false;
};

// The dialog's proposal on `today`: from the 15th on, the current month;
// before it the previous one (20 days back); both dates the last day of
// that month.
struct ReceiptRunProposal {
    int month = 0;
    int year = 0;
    runtime::Date date;
};
ReceiptRunProposal receiptRunProposal(runtime::Date today);

// The dialog's checks in order: the field to go back to ("MES", "EJERCICIO",
// "EMISION", "REGISTRO") and its message, or nothing.
struct ReceiptRunFailure {
    std::string field;
    std::string message;
};
std::optional<ReceiptRunFailure> receiptRunErrors(int month, int year, runtime::Date emission,
                                                  runtime::Date registration);

// The windows of recurring receipts, installed by the party windows: the
// rules that run a generation or edit a schedule call them. Without them
// each tells the user it is not in this build and answers as cancelled.
struct ReceiptDialogs {
    // The generation dialog for customers ("C") or suppliers ("P").
    std::function<std::optional<ReceiptRun>(std::string_view kind)> generation;
    // The editor of one programmed receipt: line `n` (1-based) of `lines`,
    // or a new line appended for 0; each line is the eleven-element array
    // {record number, TIPO, AGENTE, TIPOAP, DIA, MES, EJERCICIO, IMPORTE,
    // CONCEPTO, RSEPARADO, VTO}. True when accepted.
    std::function<bool(std::vector<runtime::Array>& lines, int n)> line;
};

ReceiptDialogs& receiptDialogs();

// Through the installed windows (VGENRECIBOS and VERECIBOS).

std::optional<ReceiptRun> receiptGenerationDialog(std::string_view kind);
bool receiptLineDialog(std::vector<runtime::Array>& lines, int n);

}  // namespace vyr::parties
