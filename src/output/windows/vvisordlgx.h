#pragma once

#include <filesystem>
#include <string>

#include "printing/windows/vvisordlg.h"

namespace vyr::output {

// The preview every print job is shown in: the preview window with the PDF
// of the job and its mailing.
class VVISORDLGX : public printing::VVISORDLG {
public:
    // The toolbar command that mails the job as a PDF.
    static constexpr int kCmdCorreo = 3022;

    explicit VVISORDLGX(QWidget* owner);

    bool COMANDO(int command) override;

    // Writes the job into `file` (every pending page produced first); "" when
    // written, else why not.
    std::string writePdf(const std::filesystem::path& file);
    // Makes the job's PDF in a private temporary file and opens a new mail
    // message with it in the desktop's mail program (recipient, subject and
    // text from the run-time store keys DESTINO, ASUNTO and MENSAJE).
    bool PDFCORREO();
    // The same: the desktop's mail program stands in for every mail client.
    bool PDFCORREOOUTLOOK() { return PDFCORREO(); }

protected:
    // Asks for a file name, writes the PDF and opens it with the desktop.
    void PDFCREAR() override;
    void PDFCREARRAPIDO() override;
    // Adds the mail button to the toolbar the set-up built, once.
    void showEvent(QShowEvent* event) override;

private:
    bool mailButton_ = false;
};

// Makes VVISORDLGX the preview of every print job.
void installOutputWindows();

}  // namespace vyr::output
