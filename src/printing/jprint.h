#pragma once

#include <QPageSize>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vyr::printing {

class PageDevice;

// Paper sizes are whole tenths of a millimetre, {width, height} (A4 portrait
// is {2100, 2970}); the renderers multiply them by 100 for micrometres.
using SizeTable = std::pair<int, int>;

// Orientation codes (as the platform's device mode stores them).
inline constexpr int kPortrait = 1;
inline constexpr int kLandscape = 2;

// Paper codes are the device-mode paper numbers stored in formats (9 A4,
// 1 Letter, 5 Legal, 8 A3, 11 A5...). Their Qt page size, or nothing for a
// code without one.
std::optional<QPageSize::PageSizeId> pageSizeOfCode(int code);
// The paper code of a Qt page size, 0 when it has none.
int codeOfPageSize(QPageSize::PageSizeId id);

// The two print adjustments of the general settings (tenths of a millimetre):
// the width and the height by which the renderers' page is shortened.
struct PrintAdjustments {
    long width = 100;
    long height = 0;
};
// The values in force: those the general settings set when read or saved.
PrintAdjustments printAdjustments();
// Shortens a size table by the adjustments: each is subtracted when it is
// not 0 and is smaller than the element.
SizeTable adjusted(SizeTable size, PrintAdjustments adjustments = printAdjustments());

// One paper a printer's driver offers.
struct DevicePaper {
    int code = 0;
    std::string name;
    SizeTable size;  // portrait, tenths of a millimetre
};

// A printer of the system's print service as the print engine drives it. The
// windows library makes them over Qt's printer (installQtPrinters); tests
// make their own.
class PrinterDevice {
public:
    virtual ~PrinterDevice() = default;

    // The printer's name.
    virtual std::string name() const = 0;
    virtual void setCopies(int copies) = 0;
    virtual void setOrientation(int orientation) = 0;
    virtual void setPaper(const QPageSize& paper) = 0;
    // The paper less the unprintable offset at its left and top, in tenths
    // of a millimetre by the orientation set; {0, 0} when unknown.
    virtual SizeTable printableSize() const = 0;
    // The pages of one print job on the printer, with the paper, orientation
    // and copies set.
    virtual std::unique_ptr<PageDevice> pages() = 0;
};

class JPRINT;

// Finds the printer of a device name ("" the default printer): null when
// there is no such printer (no default printer installed, an unknown name).
using PrinterFinder = std::unique_ptr<JPRINT> (*)(std::string_view device);
// Installs how printers are found and returns the one it replaces; without
// one (nullptr) there is no printer.
PrinterFinder installPrinterFinder(PrinterFinder finder);

// A printing device: a printer of the system's print service. Made for the
// default printer or for a printer name ("device,driver,port", of which the
// device name counts).
class JPRINT {
public:
    // The printer, or null when there is no such printer (no default
    // printer installed, an unknown name, no printer finder installed).
    static std::unique_ptr<JPRINT> make(std::string_view name = {});
    // Over a given device and paper table (a printer whose driver lists no
    // paper passes nothing).
    JPRINT(std::unique_ptr<PrinterDevice> device, std::optional<std::vector<DevicePaper>> papers);
    ~JPRINT();

    std::string CDEVICE() const;
    std::string CDRIVER() const;
    std::string CPORT() const;
    // Device, driver and port joined by ",".
    std::string CNOMBRE() const;
    void COPIAS(int copies);
    int ORIENTATION() const { return NORIENTACION; }
    void ORIENTATION(int orientation);
    int PAPERSIZE() const { return paperCode_; }
    void PAPERSIZE(int code);

    // The driver's name of the current paper, "" when unknown.
    std::string CNOMBREPAPEL() const;
    // The driver's size of the current paper by orientation; nothing when
    // the driver lists no paper, {0, 0} when the paper is not in the list.
    std::optional<SizeTable> ATAMDM2() const;
    // ATAMDM2, or A4 by orientation.
    SizeTable ATAMDM1() const;
    // ATAMDM2, or the size measured on the device, or ATAMDM1.
    SizeTable ATAMDM0() const;
    // ATAMDM0 less the print adjustments.
    SizeTable ATAMDM() const { return adjusted(ATAMDM0()); }
    // ATAMDM's width and height; below 10 they read 2100 and 2970.
    int ANCHODM() const;
    int ALTODM() const;

    // The device with the paper, orientation and copies set, for printing.
    PrinterDevice& device() { return *device_; }
    const std::optional<std::vector<DevicePaper>>& papers() const { return papers_; }

    int NORIENTACION = kPortrait;

private:
    void applyPaper();

    std::unique_ptr<PrinterDevice> device_;
    std::optional<std::vector<DevicePaper>> papers_;
    int paperCode_ = 9;
};

// One row of the PDF paper table.
struct PdfPaper {
    const char* name;
    int width;
    int height;
};

// The name of the PDF pseudo printer.
inline constexpr std::string_view kPdfPrinter = "#VYRPDF#";

// A print destination: a printer (wrapping a JPRINT) or the PDF pseudo
// printer with a paper from the PDF paper table or typed. Documents and
// reports store it as CNOMBRE, CPAPERSIZE and ORIENTATION and rebuild it with
// INIT, PONPAPERSIZE and ORIENTATION.
class JPRINTEXTRA {
public:
    JPRINTEXTRA() = default;
    explicit JPRINTEXTRA(std::string_view printer) { INIT(printer); }

    // Makes the destination: "#VYRPDF#" a PDF on A4; empty the default
    // printer; otherwise that printer, or the default one when it cannot be
    // made. Without any printer the object stays without destination.
    void INIT(std::string_view printer);

    // The 16 rows of the PDF paper table, portrait.
    static const std::vector<PdfPaper>& TIPOSPAPELPDF();
    // The pick-list texts of ELIGEPDF: each row as "A4 ( 21,00 x 29,70 )"
    // (centimetres, the program's decimal sign), then "Otros tamaños de
    // papel".
    static std::vector<std::string> ELIGEPDFLISTA();
    // The end of a PDF choice: row k (1 to 16) of the table, or a typed size
    // with row 0. The destination becomes PDF; a printing device held
    // before stays.
    void ELIGEPDFFILA(int row);
    void ELIGEPDFTAMANO(int width, int height);
    // The end of an accepted printer set-up dialog on OPRINT: orientation
    // and paper follow the device and the destination becomes that printer.
    void SETUPACEPTADO();
    // Makes the destination that printer (a printer found elsewhere).
    void usePrinter(std::unique_ptr<JPRINT> printer, std::string_view name = {});
    // Makes a printing device for the default printer when there is none;
    // false when none can be made (the set-up dialog then is not shown).
    bool ASEGURAIMPRESORA();

    std::string CDEVICE() const;
    std::string CNOMBRE() const;
    std::string CNOMBREPAPEL() const;
    int ANCHODM() const;
    int ALTODM() const;
    SizeTable ATAMDM0() const { return {ANCHODM(), ALTODM()}; }
    // The page size the renderers and the preview receive.
    SizeTable ATAMDM() const { return adjusted(ATAMDM0()); }
    int ORIENTATION() const { return NORIENTACION; }
    void ORIENTATION(int orientation);
    int PAPERSIZE() const;
    void PAPERSIZE(int code);
    // The paper for storing: "" without destination; else the paper code,
    // followed for PDF by "," width "," height.
    std::string CPAPERSIZE() const;
    void PONPAPERSIZE(std::string_view text);

    bool sinImpresora() const { return LSINIMPRESORA; }
    int anchoPdf() const { return NANCHOPDF; }
    int altoPdf() const { return NALTOPDF; }

    std::unique_ptr<JPRINT> OPRINT;
    int NTAMPAPEL = 0;
    bool SIPDF = false;
    std::string NOMIMPRESORA;

private:
    int NORIENTACION = kPortrait;
    std::string CIMPRESORA;
    std::string CNOMBREPDF{kPdfPrinter};
    int NANCHOPDF = 0;
    int NALTOPDF = 0;
    bool LSINIMPRESORA = true;
};

// A size in centimetres from tenths of a millimetre, two decimals with the
// program's decimal sign, leading blanks removed ("21,00").
std::string paperCentimetres(int tenthsOfMillimetre);

}  // namespace vyr::printing
