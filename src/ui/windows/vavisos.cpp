/*
 * Shows the due reminders of the shared folder and lets a reader with the right postpone, edit and
 * delete them. MIRARAVISOS opens the CLAVISOS store and runs a VAVISOS over it; that window leaves
 * stepping and changes to its ReminderBrowser and redraws with PONACTUAL afterwards. VEAVISOS
 * edits one reminder and hands it back to HACERCAMBIOS through the program-wide GR_DATOS. At
 * closing, done decides whether GRABAR saves the changes.
 */
#include "ui/windows/vavisos.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "common/windows/lanzamenu.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "platform/paths.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "runtime/expression.h"
#include "runtime/text.h"
#include "ui/windows/date_dialogs.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/reminder_pick_lists.h"
#include "ui/windows/tool_accelerators.h"
#include "ui/windows/vjlee.h"

namespace vyr::ui {

using platform::ControlKind;
using platform::fromQString;
using platform::toQString;

namespace {

constexpr std::uint32_t kDarkRed = 0x800000;
const platform::ControlFont kBold8{"Microsoft Sans Serif", 8, true};
const platform::ControlFont kBold10{"Microsoft Sans Serif", 10, true};

platform::DialogTemplate avisosTable() {
    namespace Style = platform::ControlStyle;
    platform::DialogTemplate t;
    t.name = "VAVISOS";
    t.width = 477;
    t.height = 95;
    t.font = {"MS Shell Dlg", 8};
    t.backgroundColor = 0xBCC7BC;
    t.controls = {
        {109, ControlKind::MultiLineEdit, "MENSAJE", 8, 4, 461, 45, "", Style::ReadOnly, kBold10},
        {105, ControlKind::StaticText, "ESTADO", 8, 60, 462, 15, "", Style::Centered, kBold8},
        {100, ControlKind::Button, "ANTERIOR", 0, 80, 86, 12, "<<<  Anterior", Style::None, kBold8},
        {107, ControlKind::Button, "SIGUIENTE", 88, 80, 86, 12, "Siguiente   >>>", Style::None,
         kBold8},
        {101, ControlKind::Button, "FINAL", 176, 80, 86, 12, "Final", Style::None, kBold8},
        {106, ControlKind::Button, "FECHA", 264, 80, 41, 12, "Fecha"},
        {108, ControlKind::Button, "NUEVO", 307, 80, 41, 12, "Nuevo"},
        {102, ControlKind::Button, "EDITAR", 350, 80, 40, 12, "Editar"},
        {103, ControlKind::Button, "ELIMINAR", 392, 80, 41, 12, "Eliminar"},
        {104, ControlKind::Button, "CAMBIOS", 435, 80, 41, 12, "Cambios"},
    };
    // Index 1 is ESTADO; putting a control before it in the list would move these colours to
    // another one.
    t.controls[1].backgroundColor = 0xBCC7BC;
    t.controls[1].textColor = 0x000000;
    return t;
}

// The message box and the two input fields are not in this table because VEAVISOS creates them
// itself, as MLENOTAS and KELDORSLE.
platform::DialogTemplate editorTable() {
    namespace Style = platform::ControlStyle;
    platform::DialogTemplate t;
    t.name = "VEAVISOS";
    t.caption = "Edición";
    t.width = 480;
    t.height = 114;
    t.font = {"MS Shell Dlg", 8};
    t.backgroundColor = 0x748974;
    t.controls = {
        {103, ControlKind::StaticText, "LMENSAJE", 9, 13, 461, 12, "Mensaje",
         Style::Centered | Style::Border, kBold10},
        {104, ControlKind::StaticText, "LFECHA", 56, 86, 74, 13, "Fecha :", Style::Right, kBold10},
        {105, ControlKind::StaticText, "LPREAVISO", 193, 86, 129, 13,
         "Días de preaviso :", Style::Right, kBold10},
        {106, ControlKind::Button, "DESTINATARIOS", 5, 100, 469, 12, "Destinatarios", Style::None,
         kBold10},
    };
    t.controls[0].backgroundColor = kDarkRed;
    t.controls[0].textColor = 0xFFFFFF;
    // The accented texts are set again through w1252, so these assignments replace the literals
    // given above.
    t.controls[2].text = runtime::w1252("Días de preaviso :");
    t.caption = runtime::w1252("Edición");
    return t;
}

void paintBox(QPlainTextEdit* box, bool come) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, come ? QColor(128, 0, 0) : QColor(255, 255, 255));
    p.setColor(QPalette::Text, come ? QColor(255, 255, 255) : QColor(0, 0, 0));
    box->setPalette(p);
}

std::string dateText(runtime::Date d) { return d.text(runtime::Expression::settings().century); }

}  // namespace

VAVISOS::VAVISOS(QWidget* owner, CLAVISOS& store)
    : platform::TemplateDialog(avisosTable(), owner), store_(store), browser_(store) {
    setModal(true);
    const std::pair<const char*, void (VAVISOS::*)()> actions[] = {
        {"ANTERIOR", &VAVISOS::ANTERIOR},
        {"SIGUIENTE", &VAVISOS::SIGUIENTE},
        {"FINAL", &VAVISOS::FINAL},
        {"FECHA", &VAVISOS::FECHA},
        {"CAMBIOS", &VAVISOS::CAMBIOS}};
    for (const auto& [name, action] : actions) {
        auto* button = control<QPushButton>(name);
        // Without this, Enter could press an auto-default button of the dialog.
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked, this,
                         [this, action = action] { (this->*action)(); });
    }
    for (const auto& [name, k] : {std::pair{"NUEVO", 1}, std::pair{"EDITAR", 3}}) {
        auto* button = control<QPushButton>(name);
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked, this, [this, k = k] { HACERCAMBIOS(k); });
    }
    auto* remove = control<QPushButton>("ELIMINAR");
    remove->setAutoDefault(false);
    QObject::connect(remove, &QPushButton::clicked, this, [this] { ELIMINAR(browser_.current()); });
    addHelpKeys(this, "Avisos");
    core::W_(this);
    setWindowTitle(toQString(browser_.caption()));
    if (!browser_.mayManage()) {
        // A reader without the right only reads: the three remaining buttons
        // move towards the middle.
        for (const char* name : {"CAMBIOS", "EDITAR", "ELIMINAR", "FECHA", "NUEVO"})
            control(name)->hide();
        // The shifts are pixels added to the scaled positions; they grow by 20, which widens the
        // gaps between the three buttons by 20 each.
        for (const auto& [name, dx] :
             {std::pair{"ANTERIOR", 132}, std::pair{"SIGUIENTE", 152}, std::pair{"FINAL", 172}})
            control(name)->move(control(name)->pos() + QPoint(dx, 0));
    }
    PONACTUAL();
}

QPlainTextEdit* VAVISOS::messageBox() const { return control<QPlainTextEdit>(109); }

// Redraws the window from one view() snapshot, so text, colour and buttons describe the same
// state. Where the view is not on a reminder, Editar (102), Eliminar (103) and Fecha (106) are
// disabled, while Nuevo and Cambios stay usable.
void VAVISOS::PONACTUAL() {
    const ReminderBrowser::View v = browser_.view();
    setMultiLineText(messageBox(), v.message);
    paintBox(messageBox(), v.come);
    control<QLabel>(105)->setText(toQString(v.status));
    control(100)->setEnabled(v.previous);
    control(107)->setEnabled(v.next);
    for (int id : {102, 103, 106}) control(id)->setEnabled(v.onReminder);
}

void VAVISOS::SIGUIENTE() {
    browser_.SIGUIENTE();
    PONACTUAL();
}

void VAVISOS::ANTERIOR() {
    browser_.ANTERIOR();
    PONACTUAL();
}

// final_ must be set before accept(), which runs done(), where the flag decides whether to ask.
void VAVISOS::FINAL() {
    final_ = true;
    accept();
}

void VAVISOS::FECHA() {
    const runtime::Array items{
        runtime::Value::array({runtime::Value(core::TRADUCE_("Cambiar a")),
                               runtime::Value(core::TRADUCE_("la siguiente semana")),
                               runtime::Value("%" + core::TRADUCE_("el próximo mes")),
                               runtime::Value("%" + core::TRADUCE_("el próximo año")),
                               runtime::Value("%" + core::TRADUCE_("a una fecha concreta"))})};
    const int command = common::LANZAMENU(this, items, 500);
    // Commands count from 500 in menu order, so "el próximo año" arrives as 502 and becomes k = 2.
    // Answers outside 500 to 503 change nothing.
    if (command >= 500 && command <= 503) CAMBIARFECHAS(command - 500);
}

// k = 3 asks for a date, starting from the reminder's present one, and a blank date gives up
// without a change. For the other items chosen stays empty and k alone tells the browser what to
// do.
void VAVISOS::CAMBIARFECHAS(int k) {
    if (browser_.current() == 0) return;
    std::optional<runtime::Date> chosen;
    if (k == 3) {
        chosen =
            LEEFECHA(this, store_.entry(browser_.current()).FECHA, core::TRADUCE_("Nueva fecha"));
        if (*chosen == runtime::Date()) return;
    }
    browser_.CAMBIARFECHAS(k, chosen);
    PONACTUAL();
}

void VAVISOS::CAMBIOS() {
    const int command = common::LANZAMENU(this, browser_.changesMenu(), 1000);
    if (command >= 1000 && command <= 1006) HACERCAMBIOS(command - 1000);
}

void VAVISOS::HACERCAMBIOS(int k) {
    if (!browser_.mayManage()) return;
    int n = browser_.current();
    // Even items work on a reminder picked from the list, and 0 means none was picked. Viewing (0)
    // then goes on as editing another (4): picking reminder 7 opens the editor on it and, if
    // accepted, stores it at 7.
    if (k == 0 || k == 2 || k == 4 || k == 6) {
        n = ELIGEMENSAJE();
        if (n == 0) return;
        if (k == 0) k = 4;
    }
    if (k >= 1 && k <= 4) {
        if (k != 1 && n == 0) return;
        VEAVISOS editor(this);
        editor.SETUP(789, std::nullopt, std::nullopt, "AvisosEditar");
        if (k == 1)
            editor.SETUP2("", runtime::Date(), 0);
        else
            editor.SETUP2(store_.entry(n).MENSAJE, store_.entry(n).FECHA, store_.entry(n).PREAVISO);
        // Cleared before SHOW so that data found afterwards means this editor was accepted, not
        // that an older result was left over.
        core::GR_LIMPIA();
        editor.SHOW();
        if (core::GR_CONDATOS()) {
            const runtime::Array answer = *core::GR_DATOS.asArray();
            // Number 0 stands for a new reminder: a copy (2) of reminder 7 is loaded from 7 but
            // stored with 0. The last argument is true just for editing the current one (3).
            browser_.store(k == 1 || k == 2 ? 0 : n, answer[0].asString(), answer[1].asDate(),
                           static_cast<int>(answer[2].asNumber()), k == 3);
            core::GR_LIMPIA();
        }
    } else if (k == 5 || k == 6) {
        // ELIMINAR refreshes the browser and the window itself, hence the return.
        ELIMINAR(n);
        return;
    }
    browser_.REPONER();
    PONACTUAL();
}

int VAVISOS::ELIGEMENSAJE() { return chooseReminder(this, browser_.pickRows()); }

// n counts from 1; 0, as when no reminder is current, and numbers past NLISTA are ignored before
// anything is asked. The refresh follows even when the answer is no.
void VAVISOS::ELIMINAR(int n) {
    if (n <= 0 || n > store_.NLISTA()) return;
    if (core::PREGUNTA(browser_.deleteQuestion(n))) browser_.remove(n);
    browser_.REPONER();
    PONACTUAL();
}

// Final, Esc and the close box all end here. closing_ is set before the question, so a second call
// goes straight to the base class and neither asks nor saves again. With changes, Final saves
// unasked and the other ways save after a yes; without changes nothing is saved.
void VAVISOS::done(int result) {
    if (!closing_) {
        closing_ = true;
        bool keep = browser_.changed();
        if (keep && !final_)
            keep = core::PREGUNTA(core::TRADUCE_("¿ Grabamos los cambios realizados ?"));
        if (keep) store_.GRABAR();
    }
    platform::TemplateDialog::done(result);
}

// The three inputs are children of the dialog, so Qt deletes them. Their places are dialog units
// like those of the table, converted with units().
VEAVISOS::VEAVISOS(QWidget* owner)
    : JDDWSINRED(owner, editorTable()),
      message_(new MLENOTAS(this)),
      date_(new KELDORSLE(this)),
      notice_(new KELDORSLE(this)) {
    message_->setObjectName(QStringLiteral("MLEMENSAJE"));
    message_->setGeometry(units().toPixels(9, 25, 461, 45));
    message_->setFont(control(103)->font());
    date_->setObjectName(QStringLiteral("FECHA"));
    date_->setGeometry(units().toPixels(136, 86, 53, 12));
    date_->FIELDSPEC(data::D8());
    notice_->setObjectName(QStringLiteral("PREAVISO"));
    notice_->setGeometry(units().toPixels(328, 85, 26, 12));
    notice_->FIELDSPEC(data::FE2N());
    // This order is also the path of Enter: eventFilter moves on with focusNextChild, from date to
    // notice and then to the recipients button.
    setTabOrder(message_, date_);
    setTabOrder(date_, notice_);
    setTabOrder(notice_, control(106));
    for (KELDORSLE* field : {date_, notice_}) field->installEventFilter(this);
    auto* recipients = control<QPushButton>(106);
    recipients->setAutoDefault(false);
    QObject::connect(recipients, &QPushButton::clicked, this, [this] { DESTINATARIOS(); });
    core::W_(this);
    POSTINIT();
}

// LEE fills mensaje_, which then carries the recipients until GRABADATOS_ encodes it again. An
// unset date is shown blank. Without network users there is nobody to choose from, so the
// recipients button is hidden.
void VEAVISOS::SETUP2(const std::string& encoded, runtime::Date date, int notice) {
    mensaje_.LEE(encoded);
    setMultiLineText(message_, mensaje_.MENSAJE);
    date_->TEXTVALUE(date == runtime::Date() ? std::string() : dateText(date));
    notice_->TEXTVALUE(std::to_string(notice));
    const core::CLRED* net = core::clred();
    if (!net || net->AUSUARIOS.empty())
        control(106)->hide();
    else
        PONDESTINATARIOS();
    message_->setFocus();
}

void VEAVISOS::PONDESTINATARIOS() {
    const std::string list = mensaje_.CLISTAUSUARIOS();
    control<QPushButton>(106)->setText(toQString(core::_1(
        core::TRADUCE_("Destinatarios : %1"), list.empty() ? core::TRADUCE_("todos") : list)));
}

void VEAVISOS::DESTINATARIOS() {
    const core::CLRED* net = core::clred();
    if (!net) return;
    std::vector<std::string> names{core::TRADUCE_("Administrador")};
    // names and keys run in parallel: names is shown, keys is stored. Row 1 is the administrator,
    // shown translated but stored as kAdministratorName, so the second network user is row 3 and
    // keys[2].
    std::vector<std::string> keys{kAdministratorName};
    for (const core::CLUSUARIO& user : net->AUSUARIOS) {
        names.push_back(user.CNOMBRE);
        keys.push_back(user.CNOMBRE);
    }
    std::vector<long> marks;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (std::find(mensaje_.AUSUARIOS.begin(), mensaje_.AUSUARIOS.end(), keys[i]) !=
            mensaje_.AUSUARIOS.end())
            marks.push_back(static_cast<long>(i) + 1);
    const std::optional<std::vector<long>> chosen = chooseRecipients(this, names, marks);
    if (!chosen) return;
    mensaje_.AUSUARIOS.clear();
    for (long row : *chosen)
        if (row >= 1 && row <= static_cast<long>(keys.size()))
            mensaje_.AUSUARIOS.push_back(keys[static_cast<std::size_t>(row) - 1]);
    PONDESTINATARIOS();
}

// Stops at the first problem, puts the focus on that field and answers false. A message of blanks
// counts as missing.
std::optional<bool> VEAVISOS::CONTROLERRORES() {
    if (runtime::alltrim(multiLineText(message_)).empty()) {
        core::MUESTRAERROR(core::TRADUCE_("Falta el mensaje"));
        message_->setFocus();
        return false;
    }
    if (date_->dateValue() == runtime::Date()) {
        core::MUESTRAERROR(core::TRADUCE_("Falta la fecha de referencia"));
        date_->setFocus();
        return false;
    }
    return true;
}

// The trimmed text goes back into mensaje_ before GRABA, which would otherwise encode the old
// message. HACERCAMBIOS reads the array by index, so the order of its three values must not
// change.
bool VEAVISOS::GRABADATOS_() {
    mensaje_.MENSAJE = std::string(runtime::alltrim(multiLineText(message_)));
    const double notice = notice_->VALUE().asNumber();
    core::GR_DATOS =
        runtime::Value::array({runtime::Value(mensaje_.GRABA()), runtime::Value(date_->dateValue()),
                               runtime::Value(notice)});
    return true;
}

bool VEAVISOS::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the date or notice field moves on; in the message it makes a
    // new line (the message edit keeps Enter for itself).
    if ((watched == date_ || watched == notice_) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true consumes the key, so it reaches neither the field nor the dialog's
            // own handling of Enter.
            focusNextChild();
            return true;
        }
    }
    return JDDWSINRED::eventFilter(watched, event);
}

void MIRARAVISOS(QWidget* owner, bool automatic) {
    const std::string stored = core::CARPETACOMUN;
    // The store is declared before the window, which holds a reference to it, and so outlives it.
    // If the path cannot be resolved, the stored text is used as it is.
    CLAVISOS store(platform::resolvePath(stored).value_or(stored), currentReminderReader());
    if (automatic && store.BUSCAR(1) == 0) return;
    VAVISOS window(owner, store);
    window.exec();
}

}  // namespace vyr::ui
