#pragma once

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "data/jserver.h"
#include "printing/jprint.h"
#include "printing/jprinter.h"
#include "printing/print_orders.h"
#include "printing/spool.h"
#include "printing/windows/vvisor.h"

namespace vyr::ui {
class JITOOLBAR;
}

namespace vyr::printing {

class VVISORDLG;

// An owner whose print jobs hold pending pages answers for them: the memo of
// page `page` of the job being previewed, `forPrinting` when it is asked for
// printing.
class DeferredPageOwner {
public:
    virtual ~DeferredPageOwner() = default;
    virtual std::string IMP_HOJADIFERIDA(VVISORDLG& preview, int page, bool forPrinting) = 0;
};

// Toolbar commands of the preview.
inline constexpr int kCmdPrintAll = 3001;
inline constexpr int kCmdPrintPartial = 3002;
inline constexpr int kCmdFirst = 3003;
inline constexpr int kCmdPrevious = 3004;
inline constexpr int kCmdNext = 3005;
inline constexpr int kCmdLast = 3006;
inline constexpr int kCmdGoTo = 3007;
inline constexpr int kCmdFit = 3008;
inline constexpr int kCmdZoomIn = 3009;
inline constexpr int kCmdZoomOut = 3010;
inline constexpr int kCmdLeave = 3011;
inline constexpr int kCmdPdf = 3021;
inline constexpr int kCmdPrintCurrent = 5000;
inline constexpr int kCmdPrintFollowing = 5001;
inline constexpr int kCmdPrintChosen = 5002;

// The preview window of a print job: one page at a time on the canvas, with
// the toolbar to leave, print all or some pages, make a PDF, move between
// pages and zoom. Modal. Pages still pending in the spool table are asked of
// the owner (a DeferredPageOwner) the first time they are shown or printed.
//
// The window is abstract: making the PDF of a job (the "PDF" command and
// printing to a PDF destination) belongs to the subclass every preview is.
//
// Use: make it over the owner, SETUP the job, SHOW; the caller closes the
// spool table afterwards. The spool table and the destination stay the
// caller's and must outlive the window.
class VVISORDLG : public QDialog, public VisorOwner {
    Q_OBJECT

public:
    explicit VVISORDLG(QWidget* owner);
    ~VVISORDLG() override;

    void SETUP(const std::string& title, data::JSERVER& spool, JPRINTEXTRA& destination,
               bool grid = false, bool frames = false);
    // Shows the window modally; returns when the user leaves.
    void SHOW();

    bool COMANDO(int command) override;
    void MENUAJUSTAR(int command);
    void MENUPARCIAL(int command);
    void COLOCATEEN(int page, bool forPrinting = false);
    void LEEHOJAACTUAL(bool repaint);
    void PONTEEN() override;
    // Prints pages nFrom..nTo, or the pages of `pages` when it is not empty.
    void IMPRIMIR(int from, int to, const std::vector<int>& pages = {});
    void IMPRIMIRTODO() override;
    void IMPRIMIRHOJAACTUAL() override;
    void IMPRIMIRSIGUIENTES() override;
    void IMPRIMIRDETERMINADAS() override;
    std::vector<int> LISTADETERMINADAS();
    void ENDDIALOG() override;

    const OrderArray& AORDENES() const override { return AORDENES_; }
    int pagina() const;
    int paginas() const;
    VVISOR* OVISOR() const { return OVISOR_; }
    ui::JITOOLBAR* toolbar() const { return toolbar_; }

    // What the PDF subclass reads.
    std::string CTITULOHOJAS;
    data::JSERVER* OHOJAS = nullptr;
    JPRINTEXTRA* ODESTINO = nullptr;
    SizeTable ATAMPAGINA{0, 0};

protected:
    // The PDF of the previewed job (command 3021), and the PDF made in place
    // of printing when the destination is the PDF pseudo printer.
    virtual void PDFCREAR() = 0;
    virtual void PDFCREARRAPIDO() = 0;
    // The printer of a print command: a JPRINTER on the destination's
    // printing device with the page size table; null when the destination
    // has no printing device.
    virtual std::unique_ptr<JPRINTER> makePrinter();

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutChildren();
    void menuCommand(int command);
    // The owner's answer for pending pages; empty when it has none.
    PendingPageProducer pendingPages();

    OrderArray AORDENES_;
    VVISOR* OVISOR_ = nullptr;
    ui::JITOOLBAR* toolbar_ = nullptr;
    bool LINICIADO = false;
    bool LPRIMERPINTADO = true;
};

}  // namespace vyr::printing
