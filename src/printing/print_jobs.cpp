/*
 * Sends the pages of a spool table through a JPRINTER, to a printer or to a PDF file. Both entry
 * points build the JPRINTER, check LERROR, start the document with OPEN or START and hand over to
 * printPages, which draws the pages and closes the document. When that returns false,
 * failureText() supplies the reason.
 */
#include "printing/print_jobs.h"

#include "core/mensaje.h"
#include "core/traduce.h"
#include "printing/page_device.h"

namespace vyr::printing {

bool printPages(JPRINTER& printer, data::JSERVER& spool, const std::vector<int>& pages,
                const PendingPageProducer& producer, const PageProgress& progress) {
    std::vector<int> list = pages;
    if (list.empty())
        for (int page = 1; page <= spoolPageCount(spool); ++page) list.push_back(page);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The position counts within the list: for pages 5 and 9 the calls are (1, 5) and (2, 9).
        // Stopping leaves the loop only, so CLOSE still runs.
        if (progress && !progress(static_cast<int>(i) + 1, list[i])) break;
        // The memo is fetched before OPENPAGE, so no page is open while a pending one is being
        // produced.
        const std::string memo = spoolPage(spool, list[i], true, producer);
        printer.OPENPAGE();
        printer.IMPRIME(MEMO2ORDENES(memo));
        printer.CLOSEPAGE();
    }
    return printer.CLOSE();
}

bool IMPRIMEHOJAS(JPRINTEXTRA& destination, data::JSERVER& spool) {
    if (!destination.OPRINT || destination.SIPDF) {
        core::MUESTRAERROR(core::_1(core::TRADUCE_("Error inicializando la impresora :%n%1"),
                                    destination.CNOMBRE()));
        return false;
    }
    JPRINTER printer(*destination.OPRINT, destination.ATAMDM());
    if (printer.LERROR) {
        core::MUESTRAERROR(printer.MENSERROR);
        return false;
    }
    const auto remembered = spool.RECNO();
    printer.OPEN();
    const bool printed = printPages(printer, spool);
    // The record is put back before the error box appears, whether or not the job succeeded.
    spool.GOTO(remembered);
    if (!printed) core::MUESTRAERROR(printer.failureText());
    return printed;
}

std::string writeSpoolPdf(data::JSERVER& spool, SizeTable size, const std::filesystem::path& file,
                          const std::string& title, const PendingPageProducer& producer) {
    JPRINTER printer(std::make_unique<PdfPageDevice>(file, size), size);
    if (printer.LERROR) return printer.MENSERROR;
    printer.START(title);
    return printPages(printer, spool, {}, producer) ? std::string() : printer.failureText();
}

}  // namespace vyr::printing
