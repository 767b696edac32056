#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QDialog>

#include "accounting/numbering.h"
#include "commerce/document_editor.h"
#include "commerce/document_jumps.h"
#include "commerce/document_print_protocol.h"
#include "commerce/families.h"
#include "commerce/mail_data.h"
#include "data/record_watch.h"
#include "invoicing/attachments.h"
#include "printing/document_formats.h"
#include "runtime/date.h"
#include "ui/grid_owner.h"
#include "ui/windows/keldorsle.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace vyr::accounting {
class CLMARCAEX;
}
namespace vyr::invoicing {
class VEINFOADICIONAL;
}
namespace vyr::parties {
class CLBUSQUEDACP;
}
namespace vyr::ui {
class JGRIDE;
class JLISTVIEW;
struct GridDefinition;
using GridDefinitions = std::vector<GridDefinition>;
}  // namespace vyr::ui

namespace vyr::commerce {

// VEALBARANES: the edit dialog of one commercial document of any kind. Its
// "Datos" tab is the data page: date, number and series, the supplier's own
// note number and date (received notes), the party (quick search field and
// chooser), the mark, the lines grid with its row buttons and the
// item-update switches, and the notes; when the kind's table keeps
// additional information, a "+ Datos" tab follows with it. "Aceptar" checks
// the document and saves it all or nothing under the company write lock,
// then its additional information and attached files.
class VEALBARANES : public QDialog,
                    public ui::GridOwner,
                    public accounting::NumberingControls,
                    public ui::KeldorsleOwner {
public:
    // Document `record` of `kind` (0: a new one); a party number above 0
    // fixes the party (FIJAAGENTE). A delivery note shows and saves its
    // invoices only when the document list opened it (`fromList`).
    VEALBARANES(QWidget* owner, const std::string& kind, std::uint32_t record, double party = 0,
                bool fromList = true);
    ~VEALBARANES() override;

    CommercialDocument& document() { return doc_; }
    ui::JGRIDE* grid() const { return grid_; }
    // NUEVORECNO: the record saved, 0 while none.
    std::uint32_t saved() const { return saved_; }
    // The accept sequence: checks, the company write lock, the save; false
    // when refused (the dialog stays open with what was typed). A save that
    // would undo what another user saved over the document since it was
    // loaded writes nothing: the user is told and offered to load what was
    // saved, which ends the dialog with reopenAsked() true; otherwise every
    // later accept is refused the same way.
    bool ACEPTAR();
    // The dialog ended because the user chose to load what another user
    // saved: its opening routine opens it again on the same record.
    bool reopenAsked() const { return reopen_; }
    // The quick party search of the search field (CBUSCARAGENTE): true when
    // the text named a party.
    bool CBUSCARAGENTE();
    // The party chooser (BUSCARAGENTE).
    void BUSCARAGENTE();
    // FIJAAGENTE: the party is the caller's and cannot be changed.
    void FIJAAGENTE(double party);
    // The row commands: F2 up, F3 down, F4 item chooser, F5 insert, F6 the
    // items of a supplier, F7 copy, F8 delete.
    void GRIDTECLACONTROL(runtime::Symbol grid, int key) override;
    void ALMACEN();
    // "Imprimir": the default format, the job named by the kind's print
    // prefix and the number; "Formatos": the formats menu.
    void IMPRIMIR();
    // OTROSMENU: "Actualizar precios de artículos de todos los apuntes".
    void OTROSMENU();
    // PONCNUMERO: the number for the typed date; CAMBIARNUMERACION and
    // ELEGIRPLANTILLA: the numbering dialog and the template choice.
    void PONCNUMERO();
    void CAMBIARNUMERACION();
    void ELEGIRPLANTILLA();
    // The invoices panel of a delivery note: FACTURAMAS adds an invoice of
    // the party, FACTURAMENOS removes the chosen one, FACTURAREPARTO gives
    // it the next free split key.
    bool FACTURAMAS();
    void FACTURAMENOS();
    void FACTURAREPARTO();
    // FACTURASPON: the invoices list ("Factura", "Rep") with its row
    // `select` (from 1) chosen, and the invoicing state.
    void FACTURASPON(int select = 1);
    // The links panel: VINCULOSMAS adds an order (true) or a quote of the
    // party chosen in its list, then offers to copy its lines ("¿ Copiamos
    // sus apuntes ?"); VINCULOSMENOS removes the chosen link.
    void VINCULOSMAS(bool order);
    void VINCULOSMENOS();
    // SINAGENTE: true when the document still has no party after the party
    // chooser was offered.
    bool SINAGENTE();
    // "Formatos": the formats menu; an entry chosen (FORMATO) runs once the
    // mail data are there, named as a print by the kind's print prefix and
    // the number.
    void FORMATOS();
    void FORMATO(printing::CLFORMATOS& formats, int command);
    // DATOSCORREOPON: the mail data of a print of an issued note, a quote or
    // an order to a supplier (the party's e-mail, the subject and message of
    // the kind's settings); true at once for the other kinds; false, no
    // print, when the document still has no party after the party search.
    bool DATOSCORREOPON(std::optional<MailData>& mail);
    // "Etiquetas" (received notes): the label formats' menu, printing the
    // labels of the item lines.
    void ETIQUETAS();
    // "Copias" (COPIAMENU): a copy from an issued or a received note, a
    // quote, an order to a supplier or one from a customer; COPIAR: from
    // the document of `source` kind the user chooses in its list.
    void COPIAMENU();
    void COPIAR(const std::string& source);
    // "Justificantes": the document's attached files, saved with it.
    void JUSTIFICANTES();
    // COPIAINFOADICIONAL: the empty labelled values of the "+ Datos" tab
    // take those of document `number` of header table `table`.
    void COPIAINFOADICIONAL(int table, double number);
    // The "+ Datos" tab; null when the kind keeps no additional information.
    invoicing::VEINFOADICIONAL* infoPage() const { return info_; }
    QTabWidget* tabs() const { return tabs_; }
    invoicing::CLJUSTIFICANTES& attachments() { return attachments_; }
    DocumentPrintProtocol& printProtocol() { return *protocol_; }

    // COMANDO: a toolbar button or key: 5 accepts (checks, saves and tells
    // which document it wrote), 6 cancels, 1500 opens the attached
    // documents' menu; every other command goes to TOOLS.
    void COMANDO(int command);
    // TOOLS: the editor's toolbar and menu commands by number: 200
    // "Imprimir", 201 "Formatos" (always the document's formats, even after
    // the labels' menu), 14 the grid configuration menu and 4951 to 4999 its
    // options (the command less 4950), 16 "Copias", 17 "Etiquetas", 19
    // "Otros"; any other number does nothing.
    void TOOLS(int command);

    // The lines grid's layout key: "G" and the header table's number.
    std::string layoutKey() const;
    // GRIDCONFIGURACION: without an option, the configuration menu (first
    // command 4951); then option 1 the default columns, 2 the captions of the
    // headers, 3 saving the layout (only when it is not saved on closing),
    // and one option per catalogue column after them: a shown column is
    // removed, a hidden one added.
    void GRIDCONFIGURACION() override { GRIDCONFIGURACION(0); }
    void GRIDCONFIGURACION(int option);
    // CAMBIANUMAPUNTES: with SIMAXALBARANES the lines grid takes the height
    // the screen leaves, in whole rows; otherwise NUMLINEASALBARAN rows.
    void CAMBIANUMAPUNTES();
    // PANTALLACOLDEFECTO: the first nine catalogue columns, then the width.
    void PANTALLACOLDEFECTO();
    // PANTALLAREHACERANCHO: the dialog as wide as the grid's columns and its
    // borders, at most the screen and at least 788 pixels when the screen
    // has them.
    void PANTALLAREHACERANCHO() override;

    // GridOwner.
    unsigned declaredGridHooks() const override {
        return TeclaControl | SiEditamos | PulsadoDelete;
    }
    // The Delete key in the grid deletes the row, as F8.
    void PULSADODELETE() override { GRIDTECLACONTROL({}, 119); }
    runtime::Value COLUMNA(runtime::Symbol field) override;
    // EDITAIVA and EDITAOPERACION of the VAT and operation columns: the
    // totals engine's choosers; nothing when closed without a choice.
    runtime::Value GRIDOPERACION(runtime::Symbol operation, runtime::Symbol grid, int key) override;
    bool GRIDSIEDITAMOS(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field) override;
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;

    // NumberingControls.
    std::string numberText() override;
    void showNumber(const std::string& text, bool editable) override;
    void showSeriesName(const std::string& name) override;
    void clickNumberField() override {}
    // KeldorsleOwner: Enter or Tab in the date refreshes the number and goes
    // on to it when it is typed (series "9"), else past it; in the number it
    // goes on to the party search, or to the lines when the party is fixed;
    // in the party search it runs the search.
    void PULSADOENTER(ui::KELDORSLE& field) override;

protected:
    // Closing saves the grid's layout when layouts are saved on closing.
    void done(int result) override;
    void showEvent(QShowEvent* event) override;
    // Escape on the data page and Enter anywhere close nothing: what was
    // typed stays.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showParty();
    // The name of a print: the kind's print prefix, "_" and the number.
    std::string printName();
    // Where Enter goes after the number: the party search, or the lines
    // when the party is fixed.
    void afterNumber();
    // Takes the dialog's key off the window-layout store's sequence, with
    // `record` its place recorded first.
    void leaveSequence(bool record);
    // After a cell was edited: the jump rules' cell, else the next
    // editable one (PONTESIGUIENTEEDITABLE).
    void moveAfterEdit(const std::string& field);
    void PONTESIGUIENTEEDITABLE();
    bool itemsRight() const;
    // The number of the party's invoice the user chooses in the invoice list
    // (the party's invoices, latest last); 0 when none.
    double choosePartyInvoice();
    // The number of the party's document of `kind` the user picks in that
    // kind's list; 0 when none.
    double chooseLinkedDocument(const std::string& kind);
    // Takes document `number` of `source` kind over (COPIA), with its
    // additional information, and shows the result.
    void copyDocument(const std::string& source, double number, bool direct);
    // VINCULOSPON: shows the links, the row at `select` (1-based) selected.
    void VINCULOSPON(int select = 1);
    // Shows the totals of the lines under the grid.
    void CALCULATOTALES();
    void refresh();
    void readHeader();
    // Which of the quantity, price and discount columns the grid shows, as
    // the line rules ask.
    LineColumns shown() const;

    CommercialDocument doc_;
    QTabWidget* tabs_ = nullptr;
    invoicing::VEINFOADICIONAL* info_ = nullptr;
    accounting::CLNUMERACION numbering_;
    std::unique_ptr<accounting::CLMARCAEX> mark_;
    std::shared_ptr<ui::GridDefinitions> definitions_;
    ui::JGRIDE* grid_ = nullptr;
    runtime::Date numberedDate_;  // the date the number shown was made for
    ui::SLEMIRAENTER* date_ = nullptr;
    ui::SLEMIRAENTER* number_ = nullptr;
    QLabel* series_ = nullptr;
    ui::KELDORSLE* supplierNote_ = nullptr;
    ui::KELDORSLE* supplierDate_ = nullptr;
    ui::KELDORSLE* partySearch_ = nullptr;
    QPushButton* partyButton_ = nullptr;
    // The party search with the codes its configuration button chose.
    std::unique_ptr<parties::CLBUSQUEDACP> partySearchCodes_;
    QLabel* partyName_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QTreeWidget* invoiceList_ = nullptr;
    ui::JLISTVIEW* invoices_ = nullptr;  // owned by invoiceList_
    QTreeWidget* linkList_ = nullptr;
    ui::JLISTVIEW* links_ = nullptr;  // owned by linkList_
    QLabel* invoiceState_ = nullptr;
    QLabel* sum_ = nullptr;
    QLabel* vat_ = nullptr;
    QLabel* total_ = nullptr;
    std::pair<QLabel*, QLabel*> irpf_{};
    std::pair<QLabel*, QLabel*> final_{};
    CLFAMILIAS families_;
    CLCONFIGALBARANES jumps_;
    std::unique_ptr<DocumentPrintProtocol> protocol_;
    std::unique_ptr<printing::CLFORMATOS> formats_;
    std::unique_ptr<printing::CLFORMATOS> labelFormats_;
    invoicing::CLJUSTIFICANTES attachments_;
    std::uint32_t saved_ = 0;
    // What another user saved over the document since it was loaded; the
    // dialog saves nothing more once set.
    std::optional<data::RecordChangedMeanwhile> outdated_;
    bool reopen_ = false;
    bool partyFixed_ = false;
    std::string windowKey_;
    bool placed_ = false;
};

// EDITA1ALBARAN: the editor of document `record` of `kind` (0: a new one)
// until it closes; the record saved, 0 when none was. `fromList`: the
// document list opens it (a delivery note then has its invoices panel).
// Opened again on the document as stored when the user chose to load what
// another user saved meanwhile.
std::uint32_t EDITA1ALBARAN(QWidget* owner, const std::string& kind, std::uint32_t record,
                            bool fromList, double party = 0);

}  // namespace vyr::commerce
