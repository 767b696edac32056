#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "data/jserver.h"
#include "platform/window_handle.h"
#include "printing/clformatos.h"
#include "printing/document_formats.h"
#include "printing/format_store.h"
#include "printing/print_jobs.h"

namespace vyr::test {

// Stores `memo` as a new sheet `sheetName` of `kind` in the company's own
// formats, and format 1 of that kind, `formatName`, printing it once with
// no preview to the PDF pseudo printer. A failure is the test's failure.
inline void storePdfFormat(std::string_view kind, std::string_view sheetName,
                           const std::string& formatName, const std::string& memo) {
    const std::string dot = "\xB7";
    const std::string folder = printing::scopeFolder(printing::kScopeParticular);
    const int sheet = printing::saveSheet(folder, kind, 0, sheetName, memo);
    ASSERT_GT(sheet, 0);
    auto formats = printing::openFormatTable(folder, true);
    ASSERT_TRUE(formats) << "no format table in " << folder;
    EXPECT_TRUE(formats->APPEND());
    formats->TIPO(std::string(kind));
    formats->NUMERO(1);
    formats->TEXTO(formatName);
    formats->DATOS(std::to_string(sheet) + dot + "2" + dot + "1|VISTA=N\r\nIMPRESORA=#VYRPDF#");
    EXPECT_TRUE(formats->COMMIT());
}

// While it lives, a document printed through its format to the PDF pseudo
// printer is written to `file` and the documents' formats are installed;
// afterwards the output before it and no formats.
class PdfDocumentOutput {
public:
    explicit PdfDocumentOutput(std::filesystem::path file) : file_(std::move(file)) {
        printing::DocumentOutput output;
        output.pdf = [this](platform::WindowHandle, const std::string& title, data::JSERVER& spool,
                            printing::JPRINTEXTRA& printer) {
            EXPECT_EQ(printing::writeSpoolPdf(spool, printer.ATAMDM(), file_, title), "");
        };
        previous_ = printing::installDocumentOutput(output);
        printing::installDocumentFormats();
    }
    ~PdfDocumentOutput() {
        printing::installFormatsFactory({});
        printing::installDocumentOutput(previous_);
    }
    PdfDocumentOutput(const PdfDocumentOutput&) = delete;
    PdfDocumentOutput& operator=(const PdfDocumentOutput&) = delete;

private:
    std::filesystem::path file_;
    printing::DocumentOutput previous_;
};

}  // namespace vyr::test
