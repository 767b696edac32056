/*
 * Shows a list window and leaves its decisions to a ListWindowCore. Keys, buttons, accelerators,
 * timer ticks and close requests go to the core, which calls back through the surface registered
 * in the constructor to place, size and read the window. The first show starts the core's own
 * layout. Three flags keep the two sides from answering each other in circles: firstShow_, sizing_
 * and ending_.
 */
#include "ui/windows/jdlv.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include "common/windows/bitmap_resources.h"
#include "common/windows/lanzamenu.h"
#include "common/windows/window_utilities.h"
#include "core/traduce.h"
#include "platform/fonts.h"
#include "platform/system_text.h"
#include "ui/video_captions.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/jddw.h"
#include "ui/windows/jgride.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/vbuscardlv.h"
#include "ui/windows/vjlee.h"
#include "ui/windows/vtrad.h"

namespace vyr::ui {

JDLVSLE::JDLVSLE(JDLV& window, ListWindowCore& core) : QLineEdit(&window), core_(core) {
    setObjectName(QStringLiteral("BUSCAR"));
    setFont(platform::windowsFont("MS Sans Serif", 8, true));
    // setText does not emit textEdited, so the handler does not call itself. It does move the
    // cursor to the end, hence the position is saved first; typing in the middle of a word goes on
    // from there.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int at = cursorPosition();
        setText(text.toUpper());
        setCursorPosition(at);
    });
}

void JDLVSLE::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_B && (e->modifiers() & Qt::ControlModifier)) {
        core_.CONTROLB();
        return;
    }
    // Keys the core handles, with the code it receives: Page Down arrives as 34. They are not
    // passed to QLineEdit, so Esc and Enter do not go on to the dialog's own handling. Modifiers
    // are not compared, so Shift+Enter also sends 13.
    static const std::pair<int, int> keys[] = {
        {Qt::Key_Escape, 27}, {Qt::Key_Return, 13},   {Qt::Key_Enter, 13}, {Qt::Key_Down, 40},
        {Qt::Key_Up, 38},     {Qt::Key_PageDown, 34}, {Qt::Key_PageUp, 33}};
    for (const auto& [qt, code] : keys) {
        if (e->key() == qt) {
            core_.PBBUSCAR(code);
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

JDLV::JDLV(QWidget* owner, ListWindowCore& core) : QDialog(owner), core_(core) {
    setObjectName(QStringLiteral("JDLV"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setWindowIcon(common::IJDD());
    toolbar_ = new JTOOLBAR(this);
    grid_ = new JGRIDE(this, core_);
    grid_->setObjectName(QStringLiteral("DLV"));
    // Without a search the field and its button stay null, which the methods that use them check.
    if (core_.SIBUSCA()) {
        search_ = new JDLVSLE(*this, core_);
        searchButton_ = new QPushButton(this);
        searchButton_->setObjectName(QStringLiteral("PBBUSCAR"));
        searchButton_->setFlat(true);
        searchButton_->setIcon(QIcon(common::BMPBUSCAR()));
        searchButton_->setToolTip(platform::toQString(core::TRADUCE_("Buscar")));
        connect(searchButton_, &QPushButton::clicked, this, [this] { core_.PBBUSCAR(13); });
        setTabOrder(search_, grid_);
    }
    // The core is given the window once the toolbar and grid exist, so its calls find them in
    // place.
    core_.setSurface(this);
    core_.setGrid(&grid_->core());
    connect(&timer_, &QTimer::timeout, this, [this] { core_.MIRARED(); });
    installAccelerators();
    resize(800, 400);
}

JDLV::~JDLV() {
    // The core is held by reference and not owned, so it must drop its pointers here, while the
    // grid still exists: the child widgets are destroyed after this body.
    core_.setGrid(nullptr);
    core_.setSurface(nullptr);
}

void JDLV::installAccelerators() {
    // This runs again with each buildToolbar. The old actions must go first, since Qt treats two
    // actions with the same shortcut in one window as ambiguous and triggers neither.
    for (QAction* a : accelerators_) {
        removeAction(a);
        delete a;
    }
    accelerators_.clear();
    auto add = [this](const QKeySequence& sequence, int command) {
        auto* a = new QAction(this);
        a->setShortcut(sequence);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, [this, command] { core_.COMANDO(command); });
        addAction(a);
        accelerators_.push_back(a);
    };
    // The numbers are those of Cmd: 7300 to 7303 open the utilities, 7200 is Help, 6 Cancel and 5
    // Accept.
    add(QKeySequence(Qt::ALT | Qt::Key_1), 7300);
    add(QKeySequence(Qt::ALT | Qt::Key_2), 7301);
    add(QKeySequence(Qt::ALT | Qt::Key_3), 7302);
    add(QKeySequence(Qt::ALT | Qt::Key_9), 7303);
    add(QKeySequence(Qt::ALT | Qt::Key_H), 7200);
    add(QKeySequence(Qt::ALT | Qt::Key_C), 6);
    // A list that acts as a dialog accepts with Alt+A, as the record-edit
    // dialogs do; every other list chooses with Alt+E.
    if (core_.acceleratorTable() == "MenuJDDW") {
        add(QKeySequence(Qt::ALT | Qt::Key_A), 5);
        add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F10), 7201);
    } else {
        add(QKeySequence(Qt::ALT | Qt::Key_E), 5);
    }

    // The F1 action is kept with the others so that the next rebuild removes it too.
    accelerators_.push_back(addHelpRequestKey(this, [this] { core_.COMANDO(7200); }));
}

void JDLV::buildToolbar() {
    installAccelerators();
    std::vector<ToolEntry> entries;
    for (const ListToolButton& b : core_.toolbarButtons())
        entries.push_back({b.image, b.command, b.caption, b.tooltip, b.separatorAfter});
    toolbar_->REINICIA();
    toolbar_->NUEVOSEPARADOR();
    toolbar_->PONTOOLS(entries);
    toolbar_->setCommandTarget([this](int command) { core_.COMANDO(command); });
    // A rebuilt toolbar brings no resize event of the window, so it is stretched to the width
    // here.
    toolbar_->setGeometry(0, 0, width(), toolbar_->sizeHint().height());
}

int JDLV::SHOW() {
    const int result = exec();
    // Events left pending by the ended window are processed before the caller goes on.
    QApplication::processEvents();
    return result;
}

void JDLV::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!firstShow_) return;
    // Cleared before the calls, so a show event raised meanwhile does not start the list twice,
    // and a resize from here on may place the controls.
    firstShow_ = false;
    core_.PANTALLAINICIO();
    core_.SHOWN();
}

void JDLV::changeEvent(QEvent* e) {
    common::followWindowState(*this, *e);
    QDialog::changeEvent(e);
}

void JDLV::closeEvent(QCloseEvent* e) {
    // CLOSE answering false keeps the window open. Once ending_ is set the core has already agreed
    // or ended the window itself, and is not asked again.
    if (!ending_ && !core_.CLOSE()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void JDLV::reject() {
    // Escape or the frame's close: the logic decides.
    if (ending_ || core_.CLOSE()) {
        // Set before the base call, so a close event raised while the dialog ends passes without
        // another question.
        ending_ = true;
        QDialog::reject();
    }
}

void JDLV::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    toolbar_->setGeometry(0, 0, width(), toolbar_->sizeHint().height());
    // Resized by the user or the window manager: the grid takes the rows
    // the window now holds. The logic's own sizing places the controls
    // itself.
    if (!firstShow_ && !sizing_) core_.PANTALLAPONCONTROLES();
}

void JDLV::enableWindow(bool on) {
    // The grid is switched by itself as well as through the window: a child disabled explicitly
    // stays disabled when its parent is enabled, so both calls must stay paired.
    grid_->setEnabled(on);
    setEnabled(on);
}

void JDLV::focusGrid() { grid_->setFocus(); }

void JDLV::focusSearch() {
    if (search_) search_->setFocus();
}

void JDLV::endWindow() {
    // The flag comes first so that done() cannot lead to a second CLOSE, and the timer stops so
    // that no tick reaches the core while it closes. The answer of CLOSE is not looked at: the
    // window ends anyway, and SHOW answers 0.
    ending_ = true;
    timer_.stop();
    // The logic ended the window itself: its close saves the layout.
    core_.CLOSE();
    done(0);
}

// Numbering starts at Cmd::FirstOther, unlike the configuration menu, whose caller chooses the
// first number.
int JDLV::popupMenu(const runtime::Array& items) { return common::LANZAMENU(this, items, 5001); }

int JDLV::popupConfiguration(const runtime::Array& items, int firstCommand) {
    return common::LANZAMENU(this, items, firstCommand);
}

std::string JDLV::caption() const { return platform::fromQString(windowTitle()); }
void JDLV::setCaption(const std::string& caption) { setWindowTitle(platform::toQString(caption)); }

std::string JDLV::searchText() const {
    return search_ ? platform::fromQString(search_->text()) : std::string();
}

void JDLV::setSearchText(const std::string& text) {
    if (!search_) return;
    // Text set here is not put in upper case, because setText does not emit textEdited.
    search_->setText(platform::toQString(text));
    search_->setCursorPosition(search_->text().size());
}

void JDLV::setSearchTooltip(const std::string& text) {
    const QString tip = platform::toQString(text);
    if (search_) search_->setToolTip(tip);
    if (searchButton_) searchButton_->setToolTip(tip);
}

bool JDLV::controlHeld() const { return QApplication::keyboardModifiers() & Qt::ControlModifier; }

void JDLV::columnSearchDialog(const GridDefinitions& definitions, const std::string& key) {
    VBUSCARDLV dialog(this, key);
    dialog.SETUP2(definitions);
    dialog.exec();
}

void JDLV::setTimer(int milliseconds) {
    // Zero or a negative interval stops the ticks; starting a running timer restarts it with the
    // new interval.
    if (milliseconds > 0)
        timer_.start(milliseconds);
    else
        timer_.stop();
}

void JDLV::setName(const std::string& name) { setObjectName(QString::fromStdString(name)); }

int JDLV::toolbarHeight() const { return toolbar_->sizeHint().height(); }
int JDLV::toolbarWidth() const { return toolbar_->ANCHO(); }

QSize JDLV::frameAllowance() const {
    // Across, the width asked for is the client's own: it is the toolbar's
    // width or the grid's plus a margin, and a toolbar cut by the frame
    // would hide its last buttons behind the overflow arrow.
    const ListWindowCore::Metrics& m = core_.metrics;
    // Height the core counts as frame and caption. With BORDEY 4 and CABECERAY 20 it is 28, so a
    // height of 400 asked for leaves 372 for the client area.
    return {0, 2 * m.BORDEY + m.CABECERAY};
}

void JDLV::placeWindow(bool saved, int width, int height) {
    // While this is set resizeEvent does not call PANTALLAPONCONTROLES, so a size chosen by the
    // core does not come back to it as a resize by the user.
    sizing_ = true;
    if (DATOSVIDEO* store = datosVideo()) {
        if (saved)
            store->COLOCAWINDOW(this, width, height);
        else
            store->CENTRAWINDOW(this, width, height);
    }
    const QSize frame = frameAllowance();
    // The final size is set here in client terms, whatever the store did; without a store the
    // window is sized but not moved. Sizes smaller than the allowance become 0.
    resize(std::max(0, width - frame.width()), std::max(0, height - frame.height()));
    sizing_ = false;
}

std::array<int, 4> JDLV::windowRect() const {
    const PlaceRect outer = MIRAPOSWINDOW(this);
    const QSize frame = frameAllowance();
    // Adds what setWindowRect takes off, so a rectangle read here and set again keeps the size:
    // 372 high reads as 400 with an allowance of 28, and 400 sets 372.
    return {outer[0], outer[1], this->width() + frame.width(), this->height() + frame.height()};
}

void JDLV::setWindowRect(const std::array<int, 4>& rect) {
    sizing_ = true;
    const QSize frame = frameAllowance();
    resize(std::max(0, rect[2] - frame.width()), std::max(0, rect[3] - frame.height()));
    moveOuterTo(this, rect[0], rect[1]);
    sizing_ = false;
}

void JDLV::placeControls(const std::array<int, 4>& grid, const std::array<int, 4>& field,
                         const std::array<int, 4>& button) {
    // The core's coordinates start below the toolbar: a grid at y 10 under a toolbar 40 high lands
    // at 50.
    const int top = toolbarHeight();
    grid_->setGeometry(grid[0], top + grid[1], grid[2], grid[3]);
    if (search_) {
        search_->setGeometry(field[0], top + field[1], field[2], field[3]);
        searchButton_->setGeometry(button[0], top + button[1], button[2], button[3]);
    }
}

bool JDLV::editCaptions(GridDefinitions& definitions, const std::string& key) {
    VideoCaptions* store = ListWindowCore::captions();
    // Without a caption store no editor opens and the answer is false.
    return store && TRADEDITA(this, *store, definitions, key);
}

std::optional<int> JDLV::askRows(int current) {
    // A count of up to four digits.
    VJLEE dialog(this);
    dialog.SETUP(false, core::TRADUCE_("Altura de la ventana"),
                 core::TRADUCE_("N\xBA de registros a visualizar") + " :", 'N', 4, 0);
    dialog.CADENA(runtime::Value(current));
    dialog.exec();
    // Leaving without accepting gives nullopt, so the caller can tell it from any number entered.
    if (!dialog.ACEPTADO()) return std::nullopt;
    return int(dialog.NUMERO().asNumber());
}

}  // namespace vyr::ui
