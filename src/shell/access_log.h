#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/date.h"

namespace vyr::dbf {
class DBSERVER;
}

namespace vyr::data {
class JSERVER;
}

namespace vyr::shell {

// The network access log "RedLog.dbf" of the shared folder as its window
// shows and trims it. While the object lives the connection's own handle of
// the log is put down (no entry written), so this one can delete and pack;
// it is opened again, writing nothing, when the object goes.
class AccessLog {
public:
    // Opens the log (exclusively in the exclusive administrator mode, which
    // the menu requires). `ok()` is false when there is no log.
    AccessLog();
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    bool ok() const { return table_ != nullptr; }
    data::JSERVER& table() { return *table_; }

    // The text of a computed column for the current record: EMPRESA the
    // company's name in the company list ("" for 0 or a company no longer
    // listed), ACCION the action's text (an unknown code as stored),
    // FICHEROS the titles of the tables written; "" for any other column.
    std::string COLUMNA(const std::string& column);

    // Deletes the entries dated up to `last` inclusive and packs the table.
    // No filter stays on the table afterwards.
    void BORRARHASTA(runtime::Date last);
    // Deletes every entry and packs the table.
    void BORRARTODOS();

private:
    void deleteWhere(const std::function<bool(dbf::DBSERVER&)>& condition);

    std::unique_ptr<data::JSERVER> table_;
};

// The text shown for an action code: "E" INICIO Sesión, "T" FINAL Sesión,
// "G" GRABANDO datos, "A" INICIO Proceso, "Z" FIN Proceso, "I" INICIO
// Empresa, "F" FIN Empresa (translated); any other code as it is.
std::string accionTexto(const std::string& code);

}  // namespace vyr::shell
