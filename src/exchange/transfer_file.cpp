#include "exchange/transfer_file.h"

#include <system_error>

#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "exchange/transfer_file_set.h"
#include "platform/paths.h"
#include "runtime/error.h"
#include "runtime/text.h"

namespace vyr::exchange {

namespace fs = std::filesystem;
using runtime::Value;

namespace {

[[noreturn]] void refuse(const fs::path& path, const std::string& fault) {
    throw TransferFileError(core::_2(core::TRADUCE_("El fichero de trasvase %1 no se puede "
                                                    "importar: %2"),
                                     platform::storedPath(path), fault));
}

}  // namespace

TransferRow TransferRow::of(dbf::DBSERVER& table) {
    std::vector<Value> values;
    values.reserve(static_cast<std::size_t>(table.FCOUNT()));
    for (int i = 1; i <= table.FCOUNT(); ++i) values.push_back(table.FIELDGET(i));
    return TransferRow(table, std::move(values));
}

TransferRow TransferRow::blank(const dbf::DBSERVER& table) {
    std::vector<Value> values;
    for (const dbf::DbfField& field : table.fields()) {
        switch (field.type) {
            case 'N':
            case 'F':
                values.emplace_back(0);
                break;
            case 'D':
                values.emplace_back(runtime::Date());
                break;
            case 'L':
                values.emplace_back(false);
                break;
            default:
                values.emplace_back(std::string());
                break;
        }
    }
    return TransferRow(table, std::move(values));
}

std::size_t TransferRow::index(std::string_view field) const {
    const int position = table_ ? table_->FIELDPOS(field) : 0;
    if (position < 1)
        throw runtime::Error::argument("TRASVASE", "no such field", {Value(std::string(field))});
    return static_cast<std::size_t>(position - 1);
}

const Value& TransferRow::operator[](std::string_view field) const { return values_[index(field)]; }

void TransferRow::set(std::string_view field, Value value) {
    values_[index(field)] = std::move(value);
}

double TransferRow::number(std::string_view field) const {
    const Value& v = (*this)[field];
    return v.isNumber() ? v.asNumber() : 0;
}

std::string TransferRow::text(std::string_view field) const {
    const Value& v = (*this)[field];
    return v.isString() ? v.asString() : std::string();
}

void TransferRow::writeInto(dbf::DBSERVER& table) const {
    const int fields = std::min<int>(table.FCOUNT(), static_cast<int>(values_.size()));
    for (int i = 1; i <= fields; ++i) table.FIELDPUT(i, values_[static_cast<std::size_t>(i - 1)]);
}

TransferFile::TransferFile(fs::path path, std::unique_ptr<dbf::DBSERVER> file,
                           dbf::DBSERVER& company, int table)
    : path_(std::move(path)), file_(std::move(file)), company_(&company), table_(table) {
    associated_ = file_->FIELDPOS(reKeyField(table));
    paidDueDate_ = file_->FIELDPOS("VTOPREVIO");
    for (int i = 1; i <= company.FCOUNT(); ++i)
        positions_.push_back(file_->FIELDPOS(company.FIELDNAME(i)));
}

TransferFile::~TransferFile() { close(); }

std::unique_ptr<TransferFile> TransferFile::create(const fs::path& path, dbf::DBSERVER& company,
                                                   int table) {
    std::vector<dbf::DbfField> fields = company.fields();
    for (dbf::DbfField& field : fields) field.offset = 0;
    for (dbf::DbfField& added : addedFields(table)) fields.push_back(std::move(added));
    std::error_code error;
    fs::remove(fs::path(path).replace_extension(".cdx"), error);
    dbf::DBSERVER::DBCREATE(path, fields);
    auto file = std::make_unique<dbf::DBSERVER>(path, false);
    return std::unique_ptr<TransferFile>(new TransferFile(path, std::move(file), company, table));
}

std::unique_ptr<TransferFile> TransferFile::open(const fs::path& path, dbf::DBSERVER& company,
                                                 int table) {
    std::error_code error;
    if (!fs::exists(path, error))
        refuse(path, core::TRADUCE_("no existe; haga de nuevo la exportación"));
    // An index left by a run that did not end is the only index a transfer
    // file ever has: it is rebuilt by the tag below.
    fs::remove(fs::path(path).replace_extension(".cdx"), error);
    std::unique_ptr<dbf::DBSERVER> file;
    try {
        file = std::make_unique<dbf::DBSERVER>(path, false);
    } catch (const runtime::Error& e) {
        refuse(path, e.description());
    }
    auto transfer =
        std::unique_ptr<TransferFile>(new TransferFile(path, std::move(file), company, table));
    transfer->check(company);
    return transfer;
}

// Every field of the company table must be in the file, by name, with its
// type and size, and the file may hold nothing else than those and the
// fields the transfer adds: otherwise it was written by a program whose
// tables differ from this one's, and reading it would put values in the
// wrong places.
void TransferFile::check(dbf::DBSERVER& company) {
    if (file_->READONLY()) refuse(path_, core::TRADUCE_("el fichero está dañado (cortado)"));
    auto sameShape = [](const dbf::DbfField& a, const dbf::DbfField& b) {
        if (a.type != b.type) return false;
        if (a.type == 'C' || a.type == 'N' || a.type == 'F')
            return a.len == b.len && a.dec == b.dec;
        return true;
    };
    const auto& fileFields = file_->fields();
    for (int i = 1; i <= company.FCOUNT(); ++i) {
        const dbf::DbfField& wanted = company.fields()[static_cast<std::size_t>(i - 1)];
        const int at = positions_[static_cast<std::size_t>(i - 1)];
        if (at < 1)
            refuse(path_, core::_1(core::TRADUCE_("le falta el campo %1; es de otra versión del "
                                                  "programa"),
                                   wanted.name));
        if (!sameShape(wanted, fileFields[static_cast<std::size_t>(at - 1)]))
            refuse(path_, core::_1(core::TRADUCE_("el campo %1 tiene otro tipo o tamaño; es de "
                                                  "otra versión del programa"),
                                   wanted.name));
    }
    for (const dbf::DbfField& added : addedFields(table_)) {
        const int at = file_->FIELDPOS(added.name);
        if (at < 1 || !sameShape(added, fileFields[static_cast<std::size_t>(at - 1)]))
            refuse(path_,
                   core::_1(core::TRADUCE_("le falta el campo %1 del trasvase"), added.name));
    }
    const std::size_t expected =
        static_cast<std::size_t>(company.FCOUNT()) + addedFields(table_).size();
    if (fileFields.size() != expected)
        refuse(path_, core::TRADUCE_("tiene campos que no conoce esta versión del programa"));
    // Every record is read once here, so a damaged record stops the run
    // before its first write rather than halfway.
    try {
        for (std::uint32_t r = 1; r <= file_->RECCOUNT(); ++r) {
            file_->GOTO(r);
            for (int f = 1; f <= file_->FCOUNT(); ++f) file_->FIELDGET(f);
        }
        file_->GOTOP();
    } catch (const runtime::Error& e) {
        refuse(path_, e.description());
    }
}

fs::path TransferFile::indexPath() const { return fs::path(path_).replace_extension(".cdx"); }

void TransferFile::tag(const std::string& name, const std::string& expression) {
    file_->CREATEORDER(name, "", expression);
}

TransferRow TransferFile::row() {
    std::vector<Value> values;
    values.reserve(positions_.size());
    for (int at : positions_) values.push_back(file_->FIELDGET(at));
    return TransferRow(*company_, std::move(values));
}

void TransferFile::eachRecord(const std::function<void(TransferRow& row)>& each) {
    for (bool more = file_->GOTOP(); more && !file_->EOF_(); more = file_->SKIP()) {
        TransferRow current = row();
        each(current);
    }
}

void TransferFile::append(const TransferRow& row) {
    if (!core::appendOrTell(*file_)) return;
    for (std::size_t i = 0; i < positions_.size() && i < row.values().size(); ++i)
        file_->FIELDPUT(positions_[i], row.values()[i]);
    if (associated_ > 0) file_->FIELDPUT(associated_, Value(0));
}

double TransferFile::associated() {
    if (associated_ < 1 || file_->EOF_()) return 0;
    const Value v = file_->FIELDGET(associated_);
    return v.isNumber() ? v.asNumber() : 0;
}

void TransferFile::associate(double number) {
    if (associated_ > 0 && !file_->EOF_()) file_->FIELDPUT(associated_, Value(number));
}

std::string TransferFile::paidDueDate() {
    if (paidDueDate_ < 1 || file_->EOF_()) return {};
    const Value v = file_->FIELDGET(paidDueDate_);
    return v.isString() ? v.asString() : std::string();
}

void TransferFile::paidDueDate(const std::string& descriptor) {
    if (paidDueDate_ > 0 && !file_->EOF_()) file_->FIELDPUT(paidDueDate_, Value(descriptor));
}

void TransferFile::close() {
    if (!file_ || !file_->USED()) return;
    file_->CLOSE();
    std::error_code error;
    fs::remove(indexPath(), error);
}

}  // namespace vyr::exchange
