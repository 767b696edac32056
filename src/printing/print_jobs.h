#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/jserver.h"
#include "printing/jprint.h"
#include "printing/jprinter.h"
#include "printing/spool.h"

namespace vyr::printing {

// Whole print jobs over a spool table.

// Prints the given pages (numbers of the spool table; all pages when the list
// is empty) on a JPRINTER whose document the caller started (OPEN or START):
// each page, then CLOSE.
// `progress`, when given, is called before each page with the page number
// and answers false to stop (pages already sent stay sent, the job ends
// normally). Pending pages are produced through `producer`. True when the
// job ended well; the printer's failureText() says why not.
using PageProgress = std::function<bool(int position, int page)>;
bool printPages(JPRINTER& printer, data::JSERVER& spool, const std::vector<int>& pages = {},
                const PendingPageProducer& producer = {}, const PageProgress& progress = {});

// Prints every page of the spool table on a printer destination without a
// window. A printer that cannot be made, a job that fails, or a destination
// without printer, is shown in an error box and answered false; the spool
// table stays on the record it was on.
bool IMPRIMEHOJAS(JPRINTEXTRA& destination, data::JSERVER& spool);

// Writes every page of the spool table (pending pages produced through
// `producer`) as the PDF file `file`, pages of `size` (tenths of a
// millimetre). The file is written beside and renamed into place, so a
// failure leaves none. Answers "" when written, else the reason.
std::string writeSpoolPdf(data::JSERVER& spool, SizeTable size, const std::filesystem::path& file,
                          const std::string& title, const PendingPageProducer& producer = {});

}  // namespace vyr::printing
