#pragma once

#include <string_view>

namespace vyr::dbf {
class DBSERVER;
}

namespace vyr::core {

// Tells the user that `table` could not be written: "No se ha podido
// escribir <file> (<why>)", the file as the data root stores it.
void tellWriteFailed(const dbf::DBSERVER& table, std::string_view why);

// APPEND of `table` through its own class (a JSERVER answers false on its
// read-only switch). A refusal is told to the user and answers false: the
// caller writes nothing more and reports the write as not done; inside a
// data::SaveMark that failure is what takes the save back.
template <class Table>
[[nodiscard]] bool appendOrTell(Table& table) {
    if (table.APPEND()) return true;
    tellWriteFailed(table, "la tabla es de sólo lectura");
    return false;
}

// For a change made field by field (FIELDPUT writes nothing on a JSERVER's
// read-only switch): false, the user told as by appendOrTell, when `table`
// is switched read-only.
template <class Table>
[[nodiscard]] bool writableOrTell(const Table& table) {
    if (!table.SOLOLECTURA()) return true;
    tellWriteFailed(table, "la tabla es de sólo lectura");
    return false;
}

// Tells the user that the current record of `table` is held by another
// user, as BORRAREGISTRO tells it.
void tellRecordInUse(const dbf::DBSERVER& table);

// Before the current record of `table` is rewritten field by field: in a
// shared table, that no other user holds it (a field put there would throw
// once the wait for it ran out). Its lock is tried and, unless this opener
// held it already, let go again: the write takes it for its own time, and
// the record stays free for others once written. False, the user told by
// tellRecordInUse, when another user holds it: the caller writes nothing
// more and reports the write as not done.
template <class Table>
[[nodiscard]] bool recordFreeOrTell(Table& table) {
    const std::uint32_t record = table.RECNO();
    if (!table.SHARED()) return true;
    for (std::uint32_t held : table.lockList())
        if (held == record) return true;
    if (!table.RLOCK(record)) {
        tellRecordInUse(table);
        return false;
    }
    table.UNLOCK(record);
    return true;
}

// Before a bulk change rewrites records of `table` in place: false, the
// user told as by writableOrTell or recordFreeOrTell, when the table is
// read-only or another user holds one of the records the walk from its
// first record (its order, scopes and filter) meets for which `changes`
// is true; nothing is written, and the table is left on the record that
// stopped the walk, or at its end. A change that meets a held record half
// way would end in a lock error with part of the records changed.
template <class Table, class Changes>
[[nodiscard]] bool recordsFreeOrTell(Table& table, Changes&& changes) {
    if (!writableOrTell(table)) return false;
    for (table.GOTOP(); !table.EOF_(); table.SKIP()) {
        if (changes() && !recordFreeOrTell(table)) return false;
    }
    return true;
}

// COMMIT of `table`, told to the user like appendOrTell when it answers
// false.
template <class Table>
[[nodiscard]] bool commitOrTell(Table& table) {
    if (table.COMMIT()) return true;
    tellWriteFailed(table, "no se ha podido grabar en el disco");
    return false;
}

// BORRAREGISTRO of `table`. A refused record lock has already been told
// by BORRAREGISTRO itself ("El registro ... está en uso por otro usuario");
// a read-only table is told like appendOrTell. False means nothing was
// deleted: the caller stops the deletion and reports it as not done.
template <class Table>
[[nodiscard]] bool deleteOrTell(Table& table) {
    if (table.BORRAREGISTRO()) return true;
    if (table.SOLOLECTURA()) tellWriteFailed(table, "la tabla es de sólo lectura");
    return false;
}

// Inside an all-or-nothing save: a row that deleteOrTell could not delete
// throws (a Lock error naming `routine` and the table), so that the save
// is taken back whole instead of keeping its old row beside the new ones.
[[noreturn]] void throwDeleteRefused(const dbf::DBSERVER& table, std::string_view routine);

template <class Table>
void deleteOrThrow(Table& table, std::string_view routine) {
    if (!deleteOrTell(table)) throwDeleteRefused(table, routine);
}

// Inside an all-or-nothing save, for a part of it that answers whether it
// was written (its refusal already told by that part): false throws a Lock
// error naming `routine`, so that the save is taken back whole instead of
// keeping the parts written before it.
void writtenOrThrow(bool written, std::string_view routine);

// ZAP and PACK of `table`, a refusal (a read-only table) told like
// appendOrTell.
template <class Table>
[[nodiscard]] bool zapOrTell(Table& table) {
    if (table.ZAP()) return true;
    tellWriteFailed(table, "la tabla es de sólo lectura");
    return false;
}

template <class Table>
[[nodiscard]] bool packOrTell(Table& table) {
    if (table.PACK()) return true;
    tellWriteFailed(table, "la tabla es de sólo lectura");
    return false;
}

}  // namespace vyr::core
