#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/jserver.h"
#include "dbf/dbserver.h"
#include "runtime/value.h"

namespace vyr::exchange {

// A transfer file that cannot be used: the message names the file and the
// fault, ready for the user.
class TransferFileError : public std::runtime_error {
public:
    explicit TransferFileError(const std::string& message) : std::runtime_error(message) {}
};

// One record of a company table as the transfer moves it: the values of the
// company table's fields in the table's own order, read and written by
// name.
class TransferRow {
public:
    TransferRow() = default;
    TransferRow(const dbf::DBSERVER& table, std::vector<runtime::Value> values)
        : table_(&table), values_(std::move(values)) {}
    // The current record of a table, blank at end of file.
    static TransferRow of(dbf::DBSERVER& table);
    // A row of the table with every field blank (0, empty text, empty date,
    // false).
    static TransferRow blank(const dbf::DBSERVER& table);
    bool hasField(std::string_view field) const { return table_ && table_->FIELDPOS(field) > 0; }

    const runtime::Value& operator[](std::string_view field) const;
    void set(std::string_view field, runtime::Value value);
    double number(std::string_view field) const;
    std::string text(std::string_view field) const;
    const std::vector<runtime::Value>& values() const { return values_; }
    bool empty() const { return table_ == nullptr; }

    // IMPORTAARRAY2DBF: writes every field into the table's current record.
    void writeInto(dbf::DBSERVER& table) const;

private:
    std::size_t index(std::string_view field) const;

    const dbf::DBSERVER* table_ = nullptr;
    std::vector<runtime::Value> values_;
};

// The transfer file of one company table in "exp/": the company table's
// fields followed by the fields the transfer adds, opened by one run alone,
// with the one index tag that run gives it. Fields are matched by name, so
// a file whose fields stand in another order than the company table's is
// read rightly; a file that lacks one of the company table's fields, or has
// it with another type or size, is refused before anything is read.
class TransferFile {
public:
    // Creates the file (replacing one of that name) from the company table's
    // structure and the added fields, and opens it.
    static std::unique_ptr<TransferFile> create(const std::filesystem::path& path,
                                                dbf::DBSERVER& company, int table);
    // Opens an existing file and checks it against the company table;
    // throws TransferFileError naming the file and the fault.
    static std::unique_ptr<TransferFile> open(const std::filesystem::path& path,
                                              dbf::DBSERVER& company, int table);
    ~TransferFile();
    TransferFile(const TransferFile&) = delete;
    TransferFile& operator=(const TransferFile&) = delete;

    dbf::DBSERVER& table() { return *file_; }
    const std::filesystem::path& path() const { return path_; }
    // The index file the run's tag lives in (deleted when the run closes).
    std::filesystem::path indexPath() const;

    // Gives the file its tag (the active order from then on).
    void tag(const std::string& name, const std::string& expression);

    // The current record, in the company table's field order.
    TransferRow row();
    // Walks the file's records from the first, each the current record
    // while its row is handed to `each`.
    void eachRecord(const std::function<void(TransferRow& row)>& each);
    // Appends a record holding the row; the added fields start 0 or blank.
    void append(const TransferRow& row);
    // The re-keying column of the current record.
    double associated();
    void associate(double number);
    // VTOPREVIO of the payment lines' file ("" in any other file).
    std::string paidDueDate();
    void paidDueDate(const std::string& descriptor);

    // The record count the file holds.
    std::uint32_t count() { return file_->RECCOUNT(); }
    void close();

private:
    TransferFile(std::filesystem::path path, std::unique_ptr<dbf::DBSERVER> file,
                 dbf::DBSERVER& company, int table);
    void check(dbf::DBSERVER& company);

    std::filesystem::path path_;
    std::unique_ptr<dbf::DBSERVER> file_;
    const dbf::DBSERVER* company_;
    int table_;
    std::vector<int> positions_;  // the file's field of company field i + 1
    int associated_ = 0;
    int paidDueDate_ = 0;
};

}  // namespace vyr::exchange
