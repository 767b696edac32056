// Blank records: a record that holds nothing in any field and is not
// deleted is what a writer cut short between an append and its fields
// leaves behind. Each is an internal error of its table (listed, or deleted
// when the run deletes internal errors).

#include <filesystem>

#include "core/globals.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/blank_records.h"
#include "data/company_context.h"
#include "data/servidores.h"
#include "data/table_classes.h"
#include "dbf/file_lookup.h"
#include "maintenance/check_tables.h"
#include "maintenance/data_checker.h"

namespace vyr::maintenance {

namespace fs = std::filesystem;
using core::TRADUCE_;

namespace {

// The situation (the store of formats and reports) emptied for the scope,
// so that the company's own tables open.
class OwnTables {
public:
    OwnTables() : saved_(core::DAMEGSITUACION()) { core::PONGSITUACION(""); }
    ~OwnTables() { core::PONGSITUACION(saved_); }
    OwnTables(const OwnTables&) = delete;
    OwnTables& operator=(const OwnTables&) = delete;

private:
    std::string saved_;
};

}  // namespace

void CONTROLFICHEROS::BLANCOS() {
    data::SERVIDORES* registry = data::OSERVIDORES();
    if (!registry) return;
    const fs::path folder(data::companyContext().PATH());
    const OwnTables own;
    core::MENSESPERATEXTO(TRADUCE_("Buscando registros en blanco"));
    SECCION = TRADUCE_("Registros en blanco");
    core::MENSESPERATOTAL(registry->NUMDBFS());
    for (int n = 1; n <= registry->NUMDBFS(); ++n) {
        core::MENSESPERAPOSICION(n);
        const data::TableDefinition* definition = registry->definition(n);
        const data::TableLayout* layout =
            definition ? data::findTableLayout(definition->className) : nullptr;
        // The company's own tables: not the program-wide ones, and only those
        // its folder holds (a missing one is not made from its model for
        // this). A table this check opens is closed again, so that a store
        // the situation names is what opens after the run, as before it.
        const bool open = registry->SIABIERTO(n);
        if (!layout || layout->folder == data::TableFolder::Shared ||
            !fs::is_regular_file(dbf::findNoCase(folder / (definition->fileName + ".dbf"))))
            continue;
        if (open && layout->folder == data::TableFolder::FormatScope) registry->DBFCIERRA(n);
        data::JSERVER& table = checkTable(n);
        const std::vector<std::uint32_t> found = data::blankRecords(table);
        if (!found.empty()) {
            INTERNOSINICIO(table);
            for (const std::uint32_t record : found) {
                table.GOTO(record);
                INTERNOSERROR(core::_2(TRADUCE_("el registro %1 del fichero %2"),
                                       std::to_string(record), registry->TITFICHERO(n)),
                              TRADUCE_("está en blanco"));
            }
            INTERNOSFINAL();
        }
        if (!open || layout->folder == data::TableFolder::FormatScope) registry->DBFCIERRA(n);
    }
}

}  // namespace vyr::maintenance
