#include "data/save_mark.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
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
#include "dbf/os_file.h"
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
//   X <file> <fingerprint>     a file the save imports, removed once kept
//   S <step> <argument>        a step the take-back runs after the tables
//   T <message>                what the user is told of a take-back
//   K                          the save was kept: nothing is taken back
// A last line without its end was cut by the crash and is passed over. The
// first form wrote only R, A and N lines: it is read the same way.
constexpr std::string_view kHeading = "VYR-GRABACION 2";
constexpr std::string_view kFirstHeading = "VYR-GRABACION 1";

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
    std::string message;  // "" for the usual one
    bool kept = false;
    std::vector<std::pair<std::string, std::string>> consumed;  // file, fingerprint
    std::vector<std::pair<std::string, std::string>> steps;     // step, argument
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
    if (lines.empty() || (lines[0] != kHeading && lines[0] != kFirstHeading)) return std::nullopt;
    if (lines.size() > 1) mark.what = unhex(lines[1]).value_or("");
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::vector<std::string_view> w = words(lines[i]);
        if (w.size() == 1 && w[0] == "K") {
            mark.kept = true;
            continue;
        }
        if (w.size() == 2 && w[0] == "T") {
            mark.message = unhex(w[1]).value_or("");
            continue;
        }
        if (w.size() == 3 && (w[0] == "X" || w[0] == "S")) {
            const std::optional<std::string> first = unhex(w[1]);
            const std::optional<std::string> second = unhex(w[2]);
            if (!first || !second) continue;
            // Only a file of the company folder, named plainly.
            if (w[0] == "X" && (first->empty() || fs::path(*first).filename() != fs::path(*first) ||
                                *first == "." || *first == ".."))
                continue;
            (w[0] == "X" ? mark.consumed : mark.steps).emplace_back(*first, *second);
            continue;
        }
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
    // Not on disk, the take-back is not done: the mark must stay for the next.
    if (!table.COMMIT())
        throw runtime::Error::of(runtime::GenCode::Write, "SaveMark", "COMMIT",
                                 "the table taken back could not be written",
                                 table.FILESPEC().string());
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

std::map<std::string, TakeBackStep>& takeBackSteps() {
    static std::map<std::string, TakeBackStep> steps;
    return steps;
}

// Set while a take-back runs: a save its steps make joins nothing and
// guards nothing (the mark being taken back is still on disk, and is not
// theirs to take back or to overwrite).
bool& takingBack() {
    static bool running = false;
    return running;
}

// Removes the files a kept save imported (name in the company folder,
// fingerprint), each only while it still holds what was imported; the
// removals reach the disk. False when one is there and cannot be removed.
bool removeConsumed(const std::vector<std::pair<std::string, std::string>>& files) {
    if (files.empty()) return true;
    bool removed = true;
    for (const auto& [name, fingerprint] : files) {
        const fs::path file = companyFolder() / name;
        std::error_code error;
        if (!fs::is_regular_file(fs::symlink_status(file, error))) continue;
        if (fileFingerprint(file) != fingerprint) continue;  // another file by now
        if (!fs::remove(file, error) && error) removed = false;
    }
    platform::syncFolder(companyFolder());
    return removed;
}

std::string tellingOf(const TakeBack& mark) {
    if (!mark.message.empty()) return mark.message;
    return core::_1(
        core::TRADUCE_("La grabación de %1 no terminó: se ha deshecho y hay que repetirla."),
        mark.what.empty() ? core::TRADUCE_("un documento") : mark.what);
}

// Puts back what the mark `text` names and runs its steps; answers what to
// tell the user (nothing for a mark of a save that was kept). The mark goes
// once every table is on disk again: a take-back cut short anywhere is run
// again whole, and gives the same tables.
std::optional<std::string> takeBack(const std::string& text) {
    const std::optional<TakeBack> mark = readMark(text);
    if (!mark) {
        // Nothing this program wrote: nothing to take back.
        removeMark();
        return std::nullopt;
    }
    if (mark->kept) {
        if (!removeConsumed(mark->consumed))
            throw runtime::Error::of(runtime::GenCode::Write, "SaveMark", "REMOVE",
                                     "a file already imported could not be removed",
                                     (companyFolder() / mark->consumed.front().first).string());
        removeMark();
        return std::nullopt;
    }
    for (const auto& [step, argument] : mark->steps)
        if (!takeBackSteps().count(step))
            throw runtime::Error::of(runtime::GenCode::Read, "SaveMark", "STEP",
                                     "the mark names a step this program does not know",
                                     saveMarkFile().string());
    takingBack() = true;
    try {
        for (const std::string& key : mark->order) {
            const TakeBack::Table& saved = mark->tables.at(key);
            std::unique_ptr<JSERVER> own;
            putBack(openTable(saved.file, own), saved);
        }
        dbf::DBSERVER::COMMITALL();
        for (const auto& [step, argument] : mark->steps) takeBackSteps().at(step)(argument);
        dbf::DBSERVER::COMMITALL();
    } catch (...) {
        takingBack() = false;
        throw;
    }
    takingBack() = false;
    removeMark();
    return tellingOf(*mark);
}

// The same for a mark left on disk. The mark is always written under its
// one name, so a look at that name tells whether one was left (every save
// looks, and a search of the folder would cost more than the save).
std::optional<std::string> takeBackLeft() {
    if (!saveMarkLeft()) return std::nullopt;
    const std::optional<std::string> text = platform::readWholeFile(saveMarkFile().string());
    if (!text) return std::nullopt;
    return takeBack(*text);
}

// The mark of the save under way in this process. Its entries are kept in
// memory and reach the disk together just before the first write of a
// table's bytes that follows them (the driver's write observer): a save
// syncs its mark once, and again only after new entries when a table is
// written in between, instead of once an entry. That keeps the rule that
// no byte a save changes can be on disk before the entry that takes it
// back, whether the program is killed or the power fails.
class Journal {
public:
    explicit Journal(std::string_view what)
        : folder_(companyFolder()),
          path_(saveMarkFile()),
          text_(std::string(kHeading) + "\n" + hex(what) + "\n") {}
    ~Journal() {
        if (fd_ >= 0) ::close(fd_);
    }

    // Whether the save changed a table of the company: without a change
    // there is nothing to take back and no mark is written.
    bool changed() const { return guards_; }
    const std::string& text() const { return text_; }

    // What follows the save once kept (whenSaveKept).
    std::vector<std::function<void()>>& kept() { return kept_; }
    // The files the save imports (SaveMark::consumes).
    const std::vector<std::pair<std::string, std::string>>& consumed() const { return consumed_; }

    void consume(const std::string& name, const std::string& fingerprint) {
        consumed_.emplace_back(name, fingerprint);
        add("X " + hex(name) + " " + hex(fingerprint));
    }
    void step(const std::string& name, const std::string& argument) {
        add("S " + hex(name) + " " + hex(argument));
        guards_ = true;
    }
    void tell(const std::string& message) { add("T " + hex(message)); }
    // The save is kept, on disk before the files it imported go: a stop
    // after this line removes them at the next take-back, never the save.
    void markKept() {
        add("K");
        writeOut();
    }

    void observe(dbf::DBSERVER& table, dbf::DBSERVER::Change change) {
        if (!inCompany(table.FILESPEC())) return;
        touched_.insert(&table);
        const std::string file = table.FILESPEC().filename().string();
        const std::string key = runtime::upper(file);
        std::set<std::uint32_t>& appended = appended_[key];
        switch (change) {
            case dbf::DBSERVER::Change::Record: {
                const std::uint32_t number = table.RECNO();
                if (appended.count(number) || !logged_[key].insert(number).second) return;
                guard("R " + hex(file) + " " + (table.DELETED() ? "1 " : "0 ") +
                      hex(common::ARRAY2STRING(ADBF2ARRAY(table))));
                break;
            }
            case dbf::DBSERVER::Change::Append:
                guard("A " + hex(file) + " " + std::to_string(table.RECCOUNT()));
                break;
            case dbf::DBSERVER::Change::Appended:
                appended.insert(table.RECNO());
                guard("N " + hex(file) + " " + std::to_string(table.RECNO()));
                break;
        }
    }

    // A file's bytes are about to change, or were synced.
    void observe(const dbf::OsFile& file, dbf::OsFile::Event event) {
        if (event == dbf::OsFile::Event::Synced) {
            unsynced_.erase(file.path().native());
            return;
        }
        writeOut();
        const std::string& path = file.path().native();
        if (!unsynced_.count(path) && inCompany(file.path())) unsynced_.insert(path);
    }

    // Everything the save wrote reaches the disk: the tables it changed
    // are committed (their buffers written, synced), and any other file of
    // the company it wrote (a table closed meanwhile) is synced too.
    void commitTables() {
        dbf::DBSERVER::COMMITALL(
            [this](const dbf::DBSERVER& table) { return touched_.count(&table) != 0; });
        for (const std::string& file : unsynced_) {
            const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0 && errno == ENOENT) continue;  // removed: nothing of it to keep
            const bool synced = fd >= 0 && ::fsync(fd) == 0;
            const int failure = errno;
            if (fd >= 0) ::close(fd);
            if (!synced)
                throw runtime::Error::fromErrno(runtime::GenCode::Write, "DATA", "SAVEMARK", file,
                                                failure);
        }
        unsynced_.clear();
    }

    // The entries not on disk yet, written and synced (the folder synced
    // too when the mark's file is new).
    void writeOut() {
        if (written_ == text_.size() || !changed()) return;
        if (fd_ < 0) {
            // The file of an earlier save is there, empty: opening it
            // allocates nothing and changes no folder.
            fd_ = ::open(path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            const bool created = fd_ < 0 && errno == ENOENT;
            if (created) fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd_ < 0) fail();
            if (created) platform::syncFolder(folder_);
            written_ = 0;
        }
        // One write: a kill lands before or after it, and a last line cut
        // by a power cut is passed over when the mark is read.
        const std::string_view rest = std::string_view(text_).substr(written_);
        if (::pwrite(fd_, rest.data(), rest.size(), static_cast<off_t>(written_)) !=
                static_cast<ssize_t>(rest.size()) ||
            ::fdatasync(fd_) != 0)
            fail();
        written_ = text_.size();
    }

    // The save is whole on disk: the mark is emptied, durably. The file
    // stays for the next save (see saveMarkLeft).
    void clear() {
        if (fd_ < 0) return;
        if (::ftruncate(fd_, 0) != 0 || ::fdatasync(fd_) != 0) fail();
        written_ = 0;
    }

private:
    [[noreturn]] void fail() const {
        throw runtime::Error::fromErrno(runtime::GenCode::Write, "DATA", "SAVEMARK", path_.string(),
                                        errno);
    }

    void add(const std::string& entry) {
        text_ += entry;
        text_ += '\n';
    }
    // A record entry: the save changed a table.
    void guard(const std::string& entry) {
        add(entry);
        guards_ = true;
    }

    bool inCompany(const fs::path& file) {
        auto found = inCompany_.find(file.native());
        if (found != inCompany_.end()) return found->second;
        // Tables of the company are opened under its folder as the context
        // names it: that needs no look at the disk.
        bool inside = file.parent_path().lexically_normal() == folder_;
        if (!inside) {
            std::error_code error;
            const fs::path folder = fs::weakly_canonical(file.parent_path(), error);
            const fs::path company = fs::weakly_canonical(folder_, error);
            inside = !error && folder == company;
        }
        return inCompany_.emplace(file.native(), inside).first->second;
    }

    fs::path folder_;
    fs::path path_;
    std::string text_;         // the whole mark
    bool guards_ = false;      // an entry a take-back acts on
    std::size_t written_ = 0;  // bytes of text_ on disk
    int fd_ = -1;
    std::map<std::string, bool> inCompany_;
    std::map<std::string, std::set<std::uint32_t>> logged_;
    std::map<std::string, std::set<std::uint32_t>> appended_;
    std::set<const dbf::DBSERVER*> touched_;
    std::set<std::string> unsynced_;
    std::vector<std::function<void()>> kept_;
    std::vector<std::pair<std::string, std::string>> consumed_;
};

Journal*& active() {
    static Journal* journal = nullptr;
    return journal;
}

void tellTakenBack(const std::string& message) { core::MENSAJE(message); }

void stopObserving() {
    dbf::DBSERVER::changeObserver() = nullptr;
    dbf::OsFile::writeObserver() = nullptr;
    delete active();
    active() = nullptr;
}

}  // namespace

fs::path saveMarkFile() { return fs::path(companyContext().PATH()) / "Grabacion.marca"; }

bool saveMarkLeft() {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(saveMarkFile(), error);
    return !error && size > 0;
}

SaveMark::SaveMark(std::string_view what) {
    if (active() || takingBack() || companyContext().PATH().empty() ||
        companyContext().SOLOLECTURA())
        return;
    if (std::optional<std::string> left = takeBackLeft()) tellTakenBack(*left);
    active() = new Journal(what);
    outer_ = true;
    dbf::DBSERVER::changeObserver() = [](dbf::DBSERVER& table, dbf::DBSERVER::Change change) {
        active()->observe(table, change);
    };
    dbf::OsFile::writeObserver() = [](const dbf::OsFile& file, dbf::OsFile::Event event) {
        active()->observe(file, event);
    };
}

SaveMark::~SaveMark() {
    if (!outer_ || committed_) return;
    const bool changed = active()->changed();
    const std::string text = active()->text();
    try {
        // Whole on disk first, should the take back below be cut short.
        active()->writeOut();
    } catch (...) {
        // Taken back from memory all the same.
    }
    stopObserving();
    if (!changed) return;
    try {
        takeBack(text);
    } catch (...) {
        // The mark stays: the next save or opening takes the save back.
    }
}

void SaveMark::commit() {
    if (!outer_) {
        committed_ = true;
        return;
    }
    std::vector<std::function<void()>> kept = std::move(active()->kept());
    const std::vector<std::pair<std::string, std::string>> consumed = active()->consumed();
    if (active()->changed()) {
        // No mark on disk when no byte of a table changed (each change gave
        // a record back the bytes it had): clearing it does nothing then.
        active()->commitTables();
        if (!consumed.empty()) active()->markKept();
        // A file that stays imported keeps the mark, kept, so that it is
        // never imported again: the next take-back removes it.
        if (removeConsumed(consumed)) active()->clear();
        stopObserving();
    } else {
        stopObserving();
        removeConsumed(consumed);
    }
    committed_ = true;
    for (const std::function<void()>& work : kept) work();
}

void SaveMark::consumes(const fs::path& file, std::string fingerprint) {
    if (active()) active()->consume(file.filename().string(), fingerprint);
}

void SaveMark::onTakeBack(std::string step, std::string argument) {
    if (!active()) return;
    active()->step(step, argument);
    // On disk at once: what the step undoes (a file copied) may be written
    // by other means than a table.
    active()->writeOut();
}

void SaveMark::tellWhenTakenBack(std::string message) {
    if (active()) active()->tell(message);
}

void registerTakeBackStep(const std::string& name, TakeBackStep step) {
    takeBackSteps()[name] = std::move(step);
}

std::string contentFingerprint(const std::string& content) {
    // FNV-1a over the bytes, with the size: enough to tell the file a mark
    // names from another one left under its name.
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : content) hash = (hash ^ c) * 1099511628211ull;
    char text[48];
    std::snprintf(text, sizeof text, "%zu-%016llx", content.size(),
                  static_cast<unsigned long long>(hash));
    return text;
}

std::string fileFingerprint(const fs::path& file) {
    const std::optional<std::string> content = platform::readWholeFile(file.string());
    return content ? contentFingerprint(*content) : std::string();
}

void whenSaveKept(std::function<void()> work) {
    if (active())
        active()->kept().push_back(std::move(work));
    else
        work();
}

bool RECUPERAGRABACIONES() {
    if (companyContext().PATH().empty() || !saveMarkLeft()) return true;
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    if (std::optional<std::string> what = takeBackLeft()) tellTakenBack(*what);
    return true;
}

}  // namespace vyr::data
