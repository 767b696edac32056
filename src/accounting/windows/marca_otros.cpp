/*
 * Asks for a mark, then writes its code into the MARCA field of the records the list walks
 * through, once the bulk writer has been admitted and the records are found free.
 */
#include "accounting/windows/marca_otros.h"

#include <string>
#include <vector>

#include "accounting/record_marks.h"
#include "common/bulk_write_guard.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "ui/windows/valtlista.h"

namespace vyr::accounting {

bool MARCA_OTROS(QWidget* window, data::JSERVER* records, int table) {
    if (!records) return false;
    std::vector<std::string> items{core::TRADUCE_(">>> Cancelar marcado <<<"),
                                   core::TRADUCE_("> Quitar todas las marcas")};
    std::vector<std::string> codes{"", " "};
    for (auto& [label, code] : markDefinitions(table)) {
        items.push_back(label);
        codes.push_back(code);
    }
    const long chosen = ui::ALTLISTASIMPLE(window, items, 1);
    // Positions count from 1 and match codes shifted by one: 1 is the cancelling entry, 2 takes
    // codes[1], the blank that removes marks. Anything outside the list counts as cancelled.
    if (chosen < 2 || chosen > static_cast<long>(codes.size())) return false;
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    const std::string code = codes[static_cast<std::size_t>(chosen - 1)];
    // Noted before the check and the loop, so that both later exits can return to it.
    const std::uint32_t record = records->RECNO();
    // Every record the list shows is written, or none.
    if (!core::recordsFreeOrTell(*records, [] { return true; })) {
        records->GOTO(record);
        return false;
    }
    core::MENSESPERA(core::TRADUCE_(code == " " ? "Desmarcando ..." : "Marcando ..."));
    for (records->GOTOP(); !records->EOF_(); records->SKIP())
        records->FIELDPUT("MARCA", runtime::Value(code));
    records->GOTO(record);
    core::FINMENSESPERA();
    return true;
}

}  // namespace vyr::accounting
