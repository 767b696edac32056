#include "exchange/database_export.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <stdexcept>
#include <system_error>

#include "common/company_routines.h"
#include "common/ejecuta.h"
#include "common/file_pickers.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/servidores.h"
#include "exchange/sqlite_file.h"
#include "platform/durable_file.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "platform/temp_file.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::exchange {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderSetting = "DIREXPSQLITE";

// How a field's value is bound.
enum class Kind { Integer, Real, Date, Logical, Text };

Kind kindOf(const data::FieldDecl& field) {
    switch (field.type) {
        case 'N':
            return field.dec > 0 ? Kind::Real : Kind::Integer;
        case 'D':
            return Kind::Date;
        case 'L':
            return Kind::Logical;
        default:
            return Kind::Text;
    }
}

void bindValue(SqliteFile::Statement& insert, int parameter, Kind kind,
               const runtime::Value& value) {
    switch (kind) {
        case Kind::Integer:
            insert.bind(parameter, std::int64_t(std::llround(value.asNumber())));
            return;
        case Kind::Real:
            insert.bind(parameter, value.asNumber());
            return;
        case Kind::Date: {
            const runtime::Date date = value.asDate();
            insert.bind(
                parameter,
                std::int64_t(date.empty() ? 0
                                          : date.year() * 10000 + date.month() * 100 + date.day()));
            return;
        }
        case Kind::Logical:
            insert.bind(parameter, std::int64_t(value.asLogical() ? 1 : 0));
            return;
        case Kind::Text:
            insert.bind(parameter, runtime::toUtf8(runtime::rtrim(value.asString())));
            return;
    }
}

// The built file reaches the disk before it is renamed over the chosen one.
void syncFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        const int error = errno;
        if (fd >= 0) ::close(fd);
        throw std::system_error(error, std::generic_category(), file.string());
    }
    ::close(fd);
}

// A work file's hold: an open-file lock on a byte far past any SQLite
// takes, kept for as long as the export that made it runs. A work file
// nobody holds was left by an export that was killed.
constexpr off_t kHeldByte = off_t(1) << 40;

bool lockWorkFile(int fd) {
    struct flock hold {};
    hold.l_type = F_WRLCK;
    hold.l_whence = SEEK_SET;
    hold.l_start = kHeldByte;
    hold.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &hold) == 0;
}

class HeldWorkFile {
public:
    explicit HeldWorkFile(const fs::path& file)
        : fd_(::open(file.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC)) {
        if (fd_ < 0 || !lockWorkFile(fd_))
            throw std::system_error(errno, std::generic_category(), file.string());
    }
    ~HeldWorkFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    HeldWorkFile(const HeldWorkFile&) = delete;
    HeldWorkFile& operator=(const HeldWorkFile&) = delete;

private:
    int fd_ = -1;
};

// The work files earlier exports to `target` left beside it when they were
// killed (".empresa.db-XXXXXXXX.tmp"), removed: only those no running
// export holds, and only regular files of that name.
void removeAbandonedWorkFiles(const fs::path& target) {
    const std::string prefix = "." + target.filename().string() + "-";
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(target.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != prefix.size() + 8 + 4 || !name.starts_with(prefix) ||
            !name.ends_with(".tmp") || !entry.is_regular_file(error) || entry.is_symlink(error))
            continue;
        const int fd = ::open(entry.path().c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        if (lockWorkFile(fd)) fs::remove(entry.path(), error);
        ::close(fd);
    }
}

// The format tables are read from the company's own folder meanwhile.
class OwnFormatTables {
public:
    OwnFormatTables() : previous_(core::PONGSITUACION("")) {}
    ~OwnFormatTables() { core::PONGSITUACION(previous_); }
    OwnFormatTables(const OwnFormatTables&) = delete;
    OwnFormatTables& operator=(const OwnFormatTables&) = delete;

private:
    std::string previous_;
};

}  // namespace

std::string databaseColumnType(const data::FieldDecl& field, bool first) {
    switch (field.type) {
        case 'N':
            if (field.dec > 0) return "FLOAT";
            return first && field.name == "NUMERO" ? "INTEGER PRIMARY KEY" : "INTEGER";
        case 'D':
        case 'L':
            return "INTEGER";
        case 'M':
            return "TEXT";
        default:
            return "TEXT(" + std::to_string(field.len) + ")";
    }
}

std::string databaseCreateTable(const std::string& table,
                                const std::vector<data::FieldDecl>& fields) {
    std::string sql = "CREATE TABLE " + SqliteFile::quoted(table) + " ( ";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) sql += ", ";
        sql += SqliteFile::quoted(fields[i].name) + " " + databaseColumnType(fields[i], i == 0);
    }
    return sql + " )";
}

namespace {

void showFailure(const std::string& reason) {
    core::MUESTRAERROR(core::TRADUCE_("Se ha producido un error generando el fichero MDB :") +
                       "\r\n" + reason);
}

}  // namespace

bool CLACCESS::TRABAJA(platform::WindowHandle owner) {
    using core::TRADUCE_;
    if (!sqlite_ &&
        !core::PREGUNTA(TRADUCE_("Este programa no puede generar ficheros MDB (MS Access).") +
                        "\r\n\r\n" +
                        TRADUCE_("¿ Exportamos la empresa a un fichero SQLite (.db) ?")))
        return false;
    const std::string chosen = FICHEROMDB(owner);
    if (chosen.empty()) return false;
    const std::optional<fs::path> target = platform::localPath(chosen);
    if (!target) {
        showFailure(chosen + ": " + TRADUCE_("La carpeta no es accesible."));
        return false;
    }
    fs::path work;
    try {
        removeAbandonedWorkFiles(*target);
        work = platform::createTempFile(target->parent_path(),
                                        "." + target->filename().string() + "-", "tmp", true);
        const HeldWorkFile held(work);
        if (!GENERADAT(work)) {
            fs::remove(work);
            return false;
        }
    } catch (const std::exception& error) {
        core::FINMENSESPERA();
        std::error_code ignored;
        if (!work.empty()) fs::remove(work, ignored);
        showFailure(error.what());
        return false;
    }
    if (!CREAMDB(owner, chosen, work)) return false;
    if (!common::EJECUTA(chosen))
        core::MENSAJE(core::_1(TRADUCE_("Se ha generado el fichero %1"), chosen));
    return true;
}

bool CLACCESS::CREAMDB(platform::WindowHandle, const std::string& file, const fs::path& work) {
    core::MENSESPERA(core::_1(core::TRADUCE_("Generando fichero %1"), file));
    try {
        {
            SqliteFile db(work, false);
            const std::string check = db.integrityCheck();
            if (check != "ok") throw std::runtime_error(check);
            db.close();
        }
        syncFile(work);
        const std::optional<fs::path> target = platform::localPath(file);
        if (!target)
            throw std::runtime_error(file + ": " + core::TRADUCE_("La carpeta no es accesible."));
        fs::rename(work, *target);
        platform::syncFolder(target->parent_path());
    } catch (const std::exception& error) {
        core::FINMENSESPERA();
        std::error_code ignored;
        fs::remove(work, ignored);
        showFailure(error.what());
        return false;
    }
    core::FINMENSESPERA();
    return true;
}

std::string CLACCESS::FICHEROMDB(platform::WindowHandle) {
    settings::RPARAMETROS& company = settings::companySettings();
    const std::string chosen = common::CPIDEFICHERO(
        core::TRADUCE_("Fichero a generar"), company.VALORCOMANDO(kFolderSetting),
        {{"*.db"}, {core::TRADUCE_("Ficheros DB (SQLite)")}},
        common::DIREMPRESA(int(company.NUMEMPRESA)) + ".db", true);
    if (chosen.empty()) return {};
    company.ESCRIBIRCOMANDO(kFolderSetting, platform::FILEPATH(chosen));
    company.GRABAR(false);
    return chosen;
}

bool CLACCESS::GENERADAT(const fs::path& file) {
    data::SERVIDORES* registry = data::OSERVIDORES();
    if (!registry) throw std::logic_error("no table registry for the database export");
    SqliteFile db(file, true);
    const int tables = registry->NUMDBFS();
    // The heading stays while the box text names each table in turn.
    core::MENSESPERA("", true, tables);
    core::MENSESPERAPRINCIPAL(core::TRADUCE_("Preparando la información a exportar"));
    {
        OwnFormatTables formats;
        for (int n = 1; n <= tables; ++n) {
            core::MENSESPERAPOSICION(n);
            core::MENSESPERATEXTO(registry->TITFICHERO(n));
            GENERAUNO(db, n);
            if (core::MENSESPERACANCELADO()) {
                core::FINMENSESPERA();
                return false;
            }
        }
    }
    core::FINMENSESPERA();
    db.close();
    return true;
}

void CLACCESS::GENERAUNO(SqliteFile& db, int table) {
    data::SERVIDORES& registry = *data::OSERVIDORES();
    const std::string name = registry.NOMFICHERO(table);
    try {
        data::JSERVER& source = *registry.X(table);
        const std::vector<data::FieldDecl> fields = source.LISTACAMPOS();
        std::vector<int> positions;
        std::vector<Kind> kinds;
        std::string insert = "INSERT INTO " + SqliteFile::quoted(name) + " VALUES (";
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const int position = source.FIELDPOS(fields[i].name);
            if (position == 0)
                throw std::runtime_error(
                    core::_1(core::TRADUCE_("Falta el campo %1"), fields[i].name));
            positions.push_back(position);
            kinds.push_back(kindOf(fields[i]));
            insert += i == 0 ? "?" : ", ?";
        }
        insert += ")";
        db.exec("BEGIN");
        db.exec(databaseCreateTable(name, fields));
        SqliteFile::Statement row(db, insert);
        for (bool more = source.GOTOP(); more && !source.EOF_(); more = source.SKIP()) {
            for (std::size_t i = 0; i < positions.size(); ++i)
                bindValue(row, int(i + 1), kinds[i], source.FIELDGET(positions[i]));
            row.step();
        }
        db.exec("COMMIT");
        registry.DBFCIERRA(table);
    } catch (const std::exception& error) {
        registry.DBFCIERRA(table);
        throw std::runtime_error(name + ": " + error.what());
    }
}

}  // namespace vyr::exchange
