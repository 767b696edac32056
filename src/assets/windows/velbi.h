#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/asset_page.h"
#include "assets/lbi_schedule.h"
#include "platform/windows/dialog_template.h"
#include "runtime/date.h"
#include "ui/windows/jddw.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace vyr::data {
class FLBI;
}

namespace vyr::printing {
class CLFORMATOS;
}

namespace vyr::ui {
class JLISTVIEW;
class KELDORSLE;
}  // namespace vyr::ui

namespace vyr::assets {

class VELBI;

// The asset's purchase data from a received invoice.
struct InvoiceData {
    runtime::Date date;
    double cost = 0;
    double vat = 0;
    std::string account;
};

// "Datos": every field of the asset but its schedule, with the pickers of
// its three accounts (starting at "22", "68" and "28"), of the main received
// invoice and of the supplier. A change of the charge account has the
// schedule page read its realised amounts again; a disposal date typed here
// offers to cut the schedule.
class VELBIDATOS : public platform::TemplateDialog {
public:
    explicit VELBIDATOS(VELBI& owner);

    // _DBF2VARIABLES, _NUEVO, _GRABADATOS.
    void DBF2VARIABLES_(data::FLBI& table);
    void NUEVO_();
    void GRABADATOS_(data::FLBI& table);
    void DATOSRECIBIDA(const InvoiceData& invoice);
    void CAMBIOFBAJADESDECUADRO(runtime::Date date);
    // The controls as they stand.
    AssetPage page() const;

    void BUSCTAELEMENTO() { BUSCARCUENTA(*ODCFTCTAELEMENTO, "22"); }
    void BUSCTADOTACION();
    void BUSCTAAMORTIZACION() { BUSCARCUENTA(*ODCFTCTAAMORTIZACION, "28"); }
    void BORRACTAELEMENTO();
    void BORRACTADOTACION();
    void BORRACTAAMORTIZACION();
    void BUSRECIBIDA();
    void BORRARECIBIDA();
    void BUSPROVEEDOR();
    void BORRAPROVEEDOR();

    ui::KELDORSLE *ODCCNOMBRE, *ODCFECHA, *ODCCOSTE, *ODCIVA, *ODCRESIDUAL, *ODCFECHABAJA,
        *ODCCAUSABAJA, *ODCFECHAREGISTRO, *ODCREGISTRO, *ODCCOEFICIENTE, *ODCPERIODOS;
    QLabel *ODCFTRECIBIDA, *ODCFTPROVEEDOR, *ODCFTCTAELEMENTO, *ODCFTCTADOTACION,
        *ODCFTCTAAMORTIZACION;
    QComboBox* ODCMODO;
    QPlainTextEdit* ODCNOTAS;
    double RECIBIDA = 0;
    double PROVEEDOR = 0;

protected:
    // Enter in a field moves to the next one; EDITFOCUSCHANGE of the
    // disposal date.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(const AssetPage& page);
    void BUSCARCUENTA(QLabel& label, const char* prefix);
    void PONRECPROV();
    void disposalLeft();

    VELBI& owner_;
    runtime::Date lastDisposal_;
};

// "Cuadro de amortización": the asset's schedule (ALISTA) while the editor
// is open, its generation from the data page, line edits, the cut at a
// disposal date and the posting of chosen periods.
class VELBICUADRO : public platform::TemplateDialog {
public:
    explicit VELBICUADRO(VELBI& owner);

    void DBF2VARIABLES_(data::FLBI& table, bool isNew);
    void GRABADATOS_(data::FLBI& table);
    void ESCRIBELV(int selected = 1);
    void GENERAR();
    void NUEVO() { MODIFICAR(0); }
    void INSERTAR();
    // Without a number: the first selected row.
    void MODIFICAR(std::optional<int> row = std::nullopt);
    void BORRAR();
    void BAJA();
    void AMORTIZA();
    void AMORTIZAUNO(int index, runtime::Date from, runtime::Date to, runtime::Date entry);
    std::string CUENTADOTACION() const;
    void CAMBIOCTADOTACION();
    void CAMBIOFBAJA(runtime::Date date);

    ui::JLISTVIEW& list() const { return *list_; }
    // The periods posted since the schedule was read: {from, to, movement}.
    struct Posted {
        runtime::Date from, to;
        double extra = 0;
    };
    const std::vector<Posted>& posted() const { return posted_; }

    Schedule ALISTA;

private:
    VELBI& owner_;
    ui::JLISTVIEW* list_;
    std::vector<Posted> posted_;
};

// "Periodo de amortización": one period of the schedule, its realised
// amount typed by hand or taken from an extra movement.
class VELBICUADROEDITAR : public ui::JDDW {
public:
    explicit VELBICUADROEDITAR(QWidget* owner);

    void SETUP2(Schedule& schedule, int index, const std::string& chargeAccount);
    void MARCAAMORT(bool byExtra);
    void BUSCAREXTRA();

    ui::KELDORSLE *EJE, *DESDE, *HASTA, *PREVISTO, *REALIZADO;
    QRadioButton *IMPORTEFIJO, *MOVEXTRA;
    QLabel* FTMOVEXTRA;

protected:
    void POSTINIT() override;
    bool GRABADATOS_() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void manualClicked();

    Schedule* schedule_ = nullptr;
    int index_ = 0;
    double extra_ = 0;
    std::string charge_;
};

// VELBI: the record editor of one asset of the investment-goods book, with
// its two pages, its checks, its save and its sheet formats (tools 200
// print, 201 the formats menu, 202 to 1200 its entries).
class VELBI : public ui::JDDW {
public:
    explicit VELBI(QWidget* owner);
    ~VELBI() override;

    // 0: a new asset.
    void DBF2VARIABLES_(std::uint32_t record);
    void DATOSRECIBIDA(const InvoiceData& invoice) { OTPVELBIDATOS->DATOSRECIBIDA(invoice); }

    QTabWidget* ODCTC;
    VELBIDATOS* OTPVELBIDATOS;
    VELBICUADRO* OTPVELBICUADRO;
    // The record saved last, for the received-invoice editor to link.
    std::uint32_t NRECNOPARARECIBIDAS = 0;
    AssetSheet& sheet() { return *sheet_; }

protected:
    void POSTINIT() override;
    void LAPRIMERAVEZ() override;
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;
    std::optional<bool> CONTROLALCANCELAR() override;
    void TOOLS(int command) override;

private:
    data::FLBI& table_;
    std::uint32_t record_ = 0;
    std::unique_ptr<AssetSheet> sheet_;
    std::unique_ptr<printing::CLFORMATOS> formats_;
};

// How the book and the received-invoice editor open the editor: on record
// `record` (0: a new asset, with `invoice`'s data when given) under
// `owner`, with the print and formats tools when `tools`. The record saved,
// 0 when none was.
std::uint32_t editAsset(QWidget* owner, std::uint32_t record, bool tools,
                        const std::optional<InvoiceData>& invoice = std::nullopt);

}  // namespace vyr::assets
