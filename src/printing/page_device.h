#pragma once

#include <QImage>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "printing/jprint.h"

class QPagedPaintDevice;
class QPainter;
class QPdfWriter;

namespace vyr::printing {

class Surface;
class PainterSurface;

// Where the pages of one print job go: a printer, a PDF file, pictures. The
// device starts and ends the document and its pages and lends the surface of
// the open page. A failure at any step is answered false with errorText();
// a document whose end fails was not printed (or written).
class PageDevice {
public:
    virtual ~PageDevice() = default;

    // The device's name, for messages.
    virtual std::string name() const = 0;
    // Resolution in pixels per inch.
    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;

    virtual bool startDocument(const std::string& title) = 0;
    virtual bool startPage() = 0;
    // The surface of the open page; null when no page is open.
    virtual Surface* surface() = 0;
    virtual bool endPage() = 0;
    virtual bool endDocument() = 0;
    // Ends a failed document without delivering it.
    virtual void abandon() { endDocument(); }

    const std::string& errorText() const { return error_; }

protected:
    std::string error_;
};

// Pages painted with QPainter on a paged device (a printer, a QPdfWriter):
// the painter is begun with the document, each further page is a new page of
// the device, and the document's end is the painter's end.
class PaintedPageDevice : public PageDevice {
public:
    PaintedPageDevice(QPagedPaintDevice& device, std::string name);
    ~PaintedPageDevice() override;

    std::string name() const override { return name_; }
    int dpiX() const override;
    int dpiY() const override;
    bool startDocument(const std::string& title) override;
    bool startPage() override;
    Surface* surface() override;
    bool endPage() override;
    bool endDocument() override;

protected:
    // Whether the device reports a failed job after the painter ended.
    virtual bool deviceFailed() const { return false; }

    QPagedPaintDevice& device_;

private:
    std::string name_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<PainterSurface> surface_;
    bool pageOpen_ = false;
    int pages_ = 0;
};

// A PDF file of pages of `size` (tenths of a millimetre) at `dpi`. The file
// is written beside its final name and renamed into place when the document
// ends well; a failed or abandoned job leaves no file (and an existing file
// of that name untouched).
class PdfPageDevice : public PageDevice {
public:
    PdfPageDevice(std::filesystem::path file, SizeTable size, int dpi = 600);
    ~PdfPageDevice() override;

    std::string name() const override { return file_.string(); }
    int dpiX() const override { return dpi_; }
    int dpiY() const override { return dpi_; }
    bool startDocument(const std::string& title) override;
    bool startPage() override;
    Surface* surface() override;
    bool endPage() override;
    bool endDocument() override;
    void abandon() override { discard(); }

private:
    void discard();

    std::filesystem::path file_;
    std::filesystem::path partial_;
    SizeTable size_;
    int dpi_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<PaintedPageDevice> pages_;
};

// Pages as pictures of `size` (tenths of a millimetre) at `dpi`, white.
class ImagePageDevice : public PageDevice {
public:
    ImagePageDevice(SizeTable size, int dpi);
    ~ImagePageDevice() override;

    std::string name() const override { return "image"; }
    int dpiX() const override { return dpi_; }
    int dpiY() const override { return dpi_; }
    bool startDocument(const std::string& title) override;
    bool startPage() override;
    Surface* surface() override;
    bool endPage() override;
    bool endDocument() override { return true; }

    const std::vector<QImage>& pages() const { return pages_; }

private:
    SizeTable size_;
    int dpi_;
    std::vector<QImage> pages_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<PainterSurface> surface_;
};

}  // namespace vyr::printing
