#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <memory>

#include "accounting/numbering.h"
#include "printing/document_formats.h"
#include "treasury/bank_movement_editing.h"
#include "treasury/movement_print_protocol.h"
#include "ui/windows/jddw.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::accounting {
class ACTREF;
class CTAPLANTILLASCONTROL;
}  // namespace vyr::accounting

namespace vyr::treasury {

// VEMOVBANCOS: one movement of one treasury entity: date, concept, total,
// the new balance, its payment lines, the tick and the notes; the
// document number and its series when the entity numbers its movements. "Nuevo" adds
// lines (due dates of invoices and extra movements, pending application,
// direct to an account, a transfer to another entity; the editor's Alt
// keys reach the same options), "Borrar" removes the selected line,
// "Cuadrar" puts the lines' sum in the total, "Predefinidos" applies a
// predefined entry and "Ref" edits the movement's references. Accepting checks and saves
// the movement whole; a new movement is followed by the next one.
class VEMOVBANCOS : public ui::JDDW, public accounting::NumberingControls {
public:
    VEMOVBANCOS(QWidget* owner, TreasuryEntity entity);
    ~VEMOVBANCOS() override;

    // _DBF2VARIABLES: the movement at `record` of table 9, or a new one (0).
    void DBF2VARIABLES_(std::uint32_t record);
    // NUEVO(option) of the lines page (see MovementEditing::addLine); 0
    // shows the menu of options.
    void NUEVO(int option);
    void BORRARLINEA();
    void CUADRAR();
    // The "Predefinidos" button: the entries to choose one to apply.
    void PREDEFINIDOS();
    // The treasury templates window: its date, and the amount, line or
    // predefined entry it chose. False when left without a choice.
    bool LANZAPLANTILLAS();
    // "Datos del otro banco": the twin's concept, notes and references of the
    // transfer in progress.
    void OTROBANCODATOS();

    MovementEditing& editing() { return *editing_; }
    ui::KELDORSLE* date() const { return date_; }
    ui::KELDORSLE* text() const { return text_; }
    ui::KELDORSLE* total() const { return total_; }
    QLabel* balance() const { return balance_; }
    QTreeWidget* lines() const { return lines_; }
    QLineEdit* number() const { return number_; }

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
    // "Otros": add, delete or edit the text of a predefined entry.
    void OTROS(int item) override;
    // 98 the templates window, 200 print with the default format, 201 the
    // formats menu, 202 to 1200 one of its commands.
    void TOOLS(int command) override;

private:
    // The references of the movement being shown.
    void readReferences();
    // Fields into the editing and back.
    void takeFields();
    void showFields();
    void showLines();

    TreasuryEntity entity_;
    std::optional<MovementEditing> editing_;
    std::unique_ptr<MovementPrintProtocol> protocol_;
    // The company's treasury templates, read when first needed.
    std::unique_ptr<accounting::CTAPLANTILLASCONTROL> templates_;
    // The references of the movement shown, behind the "Ref" button.
    std::unique_ptr<accounting::ACTREF> references_;
    std::unique_ptr<printing::CLFORMATOS> formats_;
    ui::KELDORSLE* date_ = nullptr;
    ui::KELDORSLE* text_ = nullptr;
    ui::KELDORSLE* total_ = nullptr;
    QLabel* balance_ = nullptr;
    QTreeWidget* lines_ = nullptr;
    QCheckBox* ticked_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QPushButton* transfer_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLabel* seriesName_ = nullptr;
    // Opened for new movements: each save goes on to the next one.
    bool series_ = false;
};

// The editor over `owner` for `record` (0: new movements), captioned "Nuevo
// movimiento de" or "Modificación de un movimiento de" and `entityName`.
void editMovement(QWidget* owner, const TreasuryEntity& entity, std::uint32_t record,
                  const std::string& entityName);

}  // namespace vyr::treasury
