/*
 * Runs the movement list of one treasury entity: its columns and cell values, search line, edit
 * and delete tools, "Otros" menu and printed listing. Nearly everything works on the one table
 * behind movements_, so a cell's value is that of the record the table stands on, and an operation
 * that walks the table has to put its position or order back afterwards. PONORDEN is the place
 * where order and scope are set, and it is run again after work that may have disturbed them.
 * OTROS acts on the number of the chosen entry, so its cases must stay in step with the menu
 * othersMenu builds. MovementList ties table, logic and window together and gives the table's
 * order and scope back when it goes.
 */
#include "treasury/windows/vmovbancos.h"

#include "accounting/amount_search.h"
#include "accounting/document_renumbering.h"
#include "accounting/inter_company_transfer.h"
#include "accounting/journal_print_services.h"
#include "accounting/record_marks.h"
#include "accounting/references.h"
#include "accounting/windows/accounting_date_range.h"
#include "accounting/windows/marca_otros.h"
#include "common/amount_texts.h"
#include "common/bulk_write_guard.h"
#include "common/company_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/ftesoreria.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "platform/system_text.h"
#include "printing/jrepform.h"
#include "runtime/expression.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "treasury/balance_check.h"
#include "treasury/bank_balances.h"
#include "treasury/bank_descriptions.h"
#include "treasury/bank_list_operations.h"
#include "treasury/bank_movements.h"
#include "treasury/movement_information.h"
#include "treasury/movement_page_columns.h"
#include "treasury/windows/statement_import_windows.h"
#include "treasury/windows/vemovbancos.h"
#include "ui/date_range.h"
#include "ui/grid_core.h"
#include "ui/windows/vordenar.h"

namespace vyr::treasury {

using runtime::Symbol;
using runtime::Value;

VMOVBANCOS::VMOVBANCOS(ui::ListSource& source, data::FMOVBANCOS& movements, TreasuryEntity entity)
    : printing::XDLV(source), movements_(movements), entity_(std::move(entity)) {}

std::shared_ptr<ui::GridDefinitions> VMOVBANCOS::columns(bool numbered) {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
    // The keys are the ones COLUMNA and GRIDPONVALOR compare against, so a key changed here has to
    // change there too.
    ui::GridDefinitions columns{
        ui::gridColumn("FECHA", K::Date, 12, TRADUCE_("Fecha"), 1),
        ui::gridColumn("TEXTO", K::Calculated, 70, TRADUCE_("Descripci\xF3n"), 2),
        ui::gridColumn("TOTAL", K::AmountZero, 15, TRADUCE_("Importe"), 3),
        ui::gridColumn("SALDONUE", K::Calculated, 15, TRADUCE_("Saldo"),
                       ui::GridAlign::RightNegative),
        ui::gridEditColumn(Symbol("PUNTEADO"), K::Calculated, 5, TRADUCE_("Pdo."), 4,
                           ui::GridEdit::Switch),
        ui::gridColumn("NOTAS", K::Calculated, 30, TRADUCE_("Observaciones"), 2),
        ui::gridColumn("REFERENCIAS", K::Calculated, 15, TRADUCE_("Referencias"), 2)};
    // Index 4 is PUNTEADO, counting FECHA 0, TEXTO 1, TOTAL 2 and SALDONUE 3; a column put in
    // before it shifts the index. The reference is used only before further columns are added,
    // because growing the list can move its elements.
    ui::GridDefinition& ticked = columns[4];
    ticked.DLV_ROTULO = TRADUCE_("Punteado");
    ticked.elements = 10;
    accounting::MARCA_ADLV(columns, data::kMovBancos);
    // Only a numbered entity gets the number column; it comes after the fixed columns, so index 4
    // above holds either way.
    if (numbered)
        columns.push_back(ui::gridColumn("NUMERO", K::Calculated, 12, TRADUCE_("N\xFAmero"), 1));
    appendMovementPageColumns(columns);
    return std::make_shared<ui::GridDefinitions>(std::move(columns));
}

// OTROS receives entries counted from 1 through the submenus, whose headings take no number: the
// two "Punteo" entries are 4 and 5, the four "Operaciones globales" 6 to 9, the marks 10 and
// "Exportar" 11. An entry added in the middle renumbers all that follow, in OTROS and in
// realEntityOtros.
runtime::Array VMOVBANCOS::othersMenu(const TreasuryEntity& entity) {
    using core::TRADUCE_;
    runtime::Array items{
        Value(TRADUCE_("Mostrar todos los registros")),
        Value("%" + TRADUCE_("Movimientos entre dos fechas")),
        Value("%" + TRADUCE_("Cambiar orden de apuntes en una fecha")),
        Value::array({Value("%" + TRADUCE_("Punteo")),
                      Value(TRADUCE_("Puntear todos los registros activos")),
                      Value("%" + TRADUCE_("Anular punteo de todos los registros activos"))}),
        Value::array({Value("%" + TRADUCE_("Operaciones globales")),
                      Value("?" + TRADUCE_("Borrar todos los movimientos")),
                      Value("?%" + TRADUCE_("Mover todos los movimientos a otro banco")),
                      Value("%" + TRADUCE_("Asignar todos los registros a una referencia")),
                      Value("%?" + TRADUCE_("Rehacer descripciones autom\xE1ticas de pagos de "
                                            "facturas"))})};
    accounting::MARCA_SUBMENU(items);
    // The compensation entity stops at entry 10; OTROS tests the same number before it hands on a
    // higher one.
    if (entity.number == kCompensationEntity) return items;
    items.push_back(
        Value::array({Value("%" + TRADUCE_("Trasvase entre empresas")), Value(TRADUCE_("Exportar")),
                      Value("%?" + TRADUCE_("Importar"))}));
    items.push_back(Value("%" + TRADUCE_("Recalcula saldo")));
    items.push_back(Value("%" + TRADUCE_("Diferencias con el Mayor")));
    items.push_back(
        Value::array({Value("%" + TRADUCE_("Datos externos")), Value(TRADUCE_("Importar")),
                      Value("%" + TRADUCE_("Revisar importados"))}));
    // Being the last entry, number 17, it can be absent without shifting the number of another.
    if (entity.numbered()) items.push_back(Value("%?" + TRADUCE_("Cambio de numeraci\xF3n")));
    return items;
}

// Applies the date range when one was chosen, otherwise the date order limited to the entity. It
// can be called again at will, as it works from range_ and entity_ alone.
void VMOVBANCOS::PONORDEN(bool keep) {
    // Read before order and scope are touched, since setting them may move the table.
    const std::uint32_t record = movements_.RECNO();
    if (range_) {
        // The range is scoped under the company write lock; refused, the
        // list stays as it was.
        auto& banks =
            data::companyTable<data::FBANCOS>(data::kBancos, data::orders::bancos::kNumero);
        // A filter left on the banks table (the pseudo-entities hidden) must
        // not put the range on another entity.
        banks.CLEARFILTER();
        // MARCADESDEHASTA is given only the table number and the range, so the entity is conveyed
        // by the record the banks table stands on.
        banks.SEEK(Value(double(entity_.number)));
        ui::MARCADESDEHASTA(data::kMovBancos, *range_);
    } else {
        movements_.SETORDER(data::orders::mov_bancos::kFecha);
        // The same key at both ends leaves just the entries that begin with this entity's key.
        movements_.ORDERSCOPE(0, Value(entity_.key));
        movements_.ORDERSCOPE(1, Value(entity_.key));
    }
    // A record number outside the table is not returned to: with 40 records, a table standing on
    // 41 fails the test and, without a range, goes to the last movement. With a range and no
    // record to keep, the position is left as MARCADESDEHASTA set it.
    if (keep && record >= 1 && record <= movements_.RECCOUNT())
        movements_.GOTO(record);
    else if (!range_)
        movements_.GOBOTTOM();
}

// Takes the day of the current movement, lets the user arrange its rows in a dialog and hands the
// resulting positions to reorderMovementDay. Without a day or without movements in it, no dialog
// opens.
void VMOVBANCOS::POSICION() {
    const std::optional<MovementDay> day = movementDay(movements_, entity_.number);
    if (!day || day->records.empty()) return;
    ui::VORDENAR dialog(surface().widget());
    dialog.setWindowTitle(
        platform::toQString(core::TRADUCE_("Reordenaci\xF3n de los movimientos del d\xED"
                                           "a") +
                            " " + day->date.text(runtime::Expression::settings().century)));
    dialog.SETUP(102, std::nullopt, std::nullopt, "Ordenar");
    dialog.CABECERAS({{core::TRADUCE_("Concepto"), 30}, {core::TRADUCE_("Importe"), 20, true}});
    // Rows go in by the index they have in day, because the positions that come back are applied
    // to that same day.
    for (std::size_t i = 0; i < day->records.size(); ++i)
        dialog.NUEVOREGISTRO({day->texts[i], common::PNUMERO(day->amounts[i])});
    dialog.SHOW();
    // The dialog answers through the shared result area; when it holds nothing, the order stays
    // untouched.
    if (core::GR_CONDATOS()) {
        std::vector<int> order;
        for (const Value& position : *core::GR_DATOS.asArray())
            order.push_back(static_cast<int>(position.asNumber()));
        // The list is set up again only after a successful reordering, staying on the current
        // record.
        if (reorderMovementDay(movements_, entity_.number, *day, order)) PONORDEN(true);
    }
    // Cleared on both paths: a chooser list leaves its own answer in the same area, and stale
    // positions there could be read as a chosen record.
    core::GR_LIMPIA();
}

void VMOVBANCOS::refresh() {
    // Without a grid there is nothing to read again.
    if (grid()) grid()->REFRESH();
}

// Tries the text as an amount condition, then as a date, then as part of a concept; the first
// reading that fits decides. Every path answers true, so the result does not tell a hit from a
// miss.
bool VMOVBANCOS::BUSCA(const std::string& text) {
    if (accounting::BUSCAQERB(movements_, "TOTAL", text)) return true;
    const std::string wanted = runtime::upper(runtime::alltrim(text));
    if (wanted.empty()) return true;
    // The epoch setting decides the century of a year typed with two digits.
    const runtime::Date date =
        runtime::Date::fromText(wanted, runtime::Expression::settings().epoch);
    if (!date.empty()) {
        // The date is appended to the entity's key as year, month, day, so 5 March 2024 is looked
        // up as the key followed by 20240305. If the search runs off the end, the last movement is
        // shown instead of an empty position.
        movements_.SEEK(Value(entity_.key + date.dtos()), true);
        if (movements_.EOF_()) movements_.GOBOTTOM();
        return true;
    }
    accounting::walkBackSearch(movements_, [this, &wanted](data::JSERVER&) {
        return movements_.TEXTO().find(wanted) != std::string::npos;
    });
    return true;
}

// Opens the editor on the record and answers the saved movement's number as a value, or false when
// the editor gives back 0.
Value VMOVBANCOS::EDITA(std::uint32_t record) {
    if (record == 0) movements_.GOBOTTOM();
    // A caption that names a company first, "(...) name", is named by what
    // follows its ")".
    std::string caption = surface().caption();
    if (const std::size_t at = caption.find(") "); at != std::string::npos)
        caption = caption.substr(at + 1);
    const std::uint32_t saved = editMovement(surface().widget(), entity_, record, caption, true);
    // The editor's allocation page may have changed what the row shows.
    activities_.RESET();
    // Done even when nothing was saved, so order and scope are right again whatever the editor did
    // with the table.
    PONORDEN(true);
    // The saved movement is shown at once, with the balances it changed.
    return saved ? Value(double(saved)) : Value(false);
}

Value VMOVBANCOS::BORRA() {
    if (movements_.EOF_()) return Value(false);
    // The question comes before the lock, so other users are not kept waiting while this one
    // decides.
    if (!core::PREGUNTA(core::TRADUCE_("\xBF Borramos este registro ?"))) return Value(false);
    // Held until the method returns, so it covers the whole deletion; if it is refused, nothing is
    // deleted.
    common::CompanyWriteLock lock;
    if (!lock.held()) return Value(false);
    // The movement is named by its NUMERO and not by its record position.
    const bool deleted = BORRA1REGISTROMB(movements_.NUMERO(), true, true);
    // The cached allocations may belong to the movement just deleted.
    activities_.RESET();
    return Value(deleted);
}

Value VMOVBANCOS::OTROS(int item) {
    QWidget* window = surface().widget();
    bool changed = false;
    switch (item) {
        // Lifts both limits, the record filter and the date range, before the order is set again;
        // a range_ left in place would make PONORDEN apply it once more.
        case 1:
            movements_.CLEARFILTER();
            range_.reset();
            PONORDEN(false);
            changed = true;
            break;
        case 2:
            // A cancelled dialog gives no range, and the one in force stays.
            if (const auto range = accounting::LEEDESDEHASTACONTA(window)) {
                range_ = *range;
                PONORDEN(false);
                changed = true;
            }
            break;
        case 3:
            POSICION();
            changed = true;
            break;
        // Both entries share one routine: 4 ticks every listed movement, 5 unticks them.
        case 4:
        case 5:
            changed = PUNTEARTODOS(movements_, item == 4);
            break;
        case 6:
            changed = BORRATODOS(movements_, entity_.number);
            break;
        case 7:
            changed = CAMBIATODOS(window, movements_, entity_.number);
            break;
        case 8:
            accounting::REFASIGNARTODOS(window, data::kMovBancos, "B");
            break;
        case 9:
            changed = REHACERDESCFACTURAS(movements_);
            break;
        case 10:
            changed = accounting::MARCA_OTROS(window, &movements_, data::kMovBancos);
            break;
        // Numbers above 10 exist only for real entities, so the compensation entity ignores them
        // here.
        default:
            if (entity_.number != kCompensationEntity) changed = realEntityOtros(item);
            break;
    }
    // The entries that move the list's order put it back themselves; a
    // changed result only has the grid read again.
    if (changed) refresh();
    return Value(changed);
}

// Continues the numbering of OTROS from 11; the result tells the caller whether the grid has to be
// read again.
bool VMOVBANCOS::realEntityOtros(int item) {
    QWidget* window = surface().widget();
    const std::string plural = core::TRADUCE_("movimientos de tesorería");
    switch (item) {
        case 11:
            // The export only reads the movements: the grid stays as it is.
            accounting::TRASVASEEXPORTA(window, data::kMovBancos, plural);
            return false;
        case 12:
            // A refused or cancelled import leaves the table where it was; after a successful one
            // the list stands on the last movement.
            if (!accounting::TRASVASEIMPORTA(window, data::kMovBancos, plural)) return false;
            movements_.GOBOTTOM();
            return true;
        case 13: {
            common::CompanyWriteLock lock;
            if (!lock.held()) return false;
            // The position must be recovered before PONORDEN(true), which keeps whatever record is
            // current; the other way round it would keep the one the recalculation ended on.
            data::MARCAPOSICION position(&movements_);
            RECSALDOBANCO(BalanceStart::FromFirst, entity_.number);
            position.RECUPERA();
            PONORDEN(true);
            return true;
        }
        case 14:
            return CONTROLSALDO(movements_, entity_, surface().caption());
        case 15:
            return DATOSEXTIMPORTAR(window, movements_, entity_);
        case 16:
            // Records opened from the review go through EDITA, so each gets the same cache reset
            // and the same renewal of order and scope as one opened from the grid.
            DATOSEXTREVISAR(movements_, [this](std::uint32_t record) { EDITA(record); });
            return true;
        case 17:
            // Checked again although the menu leaves the entry out for an entity without
            // numbering.
            if (!entity_.numbered()) return false;
            accounting::CAMBIARNUMERACION(window, data::kMovBancos);
            return true;
        default:
            return false;
    }
}

// Answers for the record the table stands on; moving it in here would upset the grid's walk
// through the rows.
Value VMOVBANCOS::COLUMNA(Symbol key) {
    if (key == Symbol("TEXTO")) return Value(TEXTOREAL(movements_));
    // The movement's balance leaves out the entity's initial one: 250 in the record with an
    // initial balance of 1000 shows as 1250.
    if (key == Symbol("SALDONUE"))
        return Value(common::PNUMERO(movements_.SALDONUE() + entity_.initialBalance));
    // Any non-blank ESTADO counts as ticked, the same test that GRIDPREGUNTACOLOR uses for the row
    // colour.
    if (key == Symbol("PUNTEADO")) return Value(!runtime::alltrim(movements_.ESTADO()).empty());
    if (key == Symbol("NOTAS")) {
        const std::string notes = movements_.NOTAS();
        // Cuts at the first line break of either kind, then drops trailing blanks: "Cheque 12 "
        // followed by a second line shows as "Cheque 12". Without a break, find_first_of gives
        // npos and the whole text is taken.
        return Value(std::string(runtime::rtrim(notes.substr(0, notes.find_first_of("\r\n")))));
    }
    // References are looked up by the letter "B" and the movement's NUMERO; entry 8 of the menu
    // passes the same letter.
    if (key == Symbol("REFERENCIAS"))
        return Value(accounting::LEEROTULOREF("B", movements_.NUMERO()));
    if (key == Symbol("MARCA"))
        return Value(accounting::MARCA_COLUMNA(&movements_, data::kMovBancos));
    // An empty answer means the key is not one of these columns, and the search goes on.
    // activities_ keeps what it read from one cell to the next, which is why EDITA and BORRA reset
    // it.
    if (std::optional<Value> page = movementPageValue(movements_, activities_, key)) return *page;
    if (key == Symbol("NUMERO")) return Value(movementNumberText(movements_));
    return {};
}

// Collects all lines first and opens the report afterwards, so the table is back in place before
// the report window appears.
void VMOVBANCOS::IMPRIME() {
    using printing::formColumn;
    const bool notes =
        core::PREGUNTA(core::TRADUCE_("\xBF Imprimimos tambi\xE9n la notas informativas ?"));
    // The total is the number of entries in the current order; the callback below advances the
    // notice towards it.
    core::MENSESPERA(core::TRADUCE_("Recopilando datos para imprimir."), false,
                     static_cast<std::int64_t>(movements_.ORDERKEYCOUNT()));
    std::int64_t done = 0;
    std::vector<printing::FormLine> lines;
    {
        // Collecting the lines walks the table the grid is showing, so its position is saved here
        // and recovered before the block ends.
        data::MARCAPOSICION position(&movements_);
        lines = movementListLines(movements_, entity_, notes,
                                  [&done] { core::MENSESPERAPOSICION(++done); });
        position.RECUPERA();
    }
    core::FINMENSESPERA();
    const auto set = [](runtime::Array columns) {
        return Value(std::make_shared<runtime::Array>(std::move(columns)));
    };
    runtime::Array movement{formColumn(2, "C", "I", "PUNTEO", "Punteo"),
                            formColumn(12, "F", "C", "FECHA", "Fecha"),
                            formColumn(70, "C", "I", "TITULO", "Descripci\xF3n"),
                            formColumn(16, "N", "D", "TOTAL", "Total"),
                            formColumn(14, "N", "D", "SALDONUEVO", "Saldo nuevo")};
    if (entity_.numbered()) movement.push_back(formColumn(20, "C", "C", "CNUMERO", "N\xFAmero"));
    // Passes three column sets: the movement, its payment lines and the notes. The unnamed first
    // column of the last two, 4 and 11 wide, only indents them.
    printing::printFormLines(
        surface().widget(), core::TRADUCE_("Listado de Movim. de") + " " + readBankName(), 130,
        lines,
        {set(std::move(movement)),
         set({formColumn(4, "C", "I"), formColumn(10, "C", "C", "TIPO", "Tipo"),
              formColumn(15, "C", "I", "NUMERO", "N\xFAmero"),
              formColumn(36, "C", "I", "DESCRIP", "Descrip"),
              formColumn(12, "F", "I", "FECHAAPUN", "Fecha del apunte"),
              formColumn(12, "N", "D", "IMPORTE", "Importe")}),
         set({formColumn(11, "C", "I"), formColumn(80, "C", "I", "NOTAS", "NOTAS")})},
        9);
}

std::string VMOVBANCOS::readBankName() const {
    // The pseudo-entities are named by the program, not by their records.
    return common::NOMBREBANCO(static_cast<int>(entity_.number),
                               data::companyTable<data::FBANCOS>(data::kBancos));
}

// Writes a cell edited in place and answers whether it was written. A field that is neither tick,
// mark nor additional information gives an empty result, which counts as false.
bool VMOVBANCOS::GRIDPONVALOR(Symbol, std::uint32_t record, Symbol field, const Value& value) {
    if (field == Symbol("PUNTEADO")) return PUNTEAMOVIMIENTO(movements_, record, value.asLogical());
    // A mark value that is not text is written as a single blank.
    if (field == Symbol("MARCA"))
        return accounting::MARCA_GRABA(movements_, record,
                                       value.isString() ? value.asString() : std::string(" "));
    return writeMovementPageValue(movements_, record, field, value).value_or(false);
}

void VMOVBANCOS::GRIDPREGUNTACOLOR(ui::GridCore& grid, bool currentRow) {
    // The current row keeps the grid's own colour, so the cursor stays visible on ticked and
    // marked movements.
    if (currentRow) return;
    if (!runtime::alltrim(movements_.ESTADO()).empty())
        grid.TMPCOLORFONDO(settings::programSettings().FONDOPUNTEADOS);
    // A mark with a colour wins over the ticked colour.
    accounting::MARCA_PONCOLOR(grid, &movements_, data::kMovBancos);
}

void VMOVBANCOS::INICIAFILTRO() {
    // Replaces the narrower scope of a date range as well; range_ itself is kept, so the next
    // PONORDEN applies it again.
    movements_.ORDERSCOPE(0, Value(entity_.key));
    movements_.ORDERSCOPE(1, Value(entity_.key));
}

// The members are built in the order they are declared: order_ is read before PONORDEN changes the
// table's order, and source_ and logic_ exist before the objects that refer to them.
MovementList::MovementList(QWidget* owner, double entity, bool standAlone, bool editing)
    : movements_(data::companyTable<data::FMOVBANCOS>(data::kMovBancos)),
      order_(movements_.INDEXORD()),
      source_(movements_),
      logic_(source_, movements_, treasuryEntity(entity)),
      window_(owner, logic_) {
    using core::TRADUCE_;
    // Order and scope come first, so what follows already works on the entity's movements alone.
    logic_.PONORDEN(false);
    logic_.MINLINEASRECCOUNT(15);
    logic_.AYUDABUSQUEDA(
        TRADUCE_("Por fecha si se introduce en formato 99/99/99;En el concepto;Si empieza con + "
                 "o - busca el importe;Si empieza con * busca el importe sea positivo o negativo"));
    // An entity without a bank record is captioned with its number.
    const std::optional<BankRecord> bank = readBank(entity);
    window_.setCaption(bank ? bank->NOMBRE : common::PNUMERO(entity));
    // Enter on a cell that is not edited in place opens the movement.
    logic_.RETURNELIGESNE = true;
    logic_.SETUP(standAlone, VMOVBANCOS::othersMenu(logic_.entity()), "MovBancos", editing, true);
    window_.buildToolbar();
    logic_.SETUPVIDEO("9", VMOVBANCOS::columns(logic_.entity().numbered()), 4, false);
    if (logic_.grid()) logic_.grid()->SIPREGUNTACOLOR(true);
    logic_.CONFFILTRO(data::kMovBancos);
}

// The table is the company's shared one, so limits left on it would hide movements from its next
// user. The scopes go first, while the order they were set on is still active; after SETORDER the
// clearing would reach another order.
MovementList::~MovementList() {
    movements_.ORDERSCOPE(0, Value());
    movements_.ORDERSCOPE(1, Value());
    movements_.SETORDER(order_);
}

void EDICIONMOVBANCOS(QWidget* owner, double entity, bool standAlone, bool editing) {
    // The list lives for just this call: SHOW returns once the window closes, then the destructor
    // restores the table. A chooser's answer outlives it in the result area.
    MovementList list(owner, entity, standAlone, editing);
    list.SHOW();
}

}  // namespace vyr::treasury
