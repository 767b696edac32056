/*
 * Stores a print job's pages as records of a temporary table, each with its memo and a flag
 * telling whether it is still to be produced. Reading a pending page calls the producer and stores
 * the answer, so later reads take it from the table.
 */
#include "printing/spool.h"

#include "core/table_writes.h"
#include "data/table_files.h"
#include "dbf/dbserver.h"

namespace vyr::printing {

namespace {
constexpr std::string_view kPending = "PENDIENTE";
constexpr std::string_view kPage = "HOJA";
}  // namespace

std::unique_ptr<data::JSERVER> CREADBHOJA() {
    const std::string file = data::DBFTEMPORALBASE();
    dbf::DBSERVER::DBCREATE(file, {{"PENDIENTE", 'L', 1, 0}, {"HOJA", 'M', 10, 0}});
    return std::make_unique<data::JSERVER>(file, false);
}

void appendPage(data::JSERVER& spool, const std::string& memo) {
    if (!core::appendOrTell(spool)) return;
    spool.FIELDPUT(kPending, runtime::Value(false));
    spool.FIELDPUT(kPage, runtime::Value(memo));
}

void appendPendingPage(data::JSERVER& spool) {
    if (!core::appendOrTell(spool)) return;
    spool.FIELDPUT(kPending, runtime::Value(true));
    spool.FIELDPUT(kPage, runtime::Value(std::string()));
}

std::string spoolPage(data::JSERVER& spool, int page, bool forPrinting,
                      const PendingPageProducer& producer) {
    // Checked before moving: with 3 pages, 0 and 4 both answer "".
    if (page < 1 || page > spoolPageCount(spool)) return {};
    spool.GOTO(static_cast<std::uint32_t>(page));
    if (spool.FIELDGET(kPending).asLogical()) {
        // The page stays pending, so a later call with a producer can still fill it.
        if (!producer) return {};
        const std::string memo = producer(page, forPrinting);
        // The memo goes in before the flag is cleared, so a record is not marked produced while
        // its memo is still blank.
        spool.FIELDPUT(kPage, runtime::Value(memo));
        spool.FIELDPUT(kPending, runtime::Value(false));
        return memo;
    }
    return spool.FIELDGET(kPage).asString();
}

int spoolPageCount(data::JSERVER& spool) { return static_cast<int>(spool.RECCOUNT()); }

}  // namespace vyr::printing
