#include "commerce/windows/vinventarios.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounting/company_tables.h"
#include "accounting/document_renumbering.h"
#include "accounting/inter_company_transfer.h"
#include "commerce/item_prices.h"
#include "commerce/items.h"
#include "commerce/stock_counters.h"
#include "commerce/windows/line_rows.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/bulk_write_guard.h"
#include "common/number_format.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/falbaranes.h"
#include "data/field_formats.h"
#include "data/table_numbers.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/settings_globals.h"
#include "ui/grid_core.h"
#include "ui/windows/jgride.h"
#include "ui/windows/valtlista.h"

namespace vyr::commerce {

namespace {

using runtime::Symbol;
using runtime::Value;

constexpr int kOrdenFecha = 3;
constexpr int kNuevoTotal = 50;
constexpr int kNuevoParcial = 51;

ui::GridDefinition typed(const char* field, int kind, int width, const char* header, int align,
                         std::shared_ptr<const dbf::FIELDSPEC> spec) {
    ui::GridDefinition d = ui::gridEditColumn(Symbol(field), kind, width, core::TRADUCE_(header),
                                              align, ui::GridEdit::Text);
    d.DLV_EDICION_VARIOS.fieldSpec = std::move(spec);
    return d;
}

std::string qtext(const QLineEdit* e) { return platform::fromQString(e->text()); }

}  // namespace

VEINVENTARIOS::VEINVENTARIOS(QWidget* owner, std::uint32_t record, const std::string& kind)
    : QDialog(owner), doc_(record, kind), copyPosition_(doc_.loaded()) {
    using core::TRADUCE_;
    setObjectName(QStringLiteral("VEINVENTARIOS"));
    setWindowTitle(platform::toQString(TRADUCE_(record == 0 ? "Nuevo" : "Edición de un") + " " +
                                       TRADUCE_("inventario") + " " + inventoryKindText(kind)));
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto add = [this, buttons](const char* name, const char* caption, auto action) {
        auto* b = new QPushButton(platform::toQString(core::TRADUCE_(caption)), this);
        b->setObjectName(QString::fromLatin1(name));
        QObject::connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
    };
    add("ACEPTAR", "Aceptar", [this] {
        if (ACEPTAR()) accept();
    });
    add("CANCELAR", "Cancelar", [this] { reject(); });
    add("IMPRIMIR", "Imprimir", [this] { IMPRIMIR(); });
    add("FORMATOS", "Formatos", [this] { FORMATOS(); });
    add("OCCF2", "Subir", [this] { GRIDTECLACONTROL({}, 113); });
    add("OCCF3", "Bajar", [this] { GRIDTECLACONTROL({}, 114); });
    add("OCCF4", "Buscar", [this] { GRIDTECLACONTROL({}, 115); });
    add("OCCF5", "Insertar", [this] { GRIDTECLACONTROL({}, 116); });
    add("OCCF6", "Buscar - Prov", [this] { GRIDTECLACONTROL({}, 117); });
    add("OCCF7", "Copiar", [this] { GRIDTECLACONTROL({}, 118); });
    add("OCCF8", "Borrar", [this] { GRIDTECLACONTROL({}, 119); });
    if (!warehouses().empty()) add("OCCALMACEN", "Almacén", [this] { ALMACEN(); });
    buttons->addStretch();
    layout->addLayout(buttons);

    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(platform::toQString(TRADUCE_("Fecha :")), this));
    date_ = new QLineEdit(this);
    date_->setObjectName(QStringLiteral("ODCFECHA"));
    header->addWidget(date_);
    header->addWidget(new QLabel(platform::toQString(TRADUCE_("Número :")), this));
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("ODCCNUMERO"));
    header->addWidget(number_);
    series_ = new QLabel(this);
    series_->setObjectName(QStringLiteral("ODCPLANTILLA"));
    header->addWidget(series_, 1);
    layout->addLayout(header);

    grid_ = new ui::JGRIDE(this, *this);
    grid_->setObjectName(QStringLiteral("ODCDLV"));
    grid_->setMinimumSize(720, 320);
    layout->addWidget(grid_, 1);
    namespace K = ui::GridKind;
    using ui::GridAlign::Right;
    definitions_ = std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        typed("CODIGO", K::Text, 12, "Código", Right, std::make_shared<data::C20M>()),
        typed("TEXTO", K::Text, 44, "Texto", 2, std::make_shared<data::FECADENAVAR>(128)),
        typed("CANTIDAD", K::Calculated, 12, "Cantidad", Right,
              std::make_shared<data::FEIMPORTESVAR>(
                  static_cast<int>(settings::companySettings().DECCANTIDADES))),
        typed("PRECIO", K::Calculated, 12, "Precio", Right,
              std::make_shared<data::FEIMPORTESVAR>(
                  static_cast<int>(settings::companySettings().DECPRECIOS))),
        typed("DCTO1", K::Calculated, 8, "Dcto", Right, std::make_shared<data::FE5_2>()),
        ui::gridColumn("IMPORTE", K::Calculated, 12, core::TRADUCE_("Importe"), Right),
        ui::gridColumn("ACTUALIZAR", K::Calculated, 5, core::TRADUCE_("Act."), 1),
        typed("EAN13", K::Text, 12, "EAN13", 2, std::make_shared<data::FE13N>()),
        ui::gridColumn("ALMACEN", K::Calculated, 13, core::TRADUCE_("Almacén"), 2),
        ui::gridColumn("FAMILIA", K::Calculated, 13, core::TRADUCE_("Familia"), 2)});
    grid_->SETUP(&doc_.lines(), definitions_);
    grid_->core().SIEDITABLE(true).SILINEACOMPLETA(false);

    auto* footer = new QHBoxLayout;
    footer->addWidget(new QLabel(platform::toQString(TRADUCE_("Observaciones")), this));
    notes_ = new QLineEdit(this);
    notes_->setObjectName(QStringLiteral("ODCNOTAS"));
    footer->addWidget(notes_, 1);
    footer->addWidget(new QLabel(platform::toQString(TRADUCE_("Suma de importes")), this));
    sum_ = new QLabel(this);
    sum_->setObjectName(QStringLiteral("ODCSUMA"));
    sum_->setMinimumWidth(100);
    footer->addWidget(sum_);
    layout->addLayout(footer);

    auto& headers = accounting::companyTable<data::FALBINV>(data::kInventario);
    numbering_.INIT(this, data::kInventario, &headers, 2);
    numbering_.CONTROLES(this);
    runtime::Date day = runtime::Date::today();
    if (record == 0) {
        numbering_.NUEVO("", day);
    } else {
        headers.GOTO(record);
        day = headers.FECHA();
        numbering_.ANTIGUO();
        notes_->setText(platform::toQString(std::string(runtime::rtrim(doc_.notes()))));
    }
    date_->setText(platform::toQString(day.text(true)));
    numbering_.PONCONTROLES(day, {});
    PONIMPORTESUMA();

    InventoryPrintProtocol::Window window;
    window.dateText = [this] { return qtext(date_); };
    window.numberText = [this] { return qtext(number_); };
    window.notes = [this] { return qtext(notes_); };
    for (const ui::GridDefinition& d : *definitions_)
        window.columns.push_back({d.DLV_SIMBOLO, d.DLV_CABECERA});
    window.cell = [this](const std::string& field) {
        if (field == "CODIGO" || field == "TEXTO" || field == "EAN13")
            return std::string(runtime::alltrim(doc_.lines().FIELDGET(Value(field)).asString()));
        return COLUMNA(Symbol(field)).asString();
    };
    protocol_ = std::make_unique<InventoryPrintProtocol>(doc_, std::move(window));
    formats_ = printing::createFormats("AI", "ALBI", this, *protocol_);
}

void VEINVENTARIOS::IMPRIMIR() { formats_->PORDEFECTOIMPRIME("INV" + qtext(number_)); }

void VEINVENTARIOS::FORMATOS() { formats_->MENULANZA(true); }

VEINVENTARIOS::~VEINVENTARIOS() = default;

std::string VEINVENTARIOS::numberText() { return qtext(number_); }

void VEINVENTARIOS::showNumber(const std::string& text, bool editable) {
    number_->setText(platform::toQString(text));
    number_->setReadOnly(!editable);
}

void VEINVENTARIOS::showSeriesName(const std::string& name) {
    series_->setText(platform::toQString(name));
}

void VEINVENTARIOS::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    grid_->SETUPSIZE();
    refresh();
}

void VEINVENTARIOS::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (isVisible()) grid_->SETUPSIZE();
}

void VEINVENTARIOS::refresh() {
    grid_->core().REFRESH(2);
    grid_->update();
}

void VEINVENTARIOS::PONIMPORTESUMA() {
    sum_->setText(platform::toQString(common::PNUMERO(doc_.IMPORTESUMA())));
}

Value VEINVENTARIOS::COLUMNA(Symbol field) {
    ui::JTABLA& t = doc_.lines();
    const std::string f = field.name();
    const double n = t.FIELDGET(Value(f)).isNumber() ? t.FIELDGET(Value(f)).asNumber() : 0;
    if (f == "IMPORTE") return Value(common::PNUMERO(doc_.IMPORTEACTUAL()));
    if (f == "ACTUALIZAR") return Value(t.FIELDGET(Value(f)).asLogical() ? "X" : "");
    if (f == "ALMACEN")
        return Value(runtime::alltrim(t.FIELDGET(Value("TIPO")).asString()).empty()
                         ? std::string()
                         : warehouseName(t.FIELDGET(Value(f)).asString()));
    if (f == "FAMILIA") return Value(families_.TEXTOUNA(static_cast<int>(n)));
    if (common::ESCERO3(n)) return Value(std::string());
    if (f == "CANTIDAD") return Value(PONDECQ(n));
    if (f == "PRECIO") return Value(PONDECP(n));
    return Value(common::CPNUMERO(Value(n), 0, 2));
}

bool VEINVENTARIOS::GRIDSIEDITAMOS(Symbol, std::uint32_t, Symbol field) {
    return field.name() != "IMPORTE" && field.name() != "ACTUALIZAR";
}

bool VEINVENTARIOS::GRIDPONVALOR(Symbol, std::uint32_t record, Symbol field, const Value& value) {
    ui::JTABLA& t = doc_.lines();
    t.GOTO(static_cast<long>(record));
    const std::string f = field.name();
    if (f == "CODIGO" || f == "EAN13") {
        doc_.CAMBIACODIGOEAN13(std::string(runtime::alltrim(value.asString())), f,
                               f == "CODIGO" ? 4 : 5, shown());
    } else {
        t.FIELDPUT(Value(f), value);
    }
    doc_.ensureBlankRows();
    PONIMPORTESUMA();
    refresh();
    return true;
}

void VEINVENTARIOS::GRIDTECLACONTROL(Symbol, int key) {
    LineRows rows{doc_.lines(), "",
                  [this](const runtime::Array& item) { doc_.CAMBIACEART(item, shown()); },
                  [this] {
                      doc_.ensureBlankRows();
                      return true;
                  },
                  copyPosition_};
    if (!lineRowCommand(this, rows, key)) return;
    copyPosition_ = rows.copyPosition;
    doc_.ensureBlankRows();
    PONIMPORTESUMA();
    refresh();
    grid_->setFocus();
}

void VEINVENTARIOS::ALMACEN() {
    const std::optional<std::string> code = chooseWarehouseCode(this);
    if (!code) return;
    doc_.setWarehouse(*code);
    refresh();
}

bool VEINVENTARIOS::ACEPTAR() {
    using core::TRADUCE_;
    grid_->commitEdit();
    const runtime::Date day = runtime::Date::fromText(qtext(date_));
    if (day.empty()) {
        core::MUESTRAERROR(TRADUCE_("Falta indicar la fecha"));
        date_->setFocus();
        return false;
    }
    if (const std::optional<std::string> fault = doc_.CONTROLERRORESART()) {
        core::MUESTRAERROR(*fault);
        return false;
    }
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    saved_ = doc_.GRABADATOS(
        day, qtext(notes_), [this](data::FALBINV&) { numbering_.GRABA(); }, shown());
    return true;
}

VINVENTARIOS::VINVENTARIOS(ui::ListSource& source, data::FALBINV& inventories)
    : ui::ListWindowCore(source), inventories_(inventories) {}

std::shared_ptr<ui::GridDefinitions> VINVENTARIOS::columns() {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
    return std::make_shared<ui::GridDefinitions>(
        ui::GridDefinitions{ui::gridColumn("NUMERO", K::Calculated, 18, TRADUCE_("Número"), 1),
                            ui::gridColumn("FECHA", K::Date, 20, TRADUCE_("Fecha"), 1),
                            ui::gridColumn("TIPO", K::Calculated, 20, TRADUCE_("Tipo"), 2),
                            ui::gridColumn("APUNTES", K::Number, 7, TRADUCE_("Apuntes"), 3),
                            ui::gridColumn("NOTAS", K::Text, 20, TRADUCE_("Observaciones"), 2)});
}

Value VINVENTARIOS::COLUMNA(Symbol key) {
    if (key.name() == "TIPO") return Value(inventoryKindText(inventories_.TIPO()));
    if (key.name() == "NUMERO") {
        settings::DocumentoNumerado d;
        d.TIPONUM = inventories_.TIPONUM();
        d.CNUMERO = static_cast<long long>(inventories_.CNUMERO());
        d.FECHA = inventories_.FECHA();
        d.CNUMALT = inventories_.CNUMALT();
        return Value(std::string(runtime::alltrim(
            settings::PLANTALB(settings::companySettings(), d, data::kInventario))));
    }
    return {};
}

std::uint32_t VINVENTARIOS::EDITAUNO(std::uint32_t record, const std::string& kind) {
    VEINVENTARIOS editor(surface().widget(), record, kind);
    editor.exec();
    return editor.saved();
}

Value VINVENTARIOS::EDITA(std::uint32_t record) {
    if (record == 0) {
        using core::TRADUCE_;
        const long choice = ui::ALTLISTASIMPLE(
            surface().widget(),
            {TRADUCE_("Inventario Total"), "%" + TRADUCE_("Inventario Parcial")}, 0);
        if (choice == 1 || choice == 2) OTROS(choice == 1 ? kNuevoTotal : kNuevoParcial);
        return Value(false);
    }
    const std::uint32_t saved = EDITAUNO(record, inventories_.TIPO());
    return saved ? Value(double(saved)) : Value(false);
}

Value VINVENTARIOS::BORRA() { return Value(BORRAINVENTARIO(inventories_)); }

Value VINVENTARIOS::OTROS(int item) {
    using core::TRADUCE_;
    bool changed = false;
    QWidget* owner = surface().widget();
    if (item == 1) {
        changed = accounting::CAMBIARNUMERACION(owner, data::kInventario);
    } else if (item == 2) {
        changed = CAMBIATIPO(inventories_);
    } else if (item == 3) {
        accounting::TRASVASEEXPORTA(owner, data::kInventario, TRADUCE_("inventarios"));
    } else if (item == 4) {
        accounting::TRASVASEIMPORTA(owner, data::kInventario, TRADUCE_("inventarios"));
        recountAllItems();
        inventories_.GOBOTTOM();
        changed = true;
    } else if (item == kNuevoTotal || item == kNuevoParcial) {
        changed = EDITAUNO(0, item == kNuevoTotal ? "T" : "%") != 0;
    }
    if (changed && grid()) grid()->REFRESH();
    return {};
}

InventoryList::InventoryList(QWidget* owner)
    : inventories_(accounting::companyTable<data::FALBINV>(data::kInventario, kOrdenFecha)),
      source_(inventories_),
      logic_(source_, inventories_),
      window_(owner, logic_) {
    using core::TRADUCE_;
    inventories_.GOBOTTOM();
    logic_.MINLINEAS = 15;
    window_.setCaption(TRADUCE_("Edición de Inventarios"));
    logic_.SETUP(true,
                 runtime::Array{Value("?" + TRADUCE_("Cambio de número")),
                                Value("%" + TRADUCE_("Cambio de tipo al inventario actual")),
                                Value::array({Value("%" + TRADUCE_("Trasvase entre empresas")),
                                              Value(TRADUCE_("Exportar")),
                                              Value("%?" + TRADUCE_("Importar"))})},
                 "Inventarios", true, false);
    window_.buildToolbar();
    logic_.SETUPVIDEO("34", VINVENTARIOS::columns(), 5);
}

void EDICIONINVENTARIOS(QWidget* owner) {
    InventoryList list(owner);
    list.window().SHOW();
}

}  // namespace vyr::commerce
