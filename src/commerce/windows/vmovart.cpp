#include "commerce/windows/vmovart.h"

#include "commerce/windows/varticulos.h"
#include "commerce/windows/vfamilias.h"
#include "core/traduce.h"
#include "data/fapuntes.h"
#include "data/party_lookup.h"
#include "data/table_numbers.h"
#include "invoicing/windows/related_entity_columns.h"
#include "printing/jformreport.h"
#include "printing/jprint.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::commerce {

VMOVART::VMOVART(ui::ListSource& source, ItemMovements& movements)
    : printing::XDLV(source), movements_(movements) {}

VMOVART::~VMOVART() = default;

std::shared_ptr<ui::GridDefinitions> VMOVART::columns() {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
    using ui::GridAlign::Centre;
    using ui::GridAlign::Right;
    return std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("FECHA", K::Date, 12, TRADUCE_("Fecha"), Centre),
        ui::gridColumn("TIPO", K::Calculated, 9, TRADUCE_("Tipo"), Centre),
        ui::gridColumn("ALBARAN", K::Calculated, 14, TRADUCE_("Albarán"), Centre),
        ui::gridColumn("CODIGO", K::Calculated, 10, TRADUCE_("Código"), Right),
        ui::gridColumn("TEXTO", K::Text, 44, TRADUCE_("Descripción"), 0),
        ui::gridColumn("PRECIO", K::Calculated, 10, TRADUCE_("Precio"), Right),
        ui::gridColumn("CANTIDAD", K::Calculated, 10, TRADUCE_("Cantidad"), Right),
        ui::gridColumn("CLIPROV", K::Calculated, 44, TRADUCE_("Cliente/Proveedor"), 0),
        ui::gridColumn("DCTO1", K::Calculated, 8, TRADUCE_("Dcto"), Right),
        ui::gridColumn("IMPORTE", K::Amount, 10, TRADUCE_("Importe"), Right),
        ui::gridColumn("EAN13", K::Calculated, 14, TRADUCE_("EAN13"), 0),
        ui::gridColumn("REPARTO", K::Text, 5, TRADUCE_("Rep."), Centre),
        ui::gridColumn("DCTO2", K::Calculated, 8, TRADUCE_("Dcto2"), Right),
        ui::gridColumn("DCTO3", K::Calculated, 8, TRADUCE_("Dcto3"), Right),
        ui::gridColumn("TEXTO2", K::Text, 12, TRADUCE_("Referencia"), Right),
        ui::gridColumn("TEXTO3", K::Text, 36, TRADUCE_("Mas información"), 0),
        ui::gridColumn("GRUPO", K::Text, 8, TRADUCE_("Grupo"), 0),
        ui::gridColumn("PXQ", K::Calculated, 12, TRADUCE_("Importe bruto"), Right),
        ui::gridColumn("ALMACEN", K::Calculated, 13, TRADUCE_("Almacén"), Centre),
        ui::gridColumn("FAMILIA", K::Calculated, 13, TRADUCE_("Familia"), 0),
        ui::gridColumn("CLIENTE", K::Calculated, 48, TRADUCE_("Cliente"), 0),
        ui::gridColumn("PROVEEDOR", K::Calculated, 48, TRADUCE_("Proveedor"), 0)});
}

runtime::Value VMOVART::COLUMNA(runtime::Symbol key) {
    return runtime::Value(movements_.COLUMNA(key.name()));
}

runtime::Value VMOVART::FILTRODAME(std::string_view field) {
    return movements_.FILTRODAME(std::string(field));
}

std::vector<printing::ComputedField> VMOVART::computedFields() {
    static constexpr const char* kFields[][2] = {
        {"FAMILIA", "Familia"}, {"CLIENTE", "Cliente"}, {"PROVEEDOR", "Proveedor"}};
    std::vector<printing::ComputedField> fields;
    for (const auto& [name, caption] : kFields) {
        fields.push_back(
            {name, core::TRADUCE_(caption), 'N', [this, key = std::string(name)](dbf::DBSERVER&) {
                 return movements_.FILTRODAME(key);
             }});
    }
    return fields;
}

std::function<std::optional<std::string>()> VMOVART::filterChoice(std::string_view field) {
    if (field == "FAMILIA") return [this] { return familyFilterValues(surface().widget()); };
    if (field == "ARTICULO") return [this] { return itemFilterValues(surface().widget()); };
    return {};
}

std::vector<printing::CLCOLREPORT> VMOVART::reportColumns() {
    std::vector<printing::CLCOLREPORT> columns = ItemMovements::FR_();
    customers_ = std::make_unique<invoicing::ZI_CLIENTE>();
    customers_->FR_(columns);
    suppliers_ = std::make_unique<invoicing::ZI_PROVEEDOR>();
    suppliers_->FR_(columns);
    return columns;
}

void VMOVART::IMPRIME() {
    std::vector<printing::CLCOLREPORT> columns = reportColumns();
    printing::JFORMREPORT(surface().widget(), &movements_.lines(), *this,
                          settings::companySettings().IDNOMBRE,
                          core::TRADUCE_("Movimientos de artículos"), data::kApuntesAlbaranes,
                          std::move(columns), false, false, printing::kLandscape);
}

runtime::Value VMOVART::IMPNUEVOREGISTRO(bool first) {
    data::FAPUNTES& lines = movements_.lines();
    if (first) {
        lines.GOTOP();
    } else {
        lines.SKIP();
    }
    return runtime::Value(!lines.EOF_());
}

runtime::Value VMOVART::IMPFUNCION(runtime::Symbol key) {
    // A party's columns only on the lines of its side, and only when both
    // the document and the party are there.
    const bool customer = customers_ && customers_->SICLAVE(key);
    if (customer || (suppliers_ && suppliers_->SICLAVE(key))) {
        const double party = movements_.NAGENTE(customer ? "CLIENTE" : "PROVEEDOR");
        if (party <= 0) return runtime::Value(std::string());
        const double found = customer ? data::LEECLIENTE(party, 2).asNumber()
                                      : data::LEEPROVEEDOR(party, 2).asNumber();
        if (found != party) return runtime::Value(std::string());
        return customer ? customers_->IMPFUNCION(key) : suppliers_->IMPFUNCION(key);
    }
    return movements_.IMPFUNCION(key.name());
}

ItemMovementsWindow::ItemMovementsWindow(QWidget* owner)
    : source_(movements_.lines()), logic_(source_, movements_), window_(owner, logic_) {
    logic_.MINLINEAS = 15;
    window_.setCaption(core::TRADUCE_("Consulta de movimientos de artículos"));
    logic_.SETUP(true, std::nullopt, "MovArticulos", false, true);
    window_.buildToolbar();
    logic_.SETUPVIDEO("35", VMOVART::columns(), 10);
    logic_.CONFFILTRO(data::kApuntesAlbaranes);
}

void EDICIONMOVART(QWidget* owner) {
    ItemMovementsWindow window(owner);
    window.window().SHOW();
}

}  // namespace vyr::commerce
