#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "data/table_class.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// The journal: one row per line of an entry plus one head row (empty account, amount 0) per entry.
// File "Diario" in the company folder. CUENTA reads cut to NDIGITOSCUENTA.
class FDIARIO : public TableClass<FDIARIO> {
public:
    FDIARIO();
    // A journal of this layout in another file (one built beside the
    // company's).
    explicit FDIARIO(const std::filesystem::path& file);
    static const TableLayout& layout();

    double ASIENTO();
    void ASIENTO(double value);
    runtime::Date FECHA();
    void FECHA(runtime::Date value);
    std::string TPASIENTO();
    void TPASIENTO(std::string_view value);
    std::string CLAVE();
    void CLAVE(std::string_view value);
    std::string CLAVE_ORI();
    void CLAVE_ORI(std::string_view value);
    std::string TIPO();
    void TIPO(std::string_view value);
    double NUMERO();
    void NUMERO(double value);
    double IMPORTE();
    void IMPORTE(double value);
    std::string CUENTA();
    void CUENTA(std::string_view value);
    double SALDO();
    void SALDO(double value);
    std::string MULTI();
    void MULTI(std::string_view value);
    std::string MARCA();
    void MARCA(std::string_view value);
};

}  // namespace vyr::data
