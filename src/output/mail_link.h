#pragma once

#include <filesystem>
#include <string>

namespace vyr::output {

// A message handed to the desktop's mail program. Texts are Windows-1252.
struct MailMessage {
    std::string to;
    std::string subject;
    std::string body;
    std::filesystem::path attachment;  // empty for none
};

// The "mailto:" link of a message: the recipient, then "subject", "body"
// and, with an attachment, "attachment" (a file: URL, which mail programs
// that take attachments from a link honour); every part percent-encoded as
// UTF-8. The body names the attached file on its last line, so a mail program
// that ignores the attachment still tells the user which file to attach.
std::string mailtoLink(const MailMessage& message);

// Opens the message in the desktop's mail program (through the desktop
// opener, an argument vector to xdg-open). False when nothing could open it.
bool sendThroughDesktop(const MailMessage& message);

// The message of a PDF made from a preview: recipient, subject and body
// from the run-time store keys "DESTINO", "ASUNTO" and "MENSAJE" when they
// are present (the subject defaults to `title`).
MailMessage pdfMessage(const std::filesystem::path& pdf, const std::string& title);

}  // namespace vyr::output
