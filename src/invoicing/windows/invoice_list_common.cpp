/*
 * Builds and runs what the issued and received invoice lists do alike, with the book passed in as
 * `kind` and `table`. The columns and menu made here go to setUpInvoiceList, which hands them to
 * the list logic; the column keys then come back to invoiceListColumn for values and to
 * writeInvoiceListCell for edits. One InvoiceListInformation per list carries the readers those
 * cells share. Cell and colour functions work on the record the table stands on, so functions here
 * that move a table themselves put it back. A chosen record travels through the global result
 * array, which chosenInvoice turns into an invoice number and clears.
 */
#include "invoicing/windows/invoice_list_common.h"

#include <cmath>

#include "accounting/journal_print_services.h"
#include "accounting/record_marks.h"
#include "accounting/references.h"
#include "common/amount_texts.h"
#include "common/bulk_write_guard.h"
#include "common/number_format.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/field_formats.h"
#include "data/jserver.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "invoicing/additional_information.h"
#include "invoicing/windows/issued_invoice_list.h"
#include "invoicing/windows/related_entity_columns.h"
#include "parties/windows/edicionclientes.h"
#include "parties/windows/party_list_window.h"
#include "parties/windows/party_menus.h"
#include "platform/user_interface.h"
#include "printing/windows/vfilimporte.h"
#include "printing/windows/xdlv.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "treasury/due_date_functions.h"
#include "treasury/payment_report.h"
#include "ui/date_range.h"
#include "ui/grid_core.h"
#include "ui/windows/valtlista.h"

namespace vyr::invoicing {

namespace {

using core::TRADUCE_;
using runtime::Value;

// A submenu is an array nested as one entry of its parent, and its first element serves as its
// caption.
Value submenu(runtime::Array items) {
    return Value(std::make_shared<runtime::Array>(std::move(items)));
}

// substr stops at the end of the text, so a text shorter than the prefix simply fails to match:
// "I" against "IA" compares "I" with "IA" and gives false.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Gives an empty string for a value that is not a string, so callers can trim and compare field
// values without testing their type first.
std::string text(const Value& value) { return value.isString() ? value.asString() : std::string(); }

// A check-box column toggled by a click, with its long label.
ui::GridDefinition invoiceTickColumn(const char* key, const char* header, const char* label) {
    ui::GridDefinition tick = ui::gridEditColumn(runtime::Symbol(key), ui::GridKind::Calculated, 5,
                                                 TRADUCE_(header), 4, ui::GridEdit::Switch);
    tick.DLV_ROTULO = TRADUCE_(label);
    tick.elements = 10;
    return tick;
}

}  // namespace

// The keys given here are the contract with invoiceListColumn, which looks the values up by the
// same texts. A column added under a key it does not know gets an empty value unless the calling
// list answers for it.
std::shared_ptr<ui::GridDefinitions> invoiceListColumns(ui::GridDefinitions head,
                                                        bool cashBasisFirst, int table,
                                                        bool information) {
    namespace K = ui::GridKind;
    auto result = std::make_shared<ui::GridDefinitions>(std::move(head));
    ui::GridDefinitions& columns = *result;
    ui::GridDefinition ticked = invoiceTickColumn("PUNTEADO", "Pdo.", "Punteado");
    ui::GridDefinition cashBasis = invoiceTickColumn("CCAJA", "CC", "Criterio Caja");
    // The swap exchanges the definitions, not the pushes below, so from here on `ticked` holds the
    // CCAJA column whenever `cashBasisFirst` is set.
    if (cashBasisFirst) std::swap(ticked, cashBasis);
    columns.push_back(std::move(ticked));
    columns.push_back(std::move(cashBasis));
    columns.push_back(ui::gridColumn("NOTAS", K::Calculated, 30, TRADUCE_("Observaciones"), 2));
    columns.push_back(ui::gridColumn("VTO", K::Calculated, 12, TRADUCE_("Vencimiento"), 1));
    columns.push_back(ui::gridColumn("VTOPTE", K::Calculated, 12, TRADUCE_("Vto.Pendiente"), 1));
    columns.push_back(ui::gridColumn("REFERENCIAS", K::Calculated, 15, TRADUCE_("Referencias"), 2));
    ui::GridDefinition registerNumber =
        ui::gridEditColumn(runtime::Symbol("REGISTRO"), K::Calculated, 12, TRADUCE_("Nº Registro"),
                           3, ui::GridEdit::Text);
    registerNumber.DLV_EDICION_VARIOS.fieldSpec = std::make_shared<data::FE8N>();
    columns.push_back(std::move(registerNumber));
    accounting::MARCA_ADLV(columns, table);
    if (information) PONETIQUETASDLV(table, columns);
    // Activity cells are answered through the "ACT_" branch of invoiceListColumn, so a key without
    // that prefix would not reach the activity amounts.
    if (settings::programSettings().SIANALITICA) {
        for (const accounting::ActivityColumn& activity : accounting::ACTIVIDADESANALITICA())
            columns.push_back(
                ui::gridColumn(activity.key.c_str(), K::Calculated, 14, activity.caption, 3));
    }
    return result;
}

InvoiceListInformation::InvoiceListInformation(int table) : table_(table) {}

// Defined here because the header only forward-declares CLINFOADICIONAL, and unique_ptr needs the
// complete type to delete it.
InvoiceListInformation::~InvoiceListInformation() = default;

// The first call makes the reader for this table and later calls return the same one, so a list
// without additional-information cells never builds it. The reference lasts as long as this
// object.
CLINFOADICIONAL& InvoiceListInformation::reader() {
    if (!reader_) reader_ = std::make_unique<CLINFOADICIONAL>(CTIPOINFOADICIONAL(table_), 0);
    return *reader_;
}

// The table must already stand on the row's invoice. Its NUMERO is read first because due dates,
// references, additional information and activities are looked up by that number and not by
// record. Exact keys are tested before prefixes, and an empty value tells the caller that the key
// is not a shared one.
Value invoiceListColumn(data::JSERVER& invoices, std::string_view kind, int table,
                        const std::string& key, InvoiceListInformation& information) {
    const double number = invoices.FIELDGET("NUMERO").asNumber();
    // Any text in ESTADO other than blanks counts as ticked, whatever the letter.
    if (key == "PUNTEADO") return Value(!runtime::rtrim(text(invoices.FIELDGET("ESTADO"))).empty());
    // Trailing blanks are dropped before comparing, so "S " is true, while "N", "s" or an empty
    // field is false.
    if (key == "CCAJA") return Value(runtime::rtrim(text(invoices.FIELDGET("CCAJA"))) == "S");
    if (key == "NOTAS") return Value(common::firstMemoLine(text(invoices.FIELDGET("NOTAS"))));
    if (key == "VTO") return Value(treasury::VTOS_FECHA(kind, number));
    if (key == "VTOPTE") return Value(treasury::VTOS_FECHAPTE(kind, number));
    if (key == "REFERENCIAS") return Value(accounting::LEEROTULOREF(kind, number));
    if (key == "REGISTRO") return Value(common::CPNUMERO(invoices.FIELDGET("REGISTRO"), 0, 0));
    if (key == "MARCA") return Value(accounting::MARCA_COLUMNA(&invoices, table));
    if (startsWith(key, "IA")) return Value(information.reader().LEECAMPO(number, key));
    if (startsWith(key, "ACT_"))
        return Value(common::PNUMERO(activityAmount(information.activities(), kind, number, key)));
    return {};
}

// Unlike invoiceListColumn, this takes the record to write, which need not be the current one.
// PUNTEADO, CCAJA and REGISTRO are editable columns too but are not written here: false leaves
// them to the caller.
bool writeInvoiceListCell(data::JSERVER& invoices, std::uint32_t record, const std::string& key,
                          const Value& value, InvoiceListInformation& information) {
    // A value that is not a string is passed on as a single blank. This branch returns before the
    // lock below is taken.
    if (key == "MARCA")
        return accounting::MARCA_GRABA(invoices, record, value.isString() ? value.asString() : " ");
    if (!startsWith(key, "IA")) return false;
    // The lock is held until the function returns, so it covers the write. It is tested before the
    // table moves, so a refusal leaves the position untouched.
    const common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    // The information is saved by invoice number, so the table has to visit the record to read it.
    // With the table on record 12 and an edit in record 40, it goes to 40, saves, and returns to
    // 12; when both are the same record the return is skipped.
    const std::uint32_t current = invoices.RECNO();
    invoices.GOTO(record);
    const bool written =
        information.reader().GRABADLV(invoices.FIELDGET("NUMERO").asNumber(), key, text(value));
    if (current != record) invoices.GOTO(current);
    return written;
}

// Reads the current record and sets the colours from weakest to strongest, so the order of the
// three steps decides which colour wins. A ticked invoice with something pending ends up in
// `pendingColour`.
void paintInvoiceRow(ui::GridCore& grid, data::JSERVER& invoices, std::string_view kind, int table,
                     std::uint32_t pendingColour) {
    if (!runtime::rtrim(text(invoices.FIELDGET("ESTADO"))).empty())
        grid.TMPCOLORFONDO(settings::programSettings().FONDOPUNTEADOS);
    accounting::MARCA_PONCOLOR(grid, &invoices, table);
    // A colour of 0 turns this step off and also spares the due-date lookup for each row painted.
    // What is pending is judged by its printed form: an amount that PNUMERO renders as blank
    // counts as nothing pending.
    if (pendingColour != 0 && !runtime::alltrim(common::PNUMERO(treasury::VTOS_PENDIENTE(
                                                    kind, invoices.FIELDGET("NUMERO").asNumber())))
                                   .empty()) {
        grid.TMPCOLORFONDO(pendingColour);
    }
}

runtime::Array invoiceListMenu(const char* parties, const char* oneParty, const char* totals,
                               const char* listing, bool registrationFromInvoiceDate) {
    // Built apart from the rest because its last entry is conditional. That entry is appended at
    // the end, so the three modes before it keep their places in either book. The leading marks
    // are joined outside TRADUCE_, which receives the caption without them.
    runtime::Array dates{Value("%?" + TRADUCE_("Cambio general de las fechas")),
                         Value("?" + TRADUCE_("A una fecha concreta")),
                         Value("?" + TRADUCE_("Sumar días")), Value("?" + TRADUCE_("Restar días"))};
    if (registrationFromInvoiceDate)
        dates.emplace_back("?" + TRADUCE_("Fecha registro%:Fecha factura"));
    return {Value(TRADUCE_("Mostrar todas las facturas")),
            Value("%" + TRADUCE_("Facturas entre dos fechas")),
            submenu({Value("%" + TRADUCE_(parties)), Value(TRADUCE_(oneParty)),
                     Value("%" + TRADUCE_(totals)), Value("%" + TRADUCE_(listing))}),
            Value("%?" + TRADUCE_("Cambio de número")),
            submenu({Value("%" + TRADUCE_("Trasvase entre empresas")), Value(TRADUCE_("Exportar")),
                     Value("%?" + TRADUCE_("Importar"))}),
            submenu({Value("%" + TRADUCE_("Acciones globales")),
                     Value(TRADUCE_("Asignar todas las facturas a una referencia")),
                     Value("%?" + TRADUCE_("Borrar todas las facturas activas")),
                     submenu(std::move(dates))})};
}

// An empty result means that no field was picked, and askDateChange takes it as a cancelled
// operation.
std::vector<std::string> chooseDateFields(
    QWidget* owner, const std::vector<std::pair<const char*, const char*>>& kinds, int width) {
    runtime::Array rows;
    for (const auto& kind : kinds)
        rows.push_back(runtime::Value::array({runtime::Value(core::TRADUCE_(kind.second))}));
    std::vector<std::string> fields;
    // The list numbers its rows from 1 while `kinds` starts at 0, so row 2 gives kinds[1].first.
    // Numbers outside the list are dropped rather than used as an index.
    for (const long row : ui::ALTLISTAMULTIPLE(owner, rows, runtime::Value(width),
                                               core::TRADUCE_("Elija fecha(s) a cambiar")))
        if (row >= 1 && row <= long(kinds.size())) fields.emplace_back(kinds[row - 1].first);
    return fields;
}

// Fills either the date or the days of the change, never both. Any mode other than 1 asks for
// days.
std::optional<InvoiceDateChange> askDateChange(int mode, std::vector<std::string> fields) {
    if (fields.empty()) return std::nullopt;
    InvoiceDateChange change;
    change.fields = std::move(fields);
    if (mode == 1) {
        const auto date =
            platform::ui().askDate(TRADUCE_("Nueva fecha"), TRADUCE_("Nueva fecha"), {});
        // An empty date counts as a cancel, so no change goes out without a date to set.
        if (!date || date->empty()) return std::nullopt;
        change.date = *date;
        return change;
    }
    const auto days = platform::ui().askDigits(
        TRADUCE_("Dias a") + " " + TRADUCE_(mode == 2 ? "sumar" : "restar") + " :",
        TRADUCE_("Cambio fecha facturas"), 0, 4);
    if (!days) return std::nullopt;
    // The user types a plain count and the mode gives the sign: 5 becomes 5 in mode 2 and -5 in
    // mode 3. An answer of 0 is not a cancel and goes on as a change of 0 days.
    change.days = int(mode == 3 ? -*days : *days);
    return change;
}

std::optional<std::pair<std::string, double>> askGrossCondition(QWidget* owner) {
    printing::VFILIMPORTE dialog(owner);
    dialog.exec();
    // The result array is cleared whether or not the dialog was accepted; the condition is read
    // from the dialog object, so clearing does not lose it.
    core::GR_LIMPIA();
    if (!dialog.RESULTADO) return std::nullopt;
    return std::pair{dialog.RESULTADO->op, dialog.RESULTADO->amount};
}

// `show` has to finish its work before returning, since the order and filter it relies on are
// undone right after it.
void showPartiesByGross(data::JSERVER& parties,
                        const std::optional<std::pair<std::string, double>>& condition,
                        const std::function<void()>& show) {
    // The parties' order and filter are this window's only.
    data::MARCAPOSICION position(&parties);
    parties.SETORDER(data::orders::terceros::kBruto);
    // Drops whatever filter the party table had, so the condition is tested against the whole
    // table and not a leftover selection.
    parties.CLEARFILTER();
    if (condition) {
        const auto& [op, amount] = *condition;
        // The operator and amount are copied into the predicate, which the table calls later while
        // moving through its records.
        parties.SETFILTER(
            [op, amount](dbf::DBSERVER& t) {
                const double gross = t.FIELDGET("BRUTO").asNumber();
                if (op == ">") return gross > amount;
                if (op == "<") return gross < amount;
                // Amounts less than 0.001 apart count as equal, absorbing floating-point
                // remainders: against 100, a gross of 100.0004 passes "=" and 100.002 does not.
                // The "<" and ">" tests above have no such margin. Any operator other than those
                // three is taken as "different".
                const bool equal = std::abs(gross - amount) < 0.001;
                return op == "=" ? equal : !equal;
            },
            "bruto" + op + std::string(runtime::alltrim(runtime::str(amount, 14, 2))));
    }
    // Must follow the order and filter, so that the list opens on the first party that passes
    // them.
    parties.GOTOP();
    show();
    position.RECUPERA();
}

void showAccumulatedParties(QWidget* owner, data::JSERVER& parties, bool customers) {
    constexpr int kAccumulatedLines = 20;
    parties::PartyListFactory& factory = customers ? parties::partyListFactories().customers
                                                   : parties::partyListFactories().suppliers;
    // Party lists come from a registered factory; without one the user is told and no window is
    // made.
    if (!factory) {
        core::NODISPONIBLE(TRADUCE_(customers ? "Clientes" : "Proveedores"));
        return;
    }
    // Source, logic and window are declared in order of dependence, so on leaving the window goes
    // first, then the logic it refers to, then the source.
    ui::TableListSource source(parties);
    std::unique_ptr<parties::JDLVCONBOTONES> logic = factory(source, parties);
    // A list of another class is still shown, just without this setting.
    if (auto* list = dynamic_cast<parties::PartyListWindow*>(logic.get()))
        list->SIDETBRUTONETO(true);
    ui::JDLV window(owner, *logic);
    window.setCaption(TRADUCE_(customers ? "Importes acumulados de Clientes"
                                         : "Importes acumulados de Proveedores"));
    logic->MINLINEAS = kAccumulatedLines;
    logic->SETUP(true, customers ? parties::MENUCLIENTES(true) : parties::MENUPROVEEDORES(false),
                 customers ? "ClientesDesdeEmitidas" : "ProveedoresDesdeRecibidas", false, true);
    window.buildToolbar();
    logic->ACOLSFR = logic->FR_();
    namespace K = ui::GridKind;
    // The count of 6 passed to SETUPVIDEO below matches these six definitions; a column added here
    // needs that count raised if it is to be shown at first.
    auto columns = std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("BRUTO", K::Amount, 10, TRADUCE_("Total Bruto"), 3),
        ui::gridColumn("NETO", K::Amount, 10, TRADUCE_("Total Neto"), 3),
        ui::gridColumn("PENDIENTE", K::Amount, 10, TRADUCE_("Pendiente"), 3),
        ui::gridColumn("NOMBRE", K::Text, 32, TRADUCE_("Empresa"), 2),
        ui::gridColumn("CUENTA", K::Text, core::NDIGITOSCUENTA + 1, TRADUCE_("Cuenta"),
                       customers ? 2 : 1),
        ui::gridColumn("COMERCIAL", K::Text, 19, TRADUCE_("Nombre comercial"), 2)});
    // The suppliers' layout is the one the user saved for it.
    logic->SETUPVIDEO(customers ? "ACUCLI" : "I13", columns, 6, customers);
    logic->CONFFILTRO(customers ? data::kClientes : data::kProveedores);
    window.SHOW();
}

// `standAlone` picks the caption and, with the invoicing setting, the buttons; `editing` decides
// on the menu. `columns` and `menu` are taken over by the logic.
void setUpInvoiceList(ui::JDLV& window, printing::XDLV& logic, const InvoiceListLook& look,
                      std::shared_ptr<ui::GridDefinitions> columns, runtime::Array menu,
                      bool editing, bool standAlone) {
    constexpr int kMinimumLines = 15;
    logic.AYUDABUSQUEDA(look.searchHelp);
    logic.MINLINEASRECCOUNT(kMinimumLines);
    window.setCaption(TRADUCE_(standAlone ? look.caption : look.chooserCaption));
    logic.RETURNELIGESNE = true;
    std::vector<ui::ListToolButton> buttons;
    if (settings::programSettings().SIFACTURACION && standAlone) {
        // The offset makes the button codes 5101 and 5102, which arrive in OTROS as 101 and 102.
        buttons.push_back({27, 5000 + kInvoiceFromNewNote, TRADUCE_("Albarán"),
                           TRADUCE_("Crea una nueva factura creando un nuevo albarán"), false});
        buttons.push_back({28, 5000 + kInvoiceFromChosenNotes, TRADUCE_("Asociar"),
                           TRADUCE_("Crea una nueva factura eligiendo el/los albaran/es"), true});
    }
    // Without editing the menu is passed as nothing at all, not as an empty array.
    logic.SETUPA(standAlone,
                 editing ? std::optional<runtime::Array>(std::move(menu)) : std::nullopt,
                 look.helpTopic, editing, true, std::move(buttons), true);
    window.buildToolbar();
    // The layout is kept under the table number as text, "4" or "14", so each book has its own.
    logic.SETUPVIDEO(std::to_string(look.table), std::move(columns), look.defaultColumns);
    // Makes the grid ask the logic for each row's colour, the request that paintInvoiceRow serves;
    // the logic may have no grid, hence the test.
    if (logic.grid()) logic.grid()->SIPREGUNTACOLOR(true);
    logic.CONFFILTRO(look.table);
}

void printPaymentsOfList(QWidget* owner, data::JSERVER& invoices, std::string_view kind,
                         const std::string& title, int job) {
    treasury::RELACIONPAGOS report(kind == "E");
    // Taken before the loop, which walks the table to its end and would otherwise leave the list
    // without a current invoice.
    data::MARCAPOSICION position(&invoices);
    {
        // The inner block closes the wait window before sorting and printing start.
        core::VMENSESPERA wait;
        wait.TEXTO(TRADUCE_("Tomando datos..."));
        // The total comes from the current order, the same one the loop follows; the counter is
        // raised before it is shown, so the first invoice reports 1.
        wait.PONTOTAL(static_cast<std::int64_t>(invoices.ORDERKEYCOUNT()));
        std::int64_t done = 0;
        for (invoices.GOTOP(); !invoices.EOF_(); invoices.SKIP()) {
            wait.POSICION(++done);
            report.LEE(kind, invoices.FIELDGET("NUMERO").asNumber());
        }
    }
    position.RECUPERA();
    // Sorting waits until the whole list is read, because payments are gathered invoice by invoice
    // and not by date.
    report.ORDENA();
    report.IMPRIME(owner, title, job);
}

// The array holds a record number, not an invoice number: if record 37 carries NUMERO 1205, the
// result is 1205.
std::optional<double> chosenInvoice(int table) {
    std::optional<double> chosen;
    if (core::GR_CONDATOS() && core::GR_DATOS.isArray()) {
        auto& invoices = data::companyTable<data::JSERVER>(table);
        data::MARCAPOSICION position(&invoices);
        invoices.GOTO(std::uint32_t(core::GR_DATOS.asArray()->at(0).asNumber()));
        // A record that can no longer be reached leaves the table at end of file, and then nothing
        // is returned.
        if (!invoices.EOF_()) chosen = invoices.FIELDGET("NUMERO").asNumber();
        position.RECUPERA();
    }
    // Done on both paths, so an old choice cannot be taken for the answer of the next chooser.
    core::GR_LIMPIA();
    return chosen;
}

}  // namespace vyr::invoicing
