/*
 * Runs the import of bank statements into a movement list and the later pass over the movements it
 * marked. An import takes its text from the installed converter or, without one, from a file the
 * user picks; the revision then opens the marked movements one by one until none is left or one
 * stays marked.
 */
#include "treasury/windows/statement_import_windows.h"

#include "common/file_pickers.h"
#include "core/traduce.h"
#include "data/ftesoreria.h"
#include "data/marcaposicion.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "treasury/bank_statement_import.h"

namespace vyr::treasury {

StatementConverter& statementConverter() {
    static StatementConverter converter;
    return converter;
}

bool DATOSEXTIMPORTAR(QWidget* owner, data::FMOVBANCOS& listed, const TreasuryEntity& entity) {
    const std::optional<BankRecord> bank = statementBank(entity);
    if (!bank) return false;
    // From here on the list stands on its last movement, also when nothing
    // gets written.
    const runtime::Date start = statementStartDate(listed);
    // With a converter installed the file picker is never reached, even when the conversion gives
    // nothing.
    if (const StatementConverter& convert = statementConverter()) {
        const std::optional<std::string> text = convert(owner, start, bank->CUENTA, bank->NUMCTA);
        // No text ends the import with false before anything is written; otherwise the answer is
        // that of the import.
        return text && importStatementText(entity, *text);
    }
    const std::string file = common::CPIDEFICHERO(
        core::TRADUCE_("Extracto bancario convertido"), settings::CARPETAEXPORTAR,
        common::FileFilters{{"*.txt", "*.*"},
                            {core::TRADUCE_("Ficheros de texto"), core::TRADUCE_("Todos")}},
        "", false);
    if (file.empty()) return false;
    return importStatementFile(entity, file);
}

void DATOSEXTREVISAR(data::FMOVBANCOS& listed, const std::function<void(std::uint32_t)>& edit) {
    // The position is taken before the filter goes on, so that RECUPERA can bring back the state
    // from before the pass.
    data::MARCAPOSICION position(&listed);
    listed.SETFILTER(
        [](dbf::DBSERVER& t) { return runtime::rtrim(t.FIELDGET("MARCA").asString()) == "X"; },
        "MARCA='X'");
    // Each round starts from the top instead of skipping on: a movement saved without its mark
    // drops out of the filter, so the next marked one is then first. With A, B and C marked,
    // saving A makes B the top.
    for (listed.GOTOP(); !listed.EOF_(); listed.GOTOP()) {
        const std::uint32_t record = listed.RECNO();
        edit(record);
        // Editing may move the table, so it goes back to the edited record before its mark is
        // read. A mark still there ends the pass; without the break the same movement would open
        // again and again.
        listed.GOTO(record);
        if (runtime::rtrim(listed.MARCA()) == "X") break;
    }
    position.RECUPERA();
}

}  // namespace vyr::treasury
