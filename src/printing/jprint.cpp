/*
 * Resolves where a print goes and how large its page is. One layer wraps a single printer device
 * and keeps paper code and orientation in step with it; the layer above chooses between such a
 * printer and the PDF pseudo printer and turns the choice into text and back. Sizes stay in tenths
 * of a millimetre and are stored portrait, then swapped on reading. A finder must be installed
 * before printers can be made, and restoring a stored destination starts with INIT, which resets
 * the PDF size.
 */
#include "printing/jprint.h"

#include <QSizeF>
#include <algorithm>

#include "common/number_signs.h"
#include "common/text_routines.h"
#include "core/traduce.h"
#include "printing/print_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rpargen.h"

namespace vyr::printing {

namespace {

// Both lookups scan the table for the first match, so codes and sizes must each stay unique for a
// code to survive the round trip.
struct CodeMap {
    int code;
    QPageSize::PageSizeId id;
};

// Device-mode paper codes and the Qt sizes they name.
constexpr CodeMap kCodes[] = {
    {1, QPageSize::Letter},      {3, QPageSize::Tabloid},     {4, QPageSize::Ledger},
    {5, QPageSize::Legal},       {7, QPageSize::Executive},   {8, QPageSize::A3},
    {9, QPageSize::A4},          {11, QPageSize::A5},         {12, QPageSize::JisB4},
    {13, QPageSize::JisB5},      {14, QPageSize::Folio},      {20, QPageSize::Envelope10},
    {27, QPageSize::EnvelopeDL}, {28, QPageSize::EnvelopeC5}, {29, QPageSize::EnvelopeC3},
    {30, QPageSize::EnvelopeC4}, {31, QPageSize::EnvelopeC6}, {33, QPageSize::EnvelopeB4},
    {34, QPageSize::EnvelopeB5}, {35, QPageSize::EnvelopeB6}, {37, QPageSize::EnvelopeMonarch},
    {66, QPageSize::A2},         {70, QPageSize::A6},
};

// Swaps for every orientation except portrait: {2100, 2970} becomes {2970, 2100} in landscape.
SizeTable byOrientation(SizeTable portrait, int orientation) {
    return orientation == kPortrait ? portrait : SizeTable{portrait.second, portrait.first};
}

}  // namespace

std::optional<QPageSize::PageSizeId> pageSizeOfCode(int code) {
    for (const auto& entry : kCodes)
        if (entry.code == code) return entry.id;
    return std::nullopt;
}

int codeOfPageSize(QPageSize::PageSizeId id) {
    for (const auto& entry : kCodes)
        if (entry.id == id) return entry.code;
    // 0 is free to mean "no code" because no table row uses it.
    return 0;
}

PrintAdjustments printAdjustments() {
    return {settings::AJUSTEANCHOIMPRESION, settings::AJUSTEALTOIMPRESION};
}

SizeTable adjusted(SizeTable size, PrintAdjustments adjustments) {
    // The "smaller than" test keeps the result above zero: 2100 less 100 gives 2000, while a width
    // of 80 stays 80. A negative adjustment passes both tests and enlarges the page.
    if (adjustments.width != 0 && adjustments.width < size.first)
        size.first -= static_cast<int>(adjustments.width);
    if (adjustments.height != 0 && adjustments.height < size.second)
        size.second -= static_cast<int>(adjustments.height);
    return size;
}

namespace {

// Shared by the whole process; while it is null, make answers null for every name.
PrinterFinder gFinder = nullptr;

}  // namespace

PrinterFinder installPrinterFinder(PrinterFinder finder) { return std::exchange(gFinder, finder); }

std::unique_ptr<JPRINT> JPRINT::make(std::string_view name) {
    if (!gFinder) return nullptr;
    if (name.empty()) return gFinder({});
    // "device,driver,port": the device names the printer.
    const auto parts = common::ADIVPALABRAS(name, ",");
    // Only the first piece counts, so "Laser,drv,LPT1" looks up "Laser". The whole name is the
    // fallback if splitting gives no pieces.
    const std::string device(runtime::alltrim(parts.empty() ? name : parts.front()));
    return gFinder(device);
}

JPRINT::JPRINT(std::unique_ptr<PrinterDevice> device,
               std::optional<std::vector<DevicePaper>> papers)
    : device_(std::move(device)), papers_(std::move(papers)) {
    // Pushes the initial code 9 (A4) to the device, so it agrees with paperCode_ from the start.
    // This dereferences the device, which therefore must not be null.
    applyPaper();
}

JPRINT::~JPRINT() = default;

std::string JPRINT::CDEVICE() const { return device_->name(); }
std::string JPRINT::CDRIVER() const { return {}; }
std::string JPRINT::CPORT() const { return {}; }
std::string JPRINT::CNOMBRE() const { return CDEVICE() + "," + CDRIVER() + "," + CPORT(); }

// Zero or negative counts are raised to one copy.
void JPRINT::COPIAS(int copies) { device_->setCopies(std::max(1, copies)); }

// Sets the field and the device together; writing NORIENTACION directly would change the reported
// sizes but not the device.
void JPRINT::ORIENTATION(int orientation) {
    NORIENTACION = orientation;
    device_->setOrientation(orientation);
}

void JPRINT::PAPERSIZE(int code) {
    paperCode_ = code;
    applyPaper();
}

// Standard codes use Qt's named size first; the driver's list serves only codes missing from that
// table. A code found in neither leaves the device on its previous paper, although paperCode_ has
// already changed.
void JPRINT::applyPaper() {
    if (const auto id = pageSizeOfCode(paperCode_)) {
        device_->setPaper(QPageSize(*id));
    } else if (papers_) {
        for (const auto& paper : *papers_) {
            // Qt takes millimetres here, so tenths are divided by 10: {1000, 1500} becomes 100 x
            // 150 mm.
            if (paper.code == paperCode_) {
                device_->setPaper(
                    QPageSize(QSizeF(paper.size.first / 10.0, paper.size.second / 10.0),
                              QPageSize::Millimeter, QString::fromStdString(paper.name)));
            }
        }
    }
}

std::string JPRINT::CNOMBREPAPEL() const {
    if (!papers_) return {};
    for (const auto& paper : *papers_)
        if (paper.code == paperCode_) return paper.name;
    return {};
}

std::optional<SizeTable> JPRINT::ATAMDM2() const {
    if (!papers_) return std::nullopt;
    // A code missing from an existing list gives {0, 0}, not nullopt. Callers then treat it as a
    // known size and skip their own fallbacks, leaving ANCHODM and ALTODM to replace the zeros.
    SizeTable size{0, 0};
    for (const auto& paper : *papers_) {
        if (paper.code == paperCode_) {
            size = paper.size;
            break;
        }
    }
    return byOrientation(size, NORIENTACION);
}

SizeTable JPRINT::ATAMDM1() const {
    if (const auto size = ATAMDM2()) return *size;
    return byOrientation({2100, 2970}, NORIENTACION);
}

SizeTable JPRINT::ATAMDM0() const {
    if (const auto size = ATAMDM2()) return *size;
    // Reached only when the driver listed no papers at all. Both measures must be nonzero to be
    // used; otherwise A4 by orientation is returned.
    const SizeTable measured = device_->printableSize();
    if (measured.first != 0 && measured.second != 0) return measured;
    return ATAMDM1();
}

int JPRINT::ANCHODM() const {
    const int width = ATAMDM().first;
    // Tests the adjusted width, so an unknown paper's 0 reads as 2100, while A4 with an adjustment
    // of 100 gives 2000.
    return width < 10 ? 2100 : width;
}

int JPRINT::ALTODM() const {
    const int height = ATAMDM().second;
    return height < 10 ? 2970 : height;
}

// Row order matters: ELIGEPDFFILA stores the 1-based row number in NTAMPAPEL and the pick list
// shows the rows in this order. New rows belong at the end.
const std::vector<PdfPaper>& JPRINTEXTRA::TIPOSPAPELPDF() {
    static const std::vector<PdfPaper> table = {
        {"A4", 2100, 2970},    {"LETTER", 2159, 2794}, {"A0", 8400, 11880}, {"A1", 5940, 8400},
        {"A2", 4200, 5940},    {"A3", 2970, 4200},     {"A5", 1485, 2100},  {"A6", 1050, 1485},
        {"LEGAL", 2159, 3556}, {"B0", 10000, 14120},   {"B1", 7060, 10000}, {"B2", 5000, 7060},
        {"B3", 3530, 5000},    {"B4", 2500, 3530},     {"B5", 1765, 2500},  {"B6", 1250, 1765},
    };
    return table;
}

std::string paperCentimetres(int tenthsOfMillimetre) {
    // 2100 becomes 21.00 in a field six wide, and trimming removes the padding. The decimal point
    // is replaced afterwards by the program's sign.
    std::string text(runtime::alltrim(runtime::str(tenthsOfMillimetre / 100.0, 6, 2)));
    const char sign = common::SEPARADORDECIMAL();
    std::replace(text.begin(), text.end(), '.', sign);
    return text;
}

std::vector<std::string> JPRINTEXTRA::ELIGEPDFLISTA() {
    std::vector<std::string> items;
    for (const auto& row : TIPOSPAPELPDF()) {
        items.push_back(std::string(row.name) + " ( " + paperCentimetres(row.width) + " x " +
                        paperCentimetres(row.height) + " )");
    }
    // Comes after the table rows, so its position is one past the last row ELIGEPDFFILA accepts.
    items.push_back(core::TRADUCE_("Otros tamaños de papel"));
    return items;
}

void JPRINTEXTRA::INIT(std::string_view printer) {
    CNOMBREPDF = std::string(kPdfPrinter);
    // Starts as "no destination"; only the PDF branch or a printer actually found clears it. An
    // OPRINT held from before is not released here.
    LSINIMPRESORA = true;
    SIPDF = false;
    CIMPRESORA.clear();
    if (printer == kPdfPrinter) {
        NTAMPAPEL = 0;
        NANCHOPDF = 2100;
        NALTOPDF = 2970;
        CIMPRESORA = std::string(kPdfPrinter);
        SIPDF = true;
        LSINIMPRESORA = false;
        NOMIMPRESORA = std::string(printer);
        return;
    }
    auto device = printer.empty() ? JPRINT::make() : JPRINT::make(printer);
    // An unknown name falls back to the default printer, yet usePrinter still receives the
    // requested name, so NOMIMPRESORA keeps it while CIMPRESORA names the device found.
    if (!device && !printer.empty()) device = JPRINT::make();
    if (device) usePrinter(std::move(device), printer);
}

void JPRINTEXTRA::usePrinter(std::unique_ptr<JPRINT> printer, std::string_view name) {
    OPRINT = std::move(printer);
    LSINIMPRESORA = false;
    SIPDF = false;
    CIMPRESORA = OPRINT->CDEVICE();
    NOMIMPRESORA = name.empty() ? CIMPRESORA : std::string(name);
}

bool JPRINTEXTRA::ASEGURAIMPRESORA() {
    if (!OPRINT) OPRINT = JPRINT::make();
    return OPRINT != nullptr;
}

// OPRINT must exist, since it is dereferenced unchecked; ASEGURAIMPRESORA answering true
// guarantees that.
void JPRINTEXTRA::SETUPACEPTADO() {
    NORIENTACION = OPRINT->ORIENTATION();
    NTAMPAPEL = OPRINT->PAPERSIZE();
    SIPDF = false;
    LSINIMPRESORA = false;
}

void JPRINTEXTRA::ELIGEPDFFILA(int row) {
    const auto& table = TIPOSPAPELPDF();
    // Rows outside the table leave the current destination untouched.
    if (row < 1 || row > static_cast<int>(table.size())) return;
    NTAMPAPEL = row;
    NANCHOPDF = table[row - 1].width;
    NALTOPDF = table[row - 1].height;
    CIMPRESORA = CNOMBREPDF;
    SIPDF = true;
    LSINIMPRESORA = false;
}

void JPRINTEXTRA::ELIGEPDFTAMANO(int width, int height) {
    NANCHOPDF = width;
    NALTOPDF = height;
    // 0 marks a typed size, as no table row has that number.
    NTAMPAPEL = 0;
    CIMPRESORA = CNOMBREPDF;
    SIPDF = true;
    LSINIMPRESORA = false;
}

std::string JPRINTEXTRA::CDEVICE() const {
    if (SIPDF) return "PDF";
    if (LSINIMPRESORA || !OPRINT) return {};
    return OPRINT->CDEVICE();
}

std::string JPRINTEXTRA::CNOMBRE() const {
    // Gives the pseudo printer's name rather than "PDF", because that is the text INIT recognises
    // when the destination is rebuilt.
    if (SIPDF) return CIMPRESORA;
    if (LSINIMPRESORA || !OPRINT) return {};
    return OPRINT->CNOMBRE();
}

std::string JPRINTEXTRA::CNOMBREPAPEL() const {
    if (SIPDF) {
        // Matches by size, not by row, so a typed 2100 x 2970 is also named "A4". Other sizes are
        // shown as their centimetres.
        for (const auto& row : TIPOSPAPELPDF())
            if (row.width == NANCHOPDF && row.height == NALTOPDF) return row.name;
        return paperCentimetres(NANCHOPDF) + " x " + paperCentimetres(NALTOPDF);
    }
    if (LSINIMPRESORA || !OPRINT) return {};
    return OPRINT->CNOMBREPAPEL();
}

int JPRINTEXTRA::ANCHODM() const {
    // The PDF size is held portrait and swapped here, so landscape A4 is 2970 wide. Without a
    // destination the width is 0.
    if (SIPDF) return NORIENTACION == kPortrait ? NANCHOPDF : NALTOPDF;
    if (LSINIMPRESORA || !OPRINT) return 0;
    return OPRINT->ANCHODM();
}

int JPRINTEXTRA::ALTODM() const {
    if (SIPDF) return NORIENTACION == kPortrait ? NALTOPDF : NANCHOPDF;
    if (LSINIMPRESORA || !OPRINT) return 0;
    return OPRINT->ALTODM();
}

void JPRINTEXTRA::ORIENTATION(int orientation) {
    NORIENTACION = orientation;
    if (OPRINT) OPRINT->ORIENTATION(orientation);
}

// A held device's code takes precedence over NTAMPAPEL.
int JPRINTEXTRA::PAPERSIZE() const { return OPRINT ? OPRINT->PAPERSIZE() : NTAMPAPEL; }

void JPRINTEXTRA::PAPERSIZE(int code) {
    NTAMPAPEL = code;
    if (OPRINT) OPRINT->PAPERSIZE(code);
}

std::string JPRINTEXTRA::CPAPERSIZE() const {
    if (LSINIMPRESORA) return {};
    std::string text = std::to_string(PAPERSIZE());
    // A4 chosen from the table with no device held gives "1,2100,2970"; a printer stores just its
    // code, such as "9".
    if (SIPDF) text += "," + std::to_string(NANCHOPDF) + "," + std::to_string(NALTOPDF);
    return text;
}

void JPRINTEXTRA::PONPAPERSIZE(std::string_view text) {
    const auto pieces = common::ADIVPALABRAS(text, ",");
    if (pieces.empty()) return;
    PAPERSIZE(static_cast<int>(memoValue(pieces[0])));
    // Only exactly three pieces carry a PDF size; with any other count the code alone changes.
    // SIPDF is not touched, so INIT must already have chosen the kind of destination.
    if (pieces.size() == 3) {
        NANCHOPDF = static_cast<int>(memoValue(pieces[1]));
        NALTOPDF = static_cast<int>(memoValue(pieces[2]));
    }
}

}  // namespace vyr::printing
