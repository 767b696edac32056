/*
 * Defines the constructors of the reusable field descriptions. Fixed formats come from a macro
 * that passes label, type, width and decimals to FIELDSPEC and then sets the picture; formats that
 * depend on an argument or on the company's decimals are written out by hand. Company settings are
 * read during construction, so a description made before a change keeps the old shape.
 */
#include "data/field_formats.h"

#include <string>

#include "core/globals.h"
#include "data/company_context.h"
#include "runtime/text.h"

namespace vyr::data {

namespace {

dbf::HYPERLABEL label(const char* name) { return dbf::HYPERLABEL(runtime::Symbol(name)); }

// Room for 12 characters plus the point and the decimals: 2 decimals give 12 + 3 = 15. With none,
// 2 is added instead, giving 14, the length of "99,999,999,999".
int amountWidth(int decimals) { return 12 + (decimals > 0 ? decimals + 1 : 2); }

}  // namespace

// LABEL is separate from NAME because two classes may share a label, as FE2N and FE2N0 do.
// TEMPLATE is evaluated at each construction.
#define VYR_FORMAT(NAME, LABEL, TYPE, LEN, DEC, TEMPLATE) \
    NAME::NAME() : FIELDSPEC(label(LABEL), TYPE, LEN, DEC) { PICTURE(TEMPLATE); }

// In the pictures "!" turns letters to upper case, "9" takes digits and "X" takes any character.
// "@Z" shows zero as blank, which is how FE2N differs from FE2N0.
VYR_FORMAT(C1M, "C1M", 'C', 1, 0, "!")
VYR_FORMAT(C3M, "C3M", 'C', 3, 0, "!!!")
VYR_FORMAT(C4M, "C4M", 'C', 4, 0, "!!!!")
VYR_FORMAT(C5N, "C5N", 'C', 5, 0, "99999")
VYR_FORMAT(C11M, "C11M", 'C', 11, 0, runtime::replicate("!", 11))
VYR_FORMAT(C15M, "C15M", 'C', 15, 0, runtime::replicate("!", 15))
VYR_FORMAT(C20, "C20", 'C', 20, 0, runtime::replicate("X", 20))
VYR_FORMAT(C20M, "C20M", 'C', 20, 0, runtime::replicate("!", 20))
VYR_FORMAT(C20N, "C20N", 'C', 20, 0, runtime::replicate("9", 20))
VYR_FORMAT(C24, "C24", 'C', 24, 0, runtime::replicate("!", 24))
VYR_FORMAT(C24IBAN, "C24IBAN", 'C', 24, 0, "!!" + runtime::replicate("9", 22))
VYR_FORMAT(C30, "C30", 'C', 30, 0, runtime::replicate("X", 30))
VYR_FORMAT(C30M, "C30M", 'C', 30, 0, runtime::replicate("!", 30))
VYR_FORMAT(C40, "C40", 'C', 40, 0, runtime::replicate("X", 40))
VYR_FORMAT(C40M, "C40M", 'C', 40, 0, runtime::replicate("!", 40))
VYR_FORMAT(C64, "C64", 'C', 64, 0, runtime::replicate("X", 64))
VYR_FORMAT(C64M, "C64M", 'C', 64, 0, runtime::replicate("!", 64))
VYR_FORMAT(C128, "C128", 'C', 128, 0, runtime::replicate("X", 128))
VYR_FORMAT(C128M, "C128M", 'C', 128, 0, runtime::replicate("!", 128))
VYR_FORMAT(D8, "D8", 'D', 8, 0, "@D")
VYR_FORMAT(FE2N, "FE2N", 'N', 2, 0, "@Z 99")
VYR_FORMAT(FE2N0, "FE2N", 'N', 2, 0, "99")
VYR_FORMAT(FE3N, "FE3N", 'N', 3, 0, "@Z 999")
VYR_FORMAT(FE4N, "FE4N", 'N', 4, 0, "9999")
VYR_FORMAT(FE8N, "FE8N", 'N', 8, 0, "99999999")
VYR_FORMAT(FE13N, "FE13N", 'C', 13, 0, "9999999999999")
VYR_FORMAT(FE5_2, "FE5_2", 'N', 6, 2, "99.99")
VYR_FORMAT(FE6_2, "FE6_2", 'N', 7, 2, "9999.99")
VYR_FORMAT(FE10_2, "FE10_2", 'N', 10, 2, "9999999.99")
VYR_FORMAT(FSCUENTA, "FSCUENTA", 'C', core::NDIGITOSCUENTA, 0,
           runtime::replicate("9", core::NDIGITOSCUENTA))
VYR_FORMAT(FSCUENTAX, "FSCUENTAX", 'C', core::NDIGITOSCUENTA, 0,
           runtime::replicate("X", core::NDIGITOSCUENTA))

#undef VYR_FORMAT

CPASS::CPASS() : FIELDSPEC(label("C20"), 'C', 20, 0) {}

FSCLAVE::FSCLAVE() : FIELDSPEC(label("FSCLAVE"), 'C', 7, 0) {}

FEIMPORTES::FEIMPORTES()
    : FIELDSPEC(label("FEIMPORTES"), 'N', amountWidth(companyContext().DECIMALES()),
                companyContext().DECIMALES()) {
    // Taken from the description itself, so picture and decimals agree: 2 gives
    // "99,999,999,999.99", 0 leaves out the point as well.
    const int d = DECIMALS();
    PICTURE("99,999,999,999" + (d > 0 ? "." + runtime::replicate("9", d) : std::string()));
}

FECADENAVAR::FECADENAVAR(int width)
    : FIELDSPEC(label("FECADENAVAR"), 'C', width > 0 ? width : 128, 0) {
    // Uses LENGTH() rather than width, because a width of 0 or less has become 128 by now.
    PICTURE(runtime::replicate("X", LENGTH()));
}

// An explicit 0 counts as given and means no decimals. The company context is asked even when
// decimals is given, since value_or evaluates its argument first.
FEIMPORTESVAR::FEIMPORTESVAR(std::optional<int> decimals)
    : FIELDSPEC(label("FEIMPORTES"), 'N',
                amountWidth(decimals.value_or(companyContext().DECIMALES())),
                decimals.value_or(companyContext().DECIMALES())) {}

}  // namespace vyr::data
