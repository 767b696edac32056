#pragma once

#include <string>

#include "accounting/windows/slecuenta.h"
#include "platform/windows/dialog_template.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::parties {

class VEPARTES;

// The pages of the party editors (VECLIENTES, VEPROVEEDORES), each a data
// window inside the editor's tab control. The editor fills and reads their
// controls; their buttons act on the editor's companion objects.

// "Datos básicos": identification, address, notes and the contacts list.
class TC_BASE : public platform::TemplateDialog, public accounting::AccountFieldOwner {
public:
    explicit TC_BASE(VEPARTES& owner);

    // The account choosers; a chosen party account offers its title as the
    // name while the name is empty.
    void BUSCARCUENTA();
    void BUSCARCUENTAANTICIPOS();
    // Enter in the account field: the same name suggestion.
    void CUENTACAMBIADA(const std::string& field, const std::string& text) override;
    // The name suggestion for `account` (only while the name is empty).
    void SUGIERENOMBRE(const std::string& account);
    void CONTACTOSMAS();
    void CONTACTOSMENOS();
    void CONTACTOSCAMBIAR();
    // Town and province of the postal code from the postal-code script; a
    // reply that is not "town·province" changes nothing.
    void BUSCACODPOSTAL();
    // Stores the postal code with town and province through the script,
    // after asking (a code of more than two characters, town and province
    // given).
    void GUARDARCODPOSTAL();

    ui::KELDORSLE* NIF;
    accounting::SLECUENTA* CUENTA;
    ui::KELDORSLE* NOMBRE;
    ui::KELDORSLE* COMERCIAL;
    ui::KELDORSLE* COD_POSTAL;
    ui::KELDORSLE* AP_CORREOS;
    ui::KELDORSLE* DOMICILIO;
    ui::KELDORSLE* LOCALIDAD;
    ui::KELDORSLE* PROVINCIA;
    QPlainTextEdit* NOTAS;
    QPushButton* REFERENCIAS;
    QTreeWidget* LVCONTACTOS;
    accounting::SLECUENTA* CUENTAANTICIPOS;
    QPushButton* GUARDARCODPOSTALBOTON;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    VEPARTES& owner_;
};

// "Nuevas Facturas": the invoice type, VAT type, adjustment lines, payment
// defaults and declaration key that new invoices of the party receive. The
// page keeps the chosen type numbers; 0 stands for the company's default.
class TC_NFACT : public platform::TemplateDialog {
public:
    explicit TC_NFACT(VEPARTES& owner);

    // "C": operation kind "E" and VAT kind "R"; any other: "R" and "S", with
    // the suppliers' captions.
    void SETUP(const std::string& partyKind);
    // Bring the type's name, its search button and the stored number in line
    // with the default box.
    void PONOPERACION();
    void PONIVA();
    // A default box clicked: ticked stores 0, unticked the default type's
    // number.
    void DEFOPCAMBIADO();
    void DEFIVACAMBIADO();
    void BUSCAROPERACION();
    void BUSCARIVA();
    void AJUSTESMAS();
    void AJUSTESMENOS();
    void AJUSTESCAMBIAR();

    int OPERACION = 0;
    int IVA = 0;
    std::string operationKind = "E";
    std::string vatKind = "R";

    QTreeWidget* LVAJUSTES;
    QPushButton* BUSCAROPERACIONBOTON;
    QPushButton* BUSCARIVABOTON;
    QLabel* OPERACIONTEXTO;
    QLabel* IVATEXTO;
    QLabel* SISTIMP;
    QCheckBox* DEFOP;
    QCheckBox* DEFIVA;
    QComboBox* DECLTERC;
    QComboBox* FORMASPAGO;
    QLabel* EP;
    QCheckBox* PAGOINMEDIATO;

private:
    VEPARTES& owner_;
};

// "Banco" of customers: the bank account for direct debits, its holder,
// bank, branch, SEPA mandate and BIC, with the account grouped by four. The
// bank-lookup tool of the other operating system does not exist here, so
// its "Ayuda" button stays hidden.
class TC_BANCO : public platform::TemplateDialog {
public:
    explicit TC_BANCO(QWidget* owner);
    // The grouped display of the account number.
    void PON24DIGITOS();

    ui::KELDORSLE* BANCO_TIT;
    ui::KELDORSLE* BANCO_NOM;
    ui::KELDORSLE* BANCO_SUC;
    ui::KELDORSLE* BANCO_DIG;
    ui::KELDORSLE* MANDATO;
    ui::KELDORSLE* F_MANDATO;
    ui::KELDORSLE* BIC;
    QLabel* FORM20DIGITOS;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// "Nuevas Facturas/2" of suppliers: the withholding account and the default
// of the VAT cash criterion.
class TP_IRPF : public platform::TemplateDialog {
public:
    explicit TP_IRPF(QWidget* owner);
    void BUSCARIRPF();

    accounting::SLECUENTA* CUENTAIRPF;
    QCheckBox* CCAJA;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// "Recibos": the dates and programmed receipts of the party's schedule; the
// buttons act on the editor's schedule.
class TC_RECIBOS : public platform::TemplateDialog {
public:
    explicit TC_RECIBOS(QWidget* owner);

    ui::KELDORSLE* FECHAALTA;
    ui::KELDORSLE* FECHABAJA;
    QTreeWidget* LV;
};

}  // namespace vyr::parties
