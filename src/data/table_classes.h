#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/jserver.h"

namespace vyr::data {

// Where a table class finds its file.
enum class TableFolder {
    Company,      // the bare name, found through the table driver's search path
                  // (the open company's folder)
    FormatScope,  // GSITUACION in front of the name: the company folder, the shared
                  // folder or a models folder, as the format windows choose
    Shared,       // CARPETACOMUN: one file for every company
};

// What a table class declares, readable without opening its file: the file
// it opens, its fields in file order (the rows of LISTACAMPOS) and its orders
// (AORDENES, order i at position i - 1).
struct TableLayout {
    std::string className;  // "FDIARIOTXT"
    std::string fileName;   // bare file name with its exact letter case, "Diatxt"
    std::vector<FieldDecl> fields;
    std::vector<OrderDecl> orders;
    bool model = true;               // an empty copy lies in the data root's models folder
    std::vector<int> accountFields;  // 1-based numbers of the account-code fields
    TableFolder folder = TableFolder::Company;

    // The path handed to the table driver: the bare name, or the name behind
    // the folder its TableFolder names.
    std::filesystem::path openPath() const;
    // True when a field is a memo (the table has an FPT file).
    bool hasMemo() const;
    // The 1-based number of the field called `name`; std::logic_error when
    // the layout has no such field.
    int fieldNumber(std::string_view name) const;
};

// Every table class's layout: the company tables in the registry's order,
// then the shared tables. The pointers live as long as the program.
const std::vector<const TableLayout*>& tableLayouts();

// The layout of a class by name (exact, upper case); null when unknown.
const TableLayout* findTableLayout(std::string_view className);

// Creates and opens the table of a class by name ("FDIARIO"): null for an
// unknown name. Opening failures raise as the class's constructor does
// (runtime::Error after JSERVER's attempts).
std::unique_ptr<JSERVER> createTable(std::string_view className);

}  // namespace vyr::data
