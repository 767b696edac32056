/*
 * Lets the user list, edit, print and choose the reference types of one kind, and decide which
 * records carry each type. EDICIONREFERENCIAS builds a ReferenceList over the shared types table,
 * narrows it to the kind, shows it and then puts the table back. From that list, EDITA opens the
 * VEREFERENCIAS dialog, whose changes collect in a ReferenceTypeEdit until GRABADATOS_ saves them.
 * Choices travel through the global GR_DATOS, so a caller reads them with chosenRecordNumber right
 * after the list closes. installReferenceWindows must run before the rules or the filter menu can
 * reach these windows.
 */
#include "accounting/windows/vreferencias.h"

#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "accounting/inter_company_transfer.h"
#include "accounting/references.h"
#include "accounting/windows/vextra.h"
#include "common/title_search.h"
#include "common/windows/bitmap_resources.h"
#include "common/windows/window_utilities.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "data/company_tables.h"
#include "data/fadjuntos.h"
#include "data/fextras.h"
#include "data/field_formats.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "dbf/dbserver.h"
#include "platform/system_text.h"
#include "platform/windows/window_handles.h"
#include "printing/jrepform.h"
#include "printing/special_filters.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "ui/desformatea.h"
#include "ui/grid_core.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/valtlista.h"

namespace vyr::accounting {

namespace {

using platform::ControlKind;
using runtime::Symbol;
using runtime::Value;

// One layout number serves the list's columns, the printed report and the editor dialog.
constexpr int kLayout = 15;

// The map is built on first use, so a chooser can be installed at any point of start-up. Indexing
// it with a new kind leaves an empty function behind, which is why chooseCarrier tests for an
// empty entry as well as for a missing one.
std::map<char, CarrierChooser>& carrierChoosers() {
    static std::map<char, CarrierChooser> choosers;
    return choosers;
}

// The names are the keys with which the constructor finds the widgets, so a renamed entry must be
// renamed there too. Control 100 is not in the table because the constructor builds it by hand.
platform::DialogTemplate editorTable() {
    platform::DialogTemplate t;
    t.name = "VEREFERENCIAS";
    t.width = 388;
    t.height = 143;
    const platform::ControlFont bold{"MS Sans Serif", 8, true};
    t.controls = {
        {101, ControlKind::StaticText, "ODCFIXEDTEXT1", 6, 8, 44, 10, "Referencia :"},
        {105, ControlKind::Button, "OCCBORRARTODOS", 300, 5, 80, 14, "Borrar Todos",
         platform::ControlStyle::None, bold},
        {102, ControlKind::ListView, "ODCLV", 6, 24, 350, 114},
        {103, ControlKind::Button, "OCCMAS", 362, 24, 20, 18},
        {104, ControlKind::Button, "OCCMENOS", 362, 46, 20, 18},
    };
    return t;
}

// Extra movements are chosen in their list (with `maintenance` one where
// they can also be created, edited and deleted); its NUMERO follows the
// record number. The shared extras table is given back as the chooser found
// it.
std::optional<double> chooseExtra(QWidget* owner, bool maintenance) {
    // The position is marked before the list opens and put back once it closes. The choice
    // survives this because it is read from GR_DATOS, not from the table's current record.
    data::MARCAPOSICION position(&data::companyTable<data::FEXTRAS>(data::kExtras));
    EDICIONEXTRAS(owner, maintenance, false);
    position.RECUPERA();
    return chosenRecordNumber(1);
}

class WindowsForReferences : public ReferenceWindows {
public:
    std::optional<int> chooseReference(platform::WindowHandle owner,
                                       std::string_view kind) override {
        EDICIONREFERENCIAS(platform::widgetOf(owner), true, std::string(kind), false);
        // Element 2, because in a chosen reference type TIPO stands between the record number and
        // NUMERO.
        const std::optional<double> chosen = chosenRecordNumber(2);
        return chosen ? std::optional<int>(static_cast<int>(*chosen)) : std::nullopt;
    }
    long popupList(platform::WindowHandle owner, const std::vector<std::string>& items) override {
        // The list opens at the pointer: a little left of the work area's centre.
        ui::CENTRACURSOR(-60, 0);
        return ui::ALTLISTASIMPLE(platform::widgetOf(owner), items, 0);
    }
};

}  // namespace

CarrierChooser installCarrierChooser(char kind, CarrierChooser chooser) {
    // The old chooser is moved out before the new one takes its place, so a caller can keep it and
    // install it again later.
    CarrierChooser previous = std::move(carrierChoosers()[kind]);
    carrierChoosers()[kind] = std::move(chooser);
    return previous;
}

// Reading uses up the choice: the array is cleared even when the element is missing or not a
// number, so a later call can't pick up an old choice. With {17, "C", 5, "ABC"}, element 2 gives 5
// and element 1 gives nothing.
std::optional<double> chosenRecordNumber(std::size_t element) {
    std::optional<double> chosen;
    if (core::GR_CONDATOS()) {
        const runtime::Array& record = *core::GR_DATOS.asArray();
        if (record.size() > element && record[element].isNumber())
            chosen = record[element].asNumber();
    }
    core::GR_LIMPIA();
    return chosen;
}

std::optional<double> chooseCarrier(QWidget* owner, const std::string& kind, bool maintenance) {
    // Only the first character of the kind counts, and an empty kind is looked up as a blank.
    auto it = carrierChoosers().find(kind.empty() ? ' ' : kind[0]);
    if (it == carrierChoosers().end() || !it->second) {
        core::NODISPONIBLE(referenceKindName(kind));
        return std::nullopt;
    }
    return it->second(owner, maintenance);
}

VREFERENCIAS::VREFERENCIAS(ui::ListSource& source, data::FREFERENCIAS& types, std::string kind)
    : ui::ListWindowCore(source), types_(types), kind_(runtime::padr(kind, 1)) {}

std::shared_ptr<ui::GridDefinitions> VREFERENCIAS::columns() {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
    return std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("UTILIZADA", K::Calculated, 16, TRADUCE_("Utilizada"), 1),
        ui::gridColumn("TEXTO", K::Text, 64, TRADUCE_("Referencia"), 2)});
}

bool VREFERENCIAS::BUSCA(const std::string& text) {
    return common::BUSCATITULO(types_, "TEXTO", text);
}

Value VREFERENCIAS::BORRA() { return Value(BORRAREFERENCIA()); }

Value VREFERENCIAS::EDITA(std::uint32_t record) {
    // The carriers can be edited only if this list is not itself a chooser, which SIAPPFINAL()
    // tells.
    VEREFERENCIAS dialog(surface().widget(), kind_, SIAPPFINAL());
    dialog.setWindowTitle(platform::toQString(
        record == 0 ? core::TRADUCE_("Nueva") + " " + core::TRADUCE_("referencia")
                    : core::TRADUCE_("Modificación de una") + " " + core::TRADUCE_("referencia")));
    dialog.DBF2VARIABLES_(record);
    dialog.SETUP(kLayout, std::nullopt, std::nullopt, "ReferenciasEdita");
    dialog.SHOW();
    // The list goes back to the edited type; after a new one, saved or not,
    // to its last type.
    if (record != 0) return Value(double(record));
    // The last type is the last in the table's current order and scopes, so by text within the
    // kind, and not necessarily the one just added. When the kind has no types the answer is an
    // empty value.
    if (!types_.GOBOTTOM() || types_.EOF_()) return {};
    return Value(double(types_.RECNO()));
}

// Two column sets: the first holds the reference alone, the second its carriers, led by a column
// with only width, type and alignment. They are built on each call because the account width and
// the translated captions are known only at run time.
std::vector<Value> VREFERENCIAS::printLayouts() {
    using core::TRADUCE_;
    const auto col = [](int w, const char* kind, const char* align, const char* key,
                        const std::string& caption) {
        return Value::array({w, std::string(kind), std::string(align), std::string(key), caption});
    };
    return {Value::array({col(30, "C", "I", "REFERENCIA", TRADUCE_("Referencia"))}),
            Value::array({Value::array({10, std::string("C"), std::string("I")}),
                          col(30, "C", "I", "TEXTO", TRADUCE_("Descripción")),
                          col(15, "C", "D", "NUMERO", TRADUCE_("Número")),
                          col(core::NDIGITOSCUENTA, "C", "I", "CUENTA", TRADUCE_("Cuenta")),
                          col(10, "F", "I", "FECHA", TRADUCE_("Fecha"))})};
}

void VREFERENCIAS::IMPRIME() {
    printing::printFormLines(
        surface().widget(),
        core::TRADUCE_("Listado de Referencias de") + " " + referenceKindName(kind_), 124,
        referencePrintLines(kind_), printLayouts(), kLayout);
}

// Item 1 is the single entry that ReferenceList hands to SETUPA; a further entry there needs its
// own case here. The import changes the table behind the grid, hence the refresh.
Value VREFERENCIAS::OTROS(int item) {
    if (item == 1) {
        IMPORTATIPOS(surface().widget(), "Referencias", data::kTiposReferencia, kind_);
        if (grid()) grid()->REFRESH();
    }
    return {};
}

// The key can be ignored because "UTILIZADA" is the only calculated column in columns(). A second
// one would need a test on the key.
Value VREFERENCIAS::COLUMNA(Symbol) { return Value(REFCONCONTENIDO()); }

VEREFERENCIAS::VEREFERENCIAS(QWidget* owner, const std::string& kind, bool carriersEditable)
    : ui::JDDW(owner, editorTable()), edit_(kind), carriersEditable_(carriersEditable) {
    // Control 100, the type's text: 30 characters, upper case.
    text_ = new ui::KELDORSLE(this);
    text_->setObjectName(QStringLiteral("ODCTEXTO"));
    text_->setGeometry(units().toPixels(52, 6, 160, 12));
    text_->FIELDSPEC(data::C30M());
    list_ = std::make_unique<ui::JLISTVIEW>(control<QTreeWidget>("ODCLV"), "LV");
    control<QPushButton>("OCCMAS")->setIcon(QIcon(common::loadBitmapResource("BMPMas")));
    control<QPushButton>("OCCMENOS")->setIcon(QIcon(common::loadBitmapResource("BMPMenos")));
    const std::pair<const char*, void (VEREFERENCIAS::*)()> actions[] = {
        {"OCCMAS", &VEREFERENCIAS::MAS},
        {"OCCMENOS", &VEREFERENCIAS::MENOS},
        {"OCCBORRARTODOS", &VEREFERENCIAS::BORRARTODOS}};
    // The member pointer is copied into each lambda, since the array it comes from is gone when
    // the constructor returns.
    for (const auto& [name, action] : actions)
        QObject::connect(control<QPushButton>(name), &QPushButton::clicked, this,
                         [this, action = action] { (this->*action)(); });
    // Qt's default tab order follows creation, and the text field is created after the template's
    // controls. This puts the list right after it.
    setTabOrder(text_, list_->control());
    // Called from the constructor, this runs the version of this class; an override in a derived
    // class would not be reached.
    POSTINIT();
}

void VEREFERENCIAS::POSTINIT() { core::W_(this); }

// MAS, MENOS and BORRARTODOS test the same flag again, so a direct call changes nothing either.
// The type is loaded before ESCRIBELV, which reads its carriers.
void VEREFERENCIAS::DBF2VARIABLES_(std::uint32_t record) {
    if (!carriersEditable_) {
        for (const char* name : {"OCCMAS", "OCCMENOS", "OCCBORRARTODOS"})
            control<QPushButton>(name)->setEnabled(false);
    }
    edit_.load(record);
    text_->TEXTVALUE(edit_.text());
    ESCRIBELV();
}

void VEREFERENCIAS::MAS() {
    if (!carriersEditable_) return;
    const std::optional<double> chosen = chooseCarrier(this, edit_.kind());
    // An installed chooser may leave its record in the result array, and here it is not a chosen
    // reference type. Without clearing it, whoever opened this list could take it for one.
    core::GR_LIMPIA();
    if (chosen && edit_.add(*chosen)) ESCRIBELV();
}

void VEREFERENCIAS::MENOS() {
    if (!carriersEditable_) return;
    const int row = list_->UNSELECCIONADO();
    if (row <= 0) return;
    // Rows count from 1 and follow the order of edit_.carriers(), as ESCRIBELV writes them: row 3
    // removes element 2. Zero or less means that no row is selected.
    edit_.remove(static_cast<std::size_t>(row - 1));
    ESCRIBELV();
}

void VEREFERENCIAS::BORRARTODOS() {
    if (!carriersEditable_) return;
    if (!core::PREGUNTA(core::TRADUCE_("¿ Seguro que quieres borrar todos ?"))) return;
    edit_.removeAll();
    ESCRIBELV();
}

void VEREFERENCIAS::ESCRIBELV() {
    using core::TRADUCE_;
    const std::string& kind = edit_.kind();
    // Kinds "E", "R" and "X" get a fourth column for the date. Kind "B" shows its date in the
    // second column instead of a number, so it needs no fourth.
    const bool dated = kind == "E" || kind == "R" || kind == "X";
    // Widths in characters of the view's font.
    const int unit = list_->control()->fontMetrics().averageCharWidth();
    std::vector<ui::ListViewHeader> headers{{TRADUCE_("Tipo"), 7 * unit},
                                            {TRADUCE_(kind == "B" ? "FECHA" : "NUMERO"), 10 * unit},
                                            {TRADUCE_("DESCRIPCION"), 26 * unit}};
    if (dated) headers.emplace_back(TRADUCE_("Fecha"), 8 * unit);
    list_->CABECERAS(headers);
    for (const ReferenceCarrier& carrier : edit_.carriers()) {
        const CarrierDescription d = describeCarrier(kind, carrier.number);
        const std::string date = d.date.empty() ? std::string() : ui::dateText(d.date);
        // Each row must have as many cells as there are headers: three, or four for a dated kind.
        runtime::Array row{Value(d.kindWord), Value(kind == "B" ? date : d.number),
                           Value(d.description)};
        if (dated) row.push_back(Value(date));
        list_->NUEVOREGISTRO(row);
    }
}

std::optional<bool> VEREFERENCIAS::CONTROLERRORES() {
    if (runtime::isBlankText(text_->TEXTVALUE())) {
        core::MUESTRAERRORF(core::TRADUCE_("Falta el nombre de la referencia"), text_);
        return false;
    }
    return true;
}

bool VEREFERENCIAS::GRABADATOS_() {
    if (!edit_.save(text_->TEXTVALUE())) return false;
    // Set only after a successful save; a failed one leaves NUEVORECNO as it was.
    NUEVORECNO = static_cast<std::int32_t>(edit_.record());
    return true;
}

ReferenceList::ReferenceList(QWidget* owner, bool edit, const std::string& kind, bool browse)
    : source_(data::companyTable<data::FREFERENCIAS>(data::kTiposReferencia)),
      logic_(source_, data::companyTable<data::FREFERENCIAS>(data::kTiposReferencia), kind),
      window_(owner, logic_) {
    using core::TRADUCE_;
    data::FREFERENCIAS& types = data::companyTable<data::FREFERENCIAS>(data::kTiposReferencia);
    // The order is chosen first because scopes apply to the current order. Equal top and bottom
    // scopes leave just this kind's types, and GOTOP then moves onto the first of them.
    types.SETORDER(data::orders::tipos_referencia::kTexto);
    types.ORDERSCOPE(0, Value(logic_.kind()));
    types.ORDERSCOPE(1, Value(logic_.kind()));
    types.GOTOP();
    logic_.MINLINEAS = 6;
    window_.setCaption(TRADUCE_(edit ? "EDICION" : "ELECCION") + " " +
                       TRADUCE_("DE REFERENCIAS DE") + " " + referenceKindName(kind));
    logic_.SETUPA(browse, runtime::Array{Value(TRADUCE_("Importar de otra empresa"))},
                  "Referencias", edit, true);
    window_.buildToolbar();
    logic_.SETUPVIDEO(std::to_string(kLayout), VREFERENCIAS::columns(), 2);
}

ReferenceList::~ReferenceList() = default;

void EDICIONREFERENCIAS(QWidget* owner, bool edit, const std::string& kind, bool browse) {
    data::FREFERENCIAS& types = data::companyTable<data::FREFERENCIAS>(data::kTiposReferencia);
    // The table is shared: an earlier list over it (the chooser opened from
    // an editor of another list) gets its order, scopes and record back.
    const int order = types.INDEXORD();
    // Setting a scope answers the one it replaces, so these two calls both save the old scopes and
    // clear them.
    const Value top = types.ORDERSCOPE(0, Value());
    const Value bottom = types.ORDERSCOPE(1, Value());
    const std::uint32_t record = types.RECNO();
    {
        // The inner block destroys the list before the table is restored, so its window no longer
        // exists while order and record change under it.
        ReferenceList list(owner, edit, kind, browse);
        list.window().SHOW();
    }
    // The list's scopes are cleared while its order is still current; then the old order returns,
    // and only then the old scopes, which belong to it. GOTO comes last so that no later step
    // moves the record.
    types.ORDERSCOPE(0, Value());
    types.ORDERSCOPE(1, Value());
    types.SETORDER(order);
    types.ORDERSCOPE(0, top);
    types.ORDERSCOPE(1, bottom);
    types.GOTO(record);
}

// Types stay in the order picked and a repeated one is kept once: picking 4, 7 and 4 gives {4, 7}.
// Giving up a later choice ends the loop but keeps the earlier ones.
std::vector<int> FREFERENCIAS(QWidget* owner, std::string_view kind) {
    std::vector<int> types;
    for (;;) {
        EDICIONREFERENCIAS(owner, false, std::string(kind), false);
        const std::optional<double> chosen = chosenRecordNumber(2);
        if (!chosen) break;
        if (std::find(types.begin(), types.end(), static_cast<int>(*chosen)) == types.end())
            types.push_back(static_cast<int>(*chosen));
        if (!core::PREGUNTA(core::TRADUCE_("¿ Mas referencias ?"))) break;
    }
    return types;
}

// "Por referencias..." in the filter menu of the tables of the six kinds.
void installReferenceFilters() {
    // The kinds are string literals, so the pointer each filter captures stays valid after this
    // function returns.
    printing::installSpecialFilters("referencias", [](int tableNumber) {
        std::vector<printing::SpecialFilter> filters;
        for (const char* kind : {"C", "P", "E", "R", "X", "B"}) {
            if (referenceTable(kind) != tableNumber) continue;
            filters.push_back(
                {core::TRADUCE_("Por referencias..."),
                 [kind]() -> std::optional<printing::RecordPredicate> {
                     const std::vector<int> types =
                         FREFERENCIAS(QApplication::activeWindow(), kind);
                     if (types.empty()) return std::nullopt;
                     // The carriers are gathered once, when the filter is chosen, and the
                     // predicate shares that set instead of looking up references for each record.
                     // References changed afterwards don't affect a filter already made.
                     auto carriers =
                         std::make_shared<const std::set<double>>(carriersOf(kind, types));
                     return printing::RecordPredicate([carriers](dbf::DBSERVER& t) {
                         const runtime::Value number = t.FIELDGET("NUMERO");
                         return number.isNumber() && carriers->count(number.asNumber()) > 0;
                     });
                 }});
        }
        return filters;
    });
}

void installReferenceWindows() {
    // Static, because its address is handed over and must stay valid after this function returns.
    static WindowsForReferences windows;
    installReferenceWindows(&windows);
    installReferenceFilters();
    if (!carrierChoosers()['X']) installCarrierChooser('X', chooseExtra);
}

}  // namespace vyr::accounting
