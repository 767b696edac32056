#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "assets/lbi_schedule.h"
#include "assets/schedule_rules.h"
#include "printing/document_formats.h"

namespace vyr::data {
class FLBI;
}

namespace vyr::assets {

// The asset's data page as its controls hold it: the edit texts, the value
// of the period combo, the three account labels ("code : name"), the
// invoice and supplier labels, and the chosen invoice and supplier.
struct AssetPage {
    std::string NOMBRE, FECHA, COSTE, IVA, RESIDUAL, FBAJA, CBAJA, REGFECHA, REGISTRO, COEFI,
        PERIODO, MESES, NOTAS;
    std::string elemento, dotacion, amortizacion;
    std::string recibidaLabel, proveedorLabel;
    double RECIBIDA = 0;
    double PROVEEDOR = 0;
};

// _DBF2VARIABLES: the page of the current record; _NUEVO: that of a new
// asset (period combo "12").
AssetPage loadAssetPage(data::FLBI& table);
AssetPage newAssetPage();
// _GRABADATOS: writes the page into the current record. Each account field
// takes the label's account when the chart holds it, else empty. MARCA and
// CUADRO are not touched.
void saveAssetPage(data::FLBI& table, const AssetPage& page);

// PONCUENTA: "code : name" of an account (the name empty when the chart
// lacks it), "" for an empty code.
std::string accountLabel(const std::string& code);
// The account of a label (the part before " : ", in XCUENTA form).
std::string labelAccount(const std::string& label);
// The account of a label when the chart holds it (LEECUENTA), else "".
std::string chartAccount(const std::string& label);
// PONRECPROV: the invoice and supplier labels of the page's choice.
void showInvoiceAndSupplier(AssetPage& page);
// The months per period of the combo value ("12" for 0 or nothing).
std::string periodValue(double months);
// DATOSRECIBIDA: purchase data from a received invoice; the invoice and
// supplier are cleared (the invoice editor links the asset itself).
void takeInvoiceData(AssetPage& page, runtime::Date date, double cost, double vat,
                     const std::string& account);

// The figures the schedule generation reads from the page.
GenerationFigures generationFigures(const AssetPage& page);

// The asset sheet's print protocol: the variables come from the data page
// as it stands when asked (`page`), the detail lines from the schedule.
class AssetSheet : public printing::FormatPrintOwner {
public:
    AssetSheet(std::function<AssetPage()> page, const Schedule& schedule)
        : page_(std::move(page)), schedule_(schedule) {}

    std::vector<printing::FormatVariable> FMLISTAVARIABLES() override;
    // Any case; a name with "_" is the key up to it and a line number after
    // it ("NOTA_3"); "<NAME> No encontrado" for a variable not offered.
    std::string FMVARIABLE(const std::string& name) override;
    int FMNUMAPUNTES() override { return int(schedule_.size()); }
    // The seven detail columns; the detail starts again at the first line.
    std::vector<printing::CLAPUFORM> FMINITRABAJO(int job) override;
    // One text per column of the next schedule line ("S" moves on first).
    std::vector<std::string> FMAPUNTE(const std::vector<printing::SheetColumn>& columns,
                                      int row) override;
    double FMTOTAMORT() const;
    double FMPENDIENTE() const;

private:
    std::string detail(const std::string& column, int line) const;

    std::function<AssetPage()> page_;
    const Schedule& schedule_;
    int cursor_ = 0;
};

}  // namespace vyr::assets
