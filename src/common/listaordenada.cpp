/*
 * Keeps rows in a scratch DBF table with one order on its first field, so that they can be found
 * by key and totalled. The constructor creates the file, opens it and builds the order. SUMA and
 * VALOR work on the current record, so a BUSCA or a NUEVO has to place it first.
 */
#include "common/listaordenada.h"

#include "common/fichtemporal.h"
#include "core/table_registry.h"
#include "core/table_writes.h"
#include "platform/directory.h"
#include "runtime/text.h"

namespace vyr::common {

namespace {

// A number picks the field by its position, counted from 1 as in NUEVO; any other value is read as
// the field's name.
runtime::Value get(dbf::DBSERVER& t, const runtime::Value& field) {
    return field.isNumber() ? t.FIELDGET(static_cast<int>(field.asNumber()))
                            : t.FIELDGET(field.asString());
}

void put(dbf::DBSERVER& t, const runtime::Value& field, const runtime::Value& v) {
    if (field.isNumber()) {
        t.FIELDPUT(static_cast<int>(field.asNumber()), v);
    } else {
        t.FIELDPUT(field.asString(), v);
    }
}

}  // namespace

LISTAORDENADA::LISTAORDENADA(const runtime::Value& structure) {
    const std::string file = DBFTEMPORAL();
    const auto path = dbf::DBSERVER::DBCREATE(platform::nativePath(file), structure);
    table_ = core::openSharedTable(path, false);
    const auto& rows = *structure.asArray();
    // The structure needs at least one row, since the key is taken from the name in the first.
    const std::string key(runtime::rtrim(rows.front().asArray()->front().asString()));
    table_->CREATEORDER(key, "", key);
    fieldCount_ = static_cast<int>(rows.size());
}

LISTAORDENADA::~LISTAORDENADA() { CERRAR(); }

void LISTAORDENADA::NUEVO(const runtime::Array& values) {
    if (!core::appendOrTell(*table_)) return;
    // Values beyond the last field are ignored, and fields without a value stay as the append left
    // them: 2 values for 3 fields write fields 1 and 2.
    for (int i = 1; i <= fieldCount_ && i <= static_cast<int>(values.size()); ++i) {
        table_->FIELDPUT(i, values[static_cast<std::size_t>(i - 1)]);
    }
}

void LISTAORDENADA::SUMA(const runtime::Value& field, double amount) {
    put(*table_, field, get(*table_, field).asNumber() + amount);
}

runtime::Value LISTAORDENADA::VALOR(const runtime::Value& field) { return get(*table_, field); }

bool LISTAORDENADA::BUSCA(const runtime::Value& key) { return table_->SEEK(key); }

void LISTAORDENADA::ZAP() { table_->ZAP(); }

void LISTAORDENADA::CERRAR() {
    if (table_ && table_->USED()) table_->CLOSE();
    // Dropping the pointer lets the destructor call CERRAR again after an explicit close.
    table_.reset();
}

}  // namespace vyr::common
