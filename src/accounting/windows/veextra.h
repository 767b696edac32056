#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounting/entry_merge.h"
#include "accounting/extra_editor.h"
#include "accounting/references.h"
#include "printing/document_formats.h"
#include "ui/windows/jddw.h"
#include "ui/windows/record_vouchers.h"

class QTabWidget;

namespace vyr::accounting {

class TX_DATOS;
class VCONTABILIDAD;
class VANALITICA;
class InfoPage;
class ExtraPrintProtocol;

// VEEXTRA: the record-edit dialog of one extra movement (company table 7),
// its pages in the tab control 100: "Datos" (TX_DATOS), "+ Datos" (the
// additional information, while the general setting SIIAEXTRAS is on),
// "Contabilidad" (the entry as it will be posted) and "Actividades" (the
// analytic allocation, while SIANALITICA is on). Its rules are ExtraEditor's; the window
// moves values between its controls and them. Accepting runs the checks,
// the company write lock, the save and then _SIGUE: an extra that existed
// closes the dialog; after a new one, when the general setting
// PREGENTSUCESIVAS is on, the user may go on with the next new extra from a
// template chosen for the date shown (PLCONCRETA).
//
// Toolbar commands the opener adds: 200 print with the default format
// (kind "XT") under the print name "EXT_" + the number field's text, 201 the
// formats menu and 202 to 1200 its entries, 1500 the voucher files.
class VEEXTRA : public ui::XDDW, public ExtraEditorView, public EntryOwner {
public:
    explicit VEEXTRA(QWidget* owner);
    ~VEEXTRA() override;

    // Loads record `record` of table 7, or a new document from the concrete
    // template `plantilla` (record 0).
    void DBF2VARIABLES_(std::uint32_t record, const PLCONCRETA* plantilla = nullptr);
    // Loads a copy of record `record` as a new document.
    void DBF2VARCOPIA_(std::uint32_t record);

    ExtraEditor& editor() { return editor_; }
    TX_DATOS& datos() { return *datos_; }
    VCONTABILIDAD& contabilidad() { return *contabilidad_; }
    QTabWidget* tabs() const;
    ExtraPrintProtocol& printProtocol() { return *protocol_; }
    // "EXT_" followed by the number field's text, made a safe base name
    // (separators and other unsafe characters become "_").
    std::string printName() const;
    // The caption shown in the entry-type list.
    std::string typeCaption() const;
    // The references button of the data page: edits the document's
    // references (OREFERENCIAS).
    void editReferences();
    ACTREF* OREFERENCIAS() const { return referencias_.get(); }
    // The "+ Datos" page; null while its setting leaves it out.
    InfoPage* infoAdicional() const { return info_.get(); }

    // ExtraEditorView.
    std::string CADFECHA() const override;
    void setDateText(const std::string& text) override;
    std::string description() const override;
    void setDescription(const std::string& text) override;
    std::string notes() const override;
    void setNotes(const std::string& text) override;
    int typePosition() const override;
    void setTypePosition(int position) override;
    void showLines(const std::vector<ExtraLineRow>& rows, int select) override;
    void showBalance(const ExtraBalance& balance) override;
    void focusDate() override;
    void focusDescription() override;
    NumberingControls* numberingControls() override;
    EntryPage& entryPage() override;
    platform::WindowHandle window() override { return this; }
    void loadReferences(double number) override;
    bool saveReferences(double number) override;
    void loadAllocations(double number) override;
    bool saveAllocations(double number) override;
    bool saveVouchers(double number) override;

    // EntryOwner.
    bool ACTIVA() const override { return CommandDialog::ACTIVA(); }

    void POSTINIT() override;

protected:
    void LAPRIMERAVEZ() override;
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;
    std::optional<bool> SIGUE_() override;
    void TOOLS(int command) override;

private:
    void TABSELECT(int index);

    TX_DATOS* datos_ = nullptr;
    VCONTABILIDAD* contabilidad_ = nullptr;
    // "Actividades", through the analytic accounting's factory.
    VANALITICA* analytic_ = nullptr;
    // "+ Datos", through the invoicing windows' factory.
    std::unique_ptr<InfoPage> info_;
    ExtraEditor editor_;
    std::unique_ptr<ExtraPrintProtocol> protocol_;
    std::unique_ptr<printing::CLFORMATOS> formats_;
    std::unique_ptr<ACTREF> referencias_;
    ui::RecordVouchers vouchers_;
    // A save that wrote the entry was taken back: the entry object reads its
    // rows again before the next one.
    bool entryStale_ = false;
};

}  // namespace vyr::accounting
