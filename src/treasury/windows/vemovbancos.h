#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <memory>

#include "accounting/entry_merge.h"
#include "accounting/numbering.h"
#include "accounting/windows/vanalitica.h"
#include "printing/document_formats.h"
#include "treasury/bank_movement_editing.h"
#include "treasury/movement_print_protocol.h"
#include "ui/windows/jddw.h"
#include "ui/windows/record_vouchers.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::accounting {
class ACTREF;
class CTAPLANTILLASCONTROL;
class EDICIONASIENTOS;
class InfoPage;
class VCONTABILIDAD;
}  // namespace vyr::accounting

namespace vyr::platform {
class TemplateDialog;
}

namespace vyr::treasury {

// The movement at `record` of table 9 (0: none), its payment lines and its
// due dates (those of a remittance), as stored now, are what `dialog` shows
// and its save writes back (CommandDialog::watchStored); named before the
// editor reads them. The running balance SALDONUE is worked out again by
// every save.
void watchMovement(ui::CommandDialog& dialog, std::uint32_t record);

// VEMOVBANCOS: one movement of one treasury entity: date, concept, total,
// the new balance, its payment lines, the tick and the notes; the
// document number and its series when the entity numbers its movements.
// "Nuevo" adds lines (pending due dates of the company, of a supplier, a
// customer or an account chosen in their lists, due dates of invoices and
// extra movements, pending application, direct to an account, a customer
// or a supplier, a transfer to another entity; the editor's Alt keys reach
// the same options); leaving the total offers the due date pending the
// difference. "Borrar" removes the selected line, "Cuadrar" puts the
// lines' sum in the total, "Predefinidos" applies a predefined entry and
// "Ref" edits the movement's references. Accepting checks and saves the
// movement whole; a new movement is followed by the next one. The
// "Contabilidad" page shows the entry the lines make; what the user types
// there (texts, document, notes) is written into the entry with the save.
// "+ Datos", when the general settings show it, is the additional
// information's page (labels and values in a grid, which takes the focus
// when the tab is shown, and the external documents), written with the
// movement.
class VEMOVBANCOS : public ui::JDDW,
                    public accounting::NumberingControls,
                    public accounting::EntryOwner {
public:
    VEMOVBANCOS(QWidget* owner, TreasuryEntity entity);
    ~VEMOVBANCOS() override;

    // _DBF2VARIABLES: the movement at `record` of table 9, or a new one (0).
    void DBF2VARIABLES_(std::uint32_t record);
    // NUEVO(option) of the lines page (see MovementEditing::addLine); 0
    // shows the menu of options (newLineMenu) at the editor. The first line
    // added is selected.
    void NUEVO(int option);
    // The "Nuevo" pop-up: the "Vtos. pendientes" submenu (options 1 to 7),
    // then pending application and the three direct lines, each after a
    // separator.
    static runtime::Array newLineMenu();
    // SUBCTA: a line direct to an account; PENDIENTEAPLIC: a line pending
    // application (an amount within 0.001 of zero adds none).
    void SUBCTA();
    void PENDIENTEAPLIC();
    void BORRARLINEA();
    void CUADRAR();
    // "Concepto": the concept rebuilt from the selected line.
    void DESCRIPCION();
    // "Importe" (or a double click on the line's amount): the selected
    // line's amount asked again; a squared movement stays squared.
    void IMPORTECAMBIAR();
    // A double click on column `column` of the lines (0-based): the amount
    // columns, or a line without an account, change the amount; otherwise
    // the line's account is chosen in the chart.
    void DOBLECLICK(int column);
    // "-": the notes emptied.
    void INFORMACIONBORRAR();
    // "P" and the numbering button of a numbered entity's movement.
    void ELEGIRPLANTILLA();
    void CAMBIARNUMERACION();
    // The balance label: "Cuadrado" in blue, or what is pending in red.
    void PONCUADRE();
    // The "Predefinidos" button: the entries to choose one to apply.
    void PREDEFINIDOS();
    // The treasury templates window: its date, and the amount, line or
    // predefined entry it chose. False when left without a choice.
    bool LANZAPLANTILLAS();
    // "Datos del otro banco": the twin's concept, notes and references of the
    // transfer in progress.
    void OTROBANCODATOS();
    // The toolbar's tools after SETUP: templates, the direct entries (a
    // pop-up: add, delete, edit the text, reorder; refused during a
    // transfer), print, formats, vouchers. The movement list names the
    // direct entries "Predefinidos", the journal "Apuntes Directos".
    void addTools(bool fromList = false);
    // The editor's Alt keys that add a payment line of a kind.
    void addKeys();

    // TOTALCAMBIADO: the total field left (also by code): a due date pending
    // the difference between the total and the lines may become a line.
    void TOTALCAMBIADO();

    // CONTABILIDAD: the entry of the lines as they stand, shown on the
    // accounting page ("Contabilidad", rebuilt whenever it is selected).
    std::vector<accounting::EntryLine> CONTABILIDAD();
    QTabWidget* tabs() const;
    accounting::VCONTABILIDAD* accountingPage() const { return contabilidad_; }
    // The "+ Datos" page; null when the general settings leave it out.
    accounting::InfoPage* infoAdicional() const { return info_.get(); }
    // The answers to the document formats' print protocol.
    MovementPrintProtocol& printProtocol() { return *protocol_; }
    // EntryOwner: the date as typed; the merge keys of the movement's number
    // (numbered movements) and of its entity's name, branch and account
    // number, written as texts of class "D".
    std::string CADFECHA() const override;
    void CONTABILIDADFUSIONCLAVES(std::vector<accounting::MergeKey>& keys) override;
    void CONTABILIDADFUSION(accounting::MergeTarget& target) override;

    MovementEditing& editing() { return *editing_; }
    // The lists "Nuevo" chooses accounts, parties and due dates from.
    LineChoosers& lineChoosers() { return choosers_; }
    ui::KELDORSLE* date() const { return date_; }
    ui::KELDORSLE* text() const { return text_; }
    ui::KELDORSLE* total() const { return total_; }
    QLabel* balance() const { return balance_; }
    QLabel* cuadre() const { return cuadre_; }
    QTreeWidget* lines() const { return lines_; }
    ui::KELDORSLE* number() const { return number_; }

    // NumberingControls: the document number of a numbered entity's
    // movement and its series.
    std::string numberText() override;
    void showNumber(const std::string& text, bool editable) override;
    void showSeriesName(const std::string& name) override;
    void clickNumberField() override;
    QCheckBox* ticked() const { return ticked_; }

protected:
    void POSTINIT() override;
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;
    std::optional<bool> SIGUE_() override;
    // A new movement of a bank or cash entity starts in the templates
    // window when the general settings ask for it.
    void LAPRIMERAVEZ() override;
    // "Otros": add, delete, edit the text of or reorder the predefined
    // entries.
    void OTROS(int item) override;
    // 98 the templates window, 200 print with the default format, 201 the
    // formats menu, 202 to 1200 one of its commands.
    void TOOLS(int command) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The pop-up of the predefined entries numbered from here.
    static constexpr int kFirstDirectEntry = 5111;
    // Commands 101 to 104 of the direct entries' pop-up.
    void DIRECTOS(int command);
    // "Ordenar apuntes": the predefined entries in the order the user gives.
    bool ORDENARDIRECTOS();
    // The references of the movement being shown.
    void readReferences();
    // The entry object of the movement being shown, over the accounting page.
    void readEntry();
    // Fields into the editing and back; `select`, from 1, the line to
    // select (0 keeps the selected one, kNoLine selects none).
    static constexpr int kNoLine = -1;
    void takeFields();
    void showFields(int select = 0);
    void showLines(int select = 0);
    // The selected line (1-based), 0 without one.
    int selectedLine() const;

    TreasuryEntity entity_;
    std::optional<MovementEditing> editing_;
    platform::TemplateDialog* datos_ = nullptr;
    accounting::VCONTABILIDAD* contabilidad_ = nullptr;
    // "+ Datos", when the general settings show the additional information.
    std::unique_ptr<accounting::InfoPage> info_;
    std::unique_ptr<accounting::EDICIONASIENTOS> oconta_;
    // The accounting page was shown: its texts go into the entry when saved.
    bool entryShown_ = false;
    // A save that wrote the entry was taken back: the entry object reads its
    // rows again before the next one.
    bool entryStale_ = false;
    LineChoosers choosers_;
    std::unique_ptr<MovementPrintProtocol> protocol_;
    // The company's treasury templates, read anew with each movement loaded.
    std::unique_ptr<accounting::CTAPLANTILLASCONTROL> templates_;
    // The references of the movement shown, behind the "Ref" button.
    std::unique_ptr<accounting::ACTREF> references_;
    std::unique_ptr<printing::CLFORMATOS> formats_;
    ui::RecordVouchers vouchers_;
    // "Actividades", while analytic accounting shows it.
    accounting::VANALITICA* activities_ = nullptr;
    ui::KELDORSLE* date_ = nullptr;
    ui::KELDORSLE* text_ = nullptr;
    ui::KELDORSLE* total_ = nullptr;
    QLabel* balance_ = nullptr;
    QLabel* cuadre_ = nullptr;
    QTreeWidget* lines_ = nullptr;
    QCheckBox* ticked_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QPushButton* transfer_ = nullptr;
    ui::KELDORSLE* number_ = nullptr;
    QLabel* seriesName_ = nullptr;
    // Opened for new movements: each save goes on to the next one.
    bool series_ = false;
    // What the last save wrote (the entry and the concept), told after it.
    std::string saved_;
    // TOTALCAMBIADO is running: the focus its questions take is not a leave.
    bool leavingTotal_ = false;
};

// The editor over `owner` for `record` (0: new movements), captioned "Nuevo
// movimiento de" or "Modificación de un movimiento de" and `entityName`.
// Answers the record of the last movement saved, 0 when none was.
// `fromList`: opened by the entity's movement list. Opened again on the
// movement as stored when the user chose to load what another user saved
// meanwhile.
std::uint32_t editMovement(QWidget* owner, const TreasuryEntity& entity, std::uint32_t record,
                           const std::string& entityName, bool fromList = false);

}  // namespace vyr::treasury
