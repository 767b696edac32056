#pragma once

#include <memory>

#include "dbf/dbserver.h"
#include "runtime/value.h"

namespace vyr::common {

// A keyed list held in a scratch table of the temporary folder: rows are
// appended, amounts accumulated into a row found by its key, and the rows read
// back in key order. The first field of the structure is the key: the table's
// one order has that field's name (trimmed) as tag and key expression. The
// scratch files stay in the temporary folder after closing.
class LISTAORDENADA {
public:
    // Creates and opens (exclusively) the scratch table with the structure,
    // an array of rows {name, type, length, decimals}. The open is that of
    // every table (core::openSharedTable: a file another program holds asks
    // whether to retry, other failures get three attempts). Errors of the
    // table driver are thrown (runtime::Error).
    explicit LISTAORDENADA(const runtime::Value& structure);
    ~LISTAORDENADA();
    LISTAORDENADA(const LISTAORDENADA&) = delete;
    LISTAORDENADA& operator=(const LISTAORDENADA&) = delete;

    // Appends a record with value i in field i, for every field.
    void NUEVO(const runtime::Array& values);
    // Current record: field := field + amount (field by name or number).
    void SUMA(const runtime::Value& field, double amount);
    runtime::Value VALOR(const runtime::Value& field);
    // Seeks the key in key order; the record found becomes current.
    bool BUSCA(const runtime::Value& key);
    void ZAP();
    // Closes the table; nothing may be called after it but the destructor.
    void CERRAR();
    // The scratch table itself, for walking it in key order; null after
    // CERRAR.
    dbf::DBSERVER* DBF() { return table_.get(); }
    std::uint32_t ELEMENTOS() { return table_ ? table_->RECCOUNT() : 0; }

private:
    std::unique_ptr<dbf::DBSERVER> table_;
    int fieldCount_ = 0;
};

}  // namespace vyr::common
