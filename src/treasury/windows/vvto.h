#pragma once

#include <memory>
#include <optional>
#include <string>

#include "accounting/due_date_set.h"
#include "runtime/date.h"
#include "ui/windows/jddw.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace vyr::accounting {
class SLECUENTA;
class TIPOVTOS;
}  // namespace vyr::accounting

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::treasury {

// VVTO: the dialog of one due date of a document: its date, its amount
// without sign beside its direction ("A cobrar", "A pagar"), the account it
// accrues to (the document's own or another), its payment form, the entity
// it is expected to be paid through, an immediate payment there or a
// compensation against an account (each excludes the other), and the
// payments already made of it (read only). Accepting copies the values into
// the due date; nothing is written but the account's defaults, which
// SALVARPORDEFECTO stores under the company write lock.
class VVTO : public ui::JDDWSINRED {
public:
    explicit VVTO(QWidget* owner);
    ~VVTO() override;

    // Shows `dueDate` (edited in place on accept), the side taken for a zero
    // amount (`collect`), the document's accrual account and its label
    // ("<cliente>", "<proveedor>", "<apunte>"). The date is the due date's
    // own: choosing payment terms leaves it as it is.
    void SETUP2(accounting::DueDate& dueDate, bool collect, const std::string& defaultAccount,
                const std::string& label);
    // The reaction to the radio buttons and check boxes, by name.
    void PULSADO(const std::string& name);
    // A negative amount typed becomes positive on the other side.
    void amountLeft();
    void BUSCARCUENTA();
    void BUSCARCUENTACOMPENSACION();
    void MISMACUENTACOMPENSACION();
    void SALVARPORDEFECTO();
    // Tells the user that payments are made in the treasury, not here: any
    // key or mouse button pressed in the payment list.
    void LOSPAGOSNOSEEDITAN();

    ui::KELDORSLE* date() const { return date_; }
    ui::KELDORSLE* amount() const { return amount_; }
    QRadioButton* collect() const { return collect_; }
    QRadioButton* pay() const { return pay_; }
    QRadioButton* ownAccount() const { return ownAccount_; }
    QRadioButton* otherAccount() const { return otherAccount_; }
    accounting::SLECUENTA* accrualAccount() const { return accrual_; }
    accounting::SLECUENTA* compensationAccount() const { return compensation_; }
    QCheckBox* immediate() const { return immediate_; }
    QCheckBox* compensate() const { return compensate_; }
    QPushButton* saveDefaults() const { return saveDefaults_; }
    QTreeWidget* payments() const { return payments_; }
    QGroupBox* paymentMode() const { return paymentMode_; }
    accounting::TIPOVTOS& terms() { return *terms_; }

protected:
    void POSTINIT() override;
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PONROTULOS();
    void fitOwnAccount();
    void PONBOTONSALVAR();
    void ESCRIBEPAGOS();
    double shownAmount() const;
    std::string accountForDefaults() const;

    ui::KELDORSLE* date_ = nullptr;
    ui::KELDORSLE* amount_ = nullptr;
    QRadioButton* collect_ = nullptr;
    QRadioButton* pay_ = nullptr;
    QRadioButton* ownAccount_ = nullptr;
    QRadioButton* otherAccount_ = nullptr;
    accounting::SLECUENTA* accrual_ = nullptr;
    accounting::SLECUENTA* compensation_ = nullptr;
    QCheckBox* immediate_ = nullptr;
    QCheckBox* compensate_ = nullptr;
    QPushButton* saveDefaults_ = nullptr;
    QTreeWidget* payments_ = nullptr;
    QGroupBox* paymentMode_ = nullptr;
    std::unique_ptr<accounting::TIPOVTOS> terms_;
    accounting::DueDate* dueDate_ = nullptr;
    bool collectByDefault_ = true;
    std::string defaultAccount_;
};

// EDITAVENCIMIENTO of the due-date services: VVTO over `dueDate` with the
// caption "Vencimiento" and the party of document kind `kind` ("E" the
// customer, "R" the supplier, else the entry) as its label; true when
// accepted.
bool editDueDate(QWidget* owner, accounting::DueDate& dueDate, bool collect,
                 const std::string& defaultAccount, const std::string& kind);

}  // namespace vyr::treasury
