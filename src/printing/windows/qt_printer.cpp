/*
 * Connects the printing layer to Qt's printers. Once installQtPrinters has registered findPrinter,
 * a device name is resolved to a JPRINT that owns a QtPrinter, which in turn owns the QPrinter.
 * Paper, copies and orientation go straight to that QPrinter, and pages() makes the device that
 * paints a job on it.
 */
#include "printing/windows/qt_printer.h"

#include <QPageLayout>
#include <QPrinterInfo>
#include <cmath>

#include "printing/page_device.h"

namespace vyr::printing {

namespace {

// Qt gives millimetres as fractions; rounding to tenths turns 215.9 mm into 2159.
SizeTable tenthsOf(const QPageSize& size) {
    const QSizeF mm = size.size(QPageSize::Millimeter);
    return {static_cast<int>(std::lround(mm.width() * 10)),
            static_cast<int>(std::lround(mm.height() * 10))};
}

std::vector<DevicePaper> papersOf(const QPrinterInfo& info) {
    std::vector<DevicePaper> papers;
    for (const QPageSize& size : info.supportedPageSizes()) {
        papers.push_back({codeOfPageSize(size.id()), size.name().toStdString(), tenthsOf(size)});
    }
    return papers;
}

// The pages of a job on the printer: a job the print service reports as
// failed or aborted was not printed.
class PrinterPages : public PaintedPageDevice {
public:
    // Only a reference to the printer is kept, so the QtPrinter that owns it must outlive these
    // pages.
    PrinterPages(QPrinter& printer, std::string name)
        : PaintedPageDevice(printer, std::move(name)), printer_(printer) {}

    bool startDocument(const std::string& title) override {
        printer_.setDocName(QString::fromStdString(title));
        return PaintedPageDevice::startDocument(title);
    }
    // The job is aborted before the base class closes the document, so that closing does not
    // complete it as a normal print.
    void abandon() override {
        printer_.abort();
        PaintedPageDevice::endDocument();
    }

protected:
    bool deviceFailed() const override {
        const auto state = printer_.printerState();
        return state == QPrinter::Error || state == QPrinter::Aborted;
    }

private:
    QPrinter& printer_;
};

// An empty name stands for the default printer. An unknown name, or a system with no default
// printer, gives null.
std::unique_ptr<JPRINT> findPrinter(std::string_view device) {
    const QPrinterInfo info =
        device.empty() ? QPrinterInfo::defaultPrinter()
                       : QPrinterInfo::printerInfo(QString::fromStdString(std::string(device)));
    if (info.isNull()) return nullptr;
    const auto papers = papersOf(info);
    // A printer that reports no page sizes passes nullopt rather than an empty list of papers.
    auto printer = std::make_unique<JPRINT>(
        std::make_unique<QtPrinter>(std::make_unique<QPrinter>(info, QPrinter::HighResolution)),
        papers.empty() ? std::nullopt : std::optional(papers));
    // The printer's own default paper is selected at the start, unless its size has no code (0).
    const int code = codeOfPageSize(info.defaultPageSize().id());
    if (code != 0) printer->PAPERSIZE(code);
    return printer;
}

}  // namespace

QtPrinter::QtPrinter(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

QPrinter* QtPrinter::of(JPRINT& printer) {
    // The cast fails for a JPRINT built over another kind of device, which is how callers learn
    // there is no Qt printer to work with.
    auto* device = dynamic_cast<QtPrinter*>(&printer.device());
    return device ? &device->printer() : nullptr;
}

std::string QtPrinter::name() const { return printer_->printerName().toStdString(); }

void QtPrinter::setCopies(int copies) { printer_->setCopyCount(copies); }

void QtPrinter::setOrientation(int orientation) {
    printer_->setPageOrientation(orientation == kLandscape ? QPageLayout::Landscape
                                                           : QPageLayout::Portrait);
}

void QtPrinter::setPaper(const QPageSize& paper) { printer_->setPageSize(paper); }

SizeTable QtPrinter::printableSize() const {
    // Rounded to tenths of a millimetre.
    const QPageLayout layout = printer_->pageLayout();
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
    // Only the left and top margins are taken off, so the area runs from the first printable point
    // to the far edge of the sheet: 210 mm wide with a 5 mm left margin gives 2050.
    return {static_cast<int>(std::lround((full.width() - paint.left()) * 10)),
            static_cast<int>(std::lround((full.height() - paint.top()) * 10))};
}

std::unique_ptr<PageDevice> QtPrinter::pages() {
    return std::make_unique<PrinterPages>(*printer_, name());
}

void installQtPrinters() { installPrinterFinder(findPrinter); }

}  // namespace vyr::printing
