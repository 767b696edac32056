#pragma once

#include <memory>

#include "platform/windows/dialog_template.h"
#include "runtime/date.h"
#include "ui/windows/jddw.h"

class QTabWidget;

namespace vyr::accounting {
class CTAPLANTILLASCONTROL;
}

namespace vyr::ui {
class JLISTVIEW;
class KELDORSLE;
}  // namespace vyr::ui

namespace vyr::closing {

class VCIERRE;

// The first page, "Asientos de cierre principales": the depreciation of the
// investment goods, the regularisation and the three closing cases side by
// side in the group "Asiento de cierre".
class TZ_PRINCIPAL : public platform::TemplateDialog {
public:
    explicit TZ_PRINCIPAL(VCIERRE* owner);

    // The case buttons: 1 this section, 2 a new one, 3 another one.
    void CIERRE(int caso);

private:
    VCIERRE* owner_;
};

// The second page, "Otros asientos de cierre": the company's closing
// templates (then the models of its plan) and their buttons; a double click
// on a row posts it as "Contabilizar" does.
class TZ_OTROS : public platform::TemplateDialog {
public:
    explicit TZ_OTROS(VCIERRE* owner);
    ~TZ_OTROS() override;

    // Reads the templates of the open company and lists them, the first row
    // selected.
    void LEEPLANTILLAS();
    // Refills the list selecting `row` (-1 the last).
    void ESCRIBELV(long row);

    void PLLANZAR();
    void PLNUEVA();
    void PLEDITAR();
    void PLBORRAR();
    void PLIMPORTAR();
    void PLORDENAR();
    void PLDUPLICAR();

    accounting::CTAPLANTILLASCONTROL& plantillas() { return *templates_; }

private:
    // The selected row, 0 when none.
    long selected() const;

    VCIERRE* owner_;
    std::unique_ptr<ui::JLISTVIEW> list_;
    std::unique_ptr<accounting::CTAPLANTILLASCONTROL> templates_;
};

// The year-end closing window ("Cierre contable", dialog 174, help
// "CierreContable"): the closing date, proposed as the last day of the month
// in which the accounting period of today ends, and the two pages. Its
// toolbar holds "Terminar" (1000), "Consulta Extras" (1001) and "Consulta
// Bienes Inversión" (1002). A completed closing case ends it; the other
// steps leave it open for the next one.
class VCIERRE : public ui::JDDW {
public:
    explicit VCIERRE(QWidget* owner);

    // The closing date typed; the empty date when the text names none.
    runtime::Date FECHA() const;
    ui::KELDORSLE* dateField() const { return date_; }
    QTabWidget* tabs() const;
    TZ_PRINCIPAL* principal() const { return principal_; }
    TZ_OTROS* otros() const { return otros_; }

    void REGULARIZACION();
    void AMORTTODOS();
    void CIERREMISMA();
    void CIERRENUEVA();
    void CIERREOTRA();

protected:
    void POSTINIT() override;
    void TOOLS(int command) override;

private:
    ui::KELDORSLE* date_ = nullptr;
    TZ_PRINCIPAL* principal_ = nullptr;
    TZ_OTROS* otros_ = nullptr;
};

// HAZCIERRECONTABLE: shows the closing window for `owner` until it ends;
// when a closing into another section opened that section, the main
// window's company menu is then rebuilt for it.
void HAZCIERRECONTABLE(QWidget* owner);

}  // namespace vyr::closing
