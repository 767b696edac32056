/*
 * Previews a spooled print job in a modal window, where one spool record is one page and the
 * table's current record is the page on show. Changing page takes two steps: COLOCATEEN positions
 * the table, then LEEHOJAACTUAL decodes its memo into AORDENES_, which the canvas reads as it
 * paints. Toolbar and menu choices arrive through menuCommand, canvas keys through the VisorOwner
 * methods, and both end in the same handlers. The print commands reduce to a list of pages in
 * IMPRIMIR, which puts the table back on the remembered page. SETUP must run before SHOW, since it
 * creates the toolbar and the canvas.
 */
#include "printing/windows/vvisordlg.h"

#include <QResizeEvent>
#include <QShowEvent>

#include "common/number_list_text.h"
#include "common/windows/bitmap_resources.h"
#include "common/windows/lanzamenu.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "platform/fonts.h"
#include "printing/print_jobs.h"
#include "printing/spool.h"
#include "runtime/numbers.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/vjlee.h"

namespace vyr::printing {

namespace {

struct Tool {
    int command;
    const char* caption;
    const char* tooltip;
    int image;
    bool separator;
};

// The buttons appear in the order of this table. Captions and tooltips are the source texts handed
// to TRADUCE_, so changing one here also changes the text that is looked up for translation.
constexpr Tool kTools[] = {
    {kCmdLeave, "Terminar", "Finaliza sin imprimir", 1, true},
    {kCmdPrintAll, "Imprimir", "Imprime todas las hojas <I>", 7, false},
    {kCmdPrintPartial, "Imp Parcial",
     "Imprime la hoja actual <H> o las siguientes <S> o determinadas <D>", 8, true},
    {kCmdPdf, "PDF", "Exportar a fichero PDF", 20, true},
    {kCmdFirst, "Primera", "Se situa en la primera hoja <INICIO>", 2, false},
    {kCmdPrevious, "Anterior", "Se situa en la hoja anterior <Flecha a la izquierda>", 3, false},
    {kCmdNext, "Siguiente", "Se situa en la hoja siguiente <Flecha a la derecha>", 4, false},
    {kCmdLast, "Ultima", "Se situa en la ultima hoja <FINAL>", 5, true},
    {kCmdGoTo, "Vete a", "Permite ir a una hoja determinada <V>", 9, true},
    {kCmdZoomIn, "Ampliar", "Amplia la vista de la hoja <+>", 11, false},
    {kCmdZoomOut, "Reducir", "Reduce la vista de la hoja <->", 12, true},
    {kCmdFit, "Ajustes", "Ajustes de visualización de pantalla", 6, true},
};

// Translates the texts and marks the separators with a leading "%": three texts A, B and C become
// "A", "%B" and "%C".
runtime::Array menuItems(std::initializer_list<const char*> texts) {
    runtime::Array items;
    bool first = true;
    for (const char* text : texts) {
        // A separator stands before every item but the first.
        items.emplace_back((first ? "" : "%") + core::TRADUCE_(text));
        first = false;
    }
    return items;
}

}  // namespace

// The size is given in dialog units of the 8 point font and converted to pixels, so it follows the
// font's metrics. The toolbar, canvas and job pointers stay null until SETUP, which is why many
// methods test them.
VVISORDLG::VVISORDLG(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("vVisorDlg"));
    setModal(true);
    setWindowIcon(common::ICOIMPRE());
    const auto units = platform::DialogUnits::of(platform::windowsFont("MS Sans Serif", 8));
    resize(units.toPixelsX(511), units.toPixelsY(262));
}

VVISORDLG::~VVISORDLG() = default;

// Keeps only pointers to the spool table and the destination. The first page is positioned and
// decoded before the canvas exists, so the canvas finds its orders ready at its first paint; for
// the same reason the read asks for no repaint.
void VVISORDLG::SETUP(const std::string& title, data::JSERVER& spool, JPRINTEXTRA& destination,
                      bool grid, bool frames) {
    ODESTINO = &destination;
    CTITULOHOJAS = title;
    OHOJAS = &spool;
    COLOCATEEN(1);
    LEEHOJAACTUAL(false);
    const int pages = paginas();

    toolbar_ = new ui::JITOOLBAR(this);
    toolbar_->setObjectName(QStringLiteral("toolbar"));
    toolbar_->setCommandTarget([this](int command) { menuCommand(command); });
    toolbar_->NUEVOSEPARADOR();
    for (const Tool& tool : kTools) {
        toolbar_->NUEVO(tool.image, tool.command, core::TRADUCE_(tool.caption),
                        core::TRADUCE_(tool.tooltip), tool.separator);
    }
    auto disable = [this](int command) {
        if (QAction* action = toolbar_->commandAction(command)) action->setEnabled(false);
    };
    // A job of one page has nowhere to move and no part to choose, so those six buttons go off.
    // With several pages a PDF destination loses just the partial print, while moving between
    // pages stays available.
    if (pages < 2) {
        for (int command :
             {kCmdPrintPartial, kCmdGoTo, kCmdFirst, kCmdPrevious, kCmdNext, kCmdLast})
            disable(command);
    } else if (destination.SIPDF) {
        disable(kCmdPrintPartial);
    }

    OVISOR_ = new VVISOR(this, *this, 1000);
    OVISOR_->setSITESTF(grid);
    OVISOR_->setSITESTR(frames);
    // SETPAGESIZE wants micrometres, and the factor 100 means the size table holds tenths of a
    // millimetre: 2100 becomes 210000, a width of 210 mm. The table is also kept for makePrinter.
    ATAMPAGINA = destination.ATAMDM();
    OVISOR_->SETPAGESIZE(ATAMPAGINA.first * 100, ATAMPAGINA.second * 100);
    // From here on resizeEvent may lay out the children; before this point the toolbar and canvas
    // may not both exist.
    LINICIADO = true;
    OVISOR_->show();
    layoutChildren();
}

void VVISORDLG::SHOW() { exec(); }

// The toolbar takes its preferred height across the full width and the canvas gets the rest.
// SETNEWSIZE also gives the canvas the focus, so each layout brings the keyboard back to it.
void VVISORDLG::layoutChildren() {
    if (!toolbar_ || !OVISOR_) return;
    const int h = toolbar_->sizeHint().height();
    toolbar_->setGeometry(0, 0, width(), h);
    OVISOR_->SETNEWSIZE(0, h, width(), height() - h);
}

void VVISORDLG::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (LINICIADO && !isMinimized()) layoutChildren();
}

// The first showing alone sets the size, places the children and applies the initial zoom, in that
// order, so that the zoom works on the canvas at its final size. Later showings keep the zoom the
// user has chosen.
void VVISORDLG::showEvent(QShowEvent* event) {
    if (LPRIMERPINTADO) {
        LPRIMERPINTADO = false;
        // Without stored video data, or with a width or height of zero, the window keeps the size
        // the constructor gave it.
        if (const ui::DATOSVIDEO* store = ui::datosVideo();
            store && store->MAXCLX > 0 && store->MAXCLY > 0) {
            ui::PONPOSWINDOW(this, {0, 0, store->MAXCLX, store->MAXCLY});
        }
        layoutChildren();
        if (OVISOR_) OVISOR_->ZOOM(kZoomInitial);
    }
    QDialog::showEvent(event);
}

// Clicking a button or menu may take the keyboard from the canvas, so the focus goes back after
// the command. COMANDO answers false when the window is closing, and then the focus is left alone.
void VVISORDLG::menuCommand(int command) {
    if (COMANDO(command) && OVISOR_) OVISOR_->setFocus();
}

// The record number serves directly as the page number, counted from 1; 0 means no job has been
// set up.
int VVISORDLG::pagina() const { return OHOJAS ? static_cast<int>(OHOJAS->RECNO()) : 0; }
int VVISORDLG::paginas() const { return OHOJAS ? spoolPageCount(*OHOJAS) : 0; }

// Answers false for kCmdLeave and true for everything else, including unknown commands and moves
// that do nothing. On page 1 the previous command is ignored, as is the next command on the last
// page, so neither one rereads or repaints.
bool VVISORDLG::COMANDO(int command) {
    const int page = pagina();
    switch (command) {
        case kCmdPrintAll:
            IMPRIMIRTODO();
            break;
        case kCmdPrintPartial:
            MENUPARCIAL(command);
            break;
        case kCmdFirst:
            COLOCATEEN(1);
            LEEHOJAACTUAL(true);
            break;
        case kCmdPrevious:
            if (page > 1) {
                COLOCATEEN(page - 1);
                LEEHOJAACTUAL(true);
            }
            break;
        case kCmdNext:
            if (page < paginas()) {
                COLOCATEEN(page + 1);
                LEEHOJAACTUAL(true);
            }
            break;
        case kCmdLast:
            COLOCATEEN(paginas());
            LEEHOJAACTUAL(true);
            break;
        case kCmdGoTo:
            PONTEEN();
            break;
        case kCmdFit:
            MENUAJUSTAR(command);
            break;
        case kCmdPdf:
            PDFCREAR();
            break;
        case kCmdZoomIn:
        case kCmdZoomOut:
            if (OVISOR_) OVISOR_->ZOOM(command);
            break;
        case kCmdLeave:
            ENDDIALOG();
            return false;
        case kZoomFitWidth:
        case kZoomFitPage:
        case kZoomNormal:
            MENUAJUSTAR(command);
            break;
        case kCmdPrintCurrent:
        case kCmdPrintFollowing:
        case kCmdPrintChosen:
            MENUPARCIAL(command);
            break;
        default:
            break;
    }
    return true;
}

// Works in two passes: kCmdFit opens the menu, and the choice returns through menuCommand and
// COMANDO as a zoom command, which then reaches the canvas. A result of 0 means nothing was
// chosen.
void VVISORDLG::MENUAJUSTAR(int command) {
    if (command == kCmdFit) {
        const int chosen = common::LANZAMENU(
            this, menuItems({"Ajustar al ancho <A>", "Ajustar a la página <P>", "Normal <N>"}),
            kZoomFitWidth);
        if (chosen) menuCommand(chosen);
        return;
    }
    if (OVISOR_) OVISOR_->ZOOM(command);
}

void VVISORDLG::MENUPARCIAL(int command) {
    switch (command) {
        case kCmdPrintPartial: {
            // The items stand in the order of commands 5000, 5001 and 5002, starting from the
            // kCmdPrintCurrent passed below. Reordering them without the constants would run the
            // wrong print.
            const int chosen = common::LANZAMENU(
                this,
                menuItems({"Imprimir la hoja actual <H>", "Imprimir esta y las siguientes <S>",
                           "Imprimir determinadas <D>"}),
                kCmdPrintCurrent);
            if (chosen) menuCommand(chosen);
            break;
        }
        case kCmdPrintCurrent:
            IMPRIMIRHOJAACTUAL();
            break;
        case kCmdPrintFollowing:
            IMPRIMIRSIGUIENTES();
            break;
        case kCmdPrintChosen:
            IMPRIMIRDETERMINADAS();
            break;
        default:
            break;
    }
}

// The parent widget is asked whether it is a DeferredPageOwner; if not, an empty producer is
// returned. The lambda holds plain pointers to the window and its parent, so it must not be kept
// beyond either of them.
PendingPageProducer VVISORDLG::pendingPages() {
    auto* owner = dynamic_cast<DeferredPageOwner*>(parentWidget());
    if (!owner) return {};
    return [this, owner](int page, bool forPrinting) {
        return owner->IMP_HOJADIFERIDA(*this, page, forPrinting);
    };
}

// Moves the table and nothing more: AORDENES_ and the title still describe the former page until
// LEEHOJAACTUAL runs. The page is not range-checked here, so callers pass a valid one.
void VVISORDLG::COLOCATEEN(int page, bool forPrinting) {
    if (!OHOJAS) return;
    spoolPage(*OHOJAS, page, forPrinting, pendingPages());
}

void VVISORDLG::LEEHOJAACTUAL(bool repaint) {
    if (!OHOJAS) return;
    AORDENES_ = MEMO2ORDENES(OHOJAS->FIELDGET("HOJA").asString());
    setWindowTitle(QString::fromStdString(core::_2(
        core::TRADUCE_("Hoja %1 de %2"), std::to_string(pagina()), std::to_string(paginas()))));
    if (repaint && OVISOR_) OVISOR_->PAGERESET();
}

// The typed text is turned into a number and cut to an integer. Anything outside 1 to paginas()
// leaves the current page as it is, so with 5 pages an answer of 9 does nothing but return the
// focus.
void VVISORDLG::PONTEEN() {
    const std::string answer = ui::LEETEXTO(this, core::TRADUCE_("Saltar a la hoja..."),
                                            core::TRADUCE_("Hoja :"), "", 8, "");
    const int page = static_cast<int>(runtime::val(answer));
    if (page >= 1 && page <= paginas()) {
        COLOCATEEN(page);
        LEEHOJAACTUAL(true);
    }
    if (OVISOR_) OVISOR_->setFocus();
}

std::unique_ptr<JPRINTER> VVISORDLG::makePrinter() {
    if (!ODESTINO || !ODESTINO->OPRINT) return nullptr;
    return std::make_unique<JPRINTER>(*ODESTINO->OPRINT, ATAMPAGINA);
}

// Pages come from the explicit list if it has any, otherwise from the range: 3 to 5 gives 3, 4, 5,
// and a range whose start exceeds its end prints nothing. A PDF destination is handled first and
// needs no printer; PDFCREARRAPIDO receives no page list.
void VVISORDLG::IMPRIMIR(int from, int to, const std::vector<int>& pages) {
    if (ODESTINO && ODESTINO->SIPDF) {
        PDFCREARRAPIDO();
        return;
    }
    std::vector<int> list = pages;
    if (list.empty())
        for (int page = from; page <= to; ++page) list.push_back(page);
    if (list.empty() || !OHOJAS) return;
    // A disabled canvas gets no keys or mouse input, so the user cannot change page from it while
    // the job is using the spool table.
    if (OVISOR_) OVISOR_->setEnabled(false);
    // Both ways out after the disabling must call this, or the canvas would stay dead. Enabling
    // comes first because a disabled widget cannot take the focus.
    auto refocus = [this] {
        if (!OVISOR_) return;
        OVISOR_->setEnabled(true);
        OVISOR_->setFocus();
    };
    std::unique_ptr<JPRINTER> printer = makePrinter();
    // A missing printer has no message of its own, so a general one with the destination's name is
    // built; a printer that failed to start supplies its own text.
    if (!printer || printer->LERROR) {
        core::MUESTRAERROR(printer
                               ? printer->MENSERROR
                               : core::_1(core::TRADUCE_("Error inicializando la impresora :%n%1"),
                                          ODESTINO ? ODESTINO->CNOMBRE() : std::string()));
        refocus();
        return;
    }
    // The grid and frame switches are copied from the canvas, so the paper follows what the user
    // last set in the preview.
    printer->SITESTF = OVISOR_ ? OVISOR_->SITESTF() : false;
    printer->SITESTR = OVISOR_ ? OVISOR_->SITESTR() : false;
    const int remembered = pagina();
    printer->OPEN();
    core::MENSESPERA("", true, static_cast<std::int64_t>(list.size()));
    // The callback runs with a progress position and the page number, which differ when chosen
    // pages are printed. Returning false is how a cancel in the wait window stops the run.
    const bool printed =
        printPages(*printer, *OHOJAS, list, pendingPages(), [](int position, int page) {
            if (core::MENSESPERACANCELADO()) return false;
            core::MENSESPERATEXTO(
                core::_1(core::TRADUCE_("Mandando a impresora la hoja %1"), std::to_string(page)));
            core::MENSESPERAPOSICION(position);
            return true;
        });
    core::FINMENSESPERA();
    if (!printed) core::MUESTRAERROR(printer->failureText());
    printer.reset();
    // AORDENES_ has not changed during the printing, so repositioning the table is enough and the
    // page need not be decoded again.
    COLOCATEEN(remembered);
    refocus();
}

// On page 3 of 8 these three print 1 to 8, 3 to 3, and 3 to 8; the last one includes the page on
// show.
void VVISORDLG::IMPRIMIRTODO() { IMPRIMIR(1, paginas()); }
void VVISORDLG::IMPRIMIRHOJAACTUAL() { IMPRIMIR(pagina(), pagina()); }
void VVISORDLG::IMPRIMIRSIGUIENTES() { IMPRIMIR(pagina(), paginas()); }

// Returning on an empty choice matters for a PDF destination, where IMPRIMIR would make the file
// before looking at the list. The range passed below is not used, because a list that is not empty
// takes precedence.
void VVISORDLG::IMPRIMIRDETERMINADAS() {
    const std::vector<int> pages = LISTADETERMINADAS();
    if (pages.empty()) return;
    IMPRIMIR(1, static_cast<int>(pages.size()), pages);
    if (OVISOR_) OVISOR_->setFocus();
}

// Tests each page of the job against the rules instead of expanding what was typed, so the result
// is ascending, free of duplicates and within the job. In a job of 6 pages, rules that accept 2, 5
// and 9 give 2 and 5.
std::vector<int> VVISORDLG::LISTADETERMINADAS() {
    const auto answer = common::CADENANUMEROSLEE(core::TRADUCE_("Hojas"), "");
    std::vector<int> pages;
    if (!answer || answer->rules.empty()) return pages;
    for (int page = 1; page <= paginas(); ++page)
        if (common::CADENANUMEROSSIESTA(answer->rules, page)) pages.push_back(page);
    return pages;
}

// Ends the exec() that SHOW is waiting in. The result is the same however the user leaves, and
// SHOW discards it.
void VVISORDLG::ENDDIALOG() { done(QDialog::Rejected); }

}  // namespace vyr::printing
