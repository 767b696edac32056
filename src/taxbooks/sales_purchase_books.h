#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "printing/report_provider.h"
#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::data {
class FDIARIO;
class FDIARIOTXT;
class FEMITIDAS;
class FRECIBIDAS;
}  // namespace vyr::data

namespace vyr::common {
class LISTAORDENADA;
}

namespace vyr::dbf {
class DBSERVER;
}

namespace vyr::taxbooks {

// LIBROSREGISTRO: the book of sales and income ("V") or of purchases and
// expenses ("C") taken from the journal: every line of a chosen period on
// an account of the book's groups, outside opening, regularisation and
// closing entries, is one record; a line of an invoice also carries its
// party, number, operation type and the share of the invoice's deductible
// VAT lines that its amount reaches. The object answers the report window
// for the book (NUEVOREGISTRO, FUNCION) and, once RESUMENCREA has added the
// book up by account, for its summary (NUEVORESUMEN).
class LIBROSREGISTRO : public printing::ReportProvider {
public:
    // One book record; a continuation record (one more VAT line of the same
    // journal line) has only the VAT values.
    struct Record {
        runtime::Date FECHA;
        std::string CUENTA;
        double ASIENTO = 0;
        std::string DESCRIPC;
        std::string FACTURA;
        std::string NIF;  // as stored, blanks kept
        double IMPORTE = 0;
        double NETO = 0;
        double IVA = 0;
        double PIVA = 0;
        double PRE = 0;
        double RE = 0;
        double TOTAL_IVA = 0;
        std::string DOCU;
        std::string TIPOOP;
        std::string AGENTE;
        std::string CONCEPTO;
    };

    // Takes the company's journal, journal texts and invoice tables.
    LIBROSREGISTRO();
    ~LIBROSREGISTRO() override;

    // Selects the book's journal lines: dated from `from` to `to`, of an
    // entry type other than "A", "R" and "Z", on an account that begins
    // with one of the ","-separated prefixes of `groups` (taken as typed; an
    // empty piece matches nothing). True when there is at least one.
    bool MARCAFECHAS(const std::string& groups, runtime::Date from, runtime::Date to);

    // The book's walk: true starts it (and forgets the invoice read last, so
    // that every walk gives the same records), false moves on; 1 with a
    // record filled, 0 at the end.
    int NUEVOREGISTRO(bool first);
    // A column's value for the current record: the record's values by key;
    // TOTAL the amount with the VAT, the first record of an invoice with
    // several VAT lines also carrying the VAT of the others; NUMERO the
    // running number, whose start is asked ("Indica el número inicial", five
    // digits, over the report window) the first time it is shown. Anything else is nil.
    runtime::Value FUNCION(runtime::Symbol key);

    // Adds the whole book up by account, or by account and party tax number
    // (`byTaxNumber`), into the summary list, under a wait box.
    void RESUMENCREA(bool byTaxNumber);
    // The summary's walk over its list in key order: 1 on a row, 0 at the
    // end.
    int NUEVORESUMEN(bool first);
    // The summary list's table (null before RESUMENCREA or after closing).
    dbf::DBSERVER* summaryTable();
    void closeSummary();

    // The report protocol: the summary's walk once it exists, else the
    // book's; the summary's columns are its table's fields.
    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;
    // The report window owns the starting-number question.
    void setReportWindow(platform::WindowHandle window) override { reportWindow_ = window; }

    const Record& record() const { return record_; }
    data::FDIARIO& journal() { return journal_; }

    std::string CLIBRO = "V";
    bool SIUNALINEA = false;
    bool SIPIDENUMERO = true;

private:
    void NUEVOREGISTROFACT();
    void NUEVOREGISTRONOFACT();
    void NUEVOREGISTROIVA();
    void ADJUDICALINEAIVA();
    // Date, amount, account, its description and entry of the journal line.
    void lineValues();
    bool moveTo(std::size_t index);

    data::FDIARIO& journal_;
    data::FDIARIOTXT& texts_;
    data::FEMITIDAS& issued_;
    data::FRECIBIDAS& received_;

    std::vector<std::uint32_t> lines_;
    std::size_t next_ = 0;
    Record record_;
    bool SIPENDIENTE = false;
    std::vector<runtime::Array> AIVA;
    double NRESTO = 0;
    double NARRASTRE = 0;
    double NFACTURAANT = 0;
    std::string CTIPOANT;
    int NNUMERO = 0;
    int NCONTADOR = 0;
    std::unique_ptr<common::LISTAORDENADA> OLISTA;
    platform::WindowHandle reportWindow_;
};

}  // namespace vyr::taxbooks
