/*
 * Builds a mail message from the run-time store, turns it into a "mailto:" link and hands that
 * link to the desktop opener. The link is pure ASCII, since its variable parts pass through the
 * percent encoder.
 */
#include "output/mail_link.h"

#include <cstdio>

#include "core/clinfo.h"
#include "core/shell_open.h"
#include "core/traduce.h"
#include "platform/paths.h"
#include "runtime/codepage.h"

namespace vyr::output {

namespace {

std::string percentEncoded(const std::string& w1252Text) {
    std::string out;
    // Encoding works on UTF-8 bytes, so one Windows-1252 letter may give two escapes: "ñ" becomes
    // "%C3%B1". Characters such as "&" and "?" are escaped too, and cannot end a field early.
    for (const char c : runtime::toUtf8(w1252Text)) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
            c == '@') {
            out += c;
        } else {
            // Room for "%", two hex digits and the closing null.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", byte);
            out += hex;
        }
    }
    return out;
}

}  // namespace

std::string mailtoLink(const MailMessage& message) {
    std::string body = message.body;
    std::string link =
        "mailto:" + percentEncoded(message.to) + "?subject=" + percentEncoded(message.subject);
    if (!message.attachment.empty()) {
        const std::string file = platform::storedPath(message.attachment);
        if (!body.empty()) body += "\r\n\r\n";
        body += core::_1(core::TRADUCE_("Fichero adjunto: %1"), file);
        link += "&body=" + percentEncoded(body) + "&attachment=" + percentEncoded("file://" + file);
    } else {
        link += "&body=" + percentEncoded(body);
    }
    return link;
}

bool sendThroughDesktop(const MailMessage& message) {
    return core::desktopOpen(mailtoLink(message));
}

MailMessage pdfMessage(const std::filesystem::path& pdf, const std::string& title) {
    MailMessage m;
    m.subject = title;
    m.attachment = pdf;
    if (const core::CLINFO* info = core::clinfo()) {
        m.to = info->VALOR("DESTINO");
        // An empty "ASUNTO" keeps the title as subject, while recipient and body are taken even
        // when empty.
        if (!info->VALOR("ASUNTO").empty()) m.subject = info->VALOR("ASUNTO");
        m.body = info->VALOR("MENSAJE");
    }
    return m;
}

}  // namespace vyr::output
