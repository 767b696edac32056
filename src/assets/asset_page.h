#pragma once

#include <string>
#include <vector>

#include "assets/lbi_schedule.h"
#include "assets/schedule_rules.h"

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

// The asset sheet's print protocol over the page and the schedule.
class AssetSheet {
public:
    AssetSheet(const AssetPage& page, const Schedule& schedule)
        : page_(page), schedule_(schedule) {}

    // FMLISTAVARIABLES: {description, name} of every variable offered.
    static std::vector<std::pair<std::string, std::string>> FMLISTAVARIABLES();
    // FMVARIABLE: the value of a variable (any case); "<NAME> No encontrado"
    // for one not offered.
    std::string FMVARIABLE(const std::string& name) const;
    int FMNUMAPUNTES() const { return int(schedule_.size()); }
    // FMINITRABAJO: the detail columns {name, description}; the detail starts
    // again at the first line.
    std::vector<std::pair<std::string, std::string>> FMINITRABAJO();
    // FMAPUNTE: one text per requested {column, flag} of the current detail
    // line; a flag "S" moves to the next line first. Each call ends on the
    // next line.
    std::vector<std::string> FMAPUNTE(
        const std::vector<std::pair<std::string, std::string>>& columns);
    double FMTOTAMORT() const;
    double FMPENDIENTE() const;

private:
    const AssetPage& page_;
    const Schedule& schedule_;
    int counter_ = 1;
};

}  // namespace vyr::assets
