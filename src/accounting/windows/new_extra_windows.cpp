/*
 * Supplies the two dialogs used to create an extra movement and registers them as services. The
 * first asks for a date and an optional template, and also lets the user create, change, delete
 * and duplicate templates. The second shows a template's lines in a small grid where amounts are
 * typed, then passes the lines and the typed rows to CUADRAPLANTILLA. Account lookups and the
 * acceptance of the amounts grid are reported through the shared core::GR_DATOS, so it is cleared
 * around each use.
 */
#include "accounting/windows/new_extra_windows.h"

#include <QPushButton>
#include <QTreeWidget>

#include "accounting/source_documents.h"
#include "accounting/windows/edicioncuentas.h"
#include "accounting/windows/extra_template_editors.h"
#include "accounting/windows/multiple_entry_window.h"
#include "common/bulk_write_guard.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "data/field_formats.h"
#include "platform/system_text.h"
#include "platform/windows/window_handles.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/grid_core.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/umsle.h"

namespace vyr::accounting {

using platform::ControlKind;
using runtime::Symbol;
using runtime::Value;

namespace {

constexpr int kEditorNumero = 120;
constexpr int kDialogoNumero = 119;
const Symbol kImporte{"IMPORTE"};
const Symbol kAyuda{"AYUDA"};
const Symbol kCuenta{"CUENTA"};
const Symbol kBuscaCuenta{"BUSCACUENTA"};

// The numbers 101 to 105 are how the constructor finds the list and the buttons, so both must
// change together. The date field is not in this table; the constructor adds it beside the label.
platform::DialogTemplate dateAndTemplateTable() {
    platform::DialogTemplate t;
    t.name = "VNUEVOEXTRA";
    t.caption = core::TRADUCE_("Fecha y plantilla del nuevo Movimiento Extra");
    t.width = 197;
    t.height = 247;
    t.font = {"MS Shell Dlg", 8};
    platform::ControlFont bold{"MS Sans Serif", 10, true};
    t.controls = {
        {106, ControlKind::StaticText, "FIXEDTEXT1", 4, 8, 60, 12, core::TRADUCE_("Fecha :"),
         platform::ControlStyle::Right, bold},
        {101, ControlKind::ListView, "LV", 4, 26, 189, 192},
        {102, ControlKind::Button, "NUEVA", 4, 224, 44, 16, core::TRADUCE_("Nueva")},
        {103, ControlKind::Button, "CAMBIAR", 52, 224, 44, 16, core::TRADUCE_("Cambiar")},
        {104, ControlKind::Button, "BORRAR", 100, 224, 44, 16, core::TRADUCE_("Borrar")},
        {105, ControlKind::Button, "DUPLICAR", 148, 224, 45, 16, core::TRADUCE_("Duplicar")},
    };
    return t;
}

}  // namespace

VNUEVOEXTRA::VNUEVOEXTRA(QWidget* owner) : ui::JDDWUMSLE(owner, dateAndTemplateTable()) {
    setWindowTitle(
        platform::toQString(core::TRADUCE_("Fecha y plantilla del nuevo Movimiento Extra")));
    date_ = new ui::UMSLE(this);
    date_->setObjectName(QStringLiteral("FECHA"));
    date_->FIELDSPEC(data::D8());
    date_->setGeometry(units().toPixels(70, 6, 60, 12));
    auto* tree = control<QTreeWidget>(101);
    tree->setToolTip(platform::toQString(
        core::TRADUCE_("Haz un doble click con el ratón para elegir una plantilla")));
    list_ = std::make_unique<ui::JLISTVIEW>(tree);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // Choosing with a double click sends the accept command, so it is the same as selecting a row
    // and accepting.
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, this,
                     [this] { COMANDO(ui::Cmd::Accept); });
    const struct {
        int id;
        void (VNUEVOEXTRA::*action)();
    } buttons[] = {{102, &VNUEVOEXTRA::NUEVA},
                   {103, &VNUEVOEXTRA::CAMBIAR},
                   {104, &VNUEVOEXTRA::BORRAR},
                   {105, &VNUEVOEXTRA::DUPLICAR}};
    // The member pointer is copied into each lambda, because the array it comes from is gone once
    // the constructor returns.
    for (const auto& b : buttons) {
        QObject::connect(control<QPushButton>(b.id), &QPushButton::clicked, this,
                         [this, action = b.action] { (this->*action)(); });
    }
    // Runs last, when the date field, the list and the connections all exist.
    POSTINIT();
}

VNUEVOEXTRA::~VNUEVOEXTRA() = default;

// Must be called before SHOW: it fills in the proposed date and the list, with "Sin plantilla"
// selected.
void VNUEVOEXTRA::SETUP2(runtime::Date fecha) {
    date_->VALUE__(Value(fecha));
    LEEPLANTILLAS();
    ESCRIBELV(1);
}

// Keeps the entry for no template at the front with record 0. List item n is therefore
// templates_[n - 1], and real templates start at item 2, which is why the other methods test
// against 2.
void VNUEVOEXTRA::LEEPLANTILLAS() {
    templates_ = {{core::TRADUCE_("Sin plantilla"), 0}};
    for (const PlantillaExtra& p : LEEPLANTILLASEXTRA()) templates_.emplace_back(p.texto, p.record);
}

void VNUEVOEXTRA::ESCRIBELV(long item) {
    list_->BORRACABECERAS();
    list_->CABECERAS({{core::TRADUCE_("Plantilla"), 27 * 8}});
    // Brings the item into range: anything under 1 becomes 1, and item 5 of a list that now has 4
    // entries becomes 4, as happens after deleting the last one.
    if (item < 1 || item > long(templates_.size())) item = item < 1 ? 1 : long(templates_.size());
    long row = 0;
    for (const auto& entry : templates_) {
        ++row;
        list_->NUEVOREGISTRO(runtime::Array{Value(entry.first)},
                             row == item ? std::optional<bool>(true) : std::nullopt);
    }
}

long VNUEVOEXTRA::selected() const { return list_->UNSELECCIONADO(); }

void VNUEVOEXTRA::NUEVA() { EDITA(0); }

void VNUEVOEXTRA::CAMBIAR() {
    if (selected() >= 2)
        EDITA(selected());
    else
        ELIGEPLANTILLA(core::TRADUCE_("cambiar"));
}

void VNUEVOEXTRA::ELIGEPLANTILLA(const std::string& action) {
    core::MUESTRAERROR(core::_1(
        core::TRADUCE_("Para %1 una plantilla, primero debes de seleccionar una de la lista."),
        action));
}

// Opens the editor on the template of a list item. Item 3 gives the record in templates_[2]; item
// 0, item 1 or one past the end gives record 0, which stands for a new template. The list is read
// again afterwards, since texts and entries may have changed. A new template leaves the first
// entry selected, an existing one its own position.
void VNUEVOEXTRA::EDITA(long item) {
    const std::uint32_t record =
        item >= 2 && item <= long(templates_.size()) ? templates_[std::size_t(item - 1)].second : 0;
    EDITAPLANTILLAEXTRA(this, record, kEditorNumero);
    LEEPLANTILLAS();
    ESCRIBELV(record == 0 ? 1 : item);
}

void VNUEVOEXTRA::BORRAR() {
    const long item = selected();
    if (item < 2) {
        core::MUESTRAERROR(core::TRADUCE_(
            "Para borrar una plantilla, primero debes de seleccionar una de la lista"));
        return;
    }
    // This refers into templates_, so it must not be used once LEEPLANTILLAS has rebuilt the list.
    const auto& entry = templates_[std::size_t(item - 1)];
    if (!core::PREGUNTA(std::string(runtime::rtrim(entry.first)) + "\r\n" +
                        core::TRADUCE_("¿ Borramos esta plantilla ?")))
        return;
    BORRAPLANTILLAEXTRA(entry.second);
    LEEPLANTILLAS();
    // The same position is selected again, which is now the following template, or the last entry
    // if the deleted one was at the end.
    ESCRIBELV(item);
}

// Copies the selected template and opens the editor on the copy. The copy is found by its record
// number, as its place in the reloaded list is not known beforehand.
void VNUEVOEXTRA::DUPLICAR() {
    const long item = selected();
    if (item < 2) {
        ELIGEPLANTILLA(core::TRADUCE_("duplicar"));
        return;
    }
    const auto& entry = templates_[std::size_t(item - 1)];
    std::uint32_t copy = 0;
    {
        // The guard is confined to this block so that the write lock is released before EDITA
        // opens a dialog that may stay open for long. If it is not admitted, the list has not been
        // touched.
        common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
        if (!guard.admitted()) return;
        copy = DUPLICAPLANTILLAEXTRA(entry.second, entry.first);
    }
    LEEPLANTILLAS();
    // Starts at 1 to skip the entry for no template: its record is 0 and would match a copy that
    // came back as 0. When nothing matches, the original item is selected again.
    for (std::size_t i = 1; i < templates_.size(); ++i) {
        if (templates_[i].second == copy) {
            EDITA(long(i + 1));
            return;
        }
    }
    ESCRIBELV(item);
}

// Only the date is required, since going on without a template is a valid choice.
std::optional<bool> VNUEVOEXTRA::CONTROLERRORES() {
    if (date_->dateValue().empty()) {
        core::MUESTRAERRORF(core::TRADUCE_("Falta indicar la fecha"), date_);
        return false;
    }
    return true;
}

// Turns what is on screen into the choice that eleccion() hands out. The template is read in full
// here; with item 1, or nothing selected, plantilla keeps its default value.
bool VNUEVOEXTRA::GRABADATOS_() {
    NewExtraDialogs::Eleccion chosen;
    chosen.fecha = date_->dateValue();
    const long item = selected();
    if (item >= 2 && item <= long(templates_.size()))
        chosen.plantilla = LEEPLANTILLAEXTRA(templates_[std::size_t(item - 1)].second);
    eleccion_ = chosen;
    return true;
}

// Puts the rows in a memory table the grid can edit, in the order given, and leaves it on the
// first one. The account field is at least 1 wide, so an account length of 0 still gives a valid
// field.
std::shared_ptr<ui::JTABLA> amountsTable(const std::vector<FilaImporte>& rows) {
    auto structure = std::make_shared<runtime::Array>(
        runtime::Array{ui::JTABLACAMPO("IMPORTE", "N", 14, 2), ui::JTABLACAMPO("AYUDA", "C", 64, 0),
                       ui::JTABLACAMPO("CUENTA", "C", std::max<int>(core::NDIGITOSCUENTA, 1), 0)});
    auto table = std::make_shared<ui::JTABLA>(structure, nullptr);
    for (const FilaImporte& row : rows) {
        table->APPEND();
        table->SYMFIELDPUT(kImporte, Value(row.importe));
        table->SYMFIELDPUT(kAyuda, Value(row.ayuda));
        table->SYMFIELDPUT(kCuenta, Value(row.cuenta));
    }
    table->GOTOP();
    return table;
}

VPLCONCRETA::VPLCONCRETA(ui::ListSource& source, ui::JTABLA& rows)
    : ui::ListWindowCore(source), rows_(rows) {}

// The description and the account take the configured background, where 0 means none is set. The
// amount never does, which sets it apart as the column to fill in.
std::shared_ptr<ui::GridDefinitions> VPLCONCRETA::columns() {
    const std::uint32_t back = settings::programSettings().FONDODEXTRAS;
    auto coloured = [back](ui::GridDefinition d) {
        if (back != 0) {
            d.DLV_COLOR_FONDO = back;
            d.elements = 9;
        }
        return d;
    };
    ui::GridDefinition help =
        ui::gridEditColumn(kAyuda, ui::GridKind::Text, 40, core::TRADUCE_("Descripción"),
                           ui::GridAlign::Right, ui::GridEdit::Text);
    help.DLV_EDICION_VARIOS.fieldSpec = std::make_shared<data::C64M>();
    ui::GridDefinition account =
        ui::gridEditColumn(kCuenta, ui::GridKind::Text, core::NDIGITOSCUENTA + 2,
                           core::TRADUCE_("Cuenta"), ui::GridAlign::Centre, ui::GridEdit::Owner);
    account.DLV_EDICION_VARIOS.operation = kBuscaCuenta;
    ui::GridDefinition amount =
        ui::gridEditColumn(kImporte, ui::GridKind::AmountZero, 14, core::TRADUCE_("Importe"),
                           ui::GridAlign::Right, ui::GridEdit::Text);
    amount.DLV_EDICION_VARIOS.fieldSpec = std::make_shared<data::FEIMPORTES>();
    return std::make_shared<ui::GridDefinitions>(
        ui::GridDefinitions{coloured(help), coloured(account), amount});
}

// Reads the edited table back from row 1 to the last, keeping the order and dropping the blanks
// that pad the text fields. It moves the table and leaves it on the last row.
std::vector<FilaImporte> VPLCONCRETA::filas() {
    std::vector<FilaImporte> all;
    for (long row = 1; row <= rows_.COUNT(); ++row) {
        rows_.GOTO(row);
        all.push_back({rows_.SYMFIELDGET(kImporte).asNumber(),
                       std::string(runtime::rtrim(rows_.SYMFIELDGET(kAyuda).asString())),
                       std::string(runtime::rtrim(rows_.SYMFIELDGET(kCuenta).asString()))});
    }
    return all;
}

bool VPLCONCRETA::GRIDPONVALOR(Symbol, std::uint32_t record, Symbol field, const Value& value) {
    rows_.GOTO(long(record));
    rows_.SYMFIELDPUT(field, value);
    // After a value is stored the edit drops to the same column of the next row, so amounts can be
    // typed one below another.
    if (grid()) grid()->DIREDICIONSALTAA(field, true);
    return true;
}

Value VPLCONCRETA::GRIDOPERACION(Symbol operation, Symbol, int) {
    if (operation == kBuscaCuenta) return BUSCACUENTA();
    return {};
}

// Looks up an account for the current row. The name goes straight into the description, while the
// code is returned, cut to the account length, for the grid to put in the edited cell. An empty
// value means that none was chosen.
Value VPLCONCRETA::BUSCACUENTA() {
    const long row = rows_.RECNO();
    EDICIONCUENTAS(surface().widget(), false, false,
                   std::string(runtime::rtrim(rows_.SYMFIELDGET(kCuenta).asString())));
    Value chosen;
    if (core::GR_CONDATOS()) {
        // This refers into the shared result, so both values are copied out before GR_LIMPIA
        // clears it.
        const runtime::Array& record = *core::GR_DATOS.asArray();
        rows_.GOTO(row);
        rows_.SYMFIELDPUT(kAyuda, Value(std::string(runtime::rtrim(record[2].asString()))));
        chosen = Value(std::string(runtime::left(record[1].asString(), core::NDIGITOSCUENTA)));
    }
    core::GR_LIMPIA();
    return chosen;
}

// SETUP comes before SETUP2, which fills the controls, and SHOW returns when the dialog closes.
// The choice exists only if GRABADATOS_ ran, so cancelling gives an empty result.
std::optional<NewExtraDialogs::Eleccion> NewExtraWindows::chooseDateAndTemplate(
    platform::WindowHandle owner, runtime::Date fecha) {
    VNUEVOEXTRA dialog(platform::widgetOf(owner));
    dialog.SETUP(kDialogoNumero, std::nullopt, std::nullopt, "NuevoExtra");
    dialog.SETUP2(fecha);
    dialog.SHOW();
    return dialog.eleccion();
}

// Shows the amounts grid and returns the resulting lines, or nothing when the user gives up. The
// table, source, logic and window are declared in order of dependence, so each is destroyed before
// what it uses.
std::optional<std::vector<LineaConcreta>> NewExtraWindows::askAmounts(
    platform::WindowHandle owner, const std::string& caption,
    const std::vector<LineaPlantilla>& lines) {
    const std::shared_ptr<ui::JTABLA> table = amountsTable(FILASIMPORTES(lines));
    ui::MemoryListSource source(*table);
    VPLCONCRETA logic(source, *table);
    ui::JDLV window(platform::widgetOf(owner), logic);
    window.setCaption(caption);
    logic.MINLINEAS = 1;
    logic.SETUPALT({}, true);
    window.buildToolbar();
    logic.SETUPVIDEO("121", VPLCONCRETA::columns(), 3, true);
    if (logic.grid()) {
        logic.grid()->SILINEACOMPLETA(false);
        logic.grid()->SIEDITABLE(true);
        // Column 3 is the amount in the order columns() gives, so typing starts there.
        logic.grid()->COLUMNAACTIVA(3);
    }
    // Cleared first because leftover data from an earlier dialog would look like an acceptance in
    // the test after SHOW.
    core::GR_LIMPIA();
    window.SHOW();
    if (!core::GR_CONDATOS()) return std::nullopt;
    core::GR_LIMPIA();
    return CUADRAPLANTILLA(lines, logic.filas());
}

void installExtraMovementWindows() {
    // Static because its address is handed over and must stay valid after this function returns.
    static NewExtraWindows windows;
    installNewExtraDialogs(&windows);
    sourceDocumentServices().MULTIPLEEXTRA = [](platform::WindowHandle owner) {
        LEEMULTIPLEEXTRA(platform::widgetOf(owner));
    };
}

}  // namespace vyr::accounting
