#pragma once

#include <QPrinter>
#include <memory>

#include "printing/jprint.h"

namespace vyr::printing {

// A printer of the print service over Qt's printer.
class QtPrinter : public PrinterDevice {
public:
    explicit QtPrinter(std::unique_ptr<QPrinter> printer);

    // The Qt printer under a JPRINT made over one; null for any other.
    static QPrinter* of(JPRINT& printer);

    std::string name() const override;
    void setCopies(int copies) override;
    void setOrientation(int orientation) override;
    void setPaper(const QPageSize& paper) override;
    SizeTable printableSize() const override;
    std::unique_ptr<PageDevice> pages() override;

    QPrinter& printer() { return *printer_; }

private:
    std::unique_ptr<QPrinter> printer_;
};

// Makes JPRINT::make find the printers of the print service.
void installQtPrinters();

}  // namespace vyr::printing
