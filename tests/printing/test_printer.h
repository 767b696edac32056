#pragma once

#include <QPageSize>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "printing/jprint.h"
#include "printing/page_device.h"

namespace vyr::test {

// A printer of the print service for the rules' tests: it keeps what the
// engine sets on it, answers a fixed printable size, and prints its jobs to
// a PDF file of the paper set, by the orientation set.
class TestPrinter : public printing::PrinterDevice {
public:
    explicit TestPrinter(std::filesystem::path file = {}, printing::SizeTable printable = {0, 0})
        : file_(std::move(file)), printable_(printable) {}

    std::string name() const override { return "Prueba"; }
    void setCopies(int count) override { copies = count; }
    void setOrientation(int value) override { orientation = value; }
    void setPaper(const QPageSize& value) override { paper = value; }
    printing::SizeTable printableSize() const override { return printable_; }
    std::unique_ptr<printing::PageDevice> pages() override {
        const QSizeF mm = paper.size(QPageSize::Millimeter);
        printing::SizeTable size{static_cast<int>(std::lround(mm.width() * 10)),
                                 static_cast<int>(std::lround(mm.height() * 10))};
        if (orientation == printing::kLandscape) std::swap(size.first, size.second);
        return std::make_unique<printing::PdfPageDevice>(file_, size, 300);
    }

    int copies = 1;
    int orientation = printing::kPortrait;
    QPageSize paper;

private:
    std::filesystem::path file_;
    printing::SizeTable printable_;
};

}  // namespace vyr::test
