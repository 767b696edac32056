#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/windows/dialog_template.h"
#include "runtime/date.h"
#include "ui/clmensavisos.h"
#include "ui/reminder_browser.h"
#include "ui/windows/jddw.h"

class QPlainTextEdit;

namespace vyr::ui {

class KELDORSLE;
class MLENOTAS;

// The reminders window: one due reminder at a time, white on its way and
// dark red once its date has come, with a status line; Anterior and
// Siguiente step through the due reminders, Fecha postpones the one shown,
// and a reader with the reminders right creates, edits and deletes them
// (Nuevo, Editar, Eliminar, Cambios). Changes stay in memory until the
// window closes: Final keeps them without asking, Esc and the close box ask
// "¿ Grabamos los cambios realizados ?" first. F1 and Alt+H open its help;
// it answers no other hot key.
class VAVISOS : public platform::TemplateDialog {
public:
    VAVISOS(QWidget* owner, CLAVISOS& store);

    void SIGUIENTE();
    void ANTERIOR();
    void FINAL();
    // The postpone menu; CAMBIARFECHAS(k) runs its item k.
    void FECHA();
    void CAMBIARFECHAS(int k);
    // The changes menu; HACERCAMBIOS(k) runs its item k (0 view any, 1 new,
    // 2 copy of another, 3 edit this, 4 edit another, 5 delete this, 6
    // delete another).
    void CAMBIOS();
    void HACERCAMBIOS(int k);
    // The reminder chosen in the pick list of all the reader's reminders, 0
    // for none.
    int ELIGEMENSAJE();
    void ELIMINAR(int n);
    void PONACTUAL();

    ReminderBrowser& browser() { return browser_; }
    QPlainTextEdit* messageBox() const;

protected:
    void done(int result) override;

private:
    CLAVISOS& store_;
    ReminderBrowser browser_;
    bool final_ = false;
    bool closing_ = false;
};

// The editor of one reminder: message, reference date, days of notice and
// recipients. Accepted, it leaves {encoded message, date, notice days} in
// the result array (GR_DATOS).
class VEAVISOS : public JDDWSINRED {
public:
    explicit VEAVISOS(QWidget* owner);

    void SETUP2(const std::string& encoded, runtime::Date date, int notice);
    void DESTINATARIOS();
    void PONDESTINATARIOS();

    MLENOTAS* messageEdit() const { return message_; }
    KELDORSLE* dateField() const { return date_; }
    KELDORSLE* noticeField() const { return notice_; }
    const CLMENSAVISOS& message() const { return mensaje_; }

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MLENOTAS* message_;
    KELDORSLE* date_;
    KELDORSLE* notice_;
    CLMENSAVISOS mensaje_;
};

// The reminders of the shared folder over `owner`; `automatic` opens
// nothing when none is due (Alt+2 shows them also then).
void MIRARAVISOS(QWidget* owner, bool automatic = false);

}  // namespace vyr::ui
