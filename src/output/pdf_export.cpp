/*
 * Asks for a file name and writes a spool table to it as a PDF, telling the user how it ended.
 * Both steps work on the stored form of the path, which is resolved to a local one just before
 * writing.
 */
#include "output/pdf_export.h"

#include "core/mensaje.h"
#include "core/traduce.h"
#include "output/file_choice.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "printing/jprint.h"
#include "printing/print_jobs.h"

namespace vyr::output {

std::string askPdfName(platform::WindowHandle owner, const std::string& title) {
    // The title names a document ("EMI_1/2025"): the name proposed is made
    // fit for a file, never a folder of its own.
    std::string file =
        chooseFile(owner, true, core::TRADUCE_("Nombre del fichero PDF"), {}, {{"*.pdf"}, {"PDF"}},
                   title.empty() ? std::string() : platform::BIENNOMFICHERO1(title) + ".pdf");
    // Only a name without extension is completed: "informe" becomes "informe.pdf", while
    // "informe.txt" stays as typed.
    if (!file.empty() && platform::splitPath(file).extension.empty()) file += ".pdf";
    return file;
}

bool CREAPDFRAPIDO(platform::WindowHandle owner, printing::JPRINTEXTRA& destination,
                   data::JSERVER& spool, const std::string& title) {
    const std::string file = askPdfName(owner, title);
    if (file.empty()) return false;
    const auto local = platform::resolvePath(file);
    // An unresolvable path and a failed write both end as text in `error`, so one test below
    // covers them. Empty text means success.
    const std::string error =
        local ? printing::writeSpoolPdf(spool, destination.ATAMDM(), *local, title)
              : core::_1(core::TRADUCE_("No se puede escribir el fichero %1"), file);
    if (!error.empty()) {
        core::MUESTRAERROR(error);
        return false;
    }
    core::MENSAJE(core::_1(core::TRADUCE_("Se ha generado el fichero %1"), file));
    return true;
}

}  // namespace vyr::output
