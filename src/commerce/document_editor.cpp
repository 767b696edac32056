/*
 * Keeps one commercial document in memory while it is edited: its header values, its party and a
 * grid table of lines, with the rules that run when a cell changes. The constructor builds the
 * grid and then either sets the defaults of a new document or loads a stored one. GRIDPONVALOR
 * receives each changed cell and passes it to the type rules, the item lookups or the amount
 * calculation. These methods work on the grid's current row, so code that visits other rows has to
 * come back. lastAmountRow_ follows the last row with an amount and is handed to the totals
 * engine. CONTROLERRORES checks the document and GRABADATOS passes it to DocumentSave.
 */
#include "commerce/document_editor.h"

#include <algorithm>
#include <array>

#include "accounting/operation_types.h"
#include "commerce/document_advances.h"
#include "commerce/document_amounts.h"
#include "commerce/document_copies.h"
#include "commerce/document_lines.h"
#include "commerce/document_save.h"
#include "commerce/document_stock.h"
#include "commerce/item_prices.h"
#include "commerce/items.h"
#include "common/amount_tests.h"
#include "common/text_routines.h"
#include "core/clred.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/farticulos.h"
#include "data/jserver.h"
#include "data/marcaposicion.h"
#include "data/party_lookup.h"
#include "data/record_array.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "parties/party_lookups.h"
#include "platform/user_interface.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::commerce {

namespace {

using runtime::Value;

bool in(const std::string& field, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&field](const char* n) { return field == n; });
}

// A value that is not a string gives an empty text, so callers can treat it like a blank cell.
std::string trimmed(const Value& v) {
    return v.isString() ? std::string(runtime::alltrim(v.asString())) : std::string();
}

// The item's text, price, VAT type, operation and three discounts of a side.
struct ItemSide {
    // Each member is a position in an item's record array, counted from one; the code that reads
    // the array subtracts one.
    int price, vat, operation, d1, d2, d3;
};
constexpr ItemSide kSales{item::kPventa, item::kTipoIvaV, item::kOperacionV,
                          item::kDcto,   item::kDcto2,    item::kDcto3};
constexpr ItemSide kPurchases{item::kPcompra, item::kTipoIvaC, item::kOperacionC,
                              item::kPcdcto,  item::kPcdcto2,  item::kPcdcto3};

data::JSERVER& partyTable(bool issued) {
    return data::companyTable<data::JSERVER>(issued ? data::kClientes : data::kProveedores);
}

// The withholding account of supplier `number`, read by its number: the
// shared suppliers table may stand on any other supplier (a list or another
// document moved it), and is left where it stood.
std::string supplierIrpfAccount(double number) {
    data::MARCAPOSICION position(&partyTable(false));
    std::string account = parties::IRPFPROVEEDOR(number);
    position.RECUPERA();
    return account;
}

// Without a clred object there is no user record to ask, and the right counts as given.
bool itemsRight() { return !core::clred() || core::clred()->USUARIO.LARTICULOS; }

}  // namespace

std::vector<std::pair<std::string, std::string>> documentLineTypes(const std::string& kind) {
    using core::TRADUCE_;
    std::vector<std::pair<std::string, std::string>> types = TIPOSAPUNTE();
    const DocumentKind& k = documentKind(kind);
    // Documents of the received side are offered the withholding line in any case. On the issued
    // side it needs the company's withholding account, which GRIDPONVALORTIPO writes into the
    // line.
    if (!k.issued || !runtime::alltrim(settings::companySettings().IRPFCUENTA).empty())
        types.emplace_back(TRADUCE_("IRPF"), "6");
    if (isDeliveryNote(kind)) {
        types.emplace_back(TRADUCE_("Anticipo-crear"), "F");
        types.emplace_back(TRADUCE_("Anticipo-compensar"), "G");
    }
    return types;
}

// Decides cell by cell from the line type, mostly by listing what is closed; types "2", "3", "4",
// "7", "8" and "B" list what is open instead. A type not named here, such as the blank one of an
// empty row, leaves everything open but RECNO, so that the user can start a line in any column.
bool GRIDESEDITABLE(const std::string& type, const std::string& field, bool itemsRight, bool issued,
                    const LineColumns& shown) {
    if (field == "RECNO") return false;
    if (type == "0") {
        // The amount of an item line is worked out from price, quantity and discounts, so it stays
        // closed even with the items right. Without that right the price, discount, VAT and
        // operation columns are closed too.
        if (itemsRight) return field != "IMPORTE";
        return !in(field, {"PRECIO", "DCTO1", "IMPORTE", "ACTUALIZAR", "DCTO2", "DCTO3", "EAN13",
                           "IVA", "OPERACION", "PVENTAIVA", "FAMILIA"});
    }
    if (type == "2" || type == "3" || type == "4")
        return in(field, {"TEXTO", "DCTO1", "TEXTO2", "TEXTO3", "DCTO2", "DCTO3", "GRUPO"});
    if (type == "C" || type == "D")
        return !in(field, {"CODIGO", "EAN13", "PRECIO", "CANTIDAD", "DCTO2", "DCTO3", "IMPORTE",
                           "FAMILIA"});
    if (type == "E" || type == "F" || type == "G")
        return !in(field,
                   {"CODIGO", "EAN13", "PRECIO", "CANTIDAD", "DCTO1", "DCTO2", "DCTO3", "FAMILIA"});
    if (type == "5") return false;
    if (type == "6") {
        if (field == "IMPORTE") return !issued;
        return !in(field,
                   {"CODIGO", "EAN13", "PRECIO", "CANTIDAD", "DCTO2", "DCTO3", "GRUPO", "FAMILIA"});
    }
    if (type == "1" || type == "H" || type == "9") {
        // A free line's amount can be typed when neither quantity nor price is shown. With either
        // column visible the amount is derived from it.
        if (field == "IMPORTE") return !shown.quantity && !shown.price;
        return !in(field, {"CODIGO", "EAN13", "FAMILIA"});
    }
    if (type == "7" || type == "8") return field == "TEXTO" || field == "GRUPO";
    if (type == "B") return field == "TEXTO";
    return true;
}

// Members are initialised in the order the class declares them, not the order written here. kind_
// must come before letter_, which moves the kind text away, and letter_ before types_, which reads
// it.
CommercialDocument::CommercialDocument(std::string kind, std::uint32_t record, bool invoicing)
    : kind_(&documentKind(kind)),
      letter_(std::move(kind)),
      record_(record),
      types_(documentLineTypes(letter_)) {
    // The grid has the stored line's fields plus working columns. CODIGO, EAN13 and FAMILIA are
    // filled from the item when a document loads; the two "chosen" flags tell a VAT type or
    // operation entered by the user from one filled in by default.
    lines_.PONSTRU(
        lineRowStructure(data::companyTable<data::JSERVER>(
                             kind_->linesTable, data::orders::apuntes_documento::kAlbaran),
                         {{"CODIGO", "C", 20, 0},
                          {"EAN13", "C", 13, 0},
                          {"BASECALC", "N", 14, 2},
                          {"ACTUALIZAR", "L", 1, 0},
                          {"FAMILIA", "N", 3, 0},
                          {kVatChosen, "L", 1, 0},
                          {kOperationChosen, "L", 1, 0}}));
    // The engine gets a pointer to lines_, so it calculates on the rows as they stand in the grid.
    // Its default VAT type and operation stay at 0 until PONAGENTE finds a party.
    engine_ = std::make_unique<CALCULAFACT>(kind_->issued ? "E" : "R", kind_->issued ? "R" : "S",
                                            &lines_, letter_);
    engine_->PONIVAOPDEF(0, 0);
    if (invoicing && isDeliveryNote(letter_)) invoices_.emplace(letter_);
    if (DocumentLinks(letter_).SIVINCULOS()) links_.emplace(letter_);
    if (record_ == 0) {
        prepareNew();
    } else {
        load();
    }
    lines_.GOTOP();
    ensureBlankRows();
}

void CommercialDocument::prepareNew() {
    // The default for ACTUALIZAR starts from the kind and the user's right to items; the company
    // settings for received and issued notes can then turn it off but not on. A quote therefore
    // starts with it off whatever the settings say.
    updateDefault_ = letter_ != "P" && itemsRight();
    if (updateDefault_ && letter_ == "R")
        updateDefault_ = settings::companySettings().SIACTUALIZARRECIBIDOS;
    if (updateDefault_ && letter_ == "E")
        updateDefault_ = settings::companySettings().SIACTUALIZAREMITIDOS;
    date = runtime::Date::today();
    // With this setting on, a new document takes the date of the last header in the table's
    // current order. Today's date stays when the table is empty or that header has no date.
    if (settings::companySettings().FECHANUEVOSALB != 0) {
        data::JSERVER& headers = data::companyTable<data::JSERVER>(kind_->headerTable);
        headers.GOBOTTOM();
        if (!headers.EOF_() && !headers.FIELDGET("FECHA").asDate().empty())
            date = headers.FIELDGET("FECHA").asDate();
    }
}

void CommercialDocument::load() {
    data::JSERVER& headers = data::companyTable<data::JSERVER>(kind_->headerTable);
    watch_.add(headers, record_);
    number_ = headers.FIELDGET("NUMERO").asNumber();
    {
        data::JSERVER& stored = data::companyTable<data::JSERVER>(kind_->linesTable);
        // The function handed over lists the record numbers of the document's lines afresh on each
        // call; element 0 of a line record is its record number. Letter and number are captured by
        // value, so the list keeps referring to the document as loaded.
        watch_.addMembers(stored, [&stored, letter = letter_, number = number_] {
            std::vector<std::uint32_t> records;
            for (const runtime::Array& line : documentLineRecords(stored, letter, number))
                records.push_back(static_cast<std::uint32_t>(line[0].asNumber()));
            return records;
        });
    }
    // The header table is shared and the line reading above may have moved it, so it is put back
    // on the document before more fields are read. The same is done again after the party lookup
    // below.
    headers.GOTO(record_);
    date = oldDate_ = headers.FIELDGET("FECHA").asDate();
    notes = headers.FIELDGET("NOTAS").asString();
    if (letter_ == "R") {
        supplierNote = trimmed(headers.FIELDGET("PRALBARAN"));
        supplierDate = headers.FIELDGET("PRFECHA").asDate();
    }
    if (invoices_) {
        // This local object hides the member called notes, which was filled just above; the name
        // means the member again after the block.
        CLALBARANES notes(letter_);
        invoices_->FACTURASLEE(notes);
    }
    if (links_) links_->VINCULOSLEE(number_);
    const double partyNumber = headers.FIELDGET(kind_->partyField).asNumber();
    PONAGENTE(partyNumber);
    headers.GOTO(record_);

    data::JSERVER& stored = data::companyTable<data::JSERVER>(
        kind_->linesTable, data::orders::apuntes_documento::kAlbaran);
    // old_ keeps the lines as they were stored, for undoing their stock effect and for tooLong().
    // Element 0 of each is the record number, so field i of the list, counted from zero, is
    // element i + 1.
    old_ = documentLineRecords(stored, letter_, number_);
    const std::vector<data::FieldDecl> fields = stored.LISTACAMPOS();
    data::FARTICULOS& items = itemTable();
    const int order = items.INDEXORD();
    // The item seeks in the loop need the index by number. The order found is kept and set again
    // after the loop, as the table is shared.
    items.SETORDER(data::orders::articulos::kNumero);
    for (runtime::Array& line : old_) {
        // A grid holds so many rows: the rest of an overlong document is not
        // loaded, and tooLong() keeps it from being edited.
        if (!lines_.APPEND()) break;
        for (std::size_t i = 0; i < fields.size(); ++i)
            lines_.FIELDPUT(Value(fields[i].name), line[i + 1]);
        if (common::NOCERO3(get("IMPORTE").asNumber())) lastAmountRow_ = lines_.RECNO();
        if (get("TIPO").asString() != "0") continue;
        const double item = get("ARTICULO").asNumber();
        if (item > 0 && items.SEEK(Value(item))) {
            put("CODIGO", Value(items.CODIGO()));
            put("EAN13", Value(items.EAN13().substr(0, 13)));
            put("FAMILIA", Value(items.FAMILIA()));
        } else {
            // The item is gone: the line stays as a free line, also for the
            // stock update that undoes it.
            put("ARTICULO", Value(0.0));
            put("TIPO", Value("1"));
            // The kept copy gets the same change as the grid row: element 4 is TIPO and element 5
            // is ARTICULO.
            line[5] = Value(0.0);
            line[4] = Value("1");
        }
    }
    items.SETORDER(order);
}

bool CommercialDocument::tooLong() const {
    // Five rows are held back from the grid's limit, so a document can be too long even though its
    // lines would just fit. DOCUMENTODEMASIADOLARGO names the same limit to the user, and the two
    // must change together.
    return old_.size() + 5 > static_cast<std::size_t>(ui::JTABLA::kMaxRows);
}

Value CommercialDocument::get(const char* field) { return lines_.FIELDGET(Value(field)); }

void CommercialDocument::put(const char* field, const Value& value) {
    lines_.FIELDPUT(Value(field), value);
}

// Makes the party with this number the document's party and gives its VAT type and operation to
// the engine as defaults. For a number that is zero, negative or not found it returns false and
// the former party stays.
bool CommercialDocument::PONAGENTE(double number) {
    const runtime::Array found =
        kind_->issued ? data::LEECLIENTE(number) : data::LEEPROVEEDOR(number);
    if (number <= 0 || found.size() < 2 || found[1].asNumber() == 0) return false;
    party_ = found;
    // The lookup leaves the shared party table on the row it found, and these two fields are read
    // from that row. Nothing that moves the table may come between.
    data::JSERVER& parties = partyTable(kind_->issued);
    engine_->PONIVAOPDEF(static_cast<int>(parties.FIELDGET("IVA").asNumber()),
                         static_cast<int>(parties.FIELDGET("OPERACION").asNumber()));
    return true;
}

std::string CommercialDocument::partyName() const {
    return party_.size() > 2 ? std::string(runtime::rtrim(party_[2].asString())) : std::string();
}

std::string CommercialDocument::lineTypeCaption(const std::string& code) const {
    for (const auto& [caption, c] : types_)
        if (c == code) return caption;
    return {};
}

bool CommercialDocument::ensureBlankRows(int batch) {
    const long position = lines_.RECNO();
    // If a whole batch would pass the grid's limit no row is added and the result is false. The
    // current row is kept in either case, so callers can go on working on it.
    const bool fits = lines_.RECCOUNT() + batch <= ui::JTABLA::kMaxRows;
    if (fits) MASREGISTROS(lines_, "TIPO", 5, batch);
    if (position > 0) lines_.GOTO(position);
    return fits;
}

// Searches from the end for the last row with a type, so blank rows in between count: with types
// on rows 1, 2 and 4 the result is 4. An empty grid gives 0.
long CommercialDocument::lineCount() {
    const long position = lines_.RECNO();
    long last = 0;
    for (long r = lines_.RECCOUNT(); r >= 1 && last == 0; --r) {
        lines_.GOTO(r);
        if (!trimmed(get("TIPO")).empty()) last = r;
    }
    if (position > 0) lines_.GOTO(position);
    return last;
}

CommercialDocument::Totals CommercialDocument::CALCULATOTALES() {
    const long position = lines_.RECNO();
    // The engine is started afresh before the lines are added, so that repeated calls do not pile
    // up. It reads through the grid, hence the saved position.
    engine_->INIFACTURA();
    engine_->MASALBARAN(lastAmountRow_);
    if (position > 0) lines_.GOTO(position);
    Totals t;
    t.base = engine_->BASE();
    t.vat = engine_->IVA();
    t.irpf = engine_->IRPFIMPORTE();
    t.final = engine_->TOTAL();
    // True when withholding, surcharge, retention or supplied amounts are not zero, that is, when
    // base and VAT alone do not make up the final total.
    t.hasFinal = common::NOCERO3(t.irpf) || common::NOCERO3(engine_->AUMENTOTOTAL()) ||
                 common::NOCERO3(engine_->RETENCIONTOTAL()) ||
                 common::NOCERO3(engine_->SUPLIDOTOTAL());
    return t;
}

void CommercialDocument::CAMBIAIMPORTE() {
    // The row mark only rises here: editing row 4 when the mark is 7 leaves it at 7. It is raised
    // before the type test, so that lines with an amount of their own count too.
    lastAmountRow_ = std::max(lastAmountRow_, lines_.RECNO());
    const std::string type = get("TIPO").asString();
    // The amount of these types does not come from price and quantity, and calculating it would
    // overwrite it.
    if (type == "E" || type == "F" || type == "G") return;
    put("IMPORTE", Value(CALCULAIMPORTE(get("PRECIO").asNumber(), get("CANTIDAD").asNumber(),
                                        get("DCTO1").asNumber(), get("DCTO2").asNumber(),
                                        get("DCTO3").asNumber())));
}

// Gives the current row a type and brings its other fields into line: what the type does not use
// is cleared, and what it needs is filled. GRIDPONVALOR also calls it with the type the row
// already has, after an edit to another column, so the branch for item and free lines must keep
// values already set.
void CommercialDocument::GRIDPONVALORTIPO(const std::string& type) {
    using core::TRADUCE_;
    const std::string old = get("TIPO").asString();
    if (type != "0") {
        put("CODIGO", Value(""));
        put("EAN13", Value(""));
        put("ACTUALIZAR", Value(false));
    } else if (old != "0") {
        put("ACTUALIZAR", Value(updateDefault_));
    }
    auto zero = [this](std::initializer_list<const char*> fields) {
        for (const char* f : fields) put(f, Value(0.0));
    };
    if (type == "2" || type == "3" || type == "4" || type == "5" || type == "B") {
        zero({"ARTICULO", "CANTIDAD", "PRECIO", "TIVA", "TIPOOP"});
        put("CUENTA", Value(""));
        if (type == "5") {
            for (const char* f : {"TEXTO", "TEXTO2", "TEXTO3"}) put(f, Value(""));
        }
        if (type == "5" || type == "B") zero({"DCTO1", "DCTO2", "DCTO3", "IMPORTE"});
        // The standard wording fills an empty text only, so a description typed by the user
        // survives a change between discount types.
        if (trimmed(get("TEXTO")).empty()) {
            if (type == "3") put("TEXTO", Value(TRADUCE_("DESCUENTO POR PRONTO PAGO")));
            if (type == "2") put("TEXTO", Value(TRADUCE_("DESCUENTO COMERCIAL")));
            if (type == "4") put("TEXTO", Value(TRADUCE_("DESCUENTO")));
        }
    } else if (type == "C" || type == "D" || type == "E") {
        zero({"ARTICULO", "CANTIDAD", "PRECIO", "TIVA", "DCTO2", "DCTO3", "TIPOOP"});
        if (type == "E") zero({"DCTO1"});
    } else if (type == "H") {
        zero({"TIVA"});
    } else if (type == "6") {
        const settings::RPARAMETROS& company = settings::companySettings();
        put("TEXTO", Value(TRADUCE_("I.R.P.F.")));
        put("TEXTO2", Value(""));
        put("TEXTO3", Value(""));
        zero({"ARTICULO", "CANTIDAD", "PRECIO", "TIVA", "DCTO2", "DCTO3", "TIPOOP"});
        if (kind_->issued) {
            put("DCTO1", Value(runtime::val(company.IRPFPORC)));
            put("CUENTA", Value(company.IRPFCUENTA));
        } else {
            put("CUENTA",
                Value(hasParty() ? supplierIrpfAccount(party_[1].asNumber()) : std::string()));
        }
    } else if (type == "F" || type == "G") {
        // The row takes the advance type before ANTICIPO fills it, adds the
        // further offset rows after it or makes it a free line: what it
        // leaves in TIPO stands.
        put("TIPO", Value(type));
        const long row = lines_.RECNO();
        ANTICIPO(owner_, lines_, letter_, hasParty() ? party_[1].asNumber() : 0, type[0]);
        // Rows inserted after it push the counted rows down, and are
        // counted themselves; the grid stays on the row the user typed in.
        const long last = lines_.RECNO();
        // Suppose row 3 takes the type and ANTICIPO ends on row 5, two rows further. A mark at 7
        // becomes 9, because its line moved down by two; a mark at 2 is not shifted but rises to
        // 5, the last row added.
        if (lastAmountRow_ > row) lastAmountRow_ += last - row;
        lastAmountRow_ = std::max(lastAmountRow_, last);
        lines_.GOTO(row);
        ensureBlankRows(25);
        CAMBIAIMPORTE();
        return;
    } else {
        // With an unchanged type the default goes in only where the VAT type is still 0, so an
        // edit elsewhere does not undo a chosen one. The operation below follows the same rule,
        // and an account in CUENTA also counts as chosen.
        if (type != old || get("TIVA").asNumber() == 0) {
            put("TIVA", Value(double(defaultVat())));
            put(kVatChosen, Value(false));
        }
        if (type != old || (get("TIPOOP").asNumber() == 0 && trimmed(get("CUENTA")).empty())) {
            put("TIPOOP", Value(double(defaultOperation())));
            put(kOperationChosen, Value(false));
        }
    }
    put("TIPO", Value(type));
    ensureBlankRows(25);
    CAMBIAIMPORTE();
}

// Stores one cell and runs what follows from it, in three steps: the column's own rule, then the
// type rules again for columns other than TIPO, then the blank rows at the end. The result is true
// when an item was found by code, bar code or name, and false for the other columns.
bool CommercialDocument::GRIDPONVALOR(const std::string& field, const Value& value,
                                      const LineColumns& shown) {
    using core::TRADUCE_;
    bool jump = false;
    const std::string type = get("TIPO").asString();
    // The grid reports every cell it leaves; one left empty on a blank row
    // must not make a free line the save would then store.
    if (field != "TIPO" && trimmed(Value(type)).empty() && value.isEmpty()) {
        ensureBlankRows();
        return jump;
    }
    if (field == "BUSQNOM") {
        // Not a field of the row: a search that finds nothing leaves it.
        jump = BUSQNOM(value.isString() ? value.asString() : std::string(), shown);
        ensureBlankRows();
        return jump;
    }
    if (field == "TIPO") {
        GRIDPONVALORTIPO(value.asString());
    } else if (field == "ALMACEN" || field == "FAMILIA") {
        put(field.c_str(), value);
    } else if (field == "CODIGO") {
        jump = CAMBIACODIGO(trimmed(value), shown);
    } else if (field == "EAN13") {
        jump = CAMBIAEAN13(trimmed(value), shown);
    } else if (field == "IVA") {
        put("TIVA", value);
        put(kVatChosen, Value(true));
    } else if (field == "REPARTO") {
        // Only the first character counts, and an empty cell means a blank. "12" is stored as "1"
        // and "0" as a blank; "A" brings the message and leaves the row's value alone.
        const std::string key = value.asString().empty() ? " " : value.asString().substr(0, 1);
        if (std::string("0123456789 X").find(key) != std::string::npos) {
            put("REPARTO", Value(key == "0" ? " " : key));
        } else {
            core::MUESTRAERROR(TRADUCE_(
                "Este campo permite asociar apuntes a facturas diferentes.%n%nSus valores "
                "posibles son : %n     En blanco = Apunte común a todas las facturas asociadas "
                "al albarán%n     De 1 a 9 = Bloques asociables a facturas diferentes%n     X = "
                "Apunte no facturable"));
        }
    } else if (field == "OPERACION") {
        const runtime::Array pair = value.isArray() ? *value.asArray() : runtime::Array{};
        // The value must be a pair of operation type and account, which are stored together.
        // Anything else leaves the row as it was.
        if (pair.size() >= 2) {
            put("TIPOOP", pair[0]);
            put("CUENTA", pair[1]);
            put(kOperationChosen, Value(true));
        }
    } else if (field == "ACTUALIZAR") {
        put("ACTUALIZAR",
            Value(type == "0" && !trimmed(get("TEXTO")).empty() && value.asLogical()));
    } else if (field == "PRECIO" || field == "PVENTAIVA" || field == "CANTIDAD") {
        put(field.c_str(), value);
        if (field == "PVENTAIVA") {
            // Takes the VAT out of a price typed with VAT, using the row's VAT type: 121 at 21
            // percent gives 121 * 100 / 121, so PRECIO is 100.
            const double percent = engine_->PORCENTAJEIVA(static_cast<int>(get("TIVA").asNumber()));
            put("PRECIO", Value(value.asNumber() * 100 / (100 + percent)));
        }
        // A hidden factor must not spoil the amount. Without a price column the price becomes 1
        // and the quantity decides the amount; without a quantity column the quantity becomes 1
        // and the price decides it.
        if (field == "CANTIDAD" && !shown.price) put("PRECIO", Value(1.0));
        if (field != "CANTIDAD" && !shown.quantity) put("CANTIDAD", Value(1.0));
        CAMBIAIMPORTE();
    } else if (field == "IMPORTE") {
        // The type rules at the end calculate the amount again from price and quantity, so an
        // amount typed on these lines goes in as the price of one unit: 50 becomes PRECIO 50 and
        // CANTIDAD 1.
        if (type == "1" || type == "H") {
            put("PRECIO", value);
            put("CANTIDAD", Value(1.0));
            CAMBIAIMPORTE();
        }
        put("IMPORTE", value);
    } else if (field == "DCTO1" || field == "DCTO2" || field == "DCTO3") {
        const double d = value.asNumber();
        // A discount outside this range is ignored without a message, and the row keeps the former
        // one.
        if (d >= -9.99 && d <= 99.99) {
            put(field.c_str(), Value(d));
            CAMBIAIMPORTE();
        }
    } else {
        put(field.c_str(), value);
        CAMBIAIMPORTE();
    }
    // Typing in a row without a type makes it a free line. Other rows go through their type's
    // rules again to fill what is missing, except "F" and "G", where that would run ANTICIPO once
    // more and could add its rows twice.
    if (field != "TIPO") {
        const std::string now = get("TIPO").asString();
        if (trimmed(Value(now)).empty()) {
            GRIDPONVALORTIPO("1");
        } else if (now != "F" && now != "G") {
            GRIDPONVALORTIPO(now);
        }
    }
    ensureBlankRows();
    return jump;
}

// Turns the current row into a line of the given item, with texts, price, taxes and discounts from
// the sales or the purchase side according to the kind of document. PONTEXTO may insert rows below
// but returns to this one, so the values written after it land on the same line.
void CommercialDocument::CAMBIACEART(const runtime::Array& item, const LineColumns& shown,
                                     bool update) {
    auto at = [&item](int position) { return item[static_cast<std::size_t>(position - 1)]; };
    const ItemSide& side = kind_->issued ? kSales : kPurchases;
    put("TIPO", Value("0"));
    put("ARTICULO", at(item::kNumero));
    put("CODIGO", at(item::kCodigo));
    put("EAN13", Value(at(item::kEan13).asString().substr(0, 13)));
    put("FAMILIA", at(item::kFamilia));
    PONTEXTO(at(item::kNombre).asString(), update);
    put("ALMACEN", Value(" "));
    put("PRECIO", at(side.price));
    // An item without a type of its own takes the party's, then (for the
    // operation) the kind's default type, then the document's defaults.
    int vat = static_cast<int>(at(side.vat).asNumber());
    int operation = static_cast<int>(at(side.operation).asNumber());
    if (vat == 0) vat = partyType("IVA");
    if (operation == 0) operation = partyType("OPERACION");
    if (operation == 0) operation = accounting::NUMOPERACIONPORDEFECTO(kind_->issued ? "E" : "R");
    put("TIVA", Value(double(vat != 0 ? vat : defaultVat())));
    put("TIPOOP", Value(double(operation != 0 ? operation : defaultOperation())));
    // Both types were filled in by rule, so any mark of a choice the user made for the former item
    // is taken off.
    put(kVatChosen, Value(false));
    put(kOperationChosen, Value(false));
    double d1 = at(side.d1).asNumber();
    const double d2 = at(side.d2).asNumber();
    const double d3 = at(side.d3).asNumber();
    // A discount goes only into a column the grid shows; the second and
    // third, with neither shown, are combined into the first.
    if (common::NOCERO3(d2) || common::NOCERO3(d3)) {
        if (shown.discounts.second) put("DCTO2", Value(d2));
        if (shown.discounts.third) put("DCTO3", Value(d3));
        if (!shown.discounts.second && !shown.discounts.third) d1 = SUMA3DCTOS(d1, d2, d3);
    }
    if (shown.discounts.first) put("DCTO1", Value(d1));
    CAMBIAIMPORTE();
}

int CommercialDocument::partyType(const char* field) const {
    if (!hasParty()) return 0;
    const data::TableLayout& layout =
        kind_->issued ? data::FCLIENTES::layout() : data::FPROVEEDORES::layout();
    // A party array holds the record with field n at element n, so the layout's field number
    // serves as the index directly. No party, or an array too short for the field, gives 0, which
    // callers read as no type set.
    const auto element = static_cast<std::size_t>(layout.fieldNumber(field));
    return element < party_.size() ? static_cast<int>(party_[element].asNumber()) : 0;
}

// Writes a text into the current row and, when it is too long or has several paragraphs, into "B"
// rows below it, replacing the "B" rows that followed before. An empty text returns early and
// changes nothing.
void CommercialDocument::PONTEXTO(const std::string& text, bool update) {
    int width = documentTextWidth(letter_);
    if (width < 5 || width > 128) width = 128;
    const int indent =
        std::max(0, static_cast<int>(
                        runtime::val(settings::companySettings().VALORCOMANDO("SANGRIAMASTEXTO"))));
    // Keeps at least five characters for the text of an indented row. With width 8 and indent 5
    // only 3 would be left, so the width becomes 13: the first row is cut at 13, and later rows
    // hold 8 characters after 5 spaces.
    if (width - indent < 5) width += indent;
    const std::vector<std::string> paragraphs = common::ADIVPALABRAS(text, "\r\n");
    if (paragraphs.empty()) return;
    const std::vector<std::string> first = common::ADIVBLOQUES(paragraphs.front(), width);
    if (first.empty()) return;
    const long row = lines_.RECNO();
    put("TEXTO", Value(first.front()));
    if (update) put("ACTUALIZAR", Value(updateDefault_));
    std::string rest =
        text.substr(std::min(text.size(), text.find(first.front()) + first.front().size()));
    // A line break right after the first piece means that the first paragraph fitted whole. The
    // rows below are then separate paragraphs and are not marked for update; otherwise only the
    // first continuation row takes the mark.
    if (rest.starts_with("\r\n")) update = false;
    width = std::max(5, width - indent);
    long last = row;
    for (const std::string& paragraph : common::ADIVPALABRAS(rest, "\r\n")) {
        for (const std::string& piece : common::ADIVBLOQUES(paragraph, width)) {
            // If a row follows, the new one is inserted before it, so the next lines of the
            // document are pushed down and not overwritten; at the end of the grid it is appended.
            if (lines_.GOTO(last + 1) ? !lines_.INSERT() : !lines_.APPEND()) break;
            last = lines_.RECNO();
            put("TIPO", Value("B"));
            put("TEXTO", Value(std::string(static_cast<std::size_t>(indent), ' ') + piece));
            if (update) put("ACTUALIZAR", Value(updateDefault_));
            update = false;
        }
    }
    // The continuation rows of the old text.
    long end = last;
    while (lines_.GOTO(end + 1) && get("TIPO").asString() == "B") ++end;
    for (long r = end; r > last; --r) {
        lines_.GOTO(r);
        lines_.DELETE();
    }
    ensureBlankRows();
    lines_.GOTO(row);
}

namespace {

// Looks an item up by the given index and sets number only when it is found. The table's order is
// restored but its position is not, so the table may stand on another item afterwards.
bool findItemBy(int order, const std::string& value, double& number) {
    if (value.empty()) return false;
    data::FARTICULOS& items = itemTable();
    const int previous = items.INDEXORD();
    items.SETORDER(order);
    const bool found = items.SEEK(Value(runtime::padr(value, 20)));
    if (found) number = items.NUMERO();
    items.SETORDER(previous);
    return found;
}

}  // namespace

// Common path of the code and bar code columns: field is the column typed in and other is its
// counterpart. It returns true when an item was found and written into the row.
bool CommercialDocument::fillFromItem(int order, const char* field, const char* other,
                                      const std::string& value, const LineColumns& shown) {
    bool found = false;
    if (value.empty()) {
        // A cleared code leaves a free line, unless the bar code still names
        // the item.
        if (trimmed(get(other)).empty()) put("TIPO", Value("1"));
    } else {
        // Typing the line's own code again keeps what the user wrote over
        // the item's text.
        const bool lookUp = trimmed(get(field)) != value || trimmed(get("TEXTO")).empty();
        // The type is set before the search, so an unknown code also leaves an item line behind.
        // CAMBIACEART runs after it and replaces the defaults with the item's own values.
        GRIDPONVALORTIPO("0");
        double number = 0;
        found = lookUp && findItemBy(order, value, number);
        if (found) CAMBIACEART(*LEEARTICULO(number).asArray(), shown);
    }
    // What was typed stays in the column: an unknown code on the item line,
    // for the user to mend; a cleared one cleared.
    put(field, Value(value));
    return found;
}

bool CommercialDocument::CAMBIACODIGO(const std::string& code, const LineColumns& shown) {
    return fillFromItem(4, "CODIGO", "EAN13", code, shown);
}

bool CommercialDocument::CAMBIAEAN13(const std::string& barCode, const LineColumns& shown) {
    return fillFromItem(5, "EAN13", "CODIGO", barCode, shown);
}

bool CommercialDocument::BUSQNOM(const std::string& text, const LineColumns& shown) {
    const std::string type = trimmed(get("TIPO"));
    const std::string wanted = runtime::upper(trimmed(Value(text)));
    // A search by name works on a blank row or an item line; on other types it would turn a
    // discount or text line into an item.
    if (wanted.empty() || (!type.empty() && type != "0")) return false;
    data::FARTICULOS& items = itemTable();
    std::vector<std::string> names;
    std::vector<double> numbers;
    const int order = items.INDEXORD();
    items.SETORDER(data::orders::articulos::kNombre);
    if (items.SEEK(Value(wanted))) {
        // The name index puts equal beginnings side by side, so the walk can stop at the first
        // name that does not start with the text. "TOR" collects "Tornillo" and "Torno" and ends
        // at the next different name.
        for (; !items.EOF_() && runtime::upper(items.NOMBRE()).rfind(wanted, 0) == 0;
             items.SKIP()) {
            names.emplace_back(runtime::rtrim(items.NOMBRE()));
            numbers.push_back(items.NUMERO());
        }
    }
    items.SETORDER(order);
    double number = 0;
    if (numbers.size() == 1) {
        number = numbers.front();
    } else if (numbers.size() > 1) {
        const std::optional<int> chosen =
            platform::ui().askChoice({}, core::TRADUCE_("Elija"), names, 0);
        if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(numbers.size())) return false;
        // No name matches, so the same text is tried as a code and then as a bar code before
        // giving up.
        number = numbers[static_cast<std::size_t>(*chosen)];
    } else if (!findItemBy(4, wanted, number) && !findItemBy(5, wanted, number)) {
        return false;
    }
    GRIDPONVALORTIPO("0");
    CAMBIACEART(*LEEARTICULO(number).asArray(), shown);
    return true;
}

bool CommercialDocument::COPIA(const std::string& source, double number, bool direct,
                               bool partyFixed, const LineColumns& shown) {
    data::JSERVER& headers = data::companyTable<data::JSERVER>(copySourceTable(source));
    // The source's header and line tables and the items are moved to read
    // the copy: whoever stands on them finds them where they were.
    data::MARCAPOSICION positions(&headers);
    positions.MARCA(&data::companyTable<data::JSERVER>(documentKind(source).linesTable));
    positions.MARCA(&itemTable());
    headers.SETORDER(data::orders::documentos::kNumero);
    const bool found = headers.SEEK(Value(number));
    const double party = found ? headers.FIELDGET(documentKind(source).partyField).asNumber() : 0;
    if (found) {
        notes = std::string(runtime::rtrim(headers.FIELDGET("NOTAS").asString()));
        const bool invoiced = invoices_ && !invoices_->AFACTURAS().empty();
        // The party is set before the lines are copied, because pricing an item again may take the
        // VAT type and operation from it. A fixed party, or invoices already attached to this
        // document, keep the present one.
        if (copyTakesParty(source, letter_) && !partyFixed && !invoiced) PONAGENTE(party);
        CopiedItemPricer reprice;
        // Left empty when the source's prices are to be kept; copyDocumentLines tests for that.
        // The function refers to shown and to this object, which is sound because it is used only
        // during the call below.
        if (copyReprices(source, direct))
            reprice = [this, &shown](ui::JTABLA& rows) {
                CAMBIACEART(*LEEARTICULO(rows.FIELDGET(Value("ARTICULO")).asNumber()).asArray(),
                            shown);
            };
        copyDocumentLines(lines_, source, number, reprice, lastAmountRow_);
        ensureBlankRows();
        lines_.GOTOP();
    }
    positions.RECUPERA();
    // True means that the source document exists, even if it had no lines to copy. When it is not
    // found, notes, party and lines stay as they were.
    return found;
}

void CommercialDocument::setWarehouse(const std::string& code) {
    const long position = lines_.RECNO();
    // Goes over the whole grid and changes item lines only; the saved position then brings the
    // user's row back.
    for (lines_.GOTOP(); !lines_.EOF_(); lines_.SKIP())
        if (get("TIPO").asString() == "0") put("ALMACEN", Value(code));
    if (position > 0) lines_.GOTO(position);
}

bool CommercialDocument::ACTUALIZARPRECIOS(const LineColumns& shown) {
    if (!core::PREGUNTA(
            core::TRADUCE_("¿ Cambiamos el precio/descuento en todos los apuntes con artículo ?")))
        return false;
    const ItemSide& side = kind_->issued ? kSales : kPurchases;
    data::FARTICULOS& items = itemTable();
    const int order = items.INDEXORD();
    items.SETORDER(data::orders::articulos::kNumero);
    // Visits each item line and rewrites price and shown discounts from the item as stored now. A
    // line whose item is not found keeps its values, and its amount is just calculated again.
    for (lines_.GOTOP(); !lines_.EOF_(); lines_.SKIP()) {
        if (get("TIPO").asString() != "0") continue;
        const double number = get("ARTICULO").asNumber();
        if (number != 0 && items.SEEK(Value(number))) {
            const runtime::Array item = data::ADBF2ARRAY(items);
            auto at = [&item](int position) {
                return item[static_cast<std::size_t>(position - 1)];
            };
            put("PRECIO", at(side.price));
            if (shown.discounts.first) put("DCTO1", at(side.d1));
            if (shown.discounts.second) put("DCTO2", at(side.d2));
            if (shown.discounts.third) put("DCTO3", at(side.d3));
        }
        CAMBIAIMPORTE();
    }
    items.SETORDER(order);
    lines_.GOTOP();
    return true;
}

// Checks party, date, length and invoices in this order and stops at the first fault. The user is
// told at that point, and the value returned names the area to correct.
CommercialDocument::Fault CommercialDocument::CONTROLERRORES() {
    using core::TRADUCE_;
    if (!hasParty()) {
        core::MUESTRAERROR(TRADUCE_("Falta indicar el") + " " +
                           TRADUCE_(kind_->issued ? "cliente" : "proveedor"));
        return Fault::Party;
    }
    if (date.empty()) {
        core::MUESTRAERROR(TRADUCE_("Falta indicar la fecha"));
        return Fault::Date;
    }
    // The grid may hold just a part of such a document's stored lines, so it must not pass as
    // ready to be saved.
    if (tooLong()) {
        DOCUMENTODEMASIADOLARGO(old_.size());
        return Fault::Lines;
    }
    if (invoices_) {
        if (const std::optional<std::string> fault = invoices_->FACTURASERRORES(lines_)) {
            core::MUESTRAERROR(*fault);
            return Fault::Invoices;
        }
    }
    return Fault::None;
}

bool CommercialDocument::updateItems(const LineColumns& shown) {
    const bool customer = kind_->issued;
    // _ACTUALIZADCTOS: the line's discounts become the item's own; with only
    // the first column shown, the first discount that, followed by the
    // item's second and third, gives the line's.
    const bool all = shown.discounts.second || shown.discounts.third;
    // The callback reads the grid row through rows and sets only the discounts of the side in
    // question, sales for a customer and purchases for a supplier. Without a party the number
    // passed is 0.
    return ACTUALIZAARTICULOS(
        lines_, customer, party_.size() > 1 ? party_[1].asNumber() : 0,
        [customer, all](data::FARTICULOS& items, ui::JTABLA& rows) {
            const double d1 = rows.FIELDGET(Value("DCTO1")).asNumber();
            if (all) {
                const double d2 = rows.FIELDGET(Value("DCTO2")).asNumber();
                const double d3 = rows.FIELDGET(Value("DCTO3")).asNumber();
                if (customer) {
                    items.DCTO(d1);
                    items.DCTO2(d2);
                    items.DCTO3(d3);
                } else {
                    items.PCDCTO(d1);
                    items.PCDCTO2(d2);
                    items.PCDCTO3(d3);
                }
            } else if (customer) {
                items.DCTO(firstDiscountFor(d1, items.DCTO2(), items.DCTO3()));
            } else {
                items.PCDCTO(firstDiscountFor(d1, items.PCDCTO2(), items.PCDCTO3()));
            }
        });
}

std::uint32_t CommercialDocument::GRABADATOS(const std::function<void(data::JSERVER&)>& writeHeader,
                                             const LineColumns& shown) {
    DocumentSave save(*this);
    return save.run(writeHeader, shown);
}

void DOCUMENTODEMASIADOLARGO(std::size_t lines) {
    core::MUESTRAERROR(
        core::_2(core::TRADUCE_("Este documento tiene %1 líneas y la rejilla sólo admite %2: no se "
                                "puede editar"),
                 std::to_string(lines), std::to_string(ui::JTABLA::kMaxRows - 5)));
}

// Appends the item's notes to its name after a line break. When the array then goes through
// CAMBIACEART, PONTEXTO splits the name there and the notes become "B" rows. An array too short to
// reach the notes, or empty notes, leaves the item unchanged.
void itemNotesAsLines(runtime::Array& item, std::optional<bool>& answer) {
    if (item.size() < static_cast<std::size_t>(item::kNotas)) return;
    const runtime::Value& stored = item[item::kNotas - 1];
    const std::string notes(runtime::alltrim(stored.isString() ? stored.asString() : ""));
    if (notes.empty()) return;
    if (!settings::companySettings().SIPREGUNTANOTAS) {
        // The answer is kept in the caller's variable, so a caller that passes the same one for
        // several items has the question asked once. With SIPREGUNTANOTAS set the notes are added
        // without asking.
        if (!answer)
            answer = core::PREGUNTA(
                core::TRADUCE_("Añadimos las notas del artículo como apuntes.") + "\r\n" +
                core::TRADUCE_("(Si quiere anular este mensaje, "
                               "Parámetros-Facturación)") +
                "\r\n");
        if (!*answer) return;
    }
    runtime::Value& name = item[item::kNombre - 1];
    name = runtime::Value(std::string(runtime::rtrim(name.isString() ? name.asString() : "")) +
                          "\r\n" + notes);
}

}  // namespace vyr::commerce
