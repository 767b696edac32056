/*
 * Saves a record from a second process, so that its locks and its view of the table are separate
 * from the test's. The parent packs the file, record and fields into environment variables and
 * starts its own executable again; there runAsOtherUser finds them and runs the save. The exit
 * status and the text on standard error carry the result back.
 */
#include "support/other_user_save.h"

#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <iostream>

#include "dbf/dbserver.h"
#include "runtime/date.h"
#include "runtime/value.h"
#include "support/child.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace vyr::test {

namespace {

constexpr const char* kFile = "VYR_OTHER_USER_FILE";
constexpr const char* kRecord = "VYR_OTHER_USER_RECORD";
constexpr const char* kFields = "VYR_OTHER_USER_FIELDS";
// Between a field's name and its value, and between two fields.
constexpr char kIs = '\x1e';
constexpr char kNext = '\x1f';

// `text` as a value of the kind `stored` is of.
runtime::Value valueLike(const runtime::Value& stored, const std::string& text) {
    // The kind already in the field decides: "12.5" becomes a number for a numeric field but stays
    // text for a character one. For a logical, whatever is not exactly "T" is false.
    if (stored.isNumber()) return runtime::Value(std::stod(text));
    if (stored.isDate()) return runtime::Value(runtime::Date::stod(text));
    if (stored.isLogical()) return runtime::Value(text == "T");
    return runtime::Value(text);
}

// Each failing step has its own exit status: 5 for a record not reached or not locked, 6 for a
// failed append, 7 for a failed commit.
int save() {
    dbf::DBSERVER table(std::getenv(kFile), true);
    const auto record = static_cast<std::uint32_t>(std::stoul(std::getenv(kRecord)));
    if (record == 0) {
        if (!table.APPEND()) return 6;
    } else if (!table.GOTO(record) || !table.RLOCK(record)) {
        return 5;
    }
    const std::string fields = std::getenv(kFields);
    for (std::size_t at = 0; at < fields.size();) {
        std::size_t end = fields.find(kNext, at);
        if (end == std::string::npos) end = fields.size();
        const std::string field = fields.substr(at, end - at);
        const std::size_t is = field.find(kIs);
        const std::string name = field.substr(0, is);
        table.FIELDPUT(name, valueLike(table.FIELDGET(name), field.substr(is + 1)));
        // Steps over the separator. After the last field `end` is the size, so `at` passes it and
        // the loop stops; an empty list never enters it.
        at = end + 1;
    }
    if (!table.COMMIT()) return 7;
    // Released only after the commit, so whoever gets the lock next finds the new values written.
    table.UNLOCK();
    return 0;
}

}  // namespace

std::string otherUserSaves(const OtherUserSave& what) {
    std::string fields;
    for (const auto& [name, value] : what.fields)
        fields += (fields.empty() ? "" : std::string(1, kNext)) + name + kIs + value;
    // Must outlive the read of the child's error text below, since that file is inside it.
    const TempDir dir;
    const std::filesystem::path said = dir.path() / "otro.stderr";
    Child other(
        "/proc/self/exe", {},
        {{kFile, what.file.string()}, {kRecord, std::to_string(what.record)}, {kFields, fields}},
        said);
    if (!other.started()) return "the other process did not start";
    const int status = other.wait(std::chrono::seconds(60));
    if (status == 0) return {};
    return "the other process ended with " + std::to_string(status) + ": " + readFile(said);
}

testing::AssertionResult toldSavedMeanwhile(const std::vector<std::string>& asked,
                                            const std::string& how) {
    if (asked.size() != 1)
        return testing::AssertionFailure() << asked.size() << " questions put, not one";
    const std::string& text = asked[0];
    if (text.find("Otro usuario ha " + how + " el registro ") == std::string::npos ||
        text.find("No se ha grabado nada") == std::string::npos)
        return testing::AssertionFailure() << "asked \"" << text << "\"";
    return testing::AssertionSuccess();
}

int runAsOtherUser() {
    // The file variable alone marks a child, so an ordinary run of the test program leaves here.
    if (!std::getenv(kFile)) return -1;
    // An exception, such as std::stod refusing a text that is no number, becomes status 3 with its
    // message on standard error.
    try {
        return save();
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
        return 3;
    }
}

}  // namespace vyr::test
