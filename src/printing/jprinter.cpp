/*
 * Runs one print job on a page device and converts page measures into that device's pixels. Calls
 * go in a fixed order: START, then OPENPAGE and CLOSEPAGE around each page, then CLOSE. A failed
 * start or page clears LDEVOK, which blocks later pages and makes CLOSE abandon the document
 * instead of ending it.
 */
#include "printing/jprinter.h"

#include "core/clinfo.h"
#include "core/traduce.h"
#include "platform/fonts.h"
#include "runtime/date.h"
#include "runtime/text.h"

namespace vyr::printing {

// 25400 micrometres make an inch, so 10000 at 600 dpi is 236.2 and gives 236 pixels.
int PRTL2PIX(int micrometres, int dpi) { return platform::mulDiv(micrometres, dpi, 25400); }
int PRTW2PIX(int tenthsOfPoint, int dpi) { return platform::mulDiv(tenthsOfPoint, dpi, 720); }

JPRINTER::JPRINTER(std::unique_ptr<PageDevice> device, SizeTable size)
    : device_(std::move(device)) {
    // Tenths of a millimetre become micrometres: a width of 2100 gives 210000.
    NPW = size.first * 100;
    NPH = size.second * 100;
    pageWidth_ = NPW;
    pageHeight_ = NPH;
    NDPIX = device_->dpiX();
    NDPIY = device_->dpiY();
    if (NDPIX <= 0 || NDPIY <= 0) {
        LERROR = true;
        MENSERROR =
            core::_1(core::TRADUCE_("Error inicializando la impresora :%n%1"), device_->name());
    } else {
        LDEVOK = true;
    }
}

JPRINTER::JPRINTER(JPRINT& printer, SizeTable size) : JPRINTER(printer.device().pages(), size) {}

JPRINTER::~JPRINTER() = default;

void JPRINTER::fail(const std::string& message) {
    LERROR = true;
    // The first message stays, as later failures often only follow from it.
    if (MENSERROR.empty()) MENSERROR = message;
}

std::string JPRINTER::jobName() {
    std::string name;
    if (auto* info = core::clinfo()) name = info->POP("DOCUMENTO");
    // Without a waiting name the job is named by date and time, with the colons taken out of the
    // time.
    if (name.empty()) {
        std::string clock = runtime::timeOfDay();
        std::erase(clock, ':');
        name = "VYR_" + runtime::Date::today().dtos() + "_" + clock;
    }
    return name;
}

void JPRINTER::OPEN() { START(jobName()); }

void JPRINTER::START(const std::string& name) {
    if (!LDEVOK) return;
    if (!device_->startDocument(std::string(runtime::alltrim(name)))) {
        fail(device_->errorText());
        LDEVOK = false;
        return;
    }
    started_ = true;
}

int JPRINTER::OPENPAGE() {
    if (!LDEVOK || !started_ || !device_->startPage()) {
        fail(started_ ? device_->errorText() : std::string("Error abriendo la página actual"));
        LDEVOK = false;
        LPAGEOPEN = false;
        return 0;
    }
    LPAGEOPEN = true;
    surface_ = device_->surface();
    return 1;
}

int JPRINTER::CLOSEPAGE() {
    const bool wasOpen = LPAGEOPEN;
    LPAGEOPEN = false;
    // A device may destroy its surface in endPage, so the borrowed pointer is dropped first.
    surface_ = nullptr;
    if (!wasOpen || !device_->endPage()) {
        fail("Error cerrando la página actual");
        LDEVOK = false;
        return 0;
    }
    return 1;
}

bool JPRINTER::CLOSE() {
    if (started_) {
        if (LPAGEOPEN) CLOSEPAGE();
        // A job that failed on the way is abandoned, so that it never counts
        // as printed (a PDF of it is not put in place).
        if (LDEVOK && ok()) {
            if (!device_->endDocument()) fail(device_->errorText());
        } else {
            device_->abandon();
        }
        // A second CLOSE then skips the document and just repeats the answer.
        started_ = false;
    }
    LDEVOK = false;
    CLOSEFONTS();
    CLOSEIMAGES();
    return ok();
}

std::string JPRINTER::failureText() const {
    if (LERROR) return MENSERROR;
    return fault();
}

// The inverse of pixelsX, but only to the nearest pixel: 10000 µm at 600 dpi becomes 236 pixels,
// which come back as 9991 µm.
int JPRINTER::lengthX(int pixels) const { return platform::mulDiv(pixels, 25400, NDPIX); }
int JPRINTER::lengthY(int pixels) const { return platform::mulDiv(pixels, 25400, NDPIY); }

std::optional<Pen> JPRINTER::filledPen(int width, unsigned colour, int style) const {
    if (width < 0) return std::nullopt;
    return Pen{style, width == 0 ? 0 : PRTW2PIX(width, NDPIX), colour};
}

int JPRINTER::cornerDiameter(int width, bool filled) const {
    (void)filled;
    return width / 10;
}

}  // namespace vyr::printing
