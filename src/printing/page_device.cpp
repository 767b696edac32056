/*
 * Carries the pages of a job to a paged Qt device, a PDF file or a list of pictures.
 * PaintedPageDevice keeps one painter and one surface for the whole document, and PdfPageDevice
 * wraps it around a QPdfWriter that writes to a partial file. ImagePageDevice instead makes a new
 * picture, painter and surface for each page. A surface draws through its painter and the painter
 * onto its device, so they are taken down in that order.
 */
#include "printing/page_device.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <system_error>

#include "core/traduce.h"
#include "platform/temp_file.h"
#include "printing/surface.h"
#include "runtime/error.h"

namespace vyr::printing {

PaintedPageDevice::PaintedPageDevice(QPagedPaintDevice& device, std::string name)
    : device_(device), name_(std::move(name)) {}

PaintedPageDevice::~PaintedPageDevice() {
    if (painter_ && painter_->isActive()) painter_->end();
}

int PaintedPageDevice::dpiX() const { return device_.logicalDpiX(); }
int PaintedPageDevice::dpiY() const { return device_.logicalDpiY(); }

bool PaintedPageDevice::startDocument(const std::string& title) {
    (void)title;
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&device_)) {
        error_ = core::_1(core::TRADUCE_("Error inicializando la impresora :%n%1"), name_);
        // With no painter left, startPage and endDocument answer false after a failed start.
        painter_.reset();
        return false;
    }
    surface_ = std::make_unique<PainterSurface>(*painter_, dpiX(), dpiY());
    return true;
}

bool PaintedPageDevice::startPage() {
    if (!painter_) return false;
    // The painter's begin opened the first page; every later page is new.
    if (pages_ > 0 && !device_.newPage()) {
        error_ = "Error abriendo la página actual";
        return false;
    }
    ++pages_;
    pageOpen_ = true;
    return true;
}

// The surface object outlives the page, so the flag is what hides it between pages.
Surface* PaintedPageDevice::surface() { return pageOpen_ ? surface_.get() : nullptr; }

bool PaintedPageDevice::endPage() {
    if (!pageOpen_) return false;
    // Only the flag changes here. The device moves to a new page in the next startPage, so the
    // document does not end with a blank one.
    pageOpen_ = false;
    return true;
}

bool PaintedPageDevice::endDocument() {
    if (!painter_) return false;
    surface_.reset();
    const bool ended = painter_->end();
    painter_.reset();
    // The device is asked only after the painter has ended, when the last output has been handed
    // over.
    if (!ended || deviceFailed()) {
        error_ = core::_1(core::TRADUCE_("La impresión en %1 no se ha completado"), name_);
        return false;
    }
    return true;
}

PdfPageDevice::PdfPageDevice(std::filesystem::path file, SizeTable size, int dpi)
    : file_(std::move(file)), size_(size), dpi_(dpi) {}

PdfPageDevice::~PdfPageDevice() { discard(); }

void PdfPageDevice::discard() {
    // The pages go before the writer, since their painter is still active on it. Calling this
    // again is harmless: the pointers are null and the partial name is empty.
    pages_.reset();
    writer_.reset();
    if (!partial_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(partial_, ignored);
        partial_.clear();
    }
}

bool PdfPageDevice::startDocument(const std::string& title) {
    discard();
    if (size_.first <= 0 || size_.second <= 0) {
        error_ = core::TRADUCE_("El papel no tiene tamaño");
        return false;
    }
    try {
        const auto folder =
            file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
        // The partial file lies in the target's own folder, so that the final rename stays within
        // one file system and needs no copy.
        partial_ =
            platform::createTempFile(folder, "." + file_.filename().string() + ".", "part", false);
    } catch (const runtime::Error&) {
        error_ = core::_1(core::TRADUCE_("No se puede crear el fichero %1"), file_.string());
        return false;
    }
    writer_ = std::make_unique<QPdfWriter>(QString::fromStdString(partial_.string()));
    // Resolution and layout are set before the painter begins, because beginning it opens the
    // first page with them.
    writer_->setResolution(dpi_);
    writer_->setTitle(QString::fromStdString(title));
    writer_->setCreator(QStringLiteral("VYR"));
    // The size is taken as given, so a wide sheet needs no landscape setting: 2970 by 2100 becomes
    // 297 by 210 mm. Zero margins put the origin at the corner of the sheet.
    writer_->setPageLayout(QPageLayout(
        QPageSize(QSizeF(size_.first / 10.0, size_.second / 10.0), QPageSize::Millimeter),
        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    pages_ = std::make_unique<PaintedPageDevice>(*writer_, file_.string());
    if (!pages_->startDocument(title)) {
        error_ = core::_1(core::TRADUCE_("No se puede crear el fichero %1"), file_.string());
        discard();
        return false;
    }
    return true;
}

bool PdfPageDevice::startPage() {
    if (!pages_ || !pages_->startPage()) {
        error_ = pages_ ? pages_->errorText() : "Error abriendo la página actual";
        return false;
    }
    return true;
}

Surface* PdfPageDevice::surface() { return pages_ ? pages_->surface() : nullptr; }

bool PdfPageDevice::endPage() { return pages_ && pages_->endPage(); }

bool PdfPageDevice::endDocument() {
    if (!pages_) return false;
    const bool ended = pages_->endDocument();
    pages_.reset();
    writer_.reset();  // flushes and closes the file
    std::error_code failure;
    // On an error file_size returns the largest value, which would pass the size test, so
    // `failure` has to be checked as well.
    if (ended && std::filesystem::file_size(partial_, failure) > 0 && !failure) {
        std::filesystem::rename(partial_, file_, failure);
        if (!failure) {
            // The file now has its final name; clearing the partial one leaves discard nothing to
            // remove.
            partial_.clear();
            return true;
        }
    }
    error_ = core::_1(core::TRADUCE_("No se puede crear el fichero %1"), file_.string());
    discard();
    return false;
}

ImagePageDevice::ImagePageDevice(SizeTable size, int dpi) : size_(size), dpi_(dpi) {}

ImagePageDevice::~ImagePageDevice() = default;

bool ImagePageDevice::startDocument(const std::string& title) {
    (void)title;
    pages_.clear();
    if (size_.first <= 0 || size_.second <= 0) {
        error_ = core::TRADUCE_("El papel no tiene tamaño");
        return false;
    }
    return true;
}

bool ImagePageDevice::startPage() {
    // Tenths of a millimetre to pixels, halves away from zero.
    const int width =
        static_cast<int>((static_cast<long long>(size_.first) * dpi_ * 2 + 254) / 508);
    const int height =
        static_cast<int>((static_cast<long long>(size_.second) * dpi_ * 2 + 254) / 508);
    // At 600 dpi a width of 2100 is 4960.6 pixels and gives 4961. QImage is null when the size is
    // not valid or the memory cannot be had.
    QImage page(width, height, QImage::Format_RGB32);
    if (page.isNull()) {
        error_ = "Error abriendo la página actual";
        return false;
    }
    // A new QImage holds undefined pixels until it is filled.
    page.fill(Qt::white);
    // 600 dpi gives 23622 dots per metre, stored so that the picture keeps its physical size.
    const int dotsPerMetre = static_cast<int>(dpi_ / 0.0254 + 0.5);
    page.setDotsPerMeterX(dotsPerMetre);
    page.setDotsPerMeterY(dotsPerMetre);
    pages_.push_back(std::move(page));
    // The painter points at the picture inside the vector. endPage must come before the next
    // startPage, whose push_back may move the pictures.
    painter_ = std::make_unique<QPainter>(&pages_.back());
    painter_->setRenderHint(QPainter::Antialiasing, false);
    surface_ = std::make_unique<PainterSurface>(*painter_, dpi_, dpi_);
    return true;
}

Surface* ImagePageDevice::surface() { return surface_.get(); }

bool ImagePageDevice::endPage() {
    if (!painter_) return false;
    // The surface goes first because it uses the painter; ending the painter then leaves the
    // picture free to be read or moved.
    surface_.reset();
    painter_->end();
    painter_.reset();
    return true;
}

}  // namespace vyr::printing
