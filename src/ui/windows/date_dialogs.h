#pragma once

#include <string>
#include <vector>

#include "dbf/dbserver.h"
#include "platform/windows/dialog_template.h"
#include "runtime/date.h"
#include "ui/date_range.h"
#include "ui/windows/jddwumsle.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/umsle.h"

class QPushButton;

namespace vyr::ui {

// Widens a date field that its dialog's font leaves too narrow for a whole
// date (KELDORSLE::templateWidth); the controls right of it on its row, and
// the dialog, move over by as much.
void fitDateField(QWidget* dialog, KELDORSLE* field);

// The one-date dialog: "Fecha :", a date field and "Aceptar" (Enter). Escape
// closes it leaving FECHA empty.
class VLEEFECHA : public platform::TemplateDialog, public KeldorsleOwner {
    Q_OBJECT

public:
    explicit VLEEFECHA(QWidget* owner);
    // Shows the date in the field, clears the result and focuses the field.
    void SETUP(runtime::Date date);
    // The result: the field's text read as a date (the empty date when it
    // names none); closes the dialog.
    void ACEPTAR();
    runtime::Date FECHA() const { return result_; }
    bool ESCAPE() override;
    KELDORSLE* field() const { return field_; }

private:
    void POSTINIT();
    KELDORSLE* field_;
    runtime::Date result_;
};

// Asks for one date: the accepted date, or the empty date on Escape (also
// when the text names no date).
runtime::Date LEEFECHA(QWidget* owner, runtime::Date date, const std::string& caption);

// The date-range dialog "Indica las fechas del periodo": two date fields
// DESDE and HASTA filled from the keyboard (Enter in HASTA accepts, Escape
// cancels). Accepting refuses an empty date ("No se puede poner una fecha
// nula"; a text that names no day is the empty date) and a from-date after the to-date ("Las fechas
// no están en orden"), giving the focus back to DESDE; an accepted range is left in the result
// array GR_DATOS as {DESDE, HASTA}. Its Ctrl+Shift+F10 help shows the
// year's line when the range spans exactly 465 days.
class VDESDEHASTA : public JDDWUMSLE, public KeldorsleOwner {
    Q_OBJECT

public:
    explicit VDESDEHASTA(QWidget* owner);

    void DESDE(runtime::Date date);
    runtime::Date DESDE() const;
    void HASTA(runtime::Date date);
    runtime::Date HASTA() const;
    void AYUDA() override { AYUDAFECHA(); }
    void AYUDAFECHA();
    bool ESCAPE() override;

    UMSLE* desdeField() const { return desde_; }
    UMSLE* hastaField() const { return hasta_; }

protected:
    // A text that names no day reads as the empty date, which CONTROLERRORES
    // refuses: no field refuses its text before.
    bool datesReadable() override { return true; }
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    UMSLE* desde_;
    UMSLE* hasta_;
};

// Asks for a date range in VDESDEHASTA: the accepted range, or nothing when
// the user cancels. The result array is emptied afterwards.
std::optional<DateRange> LEEDESDEHASTA(QWidget* owner, runtime::Date from, runtime::Date to);

}  // namespace vyr::ui
