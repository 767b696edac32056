/*
 * Fills in and throws the runtime::Error of the index code, with the subsystem fixed to "DBFCDX",
 * either for damage or for misuse.
 */
#include "dbf/cdx_error.h"

#include "runtime/codepage.h"
#include "runtime/error.h"

namespace vyr::dbf {

void throwCdxCorrupt(const std::string& fileName, std::string_view fault) {
    runtime::Error::Fields f;
    f.genCode = runtime::GenCode::Corruption;
    f.subsystem = "DBFCDX";
    f.operation = "read index";
    // Only the prefix is converted here: callers pass the fault already in the Windows-1252 code
    // page.
    f.description = runtime::w1252("índice dañado: ") + std::string(fault);
    f.fileName = fileName;
    throw runtime::Error(f);
}

void throwCdxMisuse(const std::string& fileName, std::string_view operation, std::string_view fault,
                    bool readOnly) {
    runtime::Error::Fields f;
    f.genCode = readOnly ? runtime::GenCode::ReadOnly : runtime::GenCode::Arg;
    f.subsystem = "DBFCDX";
    f.operation = std::string(operation);
    f.description = std::string(fault);
    f.fileName = fileName;
    throw runtime::Error(f);
}

}  // namespace vyr::dbf
