#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "bench_tables.h"
#include "data/fdiario.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "dbf/dbserver.h"
#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::bench {

// Appends the journal row a posting writes for entry `entry` of an extra
// movement (a blank account: its head row), or of a document of another
// `kind` ("B" a bank movement), for the benches' floors.
inline void appendJournalRow(dbf::DBSERVER& journal, std::uint32_t entry, runtime::Date date,
                             const std::string& account, double amount, const char* kind = "X") {
    using runtime::Value;
    if (!journal.APPEND()) throw std::runtime_error("APPEND answered false");
    journal.FIELDPUT("ASIENTO", Value(double(entry)));
    journal.FIELDPUT("FECHA", Value(date));
    journal.FIELDPUT("TPASIENTO", Value("M"));
    journal.FIELDPUT("TIPO", Value(kind));
    journal.FIELDPUT("NUMERO", Value(double(entry)));
    journal.FIELDPUT("CUENTA", Value(account));
    journal.FIELDPUT("IMPORTE", Value(amount));
}

// Appends the head of extra movement `entry` ("M", numbered "0"), for the
// benches' floors.
inline void appendExtraHead(dbf::DBSERVER& extras, std::uint32_t entry, runtime::Date date,
                            const std::string& text) {
    using runtime::Value;
    if (!extras.APPEND()) throw std::runtime_error("APPEND answered false");
    extras.FIELDPUT("NUMERO", Value(double(entry)));
    extras.FIELDPUT("CNUMERO", Value(double(entry)));
    extras.FIELDPUT("TIPONUM", Value("0"));
    extras.FIELDPUT("FECHA", Value(date));
    extras.FIELDPUT("TIPO", Value("M"));
    extras.FIELDPUT("TEXTO", Value(text));
}

// Appends line `number` of extra movement `entry`: `amount` on the debit
// side when positive, on the credit side when negative.
inline void appendExtraLine(dbf::DBSERVER& lines, double number, std::uint32_t entry,
                            const std::string& account, const std::string& text, double amount) {
    using runtime::Value;
    if (!lines.APPEND()) throw std::runtime_error("APPEND answered false");
    lines.FIELDPUT("NUMERO", Value(number));
    lines.FIELDPUT("EXTRA", Value(double(entry)));
    lines.FIELDPUT("CUENTA", Value(account));
    lines.FIELDPUT("AYUDA", Value(text));
    lines.FIELDPUT("DH", Value(amount < 0 ? "H" : "D"));
    lines.FIELDPUT("IMPORTE", Value(amount < 0 ? -amount : amount));
}

// The floor tables of the extra movement benches, empty in `folder`: the
// extras' heads, their lines and the journal.
class ExtraFloorTables : public FloorTables {
public:
    explicit ExtraFloorTables(const std::filesystem::path& folder)
        : FloorTables(folder, {&data::FEXTRAS::layout(), &data::FEXAPUNTES::layout(),
                               &data::FDIARIO::layout()}) {}
    dbf::DBSERVER& extras() { return (*this)[0]; }
    dbf::DBSERVER& lines() { return (*this)[1]; }
    dbf::DBSERVER& journal() { return (*this)[2]; }
};

}  // namespace vyr::bench
