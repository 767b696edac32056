/*
 * Shows one item in a dialog and writes it back to the item table with its characteristics, mark
 * and picture. editItem makes the dialog, fills it from a record with DBF2VARIABLES_ or COPIA_ and
 * shows it; CONTROLERRORES checks what was typed, GRABADATOS_ stores it and SIGUE_ says whether
 * entry goes on. Labels only display: the family, supplier and type numbers that get saved live in
 * family_, supplier_ and types_, and record_ at 0 means a new item. The item table is a shared
 * cursor, so methods place it on the record before they read from it. Choosers opened from here
 * answer through the global GR_DATOS, which is read at once and then cleared.
 */
#include "commerce/windows/vearticulos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include "accounting/operation_types.h"
#include "accounting/windows/clmarcaex.h"
#include "accounting/windows/voperaciones.h"
#include "commerce/item_editing.h"
#include "commerce/item_prices.h"
#include "commerce/stock_counters.h"
#include "commerce/windows/stock_card_window.h"
#include "commerce/windows/vfamilias.h"
#include "common/amount_texts.h"
#include "common/windows/bitmap_resources.h"
#include "common/windows/lanzamenu.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/farticulos.h"
#include "data/field_formats.h"
#include "data/party_lookup.h"
#include "data/table_numbers.h"
#include "invoicing/vat_types.h"
#include "invoicing/windows/viva.h"
#include "parties/windows/control_helpers.h"
#include "parties/windows/edicionclientes.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/windows/cell_editing.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/valtlista.h"

namespace vyr::commerce {

namespace {

// The type numbers of the item (0: the default of their kind), each with
// its "follows the default" check box and its search button: {text, check,
// search, VAT (else operation), kind of its types}.
struct TypeControls {
    int edit, check, search;
    bool vat;
    const char* kind;
};

using platform::ControlKind;
namespace Style = platform::ControlStyle;

// An id belongs either to a template control, reached through control(id), or to a typed field
// that the constructor makes and keeps in fields_. The helpers let fields_ win when both could
// answer, so a number must not be used for two controls.
enum Id {
    kCodigo = 100,
    kNombre = 101,
    kEan = 102,
    kPventa = 103,
    kDcto1 = 104,
    kDcto2 = 105,
    kDcto3 = 106,
    kTotalVenta = 157,
    kIvaV = 134,
    kOpV = 127,
    kPcompra = 115,
    kPdcto1 = 116,
    kPdcto2 = 117,
    kPdcto3 = 118,
    kTotalCompra = 177,
    kIvaC = 160,
    kOpC = 161,
    kTipo = 163,
    kFamilia = 141,
    kBuscarFamilia = 113,
    kFamiliaA = 178,
    kQuitarFamilia = 128,
    kEditarFamilias = 112,
    kFoto = 111,
    kProveedor = 135,
    kBuscarProveedor = 114,
    kQuitarProveedor = 124,
    kUbicacion = 121,
    kNotas = 132,
    kFinvent = 129,
    kQinvent = 172,
    kQcompras = 171,
    kQventas = 170,
    kQstock = 130,
    kMinimo = 122,
    kRecalcular = 123,
    kRehacer = 131,
    kDefOpV = 107,
    kDefIvaV = 108,
    kBuscarOpV = 109,
    kBuscarIvaV = 110,
    kDefOpC = 119,
    kDefIvaC = 120,
    kBuscarOpC = 125,
    kBuscarIvaC = 126,
    kVerMovimientos = 179,
    kMarca = 180,
};

// The position in this table is also the index into types_: 0 sales operation, 1 sales VAT, 2
// purchase operation, 3 purchase VAT. The layout, DBF2VARIABLES_ and GRABADATOS_ write those
// indexes out, so a changed order would store a type in the wrong field. The letter means
// something only together with the VAT flag: "R" stands both for a VAT kind and for an operation
// kind.
constexpr TypeControls kTypes[] = {{kOpV, kDefOpV, kBuscarOpV, false, "E"},
                                   {kIvaV, kDefIvaV, kBuscarIvaV, true, "R"},
                                   {kOpC, kDefOpC, kBuscarOpC, false, "R"},
                                   {kIvaC, kDefIvaC, kBuscarIvaC, true, "S"}};

// The template leaves gaps for the typed fields and the characteristics grid, which the
// constructor and setUpGrid place by their own coordinates in the same units. Moving a section
// here means moving those entries as well.
platform::DialogTemplate vEArticulos() {
    platform::DialogTemplate t;
    t.name = "vEArticulos";
    t.width = 514;
    t.height = 318;
    // Captions carry id 0 because nothing looks them up afterwards; a control that code must reach
    // needs an id of its own.
    auto label = [&t](int x, int y, int w, const char* text) {
        t.controls.push_back({0, ControlKind::StaticText, "", x, y, w, 10, text, Style::Right});
    };
    // A bordered text the user cannot type into; setText fills it through its QLabel branch, and
    // text() does not read it back.
    auto shown = [&t](int id, const char* name, int x, int y, int w) {
        t.controls.push_back({id, ControlKind::StaticText, name, x, y, w, 12, "", Style::Border});
    };
    auto button = [&t](int id, const char* name, int x, int y, int w, const char* text) {
        t.controls.push_back({id, ControlKind::Button, name, x, y, w, 14, text});
    };
    // A section: a frame whose heading is bold on a blue band along its top.
    auto section = [&t](int x, int y, int w, int h, const char* heading) {
        t.controls.push_back({0, ControlKind::GroupBox, "", x, y, w, h});
        platform::DialogControl band(0, ControlKind::StaticText, "", x, y, w, 10, heading,
                                     Style::None, platform::ControlFont{"MS Sans Serif", 8, true});
        band.backgroundColor = 0x0080C0;
        t.controls.push_back(band);
    };
    label(4, 8, 60, "Código :");
    label(160, 8, 40, "Tipo :");
    t.controls.push_back({kTipo, ControlKind::ComboBox, "ODCTIPO", 204, 6, 90, 60});
    label(300, 8, 70, "Código de barras :");
    label(4, 24, 60, "Nombre :");
    label(4, 40, 60, "Familia :");
    shown(kFamilia, "ODCFAMILIA", 68, 38, 150);
    button(kBuscarFamilia, "OCCBUSCARFAMILIA", 220, 37, 16, "...");
    button(kFamiliaA, "OCCBUSCARFAMILIAA", 238, 37, 16, "A");
    button(kQuitarFamilia, "OCCQUITARFAMILIA", 256, 37, 16, "-");
    button(kEditarFamilias, "OCCEDITARFAMILIAS", 274, 37, 60, "Editar Familias");
    button(kFoto, "OCCFOTO", 454, 37, 50, "Imagen");
    label(4, 56, 60, "Proveedor :");
    shown(kProveedor, "ODCPROVEEDOR", 68, 54, 150);
    button(kBuscarProveedor, "OCCBUSCARPROVEEDOR", 220, 53, 16, "...");
    button(kQuitarProveedor, "OCCQUITARPROVEEDOR", 238, 53, 16, "-");
    label(270, 56, 60, "Ubicación :");
    t.controls.push_back({kMarca, ControlKind::ComboBox, "ODCMARCA", 458, 54, 50, 60});

    section(4, 72, 250, 76, "Venta");
    label(8, 86, 70, "Precio de venta :");
    label(8, 102, 70, "Descuentos :");
    shown(kTotalVenta, "ODCDCTOTOTALVENTA", 180, 100, 36);
    button(kRehacer, "OCCREHACERDCTOS", 218, 99, 32, "Rehacer");
    auto type = [&](int y, int x, const char* caption, const TypeControls& c, const char* name,
                    const char* check, const char* search) {
        // The sales operation's box carries its chain picture beside it.
        const int box = c.check == kDefOpV ? 24 : 12;
        // The caption gives up the width the box needs, so the box ends at x + 86 in either case.
        // With 12 the caption is 70 wide and the box starts at x + 74; with 24 it is 58 wide and
        // the box starts at x + 62.
        label(x, y + 2, 82 - box, caption);
        t.controls.push_back({c.check, ControlKind::CheckBox, check, x + 86 - box, y + 2, box, 10});
        shown(c.edit, name, x + 88, y, 140);
        button(c.search, search, x + 230, y - 1, 16, "...");
    };
    type(116, 8, "Tipo de ingreso :", kTypes[0], "ODCOPERACIONV", "ODCDEFOPV",
         "OCCBUSCAROPERACIONV");
    type(132, 8, "IVA repercutido :", kTypes[1], "ODCIVAV", "ODCDEFIVAV", "OCCBUSCARIVAV");

    section(258, 72, 250, 76, "Compra");
    label(262, 86, 70, "Precio compra :");
    label(262, 102, 70, "Dctos :");
    shown(kTotalCompra, "ODCDCTOTOTALCOMPRA", 434, 100, 36);
    type(116, 262, "Tipo de gasto :", kTypes[2], "ODCOPERACIONC", "ODCDEFOPC",
         "OCCBUSCAROPERACIONC");
    type(132, 262, "IVA soportado :", kTypes[3], "ODCIVAC", "ODCDEFIVAC", "OCCBUSCARIVAC");

    section(4, 150, 504, 40, "Inventario");
    label(8, 169, 40, "Fecha inv :");
    shown(kFinvent, "ODCFINVENTARIO", 50, 167, 50);
    // Initial + bought - sold = in stock.
    const std::pair<int, const char*> figures[] = {{kQinvent, "ODCQINVENT"},
                                                   {kQcompras, "ODCQCOMPRAS"},
                                                   {kQventas, "ODCQVENTAS"},
                                                   {kQstock, "ODCQSTOCK"}};
    const char* captions[] = {"Inicial", "Compras", "Ventas", "En stock"};
    const char* operators[] = {"+", "-", "="};
    // The boxes are 44 wide and start 54 apart, which leaves 10 for the sign between them: the
    // first runs from 104 to 148, its "+" from 148 to 158, and the second box starts at 158. Four
    // boxes have three signs, hence the test on i.
    for (int i = 0; i < 4; ++i) {
        const int x = 104 + 54 * i;
        label(x, 161, 44, captions[i]);
        shown(figures[i].first, figures[i].second, x, 171, 44);
        if (i < 3)
            t.controls.push_back({0, ControlKind::StaticText, "", x + 44, 172, 10, 10, operators[i],
                                  Style::Centered});
    }
    label(320, 173, 40, "Mínimo :");
    button(kRecalcular, "OCCRECALCULAR", 410, 170, 46, "Recalcular");
    button(kVerMovimientos, "OCCVERMOVIMIENTOS", 458, 170, 46, "Ver movim.");

    section(4, 192, 300, 122, "Características");
    section(308, 192, 200, 122, "Notas");
    t.controls.push_back({kNotas, ControlKind::MultiLineEdit, "ODCNOTAS", 312, 204, 192, 106});
    // All captions are converted in one pass, so each control has to be pushed before this loop,
    // and a literal above must not be converted on its own or it would go through twice.
    for (platform::DialogControl& c : t.controls) c.text = runtime::w1252(c.text);
    return t;
}

std::string trimmed(std::string_view s) { return std::string(runtime::alltrim(s)); }

}  // namespace

// Only builds and connects the controls. mark_, picture_ and pictureButton_ are made by
// DBF2VARIABLES_, so one of the two loading methods must run before the dialog is used: FOTO and
// GRABADATOS_ use those pointers without a test.
VEARTICULOS::VEARTICULOS(QWidget* owner) : ui::JDDW(owner, vEArticulos()) {
    setObjectName(QStringLiteral("VEARTICULOS"));
    // The typed fields show and take their values through their pictures:
    // codes and the place in capitals, the bar code as 13 digits, discounts
    // as "99.99", prices and the minimum with the company's price and
    // quantity decimals.
    const data::C20M code;
    const data::C128 name;
    const data::FE13N barCode;
    const data::FE5_2 discount;
    const data::FEIMPORTESVAR price(static_cast<int>(settings::companySettings().DECPRECIOS));
    const data::FEIMPORTESVAR quantity(static_cast<int>(settings::companySettings().DECCANTIDADES));
    struct Masked {
        int id;
        const char* name;
        int x, y, width;
        const dbf::FIELDSPEC& spec;
    };
    // The positions fit the gaps in the template. The sale discounts start at 82, 114 and 146 and
    // end at 176, just before their total box at 180; the purchase ones end at 430, before the box
    // at 434.
    const Masked masked[] = {{kCodigo, "ODCCODIGO", 68, 6, 90, code},
                             {kEan, "ODCEAN13", 374, 6, 80, barCode},
                             {kNombre, "ODCNOMBRE", 68, 22, 386, name},
                             {kUbicacion, "ODCUBICACION", 334, 54, 120, code},
                             {kPventa, "ODCPVENTA", 82, 84, 70, price},
                             {kDcto1, "ODCDCTOVENTA", 82, 100, 30, discount},
                             {kDcto2, "ODCDCTOVENTA2", 114, 100, 30, discount},
                             {kDcto3, "ODCDCTOVENTA3", 146, 100, 30, discount},
                             {kPcompra, "ODCPCOMPRA", 336, 84, 70, price},
                             {kPdcto1, "ODCDCTOCOMPRA", 336, 100, 30, discount},
                             {kPdcto2, "ODCDCTOCOMPRA2", 368, 100, 30, discount},
                             {kPdcto3, "ODCDCTOCOMPRA3", 400, 100, 30, discount},
                             {kMinimo, "ODCMINIMO", 362, 171, 46, quantity}};
    for (const Masked& m : masked)
        fields_[m.id] = parties::maskedField(*this, m.name, m.x, m.y, m.width, m.spec);
    // Must come before setTabOrder, which links the grid into the Tab chain.
    setUpGrid();
    // The family's and the supplier's search and clear buttons show their
    // pictures; the sales operation's default box its chain.
    for (const auto& [id, picture] : {std::pair<int, QPixmap>{kBuscarFamilia, common::BMPBUSCAR{}},
                                      {kBuscarProveedor, common::BMPBUSCAR{}},
                                      {kQuitarFamilia, common::BMPMENOS{}},
                                      {kQuitarProveedor, common::BMPMENOS{}}}) {
        control<QPushButton>(id)->setIcon(QIcon(picture));
        // The template gave these buttons "..." or "-" as text, which would otherwise stand beside
        // the picture.
        control<QPushButton>(id)->setText({});
    }
    control<QCheckBox>(kDefOpV)->setIcon(QIcon(common::BMPCADENA{}));
    control(kNotas)->installEventFilter(this);
    // Each entry carries the kind's code as its data. Loading finds the entry by that code and
    // saving reads it back, so the shown text and the order of the list can change without
    // touching stored items.
    auto* kinds = control<QComboBox>(kTipo);
    for (const ItemKind& k : TIPOARTICULOS())
        kinds->addItem(platform::toQString(k.text), platform::toQString(k.code));
    // This local name hides QObject::connect inside the constructor, which is why the other
    // connections below spell out the class. Giving the dialog as receiver ends the connections
    // with it.
    auto connect = [this](int id, auto action) {
        QObject::connect(control<QPushButton>(id), &QPushButton::clicked, this, action);
    };
    connect(kBuscarFamilia, [this] {
        if (families_.NFAMILIAS() == 0) return;
        // The menu is built at its first use and kept; the family editor's button rebuilds it
        // after changes.
        if (families_.AMENU().empty()) families_.PREPARAMENU();
        // The command less 5000 is the entry asked of DAMEMENULISTA, so 5003 asks for entry 3; the
        // first command handed to the menu has to agree with that 5000. When no family comes back,
        // the item keeps the one it has.
        const int command = common::LANZAMENU(this, families_.AMENU(), ui::Cmd::FirstOther);
        if (const std::optional<Family> chosen = families_.DAMEMENULISTA(command - 5000))
            PONFAMILIA(chosen->number, true);
    });
    connect(kFamiliaA, [this] {
        // The names are copied in the order of this list, so the chosen place leads back to the
        // family number. The answer counts from 1: 1 takes element 0, and anything outside 1 to
        // the size of the list changes nothing.
        const auto sorted = families_.ALISTAORDENADA();
        std::vector<std::string> names;
        for (const auto& [name, number] : sorted) names.push_back(name);
        const long chosen = ui::ALTLISTASIMPLE(this, names, 0);
        if (chosen >= 1 && chosen <= static_cast<long>(sorted.size()))
            PONFAMILIA(sorted[static_cast<std::size_t>(chosen - 1)].second, true);
    });
    connect(kQuitarFamilia, [this] { PONFAMILIA(0); });
    connect(kEditarFamilias, [this] {
        EDICIONFAMILIAS(this);
        // families_ holds what was read earlier, so it is read again before the lookup below;
        // otherwise a deleted family would still be found and a new one would be missing from the
        // menu.
        families_.LEERFICHERO().PREPARAMENU();
        // A family deleted in the editor leaves the item without family.
        PONFAMILIA(families_.find(family_) ? family_ : 0);
    });
    connect(kBuscarProveedor, [this] {
        parties::EDICIONPROVEEDORES(this, true, false, 0);
        // Without an answer the supplier stays as it was. With one, element 1 is the number kept
        // for saving and element 2 the name shown. The answer is copied first and cleared in both
        // cases, so the next chooser cannot find an old one.
        if (core::GR_CONDATOS()) {
            const runtime::Array chosen = *core::GR_DATOS.asArray();
            supplier_ = chosen.at(1).asNumber();
            setText(kProveedor, "  " + trimmed(chosen.at(2).asString()));
        }
        core::GR_LIMPIA();
    });
    connect(kQuitarProveedor, [this] {
        supplier_ = 0;
        setText(kProveedor, "  ");
    });
    connect(kRecalcular, [this] { RECALCULAR(); });
    connect(kVerMovimientos, [this] { VERMOVIMIENTOS(); });
    connect(kFoto, [this] { FOTO(); });
    connect(kRehacer, [this] { REHACERDCTOS(); });
    for (std::size_t i = 0; i < std::size(kTypes); ++i) {
        const TypeControls& c = kTypes[i];
        // Runs for a tick made by the user; setType silences it. Ticking drops the named type.
        // Unticking leaves 0 in place for showType, which then replaces it with the number of the
        // current default.
        QObject::connect(control<QCheckBox>(c.check), &QCheckBox::toggled, this,
                         [this, i](bool byDefault) {
                             if (byDefault) types_[i] = 0;
                             showType(i);
                         });
        connect(c.search, [this, i] { chooseType(i); });
    }
    // The combined discount is refreshed when a field is left or Enter is pressed, not at each
    // key. Values set by code do not count as finished editing, so methods that set discounts call
    // showTotals themselves.
    for (int id : {kDcto1, kDcto2, kDcto3, kPdcto1, kPdcto2, kPdcto3})
        QObject::connect(fields_.at(id), &QLineEdit::editingFinished, this,
                         [this] { showTotals(); });
    setTabOrder();
    core::W_(this);
}

void VEARTICULOS::setTabOrder() {
    // The typed fields are made after the template's controls; Tab goes
    // through the dialog as it reads, row by row.
    const int order[] = {kCodigo,
                         kTipo,
                         kEan,
                         kNombre,
                         kBuscarFamilia,
                         kFamiliaA,
                         kQuitarFamilia,
                         kEditarFamilias,
                         kFoto,
                         kBuscarProveedor,
                         kQuitarProveedor,
                         kUbicacion,
                         kMarca,
                         kPventa,
                         kDcto1,
                         kDcto2,
                         kDcto3,
                         kRehacer,
                         kDefOpV,
                         kBuscarOpV,
                         kDefIvaV,
                         kBuscarIvaV,
                         kPcompra,
                         kPdcto1,
                         kPdcto2,
                         kPdcto3,
                         kDefOpC,
                         kBuscarOpC,
                         kDefIvaC,
                         kBuscarIvaC,
                         kMinimo,
                         kRecalcular,
                         kVerMovimientos};
    QWidget* previous = nullptr;
    // Qt links Tab stops pair by pair, so each pair has to start at the widget where the previous
    // one ended. The loop ends on the movements button, from which the grid and then the notes are
    // joined.
    for (int id : order) {
        QWidget* next = fields_.contains(id) ? fields_.at(id) : control(id);
        if (previous) QWidget::setTabOrder(previous, next);
        previous = next;
    }
    QWidget::setTabOrder(previous, grid_);
    QWidget::setTabOrder(grid_, control(kNotas));
}

void VEARTICULOS::LAPRIMERAVEZ() { fields_.at(kCodigo)->setFocus(); }

bool VEARTICULOS::eventFilter(QObject* watched, QEvent* event) {
    // Enter inside the notes makes a new line; once they are left, Enter
    // moves on to the next field.
    const bool focus = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
    // Entering the notes passes false and leaving them passes true. The event is only observed
    // here and still goes on to the base filter.
    if (watched == control(kNotas) && focus && ACTIVA())
        ENTERMUEVE(event->type() == QEvent::FocusOut);
    return ui::JDDW::eventFilter(watched, event);
}

// Defined here because the members held by unique_ptr need their complete types to be deleted, and
// this is where those headers are included.
VEARTICULOS::~VEARTICULOS() = default;

void VEARTICULOS::setUpGrid() {
    grid_ = new QTableWidget(20, 3, this);
    grid_->setObjectName(QStringLiteral("ODCDLV"));
    grid_->setGeometry(units().toPixels(8, 202, 292, 108));
    grid_->setHorizontalHeaderLabels({QStringLiteral("N"),
                                      platform::toQString(core::TRADUCE_("Característica")),
                                      QStringLiteral("Dato")});
    grid_->verticalHeader()->hide();
    // Rows and header 18 high; the columns 3, 17 and 19 characters wide,
    // neither resized nor moved by the user.
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(18);
    grid_->horizontalHeader()->setFixedHeight(18);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setSectionsMovable(false);
    // The width of a "0" stands for one character, so the columns follow the font. With a digit 7
    // pixels wide they become 29, 127 and 141 pixels, the 8 being a margin.
    const int character = grid_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (const auto& [column, characters] : {std::pair{0, 3}, {1, 17}, {2, 19}})
        grid_->setColumnWidth(column, characters * character + 8);
    // A characteristic's value: 20 characters of any kind.
    ui::setUpTextColumn(grid_, 2, 20);
    // Every cell gets an item here because loading, saving and PONFAMILIA use item(row, column)
    // without testing for null. The number and the label are made read-only; only the value can be
    // typed.
    for (int row = 0; row < 20; ++row) {
        for (int column = 0; column < 2; ++column) {
            auto* cell = new QTableWidgetItem(column == 0 ? QString::number(row + 1) : QString());
            cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            cell->setForeground(QColor(0, 0, 0));
            cell->setBackground(QColor(225, 225, 225));
            grid_->setItem(row, column, cell);
        }
        grid_->setItem(row, 2, new QTableWidgetItem());
    }
    // The value is the column one types into.
    grid_->setCurrentCell(0, 2);
}

// Reads a typed field or the notes; any other control gives an empty string.
std::string VEARTICULOS::text(int id) const {
    if (fields_.contains(id)) return fields_.at(id)->VALUE().asString();
    if (auto* m = control<QPlainTextEdit>(id)) return platform::fromQString(m->toPlainText());
    return {};
}

// Only for ids kept in fields_: at() throws for any other, so a label's id must not be passed.
double VEARTICULOS::number(int id) const { return fields_.at(id)->VALUE().asNumber(); }

void VEARTICULOS::setNumber(int id, double value) {
    fields_.at(id)->VALUE__(runtime::Value(value));
}

// The branch depends on what the id turns out to be, with the typed fields first. An id that fits
// none of the three is passed over silently.
void VEARTICULOS::setText(int id, const std::string& value) {
    QWidget* w = control(id);
    if (fields_.contains(id)) {
        fields_.at(id)->VALUE__(runtime::Value(value));
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        m->setPlainText(platform::toQString(value));
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(platform::toQString(value));
    }
}

void VEARTICULOS::setType(std::size_t i, double number) {
    types_[i] = static_cast<int>(number);
    QCheckBox* byDefault = control<QCheckBox>(kTypes[i].check);
    // Keeps setChecked from running the toggled handler, so showType runs once, from the call
    // below. That call is needed anyway: Qt sends no signal when the box already had the wanted
    // state.
    const QSignalBlocker quiet(byDefault);
    byDefault->setChecked(types_[i] == 0);
    showType(i);
}

// Brings the text, the search button and types_[i] into line with the check box. A named type is
// read by its number, and 0 reads the default of the kind. A number that no longer reads becomes 0
// and its text is left blank.
void VEARTICULOS::showType(std::size_t i) {
    const TypeControls& c = kTypes[i];
    runtime::Array type;
    if (types_[i] != 0) {
        const runtime::Value read = c.vat ? invoicing::LEEIVA(c.kind, types_[i])
                                          : accounting::LEEOPERACION(c.kind, types_[i]);
        if (read.isArray()) type = *read.asArray();
    } else {
        type = c.vat ? invoicing::IVAPORDEFECTO(c.kind) : accounting::OPERACIONPORDEFECTO(c.kind);
        // Empties the shared answer after the default was looked up, so that nothing in it can
        // pass for a choice made in a chooser.
        core::GR_LIMPIA();
    }
    // Element 0 must not be zero for the type to count as found; element 2 is its number and
    // element 3 its name, so at least four elements are needed before any of them is used.
    const bool found = type.size() > 3 && type[0].asNumber() != 0;
    const bool byDefault = control<QCheckBox>(c.check)->isChecked();
    control(c.search)->setVisible(!byDefault);
    // Unticking turns following the default into naming that type.
    if (!byDefault && types_[i] == 0 && found) types_[i] = static_cast<int>(type[2].asNumber());
    if (!found) {
        types_[i] = 0;
        setText(c.edit, "");
        return;
    }
    const std::string name(runtime::rtrim(type[3].asString()));
    // The prefix appears only while the number is still 0. A type called "Ventas" shows as "Por
    // defecto : Ventas" when it is the default being followed, and as plain "Ventas" when the item
    // names it.
    setText(c.edit, types_[i] == 0 ? core::TRADUCE_("Por defecto") + " : " + name : name);
}

void VEARTICULOS::chooseType(std::size_t i) {
    const TypeControls& c = kTypes[i];
    // The dialog is disabled while the chooser is open, so nothing else in it can be pressed
    // meanwhile. The search button is hidden while the default is followed, so a choice made here
    // meets an unticked box.
    setEnabled(false);
    if (c.vat) {
        invoicing::EDICIONIVA(this, false, c.kind, false);
    } else {
        accounting::EDICIONOPERACIONES(this, false, c.kind, false);
    }
    setEnabled(true);
    if (core::GR_CONDATOS()) {
        // The number is copied out before showType runs, because showType can clear the shared
        // answer itself.
        types_[i] = static_cast<int>(core::GR_DATOS.asArray()->at(2).asNumber());
        showType(i);
    }
    core::GR_LIMPIA();
}

void VEARTICULOS::showTotals() {
    setText(kTotalVenta, combinedDiscountText(number(kDcto1), number(kDcto2), number(kDcto3)));
    setText(kTotalCompra, combinedDiscountText(number(kPdcto1), number(kPdcto2), number(kPdcto3)));
}

void VEARTICULOS::REHACERDCTOS() {
    using core::TRADUCE_;
    // The second test covers a number that is no longer in the family list.
    if (family_ == 0 || !families_.find(family_)) {
        core::MUESTRAERROR(TRADUCE_("Falta determinar la familia"));
        return;
    }
    const bool first = core::PREGUNTA(TRADUCE_("¿ Cambiamos también el primer descuento ?"));
    // The present first discount is passed along with the user's answer, so it can be kept when
    // the answer is no. Only the three sale fields change; the purchase discounts stay, and
    // nothing is stored until the item is saved.
    const std::array<double, 3> discounts =
        rebuiltSaleDiscounts(families_.LISTADESCUENTOS(family_), first, number(kDcto1));
    setNumber(kDcto1, discounts[0]);
    setNumber(kDcto2, discounts[1]);
    setNumber(kDcto3, discounts[2]);
    showTotals();
}

void VEARTICULOS::VERMOVIMIENTOS() {
    if (record_ == 0) return;
    data::FARTICULOS& items = itemTable();
    items.GOTO(record_);
    // The number comes from the stored record but the name from the field, so the card shows the
    // name as typed, saved or not.
    showItemCard(this, items.NUMERO(), BUSCAULTINVTOTAL(), text(kNombre));
}

// Shows stored figures, never typed ones, so it can be called again after a recount without
// disturbing unsaved changes. A new item has no record to read, and its boxes are blanked.
void VEARTICULOS::showStock() {
    if (record_ == 0) {
        for (int id : {kFinvent, kQinvent, kQcompras, kQventas, kQstock}) setText(id, "");
        return;
    }
    data::FARTICULOS& items = itemTable();
    items.GOTO(record_);
    setText(kFinvent, items.FINVENT().text(true));
    // Each quantity a space clear of the right edge of its box.
    const auto quantity = [](double q) { return PONDECQ(q) + " "; };
    setText(kQinvent, quantity(items.QINVENT()));
    setText(kQcompras, quantity(items.QCOMPRAS()));
    setText(kQventas, quantity(items.QVENTAS()));
    // The stock is worked out each time from the three stored counters: 10 initial, 25 bought and
    // 8 sold show 27.
    setText(kQstock, quantity(items.QINVENT() + items.QCOMPRAS() - items.QVENTAS()));
}

// Loads a record, or prepares a new item for 0. The typed fields are written only when there is a
// record; for 0 they keep what they hold, while the family, supplier, types and characteristics
// are reset.
void VEARTICULOS::DBF2VARIABLES_(std::uint32_t record) {
    record_ = record;
    loadedCode_.clear();
    family_ = 0;
    supplier_ = 0;
    Characteristics values;
    double number = 0;
    // Ends the watch of an item loaded before, so a new item watches none.
    watchNone();
    if (record != 0) {
        data::FARTICULOS& items = itemTable();
        // The fields are read right after this call without a GOTO, so they rely on it to leave
        // the table on the record.
        watchStored(items, record);
        number = items.NUMERO();
        loadedCode_ = items.CODIGO();
        setText(kCodigo, trimmed(items.CODIGO()));
        setText(kNombre, std::string(runtime::rtrim(items.NOMBRE())));
        setText(kEan, trimmed(items.EAN13()));
        setText(kUbicacion, trimmed(items.UBICACION()));
        setText(kNotas, std::string(runtime::rtrim(items.NOTAS())));
        setNumber(kPventa, items.PVENTA());
        setNumber(kDcto1, items.DCTO());
        setNumber(kDcto2, items.DCTO2());
        setNumber(kDcto3, items.DCTO3());
        setNumber(kPcompra, items.PCOMPRA());
        setNumber(kPdcto1, items.PCDCTO());
        setNumber(kPdcto2, items.PCDCTO2());
        setNumber(kPdcto3, items.PCDCTO3());
        setNumber(kMinimo, items.MINIMO());
        setType(0, items.OPERACIONV());
        setType(1, items.TIPOIVAV());
        setType(2, items.OPERACIONC());
        setType(3, items.TIPOIVAC());
        const int kind = control<QComboBox>(kTipo)->findData(platform::toQString(items.TIPO()));
        // findData gives -1 for a code that is not in the list; the first kind is shown instead,
        // and saving stores that one.
        control<QComboBox>(kTipo)->setCurrentIndex(kind < 0 ? 0 : kind);
        // A family or supplier deleted since reads as none, and is saved as
        // none.
        family_ = LEEFAMILIA(static_cast<int>(items.FAMILIA())).number;
        // The second argument selects what comes back: 2 the supplier's number, 3 the name shown
        // further down.
        supplier_ = items.PROVEEDOR() > 0 ? data::LEEPROVEEDOR(items.PROVEEDOR(), 2).asNumber() : 0;
        values = LEEARTCARACTERISTICAS(number);
    }
    if (record == 0) {
        // 0 in all four types makes a new item follow the defaults.
        for (std::size_t i = 0; i < std::size(kTypes); ++i) setType(i, 0);
    }
    // The stored list has entries only for some rows, so all twenty are blanked before it is laid
    // over them. Rows count from 1 there and from 0 in the grid, and a row outside 1 to 20 is
    // ignored.
    for (int row = 0; row < 20; ++row) grid_->item(row, 2)->setText(QString());
    for (const Characteristic& c : values) {
        if (c.row >= 1 && c.row <= 20)
            grid_->item(c.row - 1, 2)->setText(platform::toQString(c.value));
    }
    setText(kProveedor, "  " + trimmed(supplier_ > 0 ? data::LEEPROVEEDOR(supplier_, 3).asString()
                                                     : std::string()));
    control<QPushButton>(kRecalcular)->setEnabled(record != 0);
    control<QPushButton>(kVerMovimientos)->setEnabled(record != 0);
    data::FARTICULOS& items = itemTable();
    // Puts the table back on the item after the lookups above, because the mark is given this
    // table to work on.
    if (record != 0) items.GOTO(record);
    mark_ = std::make_unique<accounting::CLMARCAEX>(this, data::kArticulos, record == 0, &items);
    // The button was made on the attachment that picture_ holds, so it goes first and is made
    // again once the new attachment exists.
    pictureButton_.reset();
    picture_ = std::make_unique<PictureAttachment>("A", number);
    pictureButton_ = std::make_unique<PictureButton>(this, *picture_);
    PONFAMILIA(family_);
    showTotals();
    showStock();
    // The editor opens on the code, the first field, not on the last widget
    // that happened to take the focus while the pages were built.
    fields_.at(kCodigo)->setFocus();
}

// Loads the original in full and then cuts the tie to it. The typed values, including the code,
// stay along with the types, family, supplier, characteristics and mark; the record, the loaded
// code, the picture and the stock figures do not.
void VEARTICULOS::COPIA_(std::uint32_t record) {
    DBF2VARIABLES_(record);
    // A copy is a new item: saving it writes nothing over the original.
    watchNone();
    // With 0 here the save adds a record instead of changing the original, and showStock below
    // blanks the counters; it therefore has to be set before that call.
    record_ = 0;
    loadedCode_.clear();
    pictureButton_.reset();
    // Number 0 gives the copy an attachment of its own, not tied to the original's picture.
    picture_ = std::make_unique<PictureAttachment>("A", 0);
    pictureButton_ = std::make_unique<PictureButton>(this, *picture_);
    control<QPushButton>(kRecalcular)->setEnabled(false);
    control<QPushButton>(kVerMovimientos)->setEnabled(false);
    showStock();
    fields_.at(kCodigo)->setFocus();
}

// Changes the labels of the characteristics but not the values typed beside them: a value in row 3
// stays there and takes the new family's label for row 3. With `ask` the user may also take over
// the family's discounts.
void VEARTICULOS::PONFAMILIA(int family, bool ask) {
    family_ = family;
    const Family* f = family > 0 ? families_.find(family) : nullptr;
    setText(kFamilia, "  " + (f ? trimmed(f->text) : std::string()));
    // A family may name fewer rows than the one before, so the old labels are removed first.
    for (int row = 0; row < 20; ++row) grid_->item(row, 1)->setText(QString());
    grid_->setCurrentCell(0, 2);
    if (!f) return;
    for (const CharacteristicLabel& l : LEECARACTERISTICAS(family, true)) {
        if (l.row >= 1 && l.row <= 20)
            grid_->item(l.row - 1, 1)->setText(platform::toQString(l.name));
    }
    // The question is put only when the family has discounts to offer.
    if (ask && !families_.LISTADESCUENTOS(family).empty() &&
        core::PREGUNTA(core::TRADUCE_("¿ Rehacemos descuentos en base a la familia ?")))
        REHACERDCTOS();
}

void VEARTICULOS::RECALCULAR() {
    if (record_ == 0) return;
    data::FARTICULOS& items = itemTable();
    items.GOTO(record_);
    const double number = items.NUMERO();
    // The recount runs only while the lock is held; when the lock is refused nothing has changed
    // yet.
    if (!BLOQUEA()) return;
    // A refusal has been told; the counters shown stay the stored ones. The
    // recount shows its wait box over the dialog.
    const bool recounted = RECALCULALISTA({number}, true);
    // Released before the result is looked at, so a failed recount does not leave the lock behind.
    DESBLOQUEA();
    if (!recounted) return;
    showStock();
}

void VEARTICULOS::FOTO() { pictureButton_->BOTONPULSADO(); }

// Reports one fault at a time, the code before the name, and puts the focus on the field to
// correct. The loaded code and the new-item flag go along so that the typed code can be judged
// against the one the item already had.
std::optional<bool> VEARTICULOS::CONTROLERRORES() {
    if (const auto fault = ERRORENCODIGO(itemTable(), text(kCodigo), loadedCode_, record_ == 0)) {
        core::MUESTRAERROR(*fault);
        fields_.at(kCodigo)->setFocus();
        return false;
    }
    if (trimmed(text(kNombre)).empty()) {
        core::MUESTRAERROR(core::TRADUCE_("Falta el nombre del artículo"));
        fields_.at(kNombre)->setFocus();
        return false;
    }
    return true;
}

bool VEARTICULOS::GRABADATOS_() {
    ItemData d;
    d.code = text(kCodigo);
    d.name = text(kNombre);
    d.ean13 = text(kEan);
    d.place = text(kUbicacion);
    d.notes = text(kNotas);
    d.kind = platform::fromQString(control<QComboBox>(kTipo)->currentData().toString());
    d.salePrice = number(kPventa);
    d.d1 = number(kDcto1);
    d.d2 = number(kDcto2);
    d.d3 = number(kDcto3);
    d.purchasePrice = number(kPcompra);
    d.pd1 = number(kPdcto1);
    d.pd2 = number(kPdcto2);
    d.pd3 = number(kPdcto3);
    d.minimum = number(kMinimo);
    d.family = family_;
    d.supplier = supplier_;
    // A followed default is stored as 0, not as the number of today's default, so the item takes
    // up a later change of the default.
    d.operationSales = types_[0];
    d.vatSales = types_[1];
    d.operationPurchases = types_[2];
    d.vatPurchases = types_[3];
    // A value still being typed is in the cell's editor and not yet in the grid item; without this
    // step the loop below would read the old text.
    ui::endCellEdit(grid_);
    Characteristics values;
    // Rows are stored with their number from 1 and empty ones are left out, so a single value in
    // the third row gives one entry with row 3.
    for (int row = 0; row < 20; ++row) {
        const std::string value = trimmed(platform::fromQString(grid_->item(row, 2)->text()));
        if (!value.empty()) values.push_back({row + 1, value});
    }
    const std::optional<std::uint32_t> saved =
        GRABAARTICULO(itemTable(), record_, loadedCode_, d, values);
    // The code is checked again because it may have been taken between the first check and the
    // save. If the check finds nothing, the refusal had another cause and no second message is
    // shown.
    if (!saved) {
        // A refused table has told its own message.
        if (const std::optional<std::string> fault =
                ERRORENCODIGO(itemTable(), d.code, loadedCode_, record_ == 0))
            core::MUESTRAERROR(*fault);
        return false;
    }
    // editItem returns this number. record_ is left alone, so after a new item it is still 0 and
    // the next save adds another one.
    NUEVORECNO = static_cast<std::int32_t>(*saved);
    data::FARTICULOS& items = itemTable();
    // The mark and the picture belong to the saved record, and a new item has its number only now,
    // so both have to follow the save.
    items.GOTO(*saved);
    mark_->GRABA(items);
    // The item and its mark are already stored at this point; the result is that of the picture
    // alone.
    return pictureButton_->GRABAR(items.NUMERO());
}

// Changing an existing item ends the editing. After a new one, entry goes on without a question
// when the setting is off, and otherwise as the user answers.
std::optional<bool> VEARTICULOS::SIGUE_() {
    if (record_ != 0) return false;
    if (!settings::programSettings().PREGENTSUCESIVAS) return true;
    using core::TRADUCE_;
    return core::PREGUNTA(TRADUCE_("Artículo grabado") + "\r\n\r\n" +
                          TRADUCE_("¿ Seguimos introduciendo artículos ?") + "\r\n\r\n" +
                          TRADUCE_("Si seguimos se mantienen todos los datos del artículo "
                                   "grabado, para facilitar la entrada del nuevo"));
}

// Each pass builds a fresh dialog, so a reopened one starts from the stored record with nothing
// left of what was typed. After several new items in a row, the record returned is that of the
// last one saved.
std::uint32_t editItem(QWidget* owner, std::uint32_t record, bool copy) {
    using core::TRADUCE_;
    for (;;) {
        VEARTICULOS dialog(owner);
        if (copy) {
            dialog.COPIA_(record);
        } else {
            dialog.DBF2VARIABLES_(record);
        }
        // Set after loading because COPIA_ leaves the record at 0, which gives a copy the title of
        // a new item.
        dialog.setWindowTitle(platform::toQString(
            TRADUCE_(dialog.record() == 0 ? "Nuevo artículo" : "Modificación del artículo")));
        dialog.SETUP(28, std::nullopt, std::nullopt, "ArtEdita");
        dialog.SHOW();
        // The user chose to see what another user saved meanwhile.
        if (!dialog.reopenAsked()) return static_cast<std::uint32_t>(dialog.NUEVORECNO);
    }
}

}  // namespace vyr::commerce
