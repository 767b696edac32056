#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace vyr::exchange {

// A database file written through libsqlite3. Every failure throws
// std::runtime_error with SQLite's own message; SQL text is only ever the
// program's own, values travel bound to statements.
class SqliteFile {
public:
    // Opens (creating when missing) the file for writing. With `scratch` the
    // file is taken as a work file that a failure throws away: no rollback
    // journal and no sync per transaction (the caller syncs it once whole).
    SqliteFile(const std::filesystem::path& file, bool scratch);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // Runs statements that take no values (CREATE, BEGIN, COMMIT).
    void exec(const std::string& sql);
    // SQLite's own check of the whole file: "ok" when it is sound, else the
    // first fault it names.
    std::string integrityCheck();
    // Closes the file; nothing may be done with the object afterwards.
    void close();

    // One prepared statement, reused for every row: bind from parameter 1,
    // then step() runs it and clears it for the next row.
    class Statement {
    public:
        Statement(SqliteFile& file, const std::string& sql);
        ~Statement();
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        void bind(int parameter, std::int64_t value);
        void bind(int parameter, double value);
        // UTF-8 text, copied by SQLite before bind returns.
        void bind(int parameter, std::string_view text);
        void step();

    private:
        void check(int code);
        SqliteFile& file_;
        sqlite3_stmt* statement_ = nullptr;
    };

    // An identifier (a table or field name) as SQL writes it: in double
    // quotes, an inner quote doubled.
    static std::string quoted(std::string_view name);

private:
    [[noreturn]] void fail(int code) const;
    sqlite3* db_ = nullptr;
};

}  // namespace vyr::exchange
