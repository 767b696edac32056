#pragma once

#include <functional>
#include <memory>
#include <string>

#include "data/jserver.h"

namespace vyr::printing {

// The spool table of a print job: one record per page (record number = page
// number) with the fields PENDIENTE (logical: the page is not produced yet)
// and HOJA (memo: the page memo). It has no index; its creator closes it.

// Creates an empty spool table in the temporary folder and answers it open
// exclusively.
std::unique_ptr<data::JSERVER> CREADBHOJA();

// Appends a produced page.
void appendPage(data::JSERVER& spool, const std::string& memo);
// Appends a page left to be produced on demand.
void appendPendingPage(data::JSERVER& spool);

// Produces a pending page: the memo of page `page`, `forPrinting` when it is
// asked for printing.
using PendingPageProducer = std::function<std::string(int page, bool forPrinting)>;

// Positions the spool table on page `page`; a pending page is produced once
// through `producer` (when given), stored and marked produced. Answers the
// page's memo ("" for a page that does not exist or stays pending).
std::string spoolPage(data::JSERVER& spool, int page, bool forPrinting,
                      const PendingPageProducer& producer = {});

// The number of pages.
int spoolPageCount(data::JSERVER& spool);

}  // namespace vyr::printing
