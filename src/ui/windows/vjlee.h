#pragma once

#include <QPlainTextEdit>
#include <QPoint>
#include <optional>
#include <string>
#include <utility>

#include "platform/windows/dialog_template.h"
#include "runtime/value.h"
#include "ui/windows/keldorsle.h"

class QLabel;
class QAction;

namespace vyr::dbf {
class FIELDSPEC;
}

namespace vyr::ui {

class JTOOLBAR;
class VJLEE;

// The answer of the large text editor (VJMEMO), shared with the password
// dialogs: empty, or the accepted text as its one element.
inline runtime::Array GR_LEE;

// A window that offers a search to its input dialogs ("Buscar"): answers
// whether something was found and the text to put in the field.
class JLeeSearchOwner {
public:
    virtual ~JLeeSearchOwner() = default;
    virtual std::pair<bool, std::string> JLEEBUSCAR(VJLEE& dialog) = 0;
};

// The one-value input dialog: a prompt, a masked field (SLEMIRAENTER: Enter
// and Tab accept, Escape cancels), a help line and a toolbar with Aceptar,
// Cancelar and optionally Buscar. Keys: Alt+A accept, Alt+C cancel, Alt+1 the
// calculator (bound to the field in number dialogs), Alt+2 the reminders.
//
// Use: SETUP, then any of CADENA/FECHA/PICTURE/FIELDSPEC/AYUDA/POSICION,
// exec(), then ACEPTADO/CANCELADO/VALIDO and RESULTADO/CADENA/NUMERO/FECHA.
// On its first show the dialog is as wide as the prompt and a field of
// `length` "Z"s (a date field at least as wide as its whole date), at least
// the toolbar plus 30 pixels, at most the screen's width, and centred on its
// owner, or at POSICION from the owner's corner. A date the field's text
// does not name is the empty date: the dialog closes accepted, and VALIDO
// is false.
class VJLEE : public platform::TemplateDialog, public KeldorsleOwner {
    Q_OBJECT

public:
    explicit VJLEE(QWidget* owner);

    void SETUP(bool search, const std::string& title, const std::string& prompt, char type,
               unsigned length, unsigned decimals);
    void ACEPTAR();
    // 1 accept, 2 cancel, 3 search, 7300 calculator, 7301 reminders.
    void MENUCOMMAND(int command);

    bool ACEPTADO() const { return !cancelled_; }
    bool CANCELADO() const { return cancelled_; }
    // Accepted with a result that is not empty (nil, "", 0, the empty date).
    bool VALIDO() const;
    const runtime::Value& RESULTADO() const { return result_; }
    const runtime::Value& NUMERO() const { return result_; }
    const runtime::Value& FECHA() const { return result_; }
    std::string CADENA() const;
    void CADENA(const runtime::Value& initial);
    void FECHA(runtime::Date date);
    void PICTURE(const std::string& picture);
    void FIELDSPEC(const dbf::FIELDSPEC& spec);
    void AYUDA(const std::string& text);
    void POSICION(QPoint position) { position_ = position; }

    SLEMIRAENTER* field() const { return sle_; }
    JTOOLBAR* toolbar() const { return toolbar_; }

    // KeldorsleOwner.
    void PULSADOENTER(KELDORSLE&) override { ACEPTAR(); }
    void PULSADOESCAPE() override { reject(); }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void layOut();
    void placeToolbar();

    QLabel* prompt_;
    SLEMIRAENTER* sle_;
    QLabel* help_;
    JTOOLBAR* toolbar_ = nullptr;
    std::vector<QAction*> keys_;
    bool firstShow_ = false;
    std::optional<QPoint> position_;
    bool cancelled_ = true;
    runtime::Value result_;
    unsigned length_ = 0;
    char type_ = 'C';
    int toolbarHeight_ = 0;
};

// Asks for one text: the accepted text, or `onCancel` unchanged.
std::string LEETEXTO(QWidget* owner, const std::string& title, const std::string& prompt,
                     const std::string& initial, unsigned length, const std::string& onCancel);

// Asks for one number in a field of `spec` (its width, decimals and picture,
// so the picture bounds what can be typed), starting from `initial` handed
// over as text, or empty without one: the accepted number, or nothing when
// cancelled.
std::optional<double> LEENUMEROCAMPO(QWidget* owner, const std::string& title,
                                     const std::string& prompt, std::optional<double> initial,
                                     const dbf::FIELDSPEC& spec);

// The large text editor: one multi-line edit with Aceptar and Cancelar.
// Accepting leaves the text, trimmed, as the one element of GR_LEE.
class VJMEMO : public platform::TemplateDialog {
    Q_OBJECT

public:
    explicit VJMEMO(QWidget* owner);
    void SETUP(const std::string& text);
    // 1 accept, 2 cancel; others do nothing.
    void MENUCOMMAND(int command);
    QPlainTextEdit* notes() const { return notes_; }
    JTOOLBAR* toolbar() const { return toolbar_; }

private:
    QPlainTextEdit* notes_;
    JTOOLBAR* toolbar_ = nullptr;
};

// Edits a text in VJMEMO: the accepted text, or nothing when cancelled.
std::optional<std::string> LEEMEMO(QWidget* owner, const std::string& caption,
                                   const std::string& text);

// A multi-line notes field whose left double click opens its text in the
// large editor ("Texto"); the accepted text replaces the field's.
class MLENOTAS : public QPlainTextEdit {
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// Windows-1252 texts of a multi-line edit, lines ending in CR LF.
std::string multiLineText(const QPlainTextEdit* edit);
void setMultiLineText(QPlainTextEdit* edit, const std::string& text);

}  // namespace vyr::ui
