#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "accounting/entry_merge.h"
#include "accounting/numbering.h"
#include "invoicing/self_billing.h"
#include "parties/windows/control_helpers.h"
#include "platform/windows/dialog_template.h"
#include "ui/windows/jddw.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::accounting {
class VCONTABILIDAD;
}

namespace vyr::invoicing {

class VAUTOFACTURAS;

// "Datos", the page of the self-invoice editor: date, number and series,
// supplier, input and output VAT types, base and VAT amount, declaration
// key, references and the register date and number. Its buttons call the
// editor's rules; entering the VAT amount while it is zero fills it from
// the base (PONIMPORTEIVA).
class TA_DATOS : public platform::TemplateDialog, public accounting::NumberingControls {
public:
    explicit TA_DATOS(VAUTOFACTURAS& editor);
    ~TA_DATOS() override;

    void BUSCAPROVEEDOR();
    void BUSCAIVASOPORTADO();
    void BUSCAIVAREPERCUTIDO();
    void REFERENCIAS();
    void PONCNUMERO();
    void CAMBIARNUMERACION();
    void ELEGIRPLANTILLA();
    void PONIMPORTEIVA();

    // NumberingControls.
    std::string numberText() override;
    void showNumber(const std::string& text, bool editable) override;
    void showSeriesName(const std::string& name) override;
    void clickNumberField() override;

    ui::KELDORSLE* ODCFECHA = nullptr;
    ui::KELDORSLE* ODCCNUMERO = nullptr;
    ui::KELDORSLE* ODCBASEIMPONIBLE = nullptr;
    ui::KELDORSLE* ODCIMPORTEIVA = nullptr;
    ui::KELDORSLE* ODCREGFECHA = nullptr;
    ui::KELDORSLE* ODCREGISTRO = nullptr;
    QLabel* ODCTEXTOPROVEEDOR = nullptr;
    QLabel* ODCTEXTOIVASOPORTADO = nullptr;
    QLabel* ODCTEXTOIVAREPERCUTIDO = nullptr;
    QLabel* ODCPLANTILLA = nullptr;
    QComboBox* ODCDECLTERC = nullptr;
    QPushButton* OCCREFERENCIAS = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseType(std::string_view kind);

    VAUTOFACTURAS& editor_;
};

// VAUTOFACTURAS: the record-edit dialog of one self-invoice (an issued
// invoice of a supplier, CLIENTE negative), with the tabs "Datos"
// (TA_DATOS) and "Contabilidad" (its entry, rebuilt whenever shown). Its
// rules are SelfInvoiceEditor's; accepting runs the checks, the company
// write lock and the save.
class VAUTOFACTURAS : public ui::JDDW, public SelfInvoiceView, public accounting::EntryOwner {
public:
    explicit VAUTOFACTURAS(QWidget* owner);
    ~VAUTOFACTURAS() override;

    SelfInvoiceEditor& editor() { return editor_; }
    TA_DATOS& datos() { return *datos_; }
    accounting::VCONTABILIDAD& contabilidad() { return *contabilidad_; }
    QTabWidget* tabs() const;

    // SelfInvoiceView (CADFECHA is EntryOwner's too).
    std::string CADFECHA() const override;
    void setDateText(const std::string& text) override;
    std::string registrationDateText() const override;
    void setRegistrationDateText(const std::string& text) override;
    std::string registrationNumberText() const override;
    void setRegistrationNumberText(const std::string& text) override;
    double base() const override;
    void setBase(double amount) override;
    double vat() const override;
    void setVat(double amount) override;
    void showSupplier(const std::string& name) override;
    void showVatType(std::string_view kind, const std::string& name) override;
    std::string declarationKey() const override;
    void showDeclarationKey(const std::string& key) override;
    void showDefaultDeclarationKey() override;
    void showReferencesCaption(const std::string& caption) override;
    accounting::NumberingControls* numberingControls() override { return datos_; }
    accounting::EntryPage& entryPage() override;
    platform::WindowHandle window() override { return this; }

    // EntryOwner.
    bool ACTIVA() const override { return CommandDialog::ACTIVA(); }

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    void makeDeclarationKeys();

    TA_DATOS* datos_ = nullptr;
    std::unique_ptr<parties::DECLTERCEROS> declaration_;
    accounting::VCONTABILIDAD* contabilidad_ = nullptr;
    SelfInvoiceEditor editor_;
    // A save that wrote the entry was taken back: the entry object reads its
    // rows again before the next one.
    bool entryStale_ = false;
};

// AUTOFACTURA: edits self-invoice `record` of table 4 (0 a new one) in
// VAUTOFACTURAS over `owner`; opened again on the invoice as stored when
// the user chose to load what another user saved meanwhile.
void AUTOFACTURA(QWidget* owner, std::uint32_t record);

}  // namespace vyr::invoicing
