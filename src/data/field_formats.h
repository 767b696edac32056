#pragma once

#include <optional>

#include "dbf/fieldspec.h"

namespace vyr::data {

// Field descriptions (FIELDSPEC) of the formats the windows use again and again. Each
// class fixes type, width, decimals and picture in its constructor; the
// label is named after the class (FE2N0 and CPASS borrow FE2N and C20). What
// the name says: C character of that width (M upper-case picture, N digits
// only, none any character), FE a numeric edit format, D8 a date, C24IBAN an
// account number in IBAN form. The values below are the rule, not the names:
// C24 has an upper-case picture, FE5_2 is 6 wide, FE13N is a character field.
#define VYR_FIELD_FORMAT(NAME)           \
    class NAME : public dbf::FIELDSPEC { \
    public:                              \
        NAME();                          \
    };

VYR_FIELD_FORMAT(C1M)
VYR_FIELD_FORMAT(C3M)
VYR_FIELD_FORMAT(C4M)
VYR_FIELD_FORMAT(C5N)
VYR_FIELD_FORMAT(C11M)
VYR_FIELD_FORMAT(C15M)
VYR_FIELD_FORMAT(C20)
VYR_FIELD_FORMAT(C20M)
VYR_FIELD_FORMAT(C20N)
VYR_FIELD_FORMAT(C24)
VYR_FIELD_FORMAT(C24IBAN)
VYR_FIELD_FORMAT(C30)
VYR_FIELD_FORMAT(C30M)
VYR_FIELD_FORMAT(C40)
VYR_FIELD_FORMAT(C40M)
VYR_FIELD_FORMAT(C64)
VYR_FIELD_FORMAT(C64M)
VYR_FIELD_FORMAT(C128)
VYR_FIELD_FORMAT(C128M)
VYR_FIELD_FORMAT(D8)
VYR_FIELD_FORMAT(FE2N)
VYR_FIELD_FORMAT(FE2N0)
VYR_FIELD_FORMAT(FE3N)
VYR_FIELD_FORMAT(FE4N)
VYR_FIELD_FORMAT(FE8N)
VYR_FIELD_FORMAT(FE13N)
VYR_FIELD_FORMAT(FE5_2)
VYR_FIELD_FORMAT(FE6_2)
VYR_FIELD_FORMAT(FE10_2)
// The password field: 20 characters, no picture.
VYR_FIELD_FORMAT(CPASS)

// Formats whose shape is computed when they are created, from an argument,
// the company's amount decimals (CompanyContext::DECIMALES) or its account
// digit count (NDIGITOSCUENTA); a description keeps the shape it was made
// with.
//
// FSCLAVE: a key of 7 characters, no picture. FSCUENTA and FSCUENTAX: an
// account code of NDIGITOSCUENTA characters, picture of "9" or "X".
// FEIMPORTES: an amount with the company's decimals d, 12 + d + 1 wide (14
// with none), picture "99,999,999,999" plus "." and d nines.
VYR_FIELD_FORMAT(FSCLAVE)
VYR_FIELD_FORMAT(FSCUENTA)
VYR_FIELD_FORMAT(FSCUENTAX)
VYR_FIELD_FORMAT(FEIMPORTES)

#undef VYR_FIELD_FORMAT

// Free text of `width` characters (0 gives 128), picture of "X".
class FECADENAVAR : public dbf::FIELDSPEC {
public:
    explicit FECADENAVAR(int width = 0);
};

// An amount with `decimals` places (the company's amount decimals when
// absent): 12 + decimals + 1 wide (14 with none), no picture.
class FEIMPORTESVAR : public dbf::FIELDSPEC {
public:
    explicit FEIMPORTESVAR(std::optional<int> decimals = std::nullopt);
};

}  // namespace vyr::data
