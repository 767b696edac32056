#include "data/save_mark.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/array_text.h"
#include "common/bulk_write_guard.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/blank_records.h"
#include "data/company_context.h"
#include "data/jserver.h"
#include "data/record_array.h"
#include "data/servidores.h"
#include "dbf/dbserver.h"
#include "platform/durable_file.h"
#include "platform/file_routines.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace vyr::data {

namespace fs = std::filesystem;

namespace {

// The mark's text: a first line naming the format, a second with what the
// save is (in hexadecimal, as every text after it), then one entry a line:
//   R <table> <deleted 0/1> <record as ARRAY2STRING of ADBF2ARRAY>
//   A <table> <record count before the append>
//   N <table> <record number appended>
// A last line without its end was cut by the crash and is passed over.
constexpr std::string_view kHeading = "VYR-GRABACION 1";

std::string hex(std::string_view bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

std::optional<std::string> unhex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 2);
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = digit(text[i]);
        const int low = digit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out.push_back(static_cast<char>(high * 16 + low));
    }
    return out;
}

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    while (!line.empty()) {
        const std::size_t space = line.find(' ');
        out.push_back(line.substr(0, space));
        if (space == std::string_view::npos) break;
        line.remove_prefix(space + 1);
    }
    return out;
}

fs::path companyFolder() {
    return (fs::path(companyContext().PATH()) / "x").parent_path().lexically_normal();
}

// What a mark holds, table by table (file names in upper case).
struct TakeBack {
    std::string what;
    struct Table {
        std::string file;                                              // as written
        std::map<std::uint32_t, std::pair<bool, std::string>> images;  // first image only
        std::set<std::uint32_t> appended;
        std::optional<std::uint32_t> pendingAppend;  // count + 1 of an append not seen done
    };
    std::vector<std::string> order;
    std::map<std::string, Table> tables;

    Table& table(const std::string& file) {
        const std::string key = runtime::upper(file);
        auto [it, inserted] = tables.try_emplace(key);
        if (inserted) {
            it->second.file = file;
            order.push_back(key);
        }
        return it->second;
    }
};

std::optional<TakeBack> readMark(const std::string& text) {
    std::vector<std::string_view> lines;
    std::string_view rest(text);
    while (true) {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos) break;  // cut by the crash
        lines.push_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    TakeBack mark;
    if (lines.empty() || lines[0] != kHeading) return std::nullopt;
    if (lines.size() > 1) mark.what = unhex(lines[1]).value_or("");
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::vector<std::string_view> w = words(lines[i]);
        if (w.size() < 3) continue;
        const std::optional<std::string> file = unhex(w[1]);
        // Only a table of the company folder, named plainly.
        if (!file || file->empty() || fs::path(*file).filename() != fs::path(*file) ||
            *file == "." || *file == "..")
            continue;
        TakeBack::Table& table = mark.table(*file);
        if (w[0] == "R" && w.size() == 4) {
            std::optional<std::string> image = unhex(w[3]);
            if (!image) continue;
            std::size_t position = 2;
            const runtime::Value record = common::STRING2ARRAY(*image, position);
            if (!record.isArray() || record.asArray()->empty()) continue;
            const auto number = static_cast<std::uint32_t>((*record.asArray())[0].asNumber());
            table.images.try_emplace(number, w[2] == "1", std::move(*image));
        } else if (w[0] == "A") {
            table.pendingAppend = static_cast<std::uint32_t>(runtime::val(std::string(w[2]))) + 1;
        } else if (w[0] == "N") {
            table.appended.insert(static_cast<std::uint32_t>(runtime::val(std::string(w[2]))));
            table.pendingAppend.reset();
        }
    }
    return mark;
}

// The registry's object for a company table file, else another object of
// this process open on it (the save taken back at once may hold record
// locks through it), else one opened here.
JSERVER& openTable(const std::string& file, std::unique_ptr<JSERVER>& own) {
    const std::string stem = runtime::upper(fs::path(file).stem().string());
    if (SERVIDORES* registry = OSERVIDORES()) {
        for (int n = 1; n <= registry->NUMDBFS(); ++n) {
            const TableDefinition* definition = registry->definition(n);
            if (definition && runtime::upper(definition->fileName) == stem)
                if (JSERVER* table = registry->N(n)) return *table;
        }
    }
    const fs::path path = companyFolder() / file;
    if (auto* table = dynamic_cast<JSERVER*>(dbf::DBSERVER::openWritable(path))) return *table;
    own = std::make_unique<JSERVER>(path, true);
    return *own;
}

void blankAndDelete(JSERVER& table) {
    if (table.DELETED()) return;
    table.REGISTROACERO(1);
    table.DELETE();
}

void putBack(JSERVER& table, const TakeBack::Table& saved) {
    const bool atEnd = table.EOF_();
    const std::uint32_t position = table.RECNO();
    const std::uint32_t count = table.RECCOUNT();
    for (const auto& [number, image] : saved.images) {
        if (saved.appended.count(number) || number < 1 || number > count) continue;
        std::size_t at = 2;
        const runtime::Value record = common::STRING2ARRAY(image.second, at);
        table.GOTO(number);
        // Only the fields that changed: the others keep their bytes (a blank
        // number stays blank rather than becoming 0).
        const runtime::Array& values = *record.asArray();
        for (int field = 1; field <= table.FCOUNT() && field < static_cast<int>(values.size());
             ++field)
            if (!(table.FIELDGET(field) == values[static_cast<std::size_t>(field)]))
                table.FIELDPUT(field, values[static_cast<std::size_t>(field)]);
        if (image.first)
            table.DELETE();
        else if (table.DELETED())
            table.RECALL();
    }
    for (std::uint32_t number : saved.appended) {
        if (number < 1 || number > count) continue;
        table.GOTO(number);
        blankAndDelete(table);
    }
    // Added by an append the crash cut short: only a record still blank.
    if (saved.pendingAppend && *saved.pendingAppend <= count) {
        table.GOTO(*saved.pendingAppend);
        if (!table.DELETED() && isBlankRecord(table)) blankAndDelete(table);
    }
    // Until every table is back on disk the mark stays for the next try.
    if (!table.COMMIT())
        throw runtime::Error::of(runtime::GenCode::Write, "DATA", "SAVEMARK",
                                 "a table could not be committed", table.FILESPEC().string());
    if (!atEnd && position >= 1 && position <= count) {
        table.GOTO(position);
    } else {
        table.GOBOTTOM();
        table.SKIP();
    }
}

void removeMark() {
    std::error_code ignored;
    fs::remove(saveMarkFile(), ignored);
    platform::syncFolder(saveMarkFile().parent_path());
}

// Puts back what the mark names; answers what the save was. The mark goes
// once every table is on disk again.
std::optional<std::string> takeBack() {
    const std::optional<std::string> text = platform::readWholeFile(saveMarkFile().string());
    if (!text) return std::nullopt;
    const std::optional<TakeBack> mark = readMark(*text);
    if (!mark) {
        // Nothing this program wrote: nothing to take back.
        removeMark();
        return std::nullopt;
    }
    for (const std::string& key : mark->order) {
        const TakeBack::Table& saved = mark->tables.at(key);
        std::unique_ptr<JSERVER> own;
        putBack(openTable(saved.file, own), saved);
    }
    dbf::DBSERVER::COMMITALL();
    removeMark();
    return mark->what;
}

// The mark of the save under way in this process.
class Journal {
public:
    explicit Journal(std::string_view what) : folder_(companyFolder()), what_(what) {}
    ~Journal() { close(); }

    // Whether the mark was written: a save that changes no table of the
    // company never writes it.
    bool begun() const { return fd_ >= 0; }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    void observe(dbf::DBSERVER& table, dbf::DBSERVER::Change change) {
        if (!inCompany(table.FILESPEC())) return;
        const std::string file = table.FILESPEC().filename().string();
        const std::string key = runtime::upper(file);
        std::set<std::uint32_t>& appended = appended_[key];
        switch (change) {
            case dbf::DBSERVER::Change::Record: {
                const std::uint32_t number = table.RECNO();
                if (appended.count(number) || !logged_[key].insert(number).second) return;
                write("R " + hex(file) + " " + (table.DELETED() ? "1 " : "0 ") +
                      hex(common::ARRAY2STRING(ADBF2ARRAY(table))));
                break;
            }
            case dbf::DBSERVER::Change::Append:
                write("A " + hex(file) + " " + std::to_string(table.RECCOUNT()));
                break;
            case dbf::DBSERVER::Change::Appended:
                appended.insert(table.RECNO());
                write("N " + hex(file) + " " + std::to_string(table.RECNO()));
                break;
        }
    }

private:
    bool inCompany(const fs::path& file) {
        const std::string text = file.string();
        auto found = inCompany_.find(text);
        if (found == inCompany_.end()) {
            std::error_code error;
            const fs::path folder = fs::weakly_canonical(file.parent_path(), error);
            const fs::path company = fs::weakly_canonical(folder_, error);
            found = inCompany_.emplace(text, !error && folder == company).first;
        }
        return found->second;
    }

    // The mark's first two lines, whole, before the first change.
    void begin() {
        platform::replaceFileDurably(saveMarkFile(),
                                     std::string(kHeading) + "\n" + hex(what_) + "\n", false);
        fd_ = ::open(saveMarkFile().c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd_ < 0)
            throw runtime::Error::fromErrno(runtime::GenCode::Open, "DATA", "SAVEMARK",
                                            saveMarkFile().string(), errno);
    }

    // On disk before the change it guards can be.
    void write(const std::string& entry) {
        if (!begun()) begin();
        const std::string line = entry + "\n";
        if (::write(fd_, line.data(), line.size()) != static_cast<ssize_t>(line.size()) ||
            ::fdatasync(fd_) != 0)
            throw runtime::Error::fromErrno(runtime::GenCode::Write, "DATA", "SAVEMARK",
                                            saveMarkFile().string(), errno);
    }

    fs::path folder_;
    std::string what_;
    int fd_ = -1;
    std::map<std::string, bool> inCompany_;
    std::map<std::string, std::set<std::uint32_t>> logged_;
    std::map<std::string, std::set<std::uint32_t>> appended_;
};

Journal*& active() {
    static Journal* journal = nullptr;
    return journal;
}

void tellTakenBack(const std::string& what) {
    core::MENSAJE(core::_1(
        core::TRADUCE_("La grabación de %1 no terminó: se ha deshecho y hay que repetirla."),
        what.empty() ? core::TRADUCE_("un documento") : what));
}

void stopObserving() {
    dbf::DBSERVER::changeObserver() = nullptr;
    delete active();
    active() = nullptr;
}

}  // namespace

fs::path saveMarkFile() { return fs::path(companyContext().PATH()) / "Grabacion.marca"; }

SaveMark::SaveMark(std::string_view what) {
    if (active() || companyContext().PATH().empty() || companyContext().SOLOLECTURA()) return;
    if (std::optional<std::string> left = takeBack()) tellTakenBack(*left);
    active() = new Journal(what);
    outer_ = true;
    dbf::DBSERVER::changeObserver() = [](dbf::DBSERVER& table, dbf::DBSERVER::Change change) {
        active()->observe(table, change);
    };
}

SaveMark::~SaveMark() {
    if (!outer_ || committed_) return;
    const bool begun = active()->begun();
    stopObserving();
    if (!begun) return;
    try {
        takeBack();
    } catch (...) {
        // The mark stays: the next save or opening takes the save back.
    }
}

void SaveMark::commit() {
    if (!outer_) {
        committed_ = true;
        return;
    }
    if (active()->begun()) {
        dbf::DBSERVER::COMMITALL();
        stopObserving();
        removeMark();
    } else {
        stopObserving();
    }
    committed_ = true;
}

bool RECUPERAGRABACIONES() {
    if (companyContext().PATH().empty() || !fs::exists(saveMarkFile())) return true;
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    if (std::optional<std::string> what = takeBack()) tellTakenBack(*what);
    return true;
}

}  // namespace vyr::data
