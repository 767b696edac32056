/*
 * Drives the main window from its construction to the orderly end of the program. A command number
 * enters at COMANDO, which looks up a method name for runMethod or, finding none, hands the number
 * to runRange; paths that need the reset then call SIGUE, which closes the tables, commits and
 * clears the recorded routine. TERMINAR sets LTERMINADO, which cuts SIGUE short and keeps
 * closeEvent from ending the work twice. The caption carries state as well: the bracket written by
 * PONCAPTIONEMPRESA decides which help page opens.
 */
#include "shell/windows/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QStatusBar>
#include <algorithm>
#include <random>

#include "common/company_routines.h"
#include "common/data_guards.h"
#include "common/date_routines.h"
#include "common/ejecuta.h"
#include "common/text_routines.h"
#include "common/windows/bitmap_resources.h"
#include "core/ayuda.h"
#include "core/carpeta_servidor.h"
#include "core/clred.h"
#include "core/entry_functions.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/acercade.h"
#include "data/servidores.h"
#include "platform/directory.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "shell/command_table.h"
#include "shell/toolbar_bands.h"
#include "shell/windows/band_operations.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/framework.h"
#include "ui/windows/jddw.h"
#include "ui/windows/jmenu.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/vavisos.h"
#include "ui/windows/vcalcudw.h"

namespace vyr::shell {

namespace {

// Not an owner: the constructor sets it and the destructor clears it, so VENTANAPRINCIPAL gives
// null until a window has been built.
SHELL* gMainWindow = nullptr;

// The mailing list of the users (commands 19007 and 19006).
constexpr const char* kForumPage = "https://lists.vyr.example/foro";
constexpr const char* kForumAddress = "foro@lists.vyr.example";

// QColor takes 0 to 255 for each part; a setting outside that range gives an invalid colour.
QColor fillColour() {
    const settings::RPARGEN& general = settings::programSettings();
    return QColor(general.FONDORED, general.FONDOGREEN, general.FONDOBLUE);
}

}  // namespace

SHELL* VENTANAPRINCIPAL() { return gMainWindow; }

ShellClientArea::ShellClientArea(QWidget* parent) : QMdiArea(parent) { setObjectName("MDICLIENT"); }

void ShellClientArea::setPicture(const QImage& picture) {
    picture_ = picture;
    // The area is a scroll area whose contents are drawn on its viewport, so the repaint is asked
    // of the viewport.
    viewport()->update();
}

// A picture of 400 x 300 in an area of 1000 x 700 is smaller both ways and lands at (300, 200) in
// its own size. One of 1200 x 300 is too wide, so it fills the whole 1000 x 700. A side equal to
// the area's keeps offset 0.
QRect ShellClientArea::placement(QSize size, QSize area) {
    bool stretch = false;
    int x = 0;
    int y = 0;
    if (size.width() < area.width()) {
        x = (area.width() - size.width()) / 2;
    } else if (size.width() > area.width()) {
        stretch = true;
    }
    if (size.height() < area.height()) {
        y = (area.height() - size.height()) / 2;
    } else if (size.height() > area.height()) {
        stretch = true;
    }
    // One oversized side is enough to stretch both. The offset worked out for the other side is
    // dropped, and the picture's proportions are not kept.
    if (stretch) return QRect(QPoint(0, 0), area);
    return QRect(QPoint(x, y), size);
}

void ShellClientArea::paintEvent(QPaintEvent* event) {
    (void)event;
    // The fill colour is read at every paint, so a changed setting shows at
    // the next repaint.
    QPainter painter(viewport());
    // The fill goes first because a centred picture leaves a margin, and a null one leaves the
    // whole area to the fill.
    painter.fillRect(viewport()->rect(), fillColour());
    if (!picture_.isNull())
        painter.drawImage(placement(picture_.size(), viewport()->size()), picture_);
}

SHELL::SHELL(QWidget* owner) : QMainWindow(owner) {
    // Set before the rest of the construction, so that code called from here on can already find
    // the window through VENTANAPRINCIPAL.
    gMainWindow = this;
    setObjectName("SHELL");
    area_ = new ShellClientArea(this);
    setCentralWidget(area_);
    // Paired with the POPSECUENCIA of the same key in TERMINAR.
    if (ui::DATOSVIDEO* layouts = ui::datosVideo()) layouts->PUSHSECUENCIA("000");
    setWindowIcon(common::VYRV());
    for (const platform::DirEntry& entry : platform::listDirectory(core::CARPETARAIZ + "*.bmp"))
        AFOTOS.push_back(entry.name);
    // The count is held in 16 bits: without the cap, 65536 files would wrap to 0 and look like no
    // pictures.
    NFOTOS = std::uint16_t(std::min<std::size_t>(AFOTOS.size(), 65535));
    // The draw needs at least one picture, as its range would otherwise be empty. FONDO steps
    // forward before it shows, hence a start from 0 to NFOTOS - 1: with 3 pictures, a draw of 2
    // becomes 3 and shows AFOTOS[2].
    if (NFOTOS > 0) {
        std::random_device seed;
        std::uniform_int_distribution<int> pick(0, NFOTOS - 1);
        NFOTO = std::uint16_t(pick(seed));
    }
    buildStatusBar();
    PONCAPTION({});
    FONDO();
    // Where the window was left last time, else a size that holds the menus.
    resize(1024, 700);
    if (ui::DATOSVIDEO* layouts = ui::datosVideo()) layouts->COLOCASHELL(this);
    // The help key, also when it comes from an owned window without help of
    // its own: a child window that answered it itself set the shared flag,
    // which is cleared here instead of opening the main window's help.
    auto* help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    addAction(help);
    connect(help, &QAction::triggered, this, [this] {
        if (ui::helpHandled()) {
            ui::helpHandled() = false;
            return;
        }
        core::LANZAAYUDA(windowTitle().contains('[') ? "MenuEmpresa" : "MenuGeneral");
    });
}

SHELL::~SHELL() {
    // Cleared only while it still points here, so that the end of an older window does not wipe
    // out a newer one.
    if (gMainWindow == this) gMainWindow = nullptr;
}

namespace {

// The status bar's date: the day's name with a capital, and the full date.
std::string dateItemText(runtime::Date day) {
    return " " + common::PRIMERAMAYUSCULA(common::CDIA(day)) + ", " + common::FULLDATE(day) + " ";
}

}  // namespace

void SHELL::buildStatusBar() {
    QStatusBar* bar = statusBar();
    // Each item is as wide as a text measured in the window's font, scaled
    // by `percent` twice over (the status bar's parts were sized so).
    const QFontMetrics metrics(font());
    // The label is at least as wide as the measured text times percent * 2 / 100: a text of 100
    // pixels gives 160 with 80 and 142 with 71. A percent of 0 means the plain width. The shown
    // and the measured text are separate, as the user's item differs in where its blank goes.
    const auto add = [bar, &metrics](const char* name, const std::string& text,
                                     const std::string& measured, int percent) {
        auto* item = new QLabel(platform::toQString(text), bar);
        item->setObjectName(name);
        const int width = metrics.horizontalAdvance(platform::toQString(measured));
        item->setMinimumWidth(percent ? width * percent * 2 / 100 : width);
        bar->addPermanentWidget(item);
    };
    const core::CLRED* network = core::clred();
    // PONCAPTION makes this same test, so the user is named in both places or in neither.
    if (!settings::programSettings().AUSUARIOS.empty() && network)
        add("SBUSUARIO", " " + network->USUARIO.CNOMBRE, network->USUARIO.CNOMBRE + " ", 80);
    const std::string version = " " + core::TRADUCE_("Versión") + " " + core::VERSIONPROGRAMA + " ";
    add("SBVERSION", version, version, 80);
    if (!core::INSTALACIONLOCAL) {
        const std::string folder = core::DAMECARPETASERVIDOR();
        add("SBCARPETA", folder, folder, 0);
    }
    const std::string date = dateItemText(runtime::Date::today());
    add("SBDATEITEM", date, date, 71);
    // Found by the name given in the line above. If the two names differ, the pointer stays null
    // and showToday leaves the date unchanged.
    dateItem_ = bar->findChild<QLabel*>(QStringLiteral("SBDATEITEM"));
    // Single shot, because showToday works out a new wait each time it runs. Whole-second accuracy
    // is enough for a date, and the margin after midnight leaves room for it.
    dayTimer_.setSingleShot(true);
    dayTimer_.setTimerType(Qt::VeryCoarseTimer);
    connect(&dayTimer_, &QTimer::timeout, this, [this] { showToday(); });
    showToday();
}

void SHELL::showToday() {
    if (dateItem_) dateItem_->setText(platform::toQString(dateItemText(runtime::Date::today())));
    // A second past midnight, so that the day has changed when it fires.
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime midnight(now.date().addDays(1), QTime(0, 0));
    // At 23:59:30 the wait is 30000 + 1000 = 31000 ms. The cap is 24 hours and one second; on a
    // 25-hour day the timer may fire before midnight, which only writes the same date again and
    // sets a further wait.
    dayTimer_.start(int(std::min<qint64>(now.msecsTo(midnight) + 1000, 86'401'000)));
}

// With user ANA and subject "[12] Acme" the title ends in "-ANA : [12] Acme"; with an empty
// subject it ends in "-ANA". The separator belongs to the subject, so it appears without a user
// too.
void SHELL::PONCAPTION(const std::string& subject) {
    std::string user;
    const core::CLRED* network = core::clred();
    if (!settings::programSettings().AUSUARIOS.empty() && network)
        user = "-" + std::string(runtime::alltrim(network->USUARIO.CNOMBRE));
    if (!subject.empty()) user += " : ";
    setWindowTitle(platform::toQString(runtime::w1252("Gestión VYR ") + user + subject));
}

void SHELL::PONCAPTIONEMPRESA() {
    const settings::RPARAMETROS& company = settings::companySettings();
    // The bracket is more than decoration: the help commands look for it in the title to tell the
    // company menu from the start menu.
    PONCAPTION("[" + std::to_string(company.NUMEMPRESA) + "] " +
               std::string(runtime::alltrim(company.EMPRESA)));
}

void SHELL::COMANDO(int number) {
    const std::string method = DAMERUTINA(number);
    if (method.empty()) {
        runRange(number);
        return;
    }
    // Recorded before the work begins and cleared by SIGUE with an empty name. Numbers handled as
    // ranges are not recorded.
    if (core::CLRED* network = core::clred()) network->PONRUTINA(method);
    runMethod(method, number);
}

void SHELL::runMethod(const std::string& method, int number) {
    // The names compared here run in the window itself and bypass the guards further down. Each
    // one looks after its own reset, so none may fall through to the SIGUE at the end.
    if (method == "AYUDA") return AYUDA(number);
    if (method == "EMPRESA") return EMPRESA();
    if (method == "FINEMPRESA") return FINEMPRESA();
    if (method == "TERMINAR") return TERMINAR();
    if (method == "BANDAS") return BANDAS();
    // The next picture is the whole command: a reset after it would move the
    // picture on once more.
    if (method == "OTRAFOTO") return OTRAFOTO();
    // The calculator leaves the tables as they are.
    if (method == "CALCULADORA") {
        ui::LANZACALCULADORA(this, nullptr);
        return;
    }
    const core::EntryFunctions& entries = core::entryFunctions();
    if (const core::EntryFunction* entry = entries.find(method)) {
        const CommandGuard guard = guardOf(method);
        core::CLRED* network = core::clred();
        // The order matters, as the first refusal stops the chain: a read-only user is not asked
        // the question, and exclusive access is not requested until the user has said yes. Without
        // a network object the exclusive tests count as passed.
        const bool allowed = (!guard.notReadOnly || common::NOSOLOLECTURA()) &&
                             (!guard.question || core::PREGUNTA(core::TRADUCE_(guard.question))) &&
                             (!guard.exclusive || !network || network->SIEXCLUSIVO()) &&
                             (!guard.exclusiveTotal || !network || network->SIEXCLUSIVOTOTAL());
        // A refused guard still resets; an entry with steps of its own
        // resets where they say.
        if (allowed) {
            (*entry)(this, 0);
            // This return sits inside the allowed branch, so a refused command reaches SIGUE even
            // when its entry does its own reset.
            if (entries.resetOf(method) == core::EntryReset::ByTheEntry) return;
        }
    } else {
        // The message uses the table's caption, or the method's name when there is no row or its
        // caption is empty.
        const CommandRow* row = commandRow(number);
        core::NODISPONIBLE(core::TRADUCE_(row && *row->caption ? row->caption : method.c_str()));
    }
    SIGUE();
}

void SHELL::runRange(int number) {
    // Both lists must be filled before a number is resolved, as their sizes go into the decision.
    // The index counts from 1, so index 3 with a bank means ABANCOS[2].
    const RangeCommand range = rangeCommand(number, ABANCOS.size(), AAPLICEXTERNAS.size());
    core::CLRED* network = core::clred();
    switch (range.action) {
        case RangeAction::None:
            return;
        case RangeAction::Application:
            APLICACIONESEXTERNAS(AAPLICEXTERNAS[std::size_t(range.index - 1)],
                                 int(settings::companySettings().NUMEMPRESA));
            SIGUE();
            return;
        case RangeAction::Calculator:
            ui::LANZACALCULADORA(this, nullptr);
            return;
        case RangeAction::Reminders:
            ui::MIRARAVISOS(this, false);
            return;
        case RangeAction::NetworkStatus:
            if (network && network->USUARIO.LALT3) network->MOSTRARESTADO();
            return;
        case RangeAction::Relaunch: {
            const ui::FrameworkServices& services = ui::frameworkServices();
            // Both callbacks are tested for presence before either is called, and the permission
            // is asked last.
            if (services.relaunchAllowed && services.relaunch && services.relaunchAllowed())
                services.relaunch(this);
            return;
        }
        case RangeAction::Band:
            CLOPBANDAS(*this).MENUEJECUTA(range.index);
            // The company menu is rebuilt here in place of the reset.
            PONMENUEMPRESA();
            return;
        case RangeAction::Bank:
        case RangeAction::Sample: {
            // Banks and samples differ only in the entry's name and its argument: the bank's own
            // number, which need not be its position, or the sample's index.
            const bool bank = range.action == RangeAction::Bank;
            const char* method = bank ? "TESORERIADEBANCO" : "EJEMPLOSACTIVAR";
            const double argument =
                bank ? ABANCOS[std::size_t(range.index - 1)].number : double(range.index);
            if (const core::EntryFunction* entry = core::entryFunctions().find(method)) {
                (*entry)(this, argument);
            } else {
                core::NODISPONIBLE(bank ? ABANCOS[std::size_t(range.index - 1)].name
                                        : core::TRADUCE_("Casos prácticos"));
            }
            SIGUE();
            return;
        }
    }
}

void SHELL::SIGUE() {
    // Waiting events run first. A close request among them ends in TERMINAR, so LTERMINADO may
    // have changed by the time it is tested below.
    QCoreApplication::processEvents();
    if (data::SERVIDORES* registry = data::OSERVIDORES()) registry->CERRAR();
    dbf::DBSERVER::COMMITALL();
    // A command that ended the program's work (starting another
    // installation) leaves nothing to reset.
    if (LTERMINADO) return;
    // Tested after the closing and the commit, so the single command of this mode has its data
    // written before the program ends.
    if (SIALT9) {
        TERMINAR();
        return;
    }
    OTRAFOTO();
    // Clears the name that COMANDO recorded; the early returns above leave it in place.
    if (core::CLRED* network = core::clred()) network->PONRUTINA({});
}

void SHELL::TERMINAR() {
    if (data::SERVIDORES* registry = data::OSERVIDORES()) registry->CERRAR();
    if (ui::DATOSVIDEO* layouts = ui::datosVideo()) {
        // The window's place has to be added before the sequence is closed, and both before the
        // layouts are written.
        layouts->AGREGASHELL(this);
        layouts->POPSECUENCIA("000");
        layouts->GRABAR();
    }
    // The export folder last chosen is kept for the next run.
    settings::RPARGEN& general = settings::programSettings();
    if (runtime::alltrim(settings::CARPETAEXPORTAR) != runtime::alltrim(general.IMPEXPOR))
        general.GRABAR();
    core::COPIARPEGAR = runtime::Array();
    if (core::CLRED* network = core::clred()) network->CERRAR();
    // The saving above runs at each call, but the closing only once. The flag is set before
    // close(), because that call leads to closeEvent, which would otherwise start TERMINAR again.
    if (!LTERMINADO) {
        LTERMINADO = true;
        close();
        QApplication::quit();
    }
}

void SHELL::closeEvent(QCloseEvent* event) {
    // Closing from the window frame gets the same saving as the menu command; the event is
    // accepted either way, so a close is never refused.
    if (!LTERMINADO) TERMINAR();
    event->accept();
}

bool SHELL::event(QEvent* event) { return QMainWindow::event(event); }

void SHELL::FONDO() {
    if (NFOTOS == 0) {
        FONDOSINFOTO();
        return;
    }
    // NFOTO counts from 1 and goes round: with 3 pictures, 3 becomes 4, which is over the count
    // and returns to 1, the file AFOTOS[0].
    NFOTO = std::uint16_t(NFOTO + 1);
    if (NFOTO > NFOTOS) NFOTO = 1;
    FONDOCONFOTO(AFOTOS[NFOTO - 1]);
}

void SHELL::OTRAFOTO() {
    // With no pictures there is nothing to move on to, and the plain fill set at the start stays.
    if (NFOTOS > 0) FONDO();
}

void SHELL::FONDOCONFOTO(const std::string& name) {
    // A file that is not a picture shows the fill alone.
    area_->setPicture(QImage(platform::toQString(core::CARPETARAIZ + name)));
}

void SHELL::FONDOSINFOTO() { area_->setPicture(QImage()); }

void SHELL::AYUDA(int number) {
    const std::string mail = "mailto:" + core::EMAILVYR();
    switch (number) {
        case 19008:
            core::LANZAAYUDA(windowTitle().contains('[') ? "MenuEmpresa" : "MenuGeneral");
            break;
        case 19010:
            common::EJECUTA(core::URLVYR(), {}, "open");
            break;
        case 19004:
            common::EJECUTA(mail + "?Subject=Error detectado", {}, "open");
            break;
        case 19005:
            common::EJECUTA(mail + "?Subject=Sugerencia", {}, "open");
            break;
        case 19003:
            common::EJECUTA(mail + "?Subject=Duda", {}, "open");
            break;
        case 19007:
            common::EJECUTA(kForumPage, {}, "open");
            break;
        case 19006:
            common::EJECUTA(std::string("mailto:") + kForumAddress, {}, "open");
            break;
        case 19002:
            core::LANZAAYUDA("cpresen");
            break;
        case 19001:
            core::LANZAAYUDA("clecciones");
            break;
        case 19000:
            core::LANZAACERCADE(this);
            break;
        // An unlisted number does nothing but the reset that ends every case.
        default:
            break;
    }
    SIGUE();
}

void SHELL::BANDAS() {
    core::CLRED* network = core::clred();
    // Permissions are asked only when there is a network object. A refusal skips the band menu but
    // still resets.
    if (!network || network->SIPERMISOS(false, true, true, false)) CLOPBANDAS(*this).MENU();
    SIGUE();
}

void SHELL::clearToolbars() {
    for (ui::JTOOLBAR* bar : subBands_) {
        removeToolBar(bar);
        // The deletion waits for the event loop, because a button of this very bar may have
        // started the command that replaces it, and its handler is still running.
        bar->deleteLater();
    }
    subBands_.clear();
    if (toolbar_) {
        removeToolBar(toolbar_);
        toolbar_->deleteLater();
        toolbar_ = nullptr;
    }
}

void SHELL::setCurrentToolbar(ui::JTOOLBAR* bar) {
    // Also removes the sub-bands, so they must be added after this call. The bar given has to be a
    // new one: the current bar would be marked for deletion here and then added again.
    clearToolbars();
    toolbar_ = bar;
    if (!bar) return;
    bar->setParent(this);
    bar->setObjectName("TOOLBAR");
    // Buttons enter through COMANDO like the menu entries, so they get the same guards and reset.
    // The window becomes the bar's parent, which keeps the captured pointer valid for as long as
    // the bar lives.
    bar->setCommandTarget([this](int command) { COMANDO(command); });
    addToolBar(Qt::TopToolBarArea, bar);
}

// Unlike setCurrentToolbar, this does not accept null. The bar is kept in subBands_ so that
// clearToolbars can find and remove it later.
void SHELL::addSubBand(ui::JTOOLBAR* bar) {
    bar->setParent(this);
    bar->setCommandTarget([this](int command) { COMANDO(command); });
    addToolBar(Qt::TopToolBarArea, bar);
    subBands_.push_back(bar);
}

}  // namespace vyr::shell
