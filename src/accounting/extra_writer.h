#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounting/numbering.h"
#include "runtime/date.h"

namespace vyr::accounting {

class REGENERAASIENTOS;

// One line of a generated extra movement: account, text and signed amount
// (a debit positive, a credit negative).
struct LineaGenerada {
    std::string cuenta;
    std::string ayuda;
    double importe = 0;
};

// A generated extra movement: its date, entry type ("M", "A", "R", "Z",
// "P", "Q"), description, numbering series ("" for the kind's default),
// notes and lines. A fixed visible number (an opening entry is always number
// 1) is stored with the series as given, outside the series' count.
struct ExtraGenerado {
    runtime::Date fecha;
    std::string tipo = "M";
    std::string texto;
    std::string serie;
    std::string notas;
    std::vector<LineaGenerada> lineas;
    std::optional<std::uint32_t> numeroFijo;
};

// The writer of the extra movements the system generates by itself (the
// ContaPlus import, closing, VAT settlement, depreciation): each one is
// appended to "Extra" with the next free internal number, the next number of
// its series in the year of its date and a blank CLAVE, its lines appended
// plainly to "Exapun" with consecutive line numbers above the highest
// stored ("D" and the amount for a debit, "H" and its absolute value for a
// credit), and then posted to the journal (REGENERAASIENTOS::UNEXTRA).
//
// The caller holds the company write lock for the writer's whole life (a
// bulk writer's BulkWriteGuard, admitted): the next internal, line and
// series numbers are read once, when the writer is made, and counted on in
// memory, and each series number is checked against the table again as it
// is written.
class ExtraMovementWriter {
public:
    // `post` false leaves the movements unposted (their caller posts them).
    explicit ExtraMovementWriter(bool post = true);
    ~ExtraMovementWriter();
    ExtraMovementWriter(const ExtraMovementWriter&) = delete;
    ExtraMovementWriter& operator=(const ExtraMovementWriter&) = delete;

    // Writes (and posts) one movement; answers its internal NUMERO. The
    // "Extra" table is left on its record.
    double GRABA(const ExtraGenerado& extra);

    // The numbers the next movement and line will take.
    double nextExtra() const { return nextExtra_; }
    double nextLine() const { return nextLine_; }
    // The series number the last movement took.
    std::uint32_t lastNumber() const { return lastNumber_; }

private:
    bool post_;
    double nextExtra_ = 1;
    double nextLine_ = 1;
    std::uint32_t lastNumber_ = 0;
    std::shared_ptr<CLNUMERACION::Cache> cache_;
    std::unique_ptr<REGENERAASIENTOS> poster_;
    // No journal row of an extra movement numbered nextExtra_ or above was
    // there when the writer began: its movements have no entry to replace.
    bool unposted_ = false;
};

}  // namespace vyr::accounting
