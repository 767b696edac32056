#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vyr::exchange {

// The sources of the master-data import.
inline constexpr int kSourceNone = -3;
inline constexpr int kSourceBase = 0;     // the model company "Base"
inline constexpr int kSourceModels = -1;  // the shipped standard models
inline constexpr int kSourceCommon = -2;  // the shared folder "Comun"

// One record the import offers: its record number in the source table and
// the text the list shows.
struct MasterImportEntry {
    std::uint32_t record = 0;
    std::string text;
};

// What a copy did: how many records it copied, and the operation types
// whose VAT type the open company lacks (they take its default type).
struct MasterImportReport {
    int copied = 0;  // records created or renamed
    std::vector<std::string> withoutVatType;
};

// The master-data import (IMPORTATIPOS) of one table of the open company:
// accounts (3), entry templates (6), VAT types (8), operation types (10),
// reference types (15), accounting reports with their lines (19) and sheet
// formats (24), of the record kind `type` where the table has kinds.
//
// The records are read from another company, the model company, the
// standard models or the shared folder, and appended to the open company:
// numbered kinds take numbers after the highest one of the kind, read when
// they are written (under the caller's company write lock); accounts the
// copied records name are created from the source's chart when missing; an
// operation type takes the open company's VAT type of the same rates as its
// own (matched, not by number). Accounts are matched by code (one the open
// company holds takes the source's name); an account of the source's full
// length (its longest code) is normalised to the company's digits, a group
// heading (a shorter code) keeps its code as it stands, and no two source
// accounts are written onto one code. Every other ticked record is
// appended, even one of a text the open company has already.
class MasterImport {
public:
    MasterImport(int kind, std::string type);

    int kind() const { return kind_; }
    const std::string& type() const { return type_; }
    int source() const { return source_; }
    // Whether the copy creates the missing accounts its records name.
    bool copyAccounts() const;
    // The source table's file name.
    std::string tableName() const;
    // The folder of `source` (a company number above 0, or one of the
    // kSource constants), a native path ending in "/".
    std::string sourceFolder(int source) const;

    // LEEREGISTROS: the entries of `source` in the kind's list order,
    // which becomes the source the copy reads. Nothing (the user told) when
    // the source table does not exist; for accounts those whose code and
    // name the open company has already are left out, the others marked
    // " - " (missing) or " # " (another name).
    std::optional<std::vector<MasterImportEntry>> LEEREGISTROS(int source);
    // GRABADATOS: copies the source records `records` (record numbers, in
    // that order) into the open company. Runs under the caller's company
    // write lock.
    MasterImportReport GRABADATOS(const std::vector<std::uint32_t>& records);

private:
    int kind_;
    std::string type_;
    int source_ = kSourceNone;
    std::string folder_;
};

}  // namespace vyr::exchange
