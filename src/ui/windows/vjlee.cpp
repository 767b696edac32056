/*
 * Asks the user for one value (VJLEE) or one long text (VJMEMO) in a dialog whose toolbar and Alt
 * keys both end in MENUCOMMAND. In VJLEE, SETUP resets the state and fixes the type, ACEPTAR turns
 * the field into result_, and layOut sizes the window when it is first shown, once prompt, type
 * and length are known. VJMEMO hands its text back through the global GR_LEE, which both SETUPs
 * clear. LEETEXTO, LEENUMEROCAMPO and LEEMEMO wrap the whole sequence in one modal call.
 */
#include "ui/windows/vjlee.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

#include "core/traduce.h"
#include "core/value_text.h"
#include "dbf/fieldspec.h"
#include "platform/system_text.h"
#include "runtime/numbers.h"
#include "runtime/symbol.h"
#include "runtime/text.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/framework.h"
#include "ui/windows/jtoolbar.h"

namespace vyr::ui {

using runtime::Value;

namespace {

platform::DialogTemplate vjleeTemplate() {
    using platform::ControlKind;
    using platform::ControlStyle::Right;
    platform::DialogTemplate t;
    t.name = "VJLEE";
    t.width = 506;
    t.height = 59;
    t.font = {"MS Shell Dlg", 8};
    // Only the two labels are in the table. The field between them has to be a SLEMIRAENTER, so
    // the constructor creates it and places it in the same dialog units.
    t.controls = {
        {100, ControlKind::StaticText, "FT", 2, 23, 67, 34, {}, Right},
        {102, ControlKind::StaticText, "AYUDA", 74, 33, 338, 25},
    };
    // The prompt in the dark blue of the program's captions.
    t.controls[0].textColor = 0x000080;
    return t;
}

platform::DialogTemplate vjmemoTemplate() {
    platform::DialogTemplate t;
    t.name = "VJMEMO";
    t.width = 454;
    t.height = 326;
    t.font = {"MS Shell Dlg", 8};
    t.controls = {{100, platform::ControlKind::MultiLineEdit, "NOTAS", 0, 0, 453, 325}};
    return t;
}

// The "ALTJLEE" keys: Alt+1 calculator, Alt+2 reminders, Alt+A accept, Alt+C
// cancel.
std::vector<QAction*> addInputKeys(QWidget* dialog, const std::function<void(int)>& command) {
    std::vector<QAction*> keys;
    const std::pair<QKeySequence, int> table[] = {
        {QKeySequence(Qt::ALT | Qt::Key_1), 7300},
        {QKeySequence(Qt::ALT | Qt::Key_2), 7301},
        {QKeySequence(Qt::ALT | Qt::Key_A), 1},
        {QKeySequence(Qt::ALT | Qt::Key_C), 2},
    };
    for (const auto& [sequence, number] : table) {
        auto* a = new QAction(dialog);
        a->setShortcut(sequence);
        a->setShortcutContext(Qt::WindowShortcut);
        // The lambda outlives this call, so it holds its own copies of the command function and
        // the number. With the dialog as context object the connection ends when the dialog does.
        QObject::connect(a, &QAction::triggered, dialog, [command, n = number] { command(n); });
        dialog->addAction(a);
        keys.push_back(a);
    }
    return keys;
}

// Puts the toolbar in a band above the dialog's controls, which move down by
// its height; answers the new band height.
int bandToolbar(QWidget* dialog, JTOOLBAR* toolbar, int previous) {
    const int height = toolbar->sizeHint().height();
    // Only the difference to the band already there is applied. With no band and a toolbar 28
    // pixels high, the controls move down 28 and the dialog grows by 28; a second set-up with
    // previous = 28 and the same height moves nothing.
    const int shift = height - previous;
    for (QObject* o : dialog->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Children that are windows of their own, such as a dialog opened over this one, have
        // screen positions and must not be shifted.
        if (w && w != toolbar && !w->isWindow()) w->move(w->x(), w->y() + shift);
    }
    dialog->setFixedSize(dialog->width(), dialog->height() + shift);
    toolbar->setGeometry(0, 0, dialog->width(), height);
    toolbar->show();
    return height;
}

// The toolbar of the input dialogs: a separator, "Aceptar" (command 1),
// "Cancelar" (2) and, for a search, "Buscar" (3), each followed by a
// separator.
JTOOLBAR* newToolbar(QWidget* dialog, const std::function<void(int)>& command, bool search) {
    auto* bar = new JTOOLBAR(dialog);
    bar->setIconSize(QSize(16, 16));
    bar->setCommandTarget(command);
    bar->NUEVOSEPARADOR();
    bar->NUEVO(9, 1, "&" + core::TRADUCE_("Aceptar"), {}, true);
    bar->NUEVO(10, 2, "&" + core::TRADUCE_("Cancelar"), {}, true);
    if (search) bar->NUEVO(11, 3, "&" + core::TRADUCE_("Buscar"), {}, true);
    return bar;
}

}  // namespace

VJLEE::VJLEE(QWidget* owner)
    : platform::TemplateDialog(vjleeTemplate(), owner),
      prompt_(control<QLabel>(100)),
      sle_(new SLEMIRAENTER(this)),
      help_(control<QLabel>(102)) {
    sle_->setObjectName(QStringLiteral("SLE"));
    sle_->setGeometry(units().toPixels(74, 21, 422, 12));
    // From here on Enter in the field reaches ACEPTAR through PULSADOENTER, and Escape reaches
    // reject() through PULSADOESCAPE.
    sle_->setOwnerHooks(this);
    setWindowTitle(QString());
}

void VJLEE::SETUP(bool search, const std::string& title, const std::string& prompt, char type,
                  unsigned length, unsigned decimals) {
    // A dialog can be set up again: this makes the next show lay it out afresh, and the position
    // and answer of the previous use are dropped. POSICION therefore has to be called after SETUP.
    firstShow_ = true;
    GR_LEE.clear();
    position_.reset();
    // Two actions with the same shortcut in one window are ambiguous to Qt and neither would
    // trigger, so the old keys go before new ones are added.
    for (QAction* a : keys_) delete a;
    keys_ = addInputKeys(this, [this](int n) { MENUCOMMAND(n); });
    setWindowFlag(Qt::WindowSystemMenuHint, false);

    // The old toolbar is deleted before bandToolbar runs, which would otherwise move it along with
    // the controls; toolbarHeight_ still holds the height of its band.
    delete toolbar_;
    toolbar_ = newToolbar(
        this, [this](int n) { MENUCOMMAND(n); }, search);
    toolbarHeight_ = bandToolbar(this, toolbar_, toolbarHeight_);

    sle_->FIELDSPEC(
        dbf::FIELDSPEC(dbf::HYPERLABEL(runtime::Symbol("CTMP")), type, int(length), int(decimals)));
    sle_->setFocus(Qt::OtherFocusReason);
    setWindowTitle(platform::toQString(title));
    prompt_->setText(platform::toQString(prompt));
    // Cancelled is the starting state and ACEPTAR alone changes it, so Escape, Alt+C and the close
    // box need no code of their own to count as a cancel.
    cancelled_ = true;
    result_ = Value();
    length_ = length;
    type_ = type;
}

void VJLEE::ACEPTAR() {
    // Trailing blanks are dropped but leading ones stay part of a text answer.
    const std::string text(runtime::rtrim(sle_->TEXTVALUE()));
    switch (type_) {
        case 'C':
            result_ = text;
            break;
        case 'D':
            // Read from the field, not from its text in the program's date
            // form, which may have lost the typed century. A text that names
            // no date gives the empty date.
            result_ = sle_->dateValue();
            break;
        case 'N':
            result_ = runtime::val(text);
            break;
        // An unknown type is still accepted, but with a nil result, so ACEPTADO is true and VALIDO
        // false.
        default:
            result_ = Value();
            break;
    }
    cancelled_ = false;
    accept();
}

void VJLEE::MENUCOMMAND(int command) {
    switch (command) {
        case 1:
            ACEPTAR();
            break;
        case 2:
            reject();
            break;
        case 3:
            // The search works only when the parent widget implements JLeeSearchOwner; with
            // another parent, or none, the command does nothing. A search that finds nothing
            // leaves the typed text alone.
            if (auto* owner = dynamic_cast<JLeeSearchOwner*>(parentWidget())) {
                auto [found, text] = owner->JLEEBUSCAR(*this);
                if (found) sle_->TEXTVALUE(text);
            }
            break;
        case 7300:
            if (frameworkServices().calculator)
                frameworkServices().calculator(this, type_ == 'N' ? sle_ : nullptr);
            break;
        case 7301:
            if (frameworkServices().reminders) frameworkServices().reminders(this);
            break;
        default:
            break;
    }
}

bool VJLEE::VALIDO() const { return !cancelled_ && !result_.isEmpty(); }

std::string VJLEE::CADENA() const {
    // After a cancel result_ is still the nil that SETUP stored, so the answer is the empty text.
    return result_.isNil() ? std::string() : core::valueText(result_);
}

void VJLEE::CADENA(const Value& initial) {
    if (initial.isNil())
        sle_->TEXTVALUE(std::string());
    else
        sle_->TEXTVALUE(initial.isString() ? initial.asString() : core::valueText(initial));
}

void VJLEE::FECHA(runtime::Date date) { sle_->VALUE__(Value(date)); }

void VJLEE::PICTURE(const std::string& picture) { sle_->PICTURE(picture); }

void VJLEE::FIELDSPEC(const dbf::FIELDSPEC& spec) { sle_->FIELDSPEC(spec); }

void VJLEE::AYUDA(const std::string& text) { help_->setText(platform::toQString(text)); }

void VJLEE::showEvent(QShowEvent* e) {
    // Later show events, such as restoring a minimised window, must not undo a move by the user.
    // Qt delivers this event just before the window appears, so the layout is done before it is
    // seen.
    if (firstShow_) {
        firstShow_ = false;
        layOut();
    }
    platform::TemplateDialog::showEvent(e);
}

// Works in whole-window widths and converts to the client width at the end. Example: a "Z" of 7
// pixels, length 10 and a prompt of 50 pixels need 70 + 50 + 26 = 146, but a toolbar with ANCHO
// 200 raises that to 230. The prompt then spans 4 to 54 and the field starts at 66.
void VJLEE::layOut() {
    const QFontMetrics fm(font());
    int editWidth = fm.horizontalAdvance(QLatin1Char('Z')) * int(length_);
    if (type_ == 'D') editWidth = std::max(editWidth, sle_->templateWidth());
    const int promptWidth = fm.horizontalAdvance(prompt_->text());
    const PlaceRect own = MIRAPOSWINDOW(this);
    // What the window frame adds to the client width; setFixedSize below takes the client size,
    // PONPOSWINDOW the whole window.
    const int frame = own[2] - width();
    int maxWidth = 0;
    // The width kept in DATOSVIDEO goes first, then the primary screen's. If neither gives one,
    // maxWidth stays 0 and no limit applies.
    if (DATOSVIDEO* store = datosVideo()) maxWidth = store->MAXCLX;
    if (maxWidth <= 0 && QGuiApplication::primaryScreen())
        maxWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
    int dialogWidth = std::max(editWidth + promptWidth + 26, toolbar_ ? toolbar_->ANCHO() + 30 : 0);
    if (maxWidth > 0) dialogWidth = std::min(dialogWidth, maxWidth);

    PlaceRect ownerRect{0, 0, 0, 0};
    if (QWidget* owner = parentWidget()) {
        ownerRect = MIRAPOSWINDOW(owner->window());
    } else if (QGuiApplication::primaryScreen()) {
        const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
        ownerRect = {desk.x(), desk.y(), desk.width(), desk.height()};
    }
    int left = 0, top = 0;
    // A given position is an offset from the owner's corner, or from the work area's corner
    // without an owner. Otherwise the dialog is centred: an owner at x 100, 800 wide, puts a
    // dialog of 300 at 100 + 250 = 350.
    if (position_) {
        left = ownerRect[0] + position_->x();
        top = ownerRect[1] + position_->y();
    } else {
        left = ownerRect[0] + (ownerRect[2] - dialogWidth) / 2;
        top = ownerRect[1] + (ownerRect[3] - own[3]) / 2;
    }
    setFixedSize(std::max(1, dialogWidth - frame), height());
    if (toolbar_) toolbar_->setGeometry(0, 0, width(), toolbar_->height());
    PONPOSWINDOW(this, {left, top, dialogWidth, own[3]});

    // The prompt is one line as wide as its text, level with the field.
    prompt_->setWordWrap(false);
    prompt_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    prompt_->setGeometry(4, prompt_->y(), promptWidth, prompt_->height());
    sle_->setGeometry(promptWidth + 16, sle_->y(), editWidth, sle_->height());
}

std::string LEETEXTO(QWidget* owner, const std::string& title, const std::string& prompt,
                     const std::string& initial, unsigned length, const std::string& onCancel) {
    VJLEE dialog(owner);
    dialog.SETUP(false, title, prompt, 'C', length, 0);
    dialog.CADENA(initial);
    dialog.exec();
    // ACEPTADO decides, not VALIDO: an accepted empty text comes back as empty and is not replaced
    // by onCancel.
    return dialog.ACEPTADO() ? dialog.CADENA() : onCancel;
}

std::optional<double> LEENUMEROCAMPO(QWidget* owner, const std::string& title,
                                     const std::string& prompt, std::optional<double> initial,
                                     const dbf::FIELDSPEC& spec) {
    VJLEE dialog(owner);
    dialog.SETUP(false, title, prompt, 'N', unsigned(spec.LENGTH()), unsigned(spec.DECIMALS()));
    // Has to follow SETUP, which gives the field a plain specification of its own that this one
    // replaces. The length passed to SETUP still decides the field's width in layOut.
    dialog.FIELDSPEC(spec);
    // Without an initial number the field has no value, not a 0.
    if (initial)
        dialog.CADENA(Value(*initial));
    else
        dialog.field()->VALUE__(Value());
    dialog.exec();
    if (!dialog.ACEPTADO()) return std::nullopt;
    return dialog.NUMERO().asNumber();
}

VJMEMO::VJMEMO(QWidget* owner)
    : platform::TemplateDialog(vjmemoTemplate(), owner), notes_(control<QPlainTextEdit>(100)) {
    setWindowTitle(QString());
}

void VJMEMO::SETUP(const std::string& text) {
    GR_LEE.clear();
    addInputKeys(this, [this](int n) { MENUCOMMAND(n); });
    setWindowFlag(Qt::WindowSystemMenuHint, false);
    delete toolbar_;
    toolbar_ = newToolbar(
        this, [this](int n) { MENUCOMMAND(n); }, false);
    bandToolbar(this, toolbar_, 0);
    setMultiLineText(notes_, text);
    notes_->setFocus(Qt::OtherFocusReason);
    notes_->moveCursor(QTextCursor::Start);
}

void VJMEMO::MENUCOMMAND(int command) {
    if (command == 2) {
        reject();
    } else if (command == 1) {
        // Even an empty text is stored as one element, which is how LEEMEMO tells accepting
        // nothing from cancelling, where GR_LEE stays empty.
        GR_LEE = {Value(std::string(runtime::alltrim(multiLineText(notes_))))};
        accept();
    }
}

std::optional<std::string> LEEMEMO(QWidget* owner, const std::string& caption,
                                   const std::string& text) {
    VJMEMO dialog(owner);
    dialog.setWindowTitle(platform::toQString(caption));
    dialog.SETUP(text);
    dialog.exec();
    if (GR_LEE.empty()) return std::nullopt;
    std::string result = GR_LEE.front().isString() ? GR_LEE.front().asString() : std::string();
    // GR_LEE is shared, so the answer is removed once taken and cannot pass for that of another
    // dialog.
    GR_LEE.clear();
    return result;
}

void MLENOTAS::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        QPlainTextEdit::mouseDoubleClickEvent(e);
        return;
    }
    // A cancel gives no value and leaves the field as it was; an accepted empty text does empty
    // it. Accepting also trims the text at both ends.
    if (auto text = LEEMEMO(window(), "Texto", multiLineText(this))) setMultiLineText(this, *text);
    e->accept();
}

std::string multiLineText(const QPlainTextEdit* edit) {
    std::string text = platform::fromQString(edit->toPlainText());
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // toPlainText separates lines with a bare LF, so "a", LF, "b" becomes "a", CR, LF, "b".
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

void setMultiLineText(QPlainTextEdit* edit, const std::string& text) {
    std::string plain;
    plain.reserve(text.size());
    // The reverse of multiLineText: every CR is dropped and LF alone breaks the line. A CR without
    // an LF vanishes and joins its two lines.
    for (char c : text)
        if (c != '\r') plain += c;
    edit->setPlainText(platform::toQString(plain));
}

}  // namespace vyr::ui
