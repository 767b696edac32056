/*
 * Turns the pages of a print preview into a PDF, which is either saved under a name the user picks
 * or attached to a new mail message. Both routes go through writePdf, whose returned text decides
 * what follows: an empty string means the file is there, and other text is shown as the error. The
 * toolbar button added on show sends its command to COMANDO, which starts the mailing.
 */
#include "output/windows/vvisordlgx.h"

#include "common/fichtemporal.h"
#include "core/mensaje.h"
#include "core/shell_open.h"
#include "core/traduce.h"
#include "output/mail_link.h"
#include "output/pdf_export.h"
#include "platform/paths.h"
#include "printing/jprint.h"
#include "printing/print_jobs.h"
#include "printing/windows/preview_factory.h"
#include "ui/windows/jtoolbar.h"

namespace vyr::output {

VVISORDLGX::VVISORDLGX(QWidget* owner) : printing::VVISORDLG(owner) {}

void VVISORDLGX::showEvent(QShowEvent* event) {
    // A window can be shown more than once, so the flag keeps the button single. Without a toolbar
    // the flag stays false and a later show tries again.
    if (!mailButton_ && toolbar()) {
        mailButton_ = true;
        toolbar()->addCommandButton(21, kCmdCorreo, core::TRADUCE_("Correo"),
                                    core::TRADUCE_("Envía las hojas por correo en un fichero PDF"));
    }
    printing::VVISORDLG::showEvent(event);
}

bool VVISORDLGX::COMANDO(int command) {
    if (command == kCmdCorreo) {
        // The command counts as handled even when the mailing fails, because PDFCORREO has already
        // told the user.
        PDFCORREO();
        return true;
    }
    return printing::VVISORDLG::COMANDO(command);
}

std::string VVISORDLGX::writePdf(const std::filesystem::path& file) {
    if (!OHOJAS) return core::TRADUCE_("No hay hojas que exportar");
    // Moving onto every page produces the pages still pending.
    const int shown = pagina();
    // paginas() is asked again on every turn, so pages that appear while earlier ones are produced
    // are visited too. The page the user was looking at is restored afterwards.
    for (int page = 1; page <= paginas(); ++page) COLOCATEEN(page, true);
    COLOCATEEN(shown);
    printing::SizeTable size = ATAMPAGINA;
    if (size.first <= 0 || size.second <= 0) {
        // A destination without paper (no printer): the PDF paper.
        printing::JPRINTEXTRA paper(printing::kPdfPrinter);
        // Keeps the job's orientation on the substitute paper, so that the size matches how the
        // pages were laid out.
        if (ODESTINO) paper.ORIENTATION(ODESTINO->ORIENTATION());
        size = paper.ATAMDM0();
    }
    return printing::writeSpoolPdf(*OHOJAS, size, file, CTITULOHOJAS);
}

void VVISORDLGX::PDFCREAR() {
    const std::string file = askPdfName(this, CTITULOHOJAS);
    // An empty name ends the command without a message.
    if (file.empty()) return;
    const auto local = platform::resolvePath(file);
    const std::string error =
        local ? writePdf(*local)
              : core::_1(core::TRADUCE_("No se puede escribir el fichero %1"), file);
    if (!error.empty()) {
        core::MUESTRAERROR(error);
        return;
    }
    // Said before the file opens: where no viewer opens it, the user still
    // knows what was written.
    core::MENSAJE(core::_1(core::TRADUCE_("Se ha generado el fichero %1"), file));
    core::desktopOpen(file);
}

void VVISORDLGX::PDFCREARRAPIDO() { PDFCREAR(); }

bool VVISORDLGX::PDFCORREO() {
    const auto local = platform::localPath(common::FICHTEMPORAL("pdf"));
    const std::string error =
        local ? writePdf(*local) : core::TRADUCE_("No se puede crear el fichero temporal");
    if (!error.empty()) {
        core::MUESTRAERROR(error);
        return false;
    }
    // local holds a path here, since a missing one gave an error text above. The file is not
    // deleted afterwards, as the mail program still has to read it.
    if (!sendThroughDesktop(pdfMessage(*local, CTITULOHOJAS))) {
        core::MUESTRAERROR(core::TRADUCE_("No se puede abrir el programa de correo"));
        return false;
    }
    return true;
}

void installOutputWindows() {
    printing::installPreviewFactory([](QWidget* owner) -> std::unique_ptr<printing::VVISORDLG> {
        return std::make_unique<VVISORDLGX>(owner);
    });
}

}  // namespace vyr::output
