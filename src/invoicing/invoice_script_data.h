#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_handle.h"

namespace vyr::common {
class FICHEROTXT;
}
namespace vyr::data {
class FEMITIDAS;
}

namespace vyr::invoicing {

// INFOEMITIDA: everything an invoice script may need about the issued
// invoice the registry's table 4 stands on when the object is made, written
// as a text of "[SECTION]" headers and KEY=VALUE lines (Windows-1252, CR LF)
// into a new file of the program's temporary folder, then handed with the
// script to the external runner.
//
// Sections, in order: [EMPRESA], [CLIENTE], [EMITIDA], one [IVA] per VAT
// line, one [VTO] per due date each followed by one [PAGO] per payment,
// [CUENTAS] (one CUENTA_<account> line per non-zero row of the invoice's
// entry), one [ALBARAN] per delivery note the invoice invoices each followed
// by one [APUNTE] per note line. Dates are dd/mm/yy, or dd/mm/yyyy with the
// general setting SIGLO; numbers without thousands signs; texts of fields
// as stored. A backslash, a carriage return or a line feed inside a key or
// a value is written as "\\", "\r" or "\n", so that every line stays one
// KEY=VALUE pair.
class INFOEMITIDA {
public:
    explicit INFOEMITIDA(std::string script);
    ~INFOEMITIDA();
    INFOEMITIDA(const INFOEMITIDA&) = delete;
    INFOEMITIDA& operator=(const INFOEMITIDA&) = delete;

    // Writes the whole text; the invoice table ends on the invoice.
    INFOEMITIDA& GRABAR();
    // Closes the text and runs the script with the parameters ORIGEN (the
    // script) and FDATOS (the text), waiting for it; nothing is read back.
    void CERRAR(platform::WindowHandle owner);

    void EMPRESA();
    void CLIENTE();
    void EMITIDA();
    void IVA();
    void VENCIMIENTOS();
    void CUENTAS();
    void FACTURACION();
    void SITUATE();

    void WRITE(std::string_view key, std::string_view value);
    const std::string& fileName() const { return fileName_; }

private:
    void section(const char* name);

    std::string script_;
    std::string fileName_;
    std::unique_ptr<common::FICHEROTXT> text_;
    data::FEMITIDAS& invoices_;
    std::uint32_t record_;
};

// The invoice scripts: the files "*.py" of the program folder's
// "exten\internas\Emitidas\" whose names are longer than ".py", in name order,
// as full paths.
std::vector<std::string> issuedInvoiceScripts();

// The text of a value as a script reads it: "\" doubled, CR and LF written as
// "\r" and "\n".
std::string scriptValue(std::string_view value);

}  // namespace vyr::invoicing
