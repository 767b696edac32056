#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "settings/parametros_empresa.h"
#include "settings/windows/chart_choosers.h"
#include "ui/windows/jddw.h"
#include "ui/windows/keldorsle.h"

class QLineEdit;
class QTabWidget;

namespace vyr::platform {
class TemplateDialog;
}

namespace vyr::ui {
class JLISTVIEW;
}

namespace vyr::settings {

class RPARAMETROS;

// The dialog "Parámetros de esta empresa": eight tab pages over the settings
// of the open company. The load re-reads the settings table; the accept
// checks the pages (bringing the page at fault to the front), then, under the
// company write lock, copies the pages into the settings, runs the
// account-digit change when the count changed and writes the whole table,
// also when nothing was changed. Nothing is written before the accept; a
// cancel leaves every setting as it was.
class VPARAMETROS : public ui::JDDW, public ui::KeldorsleOwner {
public:
    VPARAMETROS(QWidget* owner, RPARAMETROS& company);
    ~VPARAMETROS() override;

    // Re-reads the settings and shows them on the pages.
    void DBF2VARIABLES_();
    // The pages' values as the controls hold them now.
    ValoresParametros valores() const;
    // Shows the values on the pages.
    void ponerValores(const ValoresParametros& v);

    QTabWidget* TC() const { return tc_; }
    // A page by its tab (for tests and the frame).
    platform::TemplateDialog* pagina(PestanaParametros p) const;

    // The page's dependent controls: the tax name follows "IVA", the dates
    // follow the date-control box, the percentage follows the withholding
    // account.
    void PULSADO();
    // Account search: the chart's chooser (the company's accounts in a plain
    // list while the chart installed none), positioned at the code shown;
    // the choice replaces it.
    void BUSCAR(const char* field);
    // The plan menu: the plans by their titles, then "no plan", numbered
    // from 20000; the choice goes to MENUCOMMAND.
    void BUSCARPGC();
    // A choice of the plan menu: the page's plan becomes that item's (read
    // again from the plan folders) and its title is shown; a real plan is
    // told that its accounts are not converted. Items out of the list do
    // nothing.
    void MENUCOMMAND(int item);
    // Shows the title of the page's plan (PGC).
    void PONPGC();
    // Each of the accounts the settings cannot do without (pending
    // application, VAT to refund and to pay, profit and loss, exchange
    // differences) that the page shows empty takes the account the page's
    // plan names for it, when the company's chart holds that account.
    void PROPONERCUENTASPGC();
    // The code of the page's plan ("SINPLAN" for none).
    const std::string& PGC() const { return pgc_; }
    // The mail list, the given row (from 0) selected; a double click on the
    // subject (column 1) or the message (column 2) of the selected row edits
    // it, any other column does nothing.
    void MOSTRAR(int row);
    void MODIFICAR(int column);
    // The 99 warehouses, the given row selected; renaming the selected one
    // (an empty name removes it when saved).
    void ALMACENESMOSTRAR(int row);
    void ALMACENESCAMBIARUNO();
    // The delivery-note title fields follow the chosen mode; an active mode
    // with an empty title template gets the default template.
    void PONIMPALBARANES();
    // Inserts a token menu entry into a template field: a "*" entry replaces
    // the text, another replaces the selection (or goes in at the caret);
    // what was inserted is left selected.
    void LANZAMENU(QLineEdit* field, const std::string& entry);
    // An item of a template field's token menu, by its id (1001 on for the
    // issued invoices' entry text, 2001 on for the received ones', 3001,
    // 3101 ... 3701 for the treasury's eight templates).
    void LANZAMENU(int command) override;
    // Removes the withholding account and its percentage.
    void BORRARIRPF();
    // Edits the due-date rule shown in `field` ("TEXTOVTO", "TEXTOVTOIRPF");
    // a cancelled edit leaves it as it was.
    void BUSCARVTO(const char* field);

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    // The edits' lengths and allowed characters.
    void limitar();
    // The search and minus pictures of the buttons.
    void ponerDibujos();
    // The title of the account search of a field of the accounts page: its
    // frame's caption and its own label.
    std::string tituloBusqueda(std::string_view field) const;
    // The plan menu's items: the chart's plans, or the plan folders by
    // their codes while the chart installed no choosers.
    std::vector<ChartChoosers::Plan> planes() const;

    RPARAMETROS& empresa_;
    QTabWidget* tc_ = nullptr;
    std::vector<platform::TemplateDialog*> paginas_;
    ValoresParametros cargados_;
    std::string pgc_;
    std::array<std::string, 4> asuntos_, mensajes_;
    std::array<std::string, 99> almacenes_;
    // The report list views of the mail texts and the warehouses (owned by
    // their controls).
    ui::JLISTVIEW* lvCorreo_ = nullptr;
    ui::JLISTVIEW* lvAlmacenes_ = nullptr;
};

// Opens the dialog over the open company's settings, modally; answers what
// the dialog's show answers (1 after an accept).
int EDITAPARAMETROS(QWidget* owner);

}  // namespace vyr::settings
