/*
 * Runs the journal list: it computes the grid's columns from the current journal row, opens the
 * editor of the document behind a row, and carries out the menu commands for renumbering, colours,
 * deletion and transfer. A row without an account is the head row of its entry, and display,
 * colouring and editing depend on that distinction. Menu choices arrive as numbers in OTROS, which
 * passes those for new documents on to MODIFICA. Many methods move the shared journal table or
 * change its order, so position and order must be set again before the list goes on. An import
 * sets a flag that EDICIONDIARIO reads once the window has closed, to post every document again.
 */
#include "accounting/windows/journal_list_window.h"

#include <QTimer>
#include <QWidget>
#include <cmath>

#include "accounting/account_code.h"
#include "accounting/document_posting.h"
#include "accounting/entry_services.h"
#include "accounting/inter_company_transfer.h"
#include "accounting/journal_codes.h"
#include "accounting/journal_head_first.h"
#include "accounting/journal_maintenance.h"
#include "accounting/journal_print_services.h"
#include "accounting/journal_renumbering.h"
#include "accounting/journal_row.h"
#include "accounting/journal_row_colours.h"
#include "accounting/journal_search.h"
#include "accounting/journal_texts.h"
#include "accounting/windows/accounting_date_range.h"
#include "accounting/windows/journal_window_parts.h"
#include "common/amount_texts.h"
#include "common/data_guards.h"
#include "common/number_format.h"
#include "common/windows/lanzamenu.h"
#include "common/windows/window_utilities.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/fextras.h"
#include "data/ffacturas.h"
#include "data/field_formats.h"
#include "data/ftesoreria.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "dbf/driver_settings.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"
#include "ui/grid_core.h"
#include "ui/windows/jdlv.h"

namespace vyr::accounting {

namespace {

using runtime::Array;
using runtime::Symbol;
using runtime::Value;

constexpr int kNewDocumentFirst = 5101;
constexpr int kDescriptionFirst = 10500;

std::string rtrimmed(const std::string& text) { return std::string(runtime::rtrim(text)); }
// The head row of an entry is recognised by its blank account alone; there is no separate flag.
bool isHeadRow(data::FDIARIO& journal) { return runtime::alltrim(journal.CUENTA()).empty(); }

// The colour that each "Otros" item from 6 to 11 chooses.
JournalColour colourOfItem(int item) {
    switch (item) {
        case 6:
            return JournalColour::Emitidas;
        case 7:
            return JournalColour::Recibidas;
        case 8:
            return JournalColour::Tesoreria;
        case 9:
            return JournalColour::Compensacion;
        case 10:
            return JournalColour::Remesas;
        // OTROS asks only for items 6 to 11, so this branch stands for item 11.
        default:
            return JournalColour::Extras;
    }
}

}  // namespace

VDIARIO::VDIARIO(ui::ListSource& source, data::FDIARIO& journal)
    : printing::XDLV(source), journal_(journal) {}

VDIARIO::~VDIARIO() = default;

unsigned VDIARIO::declaredListHooks() const {
    // The base class's hooks are kept and the journal's own added; leaving out the base call would
    // switch off what XDLV declares.
    return XDLV::declaredListHooks() | Busca | Imprime | BotonDerechoHook;
}

unsigned VDIARIO::declaredGridHooks() const { return XDLV::declaredGridHooks() | SiEditamos; }

std::shared_ptr<ui::GridDefinitions> VDIARIO::columns() {
    auto definitions = std::make_shared<ui::GridDefinitions>();
    ui::GridDefinition entry = calculatedColumn("ASIENTO", 7, core::TRADUCE_("Asiento"), 3);
    // The entry number is the only column made editable here. GRIDSIEDITAMOS then restricts
    // editing to head rows, and GRIDPONVALOR stores the number typed.
    entry.DLV_EDICION = ui::GridEdit::Text;
    entry.DLV_EDICION_VARIOS.fieldSpec = std::make_shared<data::FE8N>();
    entry.elements = 7;
    definitions->push_back(entry);
    definitions->push_back(calculatedColumn("FECHA", 10, core::TRADUCE_("Fecha"), 2));
    definitions->push_back(calculatedColumn("BTIPO", 4, core::TRADUCE_("T"), 1));
    definitions->push_back(calculatedColumn("CONCEPTO", 27, core::TRADUCE_("Concepto"), 2));
    // The width follows the configured account length plus two: 12 for 10-digit accounts.
    definitions->push_back(
        calculatedColumn("CUENTA", core::NDIGITOSCUENTA + 2, core::TRADUCE_("Cuenta"), 1));
    definitions->push_back(
        calculatedColumn("CCUENTA", 27, core::TRADUCE_("Descripción cuenta"), 2));
    definitions->push_back(calculatedColumn("DEBE", 12, core::TRADUCE_("Debe"), 3));
    definitions->push_back(calculatedColumn("HABER", 12, core::TRADUCE_("Haber"), 3));
    definitions->push_back(calculatedColumn("DOC", 14, core::TRADUCE_("Documento"), 2));
    definitions->push_back(calculatedColumn("NOTAS", 27, core::TRADUCE_("Observaciones"), 2));
    definitions->push_back(
        calculatedColumn("NOTASORI", 27, core::TRADUCE_("Observaciones origen"), 2));
    definitions->push_back(calculatedColumn("CNUMERO", 27, core::TRADUCE_("Número"), 3));
    return definitions;
}

Array VDIARIO::otrosMenu() {
    return Array{
        menuOf({menuItem("Renumerar asientos"), menuItem("Todos"), menuItem("Un periodo", "%"),
                menuItem("Desde el asiento siguiente hasta el final", "%")}),
        menuItem("Borrar asientos entre dos fechas", "?%"),
        menuOf({menuItem("Colores de fondo", "%"), menuItem("Por defecto"),
                menuItem("Emitidas", "%"), menuItem("Recibidas", "%"), menuItem("Tesorería", "%"),
                menuItem("Compensación Vtos", "%"), menuItem("Remesas de vencimientos", "%"),
                menuItem("Extras", "%")}),
        menuOf({menuItem("Trasvase entre empresas", "%"), menuItem("Exportar"),
                menuItem("Importar como mov. extras", "%?")}),
    };
}

void VDIARIO::SETUP2() { texts_ = &data::companyTable<data::FDIARIOTXT>(data::kDiarioTxt); }

// Fetches the texts table on first use, because SETUPDIARIO calls SETUP2 last and a column may be
// computed before that.
data::FDIARIOTXT& VDIARIO::texts() {
    if (!texts_) SETUP2();
    return *texts_;
}

QWidget* VDIARIO::owner() const { return surface().widget(); }

void VDIARIO::repaint() {
    if (grid()) grid()->REFRESH(2);
    surface().focusGrid();
}

// The date order is set again before going to the bottom, so that the list ends on the last row by
// date whatever order the preceding operation left active.
void VDIARIO::refreshToEnd() {
    journal_.SETORDER(data::orders::diario::kFecha);
    journal_.GOBOTTOM();
    repaint();
}

int VDIARIO::LANZAMENU(const Array& items, int firstCommand) {
    return common::LANZAMENU(owner(), items, firstCommand);
}

// With a window, the task runs when control is back in the event loop, and Qt drops it if the
// window is destroyed first. Without one it runs at once.
void VDIARIO::deferred(std::function<void()> task) {
    if (QWidget* window = owner())
        QTimer::singleShot(0, window, std::move(task));
    else
        task();
}

std::uint32_t VDIARIO::CAMBIACOLOR(std::uint32_t colour) {
    return common::CAMBIACOLOR(owner(), colour);
}

// Computes a cell from the journal's current row, so the caller must have placed the table on the
// row being drawn. Entry number, date and both notes appear on the head row only, the account's
// description on the other rows only. An unknown key gives an empty value.
Value VDIARIO::COLUMNA(Symbol key) {
    const std::string& name = key.name();
    const bool head = isHeadRow(journal_);
    if (name == "ASIENTO")
        return Value(head ? common::CPNUMERO(Value(journal_.ASIENTO()), 0, 0) : "");
    if (name == "FECHA") return Value(head ? ui::dateText(journal_.FECHA()) : "");
    if (name == "BTIPO") return Value(BTIPO(journal_));
    if (name == "CONCEPTO") return Value(rtrimmed(DIARIOTXTDOC(journal_, texts()).text));
    if (name == "CUENTA") return Value(journal_.CUENTA());
    if (name == "CCUENTA")
        return Value(head ? "" : rtrimmed(LEECUENTA(journal_.CUENTA(), 3).asString()));
    if (name == "DEBE") return Value(common::PNUMERO(DAMEIMPORTE(true)));
    if (name == "HABER") return Value(common::PNUMERO(DAMEIMPORTE(false)));
    if (name == "DOC") return Value(rtrimmed(DIARIOTXTDOC(journal_, texts()).reference));
    if (name == "NOTAS") return Value(head ? NOTAS(journal_, texts()) : "");
    if (name == "NOTASORI") return Value(head ? NOTASORI(journal_) : "");
    if (name == "CNUMERO") return Value(CNUMERO(journal_));
    return {};
}

double VDIARIO::DAMEIMPORTE(bool debit) {
    return accounting::DAMEIMPORTE(journal_, texts(), debit);
}

void VDIARIO::GRIDPREGUNTACOLOR(ui::GridCore& grid, bool currentRow) {
    // The current row is left without a colour of its own, and so is a row for which
    // journalRowColour has none.
    if (currentRow) return;
    if (const auto colour =
            journalRowColour(settings::programSettings(), BTIPO(journal_), isHeadRow(journal_)))
        grid.TMPCOLORFONDO(*colour);
}

bool VDIARIO::BUSCA(const std::string& text) {
    if (!source().onRecord()) return false;
    // The date of the current row is passed to the parser along with the text, which is why the
    // search is refused when the list is on no record.
    const JournalSearch search = JournalSearch::parse(text, journal_.FECHA(), true);
    // The predicate tests the row the journal stands on when it is called, and compares with the
    // texts as the grid displays them. The comparison is case-sensitive.
    return BUSCADIARIO(journal_, search, text, [this](const std::string& wanted) {
        for (const char* key : {"CCUENTA", "CONCEPTO", "DOC"})
            if (COLUMNA(Symbol(key)).asString().find(wanted) != std::string::npos) return true;
        return false;
    });
}

Value VDIARIO::EDITA(std::uint32_t record) {
    if (record == 0) {
        // Under a record filter the menu runs at once, so that the rows the
        // new document writes are let through the filter.
        if (SIFILTRANDO())
            return XNUEVO([this] {
                LANZAMENUNUEVO();
                return Value();
            });
        // EDITA returns before the menu opens, so the document is created outside the grid's call,
        // and its result cannot be handed back from here.
        deferred([this] { LANZAMENUNUEVO(); });
        return {};
    }
    return MODIFICA(record, 0);
}

void VDIARIO::LANZAMENUNUEVO() {
    // The bank list is kept in the object because MODIFICA later finds the chosen bank by its
    // position in it; the menu below must list the banks in the same order.
    banks_ = ALISTABANCOS();
    Array items{menuItem("Factura Emitida"), menuItem("Factura Recibida", "%"),
                menuOf({menuItem("Movimiento Extra", "%"), menuItem("Un movimiento"),
                        menuItem("Entrada múltiple", "%")})};
    if (!banks_.empty()) {
        auto bankMenu = std::make_shared<Array>(Array{menuItem("Movimiento de Tesorería", "%")});
        for (const BankEntry& bank : banks_) bankMenu->push_back(Value(bank.name));
        items.push_back(Value(bankMenu));
    }
    const int chosen = LANZAMENU(items, kNewDocumentFirst);
    // The numbers travel in steps: the menu starts at 5101, OTROS receives the choice less 5000,
    // and MODIFICA that less 100. An issued invoice is 5101, 101, 1; a multiple extra entry 5104,
    // 104, 4; the second bank 5106, 106, 6. A result below 5101 means that nothing was chosen.
    if (chosen >= kNewDocumentFirst) OTROS(chosen - 5000);
}

// With `item` above 0 a new document of that kind is created; otherwise the document of the
// journal's current row is edited. The record parameter is not used, so the table must already be
// on the row. The value returned is the record to go to, or empty when there is none to name.
Value VDIARIO::MODIFICA(std::uint32_t, int item) {
    const bool isNew = item > 0;
    std::size_t bankIndex = 0;
    // Items from 5 on are banks: 5 gives bankIndex 1, 6 gives 2. All of them then share case 5,
    // and 0 keeps the meaning of no bank.
    if (isNew && item > 4) {
        bankIndex = std::size_t(item - 4);
        item = 5;
    }
    // The number of records before the editor opens is the only sign used afterwards to tell
    // whether a new document was written.
    const std::uint32_t recordsBefore = journal_.lastRecord();
    std::string kind;
    double number = 0;
    std::string account;
    RowDocument document;
    if (!isNew) {
        if (!source().onRecord()) return {};
        // Type, number and account are copied before the editor opens, because saving may replace
        // the journal rows and the old record could then no longer be relied on to find the
        // document again.
        kind = runtime::padr(journal_.TIPO(), 1);
        number = journal_.NUMERO();
        account = journal_.CUENTA();
        document = documentOfRow(journal_);
        // A row of any other kind leaves `item` at the value passed, 0 from EDITA, and the second
        // switch then returns without opening an editor.
        switch (document.kind) {
            case RowDocument::Kind::Emitida:
                item = 1;
                break;
            case RowDocument::Kind::Recibida:
                item = 2;
                break;
            case RowDocument::Kind::Extra:
                item = 3;
                break;
            case RowDocument::Kind::Remittance:
                item = 6;
                break;
            case RowDocument::Kind::BankMovement:
                item = 5;
                banks_ = ALISTABANCOS(true);
                // The position is stored counting from 1. If no bank matches, bankIndex stays 0
                // and case 5 tells the user instead of indexing the list.
                for (std::size_t i = 0; i < banks_.size(); ++i)
                    if (banks_[i].number == document.bank) bankIndex = i + 1;
                break;
        }
    }

    // An invoice or extra movement that is not found is not opened; the
    // window still goes back to the row's document in the journal.
    QWidget* window = owner();
    switch (item) {
        case 1:
            if (isNew)
                EMI1EDITA(window, 0);
            else if (document.record)
                EMI1EDITA(window, document.record);
            break;
        case 2:
            if (isNew)
                REC1EDITA(window, 0);
            else if (document.record)
                REC1EDITA(window, document.record);
            break;
        case 3:
            if (isNew)
                EXT1EDITA(window, 0);
            else if (document.record)
                EXT1EDITA(window, document.record);
            break;
        case 4:
            MULTIPLEEXTRA(window);
            break;
        case 5: {
            if (!isNew && !document.record) return {};
            if (bankIndex == 0 || bankIndex > banks_.size()) {
                // The movement's bank is no longer among the banks: there is no
                // bank to open its editor with.
                core::MENSAJE(core::TRADUCE_("El banco de este movimiento ya no existe."));
                return {};
            }
            MB1EDITA(window, document.record, banks_[bankIndex - 1]);
            break;
        }
        case 6: {
            if (!document.record) return {};
            REM1EDITA(window, document.record);
            break;
        }
        default:
            return {};
    }

    if (isNew) {
        // No record was added, so the user left the editor without saving; the list stays where it
        // was.
        if (journal_.lastRecord() == recordsBefore) return {};
        // In record order the bottom is the row written last, which belongs to the new document.
        // Going to the bottom in date order could land on a different entry with a later date. The
        // switch back to date order keeps the record.
        journal_.SETORDER(data::orders::kRecordOrder);
        journal_.GOBOTTOM();
        journal_.SETORDER(data::orders::diario::kFecha);
        repaint();
        return {};
    }
    // Back on the edited document: the row of the same account, or its
    // entry's head row when that account has no row any more.
    journal_.SETORDER(data::orders::diario::kNumero);
    // The key is the one-character type followed by the number right-aligned in ten places: number
    // 25 becomes eight spaces and "25". It must match the key of the order set just above, or the
    // SEEK finds nothing.
    const std::string documentKey = kind + runtime::str(number, 10);
    std::uint32_t head = 0, line = 0;
    // Walks the rows of this one document and stops early once both records are known. The first
    // match of each kind is kept. When the edited row was the head row, its blank account matches
    // the head row again, so both variables get the same record.
    for (journal_.SEEK(Value(documentKey));
         !journal_.EOF_() && runtime::padr(journal_.TIPO(), 1) == kind &&
         journal_.NUMERO() == number && !(head && line);
         journal_.SKIP(1)) {
        if (!head && isHeadRow(journal_)) head = journal_.RECNO();
        if (!line && journal_.CUENTA() == account) line = journal_.RECNO();
    }
    if (line) return Value(double(line));
    if (head) return Value(double(head));
    return {};
}

void VDIARIO::BOTONDERECHO() {
    if (!source().onRecord()) return;
    Array items;
    for (const std::string& line : INFORMACIONDIARIO()) items.push_back(Value(line));
    // The menu only displays the description of the row; the choice made in it is ignored.
    LANZAMENU(items, kDescriptionFirst);
}

void VDIARIO::IMPRIME() {
    // Printing may move the journal, so its position is saved first and restored afterwards, and
    // the list is still on the user's row.
    data::MARCAPOSICION mark(&journal_);
    IMPRIMIRDIARIO(owner());
    mark.RECUPERA();
}

// Items 1 to 13 are the entries of otrosMenu() in order, and 101 to 198 create new documents. With
// `refresh` false most commands skip the repaint, but items 3 and 4 are not carried out at all.
Value VDIARIO::OTROS(int item, bool refresh) {
    switch (item) {
        case 1:
            RENUMERARASIENTOS({}, {}, core::TRADUCE_("¿ Renumeramos todos los asientos ?"));
            if (refresh) refreshToEnd();
            break;
        case 2:
            if (const auto period = LEEPERIODOCONTABLE(owner())) {
                RENUMERARASIENTOS(period->from, period->to, {});
                if (refresh) refreshToEnd();
            }
            break;
        case 3:
            if (refresh && RENUMERARHASTAFINAL()) repaint();
            break;
        case 4:
            if (refresh && BORRAASIENTOS()) refreshToEnd();
            break;
        case 5:
            PONCOLORESDIARIODEFECTO(settings::programSettings());
            settings::programSettings().GRABAR();
            if (refresh) repaint();
            break;
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 11: {
            // journalColour returns a reference into the program settings, so the assignment
            // changes them in place and GRABAR then stores them.
            std::uint32_t& colour = journalColour(settings::programSettings(), colourOfItem(item));
            colour = CAMBIACOLOR(colour);
            settings::programSettings().GRABAR();
            if (refresh) repaint();
            break;
        }
        case 12:
            TRASVASEEXPORTA(owner(), data::kDiario, core::TRADUCE_("apuntes del diario"));
            repaint();
            break;
        case 13:
            // IMPORTAR has already set the flag for posting again when this value is returned. The
            // posting itself waits until the window is gone.
            if (IMPORTAR()) return Value("TERMINAR");
            break;
        default:
            // Less 100, the range gives items 1 to 98: four document kinds and up to 94 banks.
            if (item >= 101 && item <= 198) return MODIFICA(0, item - 100);
            break;
    }
    return {};
}

// False means that nothing was deleted; otherwise the result is the record number
// BORRADOCUMENTODIARIO names as the next position.
Value VDIARIO::BORRA() {
    if (!source().onRecord()) return Value(false);
    const auto target = BORRADOCUMENTODIARIO(owner(), journal_, INFORMACIONDIARIO());
    if (!target) return Value(false);
    return Value(double(*target));
}

// The range is asked for first and the warning then shows its dates. Cancelling either one returns
// false before any deletion, and OTROS leaves the list alone.
bool VDIARIO::BORRAASIENTOS() {
    const auto range = LEEDESDEHASTACONTA(owner());
    if (!range) return false;
    if (!common::MOVIMIENTOPELIGROSO(core::_2(core::TRADUCE_("borrar asientos entre %1 - %2"),
                                              ui::dateText(range->from), ui::dateText(range->to))))
        return false;
    return BORRAASIENTOSENTRE(owner(), journal_, range->from, range->to);
}

bool VDIARIO::IMPORTAR() {
    // The read-only check and the permission are both tested before the transfer dialog opens. The
    // flag below is set only after a successful import, so a refused or cancelled one causes no
    // posting on closing.
    if (!common::NOSOLOLECTURA()) return false;
    core::CLRED* network = core::clred();
    if (!network || !network->SIPERMISOS(false, true, false, false)) return false;
    if (!TRASVASEIMPORTA(owner(), data::kDiario, core::TRADUCE_("apuntes del diario")))
        return false;
    repostOnClosing_ = true;
    return true;
}

bool VDIARIO::GRIDSIEDITAMOS(Symbol, std::uint32_t record, Symbol) {
    // Besides answering, this moves the journal to `record`; a record that cannot be reached or a
    // row that is not a head row cannot be edited.
    return journal_.GOTO(record) && !journal_.EOF_() && isHeadRow(journal_);
}

bool VDIARIO::GRIDPONVALOR(Symbol, std::uint32_t record, Symbol, const Value& value) {
    // A value that is not a number is ignored, yet the result is still true.
    if (value.isNumber()) PONASIENTOFIJO(journal_, texts(), record, value.asNumber());
    return true;
}

bool VDIARIO::RENUMERARHASTAFINAL() {
    if (!source().onRecord()) return false;
    // The current entry's number is the base from which the following ones are numbered, so an
    // entry still at 0 is refused.
    if (journal_.ASIENTO() == 0) {
        core::MUESTRAERROR(core::TRADUCE_(
            "El asiento actual no tienen número asignado, debe indicar primero un número "
            "inicial y luego ejecutar esta opción."));
        return false;
    }
    if (grid()) grid()->REFRESH(2);
    if (!core::PREGUNTA(core::TRADUCE_("¿ Renumeramos asientos hasta el final ?"))) return false;
    return RENUMERAHASTAFINAL(journal_, texts());
}

// The order of the calls counts: the logic is set up before the toolbar is built from it, and
// SETUPVIDEO comes before the row colours are switched on, since that needs the grid.
void SETUPDIARIO(ui::JDLV& window, VDIARIO& logic) {
    logic.AYUDABUSQUEDA(core::TRADUCE_(
        "Si empieza por + o por -, hace una búsqueda por importe;Si empieza con * busca el "
        "importe sea positivo o negativo;Búsqueda por fechas si se indica una fecha "
        "(ej.12/9/2005);Por número de cuenta;Por número de asiento;Si el texto está en el "
        "concepto, la descripción de cuenta o el documento"));
    logic.MINLINEAS = 24;
    window.setCaption(core::TRADUCE_("Diario"));
    logic.SETUP(true, VDIARIO::otrosMenu(), "ContaDiarioCons", true, true);
    window.buildToolbar();
    logic.SETUPVIDEO(std::to_string(data::kDiario), VDIARIO::columns(), 9);
    if (logic.grid()) logic.grid()->SIPREGUNTACOLOR(true);
    logic.CONFFILTRO(data::kDiario);
    logic.SETUP2();
}

void EDICIONDIARIO(QWidget* owner) {
    bool repost = false;
    {
        auto& journal =
            data::companyTable<data::FDIARIO>(data::kDiario, data::orders::diario::kFecha);
        journal.GOBOTTOM();
        JournalListSource source(journal, data::orders::diario::kFecha);
        VDIARIO logic(source, journal);
        ui::JDLV window(owner, logic);
        SETUPDIARIO(window, logic);
        window.SHOW();
        // The flag is copied out here because `logic` is destroyed at the end of this block,
        // before the posting starts.
        repost = logic.repostOnClosing();
    }
    // The rows imported from another company came in as extra movements:
    // every document is posted again, with the window and its tables gone
    // and every table reopened exclusively around the regeneration.
    if (repost) REPOSTDIARIO();
}

void REPOSTDIARIO() {
    data::SERVIDORES* registry = data::OSERVIDORES();
    if (!registry) return;
    // Exclusive mode takes effect when a table is opened, so the open tables are closed before the
    // default changes; those already open would otherwise stay shared.
    registry->CERRAR();
    const bool wasExclusive = dbf::exclusiveDefault();
    dbf::setExclusiveDefault(true);
    // The destructor undoes the change on every way out, an exception included. It closes the
    // tables first, so that none opened exclusively remains in use, and then puts back the
    // previous default, which need not have been shared.
    struct Restore {
        data::SERVIDORES* registry;
        bool exclusive;
        ~Restore() {
            registry->CERRAR();
            dbf::setExclusiveDefault(exclusive);
        }
    } restore{registry, wasExclusive};
    // `restore` is still alive during this call, so the tables it opens are opened exclusively.
    REGENERAASIENTOS().TODOS();
}

}  // namespace vyr::accounting
