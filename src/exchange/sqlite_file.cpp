/*
 * Wraps one SQLite connection and the statements prepared on it, turning result codes that mean
 * failure into exceptions. The connection and its nested statement class both end in fail(), which
 * takes the message from the connection, so it has to run before another call there replaces that
 * message. A statement keeps a reference to its SqliteFile and works on its handle, so it must be
 * destroyed before close() is called.
 */
#include "exchange/sqlite_file.h"

#include <sqlite3.h>

#include <stdexcept>

namespace vyr::exchange {

SqliteFile::SqliteFile(const std::filesystem::path& file, bool scratch) {
    const int code =
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) fail(code);
    if (scratch) {
        exec("PRAGMA journal_mode=OFF");
        exec("PRAGMA synchronous=OFF");
    }
}

SqliteFile::~SqliteFile() {
    // After close() the handle is null and nothing is closed twice. The _v2 form also accepts a
    // connection with unfinalized statements, which it releases once the last of them is
    // finalized.
    if (db_) sqlite3_close_v2(db_);
}

void SqliteFile::exec(const std::string& sql) {
    const int code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) fail(code);
}

std::string SqliteFile::integrityCheck() {
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &check, nullptr);
    if (code != SQLITE_OK) fail(code);
    code = sqlite3_step(check);
    std::string answer;
    if (code == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        if (text) answer = reinterpret_cast<const char*>(text);
    }
    // The text belongs to the statement, so it is copied into the answer first; finalizing comes
    // before fail() because that throws and would skip it.
    sqlite3_finalize(check);
    if (code != SQLITE_ROW) fail(code);
    return answer;
}

void SqliteFile::close() {
    // Plain sqlite3_close refuses with SQLITE_BUSY while a statement is unfinalized; db_ is then
    // still set, and the destructor closes it.
    const int code = sqlite3_close(db_);
    if (code != SQLITE_OK) fail(code);
    db_ = nullptr;
}

void SqliteFile::fail(int code) const {
    throw std::runtime_error(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
}

std::string SqliteFile::quoted(std::string_view name) {
    std::string text = "\"";
    for (char c : name) {
        // For example, a"b comes out as "a""b".
        if (c == '"') text += '"';
        text += c;
    }
    return text + "\"";
}

SqliteFile::Statement::Statement(SqliteFile& file, const std::string& sql) : file_(file) {
    check(sqlite3_prepare_v2(file.db_, sql.c_str(), int(sql.size()), &statement_, nullptr));
}

SqliteFile::Statement::~Statement() { sqlite3_finalize(statement_); }

void SqliteFile::Statement::check(int code) {
    if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW) {
        // A failed step leaves the statement to be reset before its next use.
        if (statement_) sqlite3_reset(statement_);
        file_.fail(code);
    }
}

void SqliteFile::Statement::bind(int parameter, std::int64_t value) {
    check(sqlite3_bind_int64(statement_, parameter, value));
}

void SqliteFile::Statement::bind(int parameter, double value) {
    check(sqlite3_bind_double(statement_, parameter, value));
}

void SqliteFile::Statement::bind(int parameter, std::string_view text) {
    check(sqlite3_bind_text64(statement_, parameter, text.data(), text.size(), SQLITE_TRANSIENT,
                              SQLITE_UTF8));
}

void SqliteFile::Statement::step() {
    check(sqlite3_step(statement_));
    // Reset keeps the bound values: a parameter not bound again repeats the value of the row
    // before.
    check(sqlite3_reset(statement_));
}

}  // namespace vyr::exchange
