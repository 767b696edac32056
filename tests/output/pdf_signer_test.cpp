/*
 * Signs a small PDF with signPdf and has poppler's tools judge the result. The fixture makes the
 * inputs anew for each test: a one-line PDF painted with Qt, and a self-signed certificate packed
 * with its key into a PKCS#12 file by openssl. One test checks a good signature, the other that
 * failures leave no PDF behind.
 */
#include "output/pdf_signer.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPdfWriter>
#include <fstream>

#include "support/gui_application.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vyr::output::test {
namespace {

namespace fs = std::filesystem;

class SignedPdf : public ::testing::Test {
protected:
    void SetUp() override {
        vyr::test::ensureGuiApplication();
        {
            // The inner block matters: the painter is destroyed before the writer, which ends the
            // painting and completes the file before signPdf reads it.
            QPdfWriter writer(QString::fromStdString(input().string()));
            QPainter painter(&writer);
            painter.drawText(100, 100, "Factura 7");
        }
        std::string out;
        // The key is left without a password and the certificate is valid for two days from now.
        // Its common name is what the signature report is searched for.
        ASSERT_EQ(vyr::test::runProgram(
                      {"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes",
                       "-keyout", (dir_ / "k.pem").string(), "-out", (dir_ / "c.pem").string(),
                       "-days", "2", "-subj", "/CN=Empresa de prueba"},
                      out),
                  0)
            << out;
        ASSERT_EQ(
            vyr::test::runProgram({"/usr/bin/openssl", "pkcs12", "-export", "-inkey",
                                   (dir_ / "k.pem").string(), "-in", (dir_ / "c.pem").string(),
                                   "-out", certificate().string(), "-passout", "pass:clave"},
                                  out),
            0)
            << out;
    }
    fs::path input() const { return dir_ / "factura.pdf"; }
    fs::path certificate() const { return dir_ / "firma.p12"; }
    vyr::test::TempDir dir_;
};

TEST_F(SignedPdf, IsValidForAnIndependentChecker) {
    const fs::path out = dir_ / "firmada.pdf";
    // signPdf returns the error's text, so empty means signed.
    ASSERT_EQ(signPdf({input(), out, certificate(), "clave", "Conforme", "Madrid"}), "");
    std::string report;
    // The report's text is what counts here, and the exit code is not looked at.
    vyr::test::runProgram({"/usr/bin/pdfsig", out.string()}, report);
    EXPECT_NE(report.find("Signature #1"), std::string::npos) << report;
    EXPECT_NE(report.find("Signer Certificate Common Name: Empresa de prueba"), std::string::npos)
        << report;
    EXPECT_NE(report.find("Signature Validation: Signature is Valid."), std::string::npos)
        << report;
    // This line says that the signature covers the whole file, not just a part of it.
    EXPECT_NE(report.find("Total document signed"), std::string::npos) << report;
    std::string text;
    // The signed file must still be a readable PDF with its page's text.
    ASSERT_EQ(vyr::test::runProgram({"/usr/bin/pdftotext", out.string(), "-"}, text), 0);
    EXPECT_NE(text.find("Factura 7"), std::string::npos);
}

TEST_F(SignedPdf, WrongPasswordOrDamagedInputLeavesNoFile) {
    const fs::path out = dir_ / "firmada.pdf";
    EXPECT_NE(signPdf({input(), out, certificate(), "otra", "", ""}), "");
    std::ofstream(dir_ / "roto.pdf") << "%PDF-1.4 roto";
    EXPECT_NE(signPdf({dir_ / "roto.pdf", out, certificate(), "clave", "", ""}), "");
    // Besides the two inputs no ".pdf" may remain, under whatever name. The key and certificate
    // files have other extensions and pass.
    for (const auto& e : fs::directory_iterator(dir_.path())) {
        if (e.path() == input() || e.path() == dir_ / "roto.pdf") continue;
        EXPECT_NE(e.path().extension(), ".pdf") << e.path();
    }
}

}  // namespace
}  // namespace vyr::output::test
