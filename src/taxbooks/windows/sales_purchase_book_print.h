#pragma once

#include <string>
#include <vector>

#include "printing/clcolreport.h"

class QWidget;

namespace vyr::taxbooks {

class LIBROSREGISTRO;

// The column sets of the sales ("V") and purchases ("C") books (19 computed
// columns) and of their summaries (fields of the summary table; the tax
// number and party columns only when separating by tax number). New arrays
// on every call.
std::vector<printing::CLCOLREPORT> FR_LREGISTROV();
std::vector<printing::CLCOLREPORT> FR_LREGISTROC();
std::vector<printing::CLCOLREPORT> FR_LRESUMENV(bool byTaxNumber);
std::vector<printing::CLCOLREPORT> FR_LRESUMENC(bool byTaxNumber);

// Prints a selected book: asks whether an invoice with several VAT rates
// gives one record per rate and opens the report window on the book (job
// 216 purchases, 217 sales) in landscape.
void IMPRIME(QWidget* owner, LIBROSREGISTRO& book, const std::string& title);
// Opens the report window on a built summary (job 218 purchases, 219
// sales) in portrait.
void RESUMENIMPRIME(QWidget* owner, LIBROSREGISTRO& book, const std::string& title,
                    bool byTaxNumber);

// The main window's entries: the accounting date range, the book's journal
// lines, then the book or its summary (which first asks whether to separate
// by tax number). A cancelled range or a range without lines does nothing.
void VENTAS(QWidget* owner);
void COMPRAS(QWidget* owner);
void RESUMENVENTAS(QWidget* owner);
void RESUMENCOMPRAS(QWidget* owner);

}  // namespace vyr::taxbooks
