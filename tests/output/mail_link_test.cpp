/*
 * Checks the mailto link built from a message, and the message that pdfMessage makes for a PDF out
 * of its title and the run-time keys.
 */
#include "output/mail_link.h"

#include <gtest/gtest.h>

#include "core/clinfo.h"
#include "runtime/codepage.h"

namespace vyr::output::test {
namespace {

TEST(MailLink, EncodesEveryPartAndNamesTheAttachmentInTheBody) {
    MailMessage m;
    m.to = "ana@example.com";
    m.subject = runtime::w1252("Factura nº 7 & más");
    m.body = "Hola";
    m.attachment = "/tmp/fac 7.pdf";
    // Text is turned into UTF-8 before it is escaped, so the one-byte "º" becomes %C2%BA.
    EXPECT_EQ(mailtoLink(m),
              "mailto:ana@example.com?subject=Factura%20n%C2%BA%207%20%26%20m%C3%A1s"
              "&body=Hola%0D%0A%0D%0AFichero%20adjunto%3A%20%2Ftmp%2Ffac%207.pdf"
              "&attachment=file%3A%2F%2F%2Ftmp%2Ffac%207.pdf");
}

TEST(MailLink, PdfMessageTakesTheRunTimeKeysWhenPresent) {
    core::CLINFO& info = core::createClinfo();
    // With no ASUNTO key the title serves as subject.
    EXPECT_EQ(pdfMessage("/tmp/a.pdf", "Listado").subject, "Listado");
    info.MAS("DESTINO", "b@example.com");
    info.MAS("ASUNTO", "Pedido");
    info.MAS("MENSAJE", "Adjunto");
    const MailMessage m = pdfMessage("/tmp/a.pdf", "Listado");
    EXPECT_EQ(m.to, "b@example.com");
    EXPECT_EQ(m.subject, "Pedido");
    EXPECT_EQ(m.body, "Adjunto");
    // Starts a new CLINFO so that the three keys do not reach later tests.
    core::createClinfo();
}

}  // namespace
}  // namespace vyr::output::test
