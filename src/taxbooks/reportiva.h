#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/window_handle.h"
#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::common {
class FICHEROTXT;
}
namespace vyr::data {
class FEMITIDAS;
class FRECIBIDAS;
}  // namespace vyr::data

namespace vyr::taxbooks {

// REPORTIVA: the VAT data file of a period for the spreadsheet script. The
// file "IVA_<first day>_<last day>.dat" (days as yyyymmdd) in the company
// folder holds, in Windows-1252 with CR LF, one block per invoice the VAT
// summary keeps: "[EMITIDA]" or "[RECIBIDA]" with its keys, a "[VTO]" per
// due date each followed by a "[PAGO]" per payment of it, and an "[IVA]"
// per VAT line; key lines are KEY=value, the value written as it is.
// Amounts are written as PNUMERO shows them, rates as PONDEC with two
// decimals, dates as the program shows them (an empty one as blanks of the
// same shape). CERRAR hands the file to the script
// "exten\internas\varios\reportIVA.py" through the external runner, which
// makes the spreadsheet of the same name ending in ".xls" beside it.
class REPORTIVA {
public:
    // Creates the file of the period empty (an earlier one is overwritten).
    REPORTIVA(runtime::Date from, runtime::Date to);
    ~REPORTIVA();
    REPORTIVA(const REPORTIVA&) = delete;
    REPORTIVA& operator=(const REPORTIVA&) = delete;

    // The invoice the table stands on, with its due dates and payments.
    void EMITIDA(data::FEMITIDAS& invoices);
    void RECIBIDA(data::FRECIBIDAS& invoices);
    // One VAT line row of the invoice written last, as output or input VAT.
    void REPERCUTIDO(const runtime::Array& line);
    void SOPORTADO(const runtime::Array& line);
    // Closes the file and runs the script on it, waiting for it; its
    // outcome is not looked at. Without the external runner installed
    // nothing runs and nothing is said.
    void CERRAR(platform::WindowHandle owner);

    const std::string& fileName() const { return fileName_; }

private:
    struct Invoice;
    void invoice(const Invoice& invoice);
    void IVA(std::string_view kind, const runtime::Array& line);
    void WRITE(std::string_view key, std::string_view value);

    std::string fileName_;
    std::unique_ptr<common::FICHEROTXT> text_;
};

}  // namespace vyr::taxbooks
