#pragma once

#include <chrono>
#include <cstddef>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "data/models.h"
#include "data/table_classes.h"
#include "dbf/dbserver.h"

namespace vyr::bench {

// A table of the layout's fields in `folder`, written raw: created empty
// without an index (an old index removed), open exclusively. The caller
// owns it and builds the layout's orders once it is filled.
inline dbf::DBSERVER* rawTable(const std::filesystem::path& folder,
                               const data::TableLayout& layout) {
    std::error_code ec;
    std::filesystem::remove(folder / (layout.fileName + ".cdx"), ec);
    std::vector<dbf::DbfField> fields;
    for (const data::FieldDecl& f : layout.fields) fields.push_back({f.name, f.type, f.len, f.dec});
    dbf::DBSERVER::DBCREATE(folder / (layout.fileName + ".dbf"), fields);
    return new dbf::DBSERVER(folder / (layout.fileName + ".dbf"), false);
}

// Builds the layout's orders on a table filled raw, then closes and frees it.
inline void finishRawTable(dbf::DBSERVER* table, const data::TableLayout& layout) {
    for (const data::OrderDecl& o : layout.orders) {
        table->SETORDERCONDITION(o.condition, !o.ascending);
        table->CREATEORDER(o.tag, "", o.key);
    }
    table->CLOSE();
    delete table;
}

// The tables a bench's floor appends into: the empty models of `layouts`
// made in `folder`, each open exclusively, table i for layout i.
class FloorTables {
public:
    FloorTables(const std::filesystem::path& folder,
                std::initializer_list<const data::TableLayout*> layouts) {
        std::filesystem::create_directories(folder);
        for (const data::TableLayout* layout : layouts)
            tables_.push_back(
                std::make_unique<dbf::DBSERVER>(data::makeModel(*layout, folder), false));
    }
    dbf::DBSERVER& operator[](std::size_t i) { return *tables_[i]; }
    // Commits every table, as the floor's last step.
    void commit() {
        for (const auto& table : tables_)
            if (!table->COMMIT()) throw std::runtime_error("COMMIT answered false");
    }

private:
    std::vector<std::unique_ptr<dbf::DBSERVER>> tables_;
};

// The wall-clock seconds of `step`; its processor seconds in `cpu`.
template <class Step>
double timedWithCpu(Step step, double* cpu) {
    const auto begin = std::chrono::steady_clock::now();
    const std::clock_t c = std::clock();
    step();
    *cpu = double(std::clock() - c) / CLOCKS_PER_SEC;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

}  // namespace vyr::bench
