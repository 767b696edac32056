#pragma once

#include <memory>
#include <string>

#include "printing/jprint.h"
#include "printing/page_device.h"
#include "printing/page_renderer.h"

namespace vyr::printing {

// Whole-number device conversions of the print engine (halves away from
// zero, 64-bit products): micrometres and tenths of a point to pixels.
int PRTL2PIX(int micrometres, int dpi);
int PRTW2PIX(int tenthsOfPoint, int dpi);

// One print job on a page device: starts the document, prints pages of
// print orders one at a time and ends the document. The page grid lies from
// the device's origin (the corner of the printable area of a printer, the
// corner of the sheet of a PDF or a picture); the page size is the size
// table the destination gives (tenths of a millimetre).
//
// Use: make it; when LERROR, show MENSERROR and drop it; else OPEN, then for
// each page OPENPAGE, IMPRIME(orders), CLOSEPAGE; then CLOSE, whose answer
// says whether the job was printed whole. A device that fails at a page stops
// drawing; the job then ends as failed, never as printed.
class JPRINTER : public PageRenderer {
public:
    JPRINTER(std::unique_ptr<PageDevice> device, SizeTable size);
    // On a printer destination.
    JPRINTER(JPRINT& printer, SizeTable size);
    ~JPRINTER() override;

    // Names the job (the run-time value "DOCUMENTO", taken once, else
    // "VYR_" date "_" time) and starts the document.
    void OPEN();
    void START(const std::string& name);
    int OPENPAGE();
    int CLOSEPAGE();
    // Ends the document (closing an open page first). True when every page
    // reached the device and the document ended well.
    bool CLOSE();
    bool STOP() { return CLOSE(); }

    // The job's name as OPEN takes it (and consumes the run-time value).
    static std::string jobName();

    // Page size (µm) and resolution.
    int NPW = 0;
    int NPH = 0;
    int NDPIX = 0;
    int NDPIY = 0;

    bool LDEVOK = false;
    bool LPAGEOPEN = false;
    bool LERROR = false;
    std::string MENSERROR;

    // The job went through: no device error and no page fault.
    bool ok() const { return !LERROR && fault().empty(); }
    // What to tell the user when it did not.
    std::string failureText() const;

    PageDevice& device() { return *device_; }

protected:
    int deviceX(int position) const override { return PRTL2PIX(position, NDPIX); }
    int deviceY(int position) const override { return PRTL2PIX(position, NDPIY); }
    int pixelsX(int length) const override { return PRTL2PIX(length, NDPIX); }
    int pixelsY(int length) const override { return PRTL2PIX(length, NDPIY); }
    int lengthX(int pixels) const override;
    int lengthY(int pixels) const override;
    int fontHeight(int tenthsOfPoint) const override { return -PRTW2PIX(tenthsOfPoint, NDPIY); }
    bool graphicsReady() const override { return LDEVOK && LPAGEOPEN && surface_; }
    int linePenWidth(int width) const override { return width; }
    std::optional<Pen> filledPen(int width, unsigned colour, int style) const override;
    int cornerDiameter(int width, bool filled) const override;

private:
    void fail(const std::string& message);

    std::unique_ptr<PageDevice> device_;
    bool started_ = false;
};

}  // namespace vyr::printing
